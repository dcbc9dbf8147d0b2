// vox_holder.exe FILE: a program that keeps a player of the real Vox.dll, for the test of a
// decoder process whose parent is killed. It writes "holding" in its folder, opens FILE (whose
// decoder may hang, as the test asks it to) and waits to be killed.
#include <windows.h>

#include "sound/Vox.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    cVox vox;
    if (!vox.Init() || !vox.CreatePlayers(1)) return 1;
    HANDLE mark = CreateFileA("holding", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (mark == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(mark);
    vox.GetPlayer(0)->Open(argv[1]);
    Sleep(INFINITE);
    return 0;
}
