// cDlg construction, binding to its window, initialisation and the routing of messages and
// notifications to the registered controls.
#include "ui/Dlg.h"

#include <prsht.h>

#include "base/MessageBoxes.h"
#include "ui/WndHelpers.h"
#include "ui/WindowShow.h"
#include "ui/WndRegistry.h"

const char* const kDlgProp = "DLG_CLASS";

cDlg::cDlg(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cWnd(), m_lpfnOrgProc(nullptr), m_hSubclassed(nullptr)
{
    Init(templateId, parent, kind, registry);
}

cDlg::cDlg(int templateId, cWnd* parent, int kind, cWndRegistry* registry, int x, int y)
    : cWnd(x, y), m_lpfnOrgProc(nullptr), m_hSubclassed(nullptr)
{
    Init(templateId, parent, kind, registry);
}

cDlg::cDlg(int templateId, cWnd* parent, int kind, cWndRegistry* registry, cWnd* placeWnd,
           int center)
    : cWnd(placeWnd, center), m_lpfnOrgProc(nullptr), m_hSubclassed(nullptr)
{
    Init(templateId, parent, kind, registry);
}

cDlg::cDlg(int templateId, cWnd* parent, int kind, cWndRegistry* registry, cCtrl* anchor,
           int center)
    : cWnd(anchor, center), m_lpfnOrgProc(nullptr), m_hSubclassed(nullptr)
{
    Init(templateId, parent, kind, registry);
}

cDlg::~cDlg()
{
    if (m_lpRegistry) m_lpRegistry->RemoveWnd(this);
    Unbind();
}

void cDlg::Init(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
{
    m_nKind = kind;
    m_bInit = 0;
    m_bModeless = 0;
    m_nRunFlags = 0;
    m_nResult = 0;
    m_lpSheet = nullptr;
    // A class with a procedure of its own sets m_lpfnDlgProc after this.
    m_lpfnDlgProc = (kind == WndPage) ? PageProc : DlgProc;
    SetOwner(templateId, parent, registry);
}

void cDlg::CentreOnParentWithoutAnchor()
{
    if (m_lpAnchor) return;
    m_lpPlaceWnd = m_lpParent;
    m_bCenter = 1;
}

void cDlg::SetOwner(int templateId, cWnd* parent, cWndRegistry* registry)
{
    m_hParent = parent ? parent->m_hWnd : nullptr;
    m_lpParent = parent;
    m_lpfnOrgProc = nullptr;
    SetTemplate(templateId, m_hParent, registry);
}

// Stop dispatching first, then take the subclass off while the handle is still valid.
void cDlg::Unbind()
{
    if (m_hWnd && IsWindow(m_hWnd)) {
        if (FromWindow(m_hWnd) == this) SetWindowLongPtrA(m_hWnd, DWLP_USER, 0);
        if (GetPropA(m_hWnd, kHookProp) == &m_Hook) RemovePropA(m_hWnd, kHookProp);
    }
    if (m_hSubclassed && IsWindow(m_hSubclassed) && GetPropA(m_hSubclassed, kDlgProp) == this) {
        SetWindowLongPtrA(m_hSubclassed, GWLP_WNDPROC, (LONG_PTR)m_lpfnOrgProc);
        RemovePropA(m_hSubclassed, kDlgProp);
    }
    m_hSubclassed = nullptr;
}

cDlg* cDlg::FromWindow(HWND hwnd)
{
    return hwnd ? (cDlg*)GetWindowLongPtrA(hwnd, DWLP_USER) : nullptr;
}

static INT_PTR Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    cDlg* dlg = cDlg::FromWindow(hwnd);
    if (!dlg) return FALSE;  // messages before WM_INITDIALOG, and after WM_DESTROY
    // A key typed while the dialog has the focus itself: the hook's copy of it follows, and
    // the dialog acts on that alone (ui/Hook.h).
    if ((msg == WM_KEYDOWN || msg == WM_KEYUP) && TakeCopiedStroke(hwnd, msg, wParam, lParam))
        return FALSE;
    // Enter asks the dialog for its default button: a push button with the focus is the
    // default one for the moment, also where the dialog manager has not made it so (a button
    // clicked, or given the focus by code). A sheet's window is the system's: the registry
    // presses the focused button of a sheet itself.
    if (msg == DM_GETDEFID) {
        if (const int id = FocusedButtonId(hwnd)) {
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, MAKELONG(id, DC_HASDEFID));
            return TRUE;
        }
    }
    // A window shown without the activation keeps a window manager from handing it one.
    if (msg == WM_MOUSEACTIVATE) {
        if (const LRESULT refused = RefusedActivation(hwnd, LOWORD(lParam), HIWORD(lParam))) {
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, refused);
            return TRUE;
        }
    }
    // WM_DESTROY is the object's last message: anything later (WM_NCDESTROY) would hand
    // the dying handle back to an object that may already run a new window.
    if (msg == WM_DESTROY) {
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        ForgetQuietShow(hwnd);
    }
    return dlg->OnMessage(hwnd, msg, wParam, lParam);
}

INT_PTR CALLBACK cDlg::DlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
    return Dispatch(hwnd, msg, wParam, lParam);
}

INT_PTR CALLBACK cDlg::PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        const PROPSHEETPAGEA* page = (const PROPSHEETPAGEA*)lParam;
        SetWindowLongPtrA(hwnd, DWLP_USER, page ? page->lParam : 0);
    }
    return Dispatch(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK DlgSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    cDlg* dlg = (cDlg*)GetPropA(hwnd, kDlgProp);
    WNDPROC original = dlg ? dlg->m_lpfnOrgProc : nullptr;
    if (!original) return DefDlgProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)original);
        RemovePropA(hwnd, kDlgProp);
    }
    return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}

void cDlg::OnInitDialog(WPARAM, LPARAM)
{
    m_vCtrl.clear();
    if (m_bModeless) {
        m_lpRegKey = this;
        if (m_lpRegistry) m_lpRegistry->AddWnd(this);
    }
    if (!m_lpfnOrgProc) {
        SetPropA(m_hWnd, kDlgProp, this);
        m_lpfnOrgProc = (WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)DlgSubclassProc);
        m_hSubclassed = m_hWnd;
    }
    UpdateStyle();
    // Dialogs that give no view size keep the size of their template.
    if (m_rcLayout.right) SetClientSize(m_rcLayout.right, m_rcLayout.bottom);
    AttachViewScrollBars();
    Place();
    if (!m_Hook.Install(m_hWnd, m_bModeless)) ErrorBox("KeyboardHookに失敗!");
    UpdateMouse(0, MouseAll);
    m_MouseInit = m_Mouse;
    // Read from the button itself: m_Mouse keeps an older state while the cursor is
    // outside the view, and a held button's release must not count as a click.
    m_bClickArmed = IsMouseButtonDown(VK_RBUTTON) ? 0 : 1;
}

LRESULT cDlg::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = cWnd::WndProc(hwnd, msg, wParam, lParam);
    if (m_bInit && m_cgCanvas.m_Ctrl.m_hWnd) {
        HWND focus = GetFocus();
        if (focus && (focus == m_cgHScroll.m_Ctrl.m_hWnd || focus == m_cgVScroll.m_Ctrl.m_hWnd))
            SetFocus(m_cgCanvas.m_Ctrl.m_hWnd);
    }
    switch (msg) {
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        PlaceViewScrollBars(0);
        break;
    case WM_NOTIFY: {
        // OK and Cancel end a sheet with these; the main loop deletes an ended sheet at its
        // next message, so one is posted rather than left to the user's next input.
        const NMHDR* header = (const NMHDR*)lParam;
        if (m_hSheet && header && (header->code == (UINT)PSN_APPLY || header->code == (UINT)PSN_RESET))
            PostMessageA(m_hSheet, WM_NULL, 0, 0);
        for (size_t i = 0; i < m_vCtrl.size(); i++)
            if (m_vCtrl[i]->OnNotify(wParam, lParam)) break;
        break;
    }
    case WM_KEYDOWN:
        OnKeyDown(wParam, lParam);
        break;
    case WM_INITDIALOG:
        OnInitDialog(wParam, lParam);
        break;
    case WM_SHOWWINDOW:
        if (wParam && !lParam && m_nKind == WndPage) TakeFocusFromHiddenPage();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        cgScroll& bar = (msg == WM_HSCROLL) ? m_cgHScroll : m_cgVScroll;
        int bit = (msg == WM_HSCROLL) ? 1 : 2;
        if ((m_nScrollBars & bit) && bar.m_Ctrl.m_hWnd && (HWND)lParam == bar.m_Ctrl.m_hWnd)
            ScrollView(bar, wParam);
        for (size_t i = 0; i < m_vCtrl.size(); i++)
            if (m_vCtrl[i]->OnScroll(wParam, lParam)) break;
        break;
    }
    case WM_HOOKKEY:
    case WM_KEYCOPY: {
        // Should the key's own message not have come (an accelerator or the dialog manager
        // took it), its note must not catch the message sent here.
        ForgetCopiedStroke(m_hWnd);
        const bool release = msg == WM_KEYCOPY && (lParam & 0x80000000);
        SendMessageA(m_hWnd, release ? WM_KEYUP : WM_KEYDOWN, wParam, lParam);
        break;
    }
    }
    return result;
}

// A sheet that changes its page (a page chosen by code, Ctrl+Tab) hides the old page with the
// focus still in it: keys would go on to a control nobody sees, and a character typed there
// sends the dialog manager's search for a mnemonic round the sheet for ever. The page being
// shown takes the focus then, on its first control as the dialog manager gives it; a focus
// that stays in sight (the tabs, clicked) is left where it is.
void cDlg::TakeFocusFromHiddenPage()
{
    HWND sheet = GetParent(m_hWnd);
    HWND focus = GetFocus();
    if (!sheet || !focus || !IsChild(sheet, focus) || IsChild(m_hWnd, focus)) return;
    if (IsWindowVisible(focus)) return;
    HWND first = GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
    if (!first) first = (HWND)SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0);
    if (first) SendMessageA(sheet, WM_NEXTDLGCTL, (WPARAM)first, TRUE);
}

// Which notification of which control kind reaches which control operation.
static int RouteCommand(cCtrl* ctrl, int code)
{
    switch (ctrl->m_nKind) {
    case CtrlEditVal:
    case CtrlEditStr:
        if (code == EN_UPDATE) return ctrl->OnChange(), 1;
        if (code == EN_KILLFOCUS) return ctrl->OnKillFocus(), 1;
        return 0;
    case CtrlCombo:
        if (code == CBN_SELCHANGE) return ctrl->OnChange(), 1;
        return 0;
    case CtrlList:
        if (code == LBN_SELCHANGE) return ctrl->OnChange(), 1;
        if (code == LBN_KILLFOCUS) return ctrl->OnKillFocus(), 1;
        return 0;
    }
    return 0;
}

void cDlg::OnCommand(WPARAM wParam, LPARAM)
{
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    for (size_t i = 0; i < m_vCtrl.size(); i++)
        if (m_vCtrl[i]->m_nId == id && RouteCommand(m_vCtrl[i], code)) break;
    // Lists stay frozen while the derived handler changes them; their Redraw thaws them.
    for (size_t i = 0; i < m_vCtrl.size(); i++) {
        if (m_vCtrl[i]->m_nKind != CtrlList) continue;
        SendMessageA(m_vCtrl[i]->m_hWnd, WM_SETREDRAW, FALSE, 0);
        m_vCtrl[i]->AfterCommand();
    }
}

void cDlg::RedrawList()
{
    for (size_t i = 0; i < m_vCtrl.size(); i++)
        if (m_vCtrl[i]->m_nKind == CtrlList) m_vCtrl[i]->Redraw();
}

void cDlg::DataToCtrls()
{
    for (size_t i = 0; i < m_vCtrl.size(); i++) m_vCtrl[i]->DataToCtrl();
}

void cDlg::DataToCtrlsExcept(const cCtrl* ctrl)
{
    for (size_t i = 0; i < m_vCtrl.size(); i++)
        if (!ctrl || m_vCtrl[i]->m_nId != ctrl->m_nId) m_vCtrl[i]->DataToCtrl();
}

void cDlg::CtrlsToData()
{
    for (size_t i = 0; i < m_vCtrl.size(); i++) m_vCtrl[i]->CtrlToData();
}

int cDlg::GetChangedCtrl(WPARAM wParam) const
{
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    for (const cCtrl* ctrl : m_vCtrl) {
        if (ctrl->m_nId != id) continue;
        switch (ctrl->m_nKind) {
        case CtrlButton:
            if (code == BN_CLICKED) return id;
            break;
        case CtrlEditVal:
        case CtrlEditStr:
            if (code == EN_UPDATE) return id;
            break;
        case CtrlCheck:
            return id;
        case CtrlCombo:
            if (code == CBN_SELCHANGE) return id;
            break;
        }
    }
    return 0;
}
