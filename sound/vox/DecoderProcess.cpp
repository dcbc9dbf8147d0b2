// Starting, watching and ending a decoder process.
#include "sound/vox/DecoderProcess.h"

#include <psapi.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <new>

#include "sound/VoxPlayer.h"
#include "sound/vox/DecoderLimits.h"

namespace {
// The job list of a process's creation (attribute 13), which the headers give only for Windows 10
// and later: older systems refuse it.
const DWORD_PTR kJobListAttribute = ProcThreadAttributeValue(13, FALSE, TRUE, FALSE);
const DWORD kProgramChars = 1024;
const int kGivenHandles = 4;

// Appends " number" at *at.
void AppendNumber(wchar_t*& at, uint64_t number)
{
    wchar_t digits[24];
    int n = 0;
    do {
        digits[n++] = (wchar_t)(L'0' + number % 10);
        number /= 10;
    } while (number);
    *at++ = L' ';
    while (n) *at++ = digits[--n];
    *at = 0;
}

// Starts the program, inheriting the handles given and no others, in job from its creation (null:
// none) and as token (null: the caller's).
bool CreateWith(const wchar_t* program, wchar_t* commandLine, HANDLE* handles, HANDLE job, HANDLE token,
                PROCESS_INFORMATION* info)
{
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 2, 0, &size);
    LPPROC_THREAD_ATTRIBUTE_LIST attributes =
        static_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(HeapAlloc(GetProcessHeap(), 0, size ? size : 1));
    if (!attributes) return false;
    bool ok = InitializeProcThreadAttributeList(attributes, 2, 0, &size);
    if (!ok) {
        HeapFree(GetProcessHeap(), 0, attributes);
        return false;
    }
    ok = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles,
                                   sizeof(HANDLE) * kGivenHandles, nullptr, nullptr);
    if (ok && job) ok = UpdateProcThreadAttribute(attributes, 0, kJobListAttribute, &job, sizeof(job), nullptr, nullptr);
    STARTUPINFOEXW startup;
    memset(&startup, 0, sizeof(startup));
    startup.StartupInfo.cb = sizeof(startup);
    // No standard handles: under Wine the process would otherwise hold the caller's output
    // (a test runner's pipe, say) open for as long as it runs.
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.lpAttributeList = attributes;
    const DWORD flags = CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT;
    if (ok && token)
        ok = CreateProcessAsUserW(token, program, commandLine, nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                                  &startup.StartupInfo, info);
    else if (ok)
        ok = CreateProcessW(program, commandLine, nullptr, nullptr, TRUE, flags, nullptr, nullptr, &startup.StartupInfo,
                            info);
    DeleteProcThreadAttributeList(attributes);
    HeapFree(GetProcessHeap(), 0, attributes);
    return ok;
}

// Starts the program in its job and as the token, leaving out what the system refuses of either:
// a process the creation did not put in the job is put there at once (it does nothing before it
// is given a command, and running it sees its lifeline break as it waits). *atStart says whether
// the creation put it there.
bool CreateDecoder(const wchar_t* program, wchar_t* commandLine, HANDLE* handles, HANDLE job, HANDLE token,
                   PROCESS_INFORMATION* info, bool* atStart)
{
    const struct {
        bool jobList;
        bool token;
    } tries[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& attempt : tries) {
        if ((attempt.jobList && !job) || (attempt.token && !token)) continue;
        if (!CreateWith(program, commandLine, handles, attempt.jobList ? job : nullptr, attempt.token ? token : nullptr,
                        info))
            continue;
        *atStart = attempt.jobList;
        if (!attempt.jobList && job) AssignProcessToJobObject(job, info->hProcess);
        return true;
    }
    return false;
}
}  // namespace

bool DecoderProgram(wchar_t* path, DWORD size)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&DecoderProgram), &module))
        return false;
    DWORD n = GetModuleFileNameW(module, path, size);
    if (n == 0 || n >= size) return false;
    wchar_t* name = wcsrchr(path, L'\\');
    const wchar_t* program = L"VoxDecoder.exe";
    if (!name || (size_t)(name + 1 - path) + wcslen(program) >= size) return false;
    wcscpy(name + 1, program);
    return true;
}

cDecoderProcess* cDecoderProcess::Start(HANDLE watch)
{
    wchar_t program[kProgramChars];
    if (!DecoderProgram(program, kProgramChars)) return nullptr;
    cDecoderProcess* process = new (std::nothrow) cDecoderProcess();
    if (!process) return nullptr;
    process->m_hWatch = watch;
    process->m_hSection =
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, (DWORD)sizeof(cDecoderSection), nullptr);
    process->m_hWakeDecoder = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    process->m_hWakeClient = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    process->m_lpSection = process->m_hSection ? static_cast<cDecoderSection*>(MapViewOfFile(
                                                     process->m_hSection, FILE_MAP_WRITE, 0, 0, sizeof(cDecoderSection)))
                                               : nullptr;
    // The lifeline: the process waits on the reading end, which breaks when the writing end
    // closes, and only this object holds that.
    HANDLE lifeline = nullptr;
    if (!CreatePipe(&lifeline, &process->m_hLifeline, nullptr, 0)) lifeline = process->m_hLifeline = nullptr;
    // What the process inherits: copies made for it alone, closed here once it has its own.
    const struct {
        HANDLE handle;
        DWORD access;
    } given[kGivenHandles] = {{process->m_hSection, FILE_MAP_READ | FILE_MAP_WRITE},
                              {process->m_hWakeDecoder, SYNCHRONIZE},
                              {process->m_hWakeClient, EVENT_MODIFY_STATE},
                              {lifeline, GENERIC_READ}};
    HANDLE handles[kGivenHandles] = {};
    bool ok = process->m_lpSection && process->m_hWakeDecoder && process->m_hWakeClient && lifeline;
    for (int i = 0; ok && i < kGivenHandles; i++)
        ok = DuplicateHandle(GetCurrentProcess(), given[i].handle, GetCurrentProcess(), &handles[i], given[i].access,
                             TRUE, 0);
    if (ok) {
        wchar_t line[kProgramChars + 128];
        wchar_t* at = line;
        *at++ = L'"';
        wcscpy(at, program);
        at += wcslen(program);
        *at++ = L'"';
        for (HANDLE handle : handles) AppendNumber(at, (uint64_t)(uintptr_t)handle);
        process->m_hJob = DecoderJob(kDecoderMemoryCap, &process->m_nJobFlags, &process->m_hJobPort);
        HANDLE token = DecoderToken();
        PROCESS_INFORMATION info;
        memset(&info, 0, sizeof(info));
        ok = CreateDecoder(program, line, handles, process->m_hJob, token, &info, &process->m_bJobAtStart);
        if (token) CloseHandle(token);
        if (ok) {
            CloseHandle(info.hThread);
            process->m_hProcess = info.hProcess;
            process->m_nStartTick = GetTickCount();
            process->m_bJobBoundsMemory = (process->Limits() & kVoxLimitMemory) != 0;
        }
    }
    for (HANDLE handle : handles)
        if (handle) CloseHandle(handle);
    if (lifeline) CloseHandle(lifeline);
    if (!ok) {
        delete process;
        return nullptr;
    }
    return process;
}

cDecoderProcess::~cDecoderProcess()
{
    if (m_hProcess) {
        TerminateProcess(m_hProcess, 1);
        CloseHandle(m_hProcess);
    }
    if (m_lpSection) UnmapViewOfFile(m_lpSection);
    for (HANDLE handle : {m_hJob, m_hJobPort, m_hLifeline, m_hSection, m_hWakeDecoder, m_hWakeClient})
        if (handle) CloseHandle(handle);
}

void cDecoderProcess::End(int failure)
{
    InterlockedCompareExchange(&m_nFailure, failure, 0);
    TerminateProcess(m_hProcess, 1);
}

int cDecoderProcess::Failure()
{
    int failure = InterlockedCompareExchange(&m_nFailure, 0, 0);
    if (failure) return failure;
    if (!Ended()) return kVoxNoFailure;
    // The job's report comes as the system refuses the memory, before the process ends of it.
    return PassedMemoryLimit() ? kVoxDecoderMemory : kVoxDecoderCrashed;
}

bool cDecoderProcess::PassedMemoryLimit()
{
    if (JobPassedMemoryLimit(m_hJobPort)) m_bPassedMemoryLimit = true;
    return m_bPassedMemoryLimit;
}

SIZE_T cDecoderProcess::Memory() const
{
    PROCESS_MEMORY_COUNTERS_EX counters;
    memset(&counters, 0, sizeof(counters));
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(m_hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters)))
        return 0;
    return counters.PagefileUsage > counters.PrivateUsage ? counters.PagefileUsage : counters.PrivateUsage;
}

int cDecoderProcess::Limits() const
{
    return ReadDecoderLimits(m_hProcess, m_hJob, m_bJobAtStart, MemoryBound());
}

void cDecoderProcess::SetFileBytes(SIZE_T bytes)
{
    InterlockedExchange64(&m_nFileBytes, (LONG64)bytes);
    SetDecoderJobLimits(m_hJob, m_nJobFlags, MemoryBound());
    Watch();
}

void cDecoderProcess::Watch()
{
    InterlockedExchange(&m_nWatch, kWatching);
    if (m_hWatch) SetEvent(m_hWatch);
}

void cDecoderProcess::Unwatch(LONG64 commandsWritten)
{
    // The count first: the watcher reads it once it sees the watch ending.
    InterlockedExchange64(&m_nUnwatchAt, commandsWritten);
    InterlockedExchange(&m_nWatch, kWatchEnding);
}

bool cDecoderProcess::Watched()
{
    if (Ended()) return false;
    const LONG watch = InterlockedCompareExchange(&m_nWatch, 0, 0);
    if (watch != kWatchEnding) return watch == kWatching;
    if (InterlockedCompareExchange64(&m_lpSection->m_nCommandsRead, 0, 0) < InterlockedCompareExchange64(&m_nUnwatchAt, 0, 0))
        return true;
    // Idle: unless work was given meanwhile, the watch ends.
    return InterlockedCompareExchange(&m_nWatch, kWatchNone, kWatchEnding) == kWatching;
}

bool cDecoderProcess::EndPastCap()
{
    if (Memory() <= MemoryBound()) return false;
    End(kVoxDecoderMemory);
    return true;
}

HANDLE cDecoderProcess::GiveFile(HANDLE file) const
{
    HANDLE given = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), file, m_hProcess, &given, GENERIC_READ, FALSE, 0)) return nullptr;
    return given;
}
