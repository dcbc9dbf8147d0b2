// The stage settings sheet through real windows: the basic page's fields, the memory
// forecast, resizes and their failures, the background list with its dialog, and the two
// advanced pages.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/MainWindowHandle.h"
#include "base/Palette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "editors/stage/DlgStageAdvanced.h"
#include "editors/stage/DlgStageBack.h"
#include "editors/stage/DlgStageBasic.h"
#include "editors/stage/SheetStageSetting.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageSettingNames.h"
#include "resources/CommonIds.h"
#include "resources/ListIds.h"
#include "resources/StageEditIds.h"
#include "resources/StageSettingIds.h"
#include "tests/editors/stage/StageWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "ui/WndRegistry.h"

namespace {

// The number of free bytes that InjectedFree reports. A test sets it before opening the sheet or
// typing a size, because the page's forecast and the check before a grow both work from this
// figure and not from the machine's real memory.
uint64_t FreeFigure = 0;
uint64_t InjectedFree()
{
    return FreeFigure;
}
// Returns nonzero for whatever size it is asked about, so a resize fails however small it is. It
// is installed with SetStageResizeFault and stays in force until that is called with nullptr.
int FailEveryResize(size_t)
{
    return 1;
}

// Reads the rows of a list box from top to bottom. If the dialog has no such control the count is
// not positive, the loop does not run and the result is empty. LB_GETTEXT takes no buffer size, so
// a row has to fit in 1024 bytes with its terminator.
std::vector<std::string> Lines(HWND dialog, int id)
{
    std::vector<std::string> lines;
    const int count = (int)SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        char text[1024] = "";
        SendDlgItemMessageA(dialog, id, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        lines.push_back(text);
    }
    // A last row that starts with dashes is not an element of the list, so it is dropped and
    // callers can compare the row count with the element count. Only the last row is looked at; a
    // dashed row further up would stay.
    if (!lines.empty() && lines.back().find("----") == 0) lines.pop_back();
    return lines;
}

// The length is compared first because both sizes are unsigned: with a tail longer than the text
// the subtraction would wrap to a huge position and compare would throw.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Runs each test with a known amount of free memory, two named tunes, a computed palette and an
// open stage window. The helpers drive the real property sheet by messages, and Pump after each
// one lets posted work finish before anything is checked.
class StageSettingTest : public StageWindowTest {
protected:
    void SetUp() override
    {
        StageWindowTest::SetUp();
        // The earlier probe is kept so that TearDown can put it back. The injected one is in place
        // before OpenWindow, so nothing the window does on opening sees the real figure.
        m_lpPreviousProbe = SetFreeMemoryProbe(InjectedFree);
        FreeFigure = (uint64_t)1 << 34;  // 16 GB
        // The chosen edges live outside the stage and outlast a sheet, so they are cleared here;
        // otherwise a test would start with the edges the test before it had applied.
        ExpandDirX = ExpandDirY = 0;
        // Three entries give the indices 0 to 2, and entry 0 is left without a name. The combo
        // position equals the index: position 2 reads "002 洞窟" and is stored as 2.
        Database.m_vBgm.Reset(3);
        Database.m_vBgm[1].m_strName = "草原";
        Database.m_vBgm[2].m_strName = "洞窟";
        // RGBQUAD starts with blue, then green, then red. Entry 100 is therefore blue 100, green
        // 155 and red 50, and since blue equals the index no two entries share a colour, so a
        // preview pixel identifies its palette number.
        for (int i = 0; i < 256; i++) EditorPalette[i] = RGBQUAD{(BYTE)i, (BYTE)(255 - i), (BYTE)(i / 2), 0};
        OpenWindow();
    }
    void TearDown() override
    {
        // Cleared here as well as in the test that sets it, so a test that stops at a failed
        // ASSERT does not leave later ones with failing resizes.
        SetStageResizeFault(nullptr);
        SetFreeMemoryProbe(m_lpPreviousProbe);
        Database.m_vBgm.Reset(0);
        StageWindowTest::TearDown();
    }

    // Opens the sheet as the menu command does; its basic page.
    HWND Open()
    {
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_STAGE_SETTINGS, 0);
        Pump();
        cSheetStageSetting* sheet = Wnd().m_lpSheetStageSetting;
        // A fatal ASSERT is only allowed in functions returning void, so this helper records the
        // failure and returns null. Callers check the result with ASSERT_NE before they use the
        // page.
        EXPECT_NE(nullptr, sheet);
        if (!sheet || !sheet->m_lpBasic) return nullptr;
        EXPECT_STREQ("ステージの設定", WindowText(sheet->m_hWnd).c_str());
        return sheet->m_lpBasic->m_hWnd;
    }
    // Opens the sheet with a size and the edges it changes at entered; its basic page.
    HWND OpenWithSize(const char* width, const char* height, int dirX, int dirY)
    {
        HWND page = Open();
        if (!page) return nullptr;
        // These entries only change the controls. Nothing reaches the stage until the caller
        // presses OK or Apply, which leaves it room to queue an answer to a question first.
        TypeText(page, IDC_SB_WIDTH, width);
        TypeText(page, IDC_SB_HEIGHT, height);
        SelectItem(page, IDC_SB_EXPAND_X, dirX);
        SelectItem(page, IDC_SB_EXPAND_Y, dirY);
        return page;
    }
    HWND Sheet() { return Wnd().m_lpSheetStageSetting ? Wnd().m_lpSheetStageSetting->m_hWnd : nullptr; }
    // Needs an open sheet. Index 1 is the first advanced page and any other value returns the
    // second. The page is selected and messages are pumped before its handle is read, because a
    // property page gets its window when it is first shown.
    HWND Page(int index)
    {
        cSheetStageSetting* sheet = Wnd().m_lpSheetStageSetting;
        sheet->SelectPage(index);
        Pump();
        return index == 1 ? sheet->m_lpAdvanced->m_hWnd : sheet->m_lpAdvanced2->m_hWnd;
    }
    // OK or Cancel of the sheet; the registry then deletes it.
    void Close(int button)
    {
        // The press is handled before SendMessage returns, so an answer to a prompt it raises must
        // be queued beforehand. Use this only where the sheet is expected to go: when a question
        // is answered No the sheet stays, and those tests send the message themselves.
        SendMessageA(Sheet(), PSM_PRESSBUTTON, (WPARAM)button, 0);
        Pump();
        EXPECT_EQ(nullptr, Wnd().m_lpSheetStageSetting);
    }
    // An undo history with one step over block cell 0.
    void OneUndoStep()
    {
        Stage.m_nUndoCount = 3;
        Wnd().ReallocUndo();
        Wnd().PushUndo(LayerMaskBlock);
        Stage.m_vBlockLayer[0].m_sGraphic = 7;
        ASSERT_EQ(1, StageEditState.m_nUndoCount);
    }
    // Texts of the prompts seen so far in the whole test, oldest first. The list grows across
    // cases, so callers compare with an earlier size or look at the last entry.
    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> texts;
        for (const cSeenPrompt& p : m_Prompts.Seen()) texts.push_back(p.text);
        return texts;
    }

    FreeMemoryProbe m_lpPreviousProbe = nullptr;
};

TEST_F(StageSettingTest, OkWritesEveryBasicFieldAndCancelNone)
{
    // One control with the value to enter and a check of what the stage holds afterwards. The text
    // is used by kind 0 and the position by kind 2; a check box is flipped from whatever it shows,
    // so its expected value is the opposite of its starting state.
    struct cField {
        const char* name;
        int id;
        int kind;  // 0 typed text, 1 check box toggled, 2 combo position
        const char* text;
        int position;
        std::function<bool()> stored;
    };
    // Each value must differ from what the stage starts with, or the Cancel pass would find it
    // stored already. Entries are applied in order, and the box for skipping the clear wait comes
    // last because it disables the ranking items: placed earlier, it would have the rank boxes
    // flipped while disabled.
    const std::vector<cField> fields = {
        {"name", IDC_SB_NAME, 0, "草原ステージ", 0, [] { return std::string(Stage.m_strName.GetStr()) == "草原ステージ"; }},
        {"auto scroll x", IDC_SB_AUTO_SCROLL_X, 0, "-12", 0, [] { return Stage.m_nAutoScrollX == -12; }},
        {"auto scroll y", IDC_SB_AUTO_SCROLL_Y, 0, "480", 0, [] { return Stage.m_nAutoScrollY == 480; }},
        {"time limit on", IDC_SB_TIME_LIMIT_ON, 1, "", 0, [] { return Stage.m_bTimeLimit == 1; }},
        {"time limit", IDC_SB_TIME_LIMIT, 0, "300", 0, [] { return Stage.m_nTimeLimit == 300; }},
        {"warning", IDC_SB_WARN_TIME, 0, "15", 0, [] { return Stage.m_nWarningTime == 15; }},
        {"gravity", IDC_SB_GRAVITY, 0, "0.5", 0, [] { return Stage.m_dGravity > 0.49 && Stage.m_dGravity < 0.51; }},
        {"hero damage", IDC_SB_DAMAGE_HERO, 0, "40", 0, [] { return Stage.m_nPlayerImmune == 40; }},
        {"hero same", IDC_SB_DAMAGE_HERO_SAME, 0, "41", 0, [] { return Stage.m_nPlayerSameImmune == 41; }},
        {"enemy damage", IDC_SB_DAMAGE_ENEMY, 0, "42", 0, [] { return Stage.m_nEnemyImmune == 42; }},
        {"enemy same", IDC_SB_DAMAGE_ENEMY_SAME, 0, "9999", 0, [] { return Stage.m_nEnemySameImmune == 9999; }},
        {"stage x", IDC_SB_SHOW_STAGE_NO, 1, "", 0, [] { return Stage.m_bShowStageNo == 1; }},
        {"ready", IDC_SB_SHOW_READY, 1, "", 0, [] { return Stage.m_bShowReady == 0; }},
        {"clear", IDC_SB_SHOW_CLEAR, 1, "", 0, [] { return Stage.m_bShowClear == 0; }},
        {"game over", IDC_SB_SHOW_GAMEOVER, 1, "", 0, [] { return Stage.m_bShowGameOver == 0; }},
        {"status window", IDC_SB_STATUS_WINDOW, 1, "", 0, [] { return Stage.m_bStatusWindow == 0; }},
        {"rank score", IDC_SB_RANK_SCORE, 1, "", 0, [] { return Stage.m_vRankItem[0] == 0; }},
        {"rank sp", IDC_SB_RANK_SP, 1, "", 0, [] { return Stage.m_vRankItem[4] == 0; }},
        {"stock load", IDC_SB_STOCK_LOAD, 1, "", 0, [] { return Stage.m_bStockLoad == 1; }},
        {"stock save", IDC_SB_STOCK_SAVE, 1, "", 0, [] { return Stage.m_bStockSave == 1; }},
        {"bgm loop", IDC_SB_BGM_LOOP, 1, "", 0, [] { return Stage.m_bBgmLoop == 1; }},
        {"bgm keep", IDC_SB_BGM_KEEP, 1, "", 0, [] { return Stage.m_bBgmKeep == 1; }},
        {"scroll mode x", IDC_SB_SCROLL_MODE_X, 2, "", 1, [] { return Stage.m_nScrollKindX == 1; }},
        {"scroll mode y", IDC_SB_SCROLL_MODE_Y, 2, "", 1, [] { return Stage.m_nScrollKindY == 1; }},
        {"bgm", IDC_SB_BGM, 2, "", 2, [] { return Stage.m_nBgm == 2; }},
        {"skip clear wait", IDC_SB_SKIP_CLEAR_KEY, 1, "", 0, [] { return Stage.m_bSkipClearKey == 1; }},
    };
    // Used for both passes. Flipping works the second time because Cancel stored nothing, so the
    // reopened page starts from the same states as the first.
    auto fill = [&](HWND page) {
        for (const cField& f : fields) {
            SCOPED_TRACE(f.name);
            if (f.kind == 0) TypeText(page, f.id, f.text);
            if (f.kind == 1) SetBox(page, f.id, ItemChecked(page, f.id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            if (f.kind == 2) SelectItem(page, f.id, f.position);
        }
    };

    // While the sheet is open the stage window is hidden; Cancel stores nothing.
    HWND page = Open();
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(IsWindowVisible(Wnd().m_hWnd));
    EXPECT_EQ("002 洞窟", [&] {
        char text[256] = "";
        SendDlgItemMessageA(page, IDC_SB_BGM, CB_GETLBTEXT, 2, (LPARAM)text);
        return std::string(text);
    }());
    fill(page);
    Close(PSBTN_CANCEL);
    EXPECT_TRUE(IsWindowVisible(Wnd().m_hWnd));
    // This also guards the table itself: an entry whose value equals the stage's starting value
    // would pass after OK without proving a thing, and it fails here.
    for (const cField& f : fields) EXPECT_FALSE(f.stored()) << f.name;
    EXPECT_EQ(0, StageEditState.m_bStageModified);

    page = Open();
    ASSERT_NE(nullptr, page);
    fill(page);
    // Skipping the clear wait disables the ranking items, which keep their values.
    EXPECT_FALSE(ItemEnabled(page, IDC_SB_RANK_TIME_LEFT));
    EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SB_RANK_TIME_LEFT));
    Close(PSBTN_OK);
    for (const cField& f : fields) EXPECT_TRUE(f.stored()) << f.name;
    // The fill leaves this ranking item alone, so it still has to be 1 although the ranking boxes
    // were disabled when OK was pressed.
    EXPECT_EQ(1, Stage.m_vRankItem[1]);
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    EXPECT_TRUE(IsWindowVisible(Wnd().m_hWnd));
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// The damage texts of the basic page carry their own ids.
TEST_F(StageSettingTest, TheDamageTextsCarryTheirIds)
{
    HWND page = Open();
    ASSERT_NE(nullptr, page);
    const std::pair<int, const char*> texts[] = {
        {IDC_SB_DAMAGE_HERO_LABEL, "主人公の連続ダメージ無効化時間(1/60s)"},
        {IDC_SB_DAMAGE_HERO_SAME_LABEL, "主人公の同一キャラから受ける連続ダメージ無効化時間(1/60s)"},
        {IDC_SB_DAMAGE_ENEMY_LABEL, "敵の連続ダメージ無効化時間(1/60s)"},
        {IDC_SB_DAMAGE_ENEMY_SAME_LABEL, "敵の同一キャラから受ける連続ダメージ無効化時間(1/60s)"},
    };
    for (const auto& text : texts) {
        // A missing control stops the test here and prints its id, instead of showing up as an
        // empty text that does not match.
        ASSERT_NE(nullptr, GetDlgItem(page, text.first)) << text.first;
        EXPECT_EQ(text.second, ItemText(page, text.first));
    }
    Close(PSBTN_CANCEL);
}

// Checks the calculation directly with made-up figures first, then the two lines and the warning
// that the page builds from it.
TEST_F(StageSettingTest, ForecastCountsTheHistoryAndNeverWraps)
{
    // The size of one snapshot of a 40 x 30 stage. The cases are written as multiples of it, so
    // they hold whatever a cell takes up. The need is two snapshots in each of them.
    const uint64_t s = (uint64_t)cStageEditState::SnapshotBytes(40, 30);
    const uint64_t big = (uint64_t)6 << 30;
    struct cCase {
        const char* name;
        uint64_t free;
        int64_t held;
        uint64_t limit;
        int count;
    };
    // The limit is free memory plus what the history holds, with a negative history taken as 0 and
    // the sum stopped at the top. With 1.5 snapshots free the need of 2 is not met and 0 of 5
    // steps remain; one more snapshot held makes 2.5 and all 5 remain. UINT64_MAX plus 10 would
    // wrap to 9 and must stay at UINT64_MAX. 6 GB cut to 32 bits would read as 2 GB.
    const cCase cases[] = {
        {"plenty", 10 * s, 0, 10 * s, 5},
        {"short", s + s / 2, 0, s + s / 2, 0},
        {"short but the history's memory counts", s + s / 2, (int64_t)s, 2 * s + s / 2, 5},
        {"nothing free", 0, 0, 0, 0},
        {"above 4 GB", big, 0, big, 5},
        {"no wrap at the top", UINT64_MAX, 10, UINT64_MAX, 5},
        {"a negative history is none", 10 * s, -5, 10 * s, 5},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cUndoForecast f = cDlgStageBasic::CalcUndoMemory(40, 30, c.free, c.held, 5);
        EXPECT_EQ(2 * s, f.m_nNeed);
        EXPECT_EQ(c.limit, f.m_nLimit);
        EXPECT_EQ(c.count, f.m_nCount);
    }

    // The page shows the figures for the size typed; the warning while steps are lost.
    Stage.m_nUndoCount = 3;
    // Set before the sheet opens, since the page fills in its figures on opening. In KB it is
    // 6291456, padded on the left to nine places as the format asks.
    FreeFigure = big;
    HWND page = Open();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("", ItemText(page, IDC_SB_UNDO_WARNING));
    char expected[128];
    snprintf(expected, sizeof expected, "%9llu KB\r\n%9llu KB\r\n", (unsigned long long)(2 * s / 1024),
             (unsigned long long)(big / 1024));
    EXPECT_EQ(expected, ItemText(page, IDC_SB_MEMORY));
    const uint64_t s200 = (uint64_t)cStageEditState::SnapshotBytes(200, 30);
    // Changed before the width is typed, because the typing is what makes the page work out its
    // figures again. One and a half snapshots of the new size is less than the two needed, so the
    // three steps allowed fall to 0 and the warning appears.
    FreeFigure = s200 + s200 / 2;
    TypeText(page, IDC_SB_WIDTH, "200");
    snprintf(expected, sizeof expected, "%9llu KB\r\n%9llu KB\r\n", (unsigned long long)(2 * s200 / 1024),
             (unsigned long long)(FreeFigure / 1024));
    EXPECT_EQ(expected, ItemText(page, IDC_SB_MEMORY));
    EXPECT_EQ("※元に戻せる回数 3 → 0", ItemText(page, IDC_SB_UNDO_WARNING));
    Close(PSBTN_CANCEL);
}

// The history may only be let go by a resize that is really applied. Typing a new size and
// cancelling must not touch it, nor must an OK that changes other fields.
TEST_F(StageSettingTest, OpeningAndCancellingKeepTheUndoHistory)
{
    OneUndoStep();
    HWND page = Open();
    ASSERT_NE(nullptr, page);
    TypeText(page, IDC_SB_WIDTH, "300");
    TypeText(page, IDC_SB_HEIGHT, "200");
    Close(PSBTN_CANCEL);
    // UndoSteps is the room for steps, 3, while m_nUndoCount further down is the one step
    // recorded. Both matter: the room must not be made anew and the step must not be lost.
    EXPECT_EQ(3, StageEditState.UndoSteps());
    // An apply without a resize keeps it too.
    page = Open();
    TypeText(page, IDC_SB_NAME, "x");
    Close(PSBTN_OK);
    EXPECT_EQ(1, StageEditState.m_nUndoCount);
    // Counting the step is not enough, so it is also played back: block cell 0 goes from 7 to the
    // 0 it held before OneUndoStep wrote to it.
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(0, Stage.m_vBlockLayer.Get(0).m_sGraphic);
}

// Direction 0 changes the stage at its right or bottom edge, so cells keep their coordinates.
// Direction 1 changes it at the left or top, so cells move by the difference in size: from 100 to
// 40 wide, x 60 becomes 0, x 99 becomes 39 and x 10 is lost.
TEST_F(StageSettingTest, ResizeKeepsCellsByItsAnchorsAndThePlayer)
{
    struct cMark {
        int x, y;
    };
    struct cCase {
        const char* name;
        int width, height;          // before
        const char* newWidth;
        const char* newHeight;
        int dirX, dirY;
        int expectW, expectH;
        std::vector<cMark> marks;   // blocks placed before, graphic = index + 1
        std::vector<cMark> after;   // where each lands; -1 lost
        cMark player, playerAfter;  // x -1: none
        const char* question;       // asked first, answered Yes; null: none
    };
    const char* const lostOneBlock =
        "ステージのサイズ変更により、ブロック 1 個、キャラ 0 個、アイテム 0 個が削除されます。\n"
        "元に戻す履歴も消去されます。\nよろしいですか？";
    // Growing from 20 to 30 high at the top adds 10 to each y, so (4,19) lands on (4,29). The
    // player at x 35 on a stage cut from 40 to 30 goes to (0,0) when cut at the right, but to x 25
    // when cut at the left. A size of 5 x 3 is raised to 20 x 15 before anything is moved or
    // counted.
    const std::vector<cCase> cases = {
        {"shrink at the right", 100, 20, "40", "20", 0, 0, 40, 20, {{39, 0}, {60, 1}}, {{39, 0}, {-1, 0}}, {-1, 0}, {-1, 0},
         lostOneBlock},
        {"shrink at the left", 100, 20, "40", "20", 1, 0, 40, 20, {{60, 1}, {99, 2}, {10, 0}}, {{0, 1}, {39, 2}, {-1, 0}},
         {-1, 0}, {-1, 0}, lostOneBlock},
        {"grow at the top", 20, 20, "20", "30", 0, 1, 20, 30, {{3, 0}, {4, 19}}, {{3, 10}, {4, 29}}, {-1, 0}, {-1, 0},
         nullptr},
        {"grow at the right and bottom", 20, 15, "25", "16", 0, 0, 25, 16, {{19, 14}}, {{19, 14}}, {-1, 0}, {-1, 0},
         nullptr},
        {"a cut player goes to 0,0", 40, 20, "30", "20", 0, 0, 30, 20, {}, {}, {35, 5}, {0, 0},
         "ステージのサイズ変更により、ブロック 0 個、キャラ 0 個、アイテム 0 個が削除されます。\n"
         "範囲外の主人公は左上 (0,0) に移動します。\n元に戻す履歴も消去されます。\nよろしいですか？"},
        {"a kept player stays", 40, 20, "30", "20", 1, 0, 30, 20, {}, {}, {35, 5}, {25, 5}, nullptr},
        {"too small becomes the least size", 40, 30, "5", "3", 0, 0, 20, 15, {{1, 1}}, {{1, 1}}, {-1, 0}, {-1, 0},
         nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stage.Reset();
        Stage.SetSize(c.width, c.height, 0, 0);
        // Taken again for each case, after Reset and SetSize have rebuilt the layers. The position
        // goes through CellIndex because a row in memory can be longer than the stage is wide: a
        // width of 40 is stored with a pitch of 64.
        cVec<cEdBlock>& blocks = Stage.m_vBlockLayer.Unrecorded();
        for (size_t i = 0; i < c.marks.size(); i++)
            blocks[(size_t)Stage.CellIndex(c.marks[i].x, c.marks[i].y)].m_sGraphic = (int16_t)(i + 1);
        if (c.player.x >= 0) {
            cEdChara& player = Stage.m_vCharaLayer.Unrecorded()[(size_t)Stage.CellIndex(c.player.x, c.player.y)];
            // The player is a character cell with a graphic and operation 0. The other tests give
            // ordinary characters operation 1, and the question counts those but names the player
            // separately.
            player.m_sGraphic = 9;
            player.m_cOperation = 0;
        }
        // SetSize was called directly and not through the sheet, so the history has to be made for
        // this case's size here before the sheet is opened.
        Wnd().ReallocUndo();
        ASSERT_NE(nullptr, OpenWithSize(c.newWidth, c.newHeight, c.dirX, c.dirY));
        // Prompts pile up over the cases, so only the growth since this point tells whether this
        // case asked anything. The answer is queued before Close because the question comes up
        // while the button press is being handled.
        const size_t asked = m_Prompts.Seen().size();
        if (c.question) m_Prompts.AnswerMessage(IDYES);
        Close(PSBTN_OK);
        ASSERT_EQ(asked + (c.question ? 1 : 0), m_Prompts.Seen().size());
        if (c.question) {
            EXPECT_EQ(c.question, m_Prompts.Seen().back().text);
            EXPECT_EQ("確認", m_Prompts.Seen().back().caption);
            // No is the default button, so pressing Enter by reflex does not delete cells.
            EXPECT_EQ((UINT)(MB_YESNO | MB_DEFBUTTON2), m_Prompts.Seen().back().type);
        }
        ASSERT_EQ(c.expectW, Stage.m_nWidth);
        ASSERT_EQ(c.expectH, Stage.m_nHeight);
        // Counts the filled blocks of the whole new stage. Matching the marks alone would miss a
        // cell copied twice or left behind at its old place; the total must equal the number of
        // marks that survive.
        int found = 0;
        for (int y = 0; y < Stage.m_nHeight; y++)
            for (int x = 0; x < Stage.m_nWidth; x++)
                if (Stage.m_vBlockLayer.Get((size_t)Stage.CellIndex(x, y)).m_sGraphic) found++;
        int kept = 0;
        for (size_t i = 0; i < c.after.size(); i++) {
            if (c.after[i].x < 0) continue;
            kept++;
            EXPECT_EQ((int)i + 1, Stage.m_vBlockLayer.Get((size_t)Stage.CellIndex(c.after[i].x, c.after[i].y)).m_sGraphic)
                << "mark " << i;
        }
        EXPECT_EQ(kept, found);
        // Starts at -1, the value the cases use for a stage without a player. The row is compared
        // only when a player is expected, as it means nothing otherwise.
        int px = -1, py = -1;
        Stage.FindPlayer(px, py);
        EXPECT_EQ(c.playerAfter.x, px);
        if (c.playerAfter.x >= 0) {
            EXPECT_EQ(c.playerAfter.y, py);
        }
        // The history let go for the resize is made again for the new size.
        EXPECT_EQ(Stage.m_nUndoCount, StageEditState.UndoSteps());
        EXPECT_EQ(0, StageEditState.m_nUndoCount);
        // The directions are kept for the next opening.
        EXPECT_EQ(c.dirX, ExpandDirX);
        EXPECT_EQ(c.dirY, ExpandDirY);
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// A resize applied from the open sheet shows its message window and closes it again: the
// windows the sheet disabled stay disabled under it, and come back as the sheet closes.
TEST_F(StageSettingTest, AResizeAppliedUnderTheSheetKeepsTheOthersDisabled)
{
    ASSERT_NE(nullptr, OpenWithSize("50", "30", 0, 0));
    ASSERT_FALSE(IsWindowEnabled(Wnd().m_hWnd));
    // Apply leaves the sheet open, so the button is sent directly and not through Close. Going
    // from 40 to 50 wide drops nothing, so no question comes up.
    SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    Pump();
    ASSERT_EQ(50, Stage.m_nWidth);
    EXPECT_FALSE(IsWindowEnabled(Wnd().m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(Sheet()));
    for (cWnd* wnd : WndRegistry.m_lWnd) {
        // The pages are children of the sheet and have it as their root, so they are left out
        // here; each other registered window with a handle must still be disabled.
        if (wnd->m_hWnd && GetAncestor(wnd->m_hWnd, GA_ROOT) != Sheet()) {
            EXPECT_FALSE(IsWindowEnabled(wnd->m_hWnd)) << WindowText(wnd->m_hWnd);
        }
    }
    Close(PSBTN_CANCEL);
    EXPECT_TRUE(IsWindowEnabled(Wnd().m_hWnd));
    for (cWnd* wnd : WndRegistry.m_lWnd) {
        if (wnd->m_hWnd) {
            EXPECT_TRUE(IsWindowEnabled(wnd->m_hWnd)) << WindowText(wnd->m_hWnd);
        }
    }
}

// A size that drops placed cells is asked about first. No leaves the sheet open on the basic
// page with nothing stored, whether OK or Apply asked (from any page); Yes applies, and the
// history is let go; an edit after the resize is undone on the new size.
TEST_F(StageSettingTest, AResizeThatDropsCellsIsAskedAndNoStoresNothing)
{
    // The stage is 40 x 30 and will be asked to become 20 x 15 with both directions 0. The block
    // at (30,2) is lost by its column and the one at (5,20) by its row. The character and the item
    // are outside too, while the player at (10,10) stays, so the question has no line about it.
    cVec<cEdBlock>& blocks = Stage.m_vBlockLayer.Unrecorded();
    blocks[(size_t)Stage.CellIndex(30, 2)].m_sGraphic = 3;
    blocks[(size_t)Stage.CellIndex(5, 20)].m_sGraphic = 4;
    cEdChara& chara = Stage.m_vCharaLayer.Unrecorded()[(size_t)Stage.CellIndex(39, 29)];
    chara.m_sGraphic = 5;
    chara.m_cOperation = 1;
    cEdChara& player = Stage.m_vCharaLayer.Unrecorded()[(size_t)Stage.CellIndex(10, 10)];
    player.m_sGraphic = 9;
    player.m_cOperation = 0;
    Stage.m_vItemLayer.Unrecorded()[(size_t)Stage.CellIndex(25, 25)].m_sGraphic = 6;
    const std::string question =
        "ステージのサイズ変更により、ブロック 2 個、キャラ 1 個、アイテム 1 個が削除されます。\n"
        "元に戻す履歴も消去されます。\nよろしいですか？";
    // Also puts a 7 in block cell 0. That cell lies inside the smaller stage, so it adds nothing
    // to the two blocks the question counts.
    OneUndoStep();
    // What must hold after each No: size, fields, cells, the recorded undo step and the modified
    // flag are as before, and the sheet is open on page 0. An ASSERT in here leaves only this
    // lambda, not the test.
    auto unchanged = [&] {
        EXPECT_EQ(40, Stage.m_nWidth);
        EXPECT_EQ(30, Stage.m_nHeight);
        EXPECT_EQ("", std::string(Stage.m_strName.GetStr()));
        EXPECT_EQ(0, Stage.m_bTimeLimit);
        EXPECT_EQ(3, Stage.m_vBlockLayer.Get((size_t)Stage.CellIndex(30, 2)).m_sGraphic);
        EXPECT_EQ(6, Stage.m_vItemLayer.Get((size_t)Stage.CellIndex(25, 25)).m_sGraphic);
        EXPECT_EQ(1, StageEditState.m_nUndoCount);
        EXPECT_EQ(0, StageEditState.m_bStageModified);
        ASSERT_NE(nullptr, Wnd().m_lpSheetStageSetting);
        EXPECT_TRUE(IsWindow(Sheet()));
        EXPECT_EQ(0, Wnd().m_lpSheetStageSetting->GetCurPage());
    };

    HWND page = Open();
    ASSERT_NE(nullptr, page);
    TypeText(page, IDC_SB_WIDTH, "20");
    TypeText(page, IDC_SB_HEIGHT, "15");
    TypeText(page, IDC_SB_NAME, "小さい");
    SetBox(page, IDC_SB_TIME_LIMIT_ON, BST_CHECKED);
    m_Prompts.AnswerMessage(IDNO);
    SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump();
    ASSERT_EQ(1u, Prompts().size());
    EXPECT_EQ(question, Prompts()[0]);
    // The question belongs to the sheet and not to the hidden stage window behind it.
    EXPECT_EQ(Sheet(), m_Prompts.Seen()[0].owner);
    unchanged();

    // Apply from another page: the basic page comes back with its question.
    Page(2);
    // Nothing is typed again for this second press. The same question must come back, which shows
    // that the values entered before the first No are still in the fields.
    m_Prompts.AnswerMessage(IDNO);
    SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    Pump();
    ASSERT_EQ(2u, Prompts().size());
    EXPECT_EQ(question, Prompts()[1]);
    unchanged();

    // The third press uses the same entries, and now size, name and time limit are stored
    // together.
    m_Prompts.AnswerMessage(IDYES);
    SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    Pump();
    EXPECT_EQ(3u, Prompts().size());
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_EQ(15, Stage.m_nHeight);
    EXPECT_EQ("小さい", std::string(Stage.m_strName.GetStr()));
    EXPECT_EQ(1, Stage.m_bTimeLimit);
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    EXPECT_TRUE(IsWindow(Sheet()));
    // Nothing more goes: OK asks no more.
    Close(PSBTN_OK);
    EXPECT_EQ(3u, Prompts().size());
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_TRUE(GetMenuState(Wnd().m_hMenu, IDM_UNDO, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(9, Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(10, 10)).m_sGraphic);

    // The last cell of the new 20 x 15 stage is used, so the undo works only if the history was
    // made again for the smaller size.
    Wnd().PushUndo(LayerMaskBlock);
    Stage.m_vBlockLayer[(size_t)Stage.CellIndex(19, 14)].m_sGraphic = 8;
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(0, Stage.m_vBlockLayer.Get((size_t)Stage.CellIndex(19, 14)).m_sGraphic);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// The question counts by the anchors chosen on the page, not those of the last resize; a
// grow, or a shrink that drops nothing, asks nothing and keeps no history.
TEST_F(StageSettingTest, TheQuestionCountsByTheAnchorsChosen)
{
    cVec<cEdBlock>& blocks = Stage.m_vBlockLayer.Unrecorded();
    // Each layer has its own pattern so that the choice of edges shows in the numbers: 40 blocks
    // fill the top row and 30 items the left column. Cutting at the left loses the whole item
    // column, cutting at the top loses the whole block row.
    for (int x = 0; x < 40; x++) blocks[(size_t)Stage.CellIndex(x, 0)].m_sGraphic = 1;
    cVec<cEdItem>& items = Stage.m_vItemLayer.Unrecorded();
    for (int y = 0; y < 30; y++) items[(size_t)Stage.CellIndex(0, y)].m_sGraphic = 1;
    cVec<cEdChara>& charas = Stage.m_vCharaLayer.Unrecorded();
    charas[(size_t)Stage.CellIndex(39, 29)].m_sGraphic = 3;
    charas[(size_t)Stage.CellIndex(39, 29)].m_cOperation = 1;
    // With the cut at the right and the top this character would be kept and land on (0,0), but
    // the player, cut off itself, is moved to that same cell. That is why the case expects 2 lost
    // characters and not 1.
    charas[(size_t)Stage.CellIndex(0, 15)].m_sGraphic = 4;
    charas[(size_t)Stage.CellIndex(0, 15)].m_cOperation = 1;
    charas[(size_t)Stage.CellIndex(20, 0)].m_sGraphic = 9;
    charas[(size_t)Stage.CellIndex(20, 0)].m_cOperation = 0;
    const char* const moved = "範囲外の主人公は左上 (0,0) に移動します。\n";
    struct cCase {
        const char* width;
        const char* height;
        int dirX, dirY;
        int blocks, charas, items;  // -1: no question
        bool player;
    };
    // In the first case x 0 to 19 and y 0 to 14 remain: 20 blocks, both characters and the items
    // of rows 15 to 29 go, and the player at x 20 is outside. Cutting at the left instead keeps
    // the player but loses all 30 items.
    const cCase cases[] = {
        {"20", "15", 0, 0, 20, 2, 15, true},
        {"20", "15", 1, 0, 20, 2, 30, false},
        {"20", "15", 0, 1, 40, 2, 15, true},
        {"20", "15", 1, 1, 40, 1, 30, true},
        {"39", "30", 1, 0, 1, 1, 30, false},
        {"50", "40", 0, 0, -1, 0, 0, false},
        {"50", "40", 1, 1, -1, 0, 0, false},
        {"40", "30", 1, 1, -1, 0, 0, false},
    };
    // Set to the opposite of what the first case picks. If the count used these kept values, that
    // case would report 40 blocks, 1 character and 30 items in place of 20, 2 and 15.
    ExpandDirX = ExpandDirY = 1;
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " anchors " << c.dirX << c.dirY);
        ASSERT_NE(nullptr, OpenWithSize(c.width, c.height, c.dirX, c.dirY));
        const size_t asked = Prompts().size();
        if (c.blocks >= 0) {
            // The answer is No each time, so the one set of cells serves all the cases. The sheet
            // is still open afterwards and has to be cancelled before the next case can open it.
            m_Prompts.AnswerMessage(IDNO);
            SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
            Pump();
            ASSERT_EQ(asked + 1, Prompts().size());
            char line[256];
            snprintf(line, sizeof line,
                     "ステージのサイズ変更により、ブロック %d 個、キャラ %d 個、アイテム %d 個が削除されます。\n",
                     c.blocks, c.charas, c.items);
            EXPECT_EQ(std::string(line) + (c.player ? moved : "") + "元に戻す履歴も消去されます。\nよろしいですか？",
                      Prompts().back());
            EXPECT_EQ(40, Stage.m_nWidth);
            Close(PSBTN_CANCEL);
        } else {
            // Kept for the next case: the stage goes back to 40 x 30 with its anchors.
            Close(PSBTN_OK);
            EXPECT_EQ(asked, Prompts().size());
            EXPECT_EQ(atoi(c.width), Stage.m_nWidth);
            EXPECT_EQ(0, StageEditState.m_nUndoCount);
            // Shrinking with the same directions takes off exactly what the grow added. A stage
            // grown to 50 x 40 at the left and top moved its cells by 10, and this cut moves them
            // back.
            Stage.SetSize(40, 30, c.dirX, c.dirY);
        }
        EXPECT_EQ(40, Stage.m_nWidth);
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// Typed into the focused field of the page as the user types, then left for the name: a
// number below a field's minimum stays while it is typed and is raised when the field is
// left. The sheet must keep the focus: run alone (Focus).
class FocusStageSettingTest : public StageSettingTest {};

TEST_F(FocusStageSettingTest, ANumberBelowTheMinimumIsRaisedWhenItsFieldIsLeft)
{
    struct cCase {
        int id;
        const char* typed;
        const char* shown;  // after the last key
        const char* left;
    };
    // The upper limit acts while typing: "600" already shows 512 after its last digit. The lower
    // limit has to wait until the field is left, since a user typing "50" passes through "5",
    // which would otherwise turn into 20 under the caret.
    const cCase cases[] = {
        {IDC_SB_WIDTH, "5", "5", "20"},      {IDC_SB_WIDTH, "-5", "-5", "20"},
        {IDC_SB_WIDTH, "50", "50", "50"},    {IDC_SB_WIDTH, "600", "512", "512"},
        {IDC_SB_HEIGHT, "3", "3", "15"},     {IDC_SB_HEIGHT, "16", "16", "16"},
        {IDC_SB_TIME_LIMIT, "-100", "-100", "1"}, {IDC_SB_WARN_TIME, "-5", "-5", "0"},
        {IDC_SB_AUTO_SCROLL_X, "-500", "-500", "-480"}, {IDC_SB_AUTO_SCROLL_Y, "-45", "-45", "-45"},
        {IDC_SB_DAMAGE_ENEMY_SAME, "0", "0", "1"}, {IDC_SB_GRAVITY, "0.5", "0.5", "0.5"},
        {IDC_SB_GRAVITY, "0", "0", "0.1"},
    };
    HWND page = Open();
    ASSERT_NE(nullptr, page);
    SetBox(page, IDC_SB_TIME_LIMIT_ON, BST_CHECKED);
    // SetFocus only leads to real focus changes the page can react to while the sheet is the
    // active window. The assertion on GetFocus in the loop stops the test if another window has
    // taken over.
    SetForegroundWindow(Sheet());
    Pump();
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " '" << c.typed << "'");
        HWND edit = GetDlgItem(page, c.id);
        SetFocus(edit);
        ASSERT_EQ(edit, GetFocus());
        SetWindowTextA(edit, "");
        // One message per character, as the keyboard would send them, so the page reacts after
        // each key. The cast keeps a byte above 127 from turning into a negative character code.
        for (const char* p = c.typed; *p; p++) SendMessageA(edit, WM_CHAR, (WPARAM)(unsigned char)*p, 1);
        EXPECT_EQ(c.shown, ItemText(page, c.id));
        SetFocus(GetDlgItem(page, IDC_SB_NAME));
        EXPECT_EQ(c.left, ItemText(page, c.id));
    }
    // The forecast follows the size the field stands for.
    HWND width = GetDlgItem(page, IDC_SB_WIDTH);
    SetFocus(width);
    SetWindowTextA(width, "");
    SendMessageA(width, WM_CHAR, '5', 1);
    // The height field was left at 16 by the last height case. The width shows "5" but has not
    // been left yet, so the forecast must count it as 20 already.
    const uint64_t s20 = (uint64_t)cStageEditState::SnapshotBytes(20, 16);
    char expected[64];
    snprintf(expected, sizeof expected, "%9llu KB", (unsigned long long)(2 * s20 / 1024));
    EXPECT_EQ(0u, ItemText(page, IDC_SB_MEMORY).find(expected));
    // The width field still shows "5" and has the focus when OK is pressed, so the least width
    // must be applied on this way out too: the stage gets 20 and not 5.
    Close(PSBTN_OK);
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_EQ(16, Stage.m_nHeight);
    EXPECT_EQ(1, Stage.m_nTimeLimit);
    EXPECT_EQ(-480, Stage.m_nAutoScrollX);
    EXPECT_DOUBLE_EQ(0.1, Stage.m_dGravity);
}

// Goes through three ways a resize can end when memory is short: refused before it starts, failed
// halfway, and a shrink that goes ahead without asking for free memory.
TEST_F(StageSettingTest, AFailedOrRefusedResizeKeepsTheStage)
{
    OneUndoStep();
    // A grow with less free memory than the resize needs is refused once, history kept.
    FreeFigure = 1024;
    m_Prompts.AnswerMessage(IDOK);
    HWND page = Open();
    ASSERT_NE(nullptr, page);
    TypeText(page, IDC_SB_WIDTH, "60");
    TypeText(page, IDC_SB_NAME, "広い");
    Close(PSBTN_OK);
    EXPECT_EQ(std::vector<std::string>{"メモリ不足により、サイズの変更に失敗しました！"}, Prompts());
    EXPECT_EQ(40, Stage.m_nWidth);
    // Only the size is refused. The other fields of the page are still stored by the same OK, and
    // the sheet closes.
    EXPECT_TRUE(std::string(Stage.m_strName.GetStr()) == "広い");
    EXPECT_EQ(1, StageEditState.m_nUndoCount);

    // Memory that runs out inside the resize: reported, the old size and cells kept, the
    // editor goes on.
    FreeFigure = (uint64_t)1 << 34;
    // Free memory was set back to plenty, so the check before the resize cannot be what stops this
    // one. The failure comes from the resize itself and has its own message.
    SetStageResizeFault(FailEveryResize);
    m_Prompts.AnswerMessage(IDOK);
    page = Open();
    TypeText(page, IDC_SB_WIDTH, "30");
    Close(PSBTN_OK);
    EXPECT_EQ("サイズの変更に失敗しました！", Prompts().back());
    EXPECT_EQ(2u, Prompts().size());
    EXPECT_EQ(40, Stage.m_nWidth);
    // Rows are 64 cells long in memory although the stage is 40 wide, so each layer must still
    // hold 64 x 30 = 1920 cells. A layer already rebuilt for the new width would give itself away
    // here.
    EXPECT_EQ(64, Stage.m_nPitch);
    EXPECT_EQ(7, Stage.m_vBlockLayer.Get(0).m_sGraphic);
    EXPECT_EQ((size_t)64 * 30, Stage.m_vCharaLayer.size());
    EXPECT_TRUE(IsWindow(MainWindowHandle));
    EXPECT_TRUE(IsWindow(Wnd().m_hWnd));

    // A shrink needs no check of free memory.
    SetStageResizeFault(nullptr);
    FreeFigure = 0;
    page = Open();
    TypeText(page, IDC_SB_WIDTH, "30");
    Close(PSBTN_OK);
    EXPECT_EQ(30, Stage.m_nWidth);
    EXPECT_EQ(2u, Prompts().size());
}

// After a shrink the cursor and the status bar show a cell the stage still has; a cursor
// inside the smaller stage stays where it was. The closing of the sheet is called as its
// basic page calls it, and looked at before any message: the pointer over the view would
// move the cursor itself.
TEST_F(StageSettingTest, AShrinkBringsTheCursorAndTheStatusBarInside)
{
    // Reads the first part of the status bar. SB_GETTEXTA is given no buffer size, so the text has
    // to stay under 64 bytes.
    auto status = [&] {
        char text[64] = "";
        SendMessageA(Wnd().m_hStatus, SB_GETTEXTA, 0, (LPARAM)text);
        return std::string(text);
    };
    const struct {
        const char* name;
        int x, y;
        int width, height;
        const char* shown;
    } cases[] = {
        {"past both new edges", 35, 25, 20, 15, "座標 (19,14)"},
        {"past the right edge", 35, 5, 30, 20, "座標 (29,5)"},
        {"inside the new edges", 6, 4, 20, 15, "座標 (6,4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from 40 x 30, and the window is told about it by the same call
        // that ends a sheet. Without this the next case would set its cursor on the smaller stage
        // left by the one before.
        ASSERT_EQ(1, Stage.SetSize(40, 30, 0, 0));
        Wnd().OnStageSettingsClosed();
        StageCursor.m_lpCur->m_nX = c.x;
        StageCursor.m_lpCur->m_nY = c.y;
        Wnd().OnDraw();
        // Makes sure the old position is really on show before the shrink; otherwise the later
        // check could pass on a status bar that was right by chance.
        ASSERT_EQ(FormatStr("座標 (%d,%d)", c.x, c.y).GetStr(), status());
        ASSERT_EQ(1, Stage.SetSize(c.width, c.height, 0, 0));
        Wnd().OnStageSettingsClosed();
        // A coordinate past the edge becomes the last one the stage has: 35 on a width of 20 gives
        // 19, and 25 on a height of 15 gives 14. Text and cursor are checked apart, since one
        // could be corrected without the other.
        EXPECT_EQ(c.shown, status());
        EXPECT_EQ(std::string(c.shown), FormatStr("座標 (%d,%d)", StageCursor.m_lpCur->m_nX, StageCursor.m_lpCur->m_nY).GetStr());
    }
}

// Follows a scroll limit through its switch: off it is disabled without a width label, on it can
// be edited and shows how much of the stage can no longer be seen.
TEST_F(StageSettingTest, ScrollLimitsShowHiddenWidthsAndKeepDefaultsWhileOff)
{
    // The stored right and bottom limits 0 lie below their edits' ranges.
    HWND page = Open();
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(ItemEnabled(page, IDC_SB_SCROLL_MIN_X));
    EXPECT_FALSE(ItemVisible(page, IDC_SB_HIDDEN_LEFT));
    SetBox(page, IDC_SB_SCROLL_MIN_X_ON, BST_CHECKED);
    SetBox(page, IDC_SB_SCROLL_MAX_X_ON, BST_CHECKED);
    EXPECT_TRUE(ItemEnabled(page, IDC_SB_SCROLL_MIN_X));
    EXPECT_TRUE(ItemVisible(page, IDC_SB_HIDDEN_LEFT));
    TypeText(page, IDC_SB_SCROLL_MIN_X, "30");
    TypeText(page, IDC_SB_SCROLL_MAX_X, "35");
    // The stage is 40 wide and a screen 20, so the left limit cannot hide more than 40 - 20 = 20
    // columns, although 30 was typed. On the right, columns 36 to 39 lie beyond the limit 35,
    // which makes 4.
    EXPECT_EQ("隠れる幅 20(bl)", ItemText(page, IDC_SB_HIDDEN_LEFT));
    EXPECT_EQ("隠れる幅 4(bl)", ItemText(page, IDC_SB_HIDDEN_RIGHT));
    SetBox(page, IDC_SB_SCROLL_MAX_X_ON, BST_UNCHECKED);
    EXPECT_FALSE(ItemEnabled(page, IDC_SB_SCROLL_MAX_X));
    EXPECT_FALSE(ItemVisible(page, IDC_SB_HIDDEN_RIGHT));
    Close(PSBTN_OK);
    EXPECT_EQ(1, Stage.m_bScrollMinX);
    EXPECT_EQ(20, Stage.m_nScrollMinX);  // lowered to the width less one screen by validation
    EXPECT_EQ(0, Stage.m_bScrollMaxX);
    EXPECT_EQ(35, Stage.m_nScrollMaxX);  // typed before it was switched off: stored as it stands
    EXPECT_EQ(0, Stage.m_nScrollMaxY);   // never shown: not raised to the edit's least value 14
}

// Edits of the list go to the page's working copy. The stage's own layers are looked at after each
// step and may only change when the sheet is closed with OK.
TEST_F(StageSettingTest, BackgroundListEditsTheWorkingCopyThroughItsDialog)
{
    // The table is a local of this test and is installed by its address, so the previous table is
    // put back at the end, before this one goes out of scope.
    cListElementDialogs dialogs = {};
    FillStageDialogs(dialogs);
    const cListElementDialogs* previous = SetListElementDialogs(&dialogs);
    HWND page = Open();
    ASSERT_NE(nullptr, page);
    std::vector<std::string> lines = Lines(page, IDC_LIST_BACK);
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(EndsWith(lines[0], "○ 色番号16")) << lines[0];

    // The script uses this to wait for the dialog: it gives null until the dialog exists, and the
    // step runs once there is a window.
    auto backDlg = [] { return StageBackDlg ? StageBackDlg->m_hWnd : (HWND)nullptr; };
    // Reads the first pixel of the preview. Its bytes lie in the order blue, green, red, so they
    // are turned round for RGB. The preview is filled with one colour, so one pixel is enough.
    auto previewPixel = [] {
        const cDib& canvas = StageBackDlg->m_vPicture[0].m_Ctrl.m_Canvas;
        const uint8_t* p = canvas.m_pBits;
        return RGB(p[2], p[1], p[0]);
    };
    auto paletteColour = [](int i) { return RGB(EditorPalette[i].rgbRed, EditorPalette[i].rgbGreen, EditorPalette[i].rgbBlue); };
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    // The file prompt answers with a full path below the current directory, and the dialog is
    // expected to show only the part after it. The answer is queued before the browse button is
    // pressed.
    m_Prompts.AnswerFile(std::string(cwd) + "\\bmp\\back\\sky.bmp");
    {
        cDialogScript script;
        script.Add(backDlg, [&](HWND dlg) {
            // A colour layer: the colour number only, its preview in that palette colour.
            EXPECT_EQ(BST_CHECKED, ItemChecked(dlg, IDC_BK_USE_COLOR));
            EXPECT_TRUE(ItemEnabled(dlg, IDC_BK_COLOR));
            for (int id : {IDC_BK_BITMAP, IDC_BK_BROWSE, IDC_BK_SCROLL_X, IDC_BK_SCROLL_Y, IDC_BK_AUTO_X, IDC_BK_AUTO_Y})
                EXPECT_FALSE(ItemEnabled(dlg, id)) << id;
            EXPECT_EQ(paletteColour(16), previewPixel());
            TypeText(dlg, IDC_BK_COLOR, "100");
            EXPECT_EQ(paletteColour(100), previewPixel());
            // Too large a number is cut to 207 while it is typed, and the preview follows the
            // number that is left.
            TypeText(dlg, IDC_BK_COLOR, "99999");
            EXPECT_EQ(paletteColour(207), previewPixel());
            SetBox(dlg, IDC_BK_USE_COLOR, BST_UNCHECKED);
            EXPECT_FALSE(ItemEnabled(dlg, IDC_BK_COLOR));
            EXPECT_TRUE(ItemEnabled(dlg, IDC_BK_BITMAP));
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_BK_BROWSE, BN_CLICKED), 0);
            EXPECT_EQ("bmp\\back\\sky.bmp", ItemText(dlg, IDC_BK_BITMAP));
            TypeText(dlg, IDC_BK_SCROLL_X, "-2.25");
            SetBox(dlg, IDC_BK_SHOW_FIRST, BST_UNCHECKED);
            PostClick(dlg, IDC_OK);
        });
        // The click is posted so that it is handled inside Pump, where the script can act on the
        // dialog it opens. The OK inside the step is posted for a like reason: the step finishes
        // before the dialog goes away.
        PostClick(page, IDC_SB_BACK_EDIT);
        Pump();
        while (!script.Done()) Pump();
    }
    ASSERT_EQ(1, StageBasicPage->m_vBackWork.Size());
    const cEdStageBack& edited = StageBasicPage->m_vBackWork[0];
    EXPECT_EQ(0, edited.m_bUseColor);
    EXPECT_EQ(207, edited.m_nColor);  // a disabled control is stored as it stands
    EXPECT_TRUE(std::string(edited.m_strImage.GetStr()) == "bmp\\back\\sky.bmp");
    EXPECT_DOUBLE_EQ(-2.25, edited.m_dScrollX);
    lines = Lines(page, IDC_LIST_BACK);
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(EndsWith(lines[0], "‐ bmp\\back\\sky.bmp")) << lines[0];
    // The stage has not changed; Cancel keeps it so.
    EXPECT_EQ(1, Stage.m_vBack[0].m_bUseColor);

    // An inserted layer cancelled in its dialog is taken out again.
    {
        cDialogScript script;
        // The typed colour must vanish together with the layer: after Cancel the list is back to
        // its one row.
        script.Add(backDlg, [](HWND dlg) {
            TypeText(dlg, IDC_BK_COLOR, "50");
            PostClick(dlg, IDC_CANCEL);
        });
        PostClick(page, IDC_SB_BACK_INSERT);
        Pump();
        while (!script.Done()) Pump();
    }
    EXPECT_EQ(1u, Lines(page, IDC_LIST_BACK).size());
    Close(PSBTN_CANCEL);
    EXPECT_EQ(1, Stage.m_vBack[0].m_bUseColor);
    EXPECT_TRUE(std::string(Stage.m_vBack[0].m_strImage.GetStr()) == "");

    // Deleted layers leave an empty list, which OK stores.
    page = Open();
    SendDlgItemMessageA(page, IDC_LIST_BACK, LB_SETSEL, TRUE, 0);
    // Selecting a row by message sends no notification, unlike a click by the user, so
    // LBN_SELCHANGE is sent by hand before the delete button is pressed.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_LIST_BACK, LBN_SELCHANGE), (LPARAM)GetDlgItem(page, IDC_LIST_BACK));
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SB_BACK_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(0u, Lines(page, IDC_LIST_BACK).size());
    Close(PSBTN_OK);
    EXPECT_EQ(0, Stage.m_vBack.Size());
    SetListElementDialogs(previous);
}

// Covers what an advanced page stores when it was never opened, which controls its boxes and
// combos enable, and that the hints beside the ranges give the defaults.
TEST_F(StageSettingTest, AdvancedPagesEnableByTheirChoicesAndShowTheDefaults)
{
    // A page never opened stores nothing: the frame rate stays outside its edit's range.
    Stage.m_nFrameRate = 200;
    Stage.m_nHitLevel = 11;
    // Differs from the default 16 on purpose. The hint must go on showing 16 while the edit shows
    // this 20; with equal numbers the two could not be told apart.
    Stage.m_nBoxPlayerWalkVsBlockW = 20;
    HWND page = Open();
    ASSERT_NE(nullptr, page);
    Close(PSBTN_OK);
    EXPECT_EQ(200, Stage.m_nFrameRate);

    Open();
    HWND advanced = Page(1);
    ASSERT_NE(nullptr, advanced);
    // The stored level 11 appears under this text, and the OK further down must write 11 back and
    // not the 1 the text mentions.
    EXPECT_EQ("レベル1 (速度制限=600)", ItemText(advanced, IDC_SA_HIT_LEVEL));
    EXPECT_EQ("最大 (当たり判定レベルと同じ)", ItemText(advanced, IDC_SA_SHOT_PRECISION));
    // A vanish distance is editable while its box is checked and keeps its value.
    EXPECT_FALSE(ItemEnabled(advanced, IDC_SA_VANISH_EDIT));
    EXPECT_TRUE(ItemEnabled(advanced, IDC_SA_VANISH_EDIT + 16));  // enemy shots, on by default
    EXPECT_EQ("10", ItemText(advanced, IDC_SA_VANISH_EDIT + 16));
    // Check box and distance share the same offset from their base ids. Offset 16 is the left side
    // for enemy shots and offset 1 the right side for enemies, as the stored values at the end
    // show.
    SetBox(advanced, IDC_SA_VANISH_CHECK + 16, BST_UNCHECKED);
    EXPECT_FALSE(ItemEnabled(advanced, IDC_SA_VANISH_EDIT + 16));
    EXPECT_EQ("10", ItemText(advanced, IDC_SA_VANISH_EDIT + 16));
    SetBox(advanced, IDC_SA_VANISH_CHECK + 1, BST_CHECKED);
    EXPECT_TRUE(ItemEnabled(advanced, IDC_SA_VANISH_EDIT + 1));
    TypeText(advanced, IDC_SA_VANISH_EDIT + 1, "7");
    TypeText(advanced, IDC_SA_FRAME_RATE, "90");
    SelectItem(advanced, IDC_SA_SHOT_PRECISION, 5);

    HWND ranges = Page(2);
    ASSERT_NE(nullptr, ranges);
    // The hints name the defaults, not the current values.
    EXPECT_EQ("歩行時：対ブロック (16,24,下)", ItemText(ranges, IDC_SA2_LABEL_HERO_WALK_BLOCK));
    EXPECT_EQ("飛行時：対キャラ (12,16,中)", ItemText(ranges, IDC_SA2_LABEL_ENEMY_FLY_CHARA));
    EXPECT_EQ("対ショット (12,8)", ItemText(ranges, IDC_SA2_LABEL_HERO_SHOT));
    EXPECT_EQ("対ショット (16,16)", ItemText(ranges, IDC_SA2_LABEL_ENEMY_SHOT_SHOT));
    EXPECT_EQ("20", ItemText(ranges, IDC_SA2_HERO_WALK_BLOCK_W));
    struct cShow {
        int show, color;
    };
    // The colour is disabled only while the first choice is selected; both other choices enable
    // it. Each row is left on choice 2, which is why the item row is stored as 2 below.
    for (cShow row : {cShow{IDC_SA2_SHOW_BLOCK, IDC_SA2_COLOR_BLOCK}, cShow{IDC_SA2_SHOW_CHARA, IDC_SA2_COLOR_CHARA},
                      cShow{IDC_SA2_SHOW_SHOT, IDC_SA2_COLOR_SHOT}, cShow{IDC_SA2_SHOW_ITEM, IDC_SA2_COLOR_ITEM}}) {
        SCOPED_TRACE(row.show);
        EXPECT_FALSE(ItemEnabled(ranges, row.color));
        SelectItem(ranges, row.show, 1);
        EXPECT_TRUE(ItemEnabled(ranges, row.color));
        SelectItem(ranges, row.show, 2);
        EXPECT_TRUE(ItemEnabled(ranges, row.color));
    }
    SelectItem(ranges, IDC_SA2_COLOR_ITEM, 7);
    EXPECT_EQ("虹", ItemText(ranges, IDC_SA2_COLOR_ITEM));
    TypeText(ranges, IDC_SA2_HERO_SHOT_CHARA_W, "15");  // odd and below the default: taken
    SelectItem(ranges, IDC_SA2_ENEMY_WALK_BLOCK_POS, 0);
    // OK is pressed from the second advanced page, yet the values entered on the first one must be
    // stored as well.
    Close(PSBTN_OK);
    EXPECT_EQ(90, Stage.m_nFrameRate);
    EXPECT_EQ(5, Stage.m_nHitPrecision);
    EXPECT_EQ(11, Stage.m_nHitLevel);
    EXPECT_EQ(1, Stage.m_EraseEnemy.m_bRight);
    EXPECT_EQ(7, Stage.m_EraseEnemy.m_nRight);
    EXPECT_EQ(0, Stage.m_EraseEnemyShot.m_bLeft);
    EXPECT_EQ(10, Stage.m_EraseEnemyShot.m_nLeft);
    EXPECT_EQ(2, Stage.m_nBoxShowVsItem);
    EXPECT_EQ(7, Stage.m_nBoxColorVsItem);
    EXPECT_EQ(15, Stage.m_nBoxPlayerShotVsCharaW);
    EXPECT_EQ(0, Stage.m_nBoxEnemyWalkVsBlockPos);

    // Opened again, each label carries one hint.
    Open();
    ranges = Page(2);
    EXPECT_EQ("歩行時：対ブロック (16,24,下)", ItemText(ranges, IDC_SA2_LABEL_HERO_WALK_BLOCK));
    Close(PSBTN_CANCEL);
}

}  // namespace
