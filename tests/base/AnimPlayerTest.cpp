// Frame-sequence player: cells, hold, loop and switch codes, and the sequences that would
// otherwise run past their end.
#include <gtest/gtest.h>

#include "base/AnimPlayer.h"

namespace {
AnimSeqList Seqs(std::initializer_list<AnimSeq> seqs)
{
    AnimSeqList list;
    for (const AnimSeq& s : seqs) list.push_back(s);
    return list;
}

std::vector<int> Ticks(cAnimPlayer& player, int count)
{
    std::vector<int> codes;
    for (int i = 0; i < count; i++) codes.push_back(player.Tick());
    return codes;
}
}  // namespace

struct TickCase {
    const char* name;
    AnimSeqList seqs;
    std::vector<int> codes;  // of successive ticks
};

TEST(AnimPlayer, TicksFollowTheCodes)
{
    const TickCase cases[] = {
        {"loop", Seqs({{{5, 2, 0}, {6, 1, 0}, {-2, 0, 0}}}), {5, 6, 5, 5, 6, 5, 5, 6}},
        {"hold", Seqs({{{3, 1, 0}, {-1, 0, 0}}}), {3, 3, 3, 3}},
        {"hold after two cells", Seqs({{{1, 1, 0}, {2, 3, 0}, {-1, 0, 0}}}), {2, 2, 2, 2, 2}},
        {"zero duration advances every tick",
         Seqs({{{4, 0, 0}, {7, 0, 0}, {-2, 0, 0}}}),
         {7, 4, 7, 4}},
        {"switch",
         Seqs({{{1, 2, 0}, {-3, 1, 0}}, {{8, 1, 0}, {9, 1, 0}, {-1, 0, 0}}}),
         {1, 8, 9, 9}},
        // A switch to a missing sequence holds the last cell.
        {"switch to a missing sequence", Seqs({{{1, 1, 0}, {2, 1, 0}, {-3, 7, 0}}}), {2, 2, 2, 2}},
        // A switch to a sequence without steps holds as well.
        {"switch to an empty sequence", Seqs({{{1, 1, 0}, {-3, 1, 0}}, {}}), {1, 1, 1}},
        // A sequence without its closing step stays on its last step.
        {"no closing step", Seqs({{{1, 1, 0}, {2, 2, 0}}}), {2, 2, 2, 2}},
        // An empty sequence (an anime of no frames) shows cell 0.
        {"empty sequence", Seqs({{}}), {0, 0}},
        {"no sequences", AnimSeqList(), {0, 0}},
    };
    for (const TickCase& c : cases) {
        cAnimPlayer player;
        player.SetSeqs(c.seqs);
        EXPECT_EQ(c.codes, Ticks(player, (int)c.codes.size())) << c.name;
        EXPECT_LT(player.GetSeq(), std::max(1, player.GetSeqCount())) << c.name;
    }
}

TEST(AnimPlayer, GetCellDoesNotAdvance)
{
    cAnimPlayer player;
    EXPECT_EQ(0, player.GetCell());
    player.SetSeqs(Seqs({{{5, 2, 0}, {6, 1, 0}, {-2, 0, 0}}}));
    EXPECT_EQ(5, player.GetCell());
    EXPECT_EQ(5, player.GetCell());
    player.Tick();
    player.Tick();
    EXPECT_EQ(6, player.GetCell());
    EXPECT_EQ(1, player.GetStep());
}

TEST(AnimPlayer, SwitchStartsTheNamedSequenceAtItsFirstStep)
{
    AnimSeqList seqs(5);
    seqs[0] = {{1, 2, 0}, {-3, 4, 0}};
    seqs[4] = {{42, 3, 0}, {-2, 0, 0}};
    cAnimPlayer player;
    player.SetSeqs(seqs);
    player.Tick();
    EXPECT_EQ(42, player.Tick());
    EXPECT_EQ(4, player.GetSeq());
    EXPECT_EQ(0, player.GetStep());
    EXPECT_EQ(0, player.GetTickCount());
}

TEST(AnimPlayer, HoldRefusesPlayUnlessForced)
{
    cAnimPlayer player;
    player.SetSeqs(
        Seqs({{{1, 5, 1}, {-1, 0, 0}}, {{2, 1, 0}, {-1, 0, 0}}, {{3, 1, 0}, {-1, 0, 0}}}));
    player.Tick();
    EXPECT_EQ(0, player.Play(2, 0));
    EXPECT_EQ(0, player.GetSeq());
    EXPECT_EQ(1, player.GetTickCount());
    EXPECT_EQ(1, player.Play(2, 1));
    EXPECT_EQ(2, player.GetSeq());
    EXPECT_EQ(0, player.GetTickCount());
    EXPECT_EQ(3, player.GetCell());
    // No hold on this step: Play without force switches.
    EXPECT_EQ(1, player.Play(1, 0));
    EXPECT_EQ(2, player.GetCell());
    // A missing sequence is refused and the current one plays on.
    EXPECT_EQ(0, player.Play(3, 1));
    EXPECT_EQ(0, player.Play(-1, 1));
    EXPECT_EQ(1, player.GetSeq());
    EXPECT_EQ(2, player.Tick());
}

TEST(AnimPlayer, SetSeqsCopiesAndStartsOver)
{
    AnimSeqList seqs = Seqs({{{1, 1, 0}, {2, 1, 0}, {-1, 0, 0}}, {{9, 1, 0}, {-1, 0, 0}}});
    cAnimPlayer player;
    player.SetSeqs(seqs);
    player.Play(1, 0);
    player.Tick();
    seqs[0][0].code = 77;  // the player holds its own copy
    player.SetSeqs(Seqs({{{4, 1, 0}, {-2, 0, 0}}}));
    EXPECT_EQ(1, player.GetSeqCount());
    EXPECT_EQ(0, player.GetSeq());
    EXPECT_EQ(0, player.GetStep());
    EXPECT_EQ(0, player.GetTickCount());
    EXPECT_EQ(4, player.GetCell());

    cAnimPlayer copy;
    copy.SetSeqs(seqs);
    EXPECT_EQ(77, copy.GetCell());
    seqs.clear();
    EXPECT_EQ(2, copy.GetSeqCount());
    EXPECT_EQ(2, copy.Tick());
}
