// The background, sound effect and music pages.
#include "editors/flow/DlgCmdMedia.h"

#include "data/Database.h"
#include "editors/flow/ComboSound.h"
#include "resources/CmdEditIds.h"
#include "sound/BgmManager.h"
#include "sound/SoundMessages.h"
#include "ui/NameList.h"

// Binds the controls of the background, sound effect and music pages to the fields of the command
// being edited. The shared base constructor fills in a new command first. Each page's constructor
// then describes its rows with pointers into that command, and AddBindings hands the rows over.
// Parameter rows are made only when the command has enough parameters. The sound and music pages
// also answer their own commands by playing what the combo shows.
static const cStr BackActionTable[] = {"表示", "非表示", "反転(表示⇔非表示)", ""};

cDlgCmdMedia::cDlgCmdMedia(int templateId, cWnd* parent, int kind,
                           const cCmdEditContext& context, cWndRegistry* registry, cCtrl* anchor,
                           int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    if (IsNew()) {
        cmd.m_sTime = 0;
        cmd.m_bParallel = 1;
        // A command without parameters has no entry 0 to write.
        if (cmd.m_vParam.Size() > 0) cmd.m_vParam[0] = 1;
    }
}

// The base sized the parameters to the kind; a page binds only what its kind has.
static int32_t* Param(cEdCommand& cmd, int index)
{
    return index < cmd.m_vParam.Size() ? &cmd.m_vParam[(size_t)index] : nullptr;
}

cDlgCmdBack::cDlgCmdBack(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmdMedia(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    // The number is parameter 0 and the action parameter 1; with fewer than two, neither row is
    // bound.
    if (cmd.m_vParam.Size() < 2) return;
    SetBindings(m_vNumber, {EditValDesc<int>(IDC_BACK_NUMBER, Param(cmd, 0), 1, 8,
                                             IDC_BACK_NUMBER_SPIN, 1)});
    SetBindings(m_vAction, {ComboTableDesc<int>(IDC_BACK_ACTION, Param(cmd, 1), BackActionTable, 0)});
}

void cDlgCmdBack::AddBindings()
{
    AddCtrls(m_vNumber);
    AddCtrls(m_vAction);
}

cDlgCmdSound::cDlgCmdSound(int templateId, cWnd* parent, int kind,
                           const cCmdEditContext& context, cWndRegistry* registry, cCtrl* anchor,
                           int center)
    : cDlgCmdMedia(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    MakeNameList(m_vNames, Database.m_vSound);
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_CMD_SOUND_OFFSCREEN, ByteField(cmd.m_bMuteOffscreen))});
    // The off-screen box above is a field of the command itself, so it is bound even without
    // parameters.
    if (cmd.m_vParam.Size() < 1) return;
    // The combo keeps a pointer to m_vNames, so the list has to be a member. Its first name stands
    // for value 1, where the music list starts at 0 with the stop row.
    SetBindings(m_vCombo, {ComboListDesc<int>(IDC_CMD_SOUND, Param(cmd, 0), &m_vNames, 1)});
}

void cDlgCmdSound::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vCheck);
}

int cDlgCmdSound::OnPageCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_CMD_SOUND || HIWORD(wParam) != CBN_SELCHANGE) return 0;
    PlayComboSound(m_hWnd, m_vCombo, IDC_CMD_SOUND);
    return 1;
}

cDlgCmdBgm::cDlgCmdBgm(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                       cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmdMedia(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    MakeNameListEx(m_vNames, Database.m_vBgm, "BGMの停止", 0, 3, 0);
    SetBindings(m_vButton, {IdDesc(IDC_BGM_PLAY)});
    if (cmd.m_vParam.Size() < 2) return;
    SetBindings(m_vCombo, {ComboListDesc<int>(IDC_BGM_ENTRY, Param(cmd, 0), &m_vNames, 0)});
    SetBindings(m_vLoop, {CheckDesc<int>(IDC_BGM_LOOP, Param(cmd, 1))});
}

cDlgCmdBgm::~cDlgCmdBgm()
{
    BgmManager.Stop();
}

void cDlgCmdBgm::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vLoop);
    AddCtrls(m_vButton);
}

int cDlgCmdBgm::OnPageCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_BGM_PLAY) return 0;
    if (HIWORD(wParam) == BN_CLICKED) Preview();
    return 1;
}

void cDlgCmdBgm::Preview()
{
    // Without two parameters the constructor binds no combo, and there is nothing to read.
    if (m_vCombo.Size() < 1) return;
    const int entry = m_vCombo[0].m_Ctrl.GetCurData();
    // Entry 0 is the stop row and has no piece to play. With 5 database entries, 1 to 4 go on;
    // choosing the stop row here leaves a running preview alone.
    if (entry <= 0 || entry >= Database.m_vBgm.Size()) return;
    BgmManager.SetFile(0, Database.m_vBgm[(size_t)entry].m_strPath.GetStr());
    // The preview always loops, whatever the page's loop box says.
    if (!BgmManager.Play(0, 0, 1, 0, 1)) SoundErrorBox(kSoundLoadFailedText);
}
