// How block, chara and item entries reach the palette lists they take from and refer to:
// the common palette's lists and the stage palette's lists, which the stage registers.
#pragma once
#include <cstdint>

#include "base/Vec.h"
#include "data/EntryType.h"
#include "data/PaletteSizes.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// The palettes a reference kind names.
enum ePaletteKind { kPaletteNone = 0, kPaletteCommon = 1, kPaletteStage = 2 };

struct cStagePaletteLists {
    const cVec<cEdBlock>* m_lpBlock;
    const cVec<cEdChara>* m_lpChara;
    const cVec<cEdItem>* m_lpItem;
};
// Registers the stage palette the entries see (until then its lists count as empty) and
// returns the lists registered before.
cStagePaletteLists SetStagePaletteLists(const cVec<cEdBlock>* blocks, const cVec<cEdChara>* charas,
                                        const cVec<cEdItem>* items);

// The list of type T that a reference kind names; null for any kind but 1 and 2. A stage
// palette that is not registered is an empty list.
template <class T>
const cVec<T>* PaletteList(int nKind);
template <>
const cVec<cEdBlock>* PaletteList<cEdBlock>(int nKind);
template <>
const cVec<cEdChara>* PaletteList<cEdChara>(int nKind);
template <>
const cVec<cEdItem>* PaletteList<cEdItem>(int nKind);

// The size of the list of an entry type that a kind names; 0 when it names none.
int PaletteListSize(int nKind, int nType);
cPaletteSizes CurrentPaletteSizes();

// Stored indexes are compared unsigned, so a negative index counts as past the end.
inline bool IsIndexIn(int index, int size)
{
    return (uint32_t)index < (uint32_t)(size < 0 ? 0 : size);
}
// The entry an index names, or null when it lies outside the list.
template <class T, eFailForm F>
const T* FindEntry(const cVec<T, F>& v, int index)
{
    return IsIndexIn(index, v.Size()) ? &v[(size_t)index] : nullptr;
}

// A palette reference (kind and index) that names no palette, or an entry past the end of
// its list, becomes 0 and 0.
void ValidatePaletteRef(int8_t& kind, int16_t& index, int nType);
