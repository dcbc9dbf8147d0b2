// The fixture of the stage editor window's GUI tests: the main window off screen, a stage of
// a chosen size, graphic sheets filled with one colour each, and the stage editor window
// made by the main window as at start-up.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "editors/stage/WndStageEdit.h"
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
    cWndStageEdit& Wnd() { return *StageWindow; }

    // The window writes the project options when it closes: into this folder.
    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};

// The colours the test sheets are filled with.
extern const COLORREF kBlockColour, kCharaColour, kCharaMirrorColour, kItemColour,
    kItemMiniColour, kShotColour, kMarkColour;
