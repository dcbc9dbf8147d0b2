// cThread: holds the one worker thread of its owner (the stage-file loader runs a load on
// it). The worker is asked to end with WM_QUIT and terminated when it does not listen.
#pragma once
#include <windows.h>

typedef unsigned(__stdcall* ThreadFunction)(void* argument);

class cThread {
public:
    cThread() : m_dwThreadId(0), m_hThread(nullptr) {}
    ~cThread() { Stop(); }
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    // Runs function(argument) on a new thread; 0 when it cannot be started or this holder's
    // thread still runs. A holder whose thread has ended is stopped first.
    int Start(ThreadFunction function, void* argument);
    // 1 when there is no thread or it was resumed.
    int Resume();
    // Posts WM_QUIT every millisecond until the thread ends, terminating it from the 200th
    // poll on; closes the handle. Nothing when no thread was started.
    void Stop();

    HANDLE GetHandle() const { return m_hThread; }
    DWORD GetId() const { return m_dwThreadId; }

private:
    DWORD m_dwThreadId;
    HANDLE m_hThread;
};
