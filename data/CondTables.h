// Choice tables of the conditions: the kind names and the words of the distance condition
// and of the combination rule. A stored value is the index of its string.
#pragma once
#include "base/Str.h"
#include "data/ChoiceTable.h"

// Condition kinds (m_cKind of cEdCond).
enum eCondKind {
    kCondNone = 0,
    kCondCommonVar = 1,
    kCondStageVar = 2,
    kCondCharaVar = 3,
    kCondStatus = 4,
    kCondStatus2 = 5,
    kCondStatus3 = 6,
    kCondDistance = 7
};
const int kCondKindCount = 8;

// Entry 0 is empty and the table has no end string: read it through CondKindName.
extern const cStr CondKindTable[kCondKindCount];
// The kind's name; empty for kind 0 and for a kind outside the table.
const cStr& CondKindName(int kind);

extern const cStr CondRuleTable[3];
extern const cStr CondDistObjectTable[6];
extern const cStr CondDistDirTable[8];
extern const cStr CondDistCompareTable[3];
extern const cStr CondDistShowTable[4];
extern const cStr CondDistColorTable[9];
