// The item basic page in the item data window: every field written and read back through
// Apply, Cancel writing nothing, the "継承→" boxes of its groups, the previews at chosen
// pixels, a new item's look and the conditions a page of an item may not paste.
#include <gtest/gtest.h>
#include <windows.h>

#include <prsht.h>

#include <string>
#include <vector>

#include "data/CommonPalette.h"
#include "data/CondTables.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/GraphicSlots.h"
#include "data/PrjOption.h"
#include "draw/CellDraw.h"
#include "editors/data/DlgItemBasic.h"
#include "editors/data/DlgItemEffect.h"
#include "editors/stage/StageEditState.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "tests/editors/data/DataWindowFixture.h"

namespace {
// Only the name and graphic number are set. Every other field keeps the value cEdItem constructs,
// so a test can rely on those defaults. The number is narrowed to 16 bits.
cEdItem NamedItem(const char* name, int graphic)
{
    cEdItem item;
    item.m_strName = name;
    item.m_sGraphic = (int16_t)graphic;
    return item;
}

// Asks for the handle afresh on each call and gives null while no basic page exists. A handle kept
// from a closed window must not be reused, so the tests call this again after every reopening.
HWND ItemPage()
{
    return ItemBasicPage ? ItemBasicPage->m_hWnd : nullptr;
}
}  // namespace

// Gives each test two filled item palettes, whose entries differ in name and graphic number so
// that a value read from the wrong palette or index shows up.
class ItemPageTest : public DataWindowTest {
protected:
    void SetUp() override
    {
        DataWindowTest::SetUp();
        // This is a global that outlives a test, so it is put back before each one. The tests
        // expect the basic page to exist as soon as the window opens.
        LastItemPage = 0;
        Stage.m_vItem.Reset(4);
        CommonPalette.m_vItem.Reset(4);
        const char* stageNames[] = {"", "ステージ1", "ステージ2", "ステージ3"};
        const char* commonNames[] = {"", "コモン1", "コモン2", "コモン3"};
        // Entry 0 stays as Reset leaves it. Stage entries 1 to 3 get graphics 1 to 3 and common
        // entries get 11 to 13, so entry 2 reads 2 in the stage palette and 12 in the common one.
        for (int i = 1; i < 4; i++) {
            Stage.m_vItem[(size_t)i] = NamedItem(stageNames[i], i);
            CommonPalette.m_vItem[(size_t)i] = NamedItem(commonNames[i], 10 + i);
        }
    }

    // True only when the window opened and the basic page has its handle, so callers can assert on
    // it and use ItemPage() at once. The default entry 2 has a neighbour on both sides for
    // stepping.
    int OpenItem(int mode, int index = 2)
    {
        return OpenData(kEntryItem, mode, index) && ItemPage();
    }
};

// Three windows are opened in turn on the same entry: one cancelled, one applied, and one that
// only reads back what the second stored.
TEST_F(ItemPageTest, EveryFieldIsWrittenOnApplyShownAgainAndCancelWritesNothing)
{
    // One row drives typing, the stored check and the reading back. Rows marked 't' use text and
    // leave value at 0, while 'c' and 'b' rows use value. The stored number is compared through
    // get in all cases.
    struct cField {
        const char* name;
        int id;
        char how;  // 't' text, 'c' choice, 'b' box
        const char* text;
        int value;
        int stored;
        int (*get)(const cEdItem&);
    };
    const cField fields[] = {
        {"judge", IDC_DATA_COND_JUDGE, 'c', nullptr, 1, 1, [](const cEdItem& i) { return (int)i.m_cCondJudge; }},
        {"latch", IDC_DATA_COND_LATCH, 'b', nullptr, 1, 1, [](const cEdItem& i) { return (int)i.m_bCondLatch; }},
        {"offset X", IDC_DATA_OFFSET_X, 't', "-640", 0, -640, [](const cEdItem& i) { return (int)i.m_sOffsetX; }},
        {"offset Y", IDC_DATA_OFFSET_Y, 't', "640", 0, 640, [](const cEdItem& i) { return (int)i.m_sOffsetY; }},
        {"graphic kind", IDC_DATA_GRAPHIC_KIND, 'c', nullptr, GraphicChara, GraphicChara, [](const cEdItem& i) { return (int)i.m_cGraphicKind; }},
        {"graphic", IDC_DATA_GRAPHIC, 't', "119", 0, 119, [](const cEdItem& i) { return (int)i.m_sGraphic; }},
        {"pattern", IDC_DATA_PATTERN, 't', "39", 0, 39, [](const cEdItem& i) { return (int)i.m_sFrame; }},
        {"Z", IDC_DATA_Z, 't', "7", 0, 7, [](const cEdItem& i) { return (int)i.m_cZ; }},
        {"transparent", IDC_DATA_TRANSPARENT, 'c', nullptr, 1, 1, [](const cEdItem& i) { return (int)i.m_bTransparent; }},
        {"mark", IDC_DATA_MARK_MODE, 'c', nullptr, 2, 2, [](const cEdItem& i) { return (int)i.m_cMarkMode; }},
        {"mark number", IDC_DATA_MARK, 't', "119", 0, 119, [](const cEdItem& i) { return (int)i.m_sMark; }},
    };
    // Cancel first: nothing changes anywhere.
    const cVec<cEdItem> before = Stage.m_vItem;
    // This pass must come first, while the modified flag is still 0, because the later Apply sets
    // it.
    ASSERT_TRUE(OpenItem(kEditStagePalette));
    EXPECT_EQ("アイテムデータ", WindowText(SheetWnd()));
    TypeText(ItemPage(), IDC_DATA_NAME, "捨てる");
    TypeText(ItemPage(), IDC_DATA_OFFSET_X, "9");
    CancelAndWait();
    EXPECT_TRUE(Stage.m_vItem == before);
    EXPECT_EQ(0, StageEditState.m_bStageModified);

    ASSERT_TRUE(OpenItem(kEditStagePalette));
    HWND page = ItemPage();
    TypeText(page, IDC_DATA_NAME, "薬草");
    // Rows run in table order, so the graphic kind is chosen before the graphic number and the
    // pattern are typed.
    for (const cField& f : fields) {
        SCOPED_TRACE(f.name);
        if (f.how == 't') TypeText(page, f.id, f.text);
        if (f.how == 'c') SelectItem(page, f.id, f.value);
        if (f.how == 'b') SetBox(page, f.id, f.value);
    }
    // Offsets stop at 640.
    TypeText(page, IDC_DATA_OFFSET_Y, "641");
    // 641 is cut to 640, which is also what the "offset Y" row typed, so that row's stored and
    // shown checks below still hold.
    EXPECT_EQ("640", ItemText(page, IDC_DATA_OFFSET_Y));
    Apply();
    const cEdItem& stored = Stage.m_vItem[2];
    EXPECT_EQ("薬草", stored.m_strName);
    for (const cField& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.stored, f.get(stored));
    }
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    // Cancel after Apply only closes the window. The applied values stay in the palette, which the
    // next opening proves.
    CancelAndWait();

    ASSERT_TRUE(OpenItem(kEditStagePalette));
    page = ItemPage();
    EXPECT_EQ("薬草", ItemText(page, IDC_DATA_NAME));
    for (const cField& f : fields) {
        SCOPED_TRACE(f.name);
        if (f.how == 't') {
            EXPECT_EQ(f.text, ItemText(page, f.id));
        } else if (f.how == 'c') {
            EXPECT_EQ(f.value, ItemChoice(page, f.id));
        } else if (f.how == 'b') {
            EXPECT_EQ(f.value, ItemChecked(page, f.id));
        }
    }
    CancelAndWait();
}

// The source and the placed item differ in every group checked, so a shown value can only have
// come from the source.
TEST_F(ItemPageTest, EveryInheritanceBoxTakesItsGroupAndNoSourceClearsTheEffectPagesFlagsToo)
{
    cEdItem source = NamedItem("源", 9);
    source.m_cCondJudge = 1;
    source.m_sOffsetX = 33;
    source.m_sOffsetY = -33;
    source.m_cGraphicKind = GraphicChara;
    source.m_sFrame = 4;
    source.m_cZ = 2;
    source.m_bTransparent = 1;
    source.m_cMarkMode = 1;
    source.m_sMark = 7;
    CommonPalette.m_vItem[2] = source;
    cEdItem& placed = Stage.m_vItemLayer[(size_t)Stage.CellIndex(kCellX, kCellY)];
    placed = NamedItem("配置", 5);
    placed.m_cGraphicKind = GraphicChara;
    placed.m_cMarkMode = 1;
    placed.m_cInheritKind = kPaletteCommon;
    placed.m_sInheritIndex = 2;
    // The eight boxes tested here cover groups 0 to 7. The later groups have no box on this page,
    // so their flags are set straight in the record to see whether Apply clears them as well.
    for (int g = 8; g < cEdItem::kInheritGroups; g++) placed.m_bbInherit[(size_t)g] = 1;
    StageEditState.SetLayer(2);

    // ids lists the controls the box must lock, and shownId is the one whose text proves that the
    // source's value arrived.
    struct cCase {
        const char* name;
        int box;
        std::vector<int> ids;
        int shownId;
        const char* shown;
    };
    const cCase cases[] = {
        {"name", IDC_ITEM_INHERIT_NAME, {IDC_DATA_NAME}, IDC_DATA_NAME, "源"},
        {"conditions", IDC_ITEM_INHERIT_COND,
         {IDC_LIST_COND, IDC_DATA_COND_INSERT, IDC_DATA_COND_EDIT, IDC_DATA_COND_DELETE,
          IDC_DATA_COND_JUDGE, IDC_DATA_COND_LATCH},
         IDC_DATA_COND_JUDGE, "1つ以上の条件が真なら成立"},
        {"offset X", IDC_ITEM_INHERIT_OFFSET_X, {IDC_DATA_OFFSET_X}, IDC_DATA_OFFSET_X, "33"},
        {"offset Y", IDC_ITEM_INHERIT_OFFSET_Y, {IDC_DATA_OFFSET_Y}, IDC_DATA_OFFSET_Y, "-33"},
        {"graphic", IDC_ITEM_INHERIT_GRAPHIC,
         {IDC_DATA_GRAPHIC_KIND, IDC_DATA_GRAPHIC, IDC_DATA_GRAPHIC_LIST, IDC_DATA_PATTERN},
         IDC_DATA_PATTERN, "4"},
        {"Z", IDC_ITEM_INHERIT_Z, {IDC_DATA_Z}, IDC_DATA_Z, "2"},
        {"transparent", IDC_ITEM_INHERIT_TRANSPARENT, {IDC_DATA_TRANSPARENT}, IDC_DATA_TRANSPARENT, "ON"},
        {"mark", IDC_ITEM_INHERIT_MARK, {IDC_DATA_MARK_MODE, IDC_DATA_MARK, IDC_DATA_MARK_LIST}, IDC_DATA_MARK, "7"},
    };
    ASSERT_TRUE(OpenItem(kEditPlaced));
    const HWND page = ItemPage();
    EXPECT_FALSE(ItemVisible(page, IDC_ITEM_INHERIT_UNUSED));
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ItemEnabled(page, c.box));
        for (int id : c.ids) EXPECT_TRUE(ItemEnabled(page, id)) << id;
        SetBox(page, c.box, BST_CHECKED);
        for (int id : c.ids) EXPECT_FALSE(ItemEnabled(page, id)) << id;
        EXPECT_EQ(c.shown, ItemText(page, c.shownId));
        // Unticking frees the controls again and leaves no box of this page ticked when the next
        // case starts.
        SetBox(page, c.box, BST_UNCHECKED);
        for (int id : c.ids) EXPECT_TRUE(ItemEnabled(page, id)) << id;
    }
    // Choice 0 means no source, so no box has anything to take from and all of them must be
    // disabled.
    SelectItem(page, IDC_DATA_INHERIT_KIND, 0);
    for (const cCase& c : cases) EXPECT_FALSE(ItemEnabled(page, c.box)) << c.name;
    Apply();
    EXPECT_EQ(kPaletteNone, placed.m_cInheritKind);
    // placed refers to the cell in the item layer, so this reads what Apply wrote back, including
    // the flags from group 8 up that were set to 1 beforehand.
    for (uint8_t flag : placed.m_bbInherit) EXPECT_EQ(0, flag);
    CancelAndWait();
}

// Each sheet is filled with one colour, so a single preview pixel tells which sheet was drawn
// from. Black stands for nothing drawn.
TEST_F(ItemPageTest, ANewItemShowsAnEmptyPreviewAndThePreviewsFollowTheControls)
{
    const COLORREF blue = RGB(0, 0, 200), red = RGB(200, 0, 0), green = RGB(0, 200, 0);
    GraphicSlots[kSlotItem].Create(512, 480, 32, 0);
    GraphicSlots[kSlotItem].Fill(blue);
    GraphicSlots[kSlotChara].Create(512, 480, 32, 0);
    GraphicSlots[kSlotChara].Fill(green);
    GraphicSlots[kSlotChara + 1].Create(512, 480, 32, 0);
    GraphicSlots[kSlotChara + 1].Fill(green);
    // Column 1 of the mirrored chara sheet: an item's pattern 21.
    PaintRect(GraphicSlots[kSlotChara + 1], 32, 0, 32, 480, red);
    // Replaces the named entry from SetUp with a default one, which is where the graphic 0 and Z 6
    // checked below come from.
    Stage.m_vItem[2] = cEdItem();
    ASSERT_TRUE(OpenItem(kEditStagePalette));
    const HWND page = ItemPage();
    EXPECT_EQ("アイテム", ItemText(page, IDC_DATA_GRAPHIC_KIND));
    EXPECT_EQ("0", ItemText(page, IDC_DATA_GRAPHIC));
    EXPECT_EQ("6", ItemText(page, IDC_DATA_Z));
    // A null pattern leaves the pattern control untouched. The red strip runs the sheet's full
    // height, so the "21" row depends on the column alone, whichever row the graphic number picks.
    struct cCase {
        const char* name;
        int kind;
        const char* number;
        const char* pattern;
        COLORREF expected;
    };
    const cCase cases[] = {
        {"no graphic", GraphicItem, "0", nullptr, RGB(0, 0, 0)},
        {"item sheet", GraphicItem, "3", nullptr, blue},
        {"chara sheet", GraphicChara, "1", "0", green},
        {"chara sheet mirrored", GraphicChara, "1", "21", red},
        {"shot sheet not loaded", GraphicShot, "1", nullptr, RGB(0, 0, 0)},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelectItem(page, IDC_DATA_GRAPHIC_KIND, c.kind);
        TypeText(page, IDC_DATA_GRAPHIC, c.number);
        if (c.pattern) TypeText(page, IDC_DATA_PATTERN, c.pattern);
        // Every preview on the page has to follow the controls, not just the first.
        for (const cgPicture& picture : ItemBasicPage->m_vPicture)
            EXPECT_EQ(c.expected, PixelOf(picture, 16, 16));
    }
    // Nothing is stored before Apply.
    EXPECT_EQ(0, Stage.m_vItem[2].m_sGraphic);
    CancelAndWait();
    // The slots are global and would keep these sheets for later tests. The casts give the list a
    // single type, since kSlotChara + 1 is already an int.
    for (int slot : {(int)kSlotItem, (int)kSlotChara, kSlotChara + 1}) GraphicSlots[slot].Release();
}

// A new item (graphic 0) reached by the effect page's arrow keeps its 0 on the basic page.
TEST_F(ItemPageTest, ANewItemSteppedToOnTheEffectPageKeepsItsGraphicZero)
{
    // Entry 3 becomes a new item while entry 2 keeps graphic 2, so a number carried over from the
    // first entry would show as 2 instead of 0.
    Stage.m_vItem[3] = cEdItem();
    ASSERT_TRUE(OpenItem(kEditStagePalette));
    EXPECT_EQ("2", ItemText(ItemPage(), IDC_DATA_GRAPHIC));
    PropSheet_SetCurSel(SheetWnd(), nullptr, 1);
    Pump();
    // A property sheet creates a page when it is first shown, so the effect page can only be used
    // after the switch and the pump.
    ASSERT_NE(nullptr, ItemEffectPage);
    // The step from 2 to 3 happens while the basic page is hidden, so that page has to load the
    // new entry when it is shown again.
    SendMessageA(ItemEffectPage->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DATA_NEXT, BN_CLICKED), 0);
    PropSheet_SetCurSel(SheetWnd(), nullptr, 0);
    Pump();
    EXPECT_EQ("No.3", ItemText(ItemPage(), IDC_DATA_NO));
    EXPECT_EQ("0", ItemText(ItemPage(), IDC_DATA_GRAPHIC));
    Apply();
    EXPECT_EQ(0, Stage.m_vItem[3].m_sGraphic);
    // Stepping and applying must not write entry 3's zero into the entry that was left.
    EXPECT_EQ(2, Stage.m_vItem[2].m_sGraphic);
    CancelAndWait();
}

TEST_F(ItemPageTest, ADistanceConditionIsNotPasted)
{
    cEdCond distance;
    distance.m_cKind = (int8_t)kCondDistance;
    StageEditState.m_vCondClip = {distance};
    ASSERT_TRUE(OpenItem(kEditCommonPalette));
    // The answer is queued before the paste because SendMessageA does not return until the message
    // box it raises has been closed.
    m_Prompts.AnswerMessage(IDOK);
    SendMessageA(ItemPage(), WM_COMMAND, MAKEWPARAM(IDM_LIST1_PASTE, 1), 0);
    // Exactly one message is expected, and the refused condition must not reach the page's own
    // record either.
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("「距離条件」の貼り付けはできません！", m_Prompts.Seen()[0].text);
    EXPECT_TRUE(ItemBasicPage->m_Data.m_vCond.empty());
    // A common palette entry names no source.
    EXPECT_FALSE(ItemEnabled(ItemPage(), IDC_DATA_INHERIT_KIND));
    CancelAndWait();
}
