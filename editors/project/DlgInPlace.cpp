// The element dialogs bound in place.
#include "editors/project/DlgInPlace.h"

#include "resources/CommonIds.h"

// Attaches the bindings before loading data into them, and sets m_bInit last. OnCommand stores the
// controls before ending with 1; cancel ends with 0.
void cDlgInPlace::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddBindings();
    DataToCtrls();
    m_bInit = 1;
}

void cDlgInPlace::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == IDC_OK) {
        CtrlsToData();
        End(1);
    } else if (LOWORD(wParam) == IDC_CANCEL) {
        End(0);
    }
}
