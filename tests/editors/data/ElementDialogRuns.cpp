// The picker and the key condition dialog run on their own.
#include "tests/editors/data/ElementDialogRuns.h"

#include <new>

#include "base/MessageBoxes.h"
#include "resources/DataEditIds.h"
#include "resources/FlowEditIds.h"
#include "ui/CtrlLookup.h"

// Each runner builds its dialog on the heap, runs it modally and deletes it before returning, so
// what the user edited is left only in what the context points to. Any DoModal result other than 1
// comes back as 0.
int RunCondPicker(cWnd* owner, const cCondEditContext& context, cWndRegistry* registry,
                  cCtrl* parentList, int center)
{
    cDlgCond* picker = new (std::nothrow) cDlgCond(IDD_COND_KIND, owner, WndDialog, context,
                                                   registry, parentList, center);
    if (!picker) {
        OutOfMemory();
        return 0;
    }
    INT_PTR result = picker->DoModal(0);
    SafeDelete(picker);
    return result == 1 ? 1 : 0;
}

int RunKeyCondDlg(cWnd* owner, const cKeyCondEditContext& context, cWndRegistry* registry,
                  cCtrl* anchor, int center)
{
    // Checked before anything is built: without a key condition the call gives 0 silently, unlike
    // a failed allocation.
    if (!context.m_lpKeyCond) return 0;
    cDlgKeyCond* dialog = new (std::nothrow)
        cDlgKeyCond(IDD_KEY_COND, owner, WndDialog, context, registry, anchor, center);
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    INT_PTR result = dialog->DoModal(0);
    SafeDelete(dialog);
    return result == 1 ? 1 : 0;
}
