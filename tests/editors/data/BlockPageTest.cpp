// The block page: each "継承→" box over its group, the source kind, the preview drawn from
// the controls, stored values the controls cannot show, and the appearance conditions'
// clipboard.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "data/CommonPalette.h"
#include "data/CondTables.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/GraphicSlots.h"
#include "data/PrjOption.h"
#include "draw/CellDraw.h"
#include "editors/data/DataEditState.h"
#include "editors/data/DlgCond.h"
#include "editors/stage/StageEditState.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "tests/editors/data/DataWindowFixture.h"
#include "tests/editors/data/DialogCatcher.h"

namespace {
cEdCond Cond(int kind)
{
    cEdCond cond;
    cond.m_cKind = (int8_t)kind;
    return cond;
}

// An entry whose every rule leaves its controls enabled: a chara graphic (with a pattern),
// a shown mark, an action with a value, an obtained item.
cEdBlock EnablingBlock(const char* name, int graphic)
{
    cEdBlock block = NamedBlock(name, graphic);
    block.m_cGraphicKind = GraphicChara;
    block.m_cMarkMode = 1;
    block.m_cAction = 1;
    block.m_nActionX = 5;
    block.m_cItemKind = kPaletteCommon;
    block.m_sItemIndex = 1;
    return block;
}

int LineCount(HWND page)
{
    return (int)SendDlgItemMessageA(page, IDC_LIST_COND, LB_GETCOUNT, 0, 0);
}

int ComboCount(HWND page, int id)
{
    return (int)SendDlgItemMessageA(page, id, CB_GETCOUNT, 0, 0);
}

COLORREF PreviewPixel(int place, int x, int y)
{
    return PixelOf(BlockPage->m_vPicture[(size_t)place], x, y);
}

HWND Picker()
{
    return CondPickerDlg ? CondPickerDlg->m_hWnd : nullptr;
}
}  // namespace

using BlockPageTest = DataWindowTest;

TEST_F(BlockPageTest, EveryInheritanceBoxTakesItsGroupFromTheSourceAndDisablesIt)
{
    cEdBlock source = EnablingBlock("源", 9);
    source.m_vCond = {Cond(1)};
    source.m_cCondJudge = 1;
    source.m_bCondLatch = 1;
    source.m_sFrame = 3;
    source.m_bFront = 1;
    source.m_bTransparent = 1;
    source.m_sMark = 5;
    source.m_cBlockType = 2;
    source.m_cImmuneForce = 3;
    source.m_nActionX = 12;
    source.m_cItemKind = kPaletteStage;
    source.m_bNoSummon = 1;
    CommonPalette.m_vBlock[2] = source;
    CommonPalette.m_vItem.resize(2);
    Stage.m_vItem.resize(2);
    cEdBlock placed = EnablingBlock("配置", 7);
    placed.m_cInheritKind = kPaletteCommon;
    placed.m_sInheritIndex = 2;
    PlacedBlock() = placed;

    struct cCase {
        const char* name;
        int box;
        std::vector<int> ids;
        int shownId;          // a control that then shows the source's value
        const char* shown;    // its text, or null for a ticked check box
    };
    const cCase cases[] = {
        {"name", IDC_BLOCK_INHERIT_NAME, {IDC_DATA_NAME}, IDC_DATA_NAME, "源"},
        {"conditions", IDC_BLOCK_INHERIT_COND,
         {IDC_LIST_COND, IDC_DATA_COND_INSERT, IDC_DATA_COND_EDIT, IDC_DATA_COND_DELETE,
          IDC_DATA_COND_JUDGE, IDC_DATA_COND_LATCH},
         IDC_DATA_COND_JUDGE, "1つ以上の条件が真なら成立"},
        {"graphic", IDC_BLOCK_INHERIT_GRAPHIC,
         {IDC_DATA_GRAPHIC_KIND, IDC_DATA_GRAPHIC, IDC_DATA_GRAPHIC_LIST, IDC_DATA_PATTERN},
         IDC_DATA_GRAPHIC, "9"},
        {"front", IDC_BLOCK_INHERIT_FRONT, {IDC_BLOCK_FRONT}, IDC_BLOCK_FRONT, nullptr},
        {"transparent", IDC_BLOCK_INHERIT_TRANSPARENT, {IDC_DATA_TRANSPARENT},
         IDC_DATA_TRANSPARENT, "ON"},
        {"mark", IDC_BLOCK_INHERIT_MARK, {IDC_DATA_MARK_MODE, IDC_DATA_MARK, IDC_DATA_MARK_LIST},
         IDC_DATA_MARK, "5"},
        {"block type", IDC_BLOCK_INHERIT_TYPE, {IDC_BLOCK_TYPE}, IDC_BLOCK_TYPE,
         "主人公が当たると即死"},
        {"faction", IDC_BLOCK_INHERIT_FORCE, {IDC_BLOCK_FORCE}, IDC_BLOCK_FORCE, "3"},
        {"action", IDC_BLOCK_INHERIT_ACTION, {IDC_BLOCK_ACTION, IDC_BLOCK_ACTION_X},
         IDC_BLOCK_ACTION_X, "12"},
        {"obtained item", IDC_BLOCK_INHERIT_ITEM, {IDC_BLOCK_ITEM_KIND, IDC_BLOCK_ITEM_INDEX},
         IDC_BLOCK_ITEM_KIND, "ステージパレット"},
        {"summon lock", IDC_BLOCK_INHERIT_SUMMON, {IDC_BLOCK_NO_SUMMON}, IDC_BLOCK_NO_SUMMON,
         nullptr},
    };
    ASSERT_TRUE(OpenBlock(kEditPlaced));
    const HWND page = Page();
    EXPECT_EQ("コモンパレット", ItemText(page, IDC_DATA_INHERIT_KIND));
    EXPECT_TRUE(ItemEnabled(page, IDC_DATA_INHERIT_ENTRY));
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ItemEnabled(page, c.box));
        EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, c.box));
        for (int id : c.ids) EXPECT_TRUE(ItemEnabled(page, id)) << id;
        SetBox(page, c.box, BST_CHECKED);
        for (int id : c.ids) EXPECT_FALSE(ItemEnabled(page, id)) << id;
        if (c.shown)
            EXPECT_EQ(c.shown, ItemText(page, c.shownId));
        else
            EXPECT_EQ(BST_CHECKED, ItemChecked(page, c.shownId));
        SetBox(page, c.box, BST_UNCHECKED);
        for (int id : c.ids) EXPECT_TRUE(ItemEnabled(page, id)) << id;
    }

    // A ticked group is stored with its flag and the source's values.
    SetBox(page, IDC_BLOCK_INHERIT_NAME, BST_CHECKED);
    Apply();
    EXPECT_EQ(1, PlacedBlock().m_bbInherit[0]);
    EXPECT_EQ("源", PlacedBlock().m_strName);
    EXPECT_EQ(1, (int)PlacedBlock().m_vCond.size());

    // No source: every box cleared and disabled with the entry combo box; no flag is kept.
    SelectItem(page, IDC_DATA_INHERIT_KIND, 0);
    EXPECT_FALSE(ItemEnabled(page, IDC_DATA_INHERIT_ENTRY));
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ItemEnabled(page, c.box));
        EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, c.box));
        for (int id : c.ids) EXPECT_TRUE(ItemEnabled(page, id)) << id;
    }
    Apply();
    EXPECT_EQ(kPaletteNone, PlacedBlock().m_cInheritKind);
    for (uint8_t flag : PlacedBlock().m_bbInherit) EXPECT_EQ(0, flag);
    CancelAndWait();
}

TEST_F(BlockPageTest, ThePreviewsShowTheValuesInTheControlsBeforeAnyApply)
{
    const COLORREF blue = RGB(0, 0, 200);
    GraphicSlots[kSlotBlock].Create(64, 480, 32, 0);
    GraphicSlots[kSlotBlock].Fill(blue);
    ASSERT_TRUE(OpenBlock(kEditPlaced));
    EXPECT_EQ(blue, PreviewPixel(0, 16, 16));
    EXPECT_EQ(blue, PreviewPixel(1, 16, 16));
    // The page's own drawing surface stays out of sight.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Page(), IDC_DATA_CANVAS)));
    // An item graphic: the item sheet is not loaded, so the preview is empty, though the
    // block itself still has its block graphic.
    SelectItem(Page(), IDC_DATA_GRAPHIC_KIND, GraphicItem);
    EXPECT_EQ(RGB(0, 0, 0), PreviewPixel(0, 16, 16));
    EXPECT_EQ(RGB(0, 0, 0), PreviewPixel(1, 16, 16));
    EXPECT_EQ(GraphicBlock, PlacedBlock().m_cGraphicKind);
    SelectItem(Page(), IDC_DATA_GRAPHIC_KIND, GraphicBlock);
    // The idle step's redraw draws the page the controls show.
    BlockPage->m_vPicture[0].m_Ctrl.m_Canvas.Fill(RGB(9, 9, 9));
    RedrawDataWindows();
    EXPECT_EQ(blue, PreviewPixel(0, 16, 16));
    CancelAndWait();
}

TEST_F(BlockPageTest, StoredValuesTheControlsCannotShowAreKept)
{
    // A common palette entry stored without graphic keeps its 0 through an Apply that does
    // not touch it.
    CommonPalette.m_vBlock[3].m_sGraphic = 0;
    ASSERT_TRUE(OpenBlock(kEditCommonPalette, 3));
    EXPECT_EQ("0", ItemText(Page(), IDC_DATA_GRAPHIC));
    TypeText(Page(), IDC_DATA_NAME, "空");
    Apply();
    EXPECT_EQ("空", CommonPalette.m_vBlock[3].m_strName);
    EXPECT_EQ(0, CommonPalette.m_vBlock[3].m_sGraphic);
    // A common palette entry takes its obtained item from the common palette alone.
    EXPECT_EQ(2, ComboCount(Page(), IDC_BLOCK_ITEM_KIND));
    EXPECT_EQ(1, ComboCount(Page(), IDC_DATA_INHERIT_KIND));
    EXPECT_FALSE(ItemEnabled(Page(), IDC_DATA_INHERIT_KIND));

    // Dedicated bitmaps with nothing beyond entry 0: no number to choose, so the number edit
    // is disabled instead of getting a minimum above its maximum, and keeps what it shows.
    TypeText(Page(), IDC_DATA_GRAPHIC, "12");
    SelectItem(Page(), IDC_DATA_GRAPHIC_KIND, GraphicCharaExc);
    const cCtrlEditVal<short>& number = BlockPage->m_vShortEdit[0].m_Ctrl;
    EXPECT_FALSE(ItemEnabled(Page(), IDC_DATA_GRAPHIC));
    EXPECT_FALSE(ItemEnabled(Page(), IDC_DATA_GRAPHIC_LIST));
    EXPECT_LE(number.m_Min, number.m_Max);
    EXPECT_EQ("12", ItemText(Page(), IDC_DATA_GRAPHIC));
    Database.m_vBmpCharaExc.Reset(3);
    SelectItem(Page(), IDC_DATA_GRAPHIC_KIND, GraphicBlock);
    EXPECT_TRUE(ItemEnabled(Page(), IDC_DATA_GRAPHIC));
    SelectItem(Page(), IDC_DATA_GRAPHIC_KIND, GraphicCharaExc);
    EXPECT_TRUE(ItemEnabled(Page(), IDC_DATA_GRAPHIC));
    EXPECT_EQ(2, number.m_Max);
    EXPECT_EQ("2", ItemText(Page(), IDC_DATA_GRAPHIC));
    CancelAndWait();

    // A stage palette entry whose source is the stage palette, which the stage palette's
    // own entries are not offered, keeps that source, its index and its flags.
    cEdBlock& entry = Stage.m_vBlock[2];
    entry.m_cInheritKind = kPaletteStage;
    entry.m_sInheritIndex = 1;
    entry.m_bbInherit[0] = 1;
    ASSERT_TRUE(OpenBlock(kEditStagePalette, 2));
    EXPECT_EQ(2, ComboCount(Page(), IDC_DATA_INHERIT_KIND));
    EXPECT_EQ("", ItemText(Page(), IDC_DATA_INHERIT_KIND));
    EXPECT_EQ(BST_CHECKED, ItemChecked(Page(), IDC_BLOCK_INHERIT_NAME));
    EXPECT_EQ("ステージ1", ItemText(Page(), IDC_DATA_NAME));
    SelectItem(Page(), IDC_BLOCK_TYPE, 0);
    Apply();
    EXPECT_EQ(kPaletteStage, entry.m_cInheritKind);
    EXPECT_EQ(1, entry.m_sInheritIndex);
    EXPECT_EQ(1, entry.m_bbInherit[0]);
    EXPECT_EQ(0, entry.m_cBlockType);
    CancelAndWait();
}

TEST_F(BlockPageTest, ADistanceConditionIsNotPastedAndTheClipboardGoesOnToTheNextWindow)
{
    cEdCond distance = Cond(kCondDistance);
    DataEditState.m_vCondClip = {Cond(1), distance};
    ASSERT_TRUE(OpenBlock(kEditPlaced));
    cCtrlList<cEdCond>& list = BlockPage->m_cgCondList.m_Ctrl;
    EXPECT_EQ(2, list.m_vClip.Size());
    const int lines = LineCount(Page());
    m_Prompts.AnswerMessage(IDOK);
    m_Prompts.AnswerMessage(IDOK);
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDM_LIST1_PASTE, 1), 0);
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDM_POP1_PASTE, 0), 0);
    ASSERT_EQ(2u, m_Prompts.Seen().size());
    EXPECT_EQ("「距離条件」の貼り付けはできません！", m_Prompts.Seen()[0].text);
    EXPECT_EQ("エラー", m_Prompts.Seen()[0].caption);
    EXPECT_EQ(lines, LineCount(Page()));
    EXPECT_TRUE(BlockPage->m_Data.m_vCond.empty());

    // Ctrl+I in the list inserts nothing; the popup's "新規挿入" inserts a condition and runs
    // the kind picker, where a block's conditions have no distance condition; cancelled, the
    // list is as before.
    {
        cDialogCatcher catcher(Picker);
        SetFocus(GetDlgItem(Page(), IDC_LIST_COND));
        SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDM_LIST1_INSERT, 1), 0);
        Pump();
        EXPECT_EQ(0, catcher.Caught());
    }
    EXPECT_EQ(lines, LineCount(Page()));
    {
        cDialogScript script;
        script.Add(Picker, [](HWND picker) {
            EXPECT_FALSE(ItemEnabled(picker, IDC_COND_KIND_DISTANCE));
            PostMessageA(picker, WM_CLOSE, 0, 0);
        });
        SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDM_POP1_INSERT, 0), 0);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(lines, LineCount(Page()));
    EXPECT_TRUE(BlockPage->m_Data.m_vCond.empty());

    // What the list's clipboard holds when the window closes is the next window's.
    list.m_vClip = {Cond(3)};
    CancelAndWait();
    ASSERT_EQ(1, DataEditState.m_vCondClip.Size());
    EXPECT_EQ(3, DataEditState.m_vCondClip[0].m_cKind);
    ASSERT_TRUE(OpenBlock(kEditDefaultData));
    ASSERT_EQ(1, BlockPage->m_cgCondList.m_Ctrl.m_vClip.Size());
    EXPECT_EQ(3, BlockPage->m_cgCondList.m_Ctrl.m_vClip[0].m_cKind);
    CancelAndWait();
}
