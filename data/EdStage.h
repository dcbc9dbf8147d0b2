// cEdStage: the stage being edited. Three layers of cells (blocks, charas, items) of
// pitch x height entries, the stage palette the entries are placed from, background
// layers, stage variable names and the settings the game program reads from the stage file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "base/Record.h"
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"
#include "data/EdStageParts.h"
#include "data/StageLayer.h"
#include "data/EntryRefs.h"
#include "data/EdVarName.h"

// Two empty cells are the same cell, whatever else their records hold (an empty cell is its
// graphic number 0); a present cell is the same only as an equal record.
template <class T>
bool SameCell(const T& a, const T& b)
{
    if (a.m_sGraphic == 0 || b.m_sGraphic == 0) return a.m_sGraphic == b.m_sGraphic;
    return a == b;
}

// Blank cells for the layers a clear empties, all made before any layer changes: the clear
// then empties every layer it names, or none when memory runs out. mask: 1 blocks, 2 charas,
// 4 items.
struct cBlankLayers {
    cLayerCells<cEdBlock> m_Blocks;
    cLayerCells<cEdChara> m_Charas;
    cLayerCells<cEdItem> m_Items;
    int32_t m_nMask = 0;
    // cells blank cells for each layer of mask; 0 when memory runs out (none are kept).
    [[nodiscard]] int Make(int mask, size_t cells);
};

class cWorkerTeam;

// The layers as a save takes them: in parts of whole rows that the team's workers validate
// and write side by side, and the present cells of each part, which the validation counts.
struct cStageSaveParts {
    cWorkerTeam* lpTeam = nullptr;
    int nRows = 1;       // rows of a part
    size_t nParts = 1;   // parts of a layer
    cVec<int32_t> vPresent[3];  // present cells of each part, of the block, chara and item layers
};

class cEdStage : public cRecord {
public:
    static const int kMaxSize = 512;      // width and height a file may hold
    static const int kMaxUndoCount = 9;
    static const int kMinHitLevel = 1, kMaxHitLevel = 19;
    static const int kRankItems = 5;      // score, time left, clear time, HP left, SP left
    static const int32_t kEndMark = 123456789;

    cEdStage();
    cEdStage(const cEdStage&) = delete;  // a stage is far too large to copy by accident
    cEdStage& operator=(const cEdStage&) = delete;

    void RegisterFields(int nVersion) override;
    // The stage file's content after its version (EdStageFile.cpp). Load fails on anything a
    // well-formed file cannot hold and leaves the stage half-read: its caller resets it.
    int Load(FILE* file) override;
    int Save(FILE* file) override;

    void Reset();
    void ResetIntSets();
    void ResetHeader();
    // Brings the settings, the palettes and the cells into range; with parts, as
    // RefreshPalette with parts.
    void Validate(cStageSaveParts* parts = nullptr);
    // 1, or 0 for a size of 0 or when memory for the new layers runs out: the stage then
    // keeps its size and cells. Direction 1 anchors the right (bottom) edge:
    // the stage grows or shrinks on the left (top).
    int SetSize(int width, int height, int hDir, int vDir);
    // What SetSize with these arguments would take off the stage.
    struct cResizeLoss {
        int m_nBlocks = 0;
        int m_nCharas = 0;  // the chara that a moved player replaces in cell 0 among them
        int m_nItems = 0;
        int m_bPlayerMoved = 0;  // the player's cell goes: it moves to cell 0
        int Any() const { return m_nBlocks || m_nCharas || m_nItems || m_bPlayerMoved; }
    };
    cResizeLoss ResizeLoss(int width, int height, int hDir, int vDir) const;
    static void CalcPitch(int32_t& pitch, int32_t& shift, int n);
    void SetHitLevel(int level);

    int CellIndex(int x, int y) const { return (y << m_nPitchShift) + x; }
    int IsCellIndex(int index) const;
    // The same against a layer of layerCells cells (a load reads one while another grows).
    int IsCellIndex(int index, size_t layerCells) const;
    // The cell of the player, or (-1, -1); the scan runs row by row from the top left.
    void FindPlayer(int& x, int& y) const;
    int HasPlayer() const;
    // The cell index of the player, or -1.
    int PlayerCell() const;
    // The one way the drawing tools put an entry into a cell; 1 when the cell changed. A
    // cell that already holds the entry (SameCell) is not written. A chara goes by the
    // player rules: at most one player, a displaced player moves to the first free cell. An
    // index outside the stage changes nothing.
    int PutBlock(int index, const cEdBlock& block);
    // player, when given, holds the cell of the player (-1 none) and is kept up to date, so
    // a run of puts (a fill) finds the player without scanning the layer. kPutChanged when
    // the cell changed, with kPutMovedPlayer when the put moved or emptied a player: the one
    // in the cell, or the old one of a new player.
    enum { kPutChanged = 1, kPutMovedPlayer = 2 };
    int PutChara(int index, const cEdChara& chara, int* player = nullptr);
    int PutItem(int index, const cEdItem& item);
    int PutCharaAt(int x, int y, const cEdChara& chara) { return PutChara(CellIndex(x, y), chara); }
    // The placed players of the layer.
    int PlayerCount() const;
    // Empties every player but the last in scan order; the number emptied. removed, when
    // given, receives the cell index of each in scan order.
    int KeepOnePlayer(cVec<int32_t>* removed = nullptr);
    // 1 when a write into a layer since the last call found no memory for its cells: the
    // write went nowhere and the cell reads as before.
    int TakeFailedWrites();

    // Validates every entry; with refs set, checks their palette references too. With parts
    // (and refs), the pass over the layers also resolves the inheritance of each present cell
    // and counts the present cells of each part, as a save needs them; the parts' team runs it.
    void RefreshPalette(int refs, cStageSaveParts* parts = nullptr);
    // After the common palette changed: palette entries taking from it, then placed entries
    // taking from it, then placed entries taking from the stage palette.
    template <class T>
    void ApplyInheritAll();
    template <class T>
    void ApplyStageInherit();
    // The layers of blank's mask take its cells: a clear when the count stays, which an open
    // undo step records whole.
    void ResetLayers(cBlankLayers& blank);
    // Copies the settings (registered fields, name, backgrounds, variable names, removal
    // rules, ranking items); with empty set, this stage's cells become blank and its palette
    // lists one blank entry each. Cells and palette entries are never copied. 0 when memory
    // for the blank cells runs out: this stage is then left as it was.
    [[nodiscard]] int CopyFrom(const cEdStage& source, int empty);

    // Stage palette files (StagePalette.cpp).
    int LoadPalette(const char* path, int stripCR);
    int SavePalette(const char* path);

    cStr m_strName;
    // The cells; written through their non-const access, which the undo history records.
    cStageLayer<cEdBlock> m_vBlockLayer;
    cStageLayer<cEdChara> m_vCharaLayer;
    cStageLayer<cEdItem> m_vItemLayer;
    cVec<cEdBlock> m_vBlock;  // stage palette; entry 0 is the blank entry
    cVec<cEdChara> m_vChara;
    cVec<cEdItem> m_vItem;
    cVec<cEdStageBack> m_vBack;
    cVec<cEdVarName> m_vVarName;
    int32_t m_nWidth = 0;
    int32_t m_nPitch = 0;
    int32_t m_nPitchShift = 0;
    int32_t m_nHeight = 0;
    int32_t m_bScrollMinX = 0;
    int32_t m_bScrollMaxX = 0;
    int32_t m_bScrollMinY = 0;
    int32_t m_bScrollMaxY = 0;
    int32_t m_nScrollMinX = 0;
    int32_t m_nScrollMaxX = 0;
    int32_t m_nScrollMinY = 0;
    int32_t m_nScrollMaxY = 0;
    int32_t m_nFrameRate = 0;
    int32_t m_bTimeLimit = 0;
    int32_t m_nTimeLimit = 0;
    int32_t m_nWarningTime = 0;
    int32_t m_nScrollKindX = 0;  // 0 follow the player, 1 auto-scroll
    int32_t m_nScrollKindY = 0;
    int32_t m_nAutoScrollX = 0;
    int32_t m_nAutoScrollY = 0;
    double m_dGravity = 0.0;
    int32_t m_nHitLevel = 0;
    int32_t m_nHitPrecision = 0;
    int32_t m_nBgm = 0;  // Database.m_vBgm, 0 none
    int32_t m_bBgmLoop = 0;
    int32_t m_bBgmKeep = 0;
    int32_t m_bUseZ = 0;
    int32_t m_bStockLoad = 0;
    int32_t m_bStockSave = 0;
    int32_t m_bSkipClearKey = 0;
    int32_t m_bStatusWindow = 0;
    int32_t m_bShowStageNo = 0;
    int32_t m_bShowReady = 0;
    int32_t m_bShowClear = 0;
    int32_t m_bShowGameOver = 0;
    cVec<int32_t> m_vRankItem;
    cEdStageIntSet m_EraseEnemy;
    cEdStageIntSet m_EraseEnemyBlock;
    cEdStageIntSet m_EraseItem;
    cEdStageIntSet m_ErasePlayerShot;
    cEdStageIntSet m_EraseEnemyShot;
    // Hit boxes: widths and heights in pixels; a position 0 centres, 1 aligns to the bottom.
    int32_t m_nBoxPlayerWalkVsBlockW = 0, m_nBoxPlayerWalkVsBlockH = 0;
    int32_t m_nBoxPlayerFlyVsBlockW = 0, m_nBoxPlayerFlyVsBlockH = 0;
    int32_t m_nBoxPlayerWalkVsCharaW = 0, m_nBoxPlayerWalkVsCharaH = 0;
    int32_t m_nBoxPlayerFlyVsCharaW = 0, m_nBoxPlayerFlyVsCharaH = 0;
    int32_t m_nBoxPlayerVsShotW = 0, m_nBoxPlayerVsShotH = 0;
    int32_t m_nBoxPlayerVsItemW = 0, m_nBoxPlayerVsItemH = 0;
    int32_t m_nBoxPlayerWalkVsBlockPos = 0, m_nBoxPlayerFlyVsBlockPos = 0;
    int32_t m_nBoxPlayerWalkVsCharaPos = 0, m_nBoxPlayerFlyVsCharaPos = 0;
    int32_t m_nBoxShowVsBlock = 0, m_nBoxShowVsChara = 0, m_nBoxShowVsShot = 0, m_nBoxShowVsItem = 0;
    int32_t m_nBoxColorVsBlock = 0, m_nBoxColorVsChara = 0, m_nBoxColorVsShot = 0, m_nBoxColorVsItem = 0;
    int32_t m_nBoxEnemyWalkVsBlockW = 0, m_nBoxEnemyWalkVsBlockH = 0;
    int32_t m_nBoxEnemyFlyVsBlockW = 0, m_nBoxEnemyFlyVsBlockH = 0;
    int32_t m_nBoxEnemyWalkVsCharaW = 0, m_nBoxEnemyWalkVsCharaH = 0;
    int32_t m_nBoxEnemyFlyVsCharaW = 0, m_nBoxEnemyFlyVsCharaH = 0;
    int32_t m_nBoxEnemyVsShotW = 0, m_nBoxEnemyVsShotH = 0;
    int32_t m_nBoxEnemyWalkVsBlockPos = 0, m_nBoxEnemyFlyVsBlockPos = 0;
    int32_t m_nBoxEnemyWalkVsCharaPos = 0, m_nBoxEnemyFlyVsCharaPos = 0;
    int32_t m_nBoxItemVsCharaW = 0, m_nBoxItemVsCharaH = 0;
    int32_t m_nBoxPlayerShotVsCharaW = 0, m_nBoxPlayerShotVsCharaH = 0;
    int32_t m_nBoxPlayerShotVsShotW = 0, m_nBoxPlayerShotVsShotH = 0;
    int32_t m_nBoxEnemyShotVsCharaW = 0, m_nBoxEnemyShotVsCharaH = 0;
    int32_t m_nBoxEnemyShotVsShotW = 0, m_nBoxEnemyShotVsShotH = 0;
    int32_t m_nUndoCount = 0;
    int32_t m_nWheelDir = 0;     // not stored
    cStr m_strLoadPath;          // not stored: the path LoadStageFile is reading
    int32_t m_bLoadLatest = 0;   // not stored
    int32_t m_bLoaded = 0;       // not stored: set by the loading worker on success
    int32_t m_nPixelWidth = 0;
    int32_t m_nPixelHeight = 0;
    int32_t m_nLevel6 = 0;       // not stored
    int32_t m_nLevel = 0;
    double m_dLevel = 0.0;
    double m_dLevelSq = 0.0;
    double m_dSpeedLimit = 0.0;
    double m_dGravityStep = 0.0;
    double m_dSpeedStep = 0.0;
    int32_t m_nLevel8 = 0;
    int32_t m_bNoOffscreenDamage = 0;
    int32_t m_nPlayerSameImmune = 0;
    int32_t m_nPlayerImmune = 0;
    int32_t m_nEnemySameImmune = 0;
    int32_t m_nEnemyImmune = 0;

private:
    void LowerScrollLimits();
    // Blank layers of pitch x height cells for the stage's width and height (pixel sizes
    // and pitch follow); 0 when the loading worker gave up half way or memory ran out. With
    // afterBlocks, as GrowLayers (data/LayerGrowth.h).
    int RebuildLayers(const std::function<int()>& afterBlocks = nullptr);
    int DropLayers();
    // File form helpers (EdStageFile.cpp).
    void Migrate(int fileVersion);
    // A stored setting outside lowest..highest is brought in, with a line in the main log.
    static void ClampSetting(int32_t& value, int lowest, int highest, const char* what);
    template <class T>
    int LoadLayer(cLayerCells<T>& layer, FILE* file);
    void ValidateParts(cStageSaveParts& parts, const cPaletteSizes& sizes);
    int SaveLayers(const cStageSaveParts& parts, FILE* file);
    template <class T>
    int SaveRows(cLayerCells<T>& layer, int fromRow, int toRow, int32_t itemsBefore, FILE* file);
    // The three palette lists as stored, then resolved and validated once all are there.
    static int ReadPaletteLists(FILE* file, cVec<cEdBlock>& blocks, cVec<cEdChara>& charas, cVec<cEdItem>& items);
    void ApplyPaletteLists();
    static void SetHeldItem(cEdBlock&, int32_t) {}
    static void SetHeldItem(cEdItem&, int32_t) {}
    static void SetHeldItem(cEdChara& chara, int32_t itemPosition);

    // The layer and the palette list of an entry type, for the templates above.
    cStageLayer<cEdBlock>& Layer(const cEdBlock*) { return m_vBlockLayer; }
    cStageLayer<cEdChara>& Layer(const cEdChara*) { return m_vCharaLayer; }
    cStageLayer<cEdItem>& Layer(const cEdItem*) { return m_vItemLayer; }
    cVec<cEdBlock>& Palette(const cEdBlock*) { return m_vBlock; }
    cVec<cEdChara>& Palette(const cEdChara*) { return m_vChara; }
    cVec<cEdItem>& Palette(const cEdItem*) { return m_vItem; }
};

// Tests make a resize run out of memory: the fault is asked before each layer of `cells`
// entries is made and a non-zero answer fails it. Returns the previous one (null: none).
typedef int (*StageResizeFault)(size_t cells);
StageResizeFault SetStageResizeFault(StageResizeFault fault);

// The one stage of the editor; its palette lists are the stage palette entries refer to.
extern cEdStage Stage;

// Inheritance follows the palettes: not an edit of the cells.
template <class T>
void cEdStage::ApplyInheritAll()
{
    cVec<T>& palette = Palette((const T*)nullptr);
    for (size_t i = 0; i < palette.size(); i++)
        if (palette[i].m_sGraphic && palette[i].m_cInheritKind == kPaletteCommon) palette[i].ApplyInherit();
    Layer((const T*)nullptr).UnrecordedCells().ForEachWritten([](size_t, T& cell) {
        if (cell.m_sGraphic && cell.m_cInheritKind == kPaletteCommon) cell.ApplyInherit();
    });
    ApplyStageInherit<T>();
}

template <class T>
void cEdStage::ApplyStageInherit()
{
    Layer((const T*)nullptr).UnrecordedCells().ForEachWritten([](size_t, T& cell) {
        if (cell.m_sGraphic && cell.m_cInheritKind == kPaletteStage) cell.ApplyInherit();
    });
}
