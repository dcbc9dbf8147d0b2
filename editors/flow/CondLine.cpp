// The condition line: the kind's name, then the kind's own part.
#include "editors/flow/CondLine.h"

#include "data/CommandOptionTables.h"
#include "data/CondTables.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "data/StatusTables.h"
#include "editors/flow/CondEditContext.h"
#include "editors/flow/VarRename.h"
#include "ui/Digits.h"

// Turns one stored condition into the line of text that a condition list shows. CondToText writes
// the kind's name and branches on the kind: two status kinds go to AppendStatusCond and
// AppendStateCond, the others are built in place. Table and list lookups give "?" for a number
// they cannot resolve, so a bad record still yields a line. Target names are fetched again for
// each line that needs them, so the same condition can read differently once the owner of the open
// window changes.
const char* const kUnknownText = "?";

namespace {
const char* Known(const cStr& text)
{
    return text.empty() ? kUnknownText : text.GetStr();
}

// The target names of the open window with "システム", read by stored target number.
class cTargetNames {
public:
    cTargetNames() { MakeTargetNameList(m_vNames, 1); }
    const char* operator[](int target) const
    {
        // With no data window open the list is empty, so every target reads "?".
        if (target < 0 || target >= m_vNames.Size()) return kUnknownText;
        return m_vNames[(size_t)target].GetStr();
    }

private:
    cVec<cStr> m_vNames;
};

// NNN: the variable number with at least three digits, zero-filled.
cStr VarNumber(int index)
{
    cStr number;
    FormatDigits(number, index, 3, 1, 0);
    return number;
}

// "「NNN name」" of a common or stage variable.
void AppendVar(cStr& out, const char* format, int scope, int index)
{
    const cVec<cEdVarName>* names = VarNames(scope);
    // A scope without a list of names still shows the variable's number, with "?" as the name.
    const char* name = names ? VarNameText(*names, index) : kUnknownText;
    // The format must hold two %s, number first and name second. The temporary number string lives
    // until the end of this statement, so its pointer is valid during the call.
    out += FormatStr(format, VarNumber(index).GetStr(), name);
}

const char* CharaVarName(int index)
{
    // The stored numbers start at kCharaVarFirst, which is table entry 0.
    return CondChoice(CharaVarNameTable, index, kCharaVarFirst);
}

const char* StatusName(int target, int param)
{
    return Known(FindStatus(target, param).m_strName);
}

// A status of a chara or of the system, as the left side ("が" after it) or the right side.
void AppendStatus(cStr& out, const cTargetNames& targets, int target, int param, int index,
                  const char* tail)
{
    // Targets below kSubjectSystem are charas and are named before the status; the system's status
    // stands alone. A target outside both adds nothing, not even the tail.
    if (target >= 0 && target < kSubjectSystem) {
        if (param == kCharaStatusVar)
            out += FormatStr(" %s の 「%s」%s", targets[target], CharaVarName(index), tail);
        else
            out += FormatStr(" %s の %s%s", targets[target], StatusName(target, param), tail);
    } else if (target == kSubjectSystem) {
        out += FormatStr(" %s%s", StatusName(target, param), tail);
    }
}

void AppendStatusCond(cStr& out, const cEdCond& cond)
{
    cTargetNames targets;
    out += " ：";
    if (cond.m_cLeftType == CondLeftStatus)
        AppendStatus(out, targets, cond.m_cSubject, cond.m_cItem, cond.m_sVar, " が");
    else if (cond.m_cLeftType == CondLeftVar)
        AppendVar(out, " 「%s %s」が", cond.m_cVarType, cond.m_sVar);
    // A right type outside the four cases adds no value, but the comparison below is still
    // written.
    switch (cond.m_cRightType) {
    case CondRightConst:
        out += FormatStr(" %d", cond.m_nValue);
        break;
    case CondRightRandom:
        out += FormatStr(" %d～%d", cond.m_nRandMin, cond.m_nRandMax);
        break;
    case CondRightStatus:
        AppendStatus(out, targets, cond.m_cRightSubject, cond.m_cRightItem, cond.m_sRightVar, "");
        break;
    case CondRightVar:
        AppendVar(out, " 「%s %s」", cond.m_cRightVarType, cond.m_sRightVar);
        break;
    }
    // The sign follows the right side whatever its type: a constant 50 with the flag set gives "
    // 50%", then the comparison.
    if (cond.m_bPercent) out += "%";
    out += FormatStr(" %s", CondChoice(CompareTable, cond.m_cCompare));
}

void AppendStateCond(cStr& out, const cEdCond& cond)
{
    cTargetNames targets;
    out += " ：";
    // The row gives both the name of the flag and the texts of its choices, so m_sVar is a choice
    // number here, not a variable.
    const FlagEntry& row = FindStatusFlag(cond.m_cSubject, cond.m_cItem);
    if (cond.m_cSubject >= 0 && cond.m_cSubject < kSubjectSystem)
        out += FormatStr(" %s の %s が %s", targets[cond.m_cSubject], Known(row.m_strName),
                         Known(row.ChoiceText(cond.m_sVar)));
    else if (cond.m_cSubject == kSubjectSystem)
        out += FormatStr(" %s が %s", Known(row.m_strName), Known(row.ChoiceText(cond.m_sVar)));
    out += FormatStr(" %s", CondChoice(CompareTable, cond.m_cCompare));
}
}  // namespace

const char* CondChoice(const cStr* table, int value, int first)
{
    return Known(ChoiceText(table, value, first));
}

const char* VarNameText(const cVec<cEdVarName>& names, int index)
{
    // Entry 0 is no variable: the lists offer 1 and up.
    if (index < 1 || index >= names.Size()) return kUnknownText;
    // A variable in range but without a name gives its own empty text, not "?".
    return names[(size_t)index].m_strName.GetStr();
}

void CondToText(cStr* out, int, const cEdCond* cond)
{
    // Cleared before the checks, so a null condition or the none kind leaves an empty line.
    out->clear();
    if (!cond || cond->m_cKind == kCondNone) return;
    // Checked before the kind is used to look up its name; such a line is "?" alone.
    if (cond->m_cKind < 0 || cond->m_cKind >= kCondKindCount) {
        *out = kUnknownText;
        return;
    }
    cStr& line = *out;
    line = CondKindName(cond->m_cKind);
    const char* compare = CondChoice(CompareTable, cond->m_cCompare);
    switch (cond->m_cKind) {
    case kCondCommonVar:
    case kCondStageVar:
        // Scope 0 is common, 1 stage. Common variable 5 named "A" with value 10 gives " ： 「005 A」"
        // here, and the next statement adds " が 10 " and the comparison.
        AppendVar(line, " ： 「%s %s」", cond->m_cKind == kCondCommonVar ? 0 : 1, cond->m_sVar);
        line += FormatStr(" が %d %s", cond->m_nValue, compare);
        break;
    case kCondCharaVar:
        line += FormatStr(" ： キャラ変数 「%s」が %d %s", CharaVarName(cond->m_sVar),
                          cond->m_nValue, compare);
        break;
    case kCondStatus:
        AppendStatusCond(line, *cond);
        break;
    case kCondStatus2:
        AppendStateCond(line, *cond);
        break;
    case kCondStatus3: {
        cTargetNames targets;
        line += FormatStr(" ： %s が %s %s", targets[cond->m_cSubject],
                          CondChoice(CharaStateTable, cond->m_cItem),
                          CondChoice(IfTable, cond->m_cCompare));
        break;
    }
    // The subject is read from this kind's own object table, not the target names, so the line
    // does not depend on the open window's owner.
    case kCondDistance:
        line += FormatStr(" ： %s が %s %d %s", CondChoice(CondDistObjectTable, cond->m_cSubject),
                          CondChoice(CondDistDirTable, cond->m_cDistDir), cond->m_nValue,
                          CondChoice(CondDistCompareTable, cond->m_cCompare));
        break;
    }
}
