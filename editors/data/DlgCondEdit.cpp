// The condition dialogs' common run: binding, OK and Cancel, updates after value changes.
#include "editors/data/DlgCondEdit.h"

#include "resources/CommonIds.h"

cDlgCondEdit* CondEditDlg = nullptr;

cDlgCondEdit::cDlgCondEdit(int templateId, cWnd* parent, int kind,
                           const cCondEditContext& context, cWndRegistry* registry,
                           cCtrl* anchor, int center)
    : cDlgPlain(templateId, parent, kind, registry, anchor, center), m_Context(context)
{
    // Without its list to stand on, the dialog is centred on the window that opened it.
    CentreOnParentWithoutAnchor();
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    CondEditDlg = this;
}

cDlgCondEdit::~cDlgCondEdit()
{
    if (CondEditDlg == this) CondEditDlg = nullptr;
}

void cDlgCondEdit::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddBindings();
    DataToCtrls();
    AfterInit();
    UpdateControls();
    m_bInit = 1;
}

void cDlgCondEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    switch (id) {
    case IDC_OK:
        CtrlsToData();
        End(1);
        return;
    case IDC_CANCEL:
        End(0);
        return;
    }
    if (!m_bInit) return;
    if (OnKindCommand(wParam)) return;
    if (UpdatesOnChange() && GetChangedCtrl(wParam)) UpdateControls();
}
