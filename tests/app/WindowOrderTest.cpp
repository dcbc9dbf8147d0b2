// The editor's windows among other programs' windows, after each of the ways they show: once the
// message loop settles, no window of the editor stands over all others (WS_EX_TOPMOST), another
// program's window brought to the front stays above every one of them, and a click on a palette
// window the moment it shows reaches that window.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppStart.h"
#include "app/MainLoop.h"
#include "app/MainWindow.h"
#include "base/MainWindowHandle.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndPalette.h"
#include "resources/PaletteIds.h"
#include "resources/StageEditIds.h"
#include "tests/app/StartToolWindowsFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OtherProgram.h"
#include "tests/support/QueueSettle.h"
#include "tests/support/RealInput.h"

namespace {
// Whether upper stands above lower in the order of the screen's windows.
bool Above(HWND upper, HWND lower)
{
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower) return true;
    return false;
}

struct cWindowsOf {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK AddWindowOf(HWND window, LPARAM lParam)
{
    cWindowsOf& of = *(cWindowsOf*)lParam;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == of.process) of.windows.push_back(window);
    return TRUE;
}

// The top-level windows of a process, hidden ones too.
std::vector<HWND> WindowsOf(DWORD process)
{
    cWindowsOf of = {process, {}};
    EnumWindows(AddWindowOf, (LPARAM)&of);
    return of.windows;
}

std::string Name(HWND window)
{
    char title[128] = "", cls[64] = "";
    GetWindowTextA(window, title, sizeof(title));
    GetClassNameA(window, cls, sizeof(cls));
    return std::string(cls) + " \"" + title + "\"";
}

// The windows of a process that stand over all others.
std::vector<std::string> TopmostOf(DWORD process)
{
    std::vector<std::string> topmost;
    for (HWND window : WindowsOf(process))
        if (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) topmost.push_back(Name(window));
    return topmost;
}

// The click on a palette window as it shows: the first palette window of the stage editor
// window that shows while armed gets a left click on its first cell, through the display's
// input queue, before the message that showed it has returned.
struct cClickAtShow {
    int armed = 0;
    HWND palette = nullptr;
    int side = -1;
};
cClickAtShow ClickAtShow;

LRESULT CALLBACK ClickAsItShows(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* m = (const CWPRETSTRUCT*)lParam;
    if (code >= 0 && ClickAtShow.armed && StageWindow && m->message == WM_WINDOWPOSCHANGED &&
        (((const WINDOWPOS*)m->lParam)->flags & SWP_SHOWWINDOW)) {
        for (int tool = 0; tool < ToolCharaGroup; tool++) {
            cWndPalette* palette = StageWindow->PaletteWindow(tool);
            if (!palette || palette->m_hWnd != m->hwnd) continue;
            ClickAtShow.armed = 0;
            ClickAtShow.palette = palette->m_hWnd;
            ClickAtShow.side = palette->m_bStage;
            POINT cell = {16, 16};
            ClientToScreen(GetDlgItem(palette->m_hWnd, IDC_PALETTE_CANVAS), &cell);
            MovePointer(cell);
            SendButton(MOUSEEVENTF_LEFTDOWN);
            SendButton(MOUSEEVENTF_LEFTUP);
            break;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The build folder: the test program lives in its "tests\app".
std::string BuildFolder()
{
    std::string path = ThisProgram();
    for (int i = 0; i < 3; i++) path = path.substr(0, path.find_last_of('\\'));
    return path;
}

class RealInputWindowOrderTest : public StartToolWindowsTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            for (const cSeenPrompt& p : m_Prompts.Seen()) printf("prompt: %s / %s\n", p.caption.c_str(), p.text.c_str());
        ParkPointer();
        StartToolWindowsTest::TearDown();
    }
    // The message loop as the program runs it, until its work is done and no message has come
    // for a while.
    void Settle()
    {
        for (int round = 0; round < 2; round++)
            PumpUntilQuiet(
                [&] {
                    for (int pass = 0; pass < 1000; pass++) {
                        GiveFocusBack();
                        Pump();
                        if (!WorkLeftAfterPaint()) break;
                        DoWorkAfterPaint();
                    }
                },
                300, 10000);
    }
    // The stage editor window in front with the keyboard, as the user left it.
    void Front()
    {
        SetForegroundWindow(StageWindow->m_hWnd);
        SetFocus(StageWindow->m_hWnd);
        Settle();
    }
    // The editor's windows on screen.
    static std::vector<HWND> Shown()
    {
        std::vector<HWND> shown;
        for (HWND window : WindowsOf(GetCurrentProcessId()))
            if (IsWindowVisible(window) && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
                shown.push_back(window);
        return shown;
    }
    // After the way the windows show (act, which the click is armed for): the click reached its
    // palette window, nothing of the editor is topmost, and other, brought to the front, stays
    // above every window of the editor while the loop runs on.
    void Check(const std::function<void()>& act, const std::function<HWND()>& forward, DWORD otherProcess)
    {
        StageEditState.m_nSelSide = -1;
        StageEditState.m_nSelIndex = -1;
        ClickAtShow = cClickAtShow();
        ClickAtShow.armed = 1;
        HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, ClickAsItShows, nullptr, GetCurrentThreadId());
        ASSERT_NE(nullptr, hook);
        act();
        Settle();
        UnhookWindowsHookEx(hook);
        ClickAtShow.armed = 0;
        ASSERT_NE(nullptr, ClickAtShow.palette) << "no palette window showed";
        EXPECT_EQ(ClickAtShow.side, StageEditState.m_nSelSide);
        EXPECT_EQ(0, StageEditState.m_nSelIndex);
        for (DWORD process : {GetCurrentProcessId(), otherProcess}) {
            if (!process) continue;
            const std::vector<std::string> topmost = TopmostOf(process);
            EXPECT_TRUE(topmost.empty()) << topmost.front();
        }
        HWND other = forward();
        ASSERT_NE(nullptr, other);
        const auto aboveAll = [&] {
            for (HWND window : Shown())
                if (!Above(other, window)) return false;
            return true;
        };
        ASSERT_TRUE(WaitUntil(aboveAll, 10000));
        Settle();
        for (HWND window : Shown()) EXPECT_TRUE(Above(other, window)) << Name(window);
    }
};

}  // namespace

// The start's passes, Space, an open's rebuild, the stage settings' close, a restore after a
// minimise; with a window of another program over the editor.
TEST_F(RealInputWindowOrderTest, NoWindowOfTheEditorStandsOverAnotherProgramAndAClickOnANewPaletteReachesIt)
{
    struct cCase {
        const char* name;
        std::function<void()> act;
    };
    const cCase cases[] = {
        {"the start's passes", [this] { Start(); }},
        {"Space", [] { TapKey(VK_SPACE); }},
        {"an open's rebuild", [] { PostMessageA(MainWindowHandle, WM_USER, 1, 0); }},
        {"the stage settings' close",
         [this] {
             SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_STAGE_SETTINGS, 0);
             Settle();
             CancelSheet(IDM_STAGE_SETTINGS);
         }},
        {"a restore after a minimise",
         [this] {
             SendMessageA(StageWindow->m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
             Settle();
             SendMessageA(MainWindowHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
         }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Over the editor's windows; a window manager's activation of it as it appears is over
        // before the editor is in front.
        RECT stage;
        GetWindowRect(StageWindow->m_hWnd, &stage);
        cOtherProgram program({stage.left + 80, stage.top + 60, stage.right + 120, stage.top + 360});
        ASSERT_NE(nullptr, program.Window());
        if (std::string(c.name) != "the start's passes") {
            ASSERT_NO_FATAL_FAILURE(Start());
            Settle();
            Front();
        }
        Check(c.act,
              [&] {
                  program.ComeForward();
                  return program.Window();
              },
              0);
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// A second editor starts while a first one runs: neither stands over the other's windows, and
// the first, brought to the front, stays above every window of the second.
TEST_F(RealInputWindowOrderTest, ASecondEditorStandsOverNoWindowOfTheFirst)
{
    // The first editor's project beside the second's, in the test's folder.
    char here[MAX_PATH] = "";
    ASSERT_NE(0u, GetCurrentDirectoryA(sizeof(here), here));
    const std::string build = BuildFolder();
    {
        cChildProcess starter;
        ASSERT_TRUE(starter.Start("\"" + build + "\\starter\\make_starter.exe\" first", here));
        DWORD code = 1;
        ASSERT_TRUE(starter.WaitEnd(120000, &code));
        ASSERT_EQ(0u, code);
    }
    cChildProcess first;
    ASSERT_TRUE(first.Start("\"" + build + "\\app\\velmora.exe\"", std::string(here) + "\\first"));
    HWND firstStage = first.WaitWindow("Velmora4", "#32770", 120000);
    ASSERT_NE(nullptr, firstStage);
    // Its tool windows too, once its loop has shown them.
    ASSERT_NE(nullptr, first.WaitWindow("[コモン]", "#32770", 60000));
    Check([&] { Start(); },
          [&] {
              // As a click on it would: a window already active in its program is not raised by
              // the activation alone.
              SetForegroundWindow(firstStage);
              SetWindowPos(firstStage, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
              return firstStage;
          },
          first.Id());
    EXPECT_EQ(0, m_Prompts.Unexpected());
}
