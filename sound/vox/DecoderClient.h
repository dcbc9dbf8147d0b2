// cDecoderClient: Vox.dll's side of the conversation with a decoder process. It opens a file
// there, starts and stops the stream of its samples and reads them. Every wait has a deadline
// (DecoderPatience.h): a process that ends, does not answer by the deadline, goes past its memory
// cap or sends what the protocol does not allow is given up (ended, and a fresh one made) and the
// open or the stream fails with the reason.
#pragma once
#include <windows.h>

#include "sound/vox/DecoderHost.h"
#include "sound/vox/DecoderPatience.h"

class cDecoderClient {
public:
    cDecoderClient() {}
    cDecoderClient(const cDecoderClient&) = delete;
    cDecoderClient& operator=(const cDecoderClient&) = delete;

    // Opens the file in a decoder process, the take of the process and the answer together within
    // kDecoderOpenCapMs; false when it is not a sound the decoder plays or no process read it,
    // Failure() saying which.
    bool Open(const char* path);
    // The decoder closes the file (it lets go of it once it reads the command); returns at once.
    void Close();
    bool IsOpen() const { return m_bOpen; }
    int Channels() const { return m_nChannels; }
    int Rate() const { return m_nRate; }
    unsigned Frames() const { return m_nFrames; }

    // Starts the sound from its start, with repeats plays after the first; returns at once.
    // False when no file is open or its decoder failed on the way before.
    bool Start(int repeats);
    // The stream stops; returns at once. What it sent and was not read is dropped.
    void Halt();
    // Copies up to frames frames of the stream into samples, waiting for them: the frames
    // copied, 0 at the stream's end (or when none runs), -1 when stop was set before any came.
    // A caller on another thread holds lock around the call: it is let go while the call sleeps,
    // and once stop is set the call touches nothing more after taking it again, so that the
    // thread that set stop may take the lock and use the client at once.
    int Read(short* samples, int frames, HANDLE stop, CRITICAL_SECTION* lock = nullptr);
    // Whether the last stream ended because the decoder failed on the way (the file's fault,
    // Failure() saying what it was).
    bool DecoderFailed() const { return m_bDecoderFailed; }
    // The eVoxFailure of the last open, or of the stream when it ended by a failure.
    int Failure() const { return m_nFailure; }
    // Whether a decoder process reads commands, ready for the next open. One that ended in its
    // start or has not started within kDecoderStartMs is given up for a fresh one, as an open
    // gives it up.
    bool Ready();
    // The eVoxDecoderLimit bits of that process, -1 while there is none.
    int Limits() const { return m_Host.Limits(); }

private:
    enum eNext { kNextNone, kNextRecord, kNextBroken };
    enum eWait { kWaitMore, kWaitStopped, kWaitFailed };
    enum eStart { kStarted, kStartOtherBuild, kStartFailed, kStartLate };

    // A process that reads commands for the open, by the deadline: the last file's when it is
    // whole and idle, else a fresh one, taken again while a start fails. False, Failure() saying
    // why, when none reads commands by then.
    bool Take(const cDeadline& deadline);
    // Waits by the deadline until the process reads commands, marks the section as another build
    // does, ends or has been starting kDecoderStartMs.
    static eStart AwaitStart(cDecoderProcess* process, const cDeadline& deadline);
    // Whether the process has read every command sent to it, waiting for that until the oldest
    // it has not read is kDecoderBusyMs old (or the deadline).
    bool ReadAllSent(const cDeadline& deadline);
    // The process, which reads commands, is the client's from now on.
    void Attach(cDecoderProcess* process);
    // Gives the process up for a fresh one.
    void Drop();
    // Ends the process for the reason given and forgets the open file.
    void Fail(int failure);
    bool Send(uint32_t type, uint32_t serial, uint32_t value, const void* payload, uint32_t bytes);
    // The next record's header, checked against the protocol; its payload is published with it.
    eNext Next(cDecoderMessage* message, uint32_t* payload);
    // Publishes what was read and waits for more, for the process's end, for stop or until the
    // deadline (then the process failed to answer).
    eWait Wait(HANDLE stop, const cDeadline& deadline, CRITICAL_SECTION* lock);
    void SkipRecordLeft();
    // Counts bytes of records of earlier serials passed over since the command was sent;
    // false, the process given up, when they are more than the decoder may have left or the
    // deadline has passed.
    bool PassedStale(uint64_t bytes, uint64_t* stale, const cDeadline& deadline);

    cDecoderHost m_Host;
    cDecoderProcess* m_lpProcess = nullptr;
    cRingWriter m_Commands{nullptr, 1, nullptr, nullptr};
    cRingReader m_Records{nullptr, 1, nullptr, nullptr};
    uint32_t m_nSerial = 0;  // of the last open or stream
    DWORD m_nUnreadSince = 0;  // when the oldest command the process has not read went out
    uint32_t m_nOpen = 0;
    uint32_t m_nStream = 0;
    bool m_bOpen = false;
    bool m_bStreaming = false;
    bool m_bDecoderFailed = false;
    uint32_t m_nRecordLeft = 0;  // frames of the current record not yet read
    uint64_t m_nStaleBytes = 0;  // of records of earlier serials since the stream's start
    int m_nRingChannels = 0;     // of the records in the ring: the last format's
    int m_nChannels = 0;
    int m_nRate = 0;
    unsigned m_nFrames = 0;
    int m_nFailure = 0;
};
