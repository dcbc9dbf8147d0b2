// cOggPlayer: the player object of Vox.dll. The file is decoded in a decoder process of its own
// (DecoderClient.h) and played on the wave output device by a playback of its own
// (WavePlayback.h). Nothing here waits on a decode beyond the protocol's time limit, and Stop
// and Unload wait on none at all.
#pragma once
#include <windows.h>

#include "sound/VoxPlayer.h"
#include "sound/vox/DecoderClient.h"

class cWavePlayback;

class cOggPlayer final : public cVoxPlayer {
public:
    cOggPlayer() {}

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
    // The eVoxFailure of the last Play when it started nothing, kVoxNoFailure when it started.
    int PlayFailure() const { return m_nPlayFailure; }
    // Whether the player's decoder process reads commands, ready for the next file.
    bool DecoderReady() const { return m_Decoder.Ready(); }
    // The limits of that process (eVoxDecoderLimit), -1 while there is none.
    int DecoderLimits() const { return m_Decoder.Limits(); }

private:
    ~cOggPlayer();
    void Close();
    void StopPlayback();

    cDecoderClient m_Decoder;
    cWavePlayback* m_lpPlayback = nullptr;
    int m_nLoop = 0;
    bool m_bStreamStarted = false;  // Decode's stream, since the last open
    volatile LONG m_nFailure = kVoxNoFailure;
    int m_nPlayFailure = kVoxNoFailure;
};
