// The combo box control: conversions between entries and values, and refills that keep the
// selected value.
#include "ui/CtrlCombo.h"

#include "base/MessageBoxes.h"
#include "ui/Dlg.h"

int CountTableTexts(const cStr* table)
{
    int count = 0;
    if (table)
        while (!table[count].empty()) count++;
    return count;
}

// A position without an entry selects nothing, whatever the combo box would make of it.
static void SelectPos(HWND combo, int position)
{
    int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    if (position < 0 || position >= count) position = -1;
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)position, 0);
}

template <class T>
void cCtrlCombo<T>::Attach(cDlg* dialog, const cDescCombo<T>* desc)
{
    cCtrl::Attach(dialog, desc->m_nId);
    m_lpValue = desc->m_lpValue;
    m_lpTable = desc->m_lpTable;
    m_lpList = desc->m_lpList;
    if (m_lpTable)
        SetTable(m_lpTable);
    else if (m_lpList)
        SetList(m_lpList);
    // Taken after the fill: its reselection runs with the conversion of the earlier attach.
    m_nFirst = desc->m_nFirst;
    m_lpConv = desc->m_lpConv;
}

template <class T>
void cCtrlCombo<T>::DataToCtrl()
{
    SelectPos(m_hWnd, DataToPos(*m_lpValue));
}

template <class T>
void cCtrlCombo<T>::CtrlToData()
{
    // Nothing selected says nothing about the value: the variable keeps what it holds.
    int position = (int)SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0);
    if (position == CB_ERR) return;
    // Nor does an entry the conversion table has no value for: it is reported, and the
    // variable is not given the -1 that stands for the failure.
    if (m_lpConv && position >= m_lpConv->Size()) {
        PosToData(position);
        return;
    }
    *m_lpValue = PosToData(position);
}

template <class T>
T cCtrlCombo<T>::GetCurData() const
{
    return PosToData((int)SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0));
}

template <class T>
void cCtrlCombo<T>::SelectData(T value)
{
    SelectPos(m_hWnd, DataToPos(value));
}

template <class T>
T cCtrlCombo<T>::PosToData(int position) const
{
    if (!m_lpConv || position == -1) return (T)(position + m_nFirst);
    if (position >= 0 && position < m_lpConv->Size()) return (*m_lpConv)[(size_t)position];
    DebugErrorBox("コンボボックスのPosToDataに失敗！");
    return (T)-1;
}

template <class T>
int cCtrlCombo<T>::DataToPos(T value) const
{
    if (!m_lpConv) return (int)value - m_nFirst;
    for (int i = 0; i < m_lpConv->Size(); i++)
        if ((*m_lpConv)[(size_t)i] == value) return i;
    return -1;
}

template <class T>
int cCtrlCombo<T>::EntryCount() const
{
    if (m_lpTable) return CountTableTexts(m_lpTable);
    return m_lpList ? m_lpList->Size() : 0;
}

template <class T>
void cCtrlCombo<T>::SetTable(const cStr* table)
{
    m_lpTable = table;
    m_lpList = nullptr;
    T value = GetCurData();
    SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
    for (int i = 0, n = CountTableTexts(table); i < n; i++)
        SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)table[i].GetStr());
    SelectData(value);
    Adjust();
}

template <class T>
void cCtrlCombo<T>::SetList(cVec<cStr>* list)
{
    m_lpTable = nullptr;
    m_lpList = list;
    T value = GetCurData();
    SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
    if (list)
        for (const cStr& text : *list) SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)text.GetStr());
    SelectData(value);
    Adjust();
}

template <class T>
void cCtrlCombo<T>::Refill()
{
    if (m_lpTable)
        SetTable(m_lpTable);
    else if (m_lpList)
        SetList(m_lpList);
}

template <class T>
void cCtrlCombo<T>::Adjust()
{
    if (m_lpConv) {
        DebugErrorBox("Adjust Err 変換テーブルポインタには未対応です");
        return;
    }
    int lowest = m_nFirst;
    int highest = m_nFirst + EntryCount() - 1;
    int value = (int)GetCurData();
    if (value < lowest)
        SelectData((T)lowest);
    else if (value > highest)
        SelectData((T)highest);
}

template <class T>
void cCtrlCombo<T>::SetMin(int first)
{
    if (m_lpConv) {
        DebugErrorBox("SetMin Err 変換テーブルポインタには未対応です");
        return;
    }
    m_nFirst = first;
    if (*m_lpValue < first) *m_lpValue = (T)first;
    Refill();
}

template class cCtrlCombo<char>;
template class cCtrlCombo<unsigned char>;
template class cCtrlCombo<short>;
template class cCtrlCombo<int>;
