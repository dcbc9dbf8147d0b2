// cCtrlWatch: a page's watch of one control; the page's command handler runs the watch's
// handler when the control reports a change of its value.
#pragma once
#include <windows.h>

#include <cstdint>

class cDlg;

struct cCtrlWatch {
    typedef void (cDlg::*Handler)();

    int m_nKind;  // control kind, as cCtrl::m_nKind
    uint16_t m_nId;
    Handler m_lpfnHandler;

    // handler: a member function of the page P that keeps this watch.
    template <class P>
    void Set(int kind, int id, void (P::*handler)())
    {
        m_nKind = kind;
        m_nId = (uint16_t)id;
        m_lpfnHandler = static_cast<Handler>(handler);
    }
    // 1 when wParam of WM_COMMAND is the change notification of the watched control.
    int IsChanged(WPARAM wParam) const;
};

// A row of a watch table.
template <class P>
cCtrlWatch Watch(int kind, int id, void (P::*handler)())
{
    cCtrlWatch watch;
    watch.Set(kind, id, handler);
    return watch;
}

// Runs, in table order, the handler of every watch that wParam reports as changed; the
// number of handlers run.
int RunChangedWatches(cDlg* page, const cCtrlWatch* watches, int count, WPARAM wParam);
