// The MIDI stream player: buffers of stream records, the stream's position callbacks on the
// player's thread, play, loop, stop and pause.
#include "sound/MidiPlayer.h"

#include <process.h>

#include <cstring>

#include "base/Log.h"
#include "sound/SoundMessages.h"
#include "sound/Winmm.h"

namespace {
// The thread message that shows the player's thread has its queue; the thread ignores it.
const UINT kQueueProbe = 0x8000;
// How long the player waits for its thread to start or to end before giving up on it.
const DWORD kThreadWaitMs = 10000;
const uint32_t kRecordSize = 12;  // delta time, stream id, event word

void PutLE32(uint8_t* p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}
uint32_t LE32(const uint8_t* p)
{
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
}  // namespace

cMidiPlayer::cMidiPlayer(const char* path) : cMidiFile(path)
{
    memset(m_Headers, 0, sizeof(m_Headers));
    if (GetImage()) Open();
}

cMidiPlayer::~cMidiPlayer()
{
    if (!GetImage()) return;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_bClosing = 1;
        if (m_hStream) {
            MMRESULT r = Winmm().StreamStop(m_hStream);
            if (r) LogFailure("Stop", r);
            r = Winmm().OutReset(m_hStream);
            if (r) LogFailure("Reset", r);
        }
    }
    // The thread may be waiting for the lock with a callback of this player: it must be gone
    // before the buffers are.
    EndThread();
    if (!m_hStream) return;
    for (int i = 0; i < kBufferCount; i++) {
        if (!m_bPrepared[i]) continue;
        MMRESULT r = Winmm().UnprepareHeader(m_hStream, &m_Headers[i], sizeof(MIDIHDR));
        if (r) LogFailure("Unprepare", r);
        m_bPrepared[i] = 0;
    }
    MMRESULT r = Winmm().StreamClose(m_hStream);
    if (r) LogFailure("Close", r);
    m_hStream = nullptr;
}

cStr cMidiPlayer::ErrorText(DWORD code)
{
    char text[512];
    Winmm().ErrorText(code, text, sizeof(text));
    return cStr(text);
}

void cMidiPlayer::LogFailure(const char* step, MMRESULT result) const
{
    LogLine("Midi %s %s %s", GetName().GetStr(), step, ErrorText(result).GetStr());
}

int cMidiPlayer::GetState() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nState;
}

void cMidiPlayer::Open()
{
    for (int i = 0; i < kBufferCount; i++) {
        m_Buffers[i].assign(kBufferSize, 0);
        m_Headers[i].lpData = reinterpret_cast<LPSTR>(m_Buffers[i].data());
        m_Headers[i].dwBufferLength = kBufferSize;
        m_Headers[i].dwUser = (DWORD_PTR)i;
    }
    if (!Winmm().MidiOutDevices()) {
        LogLine("Midi %s Open %s", GetName().GetStr(), kNoOutputDeviceLogText);
        return;
    }
    unsigned id = 0;
    uintptr_t thread = _beginthreadex(nullptr, 0, MidiThreadProc, this, 0, &id);
    if (!thread) {
        LogLine("Midi %s Thread %lu", GetName().GetStr(), (unsigned long)GetLastError());
        return;
    }
    m_hThread = reinterpret_cast<HANDLE>(thread);
    m_dwThreadId = id;
    // The stream posts its callbacks to the thread: its queue must exist first.
    DWORD start = GetTickCount();
    while (!PostThreadMessageA(m_dwThreadId, kQueueProbe, 0, 0)) {
        if (GetTickCount() - start > kThreadWaitMs) {
            LogLine("Midi %s Thread %lu", GetName().GetStr(), (unsigned long)GetLastError());
            EndThread();
            return;
        }
        Sleep(1);
    }
    UINT device = MIDI_MAPPER;
    HMIDISTRM stream = nullptr;
    MMRESULT r = Winmm().StreamOpen(&stream, &device, m_dwThreadId, 0, CALLBACK_THREAD);
    if (r) {
        // No stream, nothing to play: the thread has nothing to wait for.
        LogFailure("Open", r);
        EndThread();
        return;
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    m_hStream = stream;
    MIDIPROPTIMEDIV division;
    division.cbStruct = sizeof(division);
    division.dwTimeDiv = (DWORD)(GetImage()[12] << 8 | GetImage()[13]);
    r = Winmm().StreamProperty(m_hStream, reinterpret_cast<LPBYTE>(&division),
                               MIDIPROP_SET | MIDIPROP_TIMEDIV);
    if (r) LogFailure("Property", r);
    // Prepared once for the player's life: a refill only rewrites the data.
    for (int i = 0; i < kBufferCount; i++) {
        r = Winmm().PrepareHeader(m_hStream, &m_Headers[i], sizeof(MIDIHDR));
        if (r)
            LogFailure("Prepare", r);
        else
            m_bPrepared[i] = 1;
    }
    m_nReadOffset = kMidiImageHeaderSize;
    m_nState = 0;
    QueueBuffer();
}

void cMidiPlayer::EndThread()
{
    if (!m_hThread) return;
    DWORD start = GetTickCount();
    while (!PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0) &&
           WaitForSingleObject(m_hThread, 1) == WAIT_TIMEOUT && GetTickCount() - start < kThreadWaitMs) {
    }
    if (WaitForSingleObject(m_hThread, kThreadWaitMs) == WAIT_TIMEOUT) {
        LogLine("Midi %s Thread 終了しない", GetName().GetStr());
        TerminateThread(m_hThread, 0);
    }
    CloseHandle(m_hThread);
    m_hThread = nullptr;
}

unsigned __stdcall MidiThreadProc(void* argument)
{
    cMidiPlayer* player = static_cast<cMidiPlayer*>(argument);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == MM_MOM_POSITIONCB)
            player->OnPosition(reinterpret_cast<MIDIHDR*>(msg.lParam));
        else if (msg.message == MM_MOM_DONE)
            player->OnBufferDone();
    }
    return 0;
}

// A callback is taken only while the piece plays or is paused: one that the stream posted
// before a stop of the GUI thread and that comes after it must neither refill the rewound
// stream nor start the piece again. A paused piece that reached its end is stopped and rewound,
// but only a playing one starts again.
void cMidiPlayer::OnPosition(MIDIHDR* header)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_bClosing || !m_hStream || m_nState == 0) return;
    if (header != &m_Headers[0] && header != &m_Headers[1]) return;
    if (header->dwOffset > header->dwBytesRecorded ||
        header->dwBytesRecorded - header->dwOffset < kRecordSize)
        return;
    uint32_t event = LE32(reinterpret_cast<const uint8_t*>(header->lpData) + header->dwOffset + 8);
    // The end marker is a short message FF 2F 00: a tempo or a long message whose parameter
    // reads the same is not it.
    if ((event & ~kMidiEventCallback) == kMidiEndMarker) {
        bool again = m_nState == 1 && m_bLoop;
        StopLocked(0);
        if (again) PlayLocked(1);
    } else if (m_nReadOffset < ImageEnd()) {
        QueueBuffer();
    }
}

// A buffer came back: the position callback of its last record may have found it still
// queued, so the refill is tried again here.
void cMidiPlayer::OnBufferDone()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_bClosing || !m_hStream || m_nState == 0) return;
    if (m_nReadOffset < ImageEnd()) QueueBuffer();
}

void cMidiPlayer::Play(int loop)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    PlayLocked(loop);
}

void cMidiPlayer::Stop(int pause)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    StopLocked(pause);
}

void cMidiPlayer::PlayLocked(int loop)
{
    if (!IsReady()) return;
    m_bLoop = loop;
    if (m_nState == 1) return;
    MMRESULT r = Winmm().StreamRestart(m_hStream);
    if (r) LogFailure("Restart", r);
    int old = m_nState;
    m_nState = 1;
    if (old == 2) return;
    if (m_nReadOffset < ImageEnd()) QueueBuffer();
}

void cMidiPlayer::StopLocked(int pause)
{
    if (!IsReady()) return;
    if (!pause) {
        MMRESULT r = Winmm().StreamStop(m_hStream);
        if (r) LogFailure("Stop", r);
        m_nState = 0;
        m_nReadOffset = kMidiImageHeaderSize;
        m_nCarriedDelta = 0;
        QueueBuffer();
    } else if (m_nState == 1) {
        MMRESULT r = Winmm().StreamPause(m_hStream);
        if (r) LogFailure("Pause", r);
        m_nState = 2;
    }
}

void cMidiPlayer::QueueBuffer()
{
    if (!IsReady() || m_nReadOffset >= ImageEnd()) return;
    MIDIHDR* header = &m_Headers[m_nNextBuffer];
    if (header->dwFlags & MHDR_INQUEUE) return;
    uint32_t used = FillBuffer(GetImage() + m_nReadOffset, header);
    if (!header->dwBytesRecorded) {
        // Only an image without its end marker leaves a buffer empty: nothing more to stream.
        m_nReadOffset = ImageEnd();
        return;
    }
    m_nReadOffset += used;
    if (!m_bPrepared[m_nNextBuffer]) {
        MMRESULT r = Winmm().PrepareHeader(m_hStream, header, sizeof(MIDIHDR));
        if (r)
            LogFailure("Prepare", r);
        else
            m_bPrepared[m_nNextBuffer] = 1;
    }
    MMRESULT r = Winmm().StreamOut(m_hStream, header, sizeof(MIDIHDR));
    if (r) LogFailure("Out", r);
    m_nNextBuffer = (m_nNextBuffer + 1) % kBufferCount;
}

uint32_t cMidiPlayer::FillBuffer(const uint8_t* events, MIDIHDR* header)
{
    memset(header->lpData, 0, kBufferSize);
    header->dwBytesRecorded = 0;
    m_nLastRecord = -1;
    const uint8_t* end = GetImage() + ImageEnd();
    uint32_t used = 0;
    for (;;) {
        const uint8_t* at = events + used;
        size_t available = (size_t)(end - at);
        uint32_t delta = 0;
        int n = available ? ReadVarLen(at, &delta, available) : 0;
        if (!n) break;
        const uint8_t* event = at + n;
        uint32_t length = MidiEventLength(event, available - n);
        if (!length) break;
        uint32_t owed = m_nCarriedDelta + delta;
        uint32_t recorded = header->dwBytesRecorded;
        uint8_t status = event[0];
        bool endOfTrack = status == 0xFF && length == 2 && event[1] == 0x2F;
        uint32_t put;
        if (status == 0xF0 || status == 0xF7)
            put = PutLongMsg(header, owed, event, length);
        else if (endOfTrack)
            put = PutEndOfTrack(header, owed);
        else if (status == 0xFF)
            put = PutMeta(header, owed, event, length);
        else
            put = PutShortMsg(header, owed, event, length);
        if (!put) {
            if (header->dwBytesRecorded) break;
            // Larger than an empty buffer: it can never be sent, so playback goes on without it.
            LogLine("Midi %s Skip %lu", GetName().GetStr(), (unsigned long)(n + 1 + length));
            put = 1 + length;
        }
        // An event that wrote no record leaves its delta time to the next record.
        m_nCarriedDelta = header->dwBytesRecorded == recorded ? owed : 0;
        used += n + put;
        if (endOfTrack) break;
    }
    if (m_nLastRecord >= 0) {
        uint8_t* word = reinterpret_cast<uint8_t*>(header->lpData) + m_nLastRecord + 8;
        PutLE32(word, LE32(word) | kMidiEventCallback);
    }
    header->dwFlags &= MHDR_PREPARED;
    header->lpNext = nullptr;
    header->reserved = 0;
    header->dwOffset = 0;
    memset(header->dwReserved, 0, sizeof(header->dwReserved));
    return used;
}

int cMidiPlayer::PutRecord(MIDIHDR* header, uint32_t delta, uint32_t event, const uint8_t* params,
                           uint32_t paramLength)
{
    uint32_t padded = (paramLength + 3) & ~3u;
    uint32_t size = kRecordSize + padded;
    if (size > kBufferSize - header->dwBytesRecorded) return 0;
    uint8_t* record = reinterpret_cast<uint8_t*>(header->lpData) + header->dwBytesRecorded;
    PutLE32(record, delta);
    PutLE32(record + 4, 0);
    PutLE32(record + 8, event);
    if (paramLength) memcpy(record + kRecordSize, params, paramLength);
    m_nLastRecord = (int)header->dwBytesRecorded;
    header->dwBytesRecorded += size;
    return 1;
}

uint32_t cMidiPlayer::PutShortMsg(MIDIHDR* header, uint32_t delta, const uint8_t* event, uint32_t length)
{
    uint32_t s = event[0];
    uint32_t word = s >= 0xC0 && s <= 0xDF ? (uint32_t)event[1] << 8 | s
                                           : (uint32_t)event[2] << 16 | (uint32_t)event[1] << 8 | s;
    return PutRecord(header, delta, word, nullptr, 0) ? 1 + length : 0;
}

uint32_t cMidiPlayer::PutMeta(MIDIHDR* header, uint32_t delta, const uint8_t* event, uint32_t length)
{
    // FF 51 03 t1 t2 t3: microseconds per quarter note.
    if (event[1] != 0x51 || length != 5) return 1 + length;
    uint32_t tempo = (uint32_t)event[3] << 16 | (uint32_t)event[4] << 8 | event[5];
    return PutRecord(header, delta, kMidiEventTempo | tempo, nullptr, 0) ? 1 + length : 0;
}

uint32_t cMidiPlayer::PutLongMsg(MIDIHDR* header, uint32_t delta, const uint8_t* event, uint32_t length)
{
    // The message is the status byte and the bytes its count names; the count itself is not sent.
    uint32_t count = 0;
    int n = ReadVarLen(event + 1, &count, length);
    uint32_t messageLength = count + 1;
    if (messageLength > kBufferSize) return 0;
    std::vector<uint8_t> message(messageLength);
    message[0] = event[0];
    memcpy(&message[1], event + 1 + n, count);
    return PutRecord(header, delta, kMidiEventLong | messageLength, message.data(), messageLength)
               ? 1 + length
               : 0;
}

uint32_t cMidiPlayer::PutEndOfTrack(MIDIHDR* header, uint32_t delta)
{
    return PutRecord(header, delta, kMidiEventCallback | kMidiEndMarker, nullptr, 0) ? 3 : 0;
}
