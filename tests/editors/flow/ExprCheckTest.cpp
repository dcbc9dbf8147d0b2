// The code checker over a table of lines: what each shows, the flat lines it rebuilds and the
// values "=" writes; the compatibility reduction; the traps refused or computed; lines of any length.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "editors/flow/ExprCheck.h"
#include "editors/flow/ExprOperand.h"
#include "editors/flow/ExprTables.h"
#include "tests/editors/flow/ExprTestSupport.h"

namespace {

typedef std::vector<std::string> Lines;
typedef std::vector<int32_t> Values;

struct cCheckCase {
    const char* line;
    Lines messages;  // empty: the line passes
    Lines flat;      // every line the flat evaluation was given
    Values stores;   // every value "=" wrote
};

const std::string kNoClose = "\")\"が見つかりません！";
std::string BadArgs(const char* name)
{
    return std::string("関数 ") + name + " の引数が不正です！";
}
std::string BadObject(const std::string& word)
{
    return "オブジェクト \"" + word + ".\" が認識できません！";
}
std::string BadConstant(const std::string& token)
{
    return "定数 \"" + token + "\" が認識できません！";
}
std::string BadOperator(const char* op)
{
    return std::string("演算子 \"") + op + "\" の使い方が不正です！";
}
std::string ZeroDivision(const std::string& flat)
{
    return "0除算が行われました！(" + flat + ")";
}

const int32_t kS = kExprScratchStart;

void ExpectCase(const cCheckCase& c, const cCheckRun& run)
{
    EXPECT_EQ(c.messages.empty() ? 1 : 0, run.m_nResult);
    EXPECT_EQ(c.messages, run.m_vMessages);
    for (const std::string& caption : run.m_vCaptions) EXPECT_EQ("エラー", caption);
    EXPECT_EQ(c.flat, run.m_Trace.m_vFlatLines);
    EXPECT_EQ(c.stores, run.m_Trace.m_vStores);
}

}  // namespace

TEST(ExprCheck, TableOfLines)
{
    cCompatCodeExpr compat(0);
    const cCheckCase cases[] = {
        // Lines without any operator pass; the help's examples pass.
        {"", {}, {""}, {}},
        {"   ", {}, {"   "}, {}},
        {"hp = hp + 10", {}, {"hp = hp + 10"}, {kS + 10}},
        {"sys.time = tg1.v3", {}, {"sys.time = tg1.v3"}, {kS}},
        {"C5 = rand(0,0)", {}, {"0", "0", "C5 = 0"}, {0}},
        {"my.score", {}, {"my.score"}, {}},
        {"z", {}, {"z"}, {}},
        {"tg.getsc", {}, {"tg.getsc"}, {}},
        {"pl.mark = sys.life", {}, {"pl.mark = sys.life"}, {kS}},
        {"my.my.hp", {}, {"my.my.hp"}, {}},
        {"my.", {}, {"my."}, {}},
        {"hp +5", {}, {"hp +5"}, {}},
        {"1 2", {}, {"1 2"}, {}},
        {"Score", {}, {"Score"}, {}},
        {"C", {}, {"C"}, {}},
        {"S1x = 3", {}, {"S1x = 3"}, {3}},
        {"C(1)", {}, {"C(1)"}, {}},
        {"  C1   =   4  ", {}, {"  C1   =   4  "}, {4}},
        // Precedence: "*", "/", "%" before "+", "-" before "="; leftmost first in each.
        {"C1 = 2 + 3 * 4", {}, {"C1 = 2 + 3 * 4"}, {14}},
        {"C1 = 2 * 3 + 4 * 5", {}, {"C1 = 2 * 3 + 4 * 5"}, {26}},
        {"C1 = 10 - 4 - 3", {}, {"C1 = 10 - 4 - 3"}, {3}},
        {"C1 = 20 / 5 * 2", {}, {"C1 = 20 / 5 * 2"}, {8}},
        {"C1 = 7 % 4 + 1", {}, {"C1 = 7 % 4 + 1"}, {4}},
        {"C1 = 1 - 2 * 3 - 4", {}, {"C1 = 1 - 2 * 3 - 4"}, {-9}},
        {"C1 = -7 / 2", {}, {"C1 = -7 / 2"}, {-3}},
        {"C1 = -7 % 2", {}, {"C1 = -7 % 2"}, {-1}},
        {"C1 = 7 % -2", {}, {"C1 = 7 % -2"}, {1}},
        {"C1 = +8 - -2", {}, {"C1 = +8 - -2"}, {10}},
        // Groups: each one's flat line is evaluated first and its value put in its place.
        {"C1 = (1 + 2) * 3", {}, {"1 + 2", "C1 = 3 * 3"}, {9}},
        {"C1 = ((2 + 3) * (4 - 1))", {}, {"2 + 3", "4 - 1", "5 * 3", "C1 = 15"}, {15}},
        {"C1 = (C2 = 5) + 1", {}, {"C2 = 5", "C1 = 5 + 1"}, {5, 6}},
        {"C1 = ( - 3 )", {BadOperator("-")}, {" - 3 ", "C1 = 0"}, {0}},
        {"()", {}, {"", "0"}, {}},
        // Functions: arguments are whole expressions; empty ones are skipped.
        {"C1 = rand(3,3)", {}, {"3", "3", "C1 = 3"}, {3}},
        {"C1 = rand(4, 4)", {}, {"4", " 4", "C1 = 4"}, {4}},
        {"C1 = rand((1 + 1),2)", {}, {"1 + 1", "2", "2", "C1 = 2"}, {2}},
        {"rand(1,,1) * 2", {}, {"1", "1", "1 * 2"}, {}},
        {"rand(rand(2,2),2)", {}, {"2", "2", "2", "2", "2"}, {}},
        {"x rand(6,6)", {BadConstant("x")}, {"6", "6", "x 6"}, {}},
        // "=" clamps to the operand's range: +-999999 for variables, 0.. for status values.
        {"C1 = 5000000", {}, {"C1 = 5000000"}, {999999}},
        {"S9 = -5000000", {}, {"S9 = -5000000"}, {-999999}},
        {"hp = -5", {}, {"hp = -5"}, {0}},
        {"hp = 2147483647", {}, {"hp = 2147483647"}, {2147483647}},
        {"C1 = -2147483648", {}, {"C1 = -2147483648"}, {-999999}},
        {"S3 = 999999 + 1", {}, {"S3 = 999999 + 1"}, {999999}},
        // Every variable stands for the same nonzero scratch value: no false zero division.
        {"C1 = 10 / C2", {}, {"C1 = 10 / C2"}, {0}},
        {"C1 = 100 % S5", {}, {"C1 = 100 % S5"}, {100}},
        {"C1 = 10 / (C2 - 1)", {}, {"C2 - 1", "C1 = 10 / " + std::to_string(kS - 1)}, {0}},
        {"hp = 10 / hp", {}, {"hp = 10 / hp"}, {0}},
        // Errors, each with its message.
        {"(1 + 2", {kNoClose}, {}, {}},
        {"rand(1,2", {kNoClose}, {}, {}},
        {"C1 = (1 + (2)", {kNoClose}, {}, {}},
        {"1 + 2)", {BadConstant("2)")}, {"1 + 2)"}, {}},
        {"rand(1)", {BadArgs("rand")}, {"1"}, {}},
        {"rand()", {BadArgs("rand")}, {}, {}},
        {"rand(,)", {BadArgs("rand")}, {}, {}},
        {"rand(1,2,3)", {BadArgs("rand")}, {"1", "2", "3"}, {}},
        {"foo.hp", {BadObject("foo")}, {"foo.hp"}, {}},
        {".hp", {BadObject("")}, {".hp"}, {}},
        {"C1 = 1.5", {BadObject("1")}, {"C1 = 1.5"}, {}},
        {"my hp", {BadConstant("my")}, {"my hp"}, {}},
        {"10/0", {BadConstant("10/0")}, {"10/0"}, {}},
        {"Hp", {BadConstant("Hp")}, {"Hp"}, {}},
        {"--5", {BadConstant("--5")}, {"--5"}, {}},
        {"x(1 + 2)", {BadConstant("x(1")}, {"x(1 + 2)"}, {}},
        {"(1)(2)", {BadConstant("1(2)")}, {"1", "1(2)"}, {}},
        {"- 5", {BadOperator("-")}, {"- 5"}, {}},
        {"5 *", {BadOperator("*")}, {"5 *"}, {}},
        {"= 5", {BadOperator("=")}, {"= 5"}, {}},
        {"C1 = 10 / 0", {ZeroDivision("C1 = 10 / 0")}, {"C1 = 10 / 0"}, {}},
        {"C1 = 10 % 0", {ZeroDivision("C1 = 10 % 0")}, {"C1 = 10 % 0"}, {}},
        // The message names the rebuilt line, with the group's value in its place.
        {"C1 = 10 / (5 - 5)", {ZeroDivision("C1 = 10 / 0")}, {"5 - 5", "C1 = 10 / 0"}, {}},
        // An error inside a group stands as 0 there, and the evaluation goes on.
        {"(1 / 0) + (2 / 0)",
         {ZeroDivision("1 / 0"), ZeroDivision("2 / 0")},
         {"1 / 0", "2 / 0", "0 + 0"},
         {}},
        {"x(1 + (2 / 0))", {ZeroDivision("2 / 0"), BadConstant("x(1")}, {"2 / 0", "x(1 + 0)"}, {}},
        {"C1 = rand(1 / 0,0)", {ZeroDivision("1 / 0")}, {"1 / 0", "0", "C1 = 0"}, {0}},
        {"C1 = rand(foo.x,0) + (1 2)",
         {BadObject("foo")},
         {"foo.x", "0", "1 2", "C1 = 0 + 2"},
         {2}},
        // Any digit string is a constant; beyond 32 bits it is held at the nearest 32-bit
        // value, so a huge divisor is no zero.
        {"C1 = 2147483647 - 1", {}, {"C1 = 2147483647 - 1"}, {999999}},
        {"hp = 2147483648", {}, {"hp = 2147483648"}, {2147483647}},
        {"hp = 4294967296", {}, {"hp = 4294967296"}, {2147483647}},
        {"hp = -2147483649 / -2147483648", {}, {"hp = -2147483649 / -2147483648"}, {1}},
        {"hp = 99999999999999999999999999", {}, {"hp = 99999999999999999999999999"}, {2147483647}},
        {"C1 = 10 / 4294967296", {}, {"C1 = 10 / 4294967296"}, {0}},
        {"+99999999999999999999999999", {}, {"+99999999999999999999999999"}, {}},
        {"hp = 00000000000000000000000000000007", {}, {"hp = 00000000000000000000000000000007"}, {7}},
    };
    for (const cCheckCase& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectCase(c, RunCheck(c.line));
    }
}

// With the compatibility flag, a reduction leaves its right operand behind the result, so
// the leftmost operator of a chain decides what "=" stores.
TEST(ExprCheck, CompatibilityFlagKeepsTheRightOperand)
{
    struct Case {
        const char* line;
        Values storesClear;
        Values storesSet;
    };
    const Case cases[] = {
        {"C1 = 1 + 2 + 3", {6}, {3}},
        {"C1 = 2 * 3 * 4", {24}, {6}},
        {"C1 = 1 + 2 * 3", {7}, {7}},
        {"C1 = 10 - 2 - 3", {5}, {8}},
        {"C1 = 5", {5}, {5}},
        {"C1 = 1 + 2 = 3", {3}, {3}},  // then refused: the second "=" meets a result
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (int flag = 0; flag <= 1; flag++) {
            cCompatCodeExpr compat(flag);
            EXPECT_EQ(flag ? c.storesSet : c.storesClear, RunCheck(c.line).m_Trace.m_vStores)
                << "flag " << flag;
        }
    }
    // The value of a flat line is the result of its last reduction.
    cCompatCodeExpr compat(1);
    cScriptedPrompts prompts;
    EXPECT_EQ(5, EvalFlatExpression("1 + 2 + 3"));
    EXPECT_EQ(0, EvalFlatExpression("C1 = 1 + 2 + 3 = 4"));
    ASSERT_EQ(1u, prompts.Seen().size());  // the second "=" meets the first one's result
    EXPECT_EQ(BadOperator("="), prompts.Seen()[0].text);
}

// An "=" without a variable or member on its left writes nowhere and is refused;
// an operator next to another carries no value and is refused; the most negative value
// divided by -1 neither traps nor stops the check; random ranges of any width are drawn.
TEST(ExprCheck, MendedTrapsAreRefusedOrComputed)
{
    cCompatCodeExpr compat(0);
    const cCheckCase cases[] = {
        {"1 + 2 = 3", {BadOperator("=")}, {"1 + 2 = 3"}, {}},
        {"5 = C1", {BadOperator("=")}, {"5 = C1"}, {}},
        {"C1 = C2 = 5", {BadOperator("=")}, {"C1 = C2 = 5"}, {kS}},
        {"(C1) = 5", {BadOperator("=")}, {"C1", std::to_string(kS) + " = 5"}, {}},
        {"1 + * 2", {BadOperator("*")}, {"1 + * 2"}, {}},
        {"C1 = - 5", {BadOperator("-")}, {"C1 = - 5"}, {}},
        {"C1 = = 5", {BadOperator("=")}, {"C1 = = 5"}, {}},
        // The passes go by priority: the "+" at the end is met before either "=".
        {"hp = = 5 +", {BadOperator("+")}, {"hp = = 5 +"}, {}},
        {"1 * / 2", {BadOperator("*")}, {"1 * / 2"}, {}},
        {"hp = -2147483648 / -1", {}, {"hp = -2147483648 / -1"}, {0}},
        {"C1 = -2147483648 % -1", {}, {"C1 = -2147483648 % -1"}, {0}},
        {"-2147483648 / -1", {}, {"-2147483648 / -1"}, {}},
        {"hp = 2147483647 + 1", {}, {"hp = 2147483647 + 1"}, {0}},
        {"hp = 65536 * 65536 + 5", {}, {"hp = 65536 * 65536 + 5"}, {5}},
        {"hp = -2147483648 - 1", {}, {"hp = -2147483648 - 1"}, {2147483647}},
    };
    for (const cCheckCase& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectCase(c, RunCheck(c.line));
    }
    for (int i = 0; i < 200; i++) {
        cCheckRun run = RunCheck("hp = rand(2147483647,-2147483648)");
        ASSERT_EQ(1, run.m_nResult);
        ASSERT_EQ(1u, run.m_Trace.m_vStores.size());
        ASSERT_GE(run.m_Trace.m_vStores[0], 0);
        cCheckRun wide = RunCheck("C1 = rand(-2147483648, 2147483647) / 1000");
        ASSERT_EQ(1, wide.m_nResult);
    }
}

// rand draws from the closed range of its two values in either order.
TEST(ExprCheck, RandDrawsInsideItsRange)
{
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 300; i++) {
        cCheckRun run = RunCheck("C5 = rand(5,0)");
        ASSERT_EQ(1, run.m_nResult);
        ASSERT_EQ(1u, run.m_Trace.m_vStores.size());
        int v = run.m_Trace.m_vStores[0];
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        seen[(size_t)v]++;
        ASSERT_EQ("C5 = " + std::to_string(v), run.m_Trace.m_vFlatLines.back());
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

// Lines of any length and any depth of nesting: nothing is cut, nothing overflows, and the
// work stays linear in the length. Long texts are compared whole but never printed.
TEST(ExprCheck, LongLinesAreWhole)
{
    auto single = [](const Lines& lines, const std::string& expected) {
        return lines.size() == 1 && lines[0] == expected;
    };
    cCompatCodeExpr compat(0);
    std::string sum = "C1 =";
    for (int i = 0; i < 20000; i++) sum += " 1 +";
    sum += " 1";
    cCheckRun run = RunCheck(sum);
    EXPECT_EQ(1, run.m_nResult);
    EXPECT_TRUE(single(run.m_Trace.m_vFlatLines, sum));
    EXPECT_EQ(Values{20001}, run.m_Trace.m_vStores);

    std::string zero = sum + " / 0";
    run = RunCheck(zero);
    EXPECT_TRUE(single(run.m_vMessages, ZeroDivision(zero)));

    std::string token(50000, 'x');
    run = RunCheck("C1 = " + token);
    EXPECT_TRUE(single(run.m_vMessages, BadConstant(token)));
    run = RunCheck(token + ".hp");
    EXPECT_TRUE(single(run.m_vMessages, BadObject(token)));
    // A digit string of any length is a constant, held at the largest 32-bit value.
    std::string digits(30000, '9');
    run = RunCheck("hp = " + digits);
    EXPECT_EQ(1, run.m_nResult);
    EXPECT_TRUE(run.m_vMessages.empty());
    EXPECT_EQ(Values{2147483647}, run.m_Trace.m_vStores);

    // 200000 levels of parentheses around one value: each level its own flat line.
    const int depth = 200000;
    std::string nested = "hp = " + std::string(depth, '(') + "7" + std::string(depth, ')');
    run = RunCheck(nested);
    EXPECT_EQ(1, run.m_nResult);
    ASSERT_EQ((size_t)depth + 1, run.m_Trace.m_vFlatLines.size());
    EXPECT_EQ("7", run.m_Trace.m_vFlatLines.front());
    EXPECT_EQ("hp = 7", run.m_Trace.m_vFlatLines.back());
    EXPECT_EQ(Values{7}, run.m_Trace.m_vStores);
    run = RunCheck(std::string(depth, '(') + "7" + std::string(depth - 1, ')'));
    EXPECT_EQ(Lines{kNoClose}, run.m_vMessages);

    // Calls nested as deep, and many groups side by side.
    std::string calls;
    for (int i = 0; i < 50000; i++) calls += "rand(1,";
    calls += "1";
    calls += std::string(50000, ')');
    run = RunCheck("C1 = " + calls);
    EXPECT_EQ(1, run.m_nResult);
    EXPECT_EQ(Values{1}, run.m_Trace.m_vStores);
    std::string groups = "C1 = (2)";
    for (int i = 0; i < 50000; i++) groups += " * (1)";
    run = RunCheck(groups);
    EXPECT_EQ(1, run.m_nResult);
    EXPECT_EQ(Values{2}, run.m_Trace.m_vStores);
    EXPECT_EQ(50002u, run.m_Trace.m_vFlatLines.size());
}

// The store of "=" clamps to the operand's range and writes with the operand's width.
TEST(ExprCheck, OperandStoreClampsAndKeepsItsWidth)
{
    int32_t storage = 0x55555555;
    cExprOperand var = cExprOperand::Variable(0, &storage);
    EXPECT_EQ(kExprVariable, var.m_nKind);
    EXPECT_EQ(kExprWidth32, var.m_nWidth);
    EXPECT_EQ(999999, var.Store(1234567));
    EXPECT_EQ(999999, storage);
    EXPECT_EQ(-999999, var.Store(INT_MIN));
    EXPECT_EQ(-999999, storage);

    unsigned char bytes[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    cExprOperand member = cExprOperand::Member(0, bytes, kExprWidth16, 0, 100000, 8, 0);
    EXPECT_EQ(kExprMember, member.m_nKind);
    EXPECT_EQ(8, member.m_nMember);
    EXPECT_EQ(0x12345, member.Store(0x12345));
    EXPECT_EQ(0x45, bytes[0]);
    EXPECT_EQ(0x23, bytes[1]);
    EXPECT_EQ(0xAA, bytes[2]);
    cExprOperand system = cExprOperand::SystemValue(0, bytes, kExprWidth8, 0, 1000, 3, 0);
    EXPECT_EQ(kExprSystem, system.m_nKind);
    EXPECT_EQ(3, system.m_nSystem);
    EXPECT_EQ(1000, system.Store(5000));
    EXPECT_EQ(0xE8, bytes[0]);
    EXPECT_EQ(0x23, bytes[1]);

    cExprOperand constant = cExprOperand::Constant(-4);
    EXPECT_FALSE(constant.HasStorage());
    EXPECT_EQ(-999999, constant.m_nMin);
    EXPECT_EQ(999999, constant.m_nMax);
    cExprOperand op = cExprOperand::Operator(kExprOpMod);
    EXPECT_TRUE(op.IsOperator());
    EXPECT_FALSE(op.HasStorage());
}

TEST(ExprCheck, KeywordTables)
{
    EXPECT_EQ(0, FindExprName(ExprFunctionNames, "rand"));
    EXPECT_EQ(-1, FindExprName(ExprFunctionNames, "Rand"));
    EXPECT_EQ(-1, FindExprName(ExprFunctionNames, ""));
    EXPECT_EQ(5, FindExprName(ExprOperators, "%"));
    EXPECT_EQ(2, ExprOperatorPriority[kExprOpAssign]);
    EXPECT_EQ(1, ExprOperatorPriority[kExprOpSub]);
    EXPECT_EQ(0, ExprOperatorPriority[kExprOpMod]);
    EXPECT_EQ(7, FindExprName(ExprObjectNames, "sys"));
    EXPECT_EQ(1, FindExprName(ExprObjectNames, "tg"));
    EXPECT_EQ(1, FindExprPrefix(ExprVarPrefixes, 'S'));
    EXPECT_EQ(-1, FindExprPrefix(ExprVarPrefixes, 'c'));
    EXPECT_EQ(21, FindExprName(ExprMemberNames, "getsc"));
    EXPECT_EQ(13, FindExprName(ExprMemberNames, "z"));
    EXPECT_EQ(4, FindExprName(ExprSystemNames, "life"));
    EXPECT_EQ(-1, FindExprName(ExprSystemNames, "lif"));
}

// CheckExpression clears the error flag of an earlier failed check.
TEST(ExprCheck, ErrorFlagIsClearedByEachCheck)
{
    cScriptedPrompts prompts;
    EXPECT_EQ(0, CheckExpression("C1 = 1 / 0"));
    EXPECT_EQ(1, ExprErrorFlag);
    EXPECT_EQ(1, CheckExpression("C1 = 1 / 1"));
    EXPECT_EQ(0, ExprErrorFlag);
    // A failed group stands as 0 and the line goes on; a failed flat line is 0.
    EXPECT_EQ(2, EvalExpression("(1 / 0) + 2"));
    EXPECT_EQ(1, ExprErrorFlag);
    EXPECT_EQ(0, EvalExpression("3 + 1 / 0"));
    EXPECT_EQ(9, EvalExpression("(4 + 5)"));
    EXPECT_EQ(0, EvalExpression(""));
}
