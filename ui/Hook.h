// cHook: the thread keyboard hook that copies key strokes to the active dialog, whose child
// controls would otherwise keep them from its window procedure.
#pragma once
#include <windows.h>

// Posted to the dialog for the hook keys; the dialog turns it into WM_KEYDOWN for itself,
// past the dialog manager, which would take arrow keys for navigation.
const UINT WM_HOOKKEY = WM_USER + 1000;  // 2024
// Posted to the dialog for every other key stroke the hook copies, a press or a release as
// bit 31 of lParam tells; the dialog turns it into WM_KEYDOWN or WM_KEYUP for itself. A
// message of its own: neither the dialog manager nor the dialog may take a copy for a typed
// key (a copy of Enter would press the default button, one of Escape cancel the dialog).
const UINT WM_KEYCOPY = WM_USER + 1002;

// The property that marks a dialog window as served by the hook.
extern const char* const kHookProp;  // "cHook"

// 1 while a Ctrl key is held; list controls of modal dialogs read it with each key.
extern int HookCtrlDown;

class cHook {
public:
    cHook() : m_hWnd(nullptr), m_bModeless(0) {}
    virtual ~cHook() {}

    // Marks hwnd and installs the one hook of the thread when it is not there yet;
    // 0 when the hook cannot be installed.
    int Install(HWND hwnd, int modeless);
    static LRESULT CALLBACK HookProc(int code, WPARAM key, LPARAM lParam);
    static int IsHookKey(WPARAM key);

    HWND m_hWnd;
    int m_bModeless;
};

// Whether an input-method composition is open in the window's input context: 1 open,
// 0 none, -1 no context. Tests that cannot compose install a reader of their own; null
// restores the system's. Returns the previous reader.
typedef int (*CompositionReader)(HWND window);
CompositionReader SetCompositionReader(CompositionReader reader);

// While a dialog has the focus itself, a key's own message reaches its window procedure as
// well as the copy. The hook notes such a stroke; the dialog passes over the key message that
// matches the note (1, and the note is gone) and acts on the copy alone. A copy forgets the
// note of its window before it is handed on.
int TakeCopiedStroke(HWND hwnd, UINT msg, WPARAM key, LPARAM lParam);
void ForgetCopiedStroke(HWND hwnd);

// Removes the hook at exit; nothing when none is installed.
void UnhookKeyboard();
// Whether the hook is in place.
int IsKeyboardHooked();
