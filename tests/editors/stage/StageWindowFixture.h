// The fixture of the stage editor window's GUI tests: the main window off screen, a stage of
// a chosen size, graphic sheets filled with one colour each, and the stage editor window
// made in the main window as at start-up. The main window is the one the test program links
// (StageWindowOwner.h).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "editors/stage/WndStageEdit.h"
#include "tests/draw/TestSheets.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

class StageWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new stage editor window over the stage as it is now.
    void OpenWindow();
    void Pump();
    // The main window's close that the out-of-memory message asks for, taken off the queue.
    static void ForgetCloseRequest();
    // The colour of a pixel of the map view's back buffer.
    COLORREF Pixel(int x, int y) const;
    // The state of a command of a window's menu bar (MF_GRAYED, MF_CHECKED, ...).
    static UINT MenuState(HWND window, int id) { return GetMenuState(GetMenu(window), id, MF_BYCOMMAND); }
    cWndStageEdit& Wnd() { return *StageWindow; }

    // The window writes the project options when it closes: into this folder.
    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};
