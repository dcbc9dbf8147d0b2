// The file-level stage save and the recovery from the backup copy an older version's save left:
// a save never loses the previous file nor touches another, and a file cut short comes back from
// "data\work\".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

#include "base/Path.h"
#include "base/RecordFile.h"
#include "data/StageFile.h"
#include "data/StageRecovery.h"
#include "tests/data/StageFileBytes.h"
#include "tests/support/ScriptedPrompts.h"

using namespace stagefile;

namespace {
const char* const kPath = "data\\stg4\\s.stg4_772";
const char* const kBackup = "data\\work\\s.stg4_772";

// The temporaries the stage folder holds.
int TempsLeft()
{
    cVec<cStr> found;
    ListFiles(found, "data\\stg4", "tmp");
    return found.Size();
}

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

TEST_F(StageSaveTest, ASaveReplacesTheFileAndLeavesNoTemporary)
{
    const Bytes old = WriteOldStage();
    ASSERT_EQ(1, SaveStageFile(Stage, kPath));
    const Bytes now = ReadAll(kPath);
    EXPECT_NE(old, now);
    EXPECT_EQ(recfile::SaveWhole(Stage), now);
    EXPECT_FALSE(FileExists(kBackup));
    EXPECT_EQ(0, TempsLeft());
    // The end mark closes the file.
    ASSERT_GE(now.size(), 8u);
    EXPECT_EQ(Bytes({0x15, 0xCD, 0x5B, 0x07}), Bytes(now.end() - 4, now.end()));
}

// A save touches its own file alone: a backup an older version left, the temporaries earlier
// versions wrote (listed by the stage dialogs or not) and another save's stay as they are,
// read-only marks and all; the save needs no work folder.
TEST_F(StageSaveTest, ASaveLeavesEveryOtherFileAsItIs)
{
    WriteOldStage();
    RemoveDirectoryA("data\\work");
    const std::string others[] = {"data\\stg4\\s.stg4_772.tmp", "data\\stg4\\s.~stg4_772.tmp",
                                  SaveTempPath(kPath, 0).GetStr()};
    for (const std::string& other : others) {
        ASSERT_TRUE(WriteAll(other, Bytes(10, 2)));
        SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    ASSERT_EQ(1, SaveStageFile(Stage, kPath));
    EXPECT_EQ(recfile::SaveWhole(Stage), ReadAll(kPath));
    for (const std::string& other : others) {
        EXPECT_EQ(Bytes(10, 2), ReadAll(other)) << other;
        EXPECT_NE(0u, GetFileAttributesA(other.c_str()) & FILE_ATTRIBUTE_READONLY) << other;
        SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    EXPECT_FALSE(FileExists("data\\work"));

    CreateDirectoryA("data\\work", nullptr);
    ASSERT_TRUE(WriteAll(kBackup, Bytes(10, 1)));
    SetFileAttributesA(kBackup, FILE_ATTRIBUTE_READONLY);
    ASSERT_EQ(1, SaveStageFile(Stage, kPath));
    EXPECT_EQ(Bytes(10, 1), ReadAll(kBackup));
    SetFileAttributesA(kBackup, FILE_ATTRIBUTE_NORMAL);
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
    // A new stage's size, and one large enough for the save's workers.
    for (int size : {0, 64}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(size);
            Stage.Reset();
            SetStageSaveOps(nullptr);
            SetFileAttributesA(kPath, FILE_ATTRIBUTE_NORMAL);
            const Bytes old = WriteOldStage();
            if (size) {
                ASSERT_EQ(1, Stage.SetSize(size, size, 0, 0));
            }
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
            EXPECT_EQ(0, TempsLeft()) << c.what;
        }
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

// A damaged file (of a version with the end mark, without it) beside its backup alone is
// replaced by the backup, and the user is told; a whole file, a file of a version before the
// mark, a missing file and a damaged one without a backup are left as they are.
TEST_F(StageSaveTest, ADamagedFileBesideItsBackupAloneIsReplacedByIt)
{
    struct Case {
        const char* what;
        eFile file;
        bool backup;
        bool recovered;
    } cases[] = {
        {"complete file, backup", kComplete, true, false},
        {"cut short, backup", kCutShort, true, true},
        {"cut short, no backup", kCutShort, false, false},
        {"missing, backup", kMissing, true, false},
        {"missing, no backup", kMissing, false, false},
        {"172 has no end mark", kOld172, true, false},
        {"173 is not checked", kOld173NoMark, true, false},
        {"174 without end mark", kV174NoMark, true, true},
        {"two bytes", kTiny, true, true},
    };
    cParts backupParts;
    backupParts.name = "バックアップ";
    const Bytes backup = backupParts.Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cScriptedPrompts prompts;
        DeleteFileA(kPath);
        DeleteFileA(kBackup);
        const Bytes file = StageFileOfKind(c.file);
        if (c.file != kMissing) {
            ASSERT_TRUE(WriteAll(kPath, file));
        }
        if (c.backup) {
            ASSERT_TRUE(WriteAll(kBackup, backup));
        }
        EXPECT_EQ(1, RecoverStageFile(kPath));
        if (!c.recovered) {
            EXPECT_EQ(c.file == kMissing, !FileExists(kPath));
            if (c.file != kMissing) {
                EXPECT_EQ(file, ReadAll(kPath));
            }
            EXPECT_EQ(c.backup, FileExists(kBackup));
            EXPECT_TRUE(prompts.Seen().empty());
            continue;
        }
        EXPECT_EQ(backup, ReadAll(kPath));
        EXPECT_FALSE(FileExists(kBackup));
        ASSERT_EQ(1u, prompts.Seen().size());
        EXPECT_EQ(std::string("破損ファイル ") + kPath +
                      " を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…",
                  prompts.Seen()[0].text);
        EXPECT_EQ("ファイルの復旧", prompts.Seen()[0].caption);
        EXPECT_EQ((UINT)MB_OK, prompts.Seen()[0].type & 0xF);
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

// A damaged stage that lies in "data\\work\\" is no backup of its own: it stays.
TEST_F(StageSaveTest, ADamagedStageInTheWorkFolderIsNotItsOwnBackup)
{
    for (const char* path : {kBackup, ".\\data\\work\\s.stg4_772"}) {
        ASSERT_TRUE(WriteAll(kBackup, Bytes(20, 9)));
        EXPECT_EQ(1, RecoverStageFile(path));
        EXPECT_EQ(Bytes(20, 9), ReadAll(kBackup)) << path;
    }
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

// A damaged file that another program holds open cannot be deleted: the user is told, and it is
// not called recovered; the backup stays.
TEST_F(StageSaveTest, ADamagedFileThatCannotBeDeletedIsReportedAndNotCalledRecovered)
{
    ASSERT_TRUE(WriteAll(kPath, Bytes(20, 9)));
    ASSERT_TRUE(WriteAll(kBackup, cParts().Build()));
    HANDLE held = CreateFileA(kPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    RecoverStageFile(kPath);
    CloseHandle(held);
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
