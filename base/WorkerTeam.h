// cWorkerTeam: a few threads that help the calling thread with one large job on a file: tasks
// that run side by side, and the parts of a file written ahead into memory by the workers while
// the calling thread writes the finished ones to the file, in order.
#pragma once
#include <cstddef>
#include <cstdio>
#include <functional>

class cWorkerTeam {
public:
    // The most workers a team has.
    static const int kMaxWorkers = 6;

    // Starts up to `workers` threads (fewer when they cannot be started). One team at a time
    // has workers: a team made while another is up has none and does its work on the calling
    // thread. Workers whose team's thread ended without ending the team (a terminated thread)
    // end by themselves, and the next team has workers again.
    explicit cWorkerTeam(int workers);
    // Ends the workers.
    ~cWorkerTeam();
    cWorkerTeam(const cWorkerTeam&) = delete;
    cWorkerTeam& operator=(const cWorkerTeam&) = delete;

    int Workers() const;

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
    bool m_bHeld = false;  // this team has the workers
};

// The processors this process may run on; at least 1.
int ProcessorsOfProcess();
