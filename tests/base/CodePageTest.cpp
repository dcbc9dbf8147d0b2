// The code page chain: UTF-8 sources reach the program as Shift-JIS bytes, and the program
// runs with the ANSI code page 932.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

TEST(CodePage, LiteralsWithTrailByte5CArriveAsShiftJis)
{
    struct Case {
        const char* literal;
        const char* bytes;
    } cases[] = {
        {"表示", "\x95\x5c\x8e\xa6"},
        {"ソ", "\x83\x5c"},
        {"エラー", "\x83\x47\x83\x89\x81\x5b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strlen(c.bytes), strlen(c.literal));
        EXPECT_EQ(0, memcmp(c.bytes, c.literal, strlen(c.bytes))) << c.bytes;
    }
}

TEST(CodePage, AnsiCodePageIs932)
{
    EXPECT_EQ(932u, GetACP());
    EXPECT_TRUE(IsDBCSLeadByte(0x95));
}
