// The file-level stage save and the recovery from the backup copy: a save never loses the
// previous file, and a file cut short comes back from "data\work\".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

#include "base/RecordFile.h"
#include "data/StageFile.h"
#include "tests/data/StageFileBytes.h"
#include "tests/support/ScriptedPrompts.h"

using namespace stagefile;

namespace {
const char* const kPath = "data\\stg4\\s.stg4_772";
const char* const kBackup = "data\\work\\s.stg4_772";

class StageSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFileVersion(kCurrentDataVersion, 0);
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\stg4", nullptr);
        CreateDirectoryA("data\\work", nullptr);
        Stage.Reset();
    }
    void TearDown() override
    {
        SetStageSaveOps(nullptr);
        FileVersion = kCurrentDataVersion;
        Stage.Reset();
    }
    // A previous stage file of its own content.
    Bytes WriteOldStage()
    {
        Stage.m_strName = "前回";
        EXPECT_EQ(1, SaveStageFile(Stage, kPath));
        Stage.m_strName = "今回";
        Stage.m_vBlockLayer[3].m_sGraphic = 4;
        return ReadAll(kPath);
    }
    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};

// ---- write faults: the new file's writes fail at the start, half way or at the close

// Writes go to the new file's buffer; once it is full (or at the close) they reach a
// descriptor that refuses them, as a full disk would.
FILE* OpenRefusingAfter(const char* path, size_t bufferBytes)
{
    FILE* file = fopen(path, "wb");
    if (!file) return nullptr;
    setvbuf(file, nullptr, _IOFBF, bufferBytes);
    int readOnly = _open(path, _O_RDONLY | _O_BINARY);
    _dup2(readOnly, _fileno(file));
    _close(readOnly);
    return file;
}

FILE* OpenNothing(const char*) { return nullptr; }
FILE* OpenHalfWay(const char* path) { return OpenRefusingAfter(path, 4096); }
FILE* OpenFullAtClose(const char* path) { return OpenRefusingAfter(path, 1 << 20); }
int CloseFile(FILE* file)
{
    int flushed = fflush(file) == 0;
    return (fclose(file) == 0) && flushed;
}
int CloseFailing(FILE* file)
{
    fclose(file);
    return 0;
}
}  // namespace

TEST_F(StageSaveTest, ASaveReplacesTheFileAndRemovesItsBackup)
{
    const Bytes old = WriteOldStage();
    ASSERT_EQ(1, SaveStageFile(Stage, kPath));
    const Bytes now = ReadAll(kPath);
    EXPECT_NE(old, now);
    EXPECT_EQ(recfile::SaveWhole(Stage), now);
    EXPECT_FALSE(FileExists(kBackup));
    EXPECT_FALSE(FileExists(NewFilePath(kPath).GetStr()));
    // The end mark closes the file.
    ASSERT_GE(now.size(), 8u);
    EXPECT_EQ(Bytes({0x15, 0xCD, 0x5B, 0x07}), Bytes(now.end() - 4, now.end()));
}

TEST_F(StageSaveTest, AStaleBackupDoesNotBlockTheSave)
{
    WriteOldStage();
    ASSERT_TRUE(WriteAll(kBackup, Bytes(10, 1)));
    SetFileAttributesA(kBackup, FILE_ATTRIBUTE_READONLY);
    // Nor does the new file of a save that was cut short, in the form of either version.
    const std::string temps[] = {NewFilePath(kPath).GetStr(), OldNewFilePath(kPath).GetStr()};
    for (const std::string& temp : temps) {
        ASSERT_TRUE(WriteAll(temp, Bytes(10, 2)));
        SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    ASSERT_EQ(1, SaveStageFile(Stage, kPath));
    EXPECT_FALSE(FileExists(kBackup));
    for (const std::string& temp : temps) EXPECT_FALSE(FileExists(temp)) << temp;
    EXPECT_EQ(recfile::SaveWhole(Stage), ReadAll(kPath));
}

TEST_F(StageSaveTest, AFirstSaveNeedsNoBackupAndAMissingWorkFolderIsMade)
{
    RemoveDirectoryA("data\\work");
    ASSERT_EQ(1, SaveStageFile(Stage, kPath));
    ASSERT_EQ(1, SaveStageFile(Stage, kPath));
    EXPECT_FALSE(FileExists(kBackup));
    EXPECT_TRUE(FileExists(kPath));
}

TEST_F(StageSaveTest, AFailedWriteLeavesThePreviousFileIntact)
{
    struct Case {
        const char* what;
        cStageSaveOps ops;
        bool readOnlyTarget;
    } cases[] = {
        {"no new file at the start", {OpenNothing, CloseFile}, false},
        {"read-only stage file", {nullptr, nullptr}, true},
        {"disk full half way", {OpenHalfWay, CloseFile}, false},
        {"disk full at the close", {OpenFullAtClose, CloseFile}, false},
        {"close reports a failure", {nullptr, CloseFailing}, false},
    };
    for (const Case& c : cases) {
        Stage.Reset();
        SetStageSaveOps(nullptr);
        SetFileAttributesA(kPath, FILE_ATTRIBUTE_NORMAL);
        const Bytes old = WriteOldStage();
        // Enough cells that the file outgrows the half-way buffer.
        for (size_t i = 0; i < Stage.m_vBlockLayer.size(); i++) Stage.m_vBlockLayer[i].m_sGraphic = 2;
        cStageSaveOps ops = c.ops;
        if (!ops.Open) ops.Open = [](const char* path) { return fopen(path, "wb"); };
        if (!ops.Close) ops.Close = CloseFile;
        SetStageSaveOps(&ops);
        if (c.readOnlyTarget) SetFileAttributesA(kPath, FILE_ATTRIBUTE_READONLY);
        EXPECT_EQ(0, SaveStageFile(Stage, kPath)) << c.what;
        EXPECT_EQ(old, ReadAll(kPath)) << c.what;
        EXPECT_FALSE(FileExists(kBackup)) << c.what;
        EXPECT_FALSE(FileExists(NewFilePath(kPath).GetStr())) << c.what;
    }
    SetFileAttributesA(kPath, FILE_ATTRIBUTE_NORMAL);
    // The same save goes through once the disk takes the writes again.
    SetStageSaveOps(nullptr);
    EXPECT_EQ(1, SaveStageFile(Stage, kPath));
}

TEST_F(StageSaveTest, TheHalfWayFaultReallyFailsInTheMiddleOfTheFile)
{
    for (size_t i = 0; i < Stage.m_vBlockLayer.size(); i++) Stage.m_vBlockLayer[i].m_sGraphic = 2;
    ASSERT_GT(recfile::SaveWhole(Stage).size(), 3 * 4096u);
    FILE* file = OpenHalfWay("probe.bin");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(1, WriteBytes(file, "abcd", 4));  // buffered
    Bytes big(5000, 7);
    EXPECT_EQ(0, WriteBytes(file, big.data(), big.size()));
    fclose(file);
}

// ---- recovery

namespace {
enum eFile { kComplete, kCutShort, kMissing, kOld172, kOld173NoMark, kV174NoMark, kTiny };

Bytes StageFileOfKind(eFile kind)
{
    cParts p;
    switch (kind) {
    case kComplete: return p.Build();
    case kCutShort: {
        Bytes b = p.Build();
        return Bytes(b.begin(), b.end() - 100);
    }
    case kOld172:
        p.version = 172;
        p.endMark = false;
        return p.Build();
    case kOld173NoMark: {
        p.version = 173;
        Bytes b = p.Build();
        return Bytes(b.begin(), b.end() - 4);
    }
    case kV174NoMark: {
        p.version = 174;
        Bytes b = p.Build();
        return Bytes(b.begin(), b.end() - 4);
    }
    case kTiny: return Bytes({4, 3});
    default: return Bytes();
    }
}
}  // namespace

// A file cut short, or a missing one, comes back from what its cut save left: the complete
// new file (of this version's form or of the earlier "path.tmp") before the older backup in
// "data\work\", and a missing stage only when a new file shows that its own save was cut
// short. The file used takes the stage's place, the other leftovers go, and the user is told.
// Of a whole file the new files go; nothing else is touched.
TEST_F(StageSaveTest, RecoveryTakesTheNewestCompleteFileTheCutSaveLeft)
{
    enum eFrom { kNothing, kFromBackup, kFromTemp };
    struct Case {
        const char* what;
        eFile file;
        bool backup;
        eFile temp;  // kMissing: none
        eFrom from;
    } cases[] = {
        {"complete file, backup, new file", kComplete, true, kComplete, kNothing},
        {"complete file, new file cut short", kComplete, false, kCutShort, kNothing},
        {"cut short, backup", kCutShort, true, kMissing, kFromBackup},
        {"cut short, no backup", kCutShort, false, kMissing, kNothing},
        {"cut short, backup, complete new file", kCutShort, true, kComplete, kFromTemp},
        {"cut short, backup, new file cut short", kCutShort, true, kCutShort, kFromBackup},
        {"cut short, no backup, complete new file", kCutShort, false, kComplete, kFromTemp},
        {"missing, backup, complete new file", kMissing, true, kComplete, kFromTemp},
        {"missing, backup, new file cut short", kMissing, true, kCutShort, kFromBackup},
        {"missing, no backup, complete new file", kMissing, false, kComplete, kFromTemp},
        {"missing, backup of another stage", kMissing, true, kMissing, kNothing},
        {"missing, no backup", kMissing, false, kMissing, kNothing},
        {"172 has no end mark", kOld172, true, kMissing, kNothing},
        {"173 is not checked", kOld173NoMark, true, kMissing, kNothing},
        {"174 without end mark", kV174NoMark, true, kMissing, kFromBackup},
        {"two bytes", kTiny, true, kMissing, kFromBackup},
    };
    cParts backupParts;
    backupParts.name = "バックアップ";
    const Bytes backup = backupParts.Build();
    cParts newParts;
    newParts.name = "新しい";
    const Bytes newFile = newParts.Build();
    const std::string forms[] = {NewFilePath(kPath).GetStr(), OldNewFilePath(kPath).GetStr()};
    for (const std::string& temp : forms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(temp + ": " + c.what);
            cScriptedPrompts prompts;
            DeleteFileA(kPath);
            DeleteFileA(kBackup);
            DeleteFileA(temp.c_str());
            const Bytes file = StageFileOfKind(c.file);
            if (c.file != kMissing) {
                ASSERT_TRUE(WriteAll(kPath, file));
            }
            if (c.backup) {
                ASSERT_TRUE(WriteAll(kBackup, backup));
            }
            const Bytes tempFile = c.temp == kComplete ? newFile : Bytes(newFile.begin(), newFile.end() - 100);
            if (c.temp != kMissing) {
                ASSERT_TRUE(WriteAll(temp, tempFile));
            }
            EXPECT_EQ(1, RecoverStageFile(kPath));
            if (c.from == kNothing) {
                const bool whole = c.file == kComplete || c.file == kOld172 || c.file == kOld173NoMark;
                EXPECT_EQ(c.file == kMissing, !FileExists(kPath));
                if (c.file != kMissing) {
                    EXPECT_EQ(file, ReadAll(kPath));
                }
                EXPECT_EQ(c.backup, FileExists(kBackup));
                EXPECT_EQ(c.temp != kMissing && !whole, FileExists(temp));
                EXPECT_TRUE(prompts.Seen().empty());
                continue;
            }
            EXPECT_EQ(c.from == kFromTemp ? newFile : backup, ReadAll(kPath));
            EXPECT_FALSE(FileExists(kBackup));
            EXPECT_FALSE(FileExists(temp));
            EXPECT_EQ(1u, prompts.Seen().size());
            if (prompts.Seen().empty()) continue;
            EXPECT_EQ(std::string("破損ファイル ") + kPath +
                          " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…",
                      prompts.Seen()[0].text);
            EXPECT_EQ("ファイルの復旧", prompts.Seen()[0].caption);
            EXPECT_EQ((UINT)MB_OK, prompts.Seen()[0].type & 0xF);
        }
    }
}

// The path is taken as given: a stage kept as ".\data\stg4\..." or by an absolute path is
// recovered in place.
TEST_F(StageSaveTest, RecoveryWorksOnThePathInEveryForm)
{
    cParts p;
    const Bytes backup = p.Build();
    const std::string forms[] = {std::string(".\\") + kPath, m_Folder.File(kPath)};
    for (const std::string& path : forms) {
        cScriptedPrompts prompts;
        ASSERT_TRUE(WriteAll(kPath, Bytes(20, 9)));
        ASSERT_TRUE(WriteAll(kBackup, backup));
        RecoverStageFile(path.c_str());
        EXPECT_EQ(backup, ReadAll(kPath)) << path;
        ASSERT_EQ(1u, prompts.Seen().size()) << path;
        EXPECT_NE(std::string::npos, prompts.Seen()[0].text.find(path)) << path;
    }
}

TEST_F(StageSaveTest, ADamagedFileThatCannotBeDeletedIsReportedAndNotCalledRecovered)
{
    ASSERT_TRUE(WriteAll(kPath, Bytes(20, 9)));
    ASSERT_TRUE(WriteAll(kBackup, cParts().Build()));
    SetFileAttributesA(kPath, FILE_ATTRIBUTE_READONLY);
    RecoverStageFile(kPath);
    SetFileAttributesA(kPath, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("破損ファイルの削除に失敗しました！", m_Prompts.Seen()[0].text);
    EXPECT_EQ(Bytes(20, 9), ReadAll(kPath));
    EXPECT_TRUE(FileExists(kBackup));
}

TEST_F(StageSaveTest, LoadingRecoversFirst)
{
    Stage.m_strName = "完全";
    ASSERT_EQ(1, SaveStageFile(Stage, kPath));
    ASSERT_TRUE(CopyFileA(kPath, kBackup, FALSE));
    Bytes cut = ReadAll(kPath);
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(WriteAll(kPath, cut));
    Stage.Reset();
    ASSERT_EQ(1, LoadStageFile(kPath, 0, nullptr));
    EXPECT_EQ(cStr("完全"), Stage.m_strName);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("ファイルの復旧", m_Prompts.Seen()[0].caption);
}

TEST_F(StageSaveTest, AStageWhoseLayersDoNotMatchItsSizeIsNotWritten)
{
    const Bytes old = WriteOldStage();
    Stage.m_vItemLayer.Release();
    EXPECT_EQ(0, SaveStageFile(Stage, kPath));
    EXPECT_EQ(old, ReadAll(kPath));
}
