// cStr and the string-list helpers.
#include <gtest/gtest.h>

#include "base/Str.h"
#include "base/Vec.h"

// Checks cStr at its edges, such as null, embedded NULs, its own text as argument and positions
// out of range, then the helpers of cVec<cStr>. Each test builds its own values, so their order
// doesn't matter.
TEST(Str, SetTakesNullAsEmpty)
{
    cStr s("old");
    EXPECT_EQ(nullptr, s.Set(nullptr));
    EXPECT_TRUE(s.empty());
    const char* p = s.Set("abc");
    EXPECT_STREQ("abc", p);
    EXPECT_EQ(s.GetStr(), p);
}

TEST(Str, EmptyStringsShareOneNonNullText)
{
    cStr a, b("x");
    b.clear();
    ASSERT_NE(nullptr, a.GetStr());
    EXPECT_STREQ("", a.GetStr());
    // Compares addresses, not text: a string never set and a cleared one point to the same place.
    EXPECT_EQ(a.GetStr(), b.GetStr());
}

TEST(Str, FormatMayUseItsOwnText)
{
    cStr s("ab");
    // The argument points into the string being replaced, so the old text must last until the new
    // one is built.
    s.Format("%s-%d", s.GetStr(), 5);
    EXPECT_EQ(cStr("ab-5"), s);
}

TEST(Str, FormatHasNoLengthLimit)
{
    std::string big(20000, 'x');
    cStr s;
    s.Format("[%s]", big.c_str());
    EXPECT_EQ(20002u, s.size());
    EXPECT_EQ(']', s.back());
}

TEST(Str, GetLengthCutsAtFirstNul)
{
    cStr s("abc\0defghi", 10);
    ASSERT_EQ(10u, s.size());
    // GetLength changes the string: its size is 10 before the call, and afterwards it equals
    // "abc".
    EXPECT_EQ(3, s.GetLength());
    EXPECT_EQ(cStr("abc"), s);
    std::string big(9000, 'y');
    cStr longText(big + std::string(1, '\0') + "tail");
    EXPECT_EQ(9000, longText.TrimAtNull());
}

TEST(Str, Mid)
{
    // A count of -1 means up to the end. A negative start uses up part of the count: {-2, 5} spans
    // positions -2 to 2, of which 0 to 2 exist, giving "abc", while {-3, 2} ends before 0.
    struct Case {
        int start, count;
        const char* expected;
    } cases[] = {
        {2, -1, "cdef"}, {1, 2, "bc"}, {4, 10, "ef"}, {-2, 5, "abc"}, {6, 1, ""},
        {7, 1, ""},      {0, 0, ""},   {-3, 2, ""},   {-2, -1, "abcdef"},
    };
    cStr s("abcdef");
    for (const Case& c : cases)
        EXPECT_EQ(cStr(c.expected), s.Mid(c.start, c.count)) << c.start << "," << c.count;
}

TEST(Str, SetInt)
{
    struct Case {
        int value;
        const char* text;
    } cases[] = {{-56, "-56"}, {0, "0"}, {10, "10"}, {2147483647, "2147483647"},
                 {(-2147483647 - 1), "-2147483648"}};
    for (const Case& c : cases) {
        cStr s("previous text");
        EXPECT_EQ(cStr(c.text), s.SetInt(c.value));
    }
}

TEST(Str, Equality)
{
    EXPECT_TRUE(cStr("表示") == cStr("表示"));
    EXPECT_TRUE(cStr("a") != cStr("A"));
    EXPECT_TRUE(cStr("") == cStr());
}

TEST(StrList, AddUniqueMergeAppend)
{
    cVec<cStr> list = {cStr("x"), cStr("y")};
    EXPECT_EQ(0, list.AddUnique("x"));
    EXPECT_EQ(2, list.Size());
    EXPECT_EQ(1, list.AddUnique("z"));
    EXPECT_EQ((cVec<cStr>{cStr("x"), cStr("y"), cStr("z")}), list);

    cVec<cStr> merged = {cStr("x"), cStr("y")};
    // "y" is already there and the second "z" meets the first one just added, so the list grows by
    // one.
    EXPECT_EQ(1, merged.Merge({cStr("y"), cStr("z"), cStr("z")}));
    EXPECT_EQ((cVec<cStr>{cStr("x"), cStr("y"), cStr("z")}), merged);
    EXPECT_EQ(0, merged.Merge({cStr("x")}));

    cVec<cStr> twice = {cStr("y")};
    // The list is its own source: growing it must neither lose the elements being read nor keep
    // extending the range.
    twice.Append(twice);
    EXPECT_EQ((cVec<cStr>{cStr("y"), cStr("y")}), twice);
}
