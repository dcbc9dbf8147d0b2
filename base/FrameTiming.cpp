// Frame timing. Times are compared by their difference, so both helpers keep working when
// the millisecond clock wraps after 49.7 days.
#include "base/FrameTiming.h"

#include <mmsystem.h>

namespace {
DWORD (*FrameClock)() = nullptr;

int FrameCounter = 0;
bool PeriodStarted = false;
DWORD PeriodStart = 0;
int LastCount = 0;
bool FrameStarted = false;
DWORD NextFrameTime = 0;
DWORD FrameInterval = 0;  // the wait before NextFrameTime, as it was scheduled
DWORD StartTime = 0;

DWORD Now()
{
    return FrameClock ? FrameClock() : timeGetTime();
}
}  // namespace

int CountFps(int count)
{
    if (!PeriodStarted) {
        PeriodStart = Now();
        PeriodStarted = true;
    }
    if (count) {
        DWORD now = Now();
        if (now - PeriodStart >= 1000) {
            LastCount = FrameCounter;
            PeriodStart = now;
            FrameCounter = 0;
        } else {
            FrameCounter++;
        }
    }
    return LastCount;
}

bool WaitFrame(int fps)
{
    DWORD now = Now();
    if (!FrameStarted) {
        NextFrameTime = now;
        FrameStarted = true;
    }
    if (fps == 0) return true;
    // The frame is still ahead only while the time left lies within the wait it was
    // scheduled with: after a pause of any length, across the wrap too, it is due.
    const DWORD left = NextFrameTime - now;
    if (left != 0 && left <= FrameInterval) return false;
    FrameInterval = (DWORD)(1000 / fps);
    NextFrameTime = now + FrameInterval;
    return true;
}

void ResetFrameClock()
{
    StartTime = Now();
}

void ReleaseGfx() {}

void SetFrameClock(DWORD (*clock)())
{
    FrameClock = clock;
    FrameCounter = 0;
    PeriodStarted = false;
    PeriodStart = 0;
    LastCount = 0;
    FrameStarted = false;
    NextFrameTime = 0;
    FrameInterval = 0;
}
