#pragma once
// A shape queued during an update and drawn in a later frame by
// ZGUI::Shapes::drawDelayDraws; the base draws nothing.
namespace ZGUI {

class ScreenMapping;

class DelayShape {
public:
    virtual ~DelayShape();
    // m: the mapping for shapes queued in world units; may be null.
    virtual void draw(const ScreenMapping* m);
};

}  // namespace ZGUI
