// The keyword tables of the code command's expressions. Each table ends with an empty string;
// a lookup walks it from the first entry and takes the first exact, case-sensitive match.
#pragma once
#include <cstdint>

extern const char* const ExprFunctionNames[];
extern const char* const ExprOperators[];
extern const int32_t ExprOperatorPriority[];  // one per operator: 0 first, 2 ("=") last
extern const char* const ExprObjectNames[];
extern const char* const ExprVarPrefixes[];   // only the first character of each counts
extern const char* const ExprMemberNames[];
extern const char* const ExprSystemNames[];

enum eExprFunction { kExprFuncRand = 0 };
enum eExprOperator {
    kExprOpAssign = 0,
    kExprOpAdd = 1,
    kExprOpSub = 2,
    kExprOpMul = 3,
    kExprOpDiv = 4,
    kExprOpMod = 5
};
// The reduction passes run from priority 0 to this one.
const int32_t kExprLastPriority = 2;

// The index of the entry equal to the text (length bytes of it), -1 when there is none.
int FindExprName(const char* const* table, const char* text, size_t length);
int FindExprName(const char* const* table, const char* text);
// The index of the prefix entry whose first character is c, -1 when there is none.
int FindExprPrefix(const char* const* table, char c);
