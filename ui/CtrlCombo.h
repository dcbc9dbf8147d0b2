// cCtrlCombo<T>: a drop-down list bound to a number. Entry i stands for the first value + i,
// or for entry i of a conversion table; the entries come from a fixed table of texts ended
// by an empty text or from a vector of texts that the page owns.
#pragma once
#include <cstdint>

#include "base/Str.h"
#include "base/Vec.h"
#include "ui/Ctrl.h"

template <class T>
struct cDescCombo {
    uint16_t m_nId;
    T* m_lpValue;
    const cStr* m_lpTable;  // ended by an empty text; null when the entries are a vector
    cVec<cStr>* m_lpList;   // kept by pointer: it must live as long as the control
    int m_nFirst;           // the value of entry 0
    cVec<T>* m_lpConv;      // entry i stands for m_lpConv[i]; null: consecutive values

    void SetTable(int id, T* value, const cStr* table, int first)
    {
        Set(id, value, table, nullptr, first);
    }
    void SetList(int id, T* value, cVec<cStr>* list, int first)
    {
        Set(id, value, nullptr, list, first);
    }

private:
    void Set(int id, T* value, const cStr* table, cVec<cStr>* list, int first)
    {
        m_nId = (uint16_t)id;
        m_lpValue = value;
        m_lpTable = table;
        m_lpList = list;
        m_nFirst = first;
        m_lpConv = nullptr;
    }
};

template <class T>
class cCtrlCombo : public cCtrl {
public:
    cCtrlCombo() { m_nKind = CtrlCombo; }

    void DataToCtrl() override;
    void CtrlToData() override;

    void Attach(cDlg* dialog, const cDescCombo<T>* desc);
    // Refills the entries; the value shown before stays selected when it still exists.
    void SetTable(const cStr* table);
    void SetList(cVec<cStr>* list);
    void Refill();
    void SetMin(int first);
    T GetCurData() const;
    void SelectData(T value);
    T PosToData(int position) const;
    int DataToPos(T value) const;
    void Adjust();

    T* m_lpValue = nullptr;
    const cStr* m_lpTable = nullptr;
    cVec<cStr>* m_lpList = nullptr;
    int m_nFirst = 0;
    cVec<T>* m_lpConv = nullptr;

private:
    int EntryCount() const;
};

// The number of texts of a table ended by an empty text.
int CountTableTexts(const cStr* table);
