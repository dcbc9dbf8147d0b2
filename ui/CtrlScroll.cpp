// The scroll bar control and its subclassing, which keeps the bar's context menu closed.
#include "ui/CtrlScroll.h"

const char* const kScrollProp = "CTRL_SCROLL_CLASS";

HWND cCtrlScroll::BarWindow(int* bar) const
{
    if (m_lphTarget) {
        *bar = m_nBar;
        return *m_lphTarget;
    }
    *bar = SB_CTL;
    return m_hWnd;
}

void cCtrlScroll::Attach(cDlg* dialog, const cDescScroll* desc)
{
    cCtrl::Attach(dialog, desc->m_nId);
    m_lphTarget = desc->m_lphTarget;
    m_nBar = desc->m_nBar;
    m_nSpare = desc->m_nSpare;
    m_nMin = desc->m_nMin;
    m_nMax = desc->m_nMax;
    m_nPage = desc->m_nPage;
    m_bRedraw = desc->m_bRedraw;

    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = m_nMin;
    si.nMax = m_nMax;
    si.nPage = (UINT)m_nPage;
    int bar;
    HWND window = BarWindow(&bar);
    SetScrollInfo(window, bar, &si, m_bRedraw);

    // Each attach is normally to a newly created item, so the item is subclassed every time.
    // An item attached again while still subclassed keeps the procedure saved first: saving
    // the subclass procedure as the original would make every message call itself.
    if (m_hWnd) {
        WNDPROC current = (WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
        cCtrlScroll* prior = (cCtrlScroll*)GetPropA(m_hWnd, kScrollProp);
        if (current == ScrollSubclassProc && prior) {
            m_lpfnOrgProc = prior->m_lpfnOrgProc;
            SetPropA(m_hWnd, kScrollProp, this);
        } else {
            SetPropA(m_hWnd, kScrollProp, this);
            m_lpfnOrgProc = current;
            SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)ScrollSubclassProc);
        }
    }
}

cCtrlScroll::~cCtrlScroll()
{
    // An item that outlives its control object must not call into it any more.
    if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kScrollProp) == this) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_lpfnOrgProc);
        RemovePropA(m_hWnd, kScrollProp);
    }
}

int cCtrlScroll::GetPos() const
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    int bar;
    HWND window = BarWindow(&bar);
    GetScrollInfo(window, bar, &si);
    return si.nPos;
}

void cCtrlScroll::SetPos(int pos)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    si.nPos = pos;
    int bar;
    HWND window = BarWindow(&bar);
    SetScrollInfo(window, bar, &si, TRUE);
}

void cCtrlScroll::SetRange(int min, int max)
{
    m_nMin = min;
    m_nMax = max;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    si.nMin = min;
    si.nMax = max;
    int bar;
    HWND window = BarWindow(&bar);
    SetScrollInfo(window, bar, &si, TRUE);
}

void cCtrlScroll::SetPage(int page)
{
    m_nPage = page;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_PAGE;
    si.nPage = (UINT)page;
    int bar;
    HWND window = BarWindow(&bar);
    SetScrollInfo(window, bar, &si, TRUE);
}

int cCtrlScroll::Scroll(int delta)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(m_hWnd, SB_CTL, &si);
    int old = si.nPos;
    si.fMask = SIF_POS;
    si.nPos = old + delta;
    SetScrollInfo(m_hWnd, SB_CTL, &si, TRUE);
    si.fMask = SIF_POS;
    GetScrollInfo(m_hWnd, SB_CTL, &si);
    return si.nPos != old;
}

int cCtrlScroll::Step(int delta)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    GetScrollInfo(m_hWnd, SB_CTL, &si);
    si.nPos += delta;
    SetScrollInfo(m_hWnd, SB_CTL, &si, TRUE);
    GetScrollInfo(m_hWnd, SB_CTL, &si);
    return si.nPos;
}

LRESULT CALLBACK ScrollSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    cCtrlScroll* ctrl = (cCtrlScroll*)GetPropA(hwnd, kScrollProp);
    WNDPROC original = ctrl ? ctrl->m_lpfnOrgProc : nullptr;
    if (!original) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)original);
        RemovePropA(hwnd, kScrollProp);
        break;
    case WM_RBUTTONUP:
        return 0;  // right clicks belong to the editor's own menus, not the bar's
    }
    return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}
