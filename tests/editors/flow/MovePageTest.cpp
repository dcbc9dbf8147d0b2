// The wait and movement pages over their real templates: the distance to speed ratio and its
// check on OK, the enabling rules, and commands that lack their movement record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CmdEditFixture.h"
#include "base/MessageBoxes.h"
#include "data/CommandKinds.h"
#include "editors/flow/DlgCmdMove.h"
#include "editors/flow/MoveRatio.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"

namespace {

// Checks the two ratio functions without a page. Unit 1 takes the distance as dots; units 0 and 2
// multiply it by 16 first, so 5 over 7 in unit 2 gives 80 / 7.
TEST(MoveRatio, DistanceInDotsOverSpeed)
{
    struct cCase {
        int distance, speed, unit;
        double ratio;
        int valid;
    };
    // The limit itself is valid in both directions: 16 / 160 = 0.1 and 1 / -10 = -0.1 pass, while
    // 16 / 161 = 0.0994 and 1 / 11 = 0.0909 do not. A speed of 0 gives ratio 0 instead of a
    // division, and is invalid even with a distance of 64. The last row multiplies 32767 by 16,
    // which no longer fits 16 bits, so the product must be formed in a wider type.
    const cCase cases[] = {
        {1, 160, 0, 0.1, 1},   {1, 161, 0, 16.0 / 161, 0}, {1, 10, 1, 0.1, 1},
        {1, -10, 1, -0.1, 1},  {1, 11, 1, 1.0 / 11, 0},   {1, 0, 0, 0.0, 0},
        {64, 0, 1, 0.0, 0},    {-3, 8, 0, -6.0, 1},       {5, 7, 2, 80.0 / 7, 1},
        {0, 10, 0, 0.0, 0},    {32767, -32768, 0, 32767 * 16.0 / -32768, 1},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.distance << " / " << test.speed << " unit "
                                        << test.unit);
        // The casts match the 16-bit distance and speed fields of the movement record.
        EXPECT_DOUBLE_EQ(test.ratio, CalcMoveRatio((int16_t)test.distance, (int16_t)test.speed,
                                                   test.unit));
        EXPECT_EQ(test.valid, IsMoveRatioValid((int16_t)test.distance, (int16_t)test.speed,
                                               test.unit));
    }
}

// Builds a command with its own movement record. Only the mode and the inputs of the ratio are
// set; the other fields of the record keep their defaults.
cEdCommand MoveCommand(int kind, int mode, int distance, int speed, int unit)
{
    cEdCommand cmd;
    cmd.m_cKind = (int8_t)kind;
    cmd.m_sTime = 10;
    // A fresh command has no record, so it must be created before the reference below is taken.
    CreateShared(cmd.m_pMove);
    cEdMove& move = *cmd.m_pMove.Get();
    move.m_cSpeedMode = (int8_t)mode;
    move.m_sDistance = (int16_t)distance;
    move.m_sSpeed = (int16_t)speed;
    move.m_cDistanceUnit = (int8_t)unit;
    return cmd;
}

// OK in mode "速度と距離を指定" is refused while the ratio lies between -0.1 and 0.1: the
// page stays open and writes nothing. Other modes and the circle move have no check.
TEST_F(CmdEditTest, MovePagesCheckTheRatioOnOk)
{
    struct cCase {
        int kind, mode, distance, speed, unit;
        bool accepted;
        // Null skips the comparison of the text.
        const char* label;  // the ratio text in mode 2
    };
    // The text is rounded to two decimals but the check is not: 16 / 161 = 0.0994 is shown as 0.10
    // and still refused, while 16 / 160 is shown the same and accepted. The first three rows
    // differ only in the mode, which shows that modes 0 and 1 let even a speed of 0 through.
    const cCase cases[] = {
        {kCmdMoveStraight, 2, 1, 0, 0, false, "距離(dot)÷速度　＝　0.00 (※分身は無視)"},
        {kCmdMoveStraight, 0, 1, 0, 0, true, nullptr},
        {kCmdMoveStraight, 1, 1, 0, 0, true, nullptr},
        {kCmdMoveStraight, 2, 1, 160, 0, true, "距離(dot)÷速度　＝　0.10 (※分身は無視)"},
        {kCmdMoveStraight, 2, 1, 161, 0, false, "距離(dot)÷速度　＝　0.10 (※分身は無視)"},
        {kCmdMoveStraight, 2, 1, 10, 1, true, nullptr},
        {kCmdMoveStraight, 2, 1, -10, 1, true, "距離(dot)÷速度　＝　-0.10 (※分身は無視)"},
        {kCmdMoveGround, 2, 1, 161, 0, false, nullptr},
        {kCmdMoveCharge, 2, 2, 0, 1, false, nullptr},
        {kCmdMoveHoming, 2, 1, 200, 0, false, nullptr},
        {kCmdMoveEvade, 2, 3, 11, 1, true, "距離(dot)÷速度　＝　0.27 (※分身は無視)"},
        {kCmdMoveEvade, 2, 1, 11, 1, false, nullptr},
        {kCmdMoveCircle, 1, 0, 0, 0, true, nullptr},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << test.kind << " mode " << test.mode << " "
                                        << test.distance << "/" << test.speed << " unit "
                                        << test.unit);
        cEdCommand cmd = MoveCommand(test.kind, test.mode, test.distance, test.speed, test.unit);
        const cEdCommand before = cmd;
        // Taken before the page opens, since the second step and the final count both measure from
        // here.
        size_t seen = m_Prompts.Seen().size();
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND) {
            HWND page = PageWnd();
            // The ratio and its note are shown in mode 2 alone. The circle page is left out of
            // these checks.
            if (test.kind != kCmdMoveCircle) {
                EXPECT_EQ(test.mode == 2, ItemVisible(page, IDC_MOVE_RATIO));
                EXPECT_EQ(test.mode == 2, ItemVisible(page, IDC_MOVE_RATIO_NOTE));
            }
            if (test.label) {
                EXPECT_EQ(test.label, ItemText(page, IDC_MOVE_RATIO));
            }
            // The additions take no part.
            if (test.kind != kCmdMoveCircle) TypeText(page, IDC_MOVE_DISTANCE_ADD, "40");
            // The 40 just typed would save the row with 1 over 161 if it counted, as 41 * 16 / 161
            // is about 4.07. Its refusal shows that the check uses the plain distance.
            PostClick(page, IDC_OK);
        });
        if (!test.accepted) {
            // Waits for the message of the refused OK. That the page can still be reached and
            // cancelled afterwards is the proof that it stayed open.
            script.Add([&] { return m_Prompts.Seen().size() > seen ? PageWnd() : nullptr; }, [&](HWND) {
                EXPECT_EQ(kMoveRatioMessage, m_Prompts.Seen().back().text);
                EXPECT_EQ("エラー", m_Prompts.Seen().back().caption);
                // Compared while the page is still open, before Cancel could restore anything, so
                // the refused OK itself must have left the command alone, the typed addition
                // included.
                EXPECT_TRUE(cmd == before);
                PostClick(PageWnd(), IDC_CANCEL);
            });
        }
        EXPECT_EQ(test.accepted ? 1 : 0, RunPage(test.kind, cmd, 0));
        // A refused OK shows exactly one message and an accepted one shows none.
        EXPECT_EQ(seen + (test.accepted ? 0 : 1), m_Prompts.Seen().size());
        if (!test.accepted) {
            EXPECT_TRUE(cmd == before);
        }
    }
}

// One rule case: the command the page opens on, the user's actions, and the items expected
// enabled (+id) or disabled (-id), shown or hidden.
struct cRuleCase {
    const char* name;
    int kind;
    // Changes the record before the page opens, so it tests the state the page sets up by itself;
    // the actions in act test the reaction to the user.
    std::function<void(cEdMove&)> setup;
    std::function<void(HWND)> act;
    std::vector<int> enabled;
    std::vector<int> disabled;
    std::vector<int> shown;
    std::vector<int> hidden;
    // May be null, in which case only the four lists are checked.
    std::function<void(HWND)> check;  // more, before Cancel
};

// Each case opens a page, acts on it, checks the items and cancels. The command must come back
// unchanged, whatever was selected or typed.
TEST_F(CmdEditTest, MovePagesEnableTheirControlsByTheirChoices)
{
    // The whole target group of the straight move, disabled as one while the move goes by
    // direction.
    const std::vector<int> targetIds = {IDC_MOVE_TARGET_TYPE, IDC_MOVE_USE_TARGET_X,
                                        IDC_MOVE_TARGET_X,    IDC_MOVE_TARGET_DOT_X,
                                        IDC_MOVE_MIRROR_X,    IDC_MOVE_USE_TARGET_Y,
                                        IDC_MOVE_TARGET_Y,    IDC_MOVE_TARGET_DOT_Y,
                                        IDC_MOVE_MIRROR_Y,    IDC_MOVE_UNTIL_TARGET,
                                        IDC_MOVE_NO_JITTER};
    // Placeholders for cases that open on the default record or need no action by the user.
    auto none = [](cEdMove&) {};
    auto nothing = [](HWND) {};
    std::vector<cRuleCase> cases = {
        {"straight by direction", kCmdMoveStraight, none, nothing,
         {IDC_MOVE_DIR, IDC_MOVE_REVERSE_ON_TURN, IDC_MOVE_MIRROR_TURN}, targetIds, {}, {}, nullptr},
        {"straight by the input direction", kCmdMoveStraight,
         [](cEdMove& m) { m.m_cDir = 12; }, nothing, {IDC_MOVE_DIR}, {IDC_MOVE_MIRROR_TURN}, {},
         {}, nullptr},
        {"straight by target, Y not given", kCmdMoveStraight,
         [](cEdMove& m) {
             m.m_cDirMode = 1;
             // The same direction 12 disables the mirror turn box in the case above, where the
             // move goes by direction. Here the target mode is on, so the direction is ignored and
             // the box stays enabled.
             m.m_cDir = 12;
             // Switches off the three Y items only. The box that turns Y on stays enabled, or the
             // user could not bring them back.
             m.m_bUseTargetY = 0;
         },
         nothing,
         {IDC_MOVE_TARGET_TYPE, IDC_MOVE_USE_TARGET_X, IDC_MOVE_USE_TARGET_Y,
          IDC_MOVE_UNTIL_TARGET, IDC_MOVE_NO_JITTER, IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_DOT_X,
          IDC_MOVE_MIRROR_X, IDC_MOVE_MIRROR_TURN},
         {IDC_MOVE_DIR, IDC_MOVE_REVERSE_ON_TURN, IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_DOT_Y,
          IDC_MOVE_MIRROR_Y},
         {}, {}, nullptr},
        {"straight: absolute target clears the mirrors, relative does not tick them again",
         kCmdMoveStraight, none,
         [](HWND page) {
             // The target mode comes first, because the target type and the mirrors are disabled
             // without it.
             SelectItem(page, IDC_MOVE_DIR_MODE, 1);
             SelectItem(page, IDC_MOVE_TARGET_TYPE, 2);
             EXPECT_FALSE(ItemChecked(page, IDC_MOVE_MIRROR_X));
             EXPECT_FALSE(ItemEnabled(page, IDC_MOVE_MIRROR_X));
             EXPECT_FALSE(ItemEnabled(page, IDC_MOVE_MIRROR_Y));
             // Back to a relative target: the mirrors must be enabled again, and the check after
             // the lists shows that their ticks stay cleared.
             SelectItem(page, IDC_MOVE_TARGET_TYPE, 1);
         },
         {IDC_MOVE_MIRROR_X, IDC_MOVE_MIRROR_Y}, {IDC_MOVE_DIR}, {}, {},
         [](HWND page) {
             EXPECT_FALSE(ItemChecked(page, IDC_MOVE_MIRROR_X));
             EXPECT_FALSE(ItemChecked(page, IDC_MOVE_MIRROR_Y));
         }},
        {"time and speed", kCmdMoveStraight, none, nothing,
         {IDC_CMD_TIME, IDC_CMD_TIME_ADD, IDC_MOVE_SPEED, IDC_MOVE_SPEED_ADD},
         {IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_ADD, IDC_MOVE_DISTANCE_UNIT}, {},
         {IDC_MOVE_RATIO, IDC_MOVE_RATIO_NOTE}, nullptr},
        {"time and distance", kCmdMoveGround, none,
         [](HWND page) { SelectItem(page, IDC_MOVE_SPEED_MODE, 1); },
         {IDC_CMD_TIME, IDC_CMD_TIME_ADD, IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_ADD,
          IDC_MOVE_DISTANCE_UNIT},
         {IDC_MOVE_SPEED, IDC_MOVE_SPEED_ADD}, {}, {IDC_MOVE_RATIO, IDC_MOVE_RATIO_NOTE},
         nullptr},
        {"speed and distance, the ratio follows the typing", kCmdMoveCharge, none,
         [](HWND page) {
             SelectItem(page, IDC_MOVE_SPEED_MODE, 2);
             // 3 in unit 0 is 48 dots, and 48 / -8 gives the -6.00 expected below. The text must
             // follow without a click on OK.
             TypeText(page, IDC_MOVE_DISTANCE, "3");
             TypeText(page, IDC_MOVE_SPEED, "-8");
             SelectItem(page, IDC_MOVE_DISTANCE_UNIT, 0);
         },
         {IDC_MOVE_SPEED, IDC_MOVE_SPEED_ADD, IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_ADD,
          IDC_MOVE_DISTANCE_UNIT},
         {IDC_CMD_TIME, IDC_CMD_TIME_ADD}, {IDC_MOVE_RATIO, IDC_MOVE_RATIO_NOTE}, {},
         [](HWND page) {
             EXPECT_EQ("距離(dot)÷速度　＝　-6.00 (※分身は無視)", ItemText(page, IDC_MOVE_RATIO));
         }},
        {"inertia and the anime off", kCmdMoveHoming, none, nothing, {},
         {IDC_MOVE_MAX_SPEED, IDC_MOVE_TURN_FACTOR, IDC_MOVE_ANIME}, {}, {}, nullptr},
        {"inertia and the anime on", kCmdMoveEvade, none,
         [](HWND page) {
             // Inertia releases the maximum speed and the turn factor; the box below it releases
             // the anime list. The case before this one shows all three disabled without the
             // ticks.
             SetBox(page, IDC_MOVE_INERTIA, BST_CHECKED);
             SetBox(page, IDC_MOVE_NO_MOVE_ANIME, BST_CHECKED);
         },
         {IDC_MOVE_MAX_SPEED, IDC_MOVE_TURN_FACTOR, IDC_MOVE_ANIME, IDC_MOVE_DIR}, {}, {}, {},
         nullptr},
        {"circle by speed", kCmdMoveCircle, [](cEdMove& m) { m.m_cSpeedMode = 1; }, nothing,
         {IDC_MOVE_SPEED, IDC_MOVE_SPEED_ADD, IDC_CIRCLE_START, IDC_CIRCLE_END},
         {IDC_CMD_TIME, IDC_CMD_TIME_ADD, IDC_MOVE_ANIME}, {}, {}, nullptr},
        {"circle by time", kCmdMoveCircle, [](cEdMove& m) { m.m_cSpeedMode = 1; },
         [](HWND page) {
             // The circle page numbers its modes differently: 0 is by time and 1 is by speed,
             // while on the other pages 1 means time and distance. The case opens in mode 1, so
             // this selection has to swap the enabled groups.
             SelectItem(page, IDC_MOVE_SPEED_MODE, 0);
             SetBox(page, IDC_MOVE_NO_MOVE_ANIME, BST_CHECKED);
         },
         {IDC_CMD_TIME, IDC_CMD_TIME_ADD, IDC_MOVE_ANIME}, {IDC_MOVE_SPEED, IDC_MOVE_SPEED_ADD},
         {}, {}, nullptr},
    };
    for (const cRuleCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)test.kind;
        // The record must exist before setup runs, since setup receives a reference into it.
        CreateShared(cmd.m_pMove);
        test.setup(*cmd.m_pMove.Get());
        // Copied after setup, so the comparison at the end covers the page's effect and not the
        // preparation.
        const cEdCommand before = cmd;
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND) {
            HWND page = PageWnd();
            // The actions run first, then the lists describe the state they leave, and Cancel
            // comes last, after the optional extra check.
            test.act(page);
            // The id is printed on failure, because the case name alone does not tell which
            // control is wrong.
            for (int id : test.enabled) EXPECT_TRUE(ItemEnabled(page, id)) << id;
            for (int id : test.disabled) EXPECT_FALSE(ItemEnabled(page, id)) << id;
            for (int id : test.shown) EXPECT_TRUE(ItemVisible(page, id)) << id;
            for (int id : test.hidden) EXPECT_FALSE(ItemVisible(page, id)) << id;
            if (test.check) test.check(page);
            PostClick(page, IDC_CANCEL);
        });
        EXPECT_EQ(0, RunPage(test.kind, cmd, 0));
        EXPECT_TRUE(cmd == before);
    }
}

// A movement command without its movement record (damaged or older data) gets one with the
// record's defaults before the page binds to it: OK keeps it, Cancel gives the command back
// as it was, without one.
TEST_F(CmdEditTest, MoveCommandWithoutItsMovementRecordGetsTheDefaults)
{
    // Relies on the movement kinds being consecutive numbers from the straight move to the stop,
    // each with an entry in kPageTemplates.
    for (int kind = kCmdMoveStraight; kind <= kCmdMoveStop; kind++) {
        for (int ok = 0; ok < 2; ok++) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (ok ? " OK" : " cancel"));
            cEdCommand cmd;
            cmd.m_cKind = (int8_t)kind;
            cmd.m_sTime = 7;
            // This copy has no movement record, so the comparison after Cancel fails if the added
            // record stays behind.
            const cEdCommand before = cmd;
            cDialogScript script;
            script.Add([&] { return PageOf(kPageTemplates[kind]); }, [&](HWND) {
                // The record must already be there when the page is up, not only after OK.
                ASSERT_NE(nullptr, cmd.m_pMove.Get());
                // The stop page is left out of the speed text check, but its record must still
                // hold the default speed of 10 after OK.
                if (kind != kCmdMoveStop) {
                    EXPECT_EQ("10", ItemText(PageWnd(), IDC_MOVE_SPEED));
                }
                PostClick(PageWnd(), ok ? IDC_OK : IDC_CANCEL);
            });
            // The loop variable serves as the expected result too: 1 for OK and 0 for Cancel.
            EXPECT_EQ(ok, RunPage(kind, cmd, 0));
            if (!ok) {
                EXPECT_TRUE(cmd == before);
                continue;
            }
            ASSERT_NE(nullptr, cmd.m_pMove.Get());
            EXPECT_EQ(10, cmd.m_pMove.Get()->m_sSpeed);
            // The common fields are left alone: the run is not marked as new, so the time stays 7.
            EXPECT_EQ(7, cmd.m_sTime);
            EXPECT_DOUBLE_EQ(1.0, cmd.m_pMove.Get()->m_dTurnFactor);
        }
    }
}

// The controls bind the fields the page names: a value set in each control reaches its field
// on OK, per page.
TEST_F(CmdEditTest, MovePagesWriteEachControlIntoItsField)
{
    // One control, the input it gets and the field that must hold the result.
    struct cField {
        int id;
        const char* text;  // typed; or null for a check box to click
        std::function<int(const cEdCommand&)> read;
        // What the field must hold after OK. For typed text this can differ from the input where
        // the control has a range; for a check box it is also the state to set.
        int value;
    };
    // Shortens the readers in the table. It may only be called on a command that has its record.
    auto m = [](const cEdCommand& c) -> const cEdMove& { return *c.m_pMove.Get(); };
    struct cPage {
        int kind;
        std::vector<cField> fields;
    };
    // Some fields serve several pages: m_sAux holds the radius on the circle page and the
    // inaccuracy on the homing page, and the circle's end addition goes into m_sDistanceAdd. Rows
    // whose value differs from the text show a limit: radius 25 is stored as 20, inaccuracy
    // addition 11 as 10 and angle -7300 as -7200.
    const std::vector<cPage> pages = {
        {kCmdMoveStraight,
         {{IDC_MOVE_TARGET_X, "-12", [&](const cEdCommand& c) { return m(c).m_sTargetX; }, -12},
          {IDC_MOVE_TARGET_DOT_Y, "9", [&](const cEdCommand& c) { return m(c).m_sTargetDotY; }, 9},
          {IDC_MOVE_ANGLE_ADD, "-45", [&](const cEdCommand& c) { return m(c).m_sAngleAdd; }, -45},
          {IDC_MOVE_NO_MOVE_X, nullptr, [&](const cEdCommand& c) { return m(c).m_bNoMoveX; }, 1},
          {IDC_MOVE_UNTIL_TARGET, nullptr,
           [&](const cEdCommand& c) { return m(c).m_bUntilTarget; }, 0},
          {IDC_MOVE_KEEP_FACING, nullptr,
           [&](const cEdCommand& c) { return m(c).m_bKeepFacing; }, 1},
          {IDC_MOVE_INERTIA, nullptr, [&](const cEdCommand& c) { return m(c).m_bInertia; }, 1},
          {IDC_MOVE_MAX_SPEED, "150", [&](const cEdCommand& c) { return m(c).m_sMaxSpeed; }, 150},
          {IDC_MOVE_DISTANCE_ADD, "-40",
           [&](const cEdCommand& c) { return m(c).m_sDistanceAdd; }, -40},
          {IDC_CMD_TIME_ADD, "3", [](const cEdCommand& c) { return c.m_sTimeAdd; }, 3}}},
        {kCmdMoveCircle,
         {{IDC_CIRCLE_START, "90", [&](const cEdCommand& c) { return m(c).m_sAngle; }, 90},
          {IDC_CIRCLE_END_ADD, "-30", [&](const cEdCommand& c) { return m(c).m_sDistanceAdd; },
           -30},
          {IDC_CIRCLE_RADIUS, "25", [&](const cEdCommand& c) { return m(c).m_sAux; }, 20},
          {IDC_CIRCLE_RADIUS_ADD, "-4", [&](const cEdCommand& c) { return m(c).m_sAuxAdd; }, -4},
          {IDC_MOVE_NO_MOVE_X_ALT, nullptr, [&](const cEdCommand& c) { return m(c).m_bNoMoveX; },
           1},
          {IDC_MOVE_MIRROR_Y, nullptr, [&](const cEdCommand& c) { return m(c).m_bMirrorY; }, 1}}},
        {kCmdMoveCharge,
         {{IDC_MOVE_TARGET_Y, "640", [&](const cEdCommand& c) { return m(c).m_sTargetY; }, 640},
          {IDC_MOVE_NO_MOVE_X_ALT, nullptr, [&](const cEdCommand& c) { return m(c).m_bNoMoveX; },
           1},
          {IDC_MOVE_ANGLE, "-7300", [&](const cEdCommand& c) { return m(c).m_sAngle; }, -7200}}},
        {kCmdMoveHoming,
         {{IDC_MOVE_INACCURACY, "4", [&](const cEdCommand& c) { return m(c).m_sAux; }, 4},
          {IDC_MOVE_INACCURACY_ADD, "11", [&](const cEdCommand& c) { return m(c).m_sAuxAdd; },
           10},
          {IDC_MOVE_NO_JITTER, nullptr, [&](const cEdCommand& c) { return m(c).m_bNoJitter; },
           1}}},
    };
    for (const cPage& test : pages) {
        SCOPED_TRACE(testing::Message() << "kind " << test.kind);
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)test.kind;
        CreateShared(cmd.m_pMove);
        cDialogScript script;
        script.Add([&] { return PageOf(kPageTemplates[test.kind]); }, [&](HWND) {
            HWND page = PageWnd();
            // The target rows of the straight move are offered in the target mode.
            if (test.kind == kCmdMoveStraight) SelectItem(page, IDC_MOVE_DIR_MODE, 1);
            // Row 1 is time and distance on the pages other than the circle, which enables both
            // the time and distance additions typed below. On the circle page row 1 of the turn
            // list is chosen instead. It must come before the loop, which requires each control to
            // be enabled.
            SelectItem(page, test.kind == kCmdMoveCircle ? IDC_CIRCLE_TURN : IDC_MOVE_SPEED_MODE, 1);
            // The order of the rows matters: the maximum speed is disabled until the inertia box,
            // listed before it, has been ticked.
            for (const cField& field : test.fields) {
                ASSERT_TRUE(ItemEnabled(page, field.id)) << field.id;
                if (field.text)
                    TypeText(page, field.id, field.text);
                else
                    SetBox(page, field.id, field.value);
            }
            // On the homing page this list is disabled at the defaults, as the enabling test
            // shows, yet the choice must still reach m_sAnime.
            SelectItem(page, IDC_MOVE_ANIME, 1);
            PostClick(page, IDC_OK);
        });
        ASSERT_EQ(1, RunPage(test.kind, cmd, 0));
        // Read only after the page has closed with OK, through each row's own reader, so a control
        // bound to the wrong field is reported by its id.
        for (const cField& field : test.fields) EXPECT_EQ(field.value, field.read(cmd)) << field.id;
        EXPECT_EQ(1, cmd.m_sAnime);
        if (test.kind == kCmdMoveStraight) {
            EXPECT_EQ(1, m(cmd).m_cDirMode);
        }
        // Row 1 chosen before the loop ends up in a different field on the circle page: the turn
        // list writes m_cDir, while the mode list of the other pages writes m_cSpeedMode.
        EXPECT_EQ(1, test.kind == kCmdMoveCircle ? m(cmd).m_cDir : m(cmd).m_cSpeedMode);
    }
}

}  // namespace
