// Worker thread holder: start, cooperative stop by WM_QUIT, forced termination.
#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"
#include "base/Thread.h"
#include "tests/support/TempFolder.h"

namespace {
const DWORD kQuitExitCode = 7;

// A worker that ends when WM_QUIT reaches its queue.
unsigned __stdcall ListeningWorker(void* argument)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // make the queue
    *static_cast<volatile LONG*>(argument) = 1;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {}
    return kQuitExitCode;
}

// A worker that never looks at its queue.
unsigned __stdcall DeafWorker(void* argument)
{
    *static_cast<volatile LONG*>(argument) = 1;
    for (;;) Sleep(1);
}

unsigned __stdcall QuickWorker(void* argument)
{
    *static_cast<volatile LONG*>(argument) = 1;
    return 3;
}

void WaitUntilSet(volatile LONG& flag)
{
    for (int i = 0; i < 5000 && !flag; i++) Sleep(1);
    ASSERT_EQ(1, flag);
}

// A second handle, so the exit code can be read after Stop closed the holder's own.
HANDLE Duplicate(HANDLE handle)
{
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return copy;
}

std::string ReadText(const std::string& path)
{
    std::vector<unsigned char> b = ReadAll(path);
    return std::string(b.begin(), b.end());
}
}  // namespace

class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override { SetReportLog(1, m_Folder.File("EC_Editor.txt").c_str()); }
    void TearDown() override { SetReportLog(0, "EC_Editor.txt"); }
    cTempFolder m_Folder;
};

TEST_F(ThreadTest, StopWithoutAThreadDoesNothing)
{
    cThread thread;
    EXPECT_EQ(nullptr, thread.GetHandle());
    EXPECT_EQ(0u, thread.GetId());
    EXPECT_EQ(1, thread.Resume());
    thread.Stop();
    EXPECT_FALSE(FileExists(m_Folder.File("EC_Editor.txt")));
}

TEST_F(ThreadTest, AListeningWorkerEndsOnQuit)
{
    volatile LONG started = 0;
    cThread thread;
    ASSERT_EQ(1, thread.Start(ListeningWorker, (void*)&started));
    EXPECT_NE(0u, thread.GetId());
    WaitUntilSet(started);
    HANDLE copy = Duplicate(thread.GetHandle());
    DWORD begin = GetTickCount();
    thread.Stop();
    EXPECT_LT(GetTickCount() - begin, 150u);
    EXPECT_EQ(nullptr, thread.GetHandle());
    DWORD code = 0;
    GetExitCodeThread(copy, &code);
    EXPECT_EQ(kQuitExitCode, code);
    CloseHandle(copy);
    EXPECT_EQ("Exit A\r\nExit B\r\nExit C\r\nExit D\r\nExit E\r\n",
              ReadText(m_Folder.File("EC_Editor.txt")));
}

TEST_F(ThreadTest, ADeafWorkerIsTerminatedAfter200Polls)
{
    volatile LONG started = 0;
    cThread thread;
    ASSERT_EQ(1, thread.Start(DeafWorker, (void*)&started));
    WaitUntilSet(started);
    HANDLE copy = Duplicate(thread.GetHandle());
    DWORD begin = GetTickCount();
    thread.Stop();
    EXPECT_GE(GetTickCount() - begin, 1500u);  // 200 polls of up to 10 ms
    EXPECT_EQ(nullptr, thread.GetHandle());
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(copy, 0));
    DWORD code = 1;
    GetExitCodeThread(copy, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(copy);
}

TEST_F(ThreadTest, AHolderRunsOneThreadAtATime)
{
    volatile LONG started = 0;
    cThread thread;
    ASSERT_EQ(1, thread.Start(ListeningWorker, (void*)&started));
    WaitUntilSet(started);
    volatile LONG other = 0;
    EXPECT_EQ(0, thread.Start(QuickWorker, (void*)&other));
    thread.Stop();

    // An ended thread is stopped (its handle closed) when the holder starts the next one.
    volatile LONG quick = 0;
    ASSERT_EQ(1, thread.Start(QuickWorker, (void*)&quick));
    WaitForSingleObject(thread.GetHandle(), 5000);
    volatile LONG again = 0;
    ASSERT_EQ(1, thread.Start(QuickWorker, (void*)&again));
    WaitUntilSet(again);
    // The destructor stops the last one.
}
