// Standard MIDI File fixtures from hex text: "00 90 3C 64" is a delta time and a note on.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "starter/MidiBytes.h"

typedef std::vector<uint8_t> Bytes;

// Bytes from hex pairs separated by spaces; a quoted run ('abc') stands for its characters.
inline Bytes Hex(const char* text)
{
    Bytes out;
    for (const char* p = text; *p;) {
        if (*p == ' ') {
            p++;
        } else if (*p == '\'') {
            for (p++; *p && *p != '\''; p++) out.push_back((uint8_t)*p);
            if (*p) p++;
        } else {
            char pair[3] = {p[0], p[1], 0};
            out.push_back((uint8_t)strtoul(pair, nullptr, 16));
            p += 2;
        }
    }
    return out;
}

// A whole file: the header (track count as declared, -1 for the number of chunks given) and
// the chunks, each "MTrk" unless given whole.
inline Bytes Smf(int format, int division, const std::vector<Bytes>& tracks, int declared = -1)
{
    Bytes out = Hex("'MThd' 00 00 00 06");
    PutBE(out, (uint32_t)format, 2);
    PutBE(out, (uint32_t)(declared < 0 ? (int)tracks.size() : declared), 2);
    PutBE(out, (uint32_t)division, 2);
    for (const Bytes& t : tracks) {
        Bytes c = MidiChunk("MTrk", t);
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

// The single-track image the reader makes from events.
inline Bytes Image(int division, const Bytes& events)
{
    Bytes out = Hex("'MThd' 00 00 00 06 00 00 00 01");
    PutBE(out, (uint32_t)division, 2);
    Bytes c = MidiChunk("MTrk", events);
    out.insert(out.end(), c.begin(), c.end());
    return out;
}

inline std::string ToHex(const Bytes& b)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < b.size(); i++) {
        if (i) s += ' ';
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}
