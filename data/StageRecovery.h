// What a stage save cut short, or a damaged stage file, leaves in the project, and how the editor
// settles it without losing a copy. A save writes a temporary of its own beside the stage
// (SaveTempPath, base/SafeSave.h) and moves it over the stage once it is whole, so it leaves at
// most its temporary behind; an older version's save left a stage cut short and its backup in
// "data\work\". The editor moves, removes or replaces only what it knows it wrote and no one
// still writes: a temporary of this machine whose writer has ended. Files of any other name, a
// read-only file, a file another program holds open and a temporary whose writer still runs are
// left as they are. Each thing done is one line of the main log.
#pragma once
#include <windows.h>

#include "base/Str.h"

// Whether a stage file ends with the end mark its version carries.
enum eStageEndMark {
    kStageEndUnread,  // missing, or cannot be read (another program may hold it open)
    kStageEndOlder,   // a version from before the end mark: whole as far as can be told
    kStageEndWhole,
    kStageEndCut
};
eStageEndMark ReadStageEndMark(const char* path);

// Another editor works on this project (the start's instance check found one): the start then
// leaves every stage file and temporary as it is (LoadProject, OpenInitialStage).
void SetOtherEditorRuns(int runs);
int OtherEditorRuns();

// Settles what a save left beside the stage at path (one look at its folder) and brings back a
// stage that is damaged (a version with the end mark, without it) or missing:
// - a temporary of an ended writer that is cut short is removed;
// - a complete one beside a whole stage is offered once, with both times of writing, when it is
//   newer (Yes puts it in place and keeps the stage before in "data\work\"; No, the default,
//   keeps the stage); it is kept in "data\work\" otherwise, and after a No;
// - a damaged or missing stage with complete temporaries takes the newest complete copy by its
//   time of writing (its backup in "data\work\" counts); every other copy and the damaged file
//   are kept in "data\work\", under names that say what they were (KeepInWorkName), and the user
//   is told which copy was used; a missing stage is not called damaged;
// - a damaged stage with its backup alone is replaced by the backup, and the user is told;
// - a damaged read-only stage is left as it is, and the user is told so, naming it.
// Questions are asked at once; with tell 0 the messages wait for TellStageRecovery, so that a
// caller with a window up shows them once it has gone. Always 1.
int RecoverStageFile(const char* path, int tell = 1);
// Shows the messages the last RecoverStageFile with tell 0 held. 1 when one of them told of a
// damaged stage left as it was: the load that follows fails on it, and needs no message of its
// own.
int TellStageRecovery();
// The start's settling: the stage first (the one to be opened, when not empty), then each other
// stage of "data\stg4\" that temporaries lie beside, each once (RecoverStageFile, which may ask and
// tell); the stage temporaries that did not fit beside their stage and wait in "data\work\" are
// kept there under a name that says what they are when complete, and removed when cut short.
void RecoverStageFolder(const char* first);

// The name in "data\work\" of a copy of the stage named stageName that is kept there: the
// stage's name with the label and the copy's time of writing in parentheses before the extension
// ("a.stg4_772", "保存途中" and 2020-01-02 03:04:05: "a(保存途中 20200102-030405).stg4_772"), and
// from the second on a number ("... 030405 2)..."); empty when it does not fit in a path.
cStr KeepInWorkName(const char* stageName, const char* label, const FILETIME& written, int number);

// The labels of the copies kept in "data\work\": a complete temporary that was not put in place,
// a damaged stage, a backup that was not put in place, a stage that a temporary replaced.
extern const char* const kKeptNewLabel;
extern const char* const kKeptDamagedLabel;
extern const char* const kKeptBackupLabel;
extern const char* const kKeptReplacedLabel;

// The messages: the recovery from the backup alone, the damaged file that could not be deleted
// then, the recovery that kept every copy, a missing stage brought back, the sentence of those
// two on what was kept (with its subjects: the damaged file and other copies, the damaged file,
// other copies), a damaged read-only stage, a damaged stage that could not be moved aside, and
// the question on a newer temporary; the caption of all of them.
extern const char* const kStageRecoveredFormat;
extern const char* const kStageDeleteFailedText;
extern const char* const kStageRestoredFormat;
extern const char* const kStageMissingRestoredFormat;
extern const char* const kStageKeptFormat;
extern const char* const kKeptDamagedAndOthers;
extern const char* const kKeptDamagedAlone;
extern const char* const kKeptOthers;
extern const char* const kStageReadOnlyDamagedFormat;
extern const char* const kStageNotRecoveredFormat;
extern const char* const kNewerSaveQuestionFormat;
extern const char* const kStageRecoveredCaption;
// How the messages name a copy: a temporary and a backup, each with its time of writing.
extern const char* const kTempCopyFormat;
extern const char* const kBackupCopyFormat;
