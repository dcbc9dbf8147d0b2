// cDlgStageAdvanced (template 241): frame rate, hit level, shot precision, the Z and
// off-screen damage switches and the automatic vanishing of five object kinds.
// cDlgStageAdvanced2 (template 242): the hit ranges of the hero, the enemies, the items and
// the shots, each label with its default appended, and the display of the hero's ranges.
// Both are pages of cSheetStageSetting, bound to Stage and written by its apply.
#pragma once
#include "ui/Bindings.h"
#include "ui/Dlg.h"

// What both advanced pages share: the sheet's notifications, the change mark, the apply.
class cDlgStageAdvancedPage : public cDlg {
public:
    cDlgStageAdvancedPage(int templateId, cWnd* owner, int kind, cWndRegistry* registry);

    // Re-evaluates the enabling after a control changed, and marks the sheet changed.
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // PSN_SETACTIVE re-evaluates the enabling; the sheet's apply is answered by the basic page.
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Apply() { CtrlsToData(); }
    void OnSetActive() { UpdateControls(); }
    virtual void UpdateControls() = 0;
};

class cDlgStageAdvanced : public cDlgStageAdvancedPage {
public:
    cDlgStageAdvanced(int templateId, cWnd* owner, int kind, cWndRegistry* registry);
    ~cDlgStageAdvanced() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // A vanish distance is editable while its edge's box is checked.
    void UpdateControls() override;

    cVec<cgEditVal<int>> m_vEditInt;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgCombo<int>> m_vCombo;
};

class cDlgStageAdvanced2 : public cDlgStageAdvancedPage {
public:
    cDlgStageAdvanced2(int templateId, cWnd* owner, int kind, cWndRegistry* registry);
    ~cDlgStageAdvanced2() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // A colour is chosen only for a range that is displayed.
    void UpdateControls() override;

    cVec<cgEditVal<int>> m_vEditInt;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgLabel> m_vLabel;
};

// The pages that are open; null otherwise.
extern cDlgStageAdvanced* StageAdvancedPage;
extern cDlgStageAdvanced2* StageAdvancedPage2;
