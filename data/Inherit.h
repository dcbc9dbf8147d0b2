// Palette inheritance: an entry names a source entry of the common or the stage palette and
// takes the property groups it flags from it. The copy is stored in the entry, so files
// always hold resolved values; source and flags say what to copy again.
#pragma once
#include <algorithm>
#include <cstdint>

#include "base/MessageBoxes.h"
#include "base/Str.h"
#include "base/Vec.h"
#include "data/EntryRefs.h"
#include "data/InheritFlags.h"

// Group labels as the project options page of inheritance defaults shows them; each table
// ends with an empty string. Group i is flag i of an entry's m_bbInherit.
extern const cStr BlockInheritGroups[12];
extern const cStr CharaInheritGroups[38];
extern const cStr ItemInheritGroups[14];

// Opens a group added in a later data version: the flags are brought to size, those from
// pos on move one place up (the last falls off) and flag pos becomes value.
void InsertInheritFlag(cVec<uint8_t>& flags, int size, int pos, uint8_t value);
void InsertInheritFlag(cInheritFlags& flags, int size, int pos, uint8_t value);

// The source entry of a record, or null when it names none (index 0, kind other than 1 or 2).
// A source past the end of its list drops the kind and keeps the index, which the record's
// Validate then resets.
template <class T>
const T* FindInheritSource(T& rec)
{
    if (rec.m_sInheritIndex == 0) return nullptr;
    const cVec<T>* list = PaletteList<T>(rec.m_cInheritKind);
    if (!list) return nullptr;
    const T* src = FindEntry(*list, rec.m_sInheritIndex);
    if (!src) rec.m_cInheritKind = kPaletteNone;
    return src;
}

// Copies every flagged group from the source, in rising group order. Flags past the last
// group are ignored.
template <class T>
void ApplyInheritFrom(T& rec)
{
    const T* src = FindInheritSource(rec);
    if (!src || src == &rec) return;  // an entry naming itself changes nothing
    const int n = std::min(rec.m_bbInherit.Size(), T::kInheritGroups);
    for (int i = 0; i < n; i++)
        if (rec.m_bbInherit[(size_t)i]) rec.CopyInheritGroup(*src, i);
}

// Gives a record a new source with the flags of the situation (the project options'
// defaults) and applies it. type is the entry type whose palette lists the index is checked
// against. A source past its list leaves the record without source and every flag 0.
template <class T>
void SetInheritSource(T* lpData, int type, int source, int16_t index, cVec<uint8_t> DefInheritCheck)
{
    if ((source == kPaletteCommon || source == kPaletteStage) &&
        !IsIndexIn(index, PaletteListSize(source, type))) {
        lpData->m_cInheritKind = kPaletteNone;
        lpData->m_sInheritIndex = 0;
        std::fill(lpData->m_bbInherit.begin(), lpData->m_bbInherit.end(), 0);
        return;
    }
    lpData->m_cInheritKind = (int8_t)source;
    lpData->m_sInheritIndex = index;
    if (lpData->m_bbInherit.size() != DefInheritCheck.size())
        DebugErrorBox("lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？");
    lpData->m_bbInherit = DefInheritCheck;
    // Defaults of the wrong length would leave the data pages indexing missing flags.
    lpData->m_bbInherit.resize((size_t)T::kInheritGroups, 0);
    lpData->ApplyInherit();
}
