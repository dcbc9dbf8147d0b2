// cWorkerTeam: a few threads that help the calling thread with one large job on a file: tasks
// that run side by side, and the parts of a file written ahead into memory by the workers while
// the calling thread writes the finished ones to the file, in order.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <mutex>

class cWorkerTeam {
public:
    // The most workers a team has.
    static const int kMaxWorkers = 6;

    // Starts up to `workers` threads (fewer when they cannot be started). A team made while
    // another is up has none: they would share the memory that parts wait in.
    explicit cWorkerTeam(int workers);
    // Ends the workers.
    ~cWorkerTeam();
    cWorkerTeam(const cWorkerTeam&) = delete;
    cWorkerTeam& operator=(const cWorkerTeam&) = delete;

    int Workers() const { return m_nStarted; }

    // task(k) for every k below tasks, on the workers and the calling thread, in no set order;
    // returns once all have run. What a task throws is thrown again then (the first of it).
    void RunAll(size_t tasks, const std::function<void(size_t task)>& task);

    // Writes parts 0..parts-1 to file in order, part k by writePart(k, to), which writes it to
    // `to` with the record-write functions (base/FileIO.h) and returns 0 when it fails; it runs
    // for different parts at once. The workers write parts ahead into memory; a part no worker
    // has taken when its turn comes, or one a worker could not write into memory, the calling
    // thread writes straight to file. 0 when a part or a write to file failed: nothing after
    // that part is written, and GetLastError gives the reason the part left in it, on whichever
    // thread it failed. What writePart throws on the calling thread is thrown again once the
    // workers are done with the parts; on a worker it fails the part.
    int WriteInOrder(FILE* file, size_t parts, const std::function<int(size_t part, FILE* to)>& writePart);

private:
    enum { kNoJob, kTasks, kParts };
    static DWORD WINAPI RunWorker(void* argument);
    void Post(int kind);
    void WaitForWorkers();
    void RunTasks();
    void WriteAhead();
    int WriteParts(FILE* file);

    bool m_bPool = false;  // this team holds the slots parts wait in
    HANDLE m_hThreads[kMaxWorkers] = {};
    int m_nStarted = 0;
    std::atomic<int> m_bStop{0};
    std::atomic<int> m_nRunning{0};

    // The job the workers take part in: posted by its number, ended by each worker in turn.
    std::atomic<unsigned> m_nJob{0};
    std::atomic<unsigned> m_nEnded{0};
    int m_nKind = kNoJob;
    size_t m_nCount = 0;  // tasks or parts
    size_t m_nAhead = 1;  // parts the workers may hold in memory
    std::atomic<size_t> m_nNext{0};
    std::atomic<size_t> m_nDone{0};     // tasks run
    std::atomic<size_t> m_nWritten{0};  // parts in the file
    const std::function<void(size_t)>* m_lpTask = nullptr;
    const std::function<int(size_t, FILE*)>* m_lpWritePart = nullptr;
    std::mutex m_ThrownLock;
    std::exception_ptr m_Thrown;
};

// The processors this process may run on; at least 1.
int ProcessorsOfProcess();
