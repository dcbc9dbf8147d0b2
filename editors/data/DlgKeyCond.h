// cDlgKeyCond: the key condition dialog (template 204), the element dialog of the flow page's
// key condition list: the state of each of the 19 keys, the press time and how the keys
// combine. OK writes the controls into the key condition; Cancel and the close box leave it
// exactly as it was.
#pragma once
#include "base/Vec.h"
#include "data/EdKeyCond.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

struct cKeyCondEditContext {
    cEdKeyCond* m_lpKeyCond;  // the key condition of the list; written on OK
    int m_bNew;               // the list has just inserted it (not read by the dialog)
};

// The combo box of each key, in the order of the key states.
extern const int KeyCondComboIds[kKeyStateCount];

class cDlgKeyCond : public cDlg {
public:
    // Placed at the anchor (centred on it with center); without one, centred on the owner.
    cDlgKeyCond(int templateId, cWnd* owner, int kind, const cKeyCondEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);
    ~cDlgKeyCond() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The longest time never below the shortest; both times off while "1～∞" is ticked.
    void UpdateControls();

    cKeyCondEditContext m_Context;
    // The controls edit this copy (its 19 key states ensured), written back on OK.
    cEdKeyCond m_Work;
    cVec<cgEditVal<short>> m_vTime;
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<char>> m_vCombo;  // the 19 keys, then the judge type
};

// The key condition dialog that is open; null between runs.
extern cDlgKeyCond* KeyCondDlg;
