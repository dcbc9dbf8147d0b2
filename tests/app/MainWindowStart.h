// The main window and the stage editor window as start-up makes them, for the fixtures of the
// stage editor and of the windows it opens.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "app/MainWindow.h"
#include "editors/stage/WndStageEdit.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

inline void StartMainWindow()
{
    InitCommonControls();
    SetScrollCtrlIds(1008, 1009);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(RegisterMainWindowClass(instance));
    ASSERT_NE(nullptr, CreateMainWindow(instance));
    MainWindow.Create(0, nullptr, &WndRegistry);
}

// The stage editor window as start-up makes it, in the main window made first.
inline void StartStageWindow()
{
    MainWindow.CreateStageWindow();
    StageWindow = MainWindow.m_lpStageWnd;
    ASSERT_NE(nullptr, StageWindow);
    ASSERT_NE(nullptr, StageWindow->m_hWnd);
    StageWindow->PostCreate();
}
