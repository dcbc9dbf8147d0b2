// The start-up load of a project: its data files in a fixed order, the default stage copy, the
// editor palette and the conversion palette, the graphic sheets and the dedicated chara bitmaps;
// then the settling of what cut stage saves left (not while another editor runs on the project)
// and the stage that was open at the last shutdown.
#pragma once
#include <windows.h>

#include "base/Vec.h"
#include "data/EdVarName.h"

extern const char* const kPalettePath;         // "bmp\plt\Palette.bmp"
extern const char* const kConvertPalettePath;  // "bmp\plt\Palette2.bmp"
extern const char* const kPaletteMissingFormat;
extern const char* const kSheetUnreadableFormat;
// What start-up shows after LoadProject failed.
extern const char* const kProjectLoadFailedText;

// The project's common variable names, always kVarNameCount after the load.
extern cVec<cEdVarName> GValInfo;
// The colour table the bitmap conversion matches against.
extern RGBQUAD ConvertPalette[256];

// The stage edit state belongs to the stage editor; the load reaches it through these
// hooks, which the application sets before the load (a null member is skipped).
struct cStageEditHooks {
    void (*SetOpenStage)(int open, const char* path);  // the stage-open flag and stage path
    void (*AllocUndo)(int count, int pitch, int height);
};
// Installs hooks (null: none); returns the previous ones.
const cStageEditHooks* SetStageEditHooks(const cStageEditHooks* hooks);

// 1 when the project is loaded; 0 after the first failure, which the user has been shown.
// Objects loaded before the failure keep what they loaded.
int LoadProject();
// Opens the stage of the editor configuration's last-stage path: 1 when a stage file was
// loaded; 0 for a fresh stage (an empty path keeps the stage as constructed, a file that
// cannot be read gives a reset 32 x 32 stage). The stage files are settled first
// (SettleStageFiles). The undo snapshots are allocated last.
int OpenInitialStage(const char* path);

// The steps of LoadProject, in its order.
int LoadVarNames();
int LoadProjectFiles();
// Copies the highest-numbered shipped default stage into "data\stg4\" when that folder has
// none; a failed copy is not reported.
void CopyDefaultStage();
// What cut saves left is settled, the stage first opened first (RecoverStageFolder), unless
// another editor runs on the project (OtherEditorRuns): then nothing is touched, and the main log
// says so.
void SettleStageFiles(const char* first);
int LoadPalettes();
// Every graphic slot; slots 0 and 23 (the stage's and the world map's backgrounds) may be
// missing, any other failure is shown and ends the load.
int LoadGraphicSlots();
