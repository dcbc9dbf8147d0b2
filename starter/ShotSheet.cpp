// The shot sheet: thirty kinds of 16 x 16 shot (bullets, fireballs, arrows, beams, stars,
// ...), one per row, in four colours, one per column, flying right; beside each its second
// frame.
#include <cmath>

#include "starter/ArtKit.h"
#include "starter/Sheets.h"

namespace {
// Builds the shot sheet cell by cell. DrawShotSheet walks through colours, kinds and frames; for
// each combination DrawShot paints one shape on an empty 16 x 16 canvas, which is then outlined
// and copied to its place. Those steps depend on their order: some shapes are cut out by painting
// index 0 over them, and the outline needs the final silhouette. The two frames come from the same
// code, with small shifts or turns in the second.
const int kShotRamps[4] = {RampOrange, RampSky, RampGreen, RampPurple};

void DrawShot(cPixelCanvas& c, int kind, int ramp, int frame)
{
    // Kinds drawn only from fixed ramps, such as the fireball or the skull, ignore these tones;
    // their four columns differ just in the outline colour.
    const uint8_t m = Shade(ramp, 10), hi = Shade(ramp, 14), lo = Shade(ramp, 6);
    const uint8_t white = Shade(RampGrey, 15);
    // The second frame as a number, 0 or 1, to be added to coordinates or multiplied into an
    // angle. Kinds that use neither t nor frame have two equal frames.
    const double t = frame ? 1 : 0;
    switch (kind) {
    case 0: c.FillEllipse(8, 8, 3, 3, m); c.Set(7, 7, hi); break;
    case 1: c.FillEllipse(8, 8, 5.5, 5.5, m); c.FillEllipse(7, 7, 2.5, 2.5, hi); break;
    case 2:  // fireball
        // The tail's back edge spreads from rows 5 to 11 to rows 4 to 12 in the second frame. The
        // ball is painted afterwards and covers the joint.
        c.FillPolygon({{1, 8 - 3.0 - t}, {9, 4}, {9, 12}, {1, 8 + 3.0 + t}, {4, 8}}, Shade(RampRed, 9));
        c.FillEllipse(10, 8, 5, 5, Shade(RampOrange, 11));
        c.FillEllipse(11, 8, 2.5, 2.5, Shade(RampYellow, 14));
        break;
    case 3:  // ice
        Diamond(c, 8, 8, 6, 4, Shade(RampSky, 13));
        c.Line(3, 8, 13, 8, white);
        c.Line(8, 5 - (int)t, 8, 11 + (int)t, white);
        break;
    case 4:  // arrow
        c.FillRect(1, 7, 11, 2, Shade(RampBrown, 9));
        c.FillPolygon({{11, 4}, {15, 8}, {11, 12}}, Shade(RampGrey, 12));
        c.Line(0, 5, 3, 7, m);
        c.Line(0, 10, 3, 8, m);
        break;
    case 5: c.FillRect(2, 6, 12, 4, m); c.FillRect(2, 7, 12, 2, hi); break;
    case 6: c.FillRect(0, 6, 16, 4, m); c.FillRect(0, 7, 16, 2, white); break;
    case 7: Star(c, 8, 8.5, 7, 3, m); Star(c, 8, 8.5, 3, 1.2, hi); break;
    case 8: {  // shuriken
        // Eight corners 45 degrees apart, with radius 7 and 2.5 in turn, make four blades. Turning
        // by 45 degrees puts the blades where the gaps were, so two frames are enough for a spin.
        double a = t * kPi / 4;
        std::vector<cPoint2> p;
        for (int i = 0; i < 8; i++) {
            double r = i % 2 ? 2.5 : 7;
            p.push_back({8 + r * std::cos(a + i * kPi / 4), 8 + r * std::sin(a + i * kPi / 4)});
        }
        c.FillPolygon(p, Shade(RampGrey, 11));
        c.FillEllipse(8, 8, 1.5, 1.5, lo);
        break;
    }
    case 9:  // boomerang
        // The second shape is the first with x and y swapped, which looks like a quarter turn. The
        // vector type is spelled out because ?: takes no bare brace lists.
        c.FillPolygon(frame ? std::vector<cPoint2>{{2, 3}, {13, 8}, {2, 13}, {5, 8}}
                            : std::vector<cPoint2>{{3, 2}, {8, 13}, {13, 2}, {8, 5}},
                      Shade(RampBrown, 10));
        break;
    case 10: c.Ring(8, 8, 6, 1.5, hi); c.FillEllipse(6, 6, 1.5, 1.5, white); break;
    case 11: c.Ring(8, 8, 6 - t, 2, m); c.Ring(8, 8, 3, 1, hi); break;
    case 12: {  // lightning
        // Only the two ends move, the left one down and the right one up by a pixel; the corners
        // between them stay.
        int off = frame ? 1 : 0;
        c.Line(1, 8 + off, 5, 4, Shade(RampYellow, 14));
        c.Line(5, 4, 9, 11, Shade(RampYellow, 14));
        c.Line(9, 11, 14, 6 - off, Shade(RampYellow, 14));
        c.Line(1, 9 + off, 5, 5, m);
        c.Line(5, 5, 9, 12, m);
        break;
    }
    case 13: c.FillEllipse(8, 8, 6, 3, Shade(RampGreen, 9)); c.Line(2, 8, 14, 8, Shade(RampGreen, 5)); break;
    case 14: c.FillEllipse(8, 8, 5, 4.5, Shade(RampGrey, 8)); c.FillEllipse(7, 7, 2, 2, Shade(RampGrey, 11)); break;
    case 15:  // bomb
        c.FillEllipse(7, 9, 5, 5, Shade(RampGrey, 4));
        c.Line(10, 5, 13, 2, Shade(RampBrown, 9));
        c.Set(13 + (int)t, 1 + (int)t, Shade(RampYellow, 14));
        break;
    case 16:  // missile
        c.FillRect(3, 6, 9, 4, Shade(RampGrey, 12));
        c.FillPolygon({{11, 6}, {15, 8}, {11, 10}}, m);
        c.FillPolygon({{3, 6}, {1, 3}, {5, 6}}, lo);
        c.FillPolygon({{3, 10}, {1, 13}, {5, 10}}, lo);
        // The exhaust grows from 2 to 3 pixels and then touches the body, which starts at x = 3.
        c.FillRect(0, 7, 2 + (int)t, 2, Shade(RampOrange, 12));
        break;
    case 17: c.Line(1, 8, 14, 8, Shade(RampGrey, 13)); c.Line(1, 7, 10, 7, Shade(RampGrey, 9)); c.Set(15, 8, m); break;
    case 18:  // crescent wave
        c.FillEllipse(8, 8, 5, 7, m);
        // Index 0 erases the left part and leaves a crescent bulging to the right. In the second
        // frame the eraser sits one pixel further left, so the crescent is thicker.
        c.FillEllipse(5 - t, 8, 4, 6.5, 0);
        break;
    case 19: c.FillEllipse(8, 8, 6, 6, lo); c.FillEllipse(8, 8, 4 + t, 4 + t, m); c.FillEllipse(8, 8, 2, 2, white); break;
    case 20:  // spark
        c.Line(8, 1, 8, 15, hi);
        c.Line(1, 8, 15, 8, hi);
        if (frame) { c.Line(3, 3, 13, 13, m); c.Line(13, 3, 3, 13, m); }
        c.FillEllipse(8, 8, 2, 2, white);
        break;
    case 21:  // flame
        c.FillPolygon({{4, 14}, {2, 8}, {6, 2 + t}, {8, 6}, {11, 1}, {14, 8}, {12, 14}}, Shade(RampRed, 9));
        c.FillPolygon({{6, 14}, {6, 9}, {9, 5}, {11, 10}, {10, 14}}, Shade(RampYellow, 13));
        break;
    case 22:  // slash
        // With the centre at x = 2 and radius 12 the front of the arc is at x = 14; the left side
        // of the circle falls outside the cell and is clipped.
        c.Ring(2, 8, 12, 2.5, white);
        c.Ring(2, 8, 10, 1.2, m);
        c.FillRect(0, 0, 5, 16, 0);
        break;
    case 23:  // note
        c.FillEllipse(5, 12, 3, 2.5, m);
        c.FillRect(7, 2, 2, 10, m);
        c.FillPolygon({{9, 2}, {14, 5 + t}, {9, 6}}, m);
        break;
    case 24: Heart(c, 8, 8.5, 6, Shade(RampPink, 10)); break;
    case 25:  // skull
        c.FillEllipse(8, 7, 6, 5, Shade(RampYellow, 14));
        c.FillRect(5, 10, 7, 3, Shade(RampYellow, 14));
        c.FillRect(5, 6, 2, 2, kInk);
        c.FillRect(10, 6, 2, 2, kInk);
        break;
    case 26: Diamond(c, 8, 8, 6, 7, m); Diamond(c, 7, 7, 2, 3, hi); break;
    case 27: c.FillRect(6, 2, 4, 12, m); c.FillRect(2, 6, 12, 4, m); c.FillRect(7, 3, 2, 10, hi); break;
    // Each diagonal is drawn twice, one pixel apart, to make it two pixels wide.
    case 28: c.Line(3, 3, 12, 12, m); c.Line(4, 3, 13, 12, m); c.Line(12, 3, 3, 12, m); c.Line(13, 3, 4, 12, m); break;
    default:  // spiral
        for (int i = 0; i < 40; i++) {
            // The last point, i = 39, has r = 6.63, so the spiral stays within pixels 1 to 15. The
            // second frame is turned by 1.5 radians, and the outer nine points are the bright
            // ones.
            double a = i * 0.45 + t * 1.5, r = i * 0.17;
            c.Set((int)std::lround(8 + r * std::cos(a)), (int)std::lround(8 + r * std::sin(a)), i > 30 ? hi : m);
        }
        break;
    }
}
}  // namespace

cPixelCanvas DrawShotSheet()
{
    cPixelCanvas sheet(kShotSheetWidth, kShotSheetHeight);
    for (int strip = 0; strip < 4; strip++)
        for (int row = 0; row < 30; row++)
            for (int frame = 0; frame < 2; frame++) {
                // A new canvas for each frame starts transparent and clips the shape, so neither
                // paint nor erasing can reach a neighbouring cell.
                cPixelCanvas cell(16, 16);
                DrawShot(cell, row, kShotRamps[strip], frame);
                // A shape that touches the cell's edge gets no line there: the beam of kind 6
                // fills the whole width and is lined only above and below.
                cell.Outline(0, 0, 16, 16, Shade(kShotRamps[strip], 3));
                // Strip 3, row 8, frame 1 lands at x = 3 * 32 + 16 = 112, y = 128.
                sheet.Blit(cell, 0, 0, 16, 16, strip * 32 + frame * 16, row * 16);
            }
    return sheet;
}
