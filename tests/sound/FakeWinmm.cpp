// The recording multimedia stand-in.
#include "tests/sound/FakeWinmm.h"

#include <algorithm>
#include <cstring>

namespace {
// Simulates a MIDI stream and MCI devices in memory, so that tests can drive a player and read
// back what it asked for. While a cFakeWinmm exists it sits behind the seam; stream and MCI calls
// append to one log and answer from the result fields a test sets. StreamOut only parks the
// caller's header in a queue: a buffer ends when a test calls PlayNextBuffer or HoldNextBuffer, or
// when the stream is stopped. The resulting messages go to the thread named in StreamOpen, so a
// successful open must come first. One mutex guards the log, queue, parsed buffers and device
// list.
const HMIDISTRM kFakeStream = reinterpret_cast<HMIDISTRM>(0x5151);

// Builds the value byte by byte, so p needs no alignment: 78 56 34 12 gives 0x12345678.
uint32_t LE32(const uint8_t* p)
{
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

std::string Number(unsigned long long v)
{
    return std::to_string(v);
}
}  // namespace

std::vector<cStreamRecord> ParseRecords(const uint8_t* data, uint32_t size)
{
    std::vector<cStreamRecord> records;
    uint32_t at = 0;
    // A record's fixed part is 12 bytes, of which the middle four are skipped. A tail shorter than
    // that is ignored.
    while (at + 12 <= size) {
        cStreamRecord r;
        r.delta = LE32(data + at);
        r.event = LE32(data + at + 8);
        at += 12;
        if (r.event & 0x80000000) {
            uint32_t length = r.event & 0x00FFFFFF;
            // Parameters are padded to a multiple of four: a length of 5 takes 8 bytes, but only 5
            // are copied into params.
            uint32_t padded = (length + 3) & ~3u;
            // A long record that runs past the buffer is dropped and ends the parse; the records
            // before it are kept.
            if (at + padded > size) break;
            r.params.assign(data + at, data + at + length);
            at += padded;
        }
        records.push_back(r);
    }
    return records;
}

cFakeWinmm::cFakeWinmm()
{
    // The previous seam is kept for the destructor, so nested fakes must be destroyed in reverse
    // order.
    m_lpPrevious = SetWinmm(this);
}

cFakeWinmm::~cFakeWinmm()
{
    SetWinmm(m_lpPrevious);
}

void cFakeWinmm::Record(const std::string& call)
{
    // Takes no lock itself: callers already hold m_Lock, and std::mutex cannot be locked twice by
    // one thread.
    m_Calls.push_back(call);
}

std::string cFakeWinmm::Log() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    std::string text;
    for (const std::string& c : m_Calls) text += (text.empty() ? "" : " ") + c;
    return text;
}

size_t cFakeWinmm::CallCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Calls.size();
}

void cFakeWinmm::ClearLog()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Calls.clear();
}

bool cFakeWinmm::WaitForCalls(size_t count, DWORD timeoutMs) const
{
    DWORD start = GetTickCount();
    // CallCount locks only for each look, which lets other threads log between polls. The count
    // runs from the last ClearLog.
    while (CallCount() < count) {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(1);
    }
    return true;
}

std::vector<std::vector<cStreamRecord>> cFakeWinmm::Outs() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Outs;
}

size_t cFakeWinmm::QueuedCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Queue.size();
}

std::vector<MCIDEVICEID> cFakeWinmm::OpenDevices() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Devices;
}

MIDIHDR* cFakeWinmm::EndOldest(bool stillQueued)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Queue.empty()) return nullptr;
    MIDIHDR* header = m_Queue.front();
    m_Queue.pop_front();
    // The stream reports the last record that asked for a callback.
    const uint8_t* data = reinterpret_cast<const uint8_t*>(header->lpData);
    uint32_t at = 0, callback = 0;
    while (at + 12 <= header->dwBytesRecorded) {
        uint32_t event = LE32(data + at + 8);
        if (event & 0x40000000) callback = at;
        // Steps as ParseRecords does: a short record takes 12 bytes, a long one of length 5 takes
        // 12 + 8 = 20.
        at += 12 + ((event & 0x80000000) ? (((event & 0x00FFFFFF) + 3) & ~3u) : 0);
    }
    // The offset is that of the record's start, and stays 0 when no record asks for a callback.
    header->dwOffset = callback;
    if (!stillQueued) header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    return header;
}

bool cFakeWinmm::PlayNextBuffer(bool callbackFirst)
{
    MIDIHDR* header = EndOldest(callbackFirst);
    if (!header) return false;
    PostThreadMessageA(m_dwCallbackThread, MM_MOM_POSITIONCB, (WPARAM)kFakeStream, (LPARAM)header);
    if (callbackFirst) {
        // Let the player see the callback while the buffer is still queued.
        Sleep(30);
        // The flags change under the lock because UnprepareHeader and StreamOut test them there.
        // They must change before MM_MOM_DONE is posted, or the player could still find the buffer
        // queued.
        std::lock_guard<std::mutex> lock(m_Lock);
        header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    }
    PostThreadMessageA(m_dwCallbackThread, MM_MOM_DONE, (WPARAM)kFakeStream, (LPARAM)header);
    return true;
}

bool cFakeWinmm::HoldNextBuffer()
{
    // The header is already marked done here; only its two messages wait for DeliverHeld.
    m_lpHeld = EndOldest(false);
    return m_lpHeld != nullptr;
}

void cFakeWinmm::DeliverHeld()
{
    if (!m_lpHeld) return;
    PostThreadMessageA(m_dwCallbackThread, MM_MOM_POSITIONCB, (WPARAM)kFakeStream, (LPARAM)m_lpHeld);
    PostThreadMessageA(m_dwCallbackThread, MM_MOM_DONE, (WPARAM)kFakeStream, (LPARAM)m_lpHeld);
    m_lpHeld = nullptr;
}

MMRESULT cFakeWinmm::StreamOpen(HMIDISTRM* stream, UINT* device, DWORD_PTR callback, DWORD_PTR,
                                DWORD flags)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // A device other than the mapper adds "?" to the entry, and flags other than CALLBACK_THREAD
    // add "!".
    Record("open" + std::string(device && *device == MIDI_MAPPER ? "" : "?") +
           (flags == CALLBACK_THREAD ? "" : "!"));
    // A preset failure is still logged, but leaves the stream handle and callback thread
    // untouched.
    if (m_OpenResult) return m_OpenResult;
    m_dwCallbackThread = (DWORD)callback;
    *stream = kFakeStream;
    return MMSYSERR_NOERROR;
}

MMRESULT cFakeWinmm::StreamProperty(HMIDISTRM, LPBYTE data, DWORD property)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    const MIDIPROPTIMEDIV* division = reinterpret_cast<const MIDIPROPTIMEDIV*>(data);
    bool ok = property == (MIDIPROP_SET | MIDIPROP_TIMEDIV) && division->cbStruct == sizeof(*division);
    Record("division=" + (ok ? Number(division->dwTimeDiv) : std::string("?")));
    return ok ? MMSYSERR_NOERROR : MMSYSERR_INVALPARAM;
}

MMRESULT cFakeWinmm::PrepareHeader(HMIDISTRM, MIDIHDR* header, UINT size)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // dwUser tells buffers apart in the log: a header with dwUser 2 gives "prepare2", or
    // "prepare2?" for a wrong size.
    Record("prepare" + Number(header->dwUser) + (size == sizeof(MIDIHDR) ? "" : "?"));
    if (size != sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT cFakeWinmm::UnprepareHeader(HMIDISTRM, MIDIHDR* header, UINT size)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    bool queued = (header->dwFlags & MHDR_INQUEUE) != 0;
    Record("unprepare" + Number(header->dwUser) + (size == sizeof(MIDIHDR) && !queued ? "" : "?"));
    // A queued buffer stays prepared; it must be played or stopped before it can be released.
    if (queued) return MIDIERR_STILLPLAYING;
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT cFakeWinmm::StreamOut(HMIDISTRM, MIDIHDR* header, UINT size)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    Record("out" + Number(header->dwUser));
    // The call is logged before these checks, so a refused buffer shows in the log but not in
    // Outs.
    if (size != sizeof(MIDIHDR) || header->dwBytesRecorded % 4 ||
        header->dwBytesRecorded > header->dwBufferLength)
        return MMSYSERR_INVALPARAM;
    if (!(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    header->dwFlags = (header->dwFlags | MHDR_INQUEUE | MHDR_ISSTRM) & ~MHDR_DONE;
    m_Queue.push_back(header);
    // The records are copied out now, so Outs stays valid when the player refills the buffer.
    m_Outs.push_back(ParseRecords(reinterpret_cast<const uint8_t*>(header->lpData), header->dwBytesRecorded));
    return MMSYSERR_NOERROR;
}

MMRESULT cFakeWinmm::Simple(const char* call, MMRESULT result)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    Record(call);
    return result;
}

MMRESULT cFakeWinmm::StreamRestart(HMIDISTRM)
{
    return Simple("restart", m_RestartResult);
}

MMRESULT cFakeWinmm::StreamPause(HMIDISTRM)
{
    return Simple("pause", MMSYSERR_NOERROR);
}

MMRESULT cFakeWinmm::StreamStop(HMIDISTRM)
{
    // Headers are gathered under the lock and posted after it is released, oldest first. They get
    // MM_MOM_DONE but no position callback.
    std::vector<MIDIHDR*> returned;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        Record("stop");
        for (MIDIHDR* header : m_Queue) {
            header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
            returned.push_back(header);
        }
        m_Queue.clear();
    }
    for (MIDIHDR* header : returned)
        PostThreadMessageA(m_dwCallbackThread, MM_MOM_DONE, (WPARAM)kFakeStream, (LPARAM)header);
    return MMSYSERR_NOERROR;
}

MMRESULT cFakeWinmm::OutReset(HMIDISTRM)
{
    return Simple("reset", MMSYSERR_NOERROR);
}

MMRESULT cFakeWinmm::StreamClose(HMIDISTRM)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    Record("close");
    m_Queue.clear();
    return MMSYSERR_NOERROR;
}

MCIERROR cFakeWinmm::MciCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR params)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    bool known = device == 0 || std::find(m_Devices.begin(), m_Devices.end(), device) != m_Devices.end();
    // An id that is not open is logged with "?", as in "close 7?".
    std::string id = Number(device) + (known ? "" : "?");
    switch (message) {
    case MCI_OPEN: {
        MCI_OPEN_PARMSA* open = reinterpret_cast<MCI_OPEN_PARMSA*>(params);
        Record(std::string("open ") + open->lpstrDeviceType + " " + open->lpstrElementName +
               (flags == (MCI_OPEN_TYPE | MCI_OPEN_ELEMENT) ? "" : " ?"));
        if (m_MciOpenError) return m_MciOpenError;
        // Ids count up from 1 and are not reused after a close, so a stale id shows up as unknown.
        open->wDeviceID = m_NextDevice++;
        m_Devices.push_back(open->wDeviceID);
        return 0;
    }
    case MCI_CLOSE:
        Record("close " + id);
        if (!known) return MCIERR_INVALID_DEVICE_ID;
        m_Devices.erase(std::find(m_Devices.begin(), m_Devices.end(), device));
        return 0;
    case MCI_PLAY: {
        const MCI_PLAY_PARMS* play = reinterpret_cast<const MCI_PLAY_PARMS*>(params);
        std::string text = "play " + id;
        // dwFrom is read only when MCI_FROM is set. A full entry reads "play 1 from0 notify"; a
        // null callback window gives "notify?".
        if (flags & MCI_FROM) text += " from" + Number(play->dwFrom);
        if (flags & MCI_NOTIFY) text += play->dwCallback ? " notify" : " notify?";
        Record(text);
        // An unknown device takes precedence over the preset play error.
        return known ? m_MciPlayError : MCIERR_INVALID_DEVICE_ID;
    }
    case MCI_STOP:
        Record("stop " + id);
        return known ? m_MciStopError : MCIERR_INVALID_DEVICE_ID;
    case MCI_SEEK:
        Record("seek " + id + (flags == MCI_SEEK_TO_START ? "" : " ?"));
        return 0;
    case MCI_PAUSE:
        Record("pause " + id);
        return 0;
    default:
        Record("mci" + Number(message) + " " + id);
        return 0;
    }
}

void cFakeWinmm::ErrorText(DWORD code, char* text, UINT size)
{
    // snprintf cuts the text to size; code 263 gives "err263".
    snprintf(text, size, "err%lu", (unsigned long)code);
}
