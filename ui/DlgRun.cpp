// cDlg runs: modal and modeless, ending, and the run flags that hide or disable the other
// registered windows meanwhile.
#include "base/MainWindowHandle.h"
#include "base/MessageBoxes.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

static void ApplyRunFlags(cWndRegistry* registry, int runFlags, int flag)
{
    if (!registry) return;
    if (runFlags & RunHideOthers) registry->ShowAll(flag);
    if (runFlags & RunDisableOthers) registry->EnableAll(flag);
}

INT_PTR cDlg::DoModal(int runFlags)
{
    if (m_hWnd) return 0;
    End(0);
    m_bModeless = 0;
    m_nRunFlags = runFlags;
    ApplyRunFlags(m_lpRegistry, runFlags, 0);
    INT_PTR result = DialogBoxParamA(m_hInst, MAKEINTRESOURCEA(m_nTemplateId), m_hParent,
                                     m_lpfnDlgProc, (LPARAM)this);
    m_hWnd = nullptr;
    ReleaseOthers();  // when the window's destroy has not
    return result;
}

int cDlg::Create(int runFlags, int show)
{
    End(0);  // an open window of this object goes first
    if (m_hWnd) return (int)(INT_PTR)m_hWnd;
    m_bModeless = 1;
    m_bLeftOwner = 0;
    m_nRunFlags = runFlags;
    ApplyRunFlags(m_lpRegistry, runFlags, 0);
    m_hWnd = CreateDialogParamA(m_hInst, MAKEINTRESOURCEA(m_nTemplateId), m_hParent,
                                m_lpfnDlgProc, (LPARAM)this);
    if (!m_hWnd) {
        ReleaseOthers();
        ResourceShortage();
        return 0;
    }
    return Show(show);
}

void cDlg::End(int result)
{
    m_nResult = result;
    m_vCtrl.clear();
    if (!m_hWnd) return;
    if (m_bModeless)
        DestroyWindow(m_hWnd);
    else
        EndDialog(m_hWnd, result);
}

void cDlg::OnDestroy()
{
    // A window that has gone leaves the registry at once: nothing may keep listing it,
    // whether it was closed by Destroy, by End or by its owner.
    if (m_bModeless && m_lpRegistry) m_lpRegistry->RemoveWnd(this);
    ReleaseOthers();
}

// Once per run: the registry's disables nest, so a second enable would undo an outer one.
void cDlg::ReleaseOthers()
{
    ApplyRunFlags(m_lpRegistry, m_nRunFlags, 1);
    m_nRunFlags = 0;
}

void cDlg::Destroy()
{
    if (!m_bModeless || !m_hWnd) return;
    int listed = m_bLeftOwner || (m_lpRegistry && m_lpRegistry->HasWnd(m_lpRegKey));
    End(0);
    if (m_lpRegistry) m_lpRegistry->RemoveWnd(m_lpRegKey);
    if (!listed) ErrorBox("ウインドウの破棄に失敗！");
}

int cDlg::LeaveOwner(HWND owner)
{
    if (!m_bModeless || !m_hWnd) return 0;
    ReleaseOthers();
    if (m_lpRegistry) m_lpRegistry->RemoveWnd(m_lpRegKey);
    if (IsWindowVisible(m_hWnd)) Enable(0);
    m_lpRegistry = nullptr;
    m_bLeftOwner = 1;
    SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)owner);
    m_hParent = owner;
    m_lpParent = nullptr;
    m_lpPlaceWnd = nullptr;
    return 1;
}

void ResourceShortage()
{
    DebugErrorBox("システムリソース不足です！");
    MessageBeep(0);
    if (MainWindowHandle) PostMessageA(MainWindowHandle, WM_CLOSE, 0, 0);
}
