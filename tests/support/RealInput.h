// Input through the display's queue, as a user's, and the search for windows a test waits
// for (a dialog, a menu, a tooltip). Tests that type or point run alone (RealInput suites).
#pragma once
#include <windows.h>

#include <functional>

// A key press or release.
void SendKey(WORD key, DWORD flags);
// A press and its release.
void TapKey(WORD key);
// The pointer to a point of the screen. A test program that moved it parks it again as it ends
// (ParkPointer), so that it rests over none of the windows later tests make.
void MovePointer(POINT screen);
// The pointer to the screen's bottom right corner, which no test's window covers.
void ParkPointer();
// A mouse button pressed or released where the pointer is (MOUSEEVENTF_LEFTDOWN...).
void SendButton(DWORD flags);

// The first visible top-level window of the thread whose class is cls and that match
// accepts (every one when match is empty); null when there is none.
HWND FindThreadWindow(DWORD thread, const char* cls,
                      const std::function<bool(HWND)>& match = std::function<bool(HWND)>());
// The first window below parent, at any depth, that match accepts; null when none does.
HWND FindChildWindow(HWND parent, const std::function<bool(HWND)>& match);
// The class name of a window.
bool HasClass(HWND hwnd, const char* cls);
// Polls the condition until it holds or the time is up; whether it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD ms);

// The flags of a thread's GUI state (GUI_INMENUMODE, GUI_INMOVESIZE...); 0 when unknown.
DWORD GuiThreadFlags(DWORD thread);
// Whether the thread shows the popup of the menu bar's item at index.
bool ShowsSubMenu(DWORD thread, HMENU bar, int index);

// The popup menu this thread shows; null when none shows. Tests of other programs on the same
// display show menus of their own, which a test never counts or chooses from.
HWND ShownMenu();
// A popup menu runs a modal loop of its own: a thread timer with this procedure closes a
// menu as soon as it shows.
VOID CALLBACK CloseShownMenu(HWND, UINT, UINT_PTR, DWORD);
// Counts the popup menus this thread opens while it lives, however each ends: closed by the
// timer above, or cancelled first by a late focus event of the display on a busy machine.
// One at a time.
class cMenuCount {
public:
    cMenuCount();
    ~cMenuCount();
    cMenuCount(const cMenuCount&) = delete;
    cMenuCount& operator=(const cMenuCount&) = delete;
    int Opened() const;

private:
    HHOOK m_hHook = nullptr;
};
// A thread timer with this procedure chooses the last item of a menu as soon as it shows (Up,
// then Enter), once, and ends itself.
VOID CALLBACK ChooseLastMenuItem(HWND, UINT, UINT_PTR id, DWORD);
// Chooses the last item of the popup menu that open shows (open returns once the menu's loop
// has ended): while the menu ends without a choice, as when a late focus event of the display
// cancels a menu that has just opened, open runs again, until the item's command waits in
// owner's queue or ms have passed. Whether the command waits there; it is left in the queue.
bool ChooseLastPopupItem(HWND owner, const std::function<void()>& open, DWORD ms = 30000);

// Runs typist on a thread of its own while this thread pumps its windows (pump, then a wait of
// at most 10 ms for input) until *done is set or ms have passed, then pumps on until the thread
// has ended. Whether the thread started and set *done in time.
bool PumpWhileTyping(LPTHREAD_START_ROUTINE typist, void* argument, volatile LONG* done, DWORD ms,
                     const std::function<void()>& pump);

// Whether a window takes messages: it answers one within ms, or it is gone (a window that a key
// closed may go while the question waits). From another thread than the window's.
bool Answers(HWND hwnd, DWORD ms);
