// The keeper of a player's decoder processes.
#include "sound/vox/DecoderHost.h"

#include <new>

#include "sound/vox/DecoderOrphans.h"

namespace {
// How often the keeper reads the memory of a process that has a file open.
const DWORD kWatchMs = 20;
// How long the host's end waits for the keeper to end a process it is starting.
const DWORD kStartEndMs = 10000;
// A start that fails (the system refuses the process, or it ends before it reads commands, as a
// heavily loaded machine now and then makes a Wine process do) is made again this many times, the
// first after kRetryPauseMs and each later one after twice the pause before: a player's first
// preview finds a decoder, and a load that passes is waited out without a busy loop.
const int kStartRetries = 3;
const DWORD kRetryPauseMs = 250;
}  // namespace

VoxLimitsReport volatile LimitsReport = nullptr;

// What the host and its keeper thread share: the keeper may outlive the host while it starts a
// process, and frees this when it is the last to hold it.
struct cDecoderHost::cShared {
    CRITICAL_SECTION m_Lock;
    volatile LONG m_nHolders = 2;
    HANDLE m_hWake = nullptr;   // a process is wanted or waited for, a file was opened, or the host is gone
    HANDLE m_hReady = nullptr;  // set while no start is wanted or under way
    cDecoderProcess* m_lpProcess = nullptr;
    // The process the keeper waits for to read commands: the host's end ends it, the keeper
    // deletes it.
    cDecoderProcess* m_lpStarted = nullptr;
    bool m_bWanted = true;
    // A player waits for a process (Take): the keeper hands out the one it has made at once, and
    // the player waits for its start as it did before any retry.
    bool m_bAsked = false;
    bool m_bStarting = false;  // the keeper creates a process
    bool m_bQuit = false;

    cShared() { InitializeCriticalSection(&m_Lock); }
    ~cShared()
    {
        delete m_lpProcess;
        for (HANDLE handle : {m_hWake, m_hReady})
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
// Whether the system puts a decoder in its job at its creation, as the last start found: 1 it
// does, 0 it does not, -1 not known yet.
volatile LONG JobAtCreation = -1;

// Reports the limits the process runs without, the first time a process is started.
void ReportLimits(const cDecoderProcess* process)
{
    if (InterlockedExchange(&LimitsReported, 1)) return;
    const int missing = kVoxAllLimits & ~process->Limits();
    VoxLimitsReport report = LimitsReport;
    if (missing && report) report(missing);
}

// One of the shared flags (m_bQuit, m_bAsked), read under the lock.
bool Flag(cDecoderHost::cShared* shared, bool cDecoderHost::cShared::*flag)
{
    EnterCriticalSection(&shared->m_Lock);
    const bool set = shared->*flag;
    LeaveCriticalSection(&shared->m_Lock);
    return set;
}

// Creates a process, null when the system refuses it or the host quits; the host's end sees the
// creation (m_bStarting), and then ends the process (m_lpStarted) until the keeper hands it out.
cDecoderProcess* NewProcess(cDecoderHost::cShared* shared)
{
    EnterCriticalSection(&shared->m_Lock);
    const bool quit = shared->m_bQuit;
    shared->m_bStarting = !quit;
    LeaveCriticalSection(&shared->m_Lock);
    if (quit) return nullptr;
    cDecoderProcess* process = cDecoderProcess::Start(shared->m_hWake);
    if (process) {
        ReportLimits(process);
        InterlockedExchange(&JobAtCreation, process->JobAtStart() ? 1 : 0);
    }
    EnterCriticalSection(&shared->m_Lock);
    shared->m_bStarting = false;
    if (shared->m_bQuit) {
        LeaveCriticalSection(&shared->m_Lock);
        delete process;
        return nullptr;
    }
    shared->m_lpStarted = process;
    LeaveCriticalSection(&shared->m_Lock);
    return process;
}

// Waits until the process reads commands or marks the section as another build does (the player
// judges either), or it has been starting kDecoderStartMs, or a player waits for it, or the host
// quits (the player judges it as it is then); true when it ended before it marked the section.
bool DiedInStart(cDecoderHost::cShared* shared, cDecoderProcess* process)
{
    cDecoderSection* section = process->Section();
    for (;;) {
        if (process->Started() || process->OtherBuild()) return false;
        // The decoder wakes whoever sleeps as it marks the section: the flag first, then a last look.
        InterlockedExchange(&section->m_bClientSleeps, 1);
        if (process->Started() || process->OtherBuild()) return false;
        if (process->Ended()) return true;
        const DWORD age = process->Age();
        if (age >= kDecoderStartMs || Flag(shared, &cDecoderHost::cShared::m_bAsked) ||
            Flag(shared, &cDecoderHost::cShared::m_bQuit))
            return false;
        HANDLE handles[3] = {shared->m_hWake, process->WakeClient(), process->Process()};
        WaitForMultipleObjects(3, handles, FALSE, kDecoderStartMs - age);
    }
}

// Waits ms, or less when the host quits or a player waits first; whether it quit.
bool PauseUnlessQuit(cDecoderHost::cShared* shared, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (Flag(shared, &cDecoderHost::cShared::m_bQuit)) return true;
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms || Flag(shared, &cDecoderHost::cShared::m_bAsked)) return false;
        WaitForSingleObject(shared->m_hWake, ms - elapsed);
    }
}

// A process for the player, tried again after a failed start. When every try fails, the last
// one's outcome is handed out as it came: none (the next Take tries again), or a process that
// ended in its start (the next open fails as crashed, and a fresh one is started). Null when the
// host quits; the process it returns is still m_lpStarted.
cDecoderProcess* StartForPlayer(cDecoderHost::cShared* shared)
{
    DWORD pause = kRetryPauseMs;
    for (int retry = 0;; retry++) {
        cDecoderProcess* process = NewProcess(shared);
        const bool failed = !process || DiedInStart(shared, process);
        if (!failed || retry == kStartRetries) return process;
        EnterCriticalSection(&shared->m_Lock);
        shared->m_lpStarted = nullptr;
        LeaveCriticalSection(&shared->m_Lock);
        delete process;
        if (PauseUnlessQuit(shared, pause)) return nullptr;
        pause *= 2;
    }
}

DWORD WINAPI Keep(void* parameter)
{
    cDecoderHost::cShared* shared = static_cast<cDecoderHost::cShared*>(parameter);
    EndOrphanedDecoders();
    for (;;) {
        EnterCriticalSection(&shared->m_Lock);
        if (shared->m_bQuit) {
            LeaveCriticalSection(&shared->m_Lock);
            break;
        }
        if (shared->m_bWanted && !shared->m_lpProcess) {
            shared->m_bWanted = false;
            LeaveCriticalSection(&shared->m_Lock);
            cDecoderProcess* process = StartForPlayer(shared);
            EnterCriticalSection(&shared->m_Lock);
            shared->m_lpStarted = nullptr;
            if (shared->m_bQuit || shared->m_lpProcess) {
                LeaveCriticalSection(&shared->m_Lock);
                delete process;
                continue;
            }
            shared->m_lpProcess = process;
            SetEvent(shared->m_hReady);
            LeaveCriticalSection(&shared->m_Lock);
            continue;
        }
        // The memory is read only while a file is open.
        bool watching = shared->m_lpProcess && shared->m_lpProcess->Watched();
        if (watching) shared->m_lpProcess->EndPastCap();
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
    shared->m_hReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The library is held for the keeper before it starts, and let go as it ends.
    HMODULE library = nullptr;
    bool held = GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&KeepInLibrary),
                                   &library);
    m_hKeeper = held && shared->m_hWake && shared->m_hReady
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
    const bool starting = m_lpShared->m_bStarting;
    cDecoderProcess* process = m_lpShared->m_lpProcess;
    m_lpShared->m_lpProcess = nullptr;
    // The keeper deletes the process it waits for as soon as it wakes; ended here, it is gone with
    // the player whenever the keeper runs.
    if (m_lpShared->m_lpStarted) TerminateProcess(m_lpShared->m_lpStarted->Process(), 1);
    LeaveCriticalSection(&m_lpShared->m_Lock);
    SetEvent(m_lpShared->m_hWake);
    delete process;
    m_lpShared->Drop();
    // A process the keeper is starting is ended by the keeper once it has started. The end of
    // the editor would cut that start short, and where the system cannot put the process in its
    // job at its creation Wine leaves it waiting in its start for ever (until the next player's
    // keeper ends it): there the keeper is given the time a start takes. Where the creation puts
    // it in its job, the job ends it with the editor at any moment of its start, and nothing is
    // waited for. A keeper that starts none ends by itself, and starts none after the quit.
    if (starting && InterlockedCompareExchange(&JobAtCreation, 0, 0) != 1) WaitForSingleObject(m_hKeeper, kStartEndMs);
    CloseHandle(m_hKeeper);
}

cDecoderProcess* cDecoderHost::Take(DWORD ms)
{
    if (!m_lpShared) return nullptr;
    EnterCriticalSection(&m_lpShared->m_Lock);
    if (!m_lpShared->m_lpProcess && !m_lpShared->m_bWanted && WaitForSingleObject(m_lpShared->m_hReady, 0) == WAIT_OBJECT_0) {
        // The last start failed: try again.
        m_lpShared->m_bWanted = true;
        ResetEvent(m_lpShared->m_hReady);
    }
    m_lpShared->m_bAsked = true;
    LeaveCriticalSection(&m_lpShared->m_Lock);
    SetEvent(m_lpShared->m_hWake);
    WaitForSingleObject(m_lpShared->m_hReady, ms);
    EnterCriticalSection(&m_lpShared->m_Lock);
    m_lpShared->m_bAsked = false;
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
    ResetEvent(m_lpShared->m_hReady);
    LeaveCriticalSection(&m_lpShared->m_Lock);
    SetEvent(m_lpShared->m_hWake);
    delete process;
}
