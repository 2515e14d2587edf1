#pragma once
// A window that turns the mouse messages into a four-state button (up, down,
// over, disabled) and into calls to a listener: pressed, released over
// itself, repeat while held inside (after 0.5 s, then every 0.07 s, in real
// time) and a drag call on every tick it is held. It draws nothing of its
// own; its subclasses give it a look. The listener is not owned.
#include "zgui/ui/Window.h"

namespace ZGUI {

class Listener;

enum ButtonState {
    buttonUp = 0,
    buttonDown = 1,
    buttonOver = 2,
    buttonDisabled = 3,
};

class Button : public Window {
public:
    Button();
    ~Button() override;

    // A drag button keeps its pressed look and the hand pointer while the
    // pointer is dragged outside it.
    virtual void setDragButton(bool on);
    virtual void disable();
    virtual void enable();
    virtual bool isEnabled();
    virtual int getState();
    // Calls buttonStateChanged when the state changes.
    virtual void setState(int s);
    virtual void buttonStateChanged();
    // True disables; false enables only a disabled button.
    virtual void setDisabled(bool d);
    virtual void setListener(Listener* l);

    void updateSelf() override;
    void messageMouseMove(int x, int y, int button, bool moved) override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMouseEnter(int x, int y, int button) override;
    void messageMouseExit(int x, int y, int button) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    void messageMouseDrop(int x, int y, int button) override;

protected:
    int state = buttonUp;
    Listener* listener = nullptr;
    // Seconds since the last repeat, counted while held; only a repeat
    // resets it, so the first repeat comes as soon as the hold passes 0.5 s.
    double repeatTimer = 0.0;
    bool dragButton = false;
};

}  // namespace ZGUI
