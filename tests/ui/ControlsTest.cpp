// The picture and scroll controls the base dialog holds: canvas sizes and places, scroll
// steps, and the scroll bar's subclassing.
#include <gtest/gtest.h>

#include "CommonIds.h"
#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"

using ControlsTest = FrameworkTest;

namespace {
// GetWindowRect answers in screen coordinates. Mapping both corners (the 2 points) gives the place
// inside the parent's client area, which does not depend on where the parent stands.
RECT ClientRectOf(HWND child)
{
    RECT rc;
    GetWindowRect(child, &rc);
    MapWindowPoints(nullptr, GetParent(child), (POINT*)&rc, 2);
    return rc;
}
}  // namespace

TEST_F(ControlsTest, PictureKeepsItsTemplateSizeOrIsResizedWhereItStands)
{
    cDlgFwView view(nullptr);
    view.Create(0, 0);
    HWND item = GetDlgItem(view.m_hWnd, IDC_FW_CANVAS);
    cgPicture kept;
    // A size of 0 by 0 keeps the template's size, so the canvas must match the item's client area.
    kept.m_Desc.Set(IDC_FW_CANVAS, 0, 0);
    view.AttachCtrl(kept);
    RECT client;
    GetClientRect(item, &client);
    EXPECT_EQ(CtrlPicture, kept.m_Ctrl.m_nKind);
    EXPECT_EQ(client.right, kept.m_Ctrl.m_Canvas.m_nWidth);
    EXPECT_EQ(client.bottom, kept.m_Ctrl.m_Canvas.m_nHeight);
    EXPECT_NE(nullptr, kept.m_Ctrl.m_Canvas.m_hDc);
    EXPECT_NE(nullptr, kept.m_Ctrl.m_Window.m_hDc);

    // The caption and frame of a sizeable window must not push the item away.
    RECT before = ClientRectOf(item);
    // A second binding on the same item, now with its own size: width and height change to 120 by
    // 90 while the top left corner stays.
    cgPicture sized;
    sized.m_Desc.Set(IDC_FW_CANVAS, 120, 90);
    view.AttachCtrl(sized);
    RECT after = ClientRectOf(item);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_EQ(120, after.right - after.left);
    EXPECT_EQ(90, after.bottom - after.top);
    EXPECT_EQ(120, sized.m_Ctrl.m_Canvas.m_nWidth);
    EXPECT_EQ(90, sized.m_Ctrl.m_Canvas.m_nHeight);
    view.Destroy();
}

TEST_F(ControlsTest, ScrollMovesWithinTheRangeAndReportsAChange)
{
    cDlgFwView view(nullptr);
    view.Create(0, 0);
    cCtrlScroll& bar = view.m_cgHScroll.m_Ctrl;
    EXPECT_EQ(CtrlScroll, bar.m_nKind);
    // 15 is one short of the last position 16, so the first Scroll(1) reports a move with 1 and
    // the second reports 0.
    bar.SetPos(15);
    EXPECT_EQ(1, bar.Scroll(1));
    EXPECT_EQ(16, bar.GetPos());
    EXPECT_EQ(0, bar.Scroll(1));  // 20 - page 5 + 1 is the last position
    // Step answers with the resulting position instead of a changed flag: at the end 16 stays 16,
    // then 16 - 3 is 13.
    EXPECT_EQ(16, bar.Step(3));
    EXPECT_EQ(13, bar.Step(-3));
    // The last position is now 100 - 10 + 1 = 91, so the full 50 fits: 13 + 50 = 63.
    bar.SetRange(0, 100);
    bar.SetPage(10);
    EXPECT_EQ(1, bar.Scroll(50));
    EXPECT_EQ(63, bar.GetPos());
    view.Destroy();
}

TEST_F(ControlsTest, ScrollBarRightClicksStopAtTheControl)
{
    cDlgFwView view(nullptr);
    view.Create(0, 0);
    HWND bar = view.m_cgVScroll.m_Ctrl.m_hWnd;
    // The control puts its own procedure on the bar, and a window property ties the window to the
    // control object.
    EXPECT_EQ((LONG_PTR)ScrollSubclassProc, GetWindowLongPtrA(bar, GWLP_WNDPROC));
    EXPECT_EQ(&view.m_cgVScroll.m_Ctrl, GetPropA(bar, kScrollProp));
    // Default handling of WM_RBUTTONUP produces a WM_CONTEXTMENU that travels up to the parent, so
    // none may turn up at the view.
    EXPECT_EQ(0, SendMessageA(bar, WM_RBUTTONUP, 0, MAKELPARAM(2, 2)));
    EXPECT_EQ(0, TakePosted(view.m_hWnd, WM_CONTEXTMENU));
    view.Destroy();
}

TEST_F(ControlsTest, AScrollControlThatDiesFirstHandsItsItemBack)
{
    cDlgFwView view(nullptr);
    view.Create(0, 0);
    HWND item = GetDlgItem(view.m_hWnd, IDC_VIEW_VSCROLL);
    // Declared outside the block because the comparison comes after own has died, while the dialog
    // and its item still live.
    LONG_PTR original = 0;
    {
        cgScroll own;
        own.m_Desc = cDescScroll();
        own.m_Desc.m_nId = IDC_FW_CANVAS;  // any item will do; the canvas is a static
        HWND canvas = GetDlgItem(view.m_hWnd, IDC_FW_CANVAS);
        original = GetWindowLongPtrA(canvas, GWLP_WNDPROC);
        view.AttachCtrl(own);
        EXPECT_EQ((LONG_PTR)ScrollSubclassProc, GetWindowLongPtrA(canvas, GWLP_WNDPROC));
    }
    HWND canvas = GetDlgItem(view.m_hWnd, IDC_FW_CANVAS);
    EXPECT_EQ(original, GetWindowLongPtrA(canvas, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, GetPropA(canvas, kScrollProp));
    SendMessageA(canvas, WM_RBUTTONUP, 0, 0);  // reaches no dead object
    EXPECT_TRUE(IsWindow(item));
    view.Destroy();
}

TEST_F(ControlsTest, AScrollBarAttachedTwiceStillReachesItsOwnProcedure)
{
    cDlgFwView view(nullptr);
    view.Create(0, 0);
    HWND item = GetDlgItem(view.m_hWnd, IDC_FW_CANVAS);
    LONG_PTR original = GetWindowLongPtrA(item, GWLP_WNDPROC);
    {
        // Locals die in reverse order, so second goes before first, and the item must still end up
        // with its original procedure.
        cgScroll first, second;
        first.m_Desc = cDescScroll();
        first.m_Desc.m_nId = IDC_FW_CANVAS;
        second.m_Desc = first.m_Desc;
        view.AttachCtrl(first);
        view.AttachCtrl(first);  // the same object again
        view.AttachCtrl(second);  // and another one on the same item
        // Had a later attach saved ScrollSubclassProc as the original, the procedure would pass
        // messages on to itself without end. Both objects must therefore hold the item's true
        // procedure.
        EXPECT_EQ(original, (LONG_PTR)first.m_Ctrl.m_lpfnOrgProc);
        EXPECT_EQ(original, (LONG_PTR)second.m_Ctrl.m_lpfnOrgProc);
        // The property names the control attached last.
        EXPECT_EQ(&second.m_Ctrl, GetPropA(item, kScrollProp));
        EXPECT_EQ(0, SendMessageA(item, WM_RBUTTONUP, 0, 0));
    }
    EXPECT_EQ(original, GetWindowLongPtrA(item, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, GetPropA(item, kScrollProp));

    // The dialog's own bar attached again: the messages it passes on still reach the bar.
    cCtrlScroll& bar = view.m_cgVScroll.m_Ctrl;
    // Kept from before the second attach, to show that attaching again does not overwrite the
    // saved procedure.
    WNDPROC barProc = bar.m_lpfnOrgProc;
    view.AttachCtrl(view.m_cgVScroll);
    EXPECT_EQ(barProc, bar.m_lpfnOrgProc);
    bar.SetRange(0, 50);
    bar.SetPos(3);
    EXPECT_EQ(3, bar.GetPos());
    EXPECT_EQ(1, bar.Scroll(1));
    view.Destroy();
}
