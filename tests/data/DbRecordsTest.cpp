// Database records read from files of older versions: each version gate and fix-up, and the
// lists brought to their minimum. Fixtures are written byte by byte.
#include <gtest/gtest.h>

#include <array>

#include "base/RecordFile.h"
#include "data/ChoiceTable.h"
#include "data/DbAnime.h"
#include "data/DbBmpCharaExc.h"
#include "data/DbEffect.h"
#include "data/DbKindEffect.h"
#include "data/DbMedia.h"
#include "data/DbSword.h"
#include "tests/data/ByteBuilder.h"
#include "tests/support/TempFolder.h"

namespace {
class DbRecordsTest : public ::testing::Test {
protected:
    void TearDown() override { FileVersion = kCurrentDataVersion; }

    // One record after the version header, loaded into a default-constructed T.
    template <class T>
    T LoadOne(int version, const cBytes& record)
    {
        // LoadFile expects one record directly after the version, with no entry count as in the
        // database files.
        WriteAll("r.dat", cBytes().I32(version).Append(record));
        // T starts from its defaults, so a field that the version lacks shows the default
        // afterwards.
        T loaded;
        // EXPECT and not ASSERT: the gtest ASSERT macros return without a value and compile only
        // in functions returning void.
        EXPECT_EQ(1, loaded.LoadFile("r.dat")) << "version " << version;
        return loaded;
    }

    cTempFolder m_Folder;
};

// An anime of a version from 55 on: sample fields, name, frames (cell, time, command).
cBytes Anime(const char* name, std::initializer_list<std::array<int, 3>> frames)
{
    cBytes b;
    // Sample graphic 5, kind 2 and frame 3 all differ from the defaults 0, 1 and 0, so a skipped
    // field is noticed. The stored widths are 2, 1 and 2 bytes.
    b.I32(3).I16(5).I8(2).I16(3).I32(1).Str(name).I32((int32_t)frames.size());
    for (const auto& f : frames) b.I32(3).I32s({f[0], f[1], f[2]}).I32(0);
    return b;
}

// An anime set of a version from 119 on with the given animes.
cBytes AnimeSet(int version, int animes)
{
    cBytes b;
    // Below 119 the record has only two shifts, so the field count falls to 2 with them.
    if (version >= 119)
        b.I32(3).I32s({7, 9, 11});
    else
        b.I32(2).I32s({7, 9});
    b.I32(1).Str("set").I32(animes);
    // Anime i is named "a" followed by i and has one frame of cell 10 + i, so cell 12 identifies
    // the third anime even after it was renamed.
    for (int i = 0; i < animes; i++) b.Append(Anime(FormatStr("a%d", i).c_str(), {{10 + i, 20, 1}}));
    return b;
}
}  // namespace

TEST_F(DbRecordsTest, AnimeSetBefore119GainsItsFlyingAnimes)
{
    // 118 is the last version without the fly shift: it keeps its default 0, and two default
    // animes are appended behind the stored a0 and a1.
    cEdAnimeSet set = LoadOne<cEdAnimeSet>(118, AnimeSet(118, 2));
    EXPECT_EQ(cStr("set"), set.m_strName);
    EXPECT_EQ(7, set.m_nInvincibleShift);
    EXPECT_EQ(9, set.m_nBlockShift);
    EXPECT_EQ(0, set.m_nFlyShift);
    ASSERT_EQ(4, set.m_vAnime.Size());
    EXPECT_EQ(cStr("a0"), set.m_vAnime[0].m_strName);
    EXPECT_EQ(cStr("a1"), set.m_vAnime[1].m_strName);
    EXPECT_EQ(cStr("飛行"), set.m_vAnime[2].m_strName);
    EXPECT_EQ(cStr("飛行移動"), set.m_vAnime[3].m_strName);
    EXPECT_EQ(1, set.m_vAnime[2].m_vFrame.Size());  // a default anime
    // The stored animes field by field.
    const cEdAnime& a1 = set.m_vAnime[1];
    EXPECT_EQ(5, a1.m_sSampleGraphic);
    EXPECT_EQ(2, a1.m_cSampleKind);
    EXPECT_EQ(3, a1.m_sSampleFrame);
    ASSERT_EQ(1, a1.m_vFrame.Size());
    EXPECT_EQ(11, a1.m_vFrame[0].m_nFrame);
    EXPECT_EQ(20, a1.m_vFrame[0].m_nTime);
    EXPECT_EQ(1, a1.m_vFrame[0].m_bRunCommand);
}

TEST_F(DbRecordsTest, AnimeSetBefore128DropsSurplusAndRenamesFlyingAnimes)
{
    // Six animes are stored. Version 120 is below 128, so a4 and a5 are dropped and the animes at
    // index 2 and 3 receive the flying names.
    cEdAnimeSet set = LoadOne<cEdAnimeSet>(120, AnimeSet(120, 6));
    EXPECT_EQ(11, set.m_nFlyShift);
    ASSERT_EQ(4, set.m_vAnime.Size());
    EXPECT_EQ(cStr("a1"), set.m_vAnime[1].m_strName);
    EXPECT_EQ(cStr("飛行"), set.m_vAnime[2].m_strName);
    EXPECT_EQ(cStr("飛行移動"), set.m_vAnime[3].m_strName);
    EXPECT_EQ(12, set.m_vAnime[2].m_vFrame[0].m_nFrame);  // renamed, not replaced
}

TEST_F(DbRecordsTest, AnimeSetFrom128KeepsAnimesAndNames)
{
    // At 128 both fix-ups end: a fifth anime stays and no name is replaced. Four is a minimum from
    // here on, not a fixed size.
    cEdAnimeSet set = LoadOne<cEdAnimeSet>(128, AnimeSet(128, 5));
    ASSERT_EQ(5, set.m_vAnime.Size());
    EXPECT_EQ(cStr("a2"), set.m_vAnime[2].m_strName);
    EXPECT_EQ(cStr("a4"), set.m_vAnime[4].m_strName);
}

TEST_F(DbRecordsTest, ShortAnimeSetIsBroughtToFourAnimes)
{
    // Indexes 1 to 3 are filled with the defaults for their own places, so the gap after a0 begins
    // with "立ち移動" and not with "立ち".
    cEdAnimeSet set = LoadOne<cEdAnimeSet>(772, AnimeSet(772, 1));
    ASSERT_EQ(4, set.m_vAnime.Size());
    EXPECT_EQ(cStr("a0"), set.m_vAnime[0].m_strName);
    EXPECT_EQ(cStr("立ち移動"), set.m_vAnime[1].m_strName);
    EXPECT_EQ(cStr("飛行移動"), set.m_vAnime[3].m_strName);
}

TEST_F(DbRecordsTest, AnimeBefore55HasNoSampleFields)
{
    cEdAnime anime = LoadOne<cEdAnime>(
        54, cBytes().I32(0).I32(1).Str("old").I32(2).I32(3).I32s({4, 5, 0}).I32(0).I32(3).I32s({6, 7, 1}).I32(0));
    EXPECT_EQ(cStr("old"), anime.m_strName);
    EXPECT_EQ(1, anime.m_cSampleKind);  // "キャラ"
    EXPECT_EQ(0, anime.m_sSampleGraphic);
    ASSERT_EQ(2, anime.m_vFrame.Size());
    EXPECT_EQ(6, anime.m_vFrame[1].m_nFrame);
    EXPECT_EQ(7, anime.m_vFrame[1].m_nTime);
    EXPECT_EQ(1, anime.m_vFrame[1].m_bRunCommand);
}

TEST_F(DbRecordsTest, AnimeWithoutFramesGetsOne)
{
    cEdAnime anime = LoadOne<cEdAnime>(772, Anime("empty", {}));
    ASSERT_EQ(1, anime.m_vFrame.Size());
    EXPECT_EQ(1, anime.m_vFrame[0].m_nTime);
}

TEST_F(DbRecordsTest, BmpCharaExcVersionGates)
{
    // The stored fields start with their own count, which grows with the version: none at 151, the
    // flag at 152, then flag, giant and size at 172. At 153 the same bytes as at 152 are taken as
    // the name flag.
    const struct {
        int version;
        cBytes fields;  // the stored binary fields
        int nameFromFile, giant, giantSize;
    } cases[] = {
        {151, cBytes().I32(0), 0, 0, 2},
        {152, cBytes().I32(1).I32(1), 0, 0, 2},  // 152 stored something else in the flag
        {153, cBytes().I32(1).I32(1), 1, 0, 2},
        {172, cBytes().I32(3).I32s({1, 1, 5}), 1, 1, 5},
        {772, cBytes().I32(3).I32s({0, 1, 0}), 0, 1, 2},    // a size below 2 is raised
        {772, cBytes().I32(3).I32s({0, 1, 999}), 0, 1, 10},  // and one above 10 lowered
    };
    for (const auto& c : cases) {
        cEdBmpCharaExc e =
            LoadOne<cEdBmpCharaExc>(c.version, cBytes().Append(c.fields).I32(2).Str("n").Str("bmp\\chara_sp\\x.bmp"));
        EXPECT_EQ(cStr("n"), e.m_strName) << c.version;
        EXPECT_EQ(cStr("bmp\\chara_sp\\x.bmp"), e.m_strPath) << c.version;
        EXPECT_EQ(c.nameFromFile, e.m_bNameFromFile) << c.version;
        EXPECT_EQ(c.giant, e.m_bGiant) << c.version;
        EXPECT_EQ(c.giantSize, e.m_nGiantSize) << c.version;
    }
}

TEST_F(DbRecordsTest, SwordPositionBefore138KeepsItsFlipDefaults)
{
    // Version 137: no name-from-file flag, three strings, one position of 8 fields.
    cBytes b = cBytes().I32(0).I32(3).Str("s").Str("l.bmp").Str("r.bmp");
    // The eight fields are offset x and y, direction, source x and y, width, height and time. The
    // 2 is therefore the direction, although the current layout has the horizontal flip in third
    // place.
    b.I32(1).I32(8).I32s({-5, 6, 2, 10, 20, 30, 40, 9}).I32(0);
    cEdSwordType sword = LoadOne<cEdSwordType>(137, b);
    EXPECT_EQ(cStr("l.bmp"), sword.m_strLeftBmp);
    EXPECT_EQ(cStr("r.bmp"), sword.m_strRightBmp);
    ASSERT_EQ(1, sword.m_vPos.Size());
    const cEdSwordPos& p = sword.m_vPos[0];
    EXPECT_EQ(-5, p.m_nOffsetX);
    EXPECT_EQ(6, p.m_nOffsetY);
    EXPECT_EQ(1, p.m_bFlipX);
    EXPECT_EQ(0, p.m_bFlipY);
    EXPECT_EQ(2, p.m_nDir);
    EXPECT_EQ(10, p.m_nSrcX);
    EXPECT_EQ(20, p.m_nSrcY);
    EXPECT_EQ(30, p.m_nWidth);
    EXPECT_EQ(40, p.m_nHeight);
    EXPECT_EQ(9, p.m_nTime);
}

TEST_F(DbRecordsTest, SwordNameFlagAndEmptyPositionList)
{
    // The bytes are equal for the three versions, so the different flag comes from the version
    // alone.
    for (int version : {151, 152, 153}) {
        cBytes b = cBytes().I32(1).I32(1).I32(3).Str("s").Str("").Str("").I32(0);
        cEdSwordType sword = LoadOne<cEdSwordType>(version, b);
        EXPECT_EQ(version >= 153 ? 1 : 0, sword.m_bNameFromFile) << version;
        ASSERT_EQ(1, sword.m_vPos.Size()) << version;  // no positions: the first one
        // Time 1 shows that the sword type itself supplies the first position: a bare cEdSwordPos
        // has time 0.
        EXPECT_EQ(1, sword.m_vPos[0].m_nTime);
        EXPECT_EQ(1, sword.m_vPos[0].m_bFlipX);
    }
}

TEST_F(DbRecordsTest, EffectVersionGatesAndCellSize)
{
    // Version 150: width, height, enlarge; then name and path; then two frames.
    cBytes old = cBytes().I32(3).I32s({48, 16, 1}).I32(2).Str("e").Str("bmp\\effect\\e.bmp");
    // Time 0 in the second frame is kept: frame times of an effect are not raised on loading.
    old.I32(2).I32(2).I32s({3, 4}).I32(0).I32(2).I32s({5, 0}).I32(0);
    cEdEffect e = LoadOne<cEdEffect>(150, old);
    EXPECT_EQ(48, e.m_nWidth);
    EXPECT_EQ(16, e.m_nHeight);
    EXPECT_EQ(1, e.m_bEnlarge);
    EXPECT_EQ(cStr("bmp\\effect\\e.bmp"), e.m_strPath);
    ASSERT_EQ(2, e.m_vFrame.Size());
    EXPECT_EQ(3, e.m_vFrame[0].m_nFrame);
    EXPECT_EQ(0, e.m_vFrame[1].m_nTime);

    cBytes flagged = cBytes().I32(4).I32s({1, 32, 32, 0}).I32(2).Str("e").Str("").I32(0);
    EXPECT_EQ(0, LoadOne<cEdEffect>(152, flagged).m_bNameFromFile);
    EXPECT_EQ(1, LoadOne<cEdEffect>(153, flagged).m_bNameFromFile);
    EXPECT_EQ(0, LoadOne<cEdEffect>(153, flagged).m_vFrame.Size());  // frames may be none

    // A cell size of 0 would divide the bitmap by nothing.
    cBytes zero = cBytes().I32(4).I32s({0, 0, -3, 0}).I32(2).Str("").Str("").I32(0);
    // Width 0 and height -3 both become 1, so zero and negative sizes are covered.
    cEdEffect z = LoadOne<cEdEffect>(772, zero);
    EXPECT_EQ(1, z.m_nWidth);
    EXPECT_EQ(1, z.m_nHeight);
}

TEST_F(DbRecordsTest, MediaNameFlagBefore153IsDiscarded)
{
    cBytes flagged = cBytes().I32(1).I32(1).I32(2).Str("n").Str("p");
    // The limit lies between 152 and 153, so the neighbours on both sides are tried with flag 1
    // stored.
    const struct {
        int version;
        int expected;
    } cases[] = {{151, 0}, {152, 0}, {153, 1}, {772, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, LoadOne<cEdPicture>(c.version, flagged).m_bNameFromFile) << c.version;
        EXPECT_EQ(c.expected, LoadOne<cEdSound>(c.version, flagged).m_bNameFromFile) << c.version;
        EXPECT_EQ(c.expected, LoadOne<cEdBgm>(c.version, flagged).m_bNameFromFile) << c.version;
    }
    cEdSound old = LoadOne<cEdSound>(150, cBytes().I32(0).I32(2).Str("n").Str("wave\\a.wav"));
    EXPECT_EQ(cStr("n"), old.m_strName);
    EXPECT_EQ(cStr("wave\\a.wav"), old.m_strPath);
}

TEST_F(DbRecordsTest, SoundIsStoredLikeAPicture)
{
    cEdSound sound;
    sound.m_strName = "n";
    sound.m_strPath = "p";
    sound.m_bNameFromFile = 1;
    ASSERT_EQ(1, sound.SaveFile("s.dat"));
    // A single record is written as version and record with no entry count: 772, one field with
    // the flag, two strings.
    EXPECT_EQ(cBytes().I32(772).I32(1).I32(1).I32(2).Str("n").Str("p").Get(), ReadAll("s.dat"));
}

namespace {
cBytes KindEffect(int kind, std::array<int, 5> p)
{
    return cBytes().I32(2).I32(kind).I32s({p[0], p[1], p[2], p[3], p[4]}).I32(1).Str("fx");
}

struct KindCase {
    int version;
    int kind;
    std::array<int, 5> stored;
    int expectedKind;
    std::array<int, 5> expected;
};
}  // namespace

TEST_F(DbRecordsTest, CharaEffectParametersBefore511AndKindsOutsideTheTable)
{
    // Below 511 the load writes 2 over one parameter: the fifth for the waves (kinds 4 and 5), the
    // fourth for the circle (kind 10). In the circle row the stored 7 in fifth place stays. A kind
    // outside the table loses its parameters too, so {1, 2, 3, 4, 5} under kind 17 becomes kind 1
    // with {5, 0, 32, 0, 0}. Kind 0 counts as inside.
    const KindCase cases[] = {
        {510, 4, {5, 0, 32, 2, 0}, 4, {5, 0, 32, 2, 2}},   // wave roughness
        {511, 4, {5, 0, 32, 2, 0}, 4, {5, 0, 32, 2, 0}},   // stored from 511 on
        {300, 5, {1, 1, 1, 1, 0}, 5, {1, 1, 1, 1, 2}},
        {510, 10, {5, 32, 0, 0, 7}, 10, {5, 32, 0, 2, 7}}, // circle roughness
        {510, 6, {9, 9, 0, 0, 0}, 6, {9, 9, 0, 0, 0}},     // other kinds as read
        {772, 0, {1, 2, 3, 4, 5}, 0, {1, 2, 3, 4, 5}},     // the "none" kind stays
        {772, 17, {1, 2, 3, 4, 5}, 1, {5, 0, 32, 0, 0}},   // outside: kind 1, its defaults
        {772, -2, {1, 2, 3, 4, 5}, 1, {5, 0, 32, 0, 0}},
        {100, 99, {0, 0, 0, 0, 0}, 1, {5, 0, 32, 0, 0}},
    };
    for (const KindCase& c : cases) {
        cEdCharaEffect e = LoadOne<cEdCharaEffect>(c.version, KindEffect(c.kind, c.stored));
        EXPECT_EQ(cStr("fx"), e.m_strName);
        EXPECT_EQ(c.expectedKind, e.m_nKind) << c.version << " kind " << c.kind;
        for (int p = 0; p < 5; p++)
            EXPECT_EQ(c.expected[p], e.m_nParam[p]) << c.version << " kind " << c.kind << " p" << p;
    }
}

TEST_F(DbRecordsTest, ScrEffectParametersBefore511AndKindsOutsideTheTable)
{
    // Screen effects have a table of their own: kind 4, a wave for characters, is not changed
    // here, and the filled values are 8 for kinds 6 and 10, and 10 for kind 7. The value is
    // overwritten and not only set when it is 0, as the stored 4 of kind 10 becomes 8. Kind 14 is
    // already outside and becomes kind 1 with {10, 0, 0, 640, 0}.
    const KindCase cases[] = {
        {300, 10, {1, 2, 3, 4, 5}, 10, {1, 2, 3, 8, 5}},
        {510, 6, {1, 2, 3, 4, 0}, 6, {1, 2, 3, 4, 8}},
        {510, 7, {1, 2, 3, 4, 0}, 7, {1, 2, 3, 4, 10}},
        {511, 7, {1, 2, 3, 4, 0}, 7, {1, 2, 3, 4, 0}},
        {510, 4, {1, 2, 3, 4, 0}, 4, {1, 2, 3, 4, 0}},
        {772, 14, {0, 0, 0, 0, 0}, 1, {10, 0, 0, 640, 0}},
    };
    for (const KindCase& c : cases) {
        cEdScrEffect e = LoadOne<cEdScrEffect>(c.version, KindEffect(c.kind, c.stored));
        EXPECT_EQ(c.expectedKind, e.m_nKind) << c.version << " kind " << c.kind;
        for (int p = 0; p < 5; p++)
            EXPECT_EQ(c.expected[p], e.m_nParam[p]) << c.version << " kind " << c.kind << " p" << p;
    }
}

TEST_F(DbRecordsTest, Defaults)
{
    cEdSwordType sword;
    ASSERT_EQ(1, sword.m_vPos.Size());
    EXPECT_EQ(1, sword.m_vPos[0].m_nTime);
    EXPECT_EQ(1, sword.m_vPos[0].m_bFlipX);
    EXPECT_EQ(0, sword.m_vPos[0].m_bFlipY);
    EXPECT_EQ(0, cEdSwordPos().m_nTime);

    cEdEffect effect;
    EXPECT_EQ(0, effect.m_vFrame.Size());
    EXPECT_EQ(32, effect.m_nWidth);
    EXPECT_EQ(32, effect.m_nHeight);
    EXPECT_EQ(1, cEdEffectFrame().m_nTime);

    // A new effect has kind 1 with five zeros, not the parameters {5, 0, 32, 0, 0} that the load
    // gives when it replaces a kind outside the table.
    cEdCharaEffect fx;
    EXPECT_EQ(1, fx.m_nKind);
    for (int p = 0; p < 5; p++) EXPECT_EQ(0, fx.m_nParam[p]);

    cEdAnimeSet set;
    EXPECT_EQ(4, set.m_nInvincibleShift);
    EXPECT_EQ(8, set.m_nBlockShift);
    ASSERT_EQ(4, set.m_vAnime.Size());
    EXPECT_EQ(cStr("立ち"), set.m_vAnime[0].m_strName);
    EXPECT_EQ(cStr("立ち移動"), set.m_vAnime[1].m_strName);

    cEdBmpCharaExc bmp;
    EXPECT_EQ(2, bmp.m_nGiantSize);
}

TEST_F(DbRecordsTest, CopiesShareNothingWithTheirSource)
{
    cEdAnimeSet set;
    set.m_strName = "a";
    set.m_vAnime[0].m_vFrame[0].m_nFrame = 7;
    cEdAnimeSet copy(set);
    EXPECT_TRUE(copy == set);
    // The change is made two levels down, in a frame of an anime of the set, so a copy that shared
    // its inner lists would alter the source as well.
    copy.m_vAnime[0].m_vFrame[0].m_nFrame = 8;
    copy.m_strName = "b";
    EXPECT_EQ(7, set.m_vAnime[0].m_vFrame[0].m_nFrame);
    EXPECT_EQ(cStr("a"), set.m_strName);
    EXPECT_FALSE(copy == set);

    cEdSwordType sword;
    cEdSwordType other;
    other = sword;
    other.m_vPos[0].m_nDir = 3;
    EXPECT_EQ(0, sword.m_vPos[0].m_nDir);
    EXPECT_FALSE(other == sword);
}

TEST_F(DbRecordsTest, ChoicesOutsideTheirTablesAreReset)
{
    // A sample sheet names a graphic sheet; a sword direction names a text of the list.
    const struct {
        int stored;
        int expected;
    } kinds[] = {{0, 0}, {4, 4}, {5, 1}, {-1, 1}, {127, 1}};
    // 0 to 4 are valid and stay; 5, -1 and 127, the largest signed byte, fall back to 1, which is
    // also the default kind.
    for (const auto& c : kinds) {
        cBytes b = cBytes().I32(3).I16(0).I8(c.stored).I16(0).I32(1).Str("a").I32(1).I32(3).I32s({0, 1, 0}).I32(0);
        EXPECT_EQ(c.expected, LoadOne<cEdAnime>(772, b).m_cSampleKind) << c.stored;
    }
    const struct {
        int stored;
        int expected;
    } dirs[] = {{0, 0}, {3, 3}, {4, 0}, {-1, 0}, {1000000, 0}};
    // Directions 0 to 3 are valid, and the values outside become 0. The first position has
    // direction 2 in each round and must keep it, so the fix is seen to touch only the second.
    for (const auto& c : dirs) {
        cBytes b = cBytes().I32(1).I32(0).I32(3).Str("s").Str("").Str("").I32(2);
        b.I32(10).I32s({0, 0, 1, 0, 2, 0, 0, 0, 0, 1}).I32(0);
        b.I32(10).I32s({0, 0, 1, 0, c.stored, 0, 0, 0, 0, 1}).I32(0);
        cEdSwordType sword = LoadOne<cEdSwordType>(772, b);
        ASSERT_EQ(2, sword.m_vPos.Size());
        EXPECT_EQ(2, sword.m_vPos[0].m_nDir);
        EXPECT_EQ(c.expected, sword.m_vPos[1].m_nDir) << c.stored;
        // The index must be in range before it is used on the text list. 0 and 3 are the only
        // expected values, hence the two texts.
        EXPECT_EQ(cStr(c.expected == 0 ? "前" : "下"), ChoiceText(SwordDirNames, sword.m_vPos[1].m_nDir));
    }
}
