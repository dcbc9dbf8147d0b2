// The project windows' fixture.
#include "tests/editors/project/ProjectWindowFixture.h"

#include <commctrl.h>

#include <vector>

#include "app/MainWindow.h"
#include "app/StageEditState.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/GraphicSlots.h"
#include "editors/project/ProjectEditorHooks.h"
#include "starter/Starter.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"
#include "ui/Mouse.h"
#include "ui/WndRegistry.h"

namespace {
UINT_PTR DriveTimer = 0;
std::function<HWND()> DriveFind;
std::function<void(HWND)> DriveAction;

VOID CALLBACK RunDrive(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = DriveFind ? DriveFind() : nullptr;
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    DriveTimer = 0;
    std::function<void(HWND)> action = DriveAction;
    DriveAction = nullptr;
    if (action) action(dialog);
}

int ReleasedButton(int)
{
    return 0;
}
}  // namespace

void DriveModal(std::function<HWND()> find, std::function<void(HWND)> action)
{
    DriveFind = find;
    DriveAction = action;
    if (DriveTimer) KillTimer(nullptr, DriveTimer);
    DriveTimer = SetTimer(nullptr, 0, 20, RunDrive);
}

HWND FindOwnWindow(const char* caption)
{
    struct cSearch {
        const char* caption;
        HWND found;
    } search = {caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            cSearch* s = (cSearch*)lParam;
            char text[256] = "";
            GetWindowTextA(hwnd, text, sizeof(text));
            if (strcmp(text, s->caption) != 0) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        (LPARAM)&search);
    return search.found;
}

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
    if (DriveTimer) KillTimer(nullptr, DriveTimer);
    DriveTimer = 0;
    SafeDelete(MainWindow.m_lpStageWnd);
    StageWindow = nullptr;
    if (IsWindow(MainHwnd)) DestroyWindow(MainHwnd);
    MSG msg;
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
        if (done()) return true;
        if ((int)(GetTickCount() - start) > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void ProjectWindowTest::Command(int id)
{
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

std::string ItemText(HWND dialog, int id)
{
    std::vector<char> text(6000, 0);
    GetDlgItemTextA(dialog, id, text.data(), (int)text.size());
    return text.data();
}

void SetItemText(HWND dialog, int id, const char* text)
{
    SetDlgItemTextA(dialog, id, text);
}

void Click(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

int IsChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

int IsItemEnabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0;
}

std::vector<std::string> ListLines(HWND dialog, int id)
{
    std::vector<std::string> lines;
    const int count = (int)SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        std::vector<char> text((size_t)SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, (WPARAM)i, 0) + 1, 0);
        SendDlgItemMessageA(dialog, id, LB_GETTEXT, (WPARAM)i, (LPARAM)text.data());
        lines.push_back(text.data());
    }
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_EQ('-', lines.back()[0]);
        lines.pop_back();
    }
    return lines;
}

int ComboPos(HWND dialog, int id)
{
    return (int)SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
}

void ChooseCombo(HWND dialog, int id, int position)
{
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, (WPARAM)position, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 (LPARAM)GetDlgItem(dialog, id));
}
