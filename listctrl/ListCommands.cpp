// The list's editing commands: new, insert, clear, delete, copy, cut, paste and the change of
// the count. A command the limits or the selection forbid beeps, returns 0 and changes no
// element; an accepted one ends with the rebuild of the lines and the Redraw.
#include "listctrl/CtrlListBase.h"

#include "ui/Dlg.h"
#include "ui/InputDlg.h"
#include "ui/WndRegistry.h"

int cCtrlListBase::New()
{
    if (IsFull()) return Refuse();
    InsertDefault(WorkSize());
    // The end line's old position, or the line after the last.
    m_nCurSel = GetCount() - m_bEndLine;
    if (m_bMulti && m_nCurSel >= 0) {
        // The new line is the selection, alone: a line of the old selection left flagged
        // would keep the new one from being current, and the next Clear or Delete would
        // take that old line.
        const size_t lines = (size_t)(GetCount() + 1);
        m_bbSel.assign(lines, 0);
        m_bbPrevSel.assign(lines, 0);
        m_bbSel[(size_t)m_nCurSel] = 1;
        m_nAnchor = m_nCurSel;
    }
    if (HasTarget()) TargetFromElement(WorkSize() - 1);
    Refresh();
    Redraw();
    return 1;
}

int cCtrlListBase::Insert()
{
    m_nCurSel = GetCurSel();
    if (m_nCurSel == -1) m_nCurSel = 0;
    if (IsFull()) return Refuse();
    InsertDefault(m_nOffset + m_nCurSel);
    if (HasTarget()) {
        int index = m_nOffset + m_nCurSel;
        TargetFromElement(index < WorkSize() ? index : WorkSize() - 1);
    }
    if (m_bMulti) {
        m_bbSel.push_back(0);
        m_bbPrevSel.push_back(0);
    }
    Refresh();
    Redraw();
    return 1;
}

int cCtrlListBase::Clear()
{
    if (m_bMulti) {
        for (int i = 0; i < m_bbSel.Size(); i++)
            if (m_bbSel[(size_t)i] && IsElementLine(i)) ResetElement(m_nOffset + i);
        if (HasTarget() && IsElementLine(m_nCurSel)) TargetFromElement(m_nOffset + m_nCurSel);
    } else {
        m_nCurSel = GetCurSel();
        if (IsElementLine(m_nCurSel)) {
            ResetElement(m_nOffset + m_nCurSel);
            if (HasTarget()) TargetFromElement(m_nOffset + m_nCurSel);
        }
    }
    Refresh();
    Redraw();
    return 1;
}

int cCtrlListBase::Delete(int line, int currentOnly)
{
    if (m_bMulti) {
        if (IsAtMin()) return Refuse();
        int deleted = 0;
        for (int i = 0; i < m_bbSel.Size();) {
            if (currentOnly && i != m_nCurSel) {
                i++;
                continue;
            }
            if (IsAtMin()) break;
            // The current line alone goes whether or not it is flagged; otherwise the
            // flagged element lines, in line order.
            if (!IsElementLine(i) || (!currentOnly && !m_bbSel[(size_t)i])) {
                i++;
                continue;
            }
            if (i < m_nCurSel) m_nCurSel--;
            EraseElement(m_nOffset + i);
            m_bbSel.Erase(i);
            deleted = 1;
            // The line that moved up into i is not the one that was current.
            if (currentOnly) break;
        }
        if (!deleted) return Refuse();
        // Without an end line the current line may now lie past the last: the line above.
        if (!m_bEndLine && m_nCurSel >= GetShownCount()) m_nCurSel = GetShownCount() - 1;
        for (int j = 0; j < m_bbSel.Size(); j++) m_bbSel[(size_t)j] = (j == m_nCurSel);
        if (IsElementLine(m_nCurSel)) {
            if (HasTarget()) TargetFromElement(m_nOffset + m_nCurSel);
        } else if (HasTarget()) {
            if (GetShownCount() == 0) {
                TargetReset();
                m_nCurSel = -1;
            } else if (IsEndLine(m_nCurSel)) {
                TargetReset();
            }
        }
        Refresh();
        Redraw();
        return 1;
    }

    m_nCurSel = (line == -1) ? GetCurSel() : line;
    if (!IsElementLine(m_nCurSel)) {
        // No current element: nothing to delete, and nothing refused.
        Refresh();
        Redraw();
        return 1;
    }
    if (IsAtMin()) return Refuse();
    EraseElement(m_nOffset + m_nCurSel);
    if (IsElementLine(m_nCurSel)) {
        if (HasTarget()) TargetFromElement(m_nOffset + m_nCurSel);
    } else {
        m_nCurSel--;
        Lb(LB_SETCURSEL, (WPARAM)m_nCurSel);
        if (HasTarget()) {
            if (GetShownCount() == 0) {
                TargetReset();
                m_nCurSel = -1;
            } else {
                TargetFromElement(m_nOffset + m_nCurSel);
            }
        }
    }
    Refresh();
    Redraw();
    return 1;
}

int cCtrlListBase::Copy()
{
    if (m_bMulti) {
        ClipClear();
        for (int i = 0; i < m_bbSel.Size(); i++)
            if (m_bbSel[(size_t)i] && IsElementLine(i)) ClipAdd(m_nOffset + i);
        return 1;
    }
    m_nCurSel = GetCurSel();
    if (!IsElementLine(m_nCurSel)) return Refuse();
    ClipClear();
    ClipAdd(m_nOffset + m_nCurSel);
    return 1;
}

int cCtrlListBase::Cut()
{
    if (!Copy()) return 0;
    return Delete(-1, 0);
}

int cCtrlListBase::Paste()
{
    m_nCurSel = GetCurSel();
    if (m_nCurSel == -1) return Refuse();
    if (IsFull()) return Refuse();
    // All of the clipboard or nothing: no list ever holds more than its maximum.
    if ((unsigned)WorkSize() + (unsigned)ClipSize() > (unsigned)(m_nOffset + m_nMax))
        return Refuse();
    if (ClipSize() > 0) {
        ClipPasteAt(m_nOffset + m_nCurSel);
        if (HasTarget()) TargetFromElement(m_nOffset + m_nCurSel);
    }
    Refresh();
    Redraw();
    return 1;
}

int cCtrlListBase::SetCount(int n)
{
    if (n < m_nMin || n > m_nMax) return Refuse();
    ResizeWork(m_nOffset + n);
    if (IsElementLine(m_nCurSel)) {
        if (HasTarget()) TargetFromElement(m_nOffset + m_nCurSel);
    } else {
        m_nCurSel = 0;
        Lb(LB_SETCURSEL, 0);
        if (HasTarget()) {
            if (n == 0) {
                TargetReset();
                m_nCurSel = -1;
            } else {
                TargetFromElement(m_nOffset);
            }
        }
    }
    Refresh();
    Redraw();
    return 1;
}

int cCtrlListBase::CountCommand(cCtrl* anchor, int center)
{
    int n = GetShownCount();
    if (!RunValueInputDlg(m_lpOwner, &WndRegistry, &n, m_nMin, m_nMax, "データ数", anchor, center))
        return 0;
    return SetCount(n);
}
