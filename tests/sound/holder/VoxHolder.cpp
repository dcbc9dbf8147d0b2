// vox_holder.exe: a program that keeps a player of the real Vox.dll until it is killed, a stand-in
// of the editor for the tests of decoder processes whose editor is killed.
//
// vox_holder.exe FILE: writes "holding" in its folder, opens FILE (whose decoder may hang, as the
// test asks it to) and waits to be killed.
// vox_holder.exe --start READY GO: loads the library, sets the event READY, waits for the event GO,
// makes a player (whose keeper starts a decoder process) and waits to be killed: the test kills
// it at a moment of that start.
// vox_holder.exe --orphan PROGRAM: starts PROGRAM suspended, as an editor cut short inside a
// decoder's creation leaves it, and ends without it, its exit code the process id of PROGRAM.
// vox_holder.exe --wait: waits to be killed.
#include <windows.h>

#include <cstring>
#include <string>

#include "sound/Vox.h"

int main(int argc, char** argv)
{
    if (argc == 3 && strcmp(argv[1], "--orphan") == 0) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        PROCESS_INFORMATION info;
        std::string line = std::string("\"") + argv[2] + "\"";
        if (!CreateProcessA(argv[2], &line[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                            &info))
            return 1;
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        return (int)info.dwProcessId;
    }
    if (argc == 2 && strcmp(argv[1], "--wait") == 0) Sleep(INFINITE);
    cVox vox;
    if (argc == 4 && strcmp(argv[1], "--start") == 0) {
        HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
        HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
        if (!ready || !go || !vox.Init() || !SetEvent(ready) || WaitForSingleObject(go, INFINITE) != WAIT_OBJECT_0)
            return 1;
        vox.CreatePlayers(1);
        Sleep(INFINITE);
    }
    if (argc != 2) return 2;
    if (!vox.Init() || !vox.CreatePlayers(1)) return 1;
    HANDLE mark = CreateFileA("holding", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (mark == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(mark);
    vox.GetPlayer(0)->Open(argv[1]);
    Sleep(INFINITE);
    return 0;
}
