// Descriptions of the stage, game and chara commands of kinds 17 to 26 (status commands
// apart) and of the item's flow change.
#include "data/CommandOptionTables.h"
#include "data/EdCommand.h"
#include "editors/flow/CmdDescribe.h"
#include "editors/flow/CmdDescribeParts.h"

namespace {
// Warp modes: 0 to 4 a direction and distance (from self or a target), 5 a target point.
const int kWarpLastByDirection = 4;
// A mode above this one gets neither direction nor target in its line, only the mode's name.
const int kWarpToPoint = 5;
}  // namespace

void DescribeCmdStageClear(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
}

// The waiting time is parameter 0 here, not the command's m_sTime.
void DescribeCmdGameWait(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, CmdParam(cmd, 0));
}

void DescribeCmdMessage(cStr& line, const cEdCommand& cmd)
{
    // Parameter 15 turns the command into an erase. The line then starts with a fixed "P-0" and
    // ends with the erase label; the show times in parameters 6 and 7 and the text are left out.
    bool erase = CmdParam(cmd, 15) != 0;
    if (erase)
        line += "P-0";
    else
        AppendShowTime(line, cmd, CmdParam(cmd, 6), CmdParam(cmd, 7));
    AppendCmdHead(line, cmd);
    if (erase)
        line += " メッセージの消去";
    else
        AppendFormat(line, " %s", cmd.m_strText.GetStr());
}

void DescribeCmdWarp(cStr& line, const cEdCommand& cmd)
{
    const cEdMove& move = CmdMove(cmd);
    AppendCmdLineStart(line, cmd, 0);
    // Read as unsigned, so a stored byte of -1 becomes 255 and matches neither branch below; as a
    // signed value it would pass the "up to 4" test and print a direction.
    int mode = (uint8_t)move.m_cDirMode;
    AppendFormat(line, " %s", TableText(WarpDirModeTable, mode).GetStr());
    // Mode 2 with distance 64 ends in the direction and "距64"; mode 5 with target 10, 20 ends in
    // the target type and "(10,20)".
    if (mode <= kWarpLastByDirection)
        AppendFormat(line, " %s 距%d", TableText(DirectionTable, (uint8_t)move.m_cDir).GetStr(),
                     move.m_sDistance);
    else if (mode == kWarpToPoint)
        AppendFormat(line, " %s (%d,%d)",
                     TableText(WarpTargetTypeTable, (uint8_t)move.m_cTargetType).GetStr(),
                     move.m_sTargetX, move.m_sTargetY);
}

// Parameter 0 chooses the target number that is set, parameter 1 whom it is set to.
void DescribeCmdTarget(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
    AppendFormat(line, " %s を %s にする", TableText(TargetNoTable, CmdParam(cmd, 0)).GetStr(),
                 TableText(TargetWhoTable, CmdParam(cmd, 1)).GetStr());
}

void DescribeCmdVanish(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
    // Values 0 and 1 also print the range from parameter 2, then the group from parameter 1; for
    // other values those two parameters are ignored.
    int what = CmdParam(cmd, 0);
    const cStr& whatText = TableText(VanishWhatTable, what);
    // Only charas and shots as a whole have a range and a group.
    if (what == 0 || what == 1)
        AppendFormat(line, " %s %s 対象勢力%d", whatText.GetStr(),
                     TableText(VanishRangeTable, CmdParam(cmd, 2)).GetStr(), CmdParam(cmd, 1));
    else
        AppendFormat(line, " %s", whatText.GetStr());
}

void DescribeCmdGetItem(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, cmd.m_sTime);
    // Parameter 0 is needed to find the name, because the index in parameter 1 only has a meaning
    // together with it. The index itself is printed beside the name.
    int index = CmdParam(cmd, 1);
    AppendNumberedName(line, index, ItemEntryName(CmdParam(cmd, 0), index));
}

// The line stops after the kind name: none of the graphic's settings is listed.
void DescribeCmdGraphic(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
}

void DescribeCmdFlowChange(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
}
