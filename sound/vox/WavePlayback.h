// cWavePlayback: one play of a sound on the wave output device. A thread of its own keeps a few
// blocks queued with the samples the decoder client reads, holding the playback's lock while it
// uses the client (and not while it sleeps on the decoder or the device). A stop takes the lock
// and returns: the client, owner and failure are the caller's again at once, whenever the
// thread next wakes; the thread then sees the stop, closes the device by itself (which Wine may
// take a good part of a second over) and frees the playback.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include "sound/VoxPlayer.h"

class cDecoderClient;

class cWavePlayback {
public:
    // Opens the device for the client's format, starts the client's stream with repeats and
    // plays it; null when the device, the stream or the thread cannot be had, *why then saying
    // which (an eVoxFailure). A failure that ends the sound is stored in *failure and reported
    // to FailureReport with owner.
    static cWavePlayback* Start(cDecoderClient* client, int repeats, cVoxPlayer* owner, volatile LONG* failure,
                                int* why);
    cWavePlayback(const cWavePlayback&) = delete;
    cWavePlayback& operator=(const cWavePlayback&) = delete;

    // Whether the sound plays: until it has ended by itself or was stopped.
    bool IsPlaying() const { return m_bPlaying != 0; }
    // Ends the play; the thread no longer uses the client, owner or failure once it returns
    // (it waits on no decode and no wake of the thread). The playback is not to be used after.
    void Stop();
    // The thread's work.
    void Run();

private:
    static const int kBlockCount = 4;

    cWavePlayback() { InitializeCriticalSection(&m_Lock); }
    ~cWavePlayback();
    void Drop();
    // Fills block with the next samples of the stream; the frames put in, 0 at its end, -1
    // when the play is being stopped.
    int FillBlock(int block);
    void CloseDevice();

    cDecoderClient* m_lpClient = nullptr;
    cVoxPlayer* m_lpOwner = nullptr;
    volatile LONG* m_lpFailure = nullptr;
    int m_nChannels = 0;
    HWAVEOUT m_hWave = nullptr;
    HANDLE m_hDone = nullptr;  // set by the device as blocks come back
    HANDLE m_hStop = nullptr;
    CRITICAL_SECTION m_Lock;  // held while the thread uses the client, owner and failure
    bool m_bLetGo = false;    // under m_Lock: the stop has taken them back
    WAVEHDR m_Blocks[kBlockCount] = {};
    std::vector<short> m_BlockData[kBlockCount];
    bool m_bQueued[kBlockCount] = {};
    int m_nBlockFrames = 0;
    volatile LONG m_bPlaying = 0;
    volatile LONG m_nHolders = 2;  // the player and the thread
};

// The format of 16-bit samples of the channels at the rate.
WAVEFORMATEX PcmFormat(int channels, int rate);

// The function the library reports a sound's failure to (VoxSetFailureReport), null for none.
extern VoxFailureReport volatile FailureReport;
