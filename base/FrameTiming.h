// The frame counter and frame limiter of the editor's idle loop (GUI thread only).
#pragma once
#include <windows.h>

// Counts a frame when count is nonzero; the frames counted in the last whole second.
int CountFps(int count);
// True when the next frame may run; then the following one is due 1000 / fps ms from now.
// fps 0: always true.
bool WaitFrame(int fps);
// Stores the current time, which nothing reads; start-up does not call it, since the frame
// limiter starts its clock at its first WaitFrame.
void ResetFrameClock();
// The editor creates no graphics device: nothing to release.
void ReleaseGfx();

// Replaces the millisecond clock (null: timeGetTime) and starts the counter and the limiter
// afresh, so tests can drive them through any time, the 49.7-day wrap included.
void SetFrameClock(DWORD (*clock)());
