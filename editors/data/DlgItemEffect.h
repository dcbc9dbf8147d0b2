// cDlgItemEffect: the item effect page (template 203, tab "2"), the second page of the item
// data window: what happens when the item is taken: its size, how often it can be taken,
// whether it shows above the chara that takes it, the sound played, and the effect commands
// of the item command set, each edited through the item command chooser. Its "継承" boxes
// stand for the item's groups 8 to 12; the source is chosen on the basic page. The command
// list's clipboard goes from one item window to the next (DataEditState.m_vEffectClip).
#pragma once
#include "data/EdItem.h"
#include "editors/data/DataPage.h"
#include "listctrl/CtrlList.h"

class cDlgItemEffect : public cDataPage<cEdItem> {
public:
    cDlgItemEffect(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgItemEffect() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;
    void OnSetActive() override;

    // The sound combo's watcher: the preview plays after the watchers (OnCommand).
    void OnSound() {}
    // The boxes offer a source only when the item has one.
    void EnableInheritBoxes();

    cgList<cEdCommand> m_cgCmdList;
    cDlg* m_lpCmdChooser = nullptr;  // the item command chooser while it runs
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cgCombo<short>> m_vSound;
    cVec<cgPicture> m_vPicture;
    cVec<cgButton> m_vButton;
    cVec<cStr> m_vSoundNames;  // "なし", then the database's sound effects

protected:
    void AfterStep() override;

private:
    // The command list's buttons, notifications and editing commands; 1 when wParam was one.
    int OnCmdListCommand(WPARAM wParam);
};

// The item effect page that exists; null while none does.
extern cDlgItemEffect* ItemEffectPage;
