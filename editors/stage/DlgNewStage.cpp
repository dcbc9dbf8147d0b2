// The new stage dialog.
#include "editors/stage/DlgNewStage.h"

#include <shlwapi.h>

#include "base/FileDialog.h"
#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/Inherit.h"
#include "data/PathTable.h"
#include "data/PrjOption.h"
#include "data/StagePalette.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageFileCommands.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/CommonIds.h"
#include "resources/StageDialogsIds.h"
#include "ui/CtrlLookup.h"
#include "ui/MessageWnd.h"
#include "ui/WndRegistry.h"

// Replaces the current stage with a new one, built from a template file or from an empty stage,
// with a palette chosen in the dialog. The controls are bound to EditConfig, so CtrlsToData puts
// the choices there and Create reads them back. Create first does the checks that need no undoing,
// then keeps the old stage aside, loads the template and lastly sets the palette. A load that
// fails after that point restores the old stage.
cDlgNewStage* NewStageDlg = nullptr;
const char* const kDiscardStageQuestion = "現在のステージは破棄されます。\n新規作成しますか？\n";
const char* const kNewStageCaption = "新規作成の確認";

namespace {
const char* const kDialogTitle = "ステージの新規作成";
const char* const kCreatingText = "ステージを作成しています...";
const char* const kPaletteMissingFormat = "ステージパレットファイル %s が見つかりません！";
const char* const kTemplateMissingFormat = "ステージファイル %s が見つかりません！";

// The common palette's list with the project's inheritance of a new stage palette entry:
// entry i takes from common entry i.
template <class T>
void CopyCommonList(cVec<T>& list, const cVec<T>& common, int type, int source, const cVec<uint8_t>& flags)
{
    // The whole list is taken over, then entry 0 is made blank again and the others are linked to
    // their common entries.
    list = common;
    if (list.empty()) return;
    list[0].Init();
    for (size_t i = 1; i < list.size(); i++) SetInheritSource(&list[i], type, source, (int16_t)i, flags);
}
}  // namespace

cDlgNewStage::cDlgNewStage(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgPlain(templateId, parent, kind, registry, parent, 1)
{
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    SetBindings(m_vEdit, {EditStrDesc(IDC_NEW_TEMPLATE, &EditConfig.m_strNewStageTemplate, MAX_PATH - 1, 1),
                          EditStrDesc(IDC_NEW_PALETTE_FILE, &EditConfig.m_strNewStagePaletteFile, MAX_PATH - 1, 1)});
    SetBindings(m_vCombo,
                {ComboTableDesc<int>(IDC_NEW_PALETTE_KIND, &EditConfig.m_nNewStagePalette, NewStagePaletteNames, 0)});
    SetBindings(m_vButton, {IdDesc(IDC_NEW_TEMPLATE_BROWSE), IdDesc(IDC_NEW_PALETTE_BROWSE)});
    NewStageDlg = this;
}

cDlgNewStage::~cDlgNewStage()
{
    if (NewStageDlg == this) NewStageDlg = nullptr;
}

void cDlgNewStage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vEdit);
    AddCtrls(m_vCombo);
    AddCtrls(m_vButton);
    DataToCtrls();
    UpdateControls();
    m_bInit = 1;
}

void cDlgNewStage::UpdateControls()
{
    const int choice = FindCtrl(m_vCombo, IDC_NEW_PALETTE_KIND)->m_Ctrl.GetCurData();
    // A value outside the known choices leaves the file field and its button as they are.
    if (choice < kNewPaletteKeep || choice > kNewPaletteFile) return;
    const int file = choice == kNewPaletteFile;
    FindCtrl(m_vEdit, IDC_NEW_PALETTE_FILE)->m_Ctrl.Enable(file);
    FindCtrl(m_vButton, IDC_NEW_PALETTE_BROWSE)->m_Ctrl.Enable(file);
}

void cDlgNewStage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_NEW_TEMPLATE_BROWSE:
    case IDC_NEW_PALETTE_BROWSE:
        if (HIWORD(wParam) == BN_CLICKED) Browse(LOWORD(wParam));
        break;
    case IDC_OK:
        // The dialog ends whatever Create returns; a result of 1 means the new stage stands, and 0
        // that it does not.
        End(Create());
        return;
    case IDC_CANCEL:
        End(0);
        return;
    }
    if (m_bInit) UpdateControls();
}

void cDlgNewStage::Browse(int buttonId)
{
    const int stage = buttonId == IDC_NEW_TEMPLATE_BROWSE;
    char path[MAX_PATH] = "";
    // The file dialog reads pairs of strings up to an empty one; the explicit \0 and the literal's
    // own terminator together form that end.
    const char* filter = stage ? "StageFile ( *.stg4_* )\0*.stg4_*\0" : "PaletteFile ( *.plt4 )\0*.plt4\0";
    if (!OpenFileDialog(m_hWnd, path, sizeof(path), stage ? "data\\stg4\\" : "data\\plt4\\",
                        stage ? "ステージの選択" : "ステージパレットの選択", filter, stage ? "stg4_*" : "plt4", 0,
                        nullptr))
        return;
    if (!MakeRelativePath(path)) return;
    // Just the control changes here; EditConfig receives the path when Create calls CtrlsToData.
    SetDlgItemTextA(m_hWnd, stage ? IDC_NEW_TEMPLATE : IDC_NEW_PALETTE_FILE, path);
}

// A template or palette file that cannot be read is reported and leaves the stage as it
// was: the stage is kept aside until the new one stands.
int cDlgNewStage::Create()
{
    if (StageEditState.m_bStageOpen &&
        MsgBoxOwner(m_hWnd, kDiscardStageQuestion, kNewStageCaption, MB_YESNO) != IDYES)
        return 0;
    CtrlsToData();
    // The progress message is placed over the stage editor window, or over this dialog when there
    // is none.
    cWnd* place = StageWindow ? (cWnd*)StageWindow : (cWnd*)this;
    OpenMessageWnd(place, &WndRegistry, kCreatingText, kDialogTitle, place, 1, 1);
    const int choice = EditConfig.m_nNewStagePalette;
    const char* paletteFile = EditConfig.m_strNewStagePaletteFile.GetStr();
    // Tested before anything is kept or freed, so this failure has nothing to restore.
    if (choice == kNewPaletteFile && !PathFileExistsA(paletteFile)) {
        CloseMessageWnd();
        ErrorBox(kPaletteMissingFormat, paletteFile);
        return 0;
    }
    cStageKeeper keeper;
    if (!keeper.Keep(nullptr)) {
        CloseMessageWnd();
        return 0;
    }
    // The undo steps are given up once the old stage is kept. m_bUndoFreed stays 1 even if a load
    // fails below, so a result of 0 does not mean that the undo steps are still there.
    StageEditState.FreeUndo();
    m_bUndoFreed = 1;

    const char* templatePath = EditConfig.m_strNewStageTemplate.GetStr();
    if (*templatePath) {
        if (!Stage.LoadLatest(templatePath, ExtTable.GetStr(kExtStage))) {
            // The old stage comes back before the error box opens, and the progress message is
            // closed so that it does not stay up behind the box.
            keeper.Restore();
            CloseMessageWnd();
            ErrorBox(kTemplateMissingFormat, templatePath);
            return 0;
        }
    } else {
        // No template path means an empty stage, validated before the palette choice is applied to
        // it.
        Stage.Reset();
        Stage.Validate();
    }

    // The palette is set after the template is loaded, so the choice overrides the template's own.
    // kNewPaletteKeep has no case here and leaves the lists as the stage has them.
    switch (choice) {
    case kNewPaletteNone:
        // Each list is left with one entry, the blank entry 0.
        Stage.m_vBlock.Reset(1);
        Stage.m_vChara.Reset(1);
        Stage.m_vItem.Reset(1);
        break;
    case kNewPaletteCommon:
        CopyCommonList(Stage.m_vBlock, CommonPalette.m_vBlock, kEntryBlock, PrjOption.m_nNewEntryInheritBlock,
                       PrjOption.m_bbNewEntryInheritBlock);
        CopyCommonList(Stage.m_vChara, CommonPalette.m_vChara, kEntryChara, PrjOption.m_nNewEntryInheritChara,
                       PrjOption.m_bbNewEntryInheritChara);
        CopyCommonList(Stage.m_vItem, CommonPalette.m_vItem, kEntryItem, PrjOption.m_nNewEntryInheritItem,
                       PrjOption.m_bbNewEntryInheritItem);
        break;
    case kNewPaletteFile:
        if (!Stage.LoadPalette(paletteFile, 0)) {
            keeper.Restore();
            CloseMessageWnd();
            ErrorBox(kPaletteLoadFailedFormat, paletteFile);
            return 0;
        }
        break;
    }
    // The palette lists may have been replaced or shortened since the stage was loaded, so it is
    // validated again with its final palette.
    Stage.Validate();
    StageEditState.m_bStageOpen = 1;
    // The path is emptied even when a template was loaded, so the new stage is not tied to the
    // template file.
    StageEditState.m_strPath = "";
    // Reached after success alone; a failed or declined creation does not save the settings here.
    SaveEditConfig();
    CloseMessageWnd();
    return 1;
}
