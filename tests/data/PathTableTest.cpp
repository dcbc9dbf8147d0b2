// Path table, extension table and the folder tree.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include "data/PathTable.h"
#include "tests/support/TempFolder.h"

// Pins the fixed string tables of the project and the folders made from them. The path and
// extension tables are compared entry by entry, because other code reaches their strings by index
// and a moved entry would name a different file. The folder tests run CreateFolderTree and then
// walk the two null-ended folder tables, checking on disk that each named folder exists. The order
// of the folder table matters as much as its content, since a parent has to be made before its
// children.
TEST(PathTable, HoldsItsFortyEightPathsInOrder)
{
    // A wrong size stops the test here, before the indices below are compared one by one.
    ASSERT_EQ(48, PathTable.Size());
    const struct {
        int index;
        const char* path;
    } cases[] = {
        {0, "data\\"},
        {1, "default\\"},
        {2, "data\\stg4\\old_ver\\"},
        {3, "data\\work\\"},
        {4, "e_data\\EditConfig.dat"},
        {5, "data\\PrjOption.dat"},
        {6, "default\\PrjOption.dat"},
        {7, "data\\CommonPalette.cplt4"},
        {8, "default\\CommonPalette.cplt4"},
        {9, "data\\GValInfo.dat"},
        {10, "default\\GValInfo.dat"},
        {11, "data\\stg4\\Default.stg4_***"},
        {12, "default\\stg4\\Default.stg4_***"},
        {13, "data\\WorldMap.dat"},
        {14, "default\\WorldMap.dat"},
        {15, "data\\database\\AnimeSet.dat"},
        {16, "default\\database\\AnimeSet.dat"},
        {17, "data\\database\\Anime.dat"},
        {18, "default\\database\\Anime.dat"},
        {19, "data\\database\\Bmp_CharaExc.dat"},
        {20, "default\\database\\Bmp_CharaExc.dat"},
        {21, "data\\database\\SwordType.dat"},
        {22, "default\\database\\SwordType.dat"},
        {23, "data\\database\\Effect.dat"},
        {24, "default\\database\\Effect.dat"},
        {25, "data\\database\\CharaEffect.dat"},
        {26, "default\\database\\CharaEffect.dat"},
        {27, "data\\database\\ScrEffect.dat"},
        {28, "default\\database\\ScrEffect.dat"},
        {29, "data\\database\\Picture.dat"},
        {30, "default\\database\\Picture.dat"},
        {31, "data\\database\\Sound.dat"},
        {32, "default\\database\\Sound.dat"},
        {33, "data\\database\\Bgm.dat"},
        {34, "default\\database\\Bgm.dat"},
        {35, "data\\System.dat"},
        {36, "default\\System.dat"},
        {37, "data\\stg4\\c"},
        {38, "user_data\\story\\"},
        {39, "user_data\\challenge\\"},
        {40, "user_data\\free\\"},
        {41, "user_data\\story\\Story"},
        {42, "user_data\\challenge\\Challenge.dat"},
        {43, "user_data\\Option.dat"},
        {44, "user_data\\"},
        {45, "user_data\\KeyConfig.dat"},
        {46, "user_data\\Boot.dat"},
        {47, "user_data\\Window.dat"},
    };
    // The index is printed on failure, so a shifted table shows where the shift begins.
    for (const auto& c : cases) EXPECT_EQ(cStr(c.path), PathTable[c.index]) << c.index;
}

TEST(PathTable, EveryDataFileHasItsDefaultTwinNextToIt)
{
    // From index 5 to 36 the table holds pairs: the file under "data" at an odd index, its default
    // right after it. The step of 2 visits the first of each pair, for example 5 for
    // data\PrjOption.dat with 6 for default\PrjOption.dat.
    for (int i = kPathPrjOption; i <= kPathDefaultSystem; i += 2) {
        cStr data = PathTable[i];
        // Position 0 means the path starts with the prefix. It is an ASSERT because the next line
        // cuts off exactly those five characters.
        ASSERT_EQ(0u, data.find("data\\")) << i;
        EXPECT_EQ(cStr("default\\" + data.substr(5)), PathTable[i + 1]) << i;
    }
}

TEST(PathTable, IndexOutsideTheTableIsAnEmptyString)
{
    // The indices directly below and above the valid range 0 to 47 must both give an empty string
    // and not read outside the table.
    EXPECT_EQ(cStr(""), PathTable[-1]);
    EXPECT_EQ(cStr(""), PathTable[48]);
    // GetStr hands out a C string, so the text is compared and not the pointer. Index 4 is one
    // past the last of the four extensions.
    EXPECT_STREQ("", ExtTable.GetStr(4));
}

TEST(PathTable, ExtensionTable)
{
    // The extensions are stored without a dot, so code that builds a file name has to add it.
    ASSERT_EQ(4, ExtTable.Size());
    EXPECT_EQ(cStr("cplt4"), ExtTable[kExtCommonPalette]);
    EXPECT_EQ(cStr("stg4"), ExtTable[kExtStage]);
    EXPECT_EQ(cStr("plt4"), ExtTable[kExtStagePalette]);
    EXPECT_EQ(cStr("rkg"), ExtTable[kExtRanking]);
}

TEST(PathTable, InvincibleColorNames)
{
    // The strings are compared byte for byte, so this source and the table must be in the same
    // encoding. The eleventh entry, index 10, is expected to be empty after the ten names; the
    // loop bound has to match the length of this array.
    const char* expected[] = {"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};
    for (int i = 0; i < 11; i++) EXPECT_EQ(cStr(expected[i]), InvincibleColorNames[i]) << i;
}

TEST(FolderTree, CreatesEveryFolderAndKeepsWhatExists)
{
    cTempFolder folder;
    // One folder of the tree and a file in it exist beforehand. CreateDirectory fails on a folder
    // that is already there, and CreateFolderTree has to carry on past that.
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    ASSERT_TRUE(WriteAll("data\\keep.txt", {'k'}));

    CreateFolderTree();
    CreateFolderTree();  // a second run finds everything there

    int count = 0;
    // The tables have no stored length; a null pointer ends them. The loop counts as it goes, so
    // an entry dropped from or added to the table fails the count below even if its folder exists.
    for (const char* const* f = EditorFolders; *f; f++, count++)
        EXPECT_TRUE(PathIsDirectoryA(*f)) << *f;
    EXPECT_EQ(2, count);
    count = 0;
    for (const char* const* f = ProjectFolders; *f; f++, count++)
        EXPECT_TRUE(PathIsDirectoryA(*f)) << *f;
    EXPECT_EQ(22, count);
    EXPECT_TRUE(PathIsDirectoryA("data\\stg4\\old_ver"));
    EXPECT_TRUE(PathIsDirectoryA("bmp\\hbt"));
    // The file made before the two runs must survive them.
    EXPECT_TRUE(FileExists("data\\keep.txt"));
}

TEST(FolderTree, OneRunInAnEmptyFolderCreatesEveryFolder)
{
    // CreateDirectory makes one level: every parent must come before its children.
    cTempFolder folder;
    // A single run is the point here: with a child listed before its parent, a second run would
    // hide the mistake by making the child then.
    CreateFolderTree();
    for (const char* const* table : {EditorFolders, ProjectFolders})
        for (const char* const* f = table; *f; f++) EXPECT_TRUE(PathIsDirectoryA(*f)) << *f;
    // The expected order, parents first: "data" before "data\\stg4", and that before
    // "data\\stg4\\old_ver". It holds 22 folders and its own closing null.
    const char* order[] = {"user_data", "user_data\\story", "user_data\\challenge",
                           "user_data\\free", "user_data\\rpl4", "data", "data\\database",
                           "data\\stg4", "data\\stg4\\old_ver", "data\\work", "data\\plt4",
                           "bmp", "bmp\\back", "bmp\\chara_sp", "bmp\\effect", "bmp\\picture",
                           "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt", "wave", "bgm",
                           nullptr};
    // The loop goes on while either list has an entry. If one is longer, a null meets a string,
    // and the ASSERT stops the test before the shorter list is read past its end.
    for (int i = 0; order[i] || ProjectFolders[i]; i++)
        ASSERT_STREQ(order[i], ProjectFolders[i]) << i;
    EXPECT_STREQ("e_data", EditorFolders[0]);
    EXPECT_STREQ("e_bmp", EditorFolders[1]);
    // The null after the two editor folders is part of the table; without it the loops above would
    // run on.
    EXPECT_EQ(nullptr, EditorFolders[2]);
}
