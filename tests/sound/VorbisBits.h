// Vorbis header packets as the sound tests make and change them: bits packed from the least
// significant bit of each byte on, and setup headers of codebooks written from their fields.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/sound/OggPages.h"

class cVorbisBits {
public:
    // A header packet of the type given: the type byte and "vorbis", then the bits put.
    explicit cVorbisBits(uint8_t type) : m_Bytes{type, 'v', 'o', 'r', 'b', 'i', 's'} {}

    cVorbisBits& Put(uint32_t value, int count)
    {
        for (int i = 0; i < count; i++, m_nBit++) {
            if (m_nBit % 8 == 0) m_Bytes.push_back(0);
            if (value >> i & 1) m_Bytes.back() |= (uint8_t)(1 << m_nBit % 8);
        }
        return *this;
    }
    // A codebook's head: the sync, dimensions and entries.
    cVorbisBits& Codebook(uint32_t dimensions, uint32_t entries)
    {
        return Put(0x564342, 24).Put(dimensions, 16).Put(entries, 24);
    }
    // The codeword lengths of an ordered codebook of entries in one run of the length given.
    cVorbisBits& OneRun(uint32_t entries, int length)
    {
        int bits = 0;
        for (uint32_t left = entries; left; left >>= 1) bits++;
        return Put(1, 1).Put((uint32_t)(length - 1), 5).Put(entries, bits);
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_nBit = 0;
};

// Bits of a packet (bit 0: the lowest bit of byte 0).
inline uint32_t PacketBits(const std::vector<uint8_t>& packet, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; i++, at++) value |= (uint32_t)(packet[at / 8] >> at % 8 & 1) << i;
    return value;
}

inline void PutPacketBits(std::vector<uint8_t>& packet, size_t at, uint32_t value, int count)
{
    for (int i = 0; i < count; i++, at++) {
        packet[at / 8] &= (uint8_t)~(1 << at % 8);
        packet[at / 8] |= (uint8_t)((value >> i & 1) << at % 8);
    }
}

// The setup header of the hostile file: 256 ordered codebooks of 16M entries each, in one run
// of codewords 24 bits long, about 3 KB that the decoder unpacks into 4 GB.
inline std::vector<uint8_t> HugeCodebooksSetup()
{
    cVorbisBits setup(5);
    setup.Put(255, 8);
    for (int i = 0; i < 256; i++) setup.Codebook(0, 0xFFFFFF).OneRun(0xFFFFFF, 24).Put(0, 4);
    return setup.Bytes();
}

// The file with its first codebook's codeword lengths all set to 1 bit: more codewords than
// one bit makes, which the decoder takes in the header and refuses only when it starts
// decoding. The book must be unordered and not sparse (as the encoder writes the first).
inline std::vector<uint8_t> WithOversubscribedCodebook(const std::vector<uint8_t>& file)
{
    std::vector<std::vector<uint8_t>> headers = OggPackets(file, 3);
    if (headers.size() < 3) return {};
    std::vector<uint8_t>& setup = headers[2];
    const size_t book = 7 * 8 + 8;  // after the header's type, "vorbis" and the book count
    uint32_t entries = PacketBits(setup, book + 40, 24);
    if (PacketBits(setup, book + 64, 2) != 0 || entries < 3) return {};
    for (uint32_t i = 0; i < entries; i++) PutPacketBits(setup, book + 66 + 5 * i, 0, 5);
    return WithOggHeaders(file, headers);
}

// The file with the granule position of every page 0: a link that declares no sound.
inline std::vector<uint8_t> WithoutGranules(std::vector<uint8_t> file)
{
    for (const cOggPage& page : OggPages(file)) {
        PutLE32(file, page.at + 6, 0);
        PutOggPageField(file, page, 10, 0);
    }
    return file;
}
