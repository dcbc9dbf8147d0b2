// The stage editor's commands that open the project windows: the bitmap conversion tool
// runs modally, the system settings and the project options open as sheets that hide the
// stage editor until they close.
#include <gtest/gtest.h>

#include "BmpConvertIds.h"
#include "StageEditIds.h"
#include "data/EditConfig.h"
#include "editors/project/DlgBmpConvert.h"
#include "editors/project/ProjectEditorHooks.h"
#include "tests/editors/project/ProjectWindowFixture.h"
#include "ui/WndRegistry.h"

using ProjectCommandTest = ProjectWindowTest;

// The tool is modal, so Command does not return until it closes. The checks on the open tool
// therefore sit in a script step registered beforehand, and the lines after Command see just the
// state left behind.
TEST_F(ProjectCommandTest, TheStageEditorRunsTheToolModallyWithTheOtherWindowsDisabled)
{
    // Set before the command so that the tool has distinct values to show: 12 must turn up in its
    // line-out edit and bmp\out in its folder edit.
    EditConfig.m_nConvLineOut = 12;
    EditConfig.m_strConvFolder = "bmp\\out";
    bool driven = false;
    cDialogScript script;
    // The finder yields null while BmpConvertDlg is null, so the pointer is not dereferenced
    // before the tool exists.
    script.Add([] { return BmpConvertDlg ? BmpConvertDlg->m_hWnd : nullptr; },
               [&](HWND tool) {
                   driven = true;
                   EXPECT_FALSE(IsWindowEnabled(StageWindow->m_hWnd));
                   EXPECT_EQ(BmpConvertDlg, BmpConvertTool(StageWindow->m_ProjectSlots));
                   char caption[64] = "";
                   GetWindowTextA(tool, caption, sizeof(caption));
                   EXPECT_STREQ("ビットマップ変換ツール", caption);
                   EXPECT_TRUE(ItemChecked(tool, IDC_BC_USE_TRANS));
                   EXPECT_EQ("0", ItemText(tool, IDC_BC_TRANS));
                   EXPECT_FALSE(ItemChecked(tool, IDC_BC_REPLACE_LINE));
                   EXPECT_EQ("1", ItemText(tool, IDC_BC_LINE_IN));
                   EXPECT_EQ("12", ItemText(tool, IDC_BC_LINE_OUT));
                   EXPECT_FALSE(ItemChecked(tool, IDC_BC_OVERWRITE));
                   EXPECT_EQ("bmp\\out", ItemText(tool, IDC_BC_FOLDER));
                   EXPECT_TRUE(ListLines(tool, IDC_BC_FILES).empty());
                   // Posted rather than sent, so this callback returns before the tool handles the
                   // close and is not still running while its window goes.
                   PostMessageA(tool, WM_CLOSE, 0, 0);
               });
    Command(IDM_BMP_CONVERT);
    // Without this flag the expectations inside the callback could be skipped and the test would
    // still pass.
    EXPECT_TRUE(driven);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(nullptr, BmpConvertTool(StageWindow->m_ProjectSlots));
    EXPECT_EQ(nullptr, BmpConvertDlg);
    EXPECT_TRUE(IsWindowEnabled(StageWindow->m_hWnd));
}


TEST_F(ProjectCommandTest, EscapeClosesTheToolAsItsCloseBoxDoes)
{
    cDialogScript script;
    script.Add([] { return BmpConvertDlg ? BmpConvertDlg->m_hWnd : nullptr; },
               [](HWND tool) { PressKey(tool, IDC_BC_FILES, VK_ESCAPE); });
    Command(IDM_BMP_CONVERT);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(nullptr, BmpConvertTool(StageWindow->m_ProjectSlots));
    EXPECT_EQ(nullptr, BmpConvertDlg);
    EXPECT_TRUE(IsWindowEnabled(StageWindow->m_hWnd));
}
