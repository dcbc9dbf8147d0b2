// The shot page over its real template: the defaults of a new shot, every field written back,
// the rows that follow the formation and the movement type, the enabling rules, the item
// left behind, the graphic preview and the chip picker's cells.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CmdEditFixture.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/GraphicSlots.h"
#include "editors/flow/DataPageHooks.h"
#include "editors/flow/DlgCmdShot.h"
#include "editors/flow/GraphicRange.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"

namespace {

// Drives the shot command page as a user would and compares its controls and the stored command
// with fixed expectations. SetUp names sounds, effects and both item palettes before a page opens,
// because the page's lists show that shared data; TearDown cuts the palettes back. The tests build
// a command, mostly with ShotCommand, and pass Run a function that acts on the open page and ends
// it with OK or Cancel, then check the command that comes back. The preview test calls RunPage
// itself and also borrows the shared page hooks and the shot graphic slot, giving both up at its
// end.
class ShotPageTest : public CmdEditTest {
protected:
    void SetUp() override
    {
        CmdEditTest::SetUp();
        // Names start at entry 1, which the page shows as "01 爆発"; entry 0 gets no name here.
        Database.m_vSound.resize(2);
        Database.m_vSound[1].m_strName = "爆発";
        Database.m_vEffect.resize(3);
        Database.m_vEffect[1].m_strName = "火花";
        Database.m_vEffect[2].m_strName = "煙";
        // Five common entries against two stage entries: item 4 exists only in the common palette,
        // which the test of the item left behind depends on.
        NamePalette(CommonPalette.m_vItem, 5, "共通");
        NamePalette(Stage.m_vItem, 2, "面");
        // In this mode the page offers both palettes; with kEditCommonPalette the palette list
        // drops to two entries and position 2 would not exist.
        StageEditState.DataEditMode = kEditStagePalette;
    }
    void TearDown() override
    {
        StageEditState.DataEditMode = 0;
        // The palettes and the mode are globals that outlive this fixture, so the named entries
        // are cut off again and only entry 0 remains.
        CommonPalette.m_vItem.resize(1);
        Stage.m_vItem.resize(1);
        CmdEditTest::TearDown();
    }

    static cEdCommand ShotCommand()
    {
        cEdCommand cmd;
        cmd.m_cKind = kCmdShot;
        cmd.m_sTime = 5;
        // The page's shot values live in this separate record, and the tests dereference m_pShot
        // before the page opens, so it has to exist by then.
        CreateShared(cmd.m_pShot);
        return cmd;
    }
    // Runs the page over cmd; act gets the page window and ends it.
    int Run(cEdCommand& cmd, int isNew, const std::function<void(HWND)>& act)
    {
        cDialogScript script;
        script.Add([] { return PageOf(IDD_CMD_SHOT); }, act);
        return RunPage(kCmdShot, cmd, isNew);
    }
};

cDlgCmdShot* ShotPage()
{
    // The cast is unchecked and holds only while the shot page is the open command page, so call
    // this from inside a running step.
    return static_cast<cDlgCmdShot*>(CmdPageDlg);
}

TEST_F(ShotPageTest, ANewShotOpensWithItsDefaultsAndOkKeepsThem)
{
    // Only the kind is set: opening with isNew 1 has to supply the defaults, and no shot record is
    // attached beforehand.
    cEdCommand cmd;
    cmd.m_cKind = kCmdShot;
    ASSERT_EQ(1, Run(cmd, 1, [](HWND page) {
        EXPECT_EQ("1", ItemText(page, IDC_SHOT_GRAPHIC));
        EXPECT_EQ("1", ItemText(page, IDC_CMD_TIME));
        EXPECT_EQ("直進A", ItemText(page, IDC_SHOT_FORMATION));
        // The default formation has one parameter, so only the first row has a label and an
        // enabled edit; rows 2 and 3 are blank and disabled.
        EXPECT_EQ("間隔(hbl)", ItemText(page, IDC_SHOT_FORM_LABEL1));
        EXPECT_TRUE(ItemEnabled(page, IDC_SHOT_FORM_PARAM1));
        for (int id : {IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3})
            EXPECT_EQ("", ItemText(page, id));
        for (int id : {IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3, IDC_SHOT_MOVE_PARAM1})
            EXPECT_FALSE(ItemEnabled(page, id)) << id;
        EXPECT_EQ("20", ItemText(page, IDC_SHOT_SPEED));
        EXPECT_EQ("1", ItemText(page, IDC_SHOT_POWER));
        EXPECT_EQ("3", ItemText(page, IDC_SHOT_Z));
        EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SHOT_PIERCE_BLOCK));
        EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_SHOT_PIERCE_CHARA));
        EXPECT_EQ("01 歩き", ItemText(page, IDC_MOVE_ANIME));
        EXPECT_EQ("01 爆発", ItemText(page, IDC_CMD_SOUND));
        EXPECT_EQ("01 火花", ItemText(page, IDC_SHOT_EFFECT));
        EXPECT_EQ("しない", ItemText(page, IDC_SHOT_SCALE));
        EXPECT_EQ("なし", ItemText(page, IDC_SHOT_ITEM_PALETTE));
        EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_ITEM));
        PostClick(page, IDC_OK);
    }));
    // OK must have attached a shot record; stopping here avoids dereferencing a null one.
    ASSERT_NE(nullptr, cmd.m_pShot.Get());
    const cEdShot& shot = *cmd.m_pShot.Get();
    EXPECT_EQ(1, shot.m_sGraphic);
    EXPECT_EQ(1, cmd.m_sTime);
    EXPECT_EQ(20, shot.m_sSpeed);
    EXPECT_EQ(1, shot.m_nPower);
    EXPECT_EQ(1, shot.m_bPierceBlock);
    EXPECT_EQ(3, shot.m_cZ);
    EXPECT_EQ(1, cmd.m_sAnime);
    EXPECT_EQ(1, cmd.m_sSound);
    EXPECT_EQ(1, shot.m_sEffect);
    // The stored scale is one above the list position: position 9 stores 10 in the next test, so 1
    // is position 0 here.
    EXPECT_EQ(1, shot.m_cScale);
    EXPECT_EQ(1, shot.m_bSameForce);
    EXPECT_EQ(1, shot.m_bMirrorTurn);
}

// Every control reaches its field on OK; Cancel gives the command back as it was.
TEST_F(ShotPageTest, EveryControlIsWrittenOnOkAndNoneOnCancel)
{
    // One control and the field it feeds. value is the stored result, which can differ from the
    // input: Z typed as 9 is stored as 7, and the item at position 1 is stored as 2.
    struct cField {
        int id;
        const char* text;  // typed; null: a check box set to value; "#n": combo position n
        std::function<int(const cEdCommand&)> read;
        int value;
    };
    // Returns a reference into the command's own record. The readers below capture this helper by
    // reference, so they are valid only within this test.
    auto s = [](const cEdCommand& c) -> const cEdShot& { return *c.m_pShot.Get(); };
    // The order matters, because a control must be enabled by the time it is reached: formation 3
    // enables its three parameters, clearing the same-force box enables the force, and item
    // palette 2 fills the item list. Choosing a formation also resets its parameters, so these are
    // typed after it. Limits show in the result: formation parameter 2 typed as 60 becomes 50, and
    // movement parameter 3 typed as 400 becomes 359.
    const std::vector<cField> fields = {
        {IDC_CMD_TIME, "40", [](const cEdCommand& c) { return c.m_sTime; }, 40},
        {IDC_CMD_TIME_ADD, "-7", [](const cEdCommand& c) { return c.m_sTimeAdd; }, -7},
        {IDC_CMD_PARALLEL, nullptr, [](const cEdCommand& c) { return c.m_bParallel; }, 1},
        {IDC_SHOT_GRAPHIC, "77", [&](const cEdCommand& c) { return s(c).m_sGraphic; }, 77},
        {IDC_SHOT_TRANSPARENT, nullptr, [&](const cEdCommand& c) { return s(c).m_bTransparent; }, 1},
        {IDC_SHOT_Z, "9", [&](const cEdCommand& c) { return s(c).m_cZ; }, 7},
        {IDC_SHOT_FORMATION, "#3", [&](const cEdCommand& c) { return s(c).m_cFormation; }, 3},
        {IDC_SHOT_FORM_PARAM1, "12", [&](const cEdCommand& c) { return s(c).m_sFormParam[0]; }, 12},
        {IDC_SHOT_FORM_PARAM2, "60", [&](const cEdCommand& c) { return s(c).m_sFormParam[1]; }, 50},
        {IDC_SHOT_FORM_PARAM3, "4", [&](const cEdCommand& c) { return s(c).m_sFormParam[2]; }, 4},
        {IDC_SHOT_COUNT, "30", [&](const cEdCommand& c) { return s(c).m_cCount; }, 30},
        {IDC_SHOT_CLONES, "20", [&](const cEdCommand& c) { return s(c).m_cClones; }, 20},
        {IDC_SHOT_DIR, "#12", [&](const cEdCommand& c) { return s(c).m_cDir; }, 12},
        {IDC_SHOT_AIM_AT, "#2", [&](const cEdCommand& c) { return s(c).m_cAimAt; }, 2},
        {IDC_SHOT_ANGLE, "-90", [&](const cEdCommand& c) { return s(c).m_sAngle; }, -90},
        {IDC_SHOT_ANGLE_ADD, "15", [&](const cEdCommand& c) { return s(c).m_sAngleAdd; }, 15},
        {IDC_SHOT_MIRROR_TURN, nullptr, [&](const cEdCommand& c) { return s(c).m_bMirrorTurn; }, 0},
        {IDC_SHOT_SPREAD, "45", [&](const cEdCommand& c) { return s(c).m_sSpread; }, 45},
        {IDC_SHOT_OFFSET_X, "-16", [&](const cEdCommand& c) { return s(c).m_sOffsetX; }, -16},
        {IDC_SHOT_OFFSET_X_ADD, "2", [&](const cEdCommand& c) { return s(c).m_sOffsetXAdd; }, 2},
        {IDC_SHOT_MIRROR_X, nullptr, [&](const cEdCommand& c) { return s(c).m_bMirrorX; }, 0},
        {IDC_SHOT_OFFSET_Y, "8", [&](const cEdCommand& c) { return s(c).m_sOffsetY; }, 8},
        {IDC_SHOT_OFFSET_Y_ADD, "-3", [&](const cEdCommand& c) { return s(c).m_sOffsetYAdd; }, -3},
        {IDC_SHOT_MIRROR_Y, nullptr, [&](const cEdCommand& c) { return s(c).m_bMirrorY; }, 1},
        {IDC_SHOT_SAME_FORCE, nullptr, [&](const cEdCommand& c) { return s(c).m_bSameForce; }, 0},
        {IDC_SHOT_FORCE, "6", [&](const cEdCommand& c) { return s(c).m_cForce; }, 6},
        {IDC_SHOT_SCALE, "#9", [&](const cEdCommand& c) { return s(c).m_cScale; }, 10},
        {IDC_SHOT_MOVE_TYPE, "#8", [&](const cEdCommand& c) { return s(c).m_cMoveType; }, 8},
        {IDC_SHOT_MOVE_PARAM1, "90", [&](const cEdCommand& c) { return s(c).m_sMoveParam[0]; }, 90},
        {IDC_SHOT_MOVE_PARAM2, "5", [&](const cEdCommand& c) { return s(c).m_sMoveParam[1]; }, 5},
        {IDC_SHOT_MOVE_PARAM3, "400", [&](const cEdCommand& c) { return s(c).m_sMoveParam[2]; }, 359},
        {IDC_SHOT_SCROLL_SYNC, nullptr, [&](const cEdCommand& c) { return s(c).m_bScrollSync; }, 1},
        {IDC_SHOT_SPEED, "-30", [&](const cEdCommand& c) { return s(c).m_sSpeed; }, -30},
        {IDC_SHOT_SPEED_ADD, "4", [&](const cEdCommand& c) { return s(c).m_sSpeedAdd; }, 4},
        {IDC_SHOT_ACCEL_ON, nullptr, [&](const cEdCommand& c) { return s(c).m_bAccel; }, 1},
        {IDC_SHOT_ACCEL, "-5", [&](const cEdCommand& c) { return s(c).m_sAccel; }, -5},
        {IDC_SHOT_ACCEL_ADD, "1", [&](const cEdCommand& c) { return s(c).m_sAccelAdd; }, 1},
        {IDC_SHOT_RANGE_ON, nullptr, [&](const cEdCommand& c) { return s(c).m_bRange; }, 1},
        {IDC_SHOT_RANGE, "64", [&](const cEdCommand& c) { return s(c).m_sRange; }, 64},
        {IDC_SHOT_RANGE_ADD, "-40", [&](const cEdCommand& c) { return s(c).m_sRangeAdd; }, -40},
        {IDC_SHOT_KEEP_AT_END, nullptr, [&](const cEdCommand& c) { return s(c).m_bKeepAtEnd; }, 1},
        {IDC_SHOT_LIFE_ON, nullptr, [&](const cEdCommand& c) { return s(c).m_bLife; }, 1},
        {IDC_SHOT_LIFE, "999", [&](const cEdCommand& c) { return s(c).m_sLife; }, 999},
        {IDC_SHOT_LIFE_ADD, "-99", [&](const cEdCommand& c) { return s(c).m_sLifeAdd; }, -99},
        {IDC_SHOT_BREAKS, nullptr, [&](const cEdCommand& c) { return s(c).m_bShotBreaks; }, 1},
        {IDC_SHOT_VANISH_VALUE, "9", [&](const cEdCommand& c) { return s(c).m_cVanishValue; }, 9},
        {IDC_SHOT_PIERCE_BLOCK, nullptr, [&](const cEdCommand& c) { return s(c).m_bPierceBlock; }, 1},
        {IDC_SHOT_PIERCE_CHARA, nullptr, [&](const cEdCommand& c) { return s(c).m_bPierceChara; }, 1},
        {IDC_SHOT_PIERCE_BLOCK_CHARA, nullptr,
         [&](const cEdCommand& c) { return s(c).m_bPierceBlockChara; }, 1},
        {IDC_SHOT_POWER, "-999999", [&](const cEdCommand& c) { return s(c).m_nPower; }, -999999},
        {IDC_SHOT_IMPACT, "-20", [&](const cEdCommand& c) { return s(c).m_cImpact; }, -20},
        {IDC_SHOT_EFFECT, "#2", [&](const cEdCommand& c) { return s(c).m_sEffect; }, 2},
        {IDC_SHOT_ATTACK, nullptr, [&](const cEdCommand& c) { return s(c).m_bAttack; }, 1},
        {IDC_SHOT_FLOW_ID, "#26", [&](const cEdCommand& c) { return s(c).m_cFlowId; }, 26},
        {IDC_SHOT_ITEM_PALETTE, "#2", [&](const cEdCommand& c) { return s(c).m_cItemPalette; }, 2},
        {IDC_SHOT_ITEM, "#1", [&](const cEdCommand& c) { return s(c).m_sItem; }, 2},
        {IDC_MOVE_ANIME, "#2", [](const cEdCommand& c) { return c.m_sAnime; }, 2},
        {IDC_CMD_SOUND, "#1", [](const cEdCommand& c) { return c.m_sSound; }, 1},
        {IDC_CMD_SOUND_OFFSCREEN, nullptr, [](const cEdCommand& c) { return c.m_bMuteOffscreen; }, 0},
    };
    auto setAll = [&](HWND page) {
        for (const cField& field : fields) {
            // A failed ASSERT leaves only this lambda, so the caller still posts the click that
            // ends the page.
            ASSERT_TRUE(ItemEnabled(page, field.id)) << field.id;
            if (!field.text)
                SetBox(page, field.id, field.value);
            else if (field.text[0] == '#')
                SelectItem(page, field.id, atoi(field.text + 1));
            else
                TypeText(page, field.id, field.text);
        }
    };
    // The loop number is both the choice of button and the result the page must return: 0 for
    // Cancel, 1 for OK.
    for (int ok = 0; ok < 2; ok++) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        cEdCommand cmd = ShotCommand();
        // Starts at 1, so the 0 expected after OK can only come from the page clearing it.
        cmd.m_bMuteOffscreen = 1;
        cEdShot& shot = *cmd.m_pShot.Get();
        shot.m_bMirrorY = 0;
        shot.m_cFormation = 0;
        const cEdCommand before = cmd;
        ASSERT_EQ(ok, Run(cmd, 0, [&](HWND page) {
            setAll(page);
            PostClick(page, ok ? IDC_OK : IDC_CANCEL);
        }));
        if (!ok) {
            EXPECT_TRUE(cmd == before);
            continue;
        }
        for (const cField& field : fields) EXPECT_EQ(field.value, field.read(cmd)) << field.id;
    }
}

// One rule case: the shot the page opens on, the user's actions, and the items expected
// enabled and disabled afterwards, with texts to compare.
struct cShotRuleCase {
    const char* name;
    // Changes the stored shot before the page opens, so it tests what opening does; act tests what
    // a user's change does.
    std::function<void(cEdShot&)> setup;
    std::function<void(HWND)> act;
    std::vector<int> enabled;
    std::vector<int> disabled;
    std::vector<std::pair<int, std::string>> texts;
};

TEST_F(ShotPageTest, RowsFollowTheFormationAndTheMovementType)
{
    auto none = [](cEdShot&) {};
    const std::vector<cShotRuleCase> cases = {
        {"spread resets parameter 1 to 30 within 0 to 180", none,
         [](HWND page) {
             // 500 is above what formation 2 accepts, and the edit must already read 180 while the
             // page is open, before any OK.
             SelectItem(page, IDC_SHOT_FORMATION, 2);
             TypeText(page, IDC_SHOT_FORM_PARAM1, "500");
         },
         {IDC_SHOT_FORM_PARAM1, IDC_SHOT_AIM_ANGLE, IDC_SHOT_ANGLE_OFFSET},
         {IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3, IDC_SHOT_AIM_AT, IDC_SHOT_AIM_TARGET},
         {{IDC_SHOT_FORM_LABEL1, "角度"}, {IDC_SHOT_FORM_PARAM1, "180"}}},
        {"spread then thunder: defaults 0, 1, 0, aim checked and fixed", none,
         [](HWND page) {
             // Passing through formation 2 first puts 30 in parameter 1, so the 0 expected
             // afterwards proves that choosing formation 3 replaced it and did not just leave an
             // untouched value.
             SelectItem(page, IDC_SHOT_FORMATION, 2);
             EXPECT_EQ("30", ItemText(page, IDC_SHOT_FORM_PARAM1));
             SelectItem(page, IDC_SHOT_FORMATION, 3);
             EXPECT_EQ(BST_CHECKED, ItemChecked(page, IDC_SHOT_AIM_ANGLE));
         },
         {IDC_SHOT_FORM_PARAM1, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3, IDC_SHOT_AIM_AT,
          IDC_SHOT_AIM_TARGET},
         {IDC_SHOT_AIM_ANGLE, IDC_SHOT_ANGLE_OFFSET},
         {{IDC_SHOT_FORM_PARAM1, "0"}, {IDC_SHOT_FORM_PARAM2, "1"}, {IDC_SHOT_FORM_PARAM3, "0"},
          {IDC_SHOT_FORM_LABEL2, "列の数"}, {IDC_SHOT_FORM_LABEL3, "列の間隔(hbl)"}}},
        {"thunder aims at the target only while the object is the target",
         [](cEdShot& s) { s.m_cFormation = 3; },
         [](HWND page) { SelectItem(page, IDC_SHOT_AIM_AT, 1); }, {IDC_SHOT_AIM_AT},
         {IDC_SHOT_AIM_TARGET}, {}},
        {"burst unchecks the aim and disables every row",
         [](cEdShot& s) { s.m_bAimAngle = 1; },
         [](HWND page) {
             // The shot opens with the aim set, so the cleared box is the work of choosing
             // formation 4.
             SelectItem(page, IDC_SHOT_FORMATION, 4);
             EXPECT_EQ(BST_UNCHECKED, ItemChecked(page, IDC_SHOT_AIM_ANGLE));
         },
         {},
         {IDC_SHOT_AIM_ANGLE, IDC_SHOT_AIM_TARGET, IDC_SHOT_ANGLE_OFFSET, IDC_SHOT_AIM_AT,
          IDC_SHOT_FORM_PARAM1, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3},
         {{IDC_SHOT_FORM_LABEL1, ""}}},
        {"opening keeps stored parameters",
         [](cEdShot& s) {
             // These differ from the defaults 0, 1, 0 that choosing formation 3 gives, so a page
             // that applied the defaults while opening would fail.
             s.m_cFormation = 3;
             s.m_sFormParam[0] = 5;
             s.m_sFormParam[1] = 3;
             s.m_sFormParam[2] = 2;
         },
         [](HWND) {}, {IDC_SHOT_FORM_PARAM3}, {},
         {{IDC_SHOT_FORM_PARAM1, "5"}, {IDC_SHOT_FORM_PARAM2, "3"}, {IDC_SHOT_FORM_PARAM3, "2"}}},
        {"straight B aims by the check box", none,
         [](HWND page) {
             SelectItem(page, IDC_SHOT_FORMATION, 1);
             SetBox(page, IDC_SHOT_AIM_ANGLE, BST_CHECKED);
         },
         {IDC_SHOT_AIM_ANGLE, IDC_SHOT_AIM_TARGET}, {IDC_SHOT_ANGLE_OFFSET, IDC_SHOT_AIM_AT}, {}},
        {"wave shows its three parameters with their defaults", none,
         [](HWND page) { SelectItem(page, IDC_SHOT_MOVE_TYPE, 8); },
         {IDC_SHOT_MOVE_PARAM1, IDC_SHOT_MOVE_PARAM2, IDC_SHOT_MOVE_PARAM3},
         {IDC_SHOT_MOVE_TARGET},
         {{IDC_SHOT_MOVE_LABEL1, "波の最大(hbl)"}, {IDC_SHOT_MOVE_LABEL2, "波の速度"},
          {IDC_SHOT_MOVE_LABEL3, "開始角度"}, {IDC_SHOT_MOVE_PARAM1, "4"},
          {IDC_SHOT_MOVE_PARAM2, "4"}, {IDC_SHOT_MOVE_PARAM3, "0"}}},
        {"aiming at the target enables the movement target", none,
         [](HWND page) { SelectItem(page, IDC_SHOT_MOVE_TYPE, 3); },
         {IDC_SHOT_MOVE_TARGET, IDC_SHOT_MOVE_PARAM1},
         {IDC_SHOT_MOVE_PARAM2, IDC_SHOT_MOVE_PARAM3}, {{IDC_SHOT_MOVE_LABEL1, "軌道変更(hbl)"}}},
        {"homing on the target: 0 and 999", none,
         [](HWND page) { SelectItem(page, IDC_SHOT_MOVE_TYPE, 6); },
         {IDC_SHOT_MOVE_TARGET, IDC_SHOT_MOVE_PARAM2}, {IDC_SHOT_MOVE_PARAM3},
         {{IDC_SHOT_MOVE_PARAM1, "0"}, {IDC_SHOT_MOVE_PARAM2, "999"}}},
        {"switches off", none, [](HWND) {},
         {IDC_SHOT_ITEM_PALETTE},
         {IDC_SHOT_FORCE, IDC_SHOT_ACCEL, IDC_SHOT_ACCEL_ADD, IDC_SHOT_RANGE, IDC_SHOT_RANGE_ADD,
          IDC_SHOT_KEEP_AT_END, IDC_SHOT_LIFE, IDC_SHOT_LIFE_ADD, IDC_SHOT_VANISH_VALUE,
          IDC_SHOT_FLOW_ID, IDC_SHOT_ITEM},
         {}},
        {"switches on",
         [](cEdShot& s) {
             // These four switches come from the stored shot and the three below from user
             // actions, so the case covers enabling both on opening and on a change. m_bSameForce
             // works the other way round: 0 enables the force edit.
             s.m_bSameForce = 0;
             s.m_bAccel = 1;
             s.m_bRange = 1;
             s.m_bLife = 1;
         },
         [](HWND page) {
             SetBox(page, IDC_SHOT_BREAKS, BST_CHECKED);
             SetBox(page, IDC_SHOT_ATTACK, BST_CHECKED);
             SelectItem(page, IDC_SHOT_ITEM_PALETTE, 1);
         },
         {IDC_SHOT_FORCE, IDC_SHOT_ACCEL, IDC_SHOT_ACCEL_ADD, IDC_SHOT_RANGE, IDC_SHOT_RANGE_ADD,
          IDC_SHOT_KEEP_AT_END, IDC_SHOT_LIFE, IDC_SHOT_LIFE_ADD, IDC_SHOT_VANISH_VALUE,
          IDC_SHOT_FLOW_ID, IDC_SHOT_ITEM},
         {}, {}},
    };
    for (const cShotRuleCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd = ShotCommand();
        test.setup(*cmd.m_pShot.Get());
        const cEdCommand before = cmd;
        // The page ends by Cancel, so the checks see its live state and the command must still
        // equal the one it opened on.
        EXPECT_EQ(0, Run(cmd, 0, [&](HWND page) {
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

// The item list follows the palette chosen; an index the new palette lacks shows no name and
// is kept until the user chooses one. A common palette entry offers no stage palette.
TEST_F(ShotPageTest, TheItemLeftBehindFollowsItsPalette)
{
    cEdCommand cmd = ShotCommand();
    // Item 4 exists in the common palette but not in the two-entry stage palette selected below.
    cmd.m_pShot.Get()->m_cItemPalette = 1;
    cmd.m_pShot.Get()->m_sItem = 4;
    ASSERT_EQ(1, Run(cmd, 0, [](HWND page) {
        EXPECT_EQ("004 共通4", ItemText(page, IDC_SHOT_ITEM));
        SelectItem(page, IDC_SHOT_ITEM_PALETTE, 2);
        // No selection, although two entries are offered: picking one of them unasked would
        // replace the stored number 4 on OK.
        EXPECT_EQ(-1, ItemChoice(page, IDC_SHOT_ITEM));
        EXPECT_EQ("", ItemText(page, IDC_SHOT_ITEM));
        EXPECT_EQ(2, (int)SendDlgItemMessageA(page, IDC_SHOT_ITEM, CB_GETCOUNT, 0, 0));
        PostClick(page, IDC_OK);
    }));
    EXPECT_EQ(2, cmd.m_pShot.Get()->m_cItemPalette);
    EXPECT_EQ(4, cmd.m_pShot.Get()->m_sItem);

    // Back in a palette that has it, the same number names that palette's entry.
    cmd.m_pShot.Get()->m_sItem = 2;
    ASSERT_EQ(1, Run(cmd, 0, [](HWND page) {
        EXPECT_EQ("002 面2", ItemText(page, IDC_SHOT_ITEM));
        SelectItem(page, IDC_SHOT_ITEM_PALETTE, 1);
        EXPECT_EQ("002 共通2", ItemText(page, IDC_SHOT_ITEM));
        // Position 0 means no palette: the item list is disabled, yet its number 2 survives OK.
        SelectItem(page, IDC_SHOT_ITEM_PALETTE, 0);
        EXPECT_FALSE(ItemEnabled(page, IDC_SHOT_ITEM));
        PostClick(page, IDC_OK);
    }));
    EXPECT_EQ(0, cmd.m_pShot.Get()->m_cItemPalette);
    EXPECT_EQ(2, cmd.m_pShot.Get()->m_sItem);

    // The mode is changed between runs, so the next page opens with it; TearDown resets it.
    StageEditState.DataEditMode = kEditCommonPalette;
    cmd.m_pShot.Get()->m_cItemPalette = 1;
    EXPECT_EQ(0, Run(cmd, 0, [](HWND page) {
        EXPECT_EQ(2, (int)SendDlgItemMessageA(page, IDC_SHOT_ITEM_PALETTE, CB_GETCOUNT, 0, 0));
        EXPECT_EQ("コモンパレット", ItemText(page, IDC_SHOT_ITEM_PALETTE));
        EXPECT_EQ("002 共通2", ItemText(page, IDC_SHOT_ITEM));
        PostClick(page, IDC_CANCEL);
    }));
}

// The preview draws the 16 x 16 cell of the number shown, at the top left on black; the chip
// picker's cell goes into the edit unless it lies outside the numbers offered.
TEST_F(ShotPageTest, ThePreviewShowsTheChosenShotAndThePickerFillsTheEdit)
{
    // Each cell of the shot sheet in its own colour: red = column, green = row.
    cDib& sheet = GraphicSlots[kSlotShot];
    // 128 x 480 gives four 32-pixel columns of 30 rows, which makes 120 cells numbered 0 to 119,
    // counted down each column first.
    ASSERT_EQ(1, sheet.Create(128, 480, 32, 0));
    for (int n = 0; n <= kShotGraphicLast; n++) {
        // Number 31 is column 31 / 30 = 1 and row 31 % 30 = 1, which gives the colour (41, 51, 9)
        // expected below; 119 is column 3, row 29, so (43, 79, 9).
        const int column = n / kShotGraphicRows, row = n % kShotGraphicRows;
        // Only the left 16 pixels of each 32-pixel column are painted, the part the preview has to
        // take.
        RECT cell = {column * 32, row * 16, column * 32 + 16, row * 16 + 16};
        HBRUSH brush = CreateSolidBrush(RGB(40 + column, 50 + row, 9));
        FillRect(sheet.GetDc(), &cell, brush);
        DeleteObject(brush);
    }
    struct cPick {
        // result is what the picker returns, nonzero when a cell was chosen, and cell is its
        // number. shown is the edit's text after the pick, also for picks that must change
        // nothing.
        int result, cell;
        const char* shown;
    };
    // The picks run in order on one page, so a refused one must leave the 31 from the first. 0,
    // 121 and -1 lie outside 1 to 120, 7 comes with result 0, and the final 120 is accepted
    // although it has no cell on the sheet.
    const std::vector<cPick> picks = {{1, 31, "31"}, {1, 0, "31"}, {1, 121, "31"},
                                      {1, -1, "31"}, {0, 7, "31"},  {1, 120, "120"}};
    // The hook lambda captures nothing, so the current pick reaches it through this static
    // pointer, which must be set before each click.
    static const cPick* current = nullptr;
    static const cDataPageHooks hooks = {nullptr, [](int* result, int source, cWnd*, cCtrl* anchor) {
        EXPECT_EQ(kGraphicSourceShots, source);
        EXPECT_NE(nullptr, anchor);
        if (current->result) *result = current->cell;
        return current->result;
    }};
    // The hooks are shared state, so the ones in place are kept and put back at the end.
    const cDataPageHooks* previous = SetDataPageHooks(&hooks);
    auto pixel = [](int x, int y) {
        return GetPixel(ShotPage()->m_vPicture[0].m_Ctrl.m_Canvas.GetDc(), x, y);
    };
    cEdCommand cmd = ShotCommand();
    cmd.m_pShot.Get()->m_sGraphic = 5;
    cDialogScript script;
    script.Add([] { return PageOf(IDD_CMD_SHOT); }, [&](HWND page) {
        // Number 5 is column 0, row 5. Two opposite corners of the 16 x 16 cell are checked on
        // opening, before this test calls OnDraw.
        EXPECT_EQ(RGB(40, 55, 9), pixel(0, 0));
        EXPECT_EQ(RGB(40, 55, 9), pixel(15, 15));
        TypeText(page, IDC_SHOT_GRAPHIC, "31");
        ShotPage()->OnDraw();
        EXPECT_EQ(RGB(41, 51, 9), pixel(8, 8));
        TypeText(page, IDC_SHOT_GRAPHIC, "119");
        ShotPage()->OnDraw();
        EXPECT_EQ(RGB(43, 79, 9), pixel(3, 12));
        // 120 is a number a shot may hold, past the sheet's last cell: no preview.
        TypeText(page, IDC_SHOT_GRAPHIC, "120");
        EXPECT_EQ("120", ItemText(page, IDC_SHOT_GRAPHIC));
        ShotPage()->OnDraw();
        // The cell of 119 drawn just before must be gone, so black shows that the old picture was
        // cleared and not merely left in place.
        EXPECT_EQ(RGB(0, 0, 0), pixel(8, 8));
        for (const cPick& pick : picks) {
            SCOPED_TRACE(pick.cell);
            current = &pick;
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SHOT_GRAPHIC_LIST, BN_CLICKED),
                         (LPARAM)GetDlgItem(page, IDC_SHOT_GRAPHIC_LIST));
            EXPECT_EQ(pick.shown, ItemText(page, IDC_SHOT_GRAPHIC));
            // Only the first pick passes here. No OnDraw call precedes the check, so the click
            // itself must have redrawn the preview, which was black for 120.
            if (pick.cell == 31 && pick.result) {
                EXPECT_EQ(RGB(41, 51, 9), pixel(0, 0));
            }
        }
        PostClick(page, IDC_OK);
    });
    // EXPECT lets the test go on after a failure, so the hooks are still restored and the sheet
    // released.
    EXPECT_EQ(1, RunPage(kCmdShot, cmd, 0));
    EXPECT_EQ(120, cmd.m_pShot.Get()->m_sGraphic);
    SetDataPageHooks(previous);
    sheet.Release();
}

// The numbers a shot may hold, 1 to 120, are shown and stored as they are: OK on a page the
// user did not touch gives the command back unchanged.
TEST_F(ShotPageTest, AStoredGraphicNumberStaysWhenTheUserDoesNotTouchIt)
{
    // Both ends of the range, and 119, the last number with a cell on the sheet.
    for (int number : {1, 119, 120}) {
        SCOPED_TRACE(number);
        cEdCommand cmd = ShotCommand();
        cEdShot& shot = *cmd.m_pShot.Get();
        // Within the ranges of the other edits too, as a shot the page made holds them.
        shot.m_cCount = 1;
        shot.m_cVanishValue = 1;
        shot.m_sLife = 1;
        shot.m_sGraphic = (int16_t)number;
        const cEdCommand stored = cmd;
        EXPECT_EQ(1, Run(cmd, 0, [&](HWND page) {
            EXPECT_EQ(std::to_string(number), ItemText(page, IDC_SHOT_GRAPHIC));
            PostClick(page, IDC_OK);
        }));
        // The whole command is compared, not the graphic number alone, so a value that OK moved to
        // fit another edit's range would also fail here.
        EXPECT_TRUE(cmd == stored) << cmd.m_pShot.Get()->m_sGraphic;
    }
}

}  // namespace
