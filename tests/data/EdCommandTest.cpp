// Commands: the migration table from every threshold, the owned parts, validation against
// the database and the palettes, the stored layout, deep copies and damaged files.
#include <gtest/gtest.h>

#include "data/EdFlow.h"
#include "data/SwordTime.h"
#include "tests/data/CommandBytes.h"
#include "tests/data/RecordBytes.h"

namespace {
// Fixture for the command tests. Loading checks stored indexes against the global Database, so the
// lists are given known sizes before each test. A test that needs a stale index shrinks a list
// first and loads afterwards.
class CommandTest : public cRecordBytesTest {
protected:
    void SetUp() override
    {
        cRecordBytesTest::SetUp();
        // Lists long enough that the indexes of the migration cases stay valid.
        Database.m_vAnimeSet.Reset(100);
        // Index 99 is the last one that names an entry. The migration rows store indexes such as 7
        // for a BGM; with a shorter list those would be reset on load and the row would show the
        // reset instead of the migration.
        Database.m_vAnime.Reset(100);
        Database.m_vSwordType.Reset(100);
        Database.m_vEffect.Reset(100);
        Database.m_vCharaEffect.Reset(100);
        Database.m_vScrEffect.Reset(100);
        Database.m_vPicture.Reset(100);
        Database.m_vSound.Reset(100);
        Database.m_vBgm.Reset(100);
    }

    // Builds the bytes of a command as a file of the given version stores it and loads them back.
    // Besides success it demands that no byte is left over, so a field read at the wrong version
    // shows up even when the values look right. EXPECT is used because gtest's ASSERT macros need
    // a function that returns void; a failed load therefore still returns a command, and callers
    // check pointers before using them.
    cEdCommand Load(int version, const cCmdFile& file)
    {
        cEdCommand command;
        // Starts at -1 so that a load which never reports the rest fails the check for 0.
        long long left = -1;
        EXPECT_EQ(1, LoadBytes(command, version, CommandBytes(version, file), &left));
        EXPECT_EQ(0, left);
        return command;
    }
};

typedef std::vector<int32_t> Params;

// One row of the migration table: the version, set, kind and parameters as stored, then the kind
// and parameters wanted after loading. The set has no expected value of its own because the
// migrations must leave it alone.
struct cCmdCase {
    int version;
    int set;
    int kind;
    Params params;
    int expectedKind;
    Params expected;
};

// Gives n consecutive numbers from first: Iota(14) is 1 to 14, Iota(15, 0) is 0 to 14. Since the
// values differ, an expected row shows where each parameter went, which were overwritten and which
// fell off the end.
Params Iota(int n, int first = 1)
{
    Params p;
    for (int i = 0; i < n; i++) p.push_back(first + i);
    return p;
}
}  // namespace

// Most thresholds are tested by a row just below and a row at the version, since a step applies to
// files older than its threshold. An expected row is the end result of all later steps together.
// Status 10 in a 167 file becomes 11 by the step at 168 and 12 by the one at 203, while the same
// number in a 168 file ends at 11.
TEST_F(CommandTest, ParameterMigrationsFromEveryThreshold)
{
    // A longer trace, set target from 188: 1 to 14 gets a 0 inserted at index 2, indexes 10, 11
    // and 14 become 0, 1 and 0, and a 0 goes in front, giving 0, 1, 2, 0, 3 and so on, still 16
    // long. In the arrange rows p[0] is itself a kind and follows the renumbering at 734, by the
    // chara numbers in both sets: an item row keeps 11, though item kinds from 9 up move.
    const cCmdCase cases[] = {
        // Stage clear: 6 parameters added, then "パスで指定" inserted before mode 3.
        {144, 0, 17, {2, 5, 0}, 17, {3, 5, 0, 0, 0, 0, 0, 0, 0}},
        {144, 1, 2, {1, 5, 0}, 2, {1, 5, 0, 0, 0, 0, 0, 0, 0}},
        {721, 0, 17, {2, 5, 1, 3, 4, 1, 6, 7, 2}, 17, {3, 5, 1, 3, 4, 1, 6, 7, 2}},
        {722, 0, 17, {2, 5, 1, 3, 4, 1, 6, 7, 2}, 17, {2, 5, 1, 3, 4, 1, 6, 7, 2}},
        // BGM gains its loop switch, on.
        {165, 0, 35, {7}, 36, {7, 1}},
        {165, 1, 20, {7}, 21, {7, 1}},
        {166, 0, 35, {7}, 36, {7, 0}},
        // Status command: statuses inserted at 10 (168) and 5 (203); four targets (767).
        {167, 0, 22, {0, 0, 0, 1, 10, 0, 2, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0}, 22,
         {0, 0, 0, 1, 12, 0, 2, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0}},
        {167, 0, 22, {0, 0, 0, 2, 10, 0, 2, 0, 0, 0, 0, 0, 2, 10, 0, 0, 0, 0}, 22,
         {0, 0, 0, 5, 10, 0, 2, 0, 0, 0, 0, 0, 5, 10, 0, 0, 0, 0}},
        {202, 1, 7, {0, 0, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 1, 4, 0, 0, 0, 0}, 7,
         {0, 0, 0, 0, 6, 0, 2, 0, 0, 0, 0, 0, 1, 4, 0, 0, 0, 0}},
        {203, 0, 22, {0, 0, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 0}, 22,
         {0, 0, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 0}},
        {168, 0, 22, {0, 0, 0, 1, 10, 0, 2, 0, 0, 0, 0, 0, 1, 10, 0, 0, 0, 0}, 22,
         {0, 0, 0, 1, 11, 0, 2, 0, 0, 0, 0, 0, 1, 11, 0, 0, 0, 0}},
        {766, 0, 22, {0, 0, 0, 2, 1, 0, 2, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0}, 22,
         {0, 0, 0, 5, 1, 0, 2, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 0}},
        {767, 0, 22, {0, 0, 0, 2, 1, 0, 2, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0}, 22,
         {0, 0, 0, 2, 1, 0, 2, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0}},
        {766, 0, 22, {1, 0, 0, 2, 1, 0, 3, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0}, 22,
         {1, 0, 0, 2, 1, 0, 3, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0}},
        // A short status vector of a damaged file: nothing read past its end.
        {160, 0, 22, {0, 0}, 22, Params(18, 0)},
        // Set target: a range at 2, the chara variable switches, then which target at 0.
        {188, 0, 21, Iota(14), 21, {0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 0, 1, 12, 13, 0}},
        {189, 0, 21, Iota(16), 21, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 13, 14, 0}},
        {746, 1, 6, Iota(16), 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 13, 14, 0}},
        {747, 1, 6, Iota(16), 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {766, 0, 21, Iota(16), 21, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {767, 0, 21, Iota(16), 21, Iota(16)},
        // Picture: in front of charas (on), follow screen, IDs and instant display (off).
        {193, 0, 31, {3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 32,
         {3, 1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 0, 0, 0, 0}},
        {194, 0, 31, {3, 1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 9, 9, 9, 9}, 32,
         {3, 1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 0, 0, 0, 0}},
        {546, 1, 16, {3, 1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 9, 9, 9, 9}, 17,
         {3, 1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 9, 0, 0, 0}},
        {545, 0, 31, Iota(15, 0), 32, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0}},
        {547, 0, 31, Iota(15, 0), 32, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}},
        {723, 0, 31, Iota(15, 0), 32, Iota(15, 0)},
        // Chara and screen effects gain their play mode at 1.
        {194, 0, 29, {4, 1}, 30, {4, 0, 1}},
        {194, 1, 15, {4, 1}, 16, {4, 0, 1}},
        {195, 0, 29, {4, 2, 1}, 30, {4, 2, 1}},
        {195, 1, 15, {4, 2, 1}, 16, {4, 2, 1}},
        // Status 2: a flag inserted at 6 (210); four targets (767).
        {209, 0, 23, {0, 6, 1}, 23, {0, 7, 1}},
        {209, 0, 23, {2, 6, 1}, 23, {5, 6, 1}},
        {210, 0, 23, {0, 6, 1}, 23, {0, 6, 1}},
        {766, 1, 8, {1, 6, 1}, 8, {1, 6, 1}},
        {767, 0, 23, {2, 6, 1}, 23, {2, 6, 1}},
        // Graphic change of a shot: numbers move up by one and end at 119.
        {218, 0, 25, {3, 119, 5}, 26, {3, 119, 5}},
        {218, 1, 10, {3, 50, 5}, 11, {3, 51, 5}},
        {218, 0, 25, {2, 50, 5}, 26, {2, 50, 5}},
        {218, 0, 25, {3, 2147483647, 5}, 26, {3, 119, 5}},
        {218, 0, 25, {3, -1, 5}, 26, {3, 0, 5}},
        {219, 0, 25, {3, 50, 5}, 26, {3, 50, 5}},
        // Message: follow screen by place (545, 546), IDs (547), interval (556), instant (723).
        {544, 0, 19, Iota(10, 3), 19, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 1, 0, 1, 0}},
        {544, 1, 4, Iota(10, 7), 4, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 0, 0, 0, 1, 0, 1, 0}},
        {545, 0, 19, Iota(18, 0), 19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 0, 0, 1, 0, 1, 0}},
        {545, 0, 19, Iota(18, 1), 19, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 1, 0, 1, 0}},
        {546, 0, 19, Iota(18, 0), 19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 1, 0, 1, 0}},
        {547, 0, 19, Iota(18, 0), 19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 0}},
        {555, 0, 19, Iota(18, 0), 19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 0}},
        {556, 0, 19, Iota(18, 0), 19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}},
        {722, 0, 19, Iota(18, 0), 19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}},
        {723, 1, 4, Iota(18, 0), 4, Iota(18, 0)},
        // Arrange: shots only (726), shot parameters inserted (727), kinds renumbered (734).
        {725, 0, 37, {}, 38, {11, 0, 0, 0, 0}},
        {726, 0, 37, {11, 14, 2, 1, 3}, 38, {11, 21, 2, 1, 3}},
        {726, 0, 37, {11, 2, 2, 1, 3}, 38, {11, 5, 2, 1, 3}},
        {726, 1, 22, {11, 1, 2, 1, 3}, 23, {11, 1, 2, 1, 3}},
        {727, 0, 37, {11, 14, 2, 1, 3}, 38, {11, 14, 2, 1, 3}},
        {726, 0, 37, {25, 1, 0, 0, 1}, 38, {26, 1, 0, 0, 1}},
        {730, 0, 37, {25, 1, 0, 0, 1}, 38, {26, 1, 0, 0, 1}},
        {730, 1, 22, {24, 1, 0, 0, 1}, 23, {25, 1, 0, 0, 1}},
        {730, 0, 37, {23, 1, 0, 0, 1}, 38, {23, 1, 0, 0, 1}},
        {734, 0, 38, {25, 1, 0, 0, 1}, 38, {25, 1, 0, 0, 1}},
        // "消滅" inserted at 24 (set 0) and 9 (set 1).
        {733, 0, 23, {0, 1, 0}, 23, {0, 1, 0}},
        {733, 0, 24, {0, 1}, 25, {0, 1}},
        {733, 1, 9, {1, 1}, 10, {1, 1}},
        {733, 0, 38, {5, 9}, 39, {5, 9}},
        // Flow operation: 4 parameters (203), whose flows (760).
        {759, 0, 16, {1, 2, 3, 4}, 16, {1, 2, 3, 0}},
        {202, 0, 16, {1, 1}, 16, {1, 1, 0, 0}},
        {760, 0, 16, {1, 2, 3, 4}, 16, {1, 2, 3, 4}},
        // Turn: four target pairs before the two block choices.
        {766, 0, 9, {3}, 9, {3}},
        {766, 0, 9, {4}, 9, {10}},
        {766, 0, 9, {5}, 9, {11}},
        {767, 0, 9, {4}, 9, {4}},
    };
    for (const cCmdCase& c : cases) {
        cCmdFile file;
        file.nSet = c.set;
        file.nKind = c.kind;
        file.vParam = c.params;
        // Each row gets a freshly loaded command, so no row depends on the one before it.
        cEdCommand command = Load(c.version, file);
        EXPECT_EQ(c.set, command.m_cSet);
        EXPECT_EQ(c.expectedKind, command.m_cKind) << c.version << " set " << c.set << " kind " << c.kind;
        // The parameters are copied into a std::vector so that gtest can compare them with the row
        // and print both on failure.
        EXPECT_EQ(c.expected, Params(command.m_vParam.begin(), command.m_vParam.end()))
            << c.version << " set " << c.set << " kind " << c.kind;
    }
}

// The parts are records with their own bytes inside the command. Each case saves a part in the old
// version's layout, puts those bytes into a command file of the same version and checks the part
// after loading. Saving does not undo a migration: graphic 50 is written as 50 and comes back as
// 51 from a 219 file.
TEST_F(CommandTest, PartMigrations)
{
    // Shot graphic numbers moved up by one below 220, ending at 119.
    struct {
        // The top value stays at 119 instead of reaching 120, and 32767 must be limited before it
        // is stored in 16 bits, where adding one would wrap to a negative number. The part still
        // moves in a 219 file, while the graphic change parameter in the table above moves in 218
        // and no longer in 219.
        int version, graphic, expected;
    } shots[] = {{219, 50, 51}, {219, 119, 119}, {219, 200, 119}, {219, 32767, 119},
                 {219, -1, 0}, {220, 50, 50}};
    for (const auto& s : shots) {
        cEdShot shot;
        shot.m_sGraphic = (int16_t)s.graphic;
        cCmdFile file;
        file.nKind = kCmdShot;
        file.shot = SaveBytes(shot, s.version);
        cEdCommand command = Load(s.version, file);
        // ASSERT ends the test here if the part is missing, before the next line dereferences it.
        ASSERT_NE(nullptr, command.m_pShot.Get());
        EXPECT_EQ(s.expected, command.m_pShot.Get()->m_sGraphic) << s.version;
    }
    // Charge movement: angles cleared and the mirror turn on below 514.
    for (int version : {513, 514}) {
        // All three values differ from what the migration sets (0, 0 and 1), so a field that the
        // step misses is noticed at 513, and one that it changes too late is noticed at 514.
        cEdMove move;
        move.m_sAngle = 90;
        move.m_sAngleAdd = 5;
        move.m_bMirrorTurn = 0;
        cCmdFile file;
        file.nKind = kCmdMoveCharge;
        file.move = SaveBytes(move, version);
        cEdCommand command = Load(version, file);
        ASSERT_NE(nullptr, command.m_pMove.Get());
        EXPECT_EQ(version < 514 ? 0 : 90, command.m_pMove.Get()->m_sAngle);
        EXPECT_EQ(version < 514 ? 0 : 5, command.m_pMove.Get()->m_sAngleAdd);
        EXPECT_EQ(version < 514 ? 1 : 0, command.m_pMove.Get()->m_bMirrorTurn);
    }
    // Warp: four targets before "目標座標で指定", in both sets.
    struct {
        // Modes below 2 keep their number and mode 2 moves up to 5. The warp is kind 20 in the
        // chara set and 5 in the item set, and the step has to find it under both numbers.
        int version, set, kind, mode, expected;
    } warps[] = {{766, 0, 20, 2, 5}, {766, 1, 5, 2, 5}, {766, 0, 20, 1, 1}, {767, 0, 20, 2, 2}};
    for (const auto& w : warps) {
        cEdMove move;
        move.m_cDirMode = (int8_t)w.mode;
        cCmdFile file;
        file.nSet = w.set;
        file.nKind = w.kind;
        file.move = SaveBytes(move, w.version);
        cEdCommand command = Load(w.version, file);
        ASSERT_NE(nullptr, command.m_pMove.Get());
        EXPECT_EQ(w.expected, command.m_pMove.Get()->m_cDirMode) << w.version << " set " << w.set;
    }
}

// A null condition list is a legal state from 764 on, so code that uses the list has to check for
// it. For older flow operations loading makes an empty, disabled list instead.
TEST_F(CommandTest, FlowOperationConditionListByVersion)
{
    // Before 764 the list is made, switched off; 764 and 765 read it without conditions.
    cCmdFile file;
    file.nKind = kCmdFlowOp;
    file.vParam = {0, 0, 0, 0};
    cEdCommand old = Load(763, file);
    ASSERT_NE(nullptr, old.m_pCondList.Get());
    EXPECT_EQ(0, old.m_pCondList.Get()->m_bEnabled);
    EXPECT_TRUE(old.m_pCondList.Get()->m_vCond.empty());

    for (int version : {764, 765}) {
        // Enabled and rule are both 1, unlike a newly made list, so the checks prove that they
        // were read from the file. The bytes end after a single I32, one fewer than the list in
        // the current layout test; reading the newer form here would run past the part.
        file.condList = cBytes().I32(2).I8(1).I8(1).I32(0);
        cEdCommand command = Load(version, file);
        ASSERT_NE(nullptr, command.m_pCondList.Get()) << version;
        EXPECT_EQ(1, command.m_pCondList.Get()->m_bEnabled);
        EXPECT_EQ(1, command.m_pCondList.Get()->m_cCondRule);
    }
    // From 764 on a command stored without a list keeps none.
    file.condList.clear();
    EXPECT_EQ(nullptr, Load(764, file).m_pCondList.Get());
    // Other kinds of old files get no list.
    cCmdFile wait;
    // The list is made for flow operations, not for old commands in general: a wait command from
    // the same version stays without one.
    wait.nKind = kCmdWait;
    EXPECT_EQ(nullptr, Load(763, wait).m_pCondList.Get());
}

// A kind that its set does not know becomes kCmdNone, and its parameters go with it, since the
// empty kind has none. This way later code does not meet parameters it has no meaning for.
TEST_F(CommandTest, UnknownKindsAndSetsBecomeTheEmptyKind)
{
    struct {
        // 40 is the first number past the chara kinds. An unknown set falls back to 0, but its
        // kind is not read as a chara kind: set 2 with kind 3 ends as the empty kind, although 3
        // exists in set 0.
        int set, kind, expectedSet;
    } cases[] = {{0, 40, 0}, {0, 127, 0}, {0, -1, 0}, {1, 25, 1}, {1, -128, 1}, {2, 3, 0}, {-1, 1, 0}};
    for (const auto& c : cases) {
        cCmdFile file;
        file.nSet = c.set;
        file.nKind = c.kind;
        file.vParam = {1, 2, 3};
        cEdCommand command = Load(kCurrentDataVersion, file);
        EXPECT_EQ(c.expectedSet, command.m_cSet) << c.set << "/" << c.kind;
        EXPECT_EQ(kCmdNone, command.m_cKind) << c.set << "/" << c.kind;
        EXPECT_TRUE(command.m_vParam.empty());
        EXPECT_EQ(cStr(""), CmdKindName(command.m_cSet, command.m_cKind));
    }
    // A kind pushed past the table by the renumbering at 734.
    cCmdFile file;
    // The step at 734 turns 39 into 40, which no longer names a kind. The range check therefore
    // has to come after the renumbering. The table above has the neighbour that still fits, 38
    // becoming 39.
    file.nKind = 39;
    EXPECT_EQ(kCmdNone, Load(733, file).m_cKind);
}

// Code that handles a move or shot kind may dereference its part without a check, because loading
// creates a default one when the file has none. The loop also checks the reverse, that kinds which
// use no part do not get one.
TEST_F(CommandTest, MoveAndShotKindsGetTheirPartWhenTheFileHasNone)
{
    for (int kind = 0; kind < kCharaKindCount; kind++) {
        cCmdFile file;
        file.nKind = kind;
        cEdCommand command = Load(kCurrentDataVersion, file);
        // The expectation comes from the same predicates that the program offers, so a new kind is
        // covered here once they know it.
        bool move = CmdUsesMove(0, kind), shot = CmdUsesShot(0, kind);
        ASSERT_EQ(move, command.m_pMove.Get() != nullptr) << kind;
        ASSERT_EQ(shot, command.m_pShot.Get() != nullptr) << kind;
        if (move) {
            EXPECT_TRUE(*command.m_pMove.Get() == cEdMove()) << kind;
        }
        if (shot) {
            EXPECT_TRUE(*command.m_pShot.Get() == cEdShot()) << kind;
        }
    }
    // The loop covers the chara set; the warp stands for the item set, whose kinds have other
    // numbers.
    cCmdFile warp;
    warp.nSet = 1;
    warp.nKind = 5;
    EXPECT_NE(nullptr, Load(kCurrentDataVersion, warp).m_pMove.Get());
}

TEST_F(CommandTest, DatabaseIndexesPastTheirListsAreReset)
{
    // The two lists differ in length so that a mix-up shows: index 5 is past 5 animes but is the
    // last of 6 sounds. Stale and negative indexes both become 0.
    Database.m_vAnime.Reset(5);
    Database.m_vSound.Reset(6);
    struct {
        int anime, sound, expectedAnime, expectedSound;
    } common[] = {{4, 5, 4, 5}, {5, 6, 0, 0}, {-1, -2, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : common) {
        cCmdFile file;
        file.nKind = kCmdWait;
        file.nAnime = c.anime;
        file.nSound = c.sound;
        cEdCommand command = Load(kCurrentDataVersion, file);
        EXPECT_EQ(c.expectedAnime, command.m_sAnime) << c.anime;
        EXPECT_EQ(c.expectedSound, command.m_sSound) << c.sound;
    }

    // Each kind's p[0] names an entry of its list: "none" is 0 for anime sets, 1 elsewhere.
    struct {
        // The value that p[0] takes when its index names no entry of the list.
        int kind, reset;
    } kinds[] = {{kCmdAnimeSet, 0}, {kCmdAnime, 1},   {kCmdEffect, 1}, {kCmdCharaEffect, 1},
                 {kCmdScrEffect, 1}, {kCmdPicture, 1}, {kCmdSound, 1},  {kCmdBgm, 1}};
    // With three entries, 2 is the last index kept and 3 the first one reset.
    Database.m_vAnimeSet.Reset(3);
    Database.m_vEffect.Reset(3);
    Database.m_vCharaEffect.Reset(3);
    Database.m_vScrEffect.Reset(3);
    Database.m_vPicture.Reset(3);
    Database.m_vSound.Reset(3);
    Database.m_vBgm.Reset(3);
    Database.m_vAnime.Reset(3);
    for (const auto& k : kinds) {
        for (int set = 0; set < 2; set++) {
            // The same command has a lower number in the item set, by a fixed offset; BGM, for
            // example, is 36 and 21 in the migration rows.
            int kind = set ? k.kind - kItemKindOffset : k.kind;
            struct {
                int stored, expected;
            } values[] = {{2, 2}, {3, k.reset}, {-1, k.reset}, {1000, k.reset}};
            for (const auto& v : values) {
                cCmdFile file;
                file.nSet = set;
                file.nKind = kind;
                file.vParam = {v.stored};
                cEdCommand command = Load(kCurrentDataVersion, file);
                // Checked before p[0] is read, as a kind unknown to its set would come back with
                // no parameters.
                ASSERT_FALSE(command.m_vParam.empty());
                EXPECT_EQ(v.expected, command.m_vParam[0])
                    << "set " << set << " kind " << kind << " stored " << v.stored;
            }
        }
    }
}

// The time of a sword command is derived: loading replaces the stored value with the summed times
// of the sword type's positions, limited to 9999. The type is checked first, so a stale type gives
// the time of type 0.
TEST_F(CommandTest, SwordTimeComesFromItsSwordType)
{
    // Type 1 adds up to 6000 + 5000 = 11000 and is limited to 9999. Type 2 gives 3 + 4 + 32767 =
    // 32774, which is more than a signed 16-bit number holds, so the sum has to be limited before
    // it is narrowed.
    Database.m_vSwordType.Reset(3);
    Database.m_vSwordType[1].m_vPos.resize(2);
    Database.m_vSwordType[1].m_vPos[0].m_nTime = 6000;
    Database.m_vSwordType[1].m_vPos[1].m_nTime = 5000;
    Database.m_vSwordType[2].m_vPos.resize(3);
    Database.m_vSwordType[2].m_vPos[0].m_nTime = 3;
    Database.m_vSwordType[2].m_vPos[1].m_nTime = 0x10004;  // its low 16 bits count: 4
    Database.m_vSwordType[2].m_vPos[2].m_nTime = 32767;
    Database.m_vSwordType[0].m_vPos.resize(1);
    Database.m_vSwordType[0].m_vPos[0].m_nTime = 7;
    struct {
        int type, expectedType, expectedTime;
    } cases[] = {{1, 1, 9999}, {2, 2, 9999}, {0, 0, 7}, {3, 0, 7}, {0xFF, 0, 7}};
    for (const auto& c : cases) {
        cEdShot shot;
        shot.m_cMoveType = (int8_t)c.type;
        cCmdFile file;
        file.nKind = kCmdSword;
        // A value that no case expects, so a stored time that survives loading is noticed.
        file.nTime = 55;
        file.shot = SaveBytes(shot);
        cEdCommand command = Load(kCurrentDataVersion, file);
        EXPECT_EQ(c.expectedType, command.m_pShot.Get()->m_cMoveType) << c.type;
        EXPECT_EQ(c.expectedTime, command.m_sTime) << c.type;
    }
    // Without the large third position the sum is 3 + 4 = 7, which shows that just the low 16 bits
    // of 0x10004 were counted.
    Database.m_vSwordType[2].m_vPos.resize(2);
    EXPECT_EQ(7, SwordTypeTotalTime(2));
    Database.m_vSwordType[2].m_vPos.Release();
    EXPECT_EQ(0, SwordTypeTotalTime(2));
    // Asked directly, the function gives 0 for a type past the list. The 7 for stored type 3 in
    // the cases above comes from loading, which had already changed the type to 0.
    EXPECT_EQ(0, SwordTypeTotalTime(3));
}

// The byte is held in a signed field but has to be compared with the list as 0 to 255. Read as
// signed, 0x80 would be -128 and be reset although sword type 128 exists.
TEST_F(CommandTest, SwordTypeByteIsKeptWhileItNamesASwordType)
{
    // The sword type is one stored byte. With more sword types than a signed byte counts, a
    // byte above 127 names sword type 128 and up: loading keeps it, and saving writes it back.
    Database.m_vSwordType.Reset(200);
    // Position 0 is written without a resize, so this relies on a reset sword type already having
    // at least one position.
    Database.m_vSwordType[127].m_vPos[0].m_nTime = 12;
    Database.m_vSwordType[0].m_vPos[0].m_nTime = 3;
    Database.m_vSwordType[128].m_vPos[0].m_nTime = 99;
    Database.m_vSwordType[199].m_vPos[0].m_nTime = 45;
    struct {
        // 199 is the last type of 200 and 200 the first past the end; both are negative as signed
        // bytes, so the sign alone cannot decide. A reset type brings the time of type 0, here 3.
        int stored, expectedType, expectedTime;
    } cases[] = {{127, 127, 12}, {0x80, 0x80, 99}, {199, 199, 45}, {200, 0, 3}, {0xFF, 0, 3}};
    for (const auto& c : cases) {
        cEdShot shot;
        shot.m_cMoveType = (int8_t)c.stored;
        cCmdFile file;
        file.nKind = kCmdSword;
        file.shot = SaveBytes(shot);
        cEdCommand command = Load(kCurrentDataVersion, file);
        // SwordType() gives the unsigned number, 199, while the field itself holds the same byte
        // as -57. Code that indexes the list needs the former.
        EXPECT_EQ(c.expectedType, command.m_pShot.Get()->SwordType()) << c.stored;
        EXPECT_EQ((int8_t)c.expectedType, command.m_pShot.Get()->m_cMoveType) << c.stored;
        EXPECT_EQ(c.expectedTime, command.m_sTime) << c.stored;
        // What loads is what saves and loads again.
        cEdCommand back = RoundTrip(command);
        EXPECT_TRUE(back == command) << c.stored;
    }
    // With fewer sword types the same byte names none and is reset like any stale index.
    Database.m_vSwordType.Reset(100);
    cEdShot shot;
    shot.m_cMoveType = (int8_t)0x80;
    cCmdFile file;
    file.nKind = kCmdSword;
    file.shot = SaveBytes(shot);
    EXPECT_EQ(0, Load(kCurrentDataVersion, file).m_pShot.Get()->m_cMoveType);
}

// Pins the stored form byte by byte, so that a change of the layout without a new version fails
// here. Saving also cuts the parameters to the number their kind has, in the command itself and
// not just in the bytes.
TEST_F(CommandTest, CurrentLayoutIsByteExactAndSaveTruncatesParameters)
{
    cEdCommand command;
    command.m_cSet = 1;
    command.m_cKind = 5;  // "ワープ"
    command.m_strText = "テスト";
    command.m_sTime = 12;
    command.m_sSound = 3;
    command.m_sAnime = 4;
    CreateShared(command.m_pMove);
    command.m_pMove.Get()->m_cDirMode = 5;
    CreateShared(command.m_pCondList);
    command.m_vFlow.resize(1);
    command.m_vParam = {9, 9};  // the warp has no int parameters
    cEdMove move;
    move.m_cDirMode = 5;
    cEdFlow flow;
    cBytes expected;
    // The fixed fields come first, then move, shot, condition list, flows and parameters. A
    // missing part is a single I32 of 0, as for the shot here. Parts go in through AppendPart,
    // whereas the flow follows its count directly.
    expected.I32(8).I8(1).I8(5).I16(12).I16(0).I8(0).I16(3).I8(1).I16(4).I32(1).Str("テスト");
    AppendPart(expected, SaveBytes(move));
    expected.I32(0);
    AppendPart(expected, cBytes().I32(2).I8(0).I8(0).I32(0).I32(0));
    AppendRaw(expected.I32(1), SaveBytes(flow));
    // The parameter count is 0: the two nines set above do not reach the file.
    expected.I32(0);
    EXPECT_EQ(expected.Get(), SaveBytes(command));
    // Has to stand after the save, which is what empties the list. It is also why the round trip
    // at the end compares equal.
    EXPECT_TRUE(command.m_vParam.empty());

    cEdCommand stage;
    stage.m_cKind = kCmdStageClear;
    Params twelve = Iota(12);
    // Three parameters more than the nine a stage clear command has.
    stage.m_vParam.assign(twelve.begin(), twelve.end());
    Bytes bytes = SaveBytes(stage);
    ASSERT_GE(bytes.size(), 40u);
    // The parameters are the last thing stored: a count of 4 bytes and nine values of 4 bytes make
    // the 40 bytes compared. The size check before it keeps end() - 40 inside the vector.
    EXPECT_EQ(Bytes(cBytes().I32(9).I32s({1, 2, 3, 4, 5, 6, 7, 8, 9}).Get()),
              Bytes(bytes.end() - 40, bytes.end()));
    cEdCommand back = RoundTrip(command);
    EXPECT_TRUE(back == command);
}

// The parts are held by pointer, so a copy that took over just the pointers would let a change in
// one command reach the other. Assignment and copy construction are both checked, since either
// could go wrong alone.
TEST_F(CommandTest, CopiesOwnTheirParts)
{
    cEdCommand source;
    source.m_cKind = kCmdShot;
    CreateShared(source.m_pShot);
    source.m_pShot.Get()->m_cCount = 3;
    CreateShared(source.m_pMove);
    CreateShared(source.m_pCondList);
    source.m_pCondList.Get()->m_vCond.resize(1);
    source.m_vFlow.resize(1);
    source.m_vFlow[0].m_vCommand.resize(1);
    source.m_vParam = {1};

    cEdCommand target;
    CreateShared(target.m_pShot);
    // Kept for its address. After the assignment the record behind it may be gone, so it must not
    // be dereferenced.
    cEdShot* before = target.m_pShot.Get();
    target = source;
    EXPECT_TRUE(target == source);
    // A new record of its own, neither the source's nor the one it held.
    EXPECT_NE(source.m_pShot.Get(), target.m_pShot.Get());
    // This also relies on the new record being made while the old one still exists; otherwise the
    // allocator could hand out the same address again.
    EXPECT_NE(before, target.m_pShot.Get());
    // One value is changed in each part and in a command two lists deep. The source must keep 3,
    // which was set above, and the defaults 10, 0 and 0.
    target.m_pShot.Get()->m_cCount = 9;
    target.m_pMove.Get()->m_sSpeed = 1;
    target.m_pCondList.Get()->m_vCond[0].m_cKind = kCondStatus;
    target.m_vFlow[0].m_vCommand[0].m_sTime = 5;
    EXPECT_EQ(3, source.m_pShot.Get()->m_cCount);
    EXPECT_EQ(10, source.m_pMove.Get()->m_sSpeed);
    EXPECT_EQ(0, source.m_pCondList.Get()->m_vCond[0].m_cKind);
    EXPECT_EQ(0, source.m_vFlow[0].m_vCommand[0].m_sTime);
    EXPECT_TRUE(target != source);

    cEdCommand copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_NE(source.m_pCondList.Get(), copy.m_pCondList.Get());
    // Assigning a command without parts releases the target's.
    copy = cEdCommand();
    EXPECT_EQ(nullptr, copy.m_pShot.Get());
    EXPECT_EQ(nullptr, copy.m_pCondList.Get());
    EXPECT_TRUE(copy.m_vFlow.empty());
}

// The source of the assignment lives in storage that the target owns. If the target freed or
// resized its flows before the source was copied in full, the rest would be read from freed
// memory.
TEST_F(CommandTest, AssigningARecordCarriedInsideTheTargetIsSafe)
{
    // An item command takes the value of a chara command inside its own flow; that command
    // carries more flows than the target, so replacing them moves the target's storage.
    cEdCommand outer;
    outer.m_cSet = kCmdSetItem;
    outer.m_cKind = kItemCmdFlowChange;
    outer.m_vFlow.resize(1);
    outer.m_vFlow[0].m_vCommand.resize(1);
    // Refers into outer's own flow list, so it must not be used once outer has been assigned.
    cEdCommand& inner = outer.m_vFlow[0].m_vCommand[0];
    inner.m_cKind = kCmdShot;
    // Gives the shot kind its shot part, which the next line dereferences.
    inner.Validate();
    inner.m_pShot.Get()->m_cCount = 4;
    // Three flows against one in outer, with different ids, so that both lost and mixed-up flows
    // would show.
    inner.m_vFlow.resize(3);
    for (int i = 0; i < 3; i++) inner.m_vFlow[(size_t)i].m_cId = (int8_t)(i + 1);
    // An independent copy taken beforehand, because the assignment destroys the command it reads
    // from.
    const cEdCommand expected(inner);
    outer = outer.m_vFlow[0].m_vCommand[0];
    EXPECT_TRUE(outer == expected);

    // A flow takes the value of a flow carried by one of its own commands.
    cEdFlow flow;
    flow.m_vCommand.resize(1);
    flow.m_vCommand[0].m_vFlow.resize(1);
    cEdFlow& nested = flow.m_vCommand[0].m_vFlow[0];
    nested.m_cId = 7;
    nested.m_vCommand.resize(4);
    // The value sits in the last of four commands, so a copy that stops after the target's old
    // size of one is noticed.
    nested.m_vCommand[3].m_sTime = 9;
    const cEdFlow expectedFlow(nested);
    flow = flow.m_vCommand[0].m_vFlow[0];
    EXPECT_TRUE(flow == expectedFlow);
}

TEST_F(CommandTest, ComparisonSeesEveryPart)
{
    cEdCommand a;
    a.m_cKind = kCmdFlowOp;
    // Gives the flow operation its four parameters, so that index 3 below exists. It makes no
    // condition list, which is why adding one to the copy counts as a difference.
    a.Validate();
    cEdCommand b(a);
    EXPECT_TRUE(a == b);
    // A part with nothing but defaults still differs from no part at all. Before each later change
    // the copy is assigned afresh, so one difference at a time is tested.
    CreateShared(b.m_pCondList);
    EXPECT_FALSE(a == b);
    b = a;
    CreateShared(b.m_pMove);
    EXPECT_FALSE(a == b);
    b = a;
    b.m_vParam[3] = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.m_vFlow.resize(1);
    EXPECT_FALSE(a == b);
    b = a;
    b.m_bMuteOffscreen = 0;
    EXPECT_FALSE(a == b);
    b = a;
    b.m_strText = "x";
    EXPECT_FALSE(a == b);
}

// Palette sizes are not part of the database, so they are passed in and checked in a separate step
// after loading. What a stale reference becomes depends on the command: a shot loses palette and
// index, while summon and get item commands keep the palette and take index 1.
TEST_F(CommandTest, PaletteReferencesPastTheirListsAreReset)
{
    // Blocks, charas and items of palette 0, then the same for palette 1. The six sizes differ, so
    // a check against the wrong list gives a wrong result.
    cPaletteSizes sizes = {10, 20, 30, 4, 5, 6};
    struct {
        // For shots the palette number is shifted by one: 1 has the 30 items and 2 the 6. Index 29
        // is therefore kept and 30 reset. With palette 0 or 3 the index is not checked, and 99
        // stays.
        int kind, palette, index, expectedPalette, expectedIndex;
    } shots[] = {
        {kCmdShot, 1, 29, 1, 29},  {kCmdShot, 1, 30, 0, 0},   {kCmdShot, 2, 6, 0, 0},
        {kCmdSword, 2, 5, 2, 5},   {kCmdSword, 0, 99, 0, 99}, {kCmdShot, 3, 99, 3, 99},
        {kCmdShot, 2, -1, 0, 0},
    };
    for (const auto& s : shots) {
        cEdCommand command;
        command.m_cKind = (int8_t)s.kind;
        command.Validate();
        command.m_pShot.Get()->m_cItemPalette = (int8_t)s.palette;
        command.m_pShot.Get()->m_sItem = (int16_t)s.index;
        command.ValidatePaletteRefs(sizes);
        EXPECT_EQ(s.expectedPalette, command.m_pShot.Get()->m_cItemPalette) << s.kind << " " << s.index;
        EXPECT_EQ(s.expectedIndex, command.m_pShot.Get()->m_sItem) << s.kind << " " << s.index;
    }
    struct {
        // Here the palettes are 0 and 1 without a shift, and the kind picks the list: index 5 is
        // past the 5 charas of palette 1 but is the last of its 6 items. Palette 2 leaves 99 as it
        // is.
        int kind, palette, index, expected;
    } summons[] = {
        {kCmdSummonBlock, 0, 9, 9},  {kCmdSummonBlock, 0, 10, 1}, {kCmdSummonBlock, 1, 4, 1},
        {kCmdSummonChara, 0, 19, 19}, {kCmdSummonChara, 1, 5, 1},  {kCmdSummonItem, 0, 30, 1},
        {kCmdSummonItem, 1, 5, 5},   {kCmdSummonItem, 2, 99, 99}, {kCmdSummonChara, 0, -3, 1},
    };
    for (const auto& s : summons) {
        cEdCommand command;
        command.m_cKind = (int8_t)s.kind;
        command.Validate();
        command.m_pShot.Get()->m_cSummonPalette = (int8_t)s.palette;
        command.m_pShot.Get()->m_sSummon = (int16_t)s.index;
        command.ValidatePaletteRefs(sizes);
        EXPECT_EQ(s.expected, command.m_pShot.Get()->m_sSummon) << s.kind << " " << s.index;
    }
    struct {
        int set, palette, index, expected;
    } items[] = {{0, 0, 29, 29}, {0, 0, 30, 1}, {1, 1, 6, 1}, {1, 1, 5, 5}, {0, 2, 99, 99}};
    for (const auto& i : items) {
        cEdCommand command;
        command.m_cSet = (int8_t)i.set;
        command.m_cKind = (int8_t)(i.set ? kCmdGetItem - kItemKindOffset : kCmdGetItem);
        // p[0] is the palette and p[1] the index, with the same numbering as for summons.
        command.m_vParam = {i.palette, i.index};
        command.ValidatePaletteRefs(sizes);
        EXPECT_EQ(i.expected, command.m_vParam[1]) << i.set << " " << i.index;
    }
    // The flows an item command carries are checked too.
    cEdCommand change;
    change.m_cSet = kCmdSetItem;
    change.m_cKind = kItemCmdFlowChange;
    change.m_vFlow.resize(1);
    change.m_vFlow[0].m_vCommand.resize(1);
    change.m_vFlow[0].m_vCommand[0].m_cKind = kCmdGetItem;
    change.m_vFlow[0].m_vCommand[0].m_vParam = {1, 7};
    change.ValidatePaletteRefs(sizes);
    EXPECT_EQ(1, change.m_vFlow[0].m_vCommand[0].m_vParam[1]);
}

// Cuts a stored command at each possible length and expects the load to fail. As the full bytes
// load, a failure comes from the cut alone, and the parameters at the very end make even the last
// byte necessary.
TEST_F(CommandTest, DamagedFilesFailWithoutReadingPastTheirEnd)
{
    cEdCommand command;
    command.m_cSet = kCmdSetItem;
    command.m_cKind = kItemCmdFlowChange;
    command.m_strText = "abc";
    command.m_vFlow.resize(1);
    // One entry in each list, so that the cuts also fall inside conditions, key conditions and a
    // nested command.
    command.m_vFlow[0].m_vCond.resize(1);
    command.m_vFlow[0].m_vKeyCond.resize(1);
    command.m_vFlow[0].m_vCommand.resize(1);
    command.m_vFlow[0].m_vCommand[0].m_cKind = kCmdShot;
    Bytes bytes = SaveBytes(command);
    for (size_t cut = 0; cut < bytes.size(); cut++) {
        cEdCommand back;
        EXPECT_EQ(0, LoadBytes(back, kCurrentDataVersion, Bytes(bytes.begin(), bytes.begin() + cut)))
            << cut;
    }
    cEdCommand back;
    EXPECT_EQ(1, LoadBytes(back, kCurrentDataVersion, bytes));
    // The nested shot command was built without a shot part, and loading gives it one. The two are
    // equal because saving had already given the original its part.
    EXPECT_TRUE(back == command);
}

// Flows hold commands and item commands hold flows, so loading calls itself once per level. The
// depth has to be limited, or a small file could use up the stack.
TEST_F(CommandTest, NestingOfFlowsAndCommandsIsBounded)
{
    // An item command carrying a flow whose command carries a flow, and so on.
    auto nested = [](int depth) {
        cCmdFile inner;
        inner.nKind = kCmdWait;
        cBytes bytes = CommandBytes(kCurrentDataVersion, inner);
        for (int i = 1; i < depth; i++) {
            cBytes flow;
            // The flow is written by hand and not saved from a record, so the nesting can go
            // deeper than a load accepts.
            flow.I32(10).I8(0).I8(0).I8(0).I8(0).I8(0).I8(0).I8(0).I8(0).I8(3).I8(0).I32(1).Str("");
            // Two empty lists, then a command count of 1 for the bytes appended next.
            flow.I32(0).I32(0).I32(1);
            AppendRaw(flow, bytes);
            cCmdFile outer;
            outer.nSet = kCmdSetItem;
            outer.nKind = kItemCmdFlowChange;
            outer.vParam = {0, 0};
            outer.flows.push_back(flow);
            bytes = CommandBytes(kCurrentDataVersion, outer);
        }
        return bytes;
    };
    cEdCommand shallow;
    // Three levels must load and a hundred must fail. The exact limit between them is left open,
    // so it can be changed without touching this test.
    EXPECT_EQ(1, LoadBytes(shallow, kCurrentDataVersion, nested(3)));
    EXPECT_EQ(1, shallow.m_vFlow.Size());
    cEdCommand deep;
    EXPECT_EQ(0, LoadBytes(deep, kCurrentDataVersion, nested(100)));
}
