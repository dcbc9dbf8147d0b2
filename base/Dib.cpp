// Drawing surface: creation, BMP loading, mirroring, masks and drawing.
#include "base/Dib.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "base/BmpFile.h"
#include "base/Prompt.h"
#include "base/Str.h"

namespace {
const char* const kCannotReadText = "%s が読み込めません！";
const char* const kUnsupportedText =
    "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";
const char* const kErrorCaption = "エラー";
// Printf draws at most this many bytes, the terminating NUL included.
const int kPrintfBytes = 256;
// TextOut puts each further line this far below the previous one, whatever the font.
const int kLineStep = 20;

// The format must hold exactly one %s, which takes the path.
void ShowLoadError(const char* format, const char* path)
{
    cStr text = FormatStr(format, path);
    Prompts().AskMessage(GetActiveWindow(), text.GetStr(), kErrorCaption, MB_OK);
}

// Compares the three colour bytes in their stored order; the fourth byte of a 32-bit pixel plays
// no part.
bool MatchesTransColor(const uint8_t* pixel)
{
    return pixel[0] == TransColor[0] && pixel[1] == TransColor[1] && pixel[2] == TransColor[2];
}

// Length of text without a lead byte left alone at its end by a cut.
size_t WholeCharLength(const char* text, size_t length)
{
    // The walk has to start at the front: in code page 932 a trail byte can have the value of a
    // lead byte, so the last byte alone tells nothing.
    size_t i = 0;
    while (i < length) {
        if (IsDBCSLeadByteEx(932, (BYTE)text[i])) {
            if (i + 1 >= length) return i;
            i += 2;
        } else {
            i++;
        }
    }
    return length;
}

// Swaps whole pixels from both ends inward, so the bytes inside a pixel keep their order. With 4
// pixels it swaps 0 with 3 and 1 with 2; an odd count leaves the middle one in place.
void ReverseRun(uint8_t* first, int count, int bytes)
{
    uint8_t* last = first + (count - 1) * bytes;
    while (first < last) {
        std::swap_ranges(first, first + bytes, last);
        first += bytes;
        last -= bytes;
    }
}
}  // namespace

cDib::cDib()
    : m_hDc(nullptr), m_hBitmap(nullptr), m_hOldBitmap(nullptr), m_BitmapInfo(), m_pBits(nullptr),
      m_nWidth(0), m_nHeight(0), m_hFont(nullptr), m_hMaskDc(nullptr), m_hMaskBitmap(nullptr),
      m_hMaskOldBitmap(nullptr), m_pMaskBits(nullptr), m_hPen(nullptr), m_hOldPen(nullptr)
{
}

// The font belongs to the object and not to the surface: it lives through Release and goes only
// here.
cDib::~cDib()
{
    DeletePen();
    Release();
    if (m_hFont) DeleteObject(m_hFont);
}

// Returns 1 with a white surface selected into its own DC. If only the mask fails, it returns 0
// with the colour surface still in place, so LoadBmp calls Release after a failure.
int cDib::Create(int width, int height, int bits, int withMask)
{
    // Creating over a live surface would leak its objects.
    Release();
    if (width <= 0 || height <= 0 || (bits != 8 && bits != 24 && bits != 32)) return 0;

    // BITMAPINFO itself declares a single colour; this layout gives the header room for all 256.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A negative height puts the top row first in memory, so row y starts at y x pitch.
    // ReadPixels, Mirror and the mask code count on this.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = (WORD)bits;
    info.header.biCompression = BI_RGB;
    if (bits == 8) {
        info.header.biClrUsed = 256;
        memcpy(info.colours, EditorPalette, sizeof(info.colours));
        // Transparent pixels and opaque mask pixels rely on these two whatever the palette says.
        info.colours[0].rgbBlue = info.colours[0].rgbGreen = info.colours[0].rgbRed = 0;
        info.colours[255].rgbBlue = info.colours[255].rgbGreen = info.colours[255].rgbRed = 255;
    }
    const BITMAPINFO* bmi = reinterpret_cast<const BITMAPINFO*>(&info);

    void* bitsPtr = nullptr;
    m_hBitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bitsPtr, nullptr, 0);
    if (!m_hBitmap) return 0;
    m_hDc = CreateCompatibleDC(nullptr);
    if (!m_hDc) {
        DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
        return 0;
    }
    m_pBits = static_cast<uint8_t*>(bitsPtr);
    // The DC's first bitmap is kept because a bitmap cannot be deleted while it is selected;
    // Release puts it back.
    m_hOldBitmap = SelectObject(m_hDc, m_hBitmap);

    if (withMask) {
        // The mask has the same size and format as the picture, which lets BuildMask copy the
        // pixels in one block.
        m_hMaskBitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &bitsPtr, nullptr, 0);
        if (!m_hMaskBitmap) return 0;
        m_hMaskDc = CreateCompatibleDC(nullptr);
        if (!m_hMaskDc) {
            DeleteObject(m_hMaskBitmap);
            m_hMaskBitmap = nullptr;
            return 0;
        }
        m_pMaskBits = static_cast<uint8_t*>(bitsPtr);
        m_hMaskOldBitmap = SelectObject(m_hMaskDc, m_hMaskBitmap);
    }

    BitBlt(m_hDc, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
    m_nWidth = width;
    m_nHeight = height;
    GetObjectA(m_hBitmap, sizeof(m_BitmapInfo), &m_BitmapInfo);
    return 1;
}

// Checks the headers, creates the surface to match, reads the pixels, mirrors them and then
// derives the mask. Each failure path shows a message or returns 0 after the surface has been
// emptied.
int cDib::LoadBmp(const DibLoadInfo& info)
{
    char path[MAX_PATH];
    memcpy(path, info.path, MAX_PATH);
    path[MAX_PATH - 1] = '\0';
    // Whatever happens, the previous image is gone: a failure leaves the surface empty.
    Release();

    // The path "E" names no file: it asks for a blank surface of the size and depth given in info.
    if (strcmp(path, "E") == 0) {
        if (Create(info.width, info.height, info.bits, info.mask)) return 1;
        Release();
        ShowLoadError(kCannotReadText, path);
        return 0;
    }

    FILE* file = fopen(path, "rb");
    if (!file) {
        ShowLoadError(kCannotReadText, path);
        return 0;
    }
    BmpLayout layout;
    eBmpCheck check = ReadBmpLayout(file, &layout);
    if (check != BmpOk) {
        fclose(file);
        ShowLoadError(check == BmpUnsupported ? kUnsupportedText : kCannotReadText, path);
        return 0;
    }
    if (!Create(layout.width, layout.height, layout.bits, info.mask)) {
        fclose(file);
        Release();
        if (layout.bits == 8) ShowLoadError(kCannotReadText, path);
        return 0;
    }
    int read = ReadPixels(file, layout);
    fclose(file);
    if (!read) {
        Release();
        ShowLoadError(kCannotReadText, path);
        return 0;
    }

    // Mirroring comes before the mask is built, so the mask is turned along with the picture.
    Mirror(info.flipWidth, info.flipHeight);
    // The mask must come first: BlackenTransparent overwrites the very colour by which BuildMask
    // finds the transparent pixels.
    if (m_hMaskDc) BuildMask();
    if (layout.bits != 8) BlackenTransparent();
    return 1;
}

// A null path becomes an empty one and ends in the usual load error. Width and height stay 0 here,
// so a blank "E" surface has to be asked for through LoadBmp.
int cDib::Load(const char* path, int bits, int withMask, int flipWidth, int flipHeight)
{
    DibLoadInfo info = {};
    if (!path) path = "";
    // A cut path would name another file: refuse it instead.
    if (strlen(path) >= MAX_PATH) {
        Release();
        ShowLoadError(kCannotReadText, path);
        return 0;
    }
    strcpy(info.path, path);
    info.bits = bits;
    info.mask = withMask;
    info.flipWidth = flipWidth;
    info.flipHeight = flipHeight;
    return LoadBmp(info);
}

// Reads only the pixels. The file's colour table is not used, so 8-bit indices show in the colours
// that Create gave the surface.
int cDib::ReadPixels(FILE* file, const BmpLayout& layout)
{
    // Rows are read straight into the surface, which works only when both have the same padded
    // length.
    if ((int)layout.stride != GetPitch()) return 0;
    if (_fseeki64(file, layout.pixelOffset, SEEK_SET) != 0) return 0;
    // GDI may still hold batched drawing for this bitmap; it has to finish before the memory is
    // touched directly.
    GdiFlush();
    for (int r = 0; r < layout.height; r++) {
        // A bottom-up file stores its last row first: with a height of 4, stored row 0 goes to y =
        // 3.
        int y = layout.topDown ? r : layout.height - 1 - r;
        if (fread(m_pBits + (size_t)y * layout.stride, 1, layout.stride, file) != layout.stride)
            return 0;
    }
    return 1;
}

void cDib::Release()
{
    // The pen goes while the DC still exists, so the previous pen can be selected back before the
    // deletion. The handles are cleared below, so a second call does nothing.
    DeletePen();
    if (m_hDc) {
        SelectObject(m_hDc, m_hOldBitmap);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDc);
        m_hDc = nullptr;
        m_hBitmap = nullptr;
        m_pBits = nullptr;
    }
    if (m_hMaskDc) {
        SelectObject(m_hMaskDc, m_hMaskOldBitmap);
        DeleteObject(m_hMaskBitmap);
        DeleteDC(m_hMaskDc);
        m_hMaskDc = nullptr;
        m_hMaskBitmap = nullptr;
        m_pMaskBits = nullptr;
    }
}

// Turns each whole cell in place: left-right when flipWidth is set, top-bottom when
// flipHeight is set, both for a half turn. Pixels past the last whole cell stay.
void cDib::Mirror(int flipWidth, int flipHeight)
{
    if (!m_pBits || (flipWidth <= 0 && flipHeight <= 0)) return;
    // A cell larger than the picture leaves no whole cell to turn.
    if (flipWidth > m_nWidth || flipHeight > m_nHeight) return;
    GdiFlush();
    int bytes = GetBitCount() / 8;
    int pitch = GetPitch();
    // Rounds down to whole cells: a width of 100 with cells of 32 gives 96, and the last 4 columns
    // stay as they are.
    int columns = flipWidth > 0 ? m_nWidth / flipWidth * flipWidth : m_nWidth;
    int rows = flipHeight > 0 ? m_nHeight / flipHeight * flipHeight : m_nHeight;
    if (flipWidth > 0) {
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < columns; x += flipWidth)
                ReverseRun(m_pBits + (size_t)y * pitch + (size_t)x * bytes, flipWidth, bytes);
    }
    if (flipHeight > 0) {
        // Only the whole cells' columns are swapped, so the rest at the right also keeps its rows.
        size_t run = (size_t)columns * bytes;
        for (int top = 0; top < rows; top += flipHeight)
            for (int a = top, b = top + flipHeight - 1; a < b; a++, b--)
                std::swap_ranges(m_pBits + (size_t)a * pitch, m_pBits + (size_t)a * pitch + run,
                                 m_pBits + (size_t)b * pitch);
    }
}

// Makes transparent pixels white and opaque ones black, as the SRCAND step of Blt needs. In 8 bits
// these are palette indices; in 24 and 32 bits all three colour bytes are set.
void cDib::BuildMask()
{
    GdiFlush();
    int pitch = GetPitch();
    int bytes = GetBitCount() / 8;
    memcpy(m_pMaskBits, m_pBits, (size_t)pitch * m_nHeight);
    for (int y = 0; y < m_nHeight; y++) {
        uint8_t* p = m_pMaskBits + (size_t)y * pitch;
        for (int x = 0; x < m_nWidth; x++, p += bytes) {
            if (bytes == 1) {
                *p = *p == TransIndex ? 255 : MaskIndex;
            } else {
                uint8_t value = MatchesTransColor(p) ? 255 : 0;
                p[0] = p[1] = p[2] = value;
            }
        }
    }
}

// Black adds nothing under SRCPAINT, so the transparent pixels leave the background as it is in a
// masked Blt. In a plain copy they show as black.
void cDib::BlackenTransparent()
{
    GdiFlush();
    int pitch = GetPitch();
    int bytes = GetBitCount() / 8;
    for (int y = 0; y < m_nHeight; y++) {
        uint8_t* p = m_pBits + (size_t)y * pitch;
        for (int x = 0; x < m_nWidth; x++, p += bytes)
            if (MatchesTransColor(p)) p[0] = p[1] = p[2] = 0;
    }
}

int cDib::Blt(int x, int y, int w, int h, const cDib& source, int sx, int sy, int noMask)
{
    // The mask first clears the opaque pixels of the target, then the picture is added with OR. A
    // target byte 0x5A under a transparent pixel gives 0x5A & 0xFF | 0 = 0x5A; under an opaque
    // 0x30 it gives 0x5A & 0 | 0x30 = 0x30.
    if (source.m_hMaskDc && !noMask) {
        BitBlt(m_hDc, x, y, w, h, source.m_hMaskDc, sx, sy, SRCAND);
        return BitBlt(m_hDc, x, y, w, h, source.m_hDc, sx, sy, SRCPAINT);
    }
    return BitBlt(m_hDc, x, y, w, h, source.m_hDc, sx, sy, SRCCOPY);
}

int cDib::StretchBlt(int x, int y, int w, int h, const cDib& source, int sx, int sy, int sw, int sh,
                     int noMask)
{
    // The same two steps as in Blt. The leading :: is needed because the member hides the GDI
    // function of the same name.
    if (source.m_hMaskDc && !noMask) {
        ::StretchBlt(m_hDc, x, y, w, h, source.m_hMaskDc, sx, sy, sw, sh, SRCAND);
        return ::StretchBlt(m_hDc, x, y, w, h, source.m_hDc, sx, sy, sw, sh, SRCPAINT);
    }
    return ::StretchBlt(m_hDc, x, y, w, h, source.m_hDc, sx, sy, sw, sh, SRCCOPY);
}

void cDib::Fill(COLORREF colour)
{
    // This pen stays selected afterwards, so later lines use this colour until SetPen or DeletePen
    // is called.
    SetPen(PS_SOLID, 1, colour);
    for (int y = 0; y < m_nHeight; y++) {
        MoveToEx(m_hDc, 0, y, nullptr);
        // LineTo leaves out its end point, so ending at m_nWidth still draws the last column.
        LineTo(m_hDc, m_nWidth, y);
    }
}

void cDib::Fill(const uint8_t* bgr)
{
    // A COLORREF has blue in its high byte and red in its low one: the bytes 10 20 30 (hex) become
    // 0x102030.
    Fill((COLORREF)(bgr[0] << 16 | bgr[1] << 8 | bgr[2]));
}

int cDib::CreateFont(const char* face, int width, int height)
{
    HFONT font = ::CreateFontA(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH, face);
    // The old font is dropped only once the new one exists, so a failure keeps the previous font
    // in use.
    if (!font) return 0;
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = font;
    return 1;
}

void cDib::TextOut(int x, int y, const char* text, COLORREF colour, int backgroundMode)
{
    if (!m_hDc || !text) return;
    SetTextColor(m_hDc, colour);
    SetBkMode(m_hDc, backgroundMode);
    HGDIOBJ oldFont = m_hFont ? SelectObject(m_hDc, m_hFont) : nullptr;
    // Draws one line per turn: "a\nb" at y = 10 puts a at 10 and b at 30. A newline byte is never
    // the second half of a Shift-JIS character, so the search cannot split one.
    for (const char* line = text;; y += kLineStep) {
        const char* end = strchr(line, '\n');
        int length = end ? (int)(end - line) : (int)strlen(line);
        ::TextOutA(m_hDc, x, y, line, length);
        if (!end) break;
        line = end + 1;
    }
    // Outside this method the font is not selected, so CreateFont and the destructor can delete
    // it.
    if (oldFont) SelectObject(m_hDc, oldFont);
}

void cDib::Printf(int x, int y, const char* format, ...)
{
    char text[kPrintfBytes];
    va_list args;
    va_start(args, format);
    // The result is the full length the text would need, so 256 or more means it was cut to 255
    // bytes.
    int n = vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (n < 0) return;
    // A cut text must not end in half a double-byte character.
    if (n >= kPrintfBytes) text[WholeCharLength(text, kPrintfBytes - 1)] = '\0';
    TextOut(x, y, text, 0xFFFFFF, TRANSPARENT);
}

// Replaces the earlier pen. If the new one cannot be made, it returns 0 and the DC is left with
// the pen it had before any SetPen.
int cDib::SetPen(int style, int width, COLORREF colour)
{
    DeletePen();
    HPEN pen = CreatePen(style, width, colour);
    if (!pen) return 0;
    m_hPen = pen;
    m_hOldPen = SelectObject(m_hDc, pen);
    // The gaps of a dotted line are filled with the background colour unless the mode is
    // transparent.
    if (style == PS_DOT) SetBkMode(m_hDc, TRANSPARENT);
    return 1;
}

int cDib::DeletePen()
{
    if (!m_hPen) return 0;
    // A pen cannot be deleted properly while selected, so the previous one goes back into the DC
    // first.
    if (m_hDc && m_hOldPen) SelectObject(m_hDc, m_hOldPen);
    int result = DeleteObject(m_hPen);
    m_hPen = nullptr;
    m_hOldPen = nullptr;
    return result;
}

// The point x2, y2 itself is not drawn, as LineTo stops before it.
void cDib::Line(int x1, int y1, int x2, int y2)
{
    MoveToEx(m_hDc, x1, y1, nullptr);
    LineTo(m_hDc, x2, y2);
}

// The right and bottom edges lie on x + w and y + h, so the frame covers w + 1 by h + 1 pixels:
// with x = 0 and w = 10 the edges are at 0 and 10.
void cDib::Frame(int x, int y, int w, int h)
{
    MoveToEx(m_hDc, x, y, nullptr);
    LineTo(m_hDc, x + w, y);
    LineTo(m_hDc, x + w, y + h);
    LineTo(m_hDc, x, y + h);
    LineTo(m_hDc, x, y);
}

void cDib::Grid(int x, int y, int w, int h, int cellWidth, int cellHeight, COLORREF colour)
{
    // A cell size of 0 would divide by zero below.
    if (cellWidth == 0 || cellHeight == 0) return;
    SetPen(PS_SOLID, 1, colour);
    for (int i = 0; i <= w / cellWidth; i++) Line(x + i * cellWidth, y, x + i * cellWidth, y + h);
    // With w = 64 and cells of 16 the loop's last line falls at x + 64, just past the area; this
    // one closes it at x + 63. The bottom edge gets the same below.
    Line(x + w - 1, y, x + w - 1, y + h);
    for (int i = 0; i <= h / cellHeight; i++)
        Line(x, y + i * cellHeight, x + w, y + i * cellHeight);
    Line(x, y + h - 1, x + w, y + h - 1);
    // Unlike Fill, this leaves no pen selected; one set before the call is gone too, since SetPen
    // replaced it.
    DeletePen();
}
