// The anime preview: one step per frame with its display time in ticks, then a loop; an
// anime without frames gives the player nothing to play.
#include <gtest/gtest.h>

#include "data/AnimePreview.h"

namespace {
cEdAnime Anime(std::initializer_list<std::pair<int, int>> frames)
{
    cEdAnime anime;
    anime.m_vFrame.clear();
    for (const auto& f : frames) {
        cEdAnimeFrame frame;
        frame.m_nFrame = f.first;
        frame.m_nTime = f.second;
        anime.m_vFrame.push_back(frame);
    }
    return anime;
}
}  // namespace

TEST(AnimePreview, OneStepPerFrameThenALoop)
{
    AnimSeqList seqs = MakeAnimePreview(Anime({{3, 2}, {7, 1}}));
    ASSERT_EQ(seqs.Size(), 1);
    const AnimSeq& steps = seqs[0];
    ASSERT_EQ(steps.Size(), 3);
    const int expected[3][3] = {{3, 12, 0}, {7, 6, 0}, {AnimLoop, 0, 0}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(steps[(size_t)i].code, expected[i][0]) << i;
        EXPECT_EQ(steps[(size_t)i].ticks, expected[i][1]) << i;
        EXPECT_EQ(steps[(size_t)i].hold, expected[i][2]) << i;
    }

    // Played: cell 3 for 12 ticks, cell 7 for 6, then round again.
    cAnimPlayer player;
    BuildAnimePreview(Anime({{3, 2}, {7, 1}}), player);
    EXPECT_EQ(player.GetCell(), 3);
    std::vector<int> codes;
    for (int i = 0; i < 20; i++) codes.push_back(player.Tick());
    std::vector<int> expectedCodes(11, 3);
    expectedCodes.insert(expectedCodes.end(), 6, 7);
    expectedCodes.insert(expectedCodes.end(), 3, 3);
    EXPECT_EQ(codes, expectedCodes);
}

TEST(AnimePreview, AnAnimeWithoutFramesGivesNoSequence)
{
    cAnimPlayer player;
    BuildAnimePreview(Anime({{5, 1}}), player);
    ASSERT_EQ(player.GetSeqCount(), 1);
    // An anime of no frames has no sequence: its loop step alone is never shown as cell -2.
    BuildAnimePreview(Anime({}), player);
    EXPECT_EQ(player.GetSeqCount(), 0);
    EXPECT_EQ(player.Tick(), 0);
    EXPECT_EQ(player.GetCell(), 0);
}

TEST(AnimePreview, ANegativeCellIsNotTakenForAControlCode)
{
    AnimSeqList seqs = MakeAnimePreview(Anime({{-3, 1}, {4, 1}}));
    ASSERT_EQ(seqs.Size(), 1);
    EXPECT_EQ(seqs[0][0].code, 0);
    cAnimPlayer player;
    player.SetSeqs(seqs);
    EXPECT_EQ(player.Tick(), 0);
    for (int i = 0; i < 5; i++) player.Tick();
    EXPECT_EQ(player.GetSeq(), 0);
}

TEST(AnimePreview, DisplayTimesFromDamagedFilesStayInRange)
{
    // The time in ticks stops at the largest int, and a negative time lasts no tick.
    AnimSeqList seqs = MakeAnimePreview(Anime({{1, 0x7FFFFFFF}, {2, -0x7FFFFFFF}, {3, 2}}));
    ASSERT_EQ(seqs.Size(), 1);
    EXPECT_EQ(seqs[0][0].ticks, 0x7FFFFFFF);
    EXPECT_EQ(seqs[0][1].ticks, 0);
    EXPECT_EQ(seqs[0][2].ticks, 12);
}

TEST(AnimePreview, TheProgramWidePlayerIsTheDefault)
{
    BuildAnimePreview(Anime({{9, 1}}));
    EXPECT_EQ(AnimePreview.GetSeqCount(), 1);
    EXPECT_EQ(AnimePreview.GetCell(), 9);
    BuildAnimePreview(Anime({}));
    EXPECT_EQ(AnimePreview.GetSeqCount(), 0);
}
