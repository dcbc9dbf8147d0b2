// The fixture of the database window's tests: a project folder with the starter's files, the
// main window and the stage editor as start-up makes them, the project editors' hooks, and
// the database window opened by the stage editor's command 40063. Its helpers drive the
// pages' real controls with the messages a user's input produces.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "editors/project/DatabasePage.h"
#include "editors/project/SheetDatabase.h"
#include "editors/stage/WndStageEdit.h"
#include "tests/editors/project/DatabaseTabs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

class DatabaseWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Command 40063 of the stage editor; the sheet shows tab 0.
    void OpenDatabase();
    void Pump();
    cSheetDatabase& Sheet();
    HWND SheetWnd() { return Sheet().m_hWnd; }
    // Makes the tab current, as a click on it does.
    void ShowTab(int tab);
    cDlgDatabaseFrame& Page(int tab);
    template <class P>
    P& PageAs(int tab)
    {
        return static_cast<P&>(Page(tab));
    }

    // Input on a page's controls.
    static HWND Item(const cDlg& dlg, int id) { return GetDlgItem(dlg.m_hWnd, id); }
    static void Click(const cDlg& dlg, int id);
    static void Type(const cDlg& dlg, int id, const char* text);
    static std::string Text(const cDlg& dlg, int id);
    // Makes a line the only selected one (list boxes of either selection kind).
    static void SelectLine(const cDlg& dlg, int id, int line);
    static void ChooseEntry(const cDlg& dlg, int comboId, int position);
    static int Checked(const cDlg& dlg, int id);
    // An accelerator or popup-menu command of a list, while the list has the focus.
    static void ListCommand(const cDlg& dlg, int listId, int commandId);
    static int LineCount(const cDlg& dlg, int listId);
    static std::string Line(const cDlg& dlg, int listId, int line);

    // Runs script once the window that find names is open and shown, from a timer that the
    // modal loop of that window serves; the call that opens the window comes next.
    static void WhenOpen(std::function<HWND()> find, std::function<void(HWND)> script);
    // The value dialog "データ数" answers n.
    static void AnswerCount(int n);

    // The sheet's buttons.
    void PressApply();
    void PressOk();
    void PressCancel();

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};

// The page of a class in the window, or null before the pages are made.
template <class P>
P* PageOf(const cSheetDatabase& sheet)
{
    for (cDlg* page : sheet.m_vPages)
        if (P* found = dynamic_cast<P*>(page)) return found;
    return nullptr;
}

// The messages the prompts saw, in order, of one kind.
std::vector<std::string> MessagesSeen(const cScriptedPrompts& prompts);

// The colour of the cell column c of the test chara sheet, as the samples draw it.
COLORREF CellColour(int c);
