// The arrange and loop pages over their real templates: the defaults of a new command, the
// fields written on OK and nothing on Cancel, the item list of the target kind, the variable
// lists by source and the rename of a variable.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "CmdEditFixture.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "data/StatusTables.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/InputIds.h"
#include "tests/support/TempFolder.h"
#include "ui/InputDlg.h"

namespace {

// Runs the arrange and loop pages on commands built from plain parameter lists and compares what
// comes back. An arrange command holds kind, item, operation, source and variable, in that order;
// a loop command holds the count and then the number of commands. Each test queues its steps in a
// cDialogScript before RunPage, which returns only when the page has closed. The fixture refills
// the global variable names before each test, since renaming changes them in place.
const int kVarCount = 5;

int ComboCount(HWND page, int id)
{
    return (int)SendDlgItemMessageA(page, id, CB_GETCOUNT, 0, 0);
}

class ArrangePageTest : public CmdEditTest {
protected:
    void SetUp() override
    {
        CmdEditTest::SetUp();
        BuildCmdParamTables();
        // Five entries, 0 to 4, of which only 1 and 2 get names; the stage list names only 1. The
        // tests rely on these gaps.
        GValInfo.Reset(kVarCount);
        GValInfo[1].m_strName = "所持金";
        GValInfo[2].m_strName = "鍵";
        Stage.m_vVarName.Reset(kVarCount);
        Stage.m_vVarName[1].m_strName = "スイッチ";
        StageEditState.m_bStageModified = 0;
    }
};

// Null while no input box is open, so it serves both as a window finder and as a test that nothing
// was asked.
HWND StringInput()
{
    return InputStrDlg ? InputStrDlg->m_hWnd : nullptr;
}

// act only edits; the loop then presses the button. ok selects that button and is also the result
// expected from RunPage, and with 0 the expected list is not looked at.
struct cArrangeCase {
    const char* name;
    int kind;
    int isNew;
    std::vector<int32_t> params;  // of an existing command
    std::function<void(HWND)> act;
    int ok;
    std::vector<int32_t> expected;
};

TEST_F(ArrangePageTest, PagesWriteTheirDefaultsAndFields)
{
    const std::vector<cArrangeCase> cases = {
        {"new arrange", kCmdArrange, 1, {}, [](HWND page) {
             // With an empty list the page shows its own defaults, and OK stores them as kind 2,
             // item 0, operation 0, source 0 and variable 1.
             EXPECT_EQ("直線移動", ItemText(page, IDC_ARRANGE_KIND));
             EXPECT_EQ("目標X(bl)", ItemText(page, IDC_ARRANGE_ITEM));
             EXPECT_EQ("＝", ItemText(page, IDC_ARRANGE_OP));
             EXPECT_EQ("コモン変数", ItemText(page, IDC_ARRANGE_SOURCE));
             EXPECT_EQ("001 所持金", ItemText(page, IDC_ARRANGE_VAR));
             EXPECT_EQ(39, ComboCount(page, IDC_ARRANGE_KIND));
         }, 1, {2, 0, 0, 0, 1}},
        {"new arrange, cancelled", kCmdArrange, 1, {}, [](HWND) {}, 0, {}},
        {"arrange edited", kCmdArrange, 0, {2, 0, 0, 0, 1}, [](HWND page) {
             // The rows start at kind 1, so a kind sits at row kind - 1, while the kind itself is
             // stored. Variables are shifted likewise: row 3 below is stored as 4. Item, operation
             // and source are stored as their row.
             SelectItem(page, IDC_ARRANGE_KIND, kCmdScreenColor - 1);
             EXPECT_EQ(4, ComboCount(page, IDC_ARRANGE_ITEM));
             SelectItem(page, IDC_ARRANGE_ITEM, 3);
             EXPECT_EQ("%", ItemText(page, IDC_ARRANGE_ITEM));
             SelectItem(page, IDC_ARRANGE_OP, 6);
             SelectItem(page, IDC_ARRANGE_SOURCE, 1);
             SelectItem(page, IDC_ARRANGE_VAR, 3);
         }, 1, {kCmdScreenColor, 3, 6, 1, 4}},
        {"arrange of a chara variable", kCmdArrange, 0, {kCmdShot, 1, 2, 2, 8}, [](HWND page) {
             EXPECT_EQ("8 キャラ変数-8", ItemText(page, IDC_ARRANGE_VAR));
             // This source has eight variables of its own, whatever the size of the name lists: 8
             // is the last row, and row 2 is stored as 3.
             EXPECT_EQ(8, ComboCount(page, IDC_ARRANGE_VAR));
             SelectItem(page, IDC_ARRANGE_VAR, 2);
         }, 1, {kCmdShot, 1, 2, 2, 3}},
        {"arrange cancelled", kCmdArrange, 0, {2, 3, 1, 0, 2}, [](HWND page) {
             SelectItem(page, IDC_ARRANGE_OP, 4);
         }, 0, {}},
        {"new loop", kCmdLoop, 1, {}, [](HWND page) {
             // The page shows 1 command and 2 rounds, but the count is stored first, hence {2, 1}.
             EXPECT_EQ("1", ItemText(page, IDC_LOOP_COMMANDS));
             EXPECT_EQ("2", ItemText(page, IDC_LOOP_COUNT));
         }, 1, {2, 1}},
        {"loop held in its ranges", kCmdLoop, 0, {2, 1}, [](HWND page) {
             // Both numbers lie above their limits: 1200 commands are held at 999 and a count of
             // 150 at 99.
             TypeText(page, IDC_LOOP_COMMANDS, "1200");
             TypeText(page, IDC_LOOP_COUNT, "150");
         }, 1, {99, 999}},
        {"loop edited", kCmdLoop, 0, {2, 1}, [](HWND page) {
             TypeText(page, IDC_LOOP_COMMANDS, "12");
             TypeText(page, IDC_LOOP_COUNT, "5");
         }, 1, {5, 12}},
        {"loop cancelled", kCmdLoop, 0, {4, 3}, [](HWND page) {
             TypeText(page, IDC_LOOP_COUNT, "9");
         }, 0, {}},
    };
    for (const cArrangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)test.kind;
        // Gives the time a value to lose: an edited command has to keep 5, while a new one ends
        // with 0 and the parallel flag set.
        cmd.m_sTime = 5;
        for (int32_t p : test.params) cmd.m_vParam.push_back(p);
        // Taken once the command is complete, so that Cancel is checked against every field that
        // the comparison covers.
        const cEdCommand before = cmd;
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND page) {
            test.act(page);
            PostClick(page, test.ok ? IDC_OK : IDC_CANCEL);
        });
        EXPECT_EQ(test.ok, RunPage(test.kind, cmd, test.isNew));
        if (!test.ok) {
            EXPECT_TRUE(cmd == before);
            continue;
        }
        EXPECT_EQ(test.expected, std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
        EXPECT_EQ(test.isNew ? 0 : 5, cmd.m_sTime);
        EXPECT_EQ(test.isNew ? 1 : 0, cmd.m_bParallel);
    }
}

// The variable list and the rename button follow the source; a kind without arrangeable
// items shows "×　非対応" and disables the rest, and OK still stores all five values.
TEST_F(ArrangePageTest, ListsAndControlsFollowTheKindAndTheSource)
{
    cEdCommand cmd;
    cmd.m_cKind = kCmdArrange;
    cmd.m_vParam = {kCmdMoveStraight, 2, 1, 0, 2};
    cDialogScript script;
    script.Add([] { return PageOf(IDD_CMD_ARRANGE); }, [&](HWND page) {
        // Entry 0 is not offered, so five entries make four rows.
        EXPECT_EQ(kVarCount - 1, ComboCount(page, IDC_ARRANGE_VAR));
        EXPECT_TRUE(ItemEnabled(page, IDC_ARRANGE_RENAME));
        // Changing the source keeps the variable's number: 2 stays chosen through all three lists,
        // and only the text changes.
        SelectItem(page, IDC_ARRANGE_SOURCE, 2);
        EXPECT_EQ(8, ComboCount(page, IDC_ARRANGE_VAR));
        EXPECT_EQ("2 キャラ変数-2", ItemText(page, IDC_ARRANGE_VAR));
        EXPECT_FALSE(ItemEnabled(page, IDC_ARRANGE_RENAME));
        SelectItem(page, IDC_ARRANGE_SOURCE, 1);
        // Stage variable 2 has no name, so only its number and the blank are shown.
        EXPECT_EQ("002 ", ItemText(page, IDC_ARRANGE_VAR));
        EXPECT_TRUE(ItemEnabled(page, IDC_ARRANGE_RENAME));
        SelectItem(page, IDC_ARRANGE_SOURCE, 0);
        EXPECT_EQ("002 鍵", ItemText(page, IDC_ARRANGE_VAR));
        // "ウエイト" has nothing to arrange.
        SelectItem(page, IDC_ARRANGE_KIND, kCmdWait - 1);
        EXPECT_EQ(1, ComboCount(page, IDC_ARRANGE_ITEM));
        EXPECT_EQ("×　非対応", ItemText(page, IDC_ARRANGE_ITEM));
        for (int id : {IDC_ARRANGE_OP, IDC_ARRANGE_SOURCE, IDC_ARRANGE_VAR, IDC_ARRANGE_RENAME})
            EXPECT_FALSE(ItemEnabled(page, id)) << id;
        // The kind has to stay usable, or there would be no way back from such a kind.
        EXPECT_TRUE(ItemEnabled(page, IDC_ARRANGE_KIND));
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunPage(kCmdArrange, cmd, 0));
    // The item drops from 2 to 0, the only row left, while operation, source and variable keep
    // their values although their controls are disabled.
    EXPECT_EQ((std::vector<int32_t>{kCmdWait, 0, 1, 0, 2}),
              std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
}

// "_" renames the shown common or stage variable and the list shows the new name at once;
// nothing is written to the names' file, a stage name marks the stage modified.
TEST_F(ArrangePageTest, RenameChangesTheShownVariableAndSavesNothing)
{
    cTempFolder folder;
    // Without this folder a save would fail anyway, and the missing file would prove nothing.
    CreateDirectoryA("data", nullptr);
    const std::string file = folder.File("data\\GValInfo.dat");
    struct cCase {
        const char* name;
        int source;
    };
    const cCase cases[] = {{"common", 0}, {"stage", 1}};
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        StageEditState.m_bStageModified = 0;
        // The prompts add up over both rounds, so the count is compared with the one at the start
        // of the round.
        size_t seen = m_Prompts.Seen().size();
        cEdCommand cmd;
        cmd.m_cKind = kCmdArrange;
        cmd.m_vParam = {kCmdMoveStraight, 0, 0, test.source, 3};
        cDialogScript script;
        script.Add([] { return PageOf(IDD_CMD_ARRANGE); },
                   [&](HWND page) { PostClick(page, IDC_ARRANGE_RENAME); });
        script.Add(StringInput, [&](HWND input) {
            EXPECT_EQ("変数名の入力", WindowText(input));
            TypeText(input, IDC_INPUT_EDIT, "扉");
            PostClick(input, IDC_OK);
        });
        // The page still exists behind the input box, so it is held back until the box has gone;
        // otherwise this step could run before the rename.
        script.Add([] { return StringInput() ? nullptr : PageOf(IDD_CMD_ARRANGE); },
                   [&](HWND page) {
                       EXPECT_EQ("003 扉", ItemText(page, IDC_ARRANGE_VAR));
                       // The page is cancelled on purpose: the new name has to remain although the
                       // command is not written.
                       PostClick(page, IDC_CANCEL);
                   });
        EXPECT_EQ(0, RunPage(kCmdArrange, cmd, 0));
        const cVec<cEdVarName>& names = test.source == 0 ? GValInfo : Stage.m_vVarName;
        EXPECT_EQ("扉", names[3].m_strName);
        EXPECT_FALSE(FileExists(file));
        // The source number doubles as the expected flag: 0 for a common name, 1 for a stage name.
        EXPECT_EQ(test.source, StageEditState.m_bStageModified);
        EXPECT_EQ(seen, m_Prompts.Seen().size());
    }
}

// With no variable shown the button asks nothing and changes nothing.
TEST_F(ArrangePageTest, RenameWithoutAVariableAsksNothing)
{
    GValInfo.Reset(1);  // no common variable beyond entry 0: the list is empty
    cEdCommand cmd;
    cmd.m_cKind = kCmdArrange;
    cmd.m_vParam = {kCmdMoveStraight, 0, 0, 0, 1};
    bool asked = false;
    cDialogScript script;
    script.Add([] { return PageOf(IDD_CMD_ARRANGE); }, [&](HWND page) {
        EXPECT_EQ(0, ComboCount(page, IDC_ARRANGE_VAR));
        // Sent rather than posted, so that the button's handler has finished when the next line
        // looks for an input box.
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_ARRANGE_RENAME, BN_CLICKED),
                     (LPARAM)GetDlgItem(page, IDC_ARRANGE_RENAME));
        asked = StringInput() != nullptr;
        PostClick(page, IDC_OK);
    });
    // OK is still accepted with an empty variable list.
    EXPECT_EQ(1, RunPage(kCmdArrange, cmd, 0));
    EXPECT_FALSE(asked);
    EXPECT_EQ(nullptr, InputStrDlg);
}

}  // namespace
