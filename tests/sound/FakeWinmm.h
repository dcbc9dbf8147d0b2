// A recording stand-in for the multimedia calls: a MIDI stream that keeps the buffers handed
// to it in a queue and plays them on request (posting the position callback of a buffer's
// last record to the player's thread, as the real stream does), and MCI devices that open,
// play and close on paper. Every call is written to a log that tests compare.
#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "sound/Winmm.h"

// One stream record as a test reads it back.
struct cStreamRecord {
    uint32_t delta;
    uint32_t event;
    std::vector<uint8_t> params;  // long messages only
};

class cFakeWinmm : public cWinmm {
public:
    cFakeWinmm();   // installs itself
    ~cFakeWinmm();  // restores the previous seam

    // The calls so far, each "name" or "name arg", joined by spaces; and their number.
    std::string Log() const;
    size_t CallCount() const;
    void ClearLog();
    // Waits up to timeoutMs for at least count calls; false when they did not come.
    bool WaitForCalls(size_t count, DWORD timeoutMs = 5000) const;

    // The records of each buffer handed out, in order.
    std::vector<std::vector<cStreamRecord>> Outs() const;
    // Plays the oldest queued buffer to its end: the buffer comes back (done) and the
    // position callback of its last callback record is posted. With callbackFirst the
    // callback is posted while the buffer is still queued, and the buffer comes back with
    // MM_MOM_DONE afterwards. False when no buffer is queued.
    bool PlayNextBuffer(bool callbackFirst = false);
    // Plays the oldest queued buffer to its end but keeps back its position callback and
    // return, as messages that the player's thread has not taken yet; DeliverHeld posts them.
    // False when no buffer is queued.
    bool HoldNextBuffer();
    void DeliverHeld();
    size_t QueuedCount() const;
    DWORD CallbackThread() const { return m_dwCallbackThread; }

    // Results the fake gives.
    UINT m_nMidiDevices = 1;
    UINT m_nWaveDevices = 1;
    MMRESULT m_OpenResult = MMSYSERR_NOERROR;
    MMRESULT m_RestartResult = MMSYSERR_NOERROR;
    MCIERROR m_MciOpenError = 0;
    MCIERROR m_MciPlayError = 0;
    MCIERROR m_MciStopError = 0;
    // MCI devices open now, by id.
    std::vector<MCIDEVICEID> OpenDevices() const;

    UINT MidiOutDevices() override { return m_nMidiDevices; }
    UINT WaveOutDevices() override { return m_nWaveDevices; }
    MMRESULT StreamOpen(HMIDISTRM* stream, UINT* device, DWORD_PTR callback, DWORD_PTR instance,
                        DWORD flags) override;
    MMRESULT StreamProperty(HMIDISTRM stream, LPBYTE data, DWORD property) override;
    MMRESULT PrepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size) override;
    MMRESULT UnprepareHeader(HMIDISTRM stream, MIDIHDR* header, UINT size) override;
    MMRESULT StreamOut(HMIDISTRM stream, MIDIHDR* header, UINT size) override;
    MMRESULT StreamRestart(HMIDISTRM stream) override;
    MMRESULT StreamPause(HMIDISTRM stream) override;
    MMRESULT StreamStop(HMIDISTRM stream) override;
    MMRESULT OutReset(HMIDISTRM stream) override;
    MMRESULT StreamClose(HMIDISTRM stream) override;
    MCIERROR MciCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR params) override;
    void ErrorText(DWORD code, char* text, UINT size) override;

private:
    void Record(const std::string& call);
    // A call that is only written down.
    MMRESULT Simple(const char* call, MMRESULT result);
    // Takes the oldest queued buffer off the queue with its offset at the last record that
    // asks for a callback, returned (done) unless stillQueued; null when none is queued.
    MIDIHDR* EndOldest(bool stillQueued);

    cWinmm* m_lpPrevious;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Calls;
    std::deque<MIDIHDR*> m_Queue;
    std::vector<std::vector<cStreamRecord>> m_Outs;
    DWORD m_dwCallbackThread = 0;
    MIDIHDR* m_lpHeld = nullptr;
    std::vector<MCIDEVICEID> m_Devices;
    MCIDEVICEID m_NextDevice = 1;
};

// The records of a buffer of stream records.
std::vector<cStreamRecord> ParseRecords(const uint8_t* data, uint32_t size);
