// cOggPlayer: the player object of Vox.dll. The file is decoded in a decoder process of its own
// (DecoderClient.h) and played on the wave output device by a playback of its own
// (WavePlayback.h). Nothing here waits on a decode beyond the protocol's deadlines, and Stop
// and Unload wait on none at all. A Stop lets go of the file (the editor stops a preview and
// loads the next file only at the next preview) and keeps its format: a Play or a Decode after it
// opens the file again, by the full path it was loaded by.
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
    // Whether the player's decoder process reads commands, ready for the next file (one that
    // failed its start is given up for a fresh one, as the next file would give it up).
    bool DecoderReady() { return m_Decoder.Ready(); }
    // The limits of that process (eVoxDecoderLimit), -1 while there is none.
    int DecoderLimits() const { return m_Decoder.Limits(); }

private:
    ~cOggPlayer();
    void Close();
    void StopPlayback();
    // Opens the file in the decoder; its full path and format are kept for a later Play or Decode
    // when the path fits (else none is kept).
    bool OpenKept(const char* path);
    // Opens again what a Stop let go of; false when that fails.
    bool Reopen();

    cDecoderClient m_Decoder;
    cWavePlayback* m_lpPlayback = nullptr;
    int m_nLoop = 0;
    bool m_bStreamStarted = false;  // Decode's stream, since the last open
    char m_szPath[MAX_PATH * 2] = {};  // the full path of the file loaded or opened last, "" for none
    bool m_bLetGo = false;          // a Stop closed it: a Play or Decode opens it again
    // The format of the file loaded or opened last, kept while a Stop has let go of it.
    int m_nChannels = 0;
    int m_nRate = 0;
    unsigned m_nFrames = 0;
    volatile LONG m_nFailure = kVoxNoFailure;
    int m_nPlayFailure = kVoxNoFailure;
};
