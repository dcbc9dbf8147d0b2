// Full-screen pictures (stage backgrounds, the world map background, the title picture)
// and the small sheets of symbols and accessories.
#include <cmath>

#include "starter/ArtKit.h"
#include "starter/Sheets.h"

namespace {
// Paints full-screen pictures and two small sheets on fresh canvases and returns them by value.
// DrawBackground picks a painter, which first covers the whole canvas with a gradient or a flat
// colour and then adds shapes from back to front; a drawing call overwrites what lies under it, so
// the order of calls is the depth. The title picture starts as the night one. The sheet functions
// work out picture, colour and position of a cell from its running number, and DrawSymbolSheet
// needs the finished half-size item sheet as its source.
std::vector<uint8_t> Ramp(int ramp, int from, int to)
{
    std::vector<uint8_t> colours;
    int step = from <= to ? 1 : -1;
    // The test comes after the push, so both ends are included and from == to gives one colour.
    // Ramp(RampSky, 9, 14) has six colours, which Gradient spreads over 480 rows in bands of 80.
    for (int s = from;; s += step) {
        colours.push_back(Shade(ramp, s));
        if (s == to) break;
    }
    return colours;
}

// The two waves weigh 0.6 and 0.4, so top stays within amplitude of base: 360 and 40 give rows 320
// to 400. The columns are filled down to the bottom edge, so a nearer range must be drawn later
// and with a larger base, or it hides the one behind it.
void Hills(cPixelCanvas& c, int base, double amplitude, double period, double phase, uint8_t colour)
{
    for (int x = 0; x < c.Width(); x++) {
        int top = base - (int)std::lround(amplitude * (0.6 * std::sin(x / period + phase) + 0.4 * std::sin(x / (period * 0.43) + phase * 2)));
        c.FillRect(x, top, 1, c.Height() - top, colour);
    }
}

// Reaches 1.4 * size to the left of x and 1.5 * size to the right: size 40 at x = 120 spans 64 to
// 180.
void CloudPuff(cPixelCanvas& c, double x, double y, double size, uint8_t colour)
{
    c.FillEllipse(x, y, size, size * 0.6, colour);
    c.FillEllipse(x - size * 0.8, y + size * 0.15, size * 0.6, size * 0.4, colour);
    c.FillEllipse(x + size * 0.8, y + size * 0.1, size * 0.7, size * 0.45, colour);
}

void Sky(cPixelCanvas& c)
{
    c.Gradient(0, 0, kScreenWidth, kScreenHeight, Ramp(RampSky, 9, 14));
    CloudPuff(c, 120, 90, 40, Shade(RampGrey, 15));
    CloudPuff(c, 430, 60, 30, Shade(RampGrey, 15));
    CloudPuff(c, 560, 150, 22, Shade(RampSky, 15));
    Hills(c, 360, 40, 90, 0.5, Shade(RampTeal, 9));
    Hills(c, 410, 30, 60, 2.0, Shade(RampGreen, 8));
    Hills(c, 450, 14, 40, 4.0, Shade(RampGreen, 6));
}

void Cave(cPixelCanvas& c)
{
    c.Gradient(0, 0, kScreenWidth, kScreenHeight, Ramp(RampSlate, 1, 5));
    cArtRandom rnd(211);
    for (int k = 0; k < 40; k++) {
        double x = rnd.Below(kScreenWidth), len = 20 + rnd.Below(60);
        c.FillPolygon({{x - 8, 0}, {x + 8, 0}, {x, len}}, Shade(RampSlate, 3 + rnd.Below(3)));
    }
    // Spikes standing on the bottom edge: y grows downwards, so the tip is at kScreenHeight - len.
    for (int k = 0; k < 30; k++) {
        double x = rnd.Below(kScreenWidth), len = 10 + rnd.Below(40);
        c.FillPolygon({{x - 10, kScreenHeight + 0.0}, {x + 10, kScreenHeight + 0.0}, {x, kScreenHeight - len}},
                      Shade(RampSlate, 4 + rnd.Below(3)));
    }
    for (int k = 0; k < 25; k++)
        Diamond(c, rnd.Below(kScreenWidth), 80 + rnd.Below(320), 3, 5, Shade(k % 2 ? RampTeal : RampPurple, 11));
}

void Night(cPixelCanvas& c)
{
    c.Gradient(0, 0, kScreenWidth, kScreenHeight, Ramp(RampBlue, 1, 6));
    // The specks keep to the top 300 rows, clear of the highest possible hill top at 390 - 50 =
    // 340. The moon is drawn after them so that none lies on it.
    Sprinkle(c, 0, 0, kScreenWidth, 300, Shade(RampGrey, 13), 400, 223);
    Sprinkle(c, 0, 0, kScreenWidth, 300, Shade(RampYellow, 14), 1500, 224);
    c.FillEllipse(500, 90, 36, 36, Shade(RampYellow, 14));
    // A dark disc 15 pixels further left and 10 higher covers most of the moon and leaves a
    // crescent at its lower right.
    c.FillEllipse(485, 80, 34, 34, Shade(RampBlue, 2));
    Hills(c, 390, 50, 80, 1.0, Shade(RampPurple, 3));
    Hills(c, 440, 25, 50, 3.0, Shade(RampBlue, 2));
}

void WorldMapBack(cPixelCanvas& c)
{
    c.FillRect(0, 0, kScreenWidth, kScreenHeight, Shade(RampBlue, 8));
    // Rows 8, 32 and 56 give y / 24 = 0, 1 and 2, so every second row starts 20 pixels in, half
    // the spacing of 40, and the waves are staggered.
    for (int y = 8; y < kScreenHeight; y += 24)
        for (int x = (y / 24 % 2) * 20; x < kScreenWidth; x += 40) c.FillRect(x, y, 10, 1, Shade(RampSky, 11));
    // The yellow ellipse under a smaller green one leaves a shore, here 10 pixels wide; in the
    // other order the green would vanish.
    c.FillEllipse(320, 240, 250, 170, Shade(RampYellow, 12));
    c.FillEllipse(320, 240, 240, 160, Shade(RampGreen, 9));
    c.FillEllipse(250, 200, 90, 60, Shade(RampGreen, 7));
    c.FillEllipse(420, 290, 70, 50, Shade(RampBrown, 8));
    c.FillEllipse(130, 380, 50, 30, Shade(RampYellow, 12));
    c.FillEllipse(130, 380, 44, 25, Shade(RampGreen, 9));
    c.FillEllipse(560, 100, 40, 26, Shade(RampYellow, 12));
    c.FillEllipse(560, 100, 34, 21, Shade(RampGreen, 10));
}

void Title(cPixelCanvas& c)
{
    Night(c);
    const char* title = "VELMORA";
    int scale = 10, w = cPixelCanvas::TextWidth(title, scale);
    // The dark copy, 6 pixels right and down, comes first so that the bright title lies over its
    // own shadow.
    c.Text((kScreenWidth - w) / 2 + 6, 126, title, Shade(RampPurple, 2), scale);
    c.Text((kScreenWidth - w) / 2, 120, title, Shade(RampYellow, 13), scale);
    const char* start = "PRESS START";
    w = cPixelCanvas::TextWidth(start, 3);
    c.Text((kScreenWidth - w) / 2, 330, start, Shade(RampGrey, 15), 3);
}
}  // namespace

cPixelCanvas DrawBackground(eBackground kind)
{
    cPixelCanvas c(kScreenWidth, kScreenHeight);
    switch (kind) {
    case BackSky: Sky(c); break;
    case BackCave: Cave(c); break;
    case BackNight: Night(c); break;
    case BackWorld: WorldMapBack(c); break;
    case BackTitle: Title(c); break;
    }
    return c;
}

cPixelCanvas DrawSymbolSheet(const cPixelCanvas& itemsMini)
{
    // "a" to "z": small item pictures, every kind in turn, the colours varied.
    cPixelCanvas sheet(kSymbolSheetWidth, kSymbolSheetHeight);
    for (int n = 0; n < 26; n++) {
        // Letters 15 apart share a kind but get different strips: n = 1 takes kind 1, strip 5 and
        // n = 16 takes kind 1, strip 2. A strip is 32 pixels wide and only its left 16 are copied,
        // which is the item's first frame.
        int kind = n % 15, strip = (n * 3 + 2) % 8;
        if (kind == 0 && strip == 0) strip = 1;
        sheet.Blit(itemsMini, strip * 32, kind * 16, 16, 16, n * 16, 0);
    }
    return sheet;
}

cPixelCanvas DrawAccessorySheet()
{
    cPixelCanvas sheet(kAccessorySheetWidth, kAccessorySheetHeight);
    const int ramps[8] = {RampRed, RampBlue, RampGreen, RampYellow, RampPurple, RampPink, RampGrey, RampOrange};
    for (int n = 0; n < 16; n++) {
        // A cell of its own keeps Outline from seeing the neighbours. The shapes stay clear of the
        // cell's edge, because a line outside it would be clipped.
        cPixelCanvas cell(32, 32);
        int r = ramps[n % 8];
        // The upper row alternates cases 0 and 1, the lower one 2 and 3. n = 11 gives 1 * 2 + 1 =
        // 3, wings, in ramps[3], yellow, at (96, 32).
        switch (n / 8 * 2 + n % 2) {
        case 0:  // hat
            cell.FillRect(6, 12, 20, 3, Shade(r, 8));
            cell.FillRect(10, 4, 12, 9, Shade(r, 10));
            cell.FillRect(10, 10, 12, 2, Shade(RampGrey, 14));
            break;
        case 1:  // glasses
            cell.Ring(10, 16, 5, 1.5, Shade(r, 6));
            cell.Ring(22, 16, 5, 1.5, Shade(r, 6));
            cell.FillRect(15, 15, 2, 1, Shade(r, 6));
            cell.FillEllipse(10, 16, 3.5, 3.5, Shade(RampSky, 13));
            cell.FillEllipse(22, 16, 3.5, 3.5, Shade(RampSky, 13));
            break;
        case 2:  // ribbon
            cell.FillPolygon({{16, 16}, {5, 9}, {5, 23}}, Shade(r, 10));
            cell.FillPolygon({{16, 16}, {27, 9}, {27, 23}}, Shade(r, 10));
            cell.FillEllipse(16, 16, 3, 3, Shade(r, 7));
            break;
        default:  // wings
            cell.FillPolygon({{16, 18}, {3, 6}, {6, 16}, {3, 22}}, Shade(r, 13));
            cell.FillPolygon({{16, 18}, {29, 6}, {26, 16}, {29, 22}}, Shade(r, 13));
            break;
        }
        cell.Outline(0, 0, 32, 32, kInk);
        sheet.Blit(cell, 0, 0, 32, 32, n % 8 * 32, n / 8 * 32);
    }
    return sheet;
}
