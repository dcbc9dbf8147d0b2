// Threaded stage load, recovery from what a cut save left, the start's removal of its stale
// leftovers, and the file-level stage save.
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

const char* const kStageRecoveredFormat =
    "破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…";
const char* const kStageRecoveredCaption = "ファイルの復旧";
const char* const kStageLoadFailedFormat = "ステージファイル %s の読み込みに失敗しました！";

cThread StageLoadThread;

namespace {
// The oldest version whose files end with the end mark the recovery checks.
const int kFirstCheckedVersion = 174;

// ---- the worker's quit watch

StageLoadHold LoadHold = nullptr;

thread_local int WatchQuit = 0;
thread_local int QuitSeen = 0;
thread_local DWORD LastQuitCheck = 0;
const DWORD kQuitCheckMs = 4;

// ---- file helpers

bool FileExists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

long long FileSize(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return -1;
    return ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

// "data\work\" followed by the file's name.
cStr BackupPath(const char* path)
{
    cStr name(path);
    CutFolder(name);
    return FormatStr("%s%s", PathTable.GetStr(kPathWork), name.GetStr());
}

enum eEndMark {
    kNotExamined,  // missing, or cannot be read
    kNotChecked,   // a version from before the end mark
    kComplete,
    kCutShort
};

// Whether a file of a version that carries the end mark ends with it.
eEndMark ReadEndMark(const char* path)
{
    long long size = FileSize(path);
    if (size < 0) return kNotExamined;
    if (size < (long long)sizeof(int32_t)) return kCutShort;
    FILE* file = fopen(path, "rb");
    if (!file) return kNotExamined;
    int32_t head[1] = {0}, tail[1] = {0};
    eEndMark mark = kComplete;
    if (fread(head, sizeof(head), 1, file) != 1) {
        mark = kCutShort;
    } else if (head[0] < kFirstCheckedVersion) {
        mark = kNotChecked;
    } else if (size < 2 * (long long)sizeof(int32_t) || _fseeki64(file, -4, SEEK_END) != 0 ||
               fread(tail, sizeof(tail), 1, file) != 1 || tail[0] != cEdStage::kEndMark) {
        mark = kCutShort;
    }
    fclose(file);
    return mark;
}

// ---- save operations

FILE* OpenNewFile(const char* path)
{
    return fopen(path, "wb");
}

int CloseNewFile(FILE* file)
{
    int ok = fflush(file) == 0;
    return (fclose(file) == 0) && ok;
}

const cStageSaveOps RealSaveOps = {OpenNewFile, CloseNewFile};
const cStageSaveOps* SaveOps = &RealSaveOps;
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
    if (ReadEndMark(path) == kCutShort) reason += "; 終わりの印がなく、保存が途中で切れたファイル";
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
    RecoverStageFile(stage.m_strLoadPath.GetStr());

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

// ---- recovery

namespace {
// The folder the editor keeps its stages in, whose leftovers the start removes.
const char* const kStageFolder = "data\\stg4";

void RemoveFile(const char* path)
{
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path);
}

// A stage file that is there whole: complete, or of a version from before the end mark.
bool IsWhole(eEndMark mark)
{
    return mark == kComplete || mark == kNotChecked;
}

// A name with a stage file's extension, "stg4_" and its version.
bool HasStageExt(const cStr& path)
{
    char ext[MAX_PATH];
    const cStr prefix = FormatStr("%s_", ExtTable.GetStr(kExtStage));
    return GetExt(ext, path.GetStr()) && strlen(ext) > prefix.size() &&
           _strnicmp(ext, prefix.GetStr(), prefix.size()) == 0;
}
}  // namespace

// The path is used as given, whatever its form: relative inside the project, relative
// above it or absolute, it names the stage file itself. A save writes its new file whole
// (NewFilePath; earlier versions wrote "path.tmp"), then moves the stage file to "data\work\"
// and the new file into its place, and removes the backup: what a save cut short leaves
// behind says how far it got.
int RecoverStageFile(const char* path)
{
    if (!path || !*path) return 1;
    const cStr newFiles[] = {NewFilePath(path), OldNewFilePath(path)};
    // A whole file's cut save got no further than its new file, which is stale; one that
    // cannot be read is left alone; a file cut short or a missing one may be brought back.
    const bool exists = FileExists(path);
    if (exists) {
        const eEndMark mark = ReadEndMark(path);
        if (IsWhole(mark)) {
            for (const cStr& file : newFiles) RemoveFile(file.GetStr());
            return 1;
        }
        if (mark != kCutShort) return 1;
    }
    const cStr backup = BackupPath(path);
    const char* source = nullptr;
    bool hasNewFile = false;
    for (const cStr& file : newFiles) {
        if (!FileExists(file.GetStr())) continue;
        hasNewFile = true;
        // A new file written whole is newer than the backup.
        if (!source && ReadEndMark(file.GetStr()) == kComplete) source = file.GetStr();
    }
    // A missing stage comes back from "data\work\" only when its own save was cut short,
    // which leaves its new file beside it; a backup of that name may else be another stage's.
    if (!source && FileExists(backup.GetStr()) && (exists || hasNewFile)) source = backup.GetStr();
    if (!source) return 1;
    if (exists && !DeleteFileA(path)) ErrorBox("破損ファイルの削除に失敗しました！");
    if (!MoveFileExA(source, path, MOVEFILE_COPY_ALLOWED)) return 1;
    // The other leftovers of the cut save go with it.
    for (const cStr& file : newFiles) RemoveFile(file.GetStr());
    RemoveFile(backup.GetStr());
    MsgBox(FormatStr(kStageRecoveredFormat, path).GetStr(), kStageRecoveredCaption, MB_OK);
    return 1;
}

// The open dialog lists no new file, so a stage that only its new file could bring back could
// not be opened to be recovered: the start recovers it. A new file cut short that even that
// recovery did not take serves nothing.
void RemoveStageSaveLeftovers()
{
    cVec<cStr> found;
    ListFiles(found, kStageFolder, "tmp");
    for (const cStr& file : found) {
        cStr target, oldTarget;
        FilesOfNewFile(file.GetStr(), target, oldTarget);
        for (const cStr& stage : {target, oldTarget}) {
            if (stage.empty() || !HasStageExt(stage)) continue;
            const eEndMark mark = ReadEndMark(stage.GetStr());
            if (mark == kNotExamined && FileExists(stage.GetStr())) break;  // cannot be read now
            if (!IsWhole(mark)) RecoverStageFile(stage.GetStr());
            if (IsWhole(mark) || ReadEndMark(file.GetStr()) == kCutShort) RemoveFile(file.GetStr());
            break;
        }
    }
}

// ---- save

const cStageSaveOps* SetStageSaveOps(const cStageSaveOps* ops)
{
    const cStageSaveOps* previous = SaveOps;
    SaveOps = ops ? ops : &RealSaveOps;
    return previous == &RealSaveOps ? nullptr : previous;
}

// A failure leaves its reason in GetLastError for the caller's report: each clean-up after
// it keeps that code.
int SaveStageFile(cEdStage& stage, const char* path)
{
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    // A read-only stage file is the user's: not replaced (the platform's move would).
    DWORD attributes = GetFileAttributesA(path);
    const bool hadFile = attributes != INVALID_FILE_ATTRIBUTES;
    if (hadFile && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    const cStr temp = NewFilePath(path);
    const cStr backup = BackupPath(path);
    if (temp.size() >= MAX_PATH || backup.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }

    // A new file left behind by a save that was cut short is stale as well, in either form.
    SetFileAttributesA(temp.GetStr(), FILE_ATTRIBUTE_NORMAL);
    FILE* file = SaveOps->Open(temp.GetStr());
    if (!file) return 0;
    BeginFileWrite(file);
    int ok = WriteI32(file, DataVersion) && stage.Save(file);
    DWORD error = ok ? 0 : GetLastError();
    if (!EndFileWrite(file) && ok) {
        error = GetLastError();
        ok = 0;
    }
    if (!SaveOps->Close(file) && ok) {
        error = GetLastError();
        ok = 0;
    }
    if (!ok) {
        DeleteFileA(temp.GetStr());
        SetLastError(error);
        return 0;
    }

    if (hadFile) {
        CreateDirectoryA(PathTable.GetStr(kPathWork), nullptr);
        // A backup left by an earlier save is stale: the file being replaced is newer.
        SetFileAttributesA(backup.GetStr(), FILE_ATTRIBUTE_NORMAL);
        if (!MoveFileExA(path, backup.GetStr(), MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING)) {
            cKeepLastError keep;
            DeleteFileA(temp.GetStr());
            return 0;
        }
    }
    if (!MoveFileExA(temp.GetStr(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        cKeepLastError keep;
        if (hadFile) MoveFileExA(backup.GetStr(), path, MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING);
        DeleteFileA(temp.GetStr());
        return 0;
    }
    if (hadFile && !DeleteFileA(backup.GetStr())) DebugErrorBox("バックアップファイルの削除に失敗しました！");
    RemoveFile(OldNewFilePath(path).GetStr());
    return 1;
}
