// Main log and report log. Each call opens the file, writes one line and closes it again;
// writers on different threads are serialised.
#include "base/Log.h"

#include <condition_variable>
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

// The worker that measures the processor clock of the system report. While it measures, the
// report is pending: the main log's writers wait until the report is written, so that its lines
// stay together right after the banner and no other line waits in memory meanwhile.
HANDLE ReportWorker = nullptr;
bool ReportPending = false;
std::condition_variable ReportWritten;

// Waits (with LogMutex held by lock) until no system report is pending.
void AwaitReport(std::unique_lock<std::mutex>& lock)
{
    ReportWritten.wait(lock, [] { return !ReportPending; });
}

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
    std::unique_lock<std::mutex> lock(LogMutex);
    AwaitReport(lock);
    return AppendMainLog(text);
}

int LogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    cStr text = FormatStrV(format, args);
    va_end(args);
    std::unique_lock<std::mutex> lock(LogMutex);
    AwaitReport(lock);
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

cStr FormatSystemReport(const cSystemFacts& f)
{
    const double mb = 1048576.0;
    cStr report = FormatStr("OS : %s\n", f.os);
    report += FormatStr("CPU : %s %s %d\n", f.cpu.vendor, f.cpu.brand, (int)(f.cpu.clock * 0.000001));
    report += FormatStr("Mem Total : %.3fMB\n", (double)f.mem.dwTotalPhys / mb);
    report += FormatStr("Mem Free : %3.fMB\n", (double)f.mem.dwAvailPhys / mb);
    report += FormatStr("Vir Total : %.3fMB\n", (double)f.mem.dwTotalVirtual / mb);
    report += FormatStr("Vir Free : %3.fMB\n", (double)f.mem.dwAvailVirtual / mb);
    report += FormatStr("HD Free : %3.fMB\n", (double)f.disk / mb);
    return report;
}

// The clock takes a second of busy waiting: the worker spends it, then writes the whole report
// and lets the writers that waited for it go on.
DWORD WINAPI MeasureAndWriteReport(void* argument)
{
    cSystemFacts* facts = static_cast<cSystemFacts*>(argument);
    facts->cpu.clock = GetCpuClock();
    const cStr report = FormatSystemReport(*facts);
    delete facts;
    {
        std::lock_guard<std::mutex> lock(LogMutex);
        WriteMainLog(report.GetStr());
        ReportPending = false;
    }
    ReportWritten.notify_all();
    return 0;
}

// The main log can be opened for writing (it is not written).
bool MainLogWritable()
{
    if (MainLogPath.empty()) return false;
    FILE* file = fopen(MainLogPath.GetStr(), "rt+");
    if (!file) return false;
    fclose(file);
    return true;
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
        if (!MainLogWritable()) {
            delete facts;
            return 0;
        }
        ReportPending = true;
    }
    // Below normal: the second of busy waiting gives way to the start-up it runs beside.
    HANDLE worker = CreateThread(nullptr, 0, MeasureAndWriteReport, facts, CREATE_SUSPENDED, nullptr);
    if (!worker) {
        // No second thread to be had: measured here instead.
        MeasureAndWriteReport(facts);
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
