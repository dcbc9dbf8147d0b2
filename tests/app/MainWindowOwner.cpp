// The real main window as the owner of the stage editor window, for the shell's tests of the
// stage editor and of the windows it opens.
#include "tests/editors/stage/StageWindowOwner.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "app/MainWindow.h"
#include "base/MainWindowHandle.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/CommonIds.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

void StartMainWindow()
{
    InitCommonControls();
    SetScrollCtrlIds(IDC_VIEW_HSCROLL, IDC_VIEW_VSCROLL);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(RegisterMainWindowClass(instance));
    ASSERT_NE(nullptr, CreateMainWindow(instance));
    MainWindow.Create(0, nullptr, &WndRegistry);
}

void StartStageWindow()
{
    MainWindow.CreateStageWindow();
    StageWindow = MainWindow.m_lpStageWnd;
    ASSERT_NE(nullptr, StageWindow);
    ASSERT_NE(nullptr, StageWindow->m_hWnd);
    // As the start shows them: the window, then the tool windows of its layer, then the others.
    MainWindow.ShowStageWindowFirst();
    while (StageWindow->ShowPendingLayerTool()) {
    }
    StageWindow->MakePendingTools(ToolWndCount);
}

// The window shown as it is made, without its tool windows.
void CreateStageWindowAlone()
{
    MainWindow.CreateStageWindow();
    StageWindow = MainWindow.m_lpStageWnd;
    if (StageWindow && StageWindow->m_hWnd) StageWindow->Show(1);
}

void DeleteStageWindow()
{
    SafeDelete(MainWindow.m_lpStageWnd);
}

void StopMainWindow()
{
    DeleteStageWindow();
    StageWindow = nullptr;
    if (IsWindow(MainWindowHandle)) DestroyWindow(MainWindowHandle);
}
