// cOggDecoder: the decode core of the decoder process (and of the benchmark's in-process
// baseline). It reads an Ogg Vorbis file as it decodes it (cFileSource), opens it with
// libvorbis's vorbisfile behind the header budget, and decodes 16-bit interleaved samples in the
// format of the first link: at most two channels (more are mixed down), and the links of a chain
// that differ in rate or channels converted to it (SoundConverter.h). It starts the file again
// while repeats remain.
#pragma once
#include <windows.h>

#include <memory>

#include "sound/vox/FileSource.h"

struct OggVorbis_File;
class cRateConverter;

class cOggDecoder {
public:
    cOggDecoder();
    ~cOggDecoder();
    cOggDecoder(const cOggDecoder&) = delete;
    cOggDecoder& operator=(const cOggDecoder&) = delete;

    // Opens the file at path, or an open file handle (read access; the decoder reads through a
    // handle of its own, so the caller may close its); false when it is not Ogg Vorbis a preview
    // plays, Refusal() saying why.
    bool Open(const char* path);
    bool OpenFile(HANDLE file);
    void Close();
    bool IsOpen() const { return m_lpDecoder != nullptr; }
    // Calls hook(context) at each read of the file (cFileSource::SetReadHook).
    void SetReadHook(bool (*hook)(void*), void* context) { m_Source.SetReadHook(hook, context); }
    // The eVoxFailure (sound/VoxPlayer.h) of the last failed open: what the file was found to be.
    int Refusal() const { return m_nRefusal; }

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
    // Whether the decoder failed on the way (a read of the file that failed, a link whose decoder
    // did not start): the sound ended there and the decoder is not asked again until the next
    // open. Failure() says why (an eVoxFailure).
    bool Failed() const { return m_bFailed; }
    int Failure() const { return m_nFailure; }

private:
    // Opens the source's file; the eVoxFailure that refuses it, kVoxNoFailure when it opened.
    int OpenDecoder();
    // The decoder failed on the way, for the reason given unless one was given before.
    void Fail(int failure);
    // Why the decoder's call failed or found the end: a read that failed, or else what is given.
    int FailureOf(int otherwise) const;
    // Why the first link's headers were refused, from the budget and the file's beginning.
    int FirstLinkRefusal(int budgetRefusal) const;
    // Whether every link plays in the first link's format; the frame count it then has.
    int CheckLinks(unsigned long long* frames);
    // Starts the sound anew from its start.
    bool StartPass();
    // One read of the decoder: up to frames frames of the current pass, 0 at its end.
    int ReadFrames(short* samples, int frames);
    int ReadConverted(short* samples, int frames);
    // Up to frames frames of the decoder in the device's channels, into m_Mixed; the link's rate.
    long ReadMixed(int frames, long* rate);
    // The link of the converter's pass: starts one at the rate of the frames waiting; converts
    // frames waiting into up to room frames of samples; brings the link towards its end (and
    // closes it once there). The frames given.
    bool StartLink();
    unsigned FeedLink(short* samples, unsigned room);
    unsigned FinishLink(short* samples, unsigned room);
    // Converts up to *frames frames of in into up to room frames of samples, the first
    // m_nDiscard given dropped; the frames given.
    unsigned Convert(const float* in, unsigned* frames, short* samples, unsigned room);

    cFileSource m_Source;
    OggVorbis_File* m_lpDecoder = nullptr;
    std::unique_ptr<cRateConverter> m_lpConverter;  // when a link's rate differs from the first's
    std::unique_ptr<float[]> m_Mixed;               // decoded frames in the device's channels
    std::unique_ptr<float[]> m_Converted;           // the converter's output
    std::unique_ptr<float[]> m_Mirrored;            // a link's frames mirrored past its ends
    std::unique_ptr<float[]> m_Tail;                // the last frames of the converter's link
    int m_nRefusal = 0;
    int m_nChannels = 0;
    int m_nRate = 0;
    unsigned m_nFrames = 0;
    int m_nRepeatsLeft = 0;
    unsigned m_nPassFrames = 0;  // decoded since the file last started
    // The converter's pass: frames of m_Mixed not yet taken (from m_nMixedAt, of m_nMixedRate),
    // whether the decoder has given its last, and the link being converted (its rate, 0 for
    // none; its frames in and out; its last frames; frames mirrored past its end; output
    // frames still to drop, before its first frame).
    unsigned m_nMixedLeft = 0;
    unsigned m_nMixedAt = 0;
    long m_nMixedRate = 0;
    bool m_bInputEnded = false;
    long m_nLinkRate = 0;
    unsigned long long m_nLinkIn = 0;
    unsigned long long m_nLinkOut = 0;
    unsigned m_nTail = 0;
    unsigned m_nMirroredOut = 0;
    unsigned m_nDiscard = 0;
    bool m_bFailed = false;
    int m_nFailure = 0;
};
