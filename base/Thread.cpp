// Worker thread holder.
#include "base/Thread.h"

#include <process.h>

#include "base/Log.h"

namespace {
// Polls a worker gets to notice WM_QUIT before it is terminated. Each waits up to
// kPollMs for the worker to end: a thread terminated inside the runtime can leave a lock
// held and hang the exit, so a worker that is merely slow to be scheduled (a busy machine)
// gets two seconds, while one that ends is seen at once.
const int kPollsBeforeTerminate = 200;
const DWORD kPollMs = 10;
// ResumeThread fails only on a broken handle; retrying for ever would hang the GUI thread.
const int kResumeAttempts = 100;
}  // namespace

int cThread::Start(ThreadFunction function, void* argument)
{
    if (m_hThread) {
        if (WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) return 0;
        Stop();
    }
    unsigned id = 0;
    uintptr_t handle = _beginthreadex(nullptr, 0, function, argument, 0, &id);
    if (!handle) return 0;
    m_hThread = reinterpret_cast<HANDLE>(handle);
    m_dwThreadId = id;
    return 1;
}

int cThread::Resume()
{
    if (!m_hThread) return 1;
    return ResumeThread(m_hThread) != (DWORD)-1;
}

void cThread::Stop()
{
    if (!m_hThread) return;
    for (int i = 0; i < kResumeAttempts && !Resume(); i++) {}
    ReportF("Exit A");
    PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
    ReportF("Exit B");
    ReportF("Exit C");
    for (int polls = 0; WaitForSingleObject(m_hThread, kPollMs) == WAIT_TIMEOUT;) {
        // The worker may not have had a message queue when the first post went out.
        PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
        if (++polls >= kPollsBeforeTerminate) TerminateThread(m_hThread, 0);
    }
    ReportF("Exit D");
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    ReportF("Exit E");
}
