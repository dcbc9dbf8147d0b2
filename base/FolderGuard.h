// The system's file dialog sets the process's current folder to the folder it shows, for as
// long as it stands. A dialog held on a worker would so move the program's relative paths for
// the whole time it is held: the guard keeps one thread's calls, from one module, from
// changing the current folder.
#pragma once
#include <windows.h>

// Routes the module's imports of SetCurrentDirectoryW through the guard (once per module);
// 1 when its imports now pass through it.
int GuardCurrentFolder(HMODULE module);
// The thread whose calls through the guard leave the current folder as it is (and succeed);
// 0 for none. Every other thread's calls change it as before.
void SetFolderGuardedThread(DWORD thread);
