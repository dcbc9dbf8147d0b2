// cDecoderProcess: one decoder process (VoxDecoder.exe, found beside Vox.dll) with the section
// and wake events it shares with Vox.dll. It runs in the player's job, which ends it with the
// editor however the editor ends, and it watches the editor's process itself as well.
#pragma once
#include <windows.h>

#include "sound/vox/DecoderProtocol.h"

// The decoder's memory cap beyond the bytes of the file it reads: the commit Vox.dll lets a
// decoder process reach (Wine reports the memory a process has written to) before it ends it.
// What a legitimate file needs stays far below: the tables the header budget admits, a comment
// of tens of megabytes held twice while it is read, and the decoder's blocks.
const SIZE_T kDecoderMemoryCap = (SIZE_T)256 << 20;

class cDecoderProcess {
public:
    // Starts a decoder process in job (null: none); null when it cannot be started. Slow under
    // Wine (a good part of a second): the player's keeper thread calls it.
    static cDecoderProcess* Start(HANDLE job);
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
    bool Ended() const { return WaitForSingleObject(m_hProcess, 0) == WAIT_OBJECT_0; }

    // Ends the process for the reason given (an eVoxFailure); the first reason stays.
    void End(int failure);
    // The reason it was ended for, kVoxDecoderCrashed when it ended by itself, kVoxNoFailure
    // while it runs.
    int Failure() const;
    // The commit of the process, 0 when it cannot be read.
    SIZE_T Memory() const;
    // The file the process reads next has bytes more: the cap is raised by them.
    void SetFileBytes(SIZE_T bytes) { InterlockedExchange64(&m_nFileBytes, (LONG64)bytes); }
    SIZE_T FileBytes() const { return (SIZE_T)m_nFileBytes; }
    // Ends the process when its memory is past the cap; whether it did.
    bool EndPastCap();
    // The file's handle in the process, null when it cannot be given.
    HANDLE GiveFile(HANDLE file) const;
    // How long since the process was started.
    DWORD Age() const { return GetTickCount() - m_nStartTick; }

private:
    cDecoderProcess() {}

    HANDLE m_hProcess = nullptr;
    HANDLE m_hSection = nullptr;
    cDecoderSection* m_lpSection = nullptr;
    HANDLE m_hWakeDecoder = nullptr;
    HANDLE m_hWakeClient = nullptr;
    volatile LONG m_nFailure = 0;
    volatile LONG64 m_nFileBytes = 0;
    DWORD m_nStartTick = 0;
};
