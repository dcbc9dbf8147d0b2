// Marks of the steps of the start and of a stage open, for the start-up benchmark: the
// benchmark owns a window of the class kStepProbeClass, which the editor looks for once as it
// starts (FindStepProbe). Without that window nothing is marked: a mark is a test of a null
// handle, and no window, event or file is made.
#pragma once
#include <windows.h>

enum eStep {
    kStepEntry,           // the editor's entry, before the logs
    kStepLogs,            // the logs and the start of the system report
    kStepTables,          // single instance, window class, data version and vocabulary tables
    kStepFolders,         // default data and the folder tree
    kStepSound,           // the sound players
    kStepConfig,          // the editor configuration
    kStepDataFiles,       // the project's data files
    kStepBitmaps,         // the editor palette, the graphic sheets and dedicated bitmaps
    kStepInitialStage,    // the stage open last, with its undo memory
    kStepMainWindow,      // the main window made and shown
    kStepStageWindow,     // the stage editor window made and shown
    kStepToolWindows,     // the palette windows and the chara group window
    kStepMapPainted,      // a new stage editor window's first map with its cells on screen
    kStepFinish,          // the start's work left for after the first paint
    kStepOpenCommand,     // the open command taken
    kStepOpenDialog,      // the open dialog asked for
    kStepOpenDialogMade,  // the open dialog's controls made (its hook's first message)
    kStepOpenDialogReady, // the open dialog filled, about to show (its hook told so)
    kStepOpenChosen,      // the open dialog closed with a file
    kStepOpenKept,        // the open stage kept aside
    kStepOpenLoaded,      // the chosen file loaded
    kStepOpenUndo,        // the undo memory of the new stage
    kStepRebuild,         // the rebuild of the stage editor window begins
    kStepCount
};

extern const char* const StepNames[kStepCount];

// The window class of the benchmark's probe and the message a mark posts to it: wParam the
// step, lParam the performance counter at the mark.
extern const char* const kStepProbeClass;
const UINT kStepMarkMessage = WM_APP + 0x53;

// Looks for the probe once; 1 when the benchmark's window is there.
int FindStepProbe();
// Posts the mark to the probe; nothing without one.
void MarkStep(int step);
// The probe found, or null; tests set it.
HWND StepProbe();
void SetStepProbe(HWND probe);
