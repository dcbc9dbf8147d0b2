#include "base/WorkerTeam.h"

#include <algorithm>

#include "base/FileIO.h"

namespace {
// Parts the workers may hold in memory ahead of the file, for each worker.
const size_t kAheadPerWorker = 2;
const size_t kNoPart = (size_t)-1;

// Part k waits in slot k % ahead until the calling thread writes it out.
struct cSlot {
    cMemoryWrite memory;
    std::atomic<size_t> part{kNoPart};  // the part it holds, once written
    int result = 0;
    DWORD error = 0;  // why the part failed, for the calling thread's GetLastError
};
enum { kPartFailed, kPartInMemory, kPartLeftToCaller };

// The slots' memory stays for the next file: under Wine fresh pages cost more to touch than
// the bytes written into them. One team at a time uses them.
std::atomic<bool> PoolTaken{false};
cSlot Pool[cWorkerTeam::kMaxWorkers * kAheadPerWorker];

// Waits without a call into the system's scheduler objects: under Wine each of those is a
// call to another process, dearer than the short waits here.
template <class Ready>
void WaitUntil(Ready ready)
{
    while (!ready()) SwitchToThread();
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
    if (PoolTaken.exchange(true)) return;
    m_bPool = true;
    workers = std::max(0, std::min(workers, kMaxWorkers));
    for (int k = 0; k < workers; k++) {
        m_nRunning++;
        m_hThreads[m_nStarted] = CreateThread(nullptr, 0, RunWorker, this, 0, nullptr);
        if (m_hThreads[m_nStarted])
            m_nStarted++;
        else
            m_nRunning--;
    }
}

cWorkerTeam::~cWorkerTeam()
{
    m_bStop = 1;
    WaitUntil([this] { return m_nRunning.load() == 0; });
    for (int k = 0; k < m_nStarted; k++) CloseHandle(m_hThreads[k]);
    if (m_bPool) PoolTaken = false;
}

DWORD WINAPI cWorkerTeam::RunWorker(void* argument)
{
    cWorkerTeam& team = *static_cast<cWorkerTeam*>(argument);
    unsigned seen = 0;
    for (;;) {
        const unsigned job = team.m_nJob.load(std::memory_order_acquire);
        if (job == seen) {
            if (team.m_bStop.load()) break;
            SwitchToThread();
            continue;
        }
        seen = job;
        if (team.m_nKind == kTasks)
            team.RunTasks();
        else
            team.WriteAhead();
        team.m_nEnded.fetch_add(1, std::memory_order_release);
    }
    team.m_nRunning--;  // the worker's last touch of the team
    return 0;
}

void cWorkerTeam::Post(int kind)
{
    m_nKind = kind;
    m_nNext = 0;
    m_nDone = 0;
    m_nWritten = 0;
    m_Thrown = nullptr;
    m_nJob.fetch_add(1, std::memory_order_release);
}

// Every worker has ended the job (a worker that started late joins a job already done).
void cWorkerTeam::WaitForWorkers()
{
    const unsigned ended = m_nJob.load() * (unsigned)m_nStarted;
    WaitUntil([&] { return m_nEnded.load(std::memory_order_acquire) == ended; });
}

void cWorkerTeam::RunTasks()
{
    for (size_t k; (k = m_nNext++) < m_nCount;) {
        try {
            (*m_lpTask)(k);
        } catch (...) {
            std::lock_guard<std::mutex> lock(m_ThrownLock);
            if (!m_Thrown) m_Thrown = std::current_exception();
        }
        m_nDone++;
    }
}

void cWorkerTeam::RunAll(size_t tasks, const std::function<void(size_t)>& task)
{
    m_lpTask = &task;
    m_nCount = tasks;
    Post(kTasks);
    RunTasks();
    WaitUntil([&] { return m_nDone.load() == tasks; });
    WaitForWorkers();
    if (m_Thrown) std::rethrow_exception(m_Thrown);
}

namespace {
int WriteIntoMemory(const std::function<int(size_t, FILE*)>& writePart, size_t part, cSlot& slot)
{
    FILE* to = slot.memory.Begin();
    if (!to) return kPartLeftToCaller;  // every buffer taken: the calling thread writes it
    int ok = 0;
    try {
        ok = writePart(part, to);
    } catch (...) {
        ok = 0;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);  // what a part throws
    }
    if (!slot.memory.End()) ok = 0;  // its reason is the last error already
    slot.error = ok ? 0 : GetLastError();
    return ok ? kPartInMemory : kPartFailed;
}
}  // namespace

void cWorkerTeam::WriteAhead()
{
    while (!m_bStop.load()) {
        size_t part = m_nNext.load();
        if (part >= m_nCount) return;
        // A slot is free once the part it held is in the file.
        if (part >= m_nWritten.load(std::memory_order_acquire) + m_nAhead) {
            SwitchToThread();
            continue;
        }
        if (!m_nNext.compare_exchange_weak(part, part + 1)) continue;
        cSlot& slot = Pool[part % m_nAhead];
        slot.result = WriteIntoMemory(*m_lpWritePart, part, slot);
        slot.part.store(part, std::memory_order_release);
    }
}

int cWorkerTeam::WriteParts(FILE* file)
{
    for (size_t part = 0; part < m_nCount; part++) {
        size_t untaken = part;
        int ok = 0;
        if (m_nNext.compare_exchange_strong(untaken, part + 1)) {
            ok = (*m_lpWritePart)(part, file);
        } else {
            cSlot& slot = Pool[part % m_nAhead];
            WaitUntil([&] { return slot.part.load(std::memory_order_acquire) == part; });
            if (slot.result == kPartLeftToCaller)
                ok = (*m_lpWritePart)(part, file);
            else if (slot.result == kPartFailed)
                SetLastError(slot.error);
            else
                ok = WriteBytes(file, slot.memory.Data(), slot.memory.Size());
        }
        if (!ok) return 0;
        m_nWritten.store(part + 1, std::memory_order_release);
    }
    return 1;
}

int cWorkerTeam::WriteInOrder(FILE* file, size_t parts, const std::function<int(size_t, FILE*)>& writePart)
{
    m_lpWritePart = &writePart;
    m_nCount = parts;
    m_nAhead = std::max<size_t>(1, (size_t)m_nStarted * kAheadPerWorker);
    if (m_nStarted)
        for (size_t i = 0; i < m_nAhead; i++) Pool[i].part = kNoPart;
    Post(kParts);
    int ok = 0;
    std::exception_ptr thrown;
    try {
        ok = WriteParts(file);
    } catch (...) {
        thrown = std::current_exception();
    }
    // The workers take no part past the end.
    m_nNext = parts;
    WaitForWorkers();
    if (thrown) std::rethrow_exception(thrown);
    return ok;
}
