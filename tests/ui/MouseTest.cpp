// Mouse state: press edges seen by one record per press, release edges, view coordinates,
// and the right click that counts only when it began after the dialog opened.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "SampleDialogs.h"
#include "ui/Mouse.h"

using MouseTest = FrameworkTest;

TEST_F(MouseTest, APressIsSeenByTheFirstRecordOnlyAndTheReleaseByEach)
{
    cMouse first, second;
    first.Update(MouseAll);
    second.Update(MouseAll);
    SetFakeButton(VK_LBUTTON, 1);
    first.Update(MouseAll);
    second.Update(MouseAll);
    EXPECT_EQ(1, first.leftDown);
    EXPECT_EQ(1, first.leftPressed);
    EXPECT_EQ(1, second.leftDown);
    EXPECT_EQ(0, second.leftPressed);
    first.Update(MouseAll);
    EXPECT_EQ(0, first.leftPressed);  // held, not pressed again

    SetFakeButton(VK_LBUTTON, 0);
    first.Update(MouseAll);
    second.Update(MouseAll);
    EXPECT_EQ(1, first.leftReleased);
    EXPECT_EQ(1, second.leftReleased);
    EXPECT_EQ(0, first.leftDown);
    first.Update(MouseAll);
    EXPECT_EQ(0, first.leftReleased);

    // Only the parts the mask names change.
    SetFakeButton(VK_RBUTTON, 1);
    cMouse partial;
    partial.Update(MouseReadButtons);
    EXPECT_EQ(1, partial.rightDown);
    EXPECT_EQ(0, partial.rightPressed);
    SetFakeButton(VK_RBUTTON, 0);
}

TEST_F(MouseTest, CursorIsKeptInViewCoordinatesAndOutsideOnlyOnRequest)
{
    cDlgFwView view(nullptr);
    view.Create(0, 1);
    POINT origin = {0, 0};
    ClientToScreen(view.m_hWnd, &origin);
    SetCursorPos(origin.x + 30, origin.y + 40);
    EXPECT_EQ(1, view.UpdateMouse(0, MouseAll));
    EXPECT_EQ(30, view.m_Mouse.x);
    EXPECT_EQ(40, view.m_Mouse.y);
    RECT rc;
    GetWindowRect(view.m_hWnd, &rc);
    EXPECT_EQ(rc.left + 30, view.m_ptPopup.x);
    EXPECT_EQ(rc.top + 40 + view.m_nFrameT, view.m_ptPopup.y);

    // Over the vertical scroll bar: outside the view.
    SetCursorPos(origin.x + view.m_nViewW + 2, origin.y + 40);
    EXPECT_EQ(0, view.UpdateMouse(0, MouseAll));
    EXPECT_EQ(30, view.m_Mouse.x);
    EXPECT_EQ(1, view.UpdateMouse(1, MouseAll));
    EXPECT_EQ(view.m_nViewW + 2, view.m_Mouse.x);
    view.Destroy();
}

// Needs its dialog to stay active: runs alone.
using FocusMouseTest = MouseTest;

TEST_F(FocusMouseTest, ARightClickCountsOnlyWhenItBeganAfterTheDialogOpened)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    SetCursorPos(0, 0);
    SetFakeButton(VK_RBUTTON, 1);
    dlg.Create(0, 1);
    POINT origin = {0, 0};
    ClientToScreen(dlg.m_hWnd, &origin);
    SetCursorPos(origin.x + 5, origin.y + 5);
    // Armed from the button itself, although the cursor was not over the new dialog.
    EXPECT_EQ(0, dlg.m_bClickArmed);
    dlg.UpdateMouse(0, MouseAll);
    EXPECT_EQ(1, dlg.m_Mouse.rightDown);

    // The release of the button held while the dialog opened is no click...
    SetFakeButton(VK_RBUTTON, 0);
    dlg.UpdateMouse(0, MouseAll);
    EXPECT_EQ(1, dlg.m_Mouse.rightReleased);
    EXPECT_EQ(0, dlg.ClickedActive());
    // ...the next complete click is.
    SetFakeButton(VK_RBUTTON, 1);
    dlg.UpdateMouse(0, MouseAll);
    EXPECT_EQ(0, dlg.ClickedActive());
    SetFakeButton(VK_RBUTTON, 0);
    dlg.UpdateMouse(0, MouseAll);
    Activate(dlg.m_hWnd);
    EXPECT_EQ(1, dlg.ClickedActive());

    // Not while another window is active.
    cWnd plain;
    HWND other = CreatePlainWindow(&plain, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80);
    SetFakeButton(VK_RBUTTON, 1);
    dlg.UpdateMouse(0, MouseAll);
    SetFakeButton(VK_RBUTTON, 0);
    dlg.UpdateMouse(0, MouseAll);
    Activate(other);
    EXPECT_EQ(0, dlg.ClickedActive());
    DestroyWindow(other);
    dlg.Destroy();
}
