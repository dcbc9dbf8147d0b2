// make_starter FOLDER: writes the starter project into FOLDER (missing files only) with the
// game program that the build keeps beside make_starter.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "base/Path.h"
#include "starter/ConsoleText.h"
#include "starter/Starter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        WriteStdText(stderr, "usage: make_starter FOLDER\n");
        return 2;
    }
    char game[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(nullptr, game, sizeof(game));
    if (n == 0 || n >= sizeof(game)) game[0] = '\0';
    CutFileName(game);
    if (!game[0] || strlen(game) + strlen(kStarterGameName) >= sizeof(game))
        game[0] = '\0';
    else
        strcat(game, kStarterGameName);
    cStr failed;
    if (!MakeStarterProject(argv[1], &failed, game)) {
        WriteStdText(stderr, FormatStr("make_starter: cannot write %s\n", failed.GetStr()).GetStr());
        return 1;
    }
    // The folder comes in the program's code page: the console shows it in its own.
    WriteStdText(stdout, FormatStr("make_starter: the starter project is in %s\n", argv[1]).GetStr());
    return 0;
}
