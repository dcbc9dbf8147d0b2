// BMP header checks shared by the palette reader and the surface loader.
#include "base/BmpFile.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace {
// Larger images are no graphic sheet; the bound keeps every size computation in range.
const int32_t kMaxSide = 32768;
const uint32_t kFileHeaderSize = 14;
const uint32_t kInfoHeaderSize = 40;

// Builds the value byte by byte, lowest first, so the header buffer needs no alignment.
uint16_t GetU16(const uint8_t* p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}
uint32_t GetU32(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Leaves the file at its start, where ReadBmpLayout begins to read. A failure gives -1, which the
// caller's minimum size check turns into BmpUnreadable.
long long FileSize(FILE* file)
{
    if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
    long long size = _ftelli64(file);
    if (_fseeki64(file, 0, SEEK_SET) != 0) return -1;
    return size;
}

// 32-bit images with BI_BITFIELDS are plain BGRA when their masks are the usual ones.
bool HasPlainMasks(FILE* file, uint32_t offset, long long size)
{
    uint8_t masks[12];
    // The sum is made in 64 bits, so a large offset cannot wrap round and pass the check.
    if ((long long)offset + 12 > size) return false;
    if (_fseeki64(file, offset, SEEK_SET) != 0 || fread(masks, 1, 12, file) != 12) return false;
    return GetU32(masks) == 0xFF0000 && GetU32(masks + 4) == 0xFF00 && GetU32(masks + 8) == 0xFF;
}
}  // namespace

uint32_t BmpStride(int32_t width, int32_t bits)
{
    // For example, 5 pixels of 24 bits are 15 bytes: 15 + 3 = 18, and clearing the low two bits
    // gives 16. The product is 64-bit, so a large width cannot overflow it.
    return (uint32_t)(((int64_t)width * bits / 8 + 3) & ~3LL);
}

eBmpCheck ReadBmpLayout(FILE* file, BmpLayout* layout)
{
    memset(layout, 0, sizeof(*layout));
    long long size = FileSize(file);
    uint8_t head[kFileHeaderSize + kInfoHeaderSize];
    // The first read takes 18 bytes: the file header and the size field of the header that
    // follows, which decides how to go on.
    if (size < (long long)kFileHeaderSize + 4) return BmpUnreadable;
    if (fread(head, 1, kFileHeaderSize + 4, file) != kFileHeaderSize + 4) return BmpUnreadable;
    if (head[0] != 'B' || head[1] != 'M') return BmpUnreadable;
    uint32_t pixelOffset = GetU32(head + 10);
    uint32_t headerSize = GetU32(head + 14);
    if (headerSize == 12) return BmpUnsupported;  // the old core header
    if (headerSize < kInfoHeaderSize || headerSize > 0x10000) return BmpUnreadable;
    if ((long long)kFileHeaderSize + headerSize > size) return BmpUnreadable;
    // Reads the other 36 bytes of the 40 that all accepted headers share.
    if (fread(head + kFileHeaderSize + 4, 1, kInfoHeaderSize - 4, file) != kInfoHeaderSize - 4)
        return BmpUnreadable;

    const uint8_t* info = head + kFileHeaderSize;
    int32_t width = (int32_t)GetU32(info + 4);
    int32_t height = (int32_t)GetU32(info + 8);
    int32_t bits = GetU16(info + 14);
    uint32_t compression = GetU32(info + 16);
    uint32_t used = GetU32(info + 32);
    if (bits != 8 && bits != 24 && bits != 32) return BmpUnsupported;
    uint32_t tableOffset = kFileHeaderSize + headerSize;
    if (compression == BI_BITFIELDS && bits == 32) {
        // A 40-byte header is followed by the three masks; larger headers hold them inside.
        uint32_t maskOffset = kFileHeaderSize + kInfoHeaderSize;
        if (!HasPlainMasks(file, maskOffset, size)) return BmpUnsupported;
        // Here the masks lie between header and table, so the table starts at 14 + 40 + 12 = 66.
        if (headerSize == kInfoHeaderSize) tableOffset += 12;
    } else if (compression != BI_RGB) {
        return BmpUnsupported;
    }
    // INT_MIN has no positive counterpart, so it must be refused before the height is negated.
    if (width <= 0 || width > kMaxSide || height == 0 || height == INT_MIN) return BmpUnreadable;
    int32_t topDown = height < 0;
    if (topDown) height = -height;
    if (height > kMaxSide) return BmpUnreadable;

    uint32_t colours = 0;
    if (bits == 8) colours = (used == 0 || used > 256) ? 256 : used;
    // Without a stated offset the pixels follow the table directly: with a 40-byte header and 256
    // colours that is 54 + 1024 = 1078.
    if (pixelOffset == 0) pixelOffset = tableOffset + colours * 4;
    if (pixelOffset < tableOffset) return BmpUnreadable;
    // A table cannot reach into the pixels, whatever the header claims.
    if ((pixelOffset - tableOffset) / 4 < colours) colours = (pixelOffset - tableOffset) / 4;

    uint32_t stride = BmpStride(width, bits);
    // At the largest sides and 32 bits the block is 131072 x 32768 bytes, exactly 4 GiB, which no
    // longer fits 32 bits.
    if ((long long)pixelOffset + (long long)stride * height > size) return BmpUnreadable;

    layout->width = width;
    layout->height = height;
    layout->topDown = topDown;
    layout->bits = bits;
    layout->tableOffset = tableOffset;
    layout->colours = colours;
    layout->pixelOffset = pixelOffset;
    layout->stride = stride;
    return BmpOk;
}
