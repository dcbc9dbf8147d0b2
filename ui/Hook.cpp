// The keyboard hook. It never swallows a key: every key still reaches the focused control.
#include "ui/Hook.h"

#include <imm.h>

#include "base/MessageBoxes.h"

const char* const kHookProp = "cHook";
int HookCtrlDown = 0;
static HHOOK KeyboardHook = nullptr;

// The stroke whose copy went to a dialog that has the focus itself, so that its own key
// message goes there too; no window when the last stroke was no such one.
static struct {
    HWND window;
    WPARAM key;
    LPARAM lParam;
} CopiedStroke = {};

int cHook::Install(HWND hwnd, int modeless)
{
    m_hWnd = hwnd;
    m_bModeless = modeless;
    SetPropA(hwnd, kHookProp, this);
    if (KeyboardHook) return 1;
    KeyboardHook = SetWindowsHookExA(WH_KEYBOARD, HookProc, nullptr, GetCurrentThreadId());
    return KeyboardHook != nullptr;
}

void UnhookKeyboard()
{
    if (!KeyboardHook) return;
    UnhookWindowsHookEx(KeyboardHook);
    KeyboardHook = nullptr;
}

int IsKeyboardHooked()
{
    return KeyboardHook != nullptr;
}

int cHook::IsHookKey(WPARAM key)
{
    switch (key) {
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
        return 1;
    }
    return key >= VK_F1 && key <= VK_F8;
}

// Reads whether a composition is open and gives the context back; -1 without a context.
static int SystemComposing(HWND window)
{
    HIMC context = ImmGetContext(window);
    if (!context) {
        DebugErrorBox("Err ImmGetContext");
        return -1;
    }
    int composing = ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0) > 0;
    ImmReleaseContext(window, context);
    return composing;
}

static CompositionReader IsComposing = SystemComposing;

CompositionReader SetCompositionReader(CompositionReader reader)
{
    CompositionReader previous = IsComposing;
    IsComposing = reader ? reader : SystemComposing;
    return previous;
}

// Ctrl must follow the keyboard, not the dialogs: a release seen while some other window
// is active would otherwise leave it held, and modeless dialogs would then drop every key.
static void FollowCtrl(WPARAM key, LPARAM lParam)
{
    if (key == VK_CONTROL)
        HookCtrlDown = (lParam & 0x80000000) ? 0 : 1;
    else
        HookCtrlDown = (GetKeyState(VK_CONTROL) & 0x8000) ? 1 : 0;
}

// While a menu is open its loop reads the keys: a copy posted to the window would act on
// the window as well (an arrow that moves to the next menu would also scroll the view).
static bool IsMenuOpen()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
           (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE));
}

// Alt, F10 and the keys pressed with Alt open the menu bar of a window that has one; a copy
// posted ahead of the system's own handling would keep Alt+F from opening the menu.
static bool IsMenuBarKey(HWND window, WPARAM key, LPARAM lParam)
{
    if (!GetMenu(window)) return false;
    return key == VK_MENU || key == VK_F10 || (HIWORD(lParam) & KF_ALTDOWN);
}

// Tab and the arrows move the focus or within a control: from then on the focus is shown,
// as the dialog manager does after a keyboard cue. A window opened by the mouse hides its
// focus rectangles until such a cue comes, and the cue must reach its top-level window (a
// data window's sheet, not its page).
static void ShowFocusCues(WPARAM key, LPARAM lParam)
{
    if ((lParam & 0x80000000) || (key != VK_TAB && (key < VK_LEFT || key > VK_DOWN))) return;
    HWND focus = GetFocus();
    HWND root = GetAncestor(focus ? focus : GetActiveWindow(), GA_ROOT);
    if (root) SendMessageA(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

int TakeCopiedStroke(HWND hwnd, UINT msg, WPARAM key, LPARAM lParam)
{
    if (!hwnd || CopiedStroke.window != hwnd || CopiedStroke.key != key ||
        CopiedStroke.lParam != lParam)
        return 0;
    const UINT own = (lParam & 0x80000000) ? WM_KEYUP : WM_KEYDOWN;
    if (msg != own) return 0;
    CopiedStroke.window = nullptr;
    return 1;
}

void ForgetCopiedStroke(HWND hwnd)
{
    if (CopiedStroke.window == hwnd) CopiedStroke.window = nullptr;
}

static void PostCopy(HWND window, UINT msg, WPARAM key, LPARAM lParam)
{
    PostMessageA(window, msg, key, lParam);
    if (GetFocus() == window) CopiedStroke = {window, key, lParam};
}

LRESULT CALLBACK cHook::HookProc(int code, WPARAM key, LPARAM lParam)
{
    if (code < 0 || code == HC_NOREMOVE) return CallNextHookEx(KeyboardHook, code, key, lParam);
    // Each stroke passes here before its own message is handed on: a note is for this one.
    CopiedStroke.window = nullptr;
    FollowCtrl(key, lParam);
    ShowFocusCues(key, lParam);
    HWND window = GetActiveWindow();
    cHook* hook = window ? (cHook*)GetPropA(window, kHookProp) : nullptr;
    if (!hook || hook->m_hWnd != window) return CallNextHookEx(KeyboardHook, code, key, lParam);
    if (IsMenuOpen() || IsMenuBarKey(window, key, lParam))
        return CallNextHookEx(KeyboardHook, code, key, lParam);
    // Accelerators serve modeless windows while Ctrl is held.
    bool blocked = hook->m_bModeless && HookCtrlDown;

    if (lParam & 0x80000000) {
        if (!blocked) PostCopy(window, WM_KEYCOPY, key, lParam);
        return CallNextHookEx(KeyboardHook, code, key, lParam);
    }
    if (key == VK_TAB) return CallNextHookEx(KeyboardHook, code, key, lParam);
    int composing = IsComposing(window);
    if (key == VK_RETURN) {
        if (composing > 0) return CallNextHookEx(KeyboardHook, code, key, lParam);
    } else if (composing == 0 && IsHookKey(key)) {
        PostCopy(window, WM_HOOKKEY, key, lParam);
        return CallNextHookEx(KeyboardHook, code, key, lParam);
    }
    if (!blocked) PostCopy(window, WM_KEYCOPY, key, lParam);
    return CallNextHookEx(KeyboardHook, code, key, lParam);
}
