// The pictures of the database window are owner-drawn statics: the window repaints them from
// the canvas the page last drew, so a sample never shows blank between two of its draws.
#pragma once
#include <windows.h>

#include "base/Dib.h"

// Copies the canvas onto the item being drawn; 0 when there is nothing to copy.
inline int PaintCanvas(const cDib& canvas, const DRAWITEMSTRUCT* item)
{
    if (!item || canvas.IsEmpty()) return 0;
    BitBlt(item->hDC, 0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas.m_hDc, 0, 0, SRCCOPY);
    return 1;
}
