// cCtrlPicture: a dialog item used as a drawing canvas, with an off-screen 32-bit surface
// that the window draws into and copies onto the item; cgPicture binds it.
#pragma once
#include <cstdint>

#include "base/Dib.h"
#include "ui/Ctrl.h"

struct cDescPicture {
    uint16_t m_nId;
    int m_nWidth;   // 0 with the height: the template's size
    int m_nHeight;

    void Set(int id, int width, int height)
    {
        m_nId = (uint16_t)id;
        m_nWidth = width;
        m_nHeight = height;
    }
};

// The item's own device context, not owned as a surface. A copy onto it while the item is not
// on the screen goes nowhere: under Wine a window not shown yet has no surface of its own, and
// the copy would go straight onto the screen, where the window is to appear.
class cWindowDc : public cDib {
public:
    int Blt(int x, int y, int w, int h, const cDib& source, int sx, int sy, int noMask = 0)
    {
        if (!m_hItem || !IsWindowVisible(m_hItem)) return 0;
        return cDib::Blt(x, y, w, h, source, sx, sy, noMask);
    }
    HWND m_hItem = nullptr;
};

class cCtrlPicture : public cCtrl {
public:
    cCtrlPicture() { m_nKind = CtrlPicture; }
    // Surfaces are never shared: a copy starts with empty ones and gets its own at attach.
    cCtrlPicture(const cCtrlPicture& other) : cCtrl(other) {}
    cCtrlPicture& operator=(const cCtrlPicture& other)
    {
        cCtrl::operator=(other);
        return *this;
    }
    ~cCtrlPicture() override;

    void Attach(cDlg* dialog, const cDescPicture* desc);

    cWindowDc m_Window;
    cDib m_Canvas;

private:
    void ReleaseWindowDc();
};

struct cgPicture {
    cCtrlPicture m_Ctrl;
    cDescPicture m_Desc;
};
