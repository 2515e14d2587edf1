#pragma once
// The level-won dialog, named "victorywindow": the level's time and, in timed
// play, the medal it earned; a grid of every kind eaten in the level whose
// counts run up kind by kind, with a click and a few particles, while the
// total climbs. A press in the grid's box makes the count run fast. Continue
// leaves for the level select, moves its next-level target past the level
// just won and saves the profile's eaten totals and progress. While shown it
// asks for the black back fill. Built once, reused for every win; owns its
// widgets, not the eaten list or the sound.
#include "platform/str.h"
#include "zgui/core/Vector2d.h"
#include "zgui/media/Listener.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/OwnedWindows.h"

#include <memory>

class EatenEntities;
class ElementEntity;
class SoundEffect;

namespace ZGUI {
class Graphic;
class GraphicGroupBox;
class Label;
class TextButton;
}  // namespace ZGUI

class VictoryWindow : public ZGUI::FancyWindow, public ZGUI::Listener {
public:
    // The grid of m kinds: square cells of side cell, cols across, rows down.
    struct GridLayout {
        int rows = 0;
        int cols = 0;
        int cell = 0;
    };
    static constexpr int kGridSide = 320;
    static GridLayout gridLayout(int kinds);
    // Where a kind's picture stands in its cell of that side, above its
    // count (a line of that height along the cell's bottom): its width, and
    // how far its centre lies above the cell's centre. In a cell with room
    // the picture takes nine tenths of it, centred; in a small one it
    // shrinks into the space over the count, which would otherwise hide it.
    struct EntityPlace {
        int width = 0;
        int lift = 0;
    };
    static EntityPlace entityPlace(int cell, int countHeight);
    // The medal's left edge in the dialog: clear of a time of that width
    // drawn from the time label's left edge, never left of its usual place.
    static int medalLeft(int timeWidth);

    VictoryWindow();

    void transitionFinished(bool wasIn) override;
    void updateSelf() override;
    // The grid of eaten kinds, over the frame and under a transition's overlay.
    void drawBetweenWindowAndTransition() override;
    void draw() override;
    void messageMousePressed(int x, int y, int button) override;
    // Resets the count.
    void messageActivate() override;
    void messageDeactivate() override;
    void messageCallback(ZGUI::ZEvent& event) override;
    void buttonReleased(ZGUI::Button* button) override;

    // The level's eaten list, read while the dialog shows; set before it opens.
    void setEatenEntities(EatenEntities* list) { eatenEntities = list; }
    // The level's time in whole milliseconds, its identity and the time mode
    // (1 timed, 0 untimed): fills the time and the medal.
    void setLevelTime(int timeMs, str name, int numPlayers, bool deadly, int timeMode);
    void updateTotalCountLabel();
    // Up to count particles rising from pos (root sprite coordinates) in the
    // entity's colour; skipped when the pool has none free.
    void emitEatenParticles(int count, std::shared_ptr<ElementEntity> entity, ZGUI::Vector2d pos);

    ZGUI::TextButton* getContinueButton() const { return continueButton; }
    ZGUI::Label* getTimeLabel() const { return timeLabel; }
    ZGUI::Label* getTotalCountLabel() const { return totalCountLabel; }
    ZGUI::Graphic* getMedalGraphic() const { return medalGraphic; }
    ZGUI::GraphicGroupBox* getEatenBox() const { return eatenBox; }
    int getTotalCount() const { return totalCount; }
    bool isCounting() const { return counting; }
    bool isCountDone() const { return countDone; }
    bool isFastCount() const { return fastCount; }
    double getCountRate() const { return countRate; }
    double getKindPause() const { return kindPause; }
    int getCurrentKind() const { return currentKind; }
    int getCurrentKindShown() const { return currentKindShown; }
    const str& getLevelName() const { return levelName; }

protected:
    // The entity as a picture centred on a screen point, its taller side
    // width pixels: its shadow alone, or its body.
    virtual void drawEntity(ElementEntity& entity, ZGUI::Vector2d centre, double width, double opacity,
                            bool shadowOnly);

private:
    // One step of the count-up.
    void updateCount();
    void drawCount(int count, int rightX, int y, double alpha);

    ZGUI::OwnedWindows widgets;
    ZGUI::TextButton* continueButton = nullptr;
    ZGUI::Label* timeTakenLabel = nullptr;
    ZGUI::Label* timeLabel = nullptr;
    ZGUI::Label* totalEatenLabel = nullptr;
    ZGUI::Label* totalCountLabel = nullptr;
    ZGUI::GraphicGroupBox* eatenBox = nullptr;
    ZGUI::Graphic* medalGraphic = nullptr;
    int totalCount = 0;
    bool fastCount = false;
    EatenEntities* eatenEntities = nullptr;
    SoundEffect* clickSound = nullptr;
    bool counting = false;
    bool countDone = false;
    double countRate = 1.0;
    double countCarry = 0.0;
    double kindTime = 0.0;
    double kindPause = 0.2;
    int currentKind = 0;
    int currentKindShown = 0;
    str levelName;
    int particlesToEmit = 0;
    int particleKind = -1;
};
