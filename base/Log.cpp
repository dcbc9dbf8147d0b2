// Main log and report log. Each call opens the file, writes one line and closes it again;
// writers on different threads are serialised.
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "base/Str.h"

int ReportLogEnabled = 0;

namespace {
std::mutex LogMutex;
cStr MainLogPath;
cStr ReportLogPath;
bool ReportLogCreated = false;

// Appends text and a line feed to the main log (text mode: CR LF on disk).
int AppendMainLog(const cStr& text)
{
    if (MainLogPath.empty()) return 0;
    FILE* file = fopen(MainLogPath.GetStr(), "rt+");
    if (!file) return 0;
    fseek(file, 0, SEEK_END);
    fputs(text.GetStr(), file);
    fputs("\n", file);
    fclose(file);
    return 1;
}

int AppendReportLog(const char* text)
{
    if (!ReportLogEnabled) return 0;
    FILE* file = fopen(ReportLogPath.GetStr(), ReportLogCreated ? "rt+" : "wt");
    ReportLogCreated = true;
    if (!file) return 0;
    fseek(file, 0, SEEK_END);
    fputs(text, file);
    fputs("\n", file);
    fclose(file);
    return 1;
}
}  // namespace

int CreateLog(const char* path)
{
    if (!path || !*path) return 0;
    FILE* file = fopen(path, "wt");
    if (!file) return 0;
    fclose(file);
    std::lock_guard<std::mutex> lock(LogMutex);
    MainLogPath = path;
    return 1;
}

int Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    cStr text = FormatStrV(format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(LogMutex);
    return AppendMainLog(text);
}

int LogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    cStr text = FormatStrV(format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(LogMutex);
    if (!AppendMainLog(text)) return 0;
    AppendReportLog(text.GetStr());
    return 1;
}

void SetReportLog(int enable, const char* path)
{
    std::lock_guard<std::mutex> lock(LogMutex);
    ReportLogEnabled = enable;
    ReportLogPath = path;
}

void RestartReportLog()
{
    std::lock_guard<std::mutex> lock(LogMutex);
    ReportLogCreated = false;
}

int Report(const char* text)
{
    if (!ReportLogEnabled) return 0;
    std::lock_guard<std::mutex> lock(LogMutex);
    return AppendReportLog(text ? text : "");
}

int ReportF(const char* format, ...)
{
    if (!ReportLogEnabled) return 0;
    va_list args;
    va_start(args, format);
    cStr text = FormatStrV(format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(LogMutex);
    return AppendReportLog(text.GetStr());
}

int WriteSystemReport()
{
    char os[256];
    GetOsName(os);
    CpuInfo cpu;
    GetCpuName(&cpu);
    MEMORYSTATUS mem;
    GetMemoryStatus(&mem);
    int disk = GetFreeDiskSpace(nullptr);
    const double mb = 1048576.0;

    cStr report;
    report += FormatStr("OS : %s\n", os);
    report += FormatStr("CPU : %s %s %d\n", cpu.vendor, cpu.brand, (int)(cpu.clock * 0.000001));
    report += FormatStr("Mem Total : %.3fMB\n", (double)mem.dwTotalPhys / mb);
    report += FormatStr("Mem Free : %3.fMB\n", (double)mem.dwAvailPhys / mb);
    report += FormatStr("Vir Total : %.3fMB\n", (double)mem.dwTotalVirtual / mb);
    report += FormatStr("Vir Free : %3.fMB\n", (double)mem.dwAvailVirtual / mb);
    report += FormatStr("HD Free : %3.fMB\n", (double)disk / mb);

    std::lock_guard<std::mutex> lock(LogMutex);
    if (MainLogPath.empty()) return 0;
    FILE* file = fopen(MainLogPath.GetStr(), "rt+");
    if (!file) return 0;
    fseek(file, 0, SEEK_END);
    fputs(report.GetStr(), file);
    fclose(file);
    return 1;
}
