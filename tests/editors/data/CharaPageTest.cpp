// The chara basic, graphic and ability pages in the chara data window: every field written
// and read back through Apply, Cancel writing nothing (the default flow stays in the copy),
// the "継承→" boxes of every group, the operation rules, the previews at chosen pixels, the
// graphic ranges and the stored values the controls cannot show.
#include <gtest/gtest.h>
#include <windows.h>

#include <prsht.h>

#include <string>
#include <vector>

#include "data/CharaExcBitmaps.h"
#include "data/CommandKinds.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/GraphicSlots.h"
#include "data/PrjOption.h"
#include "draw/CellDraw.h"
#include "editors/data/DlgCharaAbility.h"
#include "editors/data/DlgCharaBasic.h"
#include "editors/data/DlgCharaFlow.h"
#include "editors/data/DlgCharaGraphic.h"
#include "editors/data/DlgGraphic.h"
#include "editors/stage/StageEditState.h"
#include "resources/DataEditIds.h"
#include "resources/FlowEditIds.h"
#include "resources/ListIds.h"
#include "tests/editors/data/DataWindowFixture.h"
#include "tests/editors/data/QuarantineHeap.h"
#include "tests/support/RealInput.h"

namespace {
// The values serve twice: as indexes into the array in PageOf and as the tab numbers ShowPage
// hands to PropSheet_SetCurSel. Their order must therefore match both that array and the order of
// the sheet's tabs. LastCharaPage is compared with them too.
enum { kBasic, kGraphic, kAbility, kFlow };

// Fields other than the name and the graphic keep their defaults, which the tests rely on: an
// unchanged entry is a computer chara without an inheritance source, flags or flows.
cEdChara NamedChara(const char* name, int graphic)
{
    cEdChara chara;
    chara.m_strName = name;
    chara.m_sGraphic = (int16_t)graphic;
    return chara;
}

// Gives a reference into the stage's chara layer, so assigning to it changes the stage itself. The
// cell is looked up on each call, and the function also serves as the entry getter in the Cancel
// test's case table.
cEdChara& PlacedChara()
{
    return Stage.m_vCharaLayer[(size_t)Stage.CellIndex(DataWindowTest::kCellX, DataWindowTest::kCellY)];
}

// The array is built on each call so that it holds the page pointers of the moment, since pages
// come and go with the window. Null means the page object does not exist; a page object not shown
// yet can also give a null handle. The index is not checked.
HWND PageOf(int page)
{
    const cDlg* pages[] = {CharaBasicPage, CharaGraphicPage, CharaAbilityPage, CharaFlowDlg};
    return pages[page] ? pages[page]->m_hWnd : nullptr;
}

// One field of a page: how the user sets it (typed text, combo choice or box state) and
// where it lands in the record.
struct cField {
    const char* name;
    int page;
    int id;
    char how;  // 't' text, 'c' choice, 'b' box
    // Set for 't' rows and null for 'c' and 'b' rows, which use value instead. The same text is
    // expected back when the window opens again, so it has to be inside the control's range and
    // written as the control would print it.
    const char* text;
    int value;
    // Kept apart from value because a combo position need not be the number stored. For the giant
    // field the user picks position 9 and the record gets 10, as that list starts at 1.
    int stored;
    // A lambda without captures converts to this pointer. Each getter widens its member to int, so
    // that one table can compare members of different widths.
    int (*get)(const cEdChara&);
};

// LB_GETTEXT is given no buffer size, so a line has to fit in 512 bytes with its terminator. The
// buffer starts empty, so a line the list does not have reads as an empty string.
std::string ListLine(HWND page, int id, int line)
{
    char text[512] = "";
    SendDlgItemMessageA(page, id, LB_GETTEXT, (WPARAM)line, (LPARAM)text);
    return text;
}

// Goes through the same helpers as a user's typing, choosing and ticking, so that the page's
// notification handlers run. The page's window must exist already; the caller shows the page
// first.
void SetField(const cField& f)
{
    const HWND page = PageOf(f.page);
    if (f.how == 't') TypeText(page, f.id, f.text);
    if (f.how == 'c') SelectItem(page, f.id, f.value);
    if (f.how == 'b') SetBox(page, f.id, f.value);
}

// Compares what the control shows, not what the record holds. A choice is therefore checked
// against value, the list position, and not against stored: the giant row expects 9 here and 10 in
// the record.
void ExpectShown(const cField& f)
{
    const HWND page = PageOf(f.page);
    if (f.how == 't') {
        EXPECT_EQ(f.text, ItemText(page, f.id));
    } else if (f.how == 'c') {
        EXPECT_EQ(f.value, ItemChoice(page, f.id));
    } else if (f.how == 'b') {
        EXPECT_EQ(f.value, ItemChecked(page, f.id));
    }
}
}  // namespace

class CharaPageTest : public DataWindowTest {
protected:
    // The base setup runs first because what follows overwrites the global data that the window
    // edits. The graphic numbers differ by origin (stage entry i has i, common entry i has 10 + i,
    // the default chara 5, the placed one 7), so a value read from the wrong record can be told
    // apart.
    void SetUp() override
    {
        DataWindowTest::SetUp();
        LastCharaPage = 0;
        // Four entries, of which 0 stays blank and 1 to 3 are named. Stepping skips entry 0, so
        // the arrows run 1, 2, 3 and back to 1, and several tests depend on that wrap.
        Stage.m_vChara.Reset(4);
        CommonPalette.m_vChara.Reset(4);
        const char* stageNames[] = {"", "ステージ1", "ステージ2", "ステージ3"};
        const char* commonNames[] = {"", "コモン1", "コモン2", "コモン3"};
        for (int i = 1; i < 4; i++) {
            Stage.m_vChara[(size_t)i] = NamedChara(stageNames[i], i);
            CommonPalette.m_vChara[(size_t)i] = NamedChara(commonNames[i], 10 + i);
        }
        PrjOption.m_DefaultChara = NamedChara("既定", 5);
        PlacedChara() = NamedChara("配置", 7);
        // These sizes bound the lists and ranges on the pages: three anime sets allow choice 2,
        // four effects allow choice 3, and five dedicated bitmaps allow the numbers 1 to 4.
        // Shrinking one of them breaks the rows that pick the last item.
        Database.m_vAnimeSet.Reset(3);
        Database.m_vCharaEffect.Reset(4);
        Database.m_vEffect.Reset(4);
        Database.m_vBmpCharaExc.Reset(5);
        StageEditState.SetLayer(1);
    }
    // The dedicated bitmaps are a global that the preview test fills. Dropping them here rather
    // than at the end of that test also covers a run that stops early at a failed ASSERT.
    void TearDown() override
    {
        CharaExcBitmaps.Reset(0);
        DataWindowTest::TearDown();
    }

    // The window opens on its first page.
    int OpenChara(int mode, int index = 2)
    {
        // The global keeps the page on which the last window was closed, and a new window starts
        // there. Without the reset, a test that opens two windows would find another page first,
        // and CharaBasicPage might have no window yet.
        LastCharaPage = 0;
        // True when the data window opened and its first page has a window as well. Tests wrap
        // this in ASSERT_TRUE because they use PageOf(kBasic) straight afterwards.
        return OpenData(kEntryChara, mode, index) && CharaBasicPage && CharaBasicPage->m_hWnd;
    }
    // The page shown, made on its first showing.
    HWND ShowPage(int page)
    {
        // Switching also makes the page being left hand its edited values over, which is how a
        // change on one page reaches another before Apply. The handle is read after the switch and
        // the pump, since a page shown for the first time has no window before that.
        PropSheet_SetCurSel(SheetWnd(), nullptr, page);
        Pump();
        return PageOf(page);
    }
};

TEST_F(CharaPageTest, EveryFieldIsWrittenOnApplyAndShownWhenTheWindowOpensAgain)
{
    // Starts as the player so that choosing 1 is a real change. A new chara is already a computer
    // chara, and then the operation row would pass without anything being written.
    Stage.m_vChara[2].m_cOperation = 0;
    // A typed value is shown as typed and stored; a choice or a box by its place.
    const cField fields[] = {
        {"operation", kBasic, IDC_CHARA_OPERATION, 'c', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_cOperation; }},
        {"force", kBasic, IDC_CHARA_FORCE, 't', "5", 0, 5, [](const cEdChara& c) { return (int)c.m_cForce; }},
        {"chara ID", kBasic, IDC_CHARA_ID, 't', "99", 0, 99, [](const cEdChara& c) { return (int)(uint8_t)c.m_cCharaId; }},
        {"judge", kBasic, IDC_DATA_COND_JUDGE, 'c', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_cCondJudge; }},
        {"latch", kBasic, IDC_DATA_COND_LATCH, 'b', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_bCondLatch; }},
        {"facing", kBasic, IDC_CHARA_FACE_RIGHT, 'b', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_bFaceRight; }},
        {"clones", kBasic, IDC_CHARA_CLONES, 't', "32", 0, 32, [](const cEdChara& c) { return (int)c.m_cClones; }},
        {"offset X", kBasic, IDC_DATA_OFFSET_X, 't', "-640", 0, -640, [](const cEdChara& c) { return (int)c.m_sOffsetX; }},
        {"clone X", kBasic, IDC_CHARA_CLONE_X, 't', "16", 0, 16, [](const cEdChara& c) { return (int)c.m_sCloneStepX; }},
        {"mirror X", kBasic, IDC_CHARA_MIRROR_X, 'b', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_bMirrorX; }},
        {"offset Y", kBasic, IDC_DATA_OFFSET_Y, 't', "640", 0, 640, [](const cEdChara& c) { return (int)c.m_sOffsetY; }},
        {"clone Y", kBasic, IDC_CHARA_CLONE_Y, 't', "-8", 0, -8, [](const cEdChara& c) { return (int)c.m_sCloneStepY; }},
        {"mirror Y", kBasic, IDC_CHARA_MIRROR_Y, 'b', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_bMirrorY; }},
        {"graphic kind", kGraphic, IDC_DATA_GRAPHIC_KIND, 'c', nullptr, GraphicChara, GraphicChara, [](const cEdChara& c) { return (int)c.m_cGraphicKind; }},
        {"graphic", kGraphic, IDC_DATA_GRAPHIC, 't', "118", 0, 118, [](const cEdChara& c) { return (int)c.m_sGraphic; }},
        {"offset", kGraphic, IDC_DATA_PATTERN, 't', "-19", 0, -19, [](const cEdChara& c) { return (int)c.m_sGraphicShift; }},
        {"anime set", kGraphic, IDC_CHARA_ANIME_SET, 'c', nullptr, 2, 2, [](const cEdChara& c) { return (int)c.m_sAnimeSet; }},
        {"Z", kGraphic, IDC_DATA_Z, 't', "7", 0, 7, [](const cEdChara& c) { return (int)c.m_cZ; }},
        {"transparent", kGraphic, IDC_DATA_TRANSPARENT, 'c', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_bTransparent; }},
        {"start effect", kGraphic, IDC_CHARA_START_EFFECT, 'c', nullptr, 3, 3, [](const cEdChara& c) { return (int)c.m_sStartEffect; }},
        {"start run", kGraphic, IDC_CHARA_START_EFFECT_RUN, 'c', nullptr, 2, 2, [](const cEdChara& c) { return (int)c.m_cStartEffectRun; }},
        {"start loop", kGraphic, IDC_CHARA_START_EFFECT_LOOP, 'b', nullptr, 0, 0, [](const cEdChara& c) { return (int)c.m_bStartEffectLoop; }},
        {"death effect", kGraphic, IDC_CHARA_DEATH_EFFECT, 'c', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_sDeathEffect; }},
        {"death run", kGraphic, IDC_CHARA_DEATH_EFFECT_RUN, 'c', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_cDeathEffectRun; }},
        {"mark", kGraphic, IDC_DATA_MARK_MODE, 'c', nullptr, 2, 2, [](const cEdChara& c) { return (int)c.m_cMarkMode; }},
        {"mark number", kGraphic, IDC_DATA_MARK, 't', "119", 0, 119, [](const cEdChara& c) { return (int)c.m_sMark; }},
        {"fixed facing", kGraphic, IDC_CHARA_FIXED_DIR, 'b', nullptr, 0, 0, [](const cEdChara& c) { return (int)c.m_bFixedDir; }},
        {"flying", kGraphic, IDC_CHARA_FLYING, 'c', nullptr, 3, 3, [](const cEdChara& c) { return (int)c.m_cFlying; }},
        {"invincible", kGraphic, IDC_CHARA_INVINCIBLE, 'c', nullptr, 2, 2, [](const cEdChara& c) { return (int)c.m_cInvincible; }},
        {"invincibility effect", kGraphic, IDC_CHARA_INVINCIBLE_FX, 'c', nullptr, 9, 9, [](const cEdChara& c) { return (int)c.m_cInvincibleFx; }},
        {"block", kGraphic, IDC_CHARA_BLOCK, 'c', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_bBlock; }},
        {"giant", kGraphic, IDC_CHARA_GIANT, 'c', nullptr, 9, 10, [](const cEdChara& c) { return (int)c.m_cGiant; }},
        {"scroll sync", kGraphic, IDC_CHARA_SCROLL_SYNC, 'b', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_bScrollSync; }},
        {"HP", kAbility, IDC_CHARA_HP, 't', "999999", 0, 999999, [](const cEdChara& c) { return (int)c.m_nHP; }},
        {"SP", kAbility, IDC_CHARA_SP, 't', "7", 0, 7, [](const cEdChara& c) { return (int)c.m_nSP; }},
        {"hit range", kAbility, IDC_CHARA_HIT_RANGE, 'c', nullptr, 3, 3, [](const cEdChara& c) { return (int)c.m_cBodyHitRange; }},
        {"power", kAbility, IDC_CHARA_POWER, 't', "-999999", 0, -999999, [](const cEdChara& c) { return (int)c.m_nBodyPower; }},
        {"impact", kAbility, IDC_CHARA_IMPACT, 't', "-20", 0, -20, [](const cEdChara& c) { return (int)c.m_cBodyImpact; }},
        {"body effect", kAbility, IDC_CHARA_BODY_EFFECT, 'c', nullptr, 2, 2, [](const cEdChara& c) { return (int)c.m_sBodyEffect; }},
        {"defence", kAbility, IDC_CHARA_DEFENCE, 't', "123", 0, 123, [](const cEdChara& c) { return (int)c.m_nDefence; }},
        {"resistance", kAbility, IDC_CHARA_RESIST, 't', "20", 0, 20, [](const cEdChara& c) { return (int)c.m_cImpactResist; }},
        {"stop ease", kAbility, IDC_CHARA_STOP_EASE, 't', "200", 0, 200, [](const cEdChara& c) { return (int)c.m_sStopEase; }},
        {"action range", kAbility, IDC_CHARA_ACT_RANGE, 'c', nullptr, 3, 3, [](const cEdChara& c) { return (int)c.m_cActRange; }},
        {"action judge", kAbility, IDC_CHARA_ACT_JUDGE, 'c', nullptr, 2, 2, [](const cEdChara& c) { return (int)c.m_cActJudge; }},
        {"has group", kAbility, IDC_CHARA_HAS_GROUP, 'b', nullptr, 1, 1, [](const cEdChara& c) { return (int)c.m_bGroup; }},
        {"group", kAbility, IDC_CHARA_GROUP, 't', "59", 0, 59, [](const cEdChara& c) { return (int)c.m_sGroup; }},
        {"score", kAbility, IDC_CHARA_SCORE, 't', "-5", 0, -5, [](const cEdChara& c) { return (int)c.m_nScore; }},
        {"holds item", kAbility, IDC_CHARA_HOLD_ITEM, 'b', nullptr, 0, 0, [](const cEdChara& c) { return (int)c.m_bHoldItem; }},
    };
    ASSERT_TRUE(OpenChara(kEditStagePalette));
    EXPECT_EQ("キャラデータ", WindowText(SheetWnd()));
    // The name has no row in the table because the getters return int. It is typed and compared on
    // its own.
    TypeText(PageOf(kBasic), IDC_DATA_NAME, "勇者");
    for (const cField& f : fields) {
        SCOPED_TRACE(f.name);
        // Switches only when the row's page is not the one in front. The null test has to come
        // first, since the other two need a window: one checks that the page belongs to this
        // sheet, the other that it is the current page.
        if (!PageOf(f.page) || GetParent(PageOf(f.page)) != SheetWnd() ||
            PropSheet_GetCurrentPageHwnd(SheetWnd()) != PageOf(f.page)) {
            ASSERT_NE(nullptr, ShowPage(f.page));
        }
        SetField(f);
    }
    // Nothing reaches the palette before Apply.
    EXPECT_EQ("ステージ2", Stage.m_vChara[2].m_strName);
    Apply();
    const cEdChara& stored = Stage.m_vChara[2];
    EXPECT_EQ("勇者", stored.m_strName);
    for (const cField& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.stored, f.get(stored));
    }
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    // The Cancel comes after Apply, so it discards nothing. It closes the window so that the next
    // one has to read its values from the stored record and not from controls left over.
    CancelAndWait();

    ASSERT_TRUE(OpenChara(kEditStagePalette));
    EXPECT_EQ("勇者", ItemText(PageOf(kBasic), IDC_DATA_NAME));
    // The ability page has to stay last in this list. The window is closed on it, and the final
    // check expects LastCharaPage to hold it.
    for (int page : {kBasic, kGraphic, kAbility}) {
        ASSERT_NE(nullptr, ShowPage(page));
        for (const cField& f : fields) {
            if (f.page != page) continue;
            SCOPED_TRACE(f.name);
            ExpectShown(f);
        }
    }
    // The next window would open on the page this one was closed on.
    CancelAndWait();
    EXPECT_EQ(kAbility, LastCharaPage);
}

// Runs the same steps on a palette entry and on a placed cell. The entry is reached through a
// function on each use, so no reference is held over the opening, applying and closing of the
// windows.
TEST_F(CharaPageTest, CancelWritesNothingAndTheDefaultFlowStaysInTheWindowsCopy)
{
    struct cCase {
        const char* name;
        int mode;
        cEdChara& (*entry)();
    };
    const cCase cases[] = {
        {"stage palette", kEditStagePalette, [] () -> cEdChara& { return Stage.m_vChara[2]; }},
        {"placed cell", kEditPlaced, PlacedChara},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty flow list makes the window supply a default flow of its own. The copy in before
        // is taken after this line, so it has no flow either, and a default flow written back by
        // Cancel would show as a difference.
        c.entry().m_vFlow.clear();
        const cEdChara before = c.entry();
        // The Apply at the end of the previous case sets these, so they are cleared to make each
        // case count from zero.
        StageEditState.m_bStageModified = 0;
        StageEditState.m_nUndoCount = 0;
        ASSERT_TRUE(OpenChara(c.mode));
        // Every page edits a chara with a flow; the entry has none yet.
        EXPECT_EQ(1, CharaBasicPage->m_Data.m_vFlow.Size());
        EXPECT_EQ(1, CharaGraphicPage->m_Data.m_vFlow.Size());
        EXPECT_EQ(0, c.entry().m_vFlow.Size());
        TypeText(PageOf(kBasic), IDC_DATA_NAME, "取り消し");
        ASSERT_NE(nullptr, ShowPage(kAbility));
        TypeText(PageOf(kAbility), IDC_CHARA_HP, "77");
        CancelAndWait();
        EXPECT_TRUE(c.entry() == before);
        EXPECT_EQ(0, c.entry().m_vFlow.Size());
        EXPECT_EQ(0, StageEditState.m_bStageModified);

        // Applied, the flow is stored with the change, and the stage is marked modified.
        ASSERT_TRUE(OpenChara(c.mode));
        ASSERT_NE(nullptr, ShowPage(kAbility));
        TypeText(PageOf(kAbility), IDC_CHARA_HP, "77");
        Apply();
        EXPECT_EQ(77, c.entry().m_nHP);
        // The flow that existed in the window's copy alone is now in the record, although the user
        // changed nothing but the HP. Size therefore goes from 0 to 1 with the Apply.
        EXPECT_EQ(1, c.entry().m_vFlow.Size());
        EXPECT_EQ(1, StageEditState.m_bStageModified);
        // Changing a placed chara adds one undo step, while changing a palette entry adds none,
        // though both mark the stage modified.
        EXPECT_EQ(c.mode == kEditPlaced ? 1 : 0, StageEditState.m_nUndoCount);
        CancelAndWait();
    }
}

// Each case walks one box through clear, ticked and clear again. Clear, the group's controls are
// enabled; ticked, they are disabled and show the source's value; cleared, they can be edited
// again. Later the HP flag is stored by Apply, and then removing the source clears the flags.
TEST_F(CharaPageTest, EveryInheritanceBoxTakesItsGroupFromTheSourceAndDisablesIt)
{
    // Both computer charas with a group and a shown mark, so that every rule leaves the
    // controls enabled; the source's values differ from the entry's in every group.
    cEdChara source = NamedChara("源", 9);
    source.m_cForce = 6;
    source.m_cCharaId = 44;
    source.m_cCondJudge = 1;
    source.m_bFaceRight = 1;
    source.m_cClones = 3;
    source.m_sOffsetX = 12;
    source.m_sOffsetY = -12;
    // The lists print anime sets and body effects counted from 1, so index 2 here appears as "03 "
    // in the table. The start and death effects are printed by their stored number: 3 appears as
    // "003 ".
    source.m_sAnimeSet = 2;
    source.m_cZ = 6;
    source.m_bTransparent = 1;
    source.m_sStartEffect = 3;
    source.m_sDeathEffect = 2;
    source.m_cMarkMode = 1;
    source.m_sMark = 8;
    source.m_bFixedDir = 0;
    source.m_cFlying = 2;
    source.m_cInvincible = 1;
    source.m_bBlock = 1;
    // A size of 3 covers 3 by 3 cells, which is why the table expects the text "×9".
    source.m_cGiant = 3;
    source.m_bScrollSync = 1;
    source.m_cViewShape = 2;
    source.m_nHP = 500;
    source.m_nSP = 40;
    source.m_cBodyHitRange = 2;
    source.m_nBodyPower = 30;
    source.m_cBodyImpact = -4;
    source.m_sBodyEffect = 3;
    source.m_nDefence = 9;
    source.m_cImpactResist = 5;
    source.m_sStopEase = 150;
    source.m_cActRange = 3;
    source.m_bGroup = 1;
    source.m_sGroup = 33;
    source.m_nScore = 1000;
    source.m_bHoldItem = 0;
    // The source is copied into the palette here, so its values have to be complete before this
    // line. The entry points at it by palette kind and index, and index 2 is the common entry, not
    // the stage entry with the same number.
    CommonPalette.m_vChara[2] = source;
    cEdChara& entry = Stage.m_vChara[2];
    entry.m_cInheritKind = kPaletteCommon;
    entry.m_sInheritIndex = 2;
    entry.m_cMarkMode = 1;
    entry.m_bGroup = 1;

    struct cCase {
        const char* name;
        int page;
        int box;
        std::vector<int> ids;  // enabled while the box is clear
        int shownId;
        const char* shown;     // its text then, or null for a ticked box
    };
    // Rows are kept together by page, because the loop switches pages when the page number
    // changes. List texts such as "03 " are beginnings of a line, with the entry's name following,
    // so the comparison asks for a match at position 0 and not for equality.
    const cCase cases[] = {
        {"name", kBasic, IDC_CHARA_INHERIT_NAME, {IDC_DATA_NAME}, IDC_DATA_NAME, "源"},
        {"operation", kBasic, IDC_CHARA_INHERIT_OPERATION, {IDC_CHARA_OPERATION}, IDC_CHARA_OPERATION, "コンピューター"},
        {"force", kBasic, IDC_CHARA_INHERIT_FORCE, {IDC_CHARA_FORCE}, IDC_CHARA_FORCE, "6"},
        {"ID", kBasic, IDC_CHARA_INHERIT_ID, {IDC_CHARA_ID}, IDC_CHARA_ID, "44"},
        {"conditions", kBasic, IDC_CHARA_INHERIT_COND,
         {IDC_LIST_COND, IDC_DATA_COND_INSERT, IDC_DATA_COND_EDIT, IDC_DATA_COND_DELETE,
          IDC_DATA_COND_JUDGE, IDC_DATA_COND_LATCH},
         IDC_DATA_COND_JUDGE, "1つ以上の条件が真なら成立"},
        {"facing", kBasic, IDC_CHARA_INHERIT_FACING, {IDC_CHARA_FACE_RIGHT}, IDC_CHARA_FACE_RIGHT, nullptr},
        {"clones", kBasic, IDC_CHARA_INHERIT_CLONES, {IDC_CHARA_CLONES}, IDC_CHARA_CLONES, "3"},
        {"offset X", kBasic, IDC_CHARA_INHERIT_OFFSET_X, {IDC_DATA_OFFSET_X, IDC_CHARA_CLONE_X, IDC_CHARA_MIRROR_X}, IDC_DATA_OFFSET_X, "12"},
        {"offset Y", kBasic, IDC_CHARA_INHERIT_OFFSET_Y, {IDC_DATA_OFFSET_Y, IDC_CHARA_CLONE_Y, IDC_CHARA_MIRROR_Y}, IDC_DATA_OFFSET_Y, "-12"},
        {"graphic", kGraphic, IDC_CG_INHERIT_GRAPHIC, {IDC_DATA_GRAPHIC_KIND, IDC_DATA_GRAPHIC, IDC_DATA_GRAPHIC_LIST, IDC_DATA_PATTERN}, IDC_DATA_GRAPHIC, "9"},
        {"anime set", kGraphic, IDC_CG_INHERIT_ANIME, {IDC_CHARA_ANIME_SET}, IDC_CHARA_ANIME_SET, "03 "},
        {"Z", kGraphic, IDC_CG_INHERIT_Z, {IDC_DATA_Z}, IDC_DATA_Z, "6"},
        {"transparent", kGraphic, IDC_CG_INHERIT_TRANSPARENT, {IDC_DATA_TRANSPARENT}, IDC_DATA_TRANSPARENT, "ON"},
        {"start effect", kGraphic, IDC_CG_INHERIT_START_EFFECT, {IDC_CHARA_START_EFFECT, IDC_CHARA_START_EFFECT_RUN, IDC_CHARA_START_EFFECT_LOOP}, IDC_CHARA_START_EFFECT, "003 "},
        {"death effect", kGraphic, IDC_CG_INHERIT_DEATH_EFFECT, {IDC_CHARA_DEATH_EFFECT, IDC_CHARA_DEATH_EFFECT_RUN}, IDC_CHARA_DEATH_EFFECT, "002 "},
        {"mark", kGraphic, IDC_CG_INHERIT_MARK, {IDC_DATA_MARK_MODE, IDC_DATA_MARK, IDC_DATA_MARK_LIST}, IDC_DATA_MARK, "8"},
        {"fixed facing", kGraphic, IDC_CG_INHERIT_FIXED_DIR, {IDC_CHARA_FIXED_DIR}, IDC_CHARA_FIXED_DIR, nullptr},
        {"flying", kGraphic, IDC_CG_INHERIT_FLYING, {IDC_CHARA_FLYING}, IDC_CHARA_FLYING, "ON (ブロックに当たる)"},
        {"invincible", kGraphic, IDC_CG_INHERIT_INVINCIBLE, {IDC_CHARA_INVINCIBLE, IDC_CHARA_INVINCIBLE_FX}, IDC_CHARA_INVINCIBLE, "ON (ショットが当たる)"},
        {"block", kGraphic, IDC_CG_INHERIT_BLOCK, {IDC_CHARA_BLOCK}, IDC_CHARA_BLOCK, "ON"},
        {"giant", kGraphic, IDC_CG_INHERIT_GIANT, {IDC_CHARA_GIANT}, IDC_CHARA_GIANT, "×9"},
        {"scroll sync", kGraphic, IDC_CG_INHERIT_SCROLL_SYNC, {IDC_CHARA_SCROLL_SYNC}, IDC_CHARA_SCROLL_SYNC, nullptr},
        // A computer chara has no view to edit: the box still takes the group.
        {"view", kGraphic, IDC_CG_INHERIT_VIEW, {}, IDC_CHARA_VIEW, "キャラの前方に円形"},
        {"HP", kAbility, IDC_CA_INHERIT_HP, {IDC_CHARA_HP}, IDC_CHARA_HP, "500"},
        {"SP", kAbility, IDC_CA_INHERIT_SP, {IDC_CHARA_SP}, IDC_CHARA_SP, "40"},
        {"hit range", kAbility, IDC_CA_INHERIT_HIT_RANGE, {IDC_CHARA_HIT_RANGE}, IDC_CHARA_HIT_RANGE, "ショット対キャラの当たり判定範囲"},
        {"power", kAbility, IDC_CA_INHERIT_POWER, {IDC_CHARA_POWER}, IDC_CHARA_POWER, "30"},
        {"impact", kAbility, IDC_CA_INHERIT_IMPACT, {IDC_CHARA_IMPACT}, IDC_CHARA_IMPACT, "-4"},
        {"body effect", kAbility, IDC_CA_INHERIT_EFFECT, {IDC_CHARA_BODY_EFFECT}, IDC_CHARA_BODY_EFFECT, "03 "},
        {"defence", kAbility, IDC_CA_INHERIT_DEFENCE, {IDC_CHARA_DEFENCE}, IDC_CHARA_DEFENCE, "9"},
        {"resistance", kAbility, IDC_CA_INHERIT_RESIST, {IDC_CHARA_RESIST}, IDC_CHARA_RESIST, "5"},
        {"stop ease", kAbility, IDC_CA_INHERIT_STOP_EASE, {IDC_CHARA_STOP_EASE}, IDC_CHARA_STOP_EASE, "150"},
        {"action", kAbility, IDC_CA_INHERIT_ACTION, {IDC_CHARA_ACT_RANGE, IDC_CHARA_ACT_JUDGE}, IDC_CHARA_ACT_RANGE, "全範囲"},
        {"group", kAbility, IDC_CA_INHERIT_GROUP, {IDC_CHARA_HAS_GROUP, IDC_CHARA_GROUP}, IDC_CHARA_GROUP, "33"},
        {"score", kAbility, IDC_CA_INHERIT_SCORE, {IDC_CHARA_SCORE}, IDC_CHARA_SCORE, "1000"},
        {"holds item", kAbility, IDC_CA_INHERIT_HOLD_ITEM, {IDC_CHARA_HOLD_ITEM}, IDC_CHARA_HOLD_ITEM, nullptr},
    };
    ASSERT_TRUE(OpenChara(kEditStagePalette));
    int shownPage = kBasic;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.page != shownPage) {
            ASSERT_NE(nullptr, ShowPage(c.page));
            shownPage = c.page;
        }
        const HWND page = PageOf(c.page);
        // The entry has a source but no flags, so the box starts enabled and clear. With no source
        // it would be disabled, as the end of this test shows.
        EXPECT_TRUE(ItemEnabled(page, c.box));
        EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, c.box));
        for (int id : c.ids) EXPECT_TRUE(ItemEnabled(page, id)) << id;
        SetBox(page, c.box, BST_CHECKED);
        for (int id : c.ids) EXPECT_FALSE(ItemEnabled(page, id)) << id;
        // Rows without a text are boxes. The source has fixed facing and the held item at 0 and
        // the facing and scroll sync at 1, so the expected state depends on the control: the first
        // two must end up clear, the others ticked.
        if (c.shown)
            EXPECT_EQ(0u, ItemText(page, c.shownId).find(c.shown)) << ItemText(page, c.shownId);
        else
            EXPECT_EQ(c.shownId == IDC_CHARA_FIXED_DIR || c.shownId == IDC_CHARA_HOLD_ITEM ? BST_UNCHECKED : BST_CHECKED,
                      ItemChecked(page, c.shownId));
        // Clearing the box again leaves each group as it was found, so that no flag from the table
        // reaches the Apply below except the HP one, which is ticked anew.
        SetBox(page, c.box, BST_UNCHECKED);
        for (int id : c.ids) EXPECT_TRUE(ItemEnabled(page, id)) << id;
    }
    // A ticked box is stored with its flag and the source's values.
    SetBox(PageOf(kAbility), IDC_CA_INHERIT_HP, BST_CHECKED);
    Apply();
    // Slot 23 belongs to the HP group; the stepping test sets the same slot by hand. The 500 was
    // never typed, so it can have come only from the source.
    EXPECT_EQ(1, entry.m_bbInherit[23]);
    EXPECT_EQ(500, entry.m_nHP);

    // No source on page 1: every flag goes, and the later pages' boxes are disabled.
    ASSERT_NE(nullptr, ShowPage(kBasic));
    SelectItem(PageOf(kBasic), IDC_DATA_INHERIT_KIND, 0);
    // The change of source was made on the first page and has not been applied. The ability page
    // learns of it when it is shown, and must then clear and disable its box and unlock the HP
    // edit.
    ASSERT_NE(nullptr, ShowPage(kAbility));
    EXPECT_FALSE(ItemEnabled(PageOf(kAbility), IDC_CA_INHERIT_HP));
    EXPECT_EQ(BST_UNCHECKED, ItemChecked(PageOf(kAbility), IDC_CA_INHERIT_HP));
    EXPECT_TRUE(ItemEnabled(PageOf(kAbility), IDC_CHARA_HP));
    ASSERT_NE(nullptr, ShowPage(kGraphic));
    EXPECT_FALSE(ItemEnabled(PageOf(kGraphic), IDC_CG_INHERIT_GRAPHIC));
    Apply();
    // Checks every slot, including 23, which the first Apply had set to 1. Clearing the boxes on
    // screen alone would leave that flag in the record.
    for (uint8_t flag : entry.m_bbInherit) EXPECT_EQ(0, flag);
    CancelAndWait();
}

TEST_F(CharaPageTest, ThePlayerHasNoConditionsClonesBlockGroupOrScoreAndAPlacedCharaKeepsItsOperation)
{
    ASSERT_TRUE(OpenChara(kEditStagePalette));
    HWND basic = PageOf(kBasic);
    // These controls are enabled for a computer chara and disabled once operation 0, the player,
    // is chosen. Entry 2 opens as a computer chara, so both states are seen in one window.
    const int playerOnly[] = {IDC_LIST_COND, IDC_DATA_COND_INSERT, IDC_DATA_COND_JUDGE,
                              IDC_DATA_COND_LATCH, IDC_CHARA_CLONES};
    for (int id : playerOnly) EXPECT_TRUE(ItemEnabled(basic, id)) << id;
    SelectItem(basic, IDC_CHARA_OPERATION, 0);
    for (int id : playerOnly) EXPECT_FALSE(ItemEnabled(basic, id)) << id;
    EXPECT_TRUE(ItemEnabled(basic, IDC_CHARA_FORCE));

    // The later pages take the operation from the data the first page hands over, not from the
    // stored entry, which is still a computer chara until Apply.
    HWND graphic = ShowPage(kGraphic);
    ASSERT_NE(nullptr, graphic);
    EXPECT_FALSE(ItemEnabled(graphic, IDC_CHARA_BLOCK));
    EXPECT_TRUE(ItemEnabled(graphic, IDC_CHARA_VIEW));
    // The range depends on two things: the chara must be the player, and a view shape must be
    // chosen. With shape 0 the edit stays disabled; choosing shape 2 enables it.
    EXPECT_FALSE(ItemEnabled(graphic, IDC_CHARA_VIEW_RANGE));
    SelectItem(graphic, IDC_CHARA_VIEW, 2);
    EXPECT_TRUE(ItemEnabled(graphic, IDC_CHARA_VIEW_RANGE));
    TypeText(graphic, IDC_CHARA_VIEW_RANGE, "40");

    HWND ability = ShowPage(kAbility);
    ASSERT_NE(nullptr, ability);
    for (int id : {IDC_CHARA_ACT_RANGE, IDC_CHARA_ACT_JUDGE, IDC_CHARA_HAS_GROUP, IDC_CHARA_GROUP,
                   IDC_CHARA_SCORE, IDC_CHARA_HOLD_ITEM})
        EXPECT_FALSE(ItemEnabled(ability, id)) << id;
    for (int id : {IDC_CHARA_HP, IDC_CHARA_SP, IDC_CHARA_POWER, IDC_CHARA_DEFENCE})
        EXPECT_TRUE(ItemEnabled(ability, id)) << id;
    Apply();
    EXPECT_EQ(0, Stage.m_vChara[2].m_cOperation);
    EXPECT_EQ(2, Stage.m_vChara[2].m_cViewShape);
    EXPECT_EQ(40, Stage.m_vChara[2].m_cViewRange);

    // Back to a computer chara: its view goes, its group number follows "グループあり".
    basic = ShowPage(kBasic);
    // From here on the changes are thrown away by the Cancel below. The point is that the rules
    // also work in the other direction, within the same window, after an Apply.
    SelectItem(basic, IDC_CHARA_OPERATION, 1);
    for (int id : playerOnly) EXPECT_TRUE(ItemEnabled(basic, id)) << id;
    graphic = ShowPage(kGraphic);
    EXPECT_TRUE(ItemEnabled(graphic, IDC_CHARA_BLOCK));
    EXPECT_FALSE(ItemEnabled(graphic, IDC_CHARA_VIEW));
    ability = ShowPage(kAbility);
    EXPECT_TRUE(ItemEnabled(ability, IDC_CHARA_HAS_GROUP));
    // The group number needs both a computer chara and a ticked group box. The operation is right
    // by now but the box is still clear, so the edit stays disabled until the tick that follows.
    EXPECT_FALSE(ItemEnabled(ability, IDC_CHARA_GROUP));
    SetBox(ability, IDC_CHARA_HAS_GROUP, BST_CHECKED);
    EXPECT_TRUE(ItemEnabled(ability, IDC_CHARA_GROUP));
    CancelAndWait();

    // A placed chara's and the default chara's operation are not edited here.
    PlacedChara().m_cInheritKind = kPaletteCommon;
    // With a source set, the placed chara's inheritance boxes would be enabled. That makes the
    // check on the operation box meaningful: it is disabled by the mode, not for want of a source.
    PlacedChara().m_sInheritIndex = 1;
    for (int mode : {kEditPlaced, kEditDefaultData}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(OpenChara(mode));
        EXPECT_FALSE(ItemEnabled(PageOf(kBasic), IDC_CHARA_OPERATION));
        EXPECT_FALSE(ItemEnabled(PageOf(kBasic), IDC_CHARA_INHERIT_OPERATION));
        // Both modes edit a single record, not a palette, so there is no next entry to step to and
        // the arrow is hidden.
        EXPECT_FALSE(ItemVisible(PageOf(kBasic), IDC_DATA_NEXT));
        EXPECT_TRUE(ItemEnabled(PageOf(kBasic), IDC_CHARA_FORCE));
        CancelAndWait();
    }
}

TEST_F(CharaPageTest, ThePreviewsDrawTheControlsSourcesFacingsStatesAndGiantSizes)
{
    // Each sheet gets its own flat colour, so one pixel tells which sheet and which column a
    // preview was drawn from. Chara sheets come in pairs: slot kSlotChara faces left and the one
    // after it faces right.
    const COLORREF left = RGB(0, 0, 200), right = RGB(200, 0, 0), flyColumn = RGB(0, 200, 0);
    GraphicSlots[kSlotChara].Create(512, 480, 32, 0);
    GraphicSlots[kSlotChara].Fill(left);
    GraphicSlots[kSlotChara + 1].Create(512, 480, 32, 0);
    GraphicSlots[kSlotChara + 1].Fill(right);
    // Column 3 of the plain sheet: where a flying chara of anime set 1 with offset 1 is drawn.
    PaintRect(GraphicSlots[kSlotChara], 96, 0, 32, 480, flyColumn);
    // The flying frame adds this shift to the offset: offset 1 plus shift 2 gives column 3, which
    // starts at x = 3 * 32 = 96, where the green column lies. Not flying, offset 1 stays in column
    // 1 and shows the sheet's own colour. The green covers the full height, so the row drawn does
    // not matter.
    Database.m_vAnimeSet[1].m_nFlyShift = 2;
    // Dedicated bitmaps: entry 1 plain, entry 2 a giant of 2 x 2 cells; the top left 32 x 32
    // of each is white, the rest yellow, their mirrored copies cyan.
    const COLORREF white = RGB(255, 255, 255), yellow = RGB(255, 255, 0), cyan = RGB(0, 255, 255);
    Database.m_vBmpCharaExc.Reset(3);
    Database.m_vBmpCharaExc[2].m_bGiant = 1;
    Database.m_vBmpCharaExc[2].m_nGiantSize = 2;
    CharaExcBitmaps.Reset(6);
    // Entry n owns the bitmaps 2n and 2n + 1, the plain one first and its mirrored copy after it.
    // Entry 0 is not used, so the loop starts at 2: bitmaps 2 and 3 belong to entry 1, bitmaps 4
    // and 5 to entry 2.
    for (int i = 2; i < 6; i++) {
        cDib& bitmap = *CharaExcBitmaps.Get(i);
        bitmap.Create(512, 128, 32, 0);
        bitmap.Fill(i % 2 ? cyan : yellow);
        if (i % 2 == 0) PaintRect(bitmap, 0, 0, 32, 32, white);
    }
    cEdChara& entry = Stage.m_vChara[2];
    entry.m_cGraphicKind = GraphicChara;
    entry.m_sGraphic = 1;

    ASSERT_TRUE(OpenChara(kEditStagePalette));
    const cgPicture& basicPreview = CharaBasicPage->m_vPicture[0];
    EXPECT_EQ(left, PixelOf(basicPreview, 16, 16));
    // The preview turns with the box, before the facing is stored.
    SetBox(PageOf(kBasic), IDC_CHARA_FACE_RIGHT, BST_CHECKED);
    EXPECT_EQ(right, PixelOf(basicPreview, 16, 16));
    // The box has changed the picture but not yet the page's data, so the preview must read the
    // control itself.
    EXPECT_EQ(0, CharaBasicPage->m_Data.m_bFaceRight);
    SetBox(PageOf(kBasic), IDC_CHARA_FACE_RIGHT, BST_UNCHECKED);

    const HWND page = ShowPage(kGraphic);
    ASSERT_NE(nullptr, page);
    struct cCase {
        const char* name;
        int kind;
        const char* number;
        const char* offset;
        int animeSet;
        int flying;
        int x, y;
        COLORREF expected;
    };
    // The giant rows show the scaling: 2 x 2 cells make 64 x 64 pixels, halved to fit the preview.
    // Point (24, 24) then comes from about (48, 48), outside the white corner, and point (8, 8)
    // from about (16, 16), inside it. For the plain bitmap (24, 24) is still within the white 32 x
    // 32.
    const cCase cases[] = {
        {"chara sheet", GraphicChara, "1", "0", 0, 0, 16, 16, left},
        {"flying shifts the frame", GraphicChara, "1", "1", 1, 1, 16, 16, flyColumn},
        {"not flying", GraphicChara, "1", "1", 1, 0, 16, 16, left},
        {"dedicated bitmap", GraphicCharaExc, "1", "0", 0, 0, 24, 24, white},
        {"giant dedicated bitmap, shrunk", GraphicCharaExc, "2", "0", 0, 0, 24, 24, yellow},
        {"giant dedicated bitmap, its first cell", GraphicCharaExc, "2", "0", 0, 0, 8, 8, white},
        {"item sheet not loaded", GraphicItem, "1", "0", 0, 0, 16, 16, RGB(0, 0, 0)},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind goes first because choosing it sets the range of the number and decides whether
        // the offset edit is enabled. Typing the number earlier would test it against the range of
        // the previous case.
        SelectItem(page, IDC_DATA_GRAPHIC_KIND, c.kind);
        SelectItem(page, IDC_CHARA_ANIME_SET, c.animeSet);
        SelectItem(page, IDC_CHARA_FLYING, c.flying);
        TypeText(page, IDC_DATA_GRAPHIC, c.number);
        // Some kinds have no offset and disable this edit, in which case the row's offset is not
        // typed.
        if (ItemEnabled(page, IDC_DATA_PATTERN)) TypeText(page, IDC_DATA_PATTERN, c.offset);
        for (const cgPicture& picture : CharaGraphicPage->m_vPicture)
            EXPECT_EQ(c.expected, PixelOf(picture, c.x, c.y));
    }
    // The facing comes from page 1: a right-facing chara shows the mirrored bitmap.
    SelectItem(page, IDC_DATA_GRAPHIC_KIND, GraphicCharaExc);
    TypeText(page, IDC_DATA_GRAPHIC, "2");
    ASSERT_NE(nullptr, ShowPage(kBasic));
    // The facing is set but not applied. Leaving the first page passes it on, and the graphic page
    // then draws bitmap 5, the cyan copy of entry 2, instead of bitmap 4.
    SetBox(PageOf(kBasic), IDC_CHARA_FACE_RIGHT, BST_CHECKED);
    ASSERT_NE(nullptr, ShowPage(kGraphic));
    EXPECT_EQ(cyan, PixelOf(CharaGraphicPage->m_vPicture[0], 8, 8));
    CancelAndWait();
    // Both painted sheets are shared globals and this class's own TearDown does not touch them, so
    // they are released here.
    for (int i = 0; i < 2; i++) GraphicSlots[kSlotChara + i].Release();
}

// Covers two things in one window: values outside the lists have to survive an Apply, and the
// number and offset ranges have to be set anew whenever the kind changes.
TEST_F(CharaPageTest, GraphicRangesFollowTheSourceAndStoredValuesTheControlsCannotShowAreKept)
{
    cEdChara& entry = Stage.m_vChara[2];
    entry.m_sGraphic = 0;
    entry.m_cGiant = 0;       // none of the giant choices
    entry.m_cFlying = 9;      // none of the flying choices
    entry.m_sAnimeSet = 50;   // past the anime sets
    entry.m_sBodyEffect = 77; // past the effects
    ASSERT_TRUE(OpenChara(kEditStagePalette));
    HWND page = ShowPage(kGraphic);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("0", ItemText(page, IDC_DATA_GRAPHIC));
    // A choice of -1 means that the combo has no selection. If Apply wrote that back, the stored
    // values would be lost, which the checks after it would catch.
    EXPECT_EQ(-1, ItemChoice(page, IDC_CHARA_GIANT));
    EXPECT_EQ(-1, ItemChoice(page, IDC_CHARA_FLYING));
    EXPECT_EQ(-1, ItemChoice(page, IDC_CHARA_ANIME_SET));
    ASSERT_NE(nullptr, ShowPage(kAbility));
    // The SP is an unrelated edit that gives Apply something to write. The ability page has to be
    // shown as well, because the body effect 77 lies past the end of a list on that page.
    TypeText(PageOf(kAbility), IDC_CHARA_SP, "3");
    Apply();
    EXPECT_EQ(3, entry.m_nSP);
    EXPECT_EQ(0, entry.m_sGraphic);
    EXPECT_EQ(0, entry.m_cGiant);
    EXPECT_EQ(9, entry.m_cFlying);
    EXPECT_EQ(50, entry.m_sAnimeSet);
    EXPECT_EQ(77, entry.m_sBodyEffect);

    page = ShowPage(kGraphic);
    // These are references to the page's live controls, first the graphic number and then the
    // offset, so the limits read below are those in force after each change of kind.
    const cCtrlEditVal<short>& number = CharaGraphicPage->m_vShortEdit[0].m_Ctrl;
    const cCtrlEditVal<short>& offset = CharaGraphicPage->m_vShortEdit[1].m_Ctrl;
    // Five dedicated bitmaps: numbers 1 to 4, offsets -239 to 239, no picker.
    SelectItem(page, IDC_DATA_GRAPHIC_KIND, GraphicCharaExc);
    // Five entries minus the unused entry 0 leave 4 as the highest number, so a typed 9 is brought
    // down to 4.
    TypeText(page, IDC_DATA_GRAPHIC, "9");
    EXPECT_EQ("4", ItemText(page, IDC_DATA_GRAPHIC));
    EXPECT_EQ(-239, offset.m_Min);
    EXPECT_EQ(239, offset.m_Max);
    EXPECT_FALSE(ItemEnabled(page, IDC_DATA_GRAPHIC_LIST));
    SelectItem(page, IDC_DATA_GRAPHIC_KIND, GraphicChara);
    EXPECT_EQ(-19, offset.m_Min);
    EXPECT_EQ(19, offset.m_Max);
    EXPECT_EQ(119, number.m_Max);
    EXPECT_TRUE(ItemEnabled(page, IDC_DATA_GRAPHIC_LIST));
    SelectItem(page, IDC_DATA_GRAPHIC_KIND, GraphicShot);
    EXPECT_FALSE(ItemEnabled(page, IDC_DATA_PATTERN));
    // No dedicated bitmap beyond entry 0: nothing to choose, the number edit is disabled
    // rather than given a minimum above its maximum, and the previews stay empty.
    Database.m_vBmpCharaExc.Reset(1);
    // The bitmap list shrank while the window was open. The page counts the entries when a kind is
    // chosen, so the kind is chosen again here, coming from GraphicShot, to make it work out the
    // range anew.
    SelectItem(page, IDC_DATA_GRAPHIC_KIND, GraphicCharaExc);
    EXPECT_FALSE(ItemEnabled(page, IDC_DATA_GRAPHIC));
    EXPECT_LE(number.m_Min, number.m_Max);
    EXPECT_EQ(RGB(0, 0, 0), PixelOf(CharaGraphicPage->m_vPicture[0], 16, 16));
    // "しない" is stored as 1.
    SelectItem(page, IDC_CHARA_GIANT, 0);
    Apply();
    EXPECT_EQ(1, entry.m_cGiant);
    CancelAndWait();
}

// Entries 1 and 3 differ in everything the pages react to: one is the player with its HP
// inherited, the other a computer chara with a source but no flag. Stepping back and forth between
// them shows whether a page keeps any state from the entry it has left.
TEST_F(CharaPageTest, SteppingShowsEachPageOfTheNextEntryWithItsOwnBoxes)
{
    Stage.m_vChara[1].m_cInheritKind = kPaletteCommon;
    Stage.m_vChara[1].m_sInheritIndex = 1;
    Stage.m_vChara[1].m_bbInherit[23] = 1;  // HP taken from the common palette
    // The same HP is stored in the entry and in its source, so the text expected after stepping
    // does not depend on which of the two the page reads.
    Stage.m_vChara[1].m_nHP = 321;
    CommonPalette.m_vChara[1].m_nHP = 321;
    Stage.m_vChara[1].m_cOperation = 0;     // the player: a view, no score
    Stage.m_vChara[3].m_cInheritKind = kPaletteCommon;
    Stage.m_vChara[3].m_sInheritIndex = 1;
    Stage.m_vChara[3].m_nHP = 42;
    ASSERT_TRUE(OpenChara(kEditStagePalette, 3));
    HWND page = ShowPage(kAbility);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("No.3", ItemText(page, IDC_DATA_NO));
    EXPECT_TRUE(ItemEnabled(page, IDC_CHARA_HP));
    // Entry 3 is the last of the palette and entry 0 is skipped, so the next one is 1. The
    // previous arrow takes the same way back, from 1 to 3.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_DATA_NEXT, BN_CLICKED), 0);
    EXPECT_EQ("No.1", ItemText(page, IDC_DATA_NO));
    EXPECT_EQ("321", ItemText(page, IDC_CHARA_HP));
    EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_CA_INHERIT_HP));
    // Two different rules lock these edits: the HP because its inheritance box is ticked, the
    // score because operation 0 makes this entry the player. Entry 3 meets neither rule, so after
    // stepping back both have to be enabled again.
    EXPECT_FALSE(ItemEnabled(page, IDC_CHARA_HP));
    EXPECT_FALSE(ItemEnabled(page, IDC_CHARA_SCORE));
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_DATA_PREV, BN_CLICKED), 0);
    EXPECT_EQ("42", ItemText(page, IDC_CHARA_HP));
    EXPECT_TRUE(ItemEnabled(page, IDC_CHARA_HP));
    EXPECT_TRUE(ItemEnabled(page, IDC_CHARA_SCORE));
    // The graphic page: a computer chara has no view, the player has one.
    page = ShowPage(kGraphic);
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(ItemEnabled(page, IDC_CHARA_VIEW));
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_DATA_NEXT, BN_CLICKED), 0);
    EXPECT_EQ("No.1", ItemText(page, IDC_DATA_NO));
    EXPECT_TRUE(ItemEnabled(page, IDC_CHARA_VIEW));
    EXPECT_FALSE(ItemEnabled(page, IDC_CHARA_BLOCK));
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_DATA_PREV, BN_CLICKED), 0);
    EXPECT_FALSE(ItemEnabled(page, IDC_CHARA_VIEW));
    EXPECT_TRUE(ItemEnabled(page, IDC_CHARA_BLOCK));
    // The other pages show the entry stepped to.
    ASSERT_NE(nullptr, ShowPage(kBasic));
    EXPECT_EQ("No.3", ItemText(PageOf(kBasic), IDC_DATA_NO));
    EXPECT_EQ("ステージ3", ItemText(PageOf(kBasic), IDC_DATA_NAME));
    CancelAndWait();
}

// An entry stored without graphic (a new one) keeps its 0 when another page hands it over.
TEST_F(CharaPageTest, AnEntryWithoutGraphicSteppedToOnAnotherPageKeepsItsZero)
{
    Stage.m_vChara[3].m_sGraphic = 0;
    ASSERT_TRUE(OpenChara(kEditStagePalette));
    ASSERT_NE(nullptr, ShowPage(kGraphic));
    // The graphic page has to be filled with a non-zero number first. Its edit starts at 1 for the
    // kinds with a sheet, so the danger is that the 0 handed over later is raised to the minimum
    // or that the old 2 stays.
    EXPECT_EQ("2", ItemText(PageOf(kGraphic), IDC_DATA_GRAPHIC));
    HWND ability = ShowPage(kAbility);
    ASSERT_NE(nullptr, ability);
    // The step from entry 2 to entry 3 is made while the graphic page is hidden, so that page gets
    // the new entry when it is shown and not through its own arrow.
    SendMessageA(ability, WM_COMMAND, MAKEWPARAM(IDC_DATA_NEXT, BN_CLICKED), 0);
    HWND graphic = ShowPage(kGraphic);
    ASSERT_NE(nullptr, graphic);
    EXPECT_EQ("No.3", ItemText(graphic, IDC_DATA_NO));
    EXPECT_EQ("0", ItemText(graphic, IDC_DATA_GRAPHIC));
    Apply();
    EXPECT_EQ(0, Stage.m_vChara[3].m_sGraphic);
    // The entry stepped away from must not pick up the 0 either.
    EXPECT_EQ(2, Stage.m_vChara[2].m_sGraphic);
    CancelAndWait();
}

// The flow page's "継承" box over the entries that the page's own arrows and the other pages
// hand it: it shows and writes the flag of the entry shown, and ticked it takes the source's
// flows. The checking heap makes a binding freed under the page fault at its next use.
TEST_F(CharaPageTest, TheFlowPagesInheritBoxFollowsTheEntryAndTakesTheSourcesFlows)
{
    // The memo, the timing 3 and the two wait commands act as markers: all three are looked for in
    // entry 1 at the end, to show that the whole flow was taken and not merely its title.
    cEdFlow source;
    source.m_strMemo = "コモンのフロー";
    source.m_cTiming = 3;
    cEdCommand wait;
    wait.m_cKind = kCmdWait;
    wait.m_sTime = 7;
    source.m_vCommand = {wait, wait};
    CommonPalette.m_vChara[1].m_vFlow = {source};
    // Entries 1 and 3 get the source and a flow of their own with a telling memo. Entry 2, on
    // which the window opens, has no source, so the box starts out disabled.
    for (int i : {1, 3}) {
        cEdChara& entry = Stage.m_vChara[(size_t)i];
        entry.m_cInheritKind = kPaletteCommon;
        entry.m_sInheritIndex = 1;
        cEdFlow own;
        own.m_strMemo.Format("自分%d", i);
        entry.m_vFlow = {own};
    }
    // Slot 36 is the flag of the flow group. It is set for entry 3 alone, so stepping from 3 to 1
    // has to turn the box from ticked to clear.
    Stage.m_vChara[3].m_bbInherit[36] = 1;
    {
        // The heap has to be in place before the window opens and stay until it has closed, so
        // that the bindings made and freed in between go through it. The inner block sets that
        // span; the checks on the stored data come after it.
        cQuarantineHeap heap;
        ASSERT_TRUE(OpenChara(kEditStagePalette));
        HWND flow = ShowPage(kFlow);
        ASSERT_NE(nullptr, flow);
        EXPECT_FALSE(ItemEnabled(flow, IDC_FLOW_INHERIT));  // no source
        // The page's own arrow: entry 3, whose box is ticked.
        SendMessageA(flow, WM_COMMAND, MAKEWPARAM(IDC_FLOW_NEXT, BN_CLICKED), 0);
        // The window opened on entry 2, so one step forward gives entry 3.
        EXPECT_EQ("No.3", ItemText(flow, IDC_FLOW_ENTRY_NO));
        EXPECT_EQ(BST_CHECKED, ItemChecked(flow, IDC_FLOW_INHERIT));
        EXPECT_FALSE(ItemEnabled(flow, IDC_FLOW_LIST));
        // Another page steps on to entry 1 and hands it over when it is left.
        HWND basic = ShowPage(kBasic);
        ASSERT_NE(nullptr, basic);
        SendMessageA(basic, WM_COMMAND, MAKEWPARAM(IDC_DATA_NEXT, BN_CLICKED), 0);
        EXPECT_EQ("No.1", ItemText(basic, IDC_DATA_NO));
        flow = ShowPage(kFlow);
        ASSERT_NE(nullptr, flow);
        EXPECT_EQ("No.1", ItemText(flow, IDC_FLOW_ENTRY_NO));
        // The box was last shown ticked, for entry 3. A stale state here would be written into
        // entry 1 by the next Apply.
        EXPECT_EQ(BST_UNCHECKED, ItemChecked(flow, IDC_FLOW_INHERIT));
        EXPECT_TRUE(ItemEnabled(flow, IDC_FLOW_INHERIT));
        EXPECT_EQ("自分1", ItemText(flow, IDC_FLOW_MEMO));
        // Ticked, the box takes the source's flows into entry 1 and locks them.
        SetBox(flow, IDC_FLOW_INHERIT, BST_CHECKED);
        EXPECT_EQ("コモンのフロー", ItemText(flow, IDC_FLOW_MEMO));
        EXPECT_EQ("1 ×2 - -", ListLine(flow, IDC_FLOW_LIST, 0));
        EXPECT_FALSE(ItemEnabled(flow, IDC_FLOW_MEMO));
        Apply();
        CancelAndWait();
    }
    const cEdChara& first = Stage.m_vChara[1];
    EXPECT_EQ(1, first.m_bbInherit[36]);
    ASSERT_EQ(1, first.m_vFlow.Size());
    EXPECT_EQ("コモンのフロー", first.m_vFlow[0].m_strMemo);
    EXPECT_EQ(3, first.m_vFlow[0].m_cTiming);
    EXPECT_EQ(2, first.m_vFlow[0].m_vCommand.Size());
    // Each flag stays with its own entry: the tick made on entry 1 changes neither the flag entry
    // 3 already had nor the clear one of entry 2.
    EXPECT_EQ(1, Stage.m_vChara[3].m_bbInherit[36]);
    EXPECT_EQ(0, Stage.m_vChara[2].m_bbInherit[36]);
}

// In the chara window, a right click on another flow's line shows that flow and writes
// nothing into it: after Apply both flows are as they were.
TEST_F(CharaPageTest, ARightClickOnAnotherFlowLineLeavesBothFlows)
{
    // Each flow sets fields that the other leaves at their defaults, so a value carried over from
    // one to the other shows up in at least one of the five comparisons in the loop.
    cEdFlow first, second;
    first.m_strMemo = "一つ目";
    first.m_bTestOnly = 1;
    first.m_cKeyEase = 4;
    second.m_strMemo = "二つ目";
    second.m_cTiming = 3;
    second.m_cId = 2;
    Stage.m_vChara[2].m_vFlow = {first, second};
    const cVec<cEdFlow> stored = Stage.m_vChara[2].m_vFlow;
    ASSERT_TRUE(OpenChara(kEditStagePalette));
    HWND flow = ShowPage(kFlow);
    ASSERT_NE(nullptr, flow);
    // The right click opens a popup menu that runs its own message loop, and SendMessageA does not
    // return until the menu is gone. The timer is dispatched inside that loop and closes the menu;
    // without it the test would hang.
    const UINT_PTR menuTimer = SetTimer(nullptr, 0, 20, CloseShownMenu);
    for (int line : {1, 0, 1}) {
        SCOPED_TRACE(line);
        HWND list = GetDlgItem(flow, IDC_FLOW_LIST);
        RECT item = {};
        SendMessageA(list, LB_GETITEMRECT, (WPARAM)line, (LPARAM)&item);
        // The item's rectangle is in the list's client coordinates, while WM_CONTEXTMENU carries a
        // screen position. The centre of the line is therefore converted before it is sent.
        POINT pt = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ClientToScreen(list, &pt);
        SendMessageA(flow, WM_CONTEXTMENU, (WPARAM)list, MAKELPARAM(pt.x, pt.y));
        const cEdFlow& shown = stored[(size_t)line];
        EXPECT_EQ(shown.m_strMemo.GetStr(), ItemText(flow, IDC_FLOW_MEMO));
        EXPECT_EQ(shown.m_cTiming, ItemChoice(flow, IDC_FLOW_TIMING));
        EXPECT_EQ(shown.m_cId, ItemChoice(flow, IDC_FLOW_ID));
        EXPECT_EQ(shown.m_bTestOnly, ItemChecked(flow, IDC_FLOW_TEST_ONLY));
        // The key ease is shown in an edit, so the number is compared as text, unlike the combos
        // and the box above.
        EXPECT_EQ(std::to_string(shown.m_cKeyEase), ItemText(flow, IDC_FLOW_KEY_EASE));
    }
    // A timer set without a window gets its id from SetTimer, so that returned id is the one to
    // pass here.
    KillTimer(nullptr, menuTimer);
    // Apply is what would bring a stray write to light: a field stored into the wrong flow of the
    // window's copy reaches the record now, and the comparison with the copy taken before opening
    // fails.
    Apply();
    CancelAndWait();
    EXPECT_TRUE(Stage.m_vChara[2].m_vFlow == stored);
}

// WM_CLOSE on the flow page closes the whole window by its Cancel, as on the other pages.
TEST_F(CharaPageTest, ClosingTheFlowPageCancelsTheWindow)
{
    const cVec<cEdChara> stored = Stage.m_vChara;
    ASSERT_TRUE(OpenChara(kEditStagePalette));
    HWND flow = ShowPage(kFlow);
    ASSERT_NE(nullptr, flow);
    // Inserting a flow gives the window an unsaved change. Without one, the comparison below would
    // hold even if closing the page applied the data.
    SendMessageA(flow, WM_COMMAND, MAKEWPARAM(IDC_FLOW_INSERT, BN_CLICKED), 0);
    SendMessageA(flow, WM_CLOSE, 0, 0);
    // The sheet may finish closing through messages that are still queued, so the test pumps for
    // up to 5000 ms until no sheet is registered any more, and looks at the stage after that.
    EXPECT_TRUE(PumpUntil([] { return WndRegistry.m_lSheet.empty(); }, 5000));
    EXPECT_TRUE(Stage.m_vChara == stored);
    // The pointer to the open chara sheet has to be cleared with the window, or later code would
    // reach a sheet that is gone.
    EXPECT_EQ(nullptr, StageEditState.m_lpCurSheetChara);
}

TEST_F(CharaPageTest, TheChipPickersPutTheCellClickedIntoTheGraphicAndMarkNumbers)
{
    // The mark number and its picker button need a mark mode other than 0. The graphic picker has
    // no such condition for the default kind.
    Stage.m_vChara[2].m_cMarkMode = 1;
    ASSERT_TRUE(OpenChara(kEditStagePalette));
    const HWND page = ShowPage(kGraphic);
    ASSERT_NE(nullptr, page);
    struct cCase {
        const char* name;
        int button;
        int edit;
        int sheet;
        bool close;        // the picker closed without a click
        const char* shown; // what the edit shows afterwards
    };
    // The picks click the same point of the picker, so the graphic and the mark both get 17. The
    // closed case has to follow the mark case: it expects the 17 chosen there to be left alone.
    const cCase cases[] = {
        {"graphic", IDC_DATA_GRAPHIC_LIST, IDC_DATA_GRAPHIC, ChipSheetChara, false, "17"},
        {"mark", IDC_DATA_MARK_LIST, IDC_DATA_MARK, ChipSheetMark, false, "17"},
        {"mark, closed", IDC_DATA_MARK_LIST, IDC_DATA_MARK, ChipSheetMark, true, "17"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cDialogScript script;
        // The script is queued before the button is pressed, because the edit is checked as soon
        // as the press returns and the picker has to be opened and answered within it. The first
        // function gives null until the picker has a window. Capturing c by reference works since
        // the script runs within the same turn of the loop.
        script.Add([] { return GraphicDlg ? GraphicDlg->m_hWnd : nullptr; }, [&c](HWND picker) {
            EXPECT_EQ(c.sheet, GraphicDlg->m_nSheet);
            // The close is posted and so is handled by the message loop, whereas the click is sent
            // and handled at once.
            if (c.close)
                PostMessageA(picker, WM_CLOSE, 0, 0);
            else
                SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 70));
        });
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), (LPARAM)GetDlgItem(page, c.button));
        EXPECT_EQ(c.shown, ItemText(page, c.edit));
    }
    Apply();
    // The numbers set by the picker have to reach the page's data as typed ones do, so they are
    // checked in the record and not just in the edits.
    EXPECT_EQ(17, Stage.m_vChara[2].m_sGraphic);
    EXPECT_EQ(17, Stage.m_vChara[2].m_sMark);
    CancelAndWait();
}
