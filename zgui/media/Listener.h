#pragma once
// The interface through which widgets and animations report to their owner.
// Every call does nothing unless the owner overrides it; owners tell senders
// apart by comparing the pointer with their own members.
namespace ZGUI {

class Animation;
class Button;
class Slider;
class TextInput;
class Window;

class Listener {
public:
    virtual ~Listener() = default;
    virtual void buttonPressed(Button*) {}
    virtual void buttonReleased(Button*) {}
    virtual void buttonRepeat(Button*) {}
    virtual void buttonDragged(int /*x*/, int /*y*/, Button*) {}
    virtual void textChanged(TextInput*) {}
    virtual void sliderValueChanged(Slider*) {}
    virtual void itemSelected(Window*, int /*index*/) {}
    // A non-looping animation reached its end (told once).
    virtual void animationDone(Animation*) {}
};

}  // namespace ZGUI
