// The stage editor window's size: the limits it answers to WM_GETMINMAXINFO and WM_SIZING,
// and at every size it takes, the view, both scroll bars, the toolbar and the status bar in
// their places, none over another and all inside the window.
#include <windows.h>

#include "app/MainWindow.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "editors/stage/WndPalette.h"
#include "tests/app/StageWindowFixture.h"
#include "ui/BarHeights.h"
#include "ui/CtrlLookup.h"

namespace {
// The view's limits, in pixels.
const int kMinViewW = 384, kMinViewH = 160, kMaxViewW = 640, kMaxViewH = 480;

RECT ChildRect(HWND child, HWND parent)
{
    RECT rc = {};
    GetWindowRect(child, &rc);
    MapWindowPoints(nullptr, parent, (POINT*)&rc, 2);
    return rc;
}

// The window's insets as they are now, with a menu of however many lines.
SIZE Insets(HWND hwnd)
{
    RECT outer = {}, inner = {};
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &inner);
    return SIZE{(outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom};
}

// Every part where the layout puts it; nothing covers another or leaves the client area.
void ExpectLaidOut(cWndStageEdit& w)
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
}  // namespace

TEST_F(StageWindowTest, TheWindowAnswersItsLimitsInWindowSizes)
{
    OpenWindow();
    const HWND hwnd = Wnd().m_hWnd;
    const SIZE insets = Insets(hwnd);
    const int barW = GetSystemMetrics(SM_CXVSCROLL);
    const int extraH = Wnd().m_nViewY + GetSystemMetrics(SM_CYHSCROLL) + (Wnd().m_bStatus ? StatusBarHeight : 0);
    MINMAXINFO info = {};
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&info);
    EXPECT_EQ(kMinViewW + barW + insets.cx, info.ptMinTrackSize.x);
    EXPECT_EQ(kMinViewH + extraH + insets.cy, info.ptMinTrackSize.y);
    EXPECT_EQ(kMaxViewW + barW + insets.cx, info.ptMaxTrackSize.x);
    EXPECT_EQ(kMaxViewH + extraH + insets.cy, info.ptMaxTrackSize.y);
    // Maximised, the window takes its largest layout, not the screen.
    EXPECT_EQ(info.ptMaxTrackSize.x, info.ptMaxSize.x);
    EXPECT_EQ(info.ptMaxTrackSize.y, info.ptMaxSize.y);

    // A sizing border dragged past a limit stops at it; the edge that does not move stays.
    struct Case {
        const char* what;
        int edge;
        RECT drag;
        RECT kept;
    } cases[] = {
        {"bottom right too far", WMSZ_BOTTOMRIGHT, {100, 100, 2000, 2000},
         {100, 100, 100 + info.ptMaxTrackSize.x, 100 + info.ptMaxTrackSize.y}},
        {"top left too far in", WMSZ_TOPLEFT, {500, 500, 510, 510},
         {510 - info.ptMinTrackSize.x, 510 - info.ptMinTrackSize.y, 510, 510}},
        {"left within", WMSZ_LEFT, {100, 100, 100 + info.ptMinTrackSize.x + 20, 100 + info.ptMinTrackSize.y + 5},
         {100, 100, 100 + info.ptMinTrackSize.x + 20, 100 + info.ptMinTrackSize.y + 5}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendMessageA(hwnd, WM_SIZING, (WPARAM)c.edge, (LPARAM)&c.drag);
        EXPECT_TRUE(EqualRect(&c.kept, &c.drag))
            << c.drag.left << "," << c.drag.top << " " << c.drag.right << "," << c.drag.bottom;
    }
}

// Sizes set from outside, as a window manager would: too large, too small, and between,
// where a narrow window's menu bar takes two lines.
TEST_F(StageWindowTest, EverySizeKeepsTheViewAndBothBarsInPlace)
{
    OpenWindow();
    const HWND hwnd = Wnd().m_hWnd;
    struct Case {
        int w, h;
    } cases[] = {{2000, 2000}, {10, 10}, {450, 320}, {520, 600}, {600, 500}, {10, 2000}, {2000, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        SetWindowPos(hwnd, nullptr, 0, 0, c.w, c.h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        ExpectLaidOut(Wnd());
    }
    ShowWindow(hwnd, SW_MAXIMIZE);
    Pump();
    SCOPED_TRACE("maximised");
    EXPECT_EQ(kMaxViewW, Wnd().m_nViewW);
    EXPECT_EQ(kMaxViewH, Wnd().m_nViewH);
    ExpectLaidOut(Wnd());
}

// A window manager sizes the frame itself and then tells the window, whose default handling
// cuts the size to its limits: the frame would keep the manager's size, black past the
// window. A size past the limits makes the window set its size once more afterwards, which
// brings the frame back to it; a size within them asks nothing more.
TEST_F(StageWindowTest, AFramePastTheLimitsIsSetBackToThem)
{
    OpenWindow();
    const HWND hwnd = Wnd().m_hWnd;
    MINMAXINFO info = {};
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&info);
    struct Case {
        const char* what;
        int w, h;
        bool setAgain;
        LONG keptW, keptH;
    } cases[] = {
        {"too large", 2000, 1500, true, info.ptMaxTrackSize.x, info.ptMaxTrackSize.y},
        {"too wide", 2000, info.ptMinTrackSize.y + 40, true, info.ptMaxTrackSize.x, info.ptMinTrackSize.y + 40},
        // At the least width the menu bar takes two lines, and the window a line more.
        {"too small", 50, 40, true, info.ptMinTrackSize.x, -1},
        {"within", info.ptMinTrackSize.x + 30, info.ptMinTrackSize.y + 20, false, info.ptMinTrackSize.x + 30,
         info.ptMinTrackSize.y + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pump();
        SetWindowPos(hwnd, nullptr, 0, 0, c.w, c.h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        MSG msg;
        EXPECT_EQ(c.setAgain, PeekMessageA(&msg, hwnd, WM_KEEPSIZE, WM_KEEPSIZE, PM_NOREMOVE) != 0);
        Pump();
        RECT rc = {};
        GetWindowRect(hwnd, &rc);
        EXPECT_EQ(c.keptW, rc.right - rc.left);
        if (c.keptH < 0) {
            EXPECT_GE(rc.bottom - rc.top, info.ptMinTrackSize.y);
        } else {
            EXPECT_EQ(c.keptH, rc.bottom - rc.top);
        }
        EXPECT_FALSE(PeekMessageA(&msg, hwnd, WM_KEEPSIZE, WM_KEEPSIZE, PM_NOREMOVE));
    }
}

// The placement the window stores when it goes is the one it opens with next: a rebuild (a
// stage opened, closed or made) or a restart gives the same view, however often it happens.
TEST_F(StageWindowTest, ARebuildKeepsTheWindowsSize)
{
    struct Case {
        const char* name;
        int valid, w, h;
    } cases[] = {{"stored size", 1, 500, 300}, {"largest", 1, kMaxViewW, kMaxViewH}, {"no placement", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEdWndPos& pos = EditConfig.m_WndPos[kWndPosStageEdit];
        pos.Init();
        if (c.valid) pos.Set(60, 40, c.w, c.h);
        const int w = c.valid ? c.w : kMaxViewW, h = c.valid ? c.h : kMaxViewH;
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        for (int rebuild = 0; rebuild < 4; rebuild++) {
            SCOPED_TRACE(testing::Message() << "after " << rebuild << " rebuilds");
            EXPECT_EQ(w, Wnd().m_nViewW);
            EXPECT_EQ(h, Wnd().m_nViewH);
            ExpectLaidOut(Wnd());
            SendMessageA(MainHwnd, WM_USER, 1, 0);
            Pump();
            ASSERT_NE(nullptr, StageWindow);
            EXPECT_EQ(w, pos.m_nWidth);
            EXPECT_EQ(h, pos.m_nHeight);
        }
        SafeDelete(MainWindow.m_lpStageWnd);
        StageWindow = nullptr;
    }
}

// A palette window with more rows than it shows keeps its height across rebuilds as well.
TEST_F(StageWindowTest, ARebuildKeepsAPalettesSize)
{
    Stage.m_vBlock.Reset(200);
    for (cEdBlock& block : Stage.m_vBlock) block.m_sGraphic = 1;
    cEdWndPos& pos = EditConfig.m_WndPos[kWndPosBlockStage];
    pos.Init();
    pos.Set(700, 100, 256, 200);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    for (int rebuild = 0; rebuild < 4; rebuild++) {
        SCOPED_TRACE(testing::Message() << "after " << rebuild << " rebuilds");
        cWndPalette* palette = Wnd().PaletteWindow(1, 0);
        ASSERT_NE(nullptr, palette);
        EXPECT_EQ(200, palette->m_nViewH);
        RECT client = {};
        GetClientRect(palette->m_hWnd, &client);
        EXPECT_EQ(palette->m_nViewY + 200 + StatusBarHeight, client.bottom);
        SendMessageA(MainHwnd, WM_USER, 1, 0);
        Pump();
        ASSERT_NE(nullptr, StageWindow);
        EXPECT_EQ(200, pos.m_nHeight);
    }
}
