// The system settings: defaults, "data\System.dat" byte for byte, the fields and vectors of
// older versions with the whole migration table, and files that hold vectors short.
#include <gtest/gtest.h>

#include "data/Database.h"
#include "data/EdSystem.h"
#include "data/SystemChoices.h"
#include "tests/data/StageTestFiles.h"

namespace {
// Default texts of the term vector, by index. Several texts repeat, such as "スコア" at 2 and 5 or
// "マップへ戻る" at 22 and 24, so a position and not a text identifies a term. The migration tests build
// older lists by erasing positions, so a new term here changes their indexes too.
const char* const kTerms[29] = {"ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア", "スコア", "残り時間",
                                "クリア時間", "残りHP", "残りSP", "ステージに挑む", "やっぱりやめる", "セーブする",
                                "やっぱりやめる", "オートセーブＯＮ", "オートセーブＯＦＦ",
                                "保存先が不明です！一度は「セーブ」して下さい！", "タイトルへ戻る", "やっぱりやめる",
                                "しゅうりょう", "つづける", "リトライ", "マップへ戻る", "リトライ", "マップへ戻る",
                                "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了",
                                "F3キーでランキングへ登録"};

// Gives each test a temporary folder for the files it writes and a BGM list of known length. Both
// the file version and the database are globals, so what a test changes there would reach the next
// one unless TearDown puts it back.
class EdSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFileVersion(kCurrentDataVersion, 0);
        // The copy has to be taken before the Reset on the next line, or TearDown would put back
        // the shortened list.
        m_SavedBgm = Database.m_vBgm;
        // Five entries make 0 to 4 the valid BGM indexes. The clamping test depends on this
        // number: 4 must survive and 5 must not.
        Database.m_vBgm.Reset(5);
    }
    void TearDown() override
    {
        // Loading an old file may leave its version in this global, so it returns to the current
        // one whatever the test did.
        FileVersion = kCurrentDataVersion;
        Database.m_vBgm = m_SavedBgm;
    }
    cTempFolder m_Folder;
    cVec<cEdBgm> m_SavedBgm;
};

// The 54 binary fields and the title of a default record at version 772.
cBytes DefaultFields772()
{
    cBytes b;
    // The leading 54 is the field count and must equal what follows: 25 int32 here, 3 bytes, then
    // 7, 17 and 2 int32. The fifth value, 60, is the font index.
    b.I32(54).I32s({0, 100, 1, 0, 60, 0, 0, 1, 1, 1, 1, 1, 40, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0});
    b.I8(0).I8(0).I8(0);                            // transparent colour
    b.I32s({0, 0, 0, 0, 16, 0, 1});                 // auto-scroll .. colour anime, pause map
    for (int i = 0; i < 17; i++) b.I32(0);          // compatibility switches
    b.I32s({0, 2});                                 // depths
    // Text fields form a second group with a count of their own, here a single empty title.
    return b.I32(1).Str("");
}

// A byte vector is an int32 count and then one byte per element. Other tests pass fewer values
// than the record needs in order to build short vectors.
cBytes ByteList(std::initializer_list<int> values)
{
    cBytes b;
    b.I32((int32_t)values.size());
    for (int v : values) b.I8(v);
    return b;
}

// Same layout as ByteList, but with four bytes per element.
cBytes IntList(std::initializer_list<int> values)
{
    cBytes b;
    b.I32((int32_t)values.size());
    for (int v : values) b.I32(v);
    return b;
}

// The caller gives the count, so a prefix of a longer table can be written: StrList(kTerms, 3)
// yields a valid vector of three terms.
cBytes StrList(const char* const* texts, int n)
{
    cBytes b;
    b.I32(n);
    for (int i = 0; i < n; i++) b.Str(texts[i]);
    return b;
}

// Each entry is a small record: one int32 field, which is the show flag set to 1, then one text
// field. The three ones are therefore field count, flag and text count.
cBytes Menu(std::initializer_list<const char*> texts)
{
    cBytes b;
    b.I32((int32_t)texts.size());
    for (const char* t : texts) b.I32(1).I32(1).I32(1).Str(t);
    return b;
}

// A status item as a version writes it: the value flag from 204, the bar limit from 587.
cBytes StatusAt(int version, const char* label, int digits)
{
    cBytes b;
    // The count has to agree with the int32 values written below: three from this line, one more
    // from 204 and two more from 587. Version 203 gives 3, version 204 gives 4 and version 772
    // gives 3 + 1 + 2 = 6.
    b.I32(version >= 587 ? 6 : version >= 204 ? 4 : 3).I32s({1, 1, digits});
    if (version >= 204) b.I32(0);
    if (version >= 587) b.I32s({0, 0});
    return b.I32(1).Str(label);
}

// An option has two int32 fields, kind and value, and two texts, key and text default. Both
// defaults are in the file whatever the kind, so a numeric option still carries a text, usually an
// empty one.
cBytes Ini(int kind, const char* key, int value, const char* text = "")
{
    return cBytes().I32(2).I32s({kind, value}).I32(2).Str(key).Str(text);
}

// The fifteen vectors of a default record, in file order, the status items in the layout
// of the version.
std::vector<cBytes> DefaultVectors(int version)
{
    const char* sounds[17] = {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    const char* kinds[4] = {"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）", "自動登録（登録名固定）"};
    cBytes status;
    status.I32(5).Append(StatusAt(version, "スコア", 4)).Append(StatusAt(version, "スコア", 3))
        .Append(StatusAt(version, "HP", 0)).Append(StatusAt(version, "SP", 0)).Append(StatusAt(version, "人", 2));
    cBytes ranking;
    ranking.I32(4);
    // The comparison i < 3 writes 1 for the first three sets and 0 for the last, both for the
    // set's own switch and for its five flags. The I32(0) between them is the text count, since a
    // set has no text fields.
    for (int i = 0; i < 4; i++) ranking.I32(1).I32(i < 3).I32(0).Append(ByteList({i < 3, i < 3, i < 3, i < 3, i < 3}));
    cBytes ini;
    ini.I32(10).Append(Ini(0, "Direct3D", 2)).Append(Ini(0, "WindowMode", 0)).Append(Ini(0, "Bpp", 0))
        .Append(Ini(0, "VSync", 2)).Append(Ini(0, "D3D_FontCache", 0)).Append(Ini(0, "DD_FontCache", 1))
        .Append(Ini(0, "DD_VideoStretch", 0)).Append(Ini(0, "ShowFps", 1)).Append(Ini(1, "FreeStage", 0))
        .Append(Ini(0, "English", 0));
    return {
        ByteList({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0}),
        ByteList({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        status,
        IntList({5, 5, 5, 99}),
        IntList({1, 1, 1, 1}),
        ranking,
        StrList(kTerms, 29),
        StrList(sounds, 17),
        IntList({0, 0, 0, 0}),
        ByteList({1, 1, 1, 1}),
        Menu({"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"}),
        Menu({"セーブ", "オートセーブ", "もどる", "タイトルへ"}),
        Menu({"", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"}),
        StrList(kinds, 4),
        ini,
    };
}

std::vector<cBytes> DefaultVectors772()
{
    return DefaultVectors(772);
}

// Writes every vector it is given and does not look at the version, so it suits only versions that
// hold all fifteen, or tests that pass a list of their own.
cBytes SystemFile(int version, const cBytes& fields, const std::vector<cBytes>& vectors)
{
    cBytes b;
    b.I32(version).Append(fields);
    for (const cBytes& v : vectors) b.Append(v);
    return b;
}

// The first version whose files hold each of the fifteen vectors.
const int kVectorSince[15] = {0, 501, 0, 0, 191, 186, 0, 0, 0, 202, 0, 0, 0, 674, 0};

// A file of an older version: the record as that version registers it (written by the
// record base, which writes the registered fields only), then the vectors it holds.
cBytes FileAt(int version, cEdSystem& s, const std::vector<cBytes>& vectors)
{
    // The set of registered fields depends on this global, so it must hold the old version while
    // the record is written. It goes back to the current version before anything can be loaded or
    // saved again.
    DataVersion = version;
    FILE* file = fopen("record.bin", "wb");
    // The qualified call bypasses the override in cEdSystem, which would add the vectors in
    // today's layout. The base writes no version number either, so that is put in front by hand
    // below.
    int ok = file && s.cRecord::Save(file);
    if (file) fclose(file);
    DataVersion = kCurrentDataVersion;
    // An EXPECT is used because the ASSERT macros return without a value and so do not compile in
    // a function that returns one.
    EXPECT_TRUE(ok);
    cBytes b;
    b.I32(version);
    Bytes record = ReadAll("record.bin");
    for (unsigned char c : record) b.I8(c);
    for (int i = 0; i < 15; i++)
        if (version >= kVectorSince[i]) b.Append(vectors[(size_t)i]);
    return b;
}

// Gives 1 when the whole record was read and 0 when the file was refused, which is what the tests
// compare with.
int LoadSystem(cEdSystem& s, const cBytes& file)
{
    return recfile::LoadWhole(s, file);
}
}  // namespace

// Checks the constructor and the writer together against bytes built by hand. A default that
// changes, or a field that moves, shows up here first.
TEST_F(EdSystemTest, TheDefaultsWriteTheFileByteForByte)
{
    cEdSystem s;
    EXPECT_SAME_BYTES(SystemFile(772, DefaultFields772(), DefaultVectors772()), recfile::SaveWhole(s));
    // The file holds only the index 60, so a reordered font table would change the font without
    // changing a byte. Checking the name catches that.
    EXPECT_EQ(cStr("ＭＳ Ｐゴシック"), FontFaceNames[s.m_nFont]);
}

// Changes a text, a byte, a switch and elements of several vectors, mostly the last ones, so that
// a vector read one element short or at a wrong offset is noticed.
TEST_F(EdSystemTest, AVersion772FileRoundTripsByteForByte)
{
    cEdSystem s;
    s.m_strTitle = "ゲーム";
    s.m_byTransG = 177;
    s.m_bCompatCodeExpr = 1;
    // 4 is the last index that the five BGM entries of SetUp allow; a larger one would be set to
    // zero on saving.
    s.m_vBgm[2] = 4;
    s.m_vTerm[28] = "F3";
    s.m_vIniOption[8].SetText("FreeStage", "stage.stg4_772");
    s.m_vRanking[3].m_bbItem[2] = 1;
    s.m_vStatus[4].m_nBarUnit = 1;
    const Bytes first = recfile::SaveWhole(s);
    cEdSystem back;
    ASSERT_TRUE(WriteAll("sys.dat", first));
    ASSERT_EQ(1, back.LoadFile("sys.dat"));
    EXPECT_TRUE(back == s);
    // Comparing the bytes as well as the records also catches a member that the comparison
    // operator might pass over.
    EXPECT_SAME_BYTES(first, recfile::SaveWhole(back));
}

TEST_F(EdSystemTest, AStatusItemTakes36BytesAndItsLabel)
{
    cEdStatusItem item;
    item.m_strLabel = "HP";
    ASSERT_TRUE(item.SaveFile("item.bin"));
    // The first 4 bytes are the version. The 36 are the field count, six int32 values, the text
    // count and the 4 bytes that an empty text takes: 4 + 24 + 4 + 4. "HP" adds 3 bytes, one more
    // than its two letters, while the empty label below adds none.
    EXPECT_EQ(4u + 36u + 3u, ReadAll("item.bin").size());
    item.m_strLabel = "";
    ASSERT_TRUE(item.SaveFile("item.bin"));
    EXPECT_EQ(4u + 36u, ReadAll("item.bin").size());
}

TEST_F(EdSystemTest, AStatusItemOlderThan204ShowsItsValue)
{
    cEdStatusItem item;
    // A version 203 item has three fields and no value flag, so the 1 expected below comes from
    // the migration.
    ASSERT_EQ(1, recfile::LoadWhole(item, cBytes().I32(203).I32(3).I32s({1, 0, 7}).I32(1).Str("x")));
    EXPECT_EQ(1, item.m_bShowValue);
    EXPECT_EQ(7, item.m_nDigits);
    // Loads into the same item, whose flag is now 1. Getting 0 shows that from 204 on the file's
    // own flag replaces it.
    ASSERT_EQ(1, recfile::LoadWhole(item, cBytes().I32(204).I32(4).I32s({1, 0, 7, 0}).I32(1).Str("x")));
    EXPECT_EQ(0, item.m_bShowValue);
}

// SetNumber replaces kind, key and number but leaves the text default alone. The leftover text is
// part of the saved bytes, so clearing it would change the files that are written.
TEST_F(EdSystemTest, SetNumberKeepsTheTextDefaultAndSaveWritesIt)
{
    cEdIniOption option;
    option.SetText("FreeStage", "a.stg4_772");
    option.m_nValue = 5;
    option.SetNumber("ShowFps", 1);
    EXPECT_EQ(0, option.m_nKind);
    EXPECT_EQ(cStr("a.stg4_772"), option.m_strValue);
    ASSERT_TRUE(option.SaveFile("ini.bin"));
    EXPECT_SAME_BYTES(cBytes().I32(772).Append(Ini(0, "ShowFps", 1, "a.stg4_772")), ReadAll("ini.bin"));
}

// These records are also created on their own when a vector grows, so their members need defined
// values before any load. The five ranking flags must exist from the start, as they are addressed
// by index.
TEST_F(EdSystemTest, SubRecordsStartInitialised)
{
    cEdStatusItem status;
    cEdIniOption option;
    cEdSysFlagSet set;
    EXPECT_EQ(0, status.m_bShowValue + status.m_nBarLimit + status.m_nBarUnit + status.m_nDigits);
    EXPECT_EQ(0, option.m_nValue + option.m_nKind);
    EXPECT_EQ(0, set.m_bRanking);
    EXPECT_EQ(5, set.m_bbItem.Size());
    cEdTitleMenuItem menu;
    EXPECT_EQ(1, menu.m_bShow);
}

// Version 200 lacks the font, both retry flags, the pause-map flag and everything from the
// auto-scroll switch on; its vectors have their sizes of that time.
TEST_F(EdSystemTest, AVersion200FileRunsTheMigrationTable)
{
    cBytes fields;
    // The count 25 is 22 int32 and the 3 colour bytes: the 25 leading int32 of version 772 less
    // the font and the two retry flags. The values 250, 9 and the last 1 differ from their
    // neighbours, so a shifted field fails the checks below.
    fields.I32(25).I32s({0, 250, 0, 1, 1, 1, 0, 1, 0, 1, 1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    fields.I8(10).I8(20).I8(30).I32(1).Str("古い");
    std::vector<cBytes> v = DefaultVectors772();
    cBytes stock;
    stock.I32(23);
    for (int i = 0; i < 23; i++) stock.I8(1);
    cBytes status;
    status.I32(3);
    for (int i = 0; i < 3; i++) status.I32(3).I32s({1, 1, 2}).I32(1).Str("s");
    std::vector<const char*> oldTerms(kTerms, kTerms + 29);
    // Position 22 must come back with the right text in the right place, and the loop over all 29
    // terms checks this.
    oldTerms.erase(oldTerms.begin() + 22);  // inserted for 756
    cBytes ini;
    // Only five of today's ten keys are present. The migration has to add the others between them,
    // so the old values move to new indexes, such as VSync from 2 to 3.
    ini.I32(5).Append(Ini(0, "WindowMode", 1)).Append(Ini(0, "Bpp", 16)).Append(Ini(0, "VSync", 4))
        .Append(Ini(0, "ShowFps", 0)).Append(Ini(1, "FreeStage", 0, "f"));
    // Vectors 1, 9 and 13 are left out, as they came with versions 501, 202 and 674. An extra or
    // missing vector would shift all that follows it.
    cBytes file = cBytes().I32(200).Append(fields).Append(stock).Append(status).Append(v[3]).Append(v[4])
                      .Append(v[5]).Append(StrList(oldTerms.data(), 28)).Append(v[7]).Append(v[8])
                      .Append(v[10]).Append(v[11]).Append(v[12]).Append(ini);
    cEdSystem s;
    ASSERT_EQ(1, LoadSystem(s, file));
    EXPECT_EQ(cStr("古い"), s.m_strTitle);
    EXPECT_EQ(250, s.m_nScorePerOneUp);
    EXPECT_EQ(9, s.m_nChallengeWorlds);
    EXPECT_EQ(1, s.m_nBitmapFormat);
    EXPECT_EQ(10, s.m_byTransR);
    EXPECT_EQ(60, s.m_nFont);
    EXPECT_EQ(0, s.m_bStoryRetryCleared);
    EXPECT_EQ(0, s.m_bChallengeRetryCleared);
    EXPECT_EQ(0, s.m_bStoryMapFromPause);
    // Each switch is 0 in a default record, so the 1 expected for every one of them can only come
    // from a migration step.
    const int32_t* compat[] = {&s.m_bCompatAutoScroll, &s.m_bCompatGiantFlyer, &s.m_bCompatFlowCheck,
                               &s.m_bCompatThunderShot, &s.m_bCompatBlockSummon, &s.m_bCompatKeyCond,
                               &s.m_bCompatBlockRide, &s.m_bCompatNegativeSpeed, &s.m_bCompatHidden696,
                               &s.m_bCompatPreStartFlow, &s.m_bCompatWarpDirection, &s.m_bCompatRushAngle,
                               &s.m_bCompatDistanceCond, &s.m_bCompatFlowRepeat, &s.m_bCompatCpuJump,
                               &s.m_bCompatCodeExpr, &s.m_bCompatDamageTiming, &s.m_bCompatNoEffectShot,
                               &s.m_bCompatLineMoveRel};
    for (size_t i = 0; i < sizeof(compat) / sizeof(compat[0]); i++) EXPECT_EQ(1, *compat[i]) << i;
    EXPECT_EQ(0, s.m_bDeathEffectByCommand);
    EXPECT_EQ(0, s.m_bInvincibleEffect);
    EXPECT_EQ(0, s.m_bColourAnime8bit);  // 24-bit bitmaps
    EXPECT_EQ(16, s.m_nEffectSpeed);
    EXPECT_EQ(0, s.m_nD3DDepth);
    EXPECT_EQ(2, s.m_nDDDepth);
    // A default record has ones at 11 and 12 of this vector. The zeros show that the migration
    // sets the whole vector when the file lacks it.
    EXPECT_EQ(cVec<uint8_t>(25, 0), s.m_bbResetOnDeath);
    // Stock: 0 inserted at 14 (201), then at 9 (210).
    ASSERT_EQ(25, s.m_bbStock.Size());
    // The zero inserted at 14 is pushed to 15 by the later insertion at 9, so the steps must run
    // in ascending version order to give zeros at 9 and 15.
    for (int i = 0; i < 25; i++) EXPECT_EQ(i == 9 || i == 15 ? 0 : 1, s.m_bbStock[(size_t)i]) << i;
    EXPECT_EQ(cVec<uint8_t>(4, 1), s.m_bbBgmLoop);
    // Status grown to 5; the old items show their values (before 204); HP and SP in percent.
    ASSERT_EQ(5, s.m_vStatus.Size());
    EXPECT_EQ(1, s.m_vStatus[0].m_bShowValue);
    EXPECT_EQ(33, s.m_vStatus[2].m_nBarLimit);
    EXPECT_EQ(1, s.m_vStatus[3].m_nBarUnit);
    for (int i = 0; i < 29; i++) EXPECT_EQ(cStr(kTerms[i]), s.m_vTerm[(size_t)i]) << i;
    // "System.ini" defaults: the keys in today's order, the old values kept (VSync 4 capped).
    const char* keys[10] = {"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache", "DD_FontCache",
                            "DD_VideoStretch", "ShowFps", "FreeStage", "English"};
    // Direct3D becomes 1 for an old file, although a new record starts with 2. Bpp 16 and
    // WindowMode 1 are the file's own values.
    const int values[10] = {1, 1, 16, 2, 0, 1, 0, 0, 0, 0};
    ASSERT_EQ(10, s.m_vIniOption.Size());
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(cStr(keys[i]), s.m_vIniOption[(size_t)i].m_strKey) << i;
        EXPECT_EQ(values[i], s.m_vIniOption[(size_t)i].m_nValue) << i;
    }
    EXPECT_EQ(cStr("f"), s.m_vIniOption[8].m_strValue);
    // Saving writes today's layout whatever was read: 54 fields and all fifteen vectors.
    const Bytes saved = recfile::SaveWhole(s);
    // Guards the index on the next line. Byte 4 follows the four version bytes and is the low byte
    // of the field count.
    ASSERT_GT(saved.size(), 8u);
    EXPECT_EQ(54, saved[4]);
    cEdSystem again;
    ASSERT_TRUE(WriteAll("again.dat", saved));
    ASSERT_EQ(1, again.LoadFile("again.dat"));
    EXPECT_TRUE(again == s);
}

TEST_F(EdSystemTest, EarlyMigrationsOfMenusTermsRankingsAndColours)
{
    // Version 150: three map-menu entries, 21 terms, 22 stock targets, no rankings yet.
    std::vector<cBytes> v = DefaultVectors(150);
    cBytes stock;
    stock.I32(22);
    for (int i = 0; i < 22; i++) stock.I8(1);
    v[0] = stock;
    v[11] = Menu({"セーブ", "もどる", "タイトルへ"});
    std::vector<const char*> terms(kTerms, kTerms + 29);
    // The positions go from high to low, so one erasure does not move the next target. Eight
    // erasures leave 29 - 8 = 21 terms.
    for (int i : {24, 23, 22, 16, 15, 14, 9, 8}) terms.erase(terms.begin() + i);
    v[6] = StrList(terms.data(), (int)terms.size());
    cEdSystem old;
    old.m_bReplayKeys = 0;
    old.m_bTitleImage = 1;
    cEdSystem s;
    // Three ones per set stand for the old, shorter sets. They must grow to five flags with zeros
    // in the new places, which the checks of indexes 2, 3 and 4 confirm.
    for (size_t i = 0; i < 4; i++) s.m_vRanking[i].m_bbItem.assign(3, 1);  // kept: 150 has none
    ASSERT_EQ(1, LoadSystem(s, FileAt(150, old, v)));
    EXPECT_EQ(1, s.m_bReplayKeys);
    EXPECT_EQ(0, s.m_bTitleImage);
    EXPECT_EQ(1, s.m_bStoryShowHighScore);
    ASSERT_EQ(4, s.m_vMapMenu.Size());
    EXPECT_EQ(cStr("オートセーブ"), s.m_vMapMenu[1].m_strText);
    EXPECT_EQ(1, s.m_vMapMenu[1].m_bShow);
    EXPECT_EQ(cStr("もどる"), s.m_vMapMenu[2].m_strText);
    for (int i = 0; i < 29; i++) EXPECT_EQ(cStr(kTerms[i]), s.m_vTerm[(size_t)i]) << i;
    for (size_t i = 0; i < 4; i++) {
        ASSERT_EQ(5, s.m_vRanking[i].m_bbItem.Size());
        EXPECT_EQ(1, s.m_vRanking[i].m_bbItem[2]);
        EXPECT_EQ(0, s.m_vRanking[i].m_bbItem[3]);
        EXPECT_EQ(0, s.m_vRanking[i].m_bbItem[4]);
    }
    // Stock: 1 inserted at 16 (168), 0 at 14 (201), 0 at 9 (210).
    ASSERT_EQ(25, s.m_bbStock.Size());
    for (int i = 0; i < 25; i++) EXPECT_EQ(i == 9 || i == 15 ? 0 : 1, s.m_bbStock[(size_t)i]) << i;
    EXPECT_EQ(1, s.m_bClearOneUp);
    EXPECT_EQ(0, s.m_nBitmapFormat);
    EXPECT_EQ(0, s.m_byTransR);
    // Green is 0 in a default record, so 177 has to come from the migration.
    EXPECT_EQ(177, s.m_byTransG);
    EXPECT_EQ(1, s.m_bColourAnime8bit);  // 256-colour bitmaps
    // The file is older than 191 and lacks this vector, whose default is all ones; the migration
    // sets only the last element.
    EXPECT_EQ(cVec<int32_t>({0, 0, 0, 1}), s.m_bbInfiniteLives);
}

// Covers the block-summon switch, which has no row in the table of the next test. It is still set
// for 616 and clear for 620, so its step ends somewhere between them. The other columns check that
// neighbouring thresholds do not affect each other.
TEST_F(EdSystemTest, SwitchThresholds)
{
    struct Case {
        int version;
        int blockSummon, giantFlyer, keyCond, lineMoveRel;
    } cases[] = {
        {616, 1, 0, 1, 1}, {620, 0, 0, 1, 1}, {637, 0, 0, 1, 1}, {669, 0, 0, 0, 1},
        {260, 1, 1, 1, 1}, {261, 1, 0, 1, 1}, {767, 0, 0, 0, 1}, {768, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        cEdSystem old;  // every switch clear, as a file of that version holds it
        cEdSystem s;
        ASSERT_EQ(1, LoadSystem(s, FileAt(c.version, old, DefaultVectors(c.version)))) << c.version;
        EXPECT_EQ(c.blockSummon, s.m_bCompatBlockSummon) << c.version;
        EXPECT_EQ(c.giantFlyer, s.m_bCompatGiantFlyer) << c.version;
        EXPECT_EQ(c.keyCond, s.m_bCompatKeyCond) << c.version;
        EXPECT_EQ(c.lineMoveRel, s.m_bCompatLineMoveRel) << c.version;
    }
}

// Each step of the migration table that sets a field runs for files older than its version
// and for no other: one version below, the field takes the step's value; at the version, the
// file's own value stays.
TEST_F(EdSystemTest, EveryFieldStepRunsBelowItsVersionOnly)
{
    // The member pointer lets one loop serve every field. The migrated and stored values of a row
    // must differ, or the test could not tell whether the step ran. A new step that sets an int32
    // field needs a row here.
    struct Step {
        int below;
        int32_t cEdSystem::*field;
        int32_t migrated, stored;
    } steps[] = {
        {113, &cEdSystem::m_bTestFlowsAlways, 0, 1},
        {157, &cEdSystem::m_bTitleImage, 0, 1},
        {167, &cEdSystem::m_bStoryShowHighScore, 1, 0},
        {167, &cEdSystem::m_bStoryShowTotalScore, 1, 0},
        {167, &cEdSystem::m_bChallengeShowHighScore, 1, 0},
        {167, &cEdSystem::m_bChallengeShowTotalScore, 1, 0},
        {170, &cEdSystem::m_bEvenSpacing, 0, 1},
        {184, &cEdSystem::m_bReplayKeys, 1, 0},
        {185, &cEdSystem::m_bClearOneUp, 1, 0},
        {188, &cEdSystem::m_bStoryResetVarsOnMap, 1, 0},
        {188, &cEdSystem::m_bChallengeResetVarsOnDeath, 1, 0},
        {188, &cEdSystem::m_bFreeResetVarsOnDeath, 1, 0},
        {191, &cEdSystem::m_bStoryMapOnDeath, 0, 1},
        {191, &cEdSystem::m_bMapShowLives, 0, 1},
        {192, &cEdSystem::m_bTestResetVarsOnDeath, 1, 0},
        {205, &cEdSystem::m_nFont, 60, 61},
        {214, &cEdSystem::m_bCompatAutoScroll, 1, 0},
        {224, &cEdSystem::m_bStoryRetryCleared, 0, 1},
        {224, &cEdSystem::m_bChallengeRetryCleared, 0, 1},
        {261, &cEdSystem::m_bCompatGiantFlyer, 1, 0},
        {272, &cEdSystem::m_bDeathEffectByCommand, 0, 1},
        {287, &cEdSystem::m_bInvincibleEffect, 0, 1},
        {515, &cEdSystem::m_nEffectSpeed, 16, 5},
        {525, &cEdSystem::m_bCompatFlowCheck, 1, 0},
        {555, &cEdSystem::m_bCompatThunderShot, 1, 0},
        {669, &cEdSystem::m_bCompatKeyCond, 1, 0},
        {670, &cEdSystem::m_nD3DDepth, 0, 1},
        {670, &cEdSystem::m_nDDDepth, 2, 0},
        {677, &cEdSystem::m_bCompatBlockRide, 1, 0},
        {695, &cEdSystem::m_bCompatNegativeSpeed, 1, 0},
        {696, &cEdSystem::m_bCompatHidden696, 1, 0},
        {697, &cEdSystem::m_bCompatPreStartFlow, 1, 0},
        {721, &cEdSystem::m_bCompatWarpDirection, 1, 0},
        {728, &cEdSystem::m_bCompatRushAngle, 1, 0},
        {733, &cEdSystem::m_bCompatDistanceCond, 1, 0},
        {744, &cEdSystem::m_bCompatFlowRepeat, 1, 0},
        {749, &cEdSystem::m_bCompatCpuJump, 1, 0},
        {752, &cEdSystem::m_bCompatCodeExpr, 1, 0},
        {757, &cEdSystem::m_bStoryMapFromPause, 0, 1},
        {763, &cEdSystem::m_bCompatDamageTiming, 1, 0},
        {763, &cEdSystem::m_bCompatNoEffectShot, 1, 0},
        {768, &cEdSystem::m_bCompatLineMoveRel, 1, 0},
    };
    for (const Step& step : steps) {
        for (int version : {step.below - 1, step.below}) {
            cEdSystem old;
            old.*step.field = step.stored;
            // What the record held before the load: a field the file lacks keeps it unless
            // the step sets it.
            cEdSystem s;
            s.*step.field = step.stored;
            ASSERT_EQ(1, LoadSystem(s, FileAt(version, old, DefaultVectors(version)))) << version;
            EXPECT_EQ(version < step.below ? step.migrated : step.stored, s.*step.field)
                << "step below " << step.below << ", file version " << version;
        }
    }
}

// Versions 221 to 259 hold one more int32 right after the auto-scroll switch.
TEST_F(EdSystemTest, TheObsoleteFieldOf230IsReadAndDropped)
{
    // The count 30 is 25 int32, 3 colour bytes, the auto-scroll switch and the extra value, 77. If
    // the 77 were not consumed, it would be taken for the text count, and the title check or the
    // load itself would fail.
    cBytes fields;
    fields.I32(30);
    for (int i = 0; i < 25; i++) fields.I32(i == 4 ? 61 : 1);  // field 5 is the font
    fields.I8(1).I8(2).I8(3).I32(0).I32(77).I32(1).Str("t230");
    std::vector<cBytes> v = DefaultVectors(230);
    cBytes file = cBytes().I32(230).Append(fields);
    for (int i = 0; i < 15; i++)
        if (230 >= kVectorSince[i]) file.Append(v[(size_t)i]);
    cEdSystem s;
    ASSERT_EQ(1, LoadSystem(s, file));
    EXPECT_EQ(cStr("t230"), s.m_strTitle);
    EXPECT_EQ(61, s.m_nFont);
    EXPECT_EQ(3, s.m_byTransB);
    // Version 230 is past 214, so the file's own 0 stays, but it is below 261, so the giant-flyer
    // switch is set to 1.
    EXPECT_EQ(0, s.m_bCompatAutoScroll);
    EXPECT_EQ(1, s.m_bCompatGiantFlyer);
    EXPECT_EQ(cVec<uint8_t>(25, 0), s.m_bbResetOnDeath);
}

TEST_F(EdSystemTest, BgmIndexesPastTheDatabaseBecomeZero)
{
    cEdSystem s;
    // Tries both sides of the range for five entries: 5 is the first index too large, -1 is below
    // zero and 4 is the last valid one. Saving corrects the record itself and not only the bytes.
    s.m_vBgm = {5, -1, 4, 0};
    const Bytes saved = recfile::SaveWhole(s);  // saving clamps as well
    EXPECT_EQ(cVec<int32_t>({0, 0, 4, 0}), s.m_vBgm);
    std::vector<cBytes> v = DefaultVectors772();
    v[8] = IntList({5, -1, 4, 1000});
    cEdSystem loaded;
    ASSERT_EQ(1, LoadSystem(loaded, SystemFile(772, DefaultFields772(), v)));
    EXPECT_EQ(cVec<int32_t>({0, 0, 4, 0}), loaded.m_vBgm);
}

// A file that holds a vector short still gives the settings pages every element they
// address; elements past the required size stay, so the file round-trips.
TEST_F(EdSystemTest, ShortVectorsArePaddedAndSurplusKept)
{
    std::vector<cBytes> v = DefaultVectors772();
    v[0] = ByteList({0, 0});                        // stock: 2 of 25
    v[3] = IntList({7});                            // initial lives: 1 of 4
    v[5] = cBytes().I32(1).I32(1).I32(1).I32(0).Append(ByteList({1, 0}));  // 1 ranking set, 2 flags
    v[6] = StrList(kTerms, 3);                      // terms: 3 of 29
    v[10] = Menu({"a", "b", "c", "d", "e", "f", "g", "h", "i"});  // title menu: 9 of 7
    v[14] = cBytes().I32(0);                        // no "System.ini" defaults
    cEdSystem s;
    ASSERT_EQ(1, LoadSystem(s, SystemFile(772, DefaultFields772(), v)));
    const cEdSystem d;
    ASSERT_EQ(25, s.m_bbStock.Size());
    // The file's 0 wins over the default 1 at this index, while index 21 lies past the two stored
    // bytes and takes the default.
    EXPECT_EQ(0, s.m_bbStock[0]);
    EXPECT_EQ(d.m_bbStock[21], s.m_bbStock[21]);
    EXPECT_EQ(cVec<int32_t>({7, 5, 5, 99}), s.m_vInitLives);
    ASSERT_EQ(4, s.m_vRanking.Size());
    // Missing flags inside a stored set are filled with 0, although the default first set has
    // ones. A set that is missing altogether is taken from the default record instead, as the
    // check of set 3 shows.
    EXPECT_EQ(cVec<uint8_t>({1, 0, 0, 0, 0}), s.m_vRanking[0].m_bbItem);
    EXPECT_TRUE(s.m_vRanking[3] == d.m_vRanking[3]);
    ASSERT_EQ(29, s.m_vTerm.Size());
    EXPECT_EQ(cStr(kTerms[28]), s.m_vTerm[28]);
    // Vectors are only ever lengthened to the required size, not cut, so nine entries stay where
    // seven are needed.
    EXPECT_EQ(9, s.m_vTitleMenu.Size());
    EXPECT_EQ(cStr("i"), s.m_vTitleMenu[8].m_strText);
    ASSERT_EQ(10, s.m_vIniOption.Size());
    EXPECT_EQ(cStr("English"), s.m_vIniOption[9].m_strKey);
    // The surplus title menu entries are written back.
    const Bytes saved = recfile::SaveWhole(s);
    cEdSystem back;
    ASSERT_TRUE(WriteAll("back.dat", saved));
    ASSERT_EQ(1, back.LoadFile("back.dat"));
    EXPECT_EQ(9, back.m_vTitleMenu.Size());
    EXPECT_TRUE(back == s);
}

TEST_F(EdSystemTest, ShortOrDamagedFilesFailToLoad)
{
    const Bytes whole = SystemFile(772, DefaultFields772(), DefaultVectors772());
    // The first cut leaves just the version number. A step of 5 moves the cut through every offset
    // within an int32 (4, 9, 14, 19), so files end inside numbers and texts as well as between
    // them.
    for (size_t cut = 4; cut < whole.size(); cut += 5) {
        cEdSystem s;
        EXPECT_EQ(0, recfile::LoadWhole(s, Bytes(whole.begin(), whole.begin() + cut))) << cut;
    }
    std::vector<cBytes> v = DefaultVectors772();
    // The count is 1,073,741,824, far more than the remaining bytes can supply. The load has to
    // report 0 here, as it does for a truncated file.
    v[6] = cBytes().I32(0x40000000);  // a term count the file cannot hold
    cEdSystem s;
    EXPECT_EQ(0, LoadSystem(s, SystemFile(772, DefaultFields772(), v)));
}
