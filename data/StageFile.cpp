// Threaded stage load and the file-level stage save.
#include "data/StageFile.h"

#include <windows.h>
#include <io.h>

#include <cstring>

#include "base/FileIO.h"
#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "base/RecordFile.h"
#include "base/SystemError.h"
#include "base/Thread.h"
#include "data/EdStage.h"
#include "data/LayerGrowth.h"
#include "data/PathTable.h"
#include "data/StageRecovery.h"

const char* const kStageLoadFailedFormat = "ステージファイル %s の読み込みに失敗しました！";

cThread StageLoadThread;

namespace {
// ---- the worker's quit watch

StageLoadHold LoadHold = nullptr;

thread_local int WatchQuit = 0;
thread_local int QuitSeen = 0;
thread_local DWORD LastQuitCheck = 0;
const DWORD kQuitCheckMs = 4;

// ---- file helpers

long long FileSize(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return -1;
    return ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

const cStageSaveOps* SaveOps = nullptr;
}  // namespace

// ---- load

// The queue is looked at once every few milliseconds: a look costs far more than a cell.
int IsStageLoadAbandoned()
{
    if (!WatchQuit) return 0;
    const DWORD now = GetTickCount();
    if (QuitSeen || now - LastQuitCheck < kQuitCheckMs) return QuitSeen;
    LastQuitCheck = now;
    MSG msg;
    if (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) QuitSeen = 1;
    return QuitSeen;
}

StageLoadHold SetStageLoadHold(StageLoadHold hold)
{
    StageLoadHold previous = LoadHold;
    LoadHold = hold;
    return previous;
}

void RunStageLoadHold()
{
    if (LoadHold) LoadHold();
}

namespace {
// The load itself; watchQuit only on a thread of its own, whose queue nobody else reads.
void RunLoadJob(cStageLoadJob* job, int watchQuit)
{
    cEdStage& stage = *job->lpStage;
    WatchQuit = watchQuit;
    QuitSeen = 0;
    LastQuitCheck = GetTickCount() - kQuitCheckMs;
    FILE* file = OpenRecordFileRead(stage.m_strLoadPath.GetStr());
    if (!file) {
        job->nOpenError = GetLastError();
    } else {
        InterlockedExchange(&job->nState, cStageLoadJob::kReading);
        int ok = stage.Load(file);
        if (!ok) {
            job->nFileBytes = _filelengthi64(_fileno(file));
            job->nStoppedAt = job->nFileBytes - BytesLeft(file);
        }
        CloseRecordFile(file);
        if (ok && !QuitSeen) stage.m_bLoaded = 1;
    }
    WatchQuit = 0;
}

// Why a load that was not abandoned read no stage, for the main log.
cStr LoadFailureReason(const cStageLoadJob& job, const char* path)
{
    if (job.nState == cStageLoadJob::kNotOpened) {
        const long long size = FileSize(path);
        if (size >= 0 && size < (long long)sizeof(int32_t))
            return FormatStr("(%lld バイトしかないファイル)", size);
        return FormatStr("(開けない: %s)", SystemErrorText(job.nOpenError).GetStr());
    }
    cStr reason = FormatStr("(%lld バイト中 %lld バイト目で読めなくなった", job.nFileBytes, job.nStoppedAt);
    // The mark of a file whose save was cut short, or of a save's new file left behind.
    if (ReadStageEndMark(path) == kStageEndCut) reason += "; 終わりの印がなく、保存が途中で切れたファイル";
    return reason + ")";
}

// A failed read that the caller tells once its own windows are down (TellStageLoadFailure).
cStr UntoldFailurePath;
bool HasUntoldFailure = false;
}  // namespace

unsigned __stdcall LoadStageWorker(void* argument)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // gives the thread its queue for WM_QUIT
    RunLoadJob(static_cast<cStageLoadJob*>(argument), 1);
    return kStageWorkerDone;
}

void StopStageLoad()
{
    StageLoadThread.Stop();
    // A loader terminated while its layer workers ran leaves them to this thread.
    StopLayerGrowth();
}

namespace {
// Windows whose paint was dropped while a stage loaded; they are painted once it is done.
class cUnpainted {
public:
    ~cUnpainted()
    {
        for (HWND window : m_vWindows)
            if (IsWindow(window)) InvalidateRect(window, nullptr, TRUE);
    }
    void Defer(HWND window)
    {
        if (!window) return;
        ValidateRect(window, nullptr);
        for (HWND known : m_vWindows)
            if (known == window) return;
        m_vWindows.push_back(window);
    }

private:
    cVec<HWND> m_vWindows;
};
}  // namespace

int LoadStageFile(const char* path, int takeLatest, cEdStage* target, int tell)
{
    HasUntoldFailure = false;
    cEdStage& stage = Stage;
    stage.m_bLoadLatest = takeLatest;
    if (takeLatest) {
        cStr found;
        if (!path || !FindNumberedFile(found, cStr(path), ExtTable.GetStr(kExtStage))) return 0;
        stage.m_strLoadPath = found;
    } else {
        stage.m_strLoadPath = path ? path : "";
    }
    // A caller that tells the user afterwards has settled the file before its windows came up.
    if (tell) RecoverStageFile(stage.m_strLoadPath.GetStr());

    stage.m_bLoaded = 0;
    cStageLoadJob job = {&stage, cStageLoadJob::kNotOpened};
    cThread& thread = StageLoadThread;
    if (!thread.Start(LoadStageWorker, &job)) {
        RunLoadJob(&job, 0);  // no second thread to be had: load here instead
    } else {
        HANDLE handle = thread.GetHandle();
        cUnpainted unpainted;
        for (;;) {
            DWORD wait = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
            if (wait == WAIT_OBJECT_0 || wait == WAIT_FAILED) break;
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // A paint stays in the queue until its window is validated.
                if (msg.message == WM_PAINT) unpainted.Defer(msg.hwnd);
                if (msg.message != WM_QUIT) continue;
                Report("msg.message == WM_QUIT");
                StopStageLoad();
                // Half a stage is no stage; and the main loop still has to see the quit.
                if (job.nState == cStageLoadJob::kReading) stage.Reset();
                PostQuitMessage((int)msg.wParam);
                return 0;
            }
        }
    }
    StopStageLoad();
    if (!stage.m_bLoaded) {
        const cStr loadPath = stage.m_strLoadPath;
        Log("%s %s", FormatStr(kStageLoadFailedFormat, loadPath.GetStr()).GetStr(),
            LoadFailureReason(job, loadPath.GetStr()).GetStr());
        if (job.nState == cStageLoadJob::kReading) stage.Reset();
        UntoldFailurePath = loadPath;
        HasUntoldFailure = true;
        if (tell) TellStageLoadFailure();
        return 0;
    }
    if (target && !target->CopyFrom(stage, 1)) {
        OutOfMemory();
        return 0;
    }
    return 1;
}

void TellStageLoadFailure()
{
    if (!HasUntoldFailure) return;
    HasUntoldFailure = false;
    ErrorBox(kStageLoadFailedFormat, UntoldFailurePath.GetStr());
}

// ---- save

const cStageSaveOps* SetStageSaveOps(const cStageSaveOps* ops)
{
    const cStageSaveOps* previous = SaveOps;
    SaveOps = ops;
    return previous;
}

// A failure leaves its reason in GetLastError for the caller's report.
int SaveStageFile(cEdStage& stage, const char* path)
{
    cSafeFileWriter writer(SaveOps);
    FILE* file = writer.Open(path);
    if (!file) return 0;
    return writer.Commit(stage.Save(file));
}
