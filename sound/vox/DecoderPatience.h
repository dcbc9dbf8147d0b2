// cDecoderPatience: how long Vox.dll waits for one answer of a decoder process. The decoder
// steps a progress counter with its work (DecoderProtocol.h): a wait fails when the counter has
// not moved for kDecoderAnswerMs (the decoder hangs), or when the answer has not come within the
// cap however it moves (the decoder goes round without end). A healthy decoder that a busy
// machine gives little of the processor moves it now and then, and is waited for.
#pragma once
#include <windows.h>

// How long a decoder process may make no progress while an answer is awaited: the format of a
// file after its open, the next record of a stream while one is read, a command it has not read.
const DWORD kDecoderAnswerMs = 2000;
// How long one answer may take however the decoder progresses. Whatever a file holds, an answer
// takes a healthy decoder well within kDecoderAnswerMs on a machine that is not busy (the header
// budget and the window bound an open's work; a record goes out every 50 ms of decoding), so one
// given a fifteenth of its share of the processor still answers within this. A decoder that
// works on and on without answering goes round in a loop of its own, and a sound that waited
// this long for its next record has long fallen silent.
const DWORD kDecoderAnswerCapMs = 30000;
// How long the answer to an open may take, however the decoder progresses. The editor's window
// waits for it (a preview's Load runs on its thread): a file that makes a healthy decoder work
// that long (a chain of links far apart, whose lengths the decoder learns by searching the file
// over and over) fails rather than freezing the editor. The legitimate files heaviest to open (a
// comment of 16 MB, a chain of 256 stereo links) took up to 2 s with every core busy.
const DWORD kDecoderOpenCapMs = 4000;
// How often a waiting client reads the progress: a step is seen within this of being made.
const DWORD kDecoderProgressPollMs = 100;

// Shortens the cap of the waits that start after it (the tests' decoders that go round without
// end are given up sooner): ms below kDecoderAnswerCapMs, 0 for the cap itself.
void ShortenDecoderAnswerCap(DWORD ms);

class cDecoderPatience {
public:
    enum eVerdict {
        kWaiting,    // the answer may still come
        kHung,       // no progress within the limit, or no answer within the cap
        kMalformed,  // the counter went back or out of its range
    };

    // Starts a wait at now (a tick count), the decoder's counter reading progress, the answer due
    // within capMs (or the shortened cap, when that is shorter).
    void Start(DWORD now, LONG64 progress, DWORD capMs = kDecoderAnswerCapMs);
    // The wait at now, the counter reading progress.
    eVerdict Judge(DWORD now, LONG64 progress);
    // How long to sleep at now, after Judge said kWaiting, before judging again.
    DWORD SleepMs(DWORD now) const;

private:
    DWORD m_nStart = 0;
    DWORD m_nMovedAt = 0;  // when the counter was last seen to move
    DWORD m_nCapMs = kDecoderAnswerCapMs;
    LONG64 m_nProgress = 0;
    bool m_bBroken = false;
};
