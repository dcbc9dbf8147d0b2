// Drawing on the starter's 8-bit canvases.
#include "starter/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Draws shapes, text and copies on a row-by-row array of palette indexes, where index 0 means
// empty. The drawing methods write through Set, which drops pixels outside the canvas, so shapes
// may hang over an edge; Remap writes directly and clips its loops instead. Ellipses, rings and
// polygons test the middle of a pixel, at x + 0.5 and y + 0.5, against their exact outline. Text
// looks its characters up in the glyph table below and paints their bits as small rectangles.
struct cGlyph {
    char ch;
    uint8_t rows[7];  // five bits per row, the leftmost pixel in bit 4
};

// The table is searched from the front, so the order is free, but a second entry for a character
// would not be found.
const cGlyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}}, {'*', {0x00, 0x15, 0x0E, 0x1F, 0x0E, 0x15, 0x00}},
    {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}}, {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},
    {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}}, {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}},
    {'^', {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}}, {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
};

// Small letters share the glyphs of the capitals. A character without a glyph, the space among
// them, gives null, which the caller has to check.
const cGlyph* FindGlyph(char ch)
{
    if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
    for (const cGlyph& g : kGlyphs)
        if (g.ch == ch) return &g;
    return nullptr;
}
}  // namespace

// Negative sizes become 0. The pixel count is taken from the clamped members, so the class has to
// declare them before m_vPixels.
cPixelCanvas::cPixelCanvas(int width, int height, uint8_t fill)
    : m_nWidth(std::max(width, 0)), m_nHeight(std::max(height, 0)),
      m_vPixels((size_t)m_nWidth * m_nHeight, fill)
{
}

// Outside the canvas the answer is 0, the same as for an empty pixel; a caller that must tell the
// two apart checks the bounds itself, as Blit does.
uint8_t cPixelCanvas::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
    return m_vPixels[(size_t)y * m_nWidth + x];
}

void cPixelCanvas::Set(int x, int y, uint8_t c)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    m_vPixels[(size_t)y * m_nWidth + x] = c;
}

void cPixelCanvas::FillRect(int x, int y, int w, int h, uint8_t c)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) Set(i, j, c);
}

void cPixelCanvas::Frame(int x, int y, int w, int h, uint8_t c)
{
    // Without this check a width of 0 would still paint both side columns.
    if (w <= 0 || h <= 0) return;
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    FillRect(x, y, 1, h, c);
    FillRect(x + w - 1, y, 1, h, c);
}

// Bresenham's line in whole numbers, both ends included. From (0,0) to (4,2), err starts at 4 - 2
// = 2 and the pixels are (0,0), (1,1), (2,1), (3,2) and (4,2).
void cPixelCanvas::Line(int x1, int y1, int x2, int y2, uint8_t c)
{
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        // Taken once for both tests, because the first step changes err before the second test is
        // made.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// A whole-number centre lies between two pixels: with cx 16 and rx 10 the widest rows cover
// columns 6 to 25, twenty pixels.
void cPixelCanvas::FillEllipse(double cx, double cy, double rx, double ry, uint8_t c)
{
    if (rx <= 0 || ry <= 0) return;
    int x0 = (int)std::floor(cx - rx), x1 = (int)std::ceil(cx + rx);
    int y0 = (int)std::floor(cy - ry), y1 = (int)std::ceil(cy + ry);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) Set(x, y, c);
        }
}

void cPixelCanvas::Ring(double cx, double cy, double r, double thickness, uint8_t c)
{
    int x0 = (int)std::floor(cx - r), x1 = (int)std::ceil(cx + r);
    int y0 = (int)std::floor(cy - r), y1 = (int)std::ceil(cy + r);
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // The thickness grows inwards from r: radius 6 with thickness 2.5 keeps distances
            // above 3.5 and up to 6.
            if (d <= r && d > r - thickness) Set(x, y, c);
        }
}

// Fills row by row: finds where the edges cross the middle of the row and paints between pairs of
// crossings. Where a polygon overlaps itself, an even number of layers stays unpainted.
void cPixelCanvas::FillPolygon(const std::vector<cPoint2>& points, uint8_t c)
{
    if (points.size() < 3) return;
    double top = points[0].y, bottom = points[0].y;
    for (const cPoint2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<double> cuts;
    for (int y = (int)std::floor(top); y <= (int)std::ceil(bottom); y++) {
        double sy = y + 0.5;
        cuts.clear();
        for (size_t i = 0; i < points.size(); i++) {
            const cPoint2& a = points[i];
            const cPoint2& b = points[(i + 1) % points.size()];
            // One end of an edge counts and the other does not, so a corner lying exactly on the
            // row is not cut twice by an edge passing through it. Level edges fail both tests,
            // which also keeps the division from meeting zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                cuts.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        // Edges come in the order of the points, but the pairs below need the crossings from left
        // to right.
        std::sort(cuts.begin(), cuts.end());
        // Starts at the first pixel whose middle is not left of the cut: cuts at 7 and 25 paint
        // columns 7 to 24.
        for (size_t i = 0; i + 1 < cuts.size(); i += 2)
            for (int x = (int)std::ceil(cuts[i] - 0.5); x + 0.5 <= cuts[i + 1]; x++) Set(x, y, c);
    }
}

void cPixelCanvas::Gradient(int x, int y, int w, int h, const std::vector<uint8_t>& colours)
{
    if (colours.empty() || h <= 0) return;
    for (int j = 0; j < h; j++) {
        // Spreads the colours over the height: three colours over 8 rows give bands of 3, 3 and 2
        // rows. With more colours than rows some are skipped.
        size_t band = (size_t)j * colours.size() / (size_t)h;
        FillRect(x, y + j, w, 1, colours[band]);
    }
}

// Colours the empty pixels that touch the shape from the side, above or below, so the shape keeps
// its own pixels and diagonal gaps stay open. A shape that reaches the rectangle's edge gets no
// line beyond it.
void cPixelCanvas::Outline(int x, int y, int w, int h, uint8_t c)
{
    std::vector<uint8_t> mark((size_t)std::max(w, 0) * std::max(h, 0), 0);
    auto opaque = [&](int i, int j) {
        // Neighbours outside the rectangle do not count, so a cell next door leaves no line here.
        // Pixels already in c do not count either, so a second call does not thicken the outline.
        return i >= x && j >= y && i < x + w && j < y + h && Get(i, j) != 0 && Get(i, j) != c;
    };
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (Get(i, j) == 0 &&
                (opaque(i - 1, j) || opaque(i + 1, j) || opaque(i, j - 1) || opaque(i, j + 1)))
                mark[(size_t)(j - y) * w + (i - x)] = 1;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            if (mark[(size_t)j * w + i]) Set(x + i, y + j, c);
}

void cPixelCanvas::Replace(int x, int y, int w, int h, uint8_t from, uint8_t to)
{
    // The bounds are tested because Get answers 0 outside, which would match when from is 0.
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (Get(i, j) == from && i >= 0 && j >= 0 && i < m_nWidth && j < m_nHeight) Set(i, j, to);
}

// The map needs an entry for each index found in the area; 256 entries cover every case. A pixel
// is looked up once, so a map can swap two colours, which two calls of Replace in a row cannot.
void cPixelCanvas::Remap(int x, int y, int w, int h, const uint8_t* map)
{
    for (int j = std::max(y, 0); j < std::min(y + h, m_nHeight); j++)
        for (int i = std::max(x, 0); i < std::min(x + w, m_nWidth); i++) {
            uint8_t& p = m_vPixels[(size_t)j * m_nWidth + i];
            p = map[p];
        }
}

void cPixelCanvas::Blit(const cPixelCanvas& source, int sx, int sy, int w, int h, int dx, int dy,
                        bool transparent)
{
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            // Source pixels outside are skipped, not read as 0; otherwise an opaque copy would
            // erase what lies under them.
            if (sx + i < 0 || sy + j < 0 || sx + i >= source.m_nWidth || sy + j >= source.m_nHeight)
                continue;
            uint8_t p = source.Get(sx + i, sy + j);
            if (transparent && p == 0) continue;
            Set(dx + i, dy + j, p);
        }
}

void cPixelCanvas::Shrink(const cPixelCanvas& source, int sx, int sy, int w, int h, int dx, int dy)
{
    // An odd last column or row of the source is left out.
    for (int j = 0; j < h / 2; j++)
        for (int i = 0; i < w / 2; i++) {
            // Prefer the pixels that carry detail (lines) over the fill.
            uint8_t pick = 0;
            // Tries the block's diagonal first and takes the first non-empty pixel, so the result
            // is empty only when all four are. For i = 5, j = 3 from the corner, that is (10,6),
            // (11,7), (11,6), (10,7).
            const int order[4][2] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
            for (const auto& o : order) {
                uint8_t p = source.Get(sx + 2 * i + o[0], sy + 2 * j + o[1]);
                if (p != 0) {
                    pick = p;
                    break;
                }
            }
            Set(dx + i, dy + j, pick);
        }
}

void cPixelCanvas::Text(int x, int y, const char* text, uint8_t c, int scale)
{
    // The step of 6 is five columns and a gap. It also runs after the continue, so an unknown
    // character leaves a blank of full width.
    for (const char* p = text; *p; p++, x += 6 * scale) {
        const cGlyph* g = FindGlyph(*p);
        if (!g) continue;
        for (int row = 0; row < 7; row++)
            for (int col = 0; col < 5; col++)
                if (g->rows[row] & (0x10 >> col)) FillRect(x + col * scale, y + row * scale, scale, scale, c);
    }
}

// The last character has no gap after it: two characters take 6 * 2 - 1 = 11 pixels at scale 1.
// Empty text gives 0, where the formula would go negative.
int cPixelCanvas::TextWidth(const char* text, int scale)
{
    int n = (int)strlen(text);
    return n > 0 ? (6 * n - 1) * scale : 0;
}
