// The turn and jump pages: their bindings, the defaults of a new command and the jump type.
#include "editors/flow/DlgCmdTurnJump.h"

#include "data/CommandOptionTables.h"
#include "data/Database.h"
#include "editors/flow/ComboSound.h"
#include "resources/CmdEditIds.h"
#include "ui/NameList.h"

// TurnTable and JumpTypeTable positions.
enum { kTurnAwayFromBlock = 11, kJumpByInertia = 2 };

// Binds the anime and sound combos for both pages. The derived constructors run after this one and
// fill the other binding vectors as far as their kind has values for them.
cDlgCmdTurnJump::cDlgCmdTurnJump(int templateId, cWnd* parent, int kind,
                                 const cCmdEditContext& context, cWndRegistry* registry,
                                 cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    // Only a new command gets the default; a command opened for editing keeps the time it holds.
    if (IsNew()) cmd.m_sTime = 1;
    MakeNameListEx(m_vAnimeNames, Database.m_vAnime, "なし", 0, 2, 0);
    MakeNameListEx(m_vSoundNames, Database.m_vSound, "なし", 0, 2, 0);
    // The combos are given the addresses of the two name lists, so the lists are members and are
    // filled first.
    SetBindings(m_vNameCombo,
                {ComboListDesc<short>(IDC_MOVE_ANIME, &cmd.m_sAnime, &m_vAnimeNames, 0),
                 ComboListDesc<short>(IDC_CMD_SOUND, &cmd.m_sSound, &m_vSoundNames, 0)});
}

int32_t* cDlgCmdTurnJump::Param(int index)
{
    cEdCommand& cmd = Cmd();
    // The pointer leads into m_vParam itself, so it holds only as long as that vector is not
    // resized.
    return index < cmd.m_vParam.Size() ? &cmd.m_vParam[(size_t)index] : nullptr;
}

void cDlgCmdTurnJump::AddBindings()
{
    AddCtrls(m_vInt);
    AddCtrls(m_vCheck);
    AddCtrls(m_vCombo);
    AddCtrls(m_vNameCombo);
}

int cDlgCmdTurnJump::OnPageCommand(WPARAM wParam)
{
    // Other notifications of the sound combo, such as its list opening, play nothing.
    if (LOWORD(wParam) == IDC_CMD_SOUND && HIWORD(wParam) == CBN_SELCHANGE)
        PlayComboSound(m_hWnd, m_vNameCombo, IDC_CMD_SOUND);
    return 0;
}

cDlgCmdTurn::cDlgCmdTurn(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmdTurnJump(templateId, parent, kind, context, registry, anchor, center)
{
    UseTimeBlock();
    // The base sized the parameters to the kind; a page binds only what its kind has.
    int32_t* turn = Param(0);
    // Without a parameter the page keeps its time block and name combos but has no direction
    // combo.
    if (!turn) return;
    if (IsNew()) *turn = kTurnAwayFromBlock;
    SetBindings(m_vCombo, {ComboTableDesc<int>(IDC_TURN, turn, TurnTable, 0)});
}

cDlgCmdJump::cDlgCmdJump(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmdTurnJump(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    SetBindings(m_vCheck,
                {CheckDesc<char>(IDC_CMD_SOUND_OFFSCREEN, ByteField(cmd.m_bMuteOffscreen))});
    // The bindings below use parameters 0 to 4, so this one test keeps each Param call there from
    // returning null.
    if (cmd.m_vParam.Size() < 5) return;
    if (IsNew()) {
        cmd.m_bParallel = 1;
        cmd.m_vParam[1] = 100;
        cmd.m_vParam[2] = 7;
        cmd.m_vParam[3] = 0;
        cmd.m_vParam[4] = 4;
    }
    SetBindings(m_vCombo, {ComboTableDesc<int>(IDC_JUMP_TYPE, Param(0), JumpTypeTable, 0)});
    // Speeds may be 0 but heights start at 1; the defaults 100, 7, 0 and 4 lie inside these
    // ranges.
    SetBindings(m_vInt,
                {EditValDesc<int>(IDC_JUMP_MAX_SPEED, Param(1), 0, 200, IDC_JUMP_MAX_SPEED_SPIN, 1),
                 EditValDesc<int>(IDC_JUMP_MAX_HEIGHT, Param(2), 1, 20, IDC_JUMP_MAX_HEIGHT_SPIN,
                                  1),
                 EditValDesc<int>(IDC_JUMP_MIN_SPEED, Param(3), 0, 200, IDC_JUMP_MIN_SPEED_SPIN, 1),
                 EditValDesc<int>(IDC_JUMP_MIN_HEIGHT, Param(4), 1, 20, IDC_JUMP_MIN_HEIGHT_SPIN,
                                  1)});
}

void cDlgCmdJump::UpdateControls()
{
    const int type = ItemChoice(IDC_JUMP_TYPE);
    // A choice outside 0 to 2, such as a negative one, leaves the edits enabled or disabled as
    // they were.
    if (type < 0 || type > kJumpByInertia) return;
    const int byInertia = type == kJumpByInertia;
    // Type 2 enables these three and types 0 and 1 disable them; the maximum height is left alone.
    for (int id : {IDC_JUMP_MAX_SPEED, IDC_JUMP_MIN_SPEED, IDC_JUMP_MIN_HEIGHT})
        EnableItem(id, byInertia);
}
