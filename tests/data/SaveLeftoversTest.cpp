// What a save cut short (a killed editor) leaves beside its file: a new file that no open
// dialog of the editor lists, whichever file was saved, and that the next save of that file
// removes, in this version's form and in the "path.tmp" of earlier versions.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/RecordFile.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/ProjectLoad.h"
#include "data/StageFile.h"
#include "data/WorldMap.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
// The patterns of the editor's open dialogs: stages (of every version), stage palettes,
// bitmaps, sound effects, music and the game program.
const char* const kOpenPatterns[] = {"*.stg4_*", "*.plt4", "*.bmp", "*.wav", "*.mid", "*.ogg", "*.exe"};

// The patterns, of those above, under which the system lists the file in its folder.
std::string PatternsListing(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(folder.size());
    std::string listing;
    for (const char* pattern : kOpenPatterns) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            if (lstrcmpiA(found.cFileName, name.c_str()) == 0) listing += std::string(pattern) + " ";
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return listing;
}

class SaveLeftoversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFileVersion(kCurrentDataVersion, 0);
        for (const char* folder : {"data", "data\\stg4", "data\\plt4", "data\\work", "e_data"})
            CreateDirectoryA(folder, nullptr);
        Stage.Reset();
    }
    void TearDown() override { Stage.Reset(); }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};
}  // namespace

// Every file the editor writes through a new file beside it: the new file is where the save
// writes (a folder in its place stops the save), a killed save's copy of it is listed under no
// open dialog's pattern, and the next save of the file removes it and the old form's.
TEST_F(SaveLeftoversTest, ACutSavesNewFileIsListedByNoOpenDialogAndGoesAtTheNextSave)
{
    const struct {
        const char* what;
        const char* path;
        std::function<int(const char*)> save;
    } saves[] = {
        {"a stage", "data\\stg4\\aBig512.stg4_772", [](const char* p) { return SaveStageFile(Stage, p); }},
        {"an older stage's name", "data\\stg4\\a.stg4_old.stg4_772", [](const char* p) { return SaveStageFile(Stage, p); }},
        {"the stage kept aside", "data\\work\\OpenStage.keep", [](const char* p) { return Stage.SaveFile(p); }},
        {"a stage palette", "data\\plt4\\p.plt4", [](const char* p) { return Stage.SavePalette(p); }},
        {"a palette named as a bitmap", "data\\plt4\\p.bmp", [](const char* p) { return Stage.SavePalette(p); }},
        {"the common palette", "data\\CommonPalette.cplt4", [](const char* p) { return CommonPalette.SaveFile(p); }},
        {"the world map", "data\\WorldMap.dat", [](const char* p) { return WorldMap.SaveFile(p); }},
        {"the editor's configuration", "e_data\\EditConfig.dat", [](const char* p) { return EditConfig.SaveFile(p); }},
        {"the variable names", "data\\GValInfo.dat", [](const char* p) { return SaveVectorFile(GValInfo, p); }},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.what);
        const std::string leftover = NewFilePath(s.path).GetStr();
        const std::string oldLeftover = OldNewFilePath(s.path).GetStr();
        ASSERT_TRUE(CreateDirectoryA(leftover.c_str(), nullptr));
        EXPECT_EQ(0, s.save(s.path)) << "not written through " << leftover;
        ASSERT_TRUE(RemoveDirectoryA(leftover.c_str()));
        EXPECT_FALSE(FileExists(s.path));

        ASSERT_TRUE(WriteAll(leftover, std::vector<unsigned char>(64, 3)));
        EXPECT_EQ("", PatternsListing(leftover)) << leftover;
        ASSERT_TRUE(WriteAll(oldLeftover, std::vector<unsigned char>(64, 4)));
        ASSERT_EQ(1, s.save(s.path));
        EXPECT_TRUE(FileExists(s.path));
        EXPECT_FALSE(FileExists(leftover));
        EXPECT_FALSE(FileExists(oldLeftover));
    }
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

// The new file's name keeps the file's own name readable, the folder as it is, and gives back
// the file it stands for; a name of neither form stands for none.
TEST(NewFileNameTest, TheNewFileNamesItsFileAndTheFolderStays)
{
    const struct {
        const char* path;
        const char* newFile;
    } cases[] = {
        {"data\\stg4\\aBig512.stg4_772", "data\\stg4\\aBig512.~stg4_772.tmp"},
        {".\\data\\stg4\\a.b.stg4_772", ".\\data\\stg4\\a.~b.~stg4_772.tmp"},
        {"..\\x.y\\a.~b", "..\\x.y\\a.~~b.tmp"},
        {"C:/x.y/z.plt4", "C:/x.y/z.~plt4.tmp"},
        {"data\\\x95\\.dat", "data\\\x95\\.~dat.tmp"},  // a Shift-JIS character ending in '\'
        {"noext", "noext.tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(cStr(c.newFile), NewFilePath(c.path));
        cStr target, oldTarget;
        FilesOfNewFile(c.newFile, target, oldTarget);
        EXPECT_EQ(cStr(c.path), target);
        FilesOfNewFile(OldNewFilePath(c.path).GetStr(), target, oldTarget);
        EXPECT_EQ(cStr(c.path), oldTarget);
    }
    for (const char* none : {"a.stg4_772", "a.tmp.x", ".tmp", "data\\.tmp"}) {
        cStr target("x"), oldTarget("x");
        FilesOfNewFile(none, target, oldTarget);
        EXPECT_EQ(cStr(""), target) << none;
        EXPECT_EQ(cStr(""), oldTarget) << none;
    }
}
