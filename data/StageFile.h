// Stage files ("*.stg4_772" in "data\stg4\"): the threaded load, and the file-level save that
// never leaves the user without a complete stage file. What a save cut short or a damaged stage
// leaves is settled by data/StageRecovery.h.
#pragma once
#include <windows.h>
#include <cstdio>

#include "base/SafeSave.h"
#include "base/Thread.h"

class cEdStage;

// The worker that loads a stage file; it runs only while LoadStageFile waits for it, and
// the main window stops it when it goes (StopStageLoad).
extern cThread StageLoadThread;
// Stops the loading worker, then the layer workers of its load that a worker terminated
// inside the load leaves running (StopLayerGrowth).
void StopStageLoad();

// The worker's job: the stage to load into (its m_strLoadPath names the file) and how far
// the worker got, read by the starting thread once the worker has ended.
struct cStageLoadJob {
    enum { kNotOpened = 0, kReading = 1 };
    cEdStage* lpStage;
    volatile LONG nState;
    // Why the file read no stage: the open's error, or the bytes of the file and where its
    // read stopped.
    DWORD nOpenError = 0;
    long long nFileBytes = -1;
    long long nStoppedAt = -1;
};

// Loads a stage file into Stage on a worker thread while this thread drains (and drops)
// its messages. With takeLatest the highest-numbered "path_NNN" with the extension stg4 is
// loaded. The file is settled first (RecoverStageFile, data/StageRecovery.h) unless tell is 0:
// a caller that tells the user afterwards settles it itself before its windows come up.
// target, when given, then receives Stage's settings (cEdStage::CopyFrom with empty set;
// without the memory for its blank cells the target stays as it was, the user is told and 0
// returns). 1 on success. A file that cannot be opened leaves Stage as it was; a file
// that fails half way, or a load abandoned for WM_QUIT, leaves Stage reset. A file that read
// no stage is named in the main log with the reason, and shown to the user: at once, or with
// tell 0 when the caller calls TellStageLoadFailure, once its own windows are down.
int LoadStageFile(const char* path, int takeLatest, cEdStage* target, int tell = 1);
// Shows the failure the last load left untold ("ステージファイル %s の読み込みに失敗しました！");
// nothing when it left none (it loaded, was abandoned, or told it itself).
void TellStageLoadFailure();
// The worker's procedure; argument is a cStageLoadJob. It sets the stage's m_bLoaded when
// the whole file was read, and returns kStageWorkerDone (a terminated worker returns 0).
unsigned __stdcall LoadStageWorker(void* argument);
const unsigned kStageWorkerDone = 1;
// True on the loading worker once WM_QUIT has reached its queue; the stage load looks
// every few dozen cells and gives up. Always false on other threads.
int IsStageLoadAbandoned();
// Tests hold the loading worker where the header has been read and the layers are not built
// yet: hold runs there, on the worker (null: nothing). Returns the previous one.
typedef void (*StageLoadHold)();
StageLoadHold SetStageLoadHold(StageLoadHold hold);
// The load calls it at that point.
void RunStageLoadHold();

// Writes stage to path through a temporary of this process beside it (cSafeFileWriter,
// base/SafeSave.h), which takes the file's place in one move once it is complete. 0 when any
// step fails; the previous file is then in place, and GetLastError gives the failing step's
// reason. Nothing else in the folder is touched.
int SaveStageFile(cEdStage& stage, const char* path);

// The file operations of the save, which tests replace to make a write fail or hold it.
typedef cSaveFileOps cStageSaveOps;
// Installs ops (null: the real file operations); returns the previous ones.
const cStageSaveOps* SetStageSaveOps(const cStageSaveOps* ops);

// The message of a stage file that read no stage.
extern const char* const kStageLoadFailedFormat;
