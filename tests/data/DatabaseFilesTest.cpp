// The ten database files: written from the defaults byte for byte, and read from older
// versions through the load of the whole database with each migration.
#include <gtest/gtest.h>

#include <array>

#include "data/Database.h"
#include "tests/data/ByteBuilder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// The version comes first and the number of entries second. 772 is the version SaveAll writes, so
// Header(2) is the eight bytes 04 03 00 00 02 00 00 00.
cBytes Header(int count)
{
    return cBytes().I32(772).I32(count);
}

// The records here share one order: count of binary fields, the fields, count of strings, the
// strings, then any child records behind their own count. The frame is such a child, with three
// fields (cell 0, time 1, command 0) and a string count of 0.
cBytes DefaultAnime(const char* name)
{
    // 3 fields (short graphic, byte sheet "キャラ", short frame), the name, one frame.
    return cBytes().I32(3).I16(0).I8(1).I16(0).I32(1).Str(name).I32(1).I32(3).I32s({0, 1, 0}).I32(0);
}

cBytes MediaEntry()
{
    // One binary field, the name-from-file flag, then two strings, name and path. Pictures, sounds
    // and music share this layout, so one helper serves three files.
    return cBytes().I32(1).I32(0).I32(2).Str("").Str("");
}

cBytes KindEffect(int kind)
{
    // The field count is 2 although six integers follow: the kind is one field and the five
    // parameters together are the other.
    return cBytes().I32(2).I32(kind).I32s({0, 0, 0, 0, 0}).I32(1).Str("");
}

struct DefaultFileCase {
    const char* path;
    Bytes bytes;
};

std::vector<DefaultFileCase> DefaultFiles()
{
    // The fields are the invincible, block and fly shifts; 4, 8 and 0 are what a new set holds.
    // The last count, 4, must match the animes appended below.
    cBytes animeSet = Header(1).I32(3).I32s({4, 8, 0}).I32(1).Str("").I32(4);
    for (const char* name : {"立ち", "立ち移動", "飛行", "飛行移動"}) animeSet.Append(DefaultAnime(name));

    cBytes bmp = Header(2);
    for (int i = 0; i < 2; i++) bmp.I32(3).I32s({0, 0, 2}).I32(2).Str("").Str("");

    // Three strings: name, left bitmap, right bitmap. The one position has ten fields, of which
    // only the horizontal flip (third) and the time (tenth) are 1.
    cBytes sword = Header(1).I32(1).I32(0).I32(3).Str("").Str("").Str("");
    sword.I32(1).I32(10).I32s({0, 0, 1, 0, 0, 0, 0, 0, 0, 1}).I32(0);

    // The 32 by 32 cell sits between the name flag and the enlarge flag. The closing 0 is the
    // frame count: unlike an anime, an effect may have no frame.
    cBytes effect = Header(2);
    for (int i = 0; i < 2; i++) effect.I32(4).I32s({0, 32, 32, 0}).I32(2).Str("").Str("").I32(0);

    return {
        {"data\\database\\AnimeSet.dat", animeSet},
        {"data\\database\\Anime.dat",
         Header(2).Append(DefaultAnime("なし")).Append(DefaultAnime("アクションA"))},
        {"data\\database\\Bmp_CharaExc.dat", bmp},
        {"data\\database\\SwordType.dat", sword},
        {"data\\database\\Effect.dat", effect},
        {"data\\database\\CharaEffect.dat", Header(2).Append(KindEffect(0)).Append(KindEffect(1))},
        {"data\\database\\ScrEffect.dat", Header(2).Append(KindEffect(0)).Append(KindEffect(1))},
        {"data\\database\\Picture.dat", Header(2).Append(MediaEntry()).Append(MediaEntry())},
        {"data\\database\\Sound.dat", Header(2).Append(MediaEntry()).Append(MediaEntry())},
        {"data\\database\\Bgm.dat", Header(2).Append(MediaEntry()).Append(MediaEntry())},
    };
}
}  // namespace

TEST(DatabaseFiles, DefaultsAreWrittenByteForByte)
{
    cTempFolder folder;
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    ASSERT_TRUE(CreateDirectoryA("data\\database", nullptr));
    cScriptedPrompts prompts;
    cEdDatabase db;
    EXPECT_EQ(1, db.SaveAll());
    EXPECT_TRUE(prompts.Seen().empty());
    for (const DefaultFileCase& c : DefaultFiles()) EXPECT_EQ(c.bytes, ReadAll(c.path)) << c.path;
}

namespace {
// An anime of a version from 55 on with one frame.
cBytes OldAnime(const char* name, int graphic, int kind, int cell)
{
    // The sample frame is fixed at 2, and the single frame has time 4 and its command flag set, so
    // the checks after loading meet no default values in these fields.
    return cBytes().I32(3).I16(graphic).I8(kind).I16(2).I32(1).Str(name).I32(1).I32(3).I32s({cell, 4, 1}).I32(0);
}

// One older file per list, in the form the database files have: version, count, records.
void WriteOlderFiles()
{
    // Version 118: no flying shift, two animes (which have sample fields from 55 on).
    WriteAll("data\\database\\AnimeSet.dat",
             cBytes().I32(118).I32(1).I32(2).I32s({6, 7}).I32(1).Str("set").I32(2)
                 .Append(OldAnime("stand", 9, 2, 11)).Append(OldAnime("walk", 10, 0, 12)));
    // Version 54: no sample fields.
    WriteAll("data\\database\\Anime.dat",
             cBytes().I32(54).I32(2).I32(0).I32(1).Str("none").I32(1).I32(3).I32s({0, 1, 0}).I32(0)
                 .I32(0).I32(1).Str("jump").I32(2).I32(3).I32s({5, 6, 0}).I32(0).I32(3).I32s({7, 8, 1}).I32(0));
    // Version 152: the flag holds something else; no giant fields.
    cBytes bmp = cBytes().I32(152).I32(2);
    // One stored field instead of three. Its value 1 would set the name flag if the load took it,
    // so the expected 0 shows it being dropped.
    for (const char* name : {"", "boss"}) bmp.I32(1).I32(1).I32(2).Str(name).Str("bmp\\chara_sp\\b.bmp");
    WriteAll("data\\database\\Bmp_CharaExc.dat", bmp);
    // Version 137: no name flag, positions of 8 fields without the flips.
    WriteAll("data\\database\\SwordType.dat",
             cBytes().I32(137).I32(1).I32(0).I32(3).Str("blade").Str("l.bmp").Str("r.bmp")
                 .I32(1).I32(8).I32s({-5, 6, 3, 10, 20, 30, 40, 9}).I32(0));
    // Version 150: no name flag.
    cBytes effect = cBytes().I32(150).I32(2);
    effect.I32(3).I32s({32, 32, 0}).I32(2).Str("").Str("").I32(0);
    effect.I32(3).I32s({48, 16, 1}).I32(2).Str("fire").Str("bmp\\effect\\f.bmp").I32(1).I32(2).I32s({3, 4}).I32(0);
    WriteAll("data\\database\\Effect.dat", effect);
    // Version 510: the roughness of waves and circles was not stored.
    WriteAll("data\\database\\CharaEffect.dat",
             cBytes().I32(510).I32(3)
                 .I32(2).I32(4).I32s({1, 2, 3, 4, 0}).I32(1).Str("")
                 .I32(2).I32(5).I32s({5, 0, 32, 3, 0}).I32(1).Str("wave")
                 .I32(2).I32(10).I32s({5, 32, 0, 0, 0}).I32(1).Str("circle"));
    // The load fills in a different parameter for each of these kinds: the fifth for the wave
    // (kind 7) and the fourth for the circle (kind 10). Both are stored as 0 here so that the
    // filled value stands out.
    WriteAll("data\\database\\ScrEffect.dat",
             cBytes().I32(300).I32(3)
                 .I32(2).I32(0).I32s({0, 0, 0, 0, 0}).I32(1).Str("")
                 .I32(2).I32(7).I32s({10, 0, 480, 4, 0}).I32(1).Str("wave")
                 .I32(2).I32(10).I32s({10, 640, 0, 0, 1}).I32(1).Str("circle"));
    // Version 152: the flag of the media entries is discarded.
    const struct {
        const char* path;
        const char* file;
    } media[] = {{"data\\database\\Picture.dat", "bmp\\picture\\p.bmp"},
                 {"data\\database\\Sound.dat", "wave\\s.wav"},
                 {"data\\database\\Bgm.dat", "bgm\\m.ogg"}};
    // Entry 0 stores one string, the name, and no path, so the load must accept a record with
    // fewer strings than the type has now. Entry 1 stores both.
    for (const auto& m : media)
        WriteAll(m.path, cBytes().I32(152).I32(2).I32(1).I32(1).I32(1).Str("").I32(1).I32(1).I32(2).Str("x").Str(m.file));
}
}  // namespace

TEST(DatabaseFiles, OlderFilesLoadWithEachMigration)
{
    cTempFolder folder;
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    ASSERT_TRUE(CreateDirectoryA("data\\database", nullptr));
    WriteOlderFiles();
    cScriptedPrompts prompts;
    cEdDatabase db;
    // Entries read over keep the fields an older file lacks.
    db.m_vBmpCharaExc[1].m_bGiant = 1;
    // 5 lies inside the range of 2 to 10 that the load enforces and is not the default 2, so
    // finding it afterwards proves that the entry was read over and not rebuilt.
    db.m_vBmpCharaExc[1].m_nGiantSize = 5;
    ASSERT_EQ(1, db.LoadAll());
    EXPECT_TRUE(prompts.Seen().empty());

    ASSERT_EQ(1, db.m_vAnimeSet.Size());
    const cEdAnimeSet& set = db.m_vAnimeSet[0];
    EXPECT_EQ(cStr("set"), set.m_strName);
    EXPECT_EQ(6, set.m_nInvincibleShift);
    EXPECT_EQ(7, set.m_nBlockShift);
    EXPECT_EQ(0, set.m_nFlyShift);
    ASSERT_EQ(4, set.m_vAnime.Size());
    // The file had two animes. Version 118 is below 119, so the load adds the two flying ones,
    // with their default names, after the stored ones.
    const char* setNames[] = {"stand", "walk", "飛行", "飛行移動"};
    for (int i = 0; i < 4; i++) EXPECT_EQ(cStr(setNames[i]), set.m_vAnime[i].m_strName) << i;
    EXPECT_EQ(10, set.m_vAnime[1].m_sSampleGraphic);
    EXPECT_EQ(0, set.m_vAnime[1].m_cSampleKind);
    EXPECT_EQ(2, set.m_vAnime[1].m_sSampleFrame);
    EXPECT_EQ(12, set.m_vAnime[1].m_vFrame[0].m_nFrame);
    EXPECT_EQ(4, set.m_vAnime[1].m_vFrame[0].m_nTime);
    EXPECT_EQ(1, set.m_vAnime[1].m_vFrame[0].m_bRunCommand);
    EXPECT_EQ(1, set.m_vAnime[2].m_vFrame.Size());

    ASSERT_EQ(2, db.m_vAnime.Size());
    const cEdAnime& jump = db.m_vAnime[1];
    EXPECT_EQ(cStr("jump"), jump.m_strName);
    EXPECT_EQ(0, jump.m_sSampleGraphic);
    EXPECT_EQ(1, jump.m_cSampleKind);
    ASSERT_EQ(2, jump.m_vFrame.Size());
    EXPECT_EQ(7, jump.m_vFrame[1].m_nFrame);
    EXPECT_EQ(8, jump.m_vFrame[1].m_nTime);
    EXPECT_EQ(1, jump.m_vFrame[1].m_bRunCommand);

    ASSERT_EQ(2, db.m_vBmpCharaExc.Size());
    const cEdBmpCharaExc& boss = db.m_vBmpCharaExc[1];
    EXPECT_EQ(cStr("boss"), boss.m_strName);
    EXPECT_EQ(cStr("bmp\\chara_sp\\b.bmp"), boss.m_strPath);
    EXPECT_EQ(0, boss.m_bNameFromFile);
    EXPECT_EQ(1, boss.m_bGiant);
    EXPECT_EQ(5, boss.m_nGiantSize);

    ASSERT_EQ(1, db.m_vSwordType.Size());
    const cEdSwordType& sword = db.m_vSwordType[0];
    EXPECT_EQ(cStr("blade"), sword.m_strName);
    EXPECT_EQ(cStr("l.bmp"), sword.m_strLeftBmp);
    EXPECT_EQ(cStr("r.bmp"), sword.m_strRightBmp);
    ASSERT_EQ(1, sword.m_vPos.Size());
    const cEdSwordPos& pos = sword.m_vPos[0];
    const int posFields[] = {pos.m_nOffsetX, pos.m_nOffsetY, pos.m_bFlipX, pos.m_bFlipY,
                             pos.m_nDir,     pos.m_nSrcX,    pos.m_nSrcY,  pos.m_nWidth,
                             pos.m_nHeight,  pos.m_nTime};
    // The eight stored values fill every slot but 2 and 3. Those are the flips, which keep their
    // defaults 1 and 0, and the stored direction 3 moves from place 2 to place 4.
    const int posExpected[] = {-5, 6, 1, 0, 3, 10, 20, 30, 40, 9};
    for (int i = 0; i < 10; i++) EXPECT_EQ(posExpected[i], posFields[i]) << i;

    ASSERT_EQ(2, db.m_vEffect.Size());
    const cEdEffect& fire = db.m_vEffect[1];
    EXPECT_EQ(cStr("fire"), fire.m_strName);
    EXPECT_EQ(cStr("bmp\\effect\\f.bmp"), fire.m_strPath);
    EXPECT_EQ(48, fire.m_nWidth);
    EXPECT_EQ(16, fire.m_nHeight);
    EXPECT_EQ(1, fire.m_bEnlarge);
    ASSERT_EQ(1, fire.m_vFrame.Size());
    EXPECT_EQ(3, fire.m_vFrame[0].m_nFrame);
    EXPECT_EQ(4, fire.m_vFrame[0].m_nTime);

    // Character and screen effects have the same base type, so a pointer to it lets one table
    // check both lists. The wave rows change in the fifth parameter, 0 to 2 for characters and 0
    // to 10 for the screen; the circle rows change in the fourth, 0 to 2 and 0 to 8.
    const struct {
        const cEdKindEffect* effect;
        int kind;
        std::array<int, 5> params;
    } effects[] = {
        {&db.m_vCharaEffect[0], 0, {1, 2, 3, 4, 2}},  // migrated as kind 4, then "none"
        {&db.m_vCharaEffect[1], 5, {5, 0, 32, 3, 2}},
        {&db.m_vCharaEffect[2], 10, {5, 32, 0, 2, 0}},
        {&db.m_vScrEffect[0], 0, {0, 0, 0, 0, 0}},
        {&db.m_vScrEffect[1], 7, {10, 0, 480, 4, 10}},
        {&db.m_vScrEffect[2], 10, {10, 640, 0, 8, 1}},
    };
    ASSERT_EQ(3, db.m_vCharaEffect.Size());
    ASSERT_EQ(3, db.m_vScrEffect.Size());
    for (size_t i = 0; i < sizeof(effects) / sizeof(effects[0]); i++) {
        EXPECT_EQ(effects[i].kind, effects[i].effect->m_nKind) << i;
        for (int p = 0; p < 5; p++) EXPECT_EQ(effects[i].params[p], effects[i].effect->m_nParam[p]) << i << " p" << p;
    }
    EXPECT_EQ(cStr("circle"), db.m_vScrEffect[2].m_strName);

    const cEdMediaFile* media[] = {&db.m_vPicture[1], &db.m_vSound[1], &db.m_vBgm[1]};
    const char* files[] = {"bmp\\picture\\p.bmp", "wave\\s.wav", "bgm\\m.ogg"};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(cStr("x"), media[i]->m_strName) << i;
        EXPECT_EQ(cStr(files[i]), media[i]->m_strPath) << i;
        EXPECT_EQ(0, media[i]->m_bNameFromFile) << i;
    }

    // Saved again, every file is of the current version and loads as it was.
    ASSERT_EQ(1, db.SaveAll());
    Bytes setFile = ReadAll("data\\database\\AnimeSet.dat");
    // 24 bytes are six integers: version, entry count, field count and three shifts. The size
    // check must stop the test first, as begin() + 24 would run past the end of a shorter file.
    ASSERT_LE(24u, setFile.size());
    EXPECT_EQ(cBytes().I32(772).I32(1).I32(3).I32s({6, 7, 0}).Get(),
              Bytes(setFile.begin(), setFile.begin() + 24));
    // A fresh object holds none of the migrated values, so they can only come from the files. This
    // includes the giant fields set by hand above, which the current version stores.
    cEdDatabase again;
    ASSERT_EQ(1, again.LoadAll());
    EXPECT_TRUE(again == db);
}
