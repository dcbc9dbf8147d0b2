// The expression checker of the code command: it tokenises and evaluates a whole line with
// every variable, member and system value standing for one scratch integer, so what it finds
// are errors of form and divisions by a zero constant. Every error is shown at once through
// ErrorBox; one check can show several, one for each level of parentheses it meets them at.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What one evaluation did, for callers that look closer than pass or fail.
struct cExprTrace {
    std::vector<std::string> m_vFlatLines;  // each line the flat evaluation was given, in order
    std::vector<int32_t> m_vStores;         // each value "=" wrote, clamped, in order
};

// 1 after any error the checker reported; cleared by CheckExpression.
extern int32_t ExprErrorFlag;

// The value every variable, member and system value holds during a check: an odd prime inside
// every operand range, so that dividing by a variable, or by a simple sum, difference,
// multiple or remainder of one, is no false division by zero.
const int32_t kExprScratchStart = 999983;

// What the code page calls on OK: 1 when the whole line evaluates without a reported error,
// 0 after the error boxes have been shown. An empty line or a line of blanks passes.
int CheckExpression(const char* text, cExprTrace* trace = nullptr);
// Resolves parentheses and function calls, then evaluates the flat rest. After an error of
// its own it returns 0 at once; an error inside a group or an argument stands as 0 there and
// the evaluation goes on. Nesting of any depth and lines of any length are handled without
// recursion and in time linear in the length.
int32_t EvalExpression(const char* text, cExprTrace* trace = nullptr);
// Evaluates a line without parentheses; 0 after an error, and for a line without tokens.
// How a reduction replaces its three tokens follows the code command's compatibility flag
// of SystemData.
int32_t EvalFlatExpression(const char* text, cExprTrace* trace = nullptr);
int32_t EvalFlatExpression(const char* text, size_t length, cExprTrace* trace);

// Shows one error of the checker with ErrorBox and sets ExprErrorFlag; returns 0.
int ReportExprError(const char* format, ...) __attribute__((format(printf, 1, 2)));
