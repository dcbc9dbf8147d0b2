// cDlgCharaFlow: the chara flow page (template 201): a chara's flows, and for the flow of the
// current line its settings, basic conditions, key conditions and commands. It serves in two
// settings, chosen by the run kind it is made with:
// - WndPage: page 4 ("4") of the chara data window, over a copy of the chara the window edits
//   (StageEditState.m_lpEditChara); it hands its copy to the other pages when it loses the
//   focus and steps through the palette through its host (CharaPageHost.h);
// - WndDialog: run modally ("フローデータ") by the flow-change command of an item's effects,
//   over the flows the command carries (m_lpCarriedFlows), which OK writes back and Cancel
//   leaves; m_nCarriedOperation is the command's operation (1 "変更" keeps the flows' IDs:
//   the ID box is disabled).
// The four lists take their clipboards over from DataEditState when the page opens and give
// them back when it closes, so flows, conditions, key conditions and commands copied in one
// flow page can be pasted in the next.
#pragma once
#include "base/Vec.h"
#include "data/EdChara.h"
#include "data/EdFlow.h"
#include "editors/data/CharaPageHost.h"
#include "listctrl/CtrlList.h"
#include "ui/Bindings.h"
#include "ui/CtrlWatch.h"
#include "ui/Dlg.h"

class cDlgCharaFlow : public cDlg {
public:
    // carriedFlows and operation: the carried flows and the command's operation, for a page
    // run as a dialog.
    cDlgCharaFlow(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                  cVec<cEdFlow>* carriedFlows = nullptr, int operation = 0);
    ~cDlgCharaFlow() override;

    // Copies the chara into the page (null: the carried flows) and binds the controls to the
    // copy; a copy without flows gets one default flow.
    void SetData(const cEdChara* chara);
    // The chara data window, for the hand-over between pages and the stepping.
    void SetHost(cCharaPageHost* host) { m_lpHost = host; }
    int IsCarriedEdit() const { return m_nKind != WndPage; }

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The preview of the chara.
    void OnDraw() override;
    // PSN_SETACTIVE: the controls and lists reloaded from the copy.
    void OnSetActive();
    // The "継承" box follows the chara's inheritance source; the timing and target rules.
    void UpdateControls();
    // Every control of the flows enabled while the "継承" box is clear.
    void EnableInheritGroup(int group);
    // The flows taken from the inheritance source now.
    void ApplyInheritNow();

    // Change watchers.
    void OnTimingChanged();
    void OnTargetChanged();
    void OnPrevEntry();
    void OnNextEntry();

    // The carried flows of a flow-change command and its operation (the carried edit only).
    cVec<cEdFlow>* m_lpCarriedFlows = nullptr;
    int32_t m_nCarriedOperation = 0;
    cEdChara m_Data;
    cEdFlow m_Flow;               // the flow of the current line, as the controls edit it
    cVec<cEdFlow> m_vFlowWork;    // the flow list's working copy of m_Data's flows
    cgList<cEdFlow> m_cgFlowList;
    cgList<cEdCond> m_cgCondList;
    cgList<cEdKeyCond> m_cgKeyCondList;
    cgList<cEdCommand> m_cgCmdList;
    cVec<cgCheck<unsigned char>> m_vInherit;
    cVec<cgEditVal<unsigned char>> m_vKeyEase;
    cVec<cgEditStr> m_vMemo;
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<char>> m_vCombo;
    cVec<cgPicture> m_vPicture;
    cVec<cgButton> m_vButton;
    cVec<cgLabel> m_vLabel;
    // The element dialogs while they run.
    cDlg* m_lpDlgCond = nullptr;
    cDlg* m_lpDlgKeyCond = nullptr;
    cDlg* m_lpDlgCmd = nullptr;
    cCtrlWatch m_aWatch[4];
    cCharaPageHost* m_lpHost = nullptr;

private:
    // While set, the controls are being refilled: their notifications are no edits.
    int m_nReloading = 0;
    void BindInherit();
    // Steps 1 to 7 of the command handling: the lists and their buttons; 1 when the flows
    // changed or another flow became current.
    int OnListCommand(WPARAM wParam);
    int OnFlowListCommand(WPARAM wParam);
    int OnSubListCommand(WPARAM wParam);
    // The other controls reloaded from the flow of the current line.
    void ReloadFlow();
    // Whether the flow list's current line is a flow (not the end line).
    int HasFlow() const;
    // Whether the "継承" box of the chara window is ticked.
    int IsInherited() const;
    // WM_CONTEXTMENU: the popup menu of the list that sent it.
    void OnContextMenu(WPARAM wParam, LPARAM lParam);
    // The values of the controls into the current flow and the flow into the flow list.
    void StoreFlowControls();
    void StepEntry(int step);
    void ShowEntryNumber();
    void EnableId(int id, int flag);
    int Choice(int id) const;
    void Changed();
};

// The flow page that is open; null between its runs.
extern cDlgCharaFlow* CharaFlowDlg;

// The carried-flow edit of an item's flow-change command: the page run modally over flows,
// written back on OK, with the command's operation; its result (1 OK), 0 when the page cannot
// be made (reported).
int RunCarriedFlowEdit(cWnd* owner, cWndRegistry* registry, cVec<cEdFlow>& flows, int operation);
