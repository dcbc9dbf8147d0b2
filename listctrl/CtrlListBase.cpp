// The list control's life: construction, attaching to the list box and its subclass, the
// load and store steps, and the teardown.
#include "listctrl/CtrlListBase.h"

#include "resources/ListIds.h"

#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

const char* const kCtrlListProp = "CTRL_LIST_CLASS";

void FillFlags(cVec<int32_t>& flags, int value)
{
    for (int32_t& flag : flags) flag = value;
}

int CountFlags(const cVec<int32_t>& flags)
{
    int n = 0;
    for (int32_t flag : flags) n += (flag != 0);
    return n;
}

cCtrlListBase::cCtrlListBase()
    : m_nCurSel(-1), m_nAnchor(-1), m_nPrevSel(-1), m_nTopIndex(0), m_bMulti(0), m_bNumber(0),
      m_nMin(0), m_nMax(0), m_bAllowNone(0), m_nOffset(0), m_bEndLine(0), m_nBeeps(0),
      m_hMenuRes(nullptr), m_hPopup(nullptr), m_hSubclassed(nullptr)
{
    m_nKind = CtrlList;
    m_strEndLine = cStr(std::string(kEndLineLength, '-'));
    SetAccelIds(IDM_LIST1_CUT, IDM_LIST1_COPY, IDM_LIST1_PASTE, IDM_LIST1_NEW, IDM_LIST1_INSERT,
                IDM_LIST1_CLEAR, IDM_LIST1_DELETE);
    SetMenuIds(IDM_POP1_CUT, IDM_POP1_COPY, IDM_POP1_PASTE, 0, IDM_POP1_INSERT, IDM_POP1_CLEAR,
               IDM_POP1_DELETE);
}

cCtrlListBase::~cCtrlListBase()
{
    Unsubclass();
    if (m_hMenuRes) DestroyMenu(m_hMenuRes);
}

void cCtrlListBase::Unsubclass()
{
    HWND hwnd = m_hSubclassed;
    m_hSubclassed = nullptr;
    if (!hwnd || !IsWindow(hwnd) || GetPropA(hwnd, kCtrlListProp) != this) return;
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)m_lpfnOrgProc);
    RemovePropA(hwnd, kCtrlListProp);
    m_lpfnOrgProc = nullptr;
}

void cCtrlListBase::AttachList(int multi, int number, int min, int max, int offset, int endLine,
                               int allowNone)
{
    if (offset < 0) offset = 0;
    if (HasWork() && multi) {
        int n = WorkSize() - offset + (endLine ? 1 : 0);
        if (n > 0) m_bbSel.assign((size_t)n, 0);
    }
    m_bMulti = multi ? 1 : 0;
    // The lines always stand in vector order.
    RemoveStyle(LBS_SORT);
    if (!m_lpfnOrgProc && m_hWnd) {
        SetPropA(m_hWnd, kCtrlListProp, this);
        m_lpfnOrgProc = (WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)CtrlListWndProc);
        m_hSubclassed = m_hWnd;
    }
    m_bNumber = number ? 1 : 0;
    m_nMin = min;
    m_nMax = max;
    m_nOffset = offset;
    m_bEndLine = endLine ? 1 : 0;
    m_bAllowNone = allowNone ? 1 : 0;
    // A list that may become empty and has no end line must allow having no current line.
    if (m_nMin <= 0 && !m_bEndLine) m_bAllowNone = 1;
    m_nCurSel = m_nPrevSel = m_nAnchor = -1;
    m_nTopIndex = 0;
    if (WorkSize() > 0) Select(0, 1);
    Refresh();
    Redraw();
}

LRESULT CALLBACK cCtrlListBase::CtrlListWndProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                LPARAM lParam)
{
    cCtrlListBase* list = (cCtrlListBase*)GetPropA(hwnd, kCtrlListProp);
    WNDPROC original = list ? list->m_lpfnOrgProc : nullptr;
    if (!original) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        // A later dialog window of the same owner gets a new list box to subclass.
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)original);
        RemovePropA(hwnd, kCtrlListProp);
        list->m_lpfnOrgProc = nullptr;
        list->m_hSubclassed = nullptr;
        break;
    case WM_VSCROLL:
        // Read before the message moves the lines: the closing scroll message of a thumb
        // drag thus finds the line the drag ended on.
        list->m_nTopIndex = (int)CallWindowProcA(original, hwnd, LB_GETTOPINDEX, 0, 0);
        break;
    case WM_DROPFILES:
        // A list box that accepts files leaves the drop to its dialog, which knows what
        // the files are for.
        if (list->m_hOwner) return SendMessageA(list->m_hOwner, WM_DROPFILES, wParam, lParam);
        break;
    case WM_MOUSEWHEEL: {
        LRESULT result = CallWindowProcA(original, hwnd, msg, wParam, lParam);
        list->m_nTopIndex = (int)CallWindowProcA(original, hwnd, LB_GETTOPINDEX, 0, 0);
        return result;
    }
    }
    return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}

void cCtrlListBase::DataToCtrl()
{
    if (HasSource()) SourceToWork();
    if (HasTarget()) {
        // Also -1: no current line, or the end line.
        if ((unsigned)GetCurIndex() >= (unsigned)WorkSize()) {
            if (m_bMulti)
                SelectOnly(WorkSize() - 1, 1);
            else
                Select(WorkSize() - 1, 1);
        }
        LoadTarget();
    }
    Refresh();
}

void cCtrlListBase::CtrlToData()
{
    if (HasSource()) WorkToSource();
}

void cCtrlListBase::OnKillFocus()
{
    Lb(LB_SETCURSEL, (WPARAM)m_nCurSel);
}

void cCtrlListBase::SetTargetCtrls(const int* ids, int count)
{
    m_vTargetCtrl.assign(ids, ids + (count > 0 ? count : 0));
    UpdateTargetCtrls();
}

void cCtrlListBase::UpdateTargetCtrls() const
{
    if (!m_hOwner) return;
    int enable = HasTargetLine();
    for (int id : m_vTargetCtrl) {
        HWND item = GetDlgItem(m_hOwner, id);
        if (item && (IsWindowEnabled(item) ? 1 : 0) != enable) EnableWindow(item, enable);
    }
}

void cCtrlListBase::ApplyHideMode(cWndRegistry* registry, int hideMode, int flag)
{
    if (!registry) return;
    if (hideMode == ListHideAll) registry->ShowAll(flag);
    if (hideMode == ListDisableAll) registry->EnableAll(flag);
}

LRESULT cCtrlListBase::Lb(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return m_hWnd ? SendMessageA(m_hWnd, msg, wParam, lParam) : LB_ERR;
}

int cCtrlListBase::Refuse()
{
    m_nBeeps++;
    MessageBeep(0);
    return 0;
}
