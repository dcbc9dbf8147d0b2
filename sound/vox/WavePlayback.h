// cWavePlayback: one play of a sound on the wave output device. A thread of its own keeps a few
// blocks queued with the samples the decoder client reads. A stop returns as soon as the thread
// has let go of the client: the thread then closes the device by itself (which Wine may take a
// good part of a second over) and frees the playback.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include "sound/VoxPlayer.h"

class cDecoderClient;

class cWavePlayback {
public:
    // Opens the device for the client's format, starts the client's stream with repeats and
    // plays it; null when the device, the stream or the thread cannot be had. A failure that
    // ends the sound is stored in *failure and reported to FailureReport with owner.
    static cWavePlayback* Start(cDecoderClient* client, int repeats, cVoxPlayer* owner, volatile LONG* failure);
    cWavePlayback(const cWavePlayback&) = delete;
    cWavePlayback& operator=(const cWavePlayback&) = delete;

    // Whether the sound plays: until it has ended by itself or was stopped.
    bool IsPlaying() const { return m_bPlaying != 0; }
    // Ends the play; returns once the thread no longer uses the client, owner or failure. The
    // playback is not to be used after.
    void Stop();
    // The thread's work.
    void Run();

private:
    static const int kBlockCount = 4;

    cWavePlayback() {}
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
    HANDLE m_hLeft = nullptr;  // set once the thread no longer uses the client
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
