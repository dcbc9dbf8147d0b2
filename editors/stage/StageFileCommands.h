// The stage editor's file commands: new, open, close and save of stages, the common palette
// save, load and save of stage palettes, the stage options, and the save question asked
// before anything unsaved is dropped. The operations themselves are members of
// cWndStageEdit (StageFileCommands.cpp); these are the texts and helpers they share.
#pragma once
#include <windows.h>

#include "base/Str.h"

extern const char* const kSaveQuestionCaption;    // "保存確認"
extern const char* const kStageSaveQuestion;      // "ステージが変更された可能性があります。..."
extern const char* const kCommonSaveQuestion;     // "コモンパレットが変更された可能性があります。..."
extern const char* const kNoPlayerWarning;        // "まだプレイヤーが配置されていないので..."
extern const char* const kOtherDriveWarning;      // "Velmora4本体が存在するドライブと..."
extern const char* const kStageRenamedWarning;    // "現在編集中のステージのファイル名が..."
extern const char* const kPaletteLoadFailedFormat;  // "ステージパレットファイル %s の読み込みに..."
// Where the open stage waits while another file replaces it: in "data\work\", named after this
// process, so that two editors on one project never take each other's.
cStr KeptStagePath();
// "主人公が %d 体配置されていました。...": the count, the cell of the player kept, the cells
// of those removed.
extern const char* const kSurplusPlayersFormat;

// The current stage extension: "stg4_772".
cStr CurrentStageExt();
// Writes the common palette to "data\CommonPalette.cplt4" and clears its modified flag; a
// failed write is reported and keeps the flag. 1 when written.
int SaveCommonPaletteFile();

// A stage holds one player: of several (a file may hold them) all but the last in scan order
// are removed, the user is told which cells lost theirs (owner: the warning's owner), and
// the stage is marked modified so that its file follows. The number removed.
int KeepOnePlayerTold(HWND owner);

// Notes that Stage holds what the file at path holds, as read or written just now: its size
// and time of writing. While the stage is unmodified and the file still has them, the file
// itself keeps the stage (cStageKeeper).
void NoteStageFile(const char* path);

// Keeps the open stage while another one is read into Stage, so that a file that cannot be
// read leaves the stage as it was.
class cStageKeeper {
public:
    ~cStageKeeper();
    // Keeps the open stage (nothing while no stage is open). An unmodified stage whose file
    // is as noted is kept by that file, unless it is the replacement (null: unknown) about to
    // be read; any other is written aside. 0 when it cannot be written, which has been reported.
    int Keep(const char* replacement);
    // Reads the kept stage back, or, with none kept, resets Stage.
    void Restore();

private:
    cStr m_strFrom;  // where Restore reads it from: KeptStagePath, the stage's own file or none
};
