// The stage edit state: undo and redo for each layer mask, the history's limits, its sizing
// against free memory, layers with their memos, tools and the cursor stack.
#include <gtest/gtest.h>

#include "data/BlankCells.h"
#include "data/EdStage.h"
#include "editors/stage/StageEditState.h"

namespace {
uint64_t Plenty()
{
    return (uint64_t)1 << 40;
}

uint64_t FreeBytes = 0;
uint64_t ScriptedFree()
{
    return FreeBytes;
}

class StageUndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Previous = SetFreeMemoryProbe(Plenty);
        Stage.Reset();
        Stage.SetSize(24, 16, 0, 0);
        StageEditState.Reset();
        StageEditState.FreeUndo();
        TestPlayRunning = 0;
    }
    void TearDown() override
    {
        StageEditState.FreeUndo();
        SetFreeMemoryProbe(m_Previous);
        TestPlayRunning = 0;
    }

    void Alloc(int steps)
    {
        Stage.m_nUndoCount = steps;
        StageEditState.AllocUndo(Stage.m_nUndoCount, Stage.m_nPitch, Stage.m_nHeight);
    }
    void Push(int mask)
    {
        cStageEditState& s = StageEditState;
        s.PushUndo(mask, s.m_vUndoBlock, s.m_vUndoChara, s.m_vUndoItem, Stage.m_vBlockLayer,
                   Stage.m_vCharaLayer, Stage.m_vItemLayer, s.m_nUndoCount, s.m_vUndoMask);
        s.m_nRedoCount = 0;
    }
    void Undo() { StageEditState.Undo(Stage.m_vBlockLayer, Stage.m_vCharaLayer, Stage.m_vItemLayer); }
    void Redo() { StageEditState.Redo(Stage.m_vBlockLayer, Stage.m_vCharaLayer, Stage.m_vItemLayer); }

    // The graphic numbers of one cell on the three layers.
    void Put(int x, int y, int block, int chara, int item)
    {
        const int i = Stage.CellIndex(x, y);
        Stage.m_vBlockLayer[(size_t)i].m_sGraphic = (int16_t)block;
        Stage.m_vCharaLayer[(size_t)i].m_sGraphic = (int16_t)chara;
        Stage.m_vItemLayer[(size_t)i].m_sGraphic = (int16_t)item;
    }
    int Block(int x, int y) { return Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, y)].m_sGraphic; }
    int Chara(int x, int y) { return Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, y)].m_sGraphic; }
    int Item(int x, int y) { return Stage.m_vItemLayer[(size_t)Stage.CellIndex(x, y)].m_sGraphic; }

    FreeMemoryProbe m_Previous = nullptr;
};

struct MaskCase {
    int mask;
    // What each layer shows after the undo: the old value (1) or the edited one (0).
    bool blockRestored, charaRestored, itemRestored;
};

class UndoMaskTest : public StageUndoTest, public ::testing::WithParamInterface<MaskCase> {};

const MaskCase MaskCases[] = {
    {1, true, false, false}, {2, false, true, false}, {4, false, false, true},
    {3, true, true, false},  {5, true, false, true},  {6, false, true, true},
    {7, true, true, true},
};
}  // namespace

TEST_P(UndoMaskTest, UndoRestoresExactlyTheMaskedLayersAndRedoTakesThemBack)
{
    const MaskCase& c = GetParam();
    Alloc(3);
    Put(2, 3, 11, 21, 31);
    Push(c.mask);
    Put(2, 3, 12, 22, 32);
    Undo();
    EXPECT_EQ(c.blockRestored ? 11 : 12, Block(2, 3));
    EXPECT_EQ(c.charaRestored ? 21 : 22, Chara(2, 3));
    EXPECT_EQ(c.itemRestored ? 31 : 32, Item(2, 3));
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
    EXPECT_EQ(1, StageEditState.m_nRedoCount);
    Redo();
    EXPECT_EQ(12, Block(2, 3));
    EXPECT_EQ(22, Chara(2, 3));
    EXPECT_EQ(32, Item(2, 3));
    EXPECT_EQ(1, StageEditState.m_nUndoCount);
    EXPECT_EQ(0, StageEditState.m_nRedoCount);
}

INSTANTIATE_TEST_SUITE_P(EachMask, UndoMaskTest, ::testing::ValuesIn(MaskCases));

TEST_F(StageUndoTest, OneStepReplacesTheEntryAndUndoRedoRoundTrips)
{
    Alloc(1);
    Put(0, 0, 1, 0, 0);
    Push(7);
    Put(0, 0, 2, 0, 0);
    Push(7);
    Put(0, 0, 3, 0, 0);
    EXPECT_EQ(1, StageEditState.m_nUndoCount);
    Undo();
    EXPECT_EQ(2, Block(0, 0));
    Undo();  // nothing left
    EXPECT_EQ(2, Block(0, 0));
    Redo();
    EXPECT_EQ(3, Block(0, 0));
}

TEST_F(StageUndoTest, AFullHistoryDropsTheOldestStep)
{
    Alloc(3);
    for (int v = 1; v <= 5; v++) {
        Put(1, 1, v, 0, 0);
        Push(1);
    }
    Put(1, 1, 6, 0, 0);
    EXPECT_EQ(3, StageEditState.m_nUndoCount);
    const int expected[] = {5, 4, 3, 3};
    for (int v : expected) {
        Undo();
        EXPECT_EQ(v, Block(1, 1));
    }
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
    EXPECT_EQ(3, StageEditState.m_nRedoCount);
}

TEST_F(StageUndoTest, StepsOfDifferentMasksComeBackInOrder)
{
    Alloc(4);
    Put(0, 0, 1, 1, 1);
    Push(1);
    Put(0, 0, 2, 1, 1);
    Push(2);
    Put(0, 0, 2, 2, 1);
    Push(4);
    Put(0, 0, 2, 2, 2);
    Undo();
    EXPECT_EQ(1, Item(0, 0));
    EXPECT_EQ(2, Chara(0, 0));
    Undo();
    EXPECT_EQ(1, Chara(0, 0));
    EXPECT_EQ(2, Block(0, 0));
    Undo();
    EXPECT_EQ(1, Block(0, 0));
    Redo();
    Redo();
    Redo();
    EXPECT_EQ(2, Block(0, 0));
    EXPECT_EQ(2, Chara(0, 0));
    EXPECT_EQ(2, Item(0, 0));
}

TEST_F(StageUndoTest, UndoingAStrokeOnAnEmptyCellOnlyBlanksItsGraphic)
{
    Alloc(2);
    Push(1);
    cEdBlock& cell = Stage.m_vBlockLayer[(size_t)Stage.CellIndex(4, 4)];
    cell.m_sGraphic = 9;
    cell.m_strName = "描いたブロック";
    Undo();
    EXPECT_EQ(0, cell.m_sGraphic);
    EXPECT_EQ("描いたブロック", cell.m_strName);
}

TEST_F(StageUndoTest, APushDuringATestPlayRecordsNothing)
{
    Alloc(2);
    TestPlayRunning = 1;
    Push(7);
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
}

TEST_F(StageUndoTest, WithoutAHistoryPushUndoAndRedoDoNothing)
{
    Put(0, 0, 5, 0, 0);
    Push(7);
    Undo();
    Redo();
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
    EXPECT_EQ(0, StageEditState.m_nRedoCount);
    EXPECT_EQ(5, Block(0, 0));
}

// Steps hold what their edits change, so the stage's steps are all there while one snapshot's
// worth of memory is free; with less there is no history. The stage keeps (and saves) its own
// setting either way.
TEST_F(StageUndoTest, ShortMemoryLowersTheStepsButNotTheStageSetting)
{
    const uint64_t s = (uint64_t)cStageEditState::SnapshotBytes(Stage.m_nPitch, Stage.m_nHeight);
    SetFreeMemoryProbe(ScriptedFree);
    struct Case {
        uint64_t free;
        int steps;
    } cases[] = {{s + 2 * s * 5, 5}, {s + 2 * s * 2 + 1, 5}, {s, 5}, {s - 1, 0}, {0, 0}};
    for (const Case& c : cases) {
        FreeBytes = c.free;
        Alloc(5);
        EXPECT_EQ(c.steps, StageEditState.UndoSteps()) << c.free;
        EXPECT_EQ(5, Stage.m_nUndoCount) << c.free;
        EXPECT_EQ((size_t)c.steps, StageEditState.m_vUndoBlock.size());
        EXPECT_EQ(c.steps, cStageEditState::AvailableSteps(5, c.free, Stage.m_nPitch, Stage.m_nHeight));
    }
    // A push that finds memory short gives up the oldest steps until a snapshot's worth would
    // be free again: here the one step holding the cell's first value.
    FreeBytes = s;
    Alloc(5);
    for (int v = 1; v <= 4; v++) {
        Put(0, 0, v, 0, 0);
        Push(1);
    }
    Put(0, 0, 5, 0, 0);
    EXPECT_EQ(4, StageEditState.m_nUndoCount);
    FreeBytes = s - 1;
    Push(1);
    Put(0, 0, 6, 0, 0);
    EXPECT_EQ(4, StageEditState.m_nUndoCount);
    const int expected[] = {5, 4, 3, 2, 2};
    for (int v : expected) {
        Undo();
        EXPECT_EQ(v, Block(0, 0));
    }
}

// A step that holds blank layers whole counts the memory they hold, their built chunks alone:
// a push that finds memory short gives it up and goes on to the steps that free what it needs.
TEST_F(StageUndoTest, AStepOfBlankLayersCountsTheirBuiltChunksAlone)
{
    const uint64_t s = (uint64_t)cStageEditState::SnapshotBytes(Stage.m_nPitch, Stage.m_nHeight);
    SetFreeMemoryProbe(ScriptedFree);
    FreeBytes = s;
    ASSERT_EQ(1, Stage.m_vBlockLayer.Reset(Stage.m_vBlockLayer.Size()));
    ASSERT_EQ(1, Stage.m_vCharaLayer.Reset(Stage.m_vCharaLayer.Size()));
    ASSERT_EQ(1, Stage.m_vItemLayer.Reset(Stage.m_vItemLayer.Size()));
    Stage.m_vBlockLayer[0].m_sGraphic = 1;  // one chunk of the block layer built
    Alloc(5);
    Push(7);
    cBlankLayers blank;
    ASSERT_EQ(1, blank.Make(7, Stage.m_vBlockLayer.size()));
    Stage.ResetLayers(blank);  // the step keeps the blank layers of before
    Push(1);
    Put(0, 0, 2, 0, 0);  // a step of one cell that was empty
    Push(1);
    Put(0, 0, 3, 0, 0);
    ASSERT_EQ(3, StageEditState.m_nUndoCount);
    const size_t chunk = cBlankCells<cEdBlock>::kChunkCells;
    const int64_t clear = StageEditState.UndoStepBytes(2), cell = StageEditState.UndoStepBytes(1);
    EXPECT_EQ((int64_t)(chunk * EntryMemoryBytes(cEdBlock())), clear);
    ASSERT_GT(cell, 0);
    // Short by more than the clear's step holds: it goes, and the next oldest with it.
    FreeBytes = s - (uint64_t)clear - (uint64_t)cell / 2;
    Push(1);
    EXPECT_EQ(2, StageEditState.m_nUndoCount);
    Undo();  // the last push's step: nothing changed since
    EXPECT_EQ(3, Block(0, 0));
    Undo();
    EXPECT_EQ(2, Block(0, 0));
    Undo();  // nothing older is left
    EXPECT_EQ(2, Block(0, 0));
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
}

TEST_F(StageUndoTest, SnapshotBytesDoNotOverflowForLargeStages)
{
    EXPECT_EQ((int64_t)1024 * 1000 * 2325, cStageEditState::SnapshotBytes(1000, 1000));
    EXPECT_EQ((int64_t)32 * 15 * 2325, cStageEditState::SnapshotBytes(20, 15));
}

TEST_F(StageUndoTest, FreeUndoEmptiesTheHistory)
{
    Alloc(2);
    Push(7);
    StageEditState.FreeUndo();
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
    EXPECT_EQ(0, StageEditState.UndoSteps());
    EXPECT_TRUE(StageEditState.m_vUndoItem.empty());
}

TEST_F(StageUndoTest, LayersKeepTheirSelectionAndBrushSizeButNotTheBrush)
{
    cStageEditState& s = StageEditState;
    s.m_nSelIndex = 4;
    s.m_nBrushW = 3;
    s.m_nBrushH = 2;
    s.m_vBrushBlock[0].m_sGraphic = 7;
    s.NextLayer();
    EXPECT_EQ(1, s.m_nLayer);
    EXPECT_EQ(0, s.m_nSelIndex);
    EXPECT_EQ(1, s.m_nBrushW);
    s.NextLayer();
    s.NextLayer();
    EXPECT_EQ(0, s.m_nLayer);
    EXPECT_EQ(4, s.m_nSelIndex);
    EXPECT_EQ(3, s.m_nBrushW);
    EXPECT_EQ(2, s.m_nBrushH);
    EXPECT_EQ(7, s.m_vBrushBlock[0].m_sGraphic);
}

TEST_F(StageUndoTest, ToolsGiveTheirModesAndLayerChangesEndASelection)
{
    cStageEditState& s = StageEditState;
    const int modes[] = {0, 1, 2, 3, 3};
    for (int tool = 0; tool < 5; tool++) {
        s.SetTool(tool);
        EXPECT_EQ(modes[tool], s.m_nMode) << tool;
    }
    s.SetTool(1);
    s.m_nMode = 5;
    s.SetLayer(2);
    EXPECT_EQ(1, s.m_nMode);
    EXPECT_EQ(2, s.m_nPrevLayer);
    s.SwitchLayer(0);
    EXPECT_EQ(2, s.m_nPrevLayer);
    EXPECT_EQ(0, s.m_nLayer);
}

TEST_F(StageUndoTest, ResetKeepsTheHistoryAndClearsTheRest)
{
    cStageEditState& s = StageEditState;
    Alloc(2);
    Push(7);
    s.m_bStageModified = 1;
    s.m_nLayer = 2;
    s.m_bCopied = 1;
    s.m_strPath = "data\\stg4\\a.stg4_772";
    s.m_vBrushChara.resize(4);
    s.Reset();
    EXPECT_EQ(0, s.m_bStageModified);
    EXPECT_EQ(0, s.m_nLayer);
    EXPECT_EQ(0, s.m_bCopied);
    EXPECT_EQ("", s.m_strPath);
    EXPECT_EQ(1u, s.m_vBrushChara.size());
    EXPECT_EQ(1, s.m_nUndoCount);
}

TEST_F(StageUndoTest, CursorResetLeavesOneRecordAtTheOrigin)
{
    StageCursor.m_vRecords.resize(3);
    StageCursor.m_lpCur = &StageCursor.m_vRecords[2];
    StageCursor.m_lpCur->m_nX = 9;
    StageCursor.Reset();
    ASSERT_EQ(1u, StageCursor.m_vRecords.size());
    EXPECT_EQ(&StageCursor.m_vRecords[0], StageCursor.m_lpCur);
    EXPECT_EQ(nullptr, StageCursor.m_lpPrev);
    EXPECT_EQ(0, StageCursor.m_lpCur->m_nX);
}

// ---- what a step holds

namespace {
// A placed block whose name lives on the heap, as the names of placed entries often do.
cEdBlock NamedBlock(int graphic)
{
    cEdBlock b;
    b.m_sGraphic = (int16_t)graphic;
    b.m_strName = "とても長い名前のブロック";
    return b;
}

// Read through a const view: a cell taken through the non-const access counts as taken for
// writing, and the next push would record it.
int ViewedBlock(int x, int y)
{
    const cEdStage& stage = Stage;
    return stage.m_vBlockLayer[(size_t)stage.CellIndex(x, y)].m_sGraphic;
}
}  // namespace

// A step costs what its edit changed: the same on a small and on a large stage, and a hundred
// cells a hundred times one.
TEST_F(StageUndoTest, AStepHoldsOnlyTheCellsItsEditChanged)
{
    int64_t first = 0;
    for (int size : {24, 160}) {
        SCOPED_TRACE(size);
        Stage.Reset();
        Stage.SetSize(size, size, 0, 0);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, y)] = NamedBlock(3);
        Alloc(4);
        Push(7);
        Stage.m_vBlockLayer[(size_t)Stage.CellIndex(5, 5)] = NamedBlock(4);
        Push(7);
        const int64_t one = StageEditState.UndoStepBytes(1);
        for (int x = 0; x < 20; x++)
            for (int y = 0; y < 5; y++) Stage.m_vBlockLayer[(size_t)Stage.CellIndex(x, 10 + y)] = NamedBlock(4);
        Push(7);
        EXPECT_GT(one, (int64_t)sizeof(cEdBlock));
        EXPECT_LT(one, 1024);
        EXPECT_EQ(100 * one, StageEditState.UndoStepBytes(1));
        if (!first) first = one;
        EXPECT_EQ(first, one);
        // Both edits come back.
        Undo();
        Undo();
        Undo();
        EXPECT_EQ(3, Block(5, 5));
        EXPECT_EQ(3, Block(19, 14));
    }
}

// A cell changed twice after one push is held once, as it was at the push.
TEST_F(StageUndoTest, ACellChangedTwiceInOneStepComesBackAsItWasAtThePush)
{
    Alloc(4);
    Put(3, 3, 1, 1, 1);
    Push(7);
    Put(3, 3, 2, 2, 2);
    Put(3, 3, 3, 3, 3);
    Push(7);
    Put(3, 3, 4, 4, 4);
    Push(7);
    EXPECT_EQ(StageEditState.UndoStepBytes(1), StageEditState.UndoStepBytes(2));
    Undo();  // the last push changed nothing
    EXPECT_EQ(4, Block(3, 3));
    Undo();
    EXPECT_EQ(3, Chara(3, 3));
    Undo();
    EXPECT_EQ(1, Block(3, 3));
    EXPECT_EQ(1, Chara(3, 3));
    EXPECT_EQ(1, Item(3, 3));
    Redo();
    EXPECT_EQ(3, Item(3, 3));
    Redo();
    EXPECT_EQ(4, Item(3, 3));
}

// Steps recorded before the stage changed its size address other cells: an undo then drops
// them and leaves the stage as it is; the history goes on at the new size.
TEST_F(StageUndoTest, AnUndoAfterAResizeLeavesTheStageAlone)
{
    struct Case {
        const char* what;
        int width, height, hDir, vDir;
        int x, y;  // where cell (2, 2) lands
    } cases[] = {
        {"wider, new pitch", 40, 16, 0, 0, 2, 2},
        {"taller at the top, same pitch", 24, 20, 0, 1, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage.Reset();
        Stage.SetSize(24, 16, 0, 0);
        Alloc(3);
        Put(2, 2, 1, 1, 1);
        Push(7);
        Put(2, 2, 2, 2, 2);
        Put(2, 6, 9, 9, 9);
        Stage.SetSize(c.width, c.height, c.hDir, c.vDir);
        Undo();
        EXPECT_EQ(2, Block(c.x, c.y));
        EXPECT_EQ(2, Item(c.x, c.y));
        EXPECT_EQ(0, StageEditState.m_nUndoCount);
        EXPECT_EQ(0, StageEditState.m_nRedoCount);
        Push(7);
        Put(c.width - 1, c.height - 1, 5, 5, 5);
        Undo();
        EXPECT_EQ(0, Block(c.width - 1, c.height - 1));
        EXPECT_EQ(2, Block(c.x, c.y));
    }
}

// A new push drops the redo steps: a redo then does nothing, and what they held is no longer
// counted.
TEST_F(StageUndoTest, ARedoAfterANewPushDoesNothing)
{
    Alloc(3);
    Stage.m_vBlockLayer[(size_t)Stage.CellIndex(1, 1)] = NamedBlock(1);
    Push(1);
    Stage.m_vBlockLayer[(size_t)Stage.CellIndex(1, 1)] = NamedBlock(2);
    Undo();
    EXPECT_EQ(1, ViewedBlock(1, 1));
    EXPECT_EQ(1, StageEditState.m_nRedoCount);
    EXPECT_GT(StageEditState.HeldBytes(), 0);
    Push(1);
    EXPECT_EQ(0, StageEditState.HeldBytes());
    Put(1, 1, 3, 0, 0);
    Redo();
    EXPECT_EQ(3, Block(1, 1));
    EXPECT_EQ(0, StageEditState.m_nRedoCount);
    Undo();
    EXPECT_EQ(1, Block(1, 1));
    Redo();
    EXPECT_EQ(3, Block(1, 1));
}

// A clear after cell edits in the same step keeps the whole layer as it was at the push,
// whether the layer makes its blank cells itself or takes them made beforehand, as the clear
// command does.
TEST_F(StageUndoTest, AClearAfterCellEditsInOneStepComesBackWhole)
{
    for (bool made : {false, true}) {
        SCOPED_TRACE(made ? "made beforehand" : "made by the layer");
        Stage.Reset();
        Stage.SetSize(24, 16, 0, 0);
        StageEditState.FreeUndo();
        Alloc(2);
        Put(1, 1, 5, 0, 0);
        Put(2, 2, 6, 0, 0);
        Push(1);
        Put(1, 1, 7, 0, 0);
        if (made) {
            cBlankLayers blank;
            ASSERT_EQ(1, blank.Make(LayerMaskBlock, Stage.m_vBlockLayer.size()));
            Stage.ResetLayers(blank);
        } else {
            ASSERT_EQ(1, Stage.m_vBlockLayer.Reset(Stage.m_vBlockLayer.Size()));
        }
        ASSERT_EQ((size_t)Stage.m_nPitch * (size_t)Stage.m_nHeight, Stage.m_vBlockLayer.size());
        EXPECT_EQ(0, Block(1, 1));
        Put(3, 3, 8, 0, 0);
        Undo();
        EXPECT_EQ(5, Block(1, 1));
        EXPECT_EQ(6, Block(2, 2));
        EXPECT_EQ(0, Block(3, 3));
        Redo();
        EXPECT_EQ(0, Block(1, 1));
        EXPECT_EQ(0, Block(2, 2));
        EXPECT_EQ(8, Block(3, 3));
    }
}
