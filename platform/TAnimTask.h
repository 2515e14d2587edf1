#pragma once
// A task that the kit runs on a schedule from the idle event.
#include <cstdint>

class TAnimTask {
public:
    TAnimTask() = default;
    TAnimTask(const TAnimTask&) = delete;
    TAnimTask& operator=(const TAnimTask&) = delete;
    virtual ~TAnimTask() = default;

    // Runs the task every delayMs milliseconds. With repeat off it runs once.
    // startNow makes the first run due at once rather than after one delay.
    // With catchUp a late task runs repeatedly in one turn while its next due
    // time is still earlier than the present (each due time is the previous
    // plus the delay); a due time equal to the present runs at the next turn.
    // More than kMaxLateMs late, its schedule restarts from the present.
    void SetDelay(int delayMs, bool repeat, bool startNow, bool catchUp);

    static constexpr uint32_t kMaxLateMs = 1000;

    // The task's work; false ends the task.
    virtual bool Animate() = 0;

    // Whether the task is due at time now.
    virtual bool Ready(uint32_t now) const;
    // Runs the task's turn at time now; false when the task has ended.
    virtual bool DoTask(uint32_t now);

    uint32_t GetDueTime() const { return mDue; }
    bool IsScheduled() const { return mScheduled; }

private:
    int mDelay = 0;
    bool mRepeat = false;
    bool mCatchUp = false;
    bool mScheduled = false;
    uint32_t mDue = 0;
};
