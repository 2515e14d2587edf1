#pragma once
// A countdown advanced by the fixed simulation step once it is started (see
// EggTimers); when its length is reached it calls onComplete and leaves the
// list. Times in seconds. Destroying a running timer stops it.
namespace ZGUI {

class EggTimer {
public:
    EggTimer() = default;  // length 1 s, not running
    virtual ~EggTimer();
    EggTimer(const EggTimer&) = delete;
    EggTimer& operator=(const EggTimer&) = delete;

    void setTimerLength(double seconds);  // also restarts the count from 0
    void resetTimer();
    double getTime() const;  // seconds counted so far

    // Joins the list of running timers (twice when started twice).
    void startTimer();
    // Leaves the list; nothing when not running.
    void stopTimer();

    // Counts dt; true, after calling onComplete, once the length is reached.
    bool update(double dt);

    // Must not stop or delete a timer while the list is being advanced.
    virtual void onComplete() = 0;

private:
    double length = 1.0;
    double elapsed = 0.0;
    bool running = false;
};

}  // namespace ZGUI
