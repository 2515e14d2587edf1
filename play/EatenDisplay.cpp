#include "play/EatenDisplay.h"

#include "platform/TTypes.h"
#include "play/GameWindow.h"
#include "text/TTextGraphic.h"
#include "world/ElementEntity.h"
#include "world/PrototypeSource.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Timer.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

namespace {

// The name's box below the picture, and where it is drawn in the panel; a
// name of more than one line is laid out at the smaller font's height and
// drawn a little lower.
constexpr unsigned kNameWidth = 98, kNameHeight = 32;
constexpr int kNameX = 5, kNameY = 102, kWrappedNameY = 104;
constexpr int kNameLineSpacing = -4;
// The picture turns above the middle of the card.
constexpr int kEntityAboveCentre = 14;

constexpr double kShowSeconds = 4.0;
constexpr double kSpinDegreesPerSecond = 30.0;
constexpr double kSlideSeconds = 0.2;
constexpr double kSlideAngle = 270.0;  // down the screen

// The card's tint keeps the meal's hue, pale and light.
constexpr double kMaxTintSaturation = 0.3;
constexpr double kMinTintValue = 0.7;

std::unique_ptr<ZGUI::Transition> makeSlide(int type, int type2) {
    auto t = std::make_unique<ZGUI::Transition>();
    t->setType(type);
    t->setType2(type2);
    t->setTotalTime(kSlideSeconds);
    t->setAngle(kSlideAngle);
    return t;
}

// A slide-in waiting behind the running transition would be handed to the
// manager when that transition goes.
void dropChained(ZGUI::Transition* t) {
    if (!t) return;
    t->setNextTransition(nullptr);
    t->setNextWindow(nullptr);
}

}  // namespace

EatenDisplay::EatenDisplay(GameWindow* gameWindow_) : gameWindow(gameWindow_) {
    PlayPanels::showCell(this, "eatendisplay_background");
    PlayPanels::placePanel(this, "eatendisplay", ZGUI::alignLeft, ZGUI::alignBottom, 10, 10);
    setVisible(false);

    border = std::make_unique<ZGUI::Graphic>();
    PlayPanels::showCell(border.get(), "eatendisplay_border");
    border->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    border->setPixAlPos(0, 0);
    border->setOpacitySelf(1.0);
    addWindow(border.get());

    nameText = PlayPanels::makeText("", kNameWidth, kNameHeight, 0.0f, 0.0f, 0.0f, 1.0f);
}

EatenDisplay::~EatenDisplay() { dropChained(getTransition()); }

void EatenDisplay::setEatenEntity(std::shared_ptr<ElementEntity> eaten) {
    if (!eaten) return;
    const std::shared_ptr<ElementEntity> prototype = PrototypeSource::find(eaten->getName());
    shownEntity = prototype ? prototype->cloneEntity() : nullptr;
    timeShown = 0.0;
    colour = eaten->getColour();
    effectColour = eaten->getFinalEffectColour();
    // A tinted variant shows in its tint.
    if (shownEntity) shownEntity->setColour(colour);
    shownReach = 0.0;
    if (shownEntity) {
        // Measured once per kind: it draws the look into a picture of its own.
        const auto known = reachOfKind.find(shownEntity->getName());
        shownReach = known != reachOfKind.end()
                         ? known->second
                         : reachOfKind.emplace(shownEntity->getName(), shownEntity->measureTurningReach()).first->second;
    }

    nameText->SetText("");
    nameText->SetLineHeight(unsigned(PlayPanels::fontHeight(0)));
    nameText->SetText(eaten->getDisplayName());
    if (nameText->GetLineCount() > 1) nameText->SetLineHeight(unsigned(PlayPanels::fontHeight(1)));

    ZGUI::Transition* running = getTransition();
    if (!isVisible()) {
        // Hidden by its owner while a transition ran, the panel would keep
        // that transition frozen and never show again.
        dropChained(running);
        slideIn();
    } else if (running && running->isOut()) {
        // Out completely, then in again with the new meal.
        running->setNextTransition(makeInTransition());
        running->setNextWindow(this);
    }
    // Visible, or sliding in: the new meal simply replaces the last.
}

std::unique_ptr<ZGUI::Transition> EatenDisplay::makeInTransition() {
    return makeSlide(ZGUI::transitionSlideFrom, ZGUI::transitionOpacityIn);
}

void EatenDisplay::slideIn() { setTransition(makeInTransition()); }

void EatenDisplay::hide() {
    // A slide still running would show the panel again when it ends (an
    // in-slide) or hand a waiting in-slide over (an out-slide).
    dropChained(getTransition());
    setTransition(nullptr);
    setVisible(false);
    shownEntity.reset();
    shownReach = 0.0;
    timeShown = 0.0;
}

void EatenDisplay::slideOut() { setTransition(makeSlide(ZGUI::transitionSlideTo, ZGUI::transitionOpacityOut)); }

// The transition runs also while play is paused; the time-out and the turn
// do not.
void EatenDisplay::updateSelf() {
    ZGUI::Graphic::updateSelf();
    if (gameWindow && gameWindow->isPaused()) return;
    const double dt = ZGUI::Timer::instance()->getDeltaT();
    timeShown += dt;
    if (timeShown > kShowSeconds && !getTransition() && isVisible()) slideOut();
    spinAngle -= kSpinDegreesPerSecond * dt;  // clockwise
    ZGUI::set0To360(spinAngle);
}

void EatenDisplay::draw() {
    // Without its card the panel shows nothing at all.
    if (!getImageMap()) return;

    double h = 0.0, s = 0.0, v = 0.0, r = 0.0, g = 0.0, b = 0.0;
    ZGUI::RGBToHSV(effectColour.r, effectColour.g, effectColour.b, h, s, v);
    ZGUI::clampDouble(s, 0.0, kMaxTintSaturation);
    ZGUI::clampDouble(v, kMinTintValue, 1.0);
    ZGUI::HSVToRGB(h, s, v, r, g, b);
    setColour(float(r), float(g), float(b), 1.0f);
    ZGUI::Graphic::draw();

    const double opacity = getOpacity();
    nameText->SetColor(TColor(ZGUI::Manager::textColourR, ZGUI::Manager::textColourG, ZGUI::Manager::textColourB,
                              float(ZGUI::Manager::textColourA * opacity)));
    const int x = getLeft() + kNameX;
    const int y = getTop() + (nameText->GetLineCount() > 1 ? kWrappedNameY : kNameY);
    nameText->Draw(TRect(x, y, x + int(kNameWidth), y + int(kNameHeight)), 1.0f, kNameLineSpacing, 1.0f, nullptr);

    if (shownEntity) {
        const int cx = (getLeft() + getRight()) / 2;
        const int cy = (getTop() + getBottom()) / 2 - kEntityAboveCentre;
        drawShownEntity(*shownEntity, ZGUI::Vector2d(cx, cy), spinAngle, getPictureWidth(), opacity);
    }
}

double EatenDisplay::getPictureWidth() const {
    return ElementEntity::widthWithinRadius(MAX_DISP_SIZE, shownReach, kPictureRadius);
}

void EatenDisplay::drawShownEntity(ElementEntity& entity, ZGUI::Vector2d centre, double angle, double width,
                                   double opacity) {
    entity.drawToScreen(centre, angle, width, opacity, false, 0.0f, ZGUI::Vector2d());
}
