// cDlgCond: the condition kind picker (template 170), the element dialog of every condition
// list. A kind button writes the kind into the condition and runs that kind's dialog; the
// picker ends with the dialog's result, so 1 means the condition was written. An existing
// condition opens its kind's dialog at once, without a choice.
#pragma once
#include <cstdint>

#include "base/Vec.h"
#include "data/CondTables.h"
#include "editors/flow/CondEditContext.h"
#include "editors/data/DlgCondEdit.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cDlgCond : public cDlg {
public:
    // parentList is the list the picker and the kind's dialog are placed on (centred on it
    // when center is set); without one, both are centred on the window that opens them.
    cDlgCond(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
             cWndRegistry* registry, cCtrl* parentList, int center);
    ~cDlgCond() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The page that owns the list redraws its lists after every message the picker handles.
    virtual void RedrawParentList();

    // Runs the dialog of one kind over the picker's condition: 1 after OK, 0 after Cancel,
    // and 0 when it could not be made or could not run.
    template <class T>
    int RunCondDialog(cDlgCondEdit*& holder, int dialogId, cWndRegistry* registry);

    typedef int (cDlgCond::*KindRunner)(cDlgCondEdit*& holder, int dialogId,
                                        cWndRegistry* registry);
    struct cCondKindEntry {
        int16_t m_nButtonId;
        int16_t m_nDialogId;
        KindRunner m_lpfnRun;
    };
    // Entry k for kind k; entry 0 has no button.
    static const cCondKindEntry KindTable[kCondKindCount];

    cCondEditContext m_Context;
    // The running dialog of each kind; null while none runs.
    cDlgCondEdit* m_apHolder[kCondKindCount] = {};
    cVec<cgButton> m_vButton;
};

// The picker that is open; null between runs.
extern cDlgCond* CondPickerDlg;
