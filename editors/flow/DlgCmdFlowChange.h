// cDlgCmdFlowChange: the page of the item command "フローの変更" (template 217): add the flows
// the command carries to the chara that takes the item, replace one of its flows by them, or
// delete flows by ID. "フローの設定" edits the carried flows on the chara flow page, run
// modally through the data editors' hook (EditCarriedFlows, DataPageHooks.h); flows confirmed
// there stay in the command even when this page is then cancelled.
#pragma once
#include "editors/flow/DlgCmd.h"

class cDlgCmdFlowChange : public cDlgCmd {
public:
    cDlgCmdFlowChange(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                      cWndRegistry* registry, cCtrl* anchor, int center);
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // "追加" disables the ID, "削除" the flow button; "変更" enables both.
    void UpdateControls() override;
    void KeepAfterCancel(cEdCommand& restored) override;

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    void EditFlows();

    cVec<cgCombo<int>> m_vCombo;
    cVec<cgButton> m_vButton;
    int m_bFlowsStored = 0;  // the chara flow page ended with OK
};
