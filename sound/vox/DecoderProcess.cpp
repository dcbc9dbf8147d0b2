// Starting, watching and ending a decoder process.
#include "sound/vox/DecoderProcess.h"

#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "sound/VoxPlayer.h"

namespace {
// The decoder's program: VoxDecoder.exe in the folder of the module this code is in.
bool DecoderPath(char* path, size_t size)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&DecoderPath), &module))
        return false;
    DWORD n = GetModuleFileNameA(module, path, (DWORD)size);
    if (n == 0 || n >= size) return false;
    char* name = strrchr(path, '\\');
    const char* program = "VoxDecoder.exe";
    if (!name || (size_t)(name + 1 - path) + strlen(program) >= size) return false;
    strcpy(name + 1, program);
    return true;
}

// Starts the program, inheriting the handles given and no others. It is not started suspended:
// a caller ended between the start and the resume would leave it waiting for ever, where a
// process that runs sees its parent end.
bool CreateInheriting(const char* program, char* commandLine, HANDLE* handles, int count, PROCESS_INFORMATION* info)
{
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> list(size);
    LPPROC_THREAD_ATTRIBUTE_LIST attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list.data());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return false;
    bool ok = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles,
                                        sizeof(HANDLE) * (size_t)count, nullptr, nullptr);
    STARTUPINFOEXA startup;
    memset(&startup, 0, sizeof(startup));
    startup.StartupInfo.cb = sizeof(startup);
    // No standard handles: under Wine the process would otherwise hold the caller's output
    // (a test runner's pipe, say) open for as long as it runs.
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.lpAttributeList = attributes;
    ok = ok && CreateProcessA(program, commandLine, nullptr, nullptr, TRUE,
                              CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                              nullptr, &startup.StartupInfo, info);
    DeleteProcThreadAttributeList(attributes);
    return ok;
}
}  // namespace

cDecoderProcess* cDecoderProcess::Start(HANDLE job)
{
    char program[MAX_PATH];
    if (!DecoderPath(program, sizeof(program))) return nullptr;
    cDecoderProcess* process = new (std::nothrow) cDecoderProcess();
    if (!process) return nullptr;
    process->m_hSection =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, (DWORD)sizeof(cDecoderSection), nullptr);
    process->m_hWakeDecoder = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    process->m_hWakeClient = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    process->m_lpSection = process->m_hSection ? static_cast<cDecoderSection*>(MapViewOfFile(
                                                     process->m_hSection, FILE_MAP_WRITE, 0, 0, sizeof(cDecoderSection)))
                                               : nullptr;
    // What the process inherits: copies made for it alone, closed here once it has its own.
    const struct {
        HANDLE handle;
        DWORD access;
    } given[4] = {{process->m_hSection, FILE_MAP_READ | FILE_MAP_WRITE},
                  {process->m_hWakeDecoder, SYNCHRONIZE},
                  {process->m_hWakeClient, EVENT_MODIFY_STATE},
                  {GetCurrentProcess(), SYNCHRONIZE}};
    HANDLE handles[4] = {};
    bool ok = process->m_lpSection && process->m_hWakeDecoder && process->m_hWakeClient;
    for (int i = 0; ok && i < 4; i++)
        ok = DuplicateHandle(GetCurrentProcess(), given[i].handle, GetCurrentProcess(), &handles[i], given[i].access,
                             TRUE, 0);
    if (ok) {
        char line[MAX_PATH + 128];
        snprintf(line, sizeof(line), "\"%s\" %llu %llu %llu %llu", program, (unsigned long long)(uintptr_t)handles[0],
                 (unsigned long long)(uintptr_t)handles[1], (unsigned long long)(uintptr_t)handles[2],
                 (unsigned long long)(uintptr_t)handles[3]);
        PROCESS_INFORMATION info;
        memset(&info, 0, sizeof(info));
        ok = CreateInheriting(program, line, handles, 4, &info);
        if (ok) {
            // Where jobs do not nest, the process runs without one: it still watches its parent.
            if (job) AssignProcessToJobObject(job, info.hProcess);
            CloseHandle(info.hThread);
            process->m_hProcess = info.hProcess;
            process->m_nStartTick = GetTickCount();
        }
    }
    for (HANDLE handle : handles)
        if (handle) CloseHandle(handle);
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
    for (HANDLE handle : {m_hSection, m_hWakeDecoder, m_hWakeClient})
        if (handle) CloseHandle(handle);
}

void cDecoderProcess::End(int failure)
{
    InterlockedCompareExchange(&m_nFailure, failure, 0);
    TerminateProcess(m_hProcess, 1);
}

int cDecoderProcess::Failure() const
{
    int failure = InterlockedCompareExchange(const_cast<volatile LONG*>(&m_nFailure), 0, 0);
    if (failure) return failure;
    return Ended() ? kVoxDecoderCrashed : kVoxNoFailure;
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

bool cDecoderProcess::EndPastCap()
{
    if (Memory() <= kDecoderMemoryCap + (SIZE_T)InterlockedCompareExchange64(&m_nFileBytes, 0, 0)) return false;
    End(kVoxDecoderMemory);
    return true;
}

HANDLE cDecoderProcess::GiveFile(HANDLE file) const
{
    HANDLE given = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), file, m_hProcess, &given, GENERIC_READ, FALSE, 0)) return nullptr;
    return given;
}
