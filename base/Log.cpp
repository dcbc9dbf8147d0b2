// Main log and report log. Each call opens the file, writes one line and closes it again;
// writers on different threads are serialised.
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "base/Str.h"

int ReportLogEnabled = 0;

namespace {
std::mutex LogMutex;
cStr MainLogPath;
cStr ReportLogPath;
bool ReportLogCreated = false;

// The worker that measures the processor clock of the system report.
HANDLE ReportWorker = nullptr;

// Writes texts as they stand to the end of the main log (text mode: CR LF on disk).
int WriteMainLog(const char* text, const char* more = "")
{
    if (MainLogPath.empty()) return 0;
    FILE* file = fopen(MainLogPath.GetStr(), "rt+");
    if (!file) return 0;
    fseek(file, 0, SEEK_END);
    fputs(text, file);
    fputs(more, file);
    fclose(file);
    return 1;
}

// Appends text and a line feed to the main log at once: a crash right after still finds the
// line there.
int AppendMainLog(const cStr& text)
{
    return WriteMainLog(text.GetStr(), "\n");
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
    FinishSystemReport();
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

namespace {
// The seven lines of the system report; the clock is the processor's, in Hz.
struct cSystemFacts {
    char os[256];
    CpuInfo cpu;
    MEMORYSTATUS mem;
    int disk;
};

void GatherSystemFacts(cSystemFacts& facts)
{
    GetOsName(facts.os);
    GetCpuIds(&facts.cpu);
    GetMemoryStatus(&facts.mem);
    facts.disk = GetFreeDiskSpace(nullptr);
}

cStr FormatCpuLine(const cSystemFacts& f)
{
    return FormatStr("CPU : %s %s %d\n", f.cpu.vendor, f.cpu.brand, (int)(f.cpu.clock * 0.000001));
}

// The report's lines after the processor's.
cStr FormatMemoryLines(const cSystemFacts& f)
{
    const double mb = 1048576.0;
    cStr report;
    report += FormatStr("Mem Total : %.3fMB\n", (double)f.mem.dwTotalPhys / mb);
    report += FormatStr("Mem Free : %3.fMB\n", (double)f.mem.dwAvailPhys / mb);
    report += FormatStr("Vir Total : %.3fMB\n", (double)f.mem.dwTotalVirtual / mb);
    report += FormatStr("Vir Free : %3.fMB\n", (double)f.mem.dwAvailVirtual / mb);
    report += FormatStr("HD Free : %3.fMB\n", (double)f.disk / mb);
    return report;
}

cStr FormatSystemReport(const cSystemFacts& f)
{
    cStr report = FormatStr("OS : %s\n", f.os);
    report += FormatCpuLine(f);
    report += FormatMemoryLines(f);
    return report;
}

// The clock takes a second of busy waiting: the worker spends it, then adds the processor
// line wherever the log stands.
DWORD WINAPI MeasureAndWriteCpuLine(void* argument)
{
    cSystemFacts* facts = static_cast<cSystemFacts*>(argument);
    facts->cpu.clock = GetCpuClock();
    const cStr line = FormatCpuLine(*facts);
    delete facts;
    std::lock_guard<std::mutex> lock(LogMutex);
    WriteMainLog(line.GetStr());
    return 0;
}
}  // namespace

int WriteSystemReport()
{
    FinishSystemReport();
    cSystemFacts facts;
    GatherSystemFacts(facts);
    facts.cpu.clock = GetCpuClock();
    const cStr report = FormatSystemReport(facts);
    std::lock_guard<std::mutex> lock(LogMutex);
    return WriteMainLog(report.GetStr());
}

int StartSystemReport()
{
    FinishSystemReport();
    cSystemFacts* facts = new (std::nothrow) cSystemFacts;
    if (!facts) return WriteSystemReport();
    GatherSystemFacts(*facts);
    {
        std::lock_guard<std::mutex> lock(LogMutex);
        if (!WriteMainLog(FormatStr("OS : %s\n", facts->os).GetStr(), FormatMemoryLines(*facts).GetStr())) {
            delete facts;
            return 0;
        }
    }
    // Below normal: the second of busy waiting gives way to the start-up it runs beside.
    HANDLE worker = CreateThread(nullptr, 0, MeasureAndWriteCpuLine, facts, CREATE_SUSPENDED, nullptr);
    if (!worker) {
        // No second thread to be had: measured here instead.
        MeasureAndWriteCpuLine(facts);
        return 1;
    }
    SetThreadPriority(worker, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(worker);
    ReportWorker = worker;
    return 1;
}

HANDLE SystemReportWorker()
{
    return ReportWorker;
}

void FinishSystemReport()
{
    if (!ReportWorker) return;
    WaitForSingleObject(ReportWorker, INFINITE);
    CloseHandle(ReportWorker);
    ReportWorker = nullptr;
}
