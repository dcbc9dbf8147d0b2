// The line of a condition in every condition list, and the checked reads it is made of: a
// stored number outside its table or list (a damaged or foreign file) shows "?" and never
// indexes past the end.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "data/EdCond.h"
#include "data/EdVarName.h"

// The text function of the condition lists (output, index, condition); the index is not
// used. Target names follow the open data window's owner (CurCondOwner).
void CondToText(cStr* out, int index, const cEdCond* cond);

// The sides of a status condition: the left is a status or a variable, the right a
// constant, a random range, a status or a variable.
enum eCondSide {
    CondLeftStatus = 0,
    CondLeftVar = 1,
    CondRightConst = 0,
    CondRightRandom = 1,
    CondRightStatus = 2,
    CondRightVar = 3
};

// What a line shows for a number outside its table.
extern const char* const kUnknownText;  // "?"

// Entry value - first of a choice table ended by an empty string, or "?".
const char* CondChoice(const cStr* table, int value, int first = 0);
// The name of variable index (1 and up) of a list of variable names, or "?".
const char* VarNameText(const cVec<cEdVarName>& names, int index);
