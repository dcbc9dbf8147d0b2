// The stage editor's file commands: open and save of stages (in place with the backup in
// "data\work\", or through the save dialog with the old-version handling of the project
// options), the save question, stage palette load and save, new stage, close, stage options.
#include "editors/stage/StageFileCommands.h"

#include <windows.h>

#include <new>

#include "base/FileDialog.h"
#include "base/FileStamp.h"
#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "base/Path.h"
#include "base/Record.h"
#include "base/StepMarks.h"
#include "base/WriterMark.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/PathTable.h"
#include "data/PrjOption.h"
#include "data/SaveFailure.h"
#include "data/StageFile.h"
#include "data/StageRecovery.h"
#include "editors/stage/DlgNewStage.h"
#include "editors/stage/DlgStageOption.h"
#include "editors/stage/ShellHooks.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/StageDialogsIds.h"
#include "resources/StageEditIds.h"
#include "ui/CtrlLookup.h"
#include "ui/MessageWnd.h"
#include "ui/WndHelpers.h"
#include "ui/WndRegistry.h"

const char* const kSaveQuestionCaption = "保存確認";
const char* const kStageSaveQuestion = "ステージが変更された可能性があります。\n保存しますか？";
const char* const kCommonSaveQuestion = "コモンパレットが変更された可能性があります。\n保存しますか？";
const char* const kNoPlayerWarning = "まだプレイヤーが配置されていないので遊ぶことはできません！";
const char* const kOtherDriveWarning =
    "Velmora4本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
    "Velmora4における全てのデータファイルは同一ドライブに保存することを推奨します。";
const char* const kStageRenamedWarning =
    "現在編集中のステージのファイル名が変更された可能性があります。\n"
    "ステージファイルを開き直さないとデータの上書き保存やテストプレイに失敗する可能性があります。";
const char* const kPaletteLoadFailedFormat = "ステージパレットファイル %s の読み込みに失敗しました！";
const char* const kSurplusPlayersFormat =
    "主人公が %d 体配置されていました。主人公は1体だけなので、%s の主人公を残し、"
    "次の主人公を削除しました。\n%s";

namespace {
const char* const kWarningCaption = "警告";
const char* const kSavingText = "ステージを保存しています...";
const char* const kSavingCaption = "ステージの保存";
const char* const kLoadingText = "ステージを読み込んでいます...";
const char* const kLoadingCaption = "ステージの読み込み";
const char* const kChooseFileTitle = "読み込むファイルの選択";
const char* const kSaveToTitle = "保存先のファイルの選択";
const char* const kPaletteFilter = "StagePaletteFile ( *.plt4 )|*.plt4|";
const char* const kOpenStageFilter = "StageFile ( *.stg4_ )|*.stg4_*|";
const char* const kStageFolder = "data\\stg4";
const char* const kStageExt = "stg4_*";

enum { kOldStageMove = 0, kOldStageKeep = 1, kOldStageDelete = 2 };

// A file dialog filter from its '|'-separated form.
struct cFilter {
    explicit cFilter(const char* text)
    {
        lstrcpynA(m_szText, text, sizeof(m_szText) - 1);
        for (char* p = m_szText; *p; p++)
            if (*p == '|') *p = '\0';
    }
    char m_szText[128] = {};
};

cStr WithoutExt(const cStr& path)
{
    cStr stem = path;
    RemoveExt(stem);
    return stem;
}

// An older version of the stage that the save just replaced goes where the project options
// say; never the file that was just written.
void HandleOldVersion(const cStr& oldPath, const cStr& newPath)
{
    if (SamePath(oldPath.GetStr(), newPath.GetStr()) ||
        !SamePath(WithoutExt(oldPath).GetStr(), WithoutExt(newPath).GetStr()))
        return;
    switch (PrjOption.m_nOldStage) {
    case kOldStageMove: {
        cStr name = oldPath;
        CutFolder(name);
        const char* folder = PathTable.GetStr(kPathOldVersion);
        CreateDirectoryA(folder, nullptr);
        MoveFileExA(oldPath.GetStr(), FormatStr("%s%s", folder, name.GetStr()).GetStr(), MOVEFILE_COPY_ALLOWED);
        break;
    }
    case kOldStageDelete:
        DeleteFileA(oldPath.GetStr());
        break;
    }
}

// Writes Stage with the message window up; a failed write is reported.
int WriteStage(cWnd* wnd, const char* path)
{
    OpenMessageWnd(wnd, &WndRegistry, kSavingText, kSavingCaption, wnd, 1, 1);
    const int ok = SaveStageFile(Stage, path);
    const DWORD error = GetLastError();
    CloseMessageWnd();
    if (!ok) TellSaveFailure(path, error);
    return ok;
}

// Cells listed by name in the surplus player warning; the rest are counted.
const int kListedPlayerCells = 8;

cStr CellName(int index)
{
    return FormatStr("(%d,%d)", index & (Stage.m_nPitch - 1), index >> Stage.m_nPitchShift);
}
}  // namespace

int KeepOnePlayerTold(HWND owner)
{
    cVec<int32_t> removed;
    const int emptied = Stage.KeepOnePlayer(&removed);
    if (!emptied) return 0;
    StageEditState.m_bStageModified = 1;
    cStr cells;
    for (int i = 0; i < removed.Size() && i < kListedPlayerCells; i++) {
        if (i) cells += " ";
        cells += CellName(removed[(size_t)i]);
    }
    if (removed.Size() > kListedPlayerCells) cells += FormatStr(" ほか %d 体", removed.Size() - kListedPlayerCells);
    const cStr text = FormatStr(kSurplusPlayersFormat, removed.Size() + 1, CellName(Stage.PlayerCell()).GetStr(),
                                cells.GetStr());
    Log("%s", text.GetStr());
    MsgBoxOwner(owner, text.GetStr(), kWarningCaption, MB_OK);
    return emptied;
}

cStr KeptStagePath()
{
    return FormatStr("%sOpenStage.%s.keep", PathTable.GetStr(kPathWork), WriterMark(0).GetStr());
}

cStr CurrentStageExt()
{
    return FormatStr("%s_%d", ExtTable.GetStr(kExtStage), (int)kCurrentDataVersion);
}

int SaveCommonPaletteFile()
{
    const char* path = PathTable.GetStr(kPathCommonPalette);
    if (!CommonPalette.SaveFile(path)) {
        TellSaveFailure(path, GetLastError());
        return 0;
    }
    StageEditState.m_bCommonModified = 0;
    return 1;
}

// ---- cStageKeeper

namespace {
// The file Stage was last read from or written to, as it was then.
cFileStamp StageFileStamp;

// The unmodified open stage's file, still as it was read or written, or null.
const char* UnchangedStageFile()
{
    const cStr& path = StageEditState.m_strPath;
    if (StageEditState.m_bStageModified || path.empty() || StageFileStamp.path != path ||
        !StillAsStamped(StageFileStamp))
        return nullptr;
    return path.GetStr();
}
}  // namespace

void NoteStageFile(const char* path)
{
    if (!StampOf(path, StageFileStamp)) StageFileStamp = cFileStamp();
}

cStageKeeper::~cStageKeeper()
{
    if (m_strFrom == KeptStagePath()) DeleteFileA(m_strFrom.GetStr());
}

int cStageKeeper::Keep(const char* replacement)
{
    if (!StageEditState.m_bStageOpen) return 1;
    // Writing a full stage aside takes a while; its own file needs no copy.
    const char* own = UnchangedStageFile();
    if (own && replacement && !SamePath(own, replacement)) {
        m_strFrom = own;
        return 1;
    }
    CreateDirectoryA(PathTable.GetStr(kPathWork), nullptr);
    const cStr kept = KeptStagePath();
    if (!Stage.SaveFile(kept.GetStr())) {
        TellSaveFailure(kept.GetStr(), GetLastError());
        return 0;
    }
    m_strFrom = kept;
    return 1;
}

void cStageKeeper::Restore()
{
    if (m_strFrom.empty() || !Stage.LoadFile(m_strFrom.GetStr())) Stage.Reset();
}

// ---- the commands

namespace {
// The view held for the command's whole run (cWndStageEdit::HoldView).
class cViewHold {
public:
    explicit cViewHold(cWndStageEdit& wnd) : m_Wnd(wnd) { m_Wnd.HoldView(1); }
    ~cViewHold() { m_Wnd.HoldView(0); }
    cViewHold(const cViewHold&) = delete;
    cViewHold& operator=(const cViewHold&) = delete;

private:
    cWndStageEdit& m_Wnd;
};

int ReplacesTheStage(int id)
{
    switch (id) {
    case IDM_ACC_NEW_STAGE:
    case IDM_NEW_STAGE:
    case IDM_ACC_OPEN_STAGE:
    case IDM_OPEN_STAGE:
    case IDM_CLOSE_STAGE:
    case IDM_LOAD_STAGE_PALETTE:
        return 1;
    }
    return 0;
}
}  // namespace

int cWndStageEdit::OnFileCommand(int id)
{
    if (!ReplacesTheStage(id)) return RunFileCommand(id);
    cViewHold hold(*this);
    return RunFileCommand(id);
}

int cWndStageEdit::RunFileCommand(int id)
{
    switch (id) {
    case IDM_ACC_NEW_STAGE:
    case IDM_NEW_STAGE: {
        if (!ConfirmStageSave()) return 1;
        SafeDelete(m_lpDlgNewStage);
        m_lpDlgNewStage = new (std::nothrow) cDlgNewStage(IDD_NEW_STAGE, this, WndDialog, &WndRegistry);
        if (!m_lpDlgNewStage) {
            OutOfMemory();
            return 1;
        }
        if (m_lpDlgNewStage->DoModal(RunDisableOthers) == 1) {
            // A template is a stage file like any other: its surplus players go as at an open.
            StageEditState.m_bStageModified = 0;
            KeepOnePlayerTold(m_hWnd);
            ReallocUndo();
            AskRebuild();
        } else if (m_lpDlgNewStage->m_bUndoFreed) {
            ReallocUndo();
        }
        return 1;
    }
    case IDM_ACC_OPEN_STAGE:
    case IDM_OPEN_STAGE:
        MarkStep(kStepOpenCommand);
        if (!ConfirmStageSave()) return 1;
        if (OpenStage()) {
            StageEditState.m_bStageModified = 0;
            KeepOnePlayerTold(m_hWnd);
            ReallocUndo();
            MarkStep(kStepOpenUndo);
            AskRebuild();
        }
        return 1;
    case IDM_ACC_SAVE:
    case IDM_SAVE_STAGE:
    case IDM_SAVE_STAGE_AS: {
        const int overwrite = id != IDM_SAVE_STAGE_AS;
        if (overwrite && !StageEditState.m_bStageOpen) return 1;
        SaveCommonPaletteFile();
        if (SaveStage(overwrite)) StageEditState.m_bStageModified = 0;
        UpdateTitle();
        if (overwrite) SetActiveWindow(m_hWnd);
        return 1;
    }
    case IDM_SAVE_COMMON:
        SaveCommonPaletteFile();
        return 1;
    case IDM_CLOSE_STAGE:
        if (!ConfirmStageSave()) return 1;
        SetWaitCursor();
        StageEditState.m_bStageOpen = 0;
        StageEditState.m_strPath = "";
        Stage.Reset();
        ReallocUndo();
        AskRebuild();
        StageEditState.m_bStageModified = 0;
        SetArrowCursor();
        return 1;
    case IDM_LOAD_STAGE_PALETTE:
        if (!ConfirmStageSave()) return 1;
        if (OnLoadStagePalette()) {
            ReallocUndo();
            AskRebuild();
            StageEditState.m_bStageModified = 1;
        }
        return 1;
    case IDM_SAVE_STAGE_PALETTE:
        OnSaveStagePalette();
        return 1;
    case IDM_STAGE_OPTION:
        SafeDelete(m_lpDlgStageOption);
        m_lpDlgStageOption = new (std::nothrow) cDlgStageOption(IDD_STAGE_OPTION, this, WndDialog, &WndRegistry);
        if (!m_lpDlgStageOption) {
            OutOfMemory();
            return 1;
        }
        m_lpDlgStageOption->DoModal(RunDisableOthers);
        SafeDelete(m_lpDlgStageOption);
        SyncUndoButtons();
        SyncUndoMenu();
        return 1;
    case IDM_ACC_TESTPLAY:
    case IDM_TESTPLAY:
    case IDM_TB_TESTPLAY:
    case IDM_ACC_TESTPLAY_F5:
        if (StageEditState.m_bStageOpen) TestPlay(0);
        return 1;
    case IDM_TESTPLAY_GAME:
    case IDM_ACC_TESTPLAY_GAME:
    case IDM_TB_TESTPLAY_GAME:
        TestPlay(1);
        return 1;
    }
    return 0;
}

void cWndStageEdit::AskRebuild()
{
    if (PostStageRebuild()) m_bRebuildAsked = 1;
}

// Holds nest: the view is released by the last. Once a rebuild has been asked for, that last
// hold stays until the window goes.
void cWndStageEdit::HoldView(int hold)
{
    if (hold) {
        m_nViewHolds++;
        return;
    }
    if (m_nViewHolds <= 0 || (m_nViewHolds == 1 && m_bRebuildAsked)) return;
    if (--m_nViewHolds > 0) return;
    if (m_bViewStale) OnDraw();
    m_bViewStale = 0;
}

int cWndStageEdit::OpenStage()
{
    char path[MAX_PATH] = "";
    cFilter filter(kOpenStageFilter);
    if (!OpenFileDialog(m_hWnd, path, sizeof(path), kStageFolder, kChooseFileTitle, filter.m_szText, kStageExt, 0,
                        nullptr)) {
        CheckStageFileName();
        return 0;
    }
    MarkStep(kStepOpenChosen);
    cStr chosen = path;
    const int otherDrive = !MakeRelativePath(chosen);
    // No box stands over the loading box: what the file's settling asks comes before it, what
    // it and the load tell once it has gone.
    RecoverStageFile(chosen.GetStr(), 0);
    cStageKeeper keeper;
    if (!keeper.Keep(path)) {
        TellStageRecovery();
        return 0;
    }
    MarkStep(kStepOpenKept);
    ClearUndo();
    OpenMessageWnd(this, &WndRegistry, kLoadingText, kLoadingCaption, this, 1, 1);
    // A file the user picked that cannot be read leaves the open stage as it was.
    const int loaded = LoadStageFile(chosen.GetStr(), 0, nullptr, 0);
    if (loaded) {
        MarkStep(kStepOpenLoaded);
        StageEditState.m_bStageOpen = 1;
        StageEditState.m_strPath = chosen;
        NoteStageFile(chosen.GetStr());
    } else {
        keeper.Restore();
    }
    CloseMessageWnd();
    if (!loaded) ReallocUndo();
    if (otherDrive) ErrorBoxText(kOtherDriveWarning);
    // A damaged stage the settling left as it was has been named already.
    if (!TellStageRecovery()) TellStageLoadFailure();
    return loaded;
}

// Surplus players go before the save, as an edit the user is told of and can undo: the
// stage is marked, so the file written holds what the editor shows.
int cWndStageEdit::SaveStage(int overwrite)
{
    if (!Stage.HasPlayer()) MsgBoxOwner(m_hWnd, kNoPlayerWarning, kWarningCaption, MB_OK);
    if (Stage.PlayerCount() > 1) {
        PushUndoLayer(1);
        KeepOnePlayerTold(m_hWnd);
    }
    const cStr ext = CurrentStageExt();
    cStr& stagePath = StageEditState.m_strPath;
    char fileExt[MAX_PATH] = "";
    GetExt(fileExt, stagePath.GetStr());

    if (overwrite && !stagePath.empty() && lstrcmpA(fileExt, ext.GetStr()) == 0) {
        if (!StageEditState.m_bStageModified) return 1;
        // The new file is complete before the old one moves to "data\work\"; any failure
        // leaves the old file in place and the stage modified.
        if (!WriteStage(this, stagePath.GetStr())) return 0;
        NoteStageFile(stagePath.GetStr());
        StageEditState.m_bStageModified = 0;
        return 1;
    }

    const cStr oldPath = stagePath;
    char name[MAX_PATH] = "";
    if (overwrite && !oldPath.empty()) ChangeExt(name, oldPath.GetStr(), ext.GetStr());
    const cStr filterText = FormatStr("StageFile ( *.%s )|*.%s|", ext.GetStr(), ext.GetStr());
    cFilter filter(filterText.GetStr());
    if (!SaveFileDialog(m_hWnd, name, "data\\stg4\\", kSaveToTitle, filter.m_szText, ext.GetStr(), 1)) {
        CheckStageFileName();
        return 0;
    }
    if (!WriteStage(this, name)) return 0;
    cStr written = name;
    if (!MakeRelativePath(written)) ErrorBoxText(kOtherDriveWarning);
    stagePath = written;
    if (overwrite && !oldPath.empty()) HandleOldVersion(oldPath, written);
    NoteStageFile(written.GetStr());
    StageEditState.m_bStageModified = 0;
    return 1;
}

// Yes to a question whose save then fails or is cancelled keeps what the user wanted saved:
// the caller goes no further.
int cWndStageEdit::ConfirmStageSave()
{
    if (!StageEditState.m_bStageOpen || !StageEditState.m_bStageModified) return 1;
    const int answer = MsgBoxOwner(m_hWnd, kStageSaveQuestion, kSaveQuestionCaption, MB_YESNOCANCEL);
    if (answer == IDCANCEL) return 0;
    if (answer == IDYES) {
        const int saved = SaveStage(1);
        if (saved) StageEditState.m_bStageModified = 0;
        UpdateTitle();
        if (!saved) return 0;
    }
    return 1;
}

int cWndStageEdit::ConfirmSave()
{
    // The world map editor goes with this window: its own question comes first.
    if (!ConfirmWorldMapClose(m_ProjectSlots)) return 0;
    if (!ConfirmStageSave()) return 0;
    if (StageEditState.m_bCommonModified) {
        const int answer = MsgBoxOwner(m_hWnd, kCommonSaveQuestion, kSaveQuestionCaption, MB_YESNOCANCEL);
        if (answer == IDCANCEL) return 0;
        if (answer == IDYES && !SaveCommonPaletteFile()) return 0;
    }
    return 1;
}

int cWndStageEdit::OnLoadStagePalette()
{
    char path[MAX_PATH] = "";
    cFilter filter(kPaletteFilter);
    if (!OpenFileDialog(m_hWnd, path, sizeof(path), "data\\plt4", kChooseFileTitle, filter.m_szText, "plt4", 0,
                        nullptr))
        return 0;
    // A file that cannot be read whole leaves the stage palette as it was.
    if (!Stage.LoadPalette(path, 0)) {
        ErrorBox(kPaletteLoadFailedFormat, path);
        return 0;
    }
    StageEditState.m_bStageModified = 0;
    return 1;
}

int cWndStageEdit::OnSaveStagePalette()
{
    char path[MAX_PATH] = "";
    cFilter filter(kPaletteFilter);
    if (!SaveFileDialog(m_hWnd, path, "data\\plt4\\", kSaveToTitle, filter.m_szText, "plt4", 0)) return 0;
    if (!Stage.SavePalette(path)) {
        TellSaveFailure(path, GetLastError());
        return 0;
    }
    return 1;
}

void cWndStageEdit::CheckStageFileName()
{
    const cStr& stagePath = StageEditState.m_strPath;
    if (stagePath.empty()) return;
    char folder[MAX_PATH], name[MAX_PATH], found[MAX_PATH];
    lstrcpynA(folder, stagePath.GetStr(), sizeof(folder));
    lstrcpynA(name, stagePath.GetStr(), sizeof(name));
    CutFileName(folder);
    CutFolder(name);
    char* part = nullptr;
    if (SearchPathA(*folder ? folder : ".", name, nullptr, sizeof(found), found, &part)) return;
    MsgBoxOwner(m_hWnd, kStageRenamedWarning, kWarningCaption, MB_OK);
}
