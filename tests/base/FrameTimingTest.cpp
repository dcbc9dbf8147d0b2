// Frame counter and frame limiter, driven through a scripted clock.
#include <gtest/gtest.h>

#include "base/FrameTiming.h"

namespace {
DWORD FakeNow = 0;
DWORD FakeClock()
{
    return FakeNow;
}
}  // namespace

class FrameTiming : public ::testing::Test {
protected:
    void SetUp() override { SetFrameClock(FakeClock); }
    void TearDown() override { SetFrameClock(nullptr); }
};

TEST_F(FrameTiming, WaitFrameLetsOneFramePassPerPeriod)
{
    FakeNow = 5000;
    EXPECT_TRUE(WaitFrame(60));  // the first call starts the clock and passes
    FakeNow += 15;
    EXPECT_FALSE(WaitFrame(60));
    FakeNow += 1;
    EXPECT_TRUE(WaitFrame(60));  // 16 ms: 1000 / 60 in whole milliseconds
    EXPECT_FALSE(WaitFrame(60));
    // The next frame is counted from the call, not from the previous frame time.
    FakeNow += 100;
    EXPECT_TRUE(WaitFrame(60));
    FakeNow += 15;
    EXPECT_FALSE(WaitFrame(60));
    EXPECT_TRUE(WaitFrame(0));
    EXPECT_TRUE(WaitFrame(0));
}

TEST_F(FrameTiming, WaitFrameSurvivesTheClockWrap)
{
    FakeNow = 0xFFFFFFF8u;
    EXPECT_TRUE(WaitFrame(60));  // next frame due at 8 after the wrap
    FakeNow = 0xFFFFFFFFu;
    EXPECT_FALSE(WaitFrame(60));
    FakeNow = 7;
    EXPECT_FALSE(WaitFrame(60));
    FakeNow = 8;
    EXPECT_TRUE(WaitFrame(60));
    // A frame due just before the wrap is not held back until the clock climbs again.
    SetFrameClock(FakeClock);
    FakeNow = 0xFFFFFFE0u;
    EXPECT_TRUE(WaitFrame(60));
    FakeNow = 0xFFFFFFEFu;
    EXPECT_FALSE(WaitFrame(60));
    FakeNow = 5;
    EXPECT_TRUE(WaitFrame(60));
}

// The limiter is asked only while an anime page shows: a frame scheduled weeks ago is due,
// however far the clock moved meanwhile (a signed difference would call it 19 days ahead).
TEST_F(FrameTiming, AFrameScheduledLongAgoIsDue)
{
    const DWORD pauses[] = {0x7FFFFFF0u, 0x80000000u, 0x80000010u, 0xC0000000u, 0xFFFFFFF0u};
    for (DWORD pause : pauses) {
        SetFrameClock(FakeClock);
        FakeNow = 1000;
        EXPECT_TRUE(WaitFrame(60));
        FakeNow += pause;
        EXPECT_TRUE(WaitFrame(60)) << pause;
        FakeNow += 1;
        EXPECT_FALSE(WaitFrame(60)) << pause;
    }
}

TEST_F(FrameTiming, CountFpsPublishesWholeSeconds)
{
    FakeNow = 1000;
    EXPECT_EQ(0, CountFps(1));  // starts the period and counts
    for (int i = 0; i < 59; i++) {
        FakeNow += 16;
        EXPECT_EQ(0, CountFps(1));
    }
    EXPECT_EQ(0, CountFps(0));  // not counted
    FakeNow = 2000;
    EXPECT_EQ(60, CountFps(1));  // this frame starts the next period uncounted
    FakeNow = 2500;
    EXPECT_EQ(60, CountFps(1));
    FakeNow = 3000;
    EXPECT_EQ(1, CountFps(1));
    // Across the wrap of the millisecond clock.
    SetFrameClock(FakeClock);
    FakeNow = 0xFFFFFF00u;
    CountFps(1);
    CountFps(1);
    FakeNow = 0x2E8u;  // 1000 ms later
    EXPECT_EQ(2, CountFps(1));
}

TEST(FrameTimingRealClock, TwoCallsWithinAFrameLetOnlyTheFirstPass)
{
    SetFrameClock(nullptr);
    ResetFrameClock();
    ReleaseGfx();
    WaitFrame(60);
    // Wait for a fresh frame, then ask again at once.
    while (!WaitFrame(60)) Sleep(1);
    EXPECT_FALSE(WaitFrame(60));
}
