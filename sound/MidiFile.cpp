// The MIDI file reader: header checks, tracks read into event lists with running status
// resolved, the lists merged in time order and written out as one track. Every read is
// checked against the end of its chunk, so a damaged file is refused, never read past.
#include "sound/MidiFile.h"

#include <cstring>
#include <functional>
#include <queue>

#include "base/Log.h"

namespace {
const char* const kOpenFailedFormat = "Midi %s Create ファイルが開けません";
const char* const kTooLargeFormat = "Midi %s Create ファイルが大きすぎる";
const char* const kNotSmfTagFormat = "Midi %s Init 標準MIDIでない(4)";
const char* const kNotSmfHeaderFormat = "Midi %s Init 標準MIDIでない(6)";
const char* const kFormat2Format = "Midi %s Init 対応フォーマットが2でない";
const char* const kFormatOtherFormat = "Midi %s Init 対応フォーマットが0または1でない";
const char* const kNoTracksFormat = "Midi %s Init トラックがない";
const char* const kDamagedFormat = "Midi %s Init データが壊れている(%lu)";

const uint8_t kEndOfTrackData[2] = {0x2F, 0x00};
// The offset of the one end of track, which is not taken from the file.
const uint32_t kEndOfTrackOffset = 0xFFFFFFFF;

// One event while the tracks are merged: its bytes stay in the file's buffer. Kept small, as
// a file of two-byte events has as many of them as half its size.
struct cMidiEvent {
    uint32_t time;    // ticks from the start of its track
    uint32_t offset;  // of the bytes after the status byte
    uint32_t length;
    uint8_t status;   // running status resolved
};

// The events of one track, at their place in the reader's one array.
struct cMidiTrack {
    size_t begin, end;  // the chunk's bytes
    size_t first, count;
};

uint32_t Big16(const uint8_t* p) { return (uint32_t)p[0] << 8 | p[1]; }
uint32_t Big32(const uint8_t* p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
void PutBig32(uint8_t* p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}
bool IsTag(const uint8_t* p, const char* tag) { return memcmp(p, tag, 4) == 0; }

// One conversion of a whole file. The tracks are read twice, first to count their events and
// then into one array of exactly that size, so the largest file needs little more than its
// events and its image at once.
class cMidiReader {
public:
    cMidiReader(const uint8_t* bytes, size_t size, const char* name)
        : m_lpBytes(bytes), m_nSize(size), m_lpName(name ? name : "")
    {
    }
    std::vector<uint8_t> Parse();

private:
    std::vector<uint8_t> ToSingleTrack();
    void Refuse(const char* format) { LogLine(format, m_lpName); }
    void RefuseDamaged(size_t offset) { LogLine(kDamagedFormat, m_lpName, (unsigned long)offset); }
    bool FindTracks();
    // Reads the events of a track into out, or only counts them when out is null.
    bool ReadTrack(cMidiTrack& track, cMidiEvent* out, uint32_t& endTime);
    size_t EventLength(uint8_t status, size_t at, size_t end);
    std::vector<uint8_t> WriteMerged();

    const uint8_t* m_lpBytes;
    size_t m_nSize;
    const char* m_lpName;
    std::vector<cMidiTrack> m_Tracks;
    std::vector<cMidiEvent> m_Events;
    size_t m_nDataBytes = 0;  // of all events after their status bytes
};

std::vector<uint8_t> cMidiReader::Parse()
{
    const uint8_t* b = m_lpBytes;
    if (m_nSize > kMidiMaxFileSize) {
        Refuse(kTooLargeFormat);
        return {};
    }
    if (m_nSize < 4 || !IsTag(b, "MThd")) {
        Refuse(kNotSmfTagFormat);
        return {};
    }
    if (m_nSize < 8 || Big32(b + 4) != 6) {
        Refuse(kNotSmfHeaderFormat);
        return {};
    }
    if (m_nSize < 14) {
        RefuseDamaged(m_nSize);
        return {};
    }
    uint32_t format = Big16(b + 8);
    if (format == 2) {
        Refuse(kFormat2Format);
        return {};
    }
    if (format > 2) {
        Refuse(kFormatOtherFormat);
        return {};
    }
    if (Big16(b + 10) == 0) {
        Refuse(kNoTracksFormat);
        return {};
    }
    if (m_nSize < 18 || !IsTag(b + 14, "MTrk")) {
        Refuse(kNotSmfTagFormat);
        return {};
    }
    return ToSingleTrack();
}

std::vector<uint8_t> cMidiReader::ToSingleTrack()
{
    if (!FindTracks()) return {};
    size_t count = 0;
    uint32_t latestEnd = 0, trackEnd = 0;
    for (cMidiTrack& track : m_Tracks) {
        if (!ReadTrack(track, nullptr, trackEnd)) return {};
        track.first = count;
        count += track.count;
    }
    // One end of track for the whole image, at the end of the longest track, counted in the
    // last track.
    m_Events.resize(count + 1);
    for (cMidiTrack& track : m_Tracks) {
        ReadTrack(track, &m_Events[track.first], trackEnd);
        if (trackEnd > latestEnd) latestEnd = trackEnd;
    }
    m_Events[count] = {latestEnd, kEndOfTrackOffset, 2, 0xFF};
    m_Tracks.back().count++;
    std::vector<uint8_t> image = WriteMerged();
    std::vector<cMidiEvent>().swap(m_Events);
    image.shrink_to_fit();
    return image;
}

// The chunks of the tracks the header declares; chunks of other kinds between them are
// skipped by their length.
bool cMidiReader::FindTracks()
{
    uint32_t count = Big16(m_lpBytes + 10);
    m_Tracks.resize(count);
    size_t at = 14;
    for (uint32_t t = 0; t < count; t++) {
        for (;;) {
            if (m_nSize - at < 8) {
                RefuseDamaged(at);
                return false;
            }
            uint64_t end = (uint64_t)at + 8 + Big32(m_lpBytes + at + 4);
            if (end > m_nSize) {
                RefuseDamaged(at);
                return false;
            }
            bool track = IsTag(m_lpBytes + at, "MTrk");
            size_t begin = at + 8;
            at = (size_t)end;
            if (!track) continue;
            m_Tracks[t] = {begin, at, 0, 0};
            break;
        }
    }
    return true;
}

// The bytes after the status byte of an event at `at`, 0 when they run past end or a data
// byte of a channel message has its top bit set.
size_t cMidiReader::EventLength(uint8_t status, size_t at, size_t end)
{
    const uint8_t* b = m_lpBytes;
    size_t length;
    if (status >= 0xC0 && status <= 0xDF) {
        length = 1;
    } else if (status == 0xF0 || status == 0xF7) {
        uint32_t count = 0;
        int n = ReadVarLen(b + at, &count, end - at);
        if (!n) return 0;
        length = n + (size_t)count;
    } else if (status == 0xFF) {
        if (end - at < 1) return 0;
        uint32_t count = 0;
        int n = ReadVarLen(b + at + 1, &count, end - at - 1);
        if (!n) return 0;
        length = 1 + n + (size_t)count;
    } else {
        length = 2;
    }
    if (length > end - at) return 0;
    if (status < 0xF0)
        for (size_t i = 0; i < length; i++)
            if (b[at + i] & 0x80) return 0;
    return length;
}

bool cMidiReader::ReadTrack(cMidiTrack& track, cMidiEvent* out, uint32_t& endTime)
{
    const uint8_t* b = m_lpBytes;
    const size_t end = track.end;
    uint8_t running = 0;
    uint64_t time = 0;
    size_t at = track.begin;
    size_t count = 0;
    for (;;) {
        uint32_t delta = 0;
        int n = at < end ? ReadVarLen(b + at, &delta, end - at) : 0;
        if (!n) break;
        at += n;
        time += delta;
        if (time > kMidiMaxTime || at >= end) break;
        uint8_t status = b[at];
        if (status & 0x80) {
            at++;
        } else {
            // A data byte: the last channel message's status serves again.
            if (!running) break;
            status = running;
        }
        if (status < 0xF0) running = status;
        if (status == 0xFF && end - at >= 2 && b[at] == 0x2F && b[at + 1] == 0x00) {
            endTime = (uint32_t)time;
            track.count = count;
            return true;
        }
        size_t length = EventLength(status, at, end);
        if (!length) break;
        if (out) {
            out[count] = {(uint32_t)time, (uint32_t)at, (uint32_t)length, status};
        } else {
            m_nDataBytes += length;
        }
        count++;
        at += length;
    }
    RefuseDamaged(at);
    return false;
}

// The tracks merged in time order straight into the image: smallest time first; on equal
// times the lower track, and within a track the file order.
std::vector<uint8_t> cMidiReader::WriteMerged()
{
    typedef std::pair<uint32_t, uint32_t> cKey;  // (time, track)
    std::priority_queue<cKey, std::vector<cKey>, std::greater<cKey>> next;
    std::vector<size_t> cursor(m_Tracks.size(), 0);
    for (uint32_t t = 0; t < m_Tracks.size(); t++)
        if (m_Tracks[t].count) next.push({m_Events[m_Tracks[t].first].time, t});
    // Sized for the longest delta times, cut to what was written at the end.
    std::vector<uint8_t> image(kMidiImageHeaderSize + m_Events.size() * 5 + m_nDataBytes + 2);
    memcpy(&image[0], "MThd\0\0\0\x06\0\0\0\x01", 12);
    image[12] = m_lpBytes[12];
    image[13] = m_lpBytes[13];
    memcpy(&image[14], "MTrk", 4);
    uint8_t* out = &image[kMidiImageHeaderSize];
    uint32_t previous = 0;
    while (!next.empty()) {
        uint32_t t = next.top().second;
        next.pop();
        const cMidiTrack& track = m_Tracks[t];
        const cMidiEvent& e = m_Events[track.first + cursor[t]];
        if (++cursor[t] < track.count) next.push({m_Events[track.first + cursor[t]].time, t});
        out += WriteVarLen(out, e.time - previous);
        previous = e.time;
        *out++ = e.status;
        memcpy(out, e.offset == kEndOfTrackOffset ? kEndOfTrackData : m_lpBytes + e.offset, e.length);
        out += e.length;
    }
    image.resize((size_t)(out - &image[0]));
    PutBig32(&image[18], (uint32_t)(image.size() - kMidiImageHeaderSize));
    return image;
}
}  // namespace

int ReadVarLen(const uint8_t* bytes, uint32_t* value, size_t available)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) {
        if ((size_t)i >= available) return 0;
        v += bytes[i] & 0x7F;
        if (!(bytes[i] & 0x80)) {
            *value = v;
            return i + 1;
        }
        v <<= 7;
    }
    return 0;
}

int WriteVarLen(uint8_t* out, uint32_t value)
{
    if (value > kMidiMaxTime) return 0;
    int n = value < 0x80 ? 1 : value < 0x4000 ? 2 : value < 0x200000 ? 3 : 4;
    for (int i = 0; i < n; i++) {
        uint8_t group = (uint8_t)((value >> (7 * (n - 1 - i))) & 0x7F);
        out[i] = i < n - 1 ? (uint8_t)(group | 0x80) : group;
    }
    return n;
}

uint32_t MidiEventLength(const uint8_t* event, size_t available)
{
    if (available < 1) return 0;
    uint8_t status = event[0];
    size_t length;
    if (status >= 0xC0 && status <= 0xDF) {
        length = 1;
    } else if (status == 0xF0 || status == 0xF7 || status == 0xFF) {
        size_t skip = status == 0xFF ? 2 : 1;
        uint32_t count = 0;
        int n = available > skip ? ReadVarLen(event + skip, &count, available - skip) : 0;
        if (!n) return 0;
        length = skip - 1 + n + (size_t)count;
    } else {
        length = 2;
    }
    return length < available ? (uint32_t)length : 0;
}

cMidiFile::cMidiFile(const char* path)
{
    Load(path);
}

void cMidiFile::Load(const char* path)
{
    m_Image.clear();
    m_strName = path;
    HANDLE file = CreateFileA(m_strName.GetStr(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        LogLine(kOpenFailedFormat, m_strName.GetStr());
        return;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kMidiMaxFileSize) {
        CloseHandle(file);
        LogLine(kTooLargeFormat, m_strName.GetStr());
        return;
    }
    std::vector<uint8_t> bytes((size_t)size.QuadPart);
    DWORD read = 0;
    BOOL ok = bytes.empty() || ReadFile(file, bytes.data(), (DWORD)bytes.size(), &read, nullptr);
    CloseHandle(file);
    if (!ok || read != bytes.size()) {
        LogLine(kOpenFailedFormat, m_strName.GetStr());
        return;
    }
    m_Image = Parse(bytes.data(), bytes.size(), m_strName.GetStr());
}

std::vector<uint8_t> cMidiFile::Parse(const uint8_t* bytes, size_t size, const char* name)
{
    return cMidiReader(bytes, size, name).Parse();
}
