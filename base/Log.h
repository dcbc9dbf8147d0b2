// The main log "Report_Editor.txt" and the report log "EC_Editor.txt" (silent unless enabled).
#pragma once
#include <windows.h>

// The report log switch: 0 off. The editor leaves it off for the whole run.
extern int ReportLogEnabled;

// Creates (or truncates) the main log and remembers its path; 0 when it cannot be created.
int CreateLog(const char* path);
// Appends one formatted line to the main log; 0 when the log cannot be opened. While a system
// report is measured (StartSystemReport) the line waits for the report, at most that second.
int Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Like Log, and passes the same text to Report; safe from any thread.
int LogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

void SetReportLog(int enable, const char* path);
// Makes the next report log write truncate the file again, as the first one of a run does.
void RestartReportLog();
// One literal line to the report log while it is enabled.
int Report(const char* text);
int ReportF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The system report: OS, CPU, memory and free disk lines appended to the main log.
int WriteSystemReport();
// The same report with the processor clock measured on a worker below normal priority, so
// the caller does not wait the second it takes. The worker writes the whole report once the
// clock is known; a line logged meanwhile (from any thread) waits in its Log or LogLine call
// until then and follows the report, which so stays whole right after the banner.
// 0 when the main log cannot be written.
int StartSystemReport();
// Waits until the report of StartSystemReport is in the main log; nothing when none runs.
void FinishSystemReport();
// The worker measuring the clock, null when none was started or it has been waited for.
HANDLE SystemReportWorker();

struct CpuInfo {
    char brand[256];
    char vendor[256];
    double clock;
};
void GetOsName(char* buffer);  // at least 256 bytes
void GetCpuName(CpuInfo* info);
// The vendor and brand strings only; the clock is left 0.
void GetCpuIds(CpuInfo* info);
double GetCpuClock();
SIZE_T GetFreeMemory();
void GetMemoryStatus(MEMORYSTATUS* status);
// Bytes free for the caller on the drive of folder (null: the current drive), capped at
// 0x7FFFFFFF; 0 when the query is not available or fails.
int GetFreeDiskSpace(const char* folder);
