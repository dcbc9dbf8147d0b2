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
#include "ui/WndRegistry.h"

int AppActive = 0;
int RestoreFocusRequest = 0;

static int EndLoop(int code)
{
    AppExit();
    ReleaseSingleInstance();
    return code;
}

int RunMessageLoop()
{
    MSG msg;
    for (;;) {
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
    if (RestoreFocusRequest) {
        RestoreFocusRequest = 0;
        if (StageWindow && StageWindow->m_hWnd && StageWindow->m_nEditMode == 0)
            SetFocus(StageWindow->m_hWnd);
    }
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
