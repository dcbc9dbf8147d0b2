// Reading the fixed choice tables: arrays of strings ended by an empty string, indexed by
// stored values that come from files and so are checked before use.
#pragma once
#include "base/Str.h"

// The number of choices of a table: the strings before its empty end string.
int CountChoices(const cStr* table);
// The text of a stored value, first being the value of the first choice; an empty text
// when the value names no choice, so a damaged value never indexes past the table.
const cStr& ChoiceText(const cStr* table, int value, int first = 0);
