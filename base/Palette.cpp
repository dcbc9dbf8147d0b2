// The editor palette and the transparent colours.
#include "base/Palette.h"

#include <cstdio>
#include <cstring>

#include "base/BmpFile.h"
#include "base/Path.h"

RGBQUAD EditorPalette[256];
uint8_t TransIndex = 0;
uint8_t MaskIndex = 0;
uint8_t TransColor[4] = {0, 0, 0, 0};

namespace {
// Index of the first palette entry of colour (blue, green, red); -1 when there is none.
int FindPaletteEntry(const uint8_t* colour)
{
    for (int i = 0; i < 256; i++) {
        const RGBQUAD& e = EditorPalette[i];
        // rgbReserved is left out, so an entry that differs in that byte alone still matches.
        if (e.rgbBlue == colour[0] && e.rgbGreen == colour[1] && e.rgbRed == colour[2]) return i;
    }
    return -1;
}
}  // namespace

int ReadBmpPalette(RGBQUAD* table, const char* path)
{
    // The path must fit with its NUL before it is copied into full, which MakeFullPath then
    // rewrites in place.
    if (!path || strlen(path) >= MAX_PATH) return 0;
    char full[MAX_PATH];
    strcpy(full, path);
    if (!MakeFullPath(full)) return 0;
    FILE* file = fopen(full, "rb");
    if (!file) return 0;
    BmpLayout layout;
    // Zeroed, so that entries past the end of a shorter table are black. Reading here rather than
    // into table keeps the caller's colours when the read fails partway.
    RGBQUAD read[256] = {};
    int ok = ReadBmpLayout(file, &layout) == BmpOk && layout.bits == 8 &&
             _fseeki64(file, layout.tableOffset, SEEK_SET) == 0 &&
             fread(read, sizeof(RGBQUAD), layout.colours, file) == layout.colours;
    fclose(file);
    if (ok) memcpy(table, read, sizeof(read));
    return ok;
}

int LoadPalette(const char* path)
{
    return ReadBmpPalette(EditorPalette, path);
}

void SetTransIndex(const uint8_t* colour)
{
    // Looked up in EditorPalette as it stands now: the palette must be loaded before this call,
    // and a later LoadPalette does not move the index.
    int i = FindPaletteEntry(colour);
    if (i >= 0) TransIndex = (uint8_t)i;
}

void SetMaskIndex(const uint8_t* colour)
{
    int i = FindPaletteEntry(colour);
    if (i >= 0) MaskIndex = (uint8_t)i;
}

void SetTransColor(const uint8_t* colour)
{
    memcpy(TransColor, colour, 4);
}
