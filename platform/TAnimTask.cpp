#include "platform/TAnimTask.h"

#include "platform/TPlatform.h"

void TAnimTask::SetDelay(int delayMs, bool repeat, bool startNow, bool catchUp) {
    mDelay = delayMs > 0 ? delayMs : 1;
    mRepeat = repeat;
    mCatchUp = catchUp;
    mScheduled = true;
    const uint32_t now = TPlatform::GetInstance()->Timer();
    mDue = startNow ? now : now + uint32_t(mDelay);
}

bool TAnimTask::Ready(uint32_t now) const { return mScheduled && int32_t(now - mDue) >= 0; }

bool TAnimTask::DoTask(uint32_t now) {
    if (!Ready(now)) return true;
    // More than a second late: the schedule restarts from the present rather
    // than running a hundred ticks to catch up.
    if (now - mDue > kMaxLateMs) mDue = now;
    TPlatform* platform = TPlatform::GetInstance();
    // A turn repeats while the next due time is still before the present. One
    // that has just reached the present is due all the same (Ready), but it
    // waits for the next turn, after the frame this turn asks for.
    do {
        // Catching up never runs past the ticks a run was limited to.
        if (platform->TickLimitReached()) return true;
        mDue += uint32_t(mDelay);
        platform->OnTick();
        if (!Animate()) return false;
        if (!mRepeat) {
            mScheduled = false;
            return false;
        }
    } while (mCatchUp && int32_t(mDue - now) < 0);
    if (!mCatchUp && int32_t(mDue - now) <= 0) mDue = now + uint32_t(mDelay);
    return true;
}
