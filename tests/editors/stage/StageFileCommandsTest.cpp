// The stage editor's file commands through the real window, the file dialogs and questions
// answered by the prompt seam: saves in place and through the dialog with the old-version
// handling, every failing step of a save, the save question, and files that cannot be read.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/FileDialog.h"
#include "editors/stage/ShellHooks.h"
#include "base/Log.h"
#include "base/MainWindowHandle.h"
#include "base/Path.h"
#include "base/Record.h"
#include "base/SystemError.h"
#include "base/WriterMark.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/PrjOption.h"
#include "data/SaveFailure.h"
#include "data/StageFile.h"
#include "data/StageRecovery.h"
#include "editors/stage/DlgNewStage.h"
#include "editors/stage/StageFileCommands.h"
#include "resources/CommonIds.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageFileFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SaveFailureLog.h"
#include "ui/MessageWnd.h"

TEST_F(StageFileTest, SaveInPlaceWritesTheStageRecordAndTheCommonPalette)
{
    StageOnDisk(kStagePath, Junk("old"));
    // A backup an earlier version's save left behind neither stands in the way nor goes.
    ASSERT_TRUE(WriteAll(kBackupPath, Junk("stale")));
    OpenWindow();
    StageEditState.m_bStageModified = 1;
    const std::vector<unsigned char> expected = StageBytes();
    Command(IDM_ACC_SAVE);
    EXPECT_EQ(expected, ReadAll(kStagePath));
    EXPECT_EQ(Junk("stale"), ReadAll(kBackupPath));
    EXPECT_TRUE(FileExists(kCommonPath));
    EXPECT_EQ(0, StageEditState.m_bStageModified);
    EXPECT_EQ(kStagePath, std::string(StageEditState.m_strPath.GetStr()));
    EXPECT_TRUE(m_Prompts.Seen().empty());

    // Unmodified: nothing is written, the common palette still is.
    ASSERT_TRUE(WriteAll(kStagePath, Junk("kept")));
    DeleteFileA(kCommonPath);
    Command(IDM_SAVE_STAGE);
    EXPECT_EQ(Junk("kept"), ReadAll(kStagePath));
    EXPECT_TRUE(FileExists(kCommonPath));
}

TEST_F(StageFileTest, SaveWithoutPlayerWarnsAndWrites)
{
    ASSERT_EQ(1, Stage.m_vCharaLayer.Reset(Stage.m_vCharaLayer.Size()));
    StageOnDisk(kStagePath, Junk("old"));
    OpenWindow();
    StageEditState.m_bStageModified = 1;
    m_Prompts.AnswerMessage(IDOK);
    Command(IDM_SAVE_STAGE);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ(kNoPlayerWarning, m_Prompts.Seen()[0].text);
    EXPECT_EQ("警告", m_Prompts.Seen()[0].caption);
    EXPECT_EQ(StageBytes(), ReadAll(kStagePath));
}

TEST_F(StageFileTest, SaveAsAsksForANameAndLeavesTheOldFile)
{
    StageOnDisk(kStagePath, Junk("old"));
    OpenWindow();
    m_Prompts.AnswerFile(m_Folder.File("data\\stg4\\b.stg4_772"));
    Command(IDM_SAVE_STAGE_AS);
    const cSeenPrompt* dialog = LastFileDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("save", dialog->kind);
    EXPECT_EQ("保存先のファイルの選択", dialog->caption);
    EXPECT_EQ("StageFile ( *.stg4_772 )|*.stg4_772|", dialog->filter);
    EXPECT_EQ("data\\stg4\\", dialog->folder);
    EXPECT_EQ("stg4_772", dialog->defExt);
    EXPECT_EQ("", dialog->file);
    EXPECT_EQ(Junk("old"), ReadAll(kStagePath));
    EXPECT_EQ(StageBytes(), ReadAll("data\\stg4\\b.stg4_772"));
    EXPECT_EQ(".\\data\\stg4\\b.stg4_772", std::string(StageEditState.m_strPath.GetStr()));
    EXPECT_EQ("Velmora4  .\\data\\stg4\\b.stg4_772", WindowText(Wnd().m_hWnd));
}

// A stage of an older version is saved under the current extension through the dialog; the
// old file then goes where the project options say, never the file just written.
TEST_F(StageFileTest, OldVersionFilesAreMovedKeptOrDeleted)
{
    struct {
        const char* name;
        const char* oldPath;
        const char* answer;
        int option;
        bool oldStays;
        const char* movedTo;
    } cases[] = {
        {"move", "data\\stg4\\s.stg4_754", "data\\stg4\\s.stg4_772", 0, false, "data\\stg4\\old_ver\\s.stg4_754"},
        {"keep", "data\\stg4\\s.stg4_754", "data\\stg4\\s.stg4_772", 1, true, nullptr},
        {"delete", "data\\stg4\\s.stg4_754", "data\\stg4\\s.stg4_772", 2, false, nullptr},
        {"another name keeps the old file", "data\\stg4\\s.stg4_754", "data\\stg4\\t.stg4_772", 2, true, nullptr},
        {"the written file itself is never deleted", "data\\stg4\\u.STG4_772", "data\\stg4\\u.stg4_772", 2, true,
         nullptr},
    };
    OpenWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA("data\\stg4\\old_ver\\s.stg4_754");
        DeleteFileA("data\\stg4\\s.stg4_772");
        StageOnDisk(c.oldPath, Junk("old"));
        PrjOption.m_nOldStage = c.option;
        StageEditState.m_bStageModified = 1;
        m_Prompts.AnswerFile(m_Folder.File(c.answer));
        Command(IDM_ACC_SAVE);
        const cSeenPrompt* dialog = LastFileDialog();
        ASSERT_NE(nullptr, dialog);
        char proposed[MAX_PATH];
        ChangeExt(proposed, c.oldPath, "stg4_772");
        EXPECT_EQ(std::string(proposed), dialog->file);
        EXPECT_EQ(StageBytes(), ReadAll(c.answer));
        EXPECT_EQ(c.oldStays, FileExists(c.oldPath));
        if (c.movedTo) {
            EXPECT_EQ(Junk("old"), ReadAll(c.movedTo));
        }
        EXPECT_EQ(0, StageEditState.m_bStageModified);
        EXPECT_EQ(std::string(".\\") + c.answer, std::string(StageEditState.m_strPath.GetStr()));
    }
}

// Whatever step of a save fails, the old file stays as it was, the stage stays modified, its
// path stays, and the user is told.
TEST_F(StageFileTest, AFailedSaveKeepsTheOldFileAndTheFlag)
{
    HANDLE held = INVALID_HANDLE_VALUE;
    struct {
        const char* name;
        int command;
        const cStageSaveOps* ops;
        std::function<void()> block;
        std::function<void()> unblock;
    } cases[] = {
        {"in place: the new file cannot be made", IDM_SAVE_STAGE, &OpenFails, nullptr, nullptr},
        {"in place: the write does not complete", IDM_SAVE_STAGE, &CloseFails, nullptr, nullptr},
        {"in place: another program holds the file", IDM_SAVE_STAGE, nullptr,
         [&] {
             held = CreateFileA(kStagePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
         },
         [&] { CloseHandle(held); }},
        {"in place: the file is read-only", IDM_SAVE_STAGE, nullptr,
         [] { SetFileAttributesA(kStagePath, FILE_ATTRIBUTE_READONLY); },
         [] { SetFileAttributesA(kStagePath, FILE_ATTRIBUTE_NORMAL); }},
        {"dialog: the new file cannot be made", IDM_SAVE_STAGE_AS, &OpenFails, nullptr, nullptr},
        {"dialog: the write does not complete", IDM_SAVE_STAGE_AS, &CloseFails, nullptr, nullptr},
    };
    OpenWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageOnDisk(kStagePath, Junk("old"));
        DeleteFileA("data\\stg4\\b.stg4_772");
        StageEditState.m_bStageModified = 1;
        if (c.block) c.block();
        SetStageSaveOps(c.ops);
        if (c.command == IDM_SAVE_STAGE_AS) m_Prompts.AnswerFile(m_Folder.File("data\\stg4\\b.stg4_772"));
        m_Prompts.AnswerMessage(IDOK);
        const size_t seen = m_Prompts.Seen().size();
        Command(c.command);
        SetStageSaveOps(nullptr);
        if (c.unblock) c.unblock();
        EXPECT_EQ(Junk("old"), ReadAll(kStagePath));
        EXPECT_FALSE(FileExists("data\\stg4\\b.stg4_772"));
        EXPECT_EQ(1, StageEditState.m_bStageModified);
        EXPECT_EQ(kStagePath, std::string(StageEditState.m_strPath.GetStr()));
        ASSERT_LT(seen, m_Prompts.Seen().size());
        const std::string target = c.command == IDM_SAVE_STAGE ? kStagePath : m_Folder.File("data\\stg4\\b.stg4_772");
        EXPECT_EQ(target + " の保存に失敗しました！", m_Prompts.Seen().back().text);
    }
}

TEST_F(StageFileTest, OpenCommandsAskFirstAndCancelKeepsTheStage)
{
    OpenWindow();
    StageEditState.m_bStageModified = 1;
    for (int id : {IDM_OPEN_STAGE, IDM_NEW_STAGE, IDM_CLOSE_STAGE, IDM_LOAD_STAGE_PALETTE}) {
        SCOPED_TRACE(id);
        m_Prompts.AnswerMessage(IDCANCEL);
        const size_t seen = m_Prompts.Seen().size();
        Command(id);
        ASSERT_EQ(seen + 1, m_Prompts.Seen().size());
        EXPECT_EQ(kStageSaveQuestion, m_Prompts.Seen()[seen].text);
        EXPECT_EQ(1, StageEditState.m_bStageOpen);
        EXPECT_EQ(1, StageEditState.m_bStageModified);
    }
}

// The commands that replace the stage ask about the stage alone: the common palette stays in
// memory, still marked modified, for the close question.
TEST_F(StageFileTest, CommandsThatReplaceTheStageLeaveTheCommonPaletteToTheCloseQuestion)
{
    OpenWindow();
    StageEditState.m_bStageModified = 0;
    StageEditState.m_bCommonModified = 1;
    for (int id : {IDM_OPEN_STAGE, IDM_LOAD_STAGE_PALETTE, IDM_NEW_STAGE, IDM_CLOSE_STAGE}) {
        SCOPED_TRACE(id);
        const size_t seen = m_Prompts.Seen().size();
        if (id == IDM_OPEN_STAGE || id == IDM_LOAD_STAGE_PALETTE) m_Prompts.AnswerFile("", false);
        bool dialogShown = false;
        if (id == IDM_NEW_STAGE) {
            cDialogScript script;
            script.Add([] { return NewStageDlg ? NewStageDlg->m_hWnd : nullptr; },
                       [&](HWND d) {
                           dialogShown = true;
                           PostClick(d, IDC_CANCEL);
                       });
            Command(id);
        } else {
            Command(id);
        }
        EXPECT_EQ(id == IDM_NEW_STAGE, dialogShown);
        for (size_t i = seen; i < m_Prompts.Seen().size(); i++)
            EXPECT_NE(kCommonSaveQuestion, m_Prompts.Seen()[i].text);
        EXPECT_EQ(1, StageEditState.m_bCommonModified);
        Pump();
    }
    // The close stage command went through: the editor was rebuilt without a stage.
    EXPECT_EQ(0, StageEditState.m_bStageOpen);
    EXPECT_EQ(1, StageEditState.m_bCommonModified);
    EXPECT_EQ(0, m_Prompts.Unexpected());
    m_Prompts.AnswerMessage(IDCANCEL);
    SendMessageA(Wnd().m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_FALSE(m_Prompts.Seen().empty());
    EXPECT_EQ(kCommonSaveQuestion, m_Prompts.Seen().back().text);
    EXPECT_TRUE(IsWindow(MainWindowHandle));
}

// A stage or stage palette the user picks that cannot be read is reported; the stage that was
// open stays, and so does the editor.
TEST_F(StageFileTest, FilesThatCannotBeReadLeaveTheStageOpen)
{
    StageOnDisk(kStagePath, Junk("old"));
    OpenWindow();
    const std::vector<unsigned char> before = StageBytes();
    std::vector<unsigned char> broken = before;
    broken.resize(broken.size() / 2);
    ASSERT_TRUE(WriteAll("data\\stg4\\broken.stg4_772", broken));
    ASSERT_TRUE(WriteAll("data\\plt4\\broken.plt4", Junk("\x04\x03\x00\x00garbage")));
    const size_t blocks = Stage.m_vBlock.size();

    m_Prompts.AnswerFile(m_Folder.File("data\\stg4\\broken.stg4_772"));
    m_Prompts.AnswerMessage(IDOK);
    Command(IDM_OPEN_STAGE);
    EXPECT_EQ("ステージファイル .\\data\\stg4\\broken.stg4_772 の読み込みに失敗しました！",
              m_Prompts.Seen().back().text);
    EXPECT_EQ(before, StageBytes());
    EXPECT_EQ(kStagePath, std::string(StageEditState.m_strPath.GetStr()));
    EXPECT_FALSE(FileExists(KeptStagePath().GetStr()));

    m_Prompts.AnswerFile("data\\plt4\\broken.plt4");
    m_Prompts.AnswerMessage(IDOK);
    Command(IDM_LOAD_STAGE_PALETTE);
    EXPECT_EQ("ステージパレットファイル data\\plt4\\broken.plt4 の読み込みに失敗しました！",
              m_Prompts.Seen().back().text);
    EXPECT_EQ(blocks, Stage.m_vBlock.size());
    EXPECT_EQ(before, StageBytes());

    Pump();
    EXPECT_TRUE(IsWindow(MainWindowHandle));
    EXPECT_NE(nullptr, StageWindow);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

namespace {
// Notes, for each message asked, whether the loading box still stood.
class cPromptsSeeingTheLoadingBox : public cScriptedPrompts {
public:
    int AskMessage(HWND owner, const char* text, const char* caption, UINT type) override
    {
        m_vBoxUp.push_back(MessageWnd != nullptr);
        return cScriptedPrompts::AskMessage(owner, text, caption, type);
    }
    std::vector<bool> m_vBoxUp;
};
}  // namespace

// A stage file that cannot be read is told once the loading box has gone, and the main log
// names it with the reason: the new file of a killed save of an earlier version, which its
// open dialog listed (cut short, without the end mark), and a file too short for its version.
TEST_F(StageFileTest, AFailedOpenIsToldAfterTheLoadingBoxAndLoggedWithItsReason)
{
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    OpenWindow();
    std::vector<unsigned char> half = StageBytes();
    half.resize(half.size() / 2);
    ASSERT_TRUE(WriteAll("data\\stg4\\aBig512.stg4_772.tmp", half));
    ASSERT_TRUE(WriteAll("data\\stg4\\tiny.stg4_772", {4, 3}));
    const std::vector<unsigned char> before = StageBytes();
    const std::string path = StageEditState.m_strPath.GetStr();
    const struct {
        const char* name;
        const char* file;
        const char* reason;
    } cases[] = {
        {"a killed save's new file", "data\\stg4\\aBig512.stg4_772.tmp", "終わりの印がなく"},
        {"two bytes", "data\\stg4\\tiny.stg4_772", "(2 バイトしかないファイル)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cPromptsSeeingTheLoadingBox prompts;
        prompts.AnswerFile(m_Folder.File(c.file));
        prompts.AnswerMessage(IDOK);
        Command(IDM_OPEN_STAGE);
        const std::string told = FormatStr(kStageLoadFailedFormat, (".\\" + std::string(c.file)).c_str()).GetStr();
        ASSERT_EQ(2u, prompts.Seen().size());  // the open dialog, the failure
        EXPECT_EQ(told, prompts.Seen()[1].text);
        ASSERT_EQ(1u, prompts.m_vBoxUp.size());
        EXPECT_FALSE(prompts.m_vBoxUp[0]);
        EXPECT_EQ(nullptr, MessageWnd);
        const std::string log = LogText("Report_Editor.txt");
        const size_t line = log.find(told + " (");
        ASSERT_NE(std::string::npos, line) << log;
        EXPECT_NE(std::string::npos, log.find(c.reason, line)) << log;
        EXPECT_EQ(before, StageBytes());
        EXPECT_EQ(path, std::string(StageEditState.m_strPath.GetStr()));
        EXPECT_EQ(0, prompts.Unexpected());
        Pump();
    }
}

namespace {
void SetWrittenIn(const char* path, WORD year)
{
    SYSTEMTIME local = {year, 1, 0, 2, 3, 4, 5, 0};
    FILETIME localTime, written;
    SystemTimeToFileTime(&local, &localTime);
    LocalFileTimeToFileTime(&localTime, &written);
    HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << path;
    SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
}
}  // namespace

// No box of an open stands over the loading box: what the chosen file's settling asks comes
// before it, what the settling tells after it has gone. A damaged stage beside its backup comes
// back from it; a damaged read-only one is named once and stays as it is (the open stage with
// it); a newer complete temporary of an ended save is offered, and taken.
TEST_F(StageFileTest, AnOpensSettlingAsksBeforeAndTellsAfterTheLoadingBox)
{
    const std::vector<unsigned char> first = StageBytes();
    StageOnDisk(kStagePath, first);
    const std::string open = kStagePath;
    OpenWindow();
    Stage.m_strName = "backup";
    const std::vector<unsigned char> backup = StageBytes();
    Stage.m_strName = "newer";
    const std::vector<unsigned char> newer = StageBytes();
    Stage.m_strName = "first";
    std::vector<unsigned char> cut = first;
    cut.resize(cut.size() / 2);
    const char* const file = "data\\stg4\\c.stg4_772";
    const std::string shown = ".\\data\\stg4\\c.stg4_772";
    const std::string temp = "data\\stg4\\c.~stg4_772.~" + std::string(WriterMachineName().GetStr()) + "-4294967292-0.tmp";
    const struct {
        const char* name;
        std::vector<unsigned char> stage;
        bool readOnly, withBackup, withTemp;
        std::string told;
        std::vector<unsigned char> loaded;
    } cases[] = {
        {"a damaged stage and its backup", cut, false, true, false,
         FormatStr(kStageRecoveredFormat, shown.c_str()).GetStr(), backup},
        {"a damaged read-only stage", cut, true, true, false,
         FormatStr(kStageReadOnlyDamagedFormat, shown.c_str()).GetStr(), first},
        {"a newer temporary beside a whole stage", first, false, false, true,
         FormatStr(kNewerSaveQuestionFormat, shown.c_str(), "2002/01/02 03:04:05", "2001/01/02 03:04:05").GetStr(),
         newer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteAll(file, c.stage));
        SetWrittenIn(file, 2001);
        if (c.readOnly) SetFileAttributesA(file, FILE_ATTRIBUTE_READONLY);
        if (c.withBackup) {
            ASSERT_TRUE(WriteAll("data\\work\\c.stg4_772", backup));
        }
        if (c.withTemp) {
            ASSERT_TRUE(WriteAll(temp, newer));
            SetWrittenIn(temp.c_str(), 2002);
        }
        cPromptsSeeingTheLoadingBox prompts;
        prompts.AnswerFile(m_Folder.File(file));
        prompts.AnswerMessage(c.withTemp ? IDYES : IDOK);
        Command(IDM_OPEN_STAGE);
        ASSERT_EQ(2u, prompts.Seen().size());  // the open dialog, then one box
        EXPECT_EQ(c.told, prompts.Seen()[1].text);
        ASSERT_EQ(1u, prompts.m_vBoxUp.size());
        EXPECT_FALSE(prompts.m_vBoxUp[0]);
        EXPECT_EQ(nullptr, MessageWnd);
        EXPECT_EQ(c.loaded, StageBytes());
        EXPECT_EQ(c.loaded == first ? open : shown, std::string(StageEditState.m_strPath.GetStr()));
        EXPECT_EQ(0, prompts.Unexpected());
        Pump();
        SetFileAttributesA(file, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(file);
        DeleteFileA("data\\work\\c.stg4_772");
        if (c.loaded != first) {
            // Back to the first stage for the next case.
            ASSERT_TRUE(WriteAll(open, first));
            prompts.AnswerFile(m_Folder.File(open.substr(2)));
            Command(IDM_OPEN_STAGE);
            Pump();
        }
    }
}

// An unmodified stage whose file is as it was read or written needs no copy while another file
// is read: a file that cannot be read leaves it as it was, read back from its own file. Any
// other is written aside first, and a copy that cannot be written stops the open. The copy's
// place is taken by a folder here, so a copy tried shows as its save failure.
TEST_F(StageFileTest, OnlyAStageThatItsFileNoLongerHoldsIsWrittenAsideBeforeAnOpen)
{
    const char* const own = ".\\data\\stg4\\own.stg4_772";
    const char* const broken = ".\\data\\stg4\\broken.stg4_772";
    struct {
        const char* name;
        std::function<void()> change;
        const char* chosen;
        bool writtenAside;
    } cases[] = {
        {"unmodified, its file as read", [] {}, broken, false},
        {"modified", [] { StageEditState.m_bStageModified = 1; }, broken, true},
        {"its file written since", [&] { ASSERT_TRUE(WriteAll(own, Junk("changed"))); }, broken, true},
        {"its own file chosen", [] {}, own, true},
    };
    OpenWindow();
    std::vector<unsigned char> half = StageBytes();
    half.resize(half.size() / 2);
    ASSERT_TRUE(WriteAll(broken, half));
    CreateDirectoryA("data\\work", nullptr);
    const std::string copyFailed = FormatStr(kSaveFailureFormat, KeptStagePath().GetStr()).GetStr();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveDirectoryA(KeptStagePath().GetStr());
        ASSERT_EQ(1, SaveStageFile(Stage, own));
        m_Prompts.AnswerFile(m_Folder.File(own + 2));
        Command(IDM_OPEN_STAGE);
        Pump();
        ASSERT_EQ(own, std::string(StageEditState.m_strPath.GetStr()));
        ASSERT_TRUE(CreateDirectoryA(KeptStagePath().GetStr(), nullptr));
        const std::vector<unsigned char> before = StageBytes();
        c.change();

        const size_t seen = m_Prompts.Seen().size();
        auto sawSince = [&](const std::string& text) {
            for (size_t i = seen; i < m_Prompts.Seen().size(); i++)
                if (m_Prompts.Seen()[i].text == text) return true;
            return false;
        };
        if (StageEditState.m_bStageModified) m_Prompts.AnswerMessage(IDNO);  // the save question
        m_Prompts.AnswerFile(m_Folder.File(c.chosen + 2));
        m_Prompts.AnswerMessage(IDOK);
        Command(IDM_OPEN_STAGE);
        EXPECT_EQ(c.writtenAside, sawSince(copyFailed));
        // A copy that could not be written stops the open before the load.
        EXPECT_EQ(!c.writtenAside, sawSince(FormatStr(kStageLoadFailedFormat, broken).GetStr()));
        EXPECT_EQ(before, StageBytes());
        EXPECT_EQ(own, std::string(StageEditState.m_strPath.GetStr()));
        EXPECT_EQ(0, m_Prompts.Unexpected());
        StageEditState.m_bStageModified = 0;
        Pump();
    }
    RemoveDirectoryA(KeptStagePath().GetStr());
}

TEST_F(StageFileTest, OpenReadsTheStageAndRebuildsTheWindow)
{
    OpenWindow();
    Stage.m_strName = "second";
    ASSERT_EQ(1, SaveStageFile(Stage, "data\\stg4\\second.stg4_772"));
    const std::vector<unsigned char> saved = StageBytes();
    Stage.m_strName = "first";
    StageEditState.m_bStageModified = 1;
    m_Prompts.AnswerMessage(IDNO);
    m_Prompts.AnswerFile(m_Folder.File("data\\stg4\\second.stg4_772"));
    Command(IDM_ACC_OPEN_STAGE);
    const cSeenPrompt* dialog = LastFileDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("読み込むファイルの選択", dialog->caption);
    EXPECT_EQ("StageFile ( *.stg4_ )|*.stg4_*|", dialog->filter);
    EXPECT_EQ(kNumberedOpenDialogFlags, dialog->ofn.Flags);  // the typed names' hook, resizable
    EXPECT_EQ("second", std::string(Stage.m_strName.GetStr()));
    EXPECT_EQ(saved, StageBytes());
    EXPECT_EQ(".\\data\\stg4\\second.stg4_772", std::string(StageEditState.m_strPath.GetStr()));
    EXPECT_EQ(0, StageEditState.m_bStageModified);
    Pump();
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_EQ("Velmora4  .\\data\\stg4\\second.stg4_772", WindowText(StageWindow->m_hWnd));
}

namespace {
// Draws the stage editor's view as each message box is asked: the paint that a real box's own
// message loop lets through.
class cPaintingPrompts : public cScriptedPrompts {
public:
    int AskMessage(HWND owner, const char* text, const char* caption, UINT type) override
    {
        if (StageWindow) StageWindow->OnDraw();
        return cScriptedPrompts::AskMessage(owner, text, caption, type);
    }
};
}  // namespace

// The window that goes shows its own stage until the new one takes its place. The stage in
// memory is already the opened one when the open tells of its surplus player, and a paint
// meanwhile, or after the command (a part uncovered), must not draw that at the old scroll
// position.
TEST_F(StageFileTest, TheOldViewKeepsItsStageUntilTheNewWindowReplacesIt)
{
    const std::vector<unsigned char> first = StageBytes();
    Stage.m_strName = "second";
    for (int x = 6; x < 12; x++) PutBlock(x, 3, 3);
    cEdChara& surplus = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(9, 5)];  // a second player
    surplus.m_sGraphic = 1;
    surplus.m_cOperation = 0;
    ASSERT_EQ(1, SaveStageFile(Stage, "data\\stg4\\second.stg4_772"));
    ASSERT_TRUE(WriteAll("first.bin", first));
    ASSERT_EQ(1, Stage.LoadFile("first.bin"));
    OpenWindow();
    // Every eighth pixel of the map view, as its back buffer holds it.
    const auto view = [this] {
        std::vector<COLORREF> pixels;
        const cDib& canvas = Wnd().m_cgCanvas.m_Ctrl.m_Canvas;
        for (int y = 0; y < canvas.m_nHeight; y += 8)
            for (int x = 0; x < canvas.m_nWidth; x += 8) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    Wnd().OnDraw();
    const std::vector<COLORREF> before = view();
    HWND old = Wnd().m_hWnd;
    StageEditState.m_bStageModified = 0;
    {
        cPaintingPrompts prompts;
        prompts.AnswerFile(m_Folder.File("data\\stg4\\second.stg4_772"));
        prompts.AnswerMessage(IDOK);
        Command(IDM_OPEN_STAGE);
        ASSERT_EQ(2u, prompts.Seen().size());
        EXPECT_EQ("警告", prompts.Seen()[1].caption);  // the surplus player
    }
    ASSERT_EQ("second", std::string(Stage.m_strName.GetStr()));
    ASSERT_EQ(old, Wnd().m_hWnd);
    EXPECT_EQ(before, view());
    RedrawWindow(old, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Wnd().OnDraw();
    EXPECT_EQ(before, view());
    Pump();
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_FALSE(IsWindow(old));
    // The new window draws the opened stage, which differs from the old one's view.
    Wnd().OnDraw();
    EXPECT_NE(before, view());
}

// The close command empties the stage in memory at once; the view keeps the closed stage until
// the window without a stage replaces it.
TEST_F(StageFileTest, AClosedStageStaysInItsViewUntilTheNewWindowReplacesIt)
{
    OpenWindow();
    Wnd().OnDraw();
    const COLORREF block = Pixel(5 * 32 + 16, 5 * 32 + 16);
    ASSERT_NE(RGB(0, 0, 0), block);
    HWND old = Wnd().m_hWnd;
    StageEditState.m_bStageModified = 0;
    Command(IDM_CLOSE_STAGE);
    ASSERT_EQ(0, StageEditState.m_bStageOpen);
    ASSERT_EQ(old, Wnd().m_hWnd);
    Wnd().OnDraw();
    EXPECT_EQ(block, Pixel(5 * 32 + 16, 5 * 32 + 16));
    Pump();
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_FALSE(IsWindow(old));
    Wnd().OnDraw();
    EXPECT_EQ(RGB(0, 0, 0), Pixel(5 * 32 + 16, 5 * 32 + 16));
}

// Without a shell to take the rebuild the window stays: its view is not held past the command.
TEST_F(StageFileTest, WithoutAShellTheViewDrawsTheClosedStageAtOnce)
{
    OpenWindow();
    Wnd().OnDraw();
    ASSERT_NE(RGB(0, 0, 0), Pixel(5 * 32 + 16, 5 * 32 + 16));
    const cShellHooks* shell = SetShellHooks(nullptr);
    StageEditState.m_bStageModified = 0;
    Command(IDM_CLOSE_STAGE);
    SetShellHooks(shell);
    ASSERT_EQ(0, StageEditState.m_bStageOpen);
    EXPECT_EQ(RGB(0, 0, 0), Pixel(5 * 32 + 16, 5 * 32 + 16));
}

// Holds nest: the view is drawn again once the last hold ends, and a draw held back by them is
// drawn then.
TEST_F(StageFileTest, NestedHoldsOfTheViewEndWithTheLast)
{
    OpenWindow();
    Wnd().OnDraw();
    const COLORREF cell = Pixel(6 * 32 + 16, 3 * 32 + 16);
    Wnd().HoldView(1);
    Wnd().HoldView(1);
    PutBlock(6, 3, 3);
    Wnd().OnDraw();
    Wnd().HoldView(0);
    Wnd().OnDraw();
    EXPECT_EQ(cell, Pixel(6 * 32 + 16, 3 * 32 + 16));
    Wnd().HoldView(0);
    EXPECT_NE(cell, Pixel(6 * 32 + 16, 3 * 32 + 16));
    // An end without a hold changes nothing.
    Wnd().HoldView(0);
    Wnd().HoldView(1);
    PutBlock(6, 3, 0);
    Wnd().OnDraw();
    EXPECT_NE(cell, Pixel(6 * 32 + 16, 3 * 32 + 16));
    Wnd().HoldView(0);
}

// A command that could have replaced the stage but did not (its dialog cancelled) leaves the
// view drawing its stage again.
TEST_F(StageFileTest, ACancelledOpenLeavesTheViewDrawing)
{
    OpenWindow();
    Wnd().OnDraw();
    const COLORREF cell = Pixel(6 * 32 + 16, 3 * 32 + 16);
    StageEditState.m_bStageModified = 0;
    m_Prompts.AnswerFile("", false);
    Command(IDM_OPEN_STAGE);
    PutBlock(6, 3, 3);
    Wnd().OnDraw();
    EXPECT_NE(cell, Pixel(6 * 32 + 16, 3 * 32 + 16));
}

TEST_F(StageFileTest, ACancelledDialogWarnsWhenTheStageFileHasGone)
{
    StageOnDisk(kStagePath, Junk("old"));
    OpenWindow();
    m_Prompts.AnswerFile("", false);
    Command(IDM_OPEN_STAGE);
    EXPECT_EQ(1u, m_Prompts.Seen().size());
    DeleteFileA(kStagePath);
    m_Prompts.AnswerFile("", false);
    m_Prompts.AnswerMessage(IDOK);
    Command(IDM_OPEN_STAGE);
    EXPECT_EQ(kStageRenamedWarning, m_Prompts.Seen().back().text);
}

TEST_F(StageFileTest, StagePaletteSaveAndLoad)
{
    OpenWindow();
    Stage.m_vBlock.Reset(5);
    Stage.m_vBlock[3].m_strName = "三";
    m_Prompts.AnswerFile("data\\plt4\\p.plt4");
    Command(IDM_SAVE_STAGE_PALETTE);
    ASSERT_TRUE(FileExists("data\\plt4\\p.plt4"));
    Stage.m_vBlock.Reset(2);
    m_Prompts.AnswerFile("data\\plt4\\p.plt4");
    Command(IDM_LOAD_STAGE_PALETTE);
    ASSERT_EQ(5u, Stage.m_vBlock.size());
    EXPECT_EQ("三", std::string(Stage.m_vBlock[3].m_strName.GetStr()));
    EXPECT_EQ(1, StageEditState.m_bStageModified);
}

namespace {
// A player placed as a file may hold it, beside any other.
void PlacePlayer(int x, int y)
{
    cEdChara& c = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, y)];
    c.m_sGraphic = 1;
    c.m_cOperation = 0;
}
}  // namespace

// A stage holds one player. A save of a stage that holds more (as a file may) keeps the last
// in scan order, says which cells lost theirs, and counts as an edit: an unmodified stage is
// written all the same, so that its file holds what the editor shows, and an undo brings the
// removed players back.
TEST_F(StageFileTest, ASaveOfSurplusPlayersSaysWhichGoAndWritesWhatTheEditorShows)
{
    PlacePlayer(30, 1);
    PlacePlayer(7, 9);  // the fixture's player is at (2, 2)
    StageOnDisk(kStagePath, Junk("old"));
    OpenWindow();
    Wnd().ReallocUndo();
    ASSERT_LT(0, StageEditState.UndoSteps());
    StageEditState.m_bStageModified = 0;
    m_Prompts.AnswerMessage(IDOK);
    Command(IDM_ACC_SAVE);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ(FormatStr(kSurplusPlayersFormat, 3, "(7,9)", "(30,1) (2,2)").GetStr(), m_Prompts.Seen()[0].text);
    EXPECT_EQ("警告", m_Prompts.Seen()[0].caption);
    EXPECT_EQ(Stage.CellIndex(7, 9), Stage.PlayerCell());
    EXPECT_EQ(1, Stage.PlayerCount());
    EXPECT_EQ(StageBytes(), ReadAll(kStagePath));
    EXPECT_EQ(0, StageEditState.m_bStageModified);

    Command(IDM_UNDO);
    EXPECT_EQ(3, Stage.PlayerCount());
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    // The redo removes them again, keeping the player the save kept.
    ASSERT_EQ(1, StageEditState.m_nRedoCount);
    Command(IDM_REDO);
    EXPECT_EQ(1, Stage.PlayerCount());
    EXPECT_EQ(Stage.CellIndex(7, 9), Stage.PlayerCell());
    EXPECT_EQ(StageBytes(), ReadAll(kStagePath));
}

// A stage file that holds several players is told and marked as it opens: the stage keeps the
// last player in scan order, and the close question will ask to save it. Past eight cells the
// warning counts the rest.
TEST_F(StageFileTest, AStageOpenedWithSurplusPlayersIsToldAndMarked)
{
    OpenWindow();
    Stage.Reset();
    Stage.SetSize(40, 30, 0, 0);
    for (int x = 0; x <= 10; x++) PlacePlayer(x, 1);
    ASSERT_EQ(1, SaveStageFile(Stage, "data\\stg4\\many.stg4_772"));
    Stage.Reset();
    Stage.SetSize(40, 30, 0, 0);
    PutPlayer(2, 2);
    StageEditState.m_bStageModified = 0;
    m_Prompts.AnswerFile(m_Folder.File("data\\stg4\\many.stg4_772"));
    m_Prompts.AnswerMessage(IDOK);
    Command(IDM_OPEN_STAGE);
    ASSERT_EQ(2u, m_Prompts.Seen().size());
    EXPECT_EQ(FormatStr(kSurplusPlayersFormat, 11, "(10,1)",
                        "(0,1) (1,1) (2,1) (3,1) (4,1) (5,1) (6,1) (7,1) ほか 2 体")
                  .GetStr(),
              m_Prompts.Seen()[1].text);
    EXPECT_EQ(Stage.CellIndex(10, 1), Stage.PlayerCell());
    EXPECT_EQ(1, Stage.PlayerCount());
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    Pump();
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_EQ(".\\data\\stg4\\many.stg4_772", std::string(StageEditState.m_strPath.GetStr()));
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    EXPECT_EQ(0, StageEditState.m_nUndoCount);  // the history starts after the removal
}

// The open dialog of stage files takes a name typed without its version: the newest file of
// that name opens; a full name opens as typed.
TEST_F(StageFileTest, OpenTakesANameTypedWithoutItsVersion)
{
    OpenWindow();
    Stage.m_strName = "older";
    ASSERT_EQ(1, SaveStageFile(Stage, "data\\stg4\\big.stg4_754"));
    Stage.m_strName = "newest";
    ASSERT_EQ(1, SaveStageFile(Stage, "data\\stg4\\big.stg4_772"));
    const struct {
        const char* typed;
        const char* name;
        const char* path;
    } cases[] = {
        {"data\\stg4\\big", "newest", ".\\data\\stg4\\big.stg4_772"},
        {"data\\stg4\\big.stg4_754", "older", ".\\data\\stg4\\big.stg4_754"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Stage.m_strName = "first";
        StageEditState.m_bStageModified = 0;
        m_Prompts.AnswerFile(m_Folder.File(c.typed));
        Command(IDM_OPEN_STAGE);
        EXPECT_EQ(c.name, std::string(Stage.m_strName.GetStr()));
        EXPECT_EQ(c.path, std::string(StageEditState.m_strPath.GetStr()));
        Pump();
        ASSERT_NE(nullptr, StageWindow);
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// A save that fails tells the user the file, and the main log says why, in the system's words
// with its code: the stage in place and through the dialog, the stage palette and the common
// palette, each to a read-only file (the system's "access denied", 5).
TEST_F(StageFileTest, AFailedSaveWritesTheSystemsReasonIntoTheMainLog)
{
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    OpenWindow();
    const struct {
        const char* name;
        int command;
        const char* file;
        const char* answer;  // the save dialog's
    } cases[] = {
        {"the stage in place", IDM_SAVE_STAGE, kStagePath, nullptr},
        {"the stage through the dialog", IDM_SAVE_STAGE_AS, "data\\stg4\\b.stg4_772", "data\\stg4\\b.stg4_772"},
        {"the stage palette", IDM_SAVE_STAGE_PALETTE, "data\\plt4\\p.plt4", "data\\plt4\\p.plt4"},
        {"the common palette", IDM_SAVE_COMMON, kCommonPath, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageOnDisk(kStagePath, Junk("old"));
        ASSERT_TRUE(WriteAll(c.file, Junk("kept")));
        SetFileAttributesA(c.file, FILE_ATTRIBUTE_READONLY);
        StageEditState.m_bStageModified = 1;
        if (c.answer) m_Prompts.AnswerFile(c.answer);
        m_Prompts.AnswerMessage(IDOK);
        Command(c.command);
        SetFileAttributesA(c.file, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(Junk("kept"), ReadAll(c.file));
        const std::string told = std::string(c.file) + " の保存に失敗しました！";
        ASSERT_FALSE(m_Prompts.Seen().empty());
        EXPECT_EQ(told, m_Prompts.Seen().back().text);
        EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", c.file, ERROR_ACCESS_DENIED))
            << LogText("Report_Editor.txt");
        EXPECT_NE(std::string::npos, SystemErrorText(ERROR_ACCESS_DENIED).find("(5)"));
        DeleteFileA(c.file);
    }
}
