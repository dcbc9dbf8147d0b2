// What the start and an open do with what saves left beside a stage, case by case: what stays,
// what moves into "data\work\" and under which name, what the user is asked and told, and the
// main log's lines. A temporary of a live writer is the real save of a second process, held
// between its steps (save_holder.exe).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Path.h"
#include "base/WriterMark.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "data/StageFile.h"
#include "data/StageRecovery.h"
#include "tests/data/StageFileBytes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SaveFailureLog.h"
#include "tests/support/ScriptedPrompts.h"

using namespace stagefile;

namespace {
const char* const kStage = "data\\stg4\\a.stg4_772";
const char* const kBackup = "data\\work\\a.stg4_772";
const char* const kLog = "Report_Editor.txt";
// A process id no process has: a writer that has ended.
const DWORD kEnded = 0xFFFFFFFC;

// A local time of writing.
struct cWhen {
    // Whole seconds only, because the texts and file names built from these values carry nothing
    // finer.
    int year, month, day, hour, minute, second;
};
// These four run from oldest to newest in the order declared, and the cases lean on it to decide
// which copy wins. In the cut stage's case the backup of 2021 beats the complete temporary of
// 2020, so changing one year can turn an expected result round.
const cWhen kOld = {2020, 1, 2, 3, 4, 5};
const cWhen kBackupTime = {2021, 2, 3, 4, 5, 6};
const cWhen kStageTime = {2022, 3, 4, 5, 6, 7};
const cWhen kNew = {2023, 4, 5, 6, 7, 8};

// The form used inside the names of kept copies: kNew gives "20230405-060708". It has no slashes
// or colons, which a Windows file name can't hold.
std::string Stamp(const cWhen& w)
{
    return FormatStr("%04d%02d%02d-%02d%02d%02d", w.year, w.month, w.day, w.hour, w.minute, w.second).GetStr();
}

// The form used in prompts and in the log: kNew gives "2023/04/05 06:07:08".
std::string Shown(const cWhen& w)
{
    return FormatStr("%04d/%02d/%02d %02d:%02d:%02d", w.year, w.month, w.day, w.hour, w.minute, w.second).GetStr();
}

// LocalFileTimeToFileTime applies the zone offset in force today, not the one of the given date.
// The expected texts therefore match only if the times are turned back to local time in the same
// way. An ASSERT here leaves this helper alone; the caller goes on.
void SetWritten(const std::string& path, const cWhen& w)
{
    // The third field is the day of the week, which SystemTimeToFileTime ignores, so it stays 0.
    SYSTEMTIME local = {(WORD)w.year, (WORD)w.month, 0, (WORD)w.day, (WORD)w.hour, (WORD)w.minute, (WORD)w.second, 0};
    FILETIME localTime, written;
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTime));
    ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &written));
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << path;
    // The null pointers leave the creation and access times as they are.
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
}

// The temporary a save of the stage by the process writes.
std::string TempOf(DWORD process, unsigned n = 0)
{
    // With n = 0 and process 4294967292 this ends in "-4294967292-0.tmp". The machine name is part
    // of it because a process id means something only on the machine that gave it out; n tells
    // apart several temporaries of one process. The "a" and "stg4_772" are those of kStage and
    // must change with it.
    return "data\\stg4\\a.~stg4_772.~" + std::string(WriterMachineName().GetStr()) + "-" + std::to_string(process) +
           "-" + std::to_string(n) + ".tmp";
}

// A copy of the stage kept in "data\work\".
std::string Kept(const char* label, const cWhen& when)
{
    // The stamp is the time the moved file was written, not the time of the move, which is why a
    // case can know the name beforehand.
    return std::string("data\\work\\a(") + label + " " + Stamp(when) + ").stg4_772";
}

// A cut file loses its last 100 bytes and with them the end mark, so it counts as incomplete. The
// built file must be longer than that, or the size would wrap round.
Bytes Named(const char* name, bool cut = false)
{
    cParts p;
    p.name = name;
    Bytes bytes = p.Build();
    if (cut) bytes.resize(bytes.size() - 100);
    return bytes;
}
// Each source has its own stage name inside, so comparing bytes tells which copy ended up at which
// path.
const Bytes kStageBytes = Named("ステージ");
const Bytes kStageCut = Named("ステージ", true);
const Bytes kNewer = Named("保存途中");
const Bytes kNewerCut = Named("保存途中", true);
const Bytes kBackupBytes = Named("バックアップ");
// In "after": the file is there, whatever it holds.
const Bytes kAny = {'?'};

// One file to lay down before a run. The time is local, as in cWhen.
struct cFile {
    std::string path;
    Bytes bytes;
    cWhen when;
    bool readOnly;
};

// Single bits, so that a case can name both occasions as kStart | kOpen and the test can pick them
// out with &.
enum eOccasion { kStart = 1, kOpen = 2 };

// One row of the table. Run plays it from emptied folders for each occasion it names, so rows
// don't depend on their order.
struct cCase {
    const char* what;
    int occasions;
    // The order matters when heldOpen is set, as entry 0 is the one held; that case puts the
    // temporary before the stage for this reason.
    std::vector<cFile> before;
    bool live;         // a second process holds its save of the stage between its steps
    bool heldOpen;     // the first file of before is held open by another program
    bool otherEditor;  // the start's instance check found another editor
    // A value other than 0 is given to each prompt expected in told, and also makes Run check the
    // buttons of the first one.
    int answer;        // to the question on a newer temporary (0: none is asked)
    // This has to name each file left in both folders, since Run compares it with their full
    // listing. Only the live writer's temporary is left out; Run adds it.
    std::vector<std::pair<std::string, Bytes>> after;  // empty bytes: not there
    // A file listed in after but not here must have no read-only mark.
    std::vector<std::string> readOnlyAfter;
    std::vector<std::string> told;    // what the user is asked and told, in order
    // Run checks that the number of lines is equal and that each piece occurs in some line, but
    // not the order of the lines.
    std::vector<std::string> logged;  // a piece of each of the main log's stage file lines
};

std::string Restored(const char* format, const char* copyFormat, const cWhen& when, const char* kept)
{
    // Two formats are nested: the copy's description is filled with its time first, and the result
    // becomes the second argument of the outer text. A null kept leaves out the sentence on kept
    // copies.
    std::string text = FormatStr(format, kStage, FormatStr(copyFormat, Shown(when).c_str()).GetStr()).GetStr();
    return kept ? text + FormatStr(kStageKeptFormat, kept).GetStr() : text;
}

// The newer copy's time comes before the stage's, as the format takes them in that order.
std::string Question(const cWhen& newer, const cWhen& stage)
{
    return FormatStr(kNewerSaveQuestionFormat, kStage, Shown(newer).c_str(), Shown(stage).c_str()).GetStr();
}

std::vector<cCase> Cases()
{
    // In decimal kEnded is 4294967292, the number the cut temporary's log line spells out below.
    const std::string ended = TempOf(kEnded);
    const std::string stage = kStage;
    // The rows follow one scheme. A newer complete temporary beside a whole stage leads to a
    // question, and the copy not chosen is kept in the work folder. A cut or missing stage gets
    // the newest complete copy without a question. Temporaries without a machine and process in
    // their name, a file held open, a live writer's file and a read-only damaged stage stay where
    // they are.
    return {
        {"an older-form whole temporary beside a whole stage",
         kStart | kOpen,
         {{kStage, kStageBytes, kStageTime, false},
          {"data\\stg4\\a.stg4_772.tmp", kNewer, kNew, false},
          {"data\\stg4\\a.~stg4_772.tmp", kNewer, kNew, false}},
         false, false, false, 0,
         {{kStage, kStageBytes}, {"data\\stg4\\a.stg4_772.tmp", kNewer}, {"data\\stg4\\a.~stg4_772.tmp", kNewer}},
         {}, {}, {}},
        {"the same read-only",
         kStart | kOpen,
         {{kStage, kStageBytes, kStageTime, false},
          {"data\\stg4\\a.stg4_772.tmp", kNewer, kNew, true},
          {"data\\stg4\\a.~stg4_772.tmp", kNewer, kNew, true}},
         false, false, false, 0,
         {{kStage, kStageBytes}, {"data\\stg4\\a.stg4_772.tmp", kNewer}, {"data\\stg4\\a.~stg4_772.tmp", kNewer}},
         {"data\\stg4\\a.stg4_772.tmp", "data\\stg4\\a.~stg4_772.tmp"}, {}, {}},
        {"a cut temporary of an ended writer",
         kStart | kOpen,
         {{kStage, kStageBytes, kStageTime, false}, {ended, kNewerCut, kNew, false}},
         false, false, false, 0,
         {{kStage, kStageBytes}, {ended, {}}},
         {}, {}, {ended + ", a save of " + stage + " cut short (process 4294967292 has ended): removed"}},
        {"a complete one of an ended writer beside a whole stage, the stage kept",
         kStart | kOpen,
         {{kStage, kStageBytes, kStageTime, false}, {ended, kNewer, kNew, false}},
         false, false, false, IDNO,
         {{kStage, kStageBytes}, {ended, {}}, {Kept(kKeptNewLabel, kNew), kNewer}},
         {}, {Question(kNew, kStageTime)},
         {ended + ", the complete new file of a save that did not finish (written " + Shown(kNew) + "): kept as " +
          Kept(kKeptNewLabel, kNew)}},
        {"the same, the newer copy taken",
         kStart | kOpen,
         {{kStage, kStageBytes, kStageTime, false}, {ended, kNewer, kNew, false}},
         false, false, false, IDYES,
         {{kStage, kNewer}, {ended, {}}, {Kept(kKeptReplacedLabel, kStageTime), kStageBytes}},
         {}, {Question(kNew, kStageTime)},
         {stage + ", the stage before the newer file replaced it (written " + Shown(kStageTime) + "): kept as " +
              Kept(kKeptReplacedLabel, kStageTime),
          ended + ", the complete new file of a save that did not finish (written " + Shown(kNew) +
              "), the newest complete copy: put in place of " + stage}},
        {"a complete temporary another program holds open",
         kStart | kOpen,
         {{ended, kNewer, kNew, false}, {kStage, kStageBytes, kStageTime, false}},
         false, true, false, 0,
         {{kStage, kStageBytes}, {ended, kNewer}},
         {}, {}, {ended + ", a save of " + stage + ": cannot be read (another program may hold it): left as it is"}},
        {"a temporary of a live writer",
         kStart | kOpen,
         {{kStage, kStageBytes, kStageTime, false}},
         true, false, false, 0,
         {{kStage, kStageBytes}},
         {}, {}, {"which still runs: left as it is"}},
        {"a cut stage beside an older complete temporary and a newer backup",
         kStart | kOpen,
         {{kStage, kStageCut, kStageTime, false}, {ended, kNewer, kOld, false}, {kBackup, kBackupBytes, kBackupTime, false}},
         false, false, false, 0,
         {{kStage, kBackupBytes}, {kBackup, {}}, {ended, {}}, {Kept(kKeptDamagedLabel, kStageTime), kStageCut},
          {Kept(kKeptNewLabel, kOld), kNewer}},
         {}, {Restored(kStageRestoredFormat, kBackupCopyFormat, kBackupTime, kKeptDamagedAndOthers)},
         {stage + ", damaged (written " + Shown(kStageTime) + "): kept as " + Kept(kKeptDamagedLabel, kStageTime),
          std::string(kBackup) + ", its backup (written " + Shown(kBackupTime) +
              "), the newest complete copy: put in place of " + stage,
          ended + ", the complete new file of a save that did not finish (written " + Shown(kOld) + "): kept as " +
              Kept(kKeptNewLabel, kOld)}},
        {"a missing stage beside a complete temporary",
         kStart | kOpen,
         {{ended, kNewer, kNew, false}},
         false, false, false, 0,
         {{kStage, kNewer}, {ended, {}}},
         {}, {Restored(kStageMissingRestoredFormat, kTempCopyFormat, kNew, nullptr)},
         {ended + ", the complete new file of a save that did not finish (written " + Shown(kNew) +
          "), the newest complete copy: put in place of " + stage}},
        {"a read-only cut stage",
         kStart | kOpen,
         {{kStage, kStageCut, kStageTime, true}, {kBackup, kBackupBytes, kBackupTime, false}},
         false, false, false, 0,
         {{kStage, kStageCut}, {kBackup, kBackupBytes}},
         {kStage}, {FormatStr(kStageReadOnlyDamagedFormat, kStage).GetStr()},
         {stage + " is damaged and read-only: left as it is"}},
        {"a start while another editor runs",
         kStart,
         {{kStage, kStageCut, kStageTime, false}, {kBackup, kBackupBytes, kBackupTime, false},
          {ended, kNewer, kNew, false}, {TempOf(kEnded, 1), kNewerCut, kNew, false}},
         false, false, true, 0,
         {{kStage, kStageCut}, {kBackup, kBackupBytes}, {ended, kNewer}, {TempOf(kEnded, 1), kNewerCut}},
         {}, {}, {"another editor runs on this project"}},
    };
}

// Every file of a folder, read-only ones too.
void EmptyFolder(const char* folder)
{
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((std::string(folder) + "\\*").c_str(), &data);
    // A folder that isn't there has nothing to empty, so this is no failure.
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // This also passes over the "." and ".." entries.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string path = std::string(folder) + "\\" + data.cFileName;
        // DeleteFileA refuses a file marked read-only, and some cases leave such files behind.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &data));
    FindClose(search);
}

// Names come in the order the file system gives them, so a caller that compares them must sort. A
// missing folder gives an empty list.
std::vector<std::string> FilesIn(const char* folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((std::string(folder) + "\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        // The folder is put in front exactly as passed in, so the results can be compared as text
        // with the paths in the cases.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(std::string(folder) + "\\" + data.cFileName);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return names;
}

// The main log's lines about stage files.
std::vector<std::string> StageFileLines()
{
    std::vector<std::string> lines;
    const std::string log = LogText(kLog);
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        // The last line may have no line break; it then runs to the end of the log, and the step
        // past it ends the loop.
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(at, end - at);
        if (line.find("stage files: ") != std::string::npos) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

class StageLeftoversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFileVersion(kCurrentDataVersion, 0);
        // The parent comes first, because CreateDirectoryA makes one level at a time. A folder
        // that exists already makes the call fail, which does no harm here.
        for (const char* folder : {"data", "data\\stg4", "data\\work"}) CreateDirectoryA(folder, nullptr);
    }
    void TearDown() override
    {
        // An ASSERT can leave Run before its own reset, and the flag would then reach the next
        // test.
        SetOtherEditorRuns(0);
        Stage.Reset();
    }

    // The second process's save of the stage, held once its temporary is complete and closed.
    bool StartLiveWriter(cChildProcess& child, HANDLE held)
    {
        // The helper program has to lie in the same folder as this test program. Cutting after the
        // last backslash keeps the backslash, so the name can simply be added.
        std::string program = ThisProgram();
        program = program.substr(0, program.find_last_of('\\') + 1) + "save_holder.exe";
        // Only the program's path is quoted, since it may hold spaces; the stage path and both
        // event names have none.
        const std::string line = "\"" + program + "\" " + kStage + " " + m_strHeld + " " + m_strGo;
        // False means that the process didn't start or didn't signal within 60 seconds.
        return child.Start(line, "") && WaitForSingleObject(held, 60000) == WAIT_OBJECT_0;
    }

    void Run(const cCase& c, eOccasion occasion);

    cTempFolder m_Folder;
    // Named events are visible to other processes of the session, so the process id keeps two test
    // runs at the same time from signalling each other.
    const std::string m_strHeld = FormatStr("velmora-save-held-%lu", GetCurrentProcessId()).GetStr();
    const std::string m_strGo = FormatStr("velmora-save-go-%lu", GetCurrentProcessId()).GetStr();
};

// Lays down the case's files, sets up the hold or the second process, acts as the start or an open
// would, then checks the folders, the prompts and the log in turn. A live writer is released only
// after those checks, as its save would change what they look at.
void StageLeftoversTest::Run(const cCase& c, eOccasion occasion)
{
    EmptyFolder("data\\stg4");
    EmptyFolder("data\\work");
    // The number of log lines is compared exactly below, so lines from an earlier run must not be
    // in this log.
    ASSERT_EQ(1, CreateLog(kLog));
    for (const cFile& f : c.before) {
        ASSERT_TRUE(WriteAll(f.path, f.bytes)) << f.path;
        SetWritten(f.path, f.when);
        // The mark goes on last, since writing the contents to a read-only file would be refused.
        if (f.readOnly) {
            ASSERT_TRUE(SetFileAttributesA(f.path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
    }
    HANDLE heldOpen = INVALID_HANDLE_VALUE;
    if (c.heldOpen) {
        // Share mode 0 makes other attempts to read or write the file fail until the handle is
        // closed. It is taken only now because writing the file and setting its time need to open
        // it too.
        heldOpen = CreateFileA(c.before[0].path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, heldOpen);
    }
    // Both events exist before the writer starts. They are manual-reset, so a signal stays up even
    // if nobody waits yet.
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, m_strHeld.c_str());
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, m_strGo.c_str());
    cChildProcess writer;
    std::string liveTemp;
    if (c.live) {
        ASSERT_TRUE(StartLiveWriter(writer, held));
        // The process id is known only once the writer runs, so this name can't stand in the table
        // of cases.
        liveTemp = TempOf(writer.Id());
        ASSERT_TRUE(FileExists(liveTemp));
    }
    SetOtherEditorRuns(c.otherEditor);

    cScriptedPrompts prompts;
    // One answer is queued per expected text, with IDOK for plain messages. A prompt too few or
    // too many shows up in the comparison of texts further down.
    for (size_t i = 0; i < c.told.size(); i++) prompts.AnswerMessage(c.answer ? c.answer : IDOK);
    if (occasion == kStart) {
        OpenInitialStage(kStage);
    } else {
        // An open recovers first, then loads, and tells last. The load failure is told only when
        // the recovery had nothing to say, so one damaged stage doesn't bring two messages.
        RecoverStageFile(kStage, 0);
        LoadStageFile(kStage, 0, nullptr, 0);
        if (!TellStageRecovery()) TellStageLoadFailure();
    }
    // This must come before the checks, which read the same file and would be refused while it is
    // held.
    if (heldOpen != INVALID_HANDLE_VALUE) CloseHandle(heldOpen);

    // What stays, what moved into "data\work\", and nothing else there.
    std::vector<std::string> expected;
    for (const auto& file : c.after) {
        SCOPED_TRACE(file.first);
        if (file.second.empty()) {
            EXPECT_FALSE(FileExists(file.first));
            continue;
        }
        expected.push_back(file.first);
        if (file.second == kAny) {
            EXPECT_TRUE(FileExists(file.first));
        } else {
            EXPECT_EQ(file.second, ReadAll(file.first));
        }
        const bool readOnly = std::find(c.readOnlyAfter.begin(), c.readOnlyAfter.end(), file.first) != c.readOnlyAfter.end();
        const DWORD attributes = GetFileAttributesA(file.first.c_str());
        // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing file would
        // pass as read-only.
        EXPECT_EQ(readOnly, attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY));
    }
    if (c.live) expected.push_back(liveTemp);
    // Comparing the full listing also catches a file nobody expected, such as a second kept copy.
    // Both lists are sorted because the search promises no order.
    std::vector<std::string> present = FilesIn("data\\stg4"), work = FilesIn("data\\work");
    present.insert(present.end(), work.begin(), work.end());
    std::sort(present.begin(), present.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, present);

    std::vector<std::string> told;
    for (const cSeenPrompt& seen : prompts.Seen()) told.push_back(seen.text);
    EXPECT_EQ(c.told, told);
    EXPECT_EQ(0, prompts.Unexpected());
    if (c.answer) {
        ASSERT_FALSE(prompts.Seen().empty());
        // The second button is No, so pressing Enter without reading keeps the stage as it is.
        EXPECT_EQ((UINT)(MB_YESNO | MB_DEFBUTTON2), prompts.Seen()[0].type);
    }
    const std::vector<std::string> lines = StageFileLines();
    EXPECT_EQ(c.logged.size(), lines.size()) << LogText(kLog);
    for (const std::string& piece : c.logged) {
        bool found = false;
        for (const std::string& line : lines) found = found || line.find(piece) != std::string::npos;
        EXPECT_TRUE(found) << piece << "\n" << LogText(kLog);
    }

    if (c.live) {
        // The held save then goes on: it lands whole, and says it did.
        SetEvent(go);
        // Starts at a value other than 0, so a code that was never filled in can't pass for
        // success.
        DWORD code = 99;
        ASSERT_TRUE(writer.WaitEnd(60000, &code));
        EXPECT_EQ(0u, code);
        cEdStage landed;
        ASSERT_EQ(1, landed.LoadFile(kStage));
        // This name is in none of the files laid down by the cases, which proves that the stage on
        // disk is the second process's save.
        EXPECT_EQ(cStr("もう一つのエディター"), landed.m_strName);
        EXPECT_FALSE(FileExists(liveTemp));
    }
    SetOtherEditorRuns(0);
    CloseHandle(held);
    CloseHandle(go);
}
}  // namespace

TEST_F(StageLeftoversTest, WhatTheStartAndAnOpenDoWithWhatSavesLeft)
{
    for (const cCase& c : Cases()) {
        for (eOccasion occasion : {kStart, kOpen}) {
            // The case with another editor names the start alone, as its flag belongs to the
            // start's instance check.
            if (!(c.occasions & occasion)) continue;
            SCOPED_TRACE(std::string(c.what) + (occasion == kStart ? ", at the start" : ", at an open"));
            // An ASSERT inside Run ends that run only; the remaining cases are still played.
            Run(c, occasion);
        }
    }
}

// A save touches its own file alone: whatever lies beside it stays as it was.
TEST_F(StageLeftoversTest, ASaveLeavesWhatOtherSavesLeft)
{
    const std::vector<std::pair<std::string, Bytes>> beside = {
        {"data\\stg4\\a.stg4_772.tmp", kNewer}, {"data\\stg4\\a.~stg4_772.tmp", kNewer}, {TempOf(kEnded), kNewerCut},
        {TempOf(kEnded, 1), kNewer}, {kBackup, kBackupBytes}};
    // The stage on disk is damaged on purpose: a save replaces it without first recovering it from
    // the complete copies beside it.
    ASSERT_TRUE(WriteAll(kStage, kStageCut));
    for (const auto& file : beside) ASSERT_TRUE(WriteAll(file.first, file.second));
    cScriptedPrompts prompts;
    Stage.Reset();
    Stage.m_strName = "保存";
    ASSERT_EQ(1, SaveStageFile(Stage, kStage));
    cEdStage saved;
    ASSERT_EQ(1, saved.LoadFile(kStage));
    EXPECT_EQ(cStr("保存"), saved.m_strName);
    for (const auto& file : beside) EXPECT_EQ(file.second, ReadAll(file.first)) << file.first;
    // No answer was queued, so the save has to finish without asking or telling the user anything.
    EXPECT_TRUE(prompts.Seen().empty());
}
