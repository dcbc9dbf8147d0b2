// The main window's messages: activation, minimise and restore, the end of a test play, the
// rebuild of the stage editor window and the end of the program.
#include "app/MainWindow.h"

#include <new>

#include "app/MainLoop.h"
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
#include "ui/ToolTipQueue.h"
#include "ui/WndRegistry.h"

const char* const kMainWindowClass = "Velmora4_Editor";
const char* const kMainWindowTitle = "Velmora4";
// Far off every screen.
const int kMainWindowX = 9999, kMainWindowY = 9999;
// Posted to the main window: the tool windows shown anew beside the editor the activation went
// to; the window back off the screen.
static const UINT kToolsAnewMessage = WM_APP + 1;
static const UINT kOffScreenMessage = WM_APP + 2;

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
    case WM_MOUSEACTIVATE:
        // A window manager that hands the main window the activation (as it restores it) asks
        // it so: refused, the system hands it to the window with the focus, the editor in front.
        if (!EditorInFront()) break;
        PostMessageA(hwnd, kToolsAnewMessage, 0, 0);
        return MA_NOACTIVATE;
    case kToolsAnewMessage:
        if (StageWindowOpen(m_lpStageWnd)) m_lpStageWnd->ShowToolsAnew();
        return 0;
    case kOffScreenMessage:
        SetWindowPos(hwnd, nullptr, kMainWindowX, kMainWindowY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_MOVE:
        KeepOffScreen();
        return 0;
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
    // The focus is given back only while the editor is the user's choice.
    if (!wParam) RestoreFocusRequest = 0;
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

// A window manager places a window it restores on the screen, where the main window would
// stand as a bar of its frame: it goes back off the screen, asked once per restore, since a
// manager may keep a part of any window on the screen.
void cWndMain::KeepOffScreen()
{
    RECT rc, screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0}, both;
    screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (m_bOffScreenAsked || !m_hWnd || IsIconic(m_hWnd) || !GetWindowRect(m_hWnd, &rc) ||
        !IntersectRect(&both, &rc, &screen))
        return;
    m_bOffScreenAsked = PostMessageA(m_hWnd, kOffScreenMessage, 0, 0) ? 1 : 0;
}

void cWndMain::RestoreTools()
{
    m_bOffScreenAsked = 0;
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

// The new window shows drawn over the old one; the old tool windows stand, disabled, while
// the new ones are made, and hide as these show. The tool windows of the other layers are made
// once these are drawn (DoWorkAfterPaint).
void cWndMain::ShowStageWindows()
{
    if (!StageWindowOpen(m_lpStageWnd)) return;
    m_lpStageWnd->ShowDrawn();
    m_lpStageWnd->PostCreate(0, 1);
    MarkStep(kStepToolWindows);
    for (int tool = 0; tool < ToolWndCount; tool++) m_lpStageWnd->ShowMadeTool(tool);
    // Under the new ones where they stood, or of the layer that was current.
    m_lpStageWnd->m_LeftTools.HideShown();
    SetFocus(m_lpStageWnd->m_hWnd);
}

void cWndMain::ShowStageWindowFirst()
{
    if (!StageWindowOpen(m_lpStageWnd)) return;
    m_lpStageWnd->DeferAllTools();
    m_lpStageWnd->ShowDrawn();
    SetFocus(m_lpStageWnd->m_hWnd);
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
    // The old window stands with the last image it drew, its tool windows too (disabled), until
    // the new one, made hidden meanwhile, shows over it no sooner than 100 ms after the request:
    // the screen shows no moment without the one or the other. It goes only then.
    const DWORD start = GetTickCount();
    cWndStageEdit* old = m_lpStageWnd;
    m_lpStageWnd = nullptr;
    StageWindow = nullptr;
    // The loop's work after the paint destroys the old tool windows once the new ones show.
    cLeftTools left;
    if (old) {
        old->LeaveTools(left, m_hWnd);
        old->CloseOwnedWindows();
        old->StorePlacement();
    }
    StageEditState.ResetKeepingStage();
    StageCursor.Reset();
    // The tooltips are made once the windows are drawn (the message loop's work after paint).
    QueueToolTips(1);
    CreateStageWindow();
    StageWindow = m_lpStageWnd;
    if (m_lpStageWnd) m_lpStageWnd->m_LeftTools.TakeFrom(left);
    const DWORD spent = GetTickCount() - start;
    if (spent < 100) Sleep(100 - spent);
    if (StageWindow) ShowStageWindows();
    SafeDelete(old);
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
    HWND window = CreateWindowExA(0, kMainWindowClass, kMainWindowTitle, 0, kMainWindowX, kMainWindowY,
                                  MainWindow.m_rcWindow.right, MainWindow.m_rcWindow.bottom,
                                  nullptr, nullptr, instance, nullptr);
    if (window) {
        MainWindowHandle = window;
        MainWindow.m_hWnd = window;
    }
    return window;
}
