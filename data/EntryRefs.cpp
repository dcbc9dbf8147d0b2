// The palette lists entries see: the common palette's and the registered stage palette's.
#include "data/EntryRefs.h"

#include "data/CommonPalette.h"

namespace {
// Stand-ins for the stage palette until the stage registers its own lists.
const cVec<cEdBlock> NoStageBlocks;
const cVec<cEdChara> NoStageCharas;
const cVec<cEdItem> NoStageItems;

// Borrowed pointers, never freed here: a registered list has to stay alive until another
// registration replaces it. Null means that no list is registered.
const cVec<cEdBlock>* StageBlocks = nullptr;
const cVec<cEdChara>* StageCharas = nullptr;
const cVec<cEdItem>* StageItems = nullptr;

// Keeps two cases apart: a stage palette that is not registered gives an empty list, while a kind
// that names no palette gives null, which callers have to test for.
template <class T>
const cVec<T>* Pick(int nKind, const cVec<T>& common, const cVec<T>* stage, const cVec<T>& none)
{
    if (nKind == kPaletteCommon) return &common;
    if (nKind == kPaletteStage) return stage ? stage : &none;
    return nullptr;
}
}  // namespace

// A caller can switch to another stage palette for a while and then pass the three returned
// pointers back to restore the earlier one; nulls restore the unregistered state.
cStagePaletteLists SetStagePaletteLists(const cVec<cEdBlock>* blocks, const cVec<cEdChara>* charas,
                                        const cVec<cEdItem>* items)
{
    cStagePaletteLists previous = {StageBlocks, StageCharas, StageItems};
    StageBlocks = blocks;
    StageCharas = charas;
    StageItems = items;
    return previous;
}

template <>
const cVec<cEdBlock>* PaletteList<cEdBlock>(int nKind)
{
    return Pick(nKind, CommonPalette.m_vBlock, StageBlocks, NoStageBlocks);
}

template <>
const cVec<cEdChara>* PaletteList<cEdChara>(int nKind)
{
    return Pick(nKind, CommonPalette.m_vChara, StageCharas, NoStageCharas);
}

template <>
const cVec<cEdItem>* PaletteList<cEdItem>(int nKind)
{
    return Pick(nKind, CommonPalette.m_vItem, StageItems, NoStageItems);
}

int PaletteListSize(int nKind, int nType)
{
    switch (nType) {
    case kEntryBlock: {
        const cVec<cEdBlock>* list = PaletteList<cEdBlock>(nKind);
        return list ? list->Size() : 0;
    }
    case kEntryChara: {
        const cVec<cEdChara>* list = PaletteList<cEdChara>(nKind);
        return list ? list->Size() : 0;
    }
    case kEntryItem: {
        const cVec<cEdItem>* list = PaletteList<cEdItem>(nKind);
        return list ? list->Size() : 0;
    }
    // An unknown entry type has no list, so with size 0 no index into it passes IsIndexIn.
    default: return 0;
    }
}

// The sizes are a snapshot and do not follow later changes to the lists or a new registration.
cPaletteSizes CurrentPaletteSizes()
{
    cPaletteSizes sizes;
    sizes.m_nCommonBlocks = PaletteListSize(kPaletteCommon, kEntryBlock);
    sizes.m_nCommonCharas = PaletteListSize(kPaletteCommon, kEntryChara);
    sizes.m_nCommonItems = PaletteListSize(kPaletteCommon, kEntryItem);
    sizes.m_nStageBlocks = PaletteListSize(kPaletteStage, kEntryBlock);
    sizes.m_nStageCharas = PaletteListSize(kPaletteStage, kEntryChara);
    sizes.m_nStageItems = PaletteListSize(kPaletteStage, kEntryItem);
    return sizes;
}

void ValidatePaletteRef(int8_t& kind, int16_t& index, int nType)
{
    if (kind == kPaletteNone) return;
    // Any other kind names no palette: a damaged value, dropped like a reference past its list.
    if (kind != kPaletteCommon && kind != kPaletteStage) {
        kind = kPaletteNone;
        index = 0;
        return;
    }
    // With a list of 5 entries, indexes 0 to 4 stay; 5 is reset, and so is -1, which compares as a
    // huge unsigned number.
    if (!IsIndexIn(index, PaletteListSize(kind, nType))) {
        kind = kPaletteNone;
        index = 0;
    }
}
