// cDlgCmdCode: the page of "コードの実行" (template 252): the code line, refused on OK until
// the expression checker passes it, and the common and stage variable names for reference,
// which the page renames.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "editors/flow/DlgCmd.h"

class cDlgCmdCode : public cDlgCmd {
public:
    cDlgCmdCode(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;
    // The line OK would store must pass the checker, which has shown its boxes when it does
    // not.
    int CheckOk() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    // Renames the variable shown in the scope's combo box and refills its list.
    void Rename(int scope);

    short m_sCommonVar = 1;  // shown only, never stored
    short m_sStageVar = 1;
    cVec<cStr> m_vCommonNames;
    cVec<cStr> m_vStageNames;
    cVec<cgEditStr> m_vText;
    cVec<cgCombo<short>> m_vVarCombo;  // common, then stage
    cVec<cgButton> m_vButton;          // their rename buttons
};
