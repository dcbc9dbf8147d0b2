// The stage path on the game's command line, in every form the editor and a user may give it.
#include <gtest/gtest.h>

#include "game/GameArgs.h"

TEST(GameArgsTest, StagePathFromCommandLine)
{
    struct Case {
        const char* commandLine;
        const char* path;
    } cases[] = {
        {"Game.exe", ""},
        {"\"C:\\my game\\Game.exe\"", ""},
        {"\"C:\\my game\\Game.exe\"   ", ""},
        {"Game.exe data\\stg4\\Stage1.stg4_772", "data\\stg4\\Stage1.stg4_772"},
        {"\"C:\\my game\\Game.exe\" \"C:\\my game\\data\\stg4\\a b.stg4_772\"",
         "C:\\my game\\data\\stg4\\a b.stg4_772"},
        // The path as stored, unquoted: spaces belong to it.
        {"Game.exe C:\\my game\\data\\stg4\\a b.stg4_772 ", "C:\\my game\\data\\stg4\\a b.stg4_772"},
        {"Game.exe \t \"x.stg4_772\"\t", "x.stg4_772"},
        // Shift-JIS "ソ" ends in the byte of '\'.
        {"Game.exe \"data\\stg4\\\x83\x5C.stg4_772\"", "data\\stg4\\\x83\x5C.stg4_772"},
        {"Game.exe \"unclosed.stg4_772", "unclosed.stg4_772"},
        {"Game.exe \"\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        EXPECT_STREQ(StageArgument(c.commandLine).GetStr(), c.path);
    }
    EXPECT_STREQ(StageArgument(nullptr).GetStr(), "");
}
