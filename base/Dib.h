// cDib: the editor's drawing surface, a memory device context owning a top-down DIB
// section (8, 24 or 32 bits) and optionally a mask of the same format. 8-bit surfaces take
// their colours from the editor palette (Palette.h).
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>

#include "base/Palette.h"

struct BmpLayout;

// What cDib::LoadBmp loads.
struct DibLoadInfo {
    char path[MAX_PATH];  // "E": a blank surface of bits, width and height
    int32_t bits;
    int32_t mask;       // nonzero: build the mask
    int32_t flipWidth;  // cell size for mirroring; 0: none along that axis
    int32_t flipHeight;
    int32_t width;
    int32_t height;
};

class cDib {
public:
    cDib();
    ~cDib();
    cDib(const cDib&) = delete;
    cDib& operator=(const cDib&) = delete;

    // Builds the image (and mask) surface, filled white. Release first when reusing.
    int Create(int width, int height, int bits, int withMask);
    // Loads a BMP (8, 24 or 32 bits, uncompressed) or builds a blank surface; an error box
    // tells why it failed, and the surface is left empty.
    int LoadBmp(const DibLoadInfo& info);
    int Load(const char* path, int bits, int withMask, int flipWidth, int flipHeight);
    // Frees the image and mask objects; width and height stay.
    void Release();

    // Copies a rectangle of source; a masked source is drawn transparently unless noMask.
    int Blt(int x, int y, int w, int h, const cDib& source, int sx, int sy, int noMask = 0);
    int StretchBlt(int x, int y, int w, int h, const cDib& source, int sx, int sy, int sw, int sh,
                   int noMask = 0);

    void Fill(COLORREF colour);
    // bgr: blue, green, red (a palette entry).
    void Fill(const uint8_t* bgr);

    // The new font becomes the surface's font for TextOut.
    int CreateFont(const char* face, int width, int height);
    // Multi-line text; each line 20 pixels below the previous one.
    void TextOut(int x, int y, const char* text, COLORREF colour, int backgroundMode);
    // Formats (up to 255 bytes) and draws in white on a transparent background.
    void Printf(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));

    int SetPen(int style, int width, COLORREF colour);
    int DeletePen();
    void Line(int x1, int y1, int x2, int y2);
    void Frame(int x, int y, int w, int h);
    void Grid(int x, int y, int w, int h, int cellWidth, int cellHeight, COLORREF colour);

    HDC GetDc() const { return m_hDc; }
    bool IsEmpty() const { return m_hDc == nullptr; }
    // Bits per pixel of the image; 0 while the surface is empty.
    int GetBitCount() const { return m_hDc ? m_BitmapInfo.bmBitsPixel : 0; }
    // Bytes from one row of the image (or mask) to the next.
    int GetPitch() const { return m_hDc ? (m_nWidth * GetBitCount() + 31) / 32 * 4 : 0; }

    HDC m_hDc;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
    BITMAP m_BitmapInfo;
    uint8_t* m_pBits;
    int32_t m_nWidth;
    int32_t m_nHeight;
    HFONT m_hFont;
    HDC m_hMaskDc;
    HBITMAP m_hMaskBitmap;
    HGDIOBJ m_hMaskOldBitmap;
    uint8_t* m_pMaskBits;
    HPEN m_hPen;
    HGDIOBJ m_hOldPen;

private:
    int ReadPixels(FILE* file, const BmpLayout& layout);
    void Mirror(int flipWidth, int flipHeight);
    void BuildMask();
    void BlackenTransparent();
};
