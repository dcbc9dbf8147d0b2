// The benchmark's step marks: without its probe window nothing is posted; with one, each mark
// arrives with its step and the counter at the mark.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/StepMarks.h"
#include "tests/support/StepProbeWindow.h"

namespace {
// The tests read what the probe window received from these three globals, which ProbeProc fills. A
// mark waits in this thread's queue until PendingMarks dispatches it, so the globals change only
// after that call. Both tests set the probe back to null, as it outlives a single test.
int ProbeMessages = 0;
WPARAM LastStep = 0;
LPARAM LastCounter = 0;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kStepMarkMessage) {
        ProbeMessages++;
        LastStep = wParam;
        LastCounter = lParam;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int PendingMarks()
{
    MSG msg;
    int n = 0;
    // The null window takes marks for any window of this thread, so a mark posted anywhere here is
    // counted.
    while (PeekMessageA(&msg, nullptr, kStepMarkMessage, kStepMarkMessage, PM_REMOVE)) {
        DispatchMessageA(&msg);
        n++;
    }
    return n;
}
}  // namespace

TEST(StepMarksTest, WithoutTheProbeNothingIsPosted)
{
    SetStepProbe(nullptr);
    ASSERT_EQ(nullptr, FindWindowA(kStepProbeClass, nullptr));
    EXPECT_EQ(0, FindStepProbe());
    EXPECT_EQ(nullptr, StepProbe());
    for (int step = 0; step < kStepCount; step++) MarkStep(step);
    EXPECT_EQ(0, PendingMarks());
}

TEST(StepMarksTest, TheProbeGetsEachMarkWithItsStepAndCounter)
{
    HWND probe = MakeStepProbeWindow(ProbeProc);
    ASSERT_NE(nullptr, probe);
    EXPECT_EQ(1, FindStepProbe());
    EXPECT_EQ(probe, StepProbe());
    LARGE_INTEGER before, after;
    // The two readings bracket the mark: its counter must lie between them, ends included.
    QueryPerformanceCounter(&before);
    ProbeMessages = 0;
    MarkStep(kStepMapPainted);
    QueryPerformanceCounter(&after);
    EXPECT_EQ(1, PendingMarks());
    EXPECT_EQ(1, ProbeMessages);
    EXPECT_EQ((WPARAM)kStepMapPainted, LastStep);
    EXPECT_GE(LastCounter, before.QuadPart);
    EXPECT_LE(LastCounter, after.QuadPart);
    // The window goes first, since a class with a window still open can't be unregistered.
    DestroyWindow(probe);
    SetStepProbe(nullptr);
    UnregisterClassA(kStepProbeClass, GetModuleHandleA(nullptr));
    for (int step = 0; step < kStepCount; step++) EXPECT_NE(nullptr, StepNames[step]);
}
