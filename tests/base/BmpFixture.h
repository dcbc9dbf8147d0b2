// Byte-exact BMP files for the palette and surface tests, built field by field.
#pragma once
#include <cstdint>
#include <vector>

struct BmpFields {
    int32_t width = 1;
    int32_t height = 1;  // negative: stored top-down
    uint16_t bits = 8;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    uint32_t tableEntries = 256;  // entries written (8 bits and less)
    uint32_t clrUsed = 0;         // as written into the header
    uint32_t gap = 0;             // bytes between the table and the pixels
    bool zeroOffset = false;      // write bfOffBits as 0
    std::vector<uint8_t> masks;   // written right after a 40-byte header (BI_BITFIELDS)
};

inline void PutU16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; i++) b.push_back((uint8_t)(v >> (8 * i)));
}

// rows: the image rows from the top, unpadded (width x bytes per pixel each); they are
// stored bottom-up unless the height is negative. table: BGRA entries (missing: grey ramp).
inline std::vector<uint8_t> MakeBmp(const BmpFields& s, const std::vector<std::vector<uint8_t>>& rows,
                                    const std::vector<uint8_t>& table = {})
{
    int height = s.height < 0 ? -s.height : s.height;
    uint32_t stride = (uint32_t)((s.width * s.bits / 8 + 3) & ~3);
    uint32_t entries = s.bits <= 8 ? s.tableEntries : 0;
    uint32_t maskBytes = s.headerSize == 40 ? (uint32_t)s.masks.size() : 0;
    uint32_t offset = 14 + s.headerSize + maskBytes + entries * 4 + s.gap;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    PutU32(b, offset + stride * height);
    PutU32(b, 0);
    PutU32(b, s.zeroOffset ? 0 : offset);
    PutU32(b, s.headerSize);
    PutU32(b, (uint32_t)s.width);
    PutU32(b, (uint32_t)s.height);
    PutU16(b, 1);
    PutU16(b, s.bits);
    PutU32(b, s.compression);
    PutU32(b, stride * height);
    PutU32(b, 2835);
    PutU32(b, 2835);
    PutU32(b, s.clrUsed);
    PutU32(b, 0);
    // A larger header keeps its masks right after the first 40 bytes (V4/V5 layout).
    std::vector<uint8_t> extra(s.headerSize - 40, 0);
    if (s.headerSize > 40 && s.compression == 3)
        for (size_t i = 0; i < 12 && i < extra.size(); i++)
            extra[i] = i < s.masks.size() ? s.masks[i] : 0;
    b.insert(b.end(), extra.begin(), extra.end());
    if (s.headerSize == 40) b.insert(b.end(), s.masks.begin(), s.masks.end());
    for (uint32_t i = 0; i < entries; i++) {
        for (int k = 0; k < 4; k++)
            b.push_back(i * 4 + k < table.size() ? table[i * 4 + k] : (uint8_t)(k < 3 ? i : 0));
    }
    b.insert(b.end(), s.gap, 0xCC);
    for (int r = 0; r < height; r++) {
        int source = s.height < 0 ? r : height - 1 - r;
        std::vector<uint8_t> row =
            source < (int)rows.size() ? rows[source] : std::vector<uint8_t>();
        row.resize(stride, 0);
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}
