// The block data window in each of its four modes, opened from its place: what Apply writes
// and where, what Cancel leaves, stepping through a palette, the one-window rule with the
// enabling around it, the windows that have no page yet, and what the chara window does for
// its flow page.
#include <gtest/gtest.h>
#include <windows.h>

#include <prsht.h>

#include <functional>
#include <string>

#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/EntryRefs.h"
#include "data/PrjOption.h"
#include "draw/CellDraw.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DlgBlock.h"
#include "editors/data/DlgCharaBasic.h"
#include "editors/data/DlgCharaGraphic.h"
#include "editors/data/DlgItemBasic.h"
#include "editors/stage/StageEditState.h"
#include "resources/DataEditIds.h"
#include "resources/StageEditIds.h"
#include "tests/editors/data/DataWindowFixture.h"
#include "ui/WndRegistry.h"

namespace {
// The block that the window of each mode edits, and where it lives.
cEdBlock& TargetOf(int mode, int index)
{
    switch (mode) {
    case 0: return DataWindowTest::PlacedBlock();
    case 1: return Stage.m_vBlock[(size_t)index];
    case 2: return CommonPalette.m_vBlock[(size_t)index];
    default: return PrjOption.m_DefaultBlock;
    }
}

cEdBlock& TargetIn(cBlockStores& stores, int mode, int index)
{
    switch (mode) {
    case 0: return stores.m_Placed;
    case 1: return stores.m_vStage[(size_t)index];
    case 2: return stores.m_vCommon[(size_t)index];
    default: return stores.m_Default;
    }
}
}  // namespace

TEST_F(DataWindowTest, EachModeWritesBackToItsPlaceOnApplyAndCancelWritesNothing)
{
    struct cCase {
        const char* name;
        int mode;
        const char* shown;   // the name the window opens with
        int stageModified;
        int commonModified;
        int undoSteps;
        int stepButtons;     // the previous/next buttons and "No.%d" are shown
    };
    const cCase cases[] = {
        {"placed cell", kEditPlaced, "配置", 1, 0, 1, 0},
        {"stage palette", kEditStagePalette, "ステージ2", 1, 0, 0, 1},
        {"common palette", kEditCommonPalette, "コモン2", 0, 1, 0, 1},
        {"default data", kEditDefaultData, "既定", 0, 0, 0, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        StageEditState.m_bStageModified = StageEditState.m_bCommonModified = 0;
        StageEditState.m_nUndoCount = 0;
        cBlockStores expected = cBlockStores::Now();
        ASSERT_TRUE(OpenBlock(c.mode));
        EXPECT_EQ(c.mode, StageEditState.DataEditMode);
        EXPECT_EQ("ブロックデータ", WindowText(SheetWnd()));
        EXPECT_EQ(c.shown, ItemText(Page(), IDC_DATA_NAME));
        EXPECT_EQ(c.stepButtons != 0, IsWindowVisible(GetDlgItem(Page(), IDC_DATA_NEXT)) != FALSE);
        EXPECT_EQ(c.stepButtons != 0, IsWindowVisible(GetDlgItem(Page(), IDC_DATA_NO)) != FALSE);
        if (c.stepButtons) {
            EXPECT_EQ("No.2", ItemText(Page(), IDC_DATA_NO));
        }
        // While it is open every other registered window is disabled.
        EXPECT_FALSE(IsWindowEnabled(m_lpStage->m_hWnd));
        EXPECT_FALSE(IsWindowEnabled(m_lpOpener->m_hWnd));

        // Apply with nothing changed writes nothing, marks nothing and pushes no step.
        Apply();
        EXPECT_TRUE(cBlockStores::Now() == expected);
        EXPECT_EQ(0, StageEditState.m_bStageModified);
        EXPECT_EQ(0, StageEditState.m_bCommonModified);
        EXPECT_EQ(0, StageEditState.m_nUndoCount);

        TypeText(Page(), IDC_DATA_NAME, "新しい名前");
        SelectItem(Page(), IDC_DATA_TRANSPARENT, 1);
        SelectItem(Page(), IDC_BLOCK_TYPE, 2);
        EXPECT_TRUE(cBlockStores::Now() == expected);  // nothing before Apply
        Apply();
        cEdBlock& written = TargetIn(expected, c.mode, 2);
        written.m_strName = "新しい名前";
        written.m_bTransparent = 1;
        written.m_cBlockType = 2;
        EXPECT_EQ("新しい名前", TargetOf(c.mode, 2).m_strName);
        EXPECT_EQ(1, TargetOf(c.mode, 2).m_bTransparent);
        EXPECT_TRUE(cBlockStores::Now() == expected);  // and nowhere else
        EXPECT_EQ(c.stageModified, StageEditState.m_bStageModified);
        EXPECT_EQ(c.commonModified, StageEditState.m_bCommonModified);
        EXPECT_EQ(c.undoSteps, StageEditState.m_nUndoCount);
        ASSERT_NE(nullptr, SheetWnd());  // Apply leaves the window open

        TypeText(Page(), IDC_DATA_NAME, "取り消す名前");
        CancelAndWait();
        EXPECT_TRUE(cBlockStores::Now() == expected);
        // The deleted window is nobody's current window; its slot is empty.
        EXPECT_EQ(nullptr, StageEditState.m_lpCurSheetBlock);
        EXPECT_EQ(nullptr, m_Slots.m_lpSheet[kEntryBlock]);
        EXPECT_EQ(nullptr, m_lpStage->m_CellDataSlots.m_lpSheet[kEntryBlock]);
        EXPECT_TRUE(IsWindowEnabled(m_lpStage->m_hWnd));
        EXPECT_TRUE(IsWindowEnabled(m_lpOpener->m_hWnd));
        // A palette entry that was edited becomes the brush, placed from its palette: it
        // inherits from that entry as the project's defaults for the palette say.
        if (c.stepButtons) {
            const cEdBlock& brush = StageEditState.m_vBrushBlock[0];
            EXPECT_EQ("新しい名前", brush.m_strName);
            EXPECT_EQ(c.mode == kEditStagePalette ? kPaletteStage : kPaletteCommon,
                      brush.m_cInheritKind);
            EXPECT_EQ(2, brush.m_sInheritIndex);
        }
    }
}

TEST_F(DataWindowTest, TheArrowsStepThroughThePaletteAndApplyStoresEveryEntryEdited)
{
    // Entry 4 jumps when an action changes, entry 1 keeps its stored X.
    Stage.m_vBlock.resize(5);
    Stage.m_vBlock[4] = NamedBlock("ステージ4", 4);
    Stage.m_vBlock[1].m_cAction = 4;
    Stage.m_vBlock[1].m_nActionX = 55;
    ASSERT_TRUE(OpenBlock(kEditStagePalette, 4));
    EXPECT_EQ("ステージ4", ItemText(Page(), IDC_DATA_NAME));
    EXPECT_EQ("0", ItemText(Page(), IDC_BLOCK_ACTION_X));
    EXPECT_FALSE(ItemEnabled(Page(), IDC_BLOCK_ACTION_X));
    SelectItem(Page(), IDC_BLOCK_ACTION, 1);
    EXPECT_EQ("7", ItemText(Page(), IDC_BLOCK_ACTION_X));  // the jump's default
    EXPECT_TRUE(ItemEnabled(Page(), IDC_BLOCK_ACTION_X));
    TypeText(Page(), IDC_DATA_NAME, "四番");

    // "→" from the last entry goes to entry 1, never to entry 0.
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDC_DATA_NEXT, BN_CLICKED), 0);
    EXPECT_EQ(1, StageEditState.m_nSelIndex);
    EXPECT_EQ("No.1", ItemText(Page(), IDC_DATA_NO));
    EXPECT_EQ("ステージ1", ItemText(Page(), IDC_DATA_NAME));
    EXPECT_EQ("55", ItemText(Page(), IDC_BLOCK_ACTION_X));  // loaded, not reset to 30
    TypeText(Page(), IDC_DATA_NAME, "一番");
    // "←" from entry 1 goes to the last entry, which shows what was typed there.
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDC_DATA_PREV, BN_CLICKED), 0);
    EXPECT_EQ(4, StageEditState.m_nSelIndex);
    EXPECT_EQ("四番", ItemText(Page(), IDC_DATA_NAME));
    EXPECT_EQ("7", ItemText(Page(), IDC_BLOCK_ACTION_X));
    EXPECT_EQ("ステージ1", Stage.m_vBlock[1].m_strName);  // nothing before Apply

    Apply();
    EXPECT_EQ("一番", Stage.m_vBlock[1].m_strName);
    EXPECT_EQ("四番", Stage.m_vBlock[4].m_strName);
    EXPECT_EQ(1, Stage.m_vBlock[4].m_cAction);
    EXPECT_EQ(7, Stage.m_vBlock[4].m_nActionX);
    EXPECT_EQ("ステージ2", Stage.m_vBlock[2].m_strName);

    // Cancel after more steps and edits writes none of them.
    const cVec<cEdBlock> applied = Stage.m_vBlock;
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDC_DATA_PREV, BN_CLICKED), 0);
    TypeText(Page(), IDC_DATA_NAME, "三番");
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDC_DATA_PREV, BN_CLICKED), 0);
    TypeText(Page(), IDC_DATA_NAME, "二番");
    CancelAndWait();
    EXPECT_TRUE(Stage.m_vBlock == applied);
    // The entry the window showed last becomes the brush.
    EXPECT_EQ(2, StageEditState.m_nSelIndex);
    EXPECT_EQ("ステージ2", StageEditState.m_vBrushBlock[0].m_strName);
}

TEST_F(DataWindowTest, ACellEditUsesTheLayerThatHoldsTheCellAndReturnsWhenTheWindowCloses)
{
    StageEditState.SetLayer(1);
    cEdBlock& placed = PlacedBlock();
    ASSERT_TRUE(OpenBlock(kEditPlaced));
    EXPECT_EQ(0, StageEditState.m_nLayer);
    EXPECT_EQ(&placed, StageEditState.m_lpEditBlock);
    CancelAndWait();
    EXPECT_EQ(1, StageEditState.m_nLayer);

    // A cell empty in every layer opens nothing.
    StageCursor.m_lpCur->m_nX = kCellX + 1;
    EXPECT_FALSE(OpenBlock(kEditPlaced));
    EXPECT_EQ(1, StageEditState.m_nLayer);
    EXPECT_TRUE(IsWindowEnabled(m_lpStage->m_hWnd));
}

// Each write of a placed entry's window is an undo step of its own: Apply, then OK after
// further changes, are undone one at a time.
TEST_F(DataWindowTest, EachWriteOfAPlacedEntryIsUndoneOnItsOwn)
{
    const cEdStage& stage = Stage;
    const size_t cell = (size_t)Stage.CellIndex(kCellX, kCellY);
    auto name = [&] { return std::string(stage.m_vBlockLayer[cell].m_strName.GetStr()); };
    ASSERT_TRUE(OpenBlock(kEditPlaced));
    TypeText(Page(), IDC_DATA_NAME, "一回目");
    Apply();
    TypeText(Page(), IDC_DATA_NAME, "二回目");
    Apply();
    TypeText(Page(), IDC_DATA_NAME, "三回目");
    PropSheet_PressButton(SheetWnd(), PSBTN_OK);
    EXPECT_TRUE(PumpUntil([] { return WndRegistry.m_lSheet.empty(); }));
    EXPECT_EQ("三回目", name());
    EXPECT_EQ(3, StageEditState.m_nUndoCount);
    for (const char* expected : {"二回目", "一回目", "配置"}) {
        SendMessageA(m_lpStage->m_hWnd, WM_COMMAND, IDM_UNDO, 0);
        EXPECT_EQ(expected, name());
    }
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
    for (const char* expected : {"一回目", "二回目", "三回目"}) {
        SendMessageA(m_lpStage->m_hWnd, WM_COMMAND, IDM_REDO, 0);
        EXPECT_EQ(expected, name());
    }
}

// Looking for the layer that holds the cell takes no cell of the other layers for writing:
// an open undo step records none of them.
TEST_F(DataWindowTest, ACellEditLooksAtTheOtherLayersWithoutTakingTheirCells)
{
    StageEditState.SetLayer(2);
    m_lpStage->PushUndo(LayerMaskBlock | LayerMaskChara | LayerMaskItem);
    ASSERT_EQ(0, Stage.m_vCharaLayer.OpenBytes());
    ASSERT_EQ(0, Stage.m_vItemLayer.OpenBytes());
    ASSERT_TRUE(OpenBlock(kEditPlaced));
    EXPECT_EQ(0, StageEditState.m_nLayer);
    EXPECT_EQ(0, Stage.m_vCharaLayer.OpenBytes());
    EXPECT_EQ(0, Stage.m_vItemLayer.OpenBytes());
    CancelAndWait();
    EXPECT_EQ(2, StageEditState.m_nLayer);
}

TEST_F(DataWindowTest, ClosingTheDefaultDataWindowEnablesOnlyTheWindowsItDisabled)
{
    // The project options page hid and disabled the stage editor before it opened the window.
    EnableWindow(m_lpStage->m_hWnd, FALSE);
    ASSERT_TRUE(OpenBlock(kEditDefaultData));
    EXPECT_FALSE(IsWindowEnabled(m_lpOpener->m_hWnd));
    CancelAndWait();
    EXPECT_TRUE(IsWindowEnabled(m_lpOpener->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(m_lpStage->m_hWnd));
    EnableWindow(m_lpStage->m_hWnd, TRUE);
}

TEST_F(DataWindowTest, AWindowLeftInItsSlotClosesBeforeTheNextOpens)
{
    ASSERT_TRUE(OpenBlock(kEditCommonPalette, 1));
    HWND first = SheetWnd();
    TypeText(Page(), IDC_DATA_NAME, "捨てる");
    ASSERT_TRUE(OpenBlock(kEditCommonPalette, 3));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(Sheet(), m_Slots.m_lpSheet[kEntryBlock]);
    EXPECT_EQ("コモン3", ItemText(Page(), IDC_DATA_NAME));
    EXPECT_EQ("コモン1", CommonPalette.m_vBlock[1].m_strName);
    EXPECT_EQ(1, WndRegistry.m_lSheet.Size());
    EXPECT_FALSE(IsWindowEnabled(m_lpOpener->m_hWnd));
    CancelAndWait();
    EXPECT_TRUE(IsWindowEnabled(m_lpOpener->m_hWnd));
}

TEST_F(DataWindowTest, WindowsWithoutEntriesOrHooksOpenNothingAndLeaveEverythingEnabled)
{
    // An index outside the palette opens nothing.
    EXPECT_EQ(0, OpenPaletteEntryWindow(kEntryBlock, 1, 4, m_lpOpener, m_Slots));
    EXPECT_EQ(0, OpenPaletteEntryWindow(kEntryBlock, 1, -1, m_lpOpener, m_Slots));
    SetDataWindowHooks(nullptr);
    EXPECT_EQ(0, OpenDefaultDataWindow(kEntryBlock, m_lpOpener, m_Slots));
    Pump();
    EXPECT_EQ(0, WndRegistry.m_lSheet.Size());
    EXPECT_TRUE(IsWindowEnabled(m_lpStage->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(m_lpOpener->m_hWnd));
    // A cell edit whose window does not open leaves the layer as it was.
    StageEditState.SetLayer(0);
    PlacedBlock() = cEdBlock();
    Stage.m_vItemLayer[(size_t)Stage.CellIndex(kCellX, kCellY)].m_sGraphic = 3;
    EXPECT_FALSE(OpenData(kEntryItem, kEditPlaced));
    EXPECT_EQ(0, StageEditState.m_nLayer);
    InstallDataEditorHooks();
}

TEST_F(DataWindowTest, TheCharaWindowStepsItsFlowPageThroughThePaletteAsItsOtherPages)
{
    // What the flow page asks of its window, over the working copy of the stage palette.
    Stage.m_vChara.resize(4);
    for (int i = 0; i < 4; i++) Stage.m_vChara[(size_t)i].m_strName.Format("キャラ%d", i);
    struct cCase {
        const char* name;
        int mode;
        int number;  // "No.%d", -1 for none
    };
    const cCase cases[] = {
        {"stage palette", kEditStagePalette, 3},
        {"placed cell", kEditPlaced, -1},
        {"default data", kEditDefaultData, -1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        StageEditState.DataEditMode = c.mode;
        EditDataIndex() = 3;
        cSheet* slot = nullptr;
        cSheetChara* sheet = new cSheetChara(1, m_lpOpener, &WndRegistry, &slot);
        cCharaPageHost& host = *sheet;
        EXPECT_EQ(c.number, host.EntryNumber());
        cEdChara edited = Stage.m_vChara[3];
        edited.m_strName = "編集";
        cEdChara* next = host.StepEntry(edited, 1);
        if (c.number < 0) {
            EXPECT_EQ(nullptr, next);
        } else {
            // From the last entry to entry 1; the entry left keeps the edit, in the copy only.
            ASSERT_NE(nullptr, next);
            EXPECT_EQ("キャラ1", next->m_strName);
            EXPECT_EQ(1, host.EntryNumber());
            EXPECT_EQ(next, StageEditState.m_lpEditChara);
            EXPECT_EQ("編集", sheet->m_vDataList[3].m_strName);
            EXPECT_EQ("キャラ3", Stage.m_vChara[3].m_strName);
            cEdChara* back = host.StepEntry(*next, -1);
            ASSERT_NE(nullptr, back);
            EXPECT_EQ("編集", back->m_strName);
        }
        // The window is made without its pages and never opened; deleted, it is nobody's
        // current window.
        EXPECT_EQ(sheet, StageEditState.m_lpCurSheetChara);
        SafeDelete(sheet);
        EXPECT_EQ(nullptr, StageEditState.m_lpCurSheetChara);
    }
}

namespace {
// Entry 2 of the stage palette has a graphic of its own and takes from common entry 1, which
// has none.
template <class T>
void GraphicFromSourceWithout(cVec<T>& stage, cVec<T>& common)
{
    stage.Reset(3);
    common.Reset(3);
    stage[2].m_sGraphic = 7;
    stage[2].m_cInheritKind = kPaletteCommon;
    stage[2].m_sInheritIndex = 1;
    common[1].m_sGraphic = 0;
}
}  // namespace

// The graphic "継承→" box over a source without graphic shows and stores the source's 0,
// which the number edit of an entry with a graphic of its own does not offer otherwise; a
// source with a graphic still gives its number.
TEST_F(DataWindowTest, AGraphicTakenFromASourceWithoutGraphicIsZero)
{
    GraphicFromSourceWithout(Stage.m_vBlock, CommonPalette.m_vBlock);
    GraphicFromSourceWithout(Stage.m_vChara, CommonPalette.m_vChara);
    GraphicFromSourceWithout(Stage.m_vItem, CommonPalette.m_vItem);
    CommonPalette.m_vBlock[2].m_sGraphic = 9;
    CommonPalette.m_vChara[2].m_sGraphic = 9;
    CommonPalette.m_vItem[2].m_sGraphic = 9;
    struct cCase {
        const char* name;
        int kind;
        int tab;  // the page of the graphic controls
        int box;
        std::function<HWND()> page;
        std::function<int()> stored;
    };
    const cCase cases[] = {
        {"block", kEntryBlock, 0, IDC_BLOCK_INHERIT_GRAPHIC,
         [] { return BlockPage ? BlockPage->m_hWnd : nullptr; },
         [] { return (int)Stage.m_vBlock[2].m_sGraphic; }},
        {"chara", kEntryChara, 1, IDC_CG_INHERIT_GRAPHIC,
         [] { return CharaGraphicPage ? CharaGraphicPage->m_hWnd : nullptr; },
         [] { return (int)Stage.m_vChara[2].m_sGraphic; }},
        {"item", kEntryItem, 0, IDC_ITEM_INHERIT_GRAPHIC,
         [] { return ItemBasicPage ? ItemBasicPage->m_hWnd : nullptr; },
         [] { return (int)Stage.m_vItem[2].m_sGraphic; }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        StageEditState.SetLayer(c.kind);
        ASSERT_TRUE(OpenData(c.kind, kEditStagePalette, 2));
        PropSheet_SetCurSel(SheetWnd(), nullptr, c.tab);
        Pump();
        const HWND page = c.page();
        ASSERT_NE(nullptr, page);
        EXPECT_EQ("7", ItemText(page, IDC_DATA_GRAPHIC));
        SetBox(page, c.box, BST_CHECKED);
        EXPECT_EQ("0", ItemText(page, IDC_DATA_GRAPHIC));
        // Cleared again, the box leaves the 0 the source gave.
        SetBox(page, c.box, BST_UNCHECKED);
        EXPECT_EQ("0", ItemText(page, IDC_DATA_GRAPHIC));
        SetBox(page, c.box, BST_CHECKED);
        Apply();
        EXPECT_EQ(0, c.stored());
        // A source with a graphic gives its number; the source is chosen on the first page.
        PropSheet_SetCurSel(SheetWnd(), nullptr, 0);
        Pump();
        const HWND first = c.kind == kEntryChara ? CharaBasicPage->m_hWnd : page;
        SelectItem(first, IDC_DATA_INHERIT_ENTRY, 1);
        PropSheet_SetCurSel(SheetWnd(), nullptr, c.tab);
        Pump();
        EXPECT_EQ("9", ItemText(page, IDC_DATA_GRAPHIC));
        CancelAndWait();
    }
}

// A data window opened from a palette window at the screen's right edge stands on the work
// area, whole: its OK, Cancel and Apply stay within reach.
TEST_F(DataWindowTest, AWindowOpenedAtTheScreensEdgeStandsOnTheWorkArea)
{
    Stage.m_vChara.Reset(3);
    Stage.m_vItem.Reset(3);
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(m_lpOpener->m_hWnd, nullptr, work.right - 60, work.bottom - 60, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int kind : {kEntryBlock, kEntryChara, kEntryItem}) {
        SCOPED_TRACE(kind);
        StageEditState.SetLayer(kind);
        ASSERT_TRUE(OpenData(kind, kEditStagePalette, 2));
        RECT rc = {};
        GetWindowRect(SheetWnd(), &rc);
        EXPECT_GE(rc.left, work.left);
        EXPECT_GE(rc.top, work.top);
        EXPECT_LE(rc.right, work.right);
        EXPECT_LE(rc.bottom, work.bottom);
        CancelAndWait();
    }
}
