// The decoder's watch of its work inside the decode core.
#include "sound/vox/DecoderWorkWatch.h"

// Samples the decoding thread's processor time from a second thread, and steps the shared counter
// when that time changed while the thread was inside the core. Start has to run on the thread to
// be watched, and the destructor waits for the watcher to finish before it closes the handle the
// watcher reads.
cDecoderWorkWatch::~cDecoderWorkWatch()
{
    if (m_hWatcher) {
        InterlockedExchange(&m_bEnd, 1);
        WaitForSingleObject(m_hWatcher, INFINITE);
        CloseHandle(m_hWatcher);
    }
    if (m_hWatched) CloseHandle(m_hWatched);
}

bool cDecoderWorkWatch::Start()
{
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it; without a real
    // one the watcher would measure itself.
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &m_hWatched,
                         THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0)) {
        m_hWatched = nullptr;
        return false;
    }
    m_nLastTime = WatchedTime();
    m_hWatcher = CreateThread(nullptr, 64 << 10, Watch, this, 0, nullptr);
    return m_hWatcher != nullptr;
}

ULONG64 cDecoderWorkWatch::WatchedTime() const
{
    FILETIME created, exited, kernel, user;
    if (!m_hWatched || !GetThreadTimes(m_hWatched, &created, &exited, &kernel, &user)) return 0;
    return ((ULONG64)kernel.dwHighDateTime << 32 | kernel.dwLowDateTime) +
           ((ULONG64)user.dwHighDateTime << 32 | user.dwLowDateTime);
}

void cDecoderWorkWatch::Look()
{
    const ULONG64 time = WatchedTime();
    const bool moved = time != m_nLastTime;
    // Kept outside the core too, or the first look after Enter would count all the work done since
    // the last Leave.
    m_nLastTime = time;
    if (moved && InterlockedCompareExchange(&m_nInside, 0, 0)) InterlockedIncrement64(m_lpProgress);
}

DWORD WINAPI cDecoderWorkWatch::Watch(void* self)
{
    cDecoderWorkWatch* watch = static_cast<cDecoderWorkWatch*>(self);
    while (!InterlockedCompareExchange(&watch->m_bEnd, 0, 0)) {
        Sleep(kLookMs);
        watch->Look();
    }
    return 0;
}
