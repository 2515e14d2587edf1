#pragma once
#include <cstddef>

// A running key-frame animation: where it is in its definition's time,
// advanced by the step its owner hands in (the world's fixed step). A
// non-looping animation ends on its last frame and tells its listener once.
// Points to its definition and listener without owning either; belongs to
// whoever made it.
namespace ZGUI {

class AnimationDef;
class ImageMap;
class Listener;
class Vector2d;

class Animation {
public:
    Animation(Listener* listener, AnimationDef* def, double speedMult);
    Animation(const Animation&) = default;
    Animation& operator=(const Animation&) = default;

    // One step of dt seconds times the speed multiplier.
    void update(double dt);
    // The same as that many updates by dt, one after another, to the last
    // bit, with the definition read once. The listener, when told, ends the
    // run (it may delete the animation): one with a listener is advanced a
    // step at a time.
    void advance(double dt, int steps);
    // Steps at one speed multiplier (see advanceRuns).
    struct SpeedRun {
        double multiplier;
        int steps;
    };
    // The same as advance(dt, steps) and then, for each run in turn,
    // setSpeedMult(run.multiplier) and advance(dt, run.steps), to the last
    // bit: the speed is the last run's after. The listener, when told, ends
    // the steps of every run.
    void advanceRuns(double dt, int steps, const SpeedRun* runs, std::size_t runCount);
    // Whether the same steps would take this animation where they take the
    // other: both stand at the same place of definitions of the same timing
    // (AnimationDef::sameTiming), at the same speed, and neither has a
    // listener to tell.
    bool movesWith(const Animation& other) const;
    // Stands where the other stands: its time, frame and end, and its speed.
    void takePlaceOf(const Animation& other);
    // Jumps to t seconds (less one pass when looping and t is past the end).
    void setTimePosition(double t);
    double getTimePosition() const { return timePosition; }
    void setSpeedMult(double mult) { speedMult = mult; }
    bool isDone() const { return done; }
    AnimationDef* getAnimationDef() const { return animationDef; }
    int getFrame() const { return frame; }

    // The current frame's values, glided as its definition says.
    void getCurrentVars(bool& flipX, bool& flipY, float& scale, float& angle, float& opacity,
                        Vector2d& offset) const;
    // The current frame's map (may be null), cell and flips.
    ImageMap* getImageMap() const;
    int getCellNum() const;
    bool getFlipX() const;
    bool getFlipY() const;
    // The current frame's priority, or the definition's when the frame has none.
    int getPriority() const;

private:
    AnimationDef* animationDef;
    Listener* listener;
    double timePosition = 0.0;
    int frame = 0;
    double frameStartTime = 0.0;
    bool done = false;
    double speedMult;
};

}  // namespace ZGUI
