// cDecoderProcess: one decoder process (VoxDecoder.exe, found beside Vox.dll) with the section,
// the wake events and the lifeline it shares with Vox.dll. It runs in a job of its own under the
// limits of DecoderLimits.h, which ends it when this object or the editor ends once it has been
// given a file; it ends itself as well when its lifeline breaks (a pipe whose other end only this
// object holds), which it watches from the start of its main.
#pragma once
#include <windows.h>

#include "sound/vox/DecoderProtocol.h"

// The decoder's memory cap beyond what it holds of the file it reads: the commit Vox.dll lets a
// decoder process reach (Wine reports the memory a process has written to) before it ends it,
// and the job's memory limit where the system keeps one. What a legitimate file needs stays far
// below: the tables the header budget admits, a comment of tens of megabytes held twice while it
// is read, and the decoder's blocks.
const SIZE_T kDecoderMemoryCap = (SIZE_T)256 << 20;

class cDecoderProcess {
public:
    // Starts a decoder process; null when it cannot be started. Slow under Wine (a good part of
    // a second): the player's keeper thread calls it. watch is set whenever a file is opened
    // (SetFileBytes), for the thread that watches the memory where the job does not.
    static cDecoderProcess* Start(HANDLE watch);
    // Ends the process (without waiting for it) and frees what it shared.
    ~cDecoderProcess();
    cDecoderProcess(const cDecoderProcess&) = delete;
    cDecoderProcess& operator=(const cDecoderProcess&) = delete;

    HANDLE Process() const { return m_hProcess; }
    cDecoderSection* Section() const { return m_lpSection; }
    HANDLE WakeDecoder() const { return m_hWakeDecoder; }
    HANDLE WakeClient() const { return m_hWakeClient; }
    // Whether the decoder reads commands (it sets the protocol's mark when it does).
    bool Started() const { return m_lpSection->m_nProtocol == kDecoderProtocol; }
    // Whether it marked the section as another build of the protocol does: it reads commands, but
    // not this build's.
    bool OtherBuild() const
    {
        const LONG mark = m_lpSection->m_nProtocol;
        return mark != 0 && mark != kDecoderProtocol;
    }
    bool Ended() const { return WaitForSingleObject(m_hProcess, 0) == WAIT_OBJECT_0; }

    // Ends the process for the reason given (an eVoxFailure); the first reason stays.
    void End(int failure);
    // The reason it was ended for; when it ended by itself, kVoxDecoderMemory if its job reported
    // it past its memory limit (the system refuses the memory, and the decoder fails as it may),
    // else kVoxDecoderCrashed; kVoxNoFailure while it runs.
    int Failure();
    // Whether its job has reported it past the job's memory limit (where the system keeps one).
    // The job's reports are read by one thread alone, the one that uses the process (its
    // client's): this and Failure are called there.
    bool PassedMemoryLimit();
    // The commit of the process, 0 when it cannot be read.
    SIZE_T Memory() const;
    // A file is opened in the process of which it may hold bytes: its memory bound (the watch's
    // and the job's) is the cap beside them, its job ends it with the editor from now on, and its
    // memory is watched (Watch).
    void SetFileBytes(SIZE_T bytes);
    SIZE_T FileBytes() const { return (SIZE_T)m_nFileBytes; }
    SIZE_T MemoryBound() const { return kDecoderMemoryCap + FileBytes(); }
    // The decoder is given work on its file (an open, a stream): its memory is watched until
    // Unwatch.
    void Watch();
    // The decoder has no more work than the commands up to the count of command bytes written
    // given (the last a halt or a close, or none after an answer it gave): its memory is watched
    // until it has read them, and it is idle then.
    void Unwatch(LONG64 commandsWritten);
    // Whether its memory is watched: it works on a file, and runs.
    bool Watched();
    // Ends the process when its memory is past the bound; whether it did.
    bool EndPastCap();
    // Whether its job bounds its memory, as the system reads the limit back: the memory need not
    // be watched.
    bool JobBoundsMemory() const { return m_bJobBoundsMemory; }
    // The file's handle in the process, null when it cannot be given.
    HANDLE GiveFile(HANDLE file) const;
    // How long since the process was started.
    DWORD Age() const { return GetTickCount() - m_nStartTick; }
    // The eVoxDecoderLimit bits it runs under, as the system reads them back.
    int Limits() const;

private:
    cDecoderProcess() {}

    HANDLE m_hProcess = nullptr;
    HANDLE m_hJob = nullptr;
    HANDLE m_hJobPort = nullptr;  // the job's reports, null where the system gives none
    DWORD m_nJobFlags = 0;
    HANDLE m_hLifeline = nullptr;  // the end of the pipe the process waits on
    HANDLE m_hSection = nullptr;
    cDecoderSection* m_lpSection = nullptr;
    HANDLE m_hWakeDecoder = nullptr;
    HANDLE m_hWakeClient = nullptr;
    HANDLE m_hWatch = nullptr;  // the watcher's, not owned
    volatile LONG m_nFailure = 0;
    bool m_bPassedMemoryLimit = false;  // read on the client's thread alone
    enum { kWatchNone, kWatching, kWatchEnding };
    volatile LONG m_nWatch = kWatchNone;
    volatile LONG64 m_nUnwatchAt = 0;  // the count of command bytes read that ends kWatchEnding
    volatile LONG64 m_nFileBytes = 0;
    DWORD m_nStartTick = 0;
    bool m_bJobAtStart = false;  // the creation put it in its job
    bool m_bJobBoundsMemory = false;
};

// The decoder's program beside the module this code is in, in path (size characters); false
// when it does not fit.
bool DecoderProgram(wchar_t* path, DWORD size);
