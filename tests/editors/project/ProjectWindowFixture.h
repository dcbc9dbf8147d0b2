// The fixture of the project windows' GUI tests: the main window off screen and the stage
// editor window made as at start-up, in a temporary project folder, with the project
// editors' hooks installed; the windows are opened through the stage editor's commands.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/WndStageEdit.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

class ProjectWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Pump();
    // Pumps until done() holds or the time is up; the result of done().
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);
    // A command of the stage editor's menu.
    void Command(int id);
    cWndStageEdit& StageWnd() { return *StageWindow; }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};

// Runs action on the modal dialog that find() returns, once it is shown: from a thread timer
// that the dialog's own modal loop serves.
void DriveModal(std::function<HWND()> find, std::function<void(HWND)> action);
// The top-level window of this thread with the caption, or null.
HWND FindOwnWindow(const char* caption);

// Texts and clicks of dialog items.
std::string ItemText(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const char* text);
// A click of a button or check box as the user makes it: BM_CLICK, which notifies the parent.
void Click(HWND dialog, int id);
int IsChecked(HWND dialog, int id);
int IsItemEnabled(HWND dialog, int id);
// The lines of a list control's list box before its end line.
std::vector<std::string> ListLines(HWND dialog, int id);
// The entry a combo box shows, -1 for none, and a choice as the user makes it.
int ComboPos(HWND dialog, int id);
void ChooseCombo(HWND dialog, int id, int position);
