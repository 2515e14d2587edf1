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
    do {
        mDue += uint32_t(mDelay);
        TPlatform::GetInstance()->OnTick();
        if (!Animate()) return false;
        if (!mRepeat) {
            mScheduled = false;
            return false;
        }
    } while (mCatchUp && int32_t(mDue - now) < 0);
    if (!mCatchUp && int32_t(mDue - now) <= 0) mDue = now + uint32_t(mDelay);
    return true;
}
