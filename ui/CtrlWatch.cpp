// Change watches: which notification counts as a change for which kind of control.
#include "ui/CtrlWatch.h"

#include "ui/Ctrl.h"
#include "ui/Dlg.h"

// Decides from the id and code in wParam whether a watched control changed, and runs the handlers
// of matching watches.
int cCtrlWatch::IsChanged(WPARAM wParam) const
{
    if (LOWORD(wParam) != m_nId) return 0;
    int code = HIWORD(wParam);
    switch (m_nKind) {
    case CtrlButton:
    case CtrlCheck:
        return code == BN_CLICKED;
    case CtrlEditVal:
    case CtrlEditStr:
        // Windows sends this after EN_UPDATE, on which the dialog has already run the edit's
        // OnChange.
        return code == EN_CHANGE;
    case CtrlCombo:
        return code == CBN_SELCHANGE;
    case CtrlList:
        return code == LBN_SELCHANGE;
    }
    return 0;
}

int RunChangedWatches(cDlg* page, const cCtrlWatch* watches, int count, WPARAM wParam)
{
    int run = 0;
    for (int i = 0; i < count; i++) {
        // Two watches on one id both run.
        if (!watches[i].IsChanged(wParam) || !watches[i].m_lpfnHandler) continue;
        (page->*watches[i].m_lpfnHandler)();
        run++;
    }
    return run;
}
