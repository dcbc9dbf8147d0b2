// How long Vox.dll waits for its decoder process. Each wait has a fixed deadline, whatever the
// decoder does meanwhile: one that crashes is seen at once, one that hangs, works without
// answering or is given too little of the processor is given up at the deadline.
#pragma once
#include <windows.h>

// How long a preview holds its caller, the editor's window (a preview's Load runs on its thread):
// the take of a decoder process (a wait for its start, or for the commands it has not read) and
// the open of the file together. The legitimate files heaviest to open (a comment of 16 MB, a
// chain of 256 stereo links) took up to 2 s with every core busy; a file whose open takes a
// healthy decoder longer is not a preview to freeze the editor for.
const DWORD kDecoderOpenCapMs = 4000;
// How long a decoder process may take from its creation to read commands: a start is the
// machine's doing (Wine takes 0.2 to 2 s over it, more on a busy machine), not the file's. A
// preview waits for it within its cap and leaves one still starting for the next preview; one
// that has not read commands by this time is ended and made anew, as one that ended in its start
// is.
const DWORD kDecoderStartMs = 10000;
// How long a new open waits for the decoder to read the commands sent before it (the stop of a
// stream, the close of a file): a healthy decoder reads each within a packet's decode. One still
// at work after this is given up and a fresh one taken, so that the open does not wait behind
// what the editor no longer listens to.
const DWORD kDecoderBusyMs = 250;
// How long the next record of a stream may take, on the thread that reads it (the playback's,
// not the editor's window). The decoder sends a record every 50 ms of decoding, and the heaviest
// single answer of a stream (the start of a link's decoder at the bounds of the header budget)
// costs no more than the open of the file did within its cap, so that a busy machine's healthy
// decoder answers long before this. A sound that waited this long has long fallen silent.
const DWORD kDecoderAnswerCapMs = 30000;

// Shortens the deadline of a stream's answers for the waits that start after it (the tests give a
// decoder that hangs up sooner): ms below kDecoderAnswerCapMs, 0 for the cap itself.
void ShortenDecoderAnswerCap(DWORD ms);
// The deadline of a stream's answer, as shortened.
DWORD DecoderAnswerCapMs();

// The deadline of a wait: ms from its making, on the tick count.
class cDeadline {
public:
    explicit cDeadline(DWORD ms) : m_nStart(GetTickCount()), m_nMs(ms) {}
    // Milliseconds left, 0 once it has passed.
    DWORD Left() const
    {
        const DWORD elapsed = GetTickCount() - m_nStart;
        return elapsed < m_nMs ? m_nMs - elapsed : 0;
    }
    bool Passed() const { return Left() == 0; }

private:
    DWORD m_nStart;
    DWORD m_nMs;
};
