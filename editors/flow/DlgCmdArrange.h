// The pages of "アレンジ" (template 279) and "ループ" (280). A new arrange command aims at
// the first setting item of "直線移動" with "＝" and common variable 1; a new loop repeats
// the next command twice. Both start with time 0 and parallel on.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "editors/flow/DlgCmd.h"

class cDlgCmdArrange : public cDlgCmd {
public:
    cDlgCmdArrange(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                   cWndRegistry* registry, cCtrl* anchor, int center);
    // The item list of the kind shown; for a kind with items, the variable list of the
    // source shown and the rename button.
    void UpdateControls() override;

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    // The items of kind: their names, or "×　非対応" when it has none.
    void MakeItemList(int kind);
    // The variable combo's choices for a source of ArrangeVarTable.
    void ShowVariables(int source);
    void RenameShownVariable();

    cVec<cStr> m_vKinds;        // the 39 kind names, kind k on line k - 1
    cVec<cStr> m_vItems;
    cVec<cStr> m_vCommonNames;  // "001 name" for each common variable from 1
    cVec<cStr> m_vStageNames;   // the same for the stage's variables
    cVec<cgCombo<int>> m_vCombo;  // kind, item, operation, source, variable
    cVec<cgButton> m_vButton;
};

class cDlgCmdLoop : public cDlgCmd {
public:
    cDlgCmdLoop(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;

private:
    cVec<cgEditVal<int>> m_vEdit;
};
