// The flat evaluation of the code checker: a line without parentheses is tokenised into
// operands, then reduced in three passes of operator priority, leftmost operator first.
#include <cstring>
#include <string>
#include <vector>

#include "data/EdSystem.h"
#include "editors/flow/ExprCheck.h"
#include "editors/flow/ExprOperand.h"
#include "editors/flow/ExprTables.h"

namespace {

// A decimal constant: digits, the first of which may be a sign; false for anything else. Any
// count of digits is a constant: a value beyond 32 bits is held at the nearest 32-bit one.
bool ParseConstant(const char* text, size_t length, int32_t& value)
{
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == length) return false;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    for (; i < length; i++) {
        if (text[i] < '0' || text[i] > '9') return false;
        // Held at the limit before the accumulator itself could overflow.
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) magnitude = limit;
    }
    value = (int32_t)(negative ? -magnitude : magnitude);
    return true;
}

// 32-bit results wrap as the game's integers do; computing in 64 bits keeps every case,
// the most negative value divided by -1 included, free of overflow traps.
int32_t Wrap(int64_t value)
{
    return (int32_t)(uint32_t)(uint64_t)value;
}

class cFlatEval {
public:
    cFlatEval(const char* text, size_t length, cExprTrace* trace)
        : m_lpText(text), m_nLength(length), m_lpTrace(trace)
    {
    }
    int32_t Run();

private:
    bool Tokenise();
    bool Classify(size_t begin, size_t end);
    bool Reduce(int32_t priority);
    int ReportMisuse(const cExprOperand& op);

    const char* m_lpText;
    size_t m_nLength;
    cExprTrace* m_lpTrace;
    // What every variable, member and system value of this line refers to.
    int32_t m_nScratch = kExprScratchStart;
    std::vector<cExprOperand> m_vOperands;
    int32_t m_nResult = 0;
};

int32_t cFlatEval::Run()
{
    if (m_lpTrace) m_lpTrace->m_vFlatLines.push_back(std::string(m_lpText, m_nLength));
    if (!Tokenise()) return 0;
    for (int32_t priority = 0; priority <= kExprLastPriority; priority++)
        if (!Reduce(priority)) return 0;
    return m_nResult;
}

bool cFlatEval::Tokenise()
{
    size_t begin = 0;
    bool holds = false;  // the token buffer, m_lpText[begin, i), holds characters
    for (size_t i = 0; i <= m_nLength; i++) {
        char c = i < m_nLength ? m_lpText[i] : '\0';
        if (c == ' ' || c == '\0') {
            if (holds && !Classify(begin, i)) return false;
            holds = false;
        } else if (c == '.') {
            // An object prefix only has to name an object: it does not restrict what follows.
            size_t length = holds ? i - begin : 0;
            if (FindExprName(ExprObjectNames, m_lpText + begin, length) < 0) {
                std::string word(m_lpText + begin, length);
                ReportExprError("オブジェクト \"%s.\" が認識できません！", word.c_str());
                return false;
            }
            holds = false;
        } else if (!holds) {
            begin = i;
            holds = true;
        }
    }
    return true;
}

bool cFlatEval::Classify(size_t begin, size_t end)
{
    const char* token = m_lpText + begin;
    size_t length = end - begin;
    int index;
    if ((index = FindExprName(ExprOperators, token, length)) >= 0) {
        m_vOperands.push_back(cExprOperand::Operator(index));
        return true;
    }
    cExprOperand operand;
    // Whatever follows the first character of a variable is not examined.
    if (FindExprPrefix(ExprVarPrefixes, token[0]) >= 0) {
        operand = cExprOperand::Variable(m_nScratch, &m_nScratch);
    } else if ((index = FindExprName(ExprMemberNames, token, length)) >= 0) {
        operand = cExprOperand::Member(m_nScratch, &m_nScratch, kExprWidth32, kExprStatusMin,
                                       kExprStatusMax, index, 0);
    } else if ((index = FindExprName(ExprSystemNames, token, length)) >= 0) {
        operand = cExprOperand::SystemValue(m_nScratch, &m_nScratch, kExprWidth32,
                                            kExprStatusMin, kExprStatusMax, index, 0);
    } else {
        int32_t value;
        if (!ParseConstant(token, length, value)) {
            std::string text(token, length);
            ReportExprError("定数 \"%s\" が認識できません！", text.c_str());
            return false;
        }
        operand = cExprOperand::Constant(value);
    }
    m_vOperands.push_back(operand);
    // Without any operator, the line's value is that of its last operand.
    m_nResult = operand.m_nValue;
    return true;
}

int cFlatEval::ReportMisuse(const cExprOperand& op)
{
    return ReportExprError("演算子 \"%s\" の使い方が不正です！", ExprOperators[op.m_nOperator]);
}

// One pass: every operator of the priority, leftmost first, with its two neighbours becomes
// one constant. The pass builds the reduced vector as it goes: the operands before an
// operator of the pass are final, so a rescan from the start would find the same ones.
bool cFlatEval::Reduce(int32_t priority)
{
    const bool keepRight = SystemData.m_bCompatCodeExpr != 0;
    std::vector<cExprOperand> reduced;
    reduced.reserve(m_vOperands.size());
    for (size_t b = 0; b < m_vOperands.size(); b++) {
        const cExprOperand& op = m_vOperands[b];
        if (!op.IsOperator() || ExprOperatorPriority[op.m_nOperator] != priority) {
            reduced.push_back(op);
            continue;
        }
        if (b + 1 >= m_vOperands.size() || reduced.empty()) return ReportMisuse(op);
        const cExprOperand& left = reduced.back();
        const cExprOperand& right = m_vOperands[b + 1];
        // An operator carries no value: as a neighbour of another it is a misuse of that one.
        if (left.IsOperator() || right.IsOperator()) return ReportMisuse(op);
        int64_t l = left.m_nValue;
        int64_t r = right.m_nValue;
        int32_t value = 0;
        switch (op.m_nOperator) {
        case kExprOpAssign:
            // A constant, a literal or an earlier result, has nowhere to be written.
            if (!left.HasStorage()) return ReportMisuse(op);
            value = left.Store(right.m_nValue);
            if (m_lpTrace) m_lpTrace->m_vStores.push_back(value);
            break;
        case kExprOpAdd:
            value = Wrap(l + r);
            break;
        case kExprOpSub:
            value = Wrap(l - r);
            break;
        case kExprOpMul:
            value = Wrap(l * r);
            break;
        case kExprOpDiv:
        case kExprOpMod:
            if (r == 0) {
                std::string text(m_lpText, m_nLength);
                return ReportExprError("0除算が行われました！(%s)", text.c_str());
            }
            value = Wrap(op.m_nOperator == kExprOpDiv ? l / r : l % r);
            break;
        }
        m_nResult = value;
        reduced.back() = cExprOperand::Constant(value);
        // With the compatibility flag the right operand stays behind the result, as the game
        // of that version kept it.
        if (!keepRight) b++;
    }
    m_vOperands.swap(reduced);
    return true;
}

}  // namespace

int32_t EvalFlatExpression(const char* text, size_t length, cExprTrace* trace)
{
    return cFlatEval(text, length, trace).Run();
}

int32_t EvalFlatExpression(const char* text, cExprTrace* trace)
{
    if (!text) text = "";
    return EvalFlatExpression(text, strlen(text), trace);
}
