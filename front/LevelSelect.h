#pragma once
// The level select, named "levelselect": the level map. It shows one list of
// the level catalogue (main or bonus levels, for one or two players) as
// picture buttons over the map picture, open, completed or locked by the
// active profile's progress, with medals for timed results, the chapter
// pictures the player has reached, a panel describing the level under the
// pointer, a glow on the play target and the map goo's eyes following the
// pointer. A level button, the play button or the script function
// "loadLevel" starts a level in the gameplay screen.
//
// The screen owns everything it shows. The five chapter pictures live as
// long as the screen; the map picture, the widgets and the level list exist
// only while the screen is in use: calculateScreenState builds them anew
// and they are freed when the screen's fade-out ends. Positions are the
// screen's pixels; times milliseconds.
#include "front/LevelButton.h"
#include "platform/str.h"
#include "screenbase/LevelMap.h"
#include "zgui/core/Vector2d.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/Window.h"

#include <array>
#include <memory>
#include <vector>

struct lua_State;

namespace ZGUI {
class ChunkedImage;
class Graphic;
class ImageMapCellPair;
class Label;
class TextBox;
class TextButton;
}  // namespace ZGUI

class LevelSelect : public ZGUI::Window, public ZGUI::Listener, public LevelMap {
public:
    LevelSelect();
    ~LevelSelect() override;

    // Frees the widgets when the fade-out ends.
    void transitionFinished(bool isIn) override;
    // The panel, the flash, the base update, then the pupils.
    void updateSelf() override;
    // The medals over the level buttons, then the pupils.
    void drawBetweenWindowAndTransition() override;
    // The map, the chapter pictures reached, the glow, then the children.
    void draw() override;
    void messageActivate() override;
    void buttonReleased(ZGUI::Button* button) override;

    // The choices the mode select hands over; nothing happens until
    // calculateScreenState. Time mode 1 timed, 0 untimed; level type 0 main
    // levels, 1 bonus levels.
    void setTimeMode(int mode) { timeMode = mode; }
    int getTimeMode() const { return timeMode; }
    void setNumPlayers(int players) { numPlayers = players; }
    int getNumPlayers() const { return numPlayers; }
    void setLevelType(int type) { levelType = type; }
    int getLevelType() const { return levelType; }

    // Rebuilds the widgets and the level list for the stored choices and
    // decides which levels are open, completed or locked, their medals and
    // the chapter pictures shown. The play target is left as it is.
    void calculateScreenState() override;
    // Whether the first level of the list with that name has an enabled
    // button; false when the list has no such level.
    bool getLevelButtonAvailable(const str& name) const;
    void createButtonsAndBackground();
    // Frees what createButtonsAndBackground made; nothing when it is freed.
    void deleteButtonsAndBackground();
    // Makes a level's button, 13 pixels left of and above its map position
    // (x, y), and its record at the end of the list.
    void addLevelButton(const str& name, int players, bool deadly, bool bonus, int completedNeeded, int bronzeNeeded,
                        int silverNeeded, int goldNeeded, int x, int y);

    // Starting a level (LevelSelectStart.cpp). Loads the level into the
    // gameplay screen at once and, when it loaded, fades the leaving screen
    // out and play (or the level's opening comics) in, with the level's songs
    // in the jukebox. An empty name, or a level that does not load, changes
    // nothing: the map stays shown and the front-end music plays on.
    void setTransitionToLevel(const str& name, int mode, int players, bool deadly, ZGUI::Window* leaving);
    // The script function "loadLevel"(name [, deadly]): starts the level in
    // the shown time mode for the shown players; deadly only for a boolean
    // true. Nothing while the screen is hidden. Gives the script no values.
    int luaLoadLevel(lua_State* L);
    // The play target after the mode select: the first open main level, or
    // the first level when none is; none for bonus levels.
    void setNextLevelToLastAvailable();
    // The play target after a win: the level after the one of that name,
    // wrapping to the first. Bonus lists and unknown names change nothing.
    void setNextLevelAfter(const str& levelName) override;
    // The level's name as the player reads it: LevelMap::getLevelDisplayName.

    // The panel and the highlight flash (LevelSelectPanel.cpp).
    void updateMedalTimeDisplay();
    void updateHighlightFlash();
    void drawHighlightFlash();

    // The play target: an index of the list, or -1 for none.
    int getPlayTarget() const { return playTarget; }
    // The index of the first uncompleted main level the player may play;
    // -1 when there is none.
    int getFirstOpenLevel() const { return firstOpenLevel; }
    const std::vector<std::unique_ptr<LevelButton>>& getLevels() const { return levels; }
    ZGUI::Vector2d getLeftPupil() const { return leftPupil; }
    ZGUI::Vector2d getRightPupil() const { return rightPupil; }
    double getFlashLevel() const { return flashLevel; }
    bool isFlashRising() const { return flashRising; }

    enum Chapter { chapterDino, chapterEgypt, chapterFuture, chapterJapan, chapterRome, numChapters };
    ZGUI::Graphic* getChapterPicture(int chapter) const { return chapterPictures[size_t(chapter)].get(); }
    ZGUI::ChunkedImage* getMapPicture() const { return mapPicture.get(); }
    ZGUI::TextButton* getBackButton() const { return backButton; }
    ZGUI::TextButton* getPlayButton() const { return playButton; }
    ZGUI::Label* getTitleLabel() const { return titleLabel; }
    ZGUI::Label* getLevelNameLabel() const { return levelNameLabel; }
    ZGUI::Label* getCompletedLabel() const { return completedLabel; }
    ZGUI::TextBox* getUnlockText() const { return unlockText; }
    ZGUI::Label* getBestTimeCaption() const { return bestTimeCaption; }
    ZGUI::Label* getBestTimeValue() const { return bestTimeValue; }
    ZGUI::Label* getGoldCaption() const { return goldCaption; }
    ZGUI::Label* getGoldValue() const { return goldValue; }
    ZGUI::Label* getSilverCaption() const { return silverCaption; }
    ZGUI::Label* getSilverValue() const { return silverValue; }
    ZGUI::Label* getBronzeCaption() const { return bronzeCaption; }
    ZGUI::Label* getBronzeValue() const { return bronzeValue; }

private:
    // A new widget of the screen's set, made now and freed with the set.
    template <typename T, typename... Args>
    T* makeWidget(Args&&... args);
    ZGUI::TextButton* makeCornerButton(const str& key, const str& tipKey, int bottom);
    ZGUI::Label* makePanelLabel(ZGUI::Window* parent, const str& key, int alignX, int x, int y);
    void setTitle();
    void decideOpenLevels();
    void showChapterPictures();
    void setChapterMapsNeeded(bool needed);
    // The seven labels of the times beside their captions.
    std::array<ZGUI::Label*, 7> timeLabels() const;
    void setTimeLabelsVisible(bool visible);
    void showUnlockRequirement(const LevelButton& level);
    void updateTimedPanel();
    void updateUntimedPanel();
    void goToMainMenu();
    void drawMedals();
    void drawPupils();

    int timeMode = 0;
    int numPlayers = 1;
    int levelType = 0;
    int firstOpenLevel = -1;
    int playTarget = -1;
    std::vector<std::unique_ptr<LevelButton>> levels;
    ZGUI::Vector2d leftPupil{0, 0};
    ZGUI::Vector2d rightPupil{0, 0};
    double flashLevel = 0.0;
    bool flashRising = true;

    ZGUI::ImageMapCellPair* goldMedal = nullptr;
    ZGUI::ImageMapCellPair* silverMedal = nullptr;
    ZGUI::ImageMapCellPair* bronzeMedal = nullptr;
    ZGUI::ImageMapCellPair* pupil = nullptr;
    ZGUI::ImageMapCellPair* glow = nullptr;
    std::array<std::unique_ptr<ZGUI::Graphic>, numChapters> chapterPictures;

    // The widgets in the order made; freed the last made first.
    std::vector<std::unique_ptr<ZGUI::Window>> widgets;
    std::unique_ptr<ZGUI::ChunkedImage> mapPicture;
    ZGUI::TextButton* backButton = nullptr;
    ZGUI::TextButton* playButton = nullptr;
    ZGUI::Window* infoPanel = nullptr;
    ZGUI::Window* timePanel = nullptr;
    ZGUI::Label* levelNameLabel = nullptr;
    ZGUI::Label* completedLabel = nullptr;
    ZGUI::TextBox* unlockText = nullptr;
    ZGUI::Label* bestTimeCaption = nullptr;
    ZGUI::Label* bestTimeValue = nullptr;
    ZGUI::Label* goldCaption = nullptr;
    ZGUI::Label* goldValue = nullptr;
    ZGUI::Label* silverCaption = nullptr;
    ZGUI::Label* silverValue = nullptr;
    ZGUI::Label* bronzeCaption = nullptr;
    ZGUI::Label* bronzeValue = nullptr;
    ZGUI::Label* titleLabel = nullptr;
    int levelNameHeightTimed = 2;
    int levelNameHeightUntimed = 35;
};
