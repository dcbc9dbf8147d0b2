// The editor as the user starts it, in a starter project whose configuration names the stage
// open last: after a quit the process ends at once.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {
// The build folder: the test program lives in its "tests\app".
std::string BuildFolder()
{
    std::string path = ThisProgram();
    for (int i = 0; i < 3; i++) path = path.substr(0, path.find_last_of('\\'));
    return path;
}
}  // namespace

TEST(TimedEditorExitTest, TheEditorEndsAtOnceAfterAQuitWithItsLastStageOpen)
{
    cTempFolder folder;
    const std::string build = BuildFolder();
    {
        cChildProcess starter;
        ASSERT_TRUE(starter.Start("\"" + build + "\\starter\\make_starter.exe\" proj", folder.Path()));
        DWORD code = 1;
        ASSERT_TRUE(starter.WaitEnd(120000, &code));
        ASSERT_EQ(0u, code);
    }
    cChildProcess editor;
    ASSERT_TRUE(editor.Start("\"" + build + "\\app\\velmora.exe\"", folder.File("proj")));
    // Ready once the stage editor shows the last stage of the configuration.
    HWND stage = editor.WaitWindow("Velmora4  .\\data\\stg4\\", nullptr, 120000);
    ASSERT_NE(nullptr, stage);
    HWND main = editor.WaitWindow(nullptr, "Velmora4_Editor", 10000);
    ASSERT_NE(nullptr, main);
    PostMessageA(main, WM_CLOSE, 0, 0);
    HWND question = editor.WaitWindow("終了確認", "#32770", 30000);
    ASSERT_NE(nullptr, question);
    const DWORD start = GetTickCount();
    PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), (LPARAM)GetDlgItem(question, IDYES));
    DWORD code = 1;
    EXPECT_TRUE(editor.WaitEnd(30000, &code));
    // The editor itself is done within milliseconds; on a display without a window manager
    // the system waits two seconds for each of its two windows to be withdrawn.
    EXPECT_LT(GetTickCount() - start, 8000u);
    EXPECT_EQ(0u, code);
}
