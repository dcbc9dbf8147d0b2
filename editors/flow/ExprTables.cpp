// The keyword tables of the code command's expressions and their lookups.
#include "editors/flow/ExprTables.h"

#include <cstring>

// Holds the keywords of the expressions and turns a piece of text into its position in a table.
// The positions are the values of eExprFunction and eExprOperator, so the entries cannot be
// reordered without changing those enums.
const char* const ExprFunctionNames[] = {"rand", ""};
const char* const ExprOperators[] = {"=", "+", "-", "*", "/", "%", ""};
// Runs parallel to ExprOperators, without its end entry: "*" at index 3 has 0 and is reduced
// before "+" at index 1, which has 1.
const int32_t ExprOperatorPriority[] = {2, 1, 1, 0, 0, 0};
const char* const ExprObjectNames[] = {"my", "tg", "tg1", "tg2", "tg3", "tg4", "pl", "sys", ""};
const char* const ExprVarPrefixes[] = {"C", "S", ""};
const char* const ExprMemberNames[] = {"v1",  "v2",  "v3",   "v4",    "v5",    "v6",
                                       "v7",  "v8",  "hp",   "sp",    "mhp",   "msp",
                                       "cid", "z",   "mark", "sight", "power", "imp",
                                       "def", "impd", "stop", "getsc", ""};
const char* const ExprSystemNames[] = {"time", "scrlx", "scrly", "score", "life", ""};

int FindExprName(const char* const* table, const char* text, size_t length)
{
    // Comparing the lengths first keeps "tg" from matching "tg1".
    for (int i = 0; table[i][0] != '\0'; i++)
        if (strlen(table[i]) == length && memcmp(table[i], text, length) == 0) return i;
    return -1;
}

int FindExprName(const char* const* table, const char* text)
{
    return FindExprName(table, text, strlen(text));
}

int FindExprPrefix(const char* const* table, char c)
{
    for (int i = 0; table[i][0] != '\0'; i++)
        if (table[i][0] == c) return i;
    return -1;
}
