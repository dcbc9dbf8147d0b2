// The fonts the editor draws with under the project's Wine set-up: every character of its
// texts shows, the underscore too, and caption buttons find their glyph font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CtrlSampleDialog.h"
#include "CtrlSampleIds.h"
#include "FrameworkFixture.h"

namespace {
const int kShotW = 200, kShotH = 40;

// A white 32-bit picture that a drawing fills; its black-ish pixels are read back.
class cShot {
public:
    cShot()
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = kShotW;
        bi.bmiHeader.biHeight = -kShotH;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_hDC = CreateCompatibleDC(nullptr);
        m_hBitmap = CreateDIBSection(m_hDC, &bi, DIB_RGB_COLORS, (void**)&m_lpBits, nullptr, 0);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        RECT rc = {0, 0, kShotW, kShotH};
        FillRect(m_hDC, &rc, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    ~cShot()
    {
        SelectObject(m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
    }
    bool Dark(int x, int y) const
    {
        DWORD p = m_lpBits[y * kShotW + x];
        return ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) < 3 * 128;
    }
    HDC m_hDC;

private:
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    DWORD* m_lpBits = nullptr;
};

// The pixels that the first picture has dark and the second has not.
int DarkOnlyIn(const cShot& a, const cShot& b)
{
    int n = 0;
    for (int y = 0; y < kShotH; y++)
        for (int x = 0; x < kShotW; x++) n += a.Dark(x, y) && !b.Dark(x, y);
    return n;
}

void DrawWith(HFONT font, const char* text, cShot& shot)
{
    HGDIOBJ old = SelectObject(shot.m_hDC, font);
    SetBkMode(shot.m_hDC, TRANSPARENT);
    SetTextColor(shot.m_hDC, RGB(0, 0, 0));
    RECT rc = {2, 2, kShotW, kShotH};
    DrawTextA(shot.m_hDC, text, -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(shot.m_hDC, old);
}

// A label of a dialog made from a real template, drawn as it paints itself.
void PrintLabel(HWND label, const char* text, cShot& shot)
{
    SetWindowTextA(label, text);
    SendMessageA(label, WM_PRINTCLIENT, (WPARAM)shot.m_hDC, PRF_CLIENT | PRF_ERASEBKGND);
}

const char* const UnderscoreTexts[][2] = {
    {"Stage1.stg4_772", "Stage1.stg4 772"},
    {"#C1_3z.", "#C1 3z."},
};
}  // namespace

using FontTest = FrameworkTest;

TEST_F(FontTest, ADialogLabelDrawsTheUnderscore)
{
    cDlgCtrlSample dlg(nullptr);
    dlg.Create(0, 0);
    ASSERT_NE(nullptr, dlg.m_hWnd);
    HWND label = GetDlgItem(dlg.m_hWnd, IDC_CS_LABEL);
    for (const auto& texts : UnderscoreTexts) {
        SCOPED_TRACE(texts[0]);
        cShot with, without;
        PrintLabel(label, texts[0], with);
        PrintLabel(label, texts[1], without);
        EXPECT_GT(DarkOnlyIn(with, without), 2);
    }
    dlg.Destroy();
}

TEST_F(FontTest, EveryFontOfTheEditorsTextsDrawsTheUnderscore)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    struct Face {
        const char* name;
        LOGFONTA font;
    };
    // The dialogs' own font as their templates ask for it, and the system's texts: captions,
    // menus, the status bar, message boxes, the controls' default font.
    LOGFONTA dialog = {};
    dialog.lfHeight = -12;
    dialog.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(dialog.lfFaceName, "MS PGothic");
    LOGFONTA gui = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    const Face faces[] = {
        {"dialog", dialog},
        {"caption", metrics.lfCaptionFont},
        {"small caption", metrics.lfSmCaptionFont},
        {"menu", metrics.lfMenuFont},
        {"status", metrics.lfStatusFont},
        {"message", metrics.lfMessageFont},
        {"default GUI", gui},
    };
    for (const Face& f : faces) {
        SCOPED_TRACE(std::string(f.name) + " " + f.font.lfFaceName);
        HFONT font = CreateFontIndirectA(&f.font);
        ASSERT_NE(nullptr, font);
        for (const auto& texts : UnderscoreTexts) {
            SCOPED_TRACE(texts[0]);
            cShot with, without;
            DrawWith(font, texts[0], with);
            DrawWith(font, texts[1], without);
            EXPECT_GT(DarkOnlyIn(with, without), 2);
        }
        DeleteObject(font);
    }
}

TEST_F(FontTest, CaptionButtonsFindTheirGlyphFont)
{
    // The system draws the close, minimise and maximise buttons as glyphs of Marlett; a
    // stand-in face would show its letters ("r" for the close button).
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof(face), face);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    EXPECT_STREQ("Marlett", face);
}
