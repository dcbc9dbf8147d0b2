// Path helpers: folder and file parts, extensions of the last component, relative and
// absolute paths, file lists and numbered files.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "base/Path.h"
#include "tests/support/TempFolder.h"

static std::string Apply(void (*fn)(char*), const char* path)
{
    char buffer[MAX_PATH];
    strcpy(buffer, path);
    fn(buffer);
    return buffer;
}

TEST(Path, FolderAndFileParts)
{
    EXPECT_EQ("a.bmp", Apply(CutFolder, "bmp\\chara\\a.bmp"));
    EXPECT_EQ("a.bmp", Apply(CutFolder, "a.bmp"));
    EXPECT_EQ("bmp\\chara\\", Apply(CutFileName, "bmp\\chara\\a.bmp"));
    EXPECT_EQ("", Apply(CutFileName, "a.bmp"));
    EXPECT_EQ("\\", Apply(CutFileName, "\\a.bmp"));
    // "表" is 0x95 0x5C: its second byte is no separator.
    EXPECT_EQ("表", Apply(CutFolder, "x\\表"));
    EXPECT_EQ("x\\", Apply(CutFileName, "x\\表"));
    EXPECT_EQ("表", Apply(CutFolder, "表"));
    EXPECT_EQ("", Apply(CutFileName, "表"));
    // A trail byte in the lead-byte range ("ャ" is 0x83 0x83) before a real separator.
    EXPECT_EQ("b", Apply(CutFolder, "ャ\\b"));
    cStr s("dir\\ソ\\name.txt");
    CutFolder(s);
    EXPECT_EQ(cStr("name.txt"), s);
}

TEST(Path, ChangeExt)
{
    struct Case {
        const char* path;
        const char* ext;
        int result;
        const char* out;
    } cases[] = {
        {"a.bmp", "png", 1, "a.png"},
        {"dir.old\\file", "bmp", 0, "dir.old\\file"},
        {"file", "bmp", 0, "file"},
        {"dir.old\\file", nullptr, 0, "dir.old\\file"},
        {"dir\\a.b.c", nullptr, 1, "dir\\a.b"},
        {"stage.stg4_770", "stg4", 1, "stage.stg4"},
        {"a.", "x", 1, "a.x"},
    };
    for (const Case& c : cases) {
        char out[MAX_PATH];
        EXPECT_EQ(c.result, ChangeExt(out, c.path, c.ext)) << c.path;
        EXPECT_STREQ(c.out, out) << c.path;
    }
    char same[MAX_PATH] = "x\\y.txt";
    EXPECT_EQ(1, ChangeExt(same, same, "dat"));
    EXPECT_STREQ("x\\y.dat", same);
    // A result longer than a path buffer is refused; the copy stays as it was.
    std::string longName = std::string(254, 'n') + ".x";
    char out[MAX_PATH];
    EXPECT_EQ(0, ChangeExt(out, longName.c_str(), "longext"));
    EXPECT_EQ(longName, out);
}

TEST(Path, ExtensionQueries)
{
    char ext[MAX_PATH] = "untouched";
    EXPECT_EQ(1, GetExt(ext, "a."));
    EXPECT_STREQ("", ext);
    strcpy(ext, "untouched");
    EXPECT_EQ(0, GetExt(ext, "dir.old\\file"));
    EXPECT_STREQ("untouched", ext);
    // An extension longer than a path buffer is refused, never copied past its end.
    std::string longExt = "a." + std::string(400, 'e');
    char guarded[MAX_PATH + 16];
    memset(guarded, 'g', sizeof(guarded));
    EXPECT_EQ(0, GetExt(guarded, longExt.c_str()));
    EXPECT_EQ('g', guarded[0]);
    EXPECT_EQ('g', guarded[MAX_PATH + 15]);
    EXPECT_EQ(0, HasExt("a.BMP", "bmp"));
    EXPECT_EQ(1, HasExt("a.bmp", "bmp"));
    EXPECT_EQ(0, HasExt("dir.bmp\\file", "bmp"));
    cStr s("dir.old\\file");
    EXPECT_EQ(0, RemoveExt(s));
    EXPECT_EQ(cStr("dir.old\\file"), s);
    s = "dir\\file.tar.gz";
    EXPECT_EQ(1, RemoveExt(s));
    EXPECT_EQ(cStr("dir\\file.tar"), s);
}

TEST(Path, RelativeAndFull)
{
    cTempFolder folder;
    char path[MAX_PATH];
    snprintf(path, sizeof(path), "%s\\data\\x.dat", folder.Path().c_str());
    EXPECT_EQ(1, MakeRelativePath(path));
    EXPECT_STREQ(".\\data\\x.dat", path);
    EXPECT_EQ(1, MakeRelativePath(path));  // already relative
    EXPECT_STREQ(".\\data\\x.dat", path);

    char full[MAX_PATH] = "data\\x.dat";
    EXPECT_EQ(1, MakeFullPath(full));
    EXPECT_EQ(folder.Path() + "\\data\\x.dat", std::string(full));

    cStr other("Q:\\elsewhere\\x.dat");
    EXPECT_EQ(0, MakeRelativePath(other));
    EXPECT_EQ(cStr("Q:\\elsewhere\\x.dat"), other);

    std::string tooLong(300, 'a');
    cStr longPath(tooLong);
    EXPECT_EQ(0, MakeRelativePath(longPath));
    EXPECT_EQ(cStr(tooLong), longPath);

    // One file by any of its names; another file is another.
    const std::string absolute = folder.Path() + "\\data\\x.dat";
    EXPECT_EQ(1, SamePath("data\\x.dat", ".\\DATA\\X.dat"));
    EXPECT_EQ(1, SamePath("data\\x.dat", absolute.c_str()));
    EXPECT_EQ(0, SamePath("data\\x.dat", "data\\y.dat"));
}

TEST(Path, ListFiles)
{
    cTempFolder folder;
    CreateDirectoryA("sub", nullptr);
    WriteAll("sub\\a.bmp", {1});
    WriteAll("sub\\b.bmp", {1});
    WriteAll("sub\\c.txt", {1});
    cVec<cStr> found = {cStr("kept")};
    EXPECT_EQ(1, ListFiles(found, "sub", "bmp"));
    ASSERT_EQ(3, found.Size());
    EXPECT_EQ(cStr("kept"), found[0]);
    EXPECT_TRUE(found.Contains("sub\\a.bmp"));
    EXPECT_TRUE(found.Contains("sub\\b.bmp"));
    EXPECT_EQ(0, ListFiles(found, "sub", "png"));
    EXPECT_EQ(3, found.Size());
}

// The search finds "a.bmpx" by its short name "A~1.BMP", and folders too: only files whose
// own extension is the one asked for (in any case) are listed. An empty folder is the
// current one, and the names come alone.
TEST(Path, ListFilesTakesTheFilesOwnExtension)
{
    cTempFolder folder;
    CreateDirectoryA("sub", nullptr);
    CreateDirectoryA("sub\\dir.bmp", nullptr);
    for (const char* name : {"sub\\a.bmp", "sub\\B.BMP", "sub\\c.bmpx", "sub\\d.bmp1", "sub\\e.bmp.txt", "f.exe",
                             "g.exeold", "h.exe1"})
        ASSERT_TRUE(WriteAll(name, {1}));
    cVec<cStr> found;
    EXPECT_EQ(1, ListFiles(found, "sub", "bmp"));
    ASSERT_EQ(2, found.Size());
    EXPECT_TRUE(found.Contains("sub\\a.bmp"));
    EXPECT_TRUE(found.Contains("sub\\B.BMP"));
    found.clear();
    EXPECT_EQ(1, ListFiles(found, "", "exe"));
    ASSERT_EQ(1, found.Size());
    EXPECT_EQ(cStr("f.exe"), found[0]);
    found.clear();
    DeleteFileA("f.exe");
    EXPECT_EQ(0, ListFiles(found, "", "exe"));
    EXPECT_TRUE(found.empty());
}

// Japanese names, some of whose characters end in a backslash byte (表, ソ), in the folder
// and in the files, with the extension in either case.
TEST(Path, ListFilesTakesJapaneseNames)
{
    cTempFolder folder;
    ASSERT_TRUE(CreateDirectoryA("表ソ", nullptr));
    for (const char* name : {"表ソ\\ゲーム表.BMP", "表ソ\\ソ.bmp", "表ソ\\表.bmp.txt", "ゲーム表.EXE", "ソフト.exe1"})
        ASSERT_TRUE(WriteAll(name, {1}));
    cVec<cStr> found;
    EXPECT_EQ(1, ListFiles(found, "表ソ", "bmp"));
    ASSERT_EQ(2, found.Size());
    EXPECT_TRUE(found.Contains("表ソ\\ゲーム表.BMP"));
    EXPECT_TRUE(found.Contains("表ソ\\ソ.bmp"));
    found.clear();
    EXPECT_EQ(1, ListFiles(found, "", "exe"));
    ASSERT_EQ(1, found.Size());
    EXPECT_EQ(cStr("ゲーム表.EXE"), found[0]);
}

TEST(Path, FindNumberedFile)
{
    cTempFolder folder;
    CreateDirectoryA("stg", nullptr);
    char out[MAX_PATH] = "untouched";
    EXPECT_EQ(0, FindNumberedFile(out, "stg\\s.stg4_772", "stg4"));
    EXPECT_STREQ("untouched", out);
    WriteAll("stg\\s.stg4_1000", {1});
    WriteAll("stg\\s.stg4_77", {1});
    WriteAll("stg\\s.stg4_7x2", {1});
    EXPECT_EQ(0, FindNumberedFile(out, "stg\\s.stg4_772", "stg4"));
    WriteAll("stg\\s.stg4_770", {1});
    WriteAll("stg\\s.stg4_772", {1});
    WriteAll("stg\\other.stg4_999", {1});
    // A folder named like a newer version is none.
    ASSERT_TRUE(CreateDirectoryA("stg\\s.stg4_999", nullptr));
    EXPECT_EQ(1, FindNumberedFile(out, "stg\\s.stg4_770", "stg4"));
    EXPECT_STREQ("stg\\s.stg4_772", out);
    cStr found;
    EXPECT_EQ(1, FindNumberedFile(found, cStr("stg\\s.old"), "stg4"));
    EXPECT_EQ(cStr("stg\\s.stg4_772"), found);
    // A name without an extension is numbered as it stands.
    EXPECT_EQ(0, FindNumberedFile(found, cStr("stg\\s"), "stg4"));
    WriteAll("stg\\s_005", {1});
    EXPECT_EQ(1, FindNumberedFile(found, cStr("stg\\s"), "stg4"));
    EXPECT_EQ(cStr("stg\\s_005"), found);
}
