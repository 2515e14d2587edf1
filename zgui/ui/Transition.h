#pragma once
// An effect that shows or hides one window over a time: at once, by fading
// through a colour drawn over the window's parent area, by sliding along an
// angle out of or into the screen, or by fading the window's own opacity. A
// second type adds its effect to the main one's. When it ends it hands its
// next transition and next window to the manager, which starts that pair at
// the next update. Runs on the game's fixed step (times the game speed), the
// clock play runs on: a screen change takes the same game time at any speed,
// so a level that ends while the screens still change never outruns them.
//
// The window owns its transition; a transition owns its next transition
// until it hands it over, and does not own either window.
#include <memory>

namespace ZGUI {

class Window;

// Types 3 and 4 are not used; 2, 4, 5, 7 and 10 hide the window at the end.
enum TransitionType {
    transitionIn = 1,
    transitionOut = 2,
    transitionFadeOut = 5,
    transitionFadeIn = 6,
    transitionSlideTo = 7,
    transitionSlideFrom = 8,
    transitionOpacityIn = 9,
    transitionOpacityOut = 10,
};

class Transition {
public:
    Transition();
    // Hands a pending next pair to the manager as the end would; a next
    // transition without a next window is deleted.
    virtual ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // Set these before the transition is given to its window.
    void setType(int t);   // also decides in or out
    void setType2(int t);  // a second effect; never changes in or out
    void setColour(double r, double g, double b);  // of the fade overlay
    void setAngle(double degrees);  // slide direction, counter-clockwise, 0 rightwards
    void setTotalTime(double seconds);  // at least 0.05
    // Deletes a next transition set before.
    void setNextTransition(std::unique_ptr<Transition> t);
    void setNextWindow(Window* w);

    bool isIn() const { return in; }
    bool isOut() const { return !in; }
    bool isDone() const { return done; }
    int getType() const { return type; }
    int getType2() const { return type2; }
    double getAngle() const { return angle; }
    double getColourR() const { return colourR; }
    double getColourG() const { return colourG; }
    double getColourB() const { return colourB; }
    double getTotalTime() const { return totalTime; }
    Transition* getNextTransition() const { return nextTransition; }
    Window* getNextWindow() const { return nextWindow; }

    // Binds the window and shows it; an opacity-in starts it transparent and
    // a slide-from parks it off the screen until its first update.
    void setWindow(Window* w);
    // One tick; moves the window or sets its opacity for this tick only.
    void update();
    // The fade overlay, after the window's children.
    void drawOnTop();
    // Hides the window for an out type, else shows it.
    void finish();
    // Reaching the end hands the next pair to the manager once.
    void setDone(bool v);

    // Slides: pixels from the start position until the window is wholly off
    // the screen, rightwards or leftwards and upwards or downwards by the
    // angle; the speed that covers the path through the nearer edge in the
    // total time (pixels per second); the easing of the progress.
    int getDistXToLeave();
    int getDistYToLeave();
    double getTransitionSpeed();
    double slideFunction(double p);
    void updateSlideTo();
    void updateSlideFrom();

private:
    bool hasType(int t) const { return type == t || type2 == t; }
    void placeAlongSlide(double d);

    Window* window = nullptr;
    Transition* nextTransition = nullptr;
    Window* nextWindow = nullptr;
    int type = transitionIn;
    int type2 = 0;
    bool in = true;
    double colourR, colourG, colourB;
    double angle = 0.0;
    int startPixX = 0;
    int startPixY = 0;
    bool firstUpdate = true;
    double totalTime = 1.0;
    double time = 0.0;
    double progress = 0.0;
    bool done = false;
};

}  // namespace ZGUI
