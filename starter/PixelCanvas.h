// An 8-bit picture in memory that the starter project's art is drawn on: palette indexes,
// index 0 transparent (black) as in every graphic sheet of the editor.
#pragma once
#include <cstdint>
#include <vector>

struct cPoint2 {
    double x;
    double y;
};

class cPixelCanvas {
public:
    cPixelCanvas(int width, int height, uint8_t fill = 0);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    const uint8_t* Row(int y) const { return &m_vPixels[(size_t)y * m_nWidth]; }
    // 0 outside the picture.
    uint8_t Get(int x, int y) const;
    // Every drawing call clips to the picture.
    void Set(int x, int y, uint8_t c);

    void FillRect(int x, int y, int w, int h, uint8_t c);
    void Frame(int x, int y, int w, int h, uint8_t c);
    void Line(int x1, int y1, int x2, int y2, uint8_t c);
    // Pixels whose centres lie inside the ellipse.
    void FillEllipse(double cx, double cy, double rx, double ry, uint8_t c);
    void Ring(double cx, double cy, double r, double thickness, uint8_t c);
    // Pixels whose centres lie inside the polygon (even-odd rule).
    void FillPolygon(const std::vector<cPoint2>& points, uint8_t c);
    // Rows from top to bottom through the given colours, in equal bands.
    void Gradient(int x, int y, int w, int h, const std::vector<uint8_t>& colours);
    // Every transparent pixel of the rectangle that touches an opaque one (4 neighbours)
    // becomes c: the dark line around a sprite.
    void Outline(int x, int y, int w, int h, uint8_t c);
    void Replace(int x, int y, int w, int h, uint8_t from, uint8_t to);
    // Maps every pixel of the rectangle through map (256 entries).
    void Remap(int x, int y, int w, int h, const uint8_t* map);

    // Copies a rectangle of source; with transparent, pixels of index 0 are skipped.
    void Blit(const cPixelCanvas& source, int sx, int sy, int w, int h, int dx, int dy,
              bool transparent = true);
    // Halves a rectangle of source into dest (w / 2 x h / 2): each 2 x 2 block gives its
    // first opaque pixel, so thin lines survive.
    void Shrink(const cPixelCanvas& source, int sx, int sy, int w, int h, int dx, int dy);

    // Text of the 5 x 7 pixel font (digits, capitals, a few signs), each glyph 6 pixels
    // wide times scale; unknown characters are left blank.
    void Text(int x, int y, const char* text, uint8_t c, int scale = 1);
    static int TextWidth(const char* text, int scale = 1);

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<uint8_t> m_vPixels;
};
