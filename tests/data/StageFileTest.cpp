// Stage files: the current layout byte for byte, files of older versions, hostile files,
// the threaded load with its quit, and take-latest.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "base/Thread.h"
#include "data/BlankCells.h"
#include "data/Database.h"
#include "data/LayerGrowth.h"
#include "data/PrjOption.h"
#include "data/ProjectLoad.h"
#include "data/StageFile.h"
#include "tests/data/StageCells.h"
#include "tests/data/StageFileBytes.h"
#include "tests/support/ScriptedPrompts.h"

using namespace stagefile;

namespace {
class StageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFileVersion(kCurrentDataVersion, 0);
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\stg4", nullptr);
        CreateDirectoryA("data\\work", nullptr);
        m_SavedBgm = Database.m_vBgm;
        Stage.Reset();
    }
    void TearDown() override
    {
        FileVersion = kCurrentDataVersion;
        Database.m_vBgm = m_SavedBgm;
        Stage.Reset();
    }
    // An empty stage of the largest size, whose cells take long enough to build that a
    // quit arrives while the worker is at them.
    static const char* WriteBigStage()
    {
        cParts p;
        p.header[hWidth] = 512;
        p.header[hPitch] = 512;
        p.header[hShift] = 9;
        p.header[hHeight] = 512;
        const char* path = "data\\stg4\\big.stg4_772";
        return WriteAll(path, p.Build()) ? path : nullptr;
    }
    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
    cVec<cEdBgm> m_SavedBgm;
};

// A placed entry as the file holds it: its cell, and for a chara its held item.
template <class T>
cBytes Cell(int index, T entry, int x, int y)
{
    entry.m_sCellX = (int16_t)x;
    entry.m_sCellY = (int16_t)y;
    return cBytes().I32(index).Append(Raw(EntryBytes(entry)));
}

cBytes CharaCell(int index, cEdChara entry, int x, int y, int held)
{
    entry.m_nHeldItem = held;
    return Cell(index, entry, x, y);
}

int LoadStage(const cBytes& file)
{
    return recfile::LoadWhole(Stage, file);
}

// A small valid stage (4 x 2, pitch 4) with a cell in every layer and three variable names:
// short enough to cut at every byte.
cParts SmallStage()
{
    Stage.Reset();
    Stage.Validate();
    cParts p;
    p.header[hWidth] = 4;
    p.header[hPitch] = 4;
    p.header[hShift] = 2;
    p.header[hHeight] = 2;
    p.header[hPixelWidth] = 128;
    p.header[hPixelHeight] = 64;
    p.palettes = cBytes().Append(ListBytes(Stage.m_vBlock)).Append(ListBytes(Stage.m_vChara)).Append(ListBytes(Stage.m_vItem));
    p.layers[0] = cBytes().I32(1).Append(Cell(1, Block(5), 1, 0));
    p.layers[1] = cBytes().I32(1).Append(CharaCell(6, Chara(3, 1), 2, 1, 1));
    p.layers[2] = cBytes().I32(2).Append(Cell(0, Item(2), 0, 0)).Append(Cell(6, Item(4), 2, 1));
    p.backs = cBytes().I32(2).Append(Back(772, 1, 16, 0.1, "")).Append(Back(772, 0, 20, 0.5, "bmp\\back\\sky.bmp"));
    return p;
}
}  // namespace

TEST_F(StageFileTest, AResetStageWritesTheCurrentLayoutByteForByte)
{
    Stage.Validate();
    cParts p;
    p.palettes = cBytes().Append(ListBytes(Stage.m_vBlock)).Append(ListBytes(Stage.m_vChara)).Append(ListBytes(Stage.m_vItem));
    p.names = VarNames(1000);
    Stage.Reset();
    EXPECT_SAME_BYTES(p.Build(), recfile::SaveWhole(Stage));
    const Bytes saved = ReadAll("whole.bin");
    ASSERT_GT(saved.size(), 8u);
    EXPECT_EQ(98, saved[4]);  // F
    EXPECT_EQ(0x15, saved[saved.size() - 4]);
    EXPECT_EQ(0x07, saved[saved.size() - 1]);
    EXPECT_EQ(2, Stage.m_vBlock.Size());  // validated before writing
}

TEST_F(StageFileTest, CellsAreWrittenSparselyInCellOrderWithTheirHeldItems)
{
    Stage.Validate();
    const cVec<cEdBlock> blocks = Stage.m_vBlock;
    Stage.m_vBlockLayer[(size_t)Stage.CellIndex(3, 2)] = Block(9);
    Stage.m_vBlockLayer[(size_t)Stage.CellIndex(0, 3)] = Block(8);
    cEdChara holder = Chara(3, 1);
    holder.m_bHoldItem = 1;
    cEdChara notHolding = Chara(6, 1);
    notHolding.m_bHoldItem = 0;
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(5, 1)] = holder;
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(1, 0)] = Chara(4, 0);  // the player on an item
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(7, 1)] = notHolding;
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(8, 1)] = holder;        // no item under it
    Stage.m_vItemLayer[0] = Item(1);
    Stage.m_vItemLayer[(size_t)Stage.CellIndex(1, 0)] = Item(2);
    Stage.m_vItemLayer[(size_t)Stage.CellIndex(5, 1)] = Item(3);
    Stage.m_vItemLayer[(size_t)Stage.CellIndex(7, 1)] = Item(5);
    const Bytes saved = recfile::SaveWhole(Stage);

    cParts p;
    p.palettes = cBytes().Append(ListBytes(blocks)).Append(ListBytes(Stage.m_vChara)).Append(ListBytes(Stage.m_vItem));
    p.names = VarNames(1000);
    p.layers[0] = cBytes().I32(2).Append(Cell(67, Block(9), 3, 2)).Append(Cell(96, Block(8), 0, 3));
    p.layers[1] = cBytes().I32(4)
                      .Append(CharaCell(1, Chara(4, 0), 1, 0, -1))
                      .Append(CharaCell(37, holder, 5, 1, 2))
                      .Append(CharaCell(39, notHolding, 7, 1, -1))
                      .Append(CharaCell(40, holder, 8, 1, -1));
    p.layers[2] = cBytes().I32(4).Append(Cell(0, Item(1), 0, 0)).Append(Cell(1, Item(2), 1, 0))
                      .Append(Cell(37, Item(3), 5, 1)).Append(Cell(39, Item(5), 7, 1));
    EXPECT_SAME_BYTES(p.Build(), saved);
    EXPECT_EQ(3, Stage.m_vBlockLayer[67].m_sCellX);
    EXPECT_EQ(2, Stage.m_vBlockLayer[67].m_sCellY);
    EXPECT_EQ(2, Stage.m_vCharaLayer[37].m_nHeldItem);
}

TEST_F(StageFileTest, TheCurrentLayoutRoundTrips)
{
    Database.m_vBgm.Reset(3);
    Stage.SetSize(40, 20, 0, 0);
    Stage.m_strName = "はじまりの森";
    Stage.m_nBgm = 2;
    Stage.m_dGravity = 0.7;
    Stage.SetHitLevel(15);
    Stage.m_nUndoCount = 9;
    Stage.m_EraseItem.Set(1, 0, 1, 0, 3, 4, 5, 6);
    Stage.m_vBack.Reset(2);
    Stage.m_vBack[1].m_strImage = "bmp\\back\\sky.bmp";
    Stage.m_vBack[1].m_dBackValue2 = 2.5;
    Stage.m_vVarName[999].m_strName = "最後";
    Stage.m_vBlockLayer[(size_t)Stage.CellIndex(39, 19)] = Block(7);
    Stage.m_vCharaLayer[(size_t)Stage.CellIndex(2, 3)] = Chara(5, 0);
    Stage.m_vItemLayer[(size_t)Stage.CellIndex(0, 19)] = Item(6);
    const Bytes first = recfile::SaveWhole(Stage);
    Stage.Reset();
    ASSERT_EQ(1, LoadStage(Raw(first)));
    EXPECT_EQ(40, Stage.m_nWidth);
    EXPECT_EQ(64, Stage.m_nPitch);
    EXPECT_EQ(cStr("はじまりの森"), Stage.m_strName);
    EXPECT_EQ(2, Stage.m_nBgm);
    EXPECT_EQ(5, Stage.m_nLevel);
    EXPECT_EQ(9, Stage.m_nUndoCount);
    EXPECT_EQ(6, Stage.m_EraseItem.m_nBottom);
    EXPECT_DOUBLE_EQ(2.5, Stage.m_vBack[1].m_dBackValue2);
    EXPECT_EQ(cStr("最後"), Stage.m_vVarName[999].m_strName);
    EXPECT_EQ(7, Stage.m_vBlockLayer[(size_t)Stage.CellIndex(39, 19)].m_sGraphic);
    EXPECT_EQ(1, Stage.HasPlayer());
    EXPECT_SAME_BYTES(first, recfile::SaveWhole(Stage));
}

namespace {
// Every cell of the three layers emptied: as blank cells, or as default cells built into a
// vector, the form a clear once left.
void ClearLayers(bool blank)
{
    ASSERT_EQ(1, Stage.m_vBlockLayer.Reset(Stage.m_vBlockLayer.Size()));
    ASSERT_EQ(1, Stage.m_vCharaLayer.Reset(Stage.m_vCharaLayer.Size()));
    ASSERT_EQ(1, Stage.m_vItemLayer.Reset(Stage.m_vItemLayer.Size()));
    if (blank) return;
    Stage.m_vBlockLayer.Unrecorded();
    Stage.m_vCharaLayer.Unrecorded();
    Stage.m_vItemLayer.Unrecorded();
}

// The present cells of a layer as (index, graphic).
template <class T>
std::vector<std::pair<int, int>> Present(const cStageLayer<T>& layer)
{
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < layer.size(); i++)
        if (layer.Get(i).m_sGraphic) out.push_back({(int)i, layer.Get(i).m_sGraphic});
    return out;
}
}  // namespace

// Cells placed after a clear save the same file whether the clear left blank cells or default
// ones, held items included; the save builds no chunk of the blank cells.
TEST_F(StageFileTest, CellsPlacedAfterAClearSaveAsOverDefaultCells)
{
    // 32 wide, the pitch: the last cell index is a cell of the stage. Three chunks of cells.
    const size_t last = 32 * 20 - 1, onItem = 12 * 32 + 5, noItem = 19 * 32;
    cEdChara holder = Chara(3, 1);
    holder.m_bHoldItem = 1;
    Bytes saved[2];
    for (bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blank cells" : "default cells");
        Stage.Reset();
        ASSERT_EQ(1, Stage.SetSize(32, 20, 0, 0));
        for (size_t i = 0; i < Stage.m_vBlockLayer.size(); i++) {
            Stage.m_vBlockLayer[i] = Block(2);
            Stage.m_vCharaLayer[i] = holder;
            Stage.m_vItemLayer[i] = Item(4);
        }
        ClearLayers(blank);
        ASSERT_EQ(blank, (bool)Stage.m_vItemLayer.IsBlank());
        Stage.m_vBlockLayer[0] = Block(9);
        Stage.m_vBlockLayer[last] = Block(8);
        Stage.m_vItemLayer[35] = Item(1);
        Stage.m_vItemLayer[onItem] = Item(2);
        Stage.m_vCharaLayer[onItem] = holder;
        Stage.m_vItemLayer[last] = Item(3);
        Stage.m_vCharaLayer[last] = holder;
        Stage.m_vCharaLayer[noItem] = holder;
        saved[blank] = recfile::SaveWhole(Stage);
        EXPECT_EQ(1, Stage.m_vCharaLayer.Get(onItem).m_nHeldItem);
        EXPECT_EQ(2, Stage.m_vCharaLayer.Get(last).m_nHeldItem);
        EXPECT_EQ(-1, Stage.m_vCharaLayer.Get(noItem).m_nHeldItem);
        EXPECT_EQ(8, Stage.m_vBlockLayer.Get(last).m_sGraphic);
        if (!blank) continue;
        EXPECT_TRUE(Stage.m_vBlockLayer.IsBlank());
        EXPECT_TRUE(Stage.m_vCharaLayer.IsBlank());
        EXPECT_TRUE(Stage.m_vItemLayer.IsBlank());
        EXPECT_EQ(2u, Stage.m_vBlockLayer.Cells().BuiltChunks());
        EXPECT_EQ(2u, Stage.m_vCharaLayer.Cells().BuiltChunks());
        EXPECT_EQ(3u, Stage.m_vItemLayer.Cells().BuiltChunks());
    }
    EXPECT_SAME_BYTES(saved[0], saved[1]);
}

// A load over blank layers keeps the file's cells alone, where the file puts them, whether
// the layers were larger than the file's or of its size.
TEST_F(StageFileTest, ALoadOverBlankLayersKeepsTheFilesCellsAlone)
{
    const cBytes file = SmallStage().Build();
    for (int width : {40, 4}) {
        SCOPED_TRACE(width);
        Stage.Reset();
        ASSERT_EQ(1, Stage.SetSize(width, width == 4 ? 2 : 20, 0, 0));
        ClearLayers(true);
        for (size_t i : {(size_t)1, (size_t)2, (size_t)7, Stage.m_vBlockLayer.size() - 1}) {
            Stage.m_vBlockLayer[i] = Block(7);
            Stage.m_vCharaLayer[i] = Chara(7, 1);
            Stage.m_vItemLayer[i] = Item(7);
        }
        ASSERT_EQ(1, LoadStage(file));
        ASSERT_EQ(8, Stage.m_vBlockLayer.Size());
        EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 5}}), Present(Stage.m_vBlockLayer));
        EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 3}}), Present(Stage.m_vCharaLayer));
        EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 2}, {6, 4}}), Present(Stage.m_vItemLayer));
        EXPECT_EQ(1, Stage.m_vCharaLayer.Get(6).m_nHeldItem);
    }
}

// The save resolves the cells' inheritance before it writes a layer: an item whose graphic its
// source empties is neither written, nor counted, nor counted among the items before a
// chara's held one.
TEST_F(StageFileTest, ACellItsInheritanceEmptiesAtTheSaveIsNeitherWrittenNorCounted)
{
    ASSERT_EQ(1, LoadStage(SmallStage().Build()));
    ASSERT_LE(2u, Stage.m_vItem.size());
    Stage.m_vItem[1].m_sGraphic = 0;
    cEdItem emptied = Item(2);
    emptied.m_cInheritKind = kPaletteStage;
    emptied.m_sInheritIndex = 1;
    emptied.m_bbInherit[4] = 1;  // the graphic
    Stage.m_vItemLayer[0] = emptied;
    const Bytes saved = recfile::SaveWhole(Stage);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 4}}), Present(Stage.m_vItemLayer));
    EXPECT_EQ(0, Stage.m_vCharaLayer.Get(6).m_nHeldItem);

    Stage.Reset();
    ASSERT_EQ(1, recfile::LoadWhole(Stage, saved));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 5}}), Present(Stage.m_vBlockLayer));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 3}}), Present(Stage.m_vCharaLayer));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 4}}), Present(Stage.m_vItemLayer));
    EXPECT_EQ(0, Stage.m_vCharaLayer.Get(6).m_nHeldItem);
}

// The block layer is read while workers still build the chara and item layers of a stage that
// large: a cell past the layer fails the load there, and the next load reads its file whole.
TEST_F(StageFileTest, ACellPastTheBlockLayerOfALargeStageFailsTheLoadWhileTheOtherLayersGrow)
{
    const int size = 64;
    ASSERT_LE(kWorkerGrowthCells, (size_t)(size * size));
    for (int past : {1, 0}) {
        SCOPED_TRACE(past);
        cParts p;
        p.header[hWidth] = size;
        p.header[hPitch] = size;
        p.header[hShift] = 6;
        p.header[hHeight] = size;
        const int last = past ? size * size : size * size - 1;
        p.layers[0] = cBytes().I32(2).Append(Cell(5, Block(5), 5, 0)).Append(Cell(last, Block(6), size - 1, size - 1));
        p.layers[1] = cBytes().I32(1).Append(CharaCell(70, Chara(3, 1), 6, 1, -1));
        EXPECT_EQ(past ? 0 : 1, LoadStage(p.Build()));
        if (past) continue;
        EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 5}, {last, 6}}), Present(Stage.m_vBlockLayer));
        EXPECT_EQ((std::vector<std::pair<int, int>>{{70, 3}}), Present(Stage.m_vCharaLayer));
        EXPECT_EQ((size_t)(size * size), Stage.m_vItemLayer.size());
    }
}

// A stage large enough for the save's workers, which write it in parts of 40 rows: the cells
// of every part in their order, each chara naming its held item by the present items of all
// the rows before it, and the counts of the cells the inheritance leaves.
TEST_F(StageFileTest, ALargeStageIsSavedInPartsAsAWhole)
{
    const int size = 100;  // pitch 128
    ASSERT_LE(kWorkerGrowthCells, (size_t)(size * size));
    auto at = [](int x, int y) { return y * 128 + x; };
    Stage.Validate();
    cParts p;
    p.header[hWidth] = size;
    p.header[hPitch] = 128;
    p.header[hShift] = 7;
    p.header[hHeight] = size;
    p.header[hPixelWidth] = size * 32;
    p.header[hPixelHeight] = size * 32;
    p.palettes = cBytes().Append(ListBytes(Stage.m_vBlock)).Append(ListBytes(Stage.m_vChara)).Append(ListBytes(Stage.m_vItem));
    p.names = VarNames(1000);
    cEdChara holder = Chara(3, 1);
    holder.m_bHoldItem = 1;
    p.layers[0] = cBytes().I32(4)
                      .Append(Cell(at(0, 0), Block(5), 0, 0))
                      .Append(Cell(at(99, 39), Block(6), 99, 39))
                      .Append(Cell(at(0, 40), Block(7), 0, 40))
                      .Append(Cell(at(50, 99), Block(8), 50, 99));
    p.layers[1] = cBytes().I32(4)
                      .Append(CharaCell(at(3, 3), holder, 3, 3, -1))
                      .Append(CharaCell(at(5, 39), holder, 5, 39, 1))
                      .Append(CharaCell(at(6, 40), holder, 6, 40, 2))
                      .Append(CharaCell(at(99, 99), holder, 99, 99, 4));
    p.layers[2] = cBytes().I32(5)
                      .Append(Cell(at(1, 0), Item(1), 1, 0))
                      .Append(Cell(at(5, 39), Item(2), 5, 39))
                      .Append(Cell(at(6, 40), Item(3), 6, 40))
                      .Append(Cell(at(7, 81), Item(4), 7, 81))
                      .Append(Cell(at(99, 99), Item(5), 99, 99));
    const cBytes file = p.Build();
    ASSERT_EQ(1, LoadStage(file));
    EXPECT_SAME_BYTES(file, recfile::SaveWhole(Stage));

    // The first part's item goes at the save: every later holder names one item fewer.
    Stage.m_vItem[1].m_sGraphic = 0;
    cEdItem emptied = Item(1);
    emptied.m_cInheritKind = kPaletteStage;
    emptied.m_sInheritIndex = 1;
    emptied.m_bbInherit[4] = 1;  // the graphic
    Stage.m_vItemLayer[(size_t)at(1, 0)] = emptied;
    const Bytes saved = recfile::SaveWhole(Stage);
    EXPECT_EQ(0, Stage.m_vCharaLayer.Get((size_t)at(5, 39)).m_nHeldItem);
    EXPECT_EQ(1, Stage.m_vCharaLayer.Get((size_t)at(6, 40)).m_nHeldItem);
    EXPECT_EQ(3, Stage.m_vCharaLayer.Get((size_t)at(99, 99)).m_nHeldItem);
    Stage.Reset();
    ASSERT_EQ(1, recfile::LoadWhole(Stage, saved));
    EXPECT_EQ(4u, Present(Stage.m_vItemLayer).size());
    EXPECT_EQ(3, Stage.m_vCharaLayer.Get((size_t)at(99, 99)).m_nHeldItem);
}

// 65 wide (pitch 128): parts of 63 rows, whose ends fall inside chunks of blank cells. Cells on
// both sides of each end save the same from blank cells as from default cells.
TEST_F(StageFileTest, PartsEndingInsideAChunkOfBlankCellsSaveAsDefaultCells)
{
    auto at = [](int x, int y) { return (size_t)(y * 128 + x); };
    cEdChara holder = Chara(3, 1);
    holder.m_bHoldItem = 1;
    Bytes saved[2];
    for (bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blank cells" : "default cells");
        Stage.Reset();
        ASSERT_EQ(1, Stage.SetSize(65, 130, 0, 0));
        ClearLayers(blank);
        for (int y : {62, 63, 125, 126, 129}) {
            Stage.m_vBlockLayer[at(64, y)] = Block(y % 7 + 1);
            Stage.m_vItemLayer[at(0, y)] = Item(y % 5 + 1);
            Stage.m_vCharaLayer[at(0, y)] = holder;
        }
        saved[blank] = recfile::SaveWhole(Stage);
        EXPECT_EQ(0, Stage.m_vCharaLayer.Get(at(0, 62)).m_nHeldItem);
        EXPECT_EQ(1, Stage.m_vCharaLayer.Get(at(0, 63)).m_nHeldItem);
        EXPECT_EQ(4, Stage.m_vCharaLayer.Get(at(0, 129)).m_nHeldItem);
        EXPECT_EQ(blank, (bool)Stage.m_vItemLayer.IsBlank());
    }
    EXPECT_SAME_BYTES(saved[0], saved[1]);
    Stage.Reset();
    ASSERT_EQ(1, recfile::LoadWhole(Stage, saved[1]));
    EXPECT_EQ(5u, Present(Stage.m_vBlockLayer).size());
    EXPECT_EQ(5u, Present(Stage.m_vItemLayer).size());
    EXPECT_EQ(5u, Present(Stage.m_vCharaLayer).size());
}

// Older files: the fields and parts their version holds, then the migration steps.
TEST_F(StageFileTest, AVersion150FileIsMigrated)
{
    std::vector<double> h = ResetHeader();
    h[hPlayerWalkVsCharaW] = 14;
    h[hPlayerWalkVsCharaH] = 22;
    h[hEnemyWalkVsCharaW] = 10;
    h[hEnemyWalkVsCharaH] = 20;
    cParts p;
    p.version = 150;
    p.header = h;
    p.rank = cBytes().I32(3).I32s({1, 1, 1});
    p.rules = ResetIntSets(150);
    p.backs = cBytes().I32(1).Append(Back(150, 0, 30, 0.25, "bmp\\back\\old.bmp"));
    p.names = VarNames(10, "旧");
    p.endMark = false;
    ASSERT_EQ(1, LoadStage(p.Build()));
    EXPECT_EQ(14, Stage.m_nBoxPlayerFlyVsCharaW);
    EXPECT_EQ(22, Stage.m_nBoxPlayerFlyVsCharaH);
    EXPECT_EQ(10, Stage.m_nBoxEnemyFlyVsCharaW);
    EXPECT_EQ(20, Stage.m_nBoxEnemyFlyVsCharaH);
    EXPECT_EQ(0, Stage.m_nBoxPlayerWalkVsCharaPos);
    EXPECT_EQ(0, Stage.m_nBoxEnemyFlyVsCharaPos);
    EXPECT_EQ(1, Stage.m_bBgmLoop);
    EXPECT_EQ(cVec<int32_t>({1, 1, 1, 0, 0}), Stage.m_vRankItem);
    EXPECT_EQ(1, Stage.m_bStatusWindow);
    EXPECT_EQ(0, Stage.m_bSkipClearKey);
    EXPECT_EQ(0, Stage.m_bShowReady);
    EXPECT_EQ(30, Stage.m_nBoxEnemyWalkVsBlockH);
    EXPECT_EQ(5, Stage.m_nBoxColorVsBlock);
    EXPECT_EQ(1, Stage.m_nBoxEnemyFlyVsBlockPos);
    EXPECT_EQ(1000, Stage.m_vVarName.Size());
    EXPECT_EQ(cStr("旧"), Stage.m_vVarName[0].m_strName);
    ASSERT_EQ(1, Stage.m_vBack.Size());
    EXPECT_EQ(30, Stage.m_vBack[0].m_nColor);
    EXPECT_DOUBLE_EQ(0.25, Stage.m_vBack[0].m_dScrollX);
    EXPECT_EQ(2, Stage.m_vBlock.Size());  // validated
}

TEST_F(StageFileTest, EndMarksAndOlderLayoutsByVersion)
{
    struct Case {
        int version;
        bool endMark;
        int names;
        int wantReady, wantBgmKeep, wantStatus;
    } cases[] = {
        {100, false, 5, 0, 0, 1},  {172, false, 5, 0, 0, 1}, {173, true, 5, 0, 0, 1},
        {200, true, 5, 0, 0, 0},   {225, true, 5, 1, 0, 0},  {754, true, 1000, 1, 0, 0},
        {772, true, 1000, 1, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<double> h = ResetHeader();
        h[hShowReady] = 1;
        h[hStatusWindow] = 0;
        h[hBgmKeep] = 0;
        h[hEnemyWalkVsBlockH] = 26;
        cParts p;
        p.version = c.version;
        p.header = h;
        p.rules = ResetIntSets(c.version);
        p.backs = cBytes().I32(1).Append(Back(c.version, 1, 16, 0.1, ""));
        p.names = VarNames(c.names);
        p.endMark = c.endMark;
        Stage.Reset();
        ASSERT_EQ(1, LoadStage(p.Build())) << c.version;
        EXPECT_EQ(c.wantReady, Stage.m_bShowReady) << c.version;
        EXPECT_EQ(c.wantStatus, Stage.m_bStatusWindow) << c.version;
        EXPECT_EQ(c.version < 200 ? 30 : 26, Stage.m_nBoxEnemyWalkVsBlockH) << c.version;
        EXPECT_EQ(1000, Stage.m_vVarName.Size()) << c.version;
        // Without its end mark a file of 173 or later is short; with one a file before 173
        // has bytes left over, which are not read.
        if (c.version >= 173) {
            cParts cut = p;
            cut.endMark = false;
            EXPECT_EQ(0, LoadStage(cut.Build())) << c.version;
        }
    }
}

namespace {
// The header members in file order, beside kHeader, which says from which version each is stored.
struct cMember {
    int32_t cEdStage::*n;
    double cEdStage::*d;
};
#define I_(m) {&cEdStage::m, nullptr}
#define D_(m) {nullptr, &cEdStage::m}
const cMember kMembers[98] = {
    I_(m_nWidth), I_(m_nPitch), I_(m_nPitchShift), I_(m_nHeight),
    I_(m_bScrollMinX), I_(m_bScrollMaxX), I_(m_bScrollMinY), I_(m_bScrollMaxY),
    I_(m_nScrollMinX), I_(m_nScrollMaxX), I_(m_nScrollMinY), I_(m_nScrollMaxY),
    I_(m_nFrameRate), I_(m_bTimeLimit), I_(m_nTimeLimit), I_(m_nWarningTime),
    I_(m_nScrollKindX), I_(m_nScrollKindY), I_(m_nAutoScrollX), I_(m_nAutoScrollY),
    D_(m_dGravity), I_(m_nHitLevel), I_(m_nHitPrecision), I_(m_nBgm), I_(m_bBgmLoop), I_(m_bBgmKeep),
    I_(m_bUseZ), I_(m_bStockLoad), I_(m_bStockSave), I_(m_bStatusWindow), I_(m_bSkipClearKey),
    I_(m_bShowStageNo), I_(m_bShowReady), I_(m_bShowClear), I_(m_bShowGameOver),
    I_(m_nBoxPlayerWalkVsBlockW), I_(m_nBoxPlayerWalkVsBlockH), I_(m_nBoxPlayerFlyVsBlockW), I_(m_nBoxPlayerFlyVsBlockH),
    I_(m_nBoxPlayerWalkVsCharaW), I_(m_nBoxPlayerWalkVsCharaH), I_(m_nBoxPlayerFlyVsCharaW), I_(m_nBoxPlayerFlyVsCharaH),
    I_(m_nBoxPlayerVsShotW), I_(m_nBoxPlayerVsShotH), I_(m_nBoxPlayerVsItemW), I_(m_nBoxPlayerVsItemH),
    I_(m_nBoxPlayerWalkVsBlockPos), I_(m_nBoxPlayerFlyVsBlockPos),
    I_(m_nBoxPlayerWalkVsCharaPos), I_(m_nBoxPlayerFlyVsCharaPos),
    I_(m_nBoxShowVsBlock), I_(m_nBoxShowVsChara), I_(m_nBoxShowVsShot), I_(m_nBoxShowVsItem),
    I_(m_nBoxColorVsBlock), I_(m_nBoxColorVsChara), I_(m_nBoxColorVsShot), I_(m_nBoxColorVsItem),
    I_(m_nBoxEnemyWalkVsBlockW), I_(m_nBoxEnemyWalkVsBlockH), I_(m_nBoxEnemyFlyVsBlockW), I_(m_nBoxEnemyFlyVsBlockH),
    I_(m_nBoxEnemyWalkVsCharaW), I_(m_nBoxEnemyWalkVsCharaH), I_(m_nBoxEnemyFlyVsCharaW), I_(m_nBoxEnemyFlyVsCharaH),
    I_(m_nBoxEnemyVsShotW), I_(m_nBoxEnemyVsShotH),
    I_(m_nBoxEnemyWalkVsBlockPos), I_(m_nBoxEnemyFlyVsBlockPos),
    I_(m_nBoxEnemyWalkVsCharaPos), I_(m_nBoxEnemyFlyVsCharaPos),
    I_(m_nBoxItemVsCharaW), I_(m_nBoxItemVsCharaH),
    I_(m_nBoxPlayerShotVsCharaW), I_(m_nBoxPlayerShotVsCharaH), I_(m_nBoxPlayerShotVsShotW), I_(m_nBoxPlayerShotVsShotH),
    I_(m_nBoxEnemyShotVsCharaW), I_(m_nBoxEnemyShotVsCharaH), I_(m_nBoxEnemyShotVsShotW), I_(m_nBoxEnemyShotVsShotH),
    I_(m_nUndoCount), I_(m_nPixelWidth), I_(m_nPixelHeight), I_(m_nLevel),
    D_(m_dLevel), D_(m_dLevelSq), D_(m_dSpeedLimit), D_(m_dGravityStep), D_(m_dSpeedStep), I_(m_nLevel8),
    I_(m_bNoOffscreenDamage), I_(m_nPlayerSameImmune), I_(m_nPlayerImmune), I_(m_nEnemySameImmune), I_(m_nEnemyImmune),
};
#undef I_
#undef D_
}  // namespace

// Each stored field lands in its own member at every version on either side of the version
// that added a field: a field registered from the wrong version shifts every later value.
TEST_F(StageFileTest, EveryHeaderFieldLandsInItsMemberAtEveryVersion)
{
    Database.m_vBgm.Reset(300);
    for (int version : {100, 154, 155, 165, 166, 182, 183, 184, 198, 199, 200, 224, 225, 771, 772}) {
        // A distinct value per field, within what the load and the validation leave alone.
        std::vector<double> h(98);
        for (size_t i = 0; i < 98; i++) h[i] = 200 + (double)i;
        h[hWidth] = 40, h[hPitch] = 64, h[hShift] = 6, h[hHeight] = 30;
        h[8] = 11, h[9] = 12, h[10] = 13, h[11] = 14;  // scroll limits inside the stage
        h[hGravity] = 0.3;
        h[hHitLevel] = 7;
        h[hUndoCount] = 7;
        cParts p;
        p.version = version;
        p.header = h;
        p.rules = ResetIntSets(version);
        p.backs = cBytes().I32(1).Append(Back(version, 1, 16, 0.1, ""));
        p.endMark = version >= 173;
        Stage.Reset();
        ASSERT_EQ(1, LoadStage(p.Build())) << version;
        for (size_t i = 0; i < 98; i++) {
            if (version < kHeader[i].from) continue;
            if (i >= hPixelWidth && i <= hLevel + 6) continue;  // derived again from the size and hit level
            if (kMembers[i].d)
                EXPECT_DOUBLE_EQ(h[i], Stage.*kMembers[i].d) << "field " << i + 1 << " at " << version;
            else
                EXPECT_EQ((int32_t)h[i], Stage.*kMembers[i].n) << "field " << i + 1 << " at " << version;
        }
    }
}

// Each migration step runs for files older than its version and for no other: one version
// below, the member takes the step's value; at the version, the file's own value stays.
TEST_F(StageFileTest, EveryMigrationStepRunsBelowItsVersionOnly)
{
    struct Step {
        int below;
        int32_t cEdStage::*member;
        int32_t migrated, stored;
    } steps[] = {
        {155, &cEdStage::m_nBoxPlayerFlyVsCharaW, 16, 9},  // takes the walking box, 16
        {155, &cEdStage::m_nBoxEnemyFlyVsCharaH, 24, 9},
        {155, &cEdStage::m_nBoxPlayerWalkVsCharaPos, 0, 1},
        {155, &cEdStage::m_nBoxEnemyFlyVsCharaPos, 0, 1},
        {166, &cEdStage::m_bBgmLoop, 1, 0},
        {183, &cEdStage::m_bStatusWindow, 1, 0},
        {184, &cEdStage::m_bSkipClearKey, 0, 1},
        {199, &cEdStage::m_bBgmKeep, 0, 1},
        {200, &cEdStage::m_nBoxColorVsBlock, 5, 3},
        {200, &cEdStage::m_nBoxEnemyWalkVsBlockH, 30, 20},
        {200, &cEdStage::m_nBoxEnemyFlyVsBlockPos, 1, 0},
        {225, &cEdStage::m_bShowReady, 0, 1},
    };
    for (const Step& step : steps) {
        size_t field = 0;
        while (kMembers[field].n != step.member) field++;
        for (int version : {step.below - 1, step.below}) {
            std::vector<double> h = ResetHeader();
            h[hEnemyWalkVsCharaH] = 24;
            h[field] = step.stored;
            cParts p;
            p.version = version;
            p.header = h;
            p.rules = ResetIntSets(version);
            p.backs = cBytes().I32(1).Append(Back(version, 1, 16, 0.1, ""));
            p.endMark = version >= 173;
            Stage.Reset();
            Stage.*step.member = step.stored;  // what a field the file lacks keeps
            ASSERT_EQ(1, LoadStage(p.Build())) << version;
            EXPECT_EQ(version < step.below ? step.migrated : step.stored, Stage.*step.member)
                << "field " << field + 1 << ", step below " << step.below << ", file version " << version;
        }
    }
    // Before 181 the ranking had three items: the two new ones are off.
    for (int version : {180, 181}) {
        cParts p;
        p.version = version;
        p.rules = ResetIntSets(version);
        p.backs = cBytes().I32(1).Append(Back(version, 1, 16, 0.1, ""));
        p.endMark = version >= 173;
        ASSERT_EQ(1, LoadStage(p.Build())) << version;
        EXPECT_EQ(version < 181 ? cVec<int32_t>({1, 1, 1, 0, 0}) : cVec<int32_t>(5, 1), Stage.m_vRankItem) << version;
    }
}

TEST_F(StageFileTest, BackgroundLayersOfEveryLayout)
{
    for (int version : {60, 61, 62, 772}) {
        cParts p;
        p.version = version;
        p.rules = ResetIntSets(version);
        p.backs = cBytes().I32(1).Append(Back(version, 1, 40, 0.75, "b.bmp"));
        p.endMark = version >= 173;
        ASSERT_EQ(1, LoadStage(p.Build())) << version;
        const cEdStageBack& back = Stage.m_vBack.At(0);
        EXPECT_EQ(40, back.m_nColor) << version;
        EXPECT_EQ(1, back.m_bShowAtStart) << version;
        EXPECT_DOUBLE_EQ(version >= 61 ? 0.75 : 0.1, back.m_dScrollX) << version;
        EXPECT_EQ(cStr("b.bmp"), back.m_strImage) << version;
        EXPECT_EQ(version >= 125 ? 1 : 1, Stage.m_ErasePlayerShot.m_bLeft) << version;
    }
}

TEST_F(StageFileTest, TruncatingAValidFileAtEveryByteFailsTheLoad)
{
    const Bytes whole = SmallStage().Build();
    Stage.Reset();
    ASSERT_EQ(1, LoadStage(Raw(whole)));
    EXPECT_EQ(5, Stage.m_vBlockLayer[1].m_sGraphic);
    EXPECT_EQ(1, Stage.m_vCharaLayer[6].m_nHeldItem);
    for (size_t cut = 0; cut < whole.size(); cut++) {
        ASSERT_EQ(0, LoadStage(Raw(Bytes(whole.begin(), whole.begin() + cut)))) << "cut at " << cut;
    }
}

// Every count, size and index a file holds is checked against what it can mean.
TEST_F(StageFileTest, DamagedCountsSizesAndIndexesFailTheLoad)
{
    struct Case {
        const char* what;
        void (*damage)(cParts& p);
    } cases[] = {
        {"width 0", [](cParts& p) { p.header[hWidth] = 0; }},
        {"width 513", [](cParts& p) { p.header[hWidth] = 513; p.header[hPitch] = 1024; p.header[hShift] = 10; }},
        {"negative width", [](cParts& p) { p.header[hWidth] = -4; }},
        {"height 0", [](cParts& p) { p.header[hHeight] = 0; }},
        {"height 600", [](cParts& p) { p.header[hHeight] = 600; }},
        {"pitch of another width", [](cParts& p) { p.header[hPitch] = 8; p.header[hShift] = 3; }},
        {"shift of another pitch", [](cParts& p) { p.header[hShift] = 31; }},
        {"ranking count past the file", [](cParts& p) { p.rank = cBytes().I32(0x10000000); }},
        {"block palette count past the file", [](cParts& p) { p.palettes = cBytes().I32(0x7FFFFFFF); }},
        {"layer count past the file", [](cParts& p) { p.layers[0] = cBytes().I32(0x7FFFFFFF); }},
        {"negative layer count", [](cParts& p) { p.layers[1] = cBytes().I32(-1); }},
        {"more cells than the layer", [](cParts& p) {
             cBytes b;
             b.I32(9);
             for (int i = 0; i < 9; i++) b.Append(Cell(i % 4, Item(1), i % 4, 0));
             p.layers[2] = b;
         }},
        {"cell index past the layer", [](cParts& p) { p.layers[0] = cBytes().I32(1).Append(Cell(8, Block(5), 0, 2)); }},
        {"huge cell index", [](cParts& p) { p.layers[0] = cBytes().I32(1).Append(Cell(0x40000000, Block(5), 0, 0)); }},
        {"negative cell index", [](cParts& p) { p.layers[1] = cBytes().I32(1).Append(Cell(-1, Chara(1, 1), 0, 0)); }},
        {"cell in a column past the width", [](cParts& p) {
             p.header[hWidth] = 3;
             p.layers[0] = cBytes().I32(1).Append(Cell(3, Block(5), 3, 0));
         }},
        {"background count past the file", [](cParts& p) { p.backs = cBytes().I32(0x0FFFFFFF); }},
        {"name count past the file", [](cParts& p) { p.names = cBytes().I32(0x7FFFFFF0); }},
        {"wrong end mark", [](cParts& p) { p.mark = 123456788; }},
    };
    for (const Case& c : cases) {
        cParts p = SmallStage();
        c.damage(p);
        Stage.Reset();
        EXPECT_EQ(0, LoadStage(p.Build())) << c.what;
    }
    // The untouched file loads, so each case fails for its own damage.
    Stage.Reset();
    EXPECT_EQ(1, LoadStage(SmallStage().Build()));
}

// A hit level or undo count out of range is a setting, not damage: the stage opens with it
// brought into range, and the main log says so. The open command and the start-up alike.
TEST_F(StageFileTest, SettingsOutOfRangeAreBroughtInAndLogged)
{
    ASSERT_EQ(1, CreateLog(m_Folder.File("Report_Editor.txt").c_str()));
    struct Case {
        int header;
        int stored, used;
        const char* line;
    } cases[] = {
        {hHitLevel, 0, 1, "stage file: hit level 0 is outside 1..19; 1 is used"},
        {hHitLevel, -10, 1, "stage file: hit level -10 is outside 1..19; 1 is used"},
        {hHitLevel, 25, 19, "stage file: hit level 25 is outside 1..19; 19 is used"},
        {hUndoCount, 10, 9, "stage file: undo count 10 is outside 0..9; 9 is used"},
        {hUndoCount, -1, 0, "stage file: undo count -1 is outside 0..9; 0 is used"},
    };
    const char* path = "data\\stg4\\s.stg4_772";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        cParts p = SmallStage();
        p.header[(size_t)c.header] = c.stored;
        ASSERT_TRUE(WriteAll(path, p.Build()));
        for (int startUp = 0; startUp < 2; startUp++) {
            Stage.Reset();
            EXPECT_EQ(1, startUp ? OpenInitialStage(path) : LoadStageFile(path, 0, nullptr));
            EXPECT_EQ(4, Stage.m_nWidth);
            EXPECT_EQ(5, Stage.m_vBlockLayer[1].m_sGraphic);
            EXPECT_EQ(c.used, c.header == hHitLevel ? Stage.m_nHitLevel : Stage.m_nUndoCount);
        }
        const Bytes log = ReadAll("Report_Editor.txt");
        EXPECT_NE(std::string::npos, std::string(log.begin(), log.end()).find(c.line));
    }
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

TEST_F(StageFileTest, LoadStageFileReadsOnTheWorkerAndHandsTheSettingsToATarget)
{
    Stage.SetSize(30, 20, 0, 0);
    Stage.m_strName = "保存";
    Stage.m_vBlockLayer[5] = Block(3);
    ASSERT_EQ(1, SaveStageFile(Stage, "data\\stg4\\a.stg4_772"));
    Stage.Reset();
    cEdStage target;
    target.m_vBlock.Reset(5);
    ASSERT_EQ(1, LoadStageFile("data\\stg4\\a.stg4_772", 0, &target));
    EXPECT_EQ(1, Stage.m_bLoaded);
    EXPECT_EQ(cStr("data\\stg4\\a.stg4_772"), Stage.m_strLoadPath);
    EXPECT_EQ(30, Stage.m_nWidth);
    EXPECT_EQ(3, Stage.m_vBlockLayer[5].m_sGraphic);
    EXPECT_EQ(cStr("保存"), target.m_strName);
    EXPECT_EQ(30, target.m_nWidth);
    EXPECT_EQ(1, target.m_vBlock.Size());
    EXPECT_EQ(0, target.m_vBlockLayer[5].m_sGraphic);
    EXPECT_TRUE(m_Prompts.Seen().empty());
    EXPECT_EQ(nullptr, StageLoadThread.GetHandle());  // the worker is gone with its handle
}

// A target without the memory for its blank cells keeps what it had, and the user is told.
TEST_F(StageFileTest, ATargetWithoutMemoryForItsCellsStaysAsItWas)
{
    Stage.SetSize(30, 20, 0, 0);
    Stage.m_strName = "保存";
    ASSERT_EQ(1, SaveStageFile(Stage, "data\\stg4\\a.stg4_772"));
    Stage.Reset();
    cEdStage target;
    target.m_vBlock.Reset(5);
    target.m_vBlockLayer[5] = Block(3);
    const BlankCellsFault previous = SetBlankCellsFault([](size_t, int commit) -> int { return commit == 0; });
    EXPECT_EQ(0, LoadStageFile("data\\stg4\\a.stg4_772", 0, &target));
    SetBlankCellsFault(previous);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ(kOutOfMemoryText, m_Prompts.Seen()[0].text);
    EXPECT_EQ(cStr(""), target.m_strName);
    EXPECT_EQ(20, target.m_nWidth);
    EXPECT_EQ(5, target.m_vBlock.Size());
    EXPECT_EQ(3, target.m_vBlockLayer[5].m_sGraphic);
    EXPECT_FALSE(target.m_vBlockLayer.IsBlank());
}

TEST_F(StageFileTest, AMissingFileIsReportedAndLeavesTheStageAsItWas)
{
    Stage.SetSize(30, 20, 0, 0);
    Stage.m_vBlockLayer[5] = Block(3);
    EXPECT_EQ(0, LoadStageFile("data\\stg4\\none.stg4_772", 0, nullptr));
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("ステージファイル data\\stg4\\none.stg4_772 の読み込みに失敗しました！", m_Prompts.Seen()[0].text);
    EXPECT_EQ("エラー", m_Prompts.Seen()[0].caption);
    EXPECT_EQ(30, Stage.m_nWidth);
    EXPECT_EQ(3, Stage.m_vBlockLayer[5].m_sGraphic);
}

TEST_F(StageFileTest, ADamagedFileIsReportedAndLeavesAResetStage)
{
    cParts p = SmallStage();
    p.layers[0] = cBytes().I32(1).Append(Cell(8, Block(5), 0, 2));
    ASSERT_TRUE(WriteAll("data\\stg4\\bad.stg4_772", p.Build()));
    Stage.SetSize(30, 20, 0, 0);
    Stage.m_vBlockLayer[5] = Block(3);
    EXPECT_EQ(0, LoadStageFile("data\\stg4\\bad.stg4_772", 0, nullptr));
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("ステージファイル data\\stg4\\bad.stg4_772 の読み込みに失敗しました！", m_Prompts.Seen()[0].text);
    EXPECT_EQ(0, Stage.m_bLoaded);
    // Nothing of the half-read file remains: a reset stage.
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_EQ(15, Stage.m_nHeight);
    EXPECT_EQ(1, Stage.m_vBlock.Size());
    for (const cEdBlock& b : Stage.m_vBlockLayer) ASSERT_EQ(0, b.m_sGraphic);
}

TEST_F(StageFileTest, TakeLatestLoadsTheHighestNumber)
{
    for (int n : {770, 772, 771}) {
        Stage.Reset();
        Stage.m_strName.Format("v%d", n);
        ASSERT_EQ(1, SaveStageFile(Stage, FormatStr("data\\stg4\\w.stg4_%d", n).GetStr()));
    }
    ASSERT_TRUE(WriteAll("data\\stg4\\w.stg4_99x", Bytes(8, 0)));
    ASSERT_TRUE(CreateDirectoryA("data\\stg4\\w.stg4_999", nullptr));  // a folder is no version
    Stage.Reset();
    ASSERT_EQ(1, LoadStageFile("data\\stg4\\w.stg4", 1, nullptr));
    EXPECT_EQ(cStr("v772"), Stage.m_strName);
    EXPECT_EQ(1, Stage.m_bLoadLatest);
    EXPECT_EQ(cStr("data\\stg4\\w.stg4_772"), Stage.m_strLoadPath);
    // No numbered file at all: 0 at once, nothing shown.
    EXPECT_EQ(0, LoadStageFile("data\\stg4\\none.stg4", 1, nullptr));
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

namespace {
// Holds the loading worker, its header read and its layers not built yet, until a quit has
// reached its queue: the load cannot end before the stop, however fast the machine. Bounded
// by time in case no quit comes.
void HoldUntilQuitPosted()
{
    MSG msg;
    const DWORD start = GetTickCount();
    while (!PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) && GetTickCount() - start < 10000) Sleep(1);
}

class cHoldLoad {
public:
    cHoldLoad() : m_Previous(SetStageLoadHold(HoldUntilQuitPosted)) {}
    ~cHoldLoad() { SetStageLoadHold(m_Previous); }

private:
    StageLoadHold m_Previous;
};
}  // namespace

// The loader looks for the quit while it builds and fills the cells and gives up, so the
// worker ends by itself long before the holder would terminate it: building the cells of
// the largest stage alone takes far longer than that.
TEST_F(StageFileTest, TheWorkerStopsCooperativelyOnQuit)
{
    cHoldLoad hold;
    ASSERT_TRUE(WriteBigStage());
    Stage.m_strLoadPath = "data\\stg4\\big.stg4_772";
    Stage.m_bLoaded = 0;
    // Nothing to free first: the quit arrives while the cells are being built.
    Stage.m_vBlockLayer.Release();
    Stage.m_vCharaLayer.Release();
    Stage.m_vItemLayer.Release();
    cStageLoadJob job = {&Stage, cStageLoadJob::kNotOpened};
    cThread thread;
    ASSERT_EQ(1, thread.Start(LoadStageWorker, &job));
    HANDLE handle = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), thread.GetHandle(), GetCurrentProcess(), &handle, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    thread.Stop();
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(handle, &code));
    CloseHandle(handle);
    EXPECT_EQ(kStageWorkerDone, code);  // it ended by itself: 200 polls would have terminated it
    EXPECT_EQ(0, Stage.m_bLoaded);
    EXPECT_EQ(cStageLoadJob::kReading, job.nState);
    EXPECT_EQ(0, IsStageLoadAbandoned());  // only the worker watches its queue
}

// The worker waits at its hold until the loader has taken the quit and stopped it: however
// fast the load, and however busy the machine, the quit comes while it runs.
TEST_F(StageFileTest, AQuitDuringTheLoadAbandonsItAndReachesTheMainLoop)
{
    ASSERT_EQ(1, SaveStageFile(Stage, "data\\stg4\\q.stg4_772"));
    cHoldLoad hold;
    PostQuitMessage(3);
    EXPECT_EQ(0, LoadStageFile("data\\stg4\\q.stg4_772", 0, nullptr));
    EXPECT_TRUE(m_Prompts.Seen().empty());
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
    EXPECT_EQ(20, Stage.m_nWidth);
}

namespace {
struct cQuitWhenReading {
    DWORD guiThread;
    volatile LONG posted;
};

// Posts WM_QUIT to the loading thread once the worker has read the header of the big stage.
unsigned __stdcall QuitWhenReading(void* argument)
{
    cQuitWhenReading* q = static_cast<cQuitWhenReading*>(argument);
    // Bounded by time, not by a count of polls: on a busy machine the worker may start late.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
        if (*static_cast<volatile int32_t*>(&Stage.m_nWidth) == 512) {
            PostThreadMessageA(q->guiThread, WM_QUIT, 5, 0);
            InterlockedExchange(&q->posted, 1);
            return 0;
        }
        Sleep(0);
    }
    return 0;
}
}  // namespace

// A load abandoned after the worker began to fill the stage leaves a reset stage, never
// half of the file over what the stage held before.
TEST_F(StageFileTest, ALoadAbandonedHalfWayLeavesAResetStage)
{
    cHoldLoad hold;
    ASSERT_TRUE(WriteBigStage());
    Stage.SetSize(30, 20, 0, 0);
    Stage.m_vBlockLayer[5] = Block(3);
    cQuitWhenReading quit = {GetCurrentThreadId(), 0};
    cThread watcher;
    ASSERT_EQ(1, watcher.Start(QuitWhenReading, &quit));
    EXPECT_EQ(0, LoadStageFile("data\\stg4\\big.stg4_772", 0, nullptr));
    WaitForSingleObject(watcher.GetHandle(), 5000);
    ASSERT_EQ(1, quit.posted);
    EXPECT_TRUE(m_Prompts.Seen().empty());
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // passed on to the main loop
    EXPECT_EQ(5u, msg.wParam);
    EXPECT_EQ(0, Stage.m_bLoaded);
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_EQ(15, Stage.m_nHeight);
    ASSERT_EQ(480, Stage.m_vBlockLayer.Size());
    ASSERT_EQ(480, Stage.m_vCharaLayer.Size());
    for (const cEdBlock& b : Stage.m_vBlockLayer) ASSERT_EQ(0, b.m_sGraphic);
}
