// Start-up and shutdown: the entry steps (timer, logs, single instance, window class), the
// initialisation that loads the project and makes the windows, and the shutdown that writes
// back what must survive the run.
#pragma once
#include <windows.h>

extern const char* const kMutexName;             // "エディター"
// The name the single-instance mutex is taken under: kMutexName; tests that run at the same
// time give each process its own.
extern const char* InstanceMutexName;
extern const char* const kSecondInstanceText;
extern const char* const kSecondInstanceCaption;  // "二重起動"

extern HINSTANCE AppInstance;
// Set as the very last step of a successful start-up.
extern int AppInitialised;

// The whole program after the entry point: returns the exit code (0 when start-up was
// abandoned, else the code of WM_QUIT).
int EditorMain(HINSTANCE instance);
// 1 when the editor is ready.
int AppInit();
// 1 while work waits for the editor's windows to be drawn: the start's players and the open
// dialog made ahead after a successful AppInit (again after each use), the tooltips of the stage editor's windows and the tool windows
// of the layers not shown after it and after each rebuild. The message loop runs
// DoWorkAfterPaint, a short piece of it, whenever its queue is empty.
int WorkLeftAfterPaint();
void DoWorkAfterPaint();
void AppExit();
// Takes the single-instance mutex; 0 when another editor runs and the user declined. With
// another editor running, the start leaves stage files as they are (SetOtherEditorRuns).
int TakeSingleInstance();
void ReleaseSingleInstance();
