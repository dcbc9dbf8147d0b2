// The system settings window through the stage editor's command: every page's fields written
// by apply and shown again, the file byte-exact, cancel writing nothing, a failed save kept
// open, the pages' update steps, the font preview and page 3's previews and browsing.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <map>

#include "StageEditIds.h"
#include "SystemSettingsIds.h"
#include "base/Log.h"
#include "data/Database.h"
#include "data/EdSystem.h"
#include "data/SystemChoices.h"
#include "editors/project/DlgSystemPages.h"
#include "editors/project/ProjectEditorHooks.h"
#include "editors/project/SheetSystem.h"
#include "sound/BgmManager.h"
#include "sound/MciSound.h"
#include "sound/SoundStart.h"
#include "sound/Vox.h"
#include "tests/editors/project/ProjectWindowFixture.h"
#include "tests/sound/FakeWinmm.h"
#include "tests/support/SaveFailureLog.h"

namespace {
typedef std::vector<uint8_t> Bytes;
const char* const kSystemFile = "data\\System.dat";

// Each test opens the sheet with Open, reaches its controls through Page, presses the sheet's
// buttons with Press and waits with Closed. The helpers look the sheet up in the stage editor's
// slot on each call instead of keeping a pointer, since the slot turns null once the sheet has
// closed and a later Open fills it with another sheet.
class SystemSettingsTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        // The sheet is made later, by Open, so the data filled in below is in place before any
        // page reads it.
        ProjectWindowTest::SetUp();
        SystemData.SetDefaults();
        // Entry 0 gets no name, and the music combos show their "なし" at that position. Entry 1
        // names a file that the preview test writes, and entry 2 one that no test writes, so
        // playing it has to fail.
        Database.m_vBgm.resize(3);
        Database.m_vBgm[1].m_strName = "タイトル曲";
        Database.m_vBgm[1].m_strPath = "bgm\\title.mid";
        Database.m_vBgm[2].m_strName = "草原";
        Database.m_vBgm[2].m_strPath = "bgm\\missing.ogg";
    }
    void TearDown() override
    {
        // The windows go first, so no sheet is open over SystemData when it is reset. SystemData
        // is global, and without the reset one test's edits would reach whatever runs next.
        ProjectWindowTest::TearDown();
        SystemData.SetDefaults();
    }
    cSheetSystem* Open()
    {
        // Command sends its message instead of posting it, so the slot can be read as soon as it
        // returns.
        Command(IDM_SYSTEM);
        cSheetSystem* sheet = SystemSheet(StageWindow->m_ProjectSlots);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer. Callers that need to stop on null check the result
        // themselves.
        EXPECT_NE(nullptr, sheet);
        return sheet;
    }
    // The page's window, made current first.
    HWND Page(int number)
    {
        // The sheet must be open, as the slot is used without a null check.
        cSheetSystem* sheet = SystemSheet(StageWindow->m_ProjectSlots);
        // Pages are numbered from 1 here and from 0 in the sheet, so page 3 is index 2. Selecting
        // a page makes or shows its window, which is why m_hWnd is read after the switch and the
        // pump.
        if (sheet->GetCurPage() != number - 1) {
            sheet->SelectPage(number - 1);
            Pump();
        }
        return sheet->m_lpPages[number - 1]->m_hWnd;
    }
    void Press(int button) { PressSheetButton(SystemSheet(StageWindow->m_ProjectSlots), button); }
    bool Closed()
    {
        // The slot is not cleared by the button press itself: the registry notices a closed sheet
        // when it sees a message, and PumpUntil keeps posting one. With the default time limit
        // this gives up and returns false after 20 seconds.
        return PumpUntil([] { return SystemSheet(StageWindow->m_ProjectSlots) == nullptr; });
    }
    // The bytes come from saving a copy of SystemData to expected.dat, so neither SystemData nor
    // the file under test is touched by asking for them.
    Bytes Saved() { return SavedBytes(SystemData); }
};

// One control changed as the user changes it, and what SystemData must hold after apply.
struct cChange {
    const char* what;
    int page;
    int id;
    // This selects the fields that count: kText uses text and shown, while kClick and kCombo use
    // pos.
    enum { kClick, kText, kCombo } how;
    const char* text;  // typed (kText)
    const char* shown; // what the control shows afterwards (kText); null: as typed
    // A negative value with kClick means that the box is not clicked at all and has to stay
    // unchecked.
    int pos;           // chosen (kCombo); the check state after the click (kClick)
    // Called after apply, so it has to read SystemData at that moment and not hold a value taken
    // when the table was built.
    std::function<bool()> stored;
};

// Builds the table that drives the apply test: the same rows make the edits, check what was stored
// and check what a new sheet shows. The lambdas refer to the global SystemData through s, so they
// remain valid after this function returns and see the values current when they are called.
std::vector<cChange> Changes()
{
    cEdSystem& s = SystemData;
    // For a click, pos is the state after one click, so a row with 0 also relies on the box being
    // checked under the defaults. Where a limit applies, shown holds the limited text: 40 typed as
    // the effect speed must become 32, both in the edit and in the field. Some rows depend on
    // earlier ones, as when an unlimited box is cleared before the number of lives is typed.
    std::vector<cChange> c = {
        {"title", 1, IDC_SYS1_TITLE, cChange::kText, "冒険の書", nullptr, 0, [&] { return s.m_strTitle == cStr("冒険の書"); }},
        {"title cut to 30 characters", 1, IDC_SYS1_TITLE, cChange::kText,
         "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむ",
         "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ", 0,
         [&] { return s.m_strTitle == cStr("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"); }},
        {"hide placed on pause", 1, IDC_SYS1_HIDE_PAUSED, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bHidePlacedOnPause == 0; }},
        {"symbols", 1, IDC_SYS1_SYMBOL, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bSymbolImages == 1; }},
        {"font", 1, IDC_SYS1_FONT, cChange::kCombo, nullptr, nullptr, 59, [&] { return s.m_nFont == 59; }},
        {"even spacing", 1, IDC_SYS1_EVEN_SPACING, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bEvenSpacing == 1; }},
        {"death effect", 1, IDC_SYS1_DEATH_EFFECT, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bDeathEffectByCommand == 1; }},
        {"clear 1UP", 1, IDC_SYS1_CLEAR_1UP, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bClearOneUp == 1; }},
        {"score per 1UP", 1, IDC_SYS1_SCORE_1UP, cChange::kText, "25000", nullptr, 0, [&] { return s.m_nScorePerOneUp == 25000; }},
        {"test flows", 1, IDC_SYS1_TEST_FLOWS, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bTestFlowsAlways == 1; }},
        {"replay keys", 1, IDC_SYS1_REPLAY_KEYS, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bReplayKeys == 0; }},
        {"invincible effect", 1, IDC_SYS1_INVINCIBLE, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bInvincibleEffect == 1; }},
        {"effect speed past 32", 1, IDC_SYS1_EFFECT_SPEED, cChange::kText, "40", "32", 0, [&] { return s.m_nEffectSpeed == 32; }},
        {"colour anime", 1, IDC_SYS1_COLOUR_ANIME, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bColourAnime8bit == 1; }},

        {"story lives unlimited off", 2, IDC_SYS2_STORY_INFINITE, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bbInfiniteLives[0] == 0; }},
        {"story lives", 2, IDC_SYS2_STORY_LIVES, cChange::kText, "7", nullptr, 0, [&] { return s.m_vInitLives[0] == 7; }},
        {"lives shared off clears the map options", 2, IDC_SYS2_SHARE_LIVES, cChange::kClick, nullptr, nullptr, 0,
         [&] { return s.m_bStoryShareLives == 0 && s.m_bStoryMapOnDeath == 0 && s.m_bMapShowLives == 0; }},
        {"story high score", 2, IDC_SYS2_STORY_HIGH, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bStoryShowHighScore == 0; }},
        {"story total score", 2, IDC_SYS2_STORY_TOTAL, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bStoryShowTotalScore == 0; }},
        {"story variables", 2, IDC_SYS2_STORY_RESET_VARS, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bStoryResetVarsOnMap == 0; }},
        {"story retry", 2, IDC_SYS2_STORY_RETRY, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bStoryRetryCleared == 0; }},
        {"story map from pause", 2, IDC_SYS2_STORY_MAP_PAUSE, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bStoryMapFromPause == 0; }},
        {"story ranking time", 2, IDC_SYS2_STORY_TIME_LEFT, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_vRanking[0].m_bbItem[1] == 0; }},
        {"story ranking off", 2, IDC_SYS2_STORY_RANKING, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_vRanking[0].m_bRanking == 0; }},
        {"challenge unlimited off", 2, IDC_SYS2_CHALLENGE_INFINITE, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bbInfiniteLives[1] == 0; }},
        {"challenge lives", 2, IDC_SYS2_CHALLENGE_LIVES, cChange::kText, "12", nullptr, 0, [&] { return s.m_vInitLives[1] == 12; }},
        {"challenge worlds", 2, IDC_SYS2_CHALLENGE_WORLDS, cChange::kText, "99", nullptr, 0, [&] { return s.m_nChallengeWorlds == 99; }},
        {"all worlds", 2, IDC_SYS2_ALL_WORLDS, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bChallengeAllWorlds == 0; }},
        {"challenge high score", 2, IDC_SYS2_CHALLENGE_HIGH, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bChallengeShowHighScore == 0; }},
        {"challenge total score", 2, IDC_SYS2_CHALLENGE_TOTAL, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bChallengeShowTotalScore == 0; }},
        {"challenge variables", 2, IDC_SYS2_CHALLENGE_RESET_VARS, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bChallengeResetVarsOnDeath == 0; }},
        {"challenge retry", 2, IDC_SYS2_CHALLENGE_RETRY, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bChallengeRetryCleared == 0; }},
        {"challenge ranking SP", 2, IDC_SYS2_CHALLENGE_SP_LEFT, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_vRanking[1].m_bbItem[4] == 0; }},
        {"free unlimited off", 2, IDC_SYS2_FREE_INFINITE, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bbInfiniteLives[2] == 0; }},
        {"free lives past 99", 2, IDC_SYS2_FREE_LIVES, cChange::kText, "120", "99", 0, [&] { return s.m_vInitLives[2] == 99; }},
        {"free variables", 2, IDC_SYS2_FREE_RESET_VARS, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bFreeResetVarsOnDeath == 0; }},
        {"free ranking score", 2, IDC_SYS2_FREE_SCORE, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_vRanking[2].m_bbItem[0] == 0; }},
        {"free ranking off", 2, IDC_SYS2_FREE_RANKING, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_vRanking[2].m_bRanking == 0; }},
        {"test play variables", 2, IDC_SYS2_TEST_RESET_VARS, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bTestResetVarsOnDeath == 1; }},

        {"music of the story", 3, IDC_SYS3_BGM1, cChange::kCombo, nullptr, nullptr, 2, [&] { return s.m_vBgm[1] == 2; }},
        {"music loop", 3, IDC_SYS3_BGM_LOOP3, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bbBgmLoop[3] == 0; }},
        {"bitmap format", 3, IDC_SYS3_BITMAP_FORMAT, cChange::kCombo, nullptr, nullptr, 1, [&] { return s.m_nBitmapFormat == 1; }},
        {"transparent red", 3, IDC_SYS3_TRANS_R, cChange::kText, "12", nullptr, 0, [&] { return s.m_byTransR == 12; }},
        {"transparent green", 3, IDC_SYS3_TRANS_G, cChange::kText, "177", nullptr, 0, [&] { return s.m_byTransG == 177; }},
        {"transparent blue past 255", 3, IDC_SYS3_TRANS_B, cChange::kText, "300", "255", 0, [&] { return s.m_byTransB == 255; }},

        {"world score symbol off", 4, IDC_SYS4_SYMBOL0, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_vStatus[0].m_bSymbol == 0; }},
        {"world score text", 4, IDC_SYS4_TEXT0, cChange::kText, "ワールド", nullptr, 0, [&] { return s.m_vStatus[0].m_strLabel == cStr("ワールド"); }},
        {"world score digits", 4, IDC_SYS4_DIGITS0, cChange::kText, "6", nullptr, 0, [&] { return s.m_vStatus[0].m_nDigits == 6; }},
        {"score shown off", 4, IDC_SYS4_SHOW1, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_vStatus[1].m_bShow == 0; }},
        {"HP value", 4, IDC_SYS4_HP_VALUE, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_vStatus[2].m_bShowValue == 1; }},
        {"HP bar limit", 4, IDC_SYS4_HP_LIMIT, cChange::kText, "30", nullptr, 0, [&] { return s.m_vStatus[2].m_nBarLimit == 30; }},
        {"HP unit", 4, IDC_SYS4_HP_UNIT, cChange::kCombo, nullptr, nullptr, 1, [&] { return s.m_vStatus[2].m_nBarUnit == 1; }},
        {"SP bar limit", 4, IDC_SYS4_SP_LIMIT, cChange::kText, "1000000", "999999", 0, [&] { return s.m_vStatus[3].m_nBarLimit == 999999; }},
        {"lives digits past 2", 4, IDC_SYS4_DIGITS4, cChange::kText, "5", "2", 0, [&] { return s.m_vStatus[4].m_nDigits == 2; }},
        {"title menu entry", 4, IDC_SYS4_TITLE_TEXT6, cChange::kText, "おわり", nullptr, 0, [&] { return s.m_vTitleMenu[6].m_strText == cStr("おわり"); }},
        {"title menu hidden", 4, IDC_SYS4_TITLE_SHOW4, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_vTitleMenu[4].m_bShow == 0; }},
        {"map menu entry", 4, IDC_SYS4_MAP_TEXT3, cChange::kText, "タイトル", nullptr, 0, [&] { return s.m_vMapMenu[3].m_strText == cStr("タイトル"); }},
        {"option menu entry", 4, IDC_SYS4_OPTION_TEXT0, cChange::kText, "カラー", nullptr, 0, [&] { return s.m_vOptionMenu[0].m_strText == cStr("カラー"); }},
        {"option menu hidden", 4, IDC_SYS4_OPTION_SHOW5, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_vOptionMenu[5].m_bShow == 0; }},
        {"ranking kind", 4, IDC_SYS4_RANKING_KIND2, cChange::kText, "自動", nullptr, 0, [&] { return s.m_vRankingKind[2] == cStr("自動"); }},
        {"title image", 4, IDC_SYS4_TITLE_IMAGE, cChange::kClick, nullptr, nullptr, 0, [&] { return s.m_bTitleImage == 0; }},

        {"empty term", 5, IDC_SYS5_TERM0, cChange::kText, "", nullptr, 0, [&] { return s.m_vTerm[0].empty(); }},
        {"long term cut to 24", 5, IDC_SYS5_TERM16, cChange::kText, "セーブしてからオートセーブをオンにしてください！！！",
         "セーブしてからオートセーブをオンにしてください！", 0, [&] { return s.m_vTerm[16] == cStr("セーブしてからオートセーブをオンにしてください！"); }},
        {"last term", 5, IDC_SYS5_TERM28, cChange::kText, "F3で登録", nullptr, 0, [&] { return s.m_vTerm[28] == cStr("F3で登録"); }},

        {"ini key", 6, IDC_SYS6_KEY0, cChange::kText, "UseD3D", nullptr, 0, [&] { return s.m_vIniOption[0].m_strKey == cStr("UseD3D"); }},
        {"ini number past 99", 6, IDC_SYS6_DEFAULT3, cChange::kText, "150", "99", 0, [&] { return s.m_vIniOption[3].m_nValue == 99; }},
        {"ini text", 6, IDC_SYS6_DEFAULT8, cChange::kText, "data\\stg4\\最初.stg4_772", nullptr, 0,
         [&] { return s.m_vIniOption[8].m_strValue == cStr("data\\stg4\\最初.stg4_772"); }},
        {"Direct3D depth", 6, IDC_SYS6_D3D_DEPTH, cChange::kCombo, nullptr, nullptr, 1, [&] { return s.m_nD3DDepth == 1; }},
        {"DirectDraw depth", 6, IDC_SYS6_DD_DEPTH, cChange::kCombo, nullptr, nullptr, 0, [&] { return s.m_nDDDepth == 0; }},
    };
    // Every stock row, sound row and term is its own element.
    const int stockBoxes[] = {IDC_SYS3_STOCK2, IDC_SYS3_STOCK22, IDC_SYS3_STOCK24};
    // Runs parallel to stockBoxes: k = 1 pairs IDC_SYS3_STOCK22 with element 22. A new box needs
    // its row at the same position, and the loop's count raised.
    const int stockRows[] = {2, 22, 24};
    for (int k = 0; k < 3; k++) {
        // A fresh copy for each pass, captured by value. The lambda is called long after the loop
        // has ended, when a reference to a loop variable would dangle.
        const int row = stockRows[k];
        c.push_back({"stock row", 3, stockBoxes[k], cChange::kClick, nullptr, nullptr, 1, [&s, row] { return s.m_bbStock[(size_t)row] == 1; }});
    }
    // These page 3 rows come after those of page 6, so the list is out of page order until the
    // sort at the end.
    c.push_back({"reset row", 3, IDC_SYS3_RESET13, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bbResetOnDeath[13] == 1; }});
    c.push_back({"sound row 0", 3, IDC_SYS3_SOUND0, cChange::kText, "wave\\カーソル.wav", nullptr, 0, [&] { return s.m_vSoundFile[0] == cStr("wave\\カーソル.wav"); }});
    c.push_back({"sound row 16", 3, IDC_SYS3_SOUND16, cChange::kText, "wave\\rank.wav", nullptr, 0, [&] { return s.m_vSoundFile[16] == cStr("wave\\rank.wav"); }});
    // The compatibility switches, each on its own flag.
    int32_t* const flags[] = {&s.m_bCompatAutoScroll, &s.m_bCompatGiantFlyer, &s.m_bCompatFlowCheck,
                              &s.m_bCompatThunderShot, &s.m_bCompatBlockSummon, &s.m_bCompatKeyCond,
                              &s.m_bCompatBlockRide, &s.m_bCompatNegativeSpeed, &s.m_bCompatPreStartFlow,
                              &s.m_bCompatWarpDirection, &s.m_bCompatRushAngle, &s.m_bCompatDistanceCond,
                              &s.m_bCompatFlowRepeat, &s.m_bCompatCpuJump, &s.m_bCompatCodeExpr,
                              &s.m_bCompatDamageTiming, &s.m_bCompatNoEffectShot};
    // Must keep the order of flags, since boxes[i] and flags[i] are taken as a pair for i from 0
    // to 16.
    const int boxes[] = {IDC_SYS7_COMPAT0,  IDC_SYS7_COMPAT1,  IDC_SYS7_COMPAT2,  IDC_SYS7_COMPAT3,
                         IDC_SYS7_COMPAT4,  IDC_SYS7_COMPAT5,  IDC_SYS7_COMPAT6,  IDC_SYS7_COMPAT7,
                         IDC_SYS7_COMPAT8,  IDC_SYS7_COMPAT9,  IDC_SYS7_COMPAT10, IDC_SYS7_COMPAT11,
                         IDC_SYS7_COMPAT12, IDC_SYS7_COMPAT13, IDC_SYS7_COMPAT14, IDC_SYS7_COMPAT15,
                         IDC_SYS7_COMPAT16};
    // Every other switch, so that a box bound to its neighbour's flag shows.
    for (int i = 0; i < 17; i += 2) {
        // The pointer is captured by value and leads into the global SystemData, so it can still
        // be read after this function has returned.
        int32_t* flag = flags[i];
        c.push_back({"compatibility switch", 7, boxes[i], cChange::kClick, nullptr, nullptr, 1, [flag] { return *flag == 1; }});
    }
    // The odd switches are listed but not clicked. If box 4 were bound to flag 5, flag 4 would
    // stay 0 and flag 5 would become 1, so a row of each loop would fail.
    for (int i = 1; i < 17; i += 2) {
        int32_t* flag = flags[i];
        c.push_back({"compatibility switch left", 7, boxes[i], cChange::kClick, nullptr, nullptr, -1, [flag] { return *flag == 0; }});
    }
    // The one switch on page 8, which also makes the apply test visit that page.
    c.push_back({"page 8 switch", 8, IDC_SYS8_COMPAT17, cChange::kClick, nullptr, nullptr, 1, [&] { return s.m_bCompatLineMoveRel == 1; }});
    // Page by page: each change of page costs the making or showing of its window.
    std::stable_sort(c.begin(), c.end(), [](const cChange& a, const cChange& b) { return a.page < b.page; });
    // The sort is stable because order within a page matters: the cut title must follow the plain
    // one it replaces, and a switch must come before the edit that it enables, such as the 1UP box
    // before the score per 1UP.
    return c;
}
}  // namespace

// Edits all eight pages in one sheet, applies once, then checks SystemData and the saved file.
// After OK a second sheet is opened, so what it shows has to come from the stored data and not
// from controls left over from the first.
TEST_F(SystemSettingsTest, EveryPageStoresItsFieldsOnApplyAndShowsThemAgain)
{
    // A full copy taken before the sheet opens, to compare with once the edits are made and not
    // yet applied.
    const cEdSystem before = SystemData;
    cSheetSystem* sheet = Open();
    ASSERT_NE(nullptr, sheet);
    char title[64] = "";
    GetWindowTextA(sheet->m_hWnd, title, sizeof(title));
    EXPECT_STREQ("システムの設定", title);
    EXPECT_FALSE(IsWindowVisible(StageWindow->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(StageWindow->m_hWnd));

    const std::vector<cChange> changes = Changes();
    for (const cChange& c : changes) {
        SCOPED_TRACE(c.what);
        HWND page = Page(c.page);
        switch (c.how) {
        case cChange::kClick:
            // Rows with pos -1 are passed over here, which leaves their boxes as they were.
            if (c.pos >= 0) Click(page, c.id);
            break;
        case cChange::kText:
            TypeText(page, c.id, c.text);
            break;
        case cChange::kCombo:
            SelectItem(page, c.id, c.pos);
            break;
        }
    }
    // Every page has pending edits at this point. A control that wrote straight into SystemData
    // would show up here.
    EXPECT_TRUE(SystemData == before);  // nothing before apply
    Press(PSBTN_APPLYNOW);
    // Apply must store without closing, so the slot still holds the sheet.
    EXPECT_NE(nullptr, SystemSheet(StageWindow->m_ProjectSlots));
    for (const cChange& c : changes) {
        SCOPED_TRACE(c.what);
        // The plain title was typed over by the 30-character row on the same edit before apply, so
        // its own check can no longer hold.
        if (strcmp(c.what, "title") != 0) {
            EXPECT_TRUE(c.stored());
        }
    }
    // Compares the file written by apply with a fresh save of SystemData, byte for byte, so a file
    // that lags behind the record in any field fails.
    EXPECT_EQ(Saved(), ReadAll(kSystemFile));
    // A successful apply must not raise a message.
    EXPECT_TRUE(m_Prompts.Seen().empty());

    // OK closes the sheet and gives the stage editor back; a new sheet shows what was stored.
    Press(PSBTN_OK);
    // An ASSERT, because if the old sheet were still there the checks below could read its
    // controls and prove nothing about reloading.
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(StageWindow->m_hWnd));
    ASSERT_NE(nullptr, Open());
    // The controls read the same bound fields they wrote: a few of each kind on each page
    // show it.
    std::map<std::pair<int, int>, int> shown;
    // The rows are in page order, so this pass also turns each page once.
    for (const cChange& c : changes) {
        SCOPED_TRACE(c.what);
        // The count is kept for each pair of page and kind, and starts at 0 when the pair is first
        // met. On page 1 the first three clicked boxes are compared and the fourth, the death
        // effect, is skipped. The check saves time; the fields themselves were all compared after
        // apply.
        if (++shown[{c.page, c.how}] > 3) continue;
        HWND page = Page(c.page);
        switch (c.how) {
        case cChange::kClick:
            // Turns pos into the 1 or 0 that ItemChecked reports; both 0 and -1 stand for an
            // unchecked box.
            EXPECT_EQ(c.pos > 0 ? 1 : 0, ItemChecked(page, c.id));
            break;
        case cChange::kText:
            if (strcmp(c.what, "title") != 0) {
                // The limited text is expected where there is one: 300 was typed for transparent
                // blue, and the new sheet must show 255. The plain title is left out again because
                // its edit holds the later row's text.
                EXPECT_EQ(c.shown ? c.shown : c.text, ItemText(page, c.id));
            }
            break;
        case cChange::kCombo:
            EXPECT_EQ(c.pos, ItemChoice(page, c.id));
            break;
        }
    }
    Press(PSBTN_CANCEL);
    EXPECT_TRUE(Closed());
}

// The two ways of abandoning the sheet come first and OK last, because OK creates the file whose
// absence is checked in both passes of the loop.
TEST_F(SystemSettingsTest, CancelAndTheCloseBoxWriteNothingAndOkAtOnceKeepsTheValues)
{
    const cEdSystem before = SystemData;
    for (int close = 0; close < 2; close++) {
        SCOPED_TRACE(close ? "close box" : "cancel");
        Open();
        TypeText(Page(1), IDC_SYS1_TITLE, "変更");
        // A second page is edited as well, so that edits pending on a page other than the first
        // have to be dropped too.
        Click(Page(7), IDC_SYS7_COMPAT14);
        if (close)
            SendMessageA(SystemSheet(StageWindow->m_ProjectSlots)->m_hWnd, WM_CLOSE, 0, 0);
        else
            Press(PSBTN_CANCEL);
        // The next pass opens a sheet again, so the test stops here if this one has not gone.
        ASSERT_TRUE(Closed());
        EXPECT_TRUE(SystemData == before);
        EXPECT_FALSE(FileExists(kSystemFile));
        EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
        EXPECT_TRUE(IsWindowEnabled(StageWindow->m_hWnd));
    }
    // OK on the first page alone writes the values as they were.
    Open();
    // Pages 2 to 8 have not been selected in this sheet. OK must keep their stored values rather
    // than write blanks for controls that were not visited.
    Press(PSBTN_OK);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(SystemData == before);
    EXPECT_EQ(Saved(), ReadAll(kSystemFile));
}

// A read-only file makes the save fail. The test then follows the same sheet through the message,
// the kept edits and a second OK that succeeds.
TEST_F(SystemSettingsTest, AFailedSaveIsReportedAndTheWindowKeepsItsChanges)
{
    // The log has to exist before the save is tried, since the failure is looked up in it below.
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    // Sixteen bytes of 7 serve as recognisable old contents. They must survive the failed save,
    // which shows that the file was neither emptied nor partly written.
    ASSERT_TRUE(WriteAll(kSystemFile, Bytes(16, 7)));
    SetFileAttributesA(kSystemFile, FILE_ATTRIBUTE_READONLY);
    Open();
    TypeText(Page(1), IDC_SYS1_TITLE, "保存されない");
    Click(Page(8), IDC_SYS8_COMPAT17);
    // The answer is queued before OK is pressed, because the message comes up while the press is
    // being handled.
    m_Prompts.AnswerMessage(IDOK);
    Press(PSBTN_OK);
    Pump();
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("data\\System.dat の保存に失敗しました！", m_Prompts.Seen()[0].text);
    EXPECT_EQ("エラー", m_Prompts.Seen()[0].caption);
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", "data\\System.dat", ERROR_ACCESS_DENIED))
        << LogText("Report_Editor.txt");
    // Checked while the file is still read-only, before the second OK replaces its contents.
    EXPECT_EQ(Bytes(16, 7), ReadAll(kSystemFile));
    // The sheet stays open with what was typed, the stage editor still hidden.
    ASSERT_NE(nullptr, SystemSheet(StageWindow->m_ProjectSlots));
    EXPECT_TRUE(IsWindow(SystemSheet(StageWindow->m_ProjectSlots)->m_hWnd));
    // Page 8 was current when OK was pressed. Going back to page 1 and then to page 8 shows that
    // both kept their edits, not just the page in view.
    EXPECT_EQ("保存されない", ItemText(Page(1), IDC_SYS1_TITLE));
    EXPECT_TRUE(ItemChecked(Page(8), IDC_SYS8_COMPAT17));
    EXPECT_FALSE(IsWindowVisible(StageWindow->m_hWnd));

    // Once the file can be written the same OK saves and closes.
    SetFileAttributesA(kSystemFile, FILE_ATTRIBUTE_NORMAL);
    // Nothing is typed between the two presses, so what is saved now is what the sheet held on to
    // through the failure.
    Press(PSBTN_OK);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(cStr("保存されない"), SystemData.m_strTitle);
    EXPECT_EQ(1, SystemData.m_bCompatLineMoveRel);
    EXPECT_EQ(Saved(), ReadAll(kSystemFile));
    // Still the single message from the first attempt: the second OK must succeed without a
    // prompt.
    EXPECT_EQ(1u, m_Prompts.Seen().size());
}

// Runs all cases in one open sheet, so each starts from the state left by those before it. Their
// order is part of the test: moving or removing a case that clicks can change what later ones
// find.
TEST_F(SystemSettingsTest, UpdateStepsEnableTheControlsThatFollowTheirSwitches)
{
    Open();
    struct Case {
        const char* what;
        int page;
        // With both click and combo at 0 nothing is done, and the case checks the state already
        // there, such as the 1UP score being disabled when the page first opens.
        int click;   // a box clicked, or 0
        int combo;   // or a combo choice: its id and position
        int pos;
        // Lists the controls that must follow the switch, and in places a neighbour that must not:
        // turning on stock row 11 enables its reset box and leaves that of row 12 disabled.
        std::vector<std::pair<int, int>> enabled;  // control, enabled
        // Kept apart from enabled because the two can differ. Clicking the shared lives box twice
        // enables the map options again but leaves them unchecked, while stock row 11, turned off,
        // disables its reset box with the mark still in it.
        std::vector<std::pair<int, int>> checked;  // box, checked
    } cases[] = {
        {"1UP off", 1, 0, 0, 0, {{IDC_SYS1_SCORE_1UP, 0}, {IDC_SYS1_SCORE_1UP_SPIN, 0}, {IDC_SYS1_EFFECT_SPEED, 0}}, {}},
        {"1UP on", 1, IDC_SYS1_CLEAR_1UP, 0, 0, {{IDC_SYS1_SCORE_1UP, 1}, {IDC_SYS1_SCORE_1UP_SPIN, 1}}, {}},
        {"invincible effect on", 1, IDC_SYS1_INVINCIBLE, 0, 0, {{IDC_SYS1_EFFECT_SPEED, 1}}, {}},
        {"unlimited lives", 2, 0, 0, 0, {{IDC_SYS2_STORY_LIVES, 0}, {IDC_SYS2_CHALLENGE_LIVES, 0}, {IDC_SYS2_FREE_LIVES, 0}}, {}},
        {"limited story lives", 2, IDC_SYS2_STORY_INFINITE, 0, 0, {{IDC_SYS2_STORY_LIVES, 1}, {IDC_SYS2_CHALLENGE_LIVES, 0}}, {}},
        {"shared lives off", 2, IDC_SYS2_SHARE_LIVES, 0, 0, {{IDC_SYS2_MAP_ON_DEATH, 0}, {IDC_SYS2_MAP_LIVES, 0}},
         {{IDC_SYS2_MAP_ON_DEATH, 0}, {IDC_SYS2_MAP_LIVES, 0}}},
        {"shared lives on again", 2, IDC_SYS2_SHARE_LIVES, 0, 0, {{IDC_SYS2_MAP_ON_DEATH, 1}, {IDC_SYS2_MAP_LIVES, 1}},
         {{IDC_SYS2_MAP_ON_DEATH, 0}, {IDC_SYS2_MAP_LIVES, 0}}},
        {"challenge ranking off", 2, IDC_SYS2_CHALLENGE_RANKING, 0, 0,
         {{IDC_SYS2_CHALLENGE_SCORE, 0}, {IDC_SYS2_CHALLENGE_SP_LEFT, 0}, {IDC_SYS2_STORY_SCORE, 1}}, {}},
        {"8-bit bitmaps", 3, 0, 0, 0, {{IDC_SYS3_TRANS_R, 0}, {IDC_SYS3_TRANS_G, 0}, {IDC_SYS3_TRANS_B_SPIN, 0}}, {}},
        {"24-bit bitmaps", 3, 0, IDC_SYS3_BITMAP_FORMAT, 1, {{IDC_SYS3_TRANS_R, 1}, {IDC_SYS3_TRANS_G, 1}, {IDC_SYS3_TRANS_B_SPIN, 1}}, {}},
        {"stock row on", 3, IDC_SYS3_STOCK11, 0, 0, {{IDC_SYS3_RESET11, 1}, {IDC_SYS3_RESET12, 0}}, {{IDC_SYS3_RESET11, 1}}},
        {"stock row off keeps its reset mark", 3, IDC_SYS3_STOCK11, 0, 0, {{IDC_SYS3_RESET11, 0}, {IDC_SYS3_RESET12, 0}},
         {{IDC_SYS3_RESET11, 1}}},
        {"another stock row on", 3, IDC_SYS3_STOCK2, 0, 0, {{IDC_SYS3_RESET2, 1}, {IDC_SYS3_RESET0, 1}}, {}},
        {"symbols shown hide the text", 4, 0, 0, 0, {{IDC_SYS4_TEXT1, 0}, {IDC_SYS4_SYMBOL1, 1}, {IDC_SYS4_DIGITS1, 1}}, {}},
        {"score not shown", 4, IDC_SYS4_SHOW1, 0, 0, {{IDC_SYS4_SYMBOL1, 0}, {IDC_SYS4_TEXT1, 0}, {IDC_SYS4_DIGITS1, 0}}, {}},
        {"HP not shown keeps its bar", 4, IDC_SYS4_SHOW2, 0, 0,
         {{IDC_SYS4_SYMBOL2, 0}, {IDC_SYS4_TEXT2, 0}, {IDC_SYS4_HP_VALUE, 1}, {IDC_SYS4_HP_LIMIT, 1}, {IDC_SYS4_HP_UNIT, 1}}, {}},
        {"lives text without symbols", 4, IDC_SYS4_SYMBOL4, 0, 0, {{IDC_SYS4_TEXT4, 1}, {IDC_SYS4_DIGITS4, 1}}, {}},
        {"title entry hidden", 4, IDC_SYS4_TITLE_SHOW0, 0, 0, {{IDC_SYS4_TITLE_TEXT0, 0}, {IDC_SYS4_TITLE_TEXT1, 1}}, {}},
        {"map entry hidden", 4, IDC_SYS4_MAP_SHOW2, 0, 0, {{IDC_SYS4_MAP_TEXT2, 0}}, {}},
        {"registration hidden", 4, IDC_SYS4_OPTION_SHOW3, 0, 0,
         {{IDC_SYS4_OPTION_TEXT3, 0}, {IDC_SYS4_RANKING_KIND0, 0}, {IDC_SYS4_RANKING_KIND3, 0}, {IDC_SYS4_OPTION_TEXT4, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND page = Page(c.page);
        // A click toggles, so a second case with the same box undoes the first; this is how the
        // shared lives and stock row 11 are switched back.
        if (c.click) Click(page, c.click);
        if (c.combo) SelectItem(page, c.combo, c.pos);
        // The control's id is added to a failure's output, because one case checks several
        // controls.
        for (const auto& e : c.enabled) EXPECT_EQ(e.second, ItemEnabled(page, e.first)) << e.first;
        for (const auto& e : c.checked) EXPECT_EQ(e.second, ItemChecked(page, e.first)) << e.first;
    }
    Press(PSBTN_CANCEL);
    EXPECT_TRUE(Closed());
}

// Chooses three faces in turn and inspects the preview's bitmap after each: first the font
// selected for it, then the pixels drawn.
TEST_F(SystemSettingsTest, TheFontPreviewShowsTheSampleInTheChosenFace)
{
    Open();
    HWND page = Page(1);
    // The cast is unchecked and relies on index 0 holding the object of page 1. Page(1) has
    // already made the page's window, so its picture can be used.
    cDlgSystem1* first = static_cast<cDlgSystem1*>(SystemSheet(StageWindow->m_ProjectSlots)->m_lpPages[0]);
    // A reference, so each pass of the loop reads the canvas as last redrawn and not a copy from
    // before the choice.
    const cDib& canvas = first->m_cgPictures[0].m_Ctrl.m_Canvas;
    // The default face comes last, so that going back to it after other choices is covered as
    // well.
    for (int face : {59, 47, kDefaultFont}) {
        SCOPED_TRACE(FontFaceNames[face].GetStr());
        SelectItem(page, IDC_SYS1_FONT, face);
        // GetObjectA would leave the structure zeroed for a null font and the comparisons below
        // would mislead, so the test stops here instead.
        ASSERT_NE(nullptr, canvas.m_hFont);
        LOGFONTA font = {};
        GetObjectA(canvas.m_hFont, sizeof(font), &font);
        EXPECT_STREQ(FontFaceNames[face].GetStr(), font.lfFaceName);
        // A positive height asks GDI for the height of the whole character cell; a negative one
        // would mean the character height without the internal leading.
        EXPECT_EQ(16, font.lfHeight);
        EXPECT_EQ(SHIFTJIS_CHARSET, font.lfCharSet);
        // White text on black.
        int white = 0, black = 0;
        for (int y = 0; y < canvas.m_nHeight; y++) {
            // The pitch gives the distance between rows, so the scan does not assume that it
            // equals the width times 4.
            const uint8_t* row = canvas.m_pBits + (size_t)y * canvas.GetPitch();
            for (int x = 0; x < canvas.m_nWidth; x++) {
                const uint8_t* p = row + x * 4;
                // Pixels take four bytes, of which three are compared. Each true result adds 1,
                // and grey pixels count as neither white nor black.
                white += p[0] == 255 && p[1] == 255 && p[2] == 255;
                black += p[0] == 0 && p[1] == 0 && p[2] == 0;
            }
        }
        EXPECT_GT(white, 40);
        // With the 430 by 19 canvas there are 8170 pixels, so at least 4086 must be black.
        // Together with the minimum for white this rules out both an empty preview and a flooded
        // one.
        EXPECT_GT(black, canvas.m_nWidth * canvas.m_nHeight / 2);
    }
    EXPECT_EQ(430, canvas.m_nWidth);
    EXPECT_EQ(19, canvas.m_nHeight);
    Press(PSBTN_CANCEL);
    EXPECT_TRUE(Closed());
}

// Drives page 3's play and browse buttons against a fake winmm, whose log shows which device calls
// were made. The log is cleared before a check for silence, so that an empty log means that the
// click did nothing.
TEST_F(SystemSettingsTest, PageThreePreviewsMusicAndSoundsAndBrowsesForSounds)
{
    cFakeWinmm winmm;
    // The library name is a global, kept here so that it can be put back at the end. It is
    // replaced before StartBgmManager, so that the load fails and raises the message answered
    // below.
    const char* const library = VoxLibraryName;
    VoxLibraryName = "NoSuchVox.dll";
    m_Prompts.AnswerMessage(IDOK);  // the Ogg library cannot be loaded: MIDI still plays
    StartBgmManager();
    ASSERT_EQ(1, StartMciSound());
    CreateDirectoryA("bgm", nullptr);
    // A format 0 file of one note.
    const Bytes midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 12,
                        0, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x40, 0, 0xFF, 0x2F, 0};
    // This is the path that entry 1 of the music list names, so choosing that tune finds a file.
    ASSERT_TRUE(WriteAll("bgm\\title.mid", midi));
    ASSERT_TRUE(WriteAll("wave\\a.wav", Bytes(64, 0)));
    // Starting the music has already raised a prompt, so later counts are taken relative to this
    // number.
    const size_t start = m_Prompts.Seen().size();

    Open();
    HWND page = Page(3);
    EXPECT_EQ("なし", ItemText(page, IDC_SYS3_BGM0));
    // The three items are "なし" and the two named tunes. An item's position is its index in
    // Database.m_vBgm, so position 1 reads "001 タイトル曲".
    EXPECT_EQ(3, (int)SendDlgItemMessageA(page, IDC_SYS3_BGM0, CB_GETCOUNT, 0, 0));
    char line[64] = "";
    SendDlgItemMessageA(page, IDC_SYS3_BGM0, CB_GETLBTEXT, 1, (LPARAM)line);
    EXPECT_STREQ("001 タイトル曲", line);

    // "なし" plays nothing; a tune plays; a missing one is reported.
    winmm.ClearLog();
    Click(page, IDC_SYS3_BGM_PLAY0);
    EXPECT_EQ("", winmm.Log());
    SelectItem(page, IDC_SYS3_BGM1, 1);
    Click(page, IDC_SYS3_BGM_PLAY1);
    // A restart in the log shows that the tune was really started and not merely loaded.
    EXPECT_NE(std::string::npos, winmm.Log().find("restart")) << winmm.Log();
    EXPECT_EQ(start, m_Prompts.Seen().size());
    // Position 2 is bgm\missing.ogg, which was not written, so the play button has to report a
    // failed load.
    SelectItem(page, IDC_SYS3_BGM2, 2);
    m_Prompts.AnswerMessage(IDOK);
    Click(page, IDC_SYS3_BGM_PLAY2);
    // Exactly one more prompt than at the start. This is an ASSERT because the next line reads the
    // last one.
    ASSERT_EQ(start + 1, m_Prompts.Seen().size());
    EXPECT_EQ("読み込み失敗！", m_Prompts.Seen().back().text);

    // A sound row: an empty path plays nothing; a file plays; a failing device is reported.
    winmm.ClearLog();
    // Row 3 still has the empty path from the defaults, so its play button must not reach the
    // device.
    Click(page, IDC_SYS3_SOUND_PLAY3);
    EXPECT_EQ("", winmm.Log());
    char full[MAX_PATH];
    GetFullPathNameA("wave\\a.wav", MAX_PATH, full, nullptr);
    // The file dialog is made to return a full path. The edit must then show it relative to the
    // current folder, as .\wave\a.wav.
    m_Prompts.AnswerFile(full);
    Click(page, IDC_SYS3_SOUND_BROWSE3);
    // A reference into the list of prompts, read before the next prompt is raised.
    const cSeenPrompt& browse = m_Prompts.Seen().back();
    EXPECT_EQ("open", browse.kind);
    EXPECT_EQ("効果音の選択", browse.caption);
    EXPECT_STREQ("wave\\", browse.ofn.lpstrInitialDir);
    EXPECT_STREQ("wav", browse.ofn.lpstrDefExt);
    EXPECT_EQ(".\\wave\\a.wav", ItemText(page, IDC_SYS3_SOUND3));
    EXPECT_EQ(cStr(""), SystemData.m_vSoundFile[3]);  // until the sheet applies
    Click(page, IDC_SYS3_SOUND_PLAY3);
    // SystemData still has an empty path for this row, so the name in the log shows that the
    // button plays what the edit holds.
    EXPECT_NE(std::string::npos, winmm.Log().find("open waveaudio .\\wave\\a.wav")) << winmm.Log();
    EXPECT_NE(std::string::npos, winmm.Log().find("play")) << winmm.Log();
    const size_t played = m_Prompts.Seen().size();
    // The path stays the same and just the device open now fails, so the message comes from that
    // failure and not from the edit's contents.
    winmm.m_MciOpenError = MCIERR_FILE_NOT_FOUND;
    m_Prompts.AnswerMessage(IDOK);
    Click(page, IDC_SYS3_SOUND_PLAY3);
    ASSERT_EQ(played + 1, m_Prompts.Seen().size());
    EXPECT_EQ("読み込み失敗！", m_Prompts.Seen().back().text);

    // A cancelled browse and a path on another drive leave the edit as it was.
    m_Prompts.AnswerFile("", false);
    Click(page, IDC_SYS3_SOUND_BROWSE3);
    m_Prompts.AnswerFile("Z:\\tmp\\x.wav");
    Click(page, IDC_SYS3_SOUND_BROWSE3);
    // Checked once after both browses. No relative path leads from one drive to another, so the
    // choice on Z: cannot be stored in the form the edit uses.
    EXPECT_EQ(".\\wave\\a.wav", ItemText(page, IDC_SYS3_SOUND3));

    // Closing the sheet stops the music.
    winmm.ClearLog();
    Press(PSBTN_OK);
    EXPECT_TRUE(Closed());
    // What OK stores is the relative path from the browse, unchanged by the failed play and the
    // two browses after it.
    EXPECT_EQ(cStr(".\\wave\\a.wav"), SystemData.m_vSoundFile[3]);
    // The log was cleared just before OK, so this stop belongs to the closing of the sheet.
    EXPECT_NE(std::string::npos, winmm.Log().find("stop")) << winmm.Log();
    EXPECT_EQ(0, m_Prompts.Unexpected());
    // Both are released while winmm is still in scope, so whatever they close goes to the fake.
    // The library name is put back last, so that a later test does not start with the missing one.
    ReleaseMciSound();
    ReleaseBgmManager();
    VoxLibraryName = library;
}
