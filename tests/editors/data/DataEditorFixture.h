// The fixture of the data editors' GUI tests: a hidden main window that owns the dialogs, a
// project folder of its own with the variable names, scripted prompts, and a script of steps
// that a thread timer runs from inside the modal loops of the dialogs under test.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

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

// Steps run in order, each once the window it waits for is visible; a step that waits too
// long fails the test and closes every dialog of the thread, so no modal loop is left open.
class cDialogScript {
public:
    typedef std::function<HWND()> Finder;
    typedef std::function<void(HWND)> Action;

    cDialogScript();
    ~cDialogScript();
    void Add(Finder find, Action act);
    bool Done() const { return m_nStep >= (int)m_vSteps.size(); }

private:
    static VOID CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    struct cStep {
        Finder find;
        Action act;
    };
    std::vector<cStep> m_vSteps;
    int m_nStep = 0;
    int m_bBusy = 0;
    DWORD m_dwStepStart = 0;
    UINT_PTR m_nTimer = 0;
};

// Control helpers, for the dialog's items by id.
void SelectItem(HWND dialog, int id, int position);   // a combo box choice, notified
void TypeText(HWND dialog, int id, const char* text);  // an edit's text, notified
void SetBox(HWND dialog, int id, int state);           // a check box, notified
void PostClick(HWND dialog, int id);                   // a button press, queued
std::string ItemText(HWND dialog, int id);
std::string WindowText(HWND window);
bool ItemEnabled(HWND dialog, int id);
int ItemChecked(HWND dialog, int id);
