// The worker team: tasks run once each, and a file written in parts holds every part in order
// whichever thread wrote it, up to the first part that fails; writes into memory grow.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>
#include <tlhelp32.h>

#include "base/FileIO.h"
#include "base/RecordFile.h"
#include "base/WorkerTeam.h"
#include "tests/base/RecordTestTypes.h"
#include "tests/support/RecordFileFixture.h"

namespace {
typedef std::vector<unsigned char> Bytes;

const size_t kParts = 60;

// Part k holds k % 5 records (none for some), and part 31 a text longer than any buffer a
// file moves through.
std::string Text(size_t part, int i)
{
    if (part == 31 && i == 0) return std::string(300000, 'L');
    return std::string((part * 7 + (size_t)i) % 40, (char)('a' + part % 26));
}

int Records(size_t part)
{
    return (int)(part % 5);
}

int WritePart(size_t part, FILE* to)
{
    if (!WriteI32(to, (int32_t)part)) return 0;
    for (int i = 0; i < Records(part); i++) {
        cIntStrRecord r;
        r.m_nValue = (int32_t)part * 100 + i;
        r.m_strText = Text(part, i).c_str();
        if (!r.Save(to)) return 0;
    }
    return 1;
}

void Put32(Bytes& b, uint32_t value)
{
    for (int k = 0; k < 4; k++) b.push_back((unsigned char)(value >> (8 * k)));
}

// The record file of parts 0..parts-1 as the format lays it out.
Bytes ExpectedFile(size_t parts)
{
    Bytes b;
    Put32(b, (uint32_t)kCurrentDataVersion);
    for (size_t part = 0; part < parts; part++) {
        Put32(b, (uint32_t)part);
        for (int i = 0; i < Records(part); i++) {
            Put32(b, 1);
            Put32(b, (uint32_t)(part * 100 + (size_t)i));
            Put32(b, 1);
            const std::string text = Text(part, i);
            Put32(b, (uint32_t)text.size() + 1);
            if (text.empty()) continue;
            b.insert(b.end(), text.begin(), text.end());
            b.push_back(0);
        }
    }
    return b;
}

// A team of three holds parts 0..5 at once: with part 0 held on the calling thread, the
// workers take parts 1 to 5.
const size_t kWorkersPart = 5;

// write, with part 0 held on the calling thread until a worker has begun part `held` (at most
// 20 s): that part is then surely a worker's, whatever the scheduler does.
std::function<int(size_t, FILE*)> WorkerTakes(size_t held, std::function<int(size_t, FILE*)> write)
{
    auto begun = std::make_shared<std::atomic<int>>(0);
    const DWORD caller = GetCurrentThreadId();
    return [=](size_t part, FILE* to) {
        if (part == held && GetCurrentThreadId() != caller) *begun = 1;
        const ULONGLONG until = GetTickCount64() + 20000;
        if (part == 0 && GetCurrentThreadId() == caller)
            while (!*begun && GetTickCount64() < until) Sleep(1);
        return write(part, to);
    };
}

class WorkerTeamTest : public cRecordFileTest {
protected:
    static constexpr int kThrown = -2;
    // The parts written through a team of `workers`: the result of WriteInOrder, or kThrown.
    int WriteFile(int workers, const std::function<int(size_t, FILE*)>& writePart, size_t parts = kParts)
    {
        FILE* file = OpenRecordFileWrite("parts.dat");
        EXPECT_NE(nullptr, file);
        if (!file) return -1;
        int ok = 0;
        try {
            cWorkerTeam team(workers);
            ok = team.WriteInOrder(file, parts, writePart);
            m_nError = GetLastError();
        } catch (const std::runtime_error&) {
            ok = kThrown;
        }
        EXPECT_EQ(1, CloseRecordFile(file));
        return ok;
    }
    DWORD m_nError = 0;  // GetLastError after the last WriteInOrder
};
}  // namespace

TEST_F(WorkerTeamTest, TheFileHoldsEveryPartInOrderWhateverTheWorkers)
{
    for (int workers : {0, 1, 3, cWorkerTeam::kMaxWorkers, cWorkerTeam::kMaxWorkers + 4}) {
        SCOPED_TRACE(workers);
        EXPECT_EQ(1, WriteFile(workers, WritePart));
        EXPECT_TRUE(ExpectedFile(kParts) == ReadAll("parts.dat"));
    }
    EXPECT_EQ(1, WriteFile(3, WorkerTakes(kWorkersPart, WritePart)));
    EXPECT_TRUE(ExpectedFile(kParts) == ReadAll("parts.dat"));
    EXPECT_EQ(1, WriteFile(3, WritePart, 0));
    EXPECT_TRUE(ExpectedFile(0) == ReadAll("parts.dat"));
}

// On a worker or on the calling thread, the failing part ends the file before it, and the
// calling thread is given the part's reason.
TEST_F(WorkerTeamTest, AFailedPartEndsTheFileBeforeIt)
{
    auto failing = [](size_t part, FILE* to) {
        if (part != kWorkersPart) return WritePart(part, to);
        SetLastError(ERROR_DISK_FULL);
        return 0;
    };
    for (int workers : {0, 3}) {
        SCOPED_TRACE(workers);
        EXPECT_EQ(0, WriteFile(workers, workers ? WorkerTakes(kWorkersPart, failing) : failing));
        EXPECT_EQ((DWORD)ERROR_DISK_FULL, m_nError);
        EXPECT_TRUE(ExpectedFile(kWorkersPart) == ReadAll("parts.dat"));
    }
}

// A part that throws fails the file on a worker, and is thrown again on the calling thread once
// the workers are done with the parts.
TEST_F(WorkerTeamTest, APartThatThrowsFailsTheFile)
{
    auto throwing = [](size_t part, FILE* to) -> int {
        if (part == kWorkersPart) throw std::runtime_error("a part");
        return WritePart(part, to);
    };
    EXPECT_EQ(kThrown, WriteFile(0, throwing));
    EXPECT_EQ(0, WriteFile(3, WorkerTakes(kWorkersPart, throwing)));
    EXPECT_TRUE(ExpectedFile(kWorkersPart) == ReadAll("parts.dat"));
    // The team after it writes whole files.
    EXPECT_EQ(1, WriteFile(3, WorkerTakes(kWorkersPart, WritePart)));
    EXPECT_TRUE(ExpectedFile(kParts) == ReadAll("parts.dat"));
}

TEST_F(WorkerTeamTest, WithEveryBufferTakenTheCallingThreadWritesThePartsItself)
{
    FILE* file = OpenRecordFileWrite("parts.dat");
    ASSERT_NE(nullptr, file);
    std::vector<std::unique_ptr<cMemoryWrite>> held;
    for (;;) {
        held.emplace_back(new cMemoryWrite);
        if (!held.back()->Begin()) break;
    }
    EXPECT_GE(held.size(), 2u);
    // The workers take parts while part 0 is held, and hand each back unwritten.
    const DWORD caller = GetCurrentThreadId();
    std::atomic<int> elsewhere{0};
    auto write = [&](size_t part, FILE* to) {
        if (GetCurrentThreadId() != caller) elsewhere++;
        if (part == 0) Sleep(100);
        return WritePart(part, to);
    };
    {
        cWorkerTeam team(3);
        EXPECT_EQ(1, team.WriteInOrder(file, kParts, write));
    }
    EXPECT_EQ(0, elsewhere.load());
    ASSERT_EQ(1, CloseRecordFile(file));
    EXPECT_TRUE(ExpectedFile(kParts) == ReadAll("parts.dat"));
}

TEST_F(WorkerTeamTest, ATeamMadeWhileAnotherIsUpHasNoWorkers)
{
    int second = -1;
    {
        cWorkerTeam first(3);
        EXPECT_EQ(3, first.Workers());
        std::thread other([&] {
            cWorkerTeam team(3);
            second = team.Workers();
            EXPECT_EQ(1, team.WriteInOrder(nullptr, 0, WritePart));
        });
        other.join();
    }
    EXPECT_EQ(0, second);
    cWorkerTeam after(2);
    EXPECT_EQ(2, after.Workers());
}

namespace {
int ThreadsOfProcess()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry;
    entry.dwSize = sizeof(entry);
    int threads = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        threads += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return threads;
}

// A thread is gone from the list a moment after it returns: waits up to 20 s for the count.
bool ThreadsBecome(int count)
{
    const ULONGLONG until = GetTickCount64() + 20000;
    while (ThreadsOfProcess() != count && GetTickCount64() < until) Sleep(10);
    return ThreadsOfProcess() == count;
}

// Makes a team of three, runs a job on it and waits, the team up, until it is terminated.
DWORD WINAPI HoldATeam(void* ready)
{
    cWorkerTeam team(3);
    team.RunAll(100, [](size_t) {});
    SetEvent(static_cast<HANDLE>(ready));
    Sleep(INFINITE);
    return 0;
}
}  // namespace

// The workers of a team whose thread is terminated end by themselves, and the next team has
// workers again.
TEST_F(WorkerTeamTest, TheWorkersOfATerminatedTeamEndAndTheNextTeamHasWorkers)
{
    const int before = ThreadsOfProcess();
    ASSERT_LT(0, before);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE owner = CreateThread(nullptr, 0, HoldATeam, ready, 0, nullptr);
    ASSERT_NE(nullptr, owner);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 20000));
    EXPECT_LE(before + 4, ThreadsOfProcess());  // the thread and its workers
    ASSERT_TRUE(TerminateThread(owner, 1));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(owner, 20000));
    CloseHandle(owner);
    CloseHandle(ready);
    // No team is made meanwhile: the workers see by themselves that their thread is gone.
    EXPECT_TRUE(ThreadsBecome(before));
    {
        cWorkerTeam next(3);
        EXPECT_EQ(3, next.Workers());
        FILE* file = OpenRecordFileWrite("parts.dat");
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(1, next.WriteInOrder(file, kParts, WorkerTakes(kWorkersPart, WritePart)));
        ASSERT_EQ(1, CloseRecordFile(file));
        EXPECT_TRUE(ExpectedFile(kParts) == ReadAll("parts.dat"));
    }
    EXPECT_TRUE(ThreadsBecome(before));
}

TEST_F(WorkerTeamTest, EveryTaskRunsOnceAndAThrowComesBackAfterTheRest)
{
    const size_t kTasks = 2000;
    for (int workers : {0, 3}) {
        SCOPED_TRACE(workers);
        cWorkerTeam team(workers);
        std::vector<std::atomic<int>> runs(kTasks);
        team.RunAll(kTasks, [&](size_t k) { runs[k]++; });
        for (size_t k = 0; k < kTasks; k++) ASSERT_EQ(1, runs[k].load()) << k;
        std::atomic<int> ran{0};
        EXPECT_THROW(team.RunAll(kTasks,
                                 [&](size_t k) {
                                     ran++;
                                     if (k == 7) throw std::runtime_error("task 7");
                                 }),
                     std::runtime_error);
        EXPECT_EQ((int)kTasks, ran.load());
        // Then the parts of a file, on the same workers.
        FILE* file = OpenRecordFileWrite("parts.dat");
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(1, team.WriteInOrder(file, kParts, WritePart));
        ASSERT_EQ(1, CloseRecordFile(file));
        EXPECT_TRUE(ExpectedFile(kParts) == ReadAll("parts.dat"));
    }
}

// Writes into memory, in pieces and in place, far past the size a buffer starts with.
TEST_F(WorkerTeamTest, AWriteIntoMemoryGrowsAndKeepsItsBytes)
{
    cMemoryWrite memory;
    for (int round = 0; round < 2; round++) {
        FILE* to = memory.Begin();
        ASSERT_NE(nullptr, to);
        EXPECT_EQ(0u, memory.Size());
        Bytes expected;
        for (uint32_t i = 0; i < 200000; i++) {
            if (i % 1000 == 0) {
                // The first, in fresh memory, larger than the buffer doubled.
                const size_t size = i ? 5000 : 1 << 20;
                char* at = WriteInPlace(to, size);
                ASSERT_NE(nullptr, at);
                memset(at, (int)(i / 1000), size);
                expected.insert(expected.end(), size, (unsigned char)(i / 1000));
            }
            ASSERT_EQ(1, WriteU32(to, i + (uint32_t)round));
            Put32(expected, i + (uint32_t)round);
        }
        ASSERT_EQ(1, memory.End());
        ASSERT_EQ(expected.size(), memory.Size());
        EXPECT_TRUE(expected == Bytes(memory.Data(), memory.Data() + memory.Size()));
    }
}
