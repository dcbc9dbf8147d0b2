// The editor palette that every 8-bit surface shares, and the transparent colours the
// surface loader keys on.
#pragma once
#include <windows.h>
#include <cstdint>

// Laid out as a BMP colour table.
extern RGBQUAD EditorPalette[256];
// Palette index that is transparent in 8-bit images.
extern uint8_t TransIndex;
// Palette index written into an 8-bit mask for opaque pixels.
extern uint8_t MaskIndex;
// Transparent colour of 24- and 32-bit images: blue, green, red, ignored byte.
extern uint8_t TransColor[4];

// Reads the colour table of an 8-bit BMP into table (256 entries; entries a shorter table
// lacks become black). 1, or 0 with table untouched when the file is missing, not an 8-bit
// BMP, or damaged.
int ReadBmpPalette(RGBQUAD* table, const char* path);
// ReadBmpPalette into EditorPalette.
int LoadPalette(const char* path);
// colour: blue, green, red (SetTransIndex takes a fourth, ignored byte). The first palette
// entry of that colour becomes the index; no match keeps the index in force.
void SetTransIndex(const uint8_t* colour);
void SetMaskIndex(const uint8_t* colour);
// Four bytes, blue first.
void SetTransColor(const uint8_t* colour);
