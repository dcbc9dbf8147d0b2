// Where the stage editor keeps the entries of each kind (block, chara, item): the common and
// the stage palette, the brush, the data windows' edit target, and the project's inheritance
// defaults for an entry placed from either palette. One switch over the kinds serves every
// operation that does the same for all three.
#pragma once
#include <cstdint>

#include "base/Vec.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EntryRefs.h"
#include "data/PrjOption.h"
#include "draw/CellDraw.h"
#include "editors/stage/StageEditState.h"

template <class T>
struct cEntryPlaces {
    int m_nType;  // kEntryBlock, kEntryChara or kEntryItem
    cVec<T>& m_vCommon;
    cVec<T>& m_vStage;
    cVec<T>& m_vBrush;
    T*& m_lpEditTarget;
    // "コモン→配置" and "ステージ→配置": source kind and flags of an entry placed from each.
    int32_t m_nCommonPutSource;
    const cVec<uint8_t>& m_bbCommonPutFlags;
    int32_t m_nStagePutSource;
    const cVec<uint8_t>& m_bbStagePutFlags;

    cVec<T>& Palette(int stageSide) const { return stageSide ? m_vStage : m_vCommon; }
};

// The places of the entries of record type T.
template <class T>
cEntryPlaces<T> EntryPlacesOf();

template <>
inline cEntryPlaces<cEdBlock> EntryPlacesOf<cEdBlock>()
{
    cStageEditState& s = StageEditState;
    const cEdPrjOption& o = PrjOption;
    return {kEntryBlock, CommonPalette.m_vBlock, Stage.m_vBlock, s.m_vBrushBlock,
            s.m_lpEditBlock,
            o.m_nCommonPutInheritBlock, o.m_bbCommonPutInheritBlock,
            o.m_nStagePutInheritBlock, o.m_bbStagePutInheritBlock};
}

template <>
inline cEntryPlaces<cEdChara> EntryPlacesOf<cEdChara>()
{
    cStageEditState& s = StageEditState;
    const cEdPrjOption& o = PrjOption;
    return {kEntryChara, CommonPalette.m_vChara, Stage.m_vChara, s.m_vBrushChara,
            s.m_lpEditChara,
            o.m_nCommonPutInheritChara, o.m_bbCommonPutInheritChara,
            o.m_nStagePutInheritChara, o.m_bbStagePutInheritChara};
}

template <>
inline cEntryPlaces<cEdItem> EntryPlacesOf<cEdItem>()
{
    cStageEditState& s = StageEditState;
    const cEdPrjOption& o = PrjOption;
    return {kEntryItem, CommonPalette.m_vItem, Stage.m_vItem, s.m_vBrushItem,
            s.m_lpEditItem,
            o.m_nCommonPutInheritItem, o.m_bbCommonPutInheritItem,
            o.m_nStagePutInheritItem, o.m_bbStagePutInheritItem};
}

// Calls f with the cEntryPlaces of the kind (kEntryBlock, kEntryChara, kEntryItem);
// 0 and no call for any other kind.
template <class F>
int WithEntryPlaces(int kind, F&& f)
{
    switch (kind) {
    case kEntryBlock: f(EntryPlacesOf<cEdBlock>()); return 1;
    case kEntryChara: f(EntryPlacesOf<cEdChara>()); return 1;
    case kEntryItem: f(EntryPlacesOf<cEdItem>()); return 1;
    }
    return 0;
}

// Brush entry 0 of the kind becomes a copy of palette entry index of the side (1 stage,
// 0 common) that inherits from that entry as the project's defaults for placing from that
// palette say, as a pick in a palette window gives it. Nothing for an index outside the
// palette or an empty brush.
void BrushFromPaletteEntry(int kind, int stageSide, int index);
