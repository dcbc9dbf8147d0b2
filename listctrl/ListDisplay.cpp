// The list's lines and selection: the lines are rebuilt from the working vector after every
// change and the selection, kept in the control, is written back into the list box; the
// user's changes are read back on a selection change or a right click.
#include "listctrl/CtrlListBase.h"

static int DigitCount(unsigned n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        digits++;
    }
    return digits;
}

int cCtrlListBase::GetShownCount() const
{
    int n = WorkSize() - m_nOffset;
    return n > 0 ? n : 0;
}

int cCtrlListBase::LineCount() const
{
    return GetShownCount() + m_bEndLine;
}

int cCtrlListBase::IsEndLine(int line) const
{
    return m_bEndLine && line == GetShownCount();
}

int cCtrlListBase::IsElementLine(int line) const
{
    return line >= 0 && line < GetShownCount();
}

int cCtrlListBase::IsFull() const
{
    return (unsigned)WorkSize() >= (unsigned)(m_nOffset + m_nMax);
}

int cCtrlListBase::IsAtMin() const
{
    return (unsigned)WorkSize() <= (unsigned)(m_nOffset + m_nMin);
}

// LB_SETSEL with -1 would select every line: a line that is none selects nothing.
void cCtrlListBase::SetSelLine(int line, int flag) const
{
    if (line >= 0) Lb(LB_SETSEL, flag ? TRUE : FALSE, line);
}

int cCtrlListBase::GetCount() const
{
    return (int)Lb(LB_GETCOUNT);
}

int cCtrlListBase::GetCaretIndex() const
{
    return (int)Lb(LB_GETCARETINDEX);
}

int cCtrlListBase::GetAnchorIndex() const
{
    return (int)Lb(LB_GETANCHORINDEX);
}

void cCtrlListBase::Refresh()
{
    if (!m_hWnd) return;
    int width = m_bNumber ? DigitCount((unsigned)GetShownCount()) : 0;
    Lb(LB_RESETCONTENT);
    // Appended by position: a list box made with LBS_SORT keeps sorting LB_ADDSTRING even
    // after the style bit is taken off, but never an insert.
    const WPARAM atEnd = (WPARAM)-1;
    cStr text, line;
    for (int i = m_nOffset; i < WorkSize(); i++) {
        text.clear();
        LineText(text, i);
        if (m_bNumber) {
            line.Format("%0*d %s", width, i - m_nOffset + 1, text.GetStr());
            Lb(LB_INSERTSTRING, atEnd, (LPARAM)line.GetStr());
        } else {
            Lb(LB_INSERTSTRING, atEnd, (LPARAM)text.GetStr());
        }
    }
    if (m_bEndLine) Lb(LB_INSERTSTRING, atEnd, (LPARAM)m_strEndLine.GetStr());
    if (m_bMulti) {
        for (int i = 0; i < m_bbSel.Size(); i++) SetSelLine(i, m_bbSel[(size_t)i]);
        Lb(LB_SETCARETINDEX, (WPARAM)m_nCurSel);
        Lb(LB_SETANCHORINDEX, (WPARAM)m_nAnchor);
    } else {
        Lb(LB_SETCURSEL, (WPARAM)m_nCurSel);
    }
    // Last: setting the caret or the current line scrolls it into view.
    Lb(LB_SETTOPINDEX, (WPARAM)m_nTopIndex);
}

void cCtrlListBase::Redraw()
{
    if (!m_hWnd) return;
    int count = GetCount();
    if (m_bMulti) {
        if (!m_bAllowNone) {
            if (m_bbSel.Size() > count) {
                m_bbSel.resize((size_t)(count > 0 ? count : 0));
                m_bbPrevSel.resize(m_bbSel.size(), 0);
                if (!CountFlags(m_bbSel) && !m_bbSel.empty()) {
                    m_bbSel[0] = 1;
                    m_nCurSel = 0;
                }
            }
            if (!CountFlags(m_bbSel)) {
                if (m_bbSel.size() == m_bbPrevSel.size()) {
                    m_bbSel = m_bbPrevSel;
                    m_nCurSel = m_nPrevSel;
                    if (!CountFlags(m_bbSel) && !m_bbSel.empty()) m_bbSel[0] = 1;
                } else {
                    if (m_bbSel.empty()) m_bbSel.resize(1, 0);
                    m_bbSel[0] = 1;
                    m_nCurSel = 0;
                }
                m_nAnchor = m_nCurSel;
            }
        }
        for (int i = 0; i < m_bbSel.Size(); i++) SetSelLine(i, m_bbSel[(size_t)i]);
        Lb(LB_SETANCHORINDEX, (WPARAM)m_nAnchor);
        Lb(LB_SETCARETINDEX, (WPARAM)m_nCurSel);
        Lb(LB_SETTOPINDEX, (WPARAM)m_nTopIndex);
        m_bbPrevSel = m_bbSel;
    } else {
        if (!m_bAllowNone) {
            if (m_nCurSel == -1) m_nCurSel = m_nPrevSel;
            if (m_nCurSel == -1) m_nCurSel = 0;
            if (m_nCurSel >= count) m_nCurSel = 0;
        }
        Lb(LB_SETCURSEL, (WPARAM)m_nCurSel);
        Lb(LB_SETTOPINDEX, (WPARAM)m_nTopIndex);
    }
    m_nPrevSel = m_nCurSel;
    Lb(WM_SETREDRAW, TRUE);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateTargetCtrls();
}

void cCtrlListBase::Select(int line, int load)
{
    m_nCurSel = line;
    if (m_nCurSel == -1 && !m_bAllowNone) m_nCurSel = 0;
    if ((unsigned)m_nCurSel >= (unsigned)LineCount()) m_nCurSel = -1;
    if (load) LoadTarget();
    if (m_bMulti) {
        if ((unsigned)m_nCurSel < (unsigned)m_bbSel.Size())
            m_bbSel[(size_t)m_nCurSel] = 1;
        else
            m_nCurSel = m_bbSel.Size() - 1;
        SetSelLine(m_nCurSel, TRUE);
        Lb(LB_SETCARETINDEX, (WPARAM)m_nCurSel);
        m_nAnchor = m_nCurSel;
        Lb(LB_SETANCHORINDEX, (WPARAM)m_nAnchor);
    } else {
        Lb(LB_SETCURSEL, (WPARAM)m_nCurSel);
    }
    UpdateTargetCtrls();
}

void cCtrlListBase::SelectOnly(int line, int load)
{
    if (m_bMulti) {
        m_nCurSel = -1;
        Lb(LB_SETCARETINDEX, (WPARAM)-1);
        m_nAnchor = -1;
        Lb(LB_SETANCHORINDEX, (WPARAM)-1);
        FillFlags(m_bbSel, 0);
        for (int i = 0; i < m_bbSel.Size(); i++) SetSelLine(i, 0);
    }
    Select(line, load);
}

void cCtrlListBase::SelectNext(int load)
{
    int next = m_nCurSel + 1;
    if (m_bMulti) {
        FillFlags(m_bbSel, 0);
        if ((unsigned)next < (unsigned)m_bbSel.Size()) m_bbSel[(size_t)next] = 1;
    }
    Select(next, load);
}

// The line under a point as the list box lays its lines out, whatever its font; -1 off
// every line. A point on the border or the scroll bar counts as the nearest point inside.
int cCtrlListBase::LineAtPoint(POINT screenPoint) const
{
    POINT pt = screenPoint;
    ScreenToClient(m_hWnd, &pt);
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    if (client.right <= client.left || client.bottom <= client.top) return -1;
    if (pt.x < client.left) pt.x = client.left;
    if (pt.x >= client.right) pt.x = client.right - 1;
    if (pt.y < client.top) pt.y = client.top;
    if (pt.y >= client.bottom) pt.y = client.bottom - 1;
    LRESULT found = Lb(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    if (found == LB_ERR || HIWORD(found)) return -1;
    int line = (int)LOWORD(found);
    // The nearest line is not the line under the point when the point lies below the last.
    RECT item = {};
    if (Lb(LB_GETITEMRECT, (WPARAM)line, (LPARAM)&item) == LB_ERR) return -1;
    if (pt.y < item.top || pt.y >= item.bottom) return -1;
    return line;
}

int cCtrlListBase::SelectAtPoint(POINT screenPoint)
{
    if (!m_hWnd || !HitTest(screenPoint)) return 0;
    m_nTopIndex = (int)Lb(LB_GETTOPINDEX);
    int line = LineAtPoint(screenPoint);
    int count = GetCount();
    if (line < 0 || line >= count) return 0;
    const int before = m_nCurSel;
    const cVec<int32_t> flagsBefore = m_bbSel;
    if (m_bMulti) {
        Lb(LB_SETANCHORINDEX, (WPARAM)line);
        Lb(LB_SETCARETINDEX, (WPARAM)line);
        m_bbSel.resize((size_t)count, 0);
        m_bbPrevSel.resize((size_t)count, 0);
        if (m_bbSel[(size_t)line]) {
            // A popup command then acts on every selected line.
            SetSelLine(line, TRUE);
        } else {
            FillFlags(m_bbSel, 0);
            m_bbSel[(size_t)line] = 1;
            for (int i = 0; i < m_bbSel.Size(); i++) SetSelLine(i, m_bbSel[(size_t)i]);
        }
    } else {
        Lb(LB_SETCURSEL, (WPARAM)line);
    }
    m_nCurSel = line;
    SetFocus(m_hWnd);  // the popup commands act only on the list with the focus
    LoadTarget();
    UpdateTargetCtrls();
    // The owner takes the line as it takes a click's, inside a command of its own: its other
    // controls then show the element now current, and their reload is no edit of it (shown
    // outside a command, the old values would be written into the new line).
    if (line != before || (m_bMulti && m_bbSel != flagsBefore)) NotifySelChange();
    return 1;
}

void cCtrlListBase::NotifySelChange() const
{
    if (m_hOwner && m_hWnd)
        SendMessageA(m_hOwner, WM_COMMAND, MAKEWPARAM(m_nId, LBN_SELCHANGE), (LPARAM)m_hWnd);
}

int cCtrlListBase::OnSelChange()
{
    m_nTopIndex = (int)Lb(LB_GETTOPINDEX);
    if (m_bMulti) {
        int n = GetCount();
        if (n < 0) n = 0;
        m_bbSel.resize((size_t)n, 0);
        m_bbPrevSel.resize((size_t)n, 0);
        for (int i = 0; i < n; i++) m_bbSel[(size_t)i] = Lb(LB_GETSEL, (WPARAM)i) > 0 ? 1 : 0;
        m_nCurSel = GetCaretIndex();
        m_nAnchor = GetAnchorIndex();
        bool caretSelected = m_nCurSel >= 0 && m_nCurSel < n && m_bbSel[(size_t)m_nCurSel];
        if (HasTarget() && !caretSelected) {
            for (int i = 0; i < n; i++) {
                if (!m_bbSel[(size_t)i]) continue;
                m_nCurSel = i;
                Lb(LB_SETCARETINDEX, (WPARAM)i);
                Lb(LB_SETANCHORINDEX, (WPARAM)i);
                break;
            }
        }
    } else {
        m_nCurSel = GetCurSel();
    }
    if (!IsElementLine(m_nCurSel)) {
        if (HasTarget()) TargetToBlank();
        Refresh();
        UpdateTargetCtrls();
        return 0;
    }
    if (HasTarget()) TargetFromElement(m_nOffset + m_nCurSel);
    Refresh();
    UpdateTargetCtrls();
    return 1;
}

void cCtrlListBase::LoadTarget()
{
    if (HasTarget() && IsElementLine(m_nCurSel)) TargetFromElement(m_nOffset + m_nCurSel);
}

int cCtrlListBase::StoreTarget()
{
    if (!IsElementLine(m_nCurSel)) return 0;
    if (HasTarget()) TargetToElement(m_nOffset + m_nCurSel);
    Refresh();
    Redraw();
    return 1;
}

int cCtrlListBase::GetCurSel() const
{
    if (GetCount() <= 0) return -1;
    if (m_bMulti) {
        int caret = GetCaretIndex();
        if (caret >= 0 && caret < m_bbSel.Size() && m_bbSel[(size_t)caret]) return caret;
        return -1;
    }
    return (int)Lb(LB_GETCURSEL);
}

int cCtrlListBase::GetCurIndex() const
{
    int line = GetCurSel();
    if (!IsElementLine(line)) return -1;
    return line + m_nOffset;
}
