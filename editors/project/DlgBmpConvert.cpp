// The bitmap conversion tool: its file list, its settings and the batch conversion.
#include "editors/project/DlgBmpConvert.h"

#include <vector>

#include "base/FileDialog.h"
#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "data/EditConfig.h"
#include "editors/project/BmpConvert.h"
#include "listctrl/EditorLists.h"
#include "resources/BmpConvertIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndHelpers.h"

// Gathers bitmap paths from a file dialog or from dropped files and folders and converts them in
// one batch. The setting controls are bound directly to EditConfig, and OnCommand copies a changed
// control there at once, so ConvertAll takes the folder and the overwrite choice from EditConfig
// instead of the controls. Paths are made relative before they join the list. m_bInit holds back
// writes during setup, and m_bBusy keeps a second batch from starting inside the first.
cDlgBmpConvert* BmpConvertDlg = nullptr;

const char* const kConvertDoneText = "変換完了";
const char* const kConvertDoneCaption = "変換完了！";

namespace {
// One buffer receives all paths of a multiple selection, so its size limits how much a single run
// of the file dialog can add.
const int kAddBufferSize = 260000;
// Label and pattern each end with a zero; the literal's own terminator supplies the second zero
// that closes the filter list.
const char* const kBmpFilter = "BitmapFile ( *.bmp )\0*.bmp\0";
}  // namespace

cDlgBmpConvert::cDlgBmpConvert(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlg(templateId, parent, kind, registry)
{
    BmpConvertDlg = this;
    ConvertFileList.Set(m_cgFiles, nullptr, &m_vFiles, nullptr);
    cEditConfig& c = EditConfig;
    SetBindings(m_cgChecks, {CheckDesc(IDC_BC_USE_TRANS, &c.m_bConvUseTrans),
                             CheckDesc(IDC_BC_REPLACE_LINE, &c.m_bConvReplaceLine),
                             CheckDesc(IDC_BC_OVERWRITE, &c.m_bConvOverwrite)});
    SetBindings(m_cgValues,
                {EditValDesc(IDC_BC_TRANS, &c.m_nConvTransIndex, 0, 255, IDC_BC_TRANS_SPIN, 1),
                 EditValDesc(IDC_BC_LINE_IN, &c.m_nConvLineIn, 0, 255, IDC_BC_LINE_IN_SPIN, 1),
                 EditValDesc(IDC_BC_LINE_OUT, &c.m_nConvLineOut, 0, 255, IDC_BC_LINE_OUT_SPIN, 1)});
    // One less than MAX_PATH leaves room for the terminating zero: at most 259 characters.
    SetBindings(m_cgFolder, {EditStrDesc(IDC_BC_FOLDER, &c.m_strConvFolder, MAX_PATH - 1, 0)});
}

cDlgBmpConvert::~cDlgBmpConvert()
{
    // Destroyed here and not left to the base, so messages sent during destruction still find this
    // class and its controls alive.
    Destroy();
    if (BmpConvertDlg == this) BmpConvertDlg = nullptr;
}

void cDlgBmpConvert::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    ConvertFileList.Start(*this, m_cgFiles);
    AddCtrls(m_cgChecks);
    AddCtrls(m_cgValues);
    AddCtrls(m_cgFolder);
    // Needs the list's window handle, so it has to follow Start.
    DragAcceptFiles(m_cgFiles.m_Ctrl.m_hWnd, TRUE);
    // The order matters: UpdateEnable reads the check boxes that DataToCtrls has just filled, and
    // m_bInit comes last so that notifications from the filling are not written back to
    // EditConfig.
    DataToCtrls();
    UpdateEnable();
    m_bInit = 1;
    // New files of a conversion that never finished (the editor ended during it).
    RemoveStaleConvertFiles(EditConfig.m_strConvFolder.GetStr());
}

void cDlgBmpConvert::UpdateEnable()
{
    // The lookups are not tested for null because the constructor binds all three ids; a box
    // removed there must be removed here too.
    const int useTrans = FindCtrl(m_cgChecks, IDC_BC_USE_TRANS)->m_Ctrl.GetCheck();
    const int replace = FindCtrl(m_cgChecks, IDC_BC_REPLACE_LINE)->m_Ctrl.GetCheck();
    const int overwrite = FindCtrl(m_cgChecks, IDC_BC_OVERWRITE)->m_Ctrl.GetCheck();
    EnableCtrl(m_cgValues, IDC_BC_TRANS, useTrans);
    EnableCtrl(m_cgValues, IDC_BC_LINE_IN, replace);
    EnableCtrl(m_cgValues, IDC_BC_LINE_OUT, replace);
    EnableCtrl(m_cgFolder, IDC_BC_FOLDER, !overwrite);
}

void cDlgBmpConvert::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == IDCANCEL) {  // Escape: as the close box
        End(0);
        return;
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_BC_ADD:
            AddFiles();
            break;
        case IDC_BC_CLEAR:
            m_cgFiles.m_Ctrl.ResetStrings();
            break;
        case IDC_BC_BROWSE:
            BrowseOutputFolder();
            break;
        case IDC_BC_CONVERT:
            ConvertAll();
            break;
        }
    }
    // A setting reaches EditConfig as soon as it changes.
    if (m_bInit) {
        if (int changed = GetChangedCtrl(wParam)) {
            // Only the control that changed is copied. It may be a check box that governs other
            // fields, hence the UpdateEnable after it.
            for (cCtrl* ctrl : m_vCtrl)
                if (ctrl->m_nId == changed && ctrl->m_nKind != CtrlList) ctrl->CtrlToData();
            UpdateEnable();
        }
    }
    RedrawList();
}

LRESULT cDlgBmpConvert::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CLOSE:
        End(0);
        return 1;
    case WM_DROPFILES:
        AddDropped((HDROP)wParam);
        return 1;
    }
    return result;
}

void cDlgBmpConvert::AddFiles()
{
    // Kept on the heap, since a buffer of this size would take a large part of a thread's stack.
    std::vector<char> buffer(kAddBufferSize);
    cVec<cStr> chosen;
    if (!OpenFileDialog(m_hWnd, buffer.data(), kAddBufferSize, "bmp\\", "bmpの選択", kBmpFilter,
                        "bmp", 1, &chosen))
        return;
    // A path with no relative form is kept as it is.
    for (cStr& path : chosen) MakeRelativePath(path);
    m_cgFiles.m_Ctrl.SetStrings(chosen, 1);
}

void cDlgBmpConvert::AddDropped(HDROP drop)
{
    cVec<cStr> paths;
    // The index 0xFFFFFFFF asks for the number of dropped paths instead of a path.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; i++) {
        char path[MAX_PATH];
        // Without a buffer the call gives the length, not counting the terminating zero. A path of
        // 259 characters still fits, while one of 260 is skipped instead of being cut short.
        if (DragQueryFileA(drop, i, nullptr, 0) >= MAX_PATH) continue;
        if (!DragQueryFileA(drop, i, path, MAX_PATH)) continue;
        if (!MakeRelativePath(path)) continue;
        // Asked by the relative path, which Windows resolves against the current directory.
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(paths, path, "bmp");
        else if (HasExt(path, "bmp"))
            paths.push_back(path);
    }
    // Frees the drop's memory, so it must come after the last query; the loop leaves entries with
    // continue, not return, so this line is always reached.
    DragFinish(drop);
    if (!paths.empty()) m_cgFiles.m_Ctrl.SetStrings(paths, 1);
}

void cDlgBmpConvert::BrowseOutputFolder()
{
    char folder[MAX_PATH];
    if (!BrowseFolder(m_hWnd, folder, "bmp\\convert\\", "出力先のパス指定")) return;
    // A cancelled choice or a folder with no relative form leaves the setting as it was.
    if (!MakeRelativePath(folder)) return;
    m_cgFolder[0].m_Ctrl.SetString(folder);
    // Puts the folder into EditConfig directly, without relying on a change notification from the
    // edit.
    m_cgFolder[0].m_Ctrl.CtrlToData();
}

void cDlgBmpConvert::ConvertAll()
{
    // A message box shown during the batch lets the convert button work again; the flag turns that
    // second start away.
    if (m_bBusy || m_vFiles.empty()) return;
    m_bBusy = 1;
    // The boxes a failing file shows let messages through: the list is taken as it stands.
    const cVec<cStr> files = m_vFiles;
    SetWaitCursor();
    // All output paths are worked out before the first conversion, because the cleanup below needs
    // the whole list. Entry i belongs to files[i], so both vectors must keep the same order and
    // length.
    cVec<cStr> outputs;
    for (const cStr& input : files)
        outputs.push_back(ConvertOutputPath(EditConfig.m_strConvFolder, input, EditConfig.m_bConvOverwrite));
    // Written over their inputs, the outputs' new files lie beside the inputs, wherever they are.
    RemoveStaleConvertFilesBeside(outputs);
    for (size_t i = 0; i < files.size(); i++) ConvertBmpToPalette(outputs[i].GetStr(), files[i].GetStr());
    SetArrowCursor();
    // Shown once the loop has gone through the list, whatever became of single files. m_bBusy
    // stays set until the box is closed.
    MsgBoxOwner(m_hWnd, kConvertDoneText, kConvertDoneCaption, MB_OK);
    m_bBusy = 0;
}
