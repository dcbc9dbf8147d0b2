// Long Ogg Vorbis files made at run time from an encoded tune (the starter's), without an
// encoder: one link whose audio packets are the tune's, over and over, until the link holds the
// bytes asked for. The frames each packet gives follow from the block sizes of the
// identification header and the mode of each packet (the encoder writes two modes, short and
// long blocks, one bit after the packet type), so that every page's granule position is the
// decoder's count: the file seeks, opens and ends as one encoded at that length (the joins of
// the repeats aside, where a long block's window may not match its neighbour). The pages are
// written as they are made, a repeat at a time.
#pragma once
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/sound/OggPages.h"

struct cLongOgg {
    uint64_t bytes = 0;   // of the file written
    uint64_t frames = 0;  // of its sound
    int rate = 0;
    int channels = 0;
};

namespace long_ogg {
typedef std::vector<uint8_t> Bytes;

// The tune's packets, each audio packet with the frames it completes (the first none).
struct cTunePackets {
    std::vector<Bytes> headers;
    std::vector<Bytes> audio;
    std::vector<int64_t> frames;
    int64_t joinFrames = 0;  // what the first audio packet gives after the last one
    int64_t trimmed = 0;     // frames the last page's granule cuts from the last packet
    int rate = 0;
    int channels = 0;
};

// False when the tune is not one link of the encoder's two modes whose granules match the count.
inline bool ReadTune(const Bytes& tune, cTunePackets* out)
{
    const std::vector<cOggPage> pages = OggPages(tune);
    if (pages.size() < 4) return false;
    std::vector<Bytes> packets;
    std::vector<int64_t> pageGranuleOfPacket;  // the granule of the page a packet ends on, -1 for none
    Bytes packet;
    for (const cOggPage& page : pages) {
        size_t at = page.at + page.header;
        const size_t first = packets.size();
        for (size_t i = 0; i < page.header - 27; i++) {
            const uint8_t lacing = tune[page.at + 27 + i];
            packet.insert(packet.end(), tune.begin() + (ptrdiff_t)at, tune.begin() + (ptrdiff_t)(at + lacing));
            at += lacing;
            if (lacing < 255) {
                packets.push_back(packet);
                packet.clear();
                pageGranuleOfPacket.push_back(-1);
            }
        }
        if (packets.size() > first) pageGranuleOfPacket.back() = page.granule;
    }
    if (packets.size() < 5 || packets[0].size() < 30) return false;
    const int64_t blocks[2] = {(int64_t)1 << (packets[0][28] & 15), (int64_t)1 << (packets[0][28] >> 4)};
    out->channels = packets[0][11];
    out->rate = (int)LE32At(packets[0], 12);
    out->headers.assign(packets.begin(), packets.begin() + 3);
    out->audio.assign(packets.begin() + 3, packets.end());
    int64_t count = 0, previous = 0;
    for (size_t i = 0; i < out->audio.size(); i++) {
        const Bytes& p = out->audio[i];
        if (p.empty() || (p[0] & 1) || p.size() / 255 + 1 > 255) return false;
        const int64_t block = blocks[(p[0] >> 1) & 1];
        if (i > 0) count += previous / 4 + block / 4;
        if (i == 0) out->joinFrames = block / 4;
        previous = block;
        out->frames.push_back(count);
        const int64_t granule = pageGranuleOfPacket[3 + i];
        const bool last = i + 1 == out->audio.size();
        if (granule >= 0 && !last && granule != count) return false;
        if (last) {
            if (granule < 0 || granule > count) return false;
            out->trimmed = count - granule;
        }
    }
    out->joinFrames += previous / 4;
    return true;
}

// Lays the tune's audio packets out on pages of up to 255 segments from sequence on, a page's
// granule position that of its last packet; the last page ends the stream when last.
inline Bytes AudioPages(const cTunePackets& tune, const std::vector<int64_t>& granules, uint32_t serial,
                        uint32_t* sequence, bool last)
{
    Bytes out;
    std::vector<Bytes> page;
    size_t segments = 0;
    for (size_t i = 0; i < tune.audio.size(); i++) {
        const size_t more = tune.audio[i].size() / 255 + 1;
        if (segments + more > 255) {
            const Bytes made = MakeOggPage(serial, (*sequence)++, granules[i - 1], 0, page);
            out.insert(out.end(), made.begin(), made.end());
            page.clear();
            segments = 0;
        }
        page.push_back(tune.audio[i]);
        segments += more;
    }
    const Bytes made = MakeOggPage(serial, (*sequence)++, granules.back(), last ? 4 : 0, page);
    out.insert(out.end(), made.begin(), made.end());
    return out;
}
}  // namespace long_ogg

// Writes to path one link of at least bytes bytes made of tune's audio, repeated; the file's
// figures, bytes 0 when tune cannot be repeated so or the file cannot be written.
inline cLongOgg WriteLongOgg(const std::string& path, const std::vector<uint8_t>& tune, uint64_t bytes,
                             uint32_t serial = 0x10C6)
{
    using namespace long_ogg;
    cLongOgg written;
    cTunePackets packets;
    if (!ReadTune(tune, &packets)) return written;
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return written;
    uint32_t sequence = 0;
    Bytes head = MakeOggPage(serial, sequence++, 0, 2, {packets.headers[0]});
    const Bytes rest = MakeOggPage(serial, sequence++, 0, 0, {packets.headers[1], packets.headers[2]});
    head.insert(head.end(), rest.begin(), rest.end());
    bool ok = fwrite(head.data(), 1, head.size(), file) == head.size();
    written.bytes = head.size();
    // The first repeat's granules count from the first packet, which gives nothing; each later
    // repeat's first packet gives the join's frames after the last packet of the one before.
    const int64_t repeatFrames = packets.frames.back() + packets.joinFrames;
    for (int64_t base = 0; ok; base += base ? repeatFrames : packets.frames.back()) {
        std::vector<int64_t> granules = packets.frames;
        for (int64_t& g : granules) g += base + (base ? packets.joinFrames : 0);
        const uint32_t first = sequence;
        Bytes pages = AudioPages(packets, granules, serial, &sequence, false);
        const bool final = written.bytes + pages.size() >= bytes;
        if (final) {
            // The last repeat ends as the tune ends: its last granule cuts the last packet.
            granules.back() -= packets.trimmed;
            sequence = first;
            pages = AudioPages(packets, granules, serial, &sequence, true);
            written.frames = (uint64_t)granules.back();
        }
        ok = fwrite(pages.data(), 1, pages.size(), file) == pages.size();
        written.bytes += pages.size();
        if (final) break;
    }
    ok = fclose(file) == 0 && ok;
    if (!ok) return cLongOgg();
    written.rate = packets.rate;
    written.channels = packets.channels;
    return written;
}
