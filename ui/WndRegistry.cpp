// The window registry and the pre-translation passes of the main loop.
#include "ui/WndRegistry.h"

#include <algorithm>
#include <utility>

#include "ui/Sheet.h"
#include "ui/WindowShow.h"
#include "ui/Wnd.h"
#include "ui/WndHelpers.h"
#include "ui/WorkArea.h"

cWndRegistry WndRegistry;

void cWndRegistry::AddWnd(cWnd* wnd)
{
    if (!HasWnd(wnd)) m_lWnd.push_back(wnd);
}

int cWndRegistry::RemoveWnd(cWnd* key)
{
    for (auto it = m_lWnd.begin(); it != m_lWnd.end(); ++it) {
        if (*it == key) {
            m_lWnd.erase(it);
            return 1;
        }
    }
    return 0;
}

int cWndRegistry::HasWnd(const cWnd* key) const
{
    for (const cWnd* wnd : m_lWnd)
        if (wnd == key) return 1;
    return 0;
}

void cWndRegistry::AddSheetEntry(cSheet* sheet, void* ownerPtr, void (*clearOwner)(void*))
{
    m_lSheet.push_back(cSheetEntry{sheet, ownerPtr, clearOwner});
}

int cWndRegistry::RemoveSheet(cSheet* key)
{
    for (auto it = m_lSheet.begin(); it != m_lSheet.end(); ++it) {
        if (it->m_lpSheet == key) {
            m_lSheet.erase(it);
            return 1;
        }
    }
    return 0;
}

// A window's tables act only while it is the active window, or, for a property page, while
// its sheet is active and shows it.
static int IsActiveFor(const cWnd* wnd, HWND active)
{
    if (wnd->m_nKind == WndPage)
        return wnd->m_hSheet && wnd->m_hSheet == active &&
               (HWND)SendMessageA(wnd->m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == wnd->m_hWnd;
    return wnd->m_hWnd == active;
}

int cWndRegistry::TranslateAccelerators(MSG* msg)
{
    HWND active = GetActiveWindow();
    for (cWnd* wnd : m_lWnd) {
        if (!wnd->m_hWnd || !IsActiveFor(wnd, active)) continue;
        for (const cAccelEntry& entry : wnd->m_lAccel) {
            if (!entry.m_hTable) continue;
            // A list's table acts only while its list box has the focus.
            if (entry.m_hTarget != wnd->m_hWnd && GetFocus() != entry.m_hTarget) continue;
            if (TranslateAcceleratorA(wnd->m_hWnd, entry.m_hTable, msg)) return 1;
        }
    }
    return 0;
}

void cWndRegistry::DeleteClosedSheets()
{
    // One at a time, looked up afresh: deleting a sheet may delete other sheets it owns.
    for (;;) {
        cSheetEntry closed = {};
        for (const cSheetEntry& entry : m_lSheet) {
            HWND sheet = entry.m_lpSheet->m_hWnd;
            if (sheet && !SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) {
                closed = entry;
                break;
            }
        }
        if (!closed.m_lpSheet) return;
        closed.m_lpSheet->DestroyWnd(0);
        // As SafeDelete does: the owner lets go first, so nothing reached while the sheet
        // is being deleted finds it through its owner.
        if (closed.m_lpOwnerPtr && closed.m_lpfnClearOwner)
            closed.m_lpfnClearOwner(closed.m_lpOwnerPtr);
        delete closed.m_lpSheet;
        // A sheet that did not take its own entry away must not be met again.
        RemoveSheet(closed.m_lpSheet);
    }
}

// A property page's keys are its sheet's: the sheet turns Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PageDown and Ctrl+PageUp into a change of page, which the page's own dialog
// navigation would take for Tab (moving the focus) or pass to the focused control.
static int IsDialogMessageFor(const cWnd* wnd, MSG* msg)
{
    if (wnd->m_nKind == WndPage && wnd->m_hSheet)
        return SendMessageA(wnd->m_hSheet, PSM_ISDIALOGMESSAGE, 0, (LPARAM)msg) != 0;
    return IsDialogMessageA(wnd->m_hWnd, msg);
}

// Shift+F10 asks the focused window for its context menu, as the context-menu key does. Left
// to the system, the F10 would also open the menu bar of a window that has one, and leave it
// waiting in menu mode.
static int ShiftF10ToContextMenu(const MSG* msg)
{
    if (msg->message != WM_SYSKEYDOWN || msg->wParam != VK_F10 || !msg->hwnd) return 0;
    if (!(GetKeyState(VK_SHIFT) & 0x8000) || (GetKeyState(VK_CONTROL) & 0x8000)) return 0;
    SendMessageA(msg->hwnd, WM_CONTEXTMENU, (WPARAM)msg->hwnd, (LPARAM)-1);
    return 1;
}

// The dialog manager looks for a character's mnemonic by walking the dialog from the key's
// window until it comes round to that window again. It does not walk into hidden or disabled
// windows: from a window inside one (a page the sheet has hidden, a group of controls put out
// of sight) it never comes round, and never returns.
static bool IsOutOfDialogReach(HWND hwnd)
{
    for (HWND parent = GetParent(hwnd); parent; parent = GetParent(parent)) {
        const LONG_PTR style = GetWindowLongPtrA(parent, GWL_STYLE);
        if (!(style & WS_CHILD)) return false;  // the top-level window (or an owner)
        if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) return true;
    }
    return false;
}

int cWndRegistry::IsSheetWindow(HWND hwnd) const
{
    if (!hwnd) return 0;
    for (const cSheetEntry& entry : m_lSheet)
        if (entry.m_lpSheet->m_hWnd == hwnd) return 1;
    return 0;
}

// In a sheet Enter presses the push button that has the focus, as in a dialog (cDlg answers
// DM_GETDEFID with it), and only on any other control is it the sheet's OK. The sheet's window
// is the system's: it answers with its OK, and a page's button that the dialog manager has
// made the default (reached by Tab) is reported to the sheet, which has no such command.
int cWndRegistry::PressFocusedSheetButton(const MSG* msg) const
{
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN || !msg->hwnd) return 0;
    HWND button = msg->hwnd;
    if (button != GetFocus() || !IsWindowVisible(button) || !IsEnabledPushButton(button)) return 0;
    if (!IsSheetWindow(GetAncestor(button, GA_ROOT))) return 0;
    SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 (LPARAM)button);
    return 1;
}

int cWndRegistry::PreTranslate(MSG* msg)
{
    if (ShiftF10ToContextMenu(msg)) return 1;
    if (TranslateAccelerators(msg)) return 1;
    // Such a character goes to its window without any dialog navigation.
    if ((msg->message == WM_CHAR || msg->message == WM_SYSCHAR) && msg->hwnd &&
        IsOutOfDialogReach(msg->hwnd))
        return 0;
    // The message that reveals a closed sheet is an ordinary message of some other window
    // (a key, a mouse move): it still goes on to be handled.
    DeleteClosedSheets();
    if (PressFocusedSheetButton(msg)) return 1;
    for (cWnd* wnd : m_lWnd)
        if (wnd->m_hWnd && IsDialogMessageFor(wnd, msg)) return 1;
    for (const cSheetEntry& entry : m_lSheet) {
        HWND sheet = entry.m_lpSheet->m_hWnd;
        if (sheet && SendMessageA(sheet, PSM_ISDIALOGMESSAGE, 0, (LPARAM)msg)) return 1;
    }
    return 0;
}

void cWndRegistry::KeepSheetsOnWorkArea()
{
    for (const cSheetEntry& entry : m_lSheet)
        if (entry.m_lpSheet->m_hWnd) KeepOnWorkArea(entry.m_lpSheet->m_hWnd);
}

// Shown back without the activation: each window shown in turn would take it, and the last
// one listed, whatever it is, would keep it. Whoever ends the run gives it where it belongs.
// Shown without the activation, drawn: whoever brings the windows back gives the activation
// where it belongs.
static void ShowOrHide(HWND window, int show)
{
    if (show)
        ShowWindowDrawn(window, 0);
    else
        ShowWindow(window, SW_HIDE);
}

void cWndRegistry::ShowAll(int flag)
{
    // Property pages go with their sheet: showing each one would bring back the pages the
    // sheet keeps hidden behind its current page.
    for (cWnd* wnd : m_lWnd)
        if (wnd->m_hWnd && wnd->m_nKind != WndPage) ShowOrHide(wnd->m_hWnd, flag);
    for (const cSheetEntry& entry : m_lSheet)
        if (entry.m_lpSheet->m_hWnd) ShowOrHide(entry.m_lpSheet->m_hWnd, flag);
}

void cWndRegistry::SetEnabled(HWND hwnd, int flag)
{
    for (cWnd* wnd : m_lWnd) {
        if (wnd->m_hWnd != hwnd) continue;
        wnd->Enable(flag);
        return;
    }
    for (const cSheetEntry& entry : m_lSheet) {
        if (entry.m_lpSheet->m_hWnd != hwnd) continue;
        if (flag)
            entry.m_lpSheet->ClearStyleBits(WS_DISABLED);
        else
            entry.m_lpSheet->SetStyleBits(WS_DISABLED);
        return;
    }
}

void cWndRegistry::EnableAll(int flag)
{
    if (flag && !m_vDisabled.empty()) {
        // A window gone since is no longer listed and is passed over.
        const std::vector<HWND> disabled = std::move(m_vDisabled.back());
        m_vDisabled.pop_back();
        for (HWND hwnd : disabled) SetEnabled(hwnd, 1);
        return;
    }
    std::vector<HWND> listed;
    for (cWnd* wnd : m_lWnd)
        if (wnd->m_hWnd) listed.push_back(wnd->m_hWnd);
    for (const cSheetEntry& entry : m_lSheet)
        if (entry.m_lpSheet->m_hWnd) listed.push_back(entry.m_lpSheet->m_hWnd);
    if (flag) {
        for (HWND hwnd : listed) SetEnabled(hwnd, 1);
        return;
    }
    std::vector<HWND> disabled;
    for (HWND hwnd : listed) {
        if (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_DISABLED) continue;
        SetEnabled(hwnd, 0);
        disabled.push_back(hwnd);
    }
    m_vDisabled.push_back(std::move(disabled));
}

void cWndRegistry::DisableAlong(HWND window, HWND like)
{
    if (!window || !like) return;
    for (auto frame = m_vDisabled.rbegin(); frame != m_vDisabled.rend(); ++frame) {
        if (std::find(frame->begin(), frame->end(), like) == frame->end()) continue;
        SetEnabled(window, 0);
        frame->push_back(window);
        return;
    }
}
