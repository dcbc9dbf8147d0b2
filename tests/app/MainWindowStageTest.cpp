// The main window's messages about the stage editor window: the taskbar's restore, Escape,
// activation and deactivation with the minimise, the edit mode after the stage settings, and
// the end of the program once the stage editor's close question lets it go.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "app/MainWindow.h"
#include "base/MainWindowHandle.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageFileCommands.h"
#include "editors/stage/WndPalette.h"
#include "tests/editors/stage/StageFileFixture.h"
#include "tests/editors/stage/StageToolsFixture.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/RealInput.h"
#include "ui/WndRegistry.h"

// Minimise arrives with the system's own low bits set, from the caption's button too.
TEST_F(StageWindowTest, MinimiseHidesTheEditorWhateverTheLowBits)
{
    OpenWindow();
    // Any other system command goes on to the default processing.
    EXPECT_EQ(0, SendMessageA(Wnd().m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0));
    EXPECT_EQ(0, Wnd().m_bHiddenByMinimize);
    SendMessageA(Wnd().m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE | 2, 0);
    EXPECT_EQ(1, Wnd().m_bHiddenByMinimize);
    EXPECT_FALSE(IsWindowVisible(Wnd().m_hWnd));
    // The taskbar's restore brings it back and clears the flag.
    SendMessageA(MainWindowHandle, WM_SYSCOMMAND, SC_RESTORE | 3, 0);
    EXPECT_EQ(0, Wnd().m_bHiddenByMinimize);
    EXPECT_TRUE(IsWindowVisible(Wnd().m_hWnd));
    EXPECT_EQ(1, RestoreFocusRequest);
}

TEST_F(StageWindowTest, EscapeOnTheMainWindowAsksToExit)
{
    OpenWindow();
    m_Prompts.AnswerMessage(IDNO);
    SendMessageA(MainWindowHandle, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("終了しますか？\n", m_Prompts.Seen()[0].text);
    EXPECT_TRUE(IsWindow(MainWindowHandle));
}

// Activation shows what a minimise hid; a deactivation while minimised hides it again and
// minimises the main window; without a minimise only the idle switch follows.
TEST_F(StageWindowTest, ActivationCycleFollowsTheMinimise)
{
    OpenWindow();
    HWND w = Wnd().m_hWnd;
    ShowWindow(w, SW_SHOW);
    AppActive = 1;
    SendMessageA(MainWindowHandle, WM_ACTIVATEAPP, 0, 1);
    EXPECT_EQ(0, AppActive);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_FALSE(IsIconic(MainWindowHandle));

    Wnd().m_bHiddenByMinimize = 1;
    SendMessageA(MainWindowHandle, WM_ACTIVATEAPP, 0, 1);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(1, Wnd().m_bHiddenByMinimize);
    EXPECT_TRUE(IsIconic(MainWindowHandle));

    // A moved main window only turns the idle step on again.
    SendMessageA(MainWindowHandle, WM_WINDOWPOSCHANGING, 0, 0);
    EXPECT_EQ(1, AppActive);
    EXPECT_EQ(1, Wnd().m_bHiddenByMinimize);
    EXPECT_FALSE(IsWindowVisible(w));

    // Without the other thread's id the activation changes only the switch.
    SendMessageA(MainWindowHandle, WM_ACTIVATEAPP, 1, 0);
    EXPECT_FALSE(IsWindowVisible(w));

    RestoreFocusRequest = 0;
    SendMessageA(MainWindowHandle, WM_ACTIVATEAPP, 1, 1);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(0, Wnd().m_bHiddenByMinimize);
    EXPECT_FALSE(IsIconic(MainWindowHandle));
    EXPECT_EQ(1, RestoreFocusRequest);
    AppActive = 0;
}

// After the stage settings the scroll ranges, the palette sizes and the undo steps follow
// the stage, and the hidden and disabled windows come back.
TEST_F(StageToolsTest, TheStageSettingsCloseBringsTheEditorBack)
{
    EditConfig.SetDefaults();
    for (int i = kWndPosBlockCommon; i <= kWndPosCharaGroup; i++) EditConfig.m_WndPos[i].m_bVisible = 1;
    Open();
    WndRegistry.ShowAll(0);
    WndRegistry.EnableAll(0);
    Stage.SetSize(100, 60, 0, 0);
    Stage.m_nUndoCount = 4;
    StageEditState.FreeUndo();
    Wnd().OnStageSettingsClosed();
    EXPECT_EQ(99, Wnd().m_cgHScroll.m_Ctrl.m_nMax);
    EXPECT_EQ(59, Wnd().m_cgVScroll.m_Ctrl.m_nMax);
    EXPECT_EQ(4, StageEditState.UndoSteps());
    EXPECT_TRUE(IsWindowVisible(Wnd().m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(Wnd().m_hWnd));
    EXPECT_TRUE(IsWindowVisible(Wnd().PaletteWindow(1, 0)->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(Wnd().PaletteWindow(1, 0)->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(Wnd().PaletteWindow(1, 1)->m_hWnd));
    EXPECT_EQ(0, StageWindow->m_nEditMode);
}

// Closing the window asks about the stage, then the common palette. Cancel, or Yes with a
// save that fails, keeps the editor open.
TEST_F(StageFileTest, TheCloseQuestionWithAFailingSave)
{
    struct {
        const char* name;
        std::vector<int> answers;
        bool commonReadOnly;
        bool closes;
        int questions;
    } cases[] = {
        {"cancel", {IDCANCEL}, false, false, 1},
        {"yes, the save fails", {IDYES, IDOK}, false, false, 1},
        {"no, then cancel the common palette", {IDNO, IDCANCEL}, false, false, 2},
        {"no, yes, the common palette save fails", {IDNO, IDYES, IDOK}, true, false, 2},
        {"no, no", {IDNO, IDNO}, false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageOnDisk(kStagePath, Junk("old"));
        if (!IsWindow(MainWindowHandle)) {
            HINSTANCE instance = GetModuleHandleA(nullptr);
            ASSERT_NE(nullptr, CreateMainWindow(instance));
        }
        OpenWindow();
        StageEditState.m_bStageModified = 1;
        StageEditState.m_bCommonModified = 1;
        WriteAll(kCommonPath, Junk("common"));
        if (c.commonReadOnly) SetFileAttributesA(kCommonPath, FILE_ATTRIBUTE_READONLY);
        SetStageSaveOps(&OpenFails);
        for (int answer : c.answers) m_Prompts.AnswerMessage(answer);
        const size_t seen = m_Prompts.Seen().size();
        SendMessageA(Wnd().m_hWnd, WM_CLOSE, 0, 0);
        SetStageSaveOps(nullptr);
        SetFileAttributesA(kCommonPath, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(c.closes, !IsWindow(MainWindowHandle));
        EXPECT_EQ(c.closes, StageWindow == nullptr);
        ASSERT_LE(seen + c.questions, m_Prompts.Seen().size());
        EXPECT_EQ(kStageSaveQuestion, m_Prompts.Seen()[seen].text);
        EXPECT_EQ("保存確認", m_Prompts.Seen()[seen].caption);
        EXPECT_EQ((UINT)MB_YESNOCANCEL, m_Prompts.Seen()[seen].type & 0xF);
        if (c.questions > 1) {
            bool asked = false;
            for (size_t i = seen + 1; i < m_Prompts.Seen().size(); i++)
                asked = asked || m_Prompts.Seen()[i].text == kCommonSaveQuestion;
            EXPECT_TRUE(asked);
        }
        EXPECT_EQ(Junk("old"), ReadAll(kStagePath));
        EXPECT_EQ(1, StageEditState.m_bStageModified);
        EXPECT_EQ(1, StageEditState.m_bCommonModified);
        EXPECT_EQ(0, m_Prompts.Unexpected());
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
}

// The activation is the test's to give: these run alone.
using FocusStageWindowTest = StageWindowTest;

// While another program is in front, a request to give the focus back waits, the editor left
// as the user left it; the deactivation drops it. Back in front, the editor takes the focus.
TEST_F(FocusStageWindowTest, TheFocusIsGivenBackOnlyWhileTheEditorIsActive)
{
    OpenWindow();
    ShowWindow(Wnd().m_hWnd, SW_SHOW);
    RECT stage;
    GetWindowRect(Wnd().m_hWnd, &stage);
    cOtherProgram program(stage);
    ASSERT_NE(nullptr, program.Window());
    program.ComeForward();
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == program.Window(); }, 5000));
    RestoreFocusRequest = 1;
    GiveFocusBack();
    EXPECT_EQ(1, RestoreFocusRequest);
    EXPECT_EQ(program.Window(), GetForegroundWindow());
    SendMessageA(MainWindowHandle, WM_ACTIVATEAPP, 0, program.Thread());
    EXPECT_EQ(0, RestoreFocusRequest);

    // Back in front, as a click on it brings it. A window manager may drop a request made while
    // it still settles the other program's activation: it is made again until it takes.
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (GetForegroundWindow() != Wnd().m_hWnd) SetForegroundWindow(Wnd().m_hWnd);
            return GetForegroundWindow() == Wnd().m_hWnd;
        },
        5000));
    RestoreFocusRequest = 1;
    GiveFocusBack();
    EXPECT_EQ(0, RestoreFocusRequest);
    EXPECT_EQ(Wnd().m_hWnd, GetActiveWindow());
}

// A window manager hands the main window the activation as it restores it, as a click on its
// frame: the editor in front takes it instead, and the tool windows that showed meanwhile show
// anew. Without an editor in front the main window takes it.
TEST_F(FocusStageWindowTest, AWindowManagersActivationOfTheMainWindowGoesToTheEditorInFront)
{
    OpenWindow();
    ShowWindow(Wnd().m_hWnd, SW_SHOW);
    HWND palette = Wnd().ToolHwnd(ToolCommonBlock);
    ASSERT_TRUE(palette && IsWindowVisible(palette));
    const auto askMain = [] {
        return SendMessageA(MainWindowHandle, WM_MOUSEACTIVATE, (WPARAM)MainWindowHandle,
                            MAKELPARAM(HTMENU, WM_LBUTTONDOWN));
    };
    static int Hidden;
    Hidden = 0;
    HHOOK hook = SetWindowsHookExA(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const CWPSTRUCT* m = (const CWPSTRUCT*)lParam;
            if (code >= 0 && m->message == WM_SHOWWINDOW && !m->wParam && StageWindow &&
                m->hwnd == StageWindow->ToolHwnd(ToolCommonBlock))
                Hidden++;
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    EXPECT_EQ(MA_NOACTIVATE, askMain());
    Pump();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(1, Hidden);
    EXPECT_TRUE(IsWindowVisible(palette));

    SendMessageA(Wnd().m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_NE(MA_NOACTIVATE, askMain());
}

// A window manager places a window it restores on the screen: the main window goes back off
// it, asked once a restore, since a manager may keep part of a window on the screen.
TEST_F(StageWindowTest, TheMainWindowGoesBackOffTheScreenOnceARestore)
{
    OpenWindow();
    const auto placeOnScreen = [&] {
        SetWindowPos(MainWindowHandle, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        RECT rc;
        GetWindowRect(MainWindowHandle, &rc);
        return POINT{rc.left, rc.top};
    };
    POINT at = placeOnScreen();
    EXPECT_EQ(9999, at.x);
    EXPECT_EQ(9999, at.y);
    at = placeOnScreen();
    EXPECT_EQ(100, at.x);
    // The restore puts it where it stood, on the screen: it goes again.
    SendMessageA(Wnd().m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessageA(MainWindowHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    RECT rc;
    GetWindowRect(MainWindowHandle, &rc);
    EXPECT_EQ(9999, rc.left);
    EXPECT_EQ(9999, rc.top);
}
