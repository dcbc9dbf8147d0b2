/*
 * Sends keyboard and mouse input through SendInput, finds windows by enumeration, and drives popup
 * menus from thread timers and a hook. Moving the pointer or sending a button sets a flag, and a
 * googletest environment parks the pointer at the end of the run if it is set. The menu helpers
 * rely on a menu's modal loop dispatching the calling thread's timers, so their timer must be set
 * before the menu opens. The waits are bounded by GetTickCount differences, which stay right when
 * the counter wraps.
 */
#include "tests/support/RealInput.h"

#include <gtest/gtest.h>

namespace {
bool PointerMoved = false;

// A window made under a resting pointer gets mouse moves (the stage map's cursor follows them),
// and the system's mouse tracking posts to it: the pointer a program moved leaves with it.
class cPointerParking : public testing::Environment {
public:
    void TearDown() override
    {
        if (PointerMoved) ParkPointer();
    }
};
// Registered during static initialization, so before RUN_ALL_TESTS; googletest owns the object and
// deletes it.
[[maybe_unused]] testing::Environment* const Parking = testing::AddGlobalTestEnvironment(new cPointerParking);
}  // namespace

void SendKey(WORD key, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

void TapKey(WORD key)
{
    SendKey(key, 0);
    SendKey(key, KEYEVENTF_KEYUP);
}

void MovePointer(POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 across the primary screen, so the last pixel must
    // map to 65535: at a width of 1920, x = 1919 gives 65535 and x = 960 gives 32785.
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
    PointerMoved = true;
}

void ParkPointer()
{
    MovePointer(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
}

void SendButton(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
    PointerMoved = true;
}

DWORD GuiThreadFlags(DWORD thread)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(thread, &info) ? info.flags : 0;
}

bool ShowsSubMenu(DWORD thread, HMENU bar, int index)
{
    // "#32768" is the system's class for popup menus. The window found tells which menu it shows,
    // and that handle is compared with the bar's submenu.
    HWND popup = FindThreadWindow(thread, "#32768");
    return popup && (HMENU)SendMessageA(popup, MN_GETHMENU, 0, 0) == GetSubMenu(bar, index);
}

bool HasClass(HWND hwnd, const char* cls)
{
    // The name stays empty if the call fails, and so matches no real class. Class names ignore
    // case, hence lstrcmpiA.
    char name[64] = "";
    GetClassNameA(hwnd, name, sizeof(name));
    return !lstrcmpiA(name, cls);
}

namespace {
struct cSearch {
    const std::function<bool(HWND)>* match;
    HWND found;
};

// Returning FALSE stops the enumeration at the first match; with no match, found keeps its null.
BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam)
{
    cSearch& search = *(cSearch*)lParam;
    if (!(*search.match)(hwnd)) return TRUE;
    search.found = hwnd;
    return FALSE;
}
}  // namespace

HWND FindThreadWindow(DWORD thread, const char* cls, const std::function<bool(HWND)>& match)
{
    // The search holds just a pointer to this function, so it must outlive the enumeration. An
    // empty match is tested for first because calling an empty std::function throws.
    const std::function<bool(HWND)> accept = [&](HWND hwnd) {
        return HasClass(hwnd, cls) && IsWindowVisible(hwnd) && (!match || match(hwnd));
    };
    cSearch search = {&accept, nullptr};
    EnumThreadWindows(thread, Visit, (LPARAM)&search);
    return search.found;
}

HWND FindChildWindow(HWND parent, const std::function<bool(HWND)>& match)
{
    // Here match is called unchecked, so it must not be empty.
    cSearch search = {&match, nullptr};
    EnumChildWindows(parent, Visit, (LPARAM)&search);
    return search.found;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD ms)
{
    // The condition is tried before the clock, so it runs at least once even with ms at 0. Sleep
    // dispatches no messages: a condition that depends on this thread's queue must pump it itself.
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= ms) return false;
        Sleep(10);
    }
}

HWND ShownMenu()
{
    return FindThreadWindow(GetCurrentThreadId(), "#32768");
}

VOID CALLBACK CloseShownMenu(HWND, UINT, UINT_PTR, DWORD)
{
    if (ShownMenu()) EndMenu();
}

namespace {
// Global because a hook procedure gets no context pointer; each cMenuCount zeroes it, which is why
// two must not overlap.
int MenusOpened = 0;

// A popup menu's loop starts with WM_ENTERMENULOOP (wParam TRUE) to its owner.
LRESULT CALLBACK CountMenuLoops(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* sent = (const CWPSTRUCT*)lParam;
    if (code == HC_ACTION && sent && sent->message == WM_ENTERMENULOOP && sent->wParam) MenusOpened++;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

cMenuCount::cMenuCount()
{
    MenusOpened = 0;
    m_hHook = SetWindowsHookExA(WH_CALLWNDPROC, CountMenuLoops, nullptr, GetCurrentThreadId());
}

cMenuCount::~cMenuCount()
{
    if (m_hHook) UnhookWindowsHookEx(m_hHook);
}

int cMenuCount::Opened() const
{
    // -1 tells a hook that could not be set from a count of zero menus.
    return m_hHook ? MenusOpened : -1;
}

VOID CALLBACK ChooseLastMenuItem(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND menu = ShownMenu();
    if (!menu) return;
    // Killed before the keys are posted, so that a later tick cannot choose a second time. The
    // keys are posted, not sent, for the menu's own loop to read once this callback returns; with
    // nothing selected, Up goes to the last item.
    KillTimer(nullptr, id);
    PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

bool ChooseLastPopupItem(HWND owner, const std::function<void()>& open, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        // A new timer for each round, since the callback kills its own once it has seen a menu.
        // The KillTimer after open covers a round in which no tick found one.
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, ChooseLastMenuItem);
        open();
        KillTimer(nullptr, timer);
        // A chosen item posts its command: no notification code, no control.
        MSG msg;
        // PM_NOREMOVE leaves the command for the caller to dispatch.
        if (PeekMessageA(&msg, owner, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) && !HIWORD(msg.wParam) &&
            !msg.lParam)
            return true;
        if (GetTickCount() - start >= ms) return false;
    }
}

bool PumpWhileTyping(LPTHREAD_START_ROUTINE typist, void* argument, volatile LONG* done, DWORD ms,
                     const std::function<void()>& pump)
{
    HANDLE thread = CreateThread(nullptr, 0, typist, argument, 0, nullptr);
    if (!thread) return false;
    const DWORD start = GetTickCount();
    while (!*done && GetTickCount() - start < ms) {
        pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    // The typist reads its argument to its last line, and may still wait on a window of this
    // thread: the loop goes on until it has ended.
    const DWORD end = GetTickCount();
    // The thread handle is the one object waited on, so WAIT_OBJECT_0 means that the typist has
    // ended; new input or the 10 ms timeout leads to another pump. The wait gives up after 120
    // seconds.
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, 10, QS_ALLINPUT) != WAIT_OBJECT_0 &&
           GetTickCount() - end < 120000)
        pump();
    CloseHandle(thread);
    return *done != 0;
}

bool Answers(HWND hwnd, DWORD ms)
{
    if (!hwnd || !IsWindow(hwnd)) return true;
    DWORD_PTR result = 0;
    // WM_NULL asks nothing of the window, so a reply shows just that its thread is handling
    // messages.
    if (SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, ms, &result)) return true;
    // Destroyed while the message waited: the window closed, it did not hang.
    return !IsWindow(hwnd);
}
