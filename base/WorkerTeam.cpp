#include "base/WorkerTeam.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include "base/FileIO.h"

namespace {
// Parts the workers may hold in memory ahead of the file, for each worker.
const size_t kAheadPerWorker = 2;
const size_t kNoPart = (size_t)-1;
// How often a waiting worker looks whether its team's thread still lives.
const DWORD kOwnerLookMs = 2;

// Part k waits in slot k % ahead until the calling thread writes it out.
struct cSlot {
    cMemoryWrite memory;
    std::atomic<size_t> part{kNoPart};  // the part it holds, once written
    int result = 0;
    DWORD error = 0;  // why the part failed, for the calling thread's GetLastError
};
enum { kPartFailed, kPartInMemory, kPartLeftToCaller };
enum { kNoJob, kTasks, kParts };

// The team that has the workers. Its state lives here, not on the stack of the thread that made
// it, so that workers whose owner was terminated can still see so and end. The slots' memory
// stays for the next file: under Wine fresh pages cost more to touch than the bytes written
// into them.
struct cTeamState {
    std::mutex claim;  // held only while a team claims or gives up the workers
    bool taken = false;
    HANDLE owner = nullptr;  // the thread of the team, to see whether it lives
    HANDLE threads[cWorkerTeam::kMaxWorkers] = {};
    int started = 0;
    std::atomic<int> stop{0};
    std::atomic<int> running{0};

    // The job the workers take part in: posted by its number, ended by each worker in turn.
    std::atomic<unsigned> job{0};
    std::atomic<unsigned> ended{0};
    int kind = kNoJob;
    size_t count = 0;  // tasks or parts
    size_t ahead = 1;  // parts the workers may hold in memory
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};     // tasks run
    std::atomic<size_t> written{0};  // parts in the file
    const std::function<void(size_t)>* task = nullptr;
    const std::function<int(size_t, FILE*)>* writePart = nullptr;
    std::mutex thrownLock;
    std::exception_ptr thrown;
    cSlot slots[cWorkerTeam::kMaxWorkers * kAheadPerWorker];
};
cTeamState Team;

// Waits without a call into the system's scheduler objects: under Wine each of those is a
// call to another process, dearer than the short waits here.
template <class Ready>
void WaitUntil(Ready ready)
{
    while (!ready()) SwitchToThread();
}

bool OwnerEnded()
{
    return Team.owner && WaitForSingleObject(Team.owner, 0) == WAIT_OBJECT_0;
}

// A worker's look at its owner, every few milliseconds of its waits.
thread_local DWORD LastOwnerLook = 0;
bool OwnerGone()
{
    const DWORD now = GetTickCount();
    if (now - LastOwnerLook < kOwnerLookMs) return false;
    LastOwnerLook = now;
    return OwnerEnded();
}

void RunTasks()
{
    for (size_t k; (k = Team.next++) < Team.count;) {
        try {
            (*Team.task)(k);
        } catch (...) {
            std::lock_guard<std::mutex> lock(Team.thrownLock);
            if (!Team.thrown) Team.thrown = std::current_exception();
        }
        Team.done++;
    }
}

int WriteIntoMemory(size_t part, cSlot& slot)
{
    FILE* to = slot.memory.Begin();
    if (!to) return kPartLeftToCaller;  // every buffer taken: the calling thread writes it
    int ok = 0;
    try {
        ok = (*Team.writePart)(part, to);
    } catch (...) {
        ok = 0;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);  // what a part throws
    }
    if (!slot.memory.End()) ok = 0;  // its reason is the last error already
    slot.error = ok ? 0 : GetLastError();
    return ok ? kPartInMemory : kPartFailed;
}

void WriteAhead()
{
    while (!Team.stop.load()) {
        size_t part = Team.next.load();
        if (part >= Team.count) return;
        // A slot is free once the part it held is in the file.
        if (part >= Team.written.load(std::memory_order_acquire) + Team.ahead) {
            if (OwnerGone()) return;
            SwitchToThread();
            continue;
        }
        if (!Team.next.compare_exchange_weak(part, part + 1)) continue;
        cSlot& slot = Team.slots[part % Team.ahead];
        slot.result = WriteIntoMemory(part, slot);
        slot.part.store(part, std::memory_order_release);
    }
}

DWORD WINAPI RunWorker(void*)
{
    unsigned seen = 0;
    for (;;) {
        const unsigned job = Team.job.load(std::memory_order_acquire);
        if (job == seen) {
            if (Team.stop.load() || OwnerGone()) break;
            SwitchToThread();
            continue;
        }
        seen = job;
        if (Team.kind == kTasks)
            RunTasks();
        else
            WriteAhead();
        Team.ended.fetch_add(1, std::memory_order_release);
    }
    Team.running--;  // the worker's last touch of the team
    return 0;
}

void Post(int kind)
{
    Team.kind = kind;
    Team.next = 0;
    Team.done = 0;
    Team.written = 0;
    Team.thrown = nullptr;
    Team.job.fetch_add(1, std::memory_order_release);
}

// Every worker has ended the job (a worker that started late joins a job already done).
void WaitForWorkers()
{
    const unsigned ended = Team.job.load() * (unsigned)Team.started;
    WaitUntil([&] { return Team.ended.load(std::memory_order_acquire) == ended; });
}

// The workers of a team that has ended, or whose thread has: once they have ended too.
void EndWorkers()
{
    Team.stop = 1;
    WaitUntil([] { return Team.running.load() == 0; });
    for (int k = 0; k < Team.started; k++) CloseHandle(Team.threads[k]);
    if (Team.owner) CloseHandle(Team.owner);
    Team.owner = nullptr;
    Team.started = 0;
    Team.taken = false;
}

int WriteParts(FILE* file)
{
    for (size_t part = 0; part < Team.count; part++) {
        size_t untaken = part;
        int ok = 0;
        if (Team.next.compare_exchange_strong(untaken, part + 1)) {
            ok = (*Team.writePart)(part, file);
        } else {
            cSlot& slot = Team.slots[part % Team.ahead];
            WaitUntil([&] { return slot.part.load(std::memory_order_acquire) == part; });
            if (slot.result == kPartLeftToCaller)
                ok = (*Team.writePart)(part, file);
            else if (slot.result == kPartFailed)
                SetLastError(slot.error);
            else
                ok = WriteBytes(file, slot.memory.Data(), slot.memory.Size());
        }
        if (!ok) return 0;
        Team.written.store(part + 1, std::memory_order_release);
    }
    return 1;
}
}  // namespace

int ProcessorsOfProcess()
{
    DWORD_PTR process = 0, system = 0;
    int processors = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
        for (; process; process &= process - 1) processors++;
    return processors > 0 ? processors : 1;
}

cWorkerTeam::cWorkerTeam(int workers)
{
    workers = std::max(0, std::min(workers, kMaxWorkers));
    if (!workers) return;
    std::unique_lock<std::mutex> lock(Team.claim, std::try_to_lock);
    if (!lock.owns_lock()) return;
    if (Team.taken) {
        if (!OwnerEnded()) return;  // another team is up
        EndWorkers();               // its thread was terminated: its workers end by themselves
    }
    Team.taken = true;
    m_bHeld = true;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &Team.owner, SYNCHRONIZE,
                         FALSE, 0))
        Team.owner = nullptr;
    Team.stop = 0;
    Team.job = 0;
    Team.ended = 0;
    for (int k = 0; k < workers; k++) {
        Team.running++;
        Team.threads[Team.started] = CreateThread(nullptr, 0, RunWorker, nullptr, 0, nullptr);
        if (Team.threads[Team.started])
            Team.started++;
        else
            Team.running--;
    }
}

cWorkerTeam::~cWorkerTeam()
{
    if (!m_bHeld) return;
    std::lock_guard<std::mutex> lock(Team.claim);
    EndWorkers();
}

int cWorkerTeam::Workers() const
{
    return m_bHeld ? Team.started : 0;
}

void cWorkerTeam::RunAll(size_t tasks, const std::function<void(size_t)>& task)
{
    if (!m_bHeld) {
        std::exception_ptr thrown;
        for (size_t k = 0; k < tasks; k++) {
            try {
                task(k);
            } catch (...) {
                if (!thrown) thrown = std::current_exception();
            }
        }
        if (thrown) std::rethrow_exception(thrown);
        return;
    }
    Team.task = &task;
    Team.count = tasks;
    Post(kTasks);
    RunTasks();
    WaitUntil([&] { return Team.done.load() == tasks; });
    WaitForWorkers();
    if (Team.thrown) std::rethrow_exception(Team.thrown);
}

int cWorkerTeam::WriteInOrder(FILE* file, size_t parts, const std::function<int(size_t, FILE*)>& writePart)
{
    if (!m_bHeld) {
        for (size_t part = 0; part < parts; part++)
            if (!writePart(part, file)) return 0;
        return 1;
    }
    Team.writePart = &writePart;
    Team.count = parts;
    Team.ahead = std::max<size_t>(1, (size_t)Team.started * kAheadPerWorker);
    for (size_t i = 0; i < Team.ahead; i++) Team.slots[i].part = kNoPart;
    Post(kParts);
    int ok = 0;
    std::exception_ptr thrown;
    try {
        ok = WriteParts(file);
    } catch (...) {
        thrown = std::current_exception();
    }
    // The workers take no part past the end.
    Team.next = parts;
    WaitForWorkers();
    if (thrown) std::rethrow_exception(thrown);
    return ok;
}
