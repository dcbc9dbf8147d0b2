// The stage editor window's layout as the tests check it: the view's limits, and every part
// where the layout puts it.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "editors/stage/WndStageEdit.h"

// The view's limits, in pixels.
const int kMinViewW = 384, kMinViewH = 160, kMaxViewW = 640, kMaxViewH = 480;

inline RECT ChildRect(HWND child, HWND parent)
{
    RECT rc = {};
    GetWindowRect(child, &rc);
    MapWindowPoints(nullptr, parent, (POINT*)&rc, 2);
    return rc;
}

// Every part where the layout puts it; nothing covers another or leaves the client area.
inline void ExpectLaidOut(cWndStageEdit& w)
{
    const HWND hwnd = w.m_hWnd;
    RECT client = {};
    GetClientRect(hwnd, &client);
    EXPECT_GE(w.m_nViewW, kMinViewW);
    EXPECT_LE(w.m_nViewW, kMaxViewW);
    EXPECT_GE(w.m_nViewH, kMinViewH);
    EXPECT_LE(w.m_nViewH, kMaxViewH);
    const RECT view = {w.m_nViewX, w.m_nViewY, w.m_nViewX + w.m_nViewW, w.m_nViewY + w.m_nViewH};
    const RECT canvas = ChildRect(w.m_cgCanvas.m_Ctrl.m_hWnd, hwnd);
    EXPECT_TRUE(EqualRect(&view, &canvas)) << canvas.left << "," << canvas.top << " " << canvas.right
                                           << "," << canvas.bottom;
    const RECT toolbar = ChildRect(w.m_hToolBar, hwnd);
    EXPECT_LE(toolbar.bottom, view.top);
    const RECT hbar = ChildRect(w.m_cgHScroll.m_Ctrl.m_hWnd, hwnd);
    EXPECT_EQ(view.left, hbar.left);
    EXPECT_EQ(view.right, hbar.right);
    EXPECT_EQ(view.bottom, hbar.top);
    const RECT vbar = ChildRect(w.m_cgVScroll.m_Ctrl.m_hWnd, hwnd);
    EXPECT_EQ(view.right, vbar.left);
    EXPECT_EQ(view.top, vbar.top);
    EXPECT_EQ(view.bottom, vbar.bottom);
    EXPECT_LE(vbar.right, client.right);
    const RECT status = ChildRect(w.m_hStatus, hwnd);
    EXPECT_LE(hbar.bottom, status.top);
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_TRUE(IsWindowVisible(w.m_cgHScroll.m_Ctrl.m_hWnd));
    EXPECT_TRUE(IsWindowVisible(w.m_cgVScroll.m_Ctrl.m_hWnd));
}
