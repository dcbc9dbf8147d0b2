// The project windows' fixture.
#include "tests/app/project/ProjectWindowFixture.h"

#include <commctrl.h>

#include <vector>

#include "app/MainWindow.h"
#include "app/ProjectEditorHooks.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/GraphicSlots.h"
#include "editors/stage/StageEditState.h"
#include "starter/Starter.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"
#include "ui/Mouse.h"
#include "ui/WndRegistry.h"

namespace {
// Runs the main window with a stage editor in it, so tests can open project windows by command and
// work them by messages. SetUp creates the main window, writes the starter files, resets the
// shared stage state and only then creates the stage window; TearDown deletes it before the main
// window and checks that no sheet is left in the registry. Every mouse button reads as released
// meanwhile, so the real mouse cannot disturb a test. PumpUntil repeats Pump for results that take
// time.
int ReleasedButton(int)
{
    return 0;
}
}  // namespace

void ProjectWindowTest::SetUp()
{
    InitCommonControls();
    SetScrollCtrlIds(1008, 1009);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(RegisterMainWindowClass(instance));
    ASSERT_NE(nullptr, CreateMainWindow(instance));
    MainWindow.Create(0, nullptr, &WndRegistry);
    // The toolbars read their images from "e_bmp" in the current folder.
    cStr failed;
    ASSERT_EQ(1, WriteStarterFolders(&failed)) << failed.GetStr();
    ASSERT_EQ(1, WriteStarterBitmaps(&failed)) << failed.GetStr();
    EditConfig.SetDefaults();
    Stage.Reset();
    Stage.SetSize(20, 15, 0, 0);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    SetMouseButtonReader(ReleasedButton);
    ResetMouseLatches();
    InstallProjectEditorHooks();
    MainWindow.CreateStageWindow();
    StageWindow = MainWindow.m_lpStageWnd;
    ASSERT_NE(nullptr, StageWindow);
    Pump();
}

void ProjectWindowTest::TearDown()
{
    // MainWindow holds the stage window and StageWindow is a second pointer to the same object, so
    // it is cleared right after the delete.
    SafeDelete(MainWindow.m_lpStageWnd);
    StageWindow = nullptr;
    if (IsWindow(MainHwnd)) DestroyWindow(MainHwnd);
    MSG msg;
    // Leftover messages are thrown away undispatched, so that none, WM_QUIT included, reaches the
    // next test.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetMouseButtonReader(nullptr);
    StageEditState.FreeUndo();
    // Every window the test opened has gone with the stage editor.
    EXPECT_EQ(0, WndRegistry.m_lSheet.Size());
}

void ProjectWindowTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool ProjectWindowTest::PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        // The registry finds closed sheets when it sees a message, as a mouse move would
        // bring one in the editor.
        PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
        Pump();
        // The condition is tested before the time, so it gets at least one check even with a
        // timeout of 0.
        if (done()) return true;
        // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32.
        if ((int)(GetTickCount() - start) > timeoutMs) return false;
        // Sleeps up to 10 ms but wakes early when input arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void ProjectWindowTest::Command(int id)
{
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void ProjectWindowTest::PressSheetButton(cSheet* sheet, int button)
{
    // This macro posts the press, so nothing happens to the sheet until Pump runs.
    PropSheet_PressButton(sheet->m_hWnd, button);
    Pump();
}

void Click(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::vector<std::string> ListLines(HWND dialog, int id)
{
    std::vector<std::string> lines;
    const int count = (int)SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        // LB_GETTEXTLEN does not count the terminator, hence the extra byte.
        std::vector<char> text((size_t)SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, (WPARAM)i, 0) + 1, 0);
        SendDlgItemMessageA(dialog, id, LB_GETTEXT, (WPARAM)i, (LPARAM)text.data());
        lines.push_back(text.data());
    }
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        // The last line must start with '-' and is dropped as the list's end marker: "a", "b", "-"
        // returns two lines. An empty list fails the expectation above and returns empty.
        EXPECT_EQ('-', lines.back()[0]);
        lines.pop_back();
    }
    return lines;
}

