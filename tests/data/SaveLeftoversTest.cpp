// What a save cut short (a killed editor) leaves beside its file: a temporary of its own that no
// open dialog of the editor lists, whichever file was saved; the next save of the file makes
// another and leaves it, and the files earlier versions left, as they are.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/RecordFile.h"
#include "base/SafeSave.h"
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

// Every file the editor saves through a temporary: its temporary is listed under no open
// dialog's pattern, a file already at a temporary's name (a killed save's, here this process's
// own first name) is never written, and the forms earlier versions wrote ("path.tmp", which the
// stage dialogs list, and "name.~ext.tmp") stay as they are.
TEST_F(SaveLeftoversTest, ACutSavesTemporaryIsListedByNoOpenDialogAndNoSaveTakesIt)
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
        const std::string leftover = SaveTempPath(s.path, 0).GetStr();
        const std::string pattern = SaveTempPattern(s.path).GetStr();
        const std::string older[] = {std::string(s.path) + ".tmp", pattern.substr(0, pattern.size() - 7) + ".tmp"};
        EXPECT_EQ("", PatternsListing(leftover)) << leftover;
        ASSERT_TRUE(WriteAll(leftover, std::vector<unsigned char>(64, 3)));
        for (const std::string& file : older) ASSERT_TRUE(WriteAll(file, std::vector<unsigned char>(64, 4))) << file;
        ASSERT_EQ(1, s.save(s.path));
        EXPECT_TRUE(FileExists(s.path));
        EXPECT_EQ(std::vector<unsigned char>(64, 3), ReadAll(leftover));
        for (const std::string& file : older) EXPECT_EQ(std::vector<unsigned char>(64, 4), ReadAll(file)) << file;
        EXPECT_FALSE(FileExists(SaveTempPath(s.path, 1).GetStr()));
    }
    EXPECT_TRUE(m_Prompts.Seen().empty());
}
