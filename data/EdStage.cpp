// The stage record in memory: defaults, validation, change of size and the player rules.
#include "data/EdStage.h"

#include <algorithm>
#include <new>
#include <utility>

#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "base/WorkerTeam.h"
#include "data/Database.h"
#include "data/Inherit.h"
#include "data/LayerGrowth.h"
#include "data/PrjOption.h"
#include "data/StageFile.h"

cEdStage Stage;

namespace {
// Entries of the stage palette take from the global stage's lists.
const int StagePaletteRegistered = (SetStagePaletteLists(&Stage.m_vBlock, &Stage.m_vChara, &Stage.m_vItem), 1);

// A short palette list gets its blank entry and the project's default entry, which takes
// from its source as a new stage palette entry does.
template <class T>
void KeepTwoEntries(cVec<T>& v, const T& defaultEntry, int type, int kind, const cVec<uint8_t>& flags)
{
    if (v.size() >= 2) return;
    v.resize(2);
    v[1] = defaultEntry;
    SetInheritSource<T>(&v[1], type, kind, 1, flags);
}

template <class T>
void ValidateEntries(cVec<T>& v, int refs, const cPaletteSizes& sizes)
{
    for (size_t i = 0; i < v.size(); i++) {
        v[i].Validate();
        if (refs) v[i].ValidatePaletteRefs(sizes);
    }
}

// A cell never written is the default record, which validation leaves as it is.
template <class T>
void ValidateEntries(cLayerCells<T>& cells, int refs, const cPaletteSizes& sizes)
{
    cells.ForEachWritten([&](size_t, T& cell) {
        cell.Validate();
        if (refs) cell.ValidatePaletteRefs(sizes);
    });
}

// The cells of indexes from..to-1 as a save needs them: validated with their references, then
// each present cell's inheritance resolved (it may empty or fill the cell). Returns the present
// cells within the stage's width.
template <class T>
int32_t ValidateForSave(cLayerCells<T>& cells, size_t from, size_t to, const cPaletteSizes& sizes, int width,
                        int pitch)
{
    int32_t present = 0;
    cells.ForEachWritten(
        [&](size_t i, T& cell) {
            cell.Validate();
            cell.ValidatePaletteRefs(sizes);
            if (!cell.m_sGraphic) return;
            cell.ApplyInherit();
            present += cell.m_sGraphic != 0 && (int)(i & (size_t)(pitch - 1)) < width;
        },
        from, to);
    return present;
}

template <class T>
void CheckEntryRefs(cVec<T>& v, const cPaletteSizes& sizes)
{
    for (size_t i = 0; i < v.size(); i++) v[i].ValidatePaletteRefs(sizes);
}

// Blank cells go with their memory; a vector's cells the load's growth empties on the layers'
// threads, and their memory stays for the cells it builds (GrowLayers).
template <class T>
int Drop(cLayerCells<T>& layer)
{
    return !layer.IsBlank() || layer.Empty([] { return IsStageLoadAbandoned() != 0; }, kCellsPerQuitCheck);
}

}  // namespace

cEdStage::cEdStage()
{
    (void)StagePaletteRegistered;
    RegisterFields(DataVersion);
    Reset();
}

// ---- defaults

void cEdStage::Reset()
{
    Clear();
    m_vBlockLayer.Empty();
    m_vCharaLayer.Empty();
    m_vItemLayer.Empty();
    m_vBlock.Reset(1);
    m_vChara.Reset(1);
    m_vItem.Reset(1);
    m_bTimeLimit = 0;
    m_nTimeLimit = 200;
    m_nWarningTime = 20;
    m_dGravity = 0.4;
    m_nFrameRate = 60;
    m_nHitLevel = 10;
    m_nHitPrecision = 0;
    m_bUseZ = 1;
    m_bNoOffscreenDamage = 1;
    m_bStatusWindow = 1;
    m_bSkipClearKey = 0;
    m_bShowStageNo = 0;
    m_bShowReady = 1;
    m_bShowClear = 1;
    m_bShowGameOver = 1;
    m_nPlayerSameImmune = 30;
    m_nPlayerImmune = 0;
    m_nEnemySameImmune = 30;
    m_nEnemyImmune = 0;
    m_vBack.Reset(1);
    m_vBack[0].m_bUseColor = 1;
    m_vRankItem.assign(kRankItems, 1);
    ResetIntSets();
    ResetHeader();
    m_nUndoCount = 1;
    SetSize(20, 15, 0, 0);
    // The level values a reset stage reads before its first validation.
    SetHitLevel(m_nHitLevel);
    m_vVarName.Reset(kVarNameCount);
}

void cEdStage::ResetIntSets()
{
    m_EraseEnemy.Set(0, 0, 0, 0, 0, 0, 0, 0);
    m_EraseEnemyBlock.Set(0, 0, 0, 0, 0, 0, 0, 0);
    m_EraseItem.Set(0, 0, 0, 0, 0, 0, 0, 0);
    m_ErasePlayerShot.Set(1, 1, 1, 1, 0, 0, 0, 0);
    m_EraseEnemyShot.Set(1, 1, 1, 1, 10, 10, 10, 10);
}

void cEdStage::ResetHeader()
{
    m_nBoxPlayerWalkVsBlockW = 16, m_nBoxPlayerWalkVsBlockH = 24;
    m_nBoxPlayerFlyVsBlockW = 16, m_nBoxPlayerFlyVsBlockH = 16;
    m_nBoxPlayerWalkVsCharaW = 16, m_nBoxPlayerWalkVsCharaH = 24;
    m_nBoxPlayerFlyVsCharaW = 16, m_nBoxPlayerFlyVsCharaH = 16;
    m_nBoxPlayerVsShotW = 12, m_nBoxPlayerVsShotH = 8;
    m_nBoxPlayerVsItemW = 16, m_nBoxPlayerVsItemH = 16;
    m_nBoxPlayerWalkVsBlockPos = 1, m_nBoxPlayerFlyVsBlockPos = 0;
    m_nBoxPlayerWalkVsCharaPos = 1, m_nBoxPlayerFlyVsCharaPos = 0;
    m_nBoxShowVsBlock = 0, m_nBoxShowVsChara = 0, m_nBoxShowVsShot = 0, m_nBoxShowVsItem = 0;
    m_nBoxColorVsBlock = 0, m_nBoxColorVsChara = 0, m_nBoxColorVsShot = 0, m_nBoxColorVsItem = 0;
    m_nBoxEnemyWalkVsBlockW = 16, m_nBoxEnemyWalkVsBlockH = 24;
    m_nBoxEnemyFlyVsBlockW = 16, m_nBoxEnemyFlyVsBlockH = 16;
    m_nBoxEnemyWalkVsCharaW = 12, m_nBoxEnemyWalkVsCharaH = 24;
    m_nBoxEnemyFlyVsCharaW = 12, m_nBoxEnemyFlyVsCharaH = 16;
    m_nBoxEnemyVsShotW = 30, m_nBoxEnemyVsShotH = 30;
    m_nBoxEnemyWalkVsBlockPos = 1, m_nBoxEnemyFlyVsBlockPos = 0;
    m_nBoxEnemyWalkVsCharaPos = 1, m_nBoxEnemyFlyVsCharaPos = 0;
    m_nBoxItemVsCharaW = 28, m_nBoxItemVsCharaH = 28;
    m_nBoxPlayerShotVsCharaW = 16, m_nBoxPlayerShotVsCharaH = 16;
    m_nBoxPlayerShotVsShotW = 16, m_nBoxPlayerShotVsShotH = 16;
    m_nBoxEnemyShotVsCharaW = 16, m_nBoxEnemyShotVsCharaH = 16;
    m_nBoxEnemyShotVsShotW = 16, m_nBoxEnemyShotVsShotH = 16;
}

// ---- validation

void cEdStage::LowerScrollLimits()
{
    m_nScrollMinX = std::min(m_nScrollMinX, m_nWidth - 20);
    m_nScrollMaxX = std::min(m_nScrollMaxX, m_nWidth - 1);
    m_nScrollMinY = std::min(m_nScrollMinY, m_nHeight - 15);
    m_nScrollMaxY = std::min(m_nScrollMaxY, m_nHeight - 1);
}

void cEdStage::Validate(cStageSaveParts* parts)
{
    LowerScrollLimits();
    SetHitLevel(m_nHitLevel);
    if ((uint32_t)m_nBgm >= (uint32_t)Database.m_vBgm.size()) m_nBgm = 0;
    KeepTwoEntries(m_vBlock, PrjOption.m_DefaultBlock, kEntryBlock, PrjOption.m_nNewEntryInheritBlock,
                   PrjOption.m_bbNewEntryInheritBlock);
    KeepTwoEntries(m_vChara, PrjOption.m_DefaultChara, kEntryChara, PrjOption.m_nNewEntryInheritChara,
                   PrjOption.m_bbNewEntryInheritChara);
    KeepTwoEntries(m_vItem, PrjOption.m_DefaultItem, kEntryItem, PrjOption.m_nNewEntryInheritItem,
                   PrjOption.m_bbNewEntryInheritItem);
    // The editors address all 1000 stage variables and all five ranking items.
    if (m_vVarName.Size() < kVarNameCount) m_vVarName.resize(kVarNameCount);
    if (m_vRankItem.Size() < kRankItems) m_vRankItem.resize(kRankItems, 0);
    RefreshPalette(1, parts);
}

void cEdStage::RefreshPalette(int refs, cStageSaveParts* parts)
{
    const cPaletteSizes sizes = CurrentPaletteSizes();
    ValidateEntries(m_vBlock, 0, sizes);
    ValidateEntries(m_vChara, 0, sizes);
    ValidateEntries(m_vItem, 0, sizes);
    // Validation keeps the cells consistent: not an edit the history records. Each cell's
    // checks depend on nothing but the cell, the lists and their sizes: the cells are checked
    // in any order.
    if (parts && refs) {
        ValidateParts(*parts, sizes);
    } else {
        ValidateEntries(m_vBlockLayer.UnrecordedCells(), refs, sizes);
        ValidateEntries(m_vCharaLayer.UnrecordedCells(), refs, sizes);
        ValidateEntries(m_vItemLayer.UnrecordedCells(), refs, sizes);
    }
    if (!refs) return;
    CheckEntryRefs(m_vBlock, sizes);
    CheckEntryRefs(m_vChara, sizes);
    CheckEntryRefs(m_vItem, sizes);
}

void cEdStage::ValidateParts(cStageSaveParts& parts, const cPaletteSizes& sizes)
{
    for (cVec<int32_t>& present : parts.vPresent) present = cVec<int32_t>(parts.nParts);
    const size_t partCells = (size_t)parts.nRows << m_nPitchShift;
    const size_t cells = (size_t)m_nHeight << m_nPitchShift;
    parts.lpTeam->RunAll(3 * parts.nParts, [&](size_t task) {
        const size_t layer = task / parts.nParts, part = task % parts.nParts;
        const size_t from = part * partCells, to = std::min(from + partCells, cells);
        int32_t& present = parts.vPresent[layer][part];
        if (layer == 0)
            present = ValidateForSave(m_vBlockLayer.UnrecordedCells(), from, to, sizes, m_nWidth, m_nPitch);
        else if (layer == 1)
            present = ValidateForSave(m_vCharaLayer.UnrecordedCells(), from, to, sizes, m_nWidth, m_nPitch);
        else
            present = ValidateForSave(m_vItemLayer.UnrecordedCells(), from, to, sizes, m_nWidth, m_nPitch);
    });
}

// ---- size

void cEdStage::CalcPitch(int32_t& pitch, int32_t& shift, int n)
{
    shift = 0;
    for (unsigned rest = n > 0 ? (unsigned)(n - 1) : 0u; rest; rest >>= 1) shift++;
    pitch = 1 << shift;
}

namespace {
StageResizeFault ResizeFault = nullptr;

// Default cells for a resize, built now, so that the first edits of a new stage write into
// memory already touched; 0 when memory runs out (the cells are then none).
template <class T>
int AllocBlankCells(cLayerCells<T>& cells, size_t count)
{
    try {
        if (ResizeFault && ResizeFault(count)) throw std::bad_alloc();
        cells.Vector().resize(count);
    } catch (const std::bad_alloc&) {
        cells.Release();
        return 0;
    }
    return 1;
}

// Old cell (x, y) lands at (x + dx, y + dy); cells pushed past an edge are dropped.
template <class T>
void MoveCells(cLayerCells<T>& from, int oldWidth, int oldHeight, int oldShift, cLayerCells<T>& to, int width,
               int height, int shift, int dx, int dy)
{
    for (int y = 0; y < oldHeight; y++) {
        const int ny = y + dy;
        if (ny < 0 || ny >= height) continue;
        for (int x = 0; x < oldWidth; x++) {
            const int nx = x + dx;
            if (nx < 0 || nx >= width) continue;
            const size_t src = ((size_t)y << oldShift) + (size_t)x;
            const size_t dst = ((size_t)ny << shift) + (size_t)nx;
            if (src >= from.size() || dst >= to.size()) continue;
            if (from.Get(src).m_sGraphic) to.Write(dst) = std::move(from.Write(src));
        }
    }
}
}  // namespace

StageResizeFault SetStageResizeFault(StageResizeFault fault)
{
    StageResizeFault previous = ResizeFault;
    ResizeFault = fault;
    return previous;
}

int cEdStage::SetSize(int width, int height, int hDir, int vDir)
{
    Report("SetSize In");
    if (width <= 0 || height <= 0) {
        DebugErrorBox("SetSize()で 0 を指定しました！");
        return 0;
    }
    // The new layers are made first: when memory runs out the stage keeps its size and cells.
    int32_t pitch = 0, shift = 0;
    CalcPitch(pitch, shift, width);
    const size_t cells = (size_t)pitch * (size_t)height;
    cLayerCells<cEdBlock> blocks;
    cLayerCells<cEdChara> charas;
    cLayerCells<cEdItem> items;
    if (!AllocBlankCells(blocks, cells) || !AllocBlankCells(charas, cells) || !AllocBlankCells(items, cells)) {
        Log("SetSize: no memory for %d x %d cells", width, height);
        return 0;
    }

    const int oldWidth = m_nWidth, oldHeight = m_nHeight, oldShift = m_nPitchShift;
    const int dx = hDir ? width - oldWidth : 0;
    const int dy = vDir ? height - oldHeight : 0;

    // A player whose cell the new size drops is kept in cell 0. Where it lands depends on
    // the anchor: with the right or bottom edge anchored the cells move.
    int playerX = -1, playerY = -1;
    cEdChara player;
    if (!m_vCharaLayer.empty()) {
        FindPlayer(playerX, playerY);
        if (playerX >= 0) {
            int x = playerX + dx, y = playerY + dy;
            if (x >= 0 && x < width && y >= 0 && y < height)
                playerX = -1;  // it stays on the stage with its cell
            else
                player = m_vCharaLayer.Get((size_t)CellIndex(playerX, playerY));
        }
    }

    MoveCells(m_vBlockLayer.UnrecordedCells(), oldWidth, oldHeight, oldShift, blocks, width, height, shift, dx, dy);
    MoveCells(m_vCharaLayer.UnrecordedCells(), oldWidth, oldHeight, oldShift, charas, width, height, shift, dx, dy);
    MoveCells(m_vItemLayer.UnrecordedCells(), oldWidth, oldHeight, oldShift, items, width, height, shift, dx, dy);
    if (playerX >= 0 && !charas.empty()) charas.Write(0) = player;

    // The layers change size: the steps recorded so far no longer apply.
    m_vBlockLayer.Rebuild().swap(blocks);
    m_vCharaLayer.Rebuild().swap(charas);
    m_vItemLayer.Rebuild().swap(items);
    m_nWidth = width;
    m_nHeight = height;
    m_nPixelWidth = m_nWidth * 32;
    m_nPixelHeight = m_nHeight * 32;
    m_nPitch = pitch;
    m_nPitchShift = shift;
    LowerScrollLimits();
    return 1;
}

namespace {
// The placed entries (graphic not 0) of the cells a resize drops: old cell (x, y) lands at
// (x + dx, y + dy), and those outside width x height go.
template <class T>
int CountDropped(const cLayerCells<T>& cells, int oldWidth, int oldHeight, int oldShift, int width, int height,
                 int dx, int dy)
{
    int dropped = 0;
    const size_t columnMask = ((size_t)1 << oldShift) - 1;
    cells.ForEachWritten([&](size_t i, const T& cell) {
        if (!cell.m_sGraphic) return;
        const int x = (int)(i & columnMask), y = (int)(i >> oldShift);
        if (x >= oldWidth || y >= oldHeight) return;
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || nx >= width || ny < 0 || ny >= height) dropped++;
    });
    return dropped;
}
}  // namespace

cEdStage::cResizeLoss cEdStage::ResizeLoss(int width, int height, int hDir, int vDir) const
{
    cResizeLoss loss;
    if (width <= 0 || height <= 0) return loss;
    const int dx = hDir ? width - m_nWidth : 0;
    const int dy = vDir ? height - m_nHeight : 0;
    auto drops = [&](int x, int y) { return x + dx < 0 || x + dx >= width || y + dy < 0 || y + dy >= height; };
    loss.m_nBlocks = CountDropped(m_vBlockLayer.Cells(), m_nWidth, m_nHeight, m_nPitchShift, width, height, dx, dy);
    loss.m_nCharas = CountDropped(m_vCharaLayer.Cells(), m_nWidth, m_nHeight, m_nPitchShift, width, height, dx, dy);
    loss.m_nItems = CountDropped(m_vItemLayer.Cells(), m_nWidth, m_nHeight, m_nPitchShift, width, height, dx, dy);
    int playerX = -1, playerY = -1;
    FindPlayer(playerX, playerY);
    if (playerX >= 0 && drops(playerX, playerY)) {
        // The player moves, not goes; the chara that lands in cell 0 goes in its place.
        loss.m_bPlayerMoved = 1;
        loss.m_nCharas--;
        const int x = -dx, y = -dy;
        if (x >= 0 && x < m_nWidth && y >= 0 && y < m_nHeight && m_vCharaLayer[(size_t)CellIndex(x, y)].m_sGraphic)
            loss.m_nCharas++;
    }
    return loss;
}

int cEdStage::RebuildLayers(const std::function<int()>& afterBlocks)
{
    m_nPixelWidth = m_nWidth * 32;
    m_nPixelHeight = m_nHeight * 32;
    CalcPitch(m_nPitch, m_nPitchShift, m_nWidth);
    LowerScrollLimits();
    const size_t cells = (size_t)m_nPitch * (size_t)m_nHeight;
    return GrowLayers(m_vBlockLayer.Rebuild().Vector(), m_vCharaLayer.Rebuild().Vector(), m_vItemLayer.Rebuild().Vector(),
                      cells, IsStageLoadAbandoned, afterBlocks);
}

int cEdStage::DropLayers()
{
    return Drop(m_vBlockLayer.Rebuild()) && Drop(m_vCharaLayer.Rebuild()) && Drop(m_vItemLayer.Rebuild());
}

void cEdStage::SetHitLevel(int level)
{
    m_nHitLevel = level;
    // A level below 1 would divide by zero: its values are those of level 1.
    const int b = (level > 10 && level < 20) ? level - 10 : std::max(level, 1);
    m_nLevel = b;
    m_dLevel = b;
    m_dLevelSq = (double)b * b;
    m_nLevel6 = 6 * b;
    m_dSpeedLimit = (level > 10 && level < 20) ? 60.0 : 6.0 * b;
    m_dGravityStep = m_dGravity / m_dLevelSq;
    m_dSpeedStep = m_dSpeedLimit / b;
    m_nLevel8 = 8 * b;
}

// ---- players

int cEdStage::IsCellIndex(int index) const
{
    return IsCellIndex(index, m_vCharaLayer.size());
}

int cEdStage::IsCellIndex(int index, size_t layerCells) const
{
    return (uint32_t)index < layerCells && (index & (m_nPitch - 1)) < m_nWidth;
}

void cEdStage::FindPlayer(int& x, int& y) const
{
    for (int cy = 0; cy < m_nHeight; cy++)
        for (int cx = 0; cx < m_nWidth; cx++) {
            const size_t i = (size_t)CellIndex(cx, cy);
            if (i >= m_vCharaLayer.size()) break;
            const cEdChara& c = m_vCharaLayer[i];
            if (c.IsPlacedPlayer()) {
                x = cx;
                y = cy;
                return;
            }
        }
    x = -1;
    y = -1;
}

int cEdStage::PlayerCell() const
{
    int x, y;
    FindPlayer(x, y);
    return x >= 0 ? CellIndex(x, y) : -1;
}

int cEdStage::HasPlayer() const
{
    int x, y;
    FindPlayer(x, y);
    return x >= 0;
}

int cEdStage::PlayerCount() const
{
    const cStageLayer<cEdChara>& cells = m_vCharaLayer;
    int count = 0;
    for (size_t i = 0; i < cells.size(); i++)
        if (cells[i].IsPlacedPlayer()) count++;
    return count;
}

// The cells are looked at through a const view and taken for writing only where they change,
// so the undo history records no more than that.
int cEdStage::KeepOnePlayer(cVec<int32_t>* removed)
{
    const cStageLayer<cEdChara>& cells = m_vCharaLayer;
    const int count = PlayerCount();
    if (count < 2) return 0;
    int toEmpty = count - 1, emptied = 0;
    for (int y = 0; y < m_nHeight && toEmpty; y++)
        for (int x = 0; x < m_nWidth && toEmpty; x++) {
            const size_t i = (size_t)CellIndex(x, y);
            if (!cells[i].IsPlacedPlayer()) continue;
            toEmpty--;
            cEdChara* cell = m_vCharaLayer.TryWrite(i);
            if (!cell) continue;
            cell->InitEmpty();
            emptied++;
            if (removed) removed->push_back((int32_t)i);
        }
    return emptied;
}

// 0 when the layer had no memory for the cell: the write went nowhere (TakeFailedWrites).
template <class T>
static int WriteCell(cStageLayer<T>& layer, int index, const T& entry)
{
    T* cell = layer.TryWrite((size_t)index);
    if (!cell) return 0;
    *cell = entry;
    return 1;
}

int cEdStage::TakeFailedWrites()
{
    const int blocks = m_vBlockLayer.TakeFailedWrite();
    const int charas = m_vCharaLayer.TakeFailedWrite();
    const int items = m_vItemLayer.TakeFailedWrite();
    return blocks || charas || items;
}

// Reads go through the const layer: a cell that stays as it is is not recorded by the undo
// history.
template <class T>
static int PutEntry(int index, cStageLayer<T>& layer, const T& entry)
{
    const cStageLayer<T>& cells = layer;
    if (SameCell(cells[(size_t)index], entry)) return 0;
    return WriteCell(layer, index, entry);
}

int cEdStage::PutBlock(int index, const cEdBlock& block)
{
    return IsCellIndex(index) ? PutEntry(index, m_vBlockLayer, block) : 0;
}

int cEdStage::PutItem(int index, const cEdItem& item)
{
    return IsCellIndex(index) ? PutEntry(index, m_vItemLayer, item) : 0;
}

// Every cell the put writes (the target, the displaced player's new cell, the old player's
// cell) is found and taken for writing before any of them changes: a cell whose chunk finds
// no memory leaves the layer as it was.
int cEdStage::PutChara(int index, const cEdChara& chara, int* player)
{
    if (!IsCellIndex(index)) return 0;
    const cStageLayer<cEdChara>& cells = m_vCharaLayer;
    cEdChara incoming(chara);
    // A placed chara keeps its own operation, whatever its source says.
    if ((int)incoming.m_bbInherit.size() > kCharaInheritOperation) incoming.m_bbInherit[kCharaInheritOperation] = 0;
    if (SameCell(cells[(size_t)index], incoming)) return 0;
    const bool targetPlayer = cells[(size_t)index].IsPlacedPlayer();
    const bool incomingPlayer = incoming.IsPlacedPlayer();
    // The displaced player moves to the first empty cell of the stage; with none it goes,
    // rather than overwrite another chara.
    int to = -1;
    if (targetPlayer && !incomingPlayer) {
        for (int y = 0; y < m_nHeight && to < 0; y++)
            for (int x = 0; x < m_nWidth; x++) {
                const int i = CellIndex(x, y);
                if (i != index && cells[(size_t)i].m_sGraphic == 0) {
                    to = i;
                    break;
                }
            }
    }
    // A new player replaces the old one, which becomes the blank entry.
    int old = -1;
    if (incomingPlayer && !targetPlayer) {
        const int found = player ? *player : PlayerCell();
        if (found >= 0 && found != index && IsCellIndex(found) && cells[(size_t)found].IsPlacedPlayer()) old = found;
    }
    cEdChara* target = m_vCharaLayer.TryWrite((size_t)index);
    cEdChara* moved = to >= 0 ? m_vCharaLayer.TryWrite((size_t)to) : nullptr;
    cEdChara* blanked = old >= 0 ? m_vCharaLayer.TryWrite((size_t)old) : nullptr;
    if (!target || (to >= 0 && !moved) || (old >= 0 && !blanked)) return 0;

    int result = kPutChanged;
    if (targetPlayer && !incomingPlayer) {
        if (moved) *moved = *target;
        if (player) *player = to;
        result |= kPutMovedPlayer;
    }
    if (blanked) {
        *blanked = m_vChara.empty() ? cEdChara() : m_vChara[0];
        result |= kPutMovedPlayer;
    }
    if (incomingPlayer && !targetPlayer && player) *player = index;
    *target = std::move(incoming);
    return result;
}

// ---- copies

int cBlankLayers::Make(int mask, size_t cells)
{
    m_nMask = 0;
    if (((mask & 1) && !m_Blocks.MakeBlank(cells)) || ((mask & 2) && !m_Charas.MakeBlank(cells)) ||
        ((mask & 4) && !m_Items.MakeBlank(cells))) {
        m_Blocks.Release();
        m_Charas.Release();
        m_Items.Release();
        return 0;
    }
    m_nMask = mask & 7;
    return 1;
}

void cEdStage::ResetLayers(cBlankLayers& blank)
{
    if (blank.m_nMask & 1) m_vBlockLayer.Reset(std::move(blank.m_Blocks));
    if (blank.m_nMask & 2) m_vCharaLayer.Reset(std::move(blank.m_Charas));
    if (blank.m_nMask & 4) m_vItemLayer.Reset(std::move(blank.m_Items));
    blank.m_nMask = 0;
}

int cEdStage::CopyFrom(const cEdStage& source, int empty)
{
    if (&source == this) return 1;
    // Blank cells at the copied size, so every index the size allows stays valid; made first,
    // so that a stage without the memory for them keeps everything it has.
    cBlankLayers blank;
    if (empty && !blank.Make(7, (size_t)std::max(source.m_nPitch, 0) * (size_t)std::max(source.m_nHeight, 0))) {
        Log("CopyFrom: no memory for blank cells");
        return 0;
    }
    Copy(source);
    m_vBack = source.m_vBack;
    m_vVarName = source.m_vVarName;
    m_EraseEnemy = source.m_EraseEnemy;
    m_EraseEnemyBlock = source.m_EraseEnemyBlock;
    m_EraseItem = source.m_EraseItem;
    m_ErasePlayerShot = source.m_ErasePlayerShot;
    m_EraseEnemyShot = source.m_EraseEnemyShot;
    m_vRankItem = source.m_vRankItem;
    if (!empty) return 1;
    ResetLayers(blank);
    m_vBlock.Reset(1);
    m_vChara.Reset(1);
    m_vItem.Reset(1);
    return 1;
}
