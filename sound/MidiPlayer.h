// cMidiPlayer: streams the image of a cMidiFile through a MIDI stream on the MIDI mapper.
// The image is turned into stream records piece by piece in two buffers, which the player's
// own thread refills when the stream reports that it reached the end of one. The GUI thread
// (play, stop, delete) and that thread share the player's state under one lock.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "sound/MidiFile.h"

// The event word of the record that ends the image: FF 2F 00 as a short message (event type
// 0), sent with a position callback.
const uint32_t kMidiEndMarker = 0x00002FFF;
const uint32_t kMidiEventCallback = 0x40000000;  // MEVT_F_CALLBACK
const uint32_t kMidiEventLong = 0x80000000;      // MEVT_F_LONG
const uint32_t kMidiEventTempo = 0x01000000;     // MEVT_TEMPO << 24

// The player's thread: it waits for the stream's messages and refills the buffers.
unsigned __stdcall MidiThreadProc(void* player);

class cMidiPlayer : public cMidiFile {
public:
    static const int kBufferCount = 2;
    static const uint32_t kBufferSize = 24000;

    // Reads the file; when it gave an image, opens the stream with the first buffer queued.
    explicit cMidiPlayer(const char* path);
    // Stops the stream, ends the thread and waits for it, then closes the stream.
    ~cMidiPlayer() override;

    // Starts (state 1) or resumes the stream; loop nonzero plays the piece again at its end.
    void Play(int loop);
    // pause 0: stops and rewinds (state 0); else pauses a playing stream (state 2).
    void Stop(int pause);

    // 1 when the file gave an image and the stream opened: only such a player sounds.
    int IsReady() const { return GetImage() && m_hStream; }
    int GetState() const;
    DWORD GetThreadId() const { return m_dwThreadId; }

    // The text of a stream error code for the log.
    static cStr ErrorText(DWORD code);

private:
    void Open();
    void EndThread();
    void PlayLocked(int loop);
    void StopLocked(int pause);
    void QueueBuffer();
    uint32_t FillBuffer(const uint8_t* events, MIDIHDR* header);
    // Each writes the record of one event (status at event, length bytes after it) at the
    // buffer's end and returns the image bytes the event takes after its delta time, or 0
    // when the record does not fit. PutMeta writes only tempo events: another meta event
    // returns its length and writes nothing.
    uint32_t PutShortMsg(MIDIHDR* header, uint32_t delta, const uint8_t* event, uint32_t length);
    uint32_t PutLongMsg(MIDIHDR* header, uint32_t delta, const uint8_t* event, uint32_t length);
    uint32_t PutMeta(MIDIHDR* header, uint32_t delta, const uint8_t* event, uint32_t length);
    uint32_t PutEndOfTrack(MIDIHDR* header, uint32_t delta);
    int PutRecord(MIDIHDR* header, uint32_t delta, uint32_t event, const uint8_t* params,
                  uint32_t paramLength);
    void LogFailure(const char* step, MMRESULT result) const;
    void OnPosition(MIDIHDR* header);
    void OnBufferDone();
    uint32_t ImageEnd() const { return GetImageSize(); }
    friend unsigned __stdcall MidiThreadProc(void* player);

    int m_nNextBuffer = 0;
    HMIDISTRM m_hStream = nullptr;
    MIDIHDR m_Headers[kBufferCount];
    std::vector<uint8_t> m_Buffers[kBufferCount];
    int m_bPrepared[kBufferCount] = {0, 0};
    uint32_t m_nReadOffset = kMidiImageHeaderSize;
    int m_nState = 0;
    HANDLE m_hThread = nullptr;
    DWORD m_dwThreadId = 0;
    int m_bLoop = 0;
    // The delta times of meta events that are not sent, owed to the next record.
    uint32_t m_nCarriedDelta = 0;
    // Offset of the last record written into the buffer being filled, -1 for none.
    int m_nLastRecord = -1;
    int m_bClosing = 0;
    mutable std::mutex m_Lock;
};
