// Flows and key conditions: defaults, the stored layout by version, the timing renumbering,
// the 19 key states, deep copies and comparison.
#include <gtest/gtest.h>

#include "data/EdFlow.h"
#include "tests/data/CommandBytes.h"
#include "tests/data/RecordBytes.h"

namespace {
// A flow's record block of `version` with the given timing and group, other fields distinct.
cBytes FlowBlock(int version, int timing, int group, const char* memo = "")
{
    // Collected apart from the block, because the count written in front of them depends on the
    // version.
    cBytes fields;
    // Six one-byte fields before the version gates and two after them. Versions from 762 on store
    // nine and those from 767 on ten; the count has to grow with each byte added, or the loader
    // would take the following bytes for something else.
    int entries = 8;
    fields.I8(4).I8(group).I8(1).I8(1).I8(1).I8(timing);
    if (version >= 762) {
        fields.I8(1);
        entries++;
    }
    if (version >= 767) {
        fields.I8(3);
        entries++;
    }
    fields.I8(9).I8(1);
    cBytes block;
    block.I32(entries).Append(fields);
    // The count of texts: one from 676 on, the memo. Before that the block holds none and the
    // `memo` argument is ignored.
    if (version >= 676) block.I32(1).Str(memo);
    else block.I32(0);
    return block;
}

// Five fields, no texts, then the count of key states and one byte for each, all set to `fill`.
// The field values match those CurrentLayoutIsByteExact sets in memory, so the two must be changed
// together.
cBytes KeyCondBytes(int states, int fill)
{
    cBytes b;
    b.I32(5).I8(1).I16(2).I16(600).I8(1).I8(2).I32(0).I32(states);
    for (int i = 0; i < states; i++) b.I8(fill);
    return b;
}

class FlowTest : public cRecordBytesTest {};
}  // namespace

TEST_F(FlowTest, NewFlowAndKeyConditionDefaults)
{
    cEdFlow flow;
    EXPECT_EQ(3, flow.m_cKeyEase);
    EXPECT_EQ(0, flow.m_cTiming);
    EXPECT_EQ(0, flow.m_cId);
    EXPECT_TRUE(flow.m_strMemo.empty());
    EXPECT_TRUE(flow.m_vCommand.empty());
    cEdKeyCond key;
    // Has to hold before the code below touches entry 18, the last of the 19.
    ASSERT_EQ(kKeyStateCount, key.m_vKeyState.Size());
    for (int8_t s : key.m_vKeyState) EXPECT_EQ(kKeyIgnored, s);
    // Init clears the fields but keeps the states of a key condition.
    key.m_vKeyState[18] = kKeyReleased;
    key.m_sPressMax = 5;
    key.Init();
    EXPECT_EQ(0, key.m_sPressMax);
    EXPECT_EQ(kKeyReleased, key.m_vKeyState[18]);
}

TEST_F(FlowTest, CurrentLayoutIsByteExact)
{
    cEdFlow flow;
    // These values repeat the constants in FlowBlock, such as id 4, key ease 9 and timing target
    // 3; a change on one side breaks the byte comparison.
    flow.m_strMemo = "メモ";
    flow.m_cId = 4;
    flow.m_cGroup = 2;
    flow.m_bTestOnly = flow.m_cCondRule = flow.m_bLatch = 1;
    flow.m_cTiming = 22;
    flow.m_bTargetByTiming = 1;
    flow.m_cTimingTarget = 3;
    flow.m_cKeyEase = 9;
    flow.m_bRepeatHold = 1;
    flow.m_vKeyCond.resize(1);
    flow.m_vKeyCond[0].m_bForwardBack = 1;
    flow.m_vKeyCond[0].m_sPressMin = 2;
    flow.m_vKeyCond[0].m_sPressMax = 600;
    flow.m_vKeyCond[0].m_bPressOpen = 1;
    flow.m_vKeyCond[0].m_cJudge = 2;
    for (auto& s : flow.m_vKeyCond[0].m_vKeyState) s = kKeyPressed;
    // Three lists follow the record block, each behind its own count: conditions, key conditions
    // and commands. Here just the middle one has an entry.
    Bytes expected = cBytes()
                         .Append(FlowBlock(kCurrentDataVersion, 22, 2, "メモ"))
                         .I32(0)
                         .I32(1).Append(KeyCondBytes(19, 1))
                         .I32(0);
    EXPECT_EQ(expected, SaveBytes(flow));
    cEdFlow back = RoundTrip(flow);
    EXPECT_TRUE(back == flow);
}

TEST_F(FlowTest, FieldsOfOlderVersions)
{
    struct {
        int version;
        bool memo, byTiming, target;
    } cases[] = {{675, false, false, false}, {676, true, false, false},
                 {762, true, true, false},   {767, true, true, true}};
    for (const auto& c : cases) {
        cBytes body;
        body.Append(FlowBlock(c.version, 0, 2, "memo")).I32(0).I32(0).I32(0);
        cEdFlow flow;
        long long left = -1;
        ASSERT_EQ(1, LoadBytes(flow, c.version, body, &left)) << c.version;
        EXPECT_EQ(0, left) << c.version;
        EXPECT_EQ(cStr(c.memo ? "memo" : ""), flow.m_strMemo) << c.version;
        EXPECT_EQ(c.byTiming ? 1 : 0, flow.m_bTargetByTiming) << c.version;
        EXPECT_EQ(c.target ? 3 : 0, flow.m_cTimingTarget) << c.version;
        // Key ease and repeat are stored behind the fields that came with 762 and 767. Reading
        // them correctly at each version shows that a missing field does not shift the ones after
        // it.
        EXPECT_EQ(9, flow.m_cKeyEase) << c.version;
        EXPECT_EQ(1, flow.m_bRepeatHold) << c.version;
    }
}

// The steps build on each other. At 163, timing 17 becomes 19 by the + 2 step and so falls into
// the range the + 3 step moves, ending at 22; with the two swapped it would end at 19. At 761 only
// the + 3 step is left, which moves 18 but not 17. Up to 162 a nonzero timing clears the group
// even where its number stays, as 3 does.
TEST_F(FlowTest, TimingIsRenumberedStepByStep)
{
    struct {
        int version, timing, group, expectedTiming, expectedGroup;
    } cases[] = {
        {131, 11, 5, 14, 0},  // + 1, group cleared, + 2
        {131, 10, 5, 12, 0},
        {131, 0, 5, 0, 5},
        {132, 11, 5, 13, 0},
        {162, 0, 5, 0, 5},
        {162, 3, 5, 3, 0},
        {163, 17, 5, 22, 5},  // + 2, + 3; the group stays from 163 on
        {163, 4, 5, 4, 5},
        {164, 18, 0, 21, 0},
        {761, 17, 0, 17, 0},
        {761, 18, 0, 21, 0},
        {762, 18, 0, 18, 0},
        {771, 20, 7, 20, 7},
    };
    for (const auto& c : cases) {
        cBytes body;
        body.Append(FlowBlock(c.version, c.timing, c.group)).I32(0).I32(0).I32(0);
        cEdFlow flow;
        ASSERT_EQ(1, LoadBytes(flow, c.version, body)) << c.version;
        EXPECT_EQ(c.expectedTiming, flow.m_cTiming) << c.version << " timing " << c.timing;
        EXPECT_EQ(c.expectedGroup, flow.m_cGroup) << c.version << " timing " << c.timing;
    }
}

TEST_F(FlowTest, KeyStatesAreAlways19)
{
    struct {
        int stored;
    } cases[] = {{0}, {5}, {18}, {19}, {25}};
    for (const auto& c : cases) {
        cEdKeyCond key;
        long long left = -1;
        ASSERT_EQ(1, LoadBytes(key, kCurrentDataVersion, KeyCondBytes(c.stored, 2), &left));
        // With 25 states stored, the six beyond the 19 must still be read, or whatever follows the
        // key condition would be read from the wrong place.
        EXPECT_EQ(0, left);
        ASSERT_EQ(kKeyStateCount, key.m_vKeyState.Size()) << c.stored;
        for (int i = 0; i < kKeyStateCount; i++)
            EXPECT_EQ(i < c.stored ? kKeyReleased : kKeyIgnored, key.m_vKeyState[i])
                << c.stored << " entry " << i;
        EXPECT_EQ(600, key.m_sPressMax);
        // Only the sizes are compared, so the fill value does not matter.
        EXPECT_EQ(KeyCondBytes(19, 0).Get().size(), SaveBytes(key).size());
    }
    // A key condition built short in memory is saved with 19 states.
    cEdKeyCond key;
    key.m_vKeyState.resize(3);
    EXPECT_EQ(KeyCondBytes(19, 0).Get().size(), SaveBytes(key).size());
    // Saving brings the record in memory to 19 states as well, not just the bytes written.
    EXPECT_EQ(kKeyStateCount, key.m_vKeyState.Size());
}

TEST_F(FlowTest, CommandsOfAnOldFlowMigrate)
{
    // Version 730: chara kind 30 ("キャラエフェクトの実行" then) becomes 31.
    cCmdFile command;
    command.nKind = 30;
    command.vParam = {1, 1, 0};
    cBytes body;
    // Both blocks are built for 730, because one load reads the flow and its commands with a
    // single version number.
    body.Append(FlowBlock(730, 0, 0)).I32(0).I32(0).I32(1).Append(CommandBytes(730, command));
    Database.m_vScrEffect.Reset(4);
    cEdFlow flow;
    long long left = -1;
    ASSERT_EQ(1, LoadBytes(flow, 730, body, &left));
    EXPECT_EQ(0, left);
    ASSERT_EQ(1, flow.m_vCommand.Size());
    EXPECT_EQ(kCmdScrEffect, flow.m_vCommand[0].m_cKind);
}

TEST_F(FlowTest, CopiesAreDeepAndComparisonSeesEveryList)
{
    cEdFlow flow;
    flow.m_vCond.resize(1);
    flow.m_vKeyCond.resize(1);
    flow.m_vCommand.resize(1);
    flow.m_vCommand[0].m_cKind = kCmdShot;
    flow.m_vCommand[0].Validate();
    cEdFlow copy(flow);
    EXPECT_TRUE(copy == flow);
    // Changes the shot record behind the copy's pointer. The original still holding 0 shows that
    // the copy owns a record of its own.
    copy.m_vCommand[0].m_pShot.Get()->m_cCount = 9;
    EXPECT_EQ(0, flow.m_vCommand[0].m_pShot.Get()->m_cCount);
    EXPECT_TRUE(copy != flow);

    cEdFlow assigned;
    assigned = flow;
    EXPECT_TRUE(assigned == flow);
    assigned.m_vKeyCond[0].m_vKeyState[0] = kKeyPressed;
    EXPECT_FALSE(assigned == flow);
    // Starting again from `flow` leaves one difference at a time, so each comparison depends on a
    // single list or field.
    assigned = flow;
    assigned.m_vCond[0].m_cKind = kCondDistance;
    EXPECT_FALSE(assigned == flow);
    assigned = flow;
    assigned.m_strMemo = "x";
    EXPECT_FALSE(assigned == flow);
}

TEST_F(FlowTest, SavingAFlowValidatesEveryCommand)
{
    // Commands edited in place: a stale anime, a parameter list too long, an unknown kind.
    Database.m_vAnime.Reset(3);
    cEdFlow flow;
    flow.m_vCommand.resize(2);
    flow.m_vCommand[0].m_cKind = kCmdAnime;
    // With three entries in the table the valid numbers are 0 to 2, so 3 is stale. After saving,
    // the list is cut to one parameter holding 1, and m_sAnime is 0.
    flow.m_vCommand[0].m_vParam = {3, 7, 8};
    flow.m_vCommand[0].m_sAnime = 3;
    flow.m_vCommand[1].m_cKind = 60;
    flow.m_vCommand[1].m_vParam = {1};
    cEdFlow back = RoundTrip(flow);
    // A command of unknown kind keeps its place as an empty one; it is not removed, so the
    // positions of the others hold.
    ASSERT_EQ(2, back.m_vCommand.Size());
    EXPECT_EQ(std::vector<int32_t>({1}),
              std::vector<int32_t>(back.m_vCommand[0].m_vParam.begin(), back.m_vCommand[0].m_vParam.end()));
    EXPECT_EQ(0, back.m_vCommand[0].m_sAnime);
    EXPECT_EQ(kCmdNone, back.m_vCommand[1].m_cKind);
    EXPECT_TRUE(back.m_vCommand[1].m_vParam.empty());
    // The flow saved is the flow it holds afterwards.
    EXPECT_TRUE(back == flow);
}
