// The starter project's blocks, charas and items, and how the stages place them.
#include "starter/StarterEntries.h"

#include "data/PrjOption.h"

namespace {
// A cell of a graphic sheet (numbered down each column of 15 rows) with the entry's name.
struct cStarterEntry {
    int graphic;
    const char* name;
};

const cStarterEntry kBlocks[StarterBlockEnd] = {
    {0, ""}, {1, "草地"}, {2, "土"}, {15, "レンガ"}, {60, "？ブロック"}};
// Charas: the player first, then the computer charas.
const cStarterEntry kCharas[StarterCharaEnd] = {
    {0, ""}, {1, "主人公"}, {4, "スライム"}, {8, "キノコ"}, {5, "トリ"}};
const cStarterEntry kItems[StarterItemEnd] = {{0, ""}, {1, "宝石"}, {5, "スター"}};

// Graphic kinds: the block, chara and item sheets.
const int kBlockSheet = 0, kCharaSheet = 1, kItemSheet = 2;

template <class T>
void SetEntry(T& entry, int kind, const cStarterEntry& from)
{
    entry.m_cGraphicKind = (int8_t)kind;
    entry.m_sGraphic = (int16_t)from.graphic;
    entry.m_strName = from.name;
}

// Entry i of the stage palette takes from common entry i as the options say for a new entry.
template <class T>
void CopyWithSource(cVec<T>& to, const cVec<T>& from, int source, const cVec<uint8_t>& flags)
{
    to = from;
    for (int i = 1; i < to.Size(); i++) {
        T& entry = to[(size_t)i];
        entry.m_cInheritKind = (int8_t)source;
        entry.m_sInheritIndex = (int16_t)i;
        entry.m_bbInherit = flags;
        entry.m_bbInherit.resize((size_t)T::kInheritGroups, 0);
    }
}

// A placed copy of a stage palette entry takes from it as the project options say for an
// entry picked from the stage palette.
template <class T>
T PlacedCopy(const cVec<T>& palette, int entry, int source, const cVec<uint8_t>& flags)
{
    T placed = palette[(size_t)entry];
    placed.m_cInheritKind = (int8_t)source;
    placed.m_sInheritIndex = (int16_t)entry;
    placed.m_bbInherit = flags;
    placed.m_bbInherit.resize((size_t)T::kInheritGroups, 0);
    return placed;
}
}  // namespace

void FillStarterCommonPalette(cEdCommonPalette& palette)
{
    palette.m_vBlock.Reset(StarterBlockEnd);
    for (int i = 1; i < StarterBlockEnd; i++) SetEntry(palette.m_vBlock[(size_t)i], kBlockSheet, kBlocks[i]);
    palette.m_vChara.Reset(StarterCharaEnd);
    for (int i = 1; i < StarterCharaEnd; i++) {
        cEdChara& chara = palette.m_vChara[(size_t)i];
        SetEntry(chara, kCharaSheet, kCharas[i]);
        // The sheets face right: the player looks ahead, the others toward it.
        chara.m_cOperation = (int8_t)(i == StarterHero ? 0 : 1);
        chara.m_bFaceRight = (int8_t)(i == StarterHero ? 0 : 1);
    }
    palette.m_vItem.Reset(StarterItemEnd);
    for (int i = 1; i < StarterItemEnd; i++) SetEntry(palette.m_vItem[(size_t)i], kItemSheet, kItems[i]);
}

void FillStarterStagePalette(cEdStage& stage)
{
    cEdCommonPalette common;
    FillStarterCommonPalette(common);
    CopyWithSource(stage.m_vBlock, common.m_vBlock, PrjOption.m_nNewEntryInheritBlock,
                   PrjOption.m_bbNewEntryInheritBlock);
    CopyWithSource(stage.m_vChara, common.m_vChara, PrjOption.m_nNewEntryInheritChara,
                   PrjOption.m_bbNewEntryInheritChara);
    CopyWithSource(stage.m_vItem, common.m_vItem, PrjOption.m_nNewEntryInheritItem,
                   PrjOption.m_bbNewEntryInheritItem);
}

void PlaceStarterBlock(cEdStage& stage, int x, int y, int entry)
{
    stage.PutBlock(stage.CellIndex(x, y), PlacedCopy(stage.m_vBlock, entry, PrjOption.m_nStagePutInheritBlock,
                                                     PrjOption.m_bbStagePutInheritBlock));
}

void PlaceStarterChara(cEdStage& stage, int x, int y, int entry, int faceRight)
{
    cEdChara chara =
        PlacedCopy(stage.m_vChara, entry, PrjOption.m_nStagePutInheritChara, PrjOption.m_bbStagePutInheritChara);
    chara.m_bFaceRight = (int8_t)faceRight;
    stage.PutChara(stage.CellIndex(x, y), chara);
}

void PlaceStarterItem(cEdStage& stage, int x, int y, int entry)
{
    stage.PutItem(stage.CellIndex(x, y), PlacedCopy(stage.m_vItem, entry, PrjOption.m_nStagePutInheritItem,
                                                    PrjOption.m_bbStagePutInheritItem));
}

cStarterStageLists::cStarterStageLists(const cEdStage& stage)
    : m_Previous(SetStagePaletteLists(&stage.m_vBlock, &stage.m_vChara, &stage.m_vItem))
{
}

cStarterStageLists::~cStarterStageLists()
{
    SetStagePaletteLists(m_Previous.m_lpBlock, m_Previous.m_lpChara, m_Previous.m_lpItem);
}
