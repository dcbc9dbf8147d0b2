// The block sheet: 119 map blocks in eight families (ground, brick and stone, wood and
// plants, metal, item boxes, liquids and clouds, traps, decoration), one family a column.
#include <cmath>
#include <functional>

#include "starter/ArtKit.h"
#include "starter/Sheets.h"

namespace {
// Draws one block of 32 by 32 pixels. The two ints are the cell's top left pixel in the whole
// sheet, so a drawer adds them to each coordinate and paints its own background first.
typedef std::function<void(cPixelCanvas&, int, int)> BlockDrawer;

// The light sky behind blocks that do not fill their cell.
uint8_t SkyColour() { return Shade(RampSky, 12); }

// Fills the cell from row top down and leaves the rows above it as they were; a top of 0 takes the
// whole cell. The light specks are drawn last and win where both kinds fall on one pixel.
void Dirt(cPixelCanvas& c, int x, int y, int top, int ramp, int shade, uint32_t seed)
{
    c.FillRect(x, y + top, 32, 32 - top, Shade(ramp, shade));
    Sprinkle(c, x, y + top, 32, 32 - top, Shade(ramp, shade - 2), 9, seed);
    // The shifted seed gives the light specks a sequence of their own; with the same one they
    // would be picked from the very numbers that placed the dark specks.
    Sprinkle(c, x, y + top, 32, 32 - top, Shade(ramp, shade + 2), 14, seed + 7);
}

// Paints only the top of a cell: eight solid rows and a ragged fringe that reaches row 10 at the
// lowest. What lies below has to be drawn before it, or it would cover the fringe.
void GrassTop(cPixelCanvas& c, int x, int y, int ramp, uint32_t seed)
{
    cArtRandom rnd(seed);
    c.FillRect(x, y, 32, 8, Shade(ramp, 9));
    c.FillRect(x, y, 32, 2, Shade(ramp, 12));
    for (int i = 0; i < 32; i++) {
        // len runs from 8 to 11, so a blade hangs 0 to 3 pixels below the solid rows; a len of 8
        // leaves that column without one.
        int len = 8 + rnd.Below(4);
        c.FillRect(x + i, y + 8, 1, len - 8, Shade(ramp, 7));
    }
    // One light pixel in every fourth column, in rows 3 to 5. These come from the same sequence as
    // the blades, so a change to the blade loop moves them too.
    for (int i = 1; i < 32; i += 4) c.Set(x + i, y + 3 + rnd.Below(3), Shade(ramp, 13));
}

void Ground(cPixelCanvas& c, int x, int y, int topRamp, int topShadeUnused, uint32_t seed)
{
    (void)topShadeUnused;
    // The dirt fills the whole cell and the grass then covers its upper rows, so this order must
    // stay.
    Dirt(c, x, y, 0, RampBrown, 6, seed);
    GrassTop(c, x, y, topRamp, seed);
}

// Four rows of bricks, 15 by 7 pixels on a grid of 16 by 8. The missing pixel to the right of and
// below each brick shows the dark fill underneath, which is the mortar.
void Bricks(cPixelCanvas& c, int x, int y, int ramp, int shade)
{
    c.FillRect(x, y, 32, 32, Shade(ramp, shade - 4));
    for (int row = 0; row < 4; row++) {
        int shift = row % 2 ? 8 : 0;
        // Starts one brick left of the cell for the shifted rows. There col -1 covers x - 8 to x +
        // 7 and is cut to 7 pixels, and col 1 is cut to 8 at the right edge; side by side, two
        // cells make one whole brick of 15. In the unshifted rows col -1 lies outside and is
        // skipped.
        for (int col = -1; col < 2; col++) {
            int bx = x + col * 16 + shift, by = y + row * 8;
            int left = std::max(bx, x), right = std::min(bx + 15, x + 32);
            if (right <= left) continue;
            c.FillRect(left, by, right - left, 7, Shade(ramp, shade));
            c.FillRect(left, by, right - left, 1, Shade(ramp, shade + 3));
            c.FillRect(left, by + 6, right - left, 1, Shade(ramp, shade - 2));
        }
    }
}

// A raised block with a second, flatter bevel 3 pixels inside it. The specks start one pixel
// further in, so they leave the inner bevel's light and dark edges whole.
void StoneBlock(cPixelCanvas& c, int x, int y, int ramp, int shade, uint32_t seed)
{
    Bevel(c, x, y, 32, 32, ramp, shade, 4);
    Bevel(c, x + 3, y + 3, 26, 26, ramp, shade, 2);
    Sprinkle(c, x + 4, y + 4, 24, 24, Shade(ramp, shade - 2), 12, seed);
}

void Cobble(cPixelCanvas& c, int x, int y)
{
    c.FillRect(x, y, 32, 32, Shade(RampGrey, 3));
    // Each stone is left, top, width and height within the cell, turned into a centre and two
    // radii below: {1, 1, 12, 9} is an ellipse round (7, 5.5) with radii 6 and 4.5.
    const int stones[][4] = {{1, 1, 12, 9}, {14, 1, 17, 8}, {1, 11, 8, 10}, {10, 10, 13, 11},
                             {24, 10, 7, 12}, {1, 22, 14, 9}, {16, 22, 7, 9}, {24, 23, 7, 8}};
    int n = 0;
    for (const auto& s : stones) {
        // The shades go 7, 8, 9 and round again, so stones that follow each other in the list
        // differ.
        int shade = 7 + (n++ % 3);
        c.FillEllipse(x + s[0] + s[2] / 2.0, y + s[1] + s[3] / 2.0, s[2] / 2.0, s[3] / 2.0,
                      Shade(RampGrey, shade));
        // The highlight has half the stone's radii and sits one pixel up and left of its centre,
        // which agrees with the light from the top left in Bevel.
        c.FillEllipse(x + s[0] + s[2] / 2.0 - 1, y + s[1] + s[3] / 2.0 - 1, s[2] / 4.0, s[3] / 4.0,
                      Shade(RampGrey, shade + 2));
    }
}

// Four boards of 8 pixels fill the 32 exactly, with the light line on the first and the dark line
// on the last pixel of each, so boards carry on evenly from cell to cell. The shades 8 and 9
// alternate to tell neighbours apart, and the two dark dots on a board are its nails.
void Planks(cPixelCanvas& c, int x, int y, bool vertical, int ramp)
{
    for (int i = 0; i < 4; i++) {
        int shade = 8 + (i % 2);
        if (vertical) {
            c.FillRect(x + i * 8, y, 8, 32, Shade(ramp, shade));
            c.FillRect(x + i * 8 + 7, y, 1, 32, Shade(ramp, 4));
            c.FillRect(x + i * 8, y, 1, 32, Shade(ramp, 11));
            c.Set(x + i * 8 + 3, y + 4, Shade(ramp, 4));
            c.Set(x + i * 8 + 3, y + 27, Shade(ramp, 4));
        } else {
            c.FillRect(x, y + i * 8, 32, 8, Shade(ramp, shade));
            c.FillRect(x, y + i * 8 + 7, 32, 1, Shade(ramp, 4));
            c.FillRect(x, y + i * 8, 32, 1, Shade(ramp, 11));
            c.Set(x + 4, y + i * 8 + 3, Shade(ramp, 4));
            c.Set(x + 27, y + i * 8 + 3, Shade(ramp, 4));
        }
    }
}

void Metal(cPixelCanvas& c, int x, int y, int ramp, int shade)
{
    Bevel(c, x, y, 32, 32, ramp, shade, 4);
    c.FillRect(x + 4, y + 4, 24, 24, Shade(ramp, shade + 1));
    // A shallow glint: one pixel right of the last by three and down by one, from (6, 6) to (27,
    // 13).
    for (int i = 0; i < 24; i += 3) c.Set(x + 6 + i, y + 6 + i / 3, Shade(ramp, shade + 4));
    const int rivets[][2] = {{3, 3}, {27, 3}, {3, 27}, {27, 27}};
    for (const auto& r : rivets) {
        // A rivet is a dark square of 2 by 2 whose top left pixel is then lit. The lit pixel is
        // the brightest shade the block asks for, shade + 5, which is 15 for the yellow metal
        // drawn with 10.
        c.FillRect(x + r[0], y + r[1], 2, 2, Shade(ramp, shade - 3));
        c.Set(x + r[0], y + r[1], Shade(ramp, shade + 5));
    }
}

// An outlined box with a stud in each corner and, if glyph is not null, a text in its middle. With
// a null glyph glyphColour is not read, so those callers pass 0 and draw their own picture over
// the empty face.
void Box(cPixelCanvas& c, int x, int y, int ramp, const char* glyph, uint8_t glyphColour)
{
    c.FillRect(x, y, 32, 32, kInk);
    Bevel(c, x + 1, y + 1, 30, 30, ramp, 10, 3);
    const int dots[][2] = {{3, 3}, {27, 3}, {3, 27}, {27, 27}};
    for (const auto& d : dots) c.FillRect(x + d[0], y + d[1], 2, 2, Shade(ramp, 5));
    if (glyph) {
        // The text is centred by its width at scale 2. The dark copy goes one pixel right and down
        // and is drawn first, so the glyph covers all but its shadow.
        int w = cPixelCanvas::TextWidth(glyph, 2);
        c.Text(x + 16 - w / 2 + 1, y + 10, glyph, Shade(ramp, 4), 2);
        c.Text(x + 16 - w / 2, y + 9, glyph, glyphColour, 2);
    }
}

void Liquid(cPixelCanvas& c, int x, int y, int ramp, bool surface, uint32_t seed)
{
    // Darkens downwards in four shades. The gradient takes the full cell even with a surface,
    // which then replaces the top six rows.
    c.Gradient(x, y, 32, 32, {Shade(ramp, 9), Shade(ramp, 8), Shade(ramp, 7), Shade(ramp, 6)});
    if (surface) {
        c.FillRect(x, y, 32, 6, SkyColour());
        for (int i = 0; i < 32; i++) {
            // The crest is 0 to 4 pixels high above row 6: column 4 has the top of the sine, 3.6,
            // rounded to 4, and column 12 has the bottom, 0.4, rounded to 0. The wave repeats
            // every 16 columns, so two fit a cell and the edges of neighbouring cells meet.
            int h = (int)std::lround(2 + 1.6 * std::sin(i * kPi / 8));
            c.FillRect(x + i, y + 6 - h, 1, h, Shade(ramp, 10));
            c.Set(x + i, y + 6 - h, Shade(ramp, 14));
        }
    }
    cArtRandom rnd(seed);
    for (int k = 0; k < 5; k++) {
        // These bounds keep the 4 pixel glints inside the cell, at columns 3 to 29, and below the
        // surface, at rows 10 to 27.
        int bx = x + 3 + rnd.Below(24), by = y + 10 + rnd.Below(18);
        c.FillRect(bx, by, 4, 1, Shade(ramp, 12));
    }
}

// Draws one part of a cloud that can be any number of cells wide: part 0 is the middle, 1 the left
// end and 2 the right end. The middle's body runs from edge to edge, while each end stops short on
// its outer side.
void Cloud(cPixelCanvas& c, int x, int y, int part)
{
    c.FillRect(x, y, 32, 32, SkyColour());
    uint8_t body = Shade(RampGrey, 15), shadow = Shade(RampSky, 14);
    // The body's extent before it is cut to the cell. The values -4 and 36 lie outside, so the cut
    // gives columns 0 to 32 for the middle, 10 to 32 for the left end and 0 to 22 for the right
    // end.
    double left = part == 1 ? 10 : -4, right = part == 2 ? 22 : 36;
    c.FillRect(x + (int)std::max(left, 0.0), y + 14, (int)(std::min(right, 32.0) - std::max(left, 0.0)), 12, body);
    c.FillEllipse(x + 10, y + 14, 8, 8, body);
    c.FillEllipse(x + 21, y + 12, 9, 9, body);
    if (part == 1) c.FillEllipse(x + 11, y + 20, 6, 6, body);
    if (part == 2) c.FillEllipse(x + 21, y + 20, 6, 6, body);
    // The ends share the two large puffs with the middle, and these come close to the cell's
    // sides; the sky strips trim them so that an end has open sky beside it. They must follow the
    // puffs.
    if (part == 1) c.FillRect(x, y, 5, 32, SkyColour());
    if (part == 2) c.FillRect(x + 28, y, 4, 32, SkyColour());
    c.FillRect(x + (part == 1 ? 8 : 0), y + 25, part == 0 ? 32 : 22, 2, shadow);
}

// Draws the spikes once, pointing up, on a small canvas of their own, then copies them turned into
// the sheet. The four directions therefore share one picture and differ only in which source pixel
// they read.
void Spikes(cPixelCanvas& c, int x, int y, int d)
{
    c.FillRect(x, y, 32, 32, Shade(RampSlate, 2));
    cPixelCanvas cell(32, 32);
    cell.FillRect(0, 26, 32, 6, Shade(RampGrey, 6));
    cell.FillRect(0, 26, 32, 1, Shade(RampGrey, 10));
    for (int i = 0; i < 4; i++) {
        cell.FillPolygon({{i * 8.0, 26}, {i * 8.0 + 4, 4}, {i * 8.0 + 8, 26}}, Shade(RampGrey, 11));
        // A darker sliver over the right side of each spike, so it is lit from the left like the
        // bevels.
        cell.FillPolygon({{i * 8.0 + 4, 4}, {i * 8.0 + 8, 26}, {i * 8.0 + 5, 26}}, Shade(RampGrey, 7));
    }
    for (int j = 0; j < 32; j++)
        for (int i = 0; i < 32; i++) {
            // sx and sy are the source pixel for the target (i, j). The base lies in source rows
            // 26 to 31: a d of 1 reads row 31 - j and puts it in target rows 0 to 5, 2 reads row i
            // and puts it at the right with the tips to the left, and 3 reads row 31 - i and puts
            // it at the left.
            int sx = i, sy = j;
            // d: 0 up, 1 down, 2 left, 3 right.
            if (d == 1) sy = 31 - j;
            if (d == 2) { sx = j; sy = i; }
            if (d == 3) { sx = j; sy = 31 - i; }
            uint8_t p = cell.Get(sx, sy);
            // Colour 0 is taken as nothing drawn, so the slate already in the sheet stays visible
            // between the spikes.
            if (p) c.Set(x + i, y + j, p);
        }
}

// Squares of size pixels, with a in the top left one. A size that goes an even number of times
// into 32, such as 2 or 8, lets the pattern run on into the next cell. It divides by size, which
// must not be 0.
void Checker(cPixelCanvas& c, int x, int y, uint8_t a, uint8_t b, int size)
{
    for (int j = 0; j < 32; j++)
        for (int i = 0; i < 32; i++) c.Set(x + i, y + j, ((i / size + j / size) % 2) ? b : a);
}

void OnSky(cPixelCanvas& c, int x, int y) { c.FillRect(x, y, 32, 32, SkyColour()); }
// Slate bricks at shade 6, and so mortar at shade 2: a dark background that things such as
// ladders, doors and torches stand out from.
void OnWall(cPixelCanvas& c, int x, int y) { Bricks(c, x, y, RampSlate, 6); }

// Lists the drawers in block order. A drawer's place in the list is its block number, and fifteen
// in a row make one column of the sheet, so one added or removed in the middle moves all later
// blocks and shifts the columns after it. Nothing is drawn here; DrawBlockSheet calls the drawers
// later.
std::vector<BlockDrawer> Families()
{
    std::vector<BlockDrawer> b;
    // Takes b by reference, which holds as add is used only within this function. The drawers
    // themselves outlive it, so those made in loops capture their loop value by copy.
    auto add = [&](BlockDrawer d) { b.push_back(d); };

    // Column 0: ground.
    add([](cPixelCanvas&, int, int) {});  // block 0: the empty cell
    // The last argument is the seed. In this column it equals the block's number, which gives each
    // ground its own scatter of specks.
    add([](cPixelCanvas& c, int x, int y) { Ground(c, x, y, RampGreen, 0, 1); });
    add([](cPixelCanvas& c, int x, int y) { Dirt(c, x, y, 0, RampBrown, 6, 2); });
    // Ground with grass down its left side as well. The strips are drawn over the finished ground,
    // the lightest two columns outermost.
    add([](cPixelCanvas& c, int x, int y) {
        Ground(c, x, y, RampGreen, 0, 3);
        c.FillRect(x, y, 5, 32, Shade(RampGreen, 9));
        c.FillRect(x, y, 2, 32, Shade(RampGreen, 12));
    });
    // The counterpart for the right side. Its strip is darker than the left one's, and the
    // outermost column darkest, because the light comes from the left.
    add([](cPixelCanvas& c, int x, int y) {
        Ground(c, x, y, RampGreen, 0, 4);
        c.FillRect(x + 27, y, 5, 32, Shade(RampGreen, 7));
        c.FillRect(x + 31, y, 1, 32, Shade(RampGreen, 5));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Dirt(c, x, y, 0, RampBrown, 6, 5);
        // Each rock is centre x, centre y and radius. The height is 0.8 of the width, so {8, 8, 5}
        // is 10 wide and 8 high, and the light spot has half those measures.
        const int rocks[][3] = {{8, 8, 5}, {22, 14, 4}, {12, 24, 4}, {26, 27, 3}};
        for (const auto& r : rocks) {
            c.FillEllipse(x + r[0], y + r[1], r[2], r[2] * 0.8, Shade(RampGrey, 8));
            c.FillEllipse(x + r[0] - 1, y + r[1] - 1, r[2] * 0.5, r[2] * 0.4, Shade(RampGrey, 11));
        }
    });
    add([](cPixelCanvas& c, int x, int y) {
        Dirt(c, x, y, 0, RampYellow, 10, 6);
        c.FillRect(x, y, 32, 6, Shade(RampYellow, 13));
        c.FillRect(x, y, 32, 1, Shade(RampYellow, 15));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Dirt(c, x, y, 0, RampYellow, 11, 7);
        // Three ripples round rows 6, 16 and 26. The sine has a period of 16 columns, so the lines
        // meet those of the same block placed beside it.
        for (int k = 0; k < 3; k++)
            for (int i = 0; i < 32; i++)
                c.Set(x + i, y + 6 + k * 10 + (int)std::lround(1.5 * std::sin(i * kPi / 8)), Shade(RampYellow, 9));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Dirt(c, x, y, 0, RampBrown, 6, 8);
        c.FillRect(x, y, 32, 9, Shade(RampGrey, 15));
        // Icicles under the snow with lengths that follow from the column: 0, 5 and 10 give 2, 4
        // and 3 pixels, and then the lengths repeat.
        for (int i = 0; i < 32; i += 5) c.FillRect(x + i, y + 9, 3, 2 + (i % 3), Shade(RampGrey, 14));
        c.FillRect(x, y + 8, 32, 1, Shade(RampSky, 13));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Dirt(c, x, y, 0, RampSky, 10, 9);
        for (int i = 0; i < 32; i += 6) c.Line(x + i, y, x + i + 5, y + 31, Shade(RampSky, 14));
    });
    add([](cPixelCanvas& c, int x, int y) { Dirt(c, x, y, 0, RampBrown, 3, 10); });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        // The grass is drawn 4 rows down, so its fringe can reach row 14; the strip of earth from
        // row 12 then covers the fringe's lower part. Sky is left above and below, which makes it
        // a thin ledge.
        GrassTop(c, x, y + 4, RampGreen, 11);
        c.FillRect(x, y + 12, 32, 6, Shade(RampBrown, 6));
        c.FillRect(x, y + 17, 32, 1, Shade(RampBrown, 3));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Ground(c, x, y, RampGreen, 0, 12);
        const int flowers[][2] = {{5, 3}, {16, 2}, {26, 4}};
        const int ramps[] = {RampPink, RampYellow, RampRed};
        for (int i = 0; i < 3; i++) {
            // Blossoms sit within the grass rows, one pixel below the listed y, each with a single
            // yellow pixel for its middle.
            c.FillEllipse(x + flowers[i][0], y + flowers[i][1] + 1, 2.2, 2.2, Shade(ramps[i], 11));
            c.Set(x + flowers[i][0], y + flowers[i][1] + 1, Shade(RampYellow, 14));
        }
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampGrey, 7));
        // Five wavy seams 6 rows apart. Each is shifted by 5 columns against the one above it, so
        // the waves do not lie in step.
        for (int k = 0; k < 5; k++)
            for (int i = 0; i < 32; i++)
                c.Set(x + i, y + 3 + k * 6 + (int)std::lround(1.2 * std::sin((i + k * 5) * 0.4)), Shade(RampGrey, 4));
        Sprinkle(c, x, y, 32, 32, Shade(RampGrey, 10), 15, 13);
    });
    add([](cPixelCanvas& c, int x, int y) {
        StoneBlock(c, x, y, RampGrey, 8, 14);
        // Moss hanging from the top edge: 3 pixels and up to 2 more by a rectified sine, so 3 to 5
        // in each column. It covers the upper bevels of the stone.
        for (int i = 0; i < 32; i++) c.FillRect(x + i, y, 1, 3 + (int)std::lround(2 * std::fabs(std::sin(i * 0.5))), Shade(RampGreen, 8));
    });

    // Column 1: brick and stone.
    const int brickRamps[] = {RampRed, RampBrown, RampGrey, RampSlate, RampBlue, RampGreen, RampPurple, RampYellow};
    // One brick block for each ramp, in the list's order. The yellow bricks take shade 11 instead
    // of 9, which lightens their mortar from 5 to 7 as well.
    for (int r : brickRamps) add([r](cPixelCanvas& c, int x, int y) { Bricks(c, x, y, r, r == RampYellow ? 11 : 9); });
    add([](cPixelCanvas& c, int x, int y) { StoneBlock(c, x, y, RampGrey, 9, 21); });
    add([](cPixelCanvas& c, int x, int y) { StoneBlock(c, x, y, RampSlate, 8, 22); });
    add([](cPixelCanvas& c, int x, int y) { Cobble(c, x, y); });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampGrey, 4));
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) Bevel(c, x + i * 16 + (j ? 8 : 0) - (j && i ? 16 : 0), y + j * 16, 15, 15, RampGrey, 9, 3);
        Bevel(c, x + 24, y + 16, 8, 15, RampGrey, 9, 3);
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        // The wall starts at row 12 and the two merlons reach down into that same row, so no line
        // of sky shows between them. They are drawn after it and cover its light edge there.
        Bevel(c, x, y + 12, 32, 20, RampGrey, 9, 3);
        Bevel(c, x + 2, y + 2, 10, 11, RampGrey, 9, 3);
        Bevel(c, x + 20, y + 2, 10, 11, RampGrey, 9, 3);
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSlate, 3));
        Bevel(c, x + 1, y, 30, 8, RampGrey, 11, 3);
        // The shaft below the capital uses the same 22 columns, from 5, and the same ramp and
        // shade as the plain shaft in the next block, so the two line up when stacked.
        Bevel(c, x + 5, y + 8, 22, 24, RampGrey, 10, 3);
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSlate, 3));
        Bevel(c, x + 5, y, 22, 32, RampGrey, 10, 3);
        // The grooves fall at columns 9, 14 and 19, and run the full height so that they continue
        // through stacked cells.
        for (int i = 9; i < 24; i += 5) c.FillRect(x + i, y, 2, 32, Shade(RampGrey, 7));
    });

    // Column 2: wood and plants.
    add([](cPixelCanvas& c, int x, int y) { Planks(c, x, y, false, RampBrown); });
    add([](cPixelCanvas& c, int x, int y) { Planks(c, x, y, true, RampBrown); });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampBrown, 4));
        // Rings from the outside in, with radii 14, 11, 8, 5 and 2. Integer division gives them
        // shades 8, 9, 10, 11 and 12; a smaller one painted before a larger would be lost.
        for (int r = 14; r > 0; r -= 3) c.FillEllipse(x + 16, y + 16, r, r, Shade(RampBrown, 12 - r / 3));
        c.Ring(x + 16, y + 16, 15.5, 1.5, Shade(RampBrown, 3));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Planks(c, x, y, false, RampOrange);
        c.Frame(x, y, 32, 32, Shade(RampBrown, 3));
        c.Frame(x + 1, y + 1, 30, 30, Shade(RampBrown, 7));
        // The brace is two lines a pixel apart, which makes it two pixels thick. It starts inside
        // the double frame drawn before it.
        c.Line(x + 2, y + 2, x + 29, y + 29, Shade(RampBrown, 5));
        c.Line(x + 3, y + 2, x + 29, y + 28, Shade(RampBrown, 5));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillEllipse(x + 16, y + 16, 13, 16, Shade(RampBrown, 8));
        // Dark joints every third column between columns 5 and 26. The hoops follow and cross over
        // them.
        for (int i = 0; i < 8; i++) c.FillRect(x + 5 + i * 3, y + 1, 1, 30, Shade(RampBrown, 6));
        c.FillRect(x + 2, y + 7, 28, 2, Shade(RampGrey, 6));
        c.FillRect(x + 2, y + 23, 28, 2, Shade(RampGrey, 6));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillRect(x + 6, y, 20, 32, Shade(RampBrown, 6));
        // j % 8 is 0 and 4 in turn, so the marks in the bark alternate between columns 8 and 12.
        for (int j = 0; j < 32; j += 4) c.FillRect(x + 8 + (j % 8), y + j, 4, 2, Shade(RampBrown, 4));
        c.FillRect(x + 6, y, 2, 32, Shade(RampBrown, 9));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampGreen, 6));
        cArtRandom rnd(31);
        for (int k = 0; k < 18; k++) c.FillEllipse(x + rnd.Below(32), y + rnd.Below(32), 3.5, 3, Shade(RampGreen, 8 + rnd.Below(4)));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampOrange, 6));
        cArtRandom rnd(32);
        // Every third leaf, from the first on, is red: 6 of the 18. The others are orange.
        for (int k = 0; k < 18; k++) c.FillEllipse(x + rnd.Below(32), y + rnd.Below(32), 3.5, 3, Shade(k % 3 ? RampOrange : RampRed, 8 + rnd.Below(4)));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        // Three rounded clumps from back to front, the lightest last and highest; the dark strip
        // at the foot then hides their lower edges.
        c.FillEllipse(x + 9, y + 22, 9, 9, Shade(RampGreen, 7));
        c.FillEllipse(x + 22, y + 20, 10, 11, Shade(RampGreen, 8));
        c.FillEllipse(x + 16, y + 14, 8, 8, Shade(RampGreen, 10));
        c.FillRect(x, y + 28, 32, 4, Shade(RampGreen, 6));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        for (int i = 2; i < 32; i += 10) {
            c.FillRect(x + i, y + 6, 5, 26, Shade(RampBrown, 10));
            // Adding 0.0 or a fraction makes each coordinate floating point. A plain int variable
            // in these braces would be a narrowing conversion, which C++ does not allow there.
            c.FillPolygon({{x + i + 0.0, y + 6.0}, {x + i + 2.5, y + 2.0}, {x + i + 5.0, y + 6.0}}, Shade(RampBrown, 10));
            c.FillRect(x + i + 4, y + 6, 1, 26, Shade(RampBrown, 6));
        }
        // The rails come after the pickets and so pass in front of them.
        c.FillRect(x, y + 11, 32, 3, Shade(RampBrown, 8));
        c.FillRect(x, y + 22, 32, 3, Shade(RampBrown, 8));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillRect(x, y + 2, 32, 2, Shade(RampBrown, 4));
        for (int i = 0; i < 32; i += 6) {
            c.FillRect(x + i, y + 6, 5, 8, Shade(RampBrown, 9));
            c.FillRect(x + i, y + 6, 5, 1, Shade(RampBrown, 12));
        }
        for (int i = 0; i < 32; i += 8) c.Line(x + i, y + 3, x + i + 4, y + 6, Shade(RampBrown, 4));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnWall(c, x, y);
        c.FillRect(x + 5, y, 3, 32, Shade(RampBrown, 9));
        c.FillRect(x + 24, y, 3, 32, Shade(RampBrown, 9));
        // Rungs every 8 rows from row 3, spanning both rails from column 5 to 26. Four fit a cell,
        // so a ladder of several cells keeps its spacing.
        for (int j = 3; j < 32; j += 8) c.FillRect(x + 5, y + j, 22, 3, Shade(RampBrown, 11));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        for (int j = 0; j < 32; j += 4) {
            c.FillRect(x + 14, y + j, 4, 3, Shade(RampYellow, 10));
            // The dark strand moves one pixel right with each link and returns after four. A cell
            // has eight links, two full turns, so the twist carries on into the cell below.
            c.Set(x + 14 + (j / 4) % 4, y + j + 1, Shade(RampYellow, 6));
        }
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnWall(c, x, y);
        c.FillRect(x + 4, y + 8, 24, 24, Shade(RampBrown, 7));
        // The ellipse reaches up to row 2 and rounds the top of the rectangle that starts at row
        // 8. Both have the same colour, so no seam shows.
        c.FillEllipse(x + 16, y + 10, 12, 8, Shade(RampBrown, 7));
        c.FillRect(x + 15, y + 3, 2, 29, Shade(RampBrown, 4));
        c.Frame(x + 6, y + 12, 8, 8, Shade(RampBrown, 4));
        c.Frame(x + 18, y + 12, 8, 8, Shade(RampBrown, 4));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnWall(c, x, y);
        // Uses the same columns, colours and middle seam as the arched block before it, so it fits
        // below that one as the lower part of a door.
        c.FillRect(x + 4, y, 24, 32, Shade(RampBrown, 7));
        c.FillRect(x + 15, y, 2, 32, Shade(RampBrown, 4));
        c.FillEllipse(x + 12, y + 14, 1.8, 1.8, Shade(RampYellow, 12));
        c.FillEllipse(x + 20, y + 14, 1.8, 1.8, Shade(RampYellow, 12));
    });

    // Column 3: metal and machines.
    add([](cPixelCanvas& c, int x, int y) { Metal(c, x, y, RampGrey, 9); });
    add([](cPixelCanvas& c, int x, int y) { Metal(c, x, y, RampBlue, 8); });
    add([](cPixelCanvas& c, int x, int y) { Metal(c, x, y, RampYellow, 10); });
    add([](cPixelCanvas& c, int x, int y) {
        Bevel(c, x, y, 32, 32, RampSlate, 8, 4);
        for (int j = 6; j < 32; j += 10)
            for (int i = 6; i < 32; i += 10) {
                c.FillEllipse(x + i, y + j, 2.2, 2.2, Shade(RampSlate, 4));
                // The light pixel lies up and left of the stud's centre, as the highlights on the
                // other blocks do.
                c.Set(x + i - 1, y + j - 1, Shade(RampSlate, 13));
            }
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillRect(x, y + 4, 32, 4, Shade(RampRed, 6));
        c.FillRect(x, y + 24, 32, 4, Shade(RampRed, 6));
        for (int i = 0; i < 32; i += 8) {
            c.Line(x + i, y + 8, x + i + 8, y + 23, Shade(RampRed, 8));
            c.Line(x + i + 1, y + 8, x + i + 9, y + 23, Shade(RampRed, 8));
            c.Line(x + i + 8, y + 8, x + i, y + 23, Shade(RampRed, 7));
        }
        c.FillRect(x, y + 4, 32, 1, Shade(RampRed, 10));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.Gradient(x + 4, y, 24, 32, {Shade(RampGreen, 7), Shade(RampGreen, 10), Shade(RampGreen, 12), Shade(RampGreen, 9), Shade(RampGreen, 6)});
        for (int i = 0; i < 24; i++) {
            // One shade for each of the 24 columns, so the loop's end and the table's length must
            // change together. The brightest, 12, stands at columns 4 and 5, which puts the light
            // left of the middle.
            static const int shades[] = {5, 7, 9, 11, 12, 12, 11, 10, 10, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5, 5, 4, 3};
            c.FillRect(x + 4 + i, y, 1, 32, Shade(RampGreen, shades[i]));
        }
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        for (int j = 0; j < 24; j++) {
            // The same 24 shades as the upright pipe, applied to rows 4 to 27 instead of columns:
            // the light now falls near the top.
            static const int shades[] = {5, 7, 9, 11, 12, 12, 11, 10, 10, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5, 5, 4, 3};
            c.FillRect(x, y + 4 + j, 32, 1, Shade(RampGreen, shades[j]));
        }
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        for (int i = 0; i < 24; i++) {
            static const int shades[] = {5, 7, 9, 11, 12, 12, 11, 10, 10, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5, 5, 4, 3};
            // The pipe below the lip takes the same columns and shades as the upright pipe, so
            // that block continues it seamlessly underneath.
            c.FillRect(x + 4 + i, y + 14, 1, 18, Shade(RampGreen, shades[i]));
        }
        for (int i = 0; i < 32; i++) {
            // The lip spans the whole cell and needs 32 shades of its own; its two dark lines are
            // drawn last, over the shading.
            static const int shades[] = {4, 6, 8, 10, 12, 13, 12, 11, 11, 10, 10, 9, 9, 9, 8, 8, 8, 8, 7, 7, 7, 7, 6, 6, 6, 6, 5, 5, 5, 4, 4, 3};
            c.FillRect(x + i, y + 2, 1, 12, Shade(RampGreen, shades[i]));
        }
        c.FillRect(x, y + 2, 32, 1, Shade(RampGreen, 4));
        c.FillRect(x, y + 13, 32, 1, Shade(RampGreen, 4));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSlate, 2));
        // The bars repeat every 4 rows and every 8 columns, both of which divide 32, so a grate of
        // many cells shows no break. The upright bars are drawn last and lie in front.
        for (int j = 0; j < 32; j += 4) c.FillRect(x, y + j, 32, 2, Shade(RampGrey, 8));
        for (int i = 0; i < 32; i += 8) c.FillRect(x + i, y, 2, 32, Shade(RampGrey, 6));
    });
    // Two belts, the first with arrows to the left and the second to the right. Their d is not
    // Arrow's: 0 is turned into Arrow's 2 and 1 into its 0.
    for (int d = 0; d < 2; d++)
        add([d](cPixelCanvas& c, int x, int y) {
            c.FillRect(x, y, 32, 32, Shade(RampGrey, 4));
            c.FillRect(x, y + 4, 32, 24, Shade(RampGrey, 6));
            c.FillEllipse(x + 4, y + 16, 4, 12, Shade(RampGrey, 9));
            c.FillEllipse(x + 28, y + 16, 4, 12, Shade(RampGrey, 9));
            for (int i = 0; i < 3; i++) Arrow(c, x + 3 + i * 9, y + 8, 16, d == 0 ? 2 : 0, Shade(RampYellow, 12));
        });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillRect(x + 2, y + 26, 28, 6, Shade(RampGrey, 6));
        // The coils swing between columns 6 and 10 and fall at rows 12, 16, 20 and 24, which fills
        // the space between the plate and the base.
        for (int k = 0; k < 4; k++) c.FillRect(x + 6 + (k % 2) * 4, y + 12 + k * 4, 16, 2, Shade(RampGrey, 10));
        Bevel(c, x + 2, y + 6, 28, 6, RampRed, 9, 3);
    });
    add([](cPixelCanvas& c, int x, int y) {
        Bevel(c, x, y, 32, 32, RampGrey, 8, 4);
        c.FillEllipse(x + 16, y + 16, 12, 12, Shade(RampGrey, 3));
        for (int k = 0; k < 4; k++) {
            // A blade for each quarter turn, a triangle from the centre that spans 0.7 radians,
            // about 40 degrees, of the 90. The hub drawn afterwards hides where the blades meet.
            double a = k * kPi / 2;
            c.FillPolygon({{x + 16.0, y + 16.0}, {x + 16 + 11 * std::cos(a), y + 16 + 11 * std::sin(a)},
                           {x + 16 + 11 * std::cos(a + 0.7), y + 16 + 11 * std::sin(a + 0.7)}}, Shade(RampGrey, 11));
        }
        c.FillEllipse(x + 16, y + 16, 2.5, 2.5, Shade(RampGrey, 14));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Bevel(c, x, y, 32, 32, RampSlate, 7, 4);
        c.FillRect(x + 4, y + 4, 24, 10, Shade(RampTeal, 3));
        // The trace swings 3 rows either way round row 9, so it stays in rows 6 to 12, within the
        // screen's rows 4 to 13.
        for (int i = 0; i < 20; i += 2) c.Set(x + 6 + i, y + 9 + (int)std::lround(3 * std::sin(i * 0.6)), Shade(RampGreen, 13));
        const int ramps[] = {RampRed, RampYellow, RampGreen};
        for (int i = 0; i < 3; i++) c.FillEllipse(x + 8 + i * 8, y + 22, 2.6, 2.6, Shade(ramps[i], 11));
    });

    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSlate, 3));
        std::vector<cPoint2> teeth;
        for (int i = 0; i < 32; i++) {
            // Two corners on the outer radius, then two on the inner: i of 0 and 1 give 14, 2 and
            // 3 give 10. The 32 corners thus make eight teeth with blunt ends.
            double a = i * kPi / 16, r = (i / 2) % 2 ? 10 : 14;
            teeth.push_back({x + 16 + r * std::cos(a), y + 16 + r * std::sin(a)});
        }
        c.FillPolygon(teeth, Shade(RampYellow, 9));
        c.FillEllipse(x + 16, y + 16, 4, 4, Shade(RampSlate, 3));
        c.Ring(x + 16, y + 16, 8, 1, Shade(RampYellow, 6));
    });

    // Column 4: item boxes and signs.
    add([](cPixelCanvas& c, int x, int y) { Box(c, x, y, RampYellow, "?", Shade(RampGrey, 15)); });
    add([](cPixelCanvas& c, int x, int y) { Box(c, x, y, RampSky, "?", Shade(RampGrey, 15)); });
    add([](cPixelCanvas& c, int x, int y) { Box(c, x, y, RampRed, "!", Shade(RampGrey, 15)); });
    add([](cPixelCanvas& c, int x, int y) { Box(c, x, y, RampBrown, nullptr, 0); });
    add([](cPixelCanvas& c, int x, int y) {
        Box(c, x, y, RampOrange, nullptr, 0);
        c.FillEllipse(x + 16, y + 16, 8, 9, Shade(RampYellow, 13));
        c.FillRect(x + 15, y + 11, 2, 10, Shade(RampYellow, 8));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Box(c, x, y, RampBlue, nullptr, 0);
        // A star's lowest points lie only 0.81 of the outer radius below its centre: this one
        // reaches up to 5.5 and down to about 25.4. The extra half pixel helps to balance it in
        // the box.
        Star(c, x + 16, y + 16.5, 11, 4.5, Shade(RampYellow, 13));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Box(c, x, y, RampPink, nullptr, 0);
        Heart(c, x + 16, y + 16, 9, Shade(RampRed, 9));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Box(c, x, y, RampGrey, nullptr, 0);
        // The ring is the shackle. The body drawn next covers its lower part, and the dark slot
        // goes on top of the body.
        c.Ring(x + 16, y + 12, 6, 2, Shade(RampYellow, 9));
        c.FillRect(x + 9, y + 13, 14, 11, Shade(RampYellow, 10));
        c.FillRect(x + 15, y + 16, 2, 5, Shade(RampGrey, 3));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Box(c, x, y, RampTeal, nullptr, 0);
        c.Ring(x + 11, y + 16, 5, 2, Shade(RampYellow, 12));
        c.FillRect(x + 15, y + 15, 12, 2, Shade(RampYellow, 12));
        c.FillRect(x + 23, y + 17, 2, 4, Shade(RampYellow, 12));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Box(c, x, y, RampBlue, nullptr, 0);
        c.FillRect(x + 8, y + 8, 16, 16, Shade(RampBlue, 14));
        c.Text(x + 10, y + 12, "ON", Shade(RampBlue, 4));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSlate, 3));
        // Every second pixel along the four sides, which gives a dotted outline round an otherwise
        // empty cell.
        for (int i = 0; i < 32; i += 2) {
            c.Set(x + i, y, Shade(RampBlue, 12));
            c.Set(x + i, y + 31, Shade(RampBlue, 12));
            c.Set(x, y + i, Shade(RampBlue, 12));
            c.Set(x + 31, y + i, Shade(RampBlue, 12));
        }
    });
    // In Arrow's numbering this is up, down, left, right, the same order in which Spikes counts
    // its directions, so the two sets of four run alike on the sheet.
    for (int d : {3, 1, 2, 0})
        add([d](cPixelCanvas& c, int x, int y) {
            Bevel(c, x, y, 32, 32, RampGreen, 8, 3);
            Arrow(c, x + 2, y + 2, 28, d, Shade(RampGrey, 15));
        });

    // Column 5: liquids, ice and clouds.
    add([](cPixelCanvas& c, int x, int y) { Liquid(c, x, y, RampSky, true, 51); });
    // The liquids come in pairs: first the cell with waves on top, then a filled one to go below
    // it. Each has its own seed, so the glints differ between the two.
    add([](cPixelCanvas& c, int x, int y) { Liquid(c, x, y, RampBlue, false, 52); });
    add([](cPixelCanvas& c, int x, int y) { Liquid(c, x, y, RampOrange, true, 53); });
    add([](cPixelCanvas& c, int x, int y) { Liquid(c, x, y, RampRed, false, 54); });
    add([](cPixelCanvas& c, int x, int y) { Liquid(c, x, y, RampPurple, true, 55); });
    add([](cPixelCanvas& c, int x, int y) { Liquid(c, x, y, RampPurple, false, 56); });
    add([](cPixelCanvas& c, int x, int y) {
        Bevel(c, x, y, 32, 32, RampSky, 12, 3);
        c.Line(x + 5, y + 24, x + 14, y + 6, Shade(RampGrey, 15));
        c.Line(x + 9, y + 26, x + 20, y + 4, Shade(RampGrey, 15));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampTeal, 13));
        c.Frame(x, y, 32, 32, Shade(RampTeal, 9));
        c.Line(x + 4, y + 12, x + 12, y + 4, Shade(RampGrey, 15));
        c.Line(x + 4, y + 18, x + 18, y + 4, Shade(RampGrey, 15));
    });
    // The middle comes first, then the left end and the right end, as Cloud numbers its parts.
    add([](cPixelCanvas& c, int x, int y) { Cloud(c, x, y, 0); });
    add([](cPixelCanvas& c, int x, int y) { Cloud(c, x, y, 1); });
    add([](cPixelCanvas& c, int x, int y) { Cloud(c, x, y, 2); });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSky, 9));
        cArtRandom rnd(61);
        for (int k = 0; k < 14; k++) {
            // Streaks are 8 pixels long and start no lower than row 23, so they end within the
            // cell. Their shades run from 13 to 15.
            int i = rnd.Below(32), j = rnd.Below(24);
            c.FillRect(x + i, y + j, 1, 8, Shade(RampSky, 13 + rnd.Below(3)));
        }
    });
    add([](cPixelCanvas& c, int x, int y) {
        Dirt(c, x, y, 0, RampYellow, 8, 63);
        // Rings with radii 3, 7, 11 and 15 round the centre, the last almost touching the sides.
        for (int r = 3; r < 16; r += 4) c.Ring(x + 16, y + 16, r, 1, Shade(RampYellow, 5));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampGreen, 10));
        c.FillEllipse(x + 10, y + 10, 4, 3, Shade(RampGreen, 13));
        c.FillEllipse(x + 22, y + 22, 5, 4, Shade(RampGreen, 8));
        // Drips of uneven length along the top: columns 0, 7, 14, 21 and 28 give 3, 5, 7, 4 and 6
        // pixels.
        for (int i = 0; i < 32; i += 7) c.FillRect(x + i, y, 3, 3 + (i % 5), Shade(RampGreen, 12));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSky, 11));
        c.Ring(x + 16, y + 16, 13, 2, Shade(RampSky, 15));
        c.FillEllipse(x + 11, y + 10, 3, 2, Shade(RampGrey, 15));
    });

    // Column 6: traps.
    for (int d = 0; d < 4; d++) add([d](cPixelCanvas& c, int x, int y) { Spikes(c, x, y, d); });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSlate, 2));
        std::vector<cPoint2> teeth;
        for (int i = 0; i < 24; i++) {
            // Here the radius changes with every corner, 15 and 11 in turn, so the 24 corners make
            // twelve sharp teeth, unlike the blunt ones of the gear.
            double a = i * kPi / 12, r = i % 2 ? 11 : 15;
            teeth.push_back({x + 16 + r * std::cos(a), y + 16 + r * std::sin(a)});
        }
        c.FillPolygon(teeth, Shade(RampGrey, 11));
        c.FillEllipse(x + 16, y + 16, 5, 5, Shade(RampGrey, 6));
        c.FillEllipse(x + 16, y + 16, 2, 2, Shade(RampRed, 9));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSlate, 2));
        c.FillRect(x, y + 26, 32, 6, Shade(RampGrey, 6));
        c.FillEllipse(x + 16, y + 18, 10, 10, Shade(RampRed, 9));
        // The triangle's base lies across the circle's centre and equals its width, 20 pixels, so
        // the two join into one flame with a point. The orange and yellow ones are painted inside
        // it afterwards.
        c.FillPolygon({{x + 6.0, y + 18.0}, {x + 16.0, y + 1.0}, {x + 26.0, y + 18.0}}, Shade(RampRed, 9));
        c.FillEllipse(x + 16, y + 20, 6, 7, Shade(RampOrange, 12));
        c.FillEllipse(x + 16, y + 22, 3, 4, Shade(RampYellow, 14));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampBlue, 2));
        int px = 16, py = 0;
        cArtRandom rnd(66);
        while (py < 32) {
            // Each step goes 4 rows down and up to 4 columns to either side, so the bolt takes
            // eight steps to cross the cell.
            int nx = px + rnd.Below(9) - 4, ny = py + 4;
            c.Line(x + px, y + py, x + nx, y + ny, Shade(RampYellow, 14));
            c.Line(x + px + 1, y + py, x + nx + 1, y + ny, Shade(RampSky, 13));
            // The next step starts from the limited column. From 4 a step reaches 0 at the least
            // and from 27 it reaches 31 at the most, so the bolt cannot wander off sideways.
            px = std::max(4, std::min(27, nx));
            py = ny;
        }
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampGreen, 3));
        for (int k = 0; k < 5; k++) c.Line(x, y + 4 + k * 6, x + 31, y + 8 + k * 5 - (k % 2) * 8, Shade(RampGreen, 6));
        // The thorns are scattered by multiplication instead of random numbers: k = 5 gives column
        // 35 % 30 = 5 and row 55 % 28 = 27 as the corner each small triangle is built from.
        for (int k = 0; k < 12; k++) c.FillPolygon({{x + (k * 7) % 30 + 0.0, y + (k * 11) % 28 + 3.0}, {x + (k * 7) % 30 + 2.0, y + (k * 11) % 28 + 0.0}, {x + (k * 7) % 30 + 4.0, y + (k * 11) % 28 + 3.0}}, Shade(RampGrey, 13));
    });
    add([](cPixelCanvas& c, int x, int y) {
        StoneBlock(c, x, y, RampBrown, 8, 67);
        // Three cracks that meet at (14, 14), drawn over the finished stone.
        c.Line(x + 4, y + 3, x + 14, y + 14, Shade(RampBrown, 2));
        c.Line(x + 14, y + 14, x + 10, y + 27, Shade(RampBrown, 2));
        c.Line(x + 14, y + 14, x + 27, y + 20, Shade(RampBrown, 2));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Bevel(c, x, y, 32, 32, RampOrange, 8, 3);
        Arrow(c, x + 6, y + 2, 20, 1, Shade(RampGrey, 15));
        Arrow(c, x + 6, y + 12, 20, 1, Shade(RampGrey, 15));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampSlate, 2));
        // The dots lie one pixel inside the cell and three apart, which makes this outline sparser
        // than the blue one in the column of boxes.
        for (int i = 0; i < 32; i += 3) {
            c.Set(x + i, y + 1, Shade(RampGrey, 12));
            c.Set(x + i, y + 30, Shade(RampGrey, 12));
            c.Set(x + 1, y + i, Shade(RampGrey, 12));
            c.Set(x + 30, y + i, Shade(RampGrey, 12));
        }
        c.Text(x + 14, y + 12, "?", Shade(RampGrey, 9));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Checker(c, x, y, Shade(RampPurple, 9), Shade(RampPurple, 11), 2);
        c.Frame(x, y, 32, 32, Shade(RampPurple, 13));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Box(c, x, y, RampGrey, nullptr, 0);
        c.FillEllipse(x + 15, y + 18, 9, 9, Shade(RampGrey, 2));
        c.FillRect(x + 19, y + 6, 4, 5, Shade(RampGrey, 5));
        c.Line(x + 22, y + 5, x + 26, y + 2, Shade(RampOrange, 12));
        c.FillEllipse(x + 12, y + 15, 2, 2, Shade(RampGrey, 9));
    });
    add([](cPixelCanvas& c, int x, int y) {
        Planks(c, x, y, false, RampRed);
        c.Frame(x, y, 32, 32, Shade(RampRed, 3));
        c.FillRect(x + 3, y + 11, 26, 10, Shade(RampGrey, 15));
        c.Text(x + 7, y + 13, "TNT", Shade(RampRed, 6));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillRect(x + 2, y + 20, 28, 12, Shade(RampBrown, 6));
        c.FillEllipse(x + 14, y + 16, 10, 10, Shade(RampGrey, 4));
        // The barrel starts at the middle of the round breech and has its colour, so they read as
        // one piece; the muzzle ring covers the barrel's end.
        c.FillRect(x + 14, y + 9, 17, 13, Shade(RampGrey, 4));
        c.FillRect(x + 28, y + 8, 4, 15, Shade(RampGrey, 6));
        c.FillEllipse(x + 10, y + 13, 3, 3, Shade(RampGrey, 9));
        c.FillEllipse(x + 8, y + 26, 4, 4, Shade(RampBrown, 3));
    });

    // Column 7: decoration.
    add([](cPixelCanvas& c, int x, int y) {
        OnWall(c, x, y);
        c.FillRect(x + 6, y + 5, 20, 22, Shade(RampBrown, 5));
        c.FillRect(x + 8, y + 7, 16, 18, Shade(RampSky, 11));
        // The bars take the frame's colour and are laid over the glass, dividing it into four
        // panes; the light spot goes in the upper left one.
        c.FillRect(x + 15, y + 7, 2, 18, Shade(RampBrown, 5));
        c.FillRect(x + 8, y + 15, 16, 2, Shade(RampBrown, 5));
        c.FillRect(x + 9, y + 8, 3, 3, Shade(RampSky, 15));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillRect(x + 14, y + 14, 4, 18, Shade(RampBrown, 6));
        c.FillRect(x + 3, y + 4, 26, 12, Shade(RampBrown, 10));
        c.Frame(x + 3, y + 4, 26, 12, Shade(RampBrown, 5));
        // The arrow's square is 16 pixels from row 2, but its shape uses only 0.18 to 0.82 of that
        // height, about rows 5 to 15, and so it fits on the board in rows 4 to 15.
        Arrow(c, x + 8, y + 2, 16, 0, Shade(RampRed, 8));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnWall(c, x, y);
        c.FillRect(x + 14, y + 14, 4, 14, Shade(RampBrown, 5));
        c.FillRect(x + 12, y + 12, 8, 3, Shade(RampGrey, 6));
        c.FillEllipse(x + 16, y + 8, 4.5, 6, Shade(RampOrange, 11));
        c.FillEllipse(x + 16, y + 10, 2, 3, Shade(RampYellow, 14));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillRect(x + 15, y + 14, 2, 18, Shade(RampGrey, 4));
        c.FillPolygon({{x + 9.0, y + 14.0}, {x + 12.0, y + 4.0}, {x + 20.0, y + 4.0}, {x + 23.0, y + 14.0}}, Shade(RampGrey, 5));
        c.FillRect(x + 12, y + 6, 8, 7, Shade(RampYellow, 14));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillPolygon({{x + 8.0, y + 20.0}, {x + 24.0, y + 20.0}, {x + 21.0, y + 31.0}, {x + 11.0, y + 31.0}}, Shade(RampOrange, 7));
        c.FillRect(x + 15, y + 10, 2, 10, Shade(RampGreen, 7));
        // Five petals 72 degrees apart, each 4 pixels from the middle with radius 3, so neighbours
        // overlap. The yellow disc closes the centre.
        for (int k = 0; k < 5; k++) {
            double a = k * 2 * kPi / 5;
            c.FillEllipse(x + 16 + 4 * std::cos(a), y + 8 + 4 * std::sin(a), 3, 3, Shade(RampPink, 11));
        }
        c.FillEllipse(x + 16, y + 8, 2, 2, Shade(RampYellow, 13));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        // i goes 4, 7, 10 and so on, odd and even in turn, so the blades lean 2 pixels left and
        // right alternately. Their tips lie between rows 18 and 22.
        for (int i = 4; i < 30; i += 3) c.Line(x + i, y + 31, x + i + (i % 2 ? 2 : -2), y + 18 + (i % 5), Shade(RampGreen, 7 + (i % 3)));
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillRect(x + 12, y + 16, 8, 16, Shade(RampYellow, 13));
        c.FillEllipse(x + 16, y + 13, 14, 10, Shade(RampRed, 8));
        c.FillRect(x + 2, y + 14, 28, 3, SkyColour());
        c.FillEllipse(x + 10, y + 9, 3, 2.5, Shade(RampGrey, 15));
        c.FillEllipse(x + 22, y + 8, 2.5, 2, Shade(RampGrey, 15));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampPurple, 2));
        Diamond(c, x + 11, y + 18, 6, 13, Shade(RampPurple, 11));
        Diamond(c, x + 22, y + 20, 5, 11, Shade(RampPink, 11));
        // A light ridge down the axis of the larger crystal, which spans rows 5 to 31.
        c.Line(x + 11, y + 6, x + 11, y + 30, Shade(RampPurple, 14));
    });
    add([](cPixelCanvas& c, int x, int y) {
        StoneBlock(c, x, y, RampGrey, 5, 77);
        const int ramps[] = {RampRed, RampSky, RampGreen};
        // The three gems stand at columns 8, 16 and 24, the middle one 12 rows lower than the
        // others.
        for (int i = 0; i < 3; i++) Diamond(c, x + 8 + i * 8, y + 10 + (i % 2) * 12, 3, 4, Shade(ramps[i], 11));
    });
    // Squares of 8 pixels give four to a side, an even number, so a floor of these cells keeps its
    // pattern unbroken.
    add([](cPixelCanvas& c, int x, int y) { Checker(c, x, y, Shade(RampGrey, 2), Shade(RampGrey, 15), 8); });
    add([](cPixelCanvas& c, int x, int y) { Checker(c, x, y, Shade(RampRed, 8), Shade(RampGrey, 15), 8); });
    add([](cPixelCanvas& c, int x, int y) {
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) Bevel(c, x + i * 16, y + j * 16, 16, 16, RampBlue, 9, 3);
    });
    add([](cPixelCanvas& c, int x, int y) {
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) Bevel(c, x + i * 16, y + j * 16, 16, 16, RampTeal, 9, 3);
    });
    add([](cPixelCanvas& c, int x, int y) {
        OnSky(c, x, y);
        c.FillRect(x + 8, y + 2, 2, 30, Shade(RampGrey, 12));
        c.FillRect(x + 10, y + 3, 16, 11, Shade(RampRed, 9));
        c.FillRect(x + 10, y + 3, 16, 2, Shade(RampRed, 12));
        // Centred on the cloth, which covers columns 10 to 25 and rows 3 to 13, and drawn after
        // it.
        Star(c, x + 18, y + 8.5, 4, 1.8, Shade(RampYellow, 14));
    });
    add([](cPixelCanvas& c, int x, int y) {
        c.FillRect(x, y, 32, 32, Shade(RampBlue, 1));
        // One pixel in about 40 makes some 25 small stars in the 1024 pixels of the cell.
        Sprinkle(c, x, y, 32, 32, Shade(RampGrey, 13), 40, 79);
        Star(c, x + 20, y + 11, 5, 2.2, Shade(RampYellow, 14));
    });
    return b;
}
}  // namespace

// Draws each block straight into one sheet, in the order of the list. Block 0 paints nothing, so
// its cell stays as the new canvas has it.
cPixelCanvas DrawBlockSheet()
{
    cPixelCanvas sheet(kBlockSheetWidth, kBlockSheetHeight);
    std::vector<BlockDrawer> blocks = Families();
    // Fills column by column, 15 cells down each: block 47 is in column 3, row 2, at pixel (96,
    // 64). The limit of 120 is 8 columns of 15, an area of 256 by 480 pixels, and a drawer beyond
    // it would not be called.
    for (size_t n = 0; n < blocks.size() && n < 120; n++)
        blocks[n](sheet, (int)(n / 15) * 32, (int)(n % 15) * 32);
    return sheet;
}
