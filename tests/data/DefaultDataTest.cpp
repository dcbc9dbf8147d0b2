// Creation of "data" from the shipped "default" tree: the question, the copy, and a failed
// copy that leaves no partial "data" behind.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <map>
#include <string>

#include "base/RecordFile.h"
#include "data/Database.h"
#include "data/DefaultData.h"
#include "data/PathTable.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// Builds a small "default" tree in a temporary folder, runs CreateDefaultData or CopyFolderTree on
// it, and judges the result by what is then on disk. CollectFiles turns a folder into a map from
// relative path to content, so one map comparison covers names, nesting and bytes together.
// BuildDefaultTree stores such a map in m_Default, which later serves as the expected copy or as
// proof that the source is unharmed. Scripted answers take the place of the message box, and they
// have to be queued before CreateDefaultData is called.
typedef std::map<std::string, std::vector<unsigned char>> FileMap;

// Every file under folder by its path relative to it.
void CollectFiles(const std::string& folder, const std::string& relative, FileMap& files)
{
    // The buffer belongs to this call alone, so the recursion below cannot overwrite the entry its
    // caller is still looking at.
    WIN32_FIND_DATAA found;
    std::string base = relative.empty() ? folder : folder + "\\" + relative;
    HANDLE search = FindFirstFileA((base + "\\*").c_str(), &found);
    // A folder that is missing or cannot be listed adds nothing and reports nothing, so callers
    // that need files must check the map themselves, as BuildDefaultTree does with its count.
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        // Without this skip, "." would lead the recursion back into the same folder without end,
        // and ".." would lead it out of the tree.
        if (name == "." || name == "..") continue;
        std::string rel = relative.empty() ? name : relative + "\\" + name;
        // A folder gets no entry of its own, only its files do, so two trees that differ by an
        // empty folder compare equal.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CollectFiles(folder, rel, files);
        else
            files[rel] = ReadAll(folder + "\\" + rel);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

class DefaultDataTest : public ::testing::Test {
protected:
    // A complete "default" tree: every default twin of the path table, the database files
    // written from their defaults, and the shipped default stage.
    void BuildDefaultTree()
    {
        // ASSERT_TRUE leaves the function with a plain return, which is why this helper has to
        // return void. The parent folder comes first because CreateDirectoryA makes only the last
        // part of a path.
        ASSERT_TRUE(CreateDirectoryA("default", nullptr));
        ASSERT_TRUE(CreateDirectoryA("default\\database", nullptr));
        ASSERT_TRUE(CreateDirectoryA("default\\stg4", nullptr));
        cEdDatabase defaults;
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vAnimeSet, "default\\database\\AnimeSet.dat"));
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vAnime, "default\\database\\Anime.dat"));
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vBmpCharaExc, "default\\database\\Bmp_CharaExc.dat"));
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vSwordType, "default\\database\\SwordType.dat"));
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vEffect, "default\\database\\Effect.dat"));
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vCharaEffect, "default\\database\\CharaEffect.dat"));
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vScrEffect, "default\\database\\ScrEffect.dat"));
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vPicture, "default\\database\\Picture.dat"));
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vSound, "default\\database\\Sound.dat"));
        ASSERT_EQ(1, SaveVectorFile(defaults.m_vBgm, "default\\database\\Bgm.dat"));
        // The step of 2 visits every second entry of PathTable, starting and ending on a default
        // path, and passes over the entries between them.
        for (int i = kPathDefaultPrjOption; i <= kPathDefaultSystem; i += 2) {
            std::string path = PathTable[i];
            if (i == kPathShippedDefaultStage) path = "default\\stg4\\Default.stg4_772";
            // The database files saved above hold real records that a later LoadAll must read, so
            // the path bytes must not replace them.
            if (FileExists(path)) continue;
            // Using the path as the content means that two files swapped by a copy would show up
            // in the map comparison.
            std::vector<unsigned char> bytes(path.begin(), path.end());  // distinct content
            ASSERT_TRUE(WriteAll(path, bytes)) << path;
        }
        // The snapshot has to be taken after the last write, because the tests compare against it
        // byte for byte.
        CollectFiles("default", "", m_Default);
        // Ten of the sixteen are the database files, and the loop supplies the other six. A new
        // default path in the table changes this number.
        ASSERT_EQ(16u, m_Default.size());
    }

    // The tests use "data" and Path() + "\\data" for the same place, so this folder has to be the
    // current directory while a test runs.
    cTempFolder m_Folder;
    FileMap m_Default;
};
}  // namespace

TEST_F(DefaultDataTest, ExistingDataIsKeptWithoutAsking)
{
    cScriptedPrompts prompts;
    // An empty folder is enough: the result is 1 although nothing in it could be loaded as a
    // project.
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    EXPECT_EQ(1, CreateDefaultData(nullptr));
    EXPECT_TRUE(prompts.Seen().empty());
}

TEST_F(DefaultDataTest, NeitherFolderFailsWithoutAsking)
{
    cScriptedPrompts prompts;
    EXPECT_EQ(0, CreateDefaultData(nullptr));
    EXPECT_TRUE(prompts.Seen().empty());
    EXPECT_FALSE(PathIsDirectoryA("data"));
}

TEST_F(DefaultDataTest, NoLeavesNoData)
{
    BuildDefaultTree();
    cScriptedPrompts prompts;
    prompts.AnswerMessage(IDNO);
    // An arbitrary value that is only compared with the recorded owner, so no real window is
    // needed.
    HWND owner = (HWND)0x1234;
    EXPECT_EQ(0, CreateDefaultData(owner));
    ASSERT_EQ(1u, prompts.Seen().size());
    EXPECT_EQ("データが存在しません！デフォルトデータを作成しますか？\n", prompts.Seen()[0].text);
    EXPECT_EQ("デフォルトデータ作成の確認", prompts.Seen()[0].caption);
    // The low four bits of a message box type select its buttons, so the mask leaves the icon and
    // default button free to change.
    EXPECT_EQ((UINT)MB_YESNO, prompts.Seen()[0].type & 0xF);
    EXPECT_EQ(owner, prompts.Seen()[0].owner);
    EXPECT_FALSE(PathIsDirectoryA("data"));
}

TEST_F(DefaultDataTest, YesCopiesTheWholeTree)
{
    BuildDefaultTree();
    cScriptedPrompts prompts;
    prompts.AnswerMessage(IDYES);
    EXPECT_EQ(1, CreateDefaultData(nullptr));
    EXPECT_EQ(0, prompts.Unexpected());
    FileMap copied;
    CollectFiles("data", "", copied);
    EXPECT_EQ(m_Default, copied);
    EXPECT_TRUE(FileExists("data\\database\\Bgm.dat"));
    EXPECT_TRUE(FileExists("data\\stg4\\Default.stg4_772"));

    // The copied database is the project's: it loads.
    cEdDatabase db;
    EXPECT_EQ(1, db.LoadAll());
    // Still one message after LoadAll, so loading the copied database reported nothing either.
    EXPECT_TRUE(prompts.Seen().size() == 1);
}

TEST_F(DefaultDataTest, CopyFailingHalfWayLeavesNoData)
{
    BuildDefaultTree();
    // A file held open without sharing cannot be read: the copy fails inside a subfolder,
    // after "data" and "data\database" exist.
    HANDLE held = CreateFileA("default\\database\\Sound.dat", GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    // The file is locked only after BuildDefaultTree has written it and read it into m_Default,
    // since share mode 0 would block both.
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    cScriptedPrompts prompts;
    prompts.AnswerMessage(IDYES);
    EXPECT_EQ(0, CreateDefaultData(nullptr));
    // The lock must go before the source is collected again, or Sound.dat could not be read for
    // the comparison.
    CloseHandle(held);
    // PathFileExistsA is true for files and folders alike, so this also rules out a leftover file
    // with that name.
    EXPECT_FALSE(PathFileExistsA("data"));
    FileMap still;
    CollectFiles("default", "", still);
    EXPECT_EQ(m_Default, still);
    EXPECT_EQ(1u, prompts.Seen().size());  // nothing shown of its own
}

TEST_F(DefaultDataTest, FileNamedDataIsNeverDeleted)
{
    BuildDefaultTree();
    // PathIsDirectoryA is false for a plain file, so this name is taken without being a data
    // folder.
    ASSERT_TRUE(WriteAll("data", {'m', 'i', 'n', 'e'}));
    cScriptedPrompts prompts;
    prompts.AnswerMessage(IDYES);
    EXPECT_EQ(0, CreateDefaultData(nullptr));
    EXPECT_EQ(std::vector<unsigned char>({'m', 'i', 'n', 'e'}), ReadAll("data"));
}

TEST_F(DefaultDataTest, ReadOnlyShippedFilesBecomeWritableCopies)
{
    BuildDefaultTree();
    ASSERT_TRUE(SetFileAttributesA("default\\System.dat", FILE_ATTRIBUTE_READONLY));
    cScriptedPrompts prompts;
    prompts.AnswerMessage(IDYES);
    EXPECT_EQ(1, CreateDefaultData(nullptr));
    // For a missing file GetFileAttributesA returns a value with every bit set, so this check also
    // fails if the copy was not made.
    EXPECT_FALSE(GetFileAttributesA("data\\System.dat") & FILE_ATTRIBUTE_READONLY);
    // Windows refuses to delete a read-only file, so the attribute is lifted before the temporary
    // folder is cleaned up.
    SetFileAttributesA("default\\System.dat", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DefaultDataTest, PathsTooLongForTheirBuffersFailTheCopyAndTakeItBack)
{
    // A file that fits under the source folder but not under a longer destination name: the
    // copy stops at that file and removes the folders it had made.
    std::string base = m_Folder.Path() + "\\";
    // The 12 is the length of "default\\sub\\". With a base of 60 bytes the name gets 178, and 60
    // + 12 + 178 = 250. Below longDest the same file would need 60 + 30 + 5 + 178 = 273 bytes,
    // more than MAX_PATH (260), while below "data" it needs 247.
    std::string name((size_t)(250 - (base.size() + 12)), 'f');  // source path of 250 bytes
    ASSERT_TRUE(CreateDirectoryA("default", nullptr));
    ASSERT_TRUE(CreateDirectoryA("default\\sub", nullptr));
    ASSERT_TRUE(WriteAll("default\\sub\\" + name, {'x'}));
    std::string longDest = base + std::string(30, 'd');
    // The destination folder itself has to fit, so that the first case gets as far as the tree and
    // not just to a bad root.
    ASSERT_LT(base.size() + 30, (size_t)MAX_PATH);

    // MAX_PATH characters leave no room for the terminating null in a buffer of MAX_PATH.
    const std::string longest(MAX_PATH, 'p');
    const struct {
        std::string source, dest;
    } cases[] = {
        {base + "default", longDest},
        {longest, base + "data"},
        {base + "default", longest},
        {"", base + "data"},
        {base + "default", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(0, CopyFolderTree(c.source.c_str(), c.dest.c_str())) << c.dest.size();
        EXPECT_FALSE(PathFileExistsA(longDest.c_str()));
        EXPECT_FALSE(PathFileExistsA("data"));
    }
    EXPECT_TRUE(FileExists("default\\sub\\" + name));
    // The same tree now copies under the shorter name, which shows that the failures above came
    // from the paths and not from the files.
    EXPECT_EQ(1, CopyFolderTree((base + "default").c_str(), (base + "data").c_str()));
    EXPECT_TRUE(FileExists("data\\sub\\" + name));
}
