// The stage editor window's message handler: keys, system commands, scroll bars, the mouse
// wheel and mouse, the cursor cell, and the idle step that follows a drag out of the view.
#include <windows.h>

#include <algorithm>

#include "base/CheckedAccess.h"
#include "data/EdStage.h"
#include "editors/stage/StageToolTable.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/StageEditIds.h"

LRESULT cWndStageEdit::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        OnDestroyWindow();
        return 1;
    case WM_SIZE:
        OnSize();
        break;
    case WM_CLOSE:
        // Closing the stage editor ends the program once nothing unsaved is left behind.
        // Destroying the main window deletes this object: nothing of it is touched after.
        if (!ConfirmSave()) return 1;
        End(0);
        if (MainWindowHandle) DestroyWindow(MainWindowHandle);
        return 1;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        break;
    case WM_INITDIALOG:
        break;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are the system's own.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            MinimizeAll();
            return 1;
        }
        return 0;
    case WM_HSCROLL:
        if (m_cgHScroll.m_Ctrl.m_hWnd) m_nScrollX = m_cgHScroll.m_Ctrl.GetPos();
        break;
    case WM_VSCROLL:
        if (m_cgVScroll.m_Ctrl.m_hWnd) m_nScrollY = m_cgVScroll.m_Ctrl.GetPos();
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        OnMouse(msg, wParam, lParam);
        break;
    case WM_MOUSEWHEEL:
        OnMouseWheel(wParam);
        break;
    default:
        if (!r) return 0;
    }
    if (hwnd == m_hWnd) OnDraw();
    return 1;
}

void cWndStageEdit::OnKeyDown(WPARAM key)
{
    if (OnSelectionKey(key)) {
        ReportFailedWrites();
        return;
    }
    switch (key) {
    case VK_SPACE:
        // Table 105 turns Space into a command that no window acts on; the keyboard hook's
        // copy of the key lands here, once per press.
        if (!StageEditState.m_bStageOpen) break;
        StageEditState.NextLayer();
        SetFocus(m_hWnd);
        break;
    case VK_F5:
        SendMessageA(m_hWnd, WM_COMMAND, IDM_ACC_TESTPLAY, 0);
        break;
    case VK_F7:
        SendMessageA(m_hWnd, WM_COMMAND, IDM_ACC_TESTPLAY_GAME, 0);
        break;
    }
}

// The delta is signed: a forward turn scrolls back by its whole notches, a backward turn
// forward by its whole notches; less than a notch does nothing.
void cWndStageEdit::OnMouseWheel(WPARAM wParam)
{
    const int notches = (short)HIWORD(wParam) / WHEEL_DELTA;
    const int step = -notches;
    const int ctrl = (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) != 0;
    int horizontal;
    if (Stage.m_nWheelDir == 0)
        horizontal = !ctrl;
    else if (Stage.m_nWheelDir == 1)
        horizontal = ctrl;
    else
        return;
    if (step == 0) return;
    cgScroll& bar = horizontal ? m_cgHScroll : m_cgVScroll;
    if (!bar.m_Ctrl.m_hWnd) return;
    bar.m_Ctrl.Scroll(step);
    (horizontal ? m_nScrollX : m_nScrollY) = bar.m_Ctrl.GetPos();
}

// The cell and the left button come from the message itself, in view coordinates: the tool
// sees where the press or the move happened.
void cWndStageEdit::OnMouse(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!StageEditState.m_bStageOpen) return;
    POINT pt = {(short)LOWORD(lParam) - m_nViewX, (short)HIWORD(lParam) - m_nViewY};
    MouseToCell(StageCursor.m_lpCur, pt);
    m_bLeftHeld = (wParam & MK_LBUTTON) != 0;
    // A press marks nothing itself: the tool's puts mark the stage when they change a cell.
    const cStageTool* tool = StageToolOf(StageEditState.m_nTool);
    if (StageEditState.m_nMode != ModeSelect && tool) (this->*tool->m_lpfnProc)(msg);
    if (msg == WM_RBUTTONDBLCLK)
        OpenCellData();
    else
        OnSelectMouse(msg);
    if ((msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) && m_hWnd) SetFocus(m_hWnd);
    ReportFailedWrites();
}

void cWndStageEdit::MouseToCell(cCursorCell* cursor, POINT pt)
{
    if (!cursor) return;
    const bool inside = pt.x >= 0 && pt.x < m_nViewW && pt.y >= 0 && pt.y < m_nViewH;
    if (inside) {
        const int c = pt.x / 32, r = pt.y / 32;
        if (m_nScrollX + c >= Stage.m_nWidth || m_nScrollY + r >= Stage.m_nHeight) return;
        cursor->m_nX = m_nScrollX + c;
        cursor->m_nY = m_nScrollY + r;
        cursor->m_nPixelX = c * 32;
        cursor->m_nPixelY = r * 32;
        return;
    }
    const int x = std::max(0, std::min((int)pt.x, m_nViewW - 1));
    const int y = std::max(0, std::min((int)pt.y, m_nViewH - 1));
    const int c = x / 32, r = y / 32;
    cursor->m_nX = std::max(0, std::min(m_nScrollX + c, Stage.m_nWidth - 1));
    cursor->m_nY = std::max(0, std::min(m_nScrollY + r, Stage.m_nHeight - 1));
    cursor->m_nPixelX = c * 32;
    cursor->m_nPixelY = r * 32;
}

void cWndStageEdit::OnIdle()
{
    UpdateMouse(1, MouseAll);
    POINT pt = {m_Mouse.x, m_Mouse.y};
    if (pt.x >= 0 && pt.x < m_nViewW && pt.y >= 0 && pt.y < m_nViewH) return;
    if (!StageEditState.m_bDragging) return;
    MouseToCell(StageCursor.m_lpCur, pt);
    m_bLeftHeld = m_Mouse.leftDown;
    const cStageTool* tool = StageToolOf(StageEditState.m_nTool);
    if (StageEditState.m_nMode == ModeSelect) {
        if (m_Mouse.rightPressed) {
            StageEditState.m_bDragging = 0;
            return;
        }
        if (m_Mouse.rightDown) OnSelectMouse(WM_MOUSEMOVE);
        if (m_Mouse.rightReleased) OnSelectMouse(WM_RBUTTONUP);
    } else if (tool && IsDragMode(tool->m_nMode)) {
        if (m_Mouse.leftPressed) {
            StageEditState.m_bDragging = 0;
            return;
        }
        if (m_Mouse.leftDown) (this->*tool->m_lpfnProc)(WM_MOUSEMOVE);
        if (m_Mouse.leftReleased) (this->*tool->m_lpfnProc)(WM_LBUTTONUP);
    }
    if (m_Mouse.leftDown || m_Mouse.rightDown) AutoScroll(&m_nScrollX, &m_nScrollY);
    OnDraw();
}
