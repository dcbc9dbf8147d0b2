// Number texts, value types and the stepping of previous/next buttons.
#include <gtest/gtest.h>

#include <string>

#include "ui/CtrlButton.h"
#include "ui/CtrlEditVal.h"
#include "ui/Digits.h"
#include "ui/ValueType.h"

// Checks the number helpers with tables of inputs and expected results: counting and formatting
// digits, the decimals of a step, type codes with their limits, filtering typed text, and stepping
// with wrap-around. The tests share no state and need no window, so they can run in any order.
TEST(DigitsTest, CountDigitsCountsTheMagnitude)
{
    struct {
        int value, digits;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {-5, 1}, {-100, 3}, {2147483647, 10},
                 {-2147483647 - 1, 10}};
    for (auto& c : cases) EXPECT_EQ(c.digits, CountDigits(c.value)) << c.value;
    EXPECT_EQ(5, CountDigits((short)-32768));
}

TEST(DigitsTest, FormatDigitsPadsAndSigns)
{
    // The width covers the digits and not the sign: 7 at width 3 with a plus sign gives "+  7",
    // four characters. A number longer than the width is not cut, as 1234 at width 2 shows.
    struct {
        int value, width, zeroPad, plusSign;
        const char* text;
    } cases[] = {
        {7, 3, 1, 0, "007"},     {7, 3, 0, 1, "+  7"},  {-12, 0, 1, 0, "-12"},
        {-5, 4, 0, 0, "-   5"},  {0, 3, 0, 0, "  0"},   {1234, 2, 1, 0, "1234"},
        {0, 0, 1, 1, "+0"},      {-2147483647 - 1, 0, 1, 0, "-2147483648"},
        {10, 3, 0, 0, " 10"},
    };
    for (auto& c : cases) {
        // The old text shows that the result replaces the string and is not appended to it.
        cStr out = "stale";
        FormatDigits(out, c.value, c.width, c.zeroPad, c.plusSign);
        EXPECT_EQ(c.text, out) << c.value << "/" << c.width;
    }
    cStr out;
    FormatDigits(out, (short)3, 2, 1, 0);
    EXPECT_EQ("03", out);
}

TEST(DigitsTest, DecimalsOfASteps)
{
    EXPECT_EQ(2, GetDecimals<double>(0.05));
    EXPECT_EQ(2, GetDecimals<double>(0.25));
    EXPECT_EQ(1, GetDecimals<double>(0.5));
    EXPECT_EQ(2, GetDecimals<double>(10.25));
    EXPECT_EQ(0, GetDecimals<double>(1));
    EXPECT_EQ(1, GetDecimals<float>(0.5f));
    EXPECT_EQ(0, GetDecimals<int>(5));
}

TEST(DigitsTest, TypeCodesAndLimits)
{
    EXPECT_EQ(0, GetTypeCode<char>());
    EXPECT_EQ(1, GetTypeCode<unsigned char>());
    EXPECT_EQ(2, GetTypeCode<short>());
    EXPECT_EQ(3, GetTypeCode<unsigned short>());
    EXPECT_EQ(4, GetTypeCode<int>());
    EXPECT_EQ(5, GetTypeCode<unsigned int>());
    EXPECT_EQ(6, GetTypeCode<float>());
    EXPECT_EQ(7, GetTypeCode<double>());
    EXPECT_EQ(-1, GetTypeCode<long long>());
    EXPECT_EQ(127, TypeMax<char>(0));
    EXPECT_EQ(-128, TypeMin<char>(0));
    // The template argument is only the result's type; the limit follows from the code passed in.
    // Code 3 is unsigned short, hence 65535 in an int.
    EXPECT_EQ(65535, TypeMax<int>(3));
    EXPECT_EQ(4294967295u, TypeMax<unsigned int>(5));
    EXPECT_EQ(-2147483647 - 1, TypeMin<int>(4));
    EXPECT_EQ(-1.0, TypeMax<double>(7));
    EXPECT_EQ(-1, TypeMin<int>(-1));
}

TEST(DigitsTest, NumberTextFilterAndFullWidthCharacters)
{
    EXPECT_EQ("12", FilterNumberText("a1b2"));
    EXPECT_EQ("-1.5", FilterNumberText("-1.5"));
    EXPECT_EQ("1", FilterNumberText("1-"));
    // The full-width digit is dropped, not converted, or the result would be "33".
    EXPECT_EQ("3", FilterNumberText("３3"));
    EXPECT_EQ("", FilterNumberText("あい"));
    struct {
        const char* fullWidth;
        char ascii;
    } cases[] = {{"１", '1'}, {"９", '9'}, {"０", '0'}, {"－", '-'}, {"．", '.'}, {"ａ", 0},
                 {"あ", 0}};
    for (auto& c : cases) EXPECT_EQ(c.ascii, FullWidthToAscii(c.fullWidth)) << c.fullWidth;
}

TEST(DigitsTest, StepWrapWrapsAtBothEnds)
{
    // A step past one end lands on the other: 5 + 1 passes the maximum 5 and gives 1, and 0 - 1
    // passes the minimum 0 and gives 3.
    struct {
        int value, delta, min, max, result;
    } cases[] = {{5, 1, 1, 5, 1}, {1, -1, 1, 5, 5}, {3, 1, 1, 5, 4}, {0, -1, 0, 3, 3}};
    for (auto& c : cases) {
        int value = c.value;
        EXPECT_EQ(c.result, StepWrap(&value, c.delta, c.min, c.max));
        EXPECT_EQ(c.result, value);
    }
}
