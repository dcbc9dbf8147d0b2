// The codebook walk of Vorbis setup headers and the header budget of a file open.
#include "sound/vox/HeaderBudget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <vorbis/codec.h>

namespace {
thread_local cHeaderBudget* CurrentBudget = nullptr;

const uint32_t kCodebookSync = 0x564342;

// The packet's bits as Vorbis packs them: each byte from its least significant bit on.
class cBitReader {
public:
    cBitReader(const unsigned char* bytes, size_t size) : m_lpBytes(bytes), m_nBits((uint64_t)size * 8) {}

    // The next count bits (at most 32), the first read in the lowest bit; false past the end.
    bool Read(int count, uint32_t* value)
    {
        if (!Skip((uint64_t)count)) return false;
        uint32_t v = 0;
        for (uint64_t at = m_nAt - (uint64_t)count, i = 0; i < (uint64_t)count; i++, at++)
            v |= (uint32_t)(m_lpBytes[at >> 3] >> (at & 7) & 1) << i;
        *value = v;
        return true;
    }
    bool Skip(uint64_t count)
    {
        if (count > m_nBits - m_nAt) return false;
        m_nAt += count;
        return true;
    }

private:
    const unsigned char* m_lpBytes;
    uint64_t m_nBits;
    uint64_t m_nAt = 0;
};

int BitCount(uint32_t value)
{
    int bits = 0;
    for (; value; value >>= 1) bits++;
    return bits;
}

// Whether r^dimensions <= entries.
bool PowerFits(uint64_t r, uint32_t dimensions, uint32_t entries)
{
    if (r <= 1) return r <= entries;
    uint64_t product = 1;
    for (uint32_t i = 0; i < dimensions; i++)
        if ((product *= r) > entries) return false;
    return true;
}

// The greatest r with r^dimensions <= entries: the values of a lookup of type 1.
uint64_t LatticeValues(uint32_t entries, uint32_t dimensions)
{
    if (!entries || !dimensions) return 0;
    uint64_t r = (uint64_t)floor(pow((double)entries, 1.0 / dimensions));
    if (r < 1) r = 1;
    // The floating-point guess may be one off either way.
    while (r > 1 && !PowerFits(r, dimensions, entries)) r--;
    while (PowerFits(r + 1, dimensions, entries)) r++;
    return r;
}

// One codebook: its sync, dimensions and entries, the codeword lengths and the value lookup.
// The rules on lengths are the decoder's: it refuses what this refuses.
bool WalkCodebook(cBitReader& bits, uint64_t maxEntries, cSetupCodebooks* books)
{
    uint32_t sync, dimensions, entries, ordered;
    if (!bits.Read(24, &sync) || sync != kCodebookSync) return false;
    if (!bits.Read(16, &dimensions) || !bits.Read(24, &entries) || !bits.Read(1, &ordered)) return false;
    if (BitCount(dimensions) + BitCount(entries) > 24) return false;
    books->m_nEntries += entries;
    if (books->m_nEntries > maxEntries) return false;
    if (ordered) {
        uint32_t length, run;
        if (!bits.Read(5, &length)) return false;
        length++;
        for (uint32_t done = 0; done < entries; length++) {
            if (length > 32 || !bits.Read(BitCount(entries - done), &run)) return false;
            if (run > entries - done || (run > 0 && (run - 1) >> (length - 1) > 1)) return false;
            done += run;
        }
    } else {
        uint32_t sparse, used;
        if (!bits.Read(1, &sparse)) return false;
        if (!sparse) {
            if (!bits.Skip(5ull * entries)) return false;
        } else {
            for (uint32_t i = 0; i < entries; i++)
                if (!bits.Read(1, &used) || (used && !bits.Skip(5))) return false;
        }
    }
    uint32_t lookup, valueBits, sequence;
    if (!bits.Read(4, &lookup)) return false;
    if (lookup == 0) return true;
    if (lookup > 2) return false;
    if (!bits.Skip(64) || !bits.Read(4, &valueBits) || !bits.Read(1, &sequence)) return false;
    uint64_t values = lookup == 1 ? LatticeValues(entries, dimensions) : (uint64_t)entries * dimensions;
    books->m_nValues += (uint64_t)entries * dimensions;
    return bits.Skip(values * (valueBits + 1));
}

// Whether the packet is the header of the type given ("vorbis" after the type byte).
bool IsHeader(const unsigned char* packet, size_t bytes, unsigned char type)
{
    return bytes >= 7 && packet[0] == type && memcmp(packet + 1, "vorbis", 6) == 0;
}
}  // namespace

bool WalkSetupCodebooks(const unsigned char* packet, size_t bytes, uint64_t maxEntries,
                        cSetupCodebooks* books)
{
    *books = cSetupCodebooks();
    if (!packet || !IsHeader(packet, bytes, 5)) return false;
    cBitReader bits(packet + 7, bytes - 7);
    uint32_t count;
    if (!bits.Read(8, &count)) return false;
    for (uint32_t i = 0; i <= count; i++)
        if (!WalkCodebook(bits, maxEntries, books)) return false;
    return true;
}

bool StreamBeginningsWithin(const unsigned char* bytes, size_t size, size_t maxStreams)
{
    size_t streams = 0;
    const unsigned char* end = bytes + size;
    // A page starts with "OggS", a version byte and its flags, of which 2 begins a stream.
    for (const unsigned char* at = bytes; bytes && end - at >= 6;) {
        const void* found = memchr(at, 'O', (size_t)(end - at) - 5);
        if (!found) break;
        const unsigned char* page = static_cast<const unsigned char*>(found);
        if (memcmp(page, "OggS", 4) == 0 && (page[5] & 2) && ++streams > maxStreams) return false;
        at = page + 1;
    }
    return true;
}

cHeaderBudget::cHeaderBudget() : m_lpOuter(CurrentBudget)
{
    CurrentBudget = this;
}

cHeaderBudget::~cHeaderBudget()
{
    CurrentBudget = m_lpOuter;
}

bool cHeaderBudget::Admit(const unsigned char* packet, size_t bytes)
{
    cHeaderBudget* budget = CurrentBudget;
    if (packet && IsHeader(packet, bytes, 1)) return !budget || ++budget->m_nLinks <= kMaxFileLinks;
    if (!packet || !IsHeader(packet, bytes, 5)) return true;  // the decoder judges the rest
    uint64_t entries = budget ? kMaxFileEntries - budget->m_nEntries : kMaxFileEntries;
    uint64_t values = budget ? kMaxFileValues - budget->m_nValues : kMaxFileValues;
    cSetupCodebooks books;
    if (!WalkSetupCodebooks(packet, bytes, std::min(entries, kMaxSetupEntries), &books) ||
        books.m_nValues > std::min(values, kMaxSetupValues))
        return false;
    if (budget) {
        budget->m_nEntries += books.m_nEntries;
        budget->m_nValues += books.m_nValues;
    }
    return true;
}

// Every header packet of vorbisfile comes here before the decoder unpacks it.
extern "C" int VoxCheckedHeaderin(vorbis_info* info, vorbis_comment* comment, ogg_packet* packet)
{
    if (packet && packet->bytes > 0 && !cHeaderBudget::Admit(packet->packet, (size_t)packet->bytes))
        return OV_EBADHEADER;
    return vorbis_synthesis_headerin(info, comment, packet);
}
