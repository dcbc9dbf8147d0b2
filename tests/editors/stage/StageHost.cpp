// The stage editor's tests' main window: a hidden top-level window that owns the stage editor
// window and does for it what the shell's main window does. The rebuild the editor asks for
// runs once its command has returned and makes the window afresh over the same stage; the
// pause of the idle step is kept; a close request is left unanswered; the
// stage editor window goes with the host window.
#include "editors/stage/ShellHooks.h"
#include "tests/editors/stage/StageWindowOwner.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <new>

#include "base/MainWindowHandle.h"
#include "base/MessageBoxes.h"
#include "data/StageFile.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/CommonIds.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageHost.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

int HostIdlePaused = 0;

namespace {
const char* const kHostClass = "VelmoraStageHost";
// Posted by the rebuild request.
const UINT kRebuildMessage = WM_APP + 1;

cWnd Host;  // the main window as the stage editor window's owner
cWndStageEdit* HostedWindow = nullptr;

void MakeStageWindow()
{
    SafeDelete(HostedWindow);
    HostedWindow = new (std::nothrow) cWndStageEdit(IDD_STAGE_EDIT, &Host, WndDialog, &WndRegistry);
    if (!HostedWindow) {
        OutOfMemory();
        return;
    }
    HostedWindow->Create(0, 1);
}

void RebuildStageWindow()
{
    SafeDelete(HostedWindow);
    StageWindow = nullptr;
    StageEditState.ResetKeepingStage();
    StageCursor.Reset();
    MakeStageWindow();
    StageWindow = HostedWindow;
    if (!StageWindow) return;
    StageWindow->PostCreate();
    SetFocus(StageWindow->m_hWnd);
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case kRebuildMessage:
        RebuildStageWindow();
        return 0;
    case WM_CLOSE:
        // Left unanswered, as by a user who says no to the exit question.
        return 0;
    case WM_DESTROY:
        StopStageLoad();
        // The stage editor window goes while its owner's handle is still valid.
        SafeDelete(HostedWindow);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

const cShellHooks HostRequests = {
    [] { return Host.m_hWnd && PostMessageA(Host.m_hWnd, kRebuildMessage, 0, 0) ? 1 : 0; },
    [] { HostIdlePaused = 1; }};
}  // namespace

void StartMainWindow()
{
    InitCommonControls();
    SetScrollCtrlIds(IDC_VIEW_HSCROLL, IDC_VIEW_VSCROLL);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = instance;
    wc.lpszClassName = kHostClass;
    ASSERT_TRUE(RegisterClassA(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    HWND window = CreateWindowExA(0, kHostClass, "host", 0, 9999, 9999, 1, 1, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(nullptr, window);
    Host.m_hWnd = window;
    SetMainWindowHandle(window);
    HostIdlePaused = 0;
    SetShellHooks(&HostRequests);
}

void StartStageWindow()
{
    MakeStageWindow();
    StageWindow = HostedWindow;
    ASSERT_NE(nullptr, StageWindow);
    ASSERT_NE(nullptr, StageWindow->m_hWnd);
    StageWindow->PostCreate();
}

void CreateStageWindowAlone()
{
    MakeStageWindow();
    StageWindow = HostedWindow;
}

void DeleteStageWindow()
{
    SafeDelete(HostedWindow);
}

void StopMainWindow()
{
    DeleteStageWindow();
    StageWindow = nullptr;
    if (IsWindow(Host.m_hWnd)) DestroyWindow(Host.m_hWnd);
    Host.m_hWnd = nullptr;
    // Nothing points at the host once it is gone: a check that ends the program, or a request
    // of the editors, finds no main window, as before StartMainWindow.
    SetMainWindowHandle(nullptr);
    SetShellHooks(nullptr);
}
