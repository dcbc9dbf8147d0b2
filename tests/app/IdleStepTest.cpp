// The idle step: it waits for a message unless the database window shows an animated page,
// which it paces at 60 frames a second; it does nothing while the stage editor is rebuilt.
#include <windows.h>

#include <algorithm>

#include "app/MainLoop.h"
#include "app/MainWindow.h"
#include "base/FrameTiming.h"
#include "base/MainWindowHandle.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "tests/editors/stage/StageWindowFixture.h"
#include "tests/support/QueueSettle.h"
#include "tests/support/RealInput.h"

namespace {
// The database window as the idle step asks it: -1 none, 0 a still page, 1 an animated one.
int Animates = -1;
int Redraws = 0;
int CurPageAnimates(const cProjectWindowSlots&)
{
    return Animates;
}
void RedrawPreview(cProjectWindowSlots&, int tick)
{
    Redraws += tick;
}
// A database window whose current page animates as Animates says.
const cProjectWindowHooks Hooks = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, CurPageAnimates, RedrawPreview};

// Timed: windows of tests running beside it would end its waits early, so it runs alone.
class TimedIdleStepTest : public StageWindowTest {
protected:
    void SetUp() override
    {
        StageWindowTest::SetUp();
        Animates = -1;
        Redraws = 0;
        m_lpPrevious = SetProjectWindowHooks(&Hooks);
        SetFrameClock(nullptr);
        // The pointer over a window of the editor keeps the system's mouse tracking posting to
        // this thread, which ends the waits: it rests in a corner that no window here covers.
        ParkPointer();
        OpenWindow();
        // A message already waiting, or one the display still owes the new window, would end
        // the wait at once.
        PumpUntilQuiet([this] { Pump(); });
    }
    void TearDown() override
    {
        SetProjectWindowHooks(m_lpPrevious);
        if (m_uTimer) KillTimer(nullptr, m_uTimer);
        StageWindowTest::TearDown();
    }
    // Milliseconds one idle pass took; a timer ends a pass that waits for a message.
    DWORD TimedPass(UINT timerMs)
    {
        if (m_uTimer) KillTimer(nullptr, m_uTimer);
        m_uTimer = SetTimer(nullptr, 0, timerMs, nullptr);
        const DWORD start = GetTickCount();
        // As in the message loop, the pass follows a look at the queue that found nothing:
        // WaitMessage waits for what arrives after that look.
        MSG msg;
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(1, AppIdle());
        const DWORD took = GetTickCount() - start;
        KillTimer(nullptr, m_uTimer);
        m_uTimer = 0;
        while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        }
        return took;
    }

    // The longest of up to `tries` passes, stopping at the first that lasts `enough`: a message
    // the display owed a window, late on a busy machine, ends a wait that was sound. A step that
    // never waits ends every pass at once.
    DWORD LongestPass(UINT timerMs, DWORD enough, int tries, int* passes)
    {
        DWORD longest = 0;
        for (*passes = 0; *passes < tries && longest < enough;) {
            longest = std::max(longest, TimedPass(timerMs));
            ++*passes;
            PumpUntilQuiet([this] { Pump(); });
        }
        return longest;
    }

    const cProjectWindowHooks* m_lpPrevious = nullptr;
    UINT_PTR m_uTimer = 0;
};
}  // namespace

TEST_F(TimedIdleStepTest, TheAnimatedPagesRunAtSixtyFramesWithoutInput)
{
    Animates = 1;
    TimedPass(3000);
    // Later passes wait for the next frame, about 16 ms, never for a message.
    const DWORD start = GetTickCount();
    for (int i = 0; i < 6; i++) EXPECT_GT(1000u, TimedPass(3000));
    const DWORD took = GetTickCount() - start;
    EXPECT_LE(6u * 16u - 16u, took);
    EXPECT_EQ(7, Redraws);
}

TEST_F(TimedIdleStepTest, OtherPagesAndNoDatabaseWindowWaitForAMessage)
{
    int passes = 0;
    Animates = 0;
    EXPECT_LE(250u, LongestPass(400, 250, 3, &passes));
    EXPECT_EQ(passes, Redraws);  // the open database window is still redrawn, once a pass
    Animates = -1;
    const int redrawn = Redraws;
    EXPECT_LE(250u, LongestPass(400, 250, 3, &passes));
    EXPECT_EQ(redrawn, Redraws);
}

TEST_F(TimedIdleStepTest, NothingHappensWhileTheStageEditorIsRebuilt)
{
    Animates = 1;
    cWndStageEdit* window = StageWindow;
    StageWindow = nullptr;
    EXPECT_GT(1000u, TimedPass(3000));
    EXPECT_EQ(0, Redraws);
    StageWindow = window;
}

TEST_F(TimedIdleStepTest, ARestoreRequestIsConsumed)
{
    Animates = 1;
    SetFocus(MainWindowHandle);
    ASSERT_EQ(MainWindowHandle, GetFocus());
    RestoreFocusRequest = 1;
    TimedPass(3000);
    EXPECT_EQ(0, RestoreFocusRequest);
    // The dialog hands its focus on to the control that last held it.
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == Wnd().m_hWnd || IsChild(Wnd().m_hWnd, focus));
}
