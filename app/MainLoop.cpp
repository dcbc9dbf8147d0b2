// The message loop: every message is offered to the window registry (accelerators, closed
// sheets, dialog navigation) before it is dispatched; with the queue empty the idle step runs
// while the application is active, otherwise the loop sleeps until the next message.
#include "app/MainLoop.h"

#include <windows.h>

#include <vector>

#include "app/AppStart.h"
#include "base/FrameTiming.h"
#include "editors/stage/DataWindowHooks.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "editors/stage/WndPalette.h"
#include "editors/stage/WndStageEdit.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

int AppActive = 0;
int RestoreFocusRequest = 0;

static int EndLoop(int code)
{
    AppExit();
    ReleaseSingleInstance();
    return code;
}

// After a restore, the editor in front takes the focus back before the next message is taken:
// the restore activates the main window, and a key typed meanwhile would reach it and no
// editor. A window hidden (a sheet stands in front of the stage editor) keeps the focus from
// going where no one sees it. Only while the application is active: a focus given meanwhile
// would activate the editor against the user's choice of another program. The request waits
// for that, and a deactivation drops it.
void GiveFocusBack()
{
    if (!RestoreFocusRequest || !ApplicationActive()) return;
    RestoreFocusRequest = 0;
    if (HWND editor = EditorInFront()) SetFocus(editor);
}

HWND EditorInFront()
{
    if (!StageWindow || !StageWindow->m_hWnd) return nullptr;
    HWND editor = nullptr;
    if (StageWindow->m_nEditMode == 0) {
        editor = StageWindow->m_hWnd;
    } else if (StageWindow->m_nEditMode == 1) {
        cDlg* map = StageWindow->m_ProjectSlots.m_lpDlgWorldMap;
        editor = map ? map->m_hWnd : nullptr;
    }
    return editor && IsWindowVisible(editor) ? editor : nullptr;
}

// Every window of the editor is the GUI thread's.
int ApplicationActive()
{
    HWND foreground = GetForegroundWindow();
    return foreground && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId();
}

int RunMessageLoop()
{
    MSG msg;
    for (;;) {
        GiveFocusBack();
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return EndLoop((int)msg.wParam);
            if (WndRegistry.PreTranslate(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (WorkLeftAfterPaint()) {
            DoWorkAfterPaint();
        } else if (!AppActive) {
            WaitMessage();
        } else if (!AppIdle()) {
            return EndLoop(0);
        }
    }
}

// A 640 x 480 desktop stops the idle work until the next activation.
static int IsSmallDesktop()
{
    RECT rc = {};
    GetClientRect(GetDesktopWindow(), &rc);
    return rc.right == 640 && rc.bottom == 480;
}

int AppIdle()
{
    if (!StageWindow) return 1;
    // The animated previews of the database window pace the step at 60 frames a second;
    // otherwise the step runs once per arriving message.
    if (DatabaseWindowAnimates() > 0) {
        while (!WaitFrame(60)) Sleep(1);
    } else {
        WaitMessage();
    }
    if (AppActive && IsSmallDesktop()) {
        AppActive = 0;
        return 1;
    }
    GiveFocusBack();
    // A window may leave the registry during another's idle call: only listed ones are run.
    std::vector<cWnd*> windows(WndRegistry.m_lWnd.begin(), WndRegistry.m_lWnd.end());
    for (cWnd* wnd : windows)
        if (WndRegistry.HasWnd(wnd)) wnd->OnIdle();
    RedrawDataWindows();
    if (DatabaseWindowAnimates() >= 0) RedrawDatabaseWindow(1);
    // A twin whose list an edit of the other palette changed is redrawn here too.
    if (StageWindow)
        for (int tool = 0; tool < ToolCharaGroup; tool++)
            if (cWndPalette* palette = StageWindow->PaletteWindow(tool)) palette->OnDraw();
    return 1;
}
