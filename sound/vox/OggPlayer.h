// cOggPlayer: the player object of Vox.dll. The file is decoded in a decoder process of its own
// (DecoderClient.h); the player plays the samples that come back on the wave output device
// from a thread of its own that keeps a few blocks queued. Nothing here waits on a decode
// beyond the protocol's time limit, and Stop and Unload wait on none at all.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include "sound/VoxPlayer.h"
#include "sound/vox/DecoderClient.h"

class cOggPlayer final : public cVoxPlayer {
public:
    cOggPlayer();

    unsigned char Load(const char* path) override;
    void Play() override;
    void Stop() override;
    void Unload() override;
    void SetLoop(int count) override;
    unsigned char Open(const char* path) override;
    void GetInfo(int* channels, int* rate, unsigned* frames) override;
    int Decode(short* samples, int frames) override;
    int IsPlaying() override;
    void Release() override;

    // The eVoxFailure of the last Load or Open, or of the failure that ended its sound since.
    int Failure() const { return m_nFailure; }

private:
    static const int kBlockCount = 4;

    ~cOggPlayer();
    void Close();
    void CloseDevice();
    static unsigned __stdcall ThreadProc(void* player);
    void Run();
    // Fills block with the next samples of the stream; the frames put in, 0 at its end, -1
    // when the player is being stopped.
    int FillBlock(int block);

    cDecoderClient m_Decoder;
    int m_nLoop = 0;
    bool m_bStreamStarted = false;  // Decode's stream, since the last open
    volatile LONG m_nFailure = kVoxNoFailure;

    HWAVEOUT m_hWave = nullptr;
    HANDLE m_hDone = nullptr;  // set by the device as blocks come back
    HANDLE m_hStop = nullptr;
    HANDLE m_hThread = nullptr;
    WAVEHDR m_Blocks[kBlockCount];
    std::vector<short> m_BlockData[kBlockCount];
    bool m_bQueued[kBlockCount] = {};
    int m_nBlockFrames = 0;
    volatile LONG m_bPlaying = 0;
};

// The function the library reports a sound's failure to (VoxSetFailureReport), null for none.
extern VoxFailureReport FailureReport;
