// The database container: defaults, load of the ten files with its failures, save.
#include <gtest/gtest.h>

#include <functional>

#include "base/Log.h"
#include "base/RecordFile.h"
#include "data/Database.h"
#include "tests/support/SaveFailureLog.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// The order is that of loading and saving. It also matches the takes table below and gives the
// order of the paths in the save message, so the array must change together with the database.
const char* const kFiles[] = {
    "data\\database\\AnimeSet.dat", "data\\database\\Anime.dat",
    "data\\database\\Bmp_CharaExc.dat", "data\\database\\SwordType.dat",
    "data\\database\\Effect.dat", "data\\database\\CharaEffect.dat",
    "data\\database\\ScrEffect.dat", "data\\database\\Picture.dat",
    "data\\database\\Sound.dat", "data\\database\\Bgm.dat"};

cStr LoadFailureText(const char* path)
{
    return FormatStr(
        "%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから"
        "「data」フォルダへ同名のファイルをコピーして下さい。",
        path);
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\database", nullptr);
    }
    // FileVersion outlives the fixture. Setting it back keeps a test that read an older file from
    // passing that version on to the next.
    void TearDown() override { FileVersion = kCurrentDataVersion; }

    // A database whose every list differs from the defaults.
    static cEdDatabase Edited()
    {
        // The new database already has its default entries, so index 1 is valid in the lists that
        // start with two. Values must be ones the load leaves alone, or the round trip would not
        // compare equal: the kinds 12 and 13 are inside their tables, and -16 is a parameter that
        // no fix-up touches.
        cEdDatabase db;
        db.m_vAnimeSet[0].m_strName = "set";
        db.m_vAnimeSet.emplace_back();
        db.m_vAnime[1].m_vFrame[0].m_nFrame = 12;
        db.m_vAnime.emplace_back();
        db.m_vBmpCharaExc[1].m_strPath = "bmp\\chara_sp\\a.bmp";
        db.m_vSwordType[0].m_vPos.emplace_back();
        db.m_vEffect[1].m_vFrame.resize(3);
        db.m_vCharaEffect[1].m_nKind = 12;
        db.m_vCharaEffect[1].m_nParam[3] = -16;
        db.m_vScrEffect.emplace_back();
        // Index 2 exists only through the emplace_back above. Kind 13 survives a load, while 14
        // would be replaced by 1.
        db.m_vScrEffect[2].m_nKind = 13;
        db.m_vPicture[1].m_strName = "ピクチャー";
        for (int i = 0; i < 3; i++) {
            db.m_vSound.emplace_back();
            db.m_vSound.back().m_strName = FormatStr("s%d", i);
        }
        db.m_vBgm[1].m_strPath = "bgm\\表示.ogg";  // a trail byte 0x5C
        return db;
    }

    cTempFolder m_Folder;
};
}  // namespace

TEST_F(DatabaseTest, DefaultsBeforeLoading)
{
    // SetDefaults has to undo lists that grew and entries that changed. The global Database is
    // checked beside it and must not have been touched by an earlier test in the same process.
    cEdDatabase reset = Edited();
    reset.SetDefaults();
    for (const cEdDatabase* db : {&Database, &reset}) {
        ASSERT_EQ(1, db->m_vAnimeSet.Size());
        ASSERT_EQ(2, db->m_vAnime.Size());
        EXPECT_EQ(cStr("なし"), db->m_vAnime[0].m_strName);
        EXPECT_EQ(cStr("アクションA"), db->m_vAnime[1].m_strName);
        EXPECT_EQ(2, db->m_vBmpCharaExc.Size());
        EXPECT_EQ(1, db->m_vSwordType.Size());
        EXPECT_EQ(2, db->m_vEffect.Size());
        EXPECT_EQ(2, db->m_vCharaEffect.Size());
        EXPECT_EQ(2, db->m_vScrEffect.Size());
        EXPECT_EQ(2, db->m_vPicture.Size());
        EXPECT_EQ(2, db->m_vSound.Size());
        EXPECT_EQ(2, db->m_vBgm.Size());
        EXPECT_TRUE(*db == cEdDatabase());
    }
}

// A database that differs in any one list is unequal, and assignment and the copy take that
// list along.
TEST_F(DatabaseTest, CopyAndComparisonTakeEveryList)
{
    const cEdDatabase edited = Edited();
    // One function per list, in the order of kFiles, so that the trace can name the file of the
    // list that failed. The edited database is captured by reference and must outlive the table.
    const std::function<void(cEdDatabase&)> takes[] = {
        [&](cEdDatabase& d) { d.m_vAnimeSet = edited.m_vAnimeSet; },
        [&](cEdDatabase& d) { d.m_vAnime = edited.m_vAnime; },
        [&](cEdDatabase& d) { d.m_vBmpCharaExc = edited.m_vBmpCharaExc; },
        [&](cEdDatabase& d) { d.m_vSwordType = edited.m_vSwordType; },
        [&](cEdDatabase& d) { d.m_vEffect = edited.m_vEffect; },
        [&](cEdDatabase& d) { d.m_vCharaEffect = edited.m_vCharaEffect; },
        [&](cEdDatabase& d) { d.m_vScrEffect = edited.m_vScrEffect; },
        [&](cEdDatabase& d) { d.m_vPicture = edited.m_vPicture; },
        [&](cEdDatabase& d) { d.m_vSound = edited.m_vSound; },
        [&](cEdDatabase& d) { d.m_vBgm = edited.m_vBgm; },
    };
    for (size_t i = 0; i < sizeof(takes) / sizeof(takes[0]); i++) {
        SCOPED_TRACE(kFiles[i]);
        cEdDatabase one;
        // Exactly one list now differs. The inequality comes first because it proves that the
        // comparison looks at that list; without it, the two equalities further down would hold
        // even if the copy had lost the list.
        takes[i](one);
        EXPECT_FALSE(one == cEdDatabase());
        cEdDatabase assigned;
        assigned = one;
        EXPECT_TRUE(assigned == one);
        const cEdDatabase copied(one);
        EXPECT_TRUE(copied == one);
    }
}

TEST_F(DatabaseTest, SavedAndLoadedAgainGivesEqualLists)
{
    cScriptedPrompts prompts;
    cEdDatabase saved = Edited();
    ASSERT_EQ(1, saved.SaveAll());
    EXPECT_EQ(0, saved.m_vCharaEffect[0].m_nKind);
    EXPECT_EQ(0, saved.m_vScrEffect[0].m_nKind);

    cEdDatabase loaded;
    ASSERT_EQ(1, loaded.LoadAll());
    EXPECT_TRUE(loaded == saved);
    EXPECT_EQ(cStr("bgm\\表示.ogg"), loaded.m_vBgm[1].m_strPath);
    EXPECT_EQ(-16, loaded.m_vCharaEffect[1].m_nParam[3]);
    EXPECT_EQ(5, loaded.m_vSound.Size());
    EXPECT_TRUE(prompts.Seen().empty());
}

TEST_F(DatabaseTest, EntryZeroOfTheEffectListsIsKindZeroWhateverWasStored)
{
    cEdDatabase db;
    // LoadAll stops at the first bad file, so all ten must exist before two of them are replaced.
    ASSERT_EQ(1, db.SaveAll());
    cVec<cEdCharaEffect> chara(2);
    chara[0].m_nKind = 5;
    ASSERT_EQ(1, SaveVectorFile(chara, "data\\database\\CharaEffect.dat"));
    cVec<cEdScrEffect> screen(2);
    screen[0].m_nKind = 3;
    ASSERT_EQ(1, SaveVectorFile(screen, "data\\database\\ScrEffect.dat"));

    ASSERT_EQ(1, db.LoadAll());
    EXPECT_EQ(0, db.m_vCharaEffect[0].m_nKind);
    EXPECT_EQ(0, db.m_vScrEffect[0].m_nKind);
    EXPECT_EQ(1, db.m_vCharaEffect[1].m_nKind);
}

TEST_F(DatabaseTest, MissingFileIsNamedAndLaterListsKeepWhatTheyHeld)
{
    ASSERT_EQ(1, Edited().SaveAll());
    // Effect.dat is fifth of ten: four lists are loaded before it and five come after it.
    ASSERT_TRUE(DeleteFileA("data\\database\\Effect.dat"));
    cScriptedPrompts prompts;
    cEdDatabase db;
    EXPECT_EQ(0, db.LoadAll());
    // One prompt, although the later files were not read either: the load ends at the first
    // failure.
    ASSERT_EQ(1u, prompts.Seen().size());
    EXPECT_EQ(std::string(LoadFailureText("data\\database\\Effect.dat")), prompts.Seen()[0].text);
    EXPECT_EQ("エラー", prompts.Seen()[0].caption);

    cEdDatabase edited = Edited();
    cEdDatabase defaults;
    EXPECT_TRUE(db.m_vAnimeSet == edited.m_vAnimeSet);
    EXPECT_TRUE(db.m_vAnime == edited.m_vAnime);
    EXPECT_TRUE(db.m_vBmpCharaExc == edited.m_vBmpCharaExc);
    EXPECT_TRUE(db.m_vSwordType == edited.m_vSwordType);
    EXPECT_TRUE(db.m_vEffect == defaults.m_vEffect);
    EXPECT_TRUE(db.m_vCharaEffect == defaults.m_vCharaEffect);
    EXPECT_TRUE(db.m_vScrEffect == defaults.m_vScrEffect);
    EXPECT_TRUE(db.m_vPicture == defaults.m_vPicture);
    EXPECT_TRUE(db.m_vSound == defaults.m_vSound);
    EXPECT_TRUE(db.m_vBgm == defaults.m_vBgm);
}

TEST_F(DatabaseTest, FileThatCannotBeFullyReadIsAFailedLoadThatChangesNothing)
{
    ASSERT_EQ(1, Edited().SaveAll());
    std::vector<unsigned char> whole = ReadAll("data\\database\\Sound.dat");
    // Cut inside the header, the count, the first entry and the last entry; then a count
    // larger than the file.
    std::vector<std::vector<unsigned char>> damaged;
    // Version and count take bytes 0 to 7 and the first entry's field count bytes 8 to 11, so cut
    // 12 ends just before that entry's flag. The last cut lacks a single byte.
    for (size_t cut : {(size_t)2, (size_t)6, (size_t)12, whole.size() - 1})
        damaged.emplace_back(whole.begin(), whole.begin() + cut);
    damaged.push_back(whole);
    // The count 5 is stored as 05 00 00 00. With these two bytes it becomes FF 00 00 7F, which is
    // 2130706687: positive, and far more entries than the file holds.
    damaged.back()[4] = 0xFF;
    damaged.back()[7] = 0x7F;

    for (size_t i = 0; i < damaged.size(); i++) {
        ASSERT_TRUE(WriteAll("data\\database\\Sound.dat", damaged[i]));
        // Prompts and database are new in each round, so one prompt per damaged file is expected
        // and no list carries over.
        cScriptedPrompts prompts;
        cEdDatabase db;
        EXPECT_EQ(0, db.LoadAll()) << i;
        ASSERT_EQ(1u, prompts.Seen().size()) << i;
        EXPECT_EQ(std::string(LoadFailureText("data\\database\\Sound.dat")), prompts.Seen()[0].text);
        EXPECT_TRUE(db.m_vSound == cEdDatabase().m_vSound) << i;  // not half read
        EXPECT_TRUE(db.m_vPicture == Edited().m_vPicture) << i;
        EXPECT_TRUE(db.m_vBgm == cEdDatabase().m_vBgm) << i;
    }
}

// Every list keeps at least one entry; for the lists that begin with "none", that is the
// placeholder, named as the defaults name it.
TEST_F(DatabaseTest, EmptyListsAreBroughtToTheirMinimum)
{
    // 4 + 3 * 256 is version 772, and the count after it is 0: a well-formed file without entries.
    for (const char* path : kFiles) ASSERT_TRUE(WriteAll(path, {4, 3, 0, 0, 0, 0, 0, 0})) << path;
    cEdDatabase db;
    ASSERT_EQ(1, db.LoadAll());
    // The minimum is 1 even for the lists that start with two default entries, so the stored count
    // of 0 first removes those entries and one is then added.
    const int sizes[] = {db.m_vAnimeSet.Size(), db.m_vAnime.Size(),      db.m_vBmpCharaExc.Size(),
                         db.m_vSwordType.Size(), db.m_vEffect.Size(),     db.m_vCharaEffect.Size(),
                         db.m_vScrEffect.Size(), db.m_vPicture.Size(),    db.m_vSound.Size(),
                         db.m_vBgm.Size()};
    for (int size : sizes) EXPECT_EQ(1, size);
    EXPECT_EQ(cStr("なし"), db.m_vAnime[0].m_strName);
    EXPECT_EQ(0, db.m_vCharaEffect[0].m_nKind);
    EXPECT_EQ(0, db.m_vScrEffect[0].m_nKind);
}

// A list that holds its placeholder alone is kept as it is: nothing is added after it.
TEST_F(DatabaseTest, AListOfItsPlaceholderAloneStaysAsStored)
{
    cEdDatabase saved;
    saved.m_vAnime.resize(1);
    saved.m_vAnime[0].m_strName = "空";
    saved.m_vBmpCharaExc.resize(1);
    saved.m_vEffect.resize(1);
    saved.m_vCharaEffect.resize(1);
    saved.m_vScrEffect.resize(1);
    saved.m_vPicture.resize(1);
    saved.m_vSound.resize(1);
    saved.m_vBgm.resize(1);
    saved.m_vBgm[0].m_strPath = "bgm\\a.ogg";
    ASSERT_EQ(1, saved.SaveAll());

    cEdDatabase db;
    ASSERT_EQ(1, db.LoadAll());
    ASSERT_EQ(1, db.m_vAnime.Size());
    EXPECT_EQ(cStr("空"), db.m_vAnime[0].m_strName);
    EXPECT_EQ(cStr("bgm\\a.ogg"), db.m_vBgm[0].m_strPath);
    const int sizes[] = {db.m_vBmpCharaExc.Size(), db.m_vEffect.Size(), db.m_vCharaEffect.Size(),
                         db.m_vScrEffect.Size(),   db.m_vPicture.Size(), db.m_vSound.Size(),
                         db.m_vBgm.Size()};
    for (int size : sizes) EXPECT_EQ(1, size);
    EXPECT_TRUE(db == saved);
}

TEST_F(DatabaseTest, OlderFileIsReadOverTheEntriesThatExist)
{
    ASSERT_EQ(1, cEdDatabase().SaveAll());
    // An anime list of version 54 has no sample fields: entries read over keep theirs.
    ASSERT_TRUE(WriteAll("data\\database\\Anime.dat",
                         {54, 0, 0, 0, 1, 0, 0, 0,                     // version 54, one anime
                          0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'x', 0,  // no fields, "x"
                          0, 0, 0, 0}));                               // no frames
    cEdDatabase db;
    db.m_vAnime[0].m_sSampleGraphic = 42;
    db.m_vAnime[0].m_cSampleKind = 3;
    // Entry 1 has no counterpart in the file and must disappear with its 7, while entry 0 keeps 42
    // and 3.
    db.m_vAnime[1].m_sSampleGraphic = 7;
    ASSERT_EQ(1, db.LoadAll());
    ASSERT_EQ(1, db.m_vAnime.Size());  // the surplus entry dropped
    EXPECT_EQ(cStr("x"), db.m_vAnime[0].m_strName);
    EXPECT_EQ(42, db.m_vAnime[0].m_sSampleGraphic);
    EXPECT_EQ(3, db.m_vAnime[0].m_cSampleKind);
    EXPECT_EQ(1, db.m_vAnime[0].m_vFrame.Size());
}

TEST_F(DatabaseTest, FailedSaveIsReportedAndTheOtherFilesAreWritten)
{
    ASSERT_TRUE(WriteAll("data\\database\\Picture.dat", {1, 2, 3}));
    // A read-only file cannot be opened for writing, which gives ERROR_ACCESS_DENIED. The three
    // bytes serve as a mark that the old content survived.
    ASSERT_TRUE(SetFileAttributesA("data\\database\\Picture.dat", FILE_ATTRIBUTE_READONLY));
    // The log has to exist before the save, since the reason of the failure is looked up in it.
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    cScriptedPrompts prompts;
    cEdDatabase db = Edited();
    EXPECT_EQ(0, db.SaveAll());
    // Windows refuses to delete a read-only file, so the attribute is cleared before the temp
    // folder goes, and before any assert can leave the test.
    SetFileAttributesA("data\\database\\Picture.dat", FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(1u, prompts.Seen().size());
    EXPECT_EQ("data\\database\\Picture.dat の保存に失敗しました！", prompts.Seen()[0].text);
    EXPECT_EQ("エラー", prompts.Seen()[0].caption);
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", "data\\database\\Picture.dat", ERROR_ACCESS_DENIED))
        << LogText("Report_Editor.txt");
    EXPECT_EQ(std::vector<unsigned char>({1, 2, 3}), ReadAll("data\\database\\Picture.dat"));
    cVec<cEdBgm> bgm;
    // Bgm.dat is written after Picture.dat, so its content shows that a failed save does not stop
    // the ones behind it, unlike a failed load.
    ASSERT_EQ(1, LoadVectorFile(bgm, "data\\database\\Bgm.dat"));
    EXPECT_TRUE(bgm == db.m_vBgm);
}

TEST_F(DatabaseTest, SaveWithoutTheFolderNamesEveryFile)
{
    // RemoveDirectoryA works only on an empty directory, so nothing may be saved before this line.
    RemoveDirectoryA("data\\database");
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    cScriptedPrompts prompts;
    EXPECT_EQ(0, cEdDatabase().SaveAll());
    ASSERT_EQ(1u, prompts.Seen().size());
    cStr expected;
    // The paths are joined by line breaks and the message follows once, after the last, so ten
    // failures give one prompt.
    for (const char* path : kFiles) expected += cStr(expected.empty() ? "" : "\n") + path;
    expected += " の保存に失敗しました！";
    EXPECT_EQ(std::string(expected), prompts.Seen()[0].text);
    // The log has each file's line with its reason.
    for (const char* path : kFiles)
        EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", path, ERROR_PATH_NOT_FOUND)) << LogText("Report_Editor.txt");
}

TEST_F(DatabaseTest, EmptyListsAreBroughtToTheirMinimumBeforeSaving)
{
    cEdDatabase db;
    db.m_vCharaEffect.clear();
    db.m_vScrEffect.clear();
    db.ResetFirstEffects();  // no entry 0 to reset: nothing happens
    db.m_vAnimeSet.clear();
    db.m_vSwordType.clear();
    db.m_vAnime.clear();
    // One entry is already the minimum, so this list must stay at 1 and not grow back to the
    // default 2.
    db.m_vBgm.resize(1);
    cScriptedPrompts prompts;
    ASSERT_EQ(1, db.SaveAll());
    cEdDatabase loaded;
    ASSERT_EQ(1, loaded.LoadAll());
    // The saved object is checked as well as the loaded one, because SaveAll fills up the lists of
    // the object itself.
    for (const cEdDatabase* d : {&db, &loaded}) {
        ASSERT_EQ(1, d->m_vCharaEffect.Size());
        ASSERT_EQ(1, d->m_vScrEffect.Size());
        // An effect entry is created with kind 1, so the reset to 0 must follow the filling of the
        // empty list.
        EXPECT_EQ(0, d->m_vCharaEffect[0].m_nKind);
        EXPECT_EQ(0, d->m_vScrEffect[0].m_nKind);
        EXPECT_EQ(1, d->m_vAnimeSet.Size());
        EXPECT_EQ(1, d->m_vSwordType.Size());
        ASSERT_EQ(1, d->m_vAnime.Size());
        EXPECT_EQ(cStr("なし"), d->m_vAnime[0].m_strName);
        EXPECT_EQ(1, d->m_vBgm.Size());
    }
    EXPECT_TRUE(prompts.Seen().empty());
}
