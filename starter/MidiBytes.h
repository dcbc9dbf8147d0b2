// Byte builders of Standard MIDI Files: big-endian numbers, tags, variable-length numbers and
// chunks. The starter tune, the sound tests and the sound benchmark build their files with them.
#pragma once
#include <cstdint>
#include <vector>

inline void PutBE(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; i--) out.push_back((uint8_t)(v >> (8 * i)));
}

inline void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; i++) out.push_back((uint8_t)tag[i]);
}

inline void PutVarLen(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while (v >>= 7) bytes[n++] = (uint8_t)((v & 0x7F) | 0x80);
    while (n--) out.push_back(bytes[n]);
}

// A chunk: its tag, its length and its body.
inline std::vector<uint8_t> MidiChunk(const char* tag, const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> out;
    PutTag(out, tag);
    PutBE(out, (uint32_t)body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
