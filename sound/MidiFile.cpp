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

// One event while the tracks are read: its bytes stay in the file's buffer.
struct cMidiEvent {
    uint32_t time;        // ticks from the start of its track
    uint8_t status;       // running status resolved
    const uint8_t* data;  // the bytes after the status byte
    uint32_t length;
};
typedef std::vector<cMidiEvent> cMidiTrack;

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

// One conversion of a whole file.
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
    bool ReadTracks(std::vector<cMidiTrack>& tracks);
    bool ReadTrack(size_t begin, size_t end, cMidiTrack& track, uint32_t& endTime);
    size_t EventLength(uint8_t status, size_t at, size_t end);
    std::vector<const cMidiEvent*> MergeTracks(const std::vector<cMidiTrack>& tracks);
    std::vector<uint8_t> WriteSingleTrack(const std::vector<const cMidiEvent*>& merged);

    const uint8_t* m_lpBytes;
    size_t m_nSize;
    const char* m_lpName;
    size_t m_nEvents = 0;
};

std::vector<uint8_t> cMidiReader::Parse()
{
    const uint8_t* b = m_lpBytes;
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
    std::vector<cMidiTrack> tracks;
    if (!ReadTracks(tracks)) return {};
    return WriteSingleTrack(MergeTracks(tracks));
}

// The tracks the header declares, each from its own chunk; chunks of other kinds between
// them are skipped by their length.
bool cMidiReader::ReadTracks(std::vector<cMidiTrack>& tracks)
{
    uint32_t count = Big16(m_lpBytes + 10);
    tracks.resize(count);
    uint32_t latestEnd = 0;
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
            // Most events take three bytes or more of the file.
            tracks[t].reserve((at - begin) / 3);
            uint32_t trackEnd = 0;
            if (!ReadTrack(begin, at, tracks[t], trackEnd)) return false;
            if (trackEnd > latestEnd) latestEnd = trackEnd;
            break;
        }
    }
    // One end of track for the whole image, at the end of the longest track.
    tracks.back().push_back({latestEnd, 0xFF, kEndOfTrackData, 2});
    m_nEvents++;
    return true;
}

// The bytes after the status byte of an event at `at`, 0 when they run past end.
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
    return length <= end - at ? length : 0;
}

bool cMidiReader::ReadTrack(size_t begin, size_t end, cMidiTrack& track, uint32_t& endTime)
{
    const uint8_t* b = m_lpBytes;
    uint8_t running = 0;
    uint64_t time = 0;
    size_t at = begin;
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
            return true;
        }
        size_t length = EventLength(status, at, end);
        if (!length) break;
        track.push_back({(uint32_t)time, status, b + at, (uint32_t)length});
        m_nEvents++;
        at += length;
    }
    RefuseDamaged(at);
    return false;
}

// Smallest time first; on equal times the lower track, and within a track the file order.
std::vector<const cMidiEvent*> cMidiReader::MergeTracks(const std::vector<cMidiTrack>& tracks)
{
    typedef std::pair<uint32_t, uint32_t> cKey;  // (time, track)
    std::priority_queue<cKey, std::vector<cKey>, std::greater<cKey>> next;
    std::vector<size_t> cursor(tracks.size(), 0);
    for (uint32_t t = 0; t < tracks.size(); t++)
        if (!tracks[t].empty()) next.push({tracks[t][0].time, t});
    std::vector<const cMidiEvent*> merged;
    merged.reserve(m_nEvents);
    while (!next.empty()) {
        uint32_t t = next.top().second;
        next.pop();
        merged.push_back(&tracks[t][cursor[t]]);
        if (++cursor[t] < tracks[t].size()) next.push({tracks[t][cursor[t]].time, t});
    }
    return merged;
}

std::vector<uint8_t> cMidiReader::WriteSingleTrack(const std::vector<const cMidiEvent*>& merged)
{
    // Sized for the longest delta times first, cut to what was written at the end.
    size_t total = kMidiImageHeaderSize;
    for (const cMidiEvent* e : merged) total += 5 + e->length;
    std::vector<uint8_t> image(total);
    memcpy(&image[0], "MThd\0\0\0\x06\0\0\0\x01", 12);
    image[12] = m_lpBytes[12];
    image[13] = m_lpBytes[13];
    memcpy(&image[14], "MTrk", 4);
    uint8_t* out = &image[kMidiImageHeaderSize];
    uint32_t previous = 0;
    for (const cMidiEvent* e : merged) {
        out += WriteVarLen(out, e->time - previous);
        previous = e->time;
        *out++ = e->status;
        memcpy(out, e->data, e->length);
        out += e->length;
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
