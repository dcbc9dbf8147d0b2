// The record-independent parts of the database pages' frame.
#include "editors/project/DatabasePage.h"

#include "base/FileDialog.h"
#include "base/Path.h"
#include "editors/project/SheetDatabase.h"

// Links a database page's controls to its edit record and to the sheet that owns it. After a
// command, the page template has a changed control's value pulled into the bound variables, then
// has the sheet's apply button lit. Applying and window destruction are passed on to the sheet,
// which decides the answer.
cDlgDatabaseFrame::cDlgDatabaseFrame(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlg(templateId, parent, WndPage, registry)
{
}

void cDlgDatabaseFrame::ApplyNameFromFile(int pathId)
{
    cgCheck<int>* check = FindCtrl(m_cgCheck, IDC_DB_NAME_FROM_FILE);
    cgEditStr* name = FindCtrl(m_cgEditStr, IDC_DB_NAME);
    cgEditStr* path = FindCtrl(m_cgEditStr, pathId);
    if (!check || !name || !path) return;
    if (!check->m_Ctrl.GetCheck()) {
        name->m_Ctrl.Enable(1);
        return;
    }
    name->m_Ctrl.Enable(0);
    cStr text;
    path->m_Ctrl.GetString(text);
    CutFolder(text);
    // A path such as "bmp\a.bmp" has become "a.bmp" by now and gives the name "a".
    if (RemoveExt(text)) name->m_Ctrl.SetString(text);
}

int cDlgDatabaseFrame::ChooseFile(int pathId, const cFileChoice& choice)
{
    char path[MAX_PATH];
    if (!OpenFileDialog(m_hWnd, path, MAX_PATH, choice.m_lpFolder, choice.m_lpTitle,
                        choice.m_lpFilter, choice.m_lpDefExt, 0, nullptr))
        return 1;
    // Rewrites the buffer in place, so the edit receives the relative form; on failure it keeps
    // its old text.
    if (!MakeRelativePath(path)) return 0;
    if (cgEditStr* edit = FindCtrl(m_cgEditStr, pathId)) edit->m_Ctrl.SetString(path);
    return 1;
}

void cDlgDatabaseFrame::CtrlsToDataExceptLists()
{
    // The top list's CtrlToData is what StoreData uses to commit the working copy, so running it
    // here would change the database before apply.
    for (cCtrl* ctrl : m_vCtrl)
        if (ctrl->m_nKind != CtrlList) ctrl->CtrlToData();
}

void cDlgDatabaseFrame::NotifyChanged()
{
    HWND sheet = m_hWnd ? GetParent(m_hWnd) : nullptr;
    if (sheet) SendMessageA(sheet, PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

// The pages of the database window are made by cSheetDatabase alone.
LONG_PTR cDlgDatabaseFrame::SheetApply()
{
    cSheetDatabase* sheet = static_cast<cSheetDatabase*>(m_lpSheet);
    // A page without a sheet accepts the apply.
    return sheet ? sheet->OnPageApply(this) : PSNRET_NOERROR;
}

void cDlgDatabaseFrame::SheetPageDestroyed()
{
    if (cSheetDatabase* sheet = static_cast<cSheetDatabase*>(m_lpSheet)) sheet->OnPageDestroyed(this);
}
