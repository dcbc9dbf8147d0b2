// Main log, report log and the system report.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "tests/support/TempFolder.h"

// Writes through the main log, the report log and the system report into a temporary folder, then
// compares the files byte for byte. Each test starts with a freshly created, empty main log. The
// report log is a process-wide switch with a file name, so TearDown turns it off for the tests
// that follow. Some tests name a file relatively and others through m_Folder, which works only
// while the temporary folder is the current one.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, CreateLog(m_Folder.File("Report_Editor.txt").c_str())); }
    void TearDown() override { SetReportLog(0, "EC_Editor.txt"); }
    std::string Text(const char* name)
    {
        std::vector<unsigned char> b = ReadAll(m_Folder.File(name));
        return std::string(b.begin(), b.end());
    }
    cTempFolder m_Folder;
};

TEST_F(LogTest, LinesEndWithCrLfAndCreateTruncates)
{
    Log("App : ver %s", "772");
    Log("second %d%%", 5);
    EXPECT_EQ("App : ver 772\r\nsecond 5%\r\n", Text("Report_Editor.txt"));
    // Creating the log again over a file that holds two lines must leave it empty.
    ASSERT_EQ(1, CreateLog(m_Folder.File("Report_Editor.txt").c_str()));
    EXPECT_EQ("", Text("Report_Editor.txt"));
}

TEST_F(LogTest, LogDoesNotRecreateADeletedLog)
{
    DeleteFileA("Report_Editor.txt");
    // Log opens an existing file only; after the deletion it reports failure with 0 instead of
    // starting a new log.
    EXPECT_EQ(0, Log("x"));
    EXPECT_FALSE(FileExists("Report_Editor.txt"));
    EXPECT_EQ(0, CreateLog("no_such_folder\\log.txt"));
}

TEST_F(LogTest, LongLinesAreWrittenWhole)
{
    // Far longer than a typical fixed format buffer; the "!" after the second copy shows that text
    // behind the long argument is kept too.
    std::string big(9000, 'q');
    Log("%s", big.c_str());
    LogLine("%s!", big.c_str());
    EXPECT_EQ(big + "\r\n" + big + "!\r\n", Text("Report_Editor.txt"));
}

TEST_F(LogTest, ReportIsSilentWhileDisabled)
{
    SetReportLog(0, "EC_Editor.txt");
    EXPECT_EQ(0, Report("x"));
    EXPECT_EQ(0, ReportF("%d", 1));
    // LogLine feeds both logs, so it must also respect the switch and not create the report file.
    LogLine("line");
    EXPECT_FALSE(FileExists("EC_Editor.txt"));
}

TEST_F(LogTest, ReportTruncatesOnFirstWriteThenAppendsLiterally)
{
    WriteAll("EC_Editor.txt", {'o', 'l', 'd', '\n'});
    RestartReportLog();  // as at program start, whatever earlier tests wrote
    SetReportLog(1, "EC_Editor.txt");
    // Report takes its text as it stands, so "% d" is not read as a format. ReportF formats once:
    // the "%d" inside its argument stays as text.
    Report("100% done");
    ReportF("%s", "%d literal");
    LogLine("%s", "50%s");
    EXPECT_EQ("100% done\r\n%d literal\r\n50%s\r\n", Text("EC_Editor.txt"));
    // Only LogLine reaches the main log; the lines from Report and ReportF go to the report log
    // alone.
    EXPECT_EQ("50%s\r\n", Text("Report_Editor.txt"));
}

TEST_F(LogTest, TwoThreadsWriteWholeLines)
{
    // A constant known at compile time, so the lambda can use it without capturing it.
    const int kLines = 200;
    auto writer = [](char c) {
        std::string line(60, c);
        for (int i = 0; i < kLines; i++) LogLine("%s", line.c_str());
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    std::string text = Text("Report_Editor.txt");
    size_t lines = 0, pos = 0;
    // The two letters may alternate in any order, but each line must be 60 copies of one letter. A
    // line torn by the other thread fails on its length, its letter or a missing line end.
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        ASSERT_NE(std::string::npos, end);
        std::string line = text.substr(pos, end - pos);
        ASSERT_EQ(60u, line.size());
        ASSERT_EQ(std::string(60, line[0]), line);
        lines++;
        pos = end + 2;
    }
    // 400 lines: none was lost when both threads wrote at once.
    EXPECT_EQ(2u * kLines, lines);
}

namespace {
// Text after the last CR LF is dropped, so "a\r\nb" gives only "a"; an unfinished last line shows
// up as a missing one.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t pos = 0, end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end - pos));
    return lines;
}

// The banner and the seven report lines in their order, then the lines given.
void ExpectReportThen(const std::string& text, std::vector<std::string> after)
{
    const std::vector<std::string> lines = Lines(text);
    const char* report[] = {"App : ver 772", "OS : ",       "CPU : ",     "Mem Total : ",
                            "Mem Free : ",   "Vir Total : ", "Vir Free : ", "HD Free : "};
    // Stops the helper before it indexes lines that are not there; a fatal failure here returns
    // from the helper only, not from the calling test.
    ASSERT_EQ(8 + after.size(), lines.size()) << text;
    // Only the start of each line is compared, because the values depend on the machine.
    for (size_t i = 0; i < 8; i++) EXPECT_EQ(0u, lines[i].compare(0, strlen(report[i]), report[i])) << text;
    // The clock is the last word of the CPU line; atoi reads its leading digits and gives 0 if
    // there are none.
    EXPECT_GT(atoi(lines[2].substr(lines[2].rfind(' ') + 1).c_str()), 0) << lines[2];
    for (size_t i = 0; i < after.size(); i++) EXPECT_EQ(after[i], lines[8 + i]) << text;
}
}  // namespace

TEST_F(LogTest, SystemReportHasItsSevenLines)
{
    Log("App : ver %s", "772");
    ASSERT_EQ(1, WriteSystemReport());
    const std::string text = Text("Report_Editor.txt");
    ExpectReportThen(text, {});
    EXPECT_EQ("\r\n", text.substr(text.size() - 2));
    EXPECT_NE(std::string::npos, text.find("MB\r\nMem Free"));
}

// While a worker below normal priority measures the clock, a line logged from the caller's
// thread or another one waits in its call until the whole report is written: the report's
// lines stay together after the banner, and each line is on disk once its call returns.
TEST_F(LogTest, LinesLoggedWhileTheClockIsMeasuredFollowTheWholeReport)
{
    Log("App : ver %s", "772");
    ASSERT_EQ(1, StartSystemReport());
    ASSERT_NE(nullptr, SystemReportWorker());
    EXPECT_EQ(THREAD_PRIORITY_BELOW_NORMAL, GetThreadPriority(SystemReportWorker()));
    std::thread other([] { LogLine("from %s", "another thread"); });
    // Once join returns, that thread's LogLine call has returned, so its line and the whole report
    // must already be in the file.
    other.join();
    ExpectReportThen(Text("Report_Editor.txt"), {"from another thread"});
    EXPECT_EQ(1, Log("while %s", "measuring"));
    ExpectReportThen(Text("Report_Editor.txt"), {"from another thread", "while measuring"});
    FinishSystemReport();
    EXPECT_EQ(nullptr, SystemReportWorker());
    Log("after");
    ExpectReportThen(Text("Report_Editor.txt"), {"from another thread", "while measuring", "after"});
}

// A log that cannot be opened (deleted after its creation) gets no report: no worker is
// started, and the file is not made again.
TEST_F(LogTest, NoReportStartsWhenTheLogCannotBeOpened)
{
    ASSERT_TRUE(DeleteFileA(m_Folder.File("Report_Editor.txt").c_str()));
    EXPECT_EQ(0, StartSystemReport());
    EXPECT_EQ(nullptr, SystemReportWorker());
    // Finishing without a started worker must be harmless and must not create the file either.
    FinishSystemReport();
    EXPECT_FALSE(FileExists(m_Folder.File("Report_Editor.txt")));
    EXPECT_EQ(0, WriteSystemReport());
    EXPECT_FALSE(FileExists(m_Folder.File("Report_Editor.txt")));
}

TEST(SystemReport, DiskSpaceIsCapped)
{
    int free = GetFreeDiskSpace(nullptr);
    // Free space too large for an int could show up as a negative number if it were not capped.
    EXPECT_GE(free, 0);
    EXPECT_LE(free, 0x7FFFFFFF);
    EXPECT_EQ(0, GetFreeDiskSpace("Q:\\no_such_drive\\"));
    EXPECT_GT(GetFreeMemory(), 0u);
}

TEST(SystemReport, CpuVendorIsKnown)
{
    CpuInfo info;
    GetCpuName(&info);
    // The vendor text from the x86 CPUID instruction is 12 characters long; strlen also needs the
    // terminator after them.
    EXPECT_EQ(12u, strlen(info.vendor));
    EXPECT_GT(info.clock, 0.0);
}
