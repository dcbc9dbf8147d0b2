// Showing a window drawn, with or without the activation, and the activation a window manager
// hands a window shown without it.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "SampleDialogs.h"
#include "ui/WindowShow.h"
#include "ui/WndRegistry.h"

namespace {
// The activation of a window shown on the display: the question of a window manager, which Wine
// puts as a click on the menu bar, and the user's click in the window.
LRESULT AskActivation(HWND window, int hitTest)
{
    return SendMessageA(window, WM_MOUSEACTIVATE, (WPARAM)window, MAKELPARAM(hitTest, WM_LBUTTONDOWN));
}

// The activation stays with the window in front.
class FocusWindowShowTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        m_Front.Create(0, 1);
        Activate(m_Front.m_hWnd);
        m_Tool.Create(0, 0);
    }
    void TearDown() override
    {
        m_Tool.Destroy();
        m_Front.Destroy();
        FrameworkTest::TearDown();
    }
    cFormRecord m_Record{"a", "1"};
    cDlgFwForm m_Front{nullptr, &m_Record, 40, 40};
    cDlgFwForm m_Tool{nullptr, &m_Record, 300, 80};
};
}  // namespace

// Shown without the activation, the window stands on screen painted as the call returns, and
// the window in front keeps the activation; shown with it, it takes it.
TEST_F(FocusWindowShowTest, AWindowShowsPaintedWithTheActivationOnlyWhenAsked)
{
    ShowWindowDrawn(m_Tool.m_hWnd, 0);
    EXPECT_TRUE(IsWindowVisible(m_Tool.m_hWnd));
    EXPECT_FALSE(GetUpdateRect(m_Tool.m_hWnd, nullptr, FALSE));
    EXPECT_LT(0, m_Tool.m_nDraw);
    EXPECT_EQ(m_Front.m_hWnd, GetActiveWindow());
    ShowWindow(m_Tool.m_hWnd, SW_HIDE);
    ShowWindowDrawn(m_Tool.m_hWnd, 1);
    EXPECT_TRUE(IsWindowVisible(m_Tool.m_hWnd));
    EXPECT_EQ(m_Tool.m_hWnd, GetActiveWindow());
}

// The registry shows the windows a modal run hid without the activation, painted.
TEST_F(FocusWindowShowTest, TheRegistryShowsItsWindowsPaintedWithoutTheActivation)
{
    Activate(m_Front.m_hWnd);
    WndRegistry.ShowAll(0);
    EXPECT_FALSE(IsWindowVisible(m_Front.m_hWnd));
    Activate(m_hMain);
    WndRegistry.ShowAll(1);
    for (HWND window : {m_Front.m_hWnd, m_Tool.m_hWnd}) {
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    }
    EXPECT_EQ(m_hMain, GetActiveWindow());
}

// A window shown without the activation refuses the one a window manager hands it as it
// appears, however often asked, for a moment; a click in it is the user's, and ends that; so
// does the moment's end. Shown with the activation, it refuses none.
TEST_F(FocusWindowShowTest, AWindowShownWithoutTheActivationRefusesTheOneAManagerHandsIt)
{
    struct cCase {
        const char* name;
        int activate;
        int clickFirst;
        DWORD wait;
        int refused;
    } cases[] = {
        {"as it appears", 0, 0, 0, 1},
        {"after a click in it", 0, 1, 0, 0},
        {"after the moment", 0, 0, kActivationGuardMs + 200, 0},
        {"shown with the activation", 1, 0, 0, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWindow(m_Tool.m_hWnd, SW_HIDE);
        Activate(m_Front.m_hWnd);
        ShowWindowDrawn(m_Tool.m_hWnd, c.activate);
        if (c.clickFirst) EXPECT_NE(MA_NOACTIVATE, AskActivation(m_Tool.m_hWnd, HTCLIENT));
        Sleep(c.wait);
        for (int ask = 0; ask < 2; ask++) EXPECT_EQ(c.refused, AskActivation(m_Tool.m_hWnd, HTMENU) == MA_NOACTIVATE);
    }
}
