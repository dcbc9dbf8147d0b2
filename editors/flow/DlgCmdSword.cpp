// The sword page: its bindings, the defaults of a new sword and the time of its sword type.
#include "editors/flow/DlgCmdSword.h"

#include <algorithm>

#include "data/Database.h"
#include "data/SwordTime.h"
#include "resources/CmdEditIds.h"

cDlgCmdSword::cDlgCmdSword(int templateId, cWnd* parent, int kind,
                           const cCmdEditContext& context, cWndRegistry* registry, cCtrl* anchor,
                           int center)
    : cDlgCmdShotParts(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    cEdShot& shot = Shot();
    if (IsNew()) {
        shot.m_bPierceBlock = 1;
        shot.m_bPierceChara = 1;
        shot.m_bShotBreaks = 0;
        shot.m_nPower = 10;
        shot.m_cZ = 3;
        cmd.m_sAnime = 1;
        cmd.m_sSound = 1;
        shot.m_sEffect = 1;
    }
    // The template has no per-clone addition of the time.
    SetBindings(m_vTimeBlock, {EditValDesc<short>(IDC_CMD_TIME, &cmd.m_sTime, 1, 9999,
                                                  IDC_CMD_TIME_SPIN, 1)});
    SetBindings(m_vParallel, {CheckDesc<char>(IDC_CMD_PARALLEL, ByteField(cmd.m_bParallel))});
    // The sword type is the unsigned byte of the record: a database of more sword types
    // than it holds offers only those it can name.
    const int count = std::min(Database.m_vSwordType.Size(), kSwordTypeLimit);
    MakeNameListEx(m_vSwordNames, Database.m_vSwordType, nullptr, 0, 2, 0);
    if (m_vSwordNames.Size() > count) m_vSwordNames.resize((size_t)count);
    SetBindings(m_vSwordType,
                {ComboListDesc<unsigned char>(
                    IDC_SWORD_TYPE, reinterpret_cast<unsigned char*>(&shot.m_cMoveType),
                    &m_vSwordNames, 0)});
    BindPerformance();
    BindDisplay();
    BindSound();
}

void cDlgCmdSword::AddBindings()
{
    cDlgCmdShotParts::AddBindings();
    AddCtrls(m_vSwordType);
}

void cDlgCmdSword::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlgCmdShotParts::OnInitDialog(wParam, lParam);
    // The time always starts as the sword type's, whatever the command held.
    UpdateTime();
}

int cDlgCmdSword::OnPageCommand(WPARAM wParam)
{
    if (LOWORD(wParam) == IDC_SWORD_TYPE) {
        UpdateTime();
        return 1;
    }
    return cDlgCmdShotParts::OnPageCommand(wParam);
}

void cDlgCmdSword::UpdateTime()
{
    if (m_vSwordType.Size() < 1 || m_vTimeBlock.Size() < 1) return;
    const cCtrlCombo<unsigned char>& combo = m_vSwordType[0].m_Ctrl;
    // Nothing chosen (a sword type the database no longer has) leaves the time as it is.
    if (SendMessageA(combo.m_hWnd, CB_GETCURSEL, 0, 0) == CB_ERR) return;
    m_vTimeBlock[0].m_Ctrl.SetValue(SwordTypeTotalTime(combo.GetCurData()));
}

void cDlgCmdSword::UpdateControls()
{
    EnableItem(IDC_SHOT_FORCE, !IsItemChecked(IDC_SHOT_SAME_FORCE));
    EnableItem(IDC_SHOT_FLOW_ID, IsItemChecked(IDC_SHOT_ATTACK));
    UpdateItemList();
}
