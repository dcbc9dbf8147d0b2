// The world map edit state without a window: the bounded history, the failures of its
// snapshots, reset, the layer views, and the cursor record stack.
#include <gtest/gtest.h>

#include <memory>

#include "data/WorldMap.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/StageEditState.h"

namespace {
uint64_t PlentyOfMemory()
{
    return 1ull << 40;
}
uint64_t NoMemory()
{
    return 0;
}

class WorldMapEditStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WorldMap = cEdWorldMap();
        SetWorldFreeMemoryProbe(PlentyOfMemory);
        WorldMapEditState.ClearHistory();
    }
    void TearDown() override
    {
        SetWorldFreeMemoryProbe(nullptr);
        WorldMapEditState.ClearHistory();
    }
    // A change as the editor makes one: a snapshot, the redo side emptied, then cell 0 := n.
    void Change(int n)
    {
        cWorldMapEditState& s = WorldMapEditState;
        s.PushSnapshot(s.m_UndoCells, s.m_UndoEvents, WorldMap.m_vCell, WorldMap.m_vEvent);
        s.m_RedoCells.clear();
        s.m_RedoEvents.clear();
        WorldMap.m_vCell[0] = n;
        cEdWorldEvent event;
        WorldMap.PutEvent(event, n, 0);
    }
    int Undo() { return WorldMapEditState.Undo(WorldMap.m_vCell, WorldMap.m_vEvent); }
    int Redo() { return WorldMapEditState.Redo(WorldMap.m_vCell, WorldMap.m_vEvent); }
};
}  // namespace

TEST_F(WorldMapEditStateTest, HistoryHoldsThreeStepsEachWay)
{
    struct Step {
        const char* name;
        int undo;            // 1 undo, 0 redo
        int restored;        // the step's result
        int cell;            // cell 0 afterwards
        int undos, redos;    // snapshots held afterwards
    };
    // Four changes (cell 0 := 1..4): the first snapshot (cell 0 = 0) was dropped.
    const Step steps[] = {
        {"undo 4", 1, 1, 3, 2, 1}, {"undo 3", 1, 1, 2, 1, 2}, {"undo 2", 1, 1, 1, 0, 3},
        {"nothing left", 1, 0, 1, 0, 3}, {"redo 2", 0, 1, 2, 1, 2}, {"redo 3", 0, 1, 3, 2, 1},
        {"redo 4", 0, 1, 4, 3, 0}, {"nothing to redo", 0, 0, 4, 3, 0},
    };
    for (int n = 1; n <= 4; n++) Change(n);
    EXPECT_EQ(3, WorldMapEditState.m_UndoCells.Size());
    EXPECT_EQ(3, WorldMapEditState.m_UndoEvents.Size());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.restored, step.undo ? Undo() : Redo());
        EXPECT_EQ(step.cell, WorldMap.m_vCell[0]);
        // The placed events travel with the cells: one per change.
        EXPECT_EQ(step.cell, WorldMap.m_vEvent.Size());
        EXPECT_EQ(step.undos, WorldMapEditState.m_UndoCells.Size());
        EXPECT_EQ(step.redos, WorldMapEditState.m_RedoCells.Size());
        EXPECT_EQ(WorldMapEditState.m_UndoCells.Size(), WorldMapEditState.m_UndoEvents.Size());
        EXPECT_EQ(WorldMapEditState.m_RedoCells.Size(), WorldMapEditState.m_RedoEvents.Size());
    }
}

TEST_F(WorldMapEditStateTest, ShortMemoryEmptiesTheHistoryAndUndoKeepsThePresentState)
{
    Change(1);
    Change(2);
    SetWorldFreeMemoryProbe(NoMemory);
    // A change without room for its snapshot goes on without undo.
    cWorldMapEditState& s = WorldMapEditState;
    EXPECT_EQ(0, s.PushSnapshot(s.m_UndoCells, s.m_UndoEvents, WorldMap.m_vCell, WorldMap.m_vEvent));
    EXPECT_FALSE(s.CanUndo());
    EXPECT_FALSE(s.CanRedo());

    // An undo whose own push fails restores nothing and keeps what the map holds.
    SetWorldFreeMemoryProbe(PlentyOfMemory);
    Change(3);
    Change(4);
    SetWorldFreeMemoryProbe(NoMemory);
    EXPECT_EQ(0, Undo());
    EXPECT_EQ(4, WorldMap.m_vCell[0]);
    EXPECT_EQ(4, WorldMap.m_vEvent.Size());
    EXPECT_FALSE(s.CanUndo());
    EXPECT_FALSE(s.CanRedo());
    EXPECT_EQ(0, Redo());
    EXPECT_EQ(4, WorldMap.m_vCell[0]);
}

TEST_F(WorldMapEditStateTest, SnapshotSizeCountsCellsAndEventPages)
{
    cVec<int32_t> cells(100);
    cVec<cEdWorldEvent> events(2);
    events[1].m_vPage.Reset(3);
    EXPECT_EQ(400u + (76 + 16) + (76 + 48), cWorldMapEditState::SnapshotSize(cells, events));
    // Exactly the snapshot's size free is not enough.
    static uint64_t freeBytes;
    freeBytes = cWorldMapEditState::SnapshotSize(WorldMap.m_vCell, WorldMap.m_vEvent);
    SetWorldFreeMemoryProbe([] { return freeBytes; });
    cWorldMapEditState& s = WorldMapEditState;
    EXPECT_EQ(0, s.PushSnapshot(s.m_UndoCells, s.m_UndoEvents, WorldMap.m_vCell, WorldMap.m_vEvent));
    freeBytes++;
    EXPECT_EQ(1, s.PushSnapshot(s.m_UndoCells, s.m_UndoEvents, WorldMap.m_vCell, WorldMap.m_vEvent));
}

TEST_F(WorldMapEditStateTest, ResetAndLayerViews)
{
    cWorldMapEditState& s = WorldMapEditState;
    struct Case {
        const char* name;
        int templates;
        int selIndex, line, brushW, brushH;  // the event layer's view after the reset
    };
    const Case cases[] = {{"with templates", 2, 0, 0, 1, 1}, {"no template", 0, -1, -1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldMap.m_vEventPalette.Reset(c.templates);
        if (c.templates) WorldMap.m_vEventPalette[0].m_strName = "城";
        s.m_Brush[0][0] = 7;
        s.m_bEventClip = 1;
        s.m_nToolMode = 1;
        Change(1);
        s.Reset();
        EXPECT_EQ(0, s.m_nLayer);
        EXPECT_EQ(0, s.m_nToolMode);
        EXPECT_EQ(0, s.m_bEventClip);
        EXPECT_EQ(7, s.m_Brush[0][0]);  // the brush is kept
        EXPECT_FALSE(s.CanUndo());
        s.SetLayer(1);
        EXPECT_EQ(1, s.m_nLayer);
        EXPECT_EQ(c.selIndex, s.m_nSelIndex);
        EXPECT_EQ(c.line, s.m_nPaletteLine);
        EXPECT_EQ(c.brushW, s.m_nBrushW);
        EXPECT_EQ(c.brushH, s.m_nBrushH);
        if (c.templates) {
            EXPECT_EQ(std::string("城"), s.m_EventTemplate.m_strName.GetStr());
        }
        // Each layer gets back what it showed.
        s.m_nSelIndex = 1;
        s.NextLayer();
        EXPECT_EQ(0, s.m_nLayer);
        EXPECT_EQ(1, s.m_nBrushW);
        s.m_nBrushW = 4;
        s.m_nSelIndex = -1;
        s.NextLayer();
        EXPECT_EQ(1, s.m_nSelIndex);
        s.SetLayer(2);  // no such layer
        EXPECT_EQ(1, s.m_nLayer);
        s.SetLayer(0);
        EXPECT_EQ(4, s.m_nBrushW);
        EXPECT_EQ(-1, s.m_nSelIndex);
    }
}

// The state is built with the program's static objects: it must not read the world map,
// which may not be built yet.
TEST_F(WorldMapEditStateTest, ConstructionReadsNoOtherGlobal)
{
    WorldMap.m_vEventPalette[0].m_strName = "城";
    std::unique_ptr<cWorldMapEditState> fresh(new cWorldMapEditState);
    EXPECT_EQ(std::string(""), fresh->m_EventTemplate.m_strName.GetStr());
    EXPECT_EQ(-1, fresh->m_LayerView[1].m_nSelIndex);
    EXPECT_EQ(0, fresh->m_LayerView[1].m_nBrushW);
    EXPECT_EQ(1, fresh->m_LayerView[0].m_nBrushW);
    fresh->Reset();
    EXPECT_EQ(std::string("城"), fresh->m_EventTemplate.m_strName.GetStr());
    EXPECT_EQ(0, fresh->m_LayerView[1].m_nSelIndex);
}

TEST(StageCursorTest, PushAndPopKeepTheTopValues)
{
    StageCursor.Reset();
    StageCursor.m_lpCur->m_nX = 3;
    StageCursor.Pop();  // one record: nothing
    EXPECT_EQ(1, StageCursor.m_vRecords.Size());
    EXPECT_EQ(nullptr, StageCursor.m_lpPrev);
    StageCursor.Push();
    ASSERT_EQ(2, StageCursor.m_vRecords.Size());
    EXPECT_EQ(&StageCursor.m_vRecords[1], StageCursor.m_lpCur);
    EXPECT_EQ(&StageCursor.m_vRecords[0], StageCursor.m_lpPrev);
    EXPECT_EQ(3, StageCursor.m_lpCur->m_nX);
    StageCursor.m_lpCur->m_nX = 8;
    StageCursor.Push();
    StageCursor.Pop();
    StageCursor.Pop();
    EXPECT_EQ(1, StageCursor.m_vRecords.Size());
    EXPECT_EQ(&StageCursor.m_vRecords[0], StageCursor.m_lpCur);
    EXPECT_EQ(nullptr, StageCursor.m_lpPrev);
    EXPECT_EQ(8, StageCursor.m_lpCur->m_nX);
    StageCursor.Reset();
}
