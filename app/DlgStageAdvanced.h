// cDlgStageAdvanced (template 241): frame rate, hit level, shot precision, the Z and
// off-screen damage switches and the automatic vanishing of five object kinds.
// cDlgStageAdvanced2 (template 242): the hit ranges of the hero, the enemies, the items and
// the shots, each label with its default appended, and the display of the hero's ranges.
// Both are pages of cSheetStageSetting, bound to Stage and written by its apply.
#pragma once
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cDlgStageAdvanced : public cDlg {
public:
    cDlgStageAdvanced(int templateId, cWnd* owner, int kind, cWndRegistry* registry);
    ~cDlgStageAdvanced() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void Apply() { CtrlsToData(); }
    void OnSetActive() { UpdateControls(); }
    // A vanish distance is editable while its edge's box is checked.
    void UpdateControls();

    cVec<cgEditVal<int>> m_vEditInt;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgCombo<int>> m_vCombo;
};

class cDlgStageAdvanced2 : public cDlg {
public:
    cDlgStageAdvanced2(int templateId, cWnd* owner, int kind, cWndRegistry* registry);
    ~cDlgStageAdvanced2() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void Apply() { CtrlsToData(); }
    void OnSetActive() { UpdateControls(); }
    // A colour is chosen only for a range that is displayed.
    void UpdateControls();

    cVec<cgEditVal<int>> m_vEditInt;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgLabel> m_vLabel;
};

// The pages that are open; null otherwise.
extern cDlgStageAdvanced* StageAdvancedPage;
extern cDlgStageAdvanced2* StageAdvancedPage2;
