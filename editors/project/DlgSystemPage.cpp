// The behaviour the system settings pages share.
#include "editors/project/DlgSystemPage.h"

#include <prsht.h>

#include "editors/project/SheetSystem.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "sound/BgmManager.h"

// Gives the settings pages their common life inside a property sheet: initialisation, commands,
// notifications and the lookup of controls by id. Derived constructors fill the binding vectors,
// OnInitDialog registers and loads them, and UpdateControls, OnButton and OnDraw are where a page
// adds its own behaviour. Until m_bInit is set, commands run no update step and nothing is drawn.
cDlgSystemPage::cDlgSystemPage(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                               int applies)
    : cDlg(templateId, parent, kind, registry), m_bApplies(applies)
{
}

void cDlgSystemPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    // Registration comes first because FindBound searches the registered controls.
    AddCtrls(m_cgChecks);
    AddCtrls(m_cgFlags);
    AddCtrls(m_cgValues);
    AddCtrls(m_cgBytes);
    AddCtrls(m_cgTexts);
    AddCtrls(m_cgCombos);
    AddCtrls(m_cgButtons);
    AddCtrls(m_cgPictures);
    Activate();
    DataToCtrls();
    // Activate ran its update before the data was loaded, so the states are worked out again from
    // the real values.
    UpdateControls();
    m_bInit = 1;
}

void cDlgSystemPage::Activate()
{
    UpdateControls();
}

void cDlgSystemPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    // Check boxes send BN_CLICKED as well, so OnButton has to ignore ids it does not know.
    if (HIWORD(wParam) == BN_CLICKED) OnButton(LOWORD(wParam));
    if (m_bInit && GetChangedCtrl(wParam)) UpdateControls();
    // Every command, also those of the filling of the controls, enables the Apply button.
    if (m_hWnd) SendMessageA(GetParent(m_hWnd), PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT cDlgSystemPage::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CLOSE:
        End(0);
        result = 1;
        break;
    case WM_NOTIFY: {
        const NMHDR* header = (const NMHDR*)lParam;
        if (header->code == (UINT)PSN_SETACTIVE) {
            Activate();
            // A property sheet reads its answer from DWLP_MSGRESULT, not from the return value; 0
            // accepts the activation.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
            result = 1;
        } else if (header->code == (UINT)PSN_APPLY && m_bApplies) {
            // One press writes once: page 1, which always exists, is told first and its
            // apply writes every page that was made; a failed save keeps the sheet open.
            cSheetSystem* sheet = static_cast<cSheetSystem*>(m_lpSheet);
            // Applying pages other than the first report success without writing.
            int ok = 1;
            if (sheet && sheet->m_vPages.Size() && sheet->m_vPages[0] == this) ok = sheet->ApplyAll();
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, ok ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
            result = 1;
        }
        break;
    }
    case WM_DESTROY:
        // This runs for every applying page whose window was made, so both calls can be repeated
        // while one sheet closes.
        if (m_bApplies) {
            BgmManager.Stop();
            NotifyProjectWindowClosed(ProjectWindowSystem);
        }
        break;
    }
    // Messages that nobody handled return here and cause no redraw.
    if (!result) return 0;
    if (m_bInit) OnDraw();
    return 1;
}

cCtrl* cDlgSystemPage::FindBound(int id) const
{
    // Ids are compared as 16 bits, and the first match wins.
    for (cCtrl* ctrl : m_vCtrl)
        if (ctrl->m_nId == (uint16_t)id) return ctrl;
    return nullptr;
}

int cDlgSystemPage::IsChecked(int id) const
{
    const cCtrl* ctrl = FindBound(id);
    // An id that is not bound counts as unchecked, as does the indeterminate state.
    return ctrl && ctrl->GetCheck() == BST_CHECKED;
}

void cDlgSystemPage::EnableBound(int id, int flag)
{
    if (cCtrl* ctrl = FindBound(id)) ctrl->Enable(flag);
}
