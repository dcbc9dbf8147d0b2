// The block, chara and item summon pages over their real templates: the defaults of a new
// summon, the fields written back, the enabling rules, the formation rows and the palette
// entry list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CmdEditFixture.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"

namespace {

// Drives the block, chara and item summon pages through a scripted dialog and checks both what the
// controls show and what ends up in the command. Each test builds or edits a cEdCommand, passes
// Run a callback that works the open page and posts OK or Cancel, then compares the command with
// what is expected. The pages read their lists from the global Database, CommonPalette, Stage and
// StageEditState, so the fixture fills these before a test and cuts them back afterwards. The
// common palettes get four entries and the stage ones two, which lets an index be valid in one
// palette and absent from the other.
class SummonPageTest : public CmdEditTest {
protected:
    // The base fixture is set up first and torn down last, so this class's data lives inside the
    // base's. Sound 1 must have a name because a new summon is expected to show "01 ポン".
    void SetUp() override
    {
        CmdEditTest::SetUp();
        Database.m_vSound.resize(2);
        Database.m_vSound[1].m_strName = "ポン";
        NamePalette(CommonPalette.m_vBlock, 4, "壁");
        NamePalette(Stage.m_vBlock, 2, "床");
        NamePalette(CommonPalette.m_vChara, 4, "敵");
        NamePalette(Stage.m_vChara, 2, "味方");
        NamePalette(CommonPalette.m_vItem, 4, "薬");
        NamePalette(Stage.m_vItem, 2, "鍵");
        // With the stage palette being edited, the pages offer both palettes. Tests that select
        // palette position 1 depend on this mode.
        StageEditState.DataEditMode = kEditStagePalette;
    }
    // These tables are globals shared with other tests, so the named entries and the edit mode
    // must not outlast this one. Resizing to 1 rather than clearing keeps entry 0, the slot that
    // the entry lists skip: they begin at "001".
    void TearDown() override
    {
        StageEditState.DataEditMode = 0;
        CommonPalette.m_vBlock.resize(1);
        CommonPalette.m_vChara.resize(1);
        CommonPalette.m_vItem.resize(1);
        Stage.m_vBlock.resize(1);
        Stage.m_vChara.resize(1);
        Stage.m_vItem.resize(1);
        CmdEditTest::TearDown();
    }
    // Builds an existing command, as opposed to the bare one used for a new summon. Entry 1 exists
    // in both palettes of each kind, so the page opens on a valid choice; time 5 differs from the
    // new summon's default of 1.
    static cEdCommand SummonCommand(int kind)
    {
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)kind;
        cmd.m_sTime = 5;
        CreateShared(cmd.m_pShot);
        cmd.m_pShot.Get()->m_sSummon = 1;
        return cmd;
    }
    // The script has to be registered before RunPage, since the callback acts while the page is
    // open. The result is 1 when the page closes by OK and 0 by Cancel, which the tests use as
    // their first check. The kind serves both as the index of the template to wait for and as the
    // page to run.
    int Run(int kind, cEdCommand& cmd, int isNew, const std::function<void(HWND)>& act)
    {
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[kind]); }, act);
        return RunPage(kind, cmd, isNew);
    }
};

TEST_F(SummonPageTest, ANewSummonOpensWithTheDefaultsOfItsKind)
{
    // The check callback looks at the controls that only this kind has while the page is open; the
    // after callback looks at the shot once OK has stored it. What all three kinds share is tested
    // in the loop below.
    struct cCase {
        int kind;
        const char* entry;
        std::function<void(HWND)> check;
        std::function<void(const cEdShot&)> after;
    };
    const std::vector<cCase> cases = {
        {kCmdSummonBlock, "001 壁1",
         [](HWND page) {
             EXPECT_EQ("ブロックを召喚", ItemText(page, IDC_SUMMON_BLOCK_MODE));
             EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_SUMMON_FAIL_HERO));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SUMMON_FAIL_ENEMY));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SHOT_MIRROR_X));
         },
         [](const cEdShot& s) {
             EXPECT_EQ(1, s.m_bFailOnEnemy);
             EXPECT_EQ(0, s.m_bFailOnHero);
         }},
        {kCmdSummonChara, "001 敵1",
         [](HWND page) {
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SHOT_LIFE_ON));
             EXPECT_EQ("100", ItemText(page, IDC_SHOT_LIFE));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SUMMON_NO_SCORE));
             EXPECT_EQ("パレットの設定に準ずる", ItemText(page, IDC_SUMMON_FORCE_MODE));
             // The faction edit is closed because the mode shown takes the faction from the
             // palette, and the flow id is closed until the attack box is checked. The rule cases
             // further down open both.
             EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_FORCE));
             EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_FLOW_ID));
         },
         [](const cEdShot& s) {
             EXPECT_EQ(1, s.m_bNoScore);
             // The life switch and the life value are stored in m_bRange and m_sRange, so the
             // checked box and "100" on the page come back here as 1 and 100.
             EXPECT_EQ(1, s.m_bRange);
             EXPECT_EQ(100, s.m_sRange);
         }},
        {kCmdSummonItem, "001 薬1",
         [](HWND page) {
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SHOT_LIFE_ON));
             EXPECT_EQ("100", ItemText(page, IDC_SHOT_LIFE));
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SHOT_MIRROR_X));
         },
         // The score switch is set though the page does not show it.
         [](const cEdShot& s) {
             EXPECT_EQ(1, s.m_bNoScore);
             EXPECT_EQ(100, s.m_sRange);
         }},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.kind);
        // Only the kind is set, so the command has no shot prepared by the test, and the values
        // seen afterwards come from opening the page as new and pressing OK.
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)test.kind;
        ASSERT_EQ(1, Run(test.kind, cmd, 1, [&](HWND page) {
            EXPECT_EQ("コモンパレット", ItemText(page, IDC_SUMMON_PALETTE));
            EXPECT_EQ(test.entry, ItemText(page, IDC_SUMMON_ENTRY));
            EXPECT_EQ("直進A", ItemText(page, IDC_SHOT_FORMATION));
            EXPECT_EQ("間隔(hbl)", ItemText(page, IDC_SHOT_FORM_LABEL1));
            EXPECT_EQ("1", ItemText(page, IDC_CMD_TIME));
            EXPECT_EQ("01 歩き", ItemText(page, IDC_MOVE_ANIME));
            EXPECT_EQ("01 ポン", ItemText(page, IDC_CMD_SOUND));
            // The default formation, position 0, has nothing to aim, so both aim controls start
            // closed. Other tests must choose another formation before they can use them.
            EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_AIM_AT));
            EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_AIM_TARGET));
            test.check(page);
            PostClick(page, IDC_OK);
        }));
        // Stops the test here if OK left no shot, since the next line dereferences it.
        ASSERT_NE(nullptr, cmd.m_pShot.Get());
        const cEdShot& shot = *cmd.m_pShot.Get();
        EXPECT_EQ(1, cmd.m_sTime);
        EXPECT_EQ(1, cmd.m_sAnime);
        EXPECT_EQ(1, cmd.m_sSound);
        // Palette 0 is the common one. Summon indices count from 1, so the first line of the list,
        // "001", is stored as 1 and not as its position 0.
        EXPECT_EQ(0, shot.m_cSummonPalette);
        EXPECT_EQ(1, shot.m_sSummon);
        test.after(shot);
    }
}

// Every control of each page reaches its field on OK; Cancel gives the command back.
TEST_F(SummonPageTest, EveryControlIsWrittenOnOkAndNoneOnCancel)
{
    // For a check box, value is both the state to set and the field expected after OK. For the
    // other controls it is only the expected field, which may differ from the input: "700" typed
    // as the Y offset is stored as 640, and entry position 1 is stored as index 2.
    struct cField {
        int id;
        const char* text;  // typed; null: a check box set to value; "#n": combo position n
        std::function<int(const cEdCommand&)> read;
        int value;
    };
    auto s = [](const cEdCommand& c) -> const cEdShot& { return *c.m_pShot.Get(); };
    // The order matters, since the fields are set from top to bottom. The palette comes before the
    // entry because it refills the entry list. The formation comes before its parameter and the
    // aim controls because choosing it rewrites the parameters and opens the aim controls, which
    // formation 0 keeps closed.
    const std::vector<cField> shared = {
        {IDC_CMD_TIME, "30", [](const cEdCommand& c) { return c.m_sTime; }, 30},
        {IDC_CMD_PARALLEL, nullptr, [](const cEdCommand& c) { return c.m_bParallel; }, 1},
        {IDC_SUMMON_PALETTE, "#1", [&](const cEdCommand& c) { return s(c).m_cSummonPalette; }, 1},
        {IDC_SUMMON_ENTRY, "#1", [&](const cEdCommand& c) { return s(c).m_sSummon; }, 2},
        {IDC_SHOT_FORMATION, "#5", [&](const cEdCommand& c) { return s(c).m_cFormation; }, 5},
        {IDC_SHOT_FORM_PARAM1, "41", [&](const cEdCommand& c) { return s(c).m_sFormParam[0]; }, 40},
        {IDC_SHOT_COUNT, "3", [&](const cEdCommand& c) { return s(c).m_cCount; }, 3},
        {IDC_SHOT_DIR, "#2", [&](const cEdCommand& c) { return s(c).m_cDir; }, 2},
        {IDC_SHOT_AIM_AT, "#0", [&](const cEdCommand& c) { return s(c).m_cAimAt; }, 0},
        {IDC_SHOT_AIM_TARGET, "#3", [&](const cEdCommand& c) { return s(c).m_cAimTarget; }, 3},
        {IDC_SHOT_OFFSET_X, "-32", [&](const cEdCommand& c) { return s(c).m_sOffsetX; }, -32},
        {IDC_SHOT_MIRROR_X, nullptr, [&](const cEdCommand& c) { return s(c).m_bMirrorX; }, 0},
        {IDC_SHOT_OFFSET_Y, "700", [&](const cEdCommand& c) { return s(c).m_sOffsetY; }, 640},
        {IDC_SHOT_MIRROR_Y, nullptr, [&](const cEdCommand& c) { return s(c).m_bMirrorY; }, 1},
        {IDC_MOVE_ANIME, "#2", [](const cEdCommand& c) { return c.m_sAnime; }, 2},
        {IDC_CMD_SOUND_OFFSCREEN, nullptr, [](const cEdCommand& c) { return c.m_bMuteOffscreen; }, 0},
    };
    struct cPage {
        int kind;
        std::vector<cField> fields;
    };
    // Switches stand before the controls they open: life before its value, faction mode before the
    // faction, attack before the flow id. Some inputs go one past a limit to show that it holds:
    // faction "9" is stored as 8 and item life "0" as 1.
    const std::vector<cPage> pages = {
        {kCmdSummonBlock,
         {{IDC_SUMMON_BLOCK_MODE, "#2", [&](const cEdCommand& c) { return s(c).m_cBlockMode; }, 2},
          {IDC_SUMMON_FAIL_HERO, nullptr, [&](const cEdCommand& c) { return s(c).m_bFailOnHero; }, 1},
          {IDC_SUMMON_FAIL_ENEMY, nullptr, [&](const cEdCommand& c) { return s(c).m_bFailOnEnemy; },
           0}}},
        {kCmdSummonChara,
         {{IDC_SHOT_LIFE_ON, nullptr, [&](const cEdCommand& c) { return s(c).m_bRange; }, 1},
          {IDC_SHOT_LIFE, "9999", [&](const cEdCommand& c) { return s(c).m_sRange; }, 9999},
          {IDC_SUMMON_FORCE_MODE, "#2", [&](const cEdCommand& c) { return s(c).m_cSummonForce; }, 2},
          {IDC_SHOT_FORCE, "9", [&](const cEdCommand& c) { return s(c).m_cForce; }, 8},
          {IDC_SUMMON_REVERSE, nullptr, [&](const cEdCommand& c) { return s(c).m_bReverseFacing; }, 1},
          {IDC_SHOT_ATTACK, nullptr, [&](const cEdCommand& c) { return s(c).m_bAttack; }, 1},
          {IDC_SHOT_FLOW_ID, "#4", [&](const cEdCommand& c) { return s(c).m_cFlowId; }, 4},
          {IDC_SUMMON_NO_SCORE, nullptr, [&](const cEdCommand& c) { return s(c).m_bNoScore; }, 1}}},
        {kCmdSummonItem,
         {{IDC_SHOT_LIFE_ON, nullptr, [&](const cEdCommand& c) { return s(c).m_bRange; }, 1},
          {IDC_SHOT_LIFE, "0", [&](const cEdCommand& c) { return s(c).m_sRange; }, 1}}},
    };
    auto set = [](HWND page, const cField& field) {
        // Setting a closed control would prove nothing, so this is a failure. The assertion leaves
        // only this lambda, so the remaining fields are still set and the page is still closed by
        // the posted click.
        ASSERT_TRUE(ItemEnabled(page, field.id)) << field.id;
        if (!field.text)
            SetBox(page, field.id, field.value);
        else if (field.text[0] == '#')
            SelectItem(page, field.id, atoi(field.text + 1));
        else
            TypeText(page, field.id, field.text);
    };
    for (const cPage& test : pages) {
        // The loop variable is also the result expected from Run: 0 for the cancel pass, 1 for the
        // OK pass. Both passes make the same edits, so Cancel has real changes to drop.
        for (int ok = 0; ok < 2; ok++) {
            SCOPED_TRACE(testing::Message() << "kind " << test.kind << (ok ? " OK" : " cancel"));
            cEdCommand cmd = SummonCommand(test.kind);
            // Starts at 1 so that the 0 written by the off-screen sound box is a change and not
            // just the starting value.
            cmd.m_bMuteOffscreen = 1;
            const cEdCommand before = cmd;
            ASSERT_EQ(ok, Run(test.kind, cmd, 0, [&](HWND page) {
                for (const cField& field : shared) set(page, field);
                for (const cField& field : test.fields) set(page, field);
                PostClick(page, ok ? IDC_OK : IDC_CANCEL);
            }));
            if (!ok) {
                EXPECT_TRUE(cmd == before);
                continue;
            }
            // Fields are read only after all edits are done, so a later control that disturbed an
            // earlier one would show up here.
            for (const cField& field : shared) EXPECT_EQ(field.value, field.read(cmd)) << field.id;
            for (const cField& field : test.fields)
                EXPECT_EQ(field.value, field.read(cmd)) << field.id;
        }
    }
}

// One rule: setup changes the stored shot before the page opens, act works the open page, and the
// lists give the state expected afterwards. Texts pairs a control id with the text it must show.
// An empty list checks nothing.
struct cSummonRuleCase {
    const char* name;
    int kind;
    std::function<void(cEdShot&)> setup;
    std::function<void(HWND)> act;
    std::vector<int> enabled;
    std::vector<int> disabled;
    std::vector<std::pair<int, std::string>> texts;
};

// Many cases start from a stored state opposite to the one expected, so the result must come from
// the action. For example, block mode 1 is stored before mode 2 is chosen, which has to reopen the
// palette and entry controls.
TEST_F(SummonPageTest, ControlsFollowTheirChoices)
{
    auto none = [](cEdShot&) {};
    const std::vector<cSummonRuleCase> cases = {
        {"removing blocks names no entry", kCmdSummonBlock, none,
         [](HWND page) { SelectItem(page, IDC_SUMMON_BLOCK_MODE, 1); }, {},
         {IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_HERO, IDC_SUMMON_FAIL_ENEMY},
         {}},
        {"summon or remove names one", kCmdSummonBlock, [](cEdShot& s) { s.m_cBlockMode = 1; },
         [](HWND page) { SelectItem(page, IDC_SUMMON_BLOCK_MODE, 2); },
         {IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_HERO, IDC_SUMMON_FAIL_ENEMY},
         {}, {}},
        {"thunder blocks aim at the target whatever the object", kCmdSummonBlock, none,
         [](HWND page) {
             // For blocks, the target stays open with aim position 1. The chara case below makes
             // the same two choices and expects it closed, so the rule depends on the kind as well
             // as the formation.
             SelectItem(page, IDC_SHOT_FORMATION, 3);
             SelectItem(page, IDC_SHOT_AIM_AT, 1);
         },
         {IDC_SHOT_AIM_AT, IDC_SHOT_AIM_TARGET, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3}, {},
         {{IDC_SHOT_FORM_PARAM2, "1"}, {IDC_SHOT_FORM_LABEL3, "列の間隔(hbl)"}}},
        {"thunder charas aim only at the target object", kCmdSummonChara, none,
         [](HWND page) {
             SelectItem(page, IDC_SHOT_FORMATION, 3);
             // Checked before the aim object changes, so that the closed target at the end is
             // known to come from choosing position 1 and not from the formation.
             EXPECT_TRUE(ItemEnabled(page, IDC_SHOT_AIM_TARGET));
             SelectItem(page, IDC_SHOT_AIM_AT, 1);
         },
         {IDC_SHOT_AIM_AT}, {IDC_SHOT_AIM_TARGET}, {}},
        {"surround items aim at the target", kCmdSummonItem, none,
         [](HWND page) {
             SelectItem(page, IDC_SHOT_FORMATION, 5);
             SelectItem(page, IDC_SHOT_AIM_AT, 2);
         },
         {IDC_SHOT_AIM_AT, IDC_SHOT_AIM_TARGET, IDC_SHOT_FORM_PARAM1},
         {IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3}, {{IDC_SHOT_FORM_PARAM1, "6"}}},
        {"burst: nothing to aim, no parameter", kCmdSummonChara, [](cEdShot& s) { s.m_cFormation = 3; },
         [](HWND page) { SelectItem(page, IDC_SHOT_FORMATION, 4); }, {},
         {IDC_SHOT_AIM_AT, IDC_SHOT_AIM_TARGET, IDC_SHOT_FORM_PARAM1}, {}},
        {"opening keeps stored parameters", kCmdSummonItem,
         [](cEdShot& s) {
             // Choosing formation 3 on the page puts 1 in the second parameter, as the thunder
             // block case shows. Here the formation is already stored, so opening the page must
             // show 7 and 9 and not such defaults.
             s.m_cFormation = 3;
             s.m_sFormParam[0] = 7;
             s.m_sFormParam[1] = 9;
         },
         [](HWND) {}, {}, {}, {{IDC_SHOT_FORM_PARAM1, "7"}, {IDC_SHOT_FORM_PARAM2, "9"}}},
        {"chara switches on", kCmdSummonChara,
         [](cEdShot& s) { s.m_bRange = 0; },
         [](HWND page) {
             EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_LIFE));
             SetBox(page, IDC_SHOT_LIFE_ON, BST_CHECKED);
             SelectItem(page, IDC_SUMMON_FORCE_MODE, 2);
             SetBox(page, IDC_SHOT_ATTACK, BST_CHECKED);
         },
         {IDC_SHOT_LIFE, IDC_SHOT_FORCE, IDC_SHOT_FLOW_ID}, {}, {}},
        {"chara faction as the user's", kCmdSummonChara, [](cEdShot& s) { s.m_cSummonForce = 2; },
         [](HWND page) { SelectItem(page, IDC_SUMMON_FORCE_MODE, 1); }, {}, {IDC_SHOT_FORCE}, {}},
        {"item life off", kCmdSummonItem, [](cEdShot& s) { s.m_bRange = 1; },
         [](HWND page) { SetBox(page, IDC_SHOT_LIFE_ON, BST_UNCHECKED); }, {}, {IDC_SHOT_LIFE}, {}},
    };
    for (const cSummonRuleCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd = SummonCommand(test.kind);
        test.setup(*cmd.m_pShot.Get());
        const cEdCommand before = cmd;
        // Every case ends in Cancel, so the result is 0 and the command must equal its copy
        // however much the action changed on the page.
        EXPECT_EQ(0, Run(test.kind, cmd, 0, [&](HWND page) {
            test.act(page);
            for (int id : test.enabled) EXPECT_TRUE(ItemEnabled(page, id)) << id;
            for (int id : test.disabled) EXPECT_FALSE(ItemEnabled(page, id)) << id;
            for (const auto& text : test.texts)
                EXPECT_EQ(text.second, ItemText(page, text.first)) << text.first;
            PostClick(page, IDC_CANCEL);
        }));
        EXPECT_TRUE(cmd == before);
    }
}

// The entry list follows the palette chosen: the same index names the other palette's entry,
// and an index the palette lacks shows no name and stays until the user chooses. A common
// palette entry offers the common palette only.
TEST_F(SummonPageTest, TheEntryListFollowsThePalette)
{
    struct cCase {
        int kind;
        const char* common4;
        const char* stage2;
    };
    const cCase cases[] = {{kCmdSummonBlock, "004 壁4", "002 床2"},
                           {kCmdSummonChara, "004 敵4", "002 味方2"},
                           {kCmdSummonItem, "004 薬4", "002 鍵2"}};
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.kind);
        // Set again on each pass because the end of the loop body switches to the common palette
        // mode, in which the second palette could not be selected.
        StageEditState.DataEditMode = kEditStagePalette;
        cEdCommand cmd = SummonCommand(test.kind);
        // Index 4 is the last entry of the common palette and is beyond the two of the stage
        // palette, so switching palettes leaves it without a name.
        cmd.m_pShot.Get()->m_sSummon = 4;
        ASSERT_EQ(1, Run(test.kind, cmd, 0, [&](HWND page) {
            EXPECT_EQ(test.common4, ItemText(page, IDC_SUMMON_ENTRY));
            SelectItem(page, IDC_SUMMON_PALETTE, 1);
            EXPECT_EQ(-1, ItemChoice(page, IDC_SUMMON_ENTRY));
            EXPECT_EQ("", ItemText(page, IDC_SUMMON_ENTRY));
            PostClick(page, IDC_OK);
        }));
        EXPECT_EQ(1, cmd.m_pShot.Get()->m_cSummonPalette);
        EXPECT_EQ(4, cmd.m_pShot.Get()->m_sSummon);

        // The command still has palette 1 from the first run, so index 2 now opens as the stage
        // entry. Both palettes have this index, so it keeps a name when the palette changes.
        cmd.m_pShot.Get()->m_sSummon = 2;
        ASSERT_EQ(1, Run(test.kind, cmd, 0, [&](HWND page) {
            EXPECT_EQ(test.stage2, ItemText(page, IDC_SUMMON_ENTRY));
            SelectItem(page, IDC_SUMMON_PALETTE, 0);
            // Four lines show that the list was refilled from the common palette, since the stage
            // one gives two. Index 2 sits at position 1 because the list starts at index 1.
            EXPECT_EQ(4, (int)SendDlgItemMessageA(page, IDC_SUMMON_ENTRY, CB_GETCOUNT, 0, 0));
            EXPECT_EQ(1, ItemChoice(page, IDC_SUMMON_ENTRY));
            PostClick(page, IDC_OK);
        }));
        EXPECT_EQ(0, cmd.m_pShot.Get()->m_cSummonPalette);
        EXPECT_EQ(2, cmd.m_pShot.Get()->m_sSummon);

        // The command refers to palette 0 by now, so its stored choice is still on offer when the
        // palette list shrinks to one line.
        StageEditState.DataEditMode = kEditCommonPalette;
        EXPECT_EQ(0, Run(test.kind, cmd, 0, [&](HWND page) {
            EXPECT_EQ(1, (int)SendDlgItemMessageA(page, IDC_SUMMON_PALETTE, CB_GETCOUNT, 0, 0));
            EXPECT_EQ("コモンパレット", ItemText(page, IDC_SUMMON_PALETTE));
            PostClick(page, IDC_CANCEL);
        }));
    }
}

}  // namespace
