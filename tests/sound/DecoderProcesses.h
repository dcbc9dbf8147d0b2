// The decoder processes of Vox.dll as the sound tests see them from outside: the processes a
// process started, the faults the decoder makes on request, and the calling process's own
// threads and memory while a decoder works.
#pragma once
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "sound/VoxPlayer.h"
#include "sound/vox/DecoderPatience.h"
#include "tests/sound/ProcessMemory.h"

// How long a test waits for a decoder process to read commands: as long as the library itself
// waits for a start, so that a start too slow for the library's previews fails a test.
const DWORD kDecoderStartWaitMs = kDecoderStartMs;
// How long a test waits for a program of its own (vox_holder.exe, say) to start and make its
// decoder: the program's start, then the decoder's.
const DWORD kProgramAndDecoderStartWaitMs = 2 * kDecoderStartMs;

// The ids of the decoder processes (VoxDecoder.exe) that process parent started and that run.
inline std::vector<DWORD> DecoderProcesses(DWORD parent = GetCurrentProcessId())
{
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent && _stricmp(entry.szExeFile, "VoxDecoder.exe") == 0)
            found.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

// The first decoder process of parent once there is one, 0 when none came within ms.
inline DWORD WaitForDecoderProcess(DWORD ms = kDecoderStartWaitMs, DWORD parent = GetCurrentProcessId())
{
    const DWORD start = GetTickCount();
    for (;;) {
        std::vector<DWORD> found = DecoderProcesses(parent);
        if (!found.empty()) return found[0];
        if (GetTickCount() - start > ms) return 0;
        Sleep(20);
    }
}

// Whether the player's decoder process reads commands within ms. A test waits for it before it
// times an open or a play: starting a process is the machine's doing, and takes a busy machine
// seconds (the time an open waits for it is not the file's). Asking gives up a process that failed
// its start for a fresh one, as an open would.
inline bool WaitForDecoderReady(cVoxPlayer* player, DWORD ms = kDecoderStartWaitMs)
{
    HMODULE library = GetModuleHandleA("Vox.dll");
    VoxDecoderReadyFunction ready = library ? reinterpret_cast<VoxDecoderReadyFunction>(reinterpret_cast<void*>(
                                                  GetProcAddress(library, "VoxDecoderReady")))
                                            : nullptr;
    const DWORD start = GetTickCount();
    while (ready && !ready(player)) {
        if (GetTickCount() - start > ms) return false;
        Sleep(10);
    }
    return ready != nullptr;
}

// The decoder process of the player (of this process's only one) once it reads commands, 0 when it
// does not within kDecoderStartWaitMs. Found after it reads commands, it is not a process that
// ended in its start and was replaced.
inline DWORD ReadyDecoderProcess(cVoxPlayer* player)
{
    return WaitForDecoderReady(player) ? WaitForDecoderProcess() : 0;
}

// The eVoxDecoderLimit bits the player's decoder process runs under as Vox.dll reads them back,
// -1 while it has none (or the library does not say).
inline int DecoderLimitsOf(cVoxPlayer* player)
{
    HMODULE library = GetModuleHandleA("Vox.dll");
    VoxDecoderLimitsFunction limits = library ? reinterpret_cast<VoxDecoderLimitsFunction>(reinterpret_cast<void*>(
                                                    GetProcAddress(library, "VoxDecoderLimits")))
                                              : nullptr;
    return limits ? limits(player) : -1;
}

// The eVoxFailure Vox.dll gives for the player's last failure (export "VoxFailure") or for its
// last Play ("VoxPlayFailure"), -1 when it cannot be asked.
inline int FailureOf(cVoxPlayer* player, const char* exportName = "VoxFailure")
{
    HMODULE library = GetModuleHandleA("Vox.dll");
    VoxFailureFunction failure = library ? reinterpret_cast<VoxFailureFunction>(reinterpret_cast<void*>(
                                               GetProcAddress(library, exportName)))
                                         : nullptr;
    return failure ? failure(player) : -1;
}

// Whether no decoder process of this process runs, within ms.
inline bool NoDecoderProcessWithin(DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!DecoderProcesses().empty()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return true;
}

// Whether, within ms, every keeper of the players released has ended and no decoder process of
// this process runs: a keeper holds the library until it has ended the process it made.
inline bool NoDecoderLeftWithin(DWORD ms)
{
    const DWORD start = GetTickCount();
    while (GetModuleHandleA("Vox.dll")) {
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return NoDecoderProcessWithin(ms);
}

// Whether the file can be opened for this process alone (no other process holds it: a decoder
// lets go of it as it reads its command), within ms.
inline bool FileLetGoWithin(const char* path, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
}

// Shortens the deadline of a stream's answers in the loaded library (0: the cap again); false when
// the library does not say it can.
inline bool ShortenAnswerCap(unsigned ms)
{
    HMODULE library = GetModuleHandleA("Vox.dll");
    VoxShortenAnswerCapFunction shorten = library ? reinterpret_cast<VoxShortenAnswerCapFunction>(reinterpret_cast<void*>(
                                                        GetProcAddress(library, "VoxShortenAnswerCap")))
                                                  : nullptr;
    if (shorten) shorten(ms);
    return shorten != nullptr;
}

// Makes the decoder processes started while it lives fail as asked ("open:crash", ...).
class cDecoderFault {
public:
    explicit cDecoderFault(const std::string& fault) { Set(fault.c_str()); }
    ~cDecoderFault() { Set(nullptr); }
    // Processes started from now on do not fail.
    void Clear() { Set(nullptr); }

private:
    static void Set(const char* fault) { SetEnvironmentVariableA("VELMORA_VOX_DECODER_FAULT", fault); }
};

// The ids of this process's threads; false when they cannot be listed.
inline bool ThreadIdsOfThisProcess(std::vector<DWORD>* ids)
{
    ids->clear();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    THREADENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids->push_back(entry.th32ThreadID);
    CloseHandle(snapshot);
    return true;
}

inline int ThreadsOfThisProcess()
{
    std::vector<DWORD> ids;
    return ThreadIdsOfThisProcess(&ids) ? (int)ids.size() : -1;
}

// Watches this process while it lives: the most threads it had beside the watcher's own, and
// the most memory it took (the commit, and the working set, which is what Wine reports), from
// what it had when the watch began.
class cProcessWatch {
public:
    cProcessWatch()
    {
        m_Thread = std::thread([this] {
            m_nThreads = ThreadsOfThisProcess();
            m_nBaseMemory = MemoryCounters().PagefileUsage;
            m_bStarted = true;
            while (!m_bDone) {
                int threads = ThreadsOfThisProcess();
                if (threads > m_nThreads) m_nThreads = threads;
                SIZE_T memory = MemoryCounters().PagefileUsage;
                if (memory > m_nMostMemory) m_nMostMemory = memory;
                Sleep(5);
            }
        });
        while (!m_bStarted) Sleep(1);
        m_nBaseThreads = m_nThreads.load();
        m_nBaseWorkingSet = MemoryCounters().PeakWorkingSetSize;
    }
    ~cProcessWatch() { Finish(); }
    void Finish()
    {
        m_bDone = true;
        if (m_Thread.joinable()) m_Thread.join();
    }
    // Threads the process had at most beyond those at the start.
    int AddedThreads() const { return m_nThreads - m_nBaseThreads; }
    // The most commit and the peak working set beyond those at the start.
    SIZE_T AddedMemory() const { return m_nMostMemory > m_nBaseMemory ? m_nMostMemory - m_nBaseMemory : 0; }
    SIZE_T AddedWorkingSet() const
    {
        SIZE_T peak = MemoryCounters().PeakWorkingSetSize;
        return peak > m_nBaseWorkingSet ? peak - m_nBaseWorkingSet : 0;
    }

private:
    std::thread m_Thread;
    std::atomic<int> m_nThreads{0};
    int m_nBaseThreads = 0;
    std::atomic<SIZE_T> m_nBaseMemory{0}, m_nMostMemory{0};
    SIZE_T m_nBaseWorkingSet = 0;
    std::atomic<bool> m_bStarted{false}, m_bDone{false};
};
