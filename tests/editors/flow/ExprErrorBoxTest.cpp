// The checker's errors reach the user as real message boxes when no script answers them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

#include "editors/flow/ExprCheck.h"

namespace {

BOOL CALLBACK FindDialogBox(HWND window, LPARAM found)
{
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    *(HWND*)found = window;
    return FALSE;
}

}  // namespace

TEST(ExprErrorBox, RealBoxShowsTheMessageWithTheErrorCaption)
{
    const DWORD thread = GetCurrentThreadId();
    std::string caption, text;
    // Answers the first box of this thread; the message box's text control has the id 0xFFFF.
    std::thread answerer([&] {
        for (int i = 0; i < 2000; i++) {
            HWND box = nullptr;
            EnumThreadWindows(thread, FindDialogBox, (LPARAM)&box);
            if (box) {
                char buffer[256] = "";
                GetWindowTextA(box, buffer, sizeof buffer);
                caption = buffer;
                GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
                text = buffer;
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(5);
        }
    });
    EXPECT_EQ(0, CheckExpression("C1 = 7 % (2 - 2)"));
    answerer.join();
    EXPECT_EQ("エラー", caption);
    EXPECT_EQ("0除算が行われました！(C1 = 7 % 0)", text);
}
