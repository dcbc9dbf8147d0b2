// Ogg pages of a file as the sound tests change them: where each page and its body lie, the
// page checksum made anew after a change (so that a changed byte reaches the decoder instead of
// failing the page's check), the packets of the pages, and pages made of packets.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct cOggPage {
    size_t at;      // "OggS"
    size_t header;  // 27 bytes and the segment table
    size_t body;
    int64_t granule;
};

// The pages from the start of bytes, as far as they are whole.
inline std::vector<cOggPage> OggPages(const std::vector<uint8_t>& bytes)
{
    std::vector<cOggPage> pages;
    size_t at = 0;
    while (bytes.size() - at >= 27 && memcmp(&bytes[at], "OggS", 4) == 0) {
        size_t segments = bytes[at + 26];
        if (bytes.size() - at < 27 + segments) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; i++) body += bytes[at + 27 + i];
        if (bytes.size() - at - 27 - segments < body) break;
        uint64_t granule = 0;
        for (int i = 7; i >= 0; i--) granule = granule << 8 | bytes[at + 6 + i];
        pages.push_back({at, 27 + segments, body, (int64_t)granule});
        at += 27 + segments + body;
    }
    return pages;
}

// The checksum of Ogg pages: CRC-32 of polynomial 0x04C11DB7, not reflected, starting at 0.
inline uint32_t OggChecksum(const uint8_t* bytes, size_t size)
{
    // A byte at a time, through the remainders of each byte value (the pages of megabytes the
    // hostile files are made of).
    static const struct cTable {
        uint32_t m_Remainders[256];
        cTable()
        {
            for (uint32_t value = 0; value < 256; value++) {
                uint32_t crc = value << 24;
                for (int bit = 0; bit < 8; bit++) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
                m_Remainders[value] = crc;
            }
        }
    } table;
    uint32_t crc = 0;
    for (size_t i = 0; i < size; i++) crc = crc << 8 ^ table.m_Remainders[(crc >> 24 ^ bytes[i]) & 0xFF];
    return crc;
}

inline void FixOggChecksum(std::vector<uint8_t>& bytes, const cOggPage& page)
{
    memset(&bytes[page.at + 22], 0, 4);
    uint32_t crc = OggChecksum(&bytes[page.at], page.header + page.body);
    for (int i = 0; i < 4; i++) bytes[page.at + 22 + i] = (uint8_t)(crc >> (8 * i));
}

inline void FixOggChecksums(std::vector<uint8_t>& bytes)
{
    for (const cOggPage& page : OggPages(bytes)) FixOggChecksum(bytes, page);
}

inline void PutLE32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; i++) bytes[at + i] = (uint8_t)(value >> (8 * i));
}

inline uint32_t LE32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | (uint32_t)bytes[at + 1] << 8 | (uint32_t)bytes[at + 2] << 16 |
           (uint32_t)bytes[at + 3] << 24;
}

inline void PutOggPageField(std::vector<uint8_t>& bytes, const cOggPage& page, size_t offset, uint32_t value)
{
    PutLE32(bytes, page.at + offset, value);
    FixOggChecksum(bytes, page);
}

// The first count packets of a file of one logical stream, as far as they are whole; *pages is
// set to the number of pages they take.
inline std::vector<std::vector<uint8_t>> OggPackets(const std::vector<uint8_t>& bytes, size_t count,
                                                   size_t* pages = nullptr)
{
    std::vector<std::vector<uint8_t>> packets;
    std::vector<uint8_t> packet;
    size_t used = 0;
    for (const cOggPage& page : OggPages(bytes)) {
        if (packets.size() >= count) break;
        used++;
        size_t at = page.at + page.header;
        for (size_t i = 0; i < page.header - 27 && packets.size() < count; i++) {
            uint8_t lacing = bytes[page.at + 27 + i];
            packet.insert(packet.end(), bytes.begin() + at, bytes.begin() + at + lacing);
            at += lacing;
            if (lacing < 255) packets.push_back(std::move(packet)), packet.clear();
        }
    }
    if (pages) *pages = used;
    return packets;
}

// One page of whole packets (together below 255 segments); flags 2 begins the stream.
inline std::vector<uint8_t> MakeOggPage(uint32_t serial, uint32_t sequence, int64_t granule, uint8_t flags,
                                        const std::vector<std::vector<uint8_t>>& packets)
{
    std::vector<uint8_t> lacing, body;
    for (const std::vector<uint8_t>& packet : packets) {
        size_t left = packet.size();
        for (; left >= 255; left -= 255) lacing.push_back(255);
        lacing.push_back((uint8_t)left);
        body.insert(body.end(), packet.begin(), packet.end());
    }
    std::vector<uint8_t> page = {'O', 'g', 'g', 'S', 0, flags};
    for (int i = 0; i < 8; i++) page.push_back((uint8_t)((uint64_t)granule >> (8 * i)));
    page.resize(26);
    PutLE32(page, 14, serial);
    PutLE32(page, 18, sequence);
    page.push_back((uint8_t)lacing.size());
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    FixOggChecksum(page, {0, 27 + lacing.size(), body.size(), granule});
    return page;
}

// The file with its three header packets replaced by headers, on two pages of their own; the
// audio pages follow, numbered on.
inline std::vector<uint8_t> WithOggHeaders(const std::vector<uint8_t>& file,
                                           const std::vector<std::vector<uint8_t>>& headers)
{
    size_t used = 0;
    OggPackets(file, 3, &used);
    std::vector<cOggPage> pages = OggPages(file);
    uint32_t serial = LE32At(file, 14);
    std::vector<uint8_t> out = MakeOggPage(serial, 0, 0, 2, {headers[0]});
    std::vector<uint8_t> rest = MakeOggPage(serial, 1, 0, 0, {headers[1], headers[2]});
    out.insert(out.end(), rest.begin(), rest.end());
    for (size_t i = used; i < pages.size(); i++) {
        std::vector<uint8_t> page(file.begin() + pages[i].at,
                                  file.begin() + pages[i].at + pages[i].header + pages[i].body);
        PutOggPageField(page, {0, pages[i].header, pages[i].body, 0}, 18, (uint32_t)(2 + i - used));
        out.insert(out.end(), page.begin(), page.end());
    }
    return out;
}

// Every page's serial number set to serial: a file that can follow another in a chain.
inline std::vector<uint8_t> WithOggSerial(std::vector<uint8_t> file, uint32_t serial)
{
    for (const cOggPage& page : OggPages(file)) PutOggPageField(file, page, 14, serial);
    return file;
}

// A chained file: the files one after the other, each with a serial number of its own.
inline std::vector<uint8_t> OggChain(const std::vector<std::vector<uint8_t>>& links)
{
    std::vector<uint8_t> file;
    uint32_t serial = 500;
    for (const std::vector<uint8_t>& link : links) {
        std::vector<uint8_t> renumbered = WithOggSerial(link, serial++);
        file.insert(file.end(), renumbered.begin(), renumbered.end());
    }
    return file;
}

// The pages of one logical stream made of packets: the first packet alone on the first page,
// which begins the stream, the other header packets (headers in all) on pages of their own
// after it, then the rest on pages of up to 255 segments. A packet longer than what a page
// has left goes on over the next pages; a page's granule position is the granule of the last
// packet that ends on it (-1 where none does), and the last page ends the stream.
inline std::vector<uint8_t> OggStreamPages(uint32_t serial, const std::vector<std::vector<uint8_t>>& packets,
                                           const std::vector<int64_t>& granules, size_t headers)
{
    std::vector<uint8_t> file, lacing, body;
    uint32_t sequence = 0;
    int64_t granule = -1;
    bool continued = false;  // the page being made begins with the rest of a packet
    auto flush = [&](bool last) {
        uint8_t flags = (uint8_t)((continued ? 1 : 0) | (sequence == 0 ? 2 : 0) | (last ? 4 : 0));
        std::vector<uint8_t> page = {'O', 'g', 'g', 'S', 0, flags};
        for (int i = 0; i < 8; i++) page.push_back((uint8_t)((uint64_t)granule >> (8 * i)));
        page.resize(26);
        PutLE32(page, 14, serial);
        PutLE32(page, 18, sequence++);
        page.push_back((uint8_t)lacing.size());
        page.insert(page.end(), lacing.begin(), lacing.end());
        page.insert(page.end(), body.begin(), body.end());
        FixOggChecksum(page, {0, 27 + lacing.size(), body.size(), granule});
        file.insert(file.end(), page.begin(), page.end());
        lacing.clear();
        body.clear();
        granule = -1;
        continued = false;
    };
    for (size_t p = 0; p < packets.size(); p++) {
        const std::vector<uint8_t>& packet = packets[p];
        size_t at = 0;
        for (;;) {
            size_t segment = std::min<size_t>(packet.size() - at, 255);
            lacing.push_back((uint8_t)segment);
            body.insert(body.end(), packet.begin() + (ptrdiff_t)at, packet.begin() + (ptrdiff_t)(at + segment));
            at += segment;
            if (segment < 255) break;  // a packet of a multiple of 255 bytes ends on a 0
            if (lacing.size() == 255) {
                flush(false);
                continued = true;
            }
        }
        granule = granules[p];
        const bool last = p + 1 == packets.size();
        if (last || p == 0 || p + 1 == headers || lacing.size() == 255) flush(last);
    }
    return file;
}
