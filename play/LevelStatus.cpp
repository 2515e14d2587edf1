#include "play/LevelStatus.h"

#include "platform/TTypes.h"
#include "play/UnitConverter.h"
#include "text/TStringTable.h"
#include "text/TTextGraphic.h"
#include "text/TextEngine.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "zgui/core/Functions.h"
#include "zgui/core/StringTable.h"
#include "zgui/ui/GraphicProgressBar.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"

#include <algorithm>
#include <cmath>

namespace {
// The bar of a level that ends by eating special entities stops short of
// full, so that only the win fills it.
constexpr double kLimitedMax = 0.98;
// The box of the word between the two counts, and where it is drawn.
constexpr unsigned kOfWidth = 48, kOfHeight = 20;
constexpr int kOfX = 1, kOfY = 17;
constexpr int kOfLineSpacing = -2;
}  // namespace

LevelStatus::LevelStatus() {
    PlayPanels::placePanel(this, "levelstatus", ZGUI::alignLeft, ZGUI::alignTop, 10, 10);

    sizeTextHolder = PlayPanels::makeBox(9, 0, 300, 22);
    addWindow(sizeTextHolder.get());
    sizeLabel = PlayPanels::makeLabel(ZGUI::alignCenter, ZGUI::alignCenter, 150, 3);
    sizeTextHolder->addWindow(sizeLabel.get());

    growthBar = std::make_unique<ZGUI::GraphicProgressBar>("growthbar_progress_bar_left",
                                                           "growthbar_progress_bar_middle",
                                                           "growthbar_progress_bar_right", "", "", "", 0, 0, 0);
    growthBar->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    growthBar->setPixAlPos(14, 26);
    growthBar->setPixSize(190, 30);
    addWindow(growthBar.get());

    countdownHolder = PlayPanels::makeBox(4, 5, 43, 41);
    addWindow(countdownHolder.get());
    specialEatenLabel = PlayPanels::makeLabel(ZGUI::alignCenter, ZGUI::alignTop, 0, 2);
    countdownHolder->addWindow(specialEatenLabel.get());
    specialNeededLabel = PlayPanels::makeLabel(ZGUI::alignCenter, ZGUI::alignBottom, 0, -1);
    countdownHolder->addWindow(specialNeededLabel.get());

    ofText = PlayPanels::makeText(ZGUI::StringTable::instance()->getString("gameplayof"), kOfWidth, kOfHeight, 0.0f,
                                  0.0f, 0.0f, 0.7f);
    clear();
}

LevelStatus::~LevelStatus() = default;

void LevelStatus::clear() {
    victoryBySize = false;
    victoryBySpecial = false;
    numSpecialNeeded = 0;
    meterPerPix = 0.0;
    gooText.clear();
    sizeTextMade = false;
    gooActualArea = 0.0;
    gooInitialArea = 0.0;
    growthBar->setActualDisplayRatioFull(0.0);
    setNumSpecialEaten(0);
    multiLevel = nullptr;
    completeLevel = false;
    limitGooFromMax = false;
    growthBar->setVisible(false);
    specialEatenLabel->setVisible(false);
}

void LevelStatus::placeSizeText(int x, int y, int width, int height) {
    sizeTextHolder->setPixAlPos(x, y);
    sizeTextHolder->setPixSize(width, height);
}

void LevelStatus::setVictoryBySize() {
    PlayPanels::showCell(this, "growthbar_back");
    victoryBySpecial = false;
    victoryBySize = true;
    specialEatenLabel->setVisible(false);
    specialNeededLabel->setVisible(false);
    countdownHolder->setVisible(false);
    growthBar->setVisible(true);
    placeSizeText(0, 5, 218, 22);
}

void LevelStatus::setVictorySpecialEntities(int needed) {
    victoryBySpecial = true;
    victoryBySize = false;
    numSpecialNeeded = needed;
    PlayPanels::showCell(this, "growthbar_countdown");
    specialEatenLabel->setVisible(true);
    specialNeededLabel->setVisible(true);
    countdownHolder->setVisible(true);
    specialNeededLabel->setText(ZGUI::intToString(needed));
    growthBar->setVisible(false);
    placeSizeText(63, 7, 203, 21);
}

// The square root of the share of the way from the area the goo had when the
// level began to the level's target. A target at or below that area leaves
// no way to go: the level is done once the area reaches the target.
double LevelStatus::levelFraction() const {
    const double target = multiLevel->getCurrentLevel()->targetArea;
    const double span = target - gooInitialArea;
    double fraction = span > 0.0 ? (gooActualArea - gooInitialArea) / span : (gooActualArea >= target ? 1.0 : 0.0);
    if (!(fraction > 0.0)) return 0.0;  // below the start, or not a number
    ZGUI::clampDouble(fraction, 0.0, 1.0);
    return std::sqrt(fraction);
}

void LevelStatus::setGooActualArea(double area) {
    gooActualArea = area;
    if (victoryBySize) {
        // One equal segment per level; without a level being played the bar
        // is full.
        double ratio = 1.0;
        if (multiLevel && multiLevel->getCurrentLevel()) {
            const int n = multiLevel->getNumLevels();
            ratio = (multiLevel->getCurrentLevelIndex() + levelFraction()) / n;
            setGooTextSize();
        }
        ZGUI::clampDouble(ratio, 0.0, 1.0);
        if (completeLevel)
            ratio = 1.0;
        else if (limitGooFromMax)
            ZGUI::clampDouble(ratio, 0.0, kLimitedMax);
        growthBar->setActualRatioFull(ratio);
    } else if (victoryBySpecial) {
        setGooTextSize();
    }
}

void LevelStatus::setGooTextSize() {
    // The diameter of a disc of the goo's area, in metres.
    const double diameter = 2.0 * std::sqrt(gooActualArea / ZGUI::D_PI) * meterPerPix;
    // The same diameter read from the same texts reads the same: the text is
    // made again only when one of them changed.
    const TStringTable* table = TextEngine::platformStringTable();
    if (sizeTextMade && diameter == sizeTextDiameter && table == sizeTextTable &&
        table->GetRevision() == sizeTextRevision)
        return;
    gooText = UnitConverter::instance()->metersToDisplay(diameter, false);
    sizeLabel->setText(gooText);
    sizeTextMade = true;
    sizeTextDiameter = diameter;
    sizeTextTable = table;
    sizeTextRevision = table->GetRevision();
}

void LevelStatus::setNumSpecialEaten(int count) {
    numSpecialEaten = std::max(0, std::min(count, numSpecialNeeded));
    if (numSpecialEaten == specialEatenShown) return;
    specialEatenLabel->setText(ZGUI::intToString(numSpecialEaten));
    specialEatenShown = numSpecialEaten;
}

void LevelStatus::draw() {
    // Without its cell the panel shows nothing at all, the word included.
    if (!getImageMap()) return;
    ZGUI::Graphic::draw();
    if (!victoryBySpecial) return;
    ofText->SetColor(TColor(ZGUI::Manager::textColourR, ZGUI::Manager::textColourG, ZGUI::Manager::textColourB,
                            float(ZGUI::Manager::textColourA * getOpacity())));
    const int x = getLeft() + kOfX;
    const int y = getTop() + kOfY;
    ofText->Draw(TRect(x, y, x + int(kOfWidth), y + int(kOfHeight)), 1.0f, kOfLineSpacing, 1.0f, nullptr);
}
