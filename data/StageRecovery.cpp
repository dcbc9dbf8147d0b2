// The settling of what stage saves left: temporaries of ended writers, damaged and missing
// stages, and the copies kept in "data\work\".
#include "data/StageRecovery.h"

#include <io.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "base/SafeSave.h"
#include "base/WriterMark.h"
#include "data/EdStage.h"
#include "data/PathTable.h"

const char* const kKeptNewLabel = "保存途中";
const char* const kKeptDamagedLabel = "破損";
const char* const kKeptBackupLabel = "バックアップ";
const char* const kKeptReplacedLabel = "置き換え前";

const char* const kStageRecoveredFormat =
    "破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…";
const char* const kStageDeleteFailedText = "破損ファイルの削除に失敗しました！";
const char* const kStageRestoredFormat = "破損ファイル %s を復旧しました！\n%s の内容を使いました。";
const char* const kStageMissingRestoredFormat = "ステージファイル %s がなかったため、%s の内容から戻しました。";
const char* const kStageKeptFormat = "\n%sは data\\work\\ フォルダに残してあります。";
const char* const kKeptDamagedAndOthers = "破損ファイルとほかのコピー";
const char* const kKeptDamagedAlone = "破損ファイル";
const char* const kKeptOthers = "ほかのコピー";
const char* const kStageReadOnlyDamagedFormat =
    "破損ファイル %s は読み取り専用のため、復旧しませんでした。\nファイルはそのままにしてあります。";
const char* const kStageNotRecoveredFormat =
    "破損ファイル %s を data\\work\\ フォルダへ移せなかったため、復旧しませんでした。";
const char* const kNewerSaveQuestionFormat =
    "保存が途中で終わったときの新しいファイルがあります。\n\n"
    "ステージファイル: %s\n新しいファイル: %s 保存\n今のファイル: %s 保存\n\n"
    "新しいファイルの内容に置き換えますか？\n"
    "（いいえ: 今のファイルのままにし、新しいファイルは data\\work\\ に残します）";
const char* const kStageRecoveredCaption = "ファイルの復旧";
const char* const kTempCopyFormat = "保存が途中で終わった新しいファイル (%s 保存)";
const char* const kBackupCopyFormat = "バックアップ (%s 保存)";

namespace {
// The oldest version whose files end with the end mark.
const int kFirstCheckedVersion = 174;
// The folder the editor keeps its stages in, which the start looks at.
const char* const kStageFolder = "data\\stg4";
const char* const kWorkFolder = "data\\work";
// Kept names tried for one copy before it is left where it is.
const int kKeptNamesTried = 100;

int OtherEditor = 0;

// ---- files

struct cFileState {
    bool exists = false;
    bool readOnly = false;
    FILETIME written = {};
};

cFileState StateOf(const char* path)
{
    cFileState state;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return state;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return state;
    state.exists = true;
    state.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    state.written = data.ftLastWriteTime;
    return state;
}

bool IsWhole(eStageEndMark mark)
{
    return mark == kStageEndWhole || mark == kStageEndOlder;
}

cStr NameOf(const char* path)
{
    cStr name(path);
    CutFolder(name);
    return name;
}

cStr FolderOf(const char* path)
{
    char folder[MAX_PATH];
    lstrcpynA(folder, path, sizeof(folder));
    CutFileName(folder);
    return cStr(folder);
}

// "data\work\" followed by the file's name: where an older version's save put the stage's backup;
// empty for a stage in "data\work\" itself, which is no backup of its own.
cStr BackupPath(const char* path)
{
    const cStr backup = FormatStr("%s%s", PathTable.GetStr(kPathWork), NameOf(path).GetStr());
    return SamePath(backup.GetStr(), path) ? cStr() : backup;
}

// A stage file's extension: "stg4_" and its version.
bool IsStageName(const char* name)
{
    char ext[MAX_PATH];
    const cStr prefix = FormatStr("%s_", ExtTable.GetStr(kExtStage));
    return GetExt(ext, name) && strlen(ext) > prefix.size() && _strnicmp(ext, prefix.GetStr(), prefix.size()) == 0;
}

// The local time of writing, for a name ("20200102-030405") or for the user ("2020/01/02 03:04:05").
cStr TimeText(const FILETIME& written, bool forName)
{
    FILETIME local;
    SYSTEMTIME t = {};
    if (!FileTimeToLocalFileTime(&written, &local) || !FileTimeToSystemTime(&local, &t)) t = SYSTEMTIME();
    return forName ? FormatStr("%04u%02u%02u-%02u%02u%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond)
                   : FormatStr("%04u/%02u/%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

// The first bytes of text that fit in bytes, never half a double-byte character.
cStr CutToFit(const cStr& text, size_t bytes)
{
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + (IsSjisLeadByte((unsigned char)text[end]) && end + 1 < text.size() ? 2 : 1);
        if (next > bytes) break;
        end = next;
    }
    return cStr(text.substr(0, end));
}

// ---- what the user is told

struct cHeld {
    cStr text;
    cStr caption;
    UINT type;
};
std::vector<cHeld> Held;
bool HeldLeftDamaged = false;

void Tell(int tell, const cStr& text, const char* caption, UINT type, bool leftDamaged = false)
{
    if (tell) {
        MsgBox(text.GetStr(), caption, type);
        return;
    }
    Held.push_back(cHeld{text, caption, type});
    HeldLeftDamaged = HeldLeftDamaged || leftDamaged;
}

// ---- copies

struct cCopy {
    cStr path;
    const char* label;   // its kept name's
    const char* format;  // how the messages name it
    FILETIME written;
};

cStr Describe(const cCopy& copy)
{
    return FormatStr(copy.format, TimeText(copy.written, false).GetStr());
}

// Moves file into "data\work\" under its kept name (KeepInWorkName); the path it took, or empty
// when it stays where it is. The main log says which.
cStr KeepInWork(const char* file, const char* stageName, const char* label, const FILETIME& written, const char* what)
{
    CreateDirectoryA(kWorkFolder, nullptr);
    DWORD error = ERROR_FILENAME_EXCED_RANGE;
    for (int number = 1; number <= kKeptNamesTried; number++) {
        const cStr kept = KeepInWorkName(stageName, label, written, number);
        if (kept.empty()) break;
        if (MoveFileExA(file, kept.GetStr(), MOVEFILE_COPY_ALLOWED)) {
            Log("stage files: %s, %s (written %s): kept as %s", file, what, TimeText(written, false).GetStr(),
                kept.GetStr());
            return kept;
        }
        error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) break;
    }
    Log("stage files: %s, %s: moving it into %s failed (%lu); left where it is", file, what, kWorkFolder, error);
    return cStr();
}

void KeepCopy(const cCopy& copy, const char* stageName, const char* what)
{
    KeepInWork(copy.path.GetStr(), stageName, copy.label, copy.written, what);
}

// Moves a copy into the stage's place; 0 when it cannot be.
int PutInPlace(const cCopy& copy, const char* path, const char* what)
{
    if (MoveFileExA(copy.path.GetStr(), path, MOVEFILE_COPY_ALLOWED)) {
        Log("stage files: %s, %s (written %s), the newest complete copy: put in place of %s", copy.path.GetStr(), what,
            TimeText(copy.written, false).GetStr(), path);
        return 1;
    }
    Log("stage files: %s, %s: putting it in place of %s failed (%lu)", copy.path.GetStr(), what, path, GetLastError());
    return 0;
}

const char* WhatCopyIs(const cCopy& copy)
{
    return copy.label == kKeptBackupLabel ? "its backup" : "the complete new file of a save that did not finish";
}

// The complete temporaries of ended writers beside the stage at path, in one look at its folder;
// those cut short go, and what is left alone is logged.
std::vector<cCopy> EndedTempsOf(const char* path)
{
    std::vector<cCopy> copies;
    const cStr pattern = SaveTempPattern(path);
    if (pattern.empty()) return copies;
    const cStr folder = FolderOf(path);
    const cStr name = NameOf(path);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.GetStr(), &found);
    if (search == INVALID_HANDLE_VALUE) return copies;
    do {
        cSaveTempName temp;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !ReadSaveTempName(found.cFileName, temp) ||
            lstrcmpiA(temp.target.GetStr(), name.GetStr()) != 0)
            continue;
        const cStr file = folder + found.cFileName;
        if (!WriterEnded(temp.writer)) {
            Log("stage files: %s, a save of %s by process %lu, which still runs: left as it is", file.GetStr(), path,
                temp.writer);
            continue;
        }
        const eStageEndMark mark = ReadStageEndMark(file.GetStr());
        if (mark == kStageEndCut) {
            if (DeleteFileA(file.GetStr()))
                Log("stage files: %s, a save of %s cut short (process %lu has ended): removed", file.GetStr(), path,
                    temp.writer);
            else
                Log("stage files: %s, a save of %s cut short: removing it failed (%lu)", file.GetStr(), path,
                    GetLastError());
        } else if (mark == kStageEndUnread) {
            Log("stage files: %s, a save of %s: cannot be read (another program may hold it): left as it is",
                file.GetStr(), path);
        } else {
            copies.push_back(cCopy{file, kKeptNewLabel, kTempCopyFormat, found.ftLastWriteTime});
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return copies;
}

// The newest of the copies by time of writing; the others stay in copies.
cCopy TakeNewest(std::vector<cCopy>& copies)
{
    size_t newest = 0;
    for (size_t i = 1; i < copies.size(); i++)
        if (CompareFileTime(&copies[i].written, &copies[newest].written) > 0) newest = i;
    const cCopy copy = copies[newest];
    copies.erase(copies.begin() + (long)newest);
    return copy;
}

// The stage's backup in "data\work\", when it is there whole, joins the copies.
void AddBackup(std::vector<cCopy>& copies, const char* path)
{
    const cStr backup = BackupPath(path);
    const cFileState state = StateOf(backup.GetStr());
    if (!backup.empty() && state.exists && IsWhole(ReadStageEndMark(backup.GetStr())))
        copies.push_back(cCopy{backup, kKeptBackupLabel, kBackupCopyFormat, state.written});
}

// ---- the cases

// A whole stage: the newest temporary, when newer, is offered; every other goes to "data\work\".
void SettleBesideWhole(const char* path, const cFileState& stage, std::vector<cCopy> temps)
{
    const cStr name = NameOf(path);
    if (temps.empty()) return;
    cCopy newest = TakeNewest(temps);
    bool placed = false;
    if (!stage.readOnly && CompareFileTime(&newest.written, &stage.written) > 0) {
        const cStr question = FormatStr(kNewerSaveQuestionFormat, path, TimeText(newest.written, false).GetStr(),
                                        TimeText(stage.written, false).GetStr());
        if (MsgBox(question.GetStr(), kStageRecoveredCaption, MB_YESNO | MB_DEFBUTTON2) == IDYES) {
            const cStr before = KeepInWork(path, name.GetStr(), kKeptReplacedLabel, stage.written,
                                           "the stage before the newer file replaced it");
            if (!before.empty()) {
                placed = PutInPlace(newest, path, WhatCopyIs(newest));
                if (!placed) MoveFileExA(before.GetStr(), path, MOVEFILE_COPY_ALLOWED);
            }
        }
    }
    if (!placed) temps.push_back(newest);
    for (const cCopy& copy : temps) KeepCopy(copy, name.GetStr(), WhatCopyIs(copy));
}

// A damaged or missing stage with complete copies: the newest goes in place, the damaged file
// and every other copy are kept in "data\work\".
void RestoreFromCopies(const char* path, const cFileState& stage, std::vector<cCopy> copies, int tell)
{
    const cStr name = NameOf(path);
    AddBackup(copies, path);
    const cCopy newest = TakeNewest(copies);
    cStr damaged;
    if (stage.exists) {
        damaged = KeepInWork(path, name.GetStr(), kKeptDamagedLabel, stage.written, "damaged");
        if (damaged.empty()) {
            Tell(tell, FormatStr(kStageNotRecoveredFormat, path), kErrorCaption, MB_OK);
            return;
        }
    }
    if (!PutInPlace(newest, path, WhatCopyIs(newest))) {
        if (!damaged.empty()) MoveFileExA(damaged.GetStr(), path, MOVEFILE_COPY_ALLOWED);
        return;
    }
    for (const cCopy& copy : copies) KeepCopy(copy, name.GetStr(), WhatCopyIs(copy));
    cStr text = FormatStr(stage.exists ? kStageRestoredFormat : kStageMissingRestoredFormat, path,
                          Describe(newest).GetStr());
    const char* kept = stage.exists ? (copies.empty() ? kKeptDamagedAlone : kKeptDamagedAndOthers)
                                    : (copies.empty() ? nullptr : kKeptOthers);
    if (kept) text += FormatStr(kStageKeptFormat, kept);
    Tell(tell, text, kStageRecoveredCaption, MB_OK);
}

// A damaged stage with its backup alone: the damaged file goes and the backup takes its place.
void RestoreFromBackup(const char* path, int tell)
{
    const cStr backup = BackupPath(path);
    if (backup.empty() || !StateOf(backup.GetStr()).exists) {
        Log("stage files: %s is damaged and has no copy: left as it is", path);
        return;
    }
    if (!DeleteFileA(path)) {
        Log("stage files: %s is damaged: deleting it failed (%lu)", path, GetLastError());
        Tell(tell, kStageDeleteFailedText, kErrorCaption, MB_OK);
    }
    if (!MoveFileExA(backup.GetStr(), path, MOVEFILE_COPY_ALLOWED)) {
        Log("stage files: %s: putting it in place of %s failed (%lu)", backup.GetStr(), path, GetLastError());
        return;
    }
    Log("stage files: %s was damaged: deleted, and its backup %s put in its place", path, backup.GetStr());
    Tell(tell, FormatStr(kStageRecoveredFormat, path), kStageRecoveredCaption, MB_OK);
}
}  // namespace

eStageEndMark ReadStageEndMark(const char* path)
{
    FILE* file = fopen(path, "rb");
    if (!file) return kStageEndUnread;
    const long long size = _filelengthi64(_fileno(file));
    int32_t head = 0, tail = 0;
    eStageEndMark mark = kStageEndWhole;
    if (size < (long long)sizeof(head) || fread(&head, sizeof(head), 1, file) != 1) {
        mark = kStageEndCut;
    } else if (head < kFirstCheckedVersion) {
        mark = kStageEndOlder;
    } else if (size < 2 * (long long)sizeof(head) || _fseeki64(file, -4, SEEK_END) != 0 ||
               fread(&tail, sizeof(tail), 1, file) != 1 || tail != cEdStage::kEndMark) {
        mark = kStageEndCut;
    }
    fclose(file);
    return mark;
}

void SetOtherEditorRuns(int runs)
{
    OtherEditor = runs;
}

int OtherEditorRuns()
{
    return OtherEditor;
}

cStr KeepInWorkName(const char* stageName, const char* label, const FILETIME& written, int number)
{
    const cStr name(stageName);
    const int dot = (int)name.rfind('.');
    const cStr base = dot < 0 ? name : cStr(name.substr(0, (size_t)dot));
    const cStr ext = dot < 0 ? cStr() : cStr(name.substr((size_t)dot));
    const cStr stamp = TimeText(written, true);
    const cStr tail = number > 1 ? FormatStr("(%s %s %d)%s", label, stamp.GetStr(), number, ext.GetStr())
                                 : FormatStr("(%s %s)%s", label, stamp.GetStr(), ext.GetStr());
    const cStr folder = PathTable.GetStr(kPathWork);
    // Room for the name of one folder entry and for the whole path; the stage's own name gives way.
    const size_t room = std::min<size_t>(255, MAX_PATH - 1 - folder.size());
    if (tail.size() >= room) return cStr();
    return folder + CutToFit(base, room - tail.size()) + tail;
}

int RecoverStageFile(const char* path, int tell)
{
    if (!tell) {
        Held.clear();
        HeldLeftDamaged = false;
    }
    if (!path || !*path || strlen(path) >= MAX_PATH) return 1;
    const cFileState stage = StateOf(path);
    eStageEndMark mark = stage.exists ? ReadStageEndMark(path) : kStageEndUnread;
    // A stage another program holds open is judged by nothing here.
    if (stage.exists && mark == kStageEndUnread) return 1;
    std::vector<cCopy> temps = EndedTempsOf(path);
    if (stage.exists && IsWhole(mark)) {
        SettleBesideWhole(path, stage, temps);
    } else if (stage.exists && stage.readOnly) {
        Log("stage files: %s is damaged and read-only: left as it is", path);
        Tell(tell, FormatStr(kStageReadOnlyDamagedFormat, path), kStageRecoveredCaption, MB_OK, true);
    } else if (!temps.empty()) {
        RestoreFromCopies(path, stage, temps, tell);
    } else if (stage.exists) {
        RestoreFromBackup(path, tell);
    }
    return 1;
}

int TellStageRecovery()
{
    const std::vector<cHeld> held = std::move(Held);
    const bool leftDamaged = HeldLeftDamaged;
    Held.clear();
    HeldLeftDamaged = false;
    for (const cHeld& message : held) MsgBox(message.text.GetStr(), message.caption.GetStr(), message.type);
    return leftDamaged;
}

void RecoverStageFolder(const char* first)
{
    // The stage to be opened first, then each other stage that temporaries lie beside, once.
    if (first && *first) RecoverStageFile(first, 1);
    cVec<cStr> found, stages;
    ListFiles(found, kStageFolder, "tmp");
    for (const cStr& file : found) {
        cSaveTempName temp;
        if (ReadSaveTempName(NameOf(file.GetStr()).GetStr(), temp) && IsStageName(temp.target.GetStr()))
            stages.AddUnique(FormatStr("%s\\%s", kStageFolder, temp.target.GetStr()));
    }
    for (const cStr& stage : stages)
        if (!first || !*first || !SamePath(stage.GetStr(), first)) RecoverStageFile(stage.GetStr(), 1);

    // The temporaries whose names did not fit beside their stage: which stage they were for is
    // not known, so a complete one is kept under a name the open dialog lists.
    found.clear();
    ListFiles(found, kWorkFolder, "tmp");
    for (const cStr& file : found) {
        cSaveTempName temp;
        if (!ReadSaveTempName(NameOf(file.GetStr()).GetStr(), temp) || temp.target[0] != '~' ||
            !IsStageName(temp.target.GetStr()))
            continue;
        if (!WriterEnded(temp.writer)) {
            Log("stage files: %s, a save by process %lu, which still runs: left as it is", file.GetStr(),
                temp.writer);
            continue;
        }
        const eStageEndMark mark = ReadStageEndMark(file.GetStr());
        if (mark == kStageEndCut) {
            if (DeleteFileA(file.GetStr()))
                Log("stage files: %s, a save cut short (process %lu has ended): removed", file.GetStr(), temp.writer);
        } else if (IsWhole(mark)) {
            KeepInWork(file.GetStr(), temp.target.GetStr() + 1, kKeptNewLabel, StateOf(file.GetStr()).written,
                       "the complete new file of a save that did not finish");
        }
    }
}
