// Main log, report log and the system report.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "tests/support/TempFolder.h"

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
    ASSERT_EQ(1, CreateLog(m_Folder.File("Report_Editor.txt").c_str()));
    EXPECT_EQ("", Text("Report_Editor.txt"));
}

TEST_F(LogTest, LogDoesNotRecreateADeletedLog)
{
    DeleteFileA("Report_Editor.txt");
    EXPECT_EQ(0, Log("x"));
    EXPECT_FALSE(FileExists("Report_Editor.txt"));
    EXPECT_EQ(0, CreateLog("no_such_folder\\log.txt"));
}

TEST_F(LogTest, LongLinesAreWrittenWhole)
{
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
    LogLine("line");
    EXPECT_FALSE(FileExists("EC_Editor.txt"));
}

TEST_F(LogTest, ReportTruncatesOnFirstWriteThenAppendsLiterally)
{
    WriteAll("EC_Editor.txt", {'o', 'l', 'd', '\n'});
    RestartReportLog();  // as at program start, whatever earlier tests wrote
    SetReportLog(1, "EC_Editor.txt");
    Report("100% done");
    ReportF("%s", "%d literal");
    LogLine("%s", "50%s");
    EXPECT_EQ("100% done\r\n%d literal\r\n50%s\r\n", Text("EC_Editor.txt"));
    EXPECT_EQ("50%s\r\n", Text("Report_Editor.txt"));
}

TEST_F(LogTest, TwoThreadsWriteWholeLines)
{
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
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        ASSERT_NE(std::string::npos, end);
        std::string line = text.substr(pos, end - pos);
        ASSERT_EQ(60u, line.size());
        ASSERT_EQ(std::string(60, line[0]), line);
        lines++;
        pos = end + 2;
    }
    EXPECT_EQ(2u * kLines, lines);
}

TEST_F(LogTest, SystemReportHasItsSevenLines)
{
    Log("App : ver %s", "772");
    ASSERT_EQ(1, WriteSystemReport());
    std::string text = Text("Report_Editor.txt");
    const char* prefixes[] = {"App : ver 772", "OS : ",       "CPU : ",     "Mem Total : ",
                              "Mem Free : ",   "Vir Total : ", "Vir Free : ", "HD Free : "};
    size_t pos = 0;
    for (const char* prefix : prefixes) {
        ASSERT_EQ(0u, text.compare(pos, strlen(prefix), prefix)) << text;
        pos = text.find("\r\n", pos) + 2;
    }
    EXPECT_EQ(text.size(), pos);
    EXPECT_NE(std::string::npos, text.find("MB\r\nMem Free"));
}

namespace {
// The log's lines; the processor line taken out and handed back apart, with its place.
std::vector<std::string> LinesBesideTheCpuLine(const std::string& text, std::string* cpu, size_t* cpuAt)
{
    std::vector<std::string> lines;
    for (size_t pos = 0, end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
        const std::string line = text.substr(pos, end - pos);
        if (line.compare(0, 6, "CPU : ") == 0) {
            *cpu = line;
            *cpuAt = lines.size();
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

void ExpectPrefixes(const std::vector<std::string>& lines, std::vector<const char*> prefixes)
{
    ASSERT_EQ(prefixes.size(), lines.size());
    for (size_t i = 0; i < lines.size(); i++)
        EXPECT_EQ(0u, lines[i].compare(0, strlen(prefixes[i]), prefixes[i])) << lines[i];
}
}  // namespace

// While a worker below normal priority measures the clock, every line reaches the log at once,
// the report's own lines first: a crash in that second still leaves them there. The
// processor line comes when the clock is known, after the lines of the report.
TEST_F(LogTest, LinesReachTheLogAtOnceWhileTheClockIsMeasured)
{
    Log("App : ver %s", "772");
    ASSERT_EQ(1, StartSystemReport());
    ASSERT_NE(nullptr, SystemReportWorker());
    EXPECT_EQ(THREAD_PRIORITY_BELOW_NORMAL, GetThreadPriority(SystemReportWorker()));
    Log("while %s", "measuring");
    std::string cpu;
    size_t cpuAt = 0;
    std::vector<const char*> prefixes = {"App : ver 772", "OS : ",      "Mem Total : ", "Mem Free : ",
                                         "Vir Total : ",  "Vir Free : ", "HD Free : ",   "while measuring"};
    ExpectPrefixes(LinesBesideTheCpuLine(Text("Report_Editor.txt"), &cpu, &cpuAt), prefixes);
    FinishSystemReport();
    EXPECT_EQ(nullptr, SystemReportWorker());
    Log("after");
    cpu.clear();
    prefixes.push_back("after");
    ExpectPrefixes(LinesBesideTheCpuLine(Text("Report_Editor.txt"), &cpu, &cpuAt), prefixes);
    EXPECT_GE(cpuAt, 7u);  // after the report's other lines
    EXPECT_LE(cpuAt, 8u);  // and before the line logged after the wait
    EXPECT_GT(atoi(cpu.substr(cpu.rfind(' ') + 1).c_str()), 0) << cpu;
}

// A log that cannot be opened (deleted after its creation) gets no report: no worker is
// started, and the file is not made again.
TEST_F(LogTest, NoReportStartsWhenTheLogCannotBeOpened)
{
    ASSERT_TRUE(DeleteFileA(m_Folder.File("Report_Editor.txt").c_str()));
    EXPECT_EQ(0, StartSystemReport());
    EXPECT_EQ(nullptr, SystemReportWorker());
    FinishSystemReport();
    EXPECT_FALSE(FileExists(m_Folder.File("Report_Editor.txt")));
    EXPECT_EQ(0, WriteSystemReport());
    EXPECT_FALSE(FileExists(m_Folder.File("Report_Editor.txt")));
}

TEST(SystemReport, DiskSpaceIsCapped)
{
    int free = GetFreeDiskSpace(nullptr);
    EXPECT_GE(free, 0);
    EXPECT_LE(free, 0x7FFFFFFF);
    EXPECT_EQ(0, GetFreeDiskSpace("Q:\\no_such_drive\\"));
    EXPECT_GT(GetFreeMemory(), 0u);
}

TEST(SystemReport, CpuVendorIsKnown)
{
    CpuInfo info;
    GetCpuName(&info);
    EXPECT_EQ(12u, strlen(info.vendor));
    EXPECT_GT(info.clock, 0.0);
}
