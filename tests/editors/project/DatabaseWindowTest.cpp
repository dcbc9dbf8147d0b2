// The database window as the stage editor opens and closes it.
#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "tests/editors/project/DatabaseFixture.h"
#include "ui/WndRegistry.h"

TEST_F(DatabaseWindowTest, OpensOverTheHiddenStageEditor)
{
    OpenDatabase();
    EXPECT_FALSE(IsWindowVisible(StageWindow->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(StageWindow->m_hWnd));
    char title[64] = "";
    GetWindowTextA(SheetWnd(), title, sizeof(title));
    EXPECT_STREQ("データベース", title);
    EXPECT_EQ(0, Sheet().CurTab());
    PressCancel();
    EXPECT_EQ(nullptr, StageWindow->m_lpSheetDatabase);
    EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(StageWindow->m_hWnd));
}
