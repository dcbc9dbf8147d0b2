// The main window's messages: activation, minimise and restore, the end of a test play, the
// rebuild of the stage editor window and the end of the program.
#include "app/MainWindow.h"

#include <new>

#include "app/MainLoop.h"
#include "app/StillWindows.h"
#include "base/MainWindowHandle.h"
#include "base/MessageBoxes.h"
#include "base/StepMarks.h"
#include "data/EdStage.h"
#include "data/StageFile.h"
#include "editors/stage/ShellHooks.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/TestPlay.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/StageEditIds.h"
#include "ui/CtrlLookup.h"
#include "ui/ShowWhole.h"
#include "ui/ToolTipQueue.h"
#include "ui/WndRegistry.h"

const char* const kMainWindowClass = "Velmora4_Editor";
const char* const kMainWindowTitle = "Velmora4";

cWndMain MainWindow;

LRESULT cWndTopLevel::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = cWnd::WndProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CREATE) OnCreate(wParam, lParam);
    return result;
}

cWndMain::~cWndMain()
{
    SafeDelete(m_lpStageWnd);
}

void cWndMain::OnCreate(WPARAM wParam, LPARAM lParam)
{
    cWndTopLevel::OnCreate(wParam, lParam);
    m_bCreated = 1;
}

void cWndMain::Create(int templateId, cWnd* parent, cWndRegistry*)
{
    SetTemplate(templateId, parent ? parent->m_hWnd : nullptr, nullptr);
    m_lpfnDlgProc = nullptr;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MainWindow.OnMessage(window, message, wParam, lParam);
}

static int StageWindowOpen(const cWndStageEdit* wnd)
{
    return wnd && wnd->m_hWnd;
}

LRESULT cWndMain::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT base = cWndTopLevel::WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        StopStageLoad();
        // The stage editor goes while its owner's handle is still valid.
        SafeDelete(m_lpStageWnd);
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        // Nothing unsaved goes unasked.
        if (ConfirmExit(hwnd) && (!StageWindowOpen(m_lpStageWnd) || m_lpStageWnd->ConfirmSave()))
            DestroyWindow(hwnd);
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        // The main window is no window to work in: activated (by a restore, by the display's
        // focus, or as the window that had it goes), it hands the focus back to the editor in
        // front before the next message is taken (GiveFocusBack).
        if (LOWORD(wParam) != WA_INACTIVE) RestoreFocusRequest = 1;
        break;
    case WM_WINDOWPOSCHANGING:
        SendMessageA(hwnd, WM_ACTIVATEAPP, 1, 0);
        return 0;
    case WM_COPYDATA:
        OnCopyData(wParam, (const COPYDATASTRUCT*)lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are the system's own.
        if (StageWindowOpen(m_lpStageWnd) && (wParam & 0xFFF0) == SC_RESTORE) RestoreTools();
        return 0;
    case WM_USER:
        RebuildStageWindow(wParam);
        return 0;
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return 0;
    }
    if (base) return 0;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A deactivation while the editor is minimised hides again what an activation showed.
void cWndMain::OnActivateApp(WPARAM wParam, LPARAM lParam)
{
    AppActive = (int)wParam;
    // A game that went without its end message ends the test when the user comes back.
    if (wParam) EndVanishedTestPlay();
    if (!StageWindowOpen(m_lpStageWnd) || lParam == 0) return;
    if (wParam) {
        RestoreTools();
        return;
    }
    if (m_lpStageWnd->m_nEditMode == 0 && m_lpStageWnd->m_bInit && m_lpStageWnd->m_bHiddenByMinimize) {
        m_lpStageWnd->HideToolWindows();
        ShowWindow(m_hWnd, SW_MINIMIZE);
    }
}

void cWndMain::RestoreTools()
{
    ShowWindow(m_hWnd, SW_RESTORE);
    RestoreFocusRequest = 1;
    if (StageWindowOpen(m_lpStageWnd) && m_lpStageWnd->m_nEditMode == 0 && m_lpStageWnd->m_bInit &&
        m_lpStageWnd->m_bHiddenByMinimize) {
        m_lpStageWnd->ShowPaletteWindows();
        m_lpStageWnd->m_bHiddenByMinimize = 0;
    }
}

void cWndMain::CreateStageWindow()
{
    SafeDelete(m_lpStageWnd);
    m_lpStageWnd = new (std::nothrow) cWndStageEdit(IDD_STAGE_EDIT, this, WndDialog, &WndRegistry);
    if (!m_lpStageWnd) {
        OutOfMemory();
        return;
    }
    // Shown by ShowStageWindowFirst at the start, by ShowStageWindows at a rebuild.
    m_lpStageWnd->Create(0, 0);
    MarkStep(kStepStageWindow);
}

// The old tool windows stand, disabled, while the new ones are made. The tool windows of the
// other layers are made once these are drawn (DoWorkAfterPaint).
void cWndMain::ShowStageWindows(cStillWindows& stills)
{
    if (!StageWindowOpen(m_lpStageWnd)) return;
    if (!IsWindowVisible(m_lpStageWnd->m_hWnd)) m_lpStageWnd->ShowDrawn();
    stills.Remove();
    m_lpStageWnd->ShowUncovered();
    m_lpStageWnd->PostCreate(0, 1);
    MarkStep(kStepToolWindows);
    for (int tool = 0; tool < ToolWndCount; tool++) m_lpStageWnd->ShowMadeTool(tool);
    // Under the new ones where they stood, or of the layer that was current.
    m_lpStageWnd->m_LeftTools.HideShown();
    SetFocus(m_lpStageWnd->m_hWnd);
    RaiseCurtains();
}

void cWndMain::ShowStageWindowFirst()
{
    if (!StageWindowOpen(m_lpStageWnd)) return;
    m_lpStageWnd->DeferAllTools();
    m_lpStageWnd->ShowDrawn();
    SetFocus(m_lpStageWnd->m_hWnd);
    RaiseCurtains();
}

int cWndMain::PostRebuild()
{
    return m_hWnd && PostMessageA(m_hWnd, WM_USER, 1, 0) ? 1 : 0;
}

// Unsaved changes survive the rebuild: the modified flags are kept with the stage path and
// the open flag, so the close question still asks about them.
void cWndMain::RebuildStageWindow(WPARAM code)
{
    // Only code 1 rebuilds: any other leaves the editor with its window.
    if (code != 1) return;
    MarkStep(kStepRebuild);
    // The user sees the windows that go (the stage editor window as a still) until the new
    // ones appear drawn, no sooner than 100 ms after the request: the old windows go and the
    // new one is made meanwhile.
    const DWORD start = GetTickCount();
    cStillWindows stills;
    stills.Cover(m_lpStageWnd);
    // The tool windows stay (those on screen where they stand, disabled) until the new window
    // is drawn with its own: the loop's work after the paint destroys them.
    cLeftTools left;
    if (m_lpStageWnd) {
        m_lpStageWnd->LeaveTools(left, m_hWnd);
        m_lpStageWnd->DropToolWindows();
    }
    SafeDelete(m_lpStageWnd);
    StageWindow = nullptr;
    StageEditState.ResetKeepingStage();
    StageCursor.Reset();
    // The tooltips are made once the windows are drawn (the message loop's work after paint).
    QueueToolTips(1);
    CreateStageWindow();
    StageWindow = m_lpStageWnd;
    if (m_lpStageWnd) m_lpStageWnd->m_LeftTools.TakeFrom(left);
    // Under the still the new window shows and draws while the pause runs out, and appears as
    // the still goes; without one (the old window was not on screen) it shows after the pause.
    if (stills.Count() && StageWindowOpen(m_lpStageWnd)) {
        m_lpStageWnd->m_bUnderStill = 1;
        stills.ShowBeneath(m_lpStageWnd->m_hWnd);
    }
    const DWORD spent = GetTickCount() - start;
    if (spent < 100) Sleep(100 - spent);
    if (StageWindow) ShowStageWindows(stills);
    QueueToolTips(0);
}

// Only the end of a test play that is running counts.
void cWndMain::OnCopyData(WPARAM, const COPYDATASTRUCT* data)
{
    if (!data || data->dwData != 0 || !TestPlayRunning) return;
    EndTestPlay();
}

int RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_EDITOR));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = kMainWindowClass;
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// What the stage editor asks of the main window and the message loop.
static const cShellHooks StageEditorRequests = {[] { return MainWindow.PostRebuild(); }, [] { AppActive = 0; }};

HWND CreateMainWindow(HINSTANCE instance)
{
    SetShellHooks(&StageEditorRequests);
    MainWindow.SetLayout(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    HWND window = CreateWindowExA(0, kMainWindowClass, kMainWindowTitle, 0, 9999, 9999,
                                  MainWindow.m_rcWindow.right, MainWindow.m_rcWindow.bottom,
                                  nullptr, nullptr, instance, nullptr);
    if (window) {
        MainWindowHandle = window;
        MainWindow.m_hWnd = window;
    }
    return window;
}
