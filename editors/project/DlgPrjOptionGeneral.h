// cDlgPrjOptionGeneral: the project options page "全般" (template 193): the game program of
// test play, what saving a stage of an older version does with its file, and the project's
// default block, chara and item, opened in their data windows.
#pragma once
#include "base/Str.h"
#include "editors/stage/DataWindowHooks.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cDlgPrjOptionGeneral : public cDlg {
public:
    cDlgPrjOptionGeneral(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    // Deletes the data windows the page still owns.
    ~cDlgPrjOptionGeneral() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The path edit only while the program is not looked for.
    void UpdateControls();

    cVec<cgEditStr> m_cgPath;
    cVec<cgCheck<int>> m_cgAuto;
    cVec<cgCombo<int>> m_cgOldStage;
    cVec<cgButton> m_cgButtons;
    // The data windows of the default entries this page opened.
    cDataWindowSlots m_DataSlots;

private:
    // 0 when the command ends without marking the sheet changed.
    int BrowseGameProgram();
    void OpenDefaultData(int id);
};

extern const cStr OldStageModeNames[4];
