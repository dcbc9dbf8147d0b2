// The keeper of a player's decoder process.
#include "sound/vox/DecoderHost.h"

#include <new>

#include "sound/vox/DecoderOrphans.h"

namespace {
// How often the keeper reads the memory of a process that works on a file.
const DWORD kWatchMs = 20;
// How long the host's end waits for the keeper to end a process it is making.
const DWORD kMakingEndMs = 10000;
}  // namespace

VoxLimitsReport volatile LimitsReport = nullptr;

// What the host and its keeper thread share: the keeper may outlive the host while it makes a
// process, and frees this when it is the last to hold it.
struct cDecoderHost::cShared {
    CRITICAL_SECTION m_Lock;
    volatile LONG m_nHolders = 2;
    HANDLE m_hWake = nullptr;  // a process is wanted, a file was opened, or the host is gone
    HANDLE m_hMade = nullptr;  // set while no process is wanted or being made
    cDecoderProcess* m_lpProcess = nullptr;
    bool m_bWanted = true;
    bool m_bMaking = false;
    bool m_bQuit = false;

    cShared() { InitializeCriticalSection(&m_Lock); }
    ~cShared()
    {
        delete m_lpProcess;
        for (HANDLE handle : {m_hWake, m_hMade})
            if (handle) CloseHandle(handle);
        DeleteCriticalSection(&m_Lock);
    }
    void Drop()
    {
        if (InterlockedDecrement(&m_nHolders) == 0) delete this;
    }
};

namespace {
// The limits the library's first decoder process ran without have been reported.
volatile LONG LimitsReported = 0;

// Reports the limits the process runs without, the first time a process is made.
void ReportLimits(const cDecoderProcess* process)
{
    if (InterlockedExchange(&LimitsReported, 1)) return;
    const int missing = kVoxAllLimits & ~process->Limits();
    VoxLimitsReport report = LimitsReport;
    if (missing && report) report(missing);
}

// Makes a process for the player, unless the host quits meanwhile (the host's end sees the
// making, m_bMaking, and waits for it); it is handed out at once.
void Make(cDecoderHost::cShared* shared)
{
    cDecoderProcess* process = cDecoderProcess::Start(shared->m_hWake);
    if (process) ReportLimits(process);
    EnterCriticalSection(&shared->m_Lock);
    shared->m_bMaking = false;
    if (shared->m_bQuit) {
        LeaveCriticalSection(&shared->m_Lock);
        delete process;
        return;
    }
    shared->m_lpProcess = process;
    SetEvent(shared->m_hMade);
    LeaveCriticalSection(&shared->m_Lock);
}

DWORD WINAPI Keep(void* parameter)
{
    cDecoderHost::cShared* shared = static_cast<cDecoderHost::cShared*>(parameter);
    EndStuckDecoders();
    for (;;) {
        EnterCriticalSection(&shared->m_Lock);
        if (shared->m_bQuit) {
            LeaveCriticalSection(&shared->m_Lock);
            break;
        }
        if (shared->m_bWanted && !shared->m_lpProcess) {
            shared->m_bWanted = false;
            shared->m_bMaking = true;
            LeaveCriticalSection(&shared->m_Lock);
            Make(shared);
            continue;
        }
        // The memory is read only where the job keeps no limit of its own, and only while the
        // process works on a file.
        cDecoderProcess* process = shared->m_lpProcess;
        const bool watching = process && !process->JobBoundsMemory() && process->Watched();
        if (watching) process->EndPastCap();
        LeaveCriticalSection(&shared->m_Lock);
        WaitForSingleObject(shared->m_hWake, watching ? kWatchMs : INFINITE);
    }
    shared->Drop();
    return 0;
}

// The keeper runs the library's code: it holds the library until it ends.
DWORD WINAPI KeepInLibrary(void* parameter)
{
    HMODULE library = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&KeepInLibrary), &library);
    Keep(parameter);
    FreeLibraryAndExitThread(library, 0);
}
}  // namespace

cDecoderHost::cDecoderHost()
{
    cShared* shared = new (std::nothrow) cShared();
    if (!shared) return;
    shared->m_hWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    shared->m_hMade = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The library is held for the keeper before it starts, and let go as it ends.
    HMODULE library = nullptr;
    bool held = GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&KeepInLibrary),
                                   &library);
    m_hKeeper = held && shared->m_hWake && shared->m_hMade
                    ? CreateThread(nullptr, 64 << 10, KeepInLibrary, shared, 0, nullptr)
                    : nullptr;
    if (!m_hKeeper) {
        if (held) FreeLibrary(library);
        delete shared;
        return;
    }
    m_lpShared = shared;
}

cDecoderHost::~cDecoderHost()
{
    if (!m_lpShared) return;
    EnterCriticalSection(&m_lpShared->m_Lock);
    m_lpShared->m_bQuit = true;
    const bool making = m_lpShared->m_bMaking;
    cDecoderProcess* process = m_lpShared->m_lpProcess;
    m_lpShared->m_lpProcess = nullptr;
    LeaveCriticalSection(&m_lpShared->m_Lock);
    SetEvent(m_lpShared->m_hWake);
    delete process;
    m_lpShared->Drop();
    // A process the keeper is making is ended by the keeper once made. The end of the editor
    // would cut the making short, and a process whose creator ends inside its creation waits
    // there for good (until the next player's keeper ends it): the keeper is given the time a
    // making takes. A keeper that makes none ends by itself, and makes none after the quit.
    if (making) WaitForSingleObject(m_hKeeper, kMakingEndMs);
    CloseHandle(m_hKeeper);
}

cDecoderProcess* cDecoderHost::Take(DWORD ms)
{
    if (!m_lpShared) return nullptr;
    EnterCriticalSection(&m_lpShared->m_Lock);
    if (!m_lpShared->m_lpProcess && !m_lpShared->m_bWanted && !m_lpShared->m_bMaking) {
        // The system refused the last one: try again.
        m_lpShared->m_bWanted = true;
        ResetEvent(m_lpShared->m_hMade);
        SetEvent(m_lpShared->m_hWake);
    }
    LeaveCriticalSection(&m_lpShared->m_Lock);
    WaitForSingleObject(m_lpShared->m_hMade, ms);
    EnterCriticalSection(&m_lpShared->m_Lock);
    cDecoderProcess* process = m_lpShared->m_lpProcess;
    LeaveCriticalSection(&m_lpShared->m_Lock);
    return process;
}

bool cDecoderHost::Ready() const
{
    if (!m_lpShared) return false;
    EnterCriticalSection(&m_lpShared->m_Lock);
    const cDecoderProcess* process = m_lpShared->m_lpProcess;
    bool ready = process && process->Started() && !process->Ended();
    LeaveCriticalSection(&m_lpShared->m_Lock);
    return ready;
}

int cDecoderHost::Limits() const
{
    if (!m_lpShared) return -1;
    EnterCriticalSection(&m_lpShared->m_Lock);
    const cDecoderProcess* process = m_lpShared->m_lpProcess;
    int limits = process ? process->Limits() : -1;
    LeaveCriticalSection(&m_lpShared->m_Lock);
    return limits;
}

void cDecoderHost::GiveUp()
{
    if (!m_lpShared) return;
    EnterCriticalSection(&m_lpShared->m_Lock);
    cDecoderProcess* process = m_lpShared->m_lpProcess;
    m_lpShared->m_lpProcess = nullptr;
    m_lpShared->m_bWanted = true;
    ResetEvent(m_lpShared->m_hMade);
    LeaveCriticalSection(&m_lpShared->m_Lock);
    SetEvent(m_lpShared->m_hWake);
    delete process;
}
