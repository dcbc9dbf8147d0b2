// Path table, extension table, folder tables and the invincibility colour names.
#include "data/PathTable.h"

#include <windows.h>

#include "base/Log.h"

namespace {
// The strings sit in a function-local static, so the first call constructs them and later calls
// return the same array.
const cStr* BuildPathTable()
{
    // The order must match ePath, since callers index by its values. Some shipped twins have no
    // name there: kPathAnimeSet is 15 and kPathAnime 17, so "default\\database\\AnimeSet.dat" is
    // reached as 15 + 1. A string missing here still compiles, but shifts every later entry and
    // leaves the last one empty.
    static const cStr table[kPathCount] = {
        "data\\",
        "default\\",
        "data\\stg4\\old_ver\\",
        "data\\work\\",
        "e_data\\EditConfig.dat",
        "data\\PrjOption.dat",
        "default\\PrjOption.dat",
        "data\\CommonPalette.cplt4",
        "default\\CommonPalette.cplt4",
        "data\\GValInfo.dat",
        "default\\GValInfo.dat",
        "data\\stg4\\Default.stg4_***",
        "default\\stg4\\Default.stg4_***",
        "data\\WorldMap.dat",
        "default\\WorldMap.dat",
        "data\\database\\AnimeSet.dat",
        "default\\database\\AnimeSet.dat",
        "data\\database\\Anime.dat",
        "default\\database\\Anime.dat",
        "data\\database\\Bmp_CharaExc.dat",
        "default\\database\\Bmp_CharaExc.dat",
        "data\\database\\SwordType.dat",
        "default\\database\\SwordType.dat",
        "data\\database\\Effect.dat",
        "default\\database\\Effect.dat",
        "data\\database\\CharaEffect.dat",
        "default\\database\\CharaEffect.dat",
        "data\\database\\ScrEffect.dat",
        "default\\database\\ScrEffect.dat",
        "data\\database\\Picture.dat",
        "default\\database\\Picture.dat",
        "data\\database\\Sound.dat",
        "default\\database\\Sound.dat",
        "data\\database\\Bgm.dat",
        "default\\database\\Bgm.dat",
        "data\\System.dat",
        "default\\System.dat",
        "data\\stg4\\c",
        "user_data\\story\\",
        "user_data\\challenge\\",
        "user_data\\free\\",
        "user_data\\story\\Story",
        "user_data\\challenge\\Challenge.dat",
        "user_data\\Option.dat",
        "user_data\\",
        "user_data\\KeyConfig.dat",
        "user_data\\Boot.dat",
        "user_data\\Window.dat",
    };
    return table;
}

const cStr* BuildExtTable()
{
    // In the order of eExt, and without the dot.
    static const cStr table[kExtCount] = {"cplt4", "stg4", "plt4", "rkg"};
    return table;
}
}  // namespace

// The constexpr constructor stores just a function pointer and a count, so both tables are ready
// before any dynamic initialiser runs.
const cStrTable PathTable(BuildPathTable, kPathCount);
const cStrTable ExtTable(BuildExtTable, kExtCount);

const cStr& cStrTable::operator[](int index) const
{
    // The range is tested before the builder is called: for PathTable, 47 is the last good index,
    // while -1 and 48 fall through to the log.
    if (index >= 0 && index < m_nCount) return m_lpBuild()[index];
    LogLine("err T[%d] ( %d )", index, m_nCount);
    // Static, because the caller receives a reference that must outlive this call.
    static const cStr empty;
    return empty;
}

const char* const EditorFolders[] = {"e_data", "e_bmp", nullptr};

// Parents come before their children: CreateDirectoryA makes only the last folder of a path, so
// "data\\stg4\\old_ver" needs "data\\stg4" first.
const char* const ProjectFolders[] = {
    "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free",
    "user_data\\rpl4", "data", "data\\database", "data\\stg4", "data\\stg4\\old_ver",
    "data\\work", "data\\plt4", "bmp", "bmp\\back", "bmp\\chara_sp", "bmp\\effect",
    "bmp\\picture", "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt", "wave", "bgm",
    nullptr};

void CreateFolderTree()
{
    // The paths are relative, so the folders appear under the current directory. A folder that
    // exists already just makes the call fail, which is ignored.
    for (const char* const* folder = EditorFolders; *folder; folder++)
        CreateDirectoryA(*folder, nullptr);
    for (const char* const* folder = ProjectFolders; *folder; folder++)
        CreateDirectoryA(*folder, nullptr);
}

// Unlike PathTable, this is a plain global array without a build on first use.
const cStr InvincibleColorNames[11] = {"なし", "白", "黒", "赤", "緑", "青",
                                       "黄", "赤紫", "青紫", "4色", ""};
