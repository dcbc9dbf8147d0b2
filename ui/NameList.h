// Numbered name lists ('001 name') of database or palette vectors for combo boxes. Any
// record with a name member m_strName will do, held by value or through a pointer.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "ui/CtrlLookup.h"
#include "ui/Digits.h"

template <class T>
auto RecordName(const T& record) -> decltype((record.m_strName))
{
    return record.m_strName;
}

template <class P>
auto RecordName(const P& holder) -> decltype((holder->m_strName))
{
    return holder->m_strName;
}

// Records from start on, numbered from numberOffset + start in width digits with zeros;
// firstText, when given, stands in place of record start.
template <class T, eFailForm F, eFailForm G>
void MakeNameListEx(cVec<cStr, F>& out, const cVec<T, G>& records, const char* firstText,
                    int start, int width, int numberOffset)
{
    int count = records.Size();
    out.Reset(count > start ? count - start : 0);
    for (int i = start; i < count; i++) {
        cStr& text = out[(size_t)(i - start)];
        if (i == start && firstText) {
            text = firstText;
            continue;
        }
        cStr number;
        FormatDigits(number, numberOffset + i, width, 1, 0);
        text = FormatStr("%s %s", number.GetStr(), RecordName(records[(size_t)i]).GetStr());
    }
}

// Records 1 onward as '001 name': record 0 is the reserved none entry.
template <class T, eFailForm F, eFailForm G>
void MakeNameList(cVec<cStr, F>& out, const cVec<T, G>& records)
{
    MakeNameListEx(out, records, nullptr, 1, 3, 0);
}

// Fills the combo box with the given id with the name list of records; out belongs to the
// page and must live as long as the combo box.
template <class B, class T, eFailForm F, eFailForm G>
void SetComboNameList(cVec<B, F>& combos, int id, cVec<cStr>& out, const cVec<T, G>& records)
{
    MakeNameList(out, records);
    if (B* binding = FindCtrl(combos, id)) binding->m_Ctrl.SetList(&out);
}
