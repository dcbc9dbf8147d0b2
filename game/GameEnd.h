// The end of a test play: the game tells the editor by WM_COPYDATA with dwData 0 sent to
// the editor's top-level window.
#pragma once
#include <windows.h>

extern const char* const kEditorClassName;  // "Velmora4_Editor"
const ULONG_PTR kTestEndData = 0;

// The top-level window of the editor class that belongs to the process that started this
// one; when that process has none, the first such window; null when there is none. Two
// editors may run at once: the one that started the test is the one waiting for its end.
HWND FindEditorWindow();
// Sends the end message from window (may be null) to FindEditorWindow(); 1 when an editor
// window took it. A hung editor is not waited for longer than a few seconds.
int SendTestEnd(HWND window);
