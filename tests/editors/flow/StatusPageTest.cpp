// The status operation, state switch, vanish and item-taking pages over their real templates:
// every field written and read back, the lists and ranges that follow the choices, the note
// of the item page, and the variable renames of the status page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PageFields.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/ProjectLoad.h"
#include "editors/flow/CondEditContext.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/InputIds.h"
#include "tests/support/TempFolder.h"
#include "ui/InputDlg.h"

namespace {

// Used to see a list grow or shrink when another choice fills it anew.
int ComboCount(HWND page, int id)
{
    return (int)SendDlgItemMessageA(page, id, CB_GETCOUNT, 0, 0);
}

// Reads any line of a list without selecting it, so the page is not disturbed. CB_GETLBTEXT is
// given no buffer size, so an entry has to fit in 255 bytes; a line that does not exist leaves the
// text empty.
std::string ComboText(HWND page, int id, int line)
{
    char text[256] = "";
    SendDlgItemMessageA(page, id, CB_GETLBTEXT, (WPARAM)line, (LPARAM)text);
    return text;
}

// Sends the field lists of the four pages through WriteAndReadBack. The status page takes several
// lists because the kind chosen on either side decides which of its fields are in use.
TEST_F(PageFieldTest, StatusPagesWriteAndReadBackEveryField)
{
    struct cPage {
        const char* name;
        int kind;
        std::vector<cPageField> fields;
    };
    const std::vector<cPage> pages = {
        {"HP of target 1 by a constant", kCmdStatus,
         {{IDC_STC_LEFT_OWNER, nullptr, 1, ParamOf(3), 1},
          {IDC_STC_LEFT_STATUS, nullptr, 1, ParamOf(4), 1},
          {IDC_STC_OP, nullptr, 3, ParamOf(5), 3},
          {IDC_STC_CONST, "-5", 0, ParamOf(7), -5},
          {IDC_STC_BAR, nullptr, 0, ParamOf(16), 0},
          {IDC_STC_NOT_INVINCIBLE, nullptr, 1, ParamOf(17), 1},
          {IDC_STC_CALC, nullptr, 2, ParamOf(15), 2}}},
        {"a stage variable by a random number", kCmdStatus,
         {{IDC_STC_LEFT_KIND, nullptr, 1, ParamOf(0), 1},
          {IDC_STC_LEFT_SCOPE, nullptr, 1, ParamOf(1), 1},
          {IDC_STC_LEFT_VAR, nullptr, 1, ParamOf(2), 2},
          {IDC_STC_RIGHT_KIND, nullptr, 1, ParamOf(6), 1},
          {IDC_STC_RAND_MIN, "-3", 0, ParamOf(8), -3},
          {IDC_STC_RAND_MAX, "1000000", 0, ParamOf(9), 999999}}},
        {"sight in percent of the system's lives", kCmdStatus,
         {{IDC_STC_LEFT_STATUS, nullptr, 8, ParamOf(4), 8},
          {IDC_STC_PERCENT, nullptr, 1, ParamOf(14), 1},
          {IDC_STC_RIGHT_KIND, nullptr, 2, ParamOf(6), 2},
          {IDC_STC_RIGHT_OWNER, nullptr, 5, ParamOf(12), 5},
          {IDC_STC_RIGHT_STATUS, nullptr, 4, ParamOf(13), 4}}},
        {"by a common variable", kCmdStatus,
         {{IDC_STC_RIGHT_KIND, nullptr, 3, ParamOf(6), 3},
          {IDC_STC_RIGHT_SCOPE, nullptr, 0, ParamOf(10), 0},
          {IDC_STC_RIGHT_VAR, nullptr, 4, ParamOf(11), 5}}},
        {"a scroll of the system", kCmdStatus2,
         {{IDC_ST2_OWNER, nullptr, 5, ParamOf(0), 5},
          {IDC_ST2_STATE, nullptr, 1, ParamOf(1), 1},
          {IDC_ST2_VALUE, nullptr, 1, ParamOf(2), 1}}},
        {"target 2 grows", kCmdStatus2,
         {{IDC_ST2_OWNER, nullptr, 2, ParamOf(0), 2},
          {IDC_ST2_STATE, nullptr, 5, ParamOf(1), 5},
          {IDC_ST2_VALUE, nullptr, 9, ParamOf(2), 10}}},
        {"shots of a group", kCmdVanish,
         {{IDC_VANISH_WHAT, nullptr, 1, ParamOf(0), 1},
          {IDC_VANISH_RANGE, nullptr, 1, ParamOf(2), 1},
          {IDC_VANISH_GROUP, "9", 0, ParamOf(1), 7}}},
        {"children", kCmdVanish, {{IDC_VANISH_WHAT, nullptr, 5, ParamOf(0), 5}}},
        {"an item of the stage palette", kCmdGetItem,
         {{IDC_GET_PALETTE, nullptr, 1, ParamOf(0), 1},
          {IDC_GET_ITEM, nullptr, 0, ParamOf(1), 1}}},
        {"an item of the common palette", kCmdGetItem,
         {{IDC_GET_ITEM, nullptr, 1, ParamOf(1), 2}}},
    };
    for (const cPage& test : pages) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd = BlankCommand(test.kind);
        // Item numbers start at 1, so the command is given the first item to open on instead of a
        // number that no line of the list stands for.
        if (test.kind == kCmdGetItem) cmd.m_vParam[1] = 1;
        WriteAndReadBack(test.kind, cmd, test.fields);
    }
}

// Checks that one choice reshapes the controls after it: which are enabled, what their lists
// contain and which values remain possible.
TEST_F(PageFieldTest, StatusPagesFollowTheirChoices)
{
    auto none = [](cEdCommand&) {};
    auto nothing = [](HWND) {};
    // Each row changes a blank command, acts on the page, and names the enabled and disabled
    // controls, with a last look at list contents where those change too.
    const std::vector<cPageRule> cases = {
        {"the system's statuses", kCmdStatus, none,
         [](HWND page) { SelectItem(page, IDC_STC_LEFT_OWNER, 5); }, {IDC_STC_LEFT_STATUS},
         {IDC_STC_LEFT_VAR, IDC_STC_LEFT_RENAME, IDC_STC_NOT_INVINCIBLE},
         [](HWND page) {
             // The system has a list of its own with five statuses, and the page must land on its
             // first line instead of keeping the character's choice.
             EXPECT_EQ(5, ComboCount(page, IDC_STC_LEFT_STATUS));
             EXPECT_EQ("時間", ItemText(page, IDC_STC_LEFT_STATUS));
         }},
        {"HP of target 1", kCmdStatus, none,
         [](HWND page) {
             // The owner is chosen before the status, since the owner decides which statuses are
             // listed.
             SelectItem(page, IDC_STC_LEFT_OWNER, 1);
             SelectItem(page, IDC_STC_LEFT_STATUS, 1);
         },
         {IDC_STC_CALC, IDC_STC_BAR, IDC_STC_NOT_INVINCIBLE}, {IDC_STC_PERCENT, IDC_STC_LEFT_VAR},
         nullptr},
        {"chara ID allows no percent", kCmdStatus, none,
         [](HWND page) {
             // Passes through HP first, which opens the calculation and the bar, so the move to
             // the chara ID has to close them again.
             SelectItem(page, IDC_STC_LEFT_STATUS, 1);
             SelectItem(page, IDC_STC_LEFT_STATUS, 5);
         },
         {}, {IDC_STC_CALC, IDC_STC_BAR, IDC_STC_PERCENT}, nullptr},
        {"max HP allows percent", kCmdStatus, none,
         [](HWND page) { SelectItem(page, IDC_STC_LEFT_STATUS, 3); }, {IDC_STC_PERCENT},
         {IDC_STC_CALC, IDC_STC_BAR}, nullptr},
        {"a typed constant is held to the range of Z", kCmdStatus, none,
         [](HWND page) {
             // 100 is typed while the first status is chosen. Moving to Z, which runs from -8 to
             // 8, must pull the number on the page down to 8 at once.
             TypeText(page, IDC_STC_CONST, "100");
             SelectItem(page, IDC_STC_LEFT_STATUS, 6);
         },
         {IDC_STC_CONST}, {IDC_STC_RAND_MIN, IDC_STC_RAND_MAX, IDC_STC_RIGHT_OWNER},
         [](HWND page) { EXPECT_EQ("8", ItemText(page, IDC_STC_CONST)); }},
        {"a variable on the left", kCmdStatus,
         [](cEdCommand& c) {
             // Kind 1, scope 1 and number 2 make the left side stage variable 2. Nothing is
             // clicked, so the name shown must come from the stored values.
             c.m_vParam[0] = 1;
             c.m_vParam[1] = 1;
             c.m_vParam[2] = 2;
         },
         nothing, {IDC_STC_LEFT_SCOPE, IDC_STC_LEFT_VAR, IDC_STC_LEFT_RENAME},
         {IDC_STC_LEFT_OWNER, IDC_STC_LEFT_STATUS, IDC_STC_BAR, IDC_STC_CALC,
          IDC_STC_NOT_INVINCIBLE},
         [](HWND page) { EXPECT_EQ("002 鍵", ItemText(page, IDC_STC_LEFT_VAR)); }},
        {"a random number", kCmdStatus, none,
         [](HWND page) { SelectItem(page, IDC_STC_RIGHT_KIND, 1); },
         {IDC_STC_RAND_MIN, IDC_STC_RAND_MAX},
         {IDC_STC_CONST, IDC_STC_RIGHT_OWNER, IDC_STC_RIGHT_SCOPE, IDC_STC_RIGHT_VAR}, nullptr},
        {"a chara variable on the right", kCmdStatus, none,
         [](HWND page) { SelectItem(page, IDC_STC_RIGHT_KIND, 2); },
         {IDC_STC_RIGHT_OWNER, IDC_STC_RIGHT_STATUS, IDC_STC_RIGHT_VAR},
         {IDC_STC_CONST, IDC_STC_RIGHT_RENAME, IDC_STC_RIGHT_SCOPE},
         [](HWND page) { EXPECT_EQ("1 キャラ変数-1", ItemText(page, IDC_STC_RIGHT_VAR)); }},
        {"a variable on the right", kCmdStatus, [](cEdCommand& c) { c.m_vParam[11] = 1; },
         [](HWND page) { SelectItem(page, IDC_STC_RIGHT_KIND, 3); },
         {IDC_STC_RIGHT_SCOPE, IDC_STC_RIGHT_VAR, IDC_STC_RIGHT_RENAME},
         {IDC_STC_CONST, IDC_STC_RAND_MIN, IDC_STC_RIGHT_OWNER, IDC_STC_RIGHT_STATUS},
         [](HWND page) { EXPECT_EQ("001 所持金", ItemText(page, IDC_STC_RIGHT_VAR)); }},
        {"growth, then flying", kCmdStatus2,
         [](cEdCommand& c) {
             // State 5 has ten values stored from 1, so the stored 1 must show the first line and
             // not the second.
             c.m_vParam[1] = 5;
             c.m_vParam[2] = 1;
         },
         [](HWND page) {
             EXPECT_EQ(10, ComboCount(page, IDC_ST2_VALUE));
             EXPECT_EQ("しない", ItemText(page, IDC_ST2_VALUE));
             SelectItem(page, IDC_ST2_VALUE, 9);
             EXPECT_EQ("×100", ItemText(page, IDC_ST2_VALUE));
             SelectItem(page, IDC_ST2_STATE, 3);
         },
         {IDC_ST2_VALUE}, {},
         [](HWND page) {
             EXPECT_EQ(4, ComboCount(page, IDC_ST2_VALUE));
             EXPECT_EQ("OFF", ComboText(page, IDC_ST2_VALUE, 0));
         }},
        {"the system's scrolls", kCmdStatus2, none,
         [](HWND page) { SelectItem(page, IDC_ST2_OWNER, 5); }, {}, {},
         [](HWND page) {
             // The owner 5 cuts both lists: only two scroll states are left, each with two values.
             EXPECT_EQ(2, ComboCount(page, IDC_ST2_STATE));
             EXPECT_EQ("横スクロール", ItemText(page, IDC_ST2_STATE));
             EXPECT_EQ(2, ComboCount(page, IDC_ST2_VALUE));
         }},
        {"vanishing child shots", kCmdVanish, none,
         [](HWND page) { SelectItem(page, IDC_VANISH_WHAT, 3); }, {},
         {IDC_VANISH_RANGE, IDC_VANISH_GROUP}, nullptr},
        {"the stage palette's items", kCmdGetItem, [](cEdCommand& c) { c.m_vParam[1] = 2; },
         [](HWND page) {
             // The stored 2 selects the second item of the common palette. The stage palette has
             // only one item, so after the switch that number has no line and the page must show
             // the first item.
             EXPECT_EQ("002 剣", ItemText(page, IDC_GET_ITEM));
             SelectItem(page, IDC_GET_PALETTE, 1);
         },
         {}, {},
         [](HWND page) {
             EXPECT_EQ(1, ComboCount(page, IDC_GET_ITEM));
             EXPECT_EQ("001 扉の鍵", ItemText(page, IDC_GET_ITEM));
         }},
    };
    CheckRules(cases);
}

// The constant typed under one status is stored within the range of the status chosen after.
TEST_F(PageFieldTest, StatusPageStoresTheConstantInTheNewRange)
{
    cEdCommand cmd = BlankCommand(kCmdStatus);
    cDialogScript script;
    script.Add([] { return PageOf(IDD_CMD_STATUS); }, [](HWND page) {
        // The value is typed once and then meets two ranges. -100 fits the first, so it has to
        // survive that change unaltered; the second allows no less than -8, which is what OK must
        // store.
        TypeText(page, IDC_STC_CONST, "-100");
        SelectItem(page, IDC_STC_LEFT_STATUS, 7);  // "マーク番号", -121 to 119
        EXPECT_EQ("-100", ItemText(page, IDC_STC_CONST));
        SelectItem(page, IDC_STC_LEFT_STATUS, 6);  // "Z座標", -8 to 8
        PostClick(page, IDC_OK);
    });
    ASSERT_EQ(1, RunPage(kCmdStatus, cmd, 0));
    EXPECT_EQ(6, cmd.m_vParam[4]);
    EXPECT_EQ(-8, cmd.m_vParam[7]);
}

// The note on flows shows where the item is taken from a flow: a chara's, or those an item's
// flow change carries; a common palette entry names only the common palette.
TEST_F(PageFieldTest, ItemPageShowsItsNoteInFlowsAndItsPalettes)
{
    // One setting of the surrounding editor, and whether the note is visible and how many palettes
    // are offered under it.
    struct cCase {
        const char* name;
        int owner;  // whose conditions the open data window shows
        int mode;
        bool note;
        int palettes;
    };
    // The two settings act independently. The note follows the owner alone and appears only for
    // the chara; the number of palettes follows the mode alone and drops to 1 only for the common
    // palette.
    const cCase cases[] = {
        {"no data window", CondOwnerNone, kEditPlaced, false, 2},
        {"a chara's flow", CondOwnerChara, kEditStagePalette, true, 2},
        {"an item's effect", CondOwnerHero, kEditCommonPalette, false, 1},
        {"the flows of an item's flow change", CondOwnerChara, kEditCommonPalette, true, 1},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The owner and the mode are globals that the page reads as it opens, so both are set
        // before RunPage.
        SetCondOwner(test.owner);
        StageEditState.DataEditMode = test.mode;
        cEdCommand cmd = BlankCommand(kCmdGetItem);
        cDialogScript script;
        script.Add([] { return PageOf(IDD_CMD_GET_ITEM); }, [&](HWND page) {
            EXPECT_EQ(test.note, ItemVisible(page, IDC_GET_NOTE));
            EXPECT_EQ(test.palettes, ComboCount(page, IDC_GET_PALETTE));
            PostClick(page, IDC_CANCEL);
        });
        EXPECT_EQ(0, RunPage(kCmdGetItem, cmd, 0));
    }
    // Puts the owner back, so that later tests do not run as if a data window were still open.
    SetCondOwner(CondOwnerNone);
}

// A variable side renames the variable it shows; the page saves nothing (a stage name marks
// the stage modified); with no variable chosen nothing is asked and nothing changes.
TEST_F(PageFieldTest, StatusPageRenamesTheVariablesItShows)
{
    // The data folder is made so that a save would succeed. The missing file at the end then shows
    // that the page never tried, not that it failed.
    cTempFolder folder;
    CreateDirectoryA("data", nullptr);
    // One rename on one side. The kind line that means a variable differs between the sides, 1 on
    // the left and 3 on the right, so it is given along with the controls.
    struct cCase {
        const char* name;
        int scope;
        int kindId, kind, scopeId, varId, button;
        bool chosen;
    };
    const cCase cases[] = {
        {"left, common", 0, IDC_STC_LEFT_KIND, 1, IDC_STC_LEFT_SCOPE, IDC_STC_LEFT_VAR,
         IDC_STC_LEFT_RENAME, true},
        {"right, stage", 1, IDC_STC_RIGHT_KIND, 3, IDC_STC_RIGHT_SCOPE, IDC_STC_RIGHT_VAR,
         IDC_STC_RIGHT_RENAME, true},
        {"right, common, none chosen", 0, IDC_STC_RIGHT_KIND, 3, IDC_STC_RIGHT_SCOPE,
         IDC_STC_RIGHT_VAR, IDC_STC_RIGHT_RENAME, false},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        GValInfo.Reset(kVarNameCount);
        Stage.m_vVarName.Reset(kVarNameCount);
        StageEditState.m_bStageModified = 0;
        const size_t seen = m_Prompts.Seen().size();
        cEdCommand cmd = BlankCommand(kCmdStatus);
        cDialogScript script;
        script.Add([] { return PageOf(IDD_CMD_STATUS); }, [&](HWND page) {
            // The kind comes first because it enables the scope, and the scope before the variable
            // because it decides whose names are listed.
            SelectItem(page, test.kindId, test.kind);
            SelectItem(page, test.scopeId, test.scope);
            if (test.chosen) {
                SelectItem(page, test.varId, 2);
                PostClick(page, test.button);
                // The page is left open here, since the input box comes up over it; the third step
                // closes it once the name is in.
                return;
            }
            // Clears the selection without a change notification, so the button itself has to
            // notice that there is nothing to rename.
            SendDlgItemMessageA(page, test.varId, CB_SETCURSEL, (WPARAM)-1, 0);
            EXPECT_TRUE(ClickAsksNothing(page, test.button));
            PostClick(page, IDC_CANCEL);
        });
        if (test.chosen) {
            script.Add(StringInput, [&](HWND input) {
                TypeText(input, IDC_INPUT_EDIT, "扉");
                PostClick(input, IDC_OK);
            });
            // The page lies beneath the input box all along, so this step waits until the box has
            // gone before it looks at the new name.
            script.Add([] { return StringInput() ? nullptr : PageOf(IDD_CMD_STATUS); },
                       [&](HWND page) {
                           EXPECT_EQ("003 扉", ItemText(page, test.varId));
                           PostClick(page, IDC_CANCEL);
                       });
        }
        // Cancelling leaves the command alone but does not take the name back, as the checks below
        // show.
        EXPECT_EQ(0, RunPage(kCmdStatus, cmd, 0));
        const cVec<cEdVarName>& names = test.scope == 0 ? GValInfo : Stage.m_vVarName;
        EXPECT_EQ(test.chosen ? "扉" : "", std::string(names[3].m_strName.GetStr()));
        // Every entry but the renamed one must still be empty, so a name stored under a
        // neighbouring number would be caught.
        for (int i = 0; i < names.Size(); i++) {
            if (i == 3 && test.chosen) continue;
            EXPECT_EQ("", std::string(names[(size_t)i].m_strName.GetStr())) << i;
        }
        // Only a stage name marks the stage as modified, and only when a name was really entered.
        EXPECT_EQ(test.scope == 1 && test.chosen ? 1 : 0, StageEditState.m_bStageModified);
        EXPECT_FALSE(FileExists(folder.File("data\\GValInfo.dat")));
        // The input box is driven by the script and is not counted here, so the number of recorded
        // prompts must not have moved.
        EXPECT_EQ(seen, m_Prompts.Seen().size());
    }
}

}  // namespace
