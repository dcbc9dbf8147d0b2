// The stage clear, game wait, message, warp and target pages over their real templates: the
// defaults of a new command from both choosers, every field written and read back, the
// enabling rules, the stage file chooser and the variable renames of the message page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PageFields.h"
#include "base/FileDialog.h"
#include "base/Log.h"
#include "base/RecordFile.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "editors/flow/DlgCmdSelect.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/InputIds.h"
#include "tests/support/SaveFailureLog.h"
#include "tests/support/TempFolder.h"
#include "ui/InputDlg.h"
#include "ui/WndRegistry.h"

namespace {

// The kinds the item chooser test walks through. Each one must have an entry in kPageTemplates
// under its own number and an item counterpart at that number less kItemKindOffset, because the
// test derives both from the single value.
const int kGameKinds[] = {kCmdStageClear, kCmdGameWait, kCmdMessage, kCmdWarp, kCmdSetTarget,
                          kCmdStatus,     kCmdStatus2,  kCmdVanish,  kCmdGetItem};

// Turns a command's parameters into a standard vector, so that one EXPECT_EQ compares the count
// and each value and prints both lists when they differ.
std::vector<int32_t> Params(const cEdCommand& cmd)
{
    return std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end());
}

// A new command of each of these kinds, chosen in the chooser: the page shows the kind's
// defaults; OK stores them, Cancel leaves the command as the list inserted it.
TEST_F(PageFieldTest, NewCommandsOfTheStageGameAndStatusKinds)
{
    // One kind and what it must give. The kind picks the chooser button and the page template,
    // shown checks the open page before it is closed, and params and parallel are what the command
    // must hold after OK.
    struct cCase {
        int kind;
        std::function<void(HWND)> shown;
        std::vector<int32_t> params;
        int parallel;
    };
    // A new message stores 18 parameters, zero except for these: 5 keeps it on the screen, 7 is
    // the time of 30, 8 the pause, 14 the window and 16 the refresh interval of 1. The indices
    // match the rows of the write and read back test below.
    std::vector<int32_t> message(18, 0);
    message[5] = 1;
    message[7] = 30;
    message[8] = 1;
    message[14] = 1;
    message[16] = 1;
    // Parameters 2 and 11 are the variable numbers of the left and right sides. They start at 1
    // because variables are numbered from 1, even though only the left side shows its variable on
    // the new page. Parameter 16 is the ticked bar box.
    std::vector<int32_t> status(18, 0);
    status[2] = 1;
    status[11] = 1;
    status[16] = 1;
    // Each row gives the kind, the check of the fresh page, the parameters stored by OK and the
    // parallel flag. The stage clear row, for example, expects nine values with number 1 at index
    // 1 and facing 1 at index 8, the rest zero.
    const std::vector<cCase> cases = {
        {kCmdStageClear,
         [](HWND page) {
             EXPECT_EQ("次のステージへ", ItemText(page, IDC_CLEAR_NEXT));
             EXPECT_EQ("1", ItemText(page, IDC_CLEAR_NUMBER));
             EXPECT_EQ("右向き", ItemText(page, IDC_CLEAR_FACING));
             // Going to the next stage needs neither a number nor a path, and the start position
             // and world position wait for their own check boxes, so nothing but the choice itself
             // and those boxes can be edited at first.
             for (int id : {IDC_CLEAR_NUMBER, IDC_CLEAR_PATH, IDC_CLEAR_BROWSE, IDC_CLEAR_START_X,
                            IDC_CLEAR_START_Y, IDC_CLEAR_FACING, IDC_CLEAR_WORLD_X,
                            IDC_CLEAR_WORLD_Y})
                 EXPECT_FALSE(ItemEnabled(page, id)) << id;
         },
         {0, 1, 0, 0, 0, 0, 0, 0, 1}, 0},
        {kCmdGameWait, [](HWND page) { EXPECT_EQ("20", ItemText(page, IDC_GAME_WAIT)); }, {20},
         0},
        {kCmdMessage,
         [](HWND page) {
             EXPECT_EQ("画面中央に表示", ItemText(page, IDC_MSG_POS));
             EXPECT_EQ("進行キーが押されるまで表示", ItemText(page, IDC_MSG_SHOW_UNTIL));
             // The pause box is ticked here and yet disabled further down: while the message waits
             // for the key, the pause is fixed on and the user cannot clear it.
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_MSG_PAUSE));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_MSG_WINDOW));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_MSG_KEEP_ON_SCREEN));
             EXPECT_EQ("30", ItemText(page, IDC_MSG_TIME));
             EXPECT_EQ("1", ItemText(page, IDC_MSG_INTERVAL));
             EXPECT_EQ("", ItemText(page, IDC_MSG_TEXT));
             EXPECT_EQ("001 所持金", ItemText(page, IDC_MSG_COMMON_VAR));
             // A variable without a name is listed as its three-digit number and a space, so the
             // trailing blank is part of the expected text.
             EXPECT_EQ("001 ", ItemText(page, IDC_MSG_STAGE_VAR));
             // These wait for another choice: X and Y for a position in stage coordinates, the
             // time, one-frame and follow boxes for another way of ending the message, refresh and
             // interval for the expansion of variables, and the ID for its check box.
             for (int id : {IDC_MSG_PAUSE, IDC_MSG_TIME, IDC_MSG_INTERVAL, IDC_MSG_X, IDC_MSG_Y,
                            IDC_MSG_FOLLOW_SCREEN, IDC_MSG_ONE_FRAME, IDC_MSG_AUTO_REFRESH,
                            IDC_MSG_ID})
                 EXPECT_FALSE(ItemEnabled(page, id)) << id;
             EXPECT_TRUE(ItemEnabled(page, IDC_MSG_TEXT));
         },
         message, 0},
        {kCmdWarp,
         [](HWND page) {
             EXPECT_EQ("方向と距離で指定", ItemText(page, IDC_MOVE_DIR_MODE));
             EXPECT_EQ("2", ItemText(page, IDC_MOVE_DISTANCE));
             EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_MOVE_MIRROR_X));
             // Direction and distance decide the destination in this mode, so the target
             // coordinates are closed. The two groups of controls swap when the mode names a
             // target.
             EXPECT_FALSE(ItemEnabled(page, IDC_MOVE_TARGET_X));
             EXPECT_TRUE(ItemEnabled(page, IDC_MOVE_DIR));
         },
         {}, 1},
        {kCmdSetTarget,
         [](HWND page) {
             EXPECT_EQ("ターゲット1", ItemText(page, IDC_TARGET_WHICH));
             EXPECT_EQ("主人公", ItemText(page, IDC_TARGET_WHOM));
             // The hero is a single fixed character, so the conditions that narrow a search among
             // characters have nothing to act on.
             EXPECT_FALSE(ItemEnabled(page, IDC_TARGET_RANGE));
             EXPECT_FALSE(ItemEnabled(page, IDC_TARGET_NOT_SELF));
         },
         std::vector<int32_t>(16, 0), 1},
        {kCmdStatus,
         [](HWND page) {
             EXPECT_EQ("ステータス", ItemText(page, IDC_STC_LEFT_KIND));
             EXPECT_EQ("自分", ItemText(page, IDC_STC_LEFT_OWNER));
             EXPECT_EQ("キャラ変数", ItemText(page, IDC_STC_LEFT_STATUS));
             EXPECT_EQ("1 キャラ変数-1", ItemText(page, IDC_STC_LEFT_VAR));
             EXPECT_EQ("＝", ItemText(page, IDC_STC_OP));
             EXPECT_EQ("定数", ItemText(page, IDC_STC_RIGHT_KIND));
             EXPECT_EQ("0", ItemText(page, IDC_STC_CONST));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_STC_BAR));
             EXPECT_TRUE(ItemEnabled(page, IDC_STC_LEFT_VAR));
             // Renaming goes with a common or stage variable on this side. A character's own
             // variable is picked from the same list, which is why the list is enabled while the
             // button is not.
             EXPECT_FALSE(ItemEnabled(page, IDC_STC_LEFT_RENAME));
             EXPECT_TRUE(ItemEnabled(page, IDC_STC_CONST));
         },
         status, 1},
        {kCmdStatus2,
         [](HWND page) {
             EXPECT_EQ("自分", ItemText(page, IDC_ST2_OWNER));
             EXPECT_EQ("消滅", ItemText(page, IDC_ST2_STATE));
             EXPECT_EQ("ON", ItemText(page, IDC_ST2_VALUE));
         },
         {0, 0, 0}, 1},
        {kCmdVanish,
         [](HWND page) {
             EXPECT_EQ("キャラ", ItemText(page, IDC_VANISH_WHAT));
             EXPECT_TRUE(ItemEnabled(page, IDC_VANISH_GROUP));
         },
         {0, 0, 0}, 1},
        {kCmdGetItem,
         [](HWND page) {
             EXPECT_EQ("コモンパレット", ItemText(page, IDC_GET_PALETTE));
             // Items are numbered from 1, so the first line of the list is stored as 1, as the
             // expected parameters 0 and 1 show: palette 0, item 1.
             EXPECT_EQ("001 薬草", ItemText(page, IDC_GET_ITEM));
         },
         {0, 1}, 1},
    };
    for (const cCase& test : cases) {
        // The pass number doubles as the expected result: the chooser returns 0 when its page is
        // cancelled and 1 when it is accepted.
        for (int ok = 0; ok < 2; ok++) {
            SCOPED_TRACE(testing::Message() << "kind " << test.kind << (ok ? " OK" : " cancel"));
            cEdCommand cmd;
            // The time and the parallel flag start at values the kind does not use, so that OK has
            // to change both. For the stage clear, whose flag must end as 0, the command starts
            // with 1.
            cmd.m_sTime = 5;
            cmd.m_bParallel = (int8_t)!test.parallel;
            const cEdCommand inserted = cmd;
            cDialogScript script;
            // The whole script is laid down before RunChooser, since that call returns only when
            // the dialogs have closed. The first step presses the button of the kind in the
            // chooser, the second waits for the page that the button opens.
            script.Add(ChooserWnd,
                       [&](HWND) { PostClick(ChooserWnd(), CmdKindButtonId(test.kind)); });
            script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND) {
                test.shown(PageWnd());
                PostClick(PageWnd(), ok ? IDC_OK : IDC_CANCEL);
            });
            // The chooser is opened for a command new to the list. Its result has to follow the
            // button pressed on the page, not the one pressed in the chooser.
            EXPECT_EQ(ok, RunChooser(cmd, 1));
            if (!ok) {
                // The kind had already been picked in the chooser by the time the page was
                // cancelled, so this also shows that the pick alone writes nothing, neither the
                // kind nor its default parameters.
                EXPECT_TRUE(cmd == inserted);
                continue;
            }
            EXPECT_EQ(test.kind, cmd.m_cKind);
            EXPECT_EQ(test.params, Params(cmd));
            // OK replaces the time of 5 set above by 0, so a new command does not inherit what
            // stood there before.
            EXPECT_EQ(0, cmd.m_sTime);
            EXPECT_EQ(test.parallel, cmd.m_bParallel);
            // A warp keeps its settings in a movement record and not in parameters, which is why
            // its row expects an empty list. OK must have created the record, so the pointer is
            // checked before it is read.
            if (test.kind == kCmdWarp) {
                ASSERT_NE(nullptr, cmd.m_pMove.Get());
                cEdMove expected;
                // Only the distance and the X mirror are set by name; everything else in the
                // record has to equal a default-constructed one.
                expected.m_sDistance = 2;
                expected.m_bMirrorX = 0;
                EXPECT_TRUE(*cmd.m_pMove.Get() == expected);
            }
        }
    }
}

// The item set's kinds 2 to 10 open the same pages from the item command chooser.
TEST_F(PageFieldTest, ItemCommandsOpenTheSamePages)
{
    for (int kind : kGameKinds) {
        // The two sets number the same pages differently. The warp, for instance, is item kind 5,
        // and the offset leads from one number to the other.
        const int itemKind = kind - kItemKindOffset;
        SCOPED_TRACE(testing::Message() << "item kind " << itemKind);
        cEdCommand cmd;
        cDialogScript script;
        // The button is looked up by the item's number, but the page by the shared kind. A match
        // proves that the item button leads to the same template as its counterpart.
        script.Add(ChooserWnd, [&](HWND) { PostClick(ChooserWnd(), CmdKindButtonId(itemKind)); });
        script.Add([&] { return PageOf(kPageTemplates[kind]); },
                   [&](HWND) { PostClick(PageWnd(), IDC_OK); });
        // The context's second member is 1 and the fifth argument of the call is 0 for a new
        // command. The next test passes 0 and 1 for an existing one, and there the chooser stays
        // hidden.
        cCmdEditContext context = {&cmd, 1};
        EXPECT_EQ(1, RunCmdSelect(m_lpOwner, context, &WndRegistry, &m_lpOwner->m_cgList.m_Ctrl,
                                  0, kCmdSetItem));
        EXPECT_EQ(kCmdSetItem, cmd.m_cSet);
        EXPECT_EQ(itemKind, cmd.m_cKind);
        // The page may be shared, but the number of parameters must be the one laid down for the
        // item set and the item's own number, because the command is now stored under those.
        EXPECT_EQ(CmdParamCount(kCmdSetItem, itemKind), cmd.m_vParam.Size());
    }
}

// An existing item command of a kind shared with charas goes straight to its page: kind 5
// "ワープ" opens the warp page on the command's movement record and the chooser is never
// shown. OK writes what the page shows; Cancel leaves the command as it was.
TEST_F(PageFieldTest, AnExistingItemCommandOpensItsPageDirectly)
{
    const int itemKind = kCmdWarp - kItemKindOffset;
    // Ties the derived number to the one named in the comment above. If the offset or the order of
    // the kinds changes, the test stops here instead of opening some other page.
    ASSERT_EQ(5, itemKind);
    for (int ok = 0; ok < 2; ok++) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        cEdCommand cmd;
        cmd.m_cSet = kCmdSetItem;
        cmd.m_cKind = (int8_t)itemKind;
        CreateShared(cmd.m_pMove);
        // Direction 3 and distance 7 have to reappear on the page, which shows that it was opened
        // on this command's record and not on the defaults of a new warp, whose distance is 2.
        cmd.m_pMove.Get()->m_cDir = 3;
        cmd.m_pMove.Get()->m_sDistance = 7;
        const cEdCommand before = cmd;
        // Counts the runs of the page step. The expectations inside a step count for nothing if
        // the step never runs, so the total is checked after the call.
        int pageRuns = 0;
        cDialogScript script;
        script.Add([] { return PageOf(kPageTemplates[kCmdWarp]); }, [&](HWND page) {
            pageRuns++;
            // The chooser dialog does exist while the page is open, already switched to the item
            // set, but it must stay invisible. The pointer is checked first because the next lines
            // read through it.
            ASSERT_NE(nullptr, CmdSelectDlg);
            EXPECT_EQ(kCmdSetItem, CmdSelectDlg->m_nSet);
            EXPECT_FALSE(IsWindowVisible(CmdSelectDlg->m_hWnd));
            EXPECT_EQ("7", ItemText(page, IDC_MOVE_DISTANCE));
            EXPECT_EQ(3, ItemChoice(page, IDC_MOVE_DIR));
            // The new distance is typed on both passes, so Cancel has a real edit to throw away.
            TypeText(page, IDC_MOVE_DISTANCE, "12");
            PostClick(page, ok ? IDC_OK : IDC_CANCEL);
        });
        cCmdEditContext context = {&cmd, 0};
        EXPECT_EQ(ok, RunCmdSelect(m_lpOwner, context, &WndRegistry, &m_lpOwner->m_cgList.m_Ctrl,
                                   1, kCmdSetItem));
        EXPECT_EQ(1, pageRuns);
        // Once the call has returned, the global pointer to the chooser must be cleared, or later
        // code would take the closed dialog for an open one.
        EXPECT_EQ(nullptr, CmdSelectDlg);
        // The expected command is the old one with at most the distance changed from 7 to 12. The
        // comparison thus also catches a page that alters a field the user never touched.
        cEdCommand expected = before;
        if (ok) expected.m_pMove.Get()->m_sDistance = 12;
        EXPECT_TRUE(cmd == expected);
        EXPECT_EQ(kCmdSetItem, cmd.m_cSet);
        EXPECT_EQ(itemKind, cmd.m_cKind);
    }
}

// Feeds each page a list of field values through WriteAndReadBack and checks what the command
// stores. Several typed values lie just outside the allowed range, so the same rows also pin down
// the limits.
TEST_F(PageFieldTest, StageAndGamePagesWriteAndReadBackEveryField)
{
    // Makes a getter for one member of the movement record, widened to int so that it fits the
    // same field list as ParamOf. It reads through m_pMove without a check, so it is for commands
    // that have a record, here the warps.
    auto move = [](int16_t cEdMove::*field) {
        return [field](const cEdCommand& c) { return (int)(c.m_pMove.Get()->*field); };
    };
    // The same for the byte-sized members; a pointer to an int8_t member is a different type from
    // one to an int16_t member, so one lambda cannot take both.
    auto moveByte = [](int8_t cEdMove::*field) {
        return [field](const cEdCommand& c) { return (int)(c.m_pMove.Get()->*field); };
    };
    struct cPage {
        const char* name;
        int kind;
        std::vector<cPageField> fields;
    };
    const std::vector<cPage> pages = {
        {"stage clear", kCmdStageClear,
         {{IDC_CLEAR_NEXT, nullptr, 1, ParamOf(0), 1},
          {IDC_CLEAR_NUMBER, "150", 0, ParamOf(1), 99},
          {IDC_CLEAR_FORCE_START, nullptr, 1, ParamOf(5), 1},
          {IDC_CLEAR_START_X, "12", 0, ParamOf(6), 12},
          {IDC_CLEAR_START_Y, "1000", 0, ParamOf(7), 999},
          {IDC_CLEAR_FACING, nullptr, 2, ParamOf(8), 2},
          {IDC_CLEAR_MOVE_WORLD, nullptr, 1, ParamOf(2), 1},
          {IDC_CLEAR_WORLD_X, "5", 0, ParamOf(3), 5},
          {IDC_CLEAR_WORLD_Y, "6", 0, ParamOf(4), 6}}},
        {"game wait of 0", kCmdGameWait, {{IDC_GAME_WAIT, "0", 0, ParamOf(0), 0}}},
        {"message", kCmdMessage,
         {{IDC_MSG_EXPAND_VARS, nullptr, 1, ParamOf(9), 1},
          {IDC_MSG_AUTO_REFRESH, nullptr, 1, ParamOf(11), 1},
          {IDC_MSG_INTERVAL, "120", 0, ParamOf(16), 120},
          {IDC_MSG_POS, nullptr, 8, ParamOf(0), 8},
          {IDC_MSG_X, "25", 0, ParamOf(1), 20},
          {IDC_MSG_Y, "9", 0, ParamOf(2), 9},
          {IDC_MSG_OFFSET_X, "-1000", 0, ParamOf(3), -999},
          {IDC_MSG_OFFSET_Y, "45", 0, ParamOf(4), 45},
          {IDC_MSG_KEEP_ON_SCREEN, nullptr, 0, ParamOf(5), 0},
          {IDC_MSG_SHOW_UNTIL, nullptr, 2, ParamOf(6), 2},
          {IDC_MSG_FOLLOW_SCREEN, nullptr, 1, ParamOf(10), 1},
          {IDC_MSG_TIME, "55", 0, ParamOf(7), 55},
          {IDC_MSG_PAUSE, nullptr, 0, ParamOf(8), 0},
          {IDC_MSG_WINDOW, nullptr, 0, ParamOf(14), 0},
          {IDC_MSG_USE_ID, nullptr, 1, ParamOf(12), 1},
          {IDC_MSG_ID, "12", 0, ParamOf(13), 12}}},
        {"warp to a target", kCmdWarp,
         {{IDC_MOVE_DIR_MODE, nullptr, 5, moveByte(&cEdMove::m_cDirMode), 5},
          {IDC_MOVE_TARGET_TYPE, nullptr, 0, moveByte(&cEdMove::m_cTargetType), 0},
          {IDC_MOVE_TARGET_X, "-12", 0, move(&cEdMove::m_sTargetX), -12},
          {IDC_MOVE_TARGET_DOT_X, "700", 0, move(&cEdMove::m_sTargetDotX), 640},
          {IDC_MOVE_MIRROR_X, nullptr, 1, moveByte(&cEdMove::m_bMirrorX), 1},
          {IDC_MOVE_TARGET_Y, "3", 0, move(&cEdMove::m_sTargetY), 3},
          {IDC_MOVE_TARGET_DOT_Y, "-4", 0, move(&cEdMove::m_sTargetDotY), -4},
          {IDC_MOVE_MIRROR_Y, nullptr, 1, moveByte(&cEdMove::m_bMirrorY), 1}}},
        {"warp from target 3", kCmdWarp,
         {{IDC_MOVE_DIR_MODE, nullptr, 3, moveByte(&cEdMove::m_cDirMode), 3},
          {IDC_MOVE_DIR, nullptr, 12, moveByte(&cEdMove::m_cDir), 12},
          {IDC_MOVE_DISTANCE, "65", 0, move(&cEdMove::m_sDistance), 64},
          {IDC_MOVE_DISTANCE_ADD, "-41", 0, move(&cEdMove::m_sDistanceAdd), -40}}},
        {"target", kCmdSetTarget,
         {{IDC_TARGET_WHOM, nullptr, 2, ParamOf(1), 2},
          {IDC_TARGET_WHICH, nullptr, 3, ParamOf(0), 3},
          {IDC_TARGET_RANGE, nullptr, 1, ParamOf(4), 1},
          {IDC_TARGET_GROUP, "8", 0, ParamOf(2), 7},
          {IDC_TARGET_USE_ID, nullptr, 1, ParamOf(9), 1},
          {IDC_TARGET_ID, "42", 0, ParamOf(10), 42},
          {IDC_TARGET_USE_VAR, nullptr, 1, ParamOf(11), 1},
          {IDC_TARGET_VAR, nullptr, 7, ParamOf(12), 8},
          {IDC_TARGET_VALUE, "-1000000", 0, ParamOf(13), -999999},
          {IDC_TARGET_COMPARE, nullptr, 6, ParamOf(14), 6},
          {IDC_TARGET_NOT_SELF, nullptr, 1, ParamOf(5), 1},
          {IDC_TARGET_NOT_HIT_INVINCIBLE, nullptr, 1, ParamOf(6), 1},
          {IDC_TARGET_NOT_PASS_INVINCIBLE, nullptr, 1, ParamOf(7), 1},
          {IDC_TARGET_NOT_BLOCK, nullptr, 1, ParamOf(8), 1},
          {IDC_TARGET_IF_NONE, nullptr, 1, ParamOf(15), 1}}},
    };
    for (const cPage& test : pages) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd = BlankCommand(test.kind);
        // The command is changed in place, which lets the check below read the parallel flag that
        // the page stored along with its fields.
        WriteAndReadBack(test.kind, cmd, test.fields);
        if (test.kind == kCmdMessage) {
            // A message that does not pause the game runs in parallel.
            EXPECT_EQ(1, cmd.m_bParallel);
        }
    }
}

// The message text as typed, in lines of 39 characters (a double-byte one counting once);
// parallel follows the pause.
TEST_F(PageFieldTest, MessagePageKeepsItsTextAndPausesSerially)
{
    cEdCommand cmd = BlankCommand(kCmdMessage);
    // Starts as parallel, so that the 0 expected at the end can only come from the page.
    cmd.m_bParallel = 1;
    const std::string text = "こんにちは、#C1.です\r\n二行目";
    cDialogScript script;
    script.Add([] { return PageOf(IDD_CMD_MESSAGE); }, [&](HWND page) {
        TypeText(page, IDC_MSG_TEXT, text.c_str());
        // The text can be edited only while the message is not an erasing one.
        SetBox(page, IDC_MSG_ERASE, BST_UNCHECKED);
        // The way of ending is chosen before the pause is ticked. Choice 2, a set time, leaves the
        // pause to the user, whereas choice 1 clears the box and disables it.
        SelectItem(page, IDC_MSG_SHOW_UNTIL, 2);
        SetBox(page, IDC_MSG_PAUSE, BST_CHECKED);
        PostClick(page, IDC_OK);
    });
    ASSERT_EQ(1, RunPage(kCmdMessage, cmd, 0));
    EXPECT_EQ(text, cmd.m_strText.GetStr());
    EXPECT_EQ(1, cmd.m_vParam[8]);
    EXPECT_EQ(0, cmd.m_bParallel);

    // A fortieth character goes to the next line.
    std::string line;
    // Forty double-byte characters make 80 bytes, so a limit counted in bytes would break the line
    // after 39 bytes, in the middle of a character, instead of after 39 characters.
    for (int i = 0; i < 40; i++) line += "あ";
    cDialogScript typing;
    typing.Add([] { return PageOf(IDD_CMD_MESSAGE); }, [&](HWND page) {
        // A multi-line edit does not report a text set from outside, as typing does.
        TypeText(page, IDC_MSG_TEXT, line.c_str());
        // The notification is sent and not posted, so the page has handled it before the next line
        // presses OK.
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_MSG_TEXT, EN_UPDATE),
                     (LPARAM)GetDlgItem(page, IDC_MSG_TEXT));
        PostClick(page, IDC_OK);
    });
    ASSERT_EQ(1, RunPage(kCmdMessage, cmd, 0));
    // Dropping the last two bytes removes exactly one character. The expected text is therefore 39
    // characters in 78 bytes, a line break, and the fortieth character on its own. Nothing of the
    // text from the first run may remain.
    const std::string wrapped = line.substr(0, line.size() - 2) + "\r\n" + "あ";
    EXPECT_EQ(wrapped, cmd.m_strText.GetStr());
}

// Each rule prepares a command, opens its page, works the controls and then lists which controls
// must be enabled and which disabled, with an optional last check of the page.
TEST_F(PageFieldTest, StageAndGamePagesEnableTheirControlsByTheirChoices)
{
    auto none = [](cEdCommand&) {};
    // For rules that judge the page just as it opens. They cover the enabling done from stored
    // values, while the other rules cover the enabling that follows a click.
    auto nothing = [](HWND) {};
    // Everything that describes how a message looks and how long it stays. An erasing command
    // needs none of it, so the rule for erasing expects the whole list to be disabled.
    const std::vector<int> shown = {
        IDC_MSG_TEXT,       IDC_MSG_EXPAND_VARS, IDC_MSG_AUTO_REFRESH,   IDC_MSG_INTERVAL,
        IDC_MSG_WINDOW,     IDC_MSG_POS,         IDC_MSG_X,              IDC_MSG_Y,
        IDC_MSG_OFFSET_X,   IDC_MSG_OFFSET_Y,    IDC_MSG_KEEP_ON_SCREEN, IDC_MSG_FOLLOW_SCREEN,
        IDC_MSG_SHOW_UNTIL, IDC_MSG_TIME,        IDC_MSG_ONE_FRAME,      IDC_MSG_PAUSE};
    // The conditions that narrow the search for a target. They are listed in full because a fixed
    // target such as the hero must close every one of them.
    const std::vector<int> filters = {
        IDC_TARGET_RANGE,    IDC_TARGET_GROUP,    IDC_TARGET_ALL_GROUPS,
        IDC_TARGET_USE_ID,   IDC_TARGET_ID,       IDC_TARGET_USE_VAR,
        IDC_TARGET_VAR,      IDC_TARGET_VALUE,    IDC_TARGET_COMPARE,
        IDC_TARGET_NOT_SELF, IDC_TARGET_NOT_HIT_INVINCIBLE, IDC_TARGET_NOT_PASS_INVINCIBLE,
        IDC_TARGET_NOT_BLOCK};
    // The rows give the name, the kind, the change to the blank command, the action on the page,
    // the enabled controls, the disabled controls and the last check or null. Controls whose state
    // is not at issue in a row are left out of both lists.
    const std::vector<cPageRule> cases = {
        {"clear by number", kCmdStageClear, none,
         [](HWND page) { SelectItem(page, IDC_CLEAR_NEXT, 1); }, {IDC_CLEAR_NUMBER},
         {IDC_CLEAR_PATH, IDC_CLEAR_BROWSE}, nullptr},
        {"clear by path, start and world given", kCmdStageClear, none,
         [](HWND page) {
             // Choice 2 swaps the number for the path. The two boxes are ticked in the same row
             // because the start and world fields depend on them alone and not on how the stage is
             // chosen.
             SelectItem(page, IDC_CLEAR_NEXT, 2);
             SetBox(page, IDC_CLEAR_FORCE_START, BST_CHECKED);
             SetBox(page, IDC_CLEAR_MOVE_WORLD, BST_CHECKED);
         },
         {IDC_CLEAR_PATH, IDC_CLEAR_BROWSE, IDC_CLEAR_START_X, IDC_CLEAR_START_Y,
          IDC_CLEAR_FACING, IDC_CLEAR_WORLD_X, IDC_CLEAR_WORLD_Y},
         {IDC_CLEAR_NUMBER}, nullptr},
        {"world clear", kCmdStageClear, [](cEdCommand& c) { c.m_vParam[0] = 3; }, nothing, {},
         {IDC_CLEAR_NUMBER, IDC_CLEAR_PATH, IDC_CLEAR_BROWSE}, nullptr},
        {"erasing a message", kCmdMessage, none,
         [](HWND page) { SetBox(page, IDC_MSG_ERASE, BST_CHECKED); },
         {IDC_MSG_USE_ID, IDC_MSG_COMMON_VAR, IDC_MSG_STAGE_VAR, IDC_MSG_COMMON_RENAME,
          IDC_MSG_STAGE_RENAME},
         shown, nullptr},
        {"message at stage coordinates until the stage ends", kCmdMessage,
         [](cEdCommand& c) { c.m_vParam[8] = 1; },
         [](HWND page) {
             // The command was stored with a pause. A message that lasts until the stage ends may
             // not hold the game, so choosing that must both clear the box and disable it, as the
             // last check confirms.
             SelectItem(page, IDC_MSG_POS, 8);
             SelectItem(page, IDC_MSG_SHOW_UNTIL, 1);
             SetBox(page, IDC_MSG_USE_ID, BST_CHECKED);
         },
         {IDC_MSG_X, IDC_MSG_Y, IDC_MSG_FOLLOW_SCREEN, IDC_MSG_ID},
         {IDC_MSG_TIME, IDC_MSG_ONE_FRAME, IDC_MSG_PAUSE},
         [](HWND page) { EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_MSG_PAUSE)); }},
        {"message variables refreshed", kCmdMessage, none,
         [](HWND page) {
             // The interval needs both boxes. Expansion has to come first, since the refresh box
             // is disabled without it.
             SetBox(page, IDC_MSG_EXPAND_VARS, BST_CHECKED);
             SetBox(page, IDC_MSG_AUTO_REFRESH, BST_CHECKED);
         },
         {IDC_MSG_AUTO_REFRESH, IDC_MSG_INTERVAL}, {}, nullptr},
        {"message variables shown, not refreshed", kCmdMessage,
         [](cEdCommand& c) { c.m_vParam[11] = 1; },
         [](HWND page) {
             // Here the stored refresh is on and is then cleared, so the refresh box must stay
             // available while only the interval closes.
             SetBox(page, IDC_MSG_EXPAND_VARS, BST_CHECKED);
             SetBox(page, IDC_MSG_AUTO_REFRESH, BST_UNCHECKED);
         },
         {IDC_MSG_AUTO_REFRESH}, {IDC_MSG_INTERVAL}, nullptr},
        {"one frame locks the time at 1; unlocked it keeps 1", kCmdMessage,
         [](cEdCommand& c) {
             // Way 2 ends the message after a time, here 40, which keeps the time field open until
             // the one-frame box takes it over.
             c.m_vParam[6] = 2;
             c.m_vParam[7] = 40;
         },
         [](HWND page) {
             EXPECT_TRUE(ItemEnabled(page, IDC_MSG_TIME));
             SetBox(page, IDC_MSG_ONE_FRAME, BST_CHECKED);
             EXPECT_EQ("1", ItemText(page, IDC_MSG_TIME));
             EXPECT_FALSE(ItemEnabled(page, IDC_MSG_TIME));
             // Clearing the box reopens the time field but does not bring the 40 back; the page
             // keeps the 1 it wrote.
             SetBox(page, IDC_MSG_ONE_FRAME, BST_UNCHECKED);
         },
         {IDC_MSG_TIME, IDC_MSG_FOLLOW_SCREEN, IDC_MSG_PAUSE}, {},
         [](HWND page) { EXPECT_EQ("1", ItemText(page, IDC_MSG_TIME)); }},
        {"warp by direction", kCmdWarp, [](cEdCommand& c) { c.m_pMove.Get()->m_cDirMode = 4; },
         nothing, {IDC_MOVE_DIR, IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_ADD},
         {IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_DOT_X, IDC_MOVE_MIRROR_X, IDC_MOVE_TARGET_Y,
          IDC_MOVE_TARGET_DOT_Y, IDC_MOVE_MIRROR_Y, IDC_MOVE_TARGET_TYPE},
         nullptr},
        {"warp to absolute coordinates clears the mirrors, relative ones do not tick them",
         kCmdWarp,
         [](cEdCommand& c) {
             // Both mirrors are stored as on, so that the page has ticks to lose.
             c.m_pMove.Get()->m_bMirrorX = 1;
             c.m_pMove.Get()->m_bMirrorY = 1;
         },
         [](HWND page) {
             SelectItem(page, IDC_MOVE_DIR_MODE, 5);
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_MOVE_MIRROR_X));
             // Absolute coordinates cannot be mirrored, so target type 1 clears and disables both
             // boxes. Returning to type 0 enables them again, but the user must tick them anew:
             // on, then off and locked, then off and free.
             SelectItem(page, IDC_MOVE_TARGET_TYPE, 1);
             EXPECT_FALSE(ItemEnabled(page, IDC_MOVE_MIRROR_X));
             EXPECT_FALSE(ItemEnabled(page, IDC_MOVE_MIRROR_Y));
             SelectItem(page, IDC_MOVE_TARGET_TYPE, 0);
         },
         {IDC_MOVE_MIRROR_X, IDC_MOVE_MIRROR_Y, IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_TYPE},
         {IDC_MOVE_DIR, IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_ADD},
         [](HWND page) {
             EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_MOVE_MIRROR_X));
             EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_MOVE_MIRROR_Y));
         }},
        {"target the hero", kCmdSetTarget, [](cEdCommand& c) { c.m_vParam[1] = 2; },
         [](HWND page) { SelectItem(page, IDC_TARGET_WHOM, 0); }, {}, filters, nullptr},
        {"target the nearest", kCmdSetTarget, none,
         [](HWND page) { SelectItem(page, IDC_TARGET_WHOM, 2); },
         {IDC_TARGET_RANGE, IDC_TARGET_GROUP, IDC_TARGET_ALL_GROUPS, IDC_TARGET_USE_ID,
          IDC_TARGET_USE_VAR, IDC_TARGET_NOT_SELF, IDC_TARGET_NOT_BLOCK},
         {IDC_TARGET_ID, IDC_TARGET_VAR, IDC_TARGET_VALUE, IDC_TARGET_COMPARE}, nullptr},
        {"target by chara ID, every group, by a variable", kCmdSetTarget, none,
         [](HWND page) {
             // Every group at once makes both the range and the group number meaningless, so they
             // close even though this kind of target uses conditions. The other two boxes open the
             // ID and the variable fields.
             SelectItem(page, IDC_TARGET_WHOM, 3);
             SetBox(page, IDC_TARGET_ALL_GROUPS, BST_CHECKED);
             SetBox(page, IDC_TARGET_USE_ID, BST_CHECKED);
             SetBox(page, IDC_TARGET_USE_VAR, BST_CHECKED);
         },
         {IDC_TARGET_ID, IDC_TARGET_VAR, IDC_TARGET_VALUE, IDC_TARGET_COMPARE,
          IDC_TARGET_NOT_PASS_INVINCIBLE},
         {IDC_TARGET_RANGE, IDC_TARGET_GROUP}, nullptr},
        {"target a conditional child", kCmdSetTarget, [](cEdCommand& c) { c.m_vParam[1] = 6; },
         nothing, {IDC_TARGET_GROUP, IDC_TARGET_NOT_HIT_INVINCIBLE}, {IDC_TARGET_RANGE}, nullptr},
    };
    CheckRules(cases);
}

// "参照" offers the stage files and takes the choice relative to the project folder; a name
// typed without its version takes the newest file of that name; a choice without a relative
// form and a cancelled chooser leave the path as it was.
TEST_F(PageFieldTest, StageClearChoosesItsStageFile)
{
    cTempFolder folder;
    // The parent folder has to exist first, as CreateDirectoryA makes only the last part of a
    // path; the && keeps that order.
    ASSERT_TRUE(CreateDirectoryA("data", nullptr) && CreateDirectoryA("data\\stg4", nullptr));
    // Two versions of one name, so that a name typed without a version has a choice to make: 772
    // must win over 754. The world-2 file of the first case is not created, so that path is taken
    // from the chooser's answer alone.
    ASSERT_TRUE(WriteAll("data\\stg4\\world-3.stg4_754", {1}) && WriteAll("data\\stg4\\world-3.stg4_772", {1}));
    // What the file chooser answers, whether it was confirmed, and the path that must then stand
    // both on the page and in the command.
    struct cCase {
        const char* name;
        std::string chosen;
        int confirm;
        const char* stored;
    };
    const cCase cases[] = {
        {"inside the project", folder.File("data\\stg4\\world-2.stg4_772"), 1,
         ".\\data\\stg4\\world-2.stg4_772"},
        {"a name typed without its version", folder.File("data\\stg4\\world-3"), 1,
         ".\\data\\stg4\\world-3.stg4_772"},
        {"on another drive", "Q:\\games\\b.stg4_772", 1, "old.stg4_772"},
        {"cancelled", "", 0, "old.stg4_772"},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd = BlankCommand(kCmdStageClear);
        // Choice 2 takes the stage from a path, which is what enables the path and its browse
        // button.
        cmd.m_vParam[0] = 2;
        cmd.m_strText = "old.stg4_772";
        // The answer is set before the page runs, because the page asks for it during the click.
        m_Prompts.AnswerFile(test.chosen, test.confirm);
        cDialogScript script;
        script.Add([] { return PageOf(IDD_CMD_STAGE_CLEAR); }, [&](HWND page) {
            // The click is sent and not posted: the handler, including the file chooser, has
            // finished when the call returns, so the path can be read on the next line.
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_CLEAR_BROWSE, BN_CLICKED),
                         (LPARAM)GetDlgItem(page, IDC_CLEAR_BROWSE));
            EXPECT_EQ(test.stored, ItemText(page, IDC_CLEAR_PATH));
            PostClick(page, IDC_OK);
        });
        // The page itself is accepted in every case, even when the file chooser was cancelled, so
        // an unchanged path was really written back and not merely left alone.
        ASSERT_EQ(1, RunPage(kCmdStageClear, cmd, 0));
        EXPECT_EQ(test.stored, std::string(cmd.m_strText.GetStr()));
        // The last entry is read through back(), which needs a list that is not empty, so the test
        // stops here if the chooser never opened.
        ASSERT_FALSE(m_Prompts.Seen().empty());
        const cSeenPrompt& seen = m_Prompts.Seen().back();
        EXPECT_EQ("open", seen.kind);
        EXPECT_EQ("ステージファイルの選択", seen.caption);
        EXPECT_EQ("data\\stg4", seen.folder);
        EXPECT_EQ("StageFile ( *.stg4_* )|*.stg4_*|", seen.filter);
        EXPECT_EQ(kNumberedOpenDialogFlags, seen.ofn.Flags);  // the typed names' hook, resizable
    }
}

// The message page renames the variables it shows at once, whatever becomes of the page: the
// common names reach their file (a failed save is shown), a stage name marks the stage
// modified, and with no variable chosen nothing is asked and nothing changes.
TEST_F(PageFieldTest, MessagePageRenamesTheVariablesItShows)
{
    cTempFolder folder;
    // One rename: the button and the list it works on, whether a plain file blocks the data folder
    // so that saving must fail, and whether a variable is selected.
    struct cCase {
        const char* name;
        int button, combo;
        bool dataIsAFile;
        bool chosen;
    };
    const cCase cases[] = {
        {"common", IDC_MSG_COMMON_RENAME, IDC_MSG_COMMON_VAR, false, true},
        {"stage", IDC_MSG_STAGE_RENAME, IDC_MSG_STAGE_VAR, false, true},
        {"common, failed save", IDC_MSG_COMMON_RENAME, IDC_MSG_COMMON_VAR, true, true},
        {"common, none chosen", IDC_MSG_COMMON_RENAME, IDC_MSG_COMMON_VAR, false, false},
        {"stage, none chosen", IDC_MSG_STAGE_RENAME, IDC_MSG_STAGE_VAR, false, false},
    };
    const std::string file = folder.File("data\\GValInfo.dat");
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears what the last case left, in an order that matters. A folder can be removed only
        // once it is empty, so the saved names go first; the last call covers the case where
        // "data" was a file. Calls with nothing to remove fail and are ignored.
        DeleteFileA(file.c_str());
        RemoveDirectoryA("data");
        DeleteFileA("data");
        if (test.dataIsAFile)
            ASSERT_TRUE(WriteAll(folder.File("data"), {1, 2}));
        else
            CreateDirectoryA("data", nullptr);
        // All names start empty, so that any name found afterwards was put there by this case.
        GValInfo.Reset(kVarNameCount);
        Stage.m_vVarName.Reset(kVarNameCount);
        StageEditState.m_bStageModified = 0;
        // The record of prompts grows over all the cases, so each case counts from where it began.
        const size_t seen = m_Prompts.Seen().size();
        cEdCommand cmd = BlankCommand(kCmdMessage);
        const cEdCommand before = cmd;
        cDialogScript script;
        if (test.chosen) {
            script.Add([] { return PageOf(IDD_CMD_MESSAGE); }, [&](HWND page) {
                SelectItem(page, test.combo, 2);
                PostClick(page, test.button);
            });
            script.Add(StringInput, [&](HWND input) {
                EXPECT_EQ("変数名の入力", WindowText(input));
                TypeText(input, IDC_INPUT_EDIT, "扉");
                PostClick(input, IDC_OK);
            });
            // The page still exists beneath the input box, so looking for it alone would start
            // this step too early. Returning null while the box is open holds the step back until
            // the name has been accepted.
            script.Add([] { return StringInput() ? nullptr : PageOf(IDD_CMD_MESSAGE); },
                       [&](HWND page) {
                           EXPECT_EQ("003 扉", ItemText(page, test.combo));
                           PostClick(page, IDC_CANCEL);
                       });
        } else {
            script.Add([] { return PageOf(IDD_CMD_MESSAGE); }, [&](HWND page) {
                // Index -1 clears the selection. The list sends no change notification for this,
                // so the page learns of it only when the button is pressed.
                SendDlgItemMessageA(page, test.combo, CB_SETCURSEL, (WPARAM)-1, 0);
                EXPECT_TRUE(ClickAsksNothing(page, test.button));
                PostClick(page, IDC_CANCEL);
            });
        }
        // The page is cancelled every time, so the new name found below must have been stored when
        // it was entered and not by the page's OK.
        EXPECT_EQ(0, RunPage(kCmdMessage, cmd, 0));
        EXPECT_TRUE(cmd == before);
        const bool common = test.combo == IDC_MSG_COMMON_VAR;
        const cVec<cEdVarName>& names = common ? GValInfo : Stage.m_vVarName;
        // A failed save is held to the same result: the new name stays in memory even though it
        // did not reach the file.
        EXPECT_EQ(test.chosen ? "扉" : "", std::string(names[3].m_strName.GetStr()));
        // Each other entry must still be empty, which would expose a name written to the wrong
        // number, such as entry 2 if the list line were used as it is.
        for (int i = 0; i < names.Size(); i++) {
            if (i == 3 && test.chosen) continue;
            EXPECT_EQ("", std::string(names[(size_t)i].m_strName.GetStr())) << i;
        }
        // Stage names belong to the stage, so only their renaming marks it as modified; common
        // names have a file of their own.
        EXPECT_EQ(!common && test.chosen ? 1 : 0, StageEditState.m_bStageModified);
        // The blocked folder must lead to exactly one message, which names the file that could not
        // be written.
        if (test.dataIsAFile) {
            ASSERT_EQ(seen + 1, m_Prompts.Seen().size());
            EXPECT_EQ("data\\GValInfo.dat の保存に失敗しました！", m_Prompts.Seen().back().text);
            // The main log says why: "data" is no folder.
            EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", "data\\GValInfo.dat", ERROR_PATH_NOT_FOUND))
                << LogText("Report_Editor.txt");
        } else {
            EXPECT_EQ(seen, m_Prompts.Seen().size());
        }
        // The file appears only after a common rename that could be saved. A stage rename, a
        // failed save and a click without a selection must all leave it absent.
        EXPECT_EQ(common && test.chosen && !test.dataIsAFile, FileExists(file));
        if (common && test.chosen && !test.dataIsAFile) {
            // Loads the file into a fresh list, so the name is proved to be on disk and not just
            // in the global one.
            cVec<cEdVarName> read;
            ASSERT_EQ(1, LoadVectorFile(read, file.c_str()));
            EXPECT_EQ("扉", read[3].m_strName);
        }
    }
    DeleteFileA("data");
}

}  // namespace
