// Every kind of data file keeps its bytes: the starter project's files are written as the
// editor wrote them before its record files moved through buffers of their own, and each one
// the editor reads it writes back byte for byte; so does a stage many times that buffer.
//
// The sizes and digests (64-bit FNV-1a) were taken from the files that make_starter, the
// loaders and the savers of that earlier build wrote; a failure prints the line of the file
// as it is now.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/RecordFile.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EdSystem.h"
#include "data/EditConfig.h"
#include "data/PathTable.h"
#include "data/PrjOption.h"
#include "data/ProjectLoad.h"
#include "data/StageFile.h"
#include "data/WorldMap.h"
#include "starter/Starter.h"
#include "tests/data/LargeStage.h"
#include "tests/data/StarterProjectFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
struct cKnownFile {
    const char* path;
    size_t size;
    unsigned long long digest;
};

// The starter project's data files.
const cKnownFile kStarterFiles[] = {
    {"e_data\\EditConfig.dat", 515, 0x946b39b29a457aaaull},
    {"data\\stg4\\Stage1.stg4_772", 31454, 0x3f059ca6b93e4bc0ull},
    {"data\\stg4\\Default.stg4_772", 14081, 0x295846ae778960adull},
    {"data\\GValInfo.dat", 12008, 0x7f594d07d35ff3d9ull},
    {"data\\System.dat", 2158, 0x5a67b50e77d78d3full},
    {"data\\WorldMap.dat", 2464, 0x5cd949ec32051768ull},
    {"data\\CommonPalette.cplt4", 1345, 0x8c079dd1e78c7b9eull},
    {"data\\PrjOption.dat", 556, 0xd266a6a2c2eda3c4ull},
    {"data\\database\\AnimeSet.dat", 228, 0x92ccc410003a8af6ull},
    {"data\\database\\Anime.dat", 107, 0x76830a89b0dab87full},
    {"data\\database\\Bmp_CharaExc.dat", 64, 0x380e5336ca3756a2ull},
    {"data\\database\\SwordType.dat", 84, 0x15c7d2bcddfeee69ull},
    {"data\\database\\Effect.dat", 80, 0xb56f7582b501ce92ull},
    {"data\\database\\CharaEffect.dat", 80, 0x83af4b22b600af73ull},
    {"data\\database\\ScrEffect.dat", 80, 0x83af4b22b600af73ull},
    {"data\\database\\Picture.dat", 48, 0x9d1637fe41b11642ull},
    {"data\\database\\Sound.dat", 48, 0x9d1637fe41b11642ull},
    {"data\\database\\Bgm.dat", 48, 0x9d1637fe41b11642ull},
};

// Stage1's palette as a stage palette file, and the large stage.
const cKnownFile kStagePalette = {"Stage1.plt4", 1337, 0x2f98a0a47a3032a3ull};
const cKnownFile kLargeStage = {"Large.stg4_772", 6066885, 0xbd7880ab366a0717ull};

unsigned long long Digest(const std::vector<unsigned char>& bytes)
{
    unsigned long long h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Line(const char* name, const std::vector<unsigned char>& bytes)
{
    char line[160];
    snprintf(line, sizeof(line), "{\"%s\", %u, 0x%016llxull}", name, (unsigned)bytes.size(), Digest(bytes));
    return line;
}

void ExpectKnown(const cKnownFile& known, const std::vector<unsigned char>& bytes)
{
    EXPECT_TRUE(bytes.size() == known.size && Digest(bytes) == known.digest) << Line(known.path, bytes);
}

class FileBytesTest : public cStarterProjectTest {
protected:
    void SetUp() override
    {
        cStarterProjectTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(CreateDirectoryA("again", nullptr));
    }
    void TearDown() override
    {
        Stage.Reset();
        cStarterProjectTest::TearDown();
    }

    cScriptedPrompts m_Prompts;
};

// The saver of a file of the starter, writing what its loader read.
struct cSaver {
    const char* path;
    int (*save)(const char* to);
};
}  // namespace

TEST_F(FileBytesTest, TheStarterWritesEveryDataFileAsBefore)
{
    for (const cKnownFile& known : kStarterFiles) ExpectKnown(known, ReadAll(known.path));
}

// Each file read as the editor reads it and written again as the editor writes it.
TEST_F(FileBytesTest, EveryDataFileReadIsWrittenBackByteForByte)
{
    ASSERT_EQ(1, LoadVarNames());
    ASSERT_EQ(1, LoadProjectFiles());
    ASSERT_EQ(1, EditConfig.LoadFile(PathTable.GetStr(kPathEditConfig)));
    const cSaver savers[] = {
        {PathTable.GetStr(kPathEditConfig), [](const char* to) { return EditConfig.SaveFile(to); }},
        {PathTable.GetStr(kPathGValInfo), [](const char* to) { return SaveVectorFile(GValInfo, to); }},
        {PathTable.GetStr(kPathSystem), [](const char* to) { return SystemData.SaveFile(to); }},
        {PathTable.GetStr(kPathWorldMap), [](const char* to) { return WorldMap.SaveFile(to); }},
        {PathTable.GetStr(kPathCommonPalette), [](const char* to) { return CommonPalette.SaveFile(to); }},
        {PathTable.GetStr(kPathPrjOption), [](const char* to) { return PrjOption.SaveFile(to); }},
    };
    for (const cSaver& s : savers) {
        ASSERT_EQ(1, s.save("again\\file")) << s.path;
        EXPECT_TRUE(ReadAll(s.path) == ReadAll("again\\file")) << s.path;
    }
    for (int i = 0; i < DatabaseListCount; i++) {
        const cDatabaseList& line = DatabaseListTable[i];
        ASSERT_EQ(1, line.m_lpfnSave(Database, "again\\file")) << PathTable.GetStr(line.m_nPath);
        EXPECT_TRUE(ReadAll(PathTable.GetStr(line.m_nPath)) == ReadAll("again\\file")) << PathTable.GetStr(line.m_nPath);
    }
    // Stage1 last: its palette is written next.
    for (const char* stage : {"data\\stg4\\Default.stg4_772", "data\\stg4\\Stage1.stg4_772"}) {
        ASSERT_EQ(1, Stage.LoadFile(stage)) << stage;
        ASSERT_EQ(1, SaveStageFile(Stage, "again\\stage.stg4_772")) << stage;
        EXPECT_TRUE(ReadAll(stage) == ReadAll("again\\stage.stg4_772")) << stage;
    }
    // A stage palette file of Stage1's palette, and that file read back into a stage.
    ASSERT_EQ(1, Stage.SavePalette("again\\palette.plt4"));
    const std::vector<unsigned char> palette = ReadAll("again\\palette.plt4");
    ExpectKnown(kStagePalette, palette);
    ASSERT_EQ(1, Stage.LoadPalette("again\\palette.plt4", 0));
    ASSERT_EQ(1, Stage.SavePalette("again\\palette2.plt4"));
    EXPECT_TRUE(palette == ReadAll("again\\palette2.plt4"));
}

TEST_F(FileBytesTest, AStageManyTimesTheBufferIsWrittenAsBeforeAndReadBackWhole)
{
    BuildLargeStage(Stage);
    ASSERT_EQ(1, SaveStageFile(Stage, "again\\large.stg4_772"));
    const std::vector<unsigned char> bytes = ReadAll("again\\large.stg4_772");
    ExpectKnown(kLargeStage, bytes);
    Stage.Reset();
    ASSERT_EQ(1, Stage.LoadFile("again\\large.stg4_772"));
    ASSERT_EQ(1, SaveStageFile(Stage, "again\\large2.stg4_772"));
    EXPECT_TRUE(bytes == ReadAll("again\\large2.stg4_772"));
}
