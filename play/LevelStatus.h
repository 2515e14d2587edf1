#pragma once
// The panel in the top-left corner of the gameplay screen, named
// "levelstatus", 10 pixels from the screen's top and left edges. It has one
// face per way of winning a multi-level:
// - victory by size: the cell "growthbar_back" with a growth bar that fills
//   toward each level's target area (one equal segment per level of the
//   multi-level) and the goo's size as a length above it;
// - victory by special entities: the badge "growthbar_countdown" with the
//   special entities eaten, the word "gameplayof" and the number needed,
//   and the goo's size beside it.
// The gameplay screen clears it and sets one face up at every level load and
// passes the goo's area and the counts on every play update. Areas are in
// square world units, the scale in metres per world unit. Without its cell
// the panel draws nothing. Owns its boxes, labels, bar and text graphic; the
// multi-level is the gameplay screen's.
#include "platform/str.h"
#include "play/PlayPanels.h"
#include "zgui/ui/Graphic.h"

#include <memory>

class MultiLevel;
class TStringTable;

namespace ZGUI {
class GraphicProgressBar;
class Label;
}  // namespace ZGUI

class LevelStatus : public ZGUI::Graphic {
public:
    LevelStatus();
    ~LevelStatus() override;

    // Both faces off, counts, areas and scale 0, no size text, the bar empty
    // at once, no multi-level, not complete, not limited; the bar and the
    // eaten count hidden.
    void clear();
    void setMultiLevel(MultiLevel* m) { multiLevel = m; }
    void setMeterPerPix(double m) { meterPerPix = m; }
    // The goo's area as the current level of the multi-level began.
    void setGooInitialArea(double area) { gooInitialArea = area; }
    void setVictoryBySize();
    void setVictorySpecialEntities(int needed);
    // Stores the area and, with a face set up, updates the bar and the size.
    void setGooActualArea(double area);
    void setGooTextSize();
    // Clamped to 0..the number needed.
    void setNumSpecialEaten(int count);
    // From now until the next clear the bar shows full.
    void setCompleteLevel() { completeLevel = true; }
    // While set (and not complete) the bar stops at 0.98.
    void setLimitGooFromMax(bool on) { limitGooFromMax = on; }

    void draw() override;

    bool getVictoryBySize() const { return victoryBySize; }
    bool getVictoryBySpecial() const { return victoryBySpecial; }
    int getNumSpecialNeeded() const { return numSpecialNeeded; }
    int getNumSpecialEaten() const { return numSpecialEaten; }
    double getMeterPerPix() const { return meterPerPix; }
    double getGooActualArea() const { return gooActualArea; }
    double getGooInitialArea() const { return gooInitialArea; }
    const str& getGooText() const { return gooText; }
    bool getCompleteLevel() const { return completeLevel; }
    bool getLimitGooFromMax() const { return limitGooFromMax; }
    MultiLevel* getMultiLevel() const { return multiLevel; }
    ZGUI::Window* getSizeTextHolder() const { return sizeTextHolder.get(); }
    ZGUI::Label* getSizeLabel() const { return sizeLabel.get(); }
    ZGUI::GraphicProgressBar* getGrowthBar() const { return growthBar.get(); }
    ZGUI::Label* getSpecialEatenLabel() const { return specialEatenLabel.get(); }
    ZGUI::Label* getSpecialNeededLabel() const { return specialNeededLabel.get(); }
    ZGUI::Window* getCountdownHolder() const { return countdownHolder.get(); }
    TTextGraphic* getOfText() const { return ofText.get(); }

private:
    // The share 0..1 of the way through the current level.
    double levelFraction() const;
    void placeSizeText(int x, int y, int width, int height);

    std::unique_ptr<ZGUI::Window> sizeTextHolder;
    std::unique_ptr<ZGUI::Label> sizeLabel;
    std::unique_ptr<ZGUI::GraphicProgressBar> growthBar;
    std::unique_ptr<ZGUI::Label> specialEatenLabel;
    std::unique_ptr<ZGUI::Label> specialNeededLabel;
    std::unique_ptr<ZGUI::Window> countdownHolder;
    PlayPanels::TextGraphicPtr ofText;
    bool victoryBySize = false;
    bool victoryBySpecial = false;
    int numSpecialNeeded = 0;
    double meterPerPix = 0.0;
    str gooText;
    // What the size text was last made from: the diameter in metres and the
    // string table (its address and revision). The text is made again only
    // when one of them changes; a clear forgets it.
    bool sizeTextMade = false;
    double sizeTextDiameter = 0.0;
    const TStringTable* sizeTextTable = nullptr;
    unsigned long sizeTextRevision = 0;
    double gooActualArea = 0.0;
    double gooInitialArea = 0.0;
    int numSpecialEaten = 0;
    // The count the eaten label shows; none yet (-1) before the first.
    int specialEatenShown = -1;
    bool completeLevel = false;
    bool limitGooFromMax = false;
    MultiLevel* multiLevel = nullptr;
};
