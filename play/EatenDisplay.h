#pragma once
// The panel in the bottom-left corner of the gameplay screen, named
// "eatendisplay", 10 pixels from the screen's left and bottom edges: what a
// goo has just eaten, as a slowly turning picture of the entity (a fresh copy
// of its prototype, in the eaten entity's colour) on the card
// "eatendisplay_background" tinted a pale shade of the entity's colour, under
// the frame "eatendisplay_border", with the entity's display name below.
// The picture is drawn 85 pixels across at most, and narrower where its
// drawn corners would turn out past the card's glow.
//
// It slides in (from below, fading in, 0.2 s) at a meal while hidden, shows
// each new meal in place of the last, and slides out (downward, fading out,
// 0.2 s) after 4 seconds of play without a meal; a meal during the slide-out
// brings it back in once it is out. While the gameplay screen is paused
// neither the time-out nor the turn advances. Times are the fixed step, the
// turn in degrees.
//
// An entity whose name has no prototype shows its name and no picture;
// without its card the panel draws nothing at all. Owns its frame, text
// graphic and copy; the gameplay screen is not owned.
#include "platform/str.h"
#include "play/PlayPanels.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Vector2d.h"
#include "zgui/ui/Graphic.h"
#include "zgui/media/Listener.h"

#include <map>
#include <memory>

class ElementEntity;
class GameWindow;

namespace ZGUI {
class Transition;
}  // namespace ZGUI

class EatenDisplay : public ZGUI::Graphic, public ZGUI::Listener {
public:
    // The width in pixels the entity is drawn at, at most.
    static constexpr int MAX_DISP_SIZE = 85;
    // The picture turns within this radius of its centre, the card's glow
    // above the line over the name: a picture whose corners are drawn (a
    // tile, a square plate) is drawn narrower, so that no turn carries a
    // corner past the glow, the line or the frame.
    static constexpr double kPictureRadius = 42.0;

    // Hidden. The gameplay screen is asked whether play is paused; null
    // counts as never paused.
    explicit EatenDisplay(GameWindow* gameWindow);
    ~EatenDisplay() override;

    // Shows the entity a goo has just eaten, and brings the panel in.
    void setEatenEntity(std::shared_ptr<ElementEntity> eaten);
    // A new slide-in; the receiver owns it.
    std::unique_ptr<ZGUI::Transition> makeInTransition();
    void slideIn();
    void slideOut();
    // Gone at once and for good, as a level start leaves it: no slide runs or
    // waits to bring the last meal back; the next meal slides in again.
    void hide();

    void transitionFinished(bool) override {}
    void updateSelf() override;
    void draw() override;

    std::shared_ptr<ElementEntity> getShownEntity() const { return shownEntity; }
    double getSpinAngle() const { return spinAngle; }
    double getTimeShown() const { return timeShown; }
    TTextGraphic* getNameText() const { return nameText.get(); }
    // The width the shown entity is drawn at: MAX_DISP_SIZE, or less for a
    // picture that would reach past kPictureRadius at some turn.
    double getPictureWidth() const;

protected:
    // Draws the shown entity centred at a screen point, turned, at a width
    // and opacity, its body and not its shadow.
    virtual void drawShownEntity(ElementEntity& entity, ZGUI::Vector2d centre, double angle, double width,
                                 double opacity);

private:
    PlayPanels::TextGraphicPtr nameText;
    std::unique_ptr<ZGUI::Graphic> border;
    GameWindow* gameWindow;
    ZGUI::Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    ZGUI::Colour effectColour{1.0f, 1.0f, 1.0f, 1.0f};
    double spinAngle = 0.0;
    std::shared_ptr<ElementEntity> shownEntity;
    double timeShown = 0.0;
    // The shown entity's turning reach, and each kind's as first measured.
    double shownReach = 0.0;
    std::map<str, double> reachOfKind;
};
