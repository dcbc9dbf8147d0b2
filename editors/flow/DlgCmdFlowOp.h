// cDlgCmdFlowOp: the page of the chara command "フローの操作" (template 225): start, end, pause,
// resume, delete or stop for good the flows of the chara or of one of its targets (this
// flow, every other flow, or the flow of an ID), under conditions of its own. The condition
// list edits a working copy of the command's conditions through the condition kind picker,
// as the data pages' condition lists do; OK writes the copy back, Cancel leaves the command's
// conditions as they were.
#pragma once
#include "data/EdCond.h"
#include "editors/flow/DlgCmd.h"
#include "listctrl/CtrlList.h"

class cDlgCmdFlowOp : public cDlgCmd {
public:
    // A new command gets time 0, parallel 1 and an empty condition list; an existing command
    // without one (made before conditions existed) gets it too.
    cDlgCmdFlowOp(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                  cWndRegistry* registry, cCtrl* anchor, int center);
    ~cDlgCmdFlowOp() override;

    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // "条件あり" enables the condition controls; a target's flows are always named by ID.
    void UpdateControls() override;

    cVec<cEdCond> m_vCondWork;  // the list's working copy of the command's conditions
    cgList<cEdCond> m_cgCondList;
    cDlg* m_lpCondDlg = nullptr;  // the condition kind picker while it runs

protected:
    void AddBindings() override;
    int OnPageCommand(WPARAM wParam) override;

private:
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgCombo<char>> m_vJudge;
    cVec<cgCheck<char>> m_vCondOn;
    cVec<cgButton> m_vButton;
};

// The flow operation page that is open; null between its runs.
extern cDlgCmdFlowOp* FlowOpPage;
