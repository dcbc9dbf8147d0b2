// Input on dialog items and what they show.
#include "tests/editors/project/DialogItems.h"

#include <gtest/gtest.h>

// Sends input to dialog items and reads a list box back through window messages, checking and
// removing the end line that closes the list.
void Click(HWND dialog, int id)
{
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::vector<std::string> ListLines(HWND dialog, int id)
{
    std::vector<std::string> lines;
    const int count = (int)SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        // LB_GETTEXTLEN leaves out the terminator, hence the extra byte.
        std::vector<char> text((size_t)SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, (WPARAM)i, 0) + 1, 0);
        SendDlgItemMessageA(dialog, id, LB_GETTEXT, (WPARAM)i, (LPARAM)text.data());
        lines.push_back(text.data());
    }
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_EQ('-', lines.back()[0]);
        lines.pop_back();
    }
    return lines;
}
