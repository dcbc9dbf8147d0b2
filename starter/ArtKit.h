// Small drawing helpers shared by the starter's sheets: bevels, sprinkles, stripes.
#pragma once
#include <cstdint>

#include "starter/PixelCanvas.h"
#include "starter/StarterPalette.h"

const double kPi = 3.14159265358979323846;

// A repeatable pseudo-random sequence, so every run draws the same pictures.
class cArtRandom {
public:
    explicit cArtRandom(uint32_t seed) : m_nState(seed * 2654435761u + 12345u) {}
    uint32_t Next()
    {
        m_nState = m_nState * 1664525u + 1013904223u;
        return m_nState >> 8;
    }
    int Below(int n) { return n > 0 ? (int)(Next() % (uint32_t)n) : 0; }

private:
    uint32_t m_nState;
};

// A filled rectangle lit from the top left: light top and left edges, dark bottom and right.
void Bevel(cPixelCanvas& c, int x, int y, int w, int h, int ramp, int shade, int depth = 3);
// Scattered dots of colour over a rectangle, about one pixel in every `every`.
void Sprinkle(cPixelCanvas& c, int x, int y, int w, int h, uint8_t colour, int every, uint32_t seed);
// A five-pointed star centred at (cx, cy).
void Star(cPixelCanvas& c, double cx, double cy, double outer, double inner, uint8_t colour);
// A heart centred at (cx, cy), size about 2 r wide.
void Heart(cPixelCanvas& c, double cx, double cy, double r, uint8_t colour);
// An arrow pointing in direction d (0 right, 1 down, 2 left, 3 up) inside the square
// (x, y, size, size).
void Arrow(cPixelCanvas& c, int x, int y, int size, int d, uint8_t colour);
// A diamond (rhombus) centred at (cx, cy).
void Diamond(cPixelCanvas& c, double cx, double cy, double rx, double ry, uint8_t colour);
