// Descriptions of the wait, movement, turn and jump commands (kinds 1 to 10).
#include "data/CommandOptionTables.h"
#include "data/EdCommand.h"
#include "editors/flow/CmdDescribe.h"
#include "editors/flow/CmdDescribeParts.h"

namespace {
// Values of the time mode of a move (SpeedModeTable) and of a circle (CircleSpeedModeTable).
const int kTimeAndSpeed = 0;
// The same number 1 means "by speed" for a circle (kCircleBySpeed), so these values must not be
// used on a circle's mode or the other way round.
const int kTimeAndDistance = 1;
const int kSpeedAndDistance = 2;
const int kCircleByTime = 0;
const int kCircleBySpeed = 1;
// The only unit that gets a suffix: a distance in any other unit is printed as a bare number.
const int kUnitDots = 1;

int TimeMode(const cEdMove& move)
{
    // Read as unsigned, so a damaged byte such as -1 becomes 255 and matches no mode.
    return (uint8_t)move.m_cSpeedMode;
}

// The time of a move: computed from speed and distance when the move gives those two.
void AppendMoveTime(cStr& out, const cEdCommand& cmd)
{
    // With speed and distance given, m_sTime is not used. The format leaves a question mark after
    // the result, so a calculated 12.5 reads "12.5?" and can be told from an entered time.
    const cEdMove& move = CmdMove(cmd);
    if (TimeMode(move) == kSpeedAndDistance)
        AppendCmdTimeText(out, cmd, "%0.1lf?",
                          CalcMoveTime(move.m_sSpeed, move.m_sDistance,
                                       (uint8_t)move.m_cDistanceUnit));
    else
        AppendCmdTime(out, cmd, cmd.m_sTime);
}

// Prints just the two values the mode is defined by. Time 10 and distance 64 in dots give " 時10
// 距64dot"; the speed, which that mode does not use, is left out. An unknown mode adds nothing.
void AppendMoveTail(cStr& out, const cEdCommand& cmd)
{
    const cEdMove& move = CmdMove(cmd);
    const char* unit = (uint8_t)move.m_cDistanceUnit == kUnitDots ? "dot" : "";
    switch (TimeMode(move)) {
    case kTimeAndSpeed:
        AppendFormat(out, " 時%d 速%d", cmd.m_sTime, move.m_sSpeed);
        break;
    case kTimeAndDistance:
        AppendFormat(out, " 時%d 距%d%s", cmd.m_sTime, move.m_sDistance, unit);
        break;
    case kSpeedAndDistance:
        AppendFormat(out, " 速%d 距%d%s", move.m_sSpeed, move.m_sDistance, unit);
        break;
    default:
        break;
    }
}

// " 前45": the direction, then the angle when it is not 0.
void AppendDirection(cStr& out, int dir, int angle)
{
    AppendFormat(out, " %s", TableText(DirectionTable, dir).GetStr());
    // No blank goes between them, so the angle reads as part of the direction; a negative angle
    // brings its own sign, as in "前-45".
    if (angle != 0) AppendFormat(out, "%d", angle);
}

// The start of every move line: time, kind name and separator.
void AppendMoveHead(cStr& out, const cEdCommand& cmd)
{
    AppendMoveTime(out, cmd);
    AppendCmdHead(out, cmd);
}

// Charge and homing moves share this line: time, kind name, target number, then the two values of
// the mode.
void DescribeTargetMove(cStr& line, const cEdCommand& cmd)
{
    AppendMoveHead(line, cmd);
    AppendFormat(line, " %s", TableText(TargetNoTable, (uint8_t)CmdMove(cmd).m_cTargetNo).GetStr());
    AppendMoveTail(line, cmd);
}
}  // namespace

void DescribeCmdWait(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, cmd.m_sTime);
}

void DescribeCmdMoveStraight(cStr& line, const cEdCommand& cmd)
{
    const cEdMove& move = CmdMove(cmd);
    AppendMoveHead(line, cmd);
    // Mode 0 moves in a direction, mode 1 towards a point; any other mode prints neither and goes
    // straight on to the tail.
    if (move.m_cDirMode == 0) {
        AppendDirection(line, (uint8_t)move.m_cDir, move.m_sAngle);
    } else if (move.m_cDirMode == 1) {
        // An axis that is not used shows "-" in place of its stored coordinate, so a target of X
        // 120 alone reads "目標(120,-)" and a leftover Y is not mistaken for a setting.
        if (move.m_bUseTargetX && move.m_bUseTargetY)
            AppendFormat(line, " 目標(%d,%d)", move.m_sTargetX, move.m_sTargetY);
        else if (move.m_bUseTargetX)
            AppendFormat(line, " 目標(%d,-)", move.m_sTargetX);
        else if (move.m_bUseTargetY)
            AppendFormat(line, " 目標(-,%d)", move.m_sTargetY);
        else
            line += " 目標(-,-)";
    }
    AppendMoveTail(line, cmd);
}

void DescribeCmdMoveGroundTurn(cStr& line, const cEdCommand& cmd)
{
    // No direction is printed for this kind, only the head and the two values of the mode.
    AppendMoveHead(line, cmd);
    AppendMoveTail(line, cmd);
}

void DescribeCmdMoveCircle(cStr& line, const cEdCommand& cmd)
{
    // AppendMoveTime and AppendMoveTail do not fit here: a circle has its own mode numbers and
    // keeps angles in the distance and speed fields.
    const cEdMove& move = CmdMove(cmd);
    // Speed is the angle step per frame, distance the end angle.
    if (TimeMode(move) == kCircleBySpeed)
        AppendCmdTimeText(line, cmd, "%0.1lf?",
                          CalcMoveTime2(move.m_sDistance, move.m_sAngle, move.m_sSpeed));
    else
        AppendCmdTime(line, cmd, cmd.m_sTime);
    AppendCmdHead(line, cmd);
    // Only the value the mode is given by is printed; a mode other than these two shows just the
    // angles.
    if (TimeMode(move) == kCircleByTime) AppendFormat(line, " 時%d", cmd.m_sTime);
    if (TimeMode(move) == kCircleBySpeed) AppendFormat(line, " 速%d", move.m_sSpeed);
    // Start angle first, then the end angle from m_sDistance: 0 and 90 read "角0～90".
    AppendFormat(line, " 角%d～%d", move.m_sAngle, move.m_sDistance);
}

void DescribeCmdMoveCharge(cStr& line, const cEdCommand& cmd)
{
    DescribeTargetMove(line, cmd);
}

void DescribeCmdMoveHoming(cStr& line, const cEdCommand& cmd)
{
    DescribeTargetMove(line, cmd);
}

void DescribeCmdMoveAvoidOffscreen(cStr& line, const cEdCommand& cmd)
{
    const cEdMove& move = CmdMove(cmd);
    AppendMoveHead(line, cmd);
    // Here a target prints both coordinates without looking at the use flags, unlike the straight
    // move.
    if (move.m_cDirMode == 0)
        AppendDirection(line, (uint8_t)move.m_cDir, move.m_sAngle);
    else if (move.m_cDirMode == 1)
        AppendFormat(line, " 目標(%d,%d)", move.m_sTargetX, move.m_sTargetY);
    AppendMoveTail(line, cmd);
}

void DescribeCmdMoveDisable(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, cmd.m_sTime);
}

void DescribeCmdTurn(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, cmd.m_sTime);
    // The time stands only at the start of the line; parameter 0 gives the way of turning.
    AppendFormat(line, " %s", TableText(TurnTable, CmdParam(cmd, 0)).GetStr());
}

void DescribeCmdJump(cStr& line, const cEdCommand& cmd)
{
    // The time of a jump depends on the game: it reads "?".
    AppendCmdTimeText(line, cmd, "?");
    AppendCmdHead(line, cmd);
    // Types 0 and 1 have one height, parameter 2. Type 2 has a span from parameter 4 to parameter
    // 2, so 20 and 80 read "高さ20～80". Other types end after the kind name.
    int type = CmdParam(cmd, 0);
    if (type == 0 || type == 1)
        AppendFormat(line, " 高さ%d", CmdParam(cmd, 2));
    else if (type == 2)
        AppendFormat(line, " 高さ%d～%d", CmdParam(cmd, 4), CmdParam(cmd, 2));
}
