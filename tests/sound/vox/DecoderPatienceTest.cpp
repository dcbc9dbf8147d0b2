// The bound of a wait for a decoder's answer: a decoder whose progress counter stands still for
// the time limit hangs, one that moves it is waited for up to the cap and no longer (an open, which
// the editor's window waits for, up to a cap of its own), a counter that goes back is malformed,
// and the client's sleeps let it see each step in time.
#include <gtest/gtest.h>

#include <vector>

#include "sound/vox/DecoderPatience.h"

namespace {
struct cLook {
    DWORD ms;         // since the wait started
    LONG64 progress;  // as the counter reads then
    cDecoderPatience::eVerdict verdict;
};

const cDecoderPatience::eVerdict kWaiting = cDecoderPatience::kWaiting, kHung = cDecoderPatience::kHung,
                                 kMalformed = cDecoderPatience::kMalformed;

// Steps every second from the start: still waited for just before the cap.
std::vector<cLook> Working(DWORD until, cDecoderPatience::eVerdict last)
{
    std::vector<cLook> looks;
    LONG64 progress = 5;
    for (DWORD ms = 1000; ms < until; ms += 1000) looks.push_back({ms, ++progress, kWaiting});
    looks.push_back({until, ++progress, last});
    return looks;
}
}  // namespace

TEST(DecoderPatience, AWaitEndsWhenTheDecoderStandsStillOrAtTheCap)
{
    const struct {
        const char* name;
        LONG64 start;
        std::vector<cLook> looks;
    } cases[] = {
        {"still", 5, {{0, 5, kWaiting}, {1999, 5, kWaiting}, {2000, 5, kHung}}},
        // Each step gives the decoder the time limit anew, counted from the step.
        {"one step", 5, {{1500, 6, kWaiting}, {3499, 6, kWaiting}, {3500, 6, kHung}}},
        {"steps", 5, {{1900, 6, kWaiting}, {3800, 9, kWaiting}, {5700, 10, kWaiting}, {7699, 10, kWaiting},
                      {7700, 10, kHung}}},
        {"working to the cap", 5, Working(kDecoderAnswerCapMs - 1, kWaiting)},
        {"working past the cap", 5, Working(kDecoderAnswerCapMs, kHung)},
        {"back", 5, {{100, 6, kWaiting}, {200, 5, kMalformed}, {300, 7, kMalformed}}},
        {"below zero", -1, {{0, -1, kMalformed}}},
        {"from zero", 0, {{1000, 0, kWaiting}, {2000, 0, kHung}}},
    };
    // The tick count wraps around every 49.7 days.
    for (DWORD origin : {(DWORD)1000, (DWORD)0xFFFFF000}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(origin);
            cDecoderPatience patience;
            patience.Start(origin, c.start);
            for (const cLook& look : c.looks) EXPECT_EQ(look.verdict, patience.Judge(origin + look.ms, look.progress)) << look.ms;
        }
    }
}

// A sleep between two looks is never long enough for a step made at its start to be seen past
// the time limit, nor does it sleep past the limit or the cap.
TEST(DecoderPatience, ASleepEndsInTimeForTheNextLook)
{
    cDecoderPatience patience;
    patience.Start(0, 0);
    EXPECT_EQ(kDecoderProgressPollMs, patience.SleepMs(0));
    ASSERT_EQ(kWaiting, patience.Judge(1950, 0));
    EXPECT_EQ(50u, patience.SleepMs(1950));
    ASSERT_EQ(kWaiting, patience.Judge(1990, 1));
    EXPECT_EQ(kDecoderProgressPollMs, patience.SleepMs(1990));
    // Near the cap, the decoder still stepping.
    LONG64 progress = 1;
    for (DWORD ms = 3000; ms < kDecoderAnswerCapMs; ms += 1000) ASSERT_EQ(kWaiting, patience.Judge(ms, ++progress));
    ASSERT_EQ(kWaiting, patience.Judge(kDecoderAnswerCapMs - 30, ++progress));
    EXPECT_EQ(30u, patience.SleepMs(kDecoderAnswerCapMs - 30));
}

// The answer to an open has a cap of its own, a few seconds, however the decoder progresses: the
// editor's window waits for it. The tests' shorter cap shortens it too, and the longer one of the
// other waits does not lengthen it.
TEST(DecoderPatience, AnOpenIsWaitedForUpToItsOwnCap)
{
    ASSERT_LT(kDecoderOpenCapMs, kDecoderAnswerCapMs);
    ASSERT_GT(kDecoderOpenCapMs, kDecoderAnswerMs);
    const struct {
        const char* name;
        DWORD shortened;  // 0: the cap as it is
        DWORD cap;
    } cases[] = {
        {"as it is", 0, kDecoderOpenCapMs},
        {"the others' shortened, still longer", kDecoderOpenCapMs + 1000, kDecoderOpenCapMs},
        {"shortened below it", kDecoderOpenCapMs - 1000, kDecoderOpenCapMs - 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShortenDecoderAnswerCap(c.shortened);
        cDecoderPatience patience;
        patience.Start(0, 0, kDecoderOpenCapMs);
        LONG64 progress = 0;
        // A step every half second: never a hang, only the cap ends the wait.
        for (DWORD ms = 500; ms < c.cap; ms += 500) ASSERT_EQ(kWaiting, patience.Judge(ms, ++progress)) << ms;
        EXPECT_EQ(kWaiting, patience.Judge(c.cap - 1, ++progress));
        EXPECT_LE(patience.SleepMs(c.cap - 1), 1u);
        EXPECT_EQ(kHung, patience.Judge(c.cap, ++progress));
    }
    ShortenDecoderAnswerCap(0);
}

// The tests' shorter cap applies to the waits that start after it, and only shortens.
TEST(DecoderPatience, TheCapIsShortenedOnlyForWaitsStartedAfter)
{
    cDecoderPatience before;
    before.Start(0, 0);
    ShortenDecoderAnswerCap(5000);
    cDecoderPatience after;
    after.Start(0, 0);
    EXPECT_EQ(kWaiting, before.Judge(5000, 5));
    EXPECT_EQ(kHung, after.Judge(5000, 5));
    for (DWORD ms : {(DWORD)0, kDecoderAnswerCapMs, kDecoderAnswerCapMs + 1}) {
        SCOPED_TRACE(ms);
        ShortenDecoderAnswerCap(ms);
        cDecoderPatience patience;
        patience.Start(0, 0);
        EXPECT_EQ(kWaiting, patience.Judge(kDecoderAnswerCapMs - 1, 1));
        EXPECT_EQ(kHung, patience.Judge(kDecoderAnswerCapMs, 2));
    }
    ShortenDecoderAnswerCap(0);
}
