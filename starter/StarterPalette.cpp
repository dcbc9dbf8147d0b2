// The starter project's colour tables.
#include "starter/StarterPalette.h"

#include <cmath>

namespace {
// Computes colour tables from hue and saturation pairs, two rainbows and two hand-set blocks of
// 16. BuildEditorPalette fills all 256 entries, turning each row of kRamps into 16 shades through
// FromHsl and placing them with Shade; BuildConvertPalette runs it first and then blackens part of
// the result. kRamps is indexed by eRamp, so its rows must keep that order. The caller supplies
// room for 256 entries.
struct cRampDef {
    double hue;  // degrees
    double saturation;
};

const cRampDef kRamps[RampCount] = {
    {0, 0},       {28, 0.42}, {220, 0.20}, {0, 0.72},   {28, 0.85},  {50, 0.85},
    {125, 0.55}, {170, 0.58}, {200, 0.72}, {228, 0.68}, {275, 0.52}, {330, 0.62},
};

RGBQUAD Rgb(int r, int g, int b)
{
    RGBQUAD q;
    q.rgbRed = (BYTE)r;
    q.rgbGreen = (BYTE)g;
    q.rgbBlue = (BYTE)b;
    q.rgbReserved = 0;
    return q;
}

RGBQUAD FromHsl(double h, double s, double l)
{
    auto channel = [&](double n) {
        // The offsets 0, 8 and 4 pick red, green and blue on a hue circle of 12 steps. Hue 0,
        // saturation 1 and lightness 0.5 give k = 0, 8, 4 and so 255, 0, 0.
        double k = std::fmod(n + h / 30.0, 12.0);
        double a = s * std::fmin(l, 1 - l);
        double v = l - a * std::fmax(-1.0, std::fmin(std::fmin(k - 3, 9 - k), 1.0));
        return (int)std::lround(v * 255);
    };
    return Rgb(channel(0), channel(8), channel(4));
}
}  // namespace

void BuildEditorPalette(RGBQUAD* table)
{
    const RGBQUAD low[16] = {
        Rgb(0, 0, 0),       Rgb(128, 0, 0),    Rgb(0, 128, 0),    Rgb(128, 128, 0),
        Rgb(0, 0, 128),     Rgb(128, 0, 128),  Rgb(0, 128, 128),  Rgb(192, 192, 192),
        Rgb(192, 220, 192), Rgb(166, 202, 240), Rgb(72, 40, 24),  Rgb(24, 32, 80),
        Rgb(24, 64, 32),    Rgb(64, 24, 72),   Rgb(56, 56, 64),   Rgb(0, 0, 0)};
    for (int i = 0; i < 16; i++) table[i] = low[i];

    for (int r = 0; r < RampCount; r++)
        for (int s = 0; s < 16; s++) {
            double l = 0.07 + s * (0.90 / 15.0);
            RGBQUAD c;
            if (r == RampGrey) {
                // The formula would end at 0.97 * 255, or 247, so the last grey is set to full
                // white.
                int v = s == 15 ? 255 : (int)std::lround(l * 255);
                c = Rgb(v, v, v);
            } else {
                // Saturation eases off toward the ends so the darkest and lightest shades
                // stay usable as shadow and highlight.
                double edge = 1.0 - 0.35 * std::fabs(s - 8) / 8.0;
                c = FromHsl(kRamps[r].hue, kRamps[r].saturation * edge, l);
            }
            table[Shade(r, s)] = c;
        }

    for (int i = 0; i < 16; i++) {
        table[208 + i] = FromHsl(i * 22.5, 1.0, 0.5);   // full rainbow
        table[224 + i] = FromHsl(i * 22.5, 0.9, 0.78);  // pastel rainbow
    }
    const RGBQUAD high[16] = {
        Rgb(240, 240, 240), Rgb(224, 224, 224), Rgb(208, 208, 208), Rgb(176, 176, 176),
        Rgb(96, 96, 96),    Rgb(64, 64, 64),    Rgb(255, 251, 240), Rgb(160, 160, 164),
        Rgb(128, 128, 128), Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(255, 255, 0),
        Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 255)};
    for (int i = 0; i < 16; i++) table[240 + i] = high[i];
}

void BuildConvertPalette(RGBQUAD* table)
{
    BuildEditorPalette(table);
    // Entry 0 is black already and 255 stays white, so black and white remain beside the ramps.
    for (int i = 1; i <= 15; i++) table[i] = Rgb(0, 0, 0);
    for (int i = 208; i <= 254; i++) table[i] = Rgb(0, 0, 0);
}
