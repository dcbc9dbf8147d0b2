// Dialogs with a view: scroll bars laid out from the view, keyboard and drag scrolling,
// and the initial placement.
#include <gtest/gtest.h>

#include "CommonIds.h"
#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "ui/CtrlLookup.h"
#include "ui/Hook.h"
#include "ui/WorkArea.h"

using ViewTest = FrameworkTest;

// Gives a child's rectangle in its parent's client coordinates. GetWindowRect answers in screen
// coordinates, and a RECT is two POINTs in memory, so MapWindowPoints with a count of 2 converts
// both corners in one call.
static RECT ClientRectOf(HWND child)
{
    RECT rc;
    GetWindowRect(child, &rc);
    MapWindowPoints(nullptr, GetParent(child), (POINT*)&rc, 2);
    return rc;
}

TEST_F(ViewTest, ScrollBarsSitBesideTheViewAndFollowTheSize)
{
    cDlgFwView view(nullptr);
    view.Create(0, 0);
    ASSERT_NE(nullptr, view.m_hWnd);
    RECT client;
    GetClientRect(view.m_hWnd, &client);
    // The bars' thickness comes from the system metrics, so the expected numbers hold under any
    // theme: a client area of 200 + cx by 150 + cy leaves a view of exactly 200 by 150.
    int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(200 + cx, client.right);
    EXPECT_EQ(150 + cy, client.bottom);
    EXPECT_EQ(200, view.m_nViewW);
    EXPECT_EQ(150, view.m_nViewH);

    // The horizontal bar takes the strip below the view and the vertical one the strip to its
    // right. Neither reaches into the corner where they would meet: the first ends at x 200 and
    // the second at y 150.
    RECT h = ClientRectOf(view.m_cgHScroll.m_Ctrl.m_hWnd);
    RECT v = ClientRectOf(view.m_cgVScroll.m_Ctrl.m_hWnd);
    EXPECT_EQ((RECT{0, 150, 200, 150 + cy}).top, h.top);
    EXPECT_EQ(0, h.left);
    EXPECT_EQ(200, h.right);
    EXPECT_EQ(150 + cy, h.bottom);
    EXPECT_EQ(200, v.left);
    EXPECT_EQ(0, v.top);
    EXPECT_EQ(200 + cx, v.right);
    EXPECT_EQ(150, v.bottom);
    EXPECT_EQ(0, view.m_cgVScroll.m_Ctrl.GetPos());

    // A resized window keeps its bars at the view's new edges and their positions.
    view.m_cgVScroll.m_Ctrl.SetPos(3);
    // The new size again includes the bars, so the view grows to 260 by 180 and the bars have to
    // start at exactly those edges. The position 3 set before shows that laying out again does not
    // reset a bar.
    view.SetClientSize(260 + cx, 180 + cy);
    h = ClientRectOf(view.m_cgHScroll.m_Ctrl.m_hWnd);
    v = ClientRectOf(view.m_cgVScroll.m_Ctrl.m_hWnd);
    EXPECT_EQ(180, h.top);
    EXPECT_EQ(260, h.right);
    EXPECT_EQ(260, v.left);
    EXPECT_EQ(180, v.bottom);
    EXPECT_EQ(3, view.m_cgVScroll.m_Ctrl.GetPos());
    view.Destroy();
}

TEST_F(ViewTest, ArrowAndPageKeysPostScrollMessagesForTheViewBars)
{
    cDlgFwView view(nullptr);
    view.Create(0, 0);
    HWND h = view.m_cgHScroll.m_Ctrl.m_hWnd, v = view.m_cgVScroll.m_Ctrl.m_hWnd;
    // Page Up and Page Down work the vertical bar, while End and Home page the horizontal one
    // right and left. The bar's handle is part of the expectation because the message carries it
    // in lParam, which tells the receiver which bar is meant.
    struct {
        WPARAM key;
        UINT msg;
        WPARAM code;
        HWND bar;
    } cases[] = {
        {VK_PRIOR, WM_VSCROLL, SB_PAGEUP, v},     {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN, v},
        {VK_END, WM_HSCROLL, SB_PAGERIGHT, h},    {VK_HOME, WM_HSCROLL, SB_PAGELEFT, h},
        {VK_LEFT, WM_HSCROLL, SB_LINELEFT, h},    {VK_UP, WM_VSCROLL, SB_LINEUP, v},
        {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT, h},  {VK_DOWN, WM_VSCROLL, SB_LINEDOWN, v},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptying the queue first keeps a scroll message left by the previous key from being
        // counted for this one.
        Pump();
        // The key is sent, not posted, so the dialog has handled it when the call returns and its
        // scroll message is already waiting in the queue.
        SendMessageA(view.m_hWnd, WM_KEYDOWN, c.key, 0);
        MSG posted = {};
        EXPECT_EQ(1, TakePosted(view.m_hWnd, c.msg, &posted));
        EXPECT_EQ(c.code, posted.wParam);
        EXPECT_EQ((LPARAM)c.bar, posted.lParam);
    }
    // A letter key must not scroll in either direction. The two counts are added, so a message for
    // either bar would make the sum differ from 0.
    SendMessageA(view.m_hWnd, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(0, TakePosted(view.m_hWnd, WM_VSCROLL) + TakePosted(view.m_hWnd, WM_HSCROLL));
    view.Destroy();
}

TEST_F(ViewTest, HookKeyScrollsTheViewAndRedrawsOnlyOnAChange)
{
    cDlgFwView view(nullptr);
    view.Create(0, 0);
    cCtrlScroll& bar = view.m_cgVScroll.m_Ctrl;
    // The hook's message takes the same route as a key: handling it leaves a scroll message in the
    // queue, and nothing moves until Pump delivers that. One step down from 0 then gives position
    // 1 and a single redraw.
    SendMessageA(view.m_hWnd, WM_HOOKKEY, VK_DOWN, 0);
    Pump();
    EXPECT_EQ(1, bar.GetPos());
    EXPECT_EQ(1, view.m_nDraw);

    // A line is 1 and a page is 5, within a range of 0 to 16. Page Down from 10 gives 15, and Page
    // Up from 2 would give -3 and is held at 0. The thumb case carries no position of its own in
    // the code, so the bar stays at 10, as it does at the end of scrolling.
    struct {
        WPARAM code;
        int start, expected;
    } cases[] = {
        {SB_LINEDOWN, 10, 11},  {SB_LINEUP, 10, 9},     {SB_PAGEDOWN, 10, 15},
        {SB_PAGEUP, 10, 5},     {SB_TOP, 10, 0},        {SB_BOTTOM, 10, 16},
        {SB_PAGEUP, 2, 0},      {SB_THUMBPOSITION, 10, 10}, {SB_ENDSCROLL, 10, 10},
        {SB_LINEUP, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " from " << c.start);
        bar.SetPos(c.start);
        // The count is cleared after SetPos, so that what is checked below belongs to the scroll
        // message alone.
        view.m_nDraw = 0;
        SendMessageA(view.m_hWnd, WM_VSCROLL, c.code, (LPARAM)bar.m_hWnd);
        EXPECT_EQ(c.expected, bar.GetPos());
        // A redraw is expected just when the position differs: Line Up from 10 to 9 draws once,
        // Line Up at 0 draws nothing.
        EXPECT_EQ(c.expected != c.start ? 1 : 0, view.m_nDraw);
    }
    view.Destroy();
}

TEST_F(ViewTest, WithoutViewBarsKeysStillReachTheControlsScrollHandlers)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 0);
    // This dialog has no bars of a view, so the posted scroll message carries 0 in lParam instead
    // of a bar's handle.
    SendMessageA(dlg.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    MSG posted = {};
    ASSERT_EQ(1, TakePosted(dlg.m_hWnd, WM_VSCROLL, &posted));
    EXPECT_EQ(0, posted.lParam);
    // Dispatching the message by hand runs it through the dialog's procedure. The first edit's
    // scroll handler is then called once, while the dialog itself is not redrawn as a view would
    // be.
    DispatchMessageA(&posted);
    EXPECT_EQ(1, dlg.Edit(0).m_Ctrl.m_nScroll);
    EXPECT_EQ(0, dlg.m_nDraw);
    dlg.Destroy();
}

TEST_F(ViewTest, DragBeyondTheViewScrollsEveryEighthCallNearAndEveryCallFar)
{
    cDlgFwView view(nullptr);
    view.Create(0, 0);
    view.m_cgHScroll.m_Ctrl.SetPos(10);
    view.m_cgVScroll.m_Ctrl.SetPos(10);
    // A value no scroll position can take, so an output that AutoScroll did not write is told
    // apart from one it set to 0.
    const int untouched = -77;
    int x = untouched, y = untouched;

    // Ten pixels left of the view counts as near: seven calls leave x alone and the eighth moves
    // the bar from 10 to 9. The y of 20 lies inside the view, so the vertical output stays
    // untouched throughout.
    view.m_Mouse.x = -10;
    view.m_Mouse.y = 20;
    for (int i = 1; i < 8; i++) view.AutoScroll(&x, &y);
    EXPECT_EQ(untouched, x);
    view.AutoScroll(&x, &y);
    EXPECT_EQ(9, x);
    EXPECT_EQ(untouched, y);

    // The count waits while the mouse is back in the view.
    for (int i = 0; i < 5; i++) view.AutoScroll(&x, &y);
    // Five calls have been counted since the last step. The call with the mouse inside adds
    // nothing and clears nothing, the next two bring the count to seven, and the third one after
    // it is the eighth, which moves 9 to 8.
    view.m_Mouse.x = 50;
    view.AutoScroll(&x, &y);
    view.m_Mouse.x = -10;
    view.AutoScroll(&x, &y);
    view.AutoScroll(&x, &y);
    EXPECT_EQ(9, x);
    view.AutoScroll(&x, &y);
    EXPECT_EQ(8, x);

    // Forty pixels out is far, and there the count no longer matters: two calls give two steps, 8
    // to 7 and 7 to 6.
    view.m_Mouse.x = -40;
    view.AutoScroll(&x, &y);
    EXPECT_EQ(7, x);
    view.AutoScroll(&x, &y);
    EXPECT_EQ(6, x);

    view.m_Mouse.x = 20;
    // The distance below is measured from the view's bottom edge, not the window's. With x back
    // inside, just the vertical bar moves, from 10 to 11.
    view.m_Mouse.y = view.m_nViewH + 40;
    view.AutoScroll(&x, &y);
    EXPECT_EQ(11, y);

    // At the end of the range nothing moves.
    view.m_Mouse.x = view.m_nViewW + 100;
    view.m_Mouse.y = 20;
    // The bar is set to 16, the end of its range. The output still held 6 from the steps before,
    // so reading 16 shows that the position is reported even when the bar cannot go further.
    view.m_cgHScroll.m_Ctrl.SetPos(16);
    view.AutoScroll(&x, &y);
    EXPECT_EQ(16, x);
    view.Destroy();
}

namespace {
RECT WindowRectOf(HWND hwnd)
{
    // Zeroed first, so a handle that is no window gives an empty rectangle instead of whatever was
    // on the stack.
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return rc;
}
}  // namespace

TEST_F(ViewTest, RequestedPositionsAreClampedToTheWorkArea)
{
    // Where the dialog manager puts the template without any placement.
    cFormRecord record{"a", "1"};
    // The same template is opened without the framework, with a procedure that handles nothing.
    // Its rectangle is the reference for the unplaced cases below, and it is read before the
    // window is destroyed.
    HWND raw = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_FW_FORM),
                                  nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; },
                                  0);
    RECT unplaced = WindowRectOf(raw);
    DestroyWindow(raw);
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);

    // One missing coordinate is enough to drop the placement: with (NoInitPos, 50) the 50 is
    // ignored too, and the dialog stands where the template puts it.
    struct {
        int x, y;
        bool placed;
    } cases[] = {
        {NoInitPos, NoInitPos, false}, {NoInitPos, 50, false}, {50, NoInitPos, false},
        {100, 120, true},              {-10, 5000, true},      {5000, -3, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        cDlgFwForm dlg(nullptr, &record, c.x, c.y);
        dlg.Create(0, 0);
        RECT rc = WindowRectOf(dlg.m_hWnd);
        if (!c.placed) {
            EXPECT_EQ(unplaced.left, rc.left);
            EXPECT_EQ(unplaced.top, rc.top);
        } else {
            // The expected corner is worked out per axis from the outer size. A negative value
            // becomes 0, and one whose far edge would reach the work area's end is pulled back by
            // the size: x 5000 becomes work.right - w, and -10 becomes 0.
            int w = dlg.m_rcWindow.right, h = dlg.m_rcWindow.bottom;
            int x = c.x < 0 ? 0 : (c.x + w >= work.right ? work.right - w : c.x);
            int y = c.y < 0 ? 0 : (c.y + h >= work.bottom ? work.bottom - h : c.y);
            EXPECT_EQ(x, rc.left);
            EXPECT_EQ(y, rc.top);
            // The corrected corner is also written back to the members, so they agree with where
            // the window really stands and no longer hold the values asked for.
            EXPECT_EQ(x, dlg.m_nInitX);
            EXPECT_EQ(y, dlg.m_nInitY);
            EXPECT_EQ(x, dlg.m_nPosX);
        }
        dlg.Destroy();
    }
}

// Opened on the work area, a window is the user's afterwards: its own moves leave it partly
// off the screen when asked; a change of the screen or of its work area brings it back, and
// the registry's sheets with it.
TEST_F(ViewTest, AfterItOpensAWindowMovesWhereAskedAndAScreenChangeBringsItBack)
{
    const RECT work = WorkAreaNear(RECT{0, 0, 1, 1});
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record, 100, 100);
    dlg.Create(0, 0);
    ASSERT_NE(nullptr, dlg.m_hWnd);
    // The constructor is given the address of this very pointer, so it has to hold a defined value
    // before the sheet is made. The sheet's window exists as soon as the constructor returns.
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    ASSERT_NE(nullptr, sheet->m_hWnd);
    const int w = dlg.m_rcWindow.right, h = dlg.m_rcWindow.bottom;
    // The last row is the counterpart: it arrives as the same message as the second, and only
    // wParam tells that the work area is not concerned. Windows left partly outside must then stay
    // there.
    const struct {
        const char* name;
        UINT msg;
        WPARAM wParam;
        bool bringsBack;
    } changes[] = {
        {"another screen", WM_DISPLAYCHANGE, 32, true},
        {"another work area", WM_SETTINGCHANGE, SPI_SETWORKAREA, true},
        {"another setting", WM_SETTINGCHANGE, SPI_SETBEEP, false},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        // Half of the window is pushed over the right and the bottom edge. With a width of 200,
        // its left edge would stand 100 pixels before the work area's end. MoveTo must not pull it
        // back.
        dlg.MoveTo(work.right - w / 2, work.bottom - h / 2);
        EXPECT_EQ(work.right - w / 2, WindowRectOf(dlg.m_hWnd).left);
        EXPECT_EQ(work.bottom - h / 2, dlg.m_nPosY);
        // The sheet is moved past the left edge and to 20 pixels above the bottom one, so both
        // axes need correcting. The size stays as it is because of SWP_NOSIZE.
        SetWindowPos(sheet->m_hWnd, nullptr, work.left - 50, work.bottom - 20, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The message goes to the dialog alone, yet the sheet is checked as well: handling it has
        // to reach the registry's windows.
        SendMessageA(dlg.m_hWnd, c.msg, c.wParam, 0);
        for (HWND window : {dlg.m_hWnd, sheet->m_hWnd}) {
            const RECT rc = WindowRectOf(window);
            const bool on = rc.left >= work.left && rc.top >= work.top && rc.right <= work.right &&
                            rc.bottom <= work.bottom;
            EXPECT_EQ(c.bringsBack, on);
        }
    }
    // The last change moved nothing, so this compares the stored position with a window still
    // standing partly outside.
    EXPECT_EQ(WindowRectOf(dlg.m_hWnd).left, dlg.m_nPosX);
    SafeDelete(sheet);
    dlg.Destroy();
}

// A window kept on the work area gives way at the right and bottom edges, then at the left
// and top ones: one larger than the work area shows its left edge and its caption.
TEST(WorkAreaTest, AWindowIsKeptOnTheWorkAreaNearestIt)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int w = work.right - work.left, h = work.bottom - work.top;
    // Worked through for a window 200 wider than the work area: the right edge is handled first
    // and would put its left side 200 outside, then the left edge brings it to work.left. The last
    // row touches the right and bottom edges exactly, which counts as inside and moves nothing.
    const struct {
        int x, y, cx, cy;
        LONG keptX, keptY;
    } cases[] = {
        {work.left + 10, work.top + 20, 100, 80, work.left + 10, work.top + 20},
        {work.right - 50, work.bottom - 30, 100, 80, work.right - 100, work.bottom - 80},
        {work.left - 300, work.top - 200, 100, 80, work.left, work.top},
        {work.right + 4000, work.top + 5, 100, 80, work.right - 100, work.top + 5},
        {work.left + 40, work.top + 40, w + 200, h + 100, work.left, work.top},
        {work.right - 100, work.bottom - 80, 100, 80, work.right - 100, work.bottom - 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.cx << "x" << c.cy);
        const POINT kept = KeptOnWorkArea(c.x, c.y, c.cx, c.cy);
        EXPECT_EQ(c.keptX, kept.x);
        EXPECT_EQ(c.keptY, kept.y);
    }
}

// A window is brought onto the work area by its placement: a normal one that lies partly
// outside moves; a minimised one stays where the system keeps it (-32000, off every screen),
// and a maximised one, whose frame the system puts past the screen's edges, stays too.
TEST(WorkAreaTest, OnlyANormalWindowIsBroughtOntoTheWorkArea)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT minimised = {-32000, -32000, -32000 + 160, -32000 + 28};
    const RECT maximised = {work.left - 8, work.top - 8, work.right + 8, work.bottom + 8};
    const RECT partlyOff = {work.right - 50, work.bottom - 30, work.right + 50, work.bottom + 50};
    const RECT on = {work.left + 10, work.top + 20, work.left + 110, work.top + 100};
    // The same far-off rectangle appears twice, minimised and normal. It moves in the second case
    // alone, so the show state decides and not the coordinates.
    const struct {
        const char* name;
        RECT window;
        UINT showCmd;
        bool moves;
        LONG x, y;  // where to, when it moves
    } cases[] = {
        {"minimised", minimised, SW_SHOWMINIMIZED, false, 0, 0},
        {"maximised", maximised, SW_SHOWMAXIMIZED, false, 0, 0},
        {"normal, partly off", partlyOff, SW_SHOWNORMAL, true, work.right - 100, work.bottom - 80},
        {"normal, far off", minimised, SW_SHOWNORMAL, true, work.left, work.top},
        {"normal, on it", on, SW_SHOWNORMAL, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The corner starts at -1, -1 to show that it is written only when the window has to move;
        // otherwise the caller's value must survive.
        POINT corner = {-1, -1};
        EXPECT_EQ(c.moves ? 1 : 0, PlaceOnWorkArea(c.window, c.showCmd, &corner));
        EXPECT_EQ(c.moves ? c.x : -1, corner.x);
        EXPECT_EQ(c.moves ? c.y : -1, corner.y);
    }
}

// A minimised window keeps its place and its state at a change of the screen or its work
// area, and is where it was when restored.
TEST_F(ViewTest, AMinimisedWindowStaysMinimisedWhereItIsAtAScreenChange)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record, 100, 100);
    dlg.Create(0, 0);
    ASSERT_NE(nullptr, dlg.m_hWnd);
    // The template's style is extended with a minimise box and a system menu, so that the dialog
    // is a window that can be minimised.
    SetWindowLongPtrA(dlg.m_hWnd, GWL_STYLE, GetWindowLongPtrA(dlg.m_hWnd, GWL_STYLE) | WS_MINIMIZEBOX | WS_SYSMENU);
    ShowWindow(dlg.m_hWnd, SW_SHOW);
    ShowWindow(dlg.m_hWnd, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(dlg.m_hWnd));
    WINDOWPLACEMENT before = {};
    // GetWindowPlacement fails unless the length is set beforehand, which is why both structures
    // get it before the call.
    before.length = sizeof(before);
    ASSERT_TRUE(GetWindowPlacement(dlg.m_hWnd, &before));
    // The rectangle while minimised is kept next to the placement: one shows that the minimised
    // window is not moved, the other that the place it returns to is not changed.
    const RECT shown = WindowRectOf(dlg.m_hWnd);
    for (UINT msg : {(UINT)WM_DISPLAYCHANGE, (UINT)WM_SETTINGCHANGE}) {
        SendMessageA(dlg.m_hWnd, msg, msg == WM_SETTINGCHANGE ? SPI_SETWORKAREA : 32, 0);
        EXPECT_TRUE(IsIconic(dlg.m_hWnd));
        WINDOWPLACEMENT after = {};
        after.length = sizeof(after);
        ASSERT_TRUE(GetWindowPlacement(dlg.m_hWnd, &after));
        EXPECT_TRUE(EqualRect(&before.rcNormalPosition, &after.rcNormalPosition));
        const RECT now = WindowRectOf(dlg.m_hWnd);
        EXPECT_TRUE(EqualRect(&shown, &now));
    }
    dlg.Destroy();
}

// A window that a change of the screen or of its work area passed over, minimised (or
// maximised), is looked at again when it is restored: its normal place, which the smaller
// screen left partly outside, comes back onto the work area.
TEST_F(ViewTest, AWindowAScreenChangePassedOverComesOntoTheWorkAreaWhenRestored)
{
    const RECT work = WorkAreaNear(RECT{0, 0, 1, 1});
    const struct {
        const char* name;
        int show;
        UINT msg;
        WPARAM wParam;
    } cases[] = {
        {"minimised, another screen", SW_MINIMIZE, WM_DISPLAYCHANGE, 32},
        {"minimised, another work area", SW_MINIMIZE, WM_SETTINGCHANGE, SPI_SETWORKAREA},
        {"maximised, another screen", SW_MAXIMIZE, WM_DISPLAYCHANGE, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cFormRecord record{"a", "1"};
        cDlgFwForm dlg(nullptr, &record, 100, 100);
        dlg.Create(0, 0);
        ASSERT_NE(nullptr, dlg.m_hWnd);
        SetWindowLongPtrA(dlg.m_hWnd, GWL_STYLE,
                          GetWindowLongPtrA(dlg.m_hWnd, GWL_STYLE) | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU);
        ShowWindow(dlg.m_hWnd, SW_SHOW);
        ShowWindow(dlg.m_hWnd, c.show);
        // The screen shrank under the window's normal place.
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        ASSERT_TRUE(GetWindowPlacement(dlg.m_hWnd, &placement));
        // The size is taken from the normal position, since the window's current rectangle is that
        // of its minimised or maximised state.
        const int w = placement.rcNormalPosition.right - placement.rcNormalPosition.left;
        const int h = placement.rcNormalPosition.bottom - placement.rcNormalPosition.top;
        // Using w / 2 on one side and w - w / 2 on the other keeps an odd width whole: 201 becomes
        // 100 inside and 101 outside.
        placement.rcNormalPosition = RECT{work.right - w / 2, work.bottom - h / 2, work.right + w - w / 2,
                                          work.bottom + h - h / 2};
        // SetWindowPlacement also applies the show state, so the present one is passed again. Any
        // other value would restore the window before the screen change is sent.
        placement.showCmd = c.show == SW_MINIMIZE ? SW_SHOWMINIMIZED : SW_SHOWMAXIMIZED;
        ASSERT_TRUE(SetWindowPlacement(dlg.m_hWnd, &placement));
        SendMessageA(dlg.m_hWnd, c.msg, c.wParam, 0);
        // The change itself must leave the window minimised or maximised; its place is corrected
        // at the restore that follows.
        EXPECT_EQ(c.show == SW_MINIMIZE, IsIconic(dlg.m_hWnd) != 0);
        EXPECT_EQ(c.show == SW_MAXIMIZE, IsZoomed(dlg.m_hWnd) != 0);
        ShowWindow(dlg.m_hWnd, SW_RESTORE);
        ASSERT_FALSE(IsIconic(dlg.m_hWnd));
        ASSERT_FALSE(IsZoomed(dlg.m_hWnd));
        const RECT rc = WindowRectOf(dlg.m_hWnd);
        EXPECT_GE(rc.left, work.left);
        EXPECT_GE(rc.top, work.top);
        EXPECT_LE(rc.right, work.right);
        EXPECT_LE(rc.bottom, work.bottom);
        dlg.Destroy();
    }
}

TEST_F(ViewTest, PlacedOnAWindowOrAControlCentredOrAtItsCorner)
{
    cWnd place;
    HWND placeWnd = CreatePlainWindow(&place, "place", WS_POPUP, 400, 300);
    // The popup has no frame, so its client area is the full 400 by 300 and its corner is at 300,
    // 200. The sums below rest on these four numbers.
    SetWindowPos(placeWnd, nullptr, 300, 200, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    cFormRecord record{"a", "1"};
    cDlgFwForm anchorDlg(nullptr, &record, 40, 60);
    anchorDlg.Create(0, 0);
    cCtrl* anchor = &anchorDlg.Edit(1).m_Ctrl;
    RECT anchorRc = WindowRectOf(anchor->m_hWnd);
    RECT anchorClient;
    GetClientRect(anchor->m_hWnd, &anchorClient);

    for (int center = 0; center < 2; center++) {
        SCOPED_TRACE(center);
        cDlgFwForm onWnd(nullptr, &record, &place, center);
        onWnd.Create(0, 0);
        RECT client;
        GetClientRect(onWnd.m_hWnd, &client);
        RECT rc = WindowRectOf(onWnd.m_hWnd);
        // Centring puts the middle of the new dialog's client size on the middle of the place's
        // client area: a client width of 100 gives 300 + 200 - 50 = 450. Without centring the two
        // corners coincide.
        EXPECT_EQ(300 + (center ? 200 - client.right / 2 : 0), rc.left);
        EXPECT_EQ(200 + (center ? 150 - client.bottom / 2 : 0), rc.top);

        cDlgFwForm onCtrl(nullptr, &record, anchor, center);
        onCtrl.Create(0, 0);
        rc = WindowRectOf(onCtrl.m_hWnd);
        int dx = center ? anchorClient.right / 2 - client.right / 2 : 0;
        int dy = center ? anchorClient.bottom / 2 - client.bottom / 2 : 0;
        // On a control, the result is held at 0 on both axes: a dialog larger than the small
        // control it is centred on could otherwise start off the screen.
        EXPECT_EQ(std::max(0L, anchorRc.left + dx), rc.left);
        EXPECT_EQ(std::max(0L, anchorRc.top + dy), rc.top);
        onWnd.Destroy();
        onCtrl.Destroy();
    }
    anchorDlg.Destroy();
    DestroyWindow(placeWnd);
}

// Needs its window to stay active: runs alone.
using FocusViewTest = ViewTest;

TEST_F(FocusViewTest, TheFocusLeavesTheViewBarsForTheCanvas)
{
    cDlgFwView view(nullptr);
    view.Create(0, 1);
    Activate(view.m_hWnd);
    SetFocus(view.m_cgVScroll.m_Ctrl.m_hWnd);
    // The message asks for nothing; it just gives the dialog something to handle after the bar
    // took the focus, and by the time it returns the canvas must have it.
    SendMessageA(view.m_hWnd, WM_NULL, 0, 0);
    EXPECT_EQ(view.m_cgCanvas.m_Ctrl.m_hWnd, GetFocus());
    view.Destroy();
}
