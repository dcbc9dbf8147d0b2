// cStr::Find, with which the string edit counts its lines.
#include <gtest/gtest.h>

#include "base/Str.h"

// Runs a table of searches over a four-character text: starting at 4, its end, only the empty text
// is found, and a start of -1 or 5 finds nothing.
TEST(StrFindTest, FindsFromAPositionWithinTheText)
{
    cStr text = "a\r\nb";
    struct {
        const char* what;
        int from, at;
    } cases[] = {{"\n", 0, 2}, {"\n", 3, -1}, {"\r", 0, 1}, {"b", 4, -1}, {"", 4, 4},
                 {"", 5, -1}, {"a", -1, -1}, {"a\r", 0, 0}, {"x", 0, -1}};
    for (auto& c : cases) EXPECT_EQ(c.at, text.Find(c.what, c.from)) << c.what << "@" << c.from;
    // Find cuts the text at the NUL, so size is 2 afterwards.
    cStr cut("ab\0cd", 5);
    EXPECT_EQ(-1, cut.Find("c", 0));
    EXPECT_EQ(2u, cut.size());
}
