// Helpers of the list tests.
#include "ListTestSupport.h"

// Order and duplicates are kept, so a brace list in a test reaches the control exactly as written.
cVec<cStr> ToVec(const cStrings& strings)
{
    cVec<cStr> vec;
    for (const std::string& s : strings) vec.push_back(cStr(s));
    return vec;
}

cStrings FromVec(const cVec<cStr>& vec)
{
    cStrings strings;
    for (const cStr& s : vec) strings.push_back(s);
    return strings;
}

cStrings Lines(HWND list)
{
    cStrings lines;
    int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        char text[256] = "";
        // LB_GETTEXT takes no buffer size, so the length is asked first. A text of 256 bytes or
        // more stays an empty entry, which keeps the indexes in step with the list box.
        if (SendMessageA(list, LB_GETTEXTLEN, i, 0) < (LRESULT)sizeof(text))
            SendMessageA(list, LB_GETTEXT, i, (LPARAM)text);
        lines.push_back(text);
    }
    return lines;
}

static bool IsMulti(HWND list)
{
    return (GetWindowLongPtrA(list, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
}

std::vector<int> SelectedLines(HWND list)
{
    std::vector<int> lines;
    if (!IsMulti(list)) {
        // LB_GETCURSEL gives LB_ERR (-1) when no line is selected, and the result is then empty.
        int cur = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
        if (cur >= 0) lines.push_back(cur);
        return lines;
    }
    int count = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++)
        if (SendMessageA(list, LB_GETSEL, i, 0) > 0) lines.push_back(i);
    return lines;
}

void UserSelect(cCtrlListBase& list, const std::vector<int>& lines, int caret)
{
    HWND hwnd = list.m_hWnd;
    if (IsMulti(hwnd)) {
        // Index -1 addresses every line, so the old selection is gone before the new one is made.
        SendMessageA(hwnd, LB_SETSEL, FALSE, -1);
        for (int line : lines) SendMessageA(hwnd, LB_SETSEL, TRUE, line);
        SendMessageA(hwnd, LB_SETCARETINDEX, caret, 0);
        SendMessageA(hwnd, LB_SETANCHORINDEX, caret, 0);
    } else {
        SendMessageA(hwnd, LB_SETCURSEL, caret, 0);
    }
    // A list box sends no LBN_SELCHANGE for selections made by message, so the control has to be
    // told directly.
    list.OnSelChange();
}

POINT LinePoint(HWND list, int line)
{
    RECT item = {};
    SendMessageA(list, LB_GETITEMRECT, line, (LPARAM)&item);
    POINT pt = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &pt);
    return pt;
}
