// The decoder's watch of its work in the decode core: the counter steps while the watched thread
// works inside the core, and not while it waits there or works outside it.
#include <gtest/gtest.h>

#include <cstdint>

#include "sound/vox/DecoderWorkWatch.h"

namespace {
LONG64 Read(volatile LONG64* counter)
{
    return InterlockedCompareExchange64(counter, 0, 0);
}

// Works on this thread until the counter passes from, or for limit ms; the counter then.
LONG64 WorkUntilStepped(volatile LONG64* counter, LONG64 from, DWORD limit)
{
    const DWORD start = GetTickCount();
    volatile uint32_t work = 0;
    while (Read(counter) == from && GetTickCount() - start < limit) work = work * 1664525u + 1013904223u;
    return Read(counter);
}

// Works on this thread for ms.
void Work(DWORD ms)
{
    const DWORD start = GetTickCount();
    volatile uint32_t work = 0;
    while (GetTickCount() - start < ms) work = work * 1664525u + 1013904223u;
}
}  // namespace

TEST(DecoderWorkWatch, StepsOnlyForWorkInsideTheCore)
{
    volatile LONG64 progress = 0;
    cDecoderWorkWatch watch(&progress);
    ASSERT_TRUE(watch.Start());
    // Work outside the core: no step over several looks.
    Work(4 * cDecoderWorkWatch::kLookMs);
    EXPECT_EQ(0, Read(&progress));
    {
        cInDecodeCore core(watch);
        // Work inside steps it, however little of the processor a busy machine gives.
        const LONG64 stepped = WorkUntilStepped(&progress, 0, 60000);
        ASSERT_GT(stepped, 0);
        // A wait inside: the look after the work may still count the work's end (on a busy
        // machine, whenever the watch's thread next runs), then nothing.
        Sleep(8 * cDecoderWorkWatch::kLookMs);
        EXPECT_LE(Read(&progress), stepped + 1);
    }
    // Work after leaving steps nothing.
    const LONG64 left = Read(&progress);
    Work(4 * cDecoderWorkWatch::kLookMs);
    EXPECT_EQ(left, Read(&progress));
}
