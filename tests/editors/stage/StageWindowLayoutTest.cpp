// The stage editor window's size: the limits it answers to WM_GETMINMAXINFO and WM_SIZING,
// and at every size it takes, the view, both scroll bars, the toolbar and the status bar in
// their places, none over another and all inside the window.
#include <windows.h>

#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "editors/stage/WndPalette.h"
#include "tests/editors/stage/StageLayoutChecks.h"
#include "tests/editors/stage/StageWindowFixture.h"
#include "ui/BarHeights.h"
#include "ui/CtrlLookup.h"

namespace {
// The window's insets as they are now, with a menu of however many lines.
SIZE Insets(HWND hwnd)
{
    RECT outer = {}, inner = {};
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &inner);
    return SIZE{(outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom};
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

