// The sword type page (222, tab 3) of the database window and the sword position dialog
// "ソードの位置" (223) that its position list opens on one position.
#pragma once
#include "editors/project/DatabasePage.h"
#include "editors/project/DlgInPlace.h"

// The positions of the edit record are its sub-list.
class cDlgSwordType : public cDlgSubListPage<cEdSwordType, cEdSwordPos> {
public:
    cDlgSwordType(int templateId, cWnd* parent, cWndRegistry* registry);

    // "ファイル名と同じ" names the sword after its left-facing bitmap.
    void UpdateControls() override;

protected:
    int OnPageCommand(WPARAM wParam) override;
};

// Edits one position in place: OK writes every control into it, cancel leaves it.
class cDlgSwordPos : public cDlgInPlace {
public:
    cDlgSwordPos(int templateId, cWnd* parent, int kind, cWndRegistry* registry, cCtrl* anchor,
                 int center, cEdSwordPos* pos);
    ~cDlgSwordPos() override;

    cEdSwordPos* m_lpPos;
    cVec<cgCombo<int>> m_cgCombo;
    cVec<cgEditVal<int>> m_cgEditVal;
    cVec<cgCheck<int>> m_cgCheck;

protected:
    void AddBindings() override;
};

// The dialog that is open; null between runs.
extern cDlgSwordPos* SwordPosDlg;

// The element dialog of the position list: the position on the current line of the owner
// page's list.
cDlg* MakeSwordPosDlg(const cElementDlgArgs<cEdSwordPos>& args);
