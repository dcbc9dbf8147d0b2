// cOggDecoder: the decode core of the decoder process (and of the benchmark's in-process
// baseline). It reads an Ogg Vorbis file into memory, opens it with libvorbis's vorbisfile behind
// the header budget, and decodes 16-bit interleaved samples of at most two channels (more are
// mixed down), starting the file again while repeats remain.
#pragma once
#include <windows.h>

#include <vector>

struct OggVorbis_File;

class cOggDecoder {
public:
    cOggDecoder() {}
    ~cOggDecoder() { Close(); }
    cOggDecoder(const cOggDecoder&) = delete;
    cOggDecoder& operator=(const cOggDecoder&) = delete;

    // Opens the file at path, or an open file handle (read access, at the file's start; the
    // file is read whole, so the caller may close it); false when it is not Ogg Vorbis a
    // preview plays.
    bool Open(const char* path);
    bool OpenFile(HANDLE file);
    void Close();
    bool IsOpen() const { return m_lpDecoder != nullptr; }

    // The sound as the device gets it: 1 or 2 channels, the rate, the length in frames.
    int Channels() const { return m_nChannels; }
    int Rate() const { return m_nRate; }
    unsigned Frames() const { return m_nFrames; }

    // Goes back to the start, with repeats plays after the first (kVoxLoopEndless: endless);
    // false when the decoder failed or cannot go back.
    bool Rewind(int repeats);
    // Decodes up to frames sample frames from where the last call stopped, starting the file
    // again while repeats remain; the frames decoded, 0 at the end.
    int Decode(short* samples, int frames);
    // Whether the decoder failed on the way (a link whose decoder did not start): the sound
    // ended there and the decoder is not asked again until the next open.
    bool Failed() const { return m_bFailed; }

    // The file in memory as the decoder reads it.
    struct cMemory {
        const unsigned char* m_lpBytes;
        size_t m_nSize;
        size_t m_nAt;
    };

private:
    bool OpenMemory();
    // One read of the decoder: up to frames frames of the current pass, 0 at its end.
    int ReadFrames(short* samples, int frames);

    std::vector<unsigned char> m_File;
    cMemory m_Memory = {};
    OggVorbis_File* m_lpDecoder = nullptr;
    int m_nFileChannels = 0;
    int m_nChannels = 0;
    int m_nRate = 0;
    unsigned m_nFrames = 0;
    int m_nRepeatsLeft = 0;
    unsigned m_nPassFrames = 0;  // decoded since the file last started
    bool m_bFailed = false;
};
