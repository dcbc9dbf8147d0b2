// The line texts of the chara flow page's key condition and command lists.
#pragma once
#include "base/Str.h"
#include "data/EdCommand.h"
#include "data/EdKeyCond.h"

// "1～∞ ： " or "%s%d～%d ： " (the line's present text, the shortest and the longest press
// time), then the name of every pressed key, each followed by a blank, joined by the judge
// type's separator ("+", "･", "/") and a blank: "1～30 ： Z ･ C ". A judge type outside its
// table joins with "?"; released keys are not listed.
void KeyCondToText(cStr* out, int index, const cEdKeyCond* key);
// The description of a chara-flow command (CharaCmdToText); empty for a kind outside the
// table.
void FlowCmdToText(cStr* out, int index, const cEdCommand* cmd);

// The key names of the lines, in the order of the key states.
extern const char* const KeyLineNames[kKeyStateCount];
