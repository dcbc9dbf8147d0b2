// 8-bit BMP output.
#include "starter/BmpWriter.h"

#include <cstdio>
#include <vector>

namespace {
// Low byte first whatever the host's byte order; bits above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
}  // namespace

int WriteBmp8(const char* path, const cPixelCanvas& canvas, const RGBQUAD* palette)
{
    const uint32_t width = (uint32_t)canvas.Width(), height = (uint32_t)canvas.Height();
    if (width == 0 || height == 0) return 0;
    // Rows are padded to a multiple of four bytes: width 5 gives 8 / 4 * 4 = 8, so three zeros
    // follow the pixels, while width 8 stays 8.
    const uint32_t stride = (width + 3) / 4 * 4;
    const uint32_t offset = 14 + 40 + 256 * 4;
    std::vector<uint8_t> out;
    out.reserve(offset + stride * height);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + stride * height);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    // A positive height declares the rows bottom-up, so the pixel loop must start at the last row.
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, BI_RGB);
    Put32(out, stride * height);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 256);
    Put32(out, 0);
    for (int i = 0; i < 256; i++) {
        out.push_back(palette[i].rgbBlue);
        out.push_back(palette[i].rgbGreen);
        out.push_back(palette[i].rgbRed);
        out.push_back(0);
    }
    for (int y = (int)height - 1; y >= 0; y--) {
        const uint8_t* row = canvas.Row(y);
        out.insert(out.end(), row, row + width);
        out.insert(out.end(), stride - width, 0);
    }

    FILE* file = fopen(path, "wb");
    if (!file) return 0;
    bool ok = fwrite(out.data(), 1, out.size(), file) == out.size();
    // Closing flushes buffered bytes and can fail too. fclose stands first in the expression so
    // that the file is closed even after a short write, before remove.
    ok = fclose(file) == 0 && ok;
    if (!ok) remove(path);
    return ok ? 1 : 0;
}
