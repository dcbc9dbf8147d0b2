// Edit selections in bytes, whatever unit the edit control counts in.
#include "ui/EditSel.h"

#include <vector>

#include "ui/WndHelpers.h"

static std::vector<char> WindowText(HWND edit)
{
    int length = GetWindowTextLengthA(edit);
    std::vector<char> text((size_t)(length < 0 ? 0 : length) + 1, 0);
    GetWindowTextA(edit, text.data(), (int)text.size());
    return text;
}

// The edit's own length, in its own unit: the start of its last line plus that line.
static int UnitLength(HWND edit)
{
    int lines = (int)SendMessageA(edit, EM_GETLINECOUNT, 0, 0);
    int last = (int)SendMessageA(edit, EM_LINEINDEX, (WPARAM)(lines > 0 ? lines - 1 : 0), 0);
    if (last < 0) last = 0;
    return last + (int)SendMessageA(edit, EM_LINELENGTH, (WPARAM)last, 0);
}

// Whether the edit counts a double-byte character once: only a text that holds one can tell,
// and then its byte length differs from the edit's length.
static int CountsCharacters(HWND edit, const char* text)
{
    int bytes = 0;
    while (text[bytes]) bytes++;
    return UnitLength(edit) != bytes;
}

static int UnitsToBytes(const char* text, int units)
{
    int bytes = 0;
    for (int i = 0; i < units && text[bytes]; i++) bytes += IsMbcsChar(text + bytes) ? 2 : 1;
    return bytes;
}

static int BytesToUnits(const char* text, int bytes)
{
    int units = 0;
    for (int i = 0; i < bytes && text[i]; units++) i += IsMbcsChar(text + i) ? 2 : 1;
    return units;
}

void GetEditSelBytes(HWND edit, int* start, int* end)
{
    DWORD a = 0, b = 0;
    SendMessageA(edit, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
    *start = (int)a;
    *end = (int)b;
    std::vector<char> text = WindowText(edit);
    if (!CountsCharacters(edit, text.data())) return;
    *start = UnitsToBytes(text.data(), *start);
    *end = UnitsToBytes(text.data(), *end);
}

void SetEditSelBytes(HWND edit, int start, int end)
{
    std::vector<char> text = WindowText(edit);
    if (CountsCharacters(edit, text.data())) {
        start = BytesToUnits(text.data(), start);
        end = BytesToUnits(text.data(), end);
    }
    SendMessageA(edit, EM_SETSEL, (WPARAM)start, (LPARAM)end);
}
