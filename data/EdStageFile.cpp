// The stage record's file form: the header fields of every data version, the sparse cell
// layers, the end mark, and the migration of older files. A stage file is untrusted: every
// size, count and cell index is checked before it is used.
#include <algorithm>
#include <type_traits>

#include "base/Log.h"
#include "base/WorkerTeam.h"
#include "data/EdStage.h"
#include "data/LayerGrowth.h"
#include "data/StageFile.h"

namespace {
// Present entries only, each after its cell index; at least an index and an empty record.
const size_t kMinCellBytes = sizeof(int32_t) + kMinRecordBytes;
const int kEntriesPerQuitCheck = 16;
// Cells in a part of a layer's save: a few hundred kilobytes of a full layer.
const int kCellsPerSavePart = 4096;
// The save is bound by the memory it reads: workers past three gain nothing.
const int kMostSaveWorkers = 3;

// Reads uint32 n and n entries as stored; inheritance and validation wait until all three
// lists are there, since an entry may take from one read later.
template <class T>
int LoadPaletteEntries(cVec<T>& v, FILE* file)
{
    uint32_t n = 0;
    v.Release();
    if (!ReadCount(file, &n, kMinRecordBytes)) return 0;
    v.reserve(std::min<size_t>(n, 1024));  // grown as entries arrive: a damaged count costs little
    for (uint32_t i = 0; i < n; i++) {
        if (i % kEntriesPerQuitCheck == 0 && IsStageLoadAbandoned()) return 0;
        v.emplace_back();
        if (!v.back().LoadStored(file)) return 0;
    }
    return 1;
}

template <class T>
void ApplyEntries(cVec<T>& v)
{
    for (size_t i = 0; i < v.size(); i++) {
        v[i].ApplyInherit();
        v[i].Validate();
    }
}

// Entry 0 is the blank entry whatever the file says.
template <class T>
void ResetBlankEntry(cVec<T>& v)
{
    if (!v.empty()) v[0].Init();
}
}  // namespace

// Fields a version lacks are simply absent from its files; later fields move up.
void cEdStage::RegisterFields(int nVersion)
{
    struct cField {
        int from;
        int32_t* n;
        double* d;
    };
    const cField fields[] = {
        {0, &m_nWidth, nullptr},
        {0, &m_nPitch, nullptr},
        {0, &m_nPitchShift, nullptr},
        {0, &m_nHeight, nullptr},
        {0, &m_bScrollMinX, nullptr},
        {0, &m_bScrollMaxX, nullptr},
        {0, &m_bScrollMinY, nullptr},
        {0, &m_bScrollMaxY, nullptr},
        {0, &m_nScrollMinX, nullptr},
        {0, &m_nScrollMaxX, nullptr},
        {0, &m_nScrollMinY, nullptr},
        {0, &m_nScrollMaxY, nullptr},
        {0, &m_nFrameRate, nullptr},
        {0, &m_bTimeLimit, nullptr},
        {0, &m_nTimeLimit, nullptr},
        {0, &m_nWarningTime, nullptr},
        {0, &m_nScrollKindX, nullptr},
        {0, &m_nScrollKindY, nullptr},
        {0, &m_nAutoScrollX, nullptr},
        {0, &m_nAutoScrollY, nullptr},
        {0, nullptr, &m_dGravity},
        {0, &m_nHitLevel, nullptr},
        {0, &m_nHitPrecision, nullptr},
        {0, &m_nBgm, nullptr},
        {166, &m_bBgmLoop, nullptr},
        {199, &m_bBgmKeep, nullptr},
        {0, &m_bUseZ, nullptr},
        {0, &m_bStockLoad, nullptr},
        {0, &m_bStockSave, nullptr},
        {183, &m_bStatusWindow, nullptr},
        {184, &m_bSkipClearKey, nullptr},
        {0, &m_bShowStageNo, nullptr},
        {225, &m_bShowReady, nullptr},
        {0, &m_bShowClear, nullptr},
        {0, &m_bShowGameOver, nullptr},
        {200, &m_nBoxPlayerWalkVsBlockW, nullptr},
        {200, &m_nBoxPlayerWalkVsBlockH, nullptr},
        {200, &m_nBoxPlayerFlyVsBlockW, nullptr},
        {200, &m_nBoxPlayerFlyVsBlockH, nullptr},
        {0, &m_nBoxPlayerWalkVsCharaW, nullptr},
        {0, &m_nBoxPlayerWalkVsCharaH, nullptr},
        {155, &m_nBoxPlayerFlyVsCharaW, nullptr},
        {155, &m_nBoxPlayerFlyVsCharaH, nullptr},
        {0, &m_nBoxPlayerVsShotW, nullptr},
        {0, &m_nBoxPlayerVsShotH, nullptr},
        {0, &m_nBoxPlayerVsItemW, nullptr},
        {0, &m_nBoxPlayerVsItemH, nullptr},
        {200, &m_nBoxPlayerWalkVsBlockPos, nullptr},
        {200, &m_nBoxPlayerFlyVsBlockPos, nullptr},
        {155, &m_nBoxPlayerWalkVsCharaPos, nullptr},
        {155, &m_nBoxPlayerFlyVsCharaPos, nullptr},
        {200, &m_nBoxShowVsBlock, nullptr},
        {0, &m_nBoxShowVsChara, nullptr},
        {0, &m_nBoxShowVsShot, nullptr},
        {0, &m_nBoxShowVsItem, nullptr},
        {200, &m_nBoxColorVsBlock, nullptr},
        {0, &m_nBoxColorVsChara, nullptr},
        {0, &m_nBoxColorVsShot, nullptr},
        {0, &m_nBoxColorVsItem, nullptr},
        {200, &m_nBoxEnemyWalkVsBlockW, nullptr},
        {200, &m_nBoxEnemyWalkVsBlockH, nullptr},
        {200, &m_nBoxEnemyFlyVsBlockW, nullptr},
        {200, &m_nBoxEnemyFlyVsBlockH, nullptr},
        {0, &m_nBoxEnemyWalkVsCharaW, nullptr},
        {0, &m_nBoxEnemyWalkVsCharaH, nullptr},
        {155, &m_nBoxEnemyFlyVsCharaW, nullptr},
        {155, &m_nBoxEnemyFlyVsCharaH, nullptr},
        {0, &m_nBoxEnemyVsShotW, nullptr},
        {0, &m_nBoxEnemyVsShotH, nullptr},
        {200, &m_nBoxEnemyWalkVsBlockPos, nullptr},
        {200, &m_nBoxEnemyFlyVsBlockPos, nullptr},
        {155, &m_nBoxEnemyWalkVsCharaPos, nullptr},
        {155, &m_nBoxEnemyFlyVsCharaPos, nullptr},
        {0, &m_nBoxItemVsCharaW, nullptr},
        {0, &m_nBoxItemVsCharaH, nullptr},
        {0, &m_nBoxPlayerShotVsCharaW, nullptr},
        {0, &m_nBoxPlayerShotVsCharaH, nullptr},
        {0, &m_nBoxPlayerShotVsShotW, nullptr},
        {0, &m_nBoxPlayerShotVsShotH, nullptr},
        {0, &m_nBoxEnemyShotVsCharaW, nullptr},
        {0, &m_nBoxEnemyShotVsCharaH, nullptr},
        {0, &m_nBoxEnemyShotVsShotW, nullptr},
        {0, &m_nBoxEnemyShotVsShotH, nullptr},
        {0, &m_nUndoCount, nullptr},
        {0, &m_nPixelWidth, nullptr},
        {0, &m_nPixelHeight, nullptr},
        {0, &m_nLevel, nullptr},
        {0, nullptr, &m_dLevel},
        {0, nullptr, &m_dLevelSq},
        {0, nullptr, &m_dSpeedLimit},
        {0, nullptr, &m_dGravityStep},
        {0, nullptr, &m_dSpeedStep},
        {0, &m_nLevel8, nullptr},
        {0, &m_bNoOffscreenDamage, nullptr},
        {0, &m_nPlayerSameImmune, nullptr},
        {0, &m_nPlayerImmune, nullptr},
        {0, &m_nEnemySameImmune, nullptr},
        {0, &m_nEnemyImmune, nullptr},
    };
    ClearFields();
    for (const cField& f : fields) {
        if (nVersion < f.from) continue;
        if (f.n)
            AddInt(f.n);
        else
            AddDouble(f.d);
    }
    AddStr(&m_strName);
}

void cEdStage::ClampSetting(int32_t& value, int lowest, int highest, const char* what)
{
    if (value >= lowest && value <= highest) return;
    const int32_t stored = value;
    value = std::max(lowest, std::min((int)value, highest));
    Log("stage file: %s %d is outside %d..%d; %d is used", what, stored, lowest, highest, value);
}

int cEdStage::Load(FILE* file)
{
    const int version = FileVersion;
    if (!cRecord::Load(file)) return 0;

    // The header decides every allocation and index that follows: a size outside the
    // stage's range, or a pitch that does not belong to the width, cannot be laid out.
    int32_t pitch = 0, shift = 0;
    if (m_nWidth < 1 || m_nWidth > kMaxSize || m_nHeight < 1 || m_nHeight > kMaxSize) return 0;
    CalcPitch(pitch, shift, m_nWidth);
    if (m_nPitch != pitch || m_nPitchShift != shift) return 0;
    // A setting out of its range is only a setting: the stage opens with it brought in.
    ClampSetting(m_nHitLevel, kMinHitLevel, kMaxHitLevel, "hit level");
    ClampSetting(m_nUndoCount, 0, kMaxUndoCount, "undo count");

    if (!m_vRankItem.LoadRaw(file)) return 0;
    cEdStageIntSet* rules[] = {&m_EraseEnemy, &m_EraseEnemyBlock, &m_EraseItem, &m_ErasePlayerShot, &m_EraseEnemyShot};
    for (cEdStageIntSet* rule : rules)
        if (!rule->Load(file)) return 0;
    if (!ReadPaletteLists(file, m_vBlock, m_vChara, m_vItem)) return 0;
    ResetBlankEntry(m_vBlock);
    ResetBlankEntry(m_vChara);
    ResetBlankEntry(m_vItem);
    ApplyPaletteLists();
    if (IsStageLoadAbandoned()) return 0;

    RunStageLoadHold();
    // The block layer's cells are read while the workers still build the other two layers.
    if (!DropLayers() || !RebuildLayers([&] { return LoadLayer(m_vBlockLayer.UnrecordedCells(), file); }) ||
        !LoadLayer(m_vCharaLayer.UnrecordedCells(), file) || !LoadLayer(m_vItemLayer.UnrecordedCells(), file))
        return 0;

    if (!LoadVec(m_vBack, file) || !LoadVec(m_vVarName, file)) return 0;
    if (version >= 173) {
        int32_t mark = 0;
        if (!ReadI32(file, &mark) || mark != kEndMark) return 0;
    }
    if (version < kCurrentDataVersion) Migrate(version);
    if (IsStageLoadAbandoned()) return 0;
    Validate();
    return 1;
}

int cEdStage::ReadPaletteLists(FILE* file, cVec<cEdBlock>& blocks, cVec<cEdChara>& charas, cVec<cEdItem>& items)
{
    return LoadPaletteEntries(blocks, file) && LoadPaletteEntries(charas, file) && LoadPaletteEntries(items, file);
}

void cEdStage::ApplyPaletteLists()
{
    ApplyEntries(m_vBlock);
    ApplyEntries(m_vChara);
    ApplyEntries(m_vItem);
}

// Each cell takes its inheritance from the stage palette read before it; it is validated with
// the whole stage at the end of the load.
template <class T>
int cEdStage::LoadLayer(cLayerCells<T>& layer, FILE* file)
{
    uint32_t count = 0;
    if (!ReadCount(file, &count, kMinCellBytes) || count > (uint32_t)layer.size()) return 0;
    for (uint32_t i = 0; i < count; i++) {
        if (i % kCellsPerQuitCheck == 0 && IsStageLoadAbandoned()) return 0;
        // Against this layer's own size: another layer may still be growing.
        int32_t index = 0;
        if (!ReadI32(file, &index) || !IsCellIndex(index, layer.size())) return 0;
        T& cell = layer.Write((size_t)index);
        if (!cell.LoadStored(file)) return 0;
        cell.ApplyInherit();
    }
    return 1;
}

int cEdStage::Save(FILE* file)
{
    // Layers that do not match the stage's size would write cells that are not there.
    const size_t cells = (size_t)m_nPitch * (size_t)m_nHeight;
    if (m_vBlockLayer.size() != cells || m_vCharaLayer.size() != cells || m_vItemLayer.size() != cells) return 0;
    // A large stage's layers are validated and written by workers, a part of a few rows each.
    const bool large = (size_t)m_nWidth * (size_t)m_nHeight >= kWorkerGrowthCells;
    cWorkerTeam team(large ? std::min(kMostSaveWorkers, ProcessorsOfProcess() - 1) : 0);
    cStageSaveParts parts;
    parts.lpTeam = &team;
    parts.nRows = std::max(1, kCellsPerSavePart / std::max(1, m_nWidth));
    parts.nParts = std::max<size_t>(1, (size_t)((m_nHeight + parts.nRows - 1) / parts.nRows));
    // Inheritance may empty or fill a cell, so every layer is resolved before anything is
    // written: the counts, the held-item positions and the written cells then agree. It is
    // resolved in the pass that validates the cells. Neither is an edit of the cells.
    Validate(&parts);
    if (!cRecord::Save(file) || !m_vRankItem.SaveRaw(file)) return 0;
    cEdStageIntSet* rules[] = {&m_EraseEnemy, &m_EraseEnemyBlock, &m_EraseItem, &m_ErasePlayerShot, &m_EraseEnemyShot};
    for (cEdStageIntSet* rule : rules)
        if (!rule->Save(file)) return 0;
    if (!SaveVec(m_vBlock, file) || !SaveVec(m_vChara, file) || !SaveVec(m_vItem, file)) return 0;
    if (!SaveLayers(parts, file)) return 0;
    return SaveVec(m_vBack, file) && SaveVec(m_vVarName, file) && WriteI32(file, kEndMark);
}

// Each layer after its count of present cells, a part at a time. A chara names its held item
// by the count of present items before its cell.
int cEdStage::SaveLayers(const cStageSaveParts& parts, FILE* file)
{
    int32_t present[3] = {};
    for (int layer = 0; layer < 3; layer++)
        for (int32_t n : parts.vPresent[layer]) present[layer] += n;
    cVec<int32_t> itemsBefore(parts.nParts);
    for (size_t part = 1; part < parts.nParts; part++)
        itemsBefore[part] = itemsBefore[part - 1] + parts.vPresent[2][part - 1];
    // The cell positions the writer sets are no edits of the cells either.
    return parts.lpTeam->WriteInOrder(file, 3 * parts.nParts, [&](size_t task, FILE* to) {
        const size_t layer = task / parts.nParts, part = task % parts.nParts;
        const int fromRow = (int)part * parts.nRows, toRow = std::min(m_nHeight, fromRow + parts.nRows);
        if (part == 0 && !WriteI32(to, present[layer])) return 0;
        if (layer == 0) return SaveRows(m_vBlockLayer.UnrecordedCells(), fromRow, toRow, 0, to);
        if (layer == 1) return SaveRows(m_vCharaLayer.UnrecordedCells(), fromRow, toRow, itemsBefore[part], to);
        return SaveRows(m_vItemLayer.UnrecordedCells(), fromRow, toRow, 0, to);
    });
}

template <class T>
int cEdStage::SaveRows(cLayerCells<T>& layer, int fromRow, int toRow, int32_t itemsBefore, FILE* file)
{
    // Only a chara names the item in its cell: by the present items at lower cell indexes.
    const bool holds = std::is_same<T, cEdChara>::value;
    for (int y = fromRow; y < toRow; y++)
        for (int x = 0; x < m_nWidth; x++) {
            const int index = CellIndex(x, y);
            const bool item = holds && m_vItemLayer.Get((size_t)index).m_sGraphic;
            if (layer.Get((size_t)index).m_sGraphic) {
                T& entry = layer.Write((size_t)index);
                entry.m_sCellX = (int16_t)x;
                entry.m_sCellY = (int16_t)y;
                SetHeldItem(entry, item ? itemsBefore : -1);
                if (!WriteI32(file, index) || !entry.Save(file)) return 0;
            }
            itemsBefore += item;
        }
    return 1;
}

// A computer chara holding an item names the item standing in its cell by that item's
// position among the file's items.
void cEdStage::SetHeldItem(cEdChara& chara, int32_t itemPosition)
{
    const bool holds = chara.m_cOperation == 1 && chara.m_bHoldItem;
    chara.m_nHeldItem = holds && itemPosition >= 0 ? itemPosition : -1;
}

// ---- migration

namespace {
struct cStageMigration {
    int below;
    void (*step)(cEdStage& s);
};

const cStageMigration StageMigrations[] = {
    {155, [](cEdStage& s) {
         s.m_nBoxPlayerFlyVsCharaW = s.m_nBoxPlayerWalkVsCharaW;
         s.m_nBoxPlayerFlyVsCharaH = s.m_nBoxPlayerWalkVsCharaH;
         s.m_nBoxEnemyFlyVsCharaW = s.m_nBoxEnemyWalkVsCharaW;
         s.m_nBoxEnemyFlyVsCharaH = s.m_nBoxEnemyWalkVsCharaH;
         s.m_nBoxPlayerWalkVsCharaPos = 0;
         s.m_nBoxPlayerFlyVsCharaPos = 0;
         s.m_nBoxEnemyWalkVsCharaPos = 0;
         s.m_nBoxEnemyFlyVsCharaPos = 0;
     }},
    {166, [](cEdStage& s) { s.m_bBgmLoop = 1; }},
    {181, [](cEdStage& s) {
         s.m_vRankItem.resize(cEdStage::kRankItems, 0);
         s.m_vRankItem[3] = 0;
         s.m_vRankItem[4] = 0;
     }},
    {183, [](cEdStage& s) { s.m_bStatusWindow = 1; }},
    {184, [](cEdStage& s) { s.m_bSkipClearKey = 0; }},
    {199, [](cEdStage& s) { s.m_bBgmKeep = 0; }},
    // Old files kept the enemies' boxes against blocks larger than a new stage does.
    {200, [](cEdStage& s) {
         s.m_nBoxPlayerWalkVsBlockW = 16;
         s.m_nBoxPlayerWalkVsBlockH = 24;
         s.m_nBoxPlayerFlyVsBlockW = 16;
         s.m_nBoxPlayerFlyVsBlockH = 16;
         s.m_nBoxPlayerWalkVsBlockPos = 1;
         s.m_nBoxPlayerFlyVsBlockPos = 0;
         s.m_nBoxShowVsBlock = 0;
         s.m_nBoxColorVsBlock = 5;
         s.m_nBoxEnemyWalkVsBlockW = 16;
         s.m_nBoxEnemyWalkVsBlockH = 30;
         s.m_nBoxEnemyFlyVsBlockW = 16;
         s.m_nBoxEnemyFlyVsBlockH = 30;
         s.m_nBoxEnemyWalkVsBlockPos = 1;
         s.m_nBoxEnemyFlyVsBlockPos = 1;
     }},
    {208, [](cEdStage& s) { s.m_nWheelDir = 0; }},
    {225, [](cEdStage& s) { s.m_bShowReady = 0; }},
    {754, [](cEdStage& s) { s.m_vVarName.resize(kVarNameCount); }},
};
}  // namespace

void cEdStage::Migrate(int fileVersion)
{
    for (const cStageMigration& m : StageMigrations)
        if (fileVersion < m.below) m.step(*this);
}
