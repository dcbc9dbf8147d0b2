// Window helpers. Formatting is bounded by the buffer it goes through; text that does not
// fit is cut before the character that would not fit whole.
#include "ui/WndHelpers.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "ui/Ctrl.h"

// The byte classes of code page 932 whatever locale the runtime was started in.
static int IsLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

static int IsTrail(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

int IsMbcsChar(const char* p)
{
    return IsLead((unsigned char)p[0]) && IsTrail((unsigned char)p[1]);
}

int CountChars(const char* text)
{
    int count = 0;
    for (const char* p = text; *p;) {
        if (IsMbcsChar(p)) {
            p += 2;
            count++;
        } else {
            if (*p != '\n') count++;
            p++;
        }
    }
    return count;
}

int CutOnCharBoundary(const char* text, int maxBytes)
{
    int length = 0;
    while (length < maxBytes && text[length]) {
        if (IsLead((unsigned char)text[length]) && text[length + 1]) {
            if (length + 2 > maxBytes) break;
            length += 2;
        } else {
            length++;
        }
    }
    return length;
}

// Formats into a buffer of size bytes and stores the result, cut to fit. One byte more is
// formatted than kept, so that a double-byte character across the limit is recognised.
static void FormatBounded(cStr& out, int size, const char* format, va_list args)
{
    std::vector<char> buffer((size_t)size + 1);
    va_list copy;
    va_copy(copy, args);
    int needed = vsnprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (needed < 0) {
        out.clear();
        return;
    }
    out.assign(buffer.data(), (size_t)CutOnCharBoundary(buffer.data(), size - 1));
}

cStr& StrFormat(cStr& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatBounded(out, kItemTextSize, format, args);
    va_end(args);
    return out;
}

void SetCtrlTextF(cCtrl* ctrl, const char* format, ...)
{
    cStr text;
    va_list args;
    va_start(args, format);
    FormatBounded(text, kCtrlTextSize, format, args);
    va_end(args);
    ctrl->SetTextStr(text.GetStr());
}

void GetDlgItemString(HWND dialog, int id, cStr& out, int maxCount)
{
    char buffer[kItemTextSize];
    if (maxCount > kItemTextSize) maxCount = kItemTextSize;
    if (maxCount < 1) maxCount = 1;
    buffer[0] = 0;
    GetDlgItemTextA(dialog, id, buffer, maxCount);
    buffer[maxCount - 1] = 0;
    out = buffer;
}

void SetDlgItemString(HWND dialog, int id, const cStr& str)
{
    SetDlgItemTextA(dialog, id, str.empty() ? "" : str.GetStr());
}

void SetWaitCursor()
{
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void SetArrowCursor()
{
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

int IsEnabledPushButton(HWND window)
{
    if (!window || !IsWindowEnabled(window)) return 0;
    const LRESULT code = SendMessageA(window, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) ? 1 : 0;
}

int FocusedButtonId(HWND dialog)
{
    HWND focus = GetFocus();
    if (!dialog || !focus || GetParent(focus) != dialog || !IsEnabledPushButton(focus)) return 0;
    return GetDlgCtrlID(focus);
}

void GiveKeyboardTo(HWND control)
{
    if (!control || !IsWindow(control)) return;
    HWND top = GetAncestor(control, GA_ROOT);
    if (!top || !IsWindowVisible(top) || !IsWindowEnabled(top)) return;
    SetForegroundWindow(top);
    SetActiveWindow(top);
    SetFocus(control);
}

// Control texts.

void cCtrl::SetText(const char* text)
{
    SetWindowTextA(m_hWnd, text);
}

void cCtrl::SetTextStr(const char* text)
{
    cStr bounded;
    StrFormat(bounded, "%s", text);
    SetWindowTextA(m_hWnd, bounded.GetStr());
}

void cCtrl::GetText(cStr& out) const
{
    char buffer[kCtrlTextSize];
    buffer[0] = 0;
    GetWindowTextA(m_hWnd, buffer, kCtrlTextSize);
    out = buffer;
}

void cCtrl::SetDlgText(const cStr& str)
{
    SetDlgItemString(m_hOwner, m_nId, str);
}
