// cDecoderWorkWatch: progress steps for the decoder's work inside the decode core. A call there
// on a large header (a comment of megabytes, say) takes no step of its own for as long as it
// lasts; on a busy machine that gives the decoder little of the processor it can last longer
// than a hang is given (kDecoderAnswerMs). A thread of the watch looks at the decoding thread's
// processor time while it is inside the core, and steps the counter when that time moved: a
// call that waits or is blocked takes none and steps nothing, so it is still ended as a hang,
// and one that works without end is ended at the cap on one answer.
#pragma once
#include <windows.h>

class cDecoderWorkWatch {
public:
    // How often the watch looks.
    static const DWORD kLookMs = 200;

    explicit cDecoderWorkWatch(volatile LONG64* progress) : m_lpProgress(progress) {}
    ~cDecoderWorkWatch();
    cDecoderWorkWatch(const cDecoderWorkWatch&) = delete;
    cDecoderWorkWatch& operator=(const cDecoderWorkWatch&) = delete;

    // Watches the calling thread; false when the watch cannot run (the decoder then works
    // without it, as before).
    bool Start();
    // The watched thread enters and leaves the core.
    void Enter() { InterlockedExchange(&m_nInside, 1); }
    void Leave() { InterlockedExchange(&m_nInside, 0); }

    // One look: steps the counter when the thread is inside and its time moved since the last.
    void Look();

private:
    static DWORD WINAPI Watch(void* self);
    ULONG64 WatchedTime() const;

    volatile LONG64* m_lpProgress;
    volatile LONG m_nInside = 0;
    volatile LONG m_bEnd = 0;
    HANDLE m_hWatched = nullptr;
    HANDLE m_hWatcher = nullptr;
    ULONG64 m_nLastTime = 0;
};

// Inside the core for the scope's life.
class cInDecodeCore {
public:
    explicit cInDecodeCore(cDecoderWorkWatch& watch) : m_Watch(watch) { m_Watch.Enter(); }
    ~cInDecodeCore() { m_Watch.Leave(); }
    cInDecodeCore(const cInDecodeCore&) = delete;
    cInDecodeCore& operator=(const cInDecodeCore&) = delete;

private:
    cDecoderWorkWatch& m_Watch;
};
