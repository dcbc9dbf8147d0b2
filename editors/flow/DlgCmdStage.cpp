// The stage and game pages: their bindings, the defaults of a new command and their rules.
#include "editors/flow/DlgCmdStage.h"

#include <initializer_list>

#include "base/FileDialog.h"
#include "data/CommandOptionTables.h"
#include "editors/flow/CmdParamPage.h"
#include "editors/flow/DlgCmdMove.h"
#include "editors/flow/VarRename.h"
#include "resources/CmdEditIds.h"
#include "ui/CtrlLookup.h"

namespace {
// Positions of the choice tables that the rules test.
enum {
    // Each group of numbers belongs to a different choice table, so equal values are unrelated. An
    // entry inserted into a table shifts the positions after it, and these must follow.
    kClearByNumber = 1,
    kClearByPath = 2,
    // Tested with >=, so every position from 7 on opens the X and Y rows.
    kMsgAtScreen = 7,  // "画面座標で指定"; 8 "ステージ座標で指定" follows
    kMsgUntilKey = 0,
    kMsgUntilStageEnd = 1,
    kMsgForTime = 2,
    // Also the highest direction mode cDlgCmdWarp::UpdateControls accepts; a mode added after it
    // needs this range widened.
    kWarpToTarget = 5,
    kWarpRelative = 0,
    // The three choices that search among the charas and so open the filters of the target page.
    kWhomNearest = 2,
    kWhomById = 3,
    kWhomChildIf = 6
};

// The longest stage path, in single-byte characters.
const int kStagePathLength = 260;
// The message text: lines of 39 characters (a double-byte one counting once), 29 lines.
const int kMessageLineLength = 39;
// A full text is thus at most 39 x 29 = 1131 characters, line breaks not counted.
const int kMessageLines = 29;

}  // namespace

// ---- "ステージクリア"

cDlgCmdStageClear::cDlgCmdStageClear(int templateId, cWnd* parent, int kind,
                                     const cCmdEditContext& context, cWndRegistry* registry,
                                     cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    // The stage number starts at 1 because its row runs from 1 to 99 and a 0 would lie outside it.
    // Slot 8 is the facing.
    if (IsNew()) {
        StartUntimed(cmd, 0);
        *CmdParamAt(cmd, 1) = 1;
        *CmdParamAt(cmd, 8) = 1;
    }
    // A slot's index is its meaning in the command, and the indexes don't follow the order of the
    // rows: 0 is the next stage choice, 1 the number, 2 to 4 the world map move, 5 to 8 the forced
    // start. Changing an index would make existing commands read differently.
    SetBindings(m_vCombo,
                {ComboTableDesc<int>(IDC_CLEAR_NEXT, CmdParamAt(cmd, 0), ClearNextTable, 0),
                 ComboTableDesc<int>(IDC_CLEAR_FACING, CmdParamAt(cmd, 8), ClearFacingTable, 0)});
    SetBindings(
        m_vValue,
        {EditValDesc<int>(IDC_CLEAR_NUMBER, CmdParamAt(cmd, 1), 1, 99, IDC_CLEAR_NUMBER_SPIN, 1),
         EditValDesc<int>(IDC_CLEAR_START_X, CmdParamAt(cmd, 6), 0, 999, IDC_CLEAR_START_X_SPIN, 1),
         EditValDesc<int>(IDC_CLEAR_START_Y, CmdParamAt(cmd, 7), 0, 999, IDC_CLEAR_START_Y_SPIN, 1),
         EditValDesc<int>(IDC_CLEAR_WORLD_X, CmdParamAt(cmd, 3), 0, 999, IDC_CLEAR_WORLD_X_SPIN, 1),
         EditValDesc<int>(IDC_CLEAR_WORLD_Y, CmdParamAt(cmd, 4), 0, 999, IDC_CLEAR_WORLD_Y_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_CLEAR_FORCE_START, CmdParamAt(cmd, 5)),
                           CheckDesc<int>(IDC_CLEAR_MOVE_WORLD, CmdParamAt(cmd, 2))});
    // The path is kept in the command's text, not in a parameter slot.
    SetBindings(m_vPath, {EditStrDesc(IDC_CLEAR_PATH, &cmd.m_strText, kStagePathLength, 0)});
    SetBindings(m_vButton, {IdDesc(IDC_CLEAR_BROWSE)});
}

// Every set the constructor binds has to be added here as well.
void cDlgCmdStageClear::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vValue);
    AddCtrls(m_vCheck);
    AddCtrls(m_vPath);
    AddCtrls(m_vButton);
}

// Three independent rules. The next stage choice opens the number (1) or the path with its button
// (2), and any other choice closes all three; the two boxes each open their own coordinates.
void cDlgCmdStageClear::UpdateControls()
{
    const int next = ItemChoice(IDC_CLEAR_NEXT);
    EnableItem(IDC_CLEAR_NUMBER, next == kClearByNumber);
    EnableItem(IDC_CLEAR_PATH, next == kClearByPath);
    EnableItem(IDC_CLEAR_BROWSE, next == kClearByPath);
    // The facing belongs to the forced start, so it opens and closes with the start position.
    const int start = IsItemChecked(IDC_CLEAR_FORCE_START);
    for (int id : {IDC_CLEAR_START_X, IDC_CLEAR_START_Y, IDC_CLEAR_FACING}) EnableItem(id, start);
    const int world = IsItemChecked(IDC_CLEAR_MOVE_WORLD);
    for (int id : {IDC_CLEAR_WORLD_X, IDC_CLEAR_WORLD_Y}) EnableItem(id, world);
}

int cDlgCmdStageClear::OnPageCommand(WPARAM wParam)
{
    // Every notification of the browse button is answered with 1, but only a click opens the
    // chooser; other commands are left with 0.
    if (LOWORD(wParam) != IDC_CLEAR_BROWSE) return 0;
    if (HIWORD(wParam) == BN_CLICKED) BrowseStage();
    return 1;
}

// A chooser that is cancelled, or a file that has no path relative to the project folder,
// leaves the path as it was; the command takes the path on OK.
void cDlgCmdStageClear::BrowseStage()
{
    // MAX_PATH is 260 with the closing null, so any path that fits this buffer also fits the
    // edit's limit of kStagePathLength. The filter below is a description and a pattern, each
    // ended by a null, with one more null ending the list; the embedded nulls have to stay.
    char path[MAX_PATH] = "";
    if (!OpenRelativeFileDialog(m_hWnd, path, "data\\stg4", "ステージファイルの選択",
                                "StageFile ( *.stg4_* )\0*.stg4_*\0\0", "stg4_*"))
        return;
    m_vPath[0].m_Ctrl.SetString(cStr(path));
}

// ---- "ゲームウエイト"

cDlgCmdGameWait::cDlgCmdGameWait(int templateId, cWnd* parent, int kind,
                                 const cCmdEditContext& context, cWndRegistry* registry,
                                 cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    // A new wait is 20; an existing one keeps its value, and 0 is allowed.
    if (IsNew()) {
        StartUntimed(cmd, 0);
        *CmdParamAt(cmd, 0) = 20;
    }
    SetBindings(m_vValue, {EditValDesc<int>(IDC_GAME_WAIT, CmdParamAt(cmd, 0), 0, 999,
                                            IDC_GAME_WAIT_SPIN, 1)});
}

void cDlgCmdGameWait::AddBindings()
{
    AddCtrls(m_vValue);
}

// ---- "メッセージ"

cDlgCmdMessage::cDlgCmdMessage(int templateId, cWnd* parent, int kind,
                               const cCmdEditContext& context, cWndRegistry* registry,
                               cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    // A new message is emptied completely before its defaults are set; the other order would wipe
    // them.
    if (IsNew()) {
        StartUntimed(cmd, 0);
        cmd.m_strText.clear();
        // After the clearing, slot 6 is 0, which is "until key", and that choice requires the
        // pause set in slot 8 below. The interval in slot 16 gets 1, since its row doesn't allow
        // 0.
        for (int32_t& param : cmd.m_vParam) param = 0;
        *CmdParamAt(cmd, 5) = 1;
        *CmdParamAt(cmd, 7) = 30;
        *CmdParamAt(cmd, 8) = 1;
        *CmdParamAt(cmd, 14) = 1;
        *CmdParamAt(cmd, 16) = 1;
    }
    // The two variable choices below are given the addresses of these lists, so the lists are
    // members and live as long as the page.
    MakeVarNameList(m_vCommonNames, VarScopeCommon);
    MakeVarNameList(m_vStageNames, VarScopeStage);
    SetBindings(m_vText, {EditLinesDesc(IDC_MSG_TEXT, &cmd.m_strText, 1, kMessageLineLength,
                                        kMessageLines)});
    // The rows of this page use slots 0 to 17 once each, spread over the choices, values and
    // boxes. A new row needs a slot beyond these.
    SetBindings(m_vCombo,
                {ComboTableDesc<int>(IDC_MSG_POS, CmdParamAt(cmd, 0), MessagePosTable, 0),
                 ComboTableDesc<int>(IDC_MSG_SHOW_UNTIL, CmdParamAt(cmd, 6), MsgShowUntilTable, 0)});
    // The show time counts tenths of a second: the default 30 is 3 seconds, and the 1 that the
    // one-frame box sets is 1/10.
    SetBindings(
        m_vValue,
        {EditValDesc<int>(IDC_MSG_INTERVAL, CmdParamAt(cmd, 16), 1, 9999, IDC_MSG_INTERVAL_SPIN, 1),
         EditValDesc<int>(IDC_MSG_X, CmdParamAt(cmd, 1), 0, 20, IDC_MSG_X_SPIN, 1),
         EditValDesc<int>(IDC_MSG_Y, CmdParamAt(cmd, 2), 0, 15, IDC_MSG_Y_SPIN, 1),
         EditValDesc<int>(IDC_MSG_OFFSET_X, CmdParamAt(cmd, 3), -999, 999, IDC_MSG_OFFSET_X_SPIN, 1),
         EditValDesc<int>(IDC_MSG_OFFSET_Y, CmdParamAt(cmd, 4), -999, 999, IDC_MSG_OFFSET_Y_SPIN, 1),
         EditValDesc<int>(IDC_MSG_TIME, CmdParamAt(cmd, 7), 1, 9999, IDC_MSG_TIME_SPIN, 1),
         EditValDesc<int>(IDC_MSG_ID, CmdParamAt(cmd, 13), 0, 999, IDC_MSG_ID_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_MSG_EXPAND_VARS, CmdParamAt(cmd, 9)),
                           CheckDesc<int>(IDC_MSG_AUTO_REFRESH, CmdParamAt(cmd, 11)),
                           CheckDesc<int>(IDC_MSG_KEEP_ON_SCREEN, CmdParamAt(cmd, 5)),
                           CheckDesc<int>(IDC_MSG_FOLLOW_SCREEN, CmdParamAt(cmd, 10)),
                           CheckDesc<int>(IDC_MSG_ONE_FRAME, CmdParamAt(cmd, 17)),
                           CheckDesc<int>(IDC_MSG_PAUSE, CmdParamAt(cmd, 8)),
                           CheckDesc<int>(IDC_MSG_WINDOW, CmdParamAt(cmd, 14)),
                           CheckDesc<int>(IDC_MSG_ERASE, CmdParamAt(cmd, 15)),
                           CheckDesc<int>(IDC_MSG_USE_ID, CmdParamAt(cmd, 12))});
    // The chosen variable is held in the page's own fields and not in the command, so picking one
    // here doesn't change the message. The common choice must stay first and the stage choice
    // second, because OnPageCommand finds them by index.
    SetBindings(m_vVarCombo,
                {ComboListDesc<short>(IDC_MSG_COMMON_VAR, &m_sCommonVar, &m_vCommonNames, 1),
                 ComboListDesc<short>(IDC_MSG_STAGE_VAR, &m_sStageVar, &m_vStageNames, 1)});
    // Same order as the two choices above: button i renames the variable shown in choice i.
    SetBindings(m_vButton, {IdDesc(IDC_MSG_COMMON_RENAME), IdDesc(IDC_MSG_STAGE_RENAME)});
}

void cDlgCmdMessage::AddBindings()
{
    AddCtrls(m_vText);
    AddCtrls(m_vCombo);
    AddCtrls(m_vValue);
    AddCtrls(m_vCheck);
    AddCtrls(m_vVarCombo);
    AddCtrls(m_vButton);
}

void cDlgCmdMessage::UpdateControls()
{
    // Everything that erasing closes. The other branch has to set each of these again, directly,
    // by a condition or in UpdateShowTime; a control added only to this list would stay closed
    // after the erase box is cleared.
    static const int kShownIds[] = {
        IDC_MSG_TEXT,       IDC_MSG_EXPAND_VARS,    IDC_MSG_AUTO_REFRESH,  IDC_MSG_INTERVAL,
        IDC_MSG_WINDOW,     IDC_MSG_POS,            IDC_MSG_X,             IDC_MSG_Y,
        IDC_MSG_OFFSET_X,   IDC_MSG_OFFSET_Y,       IDC_MSG_KEEP_ON_SCREEN, IDC_MSG_FOLLOW_SCREEN,
        IDC_MSG_SHOW_UNTIL, IDC_MSG_TIME,           IDC_MSG_ONE_FRAME,     IDC_MSG_PAUSE};
    if (IsItemChecked(IDC_MSG_ERASE)) {
        // Erasing a message shows nothing: only the ID names what goes.
        for (int id : kShownIds) EnableItem(id, 0);
    } else {
        for (int id : {IDC_MSG_TEXT, IDC_MSG_EXPAND_VARS, IDC_MSG_WINDOW, IDC_MSG_POS,
                       IDC_MSG_OFFSET_X, IDC_MSG_OFFSET_Y, IDC_MSG_KEEP_ON_SCREEN,
                       IDC_MSG_SHOW_UNTIL})
            EnableItem(id, 1);
        const int expand = IsItemChecked(IDC_MSG_EXPAND_VARS);
        EnableItem(IDC_MSG_AUTO_REFRESH, expand);
        // The refresh box can still be checked while it is disabled, so the expand box is tested
        // here as well.
        EnableItem(IDC_MSG_INTERVAL, expand && IsItemChecked(IDC_MSG_AUTO_REFRESH));
        // Position 6 keeps X and Y closed, 7 and 8 open them; the offsets stay open for every
        // position.
        const int pos = ItemChoice(IDC_MSG_POS);
        EnableItem(IDC_MSG_X, pos >= kMsgAtScreen);
        EnableItem(IDC_MSG_Y, pos >= kMsgAtScreen);
        // Called only when not erasing, as it would otherwise open controls that were just closed.
        UpdateShowTime();
    }
    // Outside the branches because the ID serves both a shown message and an erased one.
    EnableItem(IDC_MSG_ID, IsItemChecked(IDC_MSG_USE_ID));
}

// A message shown until the key is pressed always pauses the game, one shown until the
// stage ends never does; one shown for one frame lasts 1/10 s.
void cDlgCmdMessage::UpdateShowTime()
{
    // A choice outside the three cases leaves the controls as they are.
    switch (ItemChoice(IDC_MSG_SHOW_UNTIL)) {
    case kMsgUntilKey:
    case kMsgUntilStageEnd: {
        const int untilKey = ItemChoice(IDC_MSG_SHOW_UNTIL) == kMsgUntilKey;
        // Following the screen is open for "until stage end" and closed for "until key".
        EnableItem(IDC_MSG_FOLLOW_SCREEN, !untilKey);
        for (int id : {IDC_MSG_TIME, IDC_MSG_ONE_FRAME, IDC_MSG_PAUSE}) EnableItem(id, 0);
        // The box is closed to the user but its state still counts: AfterOk reads it, so "until
        // key" ends with m_bParallel 0 and "until stage end" with 1.
        SetItemCheck(IDC_MSG_PAUSE, untilKey ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    case kMsgForTime: {
        // The pause box opens with the state the former choice gave it: after "until key" it is
        // still checked until the user clears it.
        for (int id : {IDC_MSG_FOLLOW_SCREEN, IDC_MSG_ONE_FRAME, IDC_MSG_PAUSE}) EnableItem(id, 1);
        const int oneFrame = IsItemChecked(IDC_MSG_ONE_FRAME);
        if (oneFrame) {
            // The lookup relies on the IDC_MSG_TIME row bound in the constructor; removing that
            // row means changing this line too.
            cCtrlEditVal<int>& time = FindCtrl(m_vValue, IDC_MSG_TIME)->m_Ctrl;
            // Only a change: the new text comes back here as a change notification.
            if (time.m_bEmpty || time.GetValue() != 1) time.SetValue(1);
        }
        // The time can't be edited while the one-frame box fixes it at 1.
        EnableItem(IDC_MSG_TIME, !oneFrame);
        return;
    }
    }
}

// Parallel follows the pause: a message that pauses the game is never parallel.
void cDlgCmdMessage::AfterOk()
{
    // Takes the state from the box, which UpdateShowTime may have set without a click: checked
    // gives 0, clear gives 1.
    Cmd().m_bParallel = IsItemChecked(IDC_MSG_PAUSE) ? 0 : 1;
}

int cDlgCmdMessage::OnPageCommand(WPARAM wParam)
{
    int scope;
    switch (LOWORD(wParam)) {
    case IDC_MSG_COMMON_RENAME: scope = VarScopeCommon; break;
    case IDC_MSG_STAGE_RENAME: scope = VarScopeStage; break;
    default: return 0;
    }
    // Anything but a click on a rename button is handled by doing nothing.
    if (HIWORD(wParam) != BN_CLICKED) return 1;
    // The common names reach their file at once; the stage's are saved with the stage.
    const size_t i = scope == VarScopeCommon ? 0 : 1;
    // The index and the scope go together, so the choice, the button and the name list always
    // belong to the same kind of variable. The last argument is 1 for the common names only.
    RenameShownVariable(this, m_vVarCombo[i].m_Ctrl, &m_vButton[i].m_Ctrl, scope,
                        scope == VarScopeCommon ? m_vCommonNames : m_vStageNames,
                        scope == VarScopeCommon);
    return 1;
}

// ---- "ワープ"

cDlgCmdWarp::cDlgCmdWarp(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    // Every binding points into the movement record, so it must exist before them; an
    // existing command without one (damaged data) gets the record's defaults.
    cEdCommand& cmd = Cmd();
    if (IsNew() || !cmd.m_pMove.Get()) CreateShared(cmd.m_pMove);
    // The bindings keep addresses inside this record. Replacing cmd.m_pMove later, while the page
    // is open, would leave them pointing at the old one.
    cEdMove& move = *cmd.m_pMove.Get();
    // An existing command whose record was just created doesn't pass here, so it has the record's
    // own defaults and not the distance of 2.
    if (IsNew()) {
        StartUntimed(cmd, 1);
        move.m_sDistance = 2;
        move.m_bMirrorX = 0;
    }
    SetBindings(m_vCombo,
                {ComboTableDesc<char>(IDC_MOVE_DIR_MODE, ByteField(move.m_cDirMode),
                                      WarpDirModeTable, 0),
                 ComboTableDesc<char>(IDC_MOVE_DIR, ByteField(move.m_cDir), DirectionTable, 0),
                 ComboTableDesc<char>(IDC_MOVE_TARGET_TYPE, ByteField(move.m_cTargetType),
                                      WarpTargetTypeTable, 0)});
    SetBindings(m_vValue,
                {EditValDesc<short>(IDC_MOVE_DISTANCE, &move.m_sDistance, 0, 64,
                                    IDC_MOVE_DISTANCE_SPIN, 1),
                 EditValDesc<short>(IDC_MOVE_DISTANCE_ADD, &move.m_sDistanceAdd, -40, 40,
                                    IDC_MOVE_DISTANCE_ADD_SPIN, 1)});
    // Adds the target position rows to the values above, and it is the only source of the page's
    // boxes, the two mirror boxes among them.
    AddTargetOffsetRows(move, m_vValue, m_vCheck);
}

void cDlgCmdWarp::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vValue);
    AddCtrls(m_vCheck);
}

void cDlgCmdWarp::UpdateControls()
{
    static const int kTargetIds[] = {IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_DOT_X, IDC_MOVE_MIRROR_X,
                                     IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_DOT_Y, IDC_MOVE_MIRROR_Y,
                                     IDC_MOVE_TARGET_TYPE};
    const int mode = ItemChoice(IDC_MOVE_DIR_MODE);
    // A mode outside 0 to 5 changes nothing, so the controls keep their last state.
    if (mode < 0 || mode > kWarpToTarget) return;
    // Modes 0 to 4 warp by direction and distance, mode 5 to a target; the two groups of controls
    // are never open together.
    const int toTarget = mode == kWarpToTarget;
    for (int id : {IDC_MOVE_DIR, IDC_MOVE_DISTANCE, IDC_MOVE_DISTANCE_ADD})
        EnableItem(id, !toTarget);
    for (int id : kTargetIds) EnableItem(id, toTarget);
    // All target controls were just opened, so this must come after the loop: relative coordinates
    // keep the mirror boxes open, the others close them again below.
    if (!toTarget || ItemChoice(IDC_MOVE_TARGET_TYPE) == kWarpRelative) return;
    // Absolute and screen coordinates are not mirrored by the facing.
    for (int id : {IDC_MOVE_MIRROR_X, IDC_MOVE_MIRROR_Y}) {
        EnableItem(id, 0);
        // Clearing as well as closing keeps an old mark from being stored. Going back to relative
        // coordinates opens the boxes, but they stay clear.
        SetItemCheck(id, BST_UNCHECKED);
    }
}

// ---- "ターゲットの設定"

cDlgCmdTarget::cDlgCmdTarget(int templateId, cWnd* parent, int kind,
                             const cCmdEditContext& context, cWndRegistry* registry,
                             cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    if (IsNew()) StartUntimed(cmd, 1);
    // This page uses slots 0 to 15 once each across its three sets. The variable choice counts
    // from kCharaVarFirst, the other choices from 0.
    SetBindings(m_vCombo,
                {ComboTableDesc<int>(IDC_TARGET_WHICH, CmdParamAt(cmd, 0), TargetNoTable, 0),
                 ComboTableDesc<int>(IDC_TARGET_WHOM, CmdParamAt(cmd, 1), TargetWhoTable, 0),
                 ComboTableDesc<int>(IDC_TARGET_RANGE, CmdParamAt(cmd, 4), TargetRangeTable, 0),
                 ComboTableDesc<int>(IDC_TARGET_VAR, CmdParamAt(cmd, 12), CharaVarNameTable,
                                     kCharaVarFirst),
                 ComboTableDesc<int>(IDC_TARGET_COMPARE, CmdParamAt(cmd, 14), CompareTable, 0),
                 ComboTableDesc<int>(IDC_TARGET_IF_NONE, CmdParamAt(cmd, 15), TargetNoneTable, 0)});
    SetBindings(
        m_vValue,
        {EditValDesc<int>(IDC_TARGET_GROUP, CmdParamAt(cmd, 2), 0, 7, IDC_TARGET_GROUP_SPIN, 1),
         EditValDesc<int>(IDC_TARGET_ID, CmdParamAt(cmd, 10), 0, 99, IDC_TARGET_ID_SPIN, 1),
         EditValDesc<int>(IDC_TARGET_VALUE, CmdParamAt(cmd, 13), -999999, 999999,
                          IDC_TARGET_VALUE_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_TARGET_ALL_GROUPS, CmdParamAt(cmd, 3)),
                           CheckDesc<int>(IDC_TARGET_USE_ID, CmdParamAt(cmd, 9)),
                           CheckDesc<int>(IDC_TARGET_USE_VAR, CmdParamAt(cmd, 11)),
                           CheckDesc<int>(IDC_TARGET_NOT_SELF, CmdParamAt(cmd, 5)),
                           CheckDesc<int>(IDC_TARGET_NOT_HIT_INVINCIBLE, CmdParamAt(cmd, 6)),
                           CheckDesc<int>(IDC_TARGET_NOT_PASS_INVINCIBLE, CmdParamAt(cmd, 7)),
                           CheckDesc<int>(IDC_TARGET_NOT_BLOCK, CmdParamAt(cmd, 8))});
}

void cDlgCmdTarget::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vValue);
    AddCtrls(m_vCheck);
}

// Only a search among the charas (the nearest, by chara ID, a child under conditions) has
// filters; only the nearest has a range.
void cDlgCmdTarget::UpdateControls()
{
    // All the filters. One added here also needs a line in the part below that opens them, or it
    // stays closed once a choice without filters was made.
    static const int kFilterIds[] = {
        IDC_TARGET_RANGE,  IDC_TARGET_GROUP,   IDC_TARGET_ALL_GROUPS,
        IDC_TARGET_USE_ID, IDC_TARGET_ID,      IDC_TARGET_USE_VAR,
        IDC_TARGET_VAR,    IDC_TARGET_VALUE,   IDC_TARGET_COMPARE,
        IDC_TARGET_NOT_SELF, IDC_TARGET_NOT_HIT_INVINCIBLE, IDC_TARGET_NOT_PASS_INVINCIBLE,
        IDC_TARGET_NOT_BLOCK};
    const int whom = ItemChoice(IDC_TARGET_WHOM);
    // No valid choice means no rule to apply, so the controls keep their state.
    if (whom < 0 || whom >= CountChoices(TargetWhoTable)) return;
    // Choices 2, 3 and 6 go on to the filters. For the rest all filters close, while the target
    // number, the choice of whom and the "if none" choice are left open.
    if (whom != kWhomNearest && whom != kWhomById && whom != kWhomChildIf) {
        for (int id : kFilterIds) EnableItem(id, 0);
        return;
    }
    // Among the searches the range opens for 2 and closes for 3 and 6.
    EnableItem(IDC_TARGET_RANGE, whom == kWhomNearest);
    for (int id : {IDC_TARGET_ALL_GROUPS, IDC_TARGET_USE_ID, IDC_TARGET_USE_VAR,
                   IDC_TARGET_NOT_SELF, IDC_TARGET_NOT_HIT_INVINCIBLE,
                   IDC_TARGET_NOT_PASS_INVINCIBLE, IDC_TARGET_NOT_BLOCK})
        EnableItem(id, 1);
    // A box for all groups makes a single group pointless, so it closes its row, while the ID and
    // variable boxes below open theirs.
    EnableItem(IDC_TARGET_GROUP, !IsItemChecked(IDC_TARGET_ALL_GROUPS));
    EnableItem(IDC_TARGET_ID, IsItemChecked(IDC_TARGET_USE_ID));
    // The variable, the value and the comparison form one condition and open together.
    const int byVar = IsItemChecked(IDC_TARGET_USE_VAR);
    for (int id : {IDC_TARGET_VAR, IDC_TARGET_VALUE, IDC_TARGET_COMPARE}) EnableItem(id, byVar);
}
