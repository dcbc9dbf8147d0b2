// cOggPlayer: the player object of Vox.dll. It decodes an Ogg Vorbis file held in memory with
// libvorbis and plays it on the wave output device from a thread of its own that keeps a few
// blocks of decoded samples queued, starting the file again for each repeat.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include "sound/VoxPlayer.h"

struct OggVorbis_File;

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

    // The file in memory as the decoder reads it.
    struct cMemory {
        const unsigned char* m_lpBytes;
        size_t m_nSize;
        size_t m_nAt;
    };

private:
    static const int kBlockCount = 4;

    ~cOggPlayer();
    void Close();
    void CloseDevice();
    static unsigned __stdcall ThreadProc(void* player);
    void Run();
    // Decodes the next block's worth of frames into block, starting the file again while
    // repeats remain; the frames put in.
    int FillBlock(int block);
    // Decodes up to frames sample frames as the device takes them; 0 at the end.
    int ReadFrames(short* samples, int frames);

    std::vector<unsigned char> m_File;
    cMemory m_Memory = {};
    OggVorbis_File* m_lpDecoder = nullptr;
    int m_nFileChannels = 0;
    int m_nChannels = 0;  // as the device gets them: the file's, at most 2
    int m_nRate = 0;
    unsigned m_nFrames = 0;
    int m_nLoop = 0;
    // Repeats still to play, and the frames decoded since the file last started.
    int m_nRepeatsLeft = 0;
    unsigned m_nPassFrames = 0;
    bool m_bDecoderEnded = false;
    bool m_bDecoderFailed = false;  // until the next Open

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
