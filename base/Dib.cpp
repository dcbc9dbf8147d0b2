// Drawing surface: creation, loading and drawing.
#include "base/Dib.h"

RGBQUAD EditorPalette[256];
uint8_t TransIndex = 0;
uint8_t MaskIndex = 0;
uint8_t TransColor[4] = {0, 0, 0, 0};

cDib::cDib()
    : m_hDc(nullptr), m_hBitmap(nullptr), m_hOldBitmap(nullptr), m_BitmapInfo(), m_pBits(nullptr),
      m_nWidth(0), m_nHeight(0), m_hFont(nullptr), m_hMaskDc(nullptr), m_hMaskBitmap(nullptr),
      m_hMaskOldBitmap(nullptr), m_pMaskBits(nullptr), m_hPen(nullptr), m_hOldPen(nullptr)
{
}

cDib::~cDib()
{
    DeletePen();
    Release();
    if (m_hFont) DeleteObject(m_hFont);
}

void cDib::Release()
{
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

int cDib::DeletePen()
{
    if (!m_hPen) return 0;
    SelectObject(m_hDc, m_hOldPen);
    int result = DeleteObject(m_hPen);
    m_hPen = nullptr;
    return result;
}
