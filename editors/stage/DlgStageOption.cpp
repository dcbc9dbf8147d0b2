// The stage options dialog.
#include "editors/stage/DlgStageOption.h"

#include "base/MessageBoxes.h"
#include "data/EdStage.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageSettingNames.h"
#include "resources/CommonIds.h"
#include "resources/StageDialogsIds.h"

cDlgStageOption* StageOptionDlg = nullptr;
const char* const kUndoRaiseRefused = "メモリ不足により、「元に戻せる回数」が変更できませんでした！";

cDlgStageOption::cDlgStageOption(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgPlain(templateId, parent, kind, registry, parent, 1)
{
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    SetBindings(m_vUndo, {EditValDesc<int>(IDC_OPTION_UNDO, &Stage.m_nUndoCount, 0, cEdStage::kMaxUndoCount,
                                           IDC_OPTION_UNDO_SPIN, 1)});
    SetBindings(m_vWheel, {ComboTableDesc<int>(IDC_OPTION_WHEEL, &Stage.m_nWheelDir, DirectionNames, 0)});
    StageOptionDlg = this;
}

cDlgStageOption::~cDlgStageOption()
{
    if (StageOptionDlg == this) StageOptionDlg = nullptr;
}

void cDlgStageOption::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_DIALOG_CANVAS), SW_HIDE);
    AddCtrls(m_vUndo);
    AddCtrls(m_vWheel);
    DataToCtrls();
    m_bInit = 1;
}

void cDlgStageOption::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_OK:
        Apply();
        End(1);
        break;
    case IDC_CANCEL:
        End(0);
        break;
    }
}

// A changed number of steps makes a new, empty history. A raise needs the memory the
// history keeps free for one snapshot of the stage; without it the old number stays. Both
// settings are saved with the stage: it is marked modified when either changed.
void cDlgStageOption::Apply()
{
    const int old = Stage.m_nUndoCount;
    const int oldWheel = Stage.m_nWheelDir;
    CtrlsToData();
    const int steps = Stage.m_nUndoCount;
    if (steps > old &&
        cStageEditState::AvailableSteps(steps, ProbeFreeMemory(), Stage.m_nPitch, Stage.m_nHeight) == 0) {
        Stage.m_nUndoCount = old;
        ErrorBoxText(kUndoRaiseRefused);
    } else if (steps != old) {
        StageEditState.AllocUndo(Stage.m_nUndoCount, Stage.m_nPitch, Stage.m_nHeight);
    }
    StageEditState.NoteStageChange(Stage.m_nUndoCount != old || Stage.m_nWheelDir != oldWheel);
}
