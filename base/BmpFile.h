// Reading the headers of a BMP file. Everything in them is checked against the file before
// a caller allocates or reads pixels: the file is untrusted.
#pragma once
#include <cstdint>
#include <cstdio>

enum eBmpCheck {
    BmpOk,
    BmpUnreadable,  // not a BMP, damaged sizes, or shorter than its pixels
    BmpUnsupported  // a bit count, compression or header the editor does not read
};

struct BmpLayout {
    int32_t width;
    int32_t height;        // always positive
    int32_t topDown;       // 1 when the first stored row is the top row
    int32_t bits;          // 8, 24 or 32
    uint32_t tableOffset;  // file offset of the colour table
    uint32_t colours;      // entries of the colour table that lie before the pixels (<= 256)
    uint32_t pixelOffset;  // file offset of the first stored row
    uint32_t stride;       // bytes per stored row, a multiple of 4
};

// Reads and checks the headers from the start of file. On BmpOk the whole pixel block
// (stride x height bytes at pixelOffset) is known to be in the file.
eBmpCheck ReadBmpLayout(FILE* file, BmpLayout* layout);
// Bytes per row of an uncompressed image, padded to 4 bytes.
uint32_t BmpStride(int32_t width, int32_t bits);
