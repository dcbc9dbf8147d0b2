// The project options page "全般": the test-play program, the old-stage choice and the
// buttons that open the default block, chara and item.
#include "editors/project/DlgPrjOptionGeneral.h"

#include <prsht.h>

#include "base/FileDialog.h"
#include "base/Path.h"
#include "data/EntryOptionTables.h"
#include "data/PrjOption.h"
#include "draw/CellDraw.h"
#include "editors/project/SheetPrjOption.h"
#include "editors/stage/DataWindowHooks.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "resources/PrjOptionIds.h"
#include "ui/CtrlLookup.h"
#include "ui/Sheet.h"

// Runs the general page of the project options, with its controls bound directly to PrjOption.
// Commands mark the sheet as changed, and the apply notification calls the sheet, whose result
// decides whether it may close. The page also opens the data windows of the default entries, holds
// them in m_DataSlots and closes them when it is destroyed.
const cStr OldStageModeNames[4] = {"旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
                                   "旧バージョンのステージファイルをそのまま残す",
                                   "旧バージョンのステージファイルを削除", ""};

namespace {
const char* const kExeFilter = "ExeFile ( *.exe )\0*.exe\0";
}  // namespace

cDlgPrjOptionGeneral::cDlgPrjOptionGeneral(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlg(templateId, parent, kind, registry)
{
    cEdPrjOption& o = PrjOption;
    SetBindings(m_cgPath, {EditStrDesc(IDC_PO_GAME_PATH, &o.m_strGameExe, MAX_PATH - 1, 0)});
    SetBindings(m_cgAuto, {CheckDesc(IDC_PO_AUTO_GAME, &o.m_bAutoGameExe)});
    SetBindings(m_cgOldStage, {ComboTableDesc(IDC_PO_OLD_STAGE, &o.m_nOldStage, OldStageModeNames, 0)});
    SetBindings(m_cgButtons, {IdDesc(IDC_PO_GAME_BROWSE), IdDesc(IDC_PO_DEFAULT_BLOCK),
                              IdDesc(IDC_PO_DEFAULT_CHARA), IdDesc(IDC_PO_DEFAULT_ITEM)});
}

cDlgPrjOptionGeneral::~cDlgPrjOptionGeneral()
{
    CloseDataWindows(m_DataSlots);
}

void cDlgPrjOptionGeneral::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The order matters: the groups are attached, then filled, and only then can UpdateControls
    // read the auto box. Setting m_bInit last keeps commands that arrive during the setup from
    // calling UpdateControls too early.
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_cgPath);
    AddCtrls(m_cgAuto);
    AddCtrls(m_cgOldStage);
    AddCtrls(m_cgButtons);
    DataToCtrls();
    UpdateControls();
    m_bInit = 1;
}

void cDlgPrjOptionGeneral::UpdateControls()
{
    EnableCtrl(m_cgPath, IDC_PO_GAME_PATH, m_cgAuto[0].m_Ctrl.GetCheck() != BST_CHECKED);
}

void cDlgPrjOptionGeneral::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_PO_GAME_BROWSE:
            // A result of 0 leaves the method at once, so the sheet is not told of a change.
            if (!BrowseGameProgram()) return;
            break;
        case IDC_PO_DEFAULT_BLOCK:
        case IDC_PO_DEFAULT_CHARA:
        case IDC_PO_DEFAULT_ITEM:
            OpenDefaultData(LOWORD(wParam));
            break;
        }
    }
    if (m_bInit && GetChangedCtrl(wParam)) UpdateControls();
    // PSM_CHANGED makes the property sheet enable its apply button. Without a window there is no
    // parent to tell.
    if (m_hWnd) SendMessageA(GetParent(m_hWnd), PSM_CHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT cDlgPrjOptionGeneral::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Every message goes through WndProc first; the cases below add to that and some replace its
    // result.
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CLOSE:
        End(0);
        return 1;
    case WM_NOTIFY: {
        const NMHDR* header = (const NMHDR*)lParam;
        if (header->code == (UINT)PSN_SETACTIVE) {
            UpdateControls();
            // A property sheet reads a page's answer from DWLP_MSGRESULT, while the returned 1
            // only says that the message was handled. Here 0 accepts the activation.
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
            return 1;
        }
        if (header->code == (UINT)PSN_APPLY) {
            // This page always exists and is told first: one save per press, which writes
            // both pages; a failed save keeps the sheet open with what it shows.
            cSheetPrjOption* sheet = static_cast<cSheetPrjOption*>(m_lpSheet);
            // A page without a sheet has nothing to save through and reports success.
            const int ok = sheet ? sheet->Apply() : 1;
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, ok ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
            return 1;
        }
        break;
    }
    case WM_DESTROY:
        // Sent when the window goes, whichever way it was closed; the result of WndProc is still
        // returned.
        NotifyProjectOptionClosed();
        break;
    }
    return result;
}

int cDlgPrjOptionGeneral::BrowseGameProgram()
{
    char path[MAX_PATH];
    if (!OpenFileDialog(m_hWnd, path, MAX_PATH, ".\\", "ゲームプログラムの選択", kExeFilter, "exe", 0,
                        nullptr))
        return 1;
    // When the path cannot be made relative, the edit keeps its old text and the command ends
    // there.
    if (!MakeRelativePath(path)) return 0;
    m_cgPath[0].m_Ctrl.SetString(path);
    return 1;
}

void cDlgPrjOptionGeneral::OpenDefaultData(int id)
{
    switch (id) {
    case IDC_PO_DEFAULT_BLOCK: OpenDefaultDataWindow(kEntryBlock, this, m_DataSlots); break;
    case IDC_PO_DEFAULT_CHARA: OpenDefaultDataWindow(kEntryChara, this, m_DataSlots); break;
    case IDC_PO_DEFAULT_ITEM: OpenDefaultDataWindow(kEntryItem, this, m_DataSlots); break;
    }
}
