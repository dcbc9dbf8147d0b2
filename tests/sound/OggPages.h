// Ogg pages of a file as the sound tests change them: where each page and its body lie, and
// the page checksum made anew after a change, so that a changed byte reaches the decoder
// instead of failing the page's check.
#pragma once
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
    uint32_t crc = 0;
    for (size_t i = 0; i < size; i++) {
        crc ^= (uint32_t)bytes[i] << 24;
        for (int bit = 0; bit < 8; bit++) crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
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
