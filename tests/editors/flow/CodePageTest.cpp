// The code page over its real template: a refused line keeps the page open with the checker's
// message, a passed line is stored, Cancel stores nothing, and the variable lists rename.
#include <gtest/gtest.h>

#include <string>

#include "CmdEditFixture.h"
#include "base/RecordFile.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/InputIds.h"
#include "tests/support/TempFolder.h"
#include "ui/InputDlg.h"

namespace {

// Sets just the kind and the text; the other fields keep the record's defaults.
cEdCommand CodeCommand(const char* text)
{
    cEdCommand cmd;
    cmd.m_cKind = kCmdCode;
    cmd.m_strText = text;
    return cmd;
}

HWND CodePage()
{
    return PageOf(IDD_CMD_CODE);
}

TEST_F(CmdEditTest, CodePageRefusesALineUntilTheCheckerPassesIt)
{
    // One row per typed line. The checker's message is compared in full, and the first row's
    // message also quotes the line itself.
    struct cCase {
        const char* typed;
        const char* message;  // null: accepted
    };
    const cCase cases[] = {
        {"C1 = 10 / 0", "0除算が行われました！(C1 = 10 / 0)"},
        {"(1 + 2", "\")\"が見つかりません！"},
        {"foo.hp", "オブジェクト \"foo.\" が認識できません！"},
        {"rand(1)", "関数 rand の引数が不正です！"},
        {"- 5", "演算子 \"-\" の使い方が不正です！"},
        {"C5 = rand(0,5)", nullptr},
        {"", nullptr},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.typed);
        cEdCommand cmd = CodeCommand("hp = hp + 10");
        // The prompt list keeps growing from case to case, so each case measures against its own
        // starting count.
        size_t seen = m_Prompts.Seen().size();
        cDialogScript script;
        script.Add(CodePage, [&](HWND page) {
            EXPECT_EQ("hp = hp + 10", ItemText(page, IDC_CODE_TEXT));
            TypeText(page, IDC_CODE_TEXT, test.typed);
            PostClick(page, IDC_OK);
        });
        if (test.message) {
            // The page is open before and after the refusal, so waiting for CodePage alone would
            // match too early. The step runs once a prompt beyond the starting count is recorded.
            script.Add([&] { return m_Prompts.Seen().size() > seen ? CodePage() : nullptr; },
                       [&](HWND page) {
                           EXPECT_EQ(test.message, m_Prompts.Seen().back().text);
                           EXPECT_EQ("エラー", m_Prompts.Seen().back().caption);
                           // The page stays open with the line as typed.
                           EXPECT_EQ(test.typed, ItemText(page, IDC_CODE_TEXT));
                           EXPECT_EQ("hp = hp + 10", cmd.m_strText);
                           // A refused OK does not end the page, so the script has to cancel it
                           // for RunPage to return.
                           PostClick(page, IDC_CANCEL);
                       });
        }
        // A refused line ends through Cancel and gives 0; an accepted one gives 1 from OK. The
        // empty line counts as accepted and is stored.
        EXPECT_EQ(test.message ? 0 : 1, RunPage(kCmdCode, cmd, 0));
        EXPECT_EQ(test.message ? "hp = hp + 10" : test.typed, cmd.m_strText);
        EXPECT_EQ(seen + (test.message ? 1 : 0), m_Prompts.Seen().size());
    }
}

TEST_F(CmdEditTest, CodePageHoldsAHundredSingleByteCharacters)
{
    cEdCommand cmd = CodeCommand("");
    std::string typed;
    // Seventy pairs make 140 bytes, so the edit has to cut the line. The stored text is the first
    // 100 bytes, which are fifty pairs.
    for (int i = 0; i < 70; i++) typed += "1 ";
    cDialogScript script;
    script.Add(CodePage, [&](HWND page) {
        TypeText(page, IDC_CODE_TEXT, typed.c_str());
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunPage(kCmdCode, cmd, 1));
    EXPECT_EQ(typed.substr(0, 100), cmd.m_strText);
    EXPECT_EQ(0, cmd.m_vParam.Size());
}

// A stored line longer than the edit holds goes back whole when it is left as it is, so OK
// checks it whole: a fault past the first 100 bytes is refused, and a line whose first 100
// bytes alone would fail passes.
TEST_F(CmdEditTest, CodePageChecksAnUnchangedLongLineWhole)
{
    const std::string blanks(100, ' ');
    struct cCase {
        std::string stored;
        const char* message;  // null: accepted
    };
    // In the first row "C1 = 1" takes 6 bytes and the blanks 100, so "foo" starts at offset 106,
    // past the limit. In the second the opening takes 12 bytes, so the first 100 bytes end in
    // blanks and lack the closing "5)".
    const cCase cases[] = {
        {"C1 = 1" + blanks + "foo", "定数 \"foo\" が認識できません！"},
        {"C1 = rand(1," + blanks + "5)", nullptr},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.stored);
        cEdCommand cmd = CodeCommand(test.stored.c_str());
        size_t seen = m_Prompts.Seen().size();
        cDialogScript script;
        // Nothing is typed, as the case depends on the edit being left unchanged.
        script.Add(CodePage, [](HWND page) { PostClick(page, IDC_OK); });
        if (test.message) {
            script.Add([&] { return m_Prompts.Seen().size() > seen ? CodePage() : nullptr; },
                       [&](HWND page) {
                           EXPECT_EQ(test.message, m_Prompts.Seen().back().text);
                           PostClick(page, IDC_CANCEL);
                       });
        }
        EXPECT_EQ(test.message ? 0 : 1, RunPage(kCmdCode, cmd, 0));
        // Holds on both paths: Cancel leaves the line alone, and OK must give back all 109 or 114
        // bytes rather than the part that fits the edit.
        EXPECT_EQ(test.stored, cmd.m_strText);
        EXPECT_EQ(seen + (test.message ? 1 : 0), m_Prompts.Seen().size());
    }
}

// Null while no input dialog is open, which the rename script also uses to tell that the dialog
// has closed.
HWND StringInput()
{
    return InputStrDlg ? InputStrDlg->m_hWnd : nullptr;
}

// The common name reaches its file before the page closes; the stage's marks the stage
// modified; a failed save is shown.
TEST_F(CmdEditTest, CodePageRenamesTheVariablesItShows)
{
    cTempFolder folder;
    struct cCase {
        const char* name;
        int button, combo;
        bool dataIsAFile;
    };
    const cCase cases[] = {
        {"common", IDC_CODE_COMMON_RENAME, IDC_CODE_COMMON_VAR, false},
        {"stage", IDC_CODE_STAGE_RENAME, IDC_CODE_STAGE_VAR, false},
        {"common, failed save", IDC_CODE_COMMON_RENAME, IDC_CODE_COMMON_VAR, true},
    };
    // The cases mix this full path with the relative "data", so the temporary folder has to be the
    // current directory for both to name the same place.
    const std::string file = folder.File("data\\GValInfo.dat");
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Undoes whichever form the previous case left. The file goes first because
        // RemoveDirectoryA removes only an empty directory; the last call handles "data" as a
        // plain file. Calls that do not apply just fail, and their results are ignored.
        DeleteFileA(file.c_str());
        RemoveDirectoryA("data");
        DeleteFileA("data");
        // With a plain file named "data", no file can be created beneath it, which forces the save
        // to fail.
        if (test.dataIsAFile)
            ASSERT_TRUE(WriteAll(folder.File("data"), {1, 2}));
        else
            CreateDirectoryA("data", nullptr);
        // The names and the modified flag are globals, so they are reset for each case; otherwise
        // an earlier rename could satisfy a later check.
        GValInfo.Reset(kVarNameCount);
        Stage.m_vVarName.Reset(kVarNameCount);
        StageEditState.m_bStageModified = 0;
        size_t seen = m_Prompts.Seen().size();
        cEdCommand cmd = CodeCommand("z");
        bool fileSeenOpen = false;
        cDialogScript script;
        script.Add(CodePage, [&](HWND page) {
            // Item 2, counted from 0, is variable 3, because the list starts at variable 1. That
            // is why the checks below expect "003" and names[3].
            SelectItem(page, test.combo, 2);
            PostClick(page, test.button);
        });
        script.Add(StringInput, [&](HWND input) {
            EXPECT_EQ("変数名の入力", WindowText(input));
            TypeText(input, IDC_INPUT_EDIT, "扉");
            PostClick(input, IDC_OK);
        });
        // The code page stays open beneath the input dialog, so the step waits for the dialog to
        // go before it reads the renamed entry.
        script.Add([] { return StringInput() ? nullptr : CodePage(); }, [&](HWND page) {
            EXPECT_EQ("003 扉", ItemText(page, test.combo));
            // Sampled while the page is still open, since a check after RunPage could not tell a
            // save made at the rename from one made on OK.
            fileSeenOpen = FileExists(file);
            PostClick(page, IDC_OK);
        });
        // OK gives 1 in the failed save case too, and the new name stays in memory.
        EXPECT_EQ(1, RunPage(kCmdCode, cmd, 0));
        const cVec<cEdVarName>& names =
            test.combo == IDC_CODE_COMMON_VAR ? GValInfo : Stage.m_vVarName;
        EXPECT_EQ("扉", names[3].m_strName);
        const bool common = test.combo == IDC_CODE_COMMON_VAR;
        EXPECT_EQ(common && !test.dataIsAFile, fileSeenOpen);
        EXPECT_EQ(common ? 0 : 1, StageEditState.m_bStageModified);
        if (test.dataIsAFile) {
            ASSERT_EQ(seen + 1, m_Prompts.Seen().size());
            EXPECT_EQ("data\\GValInfo.dat の保存に失敗しました！", m_Prompts.Seen().back().text);
        } else {
            EXPECT_EQ(seen, m_Prompts.Seen().size());
        }
        if (common && !test.dataIsAFile) {
            cVec<cEdVarName> read;
            // Reads the file back into a separate list, because its existence alone would not show
            // that the new name was written.
            ASSERT_EQ(1, LoadVectorFile(read, file.c_str()));
            EXPECT_EQ("扉", read[3].m_strName);
        }
    }
    // The last case leaves "data" as a plain file.
    DeleteFileA("data");
}

}  // namespace
