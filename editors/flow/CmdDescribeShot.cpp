// Descriptions of the shot, sword, summon and flow operation commands (kinds 11 to 16).
#include "data/CommandOptionTables.h"
#include "data/Database.h"
#include "data/EdCommand.h"
#include "editors/flow/CmdDescribe.h"
#include "editors/flow/CmdDescribeParts.h"

namespace {
// Summon modes of a block summon (BlockSummonTable).
const int kSummonPut = 0;
const int kSummonErase = 1;
const int kSummonToggle = 2;
// Flow operation scope "指定IDのフロー".
const int kScopeById = 2;
}  // namespace

// Reads the shot part through CmdShot, so a command without one is described with default values.
// The byte fields are cast to unsigned before they are printed or used as an index: a stored -1
// counts as 255, not as a negative number.
void DescribeCmdShot(cStr& line, const cEdCommand& cmd)
{
    const cEdShot& shot = CmdShot(cmd);
    AppendCmdLineStart(line, cmd, cmd.m_sTime);
    AppendFormat(line, " %s 数%d(%d)",
                 TableText(FormationTable, (uint8_t)shot.m_cFormation).GetStr(),
                 (uint8_t)shot.m_cCount, (uint8_t)shot.m_cClones);
    AppendFormat(line, " %s", TableText(DirectionTable, (uint8_t)shot.m_cDir).GetStr());
    // The angle follows the direction name with no blank between them, and an angle of 0 is left
    // out.
    if (shot.m_sAngle != 0) AppendFormat(line, "%d", shot.m_sAngle);
    AppendFormat(line, " 速%d 威%d %s", shot.m_sSpeed, shot.m_nPower,
                 TableText(ShotMoveTypeTable, (uint8_t)shot.m_cMoveType).GetStr());
}

void DescribeCmdSword(cStr& line, const cEdCommand& cmd)
{
    const cEdShot& shot = CmdShot(cmd);
    AppendCmdLineStart(line, cmd, cmd.m_sTime);
    AppendFormat(line, " %s 威%d", EntryName(Database.m_vSwordType, shot.SwordType()).GetStr(),
                 shot.m_nPower);
}

void DescribeCmdSummonBlock(cStr& line, const cEdCommand& cmd)
{
    const cEdShot& shot = CmdShot(cmd);
    AppendCmdLineStart(line, cmd, cmd.m_sTime);
    int mode = (uint8_t)shot.m_cBlockMode;
    // Putting and toggling both name the block concerned. Erasing needs no block and gets a fixed
    // text; another mode leaves the line at its time and kind name.
    if (mode == kSummonPut || mode == kSummonToggle)
        AppendNumberedName(line, shot.m_sSummon,
                           BlockEntryName((uint8_t)shot.m_cSummonPalette, shot.m_sSummon));
    else if (mode == kSummonErase)
        line += " ブロックを消す";
}

void DescribeCmdSummonChara(cStr& line, const cEdCommand& cmd)
{
    const cEdShot& shot = CmdShot(cmd);
    AppendCmdLineStart(line, cmd, cmd.m_sTime);
    AppendNumberedName(line, shot.m_sSummon,
                       CharaEntryName((uint8_t)shot.m_cSummonPalette, shot.m_sSummon));
}

void DescribeCmdSummonItem(cStr& line, const cEdCommand& cmd)
{
    const cEdShot& shot = CmdShot(cmd);
    AppendCmdLineStart(line, cmd, cmd.m_sTime);
    AppendNumberedName(line, shot.m_sSummon,
                       ItemEntryName((uint8_t)shot.m_cSummonPalette, shot.m_sSummon));
}

void DescribeCmdFlowOp(cStr& line, const cEdCommand& cmd)
{
    // This kind has no time of its own to show, so the time part is a fixed 0, or "P-0" when
    // parallel.
    AppendCmdLineStart(line, cmd, 0);
    // The sentence runs whose flow, which scope, what operation, so the parameters are read in the
    // order 3, 1, 0.
    AppendFormat(line, " %s の %s を %s", TableText(FlowOpWhoseTable, CmdParam(cmd, 3)).GetStr(),
                 TableText(FlowOpScopeTable, CmdParam(cmd, 1)).GetStr(),
                 TableText(FlowOpTable, CmdParam(cmd, 0)).GetStr());
    // Parameter 2 is shown only when the scope selects a flow by its ID.
    if (CmdParam(cmd, 1) == kScopeById)
        AppendFormat(line, " (ID:%s)", TableText(FlowIdTable, CmdParam(cmd, 2)).GetStr());
    const cCondList* conds = cmd.m_pCondList.Get();
    // The mark needs a condition list that is both present and enabled; a disabled list adds
    // nothing.
    if (conds && conds->m_bEnabled) line += "  ★条件あり★";
}
