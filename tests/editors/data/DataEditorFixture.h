// The fixture of the data editors' GUI tests: a hidden main window that owns the dialogs, a
// project folder of its own with the variable names and scripted prompts; the dialogs are
// driven by a cDialogScript (tests/support/DialogScript.h).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/DialogScript.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"
#include "ui/Wnd.h"

class DataEditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND m_hMain = nullptr;
    cWnd m_Owner;  // the main window as the dialogs' owner
    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};
