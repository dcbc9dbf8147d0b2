// The window that owns the stage editor window and is the program's main window to it: its
// handle is MainWindowHandle (base/MainWindowHandle.h) and it answers the requests of
// editors/stage/ShellHooks.h. Each test program links one: the stage editor's tests a hidden
// host window (StageHost.cpp), the shell's tests the real main window
// (tests/app/MainWindowOwner.cpp).
#pragma once

// Makes the main window and installs its hooks.
void StartMainWindow();
// The stage editor window as start-up makes it, in the main window made first: StageWindow,
// with its tool windows made.
void StartStageWindow();
// The stage editor window alone, without its tool windows: StageWindow.
void CreateStageWindowAlone();
// Deletes the stage editor window, which clears StageWindow itself when it is that one.
void DeleteStageWindow();
// Deletes the stage editor window and clears StageWindow, then destroys the main window.
void StopMainWindow();
