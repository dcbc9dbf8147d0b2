// Random lines through the code checker: it never crashes or hangs, and it finds what a
// plain transcription of the rules finds (rebuilding the line after every group and
// rescanning the tokens after every reduction), message for message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/Numeric.h"
#include "editors/flow/ExprCheck.h"
#include "editors/flow/ExprTables.h"
#include "tests/editors/flow/ExprTestSupport.h"

namespace {

// The rules as written, with recursion, string rebuilding and whole rescans.
class cPlainChecker {
public:
    // With keepRight set, a reduction leaves its right operand in the token list; see the end of
    // Flat.
    explicit cPlainChecker(bool keepRight) : m_bKeepRight(keepRight) {}

    std::vector<std::string> m_vMessages;
    cExprTrace m_Trace;

    // Replaces the groups and calls in the text by their values, from the left, then hands the
    // flat line to Flat. An error inside a nested Eval is recorded and counts as 0 there while the
    // outer evaluation goes on, so one line can give several messages.
    int Eval(const std::string& text)
    {
        std::string e = text;
        long start = 0;
        for (long i = start; i <= (long)e.size(); i++) {
            char c = i < (long)e.size() ? e[(size_t)i] : '\0';
            if (c == ' ') {
                // start marks the beginning of the current blank-separated word; a bracket exactly
                // there opens a plain group, one further on may belong to a call.
                start = i + 1;
                continue;
            }
            if (c != '(') continue;
            // Finds the bracket that closes this one: depth counts the inner pairs, so in "(1 +
            // (2))" the first ")" only brings depth back to 0 and the second is the partner.
            long partner = -1;
            int depth = 0;
            for (long j = i + 1; j < (long)e.size(); j++) {
                if (e[(size_t)j] == '(') {
                    depth++;
                } else if (e[(size_t)j] == ')') {
                    if (depth == 0) {
                        partner = j;
                        break;
                    }
                    depth--;
                }
            }
            if (partner < 0) return Report("\")\"が見つかりません！");
            if (i == start) {
                int v = Eval(e.substr((size_t)i + 1, (size_t)(partner - i - 1)));
                e = e.substr(0, (size_t)start) + std::to_string(v) + e.substr((size_t)partner + 1);
                // The loop's i++ brings i back to start, so the new number is read again together
                // with whatever is glued to it: "(5)(3)" becomes "5(3)", where "5" names no
                // function, and Flat then rejects the word.
                i = start - 1;
                continue;
            }
            std::string name;
            long open = -1;
            // The name is collected from the start of the word, not from i, and the search gives
            // up at the first ")". Without a known name the bracket simply stays in the text.
            for (long k = start; k < (long)e.size(); k++) {
                if (e[(size_t)k] == '(' && FindExprName(ExprFunctionNames, name.c_str()) >= 0) {
                    open = k;
                    break;
                }
                if (e[(size_t)k] == ')') break;
                name += e[(size_t)k];
            }
            if (open < 0) continue;
            std::vector<int> values;
            std::string arg;
            long m = open + 1;
            bool ended = false;
            if (m < (long)e.size() && e[(size_t)m] == ')') ended = true;
            depth = 0;
            for (; !ended && m < (long)e.size(); m++) {
                char a = e[(size_t)m];
                // Only commas at depth 0 separate arguments; those of a nested call stay in arg
                // for its own Eval. Empty arguments are skipped, so "1,,2" counts as two values
                // and "," as none.
                if ((a == ',' || a == ')') && depth == 0) {
                    // Arguments are evaluated from left to right, before their number is checked.
                    // This fixes the order of messages and of random draws, which must match the
                    // checker's.
                    if (!arg.empty()) values.push_back(Eval(arg));
                    arg.clear();
                    if (a == ')') {
                        ended = true;
                        break;
                    }
                    continue;
                }
                if (a == ')') depth--;
                if (a == '(') depth++;
                arg += a;
            }
            if (!ended) return Report("関数 " + name + " で\")\"が見つかりません！");
            if (values.size() != 2) return Report("関数 " + name + " の引数が不正です！");
            // The bounds may come in either order; they are sorted before the draw.
            int lo = std::min(values[0], values[1]), hi = std::max(values[0], values[1]);
            int v = RandomRange(lo, hi);
            e = e.substr(0, (size_t)start) + std::to_string(v) + e.substr((size_t)m + 1);
            i = start - 1;
        }
        return Flat(e);
    }

private:
    struct Op {
        int kind;  // 0 constant, 1 with storage, 4 operator
        long long value;
        int op;
        // Limits applied when this operand is the target of a store.
        long long min, max;
    };

    int Report(const std::string& message)
    {
        m_vMessages.push_back(message);
        return 0;
    }

    // Expects a non-empty word. Leading zeros go but one digit stays, so "000" becomes "0"; then
    // equal lengths let a string comparison decide the range. "2147483648" is held at 2147483647,
    // while "-2147483648" fits.
    static bool ReadConstant(const std::string& t, long long& value)
    {
        size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
        if (i == t.size() || t.find_first_not_of("0123456789", i) != std::string::npos)
            return false;
        std::string digits = t.substr(i);
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        // Any digit string is a constant; beyond 32 bits it is held at the nearest value.
        std::string limit = t[0] == '-' ? "2147483648" : "2147483647";
        if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
            digits = limit;
        value = std::stoll(digits) * (t[0] == '-' ? -1 : 1);
        return true;
    }

    int Flat(const std::string& t)
    {
        // Recorded before anything is checked, so failing lines appear in the trace too, and a
        // nested group's line comes before the line that contains it.
        m_Trace.m_vFlatLines.push_back(t);
        std::vector<Op> ops;
        std::string buf;
        // The result when no operator is reduced is the last operand read: "1 2" gives 2, and a
        // line without operands gives 0.
        long long last = 0;
        const long long scratch = kExprScratchStart;
        for (size_t i = 0; i <= t.size(); i++) {
            char c = i < t.size() ? t[i] : '\0';
            if ((c == ' ' || c == '\0') && !buf.empty()) {
                Op o{0, scratch, 0, -999999, 999999};
                int index;
                long long value;
                // The order of these tests matters: operators win over names, names over
                // constants, and a word starting with C or S is accepted whatever follows.
                if ((index = FindExprName(ExprOperators, buf.c_str())) >= 0) {
                    o = Op{4, 0, index, 0, 0};
                } else if (buf[0] == 'C' || buf[0] == 'S') {
                    o.kind = 1;
                } else if (FindExprName(ExprMemberNames, buf.c_str()) >= 0 ||
                           FindExprName(ExprSystemNames, buf.c_str()) >= 0) {
                    o = Op{1, scratch, 0, 0, 2147483647};
                } else if (ReadConstant(buf, value)) {
                    o.value = value;
                } else {
                    return Report("定数 \"" + buf + "\" が認識できません！");
                }
                if (o.kind != 4) last = o.value;
                ops.push_back(o);
                buf.clear();
            } else if (c == '.') {
                // A known object prefix is checked and dropped, leaving the member name to be read
                // as a word of its own.
                if (FindExprName(ExprObjectNames, buf.c_str()) < 0)
                    return Report("オブジェクト \"" + buf + ".\" が認識できません！");
                buf.clear();
            } else if (c != ' ' && c != '\0') {
                buf += c;
            }
        }
        // Operators are reduced by priority, 0 first, and from the left within one priority. The
        // search restarts at the first token after each reduction because the positions have
        // moved.
        for (int priority = 0; priority <= 2; priority++) {
            for (;;) {
                size_t b = 0;
                while (b < ops.size() &&
                       !(ops[b].kind == 4 && ExprOperatorPriority[ops[b].op] == priority))
                    b++;
                if (b == ops.size()) break;
                const char* name = ExprOperators[ops[b].op];
                std::string misuse = std::string("演算子 \"") + name + "\" の使い方が不正です！";
                if (b + 1 >= ops.size() || b == 0) return Report(misuse);
                Op l = ops[b - 1], r = ops[b + 1];
                if (l.kind == 4 || r.kind == 4) return Report(misuse);
                long long v = 0;
                switch (ops[b].op) {
                case 0:
                    if (l.kind != 1) return Report(misuse);
                    // The value is clamped to the target's limits before it is traced: 2000000
                    // stored in C1 is recorded as 999999.
                    v = std::max(l.min, std::min(l.max, r.value));
                    m_Trace.m_vStores.push_back((int32_t)v);
                    break;
                case 1: v = l.value + r.value; break;
                case 2: v = l.value - r.value; break;
                case 3: v = l.value * r.value; break;
                default:
                    if (r.value == 0) return Report("0除算が行われました！(" + t + ")");
                    // The 64-bit arithmetic lets -2147483648 / -1 give 2147483648 without
                    // overflowing; the cast below wraps it back to -2147483648.
                    v = ops[b].op == 4 ? l.value / r.value : l.value % r.value;
                }
                last = (int32_t)(uint32_t)(unsigned long long)v;
                // Normally both operands and the operator give way to the result. With
                // m_bKeepRight the right operand stays behind it: "2 + 3 + 4" becomes 5 3 + 4,
                // then 5 7 4, and the result is 7, not 9.
                ops.erase(ops.begin() + (long)b - 1, ops.begin() + (long)b + (m_bKeepRight ? 1 : 2));
                ops.insert(ops.begin() + (long)b - 1, Op{0, last, 0, -999999, 999999});
            }
        }
        return (int)last;
    }

    bool m_bKeepRight;
};

// Words, names and marks from which random lines are made; blanks join them or not.
const char* const kPieces[] = {
    "C1",  "S12", "Score", "hp",   "v3",  "getsc", "time",   "life",       "my.",  "tg1.",
    "sys.", "pl.", "foo.", ".",    "rand", "rand(", "(",     ")",          ",",    "=",
    "+",    "-",   "*",    "/",    "%",   "0",     "1",      "-1",         "+7",   "12",
    "2147483647",  "-2147483648",  "2147483648",   "99999999999", "x",   "Hp",  "1.5",
    "()",   "(0)", "rand(1,2)",    "rand(0,0)",    "rand(,)", "1 / 0",  "C2 = 5",
};

// Joins up to 23 pieces; about one in three is glued to the next, which makes malformed words as
// well as proper ones.
std::string RandomLine(std::mt19937& rng)
{
    std::string line;
    int count = (int)(rng() % 24);
    const int pieces = (int)(sizeof kPieces / sizeof kPieces[0]);
    for (int i = 0; i < count; i++) {
        line += kPieces[rng() % pieces];
        if (rng() % 3) line += ' ';
    }
    return line;
}

std::string RandomBytes(std::mt19937& rng)
{
    static const char kChars[] = " ()(),.=+-*/%0123456789CSxhprand\t\x81\x40";
    std::string line;
    int count = (int)(rng() % 40);
    // The -1 keeps the terminating zero of kChars out of the line.
    for (int i = 0; i < count; i++) line += kChars[rng() % (sizeof kChars - 1)];
    return line;
}

}  // namespace

TEST(ExprFuzz, RandomLinesMatchThePlainRules)
{
    std::mt19937 rng(20240612);
    int passed = 0;
    // Each kind of message the random lines can meet.
    const char* const kinds[] = {"\")\"が見つかりません！", "の引数が不正です！", "オブジェクト",
                                 "定数", "演算子", "0除算"};
    int met[6] = {};
    for (int n = 0; n < 20000; n++) {
        std::string line = (n % 3 == 2) ? RandomBytes(rng) : RandomLine(rng);
        // The periods 3 and 4 share no factor, so both kinds of line meet both settings of the
        // flag.
        bool keepRight = n % 4 == 3;
        cCompatCodeExpr compat(keepRight ? 1 : 0);
        SCOPED_TRACE(line);
        // Both draw their random values from the same series.
        srand((unsigned)n);
        cCheckRun run = RunCheck(line);
        srand((unsigned)n);
        cPlainChecker plain(keepRight);
        plain.Eval(line);
        // The messages are compared first, as they tell most about a difference. The value of Eval
        // itself is not compared; stores and flat lines show the arithmetic.
        ASSERT_EQ(plain.m_vMessages, run.m_vMessages);
        ASSERT_EQ(plain.m_vMessages.empty() ? 1 : 0, run.m_nResult);
        ASSERT_EQ(plain.m_Trace.m_vFlatLines, run.m_Trace.m_vFlatLines);
        ASSERT_EQ(plain.m_Trace.m_vStores, run.m_Trace.m_vStores);
        passed += run.m_nResult;
        for (const std::string& message : run.m_vMessages)
            for (int k = 0; k < 6; k++)
                if (message.find(kinds[k]) != std::string::npos) met[k]++;
    }
    // The pieces make both passing and failing lines.
    EXPECT_GT(passed, 1000);
    EXPECT_LT(passed, 19000);
    // Guards the test itself: if a change to the pieces made one kind of message rare, the
    // comparison above would still pass while hardly covering it.
    for (int k = 0; k < 6; k++) EXPECT_GT(met[k], 50) << k;
}
