// Stage files ("*.stg4_772" in "data\stg4\"): the threaded load, the recovery of a file whose
// save was cut short from its backup in "data\work\", and the file-level save that never
// leaves the user without a complete stage file.
#pragma once
#include <windows.h>
#include <cstdio>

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
// loaded. target, when given, then receives Stage's settings (cEdStage::CopyFrom with
// empty set; without the memory for its blank cells the target stays as it was, the user is
// told and 0 returns). 1 on success. A file that cannot be opened leaves Stage as it was; a file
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

// Brings back a stage file that lacks its end mark, or that is missing, from what a save cut
// short left: its complete new file (NewFilePath, or "path.tmp" of earlier versions) first,
// else its backup in "data\work\" (a missing stage only when a new file shows that its own
// save was cut short). The file used takes the stage's place, the other leftovers of the save
// go, and the user is told. Of a whole stage file, the new files a cut save left go. Always 1.
int RecoverStageFile(const char* path);
// The start's sweep of "data\stg4\": the new files (of either form) that cut saves left beside
// stage files that are whole go; a stage file cut short or missing beside one is recovered
// (RecoverStageFile, which tells the user), since the open dialog lists no new file, and a new
// file cut short that the recovery did not take goes too.
void RemoveStageSaveLeftovers();

// Writes stage to path: the new file is written beside it (NewFilePath) and closed complete;
// only then does the previous file move to "data\work\" and the new one take its place, and the
// backup is removed last, with a new file of the old form an earlier version's cut save left.
// 0 when any step fails; the previous file is then in place, and GetLastError gives the
// failing step's reason.
int SaveStageFile(cEdStage& stage, const char* path);

// The file operations of the save, which tests replace to make a write fail.
struct cStageSaveOps {
    FILE* (*Open)(const char* path);  // creates the new file
    int (*Close)(FILE* file);         // 1 when every byte reached the file
};
// Installs ops (null: the real file operations); returns the previous ones.
const cStageSaveOps* SetStageSaveOps(const cStageSaveOps* ops);

// The recovery message and its caption.
extern const char* const kStageRecoveredFormat;
extern const char* const kStageRecoveredCaption;
extern const char* const kStageLoadFailedFormat;
