// The GUI test fixture.
#include "FrameworkFixture.h"

#include <commctrl.h>

#include "CommonIds.h"
#include "base/MainWindowHandle.h"
#include "ui/Dlg.h"
#include "ui/Hook.h"
#include "ui/Mouse.h"
#include "ui/WndRegistry.h"

// Gives each GUI test its own main window and a known input state, and moves messages while the
// test runs. FakeLeft and FakeRight hold the pretended buttons: SetFakeButton writes them, and
// FakeButtonReader, which SetUp installs, hands them to the framework. TearDown checks the window
// lists before it undoes the set-up. Pump dispatches what waits in the queue, while TakePosted
// only removes and counts it.
static int FakeLeft = 0;
static int FakeRight = 0;

static int FakeButtonReader(int key)
{
    if (key == VK_LBUTTON) return FakeLeft;
    if (key == VK_RBUTTON) return FakeRight;
    return 0;
}

void SetFakeButton(int key, int down)
{
    if (key == VK_LBUTTON) FakeLeft = down;
    if (key == VK_RBUTTON) FakeRight = down;
}

void Activate(HWND hwnd)
{
    SetActiveWindow(hwnd);
    // ASSERT_EQ returns from this function only: the failure is recorded, but the calling test
    // runs on.
    ASSERT_EQ(hwnd, GetActiveWindow());
}

static LRESULT CALLBACK TestMainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) return 0;  // tests look at the request, they do not act on it
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void FrameworkTest::SetUp()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TestMainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelmoraTestMain";
    // The class stays registered, so in a later test of the same process this call fails and the
    // window uses the class already there.
    RegisterClassA(&wc);
    m_hMain = CreateWindowExA(0, "VelmoraTestMain", "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, m_hMain);
    SetMainWindowHandle(m_hMain);
    SetScrollCtrlIds(IDC_VIEW_HSCROLL, IDC_VIEW_VSCROLL);
    FakeLeft = FakeRight = 0;
    SetMouseButtonReader(FakeButtonReader);
    ResetMouseLatches();
    ResetAutoScroll();
    HookCtrlDown = 0;
}

void FrameworkTest::TearDown()
{
    // Every test closes what it opened: nothing may stay listed.
    EXPECT_EQ(0, WndRegistry.m_lWnd.Size());
    EXPECT_EQ(0, WndRegistry.m_lSheet.Size());
    SetMouseButtonReader(nullptr);
    if (IsWindow(m_hMain)) DestroyWindow(m_hMain);
    SetMainWindowHandle(nullptr);
    Pump();
}

int FrameworkTest::Pump()
{
    int dispatched = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is dropped and not counted, so the messages behind it are still handled.
        if (msg.message == WM_QUIT) continue;
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        dispatched++;
    }
    return dispatched;
}

bool FrameworkTest::PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32.
        if ((int)(GetTickCount() - start) > timeoutMs) return false;
        Pump();
        Sleep(5);
    }
    return true;
}

int TakePosted(HWND hwnd, UINT msg, MSG* last)
{
    int count = 0;
    MSG m;
    while (PeekMessageA(&m, hwnd, msg, msg, PM_REMOVE)) {
        count++;
        if (last) *last = m;
    }
    return count;
}
