// The code checker's outer level: groups and function calls are evaluated and their values
// put in their place, then the flat rest is evaluated. Groups nest without recursion: each
// level of parentheses is a frame on a stack of its own, so no line can exhaust the stack.
#include "editors/flow/ExprCheck.h"

#include <cstdarg>
#include <cstring>

#include "base/MessageBoxes.h"
#include "base/Numeric.h"
#include "base/Str.h"
#include "editors/flow/ExprTables.h"

int32_t ExprErrorFlag = 0;

int ReportExprError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    cStr text = FormatStrV(format, args);
    va_end(args);
    ExprErrorFlag = 1;
    ErrorBoxText(text.GetStr());
    return 0;
}

int CheckExpression(const char* text, cExprTrace* trace)
{
    ExprErrorFlag = 0;
    EvalExpression(text, trace);
    return ExprErrorFlag == 0;
}

namespace {

// The partner ")" of every "(" of the text, -1 for one without. A ")" closes the nearest
// open "(" before it, which is the ")" a scan with a depth counter from that "(" finds.
std::vector<int> MatchParentheses(const char* text, int length)
{
    std::vector<int> partner((size_t)length, -1);
    std::vector<int> open;
    for (int i = 0; i < length; i++) {
        if (text[i] == '(') {
            open.push_back(i);
        } else if (text[i] == ')' && !open.empty()) {
            partner[(size_t)open.back()] = i;
            open.pop_back();
        }
    }
    return partner;
}

// One level of evaluation: the text m_nPos..m_nEnd of the line, and the line rebuilt so far
// with the values of its groups and calls in their places.
struct cExprFrame {
    cExprFrame(int begin, int end) : m_nPos(begin), m_nEnd(end) {}

    int m_nPos;
    int m_nEnd;
    std::string m_strLine;  // the rebuilt line up to the scan position
    size_t m_nWordStart = 0;  // where the word being scanned starts in m_strLine
    // What the value of the frame above is for: a group, or an argument of the call.
    enum { kWaitNone, kWaitGroup, kWaitArgument } m_nWait = kWaitNone;
    int m_nResume = 0;  // where the scan goes on once that value is in
    // The call whose arguments are being read; -1 while the frame scans its line.
    int m_nFunc = -1;
    bool m_bListEnded = false;
    std::vector<int32_t> m_vArgs;
};

class cExprEval {
public:
    cExprEval(const char* text, cExprTrace* trace)
        : m_lpText(text), m_nLength((int)strlen(text)), m_lpTrace(trace),
          m_vPartner(MatchParentheses(text, m_nLength))
    {
    }
    int32_t Run();

private:
    // Scans a frame until it needs the value of a child frame (true, with the child's text
    // in childBegin..childEnd) or has its own value (false).
    bool Scan(cExprFrame& f, int& childBegin, int& childEnd, int32_t& value);
    enum eArgs { kArgsChild, kArgsEnded, kArgsError };
    eArgs ReadArguments(cExprFrame& f, int& childBegin, int& childEnd);
    bool FinishCall(cExprFrame& f);
    void TakeChildValue(cExprFrame& f, int32_t value);
    // The partner of the "(" at i inside the frame, -1 when there is none.
    int Partner(const cExprFrame& f, int i) const
    {
        int p = m_vPartner[(size_t)i];
        return p < f.m_nEnd ? p : -1;
    }

    const char* m_lpText;
    int m_nLength;
    cExprTrace* m_lpTrace;
    std::vector<int> m_vPartner;
};

int32_t cExprEval::Run()
{
    std::vector<cExprFrame> frames;
    frames.emplace_back(0, m_nLength);
    for (;;) {
        int childBegin = 0, childEnd = 0;
        int32_t value = 0;
        if (Scan(frames.back(), childBegin, childEnd, value)) {
            frames.emplace_back(childBegin, childEnd);
            continue;
        }
        frames.pop_back();
        if (frames.empty()) return value;
        TakeChildValue(frames.back(), value);
    }
}

void cExprEval::TakeChildValue(cExprFrame& f, int32_t value)
{
    if (f.m_nWait == cExprFrame::kWaitGroup) {
        // The group's text gives way to its value, where the next word scan goes on.
        f.m_strLine.resize(f.m_nWordStart);
        f.m_strLine += std::to_string(value);
    } else {
        f.m_vArgs.push_back(value);
    }
    f.m_nPos = f.m_nResume;
    f.m_nWait = cExprFrame::kWaitNone;
}

bool cExprEval::Scan(cExprFrame& f, int& childBegin, int& childEnd, int32_t& value)
{
    // An error of the frame's own ends it with the value 0.
    value = 0;
    for (;;) {
        if (f.m_nFunc >= 0) {
            eArgs args = ReadArguments(f, childBegin, childEnd);
            if (args == kArgsChild) return true;
            if (args == kArgsError || !FinishCall(f)) return false;
        }
        if (f.m_nPos >= f.m_nEnd) break;
        int i = f.m_nPos;
        char c = m_lpText[i];
        if (c == ' ') {
            f.m_strLine += c;
            f.m_nWordStart = f.m_strLine.size();
            f.m_nPos++;
            continue;
        }
        if (c != '(') {
            f.m_strLine += c;
            f.m_nPos++;
            continue;
        }
        int partner = Partner(f, i);
        if (partner < 0) return ReportExprError("\")\"が見つかりません！");
        if (f.m_strLine.size() == f.m_nWordStart) {
            // A "(" that opens a word opens a group.
            f.m_nWait = cExprFrame::kWaitGroup;
            f.m_nResume = partner + 1;
            childBegin = i + 1;
            childEnd = partner;
            return true;
        }
        // A function call is a name glued to its "(": the whole word before it. Once a "("
        // stays in a word, no later "(" of it can follow a function name.
        const char* name = f.m_strLine.data() + f.m_nWordStart;
        int func = FindExprName(ExprFunctionNames, name, f.m_strLine.size() - f.m_nWordStart);
        if (func < 0) {
            // Not a call: the word stays as it is and fails later as a constant, unless it
            // is a variable.
            f.m_strLine += c;
            f.m_nPos++;
            continue;
        }
        f.m_nFunc = func;
        f.m_bListEnded = false;
        f.m_vArgs.clear();
        f.m_nPos = i + 1;
    }
    value = EvalFlatExpression(f.m_strLine.data(), f.m_strLine.size(), m_lpTrace);
    return false;
}

// Reads the arguments of the call from f.m_nPos: each non-empty one is handed to a child
// frame; an empty one is skipped, so "rand()" has no values.
cExprEval::eArgs cExprEval::ReadArguments(cExprFrame& f, int& childBegin, int& childEnd)
{
    while (!f.m_bListEnded) {
        int begin = f.m_nPos;
        int k = begin;
        // A "," or ")" inside parentheses of the argument belongs to it.
        while (k < f.m_nEnd && m_lpText[k] != ',' && m_lpText[k] != ')') {
            if (m_lpText[k] == '(') {
                int partner = Partner(f, k);
                k = partner < 0 ? f.m_nEnd : partner + 1;
            } else {
                k++;
            }
        }
        if (k >= f.m_nEnd) {
            ReportExprError("関数 %s で\")\"が見つかりません！", ExprFunctionNames[f.m_nFunc]);
            f.m_nFunc = -1;
            return kArgsError;
        }
        f.m_bListEnded = m_lpText[k] == ')';
        f.m_nPos = k + 1;
        if (k > begin) {
            f.m_nWait = cExprFrame::kWaitArgument;
            f.m_nResume = k + 1;
            childBegin = begin;
            childEnd = k;
            return kArgsChild;
        }
    }
    return kArgsEnded;
}

// Puts the value of the call whose list has ended in place of the call; false on an error.
bool cExprEval::FinishCall(cExprFrame& f)
{
    const char* name = ExprFunctionNames[f.m_nFunc];
    f.m_nFunc = -1;
    if (f.m_vArgs.size() != 2) {
        ReportExprError("関数 %s の引数が不正です！", name);
        return false;
    }
    int32_t a = f.m_vArgs[0], b = f.m_vArgs[1];
    int32_t value = RandomRange(a < b ? a : b, a < b ? b : a);
    f.m_strLine.resize(f.m_nWordStart);
    f.m_strLine += std::to_string(value);
    return true;
}

}  // namespace

int32_t EvalExpression(const char* text, cExprTrace* trace)
{
    if (!text) text = "";
    return cExprEval(text, trace).Run();
}
