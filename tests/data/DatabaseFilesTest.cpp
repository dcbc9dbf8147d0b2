// The ten database files written from the defaults, byte for byte.
#include <gtest/gtest.h>

#include "data/Database.h"
#include "tests/data/ByteBuilder.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
cBytes Header(int count)
{
    return cBytes().I32(772).I32(count);
}

cBytes DefaultAnime(const char* name)
{
    // 3 fields (short graphic, byte sheet "キャラ", short frame), the name, one frame.
    return cBytes().I32(3).I16(0).I8(1).I16(0).I32(1).Str(name).I32(1).I32(3).I32s({0, 1, 0}).I32(0);
}

cBytes MediaEntry()
{
    return cBytes().I32(1).I32(0).I32(2).Str("").Str("");
}

cBytes KindEffect(int kind)
{
    return cBytes().I32(2).I32(kind).I32s({0, 0, 0, 0, 0}).I32(1).Str("");
}

struct DefaultFileCase {
    const char* path;
    Bytes bytes;
};

std::vector<DefaultFileCase> DefaultFiles()
{
    cBytes animeSet = Header(1).I32(3).I32s({4, 8, 0}).I32(1).Str("").I32(4);
    for (const char* name : {"立ち", "立ち移動", "飛行", "飛行移動"}) animeSet.Append(DefaultAnime(name));

    cBytes bmp = Header(2);
    for (int i = 0; i < 2; i++) bmp.I32(3).I32s({0, 0, 2}).I32(2).Str("").Str("");

    cBytes sword = Header(1).I32(1).I32(0).I32(3).Str("").Str("").Str("");
    sword.I32(1).I32(10).I32s({0, 0, 1, 0, 0, 0, 0, 0, 0, 1}).I32(0);

    cBytes effect = Header(2);
    for (int i = 0; i < 2; i++) effect.I32(4).I32s({0, 32, 32, 0}).I32(2).Str("").Str("").I32(0);

    return {
        {"data\\database\\AnimeSet.dat", animeSet},
        {"data\\database\\Anime.dat",
         Header(2).Append(DefaultAnime("なし")).Append(DefaultAnime("アクションA"))},
        {"data\\database\\Bmp_CharaExc.dat", bmp},
        {"data\\database\\SwordType.dat", sword},
        {"data\\database\\Effect.dat", effect},
        {"data\\database\\CharaEffect.dat", Header(2).Append(KindEffect(0)).Append(KindEffect(1))},
        {"data\\database\\ScrEffect.dat", Header(2).Append(KindEffect(0)).Append(KindEffect(1))},
        {"data\\database\\Picture.dat", Header(2).Append(MediaEntry()).Append(MediaEntry())},
        {"data\\database\\Sound.dat", Header(2).Append(MediaEntry()).Append(MediaEntry())},
        {"data\\database\\Bgm.dat", Header(2).Append(MediaEntry()).Append(MediaEntry())},
    };
}
}  // namespace

TEST(DatabaseFiles, DefaultsAreWrittenByteForByte)
{
    cTempFolder folder;
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    ASSERT_TRUE(CreateDirectoryA("data\\database", nullptr));
    cScriptedPrompts prompts;
    cEdDatabase db;
    EXPECT_EQ(1, db.SaveAll());
    EXPECT_TRUE(prompts.Seen().empty());
    for (const DefaultFileCase& c : DefaultFiles()) EXPECT_EQ(c.bytes, ReadAll(c.path)) << c.path;
}
