// The main window's close handling, reached by a failing checked access of the closing form.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/MainWindow.h"
#include "base/CheckedAccess.h"
#include "base/MainWindowHandle.h"
#include "base/Vec.h"
#include "tests/support/ScriptedPrompts.h"

// Makes a real main window for each test and checks how it ends: by a failing checked access of
// either form or by a posted WM_CLOSE. Scripted prompts stand in for the user, and Pump tells
// whether the program would have ended.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterMainWindowClass(GetModuleHandleA(nullptr)));
        m_hWnd = CreateMainWindow(GetModuleHandleA(nullptr));
        ASSERT_NE(nullptr, m_hWnd);
        EXPECT_EQ(m_hWnd, MainWindowHandle);
    }
    void TearDown() override
    {
        // Two of the tests end with the window already destroyed, so only a surviving one is
        // destroyed here.
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
        SetMainWindowHandle(nullptr);
    }
    // Runs the message loop until it is empty; true when WM_QUIT came.
    bool Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // PM_REMOVE has taken WM_QUIT off the thread's queue, so it cannot end a later test's
            // loop.
            if (msg.message == WM_QUIT) return true;
            DispatchMessageA(&msg);
        }
        return false;
    }
    HWND m_hWnd = nullptr;
};

TEST_F(MainWindowTest, ClosingFormAsksAndNoKeepsTheProgramRunning)
{
    cScriptedPrompts prompts;
    prompts.AnswerMessage(IDNO);
    // One element, so index 4 is out of range.
    cVec<int, FailClose> v = {1};
    v.At(4);
    EXPECT_FALSE(Pump());
    EXPECT_TRUE(IsWindow(m_hWnd));
    ASSERT_EQ(1u, prompts.Seen().size());
    EXPECT_EQ("終了確認", prompts.Seen()[0].caption);
}

TEST_F(MainWindowTest, YesEndsTheMessageLoop)
{
    cScriptedPrompts prompts;
    prompts.AnswerMessage(IDYES);
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Pump());
    EXPECT_FALSE(IsWindow(m_hWnd));
}

TEST_F(MainWindowTest, DestroyingFormEndsTheLoopWithoutAsking)
{
    cScriptedPrompts prompts;
    cVec<int> v;
    v.At(0);
    // Checked before Pump: the window is gone once At returns, with no message dispatched by the
    // test.
    EXPECT_FALSE(IsWindow(m_hWnd));
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(prompts.Seen().empty());
}
