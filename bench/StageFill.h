// The stages the benchmarks measure: every cell of the three layers placed, as a finished
// large stage is, and what one placed cell costs in memory.
#pragma once
#include <cstdio>

#include "data/EdStage.h"

// Sizes the stage and places an entry in every cell of every layer, with a short name or
// none.
inline void BuildFullStage(cEdStage& stage, int size, bool names = true)
{
    stage.Reset();
    stage.SetSize(size, size, 0, 0);
    cVec<cEdBlock>& blocks = stage.m_vBlockLayer.Unrecorded();
    cVec<cEdChara>& charas = stage.m_vCharaLayer.Unrecorded();
    cVec<cEdItem>& items = stage.m_vItemLayer.Unrecorded();
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            const size_t i = (size_t)stage.CellIndex(x, y);
            blocks[i].m_sGraphic = (int16_t)(1 + (x + y) % 50);
            charas[i].m_sGraphic = (int16_t)(1 + x % 30);
            items[i].m_sGraphic = (int16_t)(1 + y % 20);
            if (!names) continue;
            blocks[i].m_strName = "ブロック";
            charas[i].m_strName = "キャラ";
            items[i].m_strName = "アイテム";
        }
}

// The bytes the placed entries of one cell hold: the records and what they keep on the heap.
inline size_t PlacedCellBytes(const cEdStage& stage, size_t index)
{
    return EntryMemoryBytes(stage.m_vBlockLayer[index]) + EntryMemoryBytes(stage.m_vCharaLayer[index]) +
           EntryMemoryBytes(stage.m_vItemLayer[index]);
}

inline void PrintPlacedCellBytes(const cEdStage& stage)
{
    printf("a placed cell of the three layers holds %d bytes (block %d + %d, chara %d + %d, item %d + %d: "
           "record + heap)\n",
           (int)PlacedCellBytes(stage, 0), (int)sizeof(cEdBlock), (int)EntryHeapBytes(stage.m_vBlockLayer[0]),
           (int)sizeof(cEdChara), (int)EntryHeapBytes(stage.m_vCharaLayer[0]), (int)sizeof(cEdItem),
           (int)EntryHeapBytes(stage.m_vItemLayer[0]));
    const cEdBlock block;
    const cEdChara chara;
    const cEdItem item;
    printf("an empty cell of the three layers holds %d bytes, %d of them on the heap\n",
           (int)(EntryMemoryBytes(block) + EntryMemoryBytes(chara) + EntryMemoryBytes(item)),
           (int)(EntryHeapBytes(block) + EntryHeapBytes(chara) + EntryHeapBytes(item)));
}
