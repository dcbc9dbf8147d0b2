// Descriptions of the commands that compute or switch values: "ステータスの操作",
// "ステータスの操作2" and "アレンジ" (kinds 22, 23 and 38).
#include "data/CommandOptionTables.h"
#include "data/EdCommand.h"
#include "data/StatusTables.h"
#include "editors/flow/CmdDescribe.h"
#include "editors/flow/CmdDescribeParts.h"

namespace {
// Parameters of a status command.
enum {
    kLeftKind = 0,       // 0 a status, 1 a variable
    kLeftVarScope = 1,   // 0 common, 1 stage
    kLeftVar = 2,        // variable number; a chara variable counts from 1
    kLeftOwner = 3,      // 0 to 4 a chara, 5 the system
    kLeftStatus = 4,
    kOperator = 5,       // CalcOpTable
    kRightKind = 6,      // 0 constant, 1 random range, 2 a status, 3 a variable
    kConstant = 7,
    kRandomLow = 8,
    kRandomHigh = 9,
    kRightVarScope = 10,
    kRightVar = 11,
    kRightOwner = 12,
    kRightStatus = 13,
    kPercent = 14
};

// Sources of the variable of an arrange command (ArrangeVarTable).
const int kArrangeCharaVar = 2;

bool IsCharaOwner(int owner)
{
    return owner >= 0 && owner < kSubjectSystem;
}

// "「NNN name」" of a common (scope 0) or stage (scope 1) variable; nothing for another scope.
void AppendVar(cStr& out, int scope, int index)
{
    if (scope == 0 || scope == 1) AppendNumberedName(out, index, VarName(scope, index));
}

// A status operand: " owner の status", " owner の 「chara variable」" or a system status;
// afterName follows a status name, afterVar a chara variable.
void AppendStatusOperand(cStr& out, int owner, int status, int var, const char* afterName,
                         const char* afterVar)
{
    const cStr& name = FindStatus(owner, status).m_strName;
    if (IsCharaOwner(owner) && status != kCharaStatusVar)
        AppendFormat(out, " %s の %s%s", TableText(SubjectSelfTable, owner).GetStr(),
                     name.GetStr(), afterName);
    else if (IsCharaOwner(owner))
        AppendFormat(out, " %s の 「%s」%s", TableText(SubjectSelfTable, owner).GetStr(),
                     CharaVarName(var).GetStr(), afterVar);
    else if (owner == kSubjectSystem)
        AppendFormat(out, " %s%s", name.GetStr(), afterName);
}

// The left side: " 自分 の HP を", " 自分 の 「1 キャラ変数-1」を", " スコア を" or a variable.
void AppendStatusLeft(cStr& out, const cEdCommand& cmd)
{
    if (CmdParam(cmd, kLeftKind) == 0) {
        AppendStatusOperand(out, CmdParam(cmd, kLeftOwner), CmdParam(cmd, kLeftStatus),
                            CmdParam(cmd, kLeftVar), " を", "を");
    } else if (CmdParam(cmd, kLeftKind) == 1) {
        int scope = CmdParam(cmd, kLeftVarScope);
        if (scope == 0 || scope == 1) {
            AppendVar(out, scope, CmdParam(cmd, kLeftVar));
            out += "を";
        }
    }
}

void AppendStatusRight(cStr& out, const cEdCommand& cmd)
{
    switch (CmdParam(cmd, kRightKind)) {
    case 0:
        AppendFormat(out, " %d", CmdParam(cmd, kConstant));
        break;
    case 1:
        AppendFormat(out, " %d～%d", CmdParam(cmd, kRandomLow), CmdParam(cmd, kRandomHigh));
        break;
    case 2:
        AppendStatusOperand(out, CmdParam(cmd, kRightOwner), CmdParam(cmd, kRightStatus),
                            CmdParam(cmd, kRightVar), "", "");
        break;
    case 3:
        AppendVar(out, CmdParam(cmd, kRightVarScope), CmdParam(cmd, kRightVar));
        break;
    default:
        break;
    }
}
}  // namespace

void DescribeCmdStatus(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
    AppendStatusLeft(line, cmd);
    AppendFormat(line, " %s", TableText(CalcOpTable, CmdParam(cmd, kOperator)).GetStr());
    AppendStatusRight(line, cmd);
    if (CmdParam(cmd, kPercent) != 0) line += "%";
}

void DescribeCmdStatus2(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
    int owner = CmdParam(cmd, 0);
    const FlagEntry& flag = FindStatusFlag(owner, CmdParam(cmd, 1));
    // The choice texts count from the flag's first value ("巨大化" from 1).
    const cStr& choice = flag.ChoiceText(CmdParam(cmd, 2));
    if (IsCharaOwner(owner))
        AppendFormat(line, " %s の %s を %s にする", TableText(SubjectSelfSysTable, owner).GetStr(),
                     flag.m_strName.GetStr(), choice.GetStr());
    else if (owner == kSubjectSystem)
        AppendFormat(line, " %s を %s にする", flag.m_strName.GetStr(), choice.GetStr());
}

void DescribeCmdArrange(cStr& line, const cEdCommand& cmd)
{
    AppendCmdLineStart(line, cmd, 0);
    int kind = CmdParam(cmd, 0);
    if (ArrangeParamCount(kind) == 0) {
        line += " ※不正です。設定を見直して下さい。";
        return;
    }
    AppendFormat(line, " 次の 「%s」 の %s %s", CmdKindName(kCmdSetChara, kind).GetStr(),
                 ArrangeParamName(kind, CmdParam(cmd, 1)).GetStr(),
                 TableText(CalcOpTable, CmdParam(cmd, 2)).GetStr());
    int source = CmdParam(cmd, 3);
    int var = CmdParam(cmd, 4);
    if (source == kArrangeCharaVar)
        AppendNumberedName(line, var, CharaVarName(var));
    else
        AppendVar(line, source, var);
}
