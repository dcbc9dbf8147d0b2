// The picture control: the item's device context and an off-screen canvas of its size.
#include "ui/CtrlPicture.h"

#include "ui/Dlg.h"

cCtrlPicture::~cCtrlPicture()
{
    ReleaseWindowDc();
}

// The window surface borrows the item's DC: it goes back with ReleaseDC, never DeleteDC.
void cCtrlPicture::ReleaseWindowDc()
{
    if (m_Window.m_hDc) ReleaseDC(m_hWnd, m_Window.m_hDc);
    m_Window.m_hDc = nullptr;
    m_Window.m_hItem = nullptr;
    m_Window.Release();
}

void cCtrlPicture::Attach(cDlg* dialog, const cDescPicture* desc)
{
    ReleaseWindowDc();
    cCtrl::Attach(dialog, desc->m_nId);
    m_Window.m_hDc = m_hWnd ? GetDC(m_hWnd) : nullptr;
    m_Window.m_hItem = m_hWnd;

    int width = 0, height = 0;
    if (desc->m_nWidth && desc->m_nHeight) {
        // Resized where it stands: the position is taken in the owner's client coordinates,
        // so the owner's caption and frame do not push the item down and to the right.
        RECT item = {};
        GetWindowRect(m_hWnd, &item);
        POINT pt = {item.left, item.top};
        ScreenToClient(m_hOwner, &pt);
        SetWindowPos(m_hWnd, nullptr, pt.x, pt.y, desc->m_nWidth, desc->m_nHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        width = desc->m_nWidth;
        height = desc->m_nHeight;
    } else {
        RECT rc = {};
        GetClientRect(m_hWnd, &rc);
        width = rc.right;
        height = rc.bottom;
    }
    m_Window.m_nWidth = width;
    m_Window.m_nHeight = height;
    m_Canvas.Release();
    m_Canvas.Create(width, height, 32, 0);
}
