// Saves through temporaries that belong to their writer: the temporaries' names and what they
// say, a temporary made only where no file is, two saves of one file at once, and targets whose
// paths are as long as a path can be.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/Path.h"
#include "base/RecordFile.h"
#include "base/SafeSave.h"
#include "base/WriterMark.h"
#include "tests/base/RecordTestTypes.h"
#include "tests/support/RecordFileFixture.h"

typedef std::vector<unsigned char> Bytes;

namespace {
std::string Mark(unsigned long process, unsigned n, const std::string& machine = WriterMachineName())
{
    return machine + "-" + std::to_string(process) + "-" + std::to_string(n);
}

std::string OwnMark(unsigned n)
{
    return Mark(GetCurrentProcessId(), n);
}

// The temporaries the folder holds, by name.
std::vector<std::string> TempsIn(const char* folder)
{
    cVec<cStr> found;
    ListFiles(found, folder, "tmp");
    std::vector<std::string> names;
    for (const cStr& f : found) names.push_back(f.GetStr());
    return names;
}

class SafeSaveTest : public cRecordFileTest {};
}  // namespace

// The name says which file it stands for and who writes it; the folder stays as it is. A name
// that would not fit beside its target goes into the work folder, with the target's extension.
TEST(SaveTempNameTest, TheNameSaysItsTargetAndItsWriter)
{
    const std::string own = OwnMark(0);
    const struct {
        const char* target;
        std::string temp;
        const char* targetName;  // what the name says
    } cases[] = {
        {"data\\stg4\\aBig512.stg4_772", "data\\stg4\\aBig512.~stg4_772.~" + own + ".tmp", "aBig512.stg4_772"},
        {".\\data\\stg4\\a.b.stg4_772", ".\\data\\stg4\\a.~b.~stg4_772.~" + own + ".tmp", "a.b.stg4_772"},
        {"..\\x.y\\a.~b", "..\\x.y\\a.~~b.~" + own + ".tmp", "a.~b"},
        {"C:/x.y/z.plt4", "C:/x.y/z.~plt4.~" + own + ".tmp", "z.plt4"},
        {"data\\\x95\\.dat", "data\\\x95\\.~dat.~" + own + ".tmp", "\x95\\.dat"},  // a Shift-JIS character ending in '\'
        {"noext", "noext.~" + own + ".tmp", "noext"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(cStr(c.temp), SaveTempPath(c.target, 0));
        cStr name = c.temp;
        CutFolder(name);
        if (name.rfind('/') != std::string::npos) name = name.substr(name.rfind('/') + 1);
        cSaveTempName said;
        ASSERT_EQ(1, ReadSaveTempName(name.GetStr(), said));
        EXPECT_EQ(cStr(c.targetName), said.target);
        EXPECT_EQ(GetCurrentProcessId(), said.writer);
    }
    EXPECT_EQ(cStr("data\\stg4\\a.~stg4_772.~*.tmp"), SaveTempPattern("data\\stg4\\a.stg4_772"));

    // Paths as long as a path can be: a long name, or a long folder with a short name.
    const std::string longName = "data\\stg4\\" + std::string(245 - 9, 'n') + ".stg4_772";
    const std::string longFolder = std::string(244, 'f') + "\\a.stg4_772";
    for (const std::string& target : {longName, longFolder}) {
        ASSERT_EQ(255u, target.size());
        EXPECT_EQ(cStr("data\\work\\~.~stg4_772.~" + own + ".tmp"), SaveTempPath(target.c_str(), 0));
        EXPECT_EQ(cStr(""), SaveTempPattern(target.c_str()));
    }

    // Names of no temporary of this machine's: another machine's, other digits, another end, the
    // forms earlier versions wrote, and a name whose dots are not all followed by '~'.
    for (const std::string& none :
         {"a.~stg4_772.~" + Mark(GetCurrentProcessId(), 0, "OTHER" + WriterMachineName()) + ".tmp",
          "a.~stg4_772.~" + WriterMachineName() + "-012-0.tmp", "a.~stg4_772.~" + own + ".TMP",
          "a.~stg4_772.~" + own + ".tmp.x", std::string("a.~stg4_772.tmp"), std::string("a.stg4_772.tmp"),
          "a.stg4_772.~" + own + ".tmp", ".~" + own + ".tmp"}) {
        cSaveTempName said;
        EXPECT_EQ(0, ReadSaveTempName(none.c_str(), said)) << none;
    }
}

TEST(WriterMarkTest, AMarkNamesItsProcessOnThisMachineOnly)
{
    const cStr mark = WriterMark(7);
    EXPECT_EQ(cStr(OwnMark(7)), mark);
    EXPECT_EQ(GetCurrentProcessId(), WriterOfMark(mark.GetStr(), mark.size()));
    EXPECT_EQ(0u, WriterOfMark(mark.GetStr(), mark.size() - 1));
    // This process counts as ended, one that never was too; a running one does not.
    EXPECT_EQ(1, WriterEnded(GetCurrentProcessId()));
    EXPECT_EQ(1, WriterEnded(0xFFFFFFFC));
    DWORD desktop = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktop);
    if (desktop && desktop != GetCurrentProcessId()) {
        EXPECT_EQ(0, WriterEnded(desktop));
    }
}

// A save writes into a temporary of its own and moves it over the file; a file already at a
// temporary's name is another save's and is never written, and nothing is left behind.
TEST_F(SafeSaveTest, ASaveWritesItsOwnTemporaryAndTakesNoOtherFile)
{
    static std::vector<std::string> opened;
    opened.clear();
    const cSaveFileOps recording = {[](const char* path) {
                                        opened.push_back(path);
                                        return CreateNewFile(path);
                                    },
                                    nullptr};
    const Bytes other = {1, 2, 3};
    ASSERT_TRUE(WriteAll(SaveTempPath("rec.dat", 0).GetStr(), other));
    cIntStrRecord r;
    r.m_nValue = 5;
    {
        cSafeFileWriter writer(&recording);
        FILE* file = writer.Open("rec.dat");
        ASSERT_NE(nullptr, file);
        ASSERT_EQ(1, writer.Commit(r.Save(file)));
    }
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(std::string(SaveTempPath("rec.dat", 0).GetStr()), opened[0]);
    EXPECT_EQ(std::string(SaveTempPath("rec.dat", 1).GetStr()), opened[1]);
    EXPECT_EQ(other, ReadAll(opened[0]));
    EXPECT_FALSE(FileExists(opened[1]));
    cIntStrRecord back;
    ASSERT_EQ(1, back.LoadFile("rec.dat"));
    EXPECT_EQ(5, back.m_nValue);
}

// Two saves of one file at the same time each write their own temporary; both succeed, the last
// to finish stands, and no temporary is left.
TEST_F(SafeSaveTest, TwoSavesOfOneFileAtOnceNeverShareATemporary)
{
    cIntStrRecord first, second;
    first.m_nValue = 1;
    second.m_nValue = 2;
    second.m_strText = std::string(100000, 'x');
    cSafeFileWriter a, b;
    FILE* fileA = a.Open("rec.dat");
    FILE* fileB = b.Open("rec.dat");
    ASSERT_NE(nullptr, fileA);
    ASSERT_NE(nullptr, fileB);
    EXPECT_EQ(2u, TempsIn("").size());
    const int savedB = second.Save(fileB);
    EXPECT_EQ(1, a.Commit(first.Save(fileA)));
    EXPECT_EQ(1, b.Commit(savedB));
    cIntStrRecord back;
    ASSERT_EQ(1, back.LoadFile("rec.dat"));
    EXPECT_EQ(2, back.m_nValue);
    EXPECT_EQ(second.m_strText, back.m_strText);
    EXPECT_TRUE(TempsIn("").empty());
}

// A target whose temporary would not fit beside it is saved through the work folder.
TEST_F(SafeSaveTest, APathAsLongAsAPathCanBeIsSaved)
{
    std::string folder;
    while (folder.size() < 200) {
        folder += std::string(folder.empty() ? 60 : 59, 'f');
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
        folder += "\\";
    }
    const std::string shortName = folder + std::string(255 - folder.size() - 9, 'a') + ".stg4_772";
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    const std::string longName = "data\\" + std::string(255 - 5 - 9, 'n') + ".stg4_772";
    for (const std::string& target : {shortName, longName}) {
        SCOPED_TRACE(target);
        ASSERT_EQ(255u, target.size());
        cIntStrRecord r;
        r.m_nValue = 9;
        ASSERT_EQ(1, r.SaveFile(target.c_str()));
        cIntStrRecord back;
        ASSERT_EQ(1, back.LoadFile(target.c_str()));
        EXPECT_EQ(9, back.m_nValue);
        EXPECT_TRUE(TempsIn("data\\work").empty());
    }
}
