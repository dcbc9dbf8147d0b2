// Drawing helpers of the starter's sheets.
#include "starter/ArtKit.h"

#include <cmath>

void Bevel(cPixelCanvas& c, int x, int y, int w, int h, int ramp, int shade, int depth)
{
    c.FillRect(x, y, w, h, Shade(ramp, shade));
    c.FillRect(x, y, w, 1, Shade(ramp, shade + depth));
    c.FillRect(x, y, 1, h, Shade(ramp, shade + depth));
    // Drawn after the light edges, so the top right and bottom left corners come out dark.
    c.FillRect(x, y + h - 1, w, 1, Shade(ramp, shade - depth));
    c.FillRect(x + w - 1, y, 1, h, Shade(ramp, shade - depth));
}

// Each pixel takes one number, row by row, so the same seed and size repeat the pattern; an every
// of 1 or less colours the whole rectangle.
void Sprinkle(cPixelCanvas& c, int x, int y, int w, int h, uint8_t colour, int every, uint32_t seed)
{
    cArtRandom rnd(seed);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            if (rnd.Below(every) == 0) c.Set(x + i, y + j, colour);
}

void Star(cPixelCanvas& c, double cx, double cy, double outer, double inner, uint8_t colour)
{
    std::vector<cPoint2> points;
    // Ten corners 36 degrees apart, outer and inner in turn, starting at -90 degrees, which is the
    // top since y grows down.
    for (int i = 0; i < 10; i++) {
        double a = -kPi / 2 + i * kPi / 5;
        double r = i % 2 ? inner : outer;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.FillPolygon(points, colour);
}

void Heart(cPixelCanvas& c, double cx, double cy, double r, uint8_t colour)
{
    // The lobes have radius 0.55 r and centres r apart, so they overlap by 0.1 r and leave no gap
    // in the middle.
    c.FillEllipse(cx - r * 0.5, cy - r * 0.3, r * 0.55, r * 0.55, colour);
    c.FillEllipse(cx + r * 0.5, cy - r * 0.3, r * 0.55, r * 0.55, colour);
    c.FillPolygon({{cx - r * 1.02, cy - r * 0.15}, {cx + r * 1.02, cy - r * 0.15}, {cx, cy + r * 0.95}},
                  colour);
}

void Arrow(cPixelCanvas& c, int x, int y, int size, int d, uint8_t colour)
{
    // Drawn pointing right, then turned.
    const double s = size;
    std::vector<cPoint2> shape = {{0.15 * s, 0.38 * s}, {0.5 * s, 0.38 * s}, {0.5 * s, 0.18 * s},
                                  {0.88 * s, 0.5 * s},  {0.5 * s, 0.82 * s}, {0.5 * s, 0.62 * s},
                                  {0.15 * s, 0.62 * s}};
    for (cPoint2& p : shape) {
        double px = p.x, py = p.y;
        // Each pass is a quarter turn clockwise within the square: the tip at (0.88 s, 0.5 s) goes
        // to (0.5 s, 0.88 s), so a d of 1 points down.
        for (int i = 0; i < d; i++) {
            double t = px;
            px = s - py;
            py = t;
        }
        p = {x + px, y + py};
    }
    c.FillPolygon(shape, colour);
}

void Diamond(cPixelCanvas& c, double cx, double cy, double rx, double ry, uint8_t colour)
{
    c.FillPolygon({{cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}}, colour);
}
