/*
 * Runs the level-won dialog as a small state machine. Activation zeroes the count, the end of the
 * transition in starts it (or marks it done when the eaten list is absent or empty), and an update
 * then finishes at most one kind. Drawing reads the same counters: kinds before the current one
 * show their full number, the current one fades in with its partial number, and later ones stay
 * hidden. The update leaves a particle request that the next draw takes and clears. Continue stops
 * the count, saves and hands over to the level select.
 */
#include "play/VictoryWindow.h"

#include "defs/EatenEntityDefs.h"
#include "play/DialogParts.h"
#include "play/EatenEntities.h"
#include "screenbase/LevelMap.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "state/LevelDefinitions.h"
#include "state/ProfileStart.h"
#include "world/ElementEntity.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/ParticleOverlay.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Font.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/GraphicGroupBox.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/TextButton.h"
#include "zgui/ui/Transition.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 530;
constexpr int kGooSeed = 9780;
// The eaten box starts at 110 and is 340 square; 10 pixels in on each side leave the grid's 320.
constexpr int kGridTop = 120;
// Shares of a cell's side. The count's right and bottom edges lie 0.45 of it from the centre, so
// they and a 0.9 picture keep the same margin of a twentieth.
constexpr double kEntityShare = 0.9;
constexpr double kCountShare = 0.45;
// A count line taller than this share of its cell would cover a picture of
// nine tenths of the cell: the picture then stands over the count instead,
// at least this share of the cell wide.
constexpr double kCountRoom = 0.2;
constexpr double kSmallEntityShare = 0.45;

// The time and the medal beside it: the medal's usual place, and the gap it
// keeps from a time too long for that place (an hour's "59:59.99").
constexpr int kTimeLeft = 120;
constexpr int kMedalLeft = 175;
constexpr int kMedalTop = 61;
constexpr int kMedalGap = 1;
constexpr double kSlideUpDegrees = 90.0;
constexpr double kLeaveSeconds = 0.25;

// The count-up: a kind lasts about two seconds, or a fiftieth of that when
// the player asks for speed.
constexpr double kNormalPause = 0.2;
constexpr double kFastPause = 0.001;
constexpr double kNormalSeconds = 2.0;
constexpr double kFastSeconds = 0.02;
// Counts per second. The lower bound makes small kinds finish early (6 counts at 30 a second take
// 0.2 seconds, not 2); the upper one makes kinds above 20000 take longer than the two seconds.
constexpr double kNormalRateMin = 30.0;
constexpr double kNormalRateMax = 10000.0;
constexpr double kFastRateMin = 3000.0;
constexpr double kFastRateMax = 1000000.0;

constexpr int kMaxParticlesPerDraw = 3;
constexpr int kParticleType = 3;

// The values index kMedalCells and are compared with what getMedalType returns, so the order must
// agree in all three. medalNone lies past the end of the array.
enum Medal { medalGold = 0, medalSilver = 1, medalBronze = 2, medalNone = 3 };
const char* const kMedalCells[] = {"level_medal_gold", "level_medal_silver", "level_medal_bronze"};

using DialogParts::text;

// The member pointer lets one loop build the labels and still store each in its own field.
struct LabelPlace {
    ZGUI::Label* VictoryWindow::*field;
    const char* textKey;  // null: empty
    int x;
    int y;
};

}  // namespace

VictoryWindow::GridLayout VictoryWindow::gridLayout(int kinds) {
    GridLayout g;
    if (kinds <= 0) return g;
    // Adds rows until the square cells hold all kinds. Five kinds: 1 row gives 1 cell, 2 rows of
    // 160 give 4, 3 rows of 106 give 3 columns and 9 cells, so 3 by 3. Rounding the cell down can
    // leave room for more columns than rows: 19 rows of 16 give 20 columns.
    for (int rows = 1;; ++rows) {
        const int cell = kGridSide / rows;
        const int cols = kGridSide / std::max(cell, 1);
        // At 321 rows the cell rounds to 0, which ends the loop however long the list is; a side
        // of 1 is then reported.
        if (cell <= 0 || cols * rows >= kinds) return {.rows = rows, .cols = cols, .cell = std::max(cell, 1)};
    }
}

VictoryWindow::EntityPlace VictoryWindow::entityPlace(int cell, int countHeight) {
    const auto halvesUp = [](double v) { return int(std::floor(v + 0.5)); };
    if (countHeight <= kCountRoom * cell) return {.width = halvesUp(kEntityShare * cell), .lift = 0};
    // The room over the count: from the cell's top margin (as wide as the
    // margin the count keeps from the bottom) down to the count's top.
    const double margin = (1.0 - 2.0 * kCountShare) / 2.0 * cell;
    // Cell 80, count height 20: more than 16, so the picture shrinks. The margin is 4, the room 80
    // - 8 - 20 = 52, the lift 10: the picture spans 36 above the centre to 16 below it, just where
    // the count begins.
    const double room = cell - 2.0 * margin - countHeight;
    // The lower bound keeps a tiny cell's picture visible at the price of some overlap: cell 32
    // with height 20 has room for 8.8, but the picture gets 14.4, rounded to 14.
    const int width = halvesUp(std::max(room, kSmallEntityShare * cell));
    // Centred in that room: its centre lies half the count's height above the cell's.
    return {.width = width, .lift = halvesUp(countHeight / 2.0)};
}

// A time 54 wide or less leaves the medal at 175; one 80 wide moves it to 120 + 80 + 1 = 201.
int VictoryWindow::medalLeft(int timeWidth) { return std::max(kMedalLeft, kTimeLeft + timeWidth + kMedalGap); }

VictoryWindow::VictoryWindow() : ZGUI::FancyWindow(false, "") {
    DialogParts::setUp(*this, "victorywindow", "victorywindowtitle", kWidth, kHeight, kGooSeed);

    continueButton = widgets.make<ZGUI::TextButton>();
    continueButton->setText(text("continue"));
    continueButton->setTooltip(true, text("victorycontinuetip"));
    continueButton->setAlign(ZGUI::alignRight, ZGUI::alignBottom);
    continueButton->setPixAlPos(30, 30);
    continueButton->setPixSize(100, 36);
    continueButton->setListener(this);
    addWindow(continueButton);

    const LabelPlace labels[] = {
        {.field = &VictoryWindow::timeTakenLabel, .textKey = "timetaken", .x = 30, .y = 65},
        {.field = &VictoryWindow::timeLabel, .textKey = nullptr, .x = kTimeLeft, .y = 65},
        {.field = &VictoryWindow::totalEatenLabel, .textKey = "totaleaten", .x = 30, .y = 90},
        {.field = &VictoryWindow::totalCountLabel, .textKey = nullptr, .x = kTimeLeft, .y = 90},
    };
    for (const LabelPlace& place : labels) {
        auto* label = widgets.make<ZGUI::Label>();
        if (place.textKey) label->setText(text(place.textKey));
        label->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
        label->setPixAlPos(place.x, place.y);
        addWindow(label);
        this->*place.field = label;
    }

    medalGraphic = widgets.make<ZGUI::Graphic>();
    medalGraphic->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    medalGraphic->setPixAlPos(kMedalLeft, kMedalTop);
    addWindow(medalGraphic);

    eatenBox = widgets.make<ZGUI::GraphicGroupBox>();
    eatenBox->setAlign(ZGUI::alignCenter, ZGUI::alignTop);
    eatenBox->setPixAlPos(0, 110);
    eatenBox->setPixSize(340, 340);
    addWindow(eatenBox);

    clickSound = SoundEffectSystem::instance()->getSoundEffect("click");
}

void VictoryWindow::setLevelTime(int timeMs, str name, int numPlayers, bool deadly, int timeMode) {
    levelName = std::move(name);
    const int hundredths = ZGUI::timeMStoHundredths(timeMs);

    // A level the catalogue lacks has no medal times: no medal, as untimed.
    int medal = medalNone;
    // The definition holds its limits in seconds, the level's time is in milliseconds, hence the
    // factor of 1000.
    if (timeMode == 1) {
        if (const LevelDefinition* def =
                LevelDefinitions::instance()->getLevelDefinition(levelName, numPlayers, deadly))
            medal = LevelDefinitions::getMedalType(timeMs, def->goldSeconds * 1000, def->silverSeconds * 1000,
                                                   def->bronzeSeconds * 1000);
    }

    timeTakenLabel->setText(text("timetaken"));
    const str time = ZGUI::timeHundredthsToHundredthsDisplay(hundredths);
    timeLabel->setText(time);
    // A long time (past ten minutes) would run under the medal: the medal
    // moves right of it.
    ZGUI::Font* font = timeLabel->getFont();
    // Placed anew for each win: the dialog is reused, so a short time must bring the medal back
    // from where a long one pushed it.
    medalGraphic->setPixAlPos(medalLeft(font ? font->getStringWidth(time) : 0), kMedalTop);

    // Stays null without a medal, and the graphic is then emptied, or the last win's medal would
    // still show.
    ZGUI::ImageMapCellPair* pair = nullptr;
    if (medal >= medalGold && medal <= medalBronze) pair = ZGUI::ImageMaps::instance()->getPair(kMedalCells[medal]);
    if (pair)
        medalGraphic->setGraphic(pair->getImageMap(), pair->getCell());
    else
        medalGraphic->setGraphic(nullptr, 0);
}

void VictoryWindow::updateTotalCountLabel() { totalCountLabel->setText(ZGUI::intToCommaString(totalCount)); }

// Leaves the eaten list, level name, time and medal alone, as they are set before the dialog
// opens. Clearing fastCount and kindPause here limits a request for speed to one showing.
void VictoryWindow::messageActivate() {
    counting = false;
    countDone = false;
    countCarry = 0.0;
    kindTime = 0.0;
    currentKind = 0;
    currentKindShown = 0;
    particlesToEmit = 0;
    totalCount = 0;
    countRate = 1.0;
    particleKind = -1;
    fastCount = false;
    kindPause = kNormalPause;
    updateTotalCountLabel();
}

void VictoryWindow::messageDeactivate() {}

void VictoryWindow::transitionFinished(bool wasIn) {
    // The way out ends here too and must not start the count again.
    if (!wasIn) return;
    if (eatenEntities && !eatenEntities->entityNums.empty())
        counting = true;
    else
        countDone = true;
}

void VictoryWindow::updateSelf() {
    ZGUI::Manager::instance()->setFillBack();
    ZGUI::FancyWindow::updateSelf();
    updateCount();
}

void VictoryWindow::updateCount() {
    if (!counting || countDone) return;
    // Looked up afresh at each step; a missing record ends the count instead of stalling it.
    const EntityNum* record = eatenEntities ? eatenEntities->getEntityNumByIndex(currentKind) : nullptr;
    if (!record) {
        counting = false;
        countDone = true;
        return;
    }
    const int n = record->num;
    if (fastCount) {
        // The rate is worked out at every step, so a press speeds up the kind already running: 100
        // counts go from 50 a second to 5000.
        countRate = std::clamp(n / kFastSeconds, kFastRateMin, kFastRateMax);
        kindPause = kFastPause;
    } else {
        countRate = std::clamp(n / kNormalSeconds, kNormalRateMin, kNormalRateMax);
    }

    const double dt = ZGUI::Timer::instance()->getDeltaT();
    // Time not yet turned into counts, in seconds, so that rates below one count per frame still
    // advance.
    countCarry += dt;
    // Saturates: a very fast game's step could hold more counts than an int.
    const int k = ZGUI::roundDownToInt(countCarry * countRate);
    // Takes off only the time the whole counts used. At 50 a second and steps of 1/60 second, the
    // first step gives 0.83, so k is 0; the second gives 1.67, so k is 1 and 0.013 seconds stay
    // for the next.
    countCarry -= k / countRate;

    kindTime += dt;
    // While the kind fades in, k is dropped although its time has been taken from the carry, so
    // the number does not jump when the pause ends.
    if (kindTime > kindPause) {
        // Capped at what the kind still lacks, so the total never passes the sum of the numbers;
        // surplus counts do not run on into the next kind.
        const int step = std::min(k, n - currentKindShown);
        // A request for the next draw, which knows where the kind's count stands on the screen.
        particlesToEmit = step;
        particleKind = record->eatenIndex;
        totalCount += step;
        updateTotalCountLabel();
        // Not restarted while it still sounds: at high rates nearly every step would cut the click
        // off.
        if (step > 0 && clickSound && !clickSound->isPlaying()) clickSound->play(1.0f, 0.0f);
        currentKindShown += step;
        if (currentKindShown >= n) {
            ++currentKind;
            currentKindShown = 0;
            kindTime = 0.0;
        }
    }
    // Checked in the same update, so the last kind's end also ends the count.
    if (currentKind >= int(eatenEntities->entityNums.size())) {
        counting = false;
        countDone = true;
    }
}

void VictoryWindow::drawEntity(ElementEntity& entity, ZGUI::Vector2d centre, double width, double opacity,
                               bool shadowOnly) {
    entity.drawToScreen(centre, 0.0, width, opacity, shadowOnly, 0.0f, ZGUI::Vector2d());
}

void VictoryWindow::drawCount(int count, int rightX, int y, double alpha) {
    ZGUI::Font* font = getFont();
    if (!font) return;
    const str number = ZGUI::intToString(count);
    font->setColour(0, 0, 0, alpha);
    // Four black copies, one pixel off along each diagonal, outline the white number so it reads
    // over any picture.
    for (int dx : {-1, 1})
        for (int dy : {-1, 1}) font->drawStringFromRight(number, rightX + dx, y + dy);
    font->setColour(1, 1, 1, alpha);
    font->drawStringFromRight(number, rightX, y);
}

void VictoryWindow::drawBetweenWindowAndTransition() {
    if (!eatenEntities || eatenEntities->entityNums.empty()) return;
    const int kinds = int(eatenEntities->entityNums.size());
    const GridLayout grid = gridLayout(kinds);
    const int areaLeft = getLeft() + (getPixWidth() - kGridSide) / 2;
    const int areaTop = getTop() + kGridTop;
    const double opacity = getOpacity();
    ZGUI::Font* font = getFont();
    const int fontHeight = font ? font->getHeightPix() : 0;
    const EntityPlace place = entityPlace(grid.cell, fontHeight);

    int position = 0;
    for (const auto& record : eatenEntities->entityNums) {
        // Once the count is done, currentKind equals the number of kinds, so nothing is held back.
        if (position > currentKind) break;
        int shown = record->num;
        double fade = 1.0;
        // Opacity rises over the pause, during which the number is still 0, then stays full while
        // it climbs.
        if (position == currentKind && !countDone) {
            shown = currentKindShown;
            fade = kindPause > 0.0 ? std::clamp(kindTime / kindPause, 0.0, 1.0) : 1.0;
        }
        // Cells fill row by row: position 4 in 3 columns is row 1, column 1.
        const int row = position / grid.cols;
        const int col = position % grid.cols;
        const int cx = col * grid.cell + grid.cell / 2 + areaLeft;
        const int cy = row * grid.cell + grid.cell / 2 + areaTop;

        // A kind outside the eatable catalogue has no prototype: its cell
        // shows only its count.
        std::shared_ptr<ElementEntity> prototype;
        if (auto def = EatenEntityDefs::instance()->getDef(record->eatenIndex)) prototype = def->getDef();
        const double alpha = opacity * fade;
        if (prototype) {
            const ZGUI::Vector2d centre(cx, cy - place.lift);
            // The shadow goes first so that the body covers it.
            drawEntity(*prototype, centre, place.width, alpha, true);
            drawEntity(*prototype, centre, place.width, alpha, false);
        }

        const int rightX = int(std::floor(cx + kCountShare * grid.cell));
        const int textY = int(std::floor(cy + kCountShare * grid.cell - fontHeight));
        drawCount(shown, rightX, textY, alpha);

        // Taken once and cleared, even without a prototype, so one step's particles are not
        // emitted again by later draws. They start at the middle of the number.
        if (record->eatenIndex == particleKind) {
            const int textWidth = font ? font->getStringWidth(ZGUI::intToString(shown)) : 0;
            ZGUI::Manager* manager = ZGUI::Manager::instance();
            const ZGUI::Vector2d at(manager->screenToSpriteX(rightX - textWidth / 2),
                                    manager->screenToSpriteY(textY + fontHeight / 2));
            const int count = std::clamp(particlesToEmit, 0, kMaxParticlesPerDraw);
            if (prototype) emitEatenParticles(count, prototype, at);
            particlesToEmit = 0;
            particleKind = -1;
        }
        ++position;
    }
}

void VictoryWindow::emitEatenParticles(int count, std::shared_ptr<ElementEntity> entity, ZGUI::Vector2d pos) {
    ParticleEngine* engine = ParticleOverlay::ofManager();
    if (!engine || !entity) return;
    const ZGUI::Colour colour = entity->getFinalEffectColour();
    for (int i = 0; i < count; ++i) {
        Particle* p = engine->popInactive();
        // An empty pool costs only this particle; nothing is waited for.
        if (!p) continue;
        p->setParticleType(kParticleType);
        p->pos = pos;
        // Straight up the screen.
        p->vel = ZGUI::Vector2d(0.0, -ZGUI::randomDouble(150.0, 300.0));
        p->angle = float(ZGUI::randomDouble(0.0, 360.0));
        p->red = colour.r;
        p->green = colour.g;
        p->blue = colour.b;
        p->size = float(ZGUI::randomDouble(24.0, 30.0));
        p->life = 0.3f;
        engine->pushActive(p);
    }
}

void VictoryWindow::messageMousePressed(int x, int y, int button) {
    // The box is tested in the dialog's own coordinates, so the point is converted first; the base
    // class gets it unconverted.
    if (eatenBox->contains(pixParToCurX(x), pixParToCurY(y))) fastCount = true;
    ZGUI::FancyWindow::messageMousePressed(x, y, button);
}

void VictoryWindow::buttonReleased(ZGUI::Button* button) {
    if (button != continueButton) return;
    // Freezes the count where it is. countDone stays false if it was still running, so the current
    // kind keeps its partial number while the dialog leaves.
    counting = false;
    std::unique_ptr<ZGUI::Transition> out =
        ScreenParts::make(ZGUI::transitionFadeOut, kLeaveSeconds, ZGUI::transitionSlideTo, kSlideUpDegrees);
    std::unique_ptr<ZGUI::Transition> in = ScreenParts::make(ZGUI::transitionFadeIn, kLeaveSeconds);
    // Saved first: what could not be saved is read back, and the map shows
    // what the next start will.
    saveProfileData();
    Screens* screens = Screens::instance();
    // The map rebuilds its state before its target moves on, and both happen before the change of
    // screen starts.
    if (LevelMap* map = screens->levelMap) {
        map->calculateScreenState();
        map->setNextLevelAfter(levelName);
        screens->window(ScreenId::levelSelect)->setAlwaysActive(true);
    }
    ScreenParts::changeScreen(this, std::move(out), std::move(in), ScreenId::levelSelect);
}

void VictoryWindow::draw() { ZGUI::FancyWindow::draw(); }

void VictoryWindow::messageCallback(ZGUI::ZEvent& event) { ZGUI::FancyWindow::messageCallback(event); }
