// The starter project's two colour tables. Entry 0 is black (transparent in the sheets),
// 1-9 and 246-255 the system's static colours, 10-15 line colours (15 black, so the mask of
// an opaque pixel is black), 16-207 twelve ramps of 16 shades, dark to light, which every
// picture uses, and 208-239 bright effect colours.
#pragma once
#include <windows.h>
#include <cstdint>

enum eRamp {
    RampGrey,
    RampBrown,
    RampSlate,
    RampRed,
    RampOrange,
    RampYellow,
    RampGreen,
    RampTeal,
    RampSky,
    RampBlue,
    RampPurple,
    RampPink,
    RampCount
};

const uint8_t kInk = 15;       // line colour: black
const uint8_t kWhite = 255;
const uint8_t kButtonFace = 7;  // (192, 192, 192)

// Palette index of shade 0 (darkest) to 15 (lightest) of a ramp.
inline uint8_t Shade(int ramp, int shade)
{
    if (shade < 0) shade = 0;
    if (shade > 15) shade = 15;
    return (uint8_t)(16 + ramp * 16 + shade);
}

// The editor palette ("bmp\plt\Palette.bmp").
void BuildEditorPalette(RGBQUAD* table);
// The table the bitmap conversion matches against ("bmp\plt\Palette2.bmp"): the editor
// palette with the entries that conversion may not produce (1-15, 208-254) made black, so no
// colour is matched to them.
void BuildConvertPalette(RGBQUAD* table);
