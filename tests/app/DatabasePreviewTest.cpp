// The database window's animated previews in the shell's idle step: the anime set and anime
// pages pace it at 60 frames a second, every other page leaves it waiting for messages.
#include <windows.h>

#include "app/MainLoop.h"
#include "base/FrameTiming.h"
#include "data/AnimePreview.h"
#include "data/Database.h"
#include "tests/editors/project/DatabaseFixture.h"

namespace {
DWORD FakeNow = 0;
int ClockReads = 0;
DWORD FakeClock()
{
    ClockReads++;
    return FakeNow += 4;
}
}  // namespace

TEST_F(DatabaseWindowTest, TheAnimePagesPaceTheIdleStepAtSixtyFramesASecond)
{
    // One long frame: the preview's tick count is the number of ticks it was given.
    for (cEdAnime* anime : {&Database.m_vAnimeSet[0].m_vAnime[0], &Database.m_vAnime[1]}) {
        anime->m_vFrame.Reset(1);
        anime->m_vFrame[0].m_nTime = 500;
    }
    OpenDatabase();
    SetFrameClock(FakeClock);
    for (int tab : {TabAnimeSet, TabAnime}) {
        SCOPED_TRACE(tab);
        ShowTab(tab);
        SelectLine(Page(tab), tab == TabAnime ? IDC_LIST_ANIME : IDC_LIST_ANIME_SET, 0);
        ASSERT_EQ(0, AnimePreview.GetTickCount());
        const DWORD start = FakeNow;
        int frames = 0;
        while (FakeNow - start < 1000) {
            ASSERT_EQ(1, AppIdle());
            frames++;
        }
        // Frames are 1000 / 60 ms apart, in whole milliseconds, the first one at once.
        EXPECT_LE(60, frames);
        EXPECT_GE(64, frames);
        EXPECT_EQ(frames, AnimePreview.GetTickCount());
    }
    // Any other tab: the pass waits for a message, not for a frame, and nothing animates.
    ShowTab(TabBmpCharaExc);
    const int ticks = AnimePreview.GetTickCount();
    ClockReads = 0;
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    EXPECT_EQ(1, AppIdle());
    EXPECT_EQ(0, ClockReads);
    EXPECT_EQ(ticks, AnimePreview.GetTickCount());
    SetFrameClock(nullptr);
}
