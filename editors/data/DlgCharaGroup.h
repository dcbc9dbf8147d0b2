// cDlgCharaGroup: the chara group window (template 271 "キャラのグループ情報"), a modeless tool
// window of the stage editor with one box per group number 0 to 59, ticked while a chara
// placed on the stage belongs to that group. It passes the stage editor's main shortcuts on.
#pragma once
#include <cstdint>

#include "base/Vec.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cEdStage;

const int kCharaGroupCount = 60;

// The id of the box of a group number; 0 outside 0..59.
int CharaGroupBoxId(int group);
// used[g] := 1 for every group g of a chara placed on the stage that has a group; a cell
// without a chara, a cell outside the stage's width and a group outside 0..59 count for
// nothing.
void CollectCharaGroups(const cEdStage& stage, uint8_t (&used)[kCharaGroupCount]);

class cDlgCharaGroup : public cDlg {
public:
    // Placed where it stood last, else beside the stage editor window (FirstPlacement).
    cDlgCharaGroup(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgCharaGroup() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The refresh: the boxes show the groups in use on the stage now.
    void OnDraw() override;
    // The stage editor window is going while this window, hidden, stays a while: it stores
    // its placement now, the one the next group window opens with, and none when it goes.
    // 0 when it cannot stay (it shows).
    int LeaveStageWindow(HWND owner);

    // The boxes' state; the project is never written from it.
    uint8_t m_abUsed[kCharaGroupCount] = {};
    cVec<cgCheck<unsigned char>> m_vCheck;

private:
    void StorePlacement(HWND hwnd);
    // Without a stored placement: above the stage editor window when the work area has room
    // there, else below it, else just under its toolbar; never over its menu bar or toolbar.
    void FirstPlacement();
};

// The group window that is open; null while there is none.
extern cDlgCharaGroup* CharaGroupDlg;

