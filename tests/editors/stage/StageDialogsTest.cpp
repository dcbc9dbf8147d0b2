// The new stage, stage options and data move dialogs through their real templates, driven
// from inside their modal loops: tables of what is typed and chosen against the stage and
// palettes that result.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/FileDialog.h"
#include "base/MainWindowHandle.h"
#include "base/MessageBoxes.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/PrjOption.h"
#include "data/StageFile.h"
#include "editors/stage/DlgDataMove.h"
#include "editors/stage/DlgNewStage.h"
#include "editors/stage/DlgStageOption.h"
#include "editors/stage/StageFileCommands.h"
#include "resources/CommonIds.h"
#include "resources/StageDialogsIds.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FailingNew.h"

namespace {
// The current stage as SaveFile writes it, so two calls can be compared to show that a step left
// the stage untouched. The comparison reaches as far as the file does: state that SaveFile leaves
// out needs checks of its own. The global Stage is read, not changed.
std::vector<unsigned char> StageBytes()
{
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_EQ(1, Stage.SaveFile("expected.bin"));
    std::vector<unsigned char> bytes = ReadAll("expected.bin");
    DeleteFileA("expected.bin");
    return bytes;
}

// Replaces the whole list with entries named by prefix and index. The prefix tells a test where an
// entry came from: prefix "t" and count 4 give t0, t1, t2 and t3.
template <class T>
void NameList(cVec<T>& list, int count, const char* prefix)
{
    list.Reset(count);
    for (int i = 0; i < count; i++) list[(size_t)i].m_strName = FormatStr("%s%d", prefix, i);
}

// Joins the entry names with commas, keeping a place for blank names. ",t1" is a blank entry
// followed by t1, and "," is two blank entries. An empty list and a single blank entry both give
// "", so the result cannot tell those two apart.
template <class T>
std::string Names(const cVec<T>& list)
{
    std::string names;
    for (size_t i = 0; i < list.size(); i++) names += std::string(i ? "," : "") + list[i].m_strName.GetStr();
    return names;
}

// Null while no dialog object stands, so the scripts below can ask for the window before the
// command has made the dialog.
HWND Dialog(cDlg* dlg)
{
    return dlg ? dlg->m_hWnd : nullptr;
}

class StageDialogTest : public StageWindowTest {
protected:
    // These objects are globals shared by the tests, so each test starts by putting them back to
    // their defaults. The name "first" lets a test tell the stage it began with from one loaded
    // out of a template.
    void SetUp() override
    {
        StageWindowTest::SetUp();
        PrjOption.SetDefaults();
        CommonPalette.SetDefaults();
        EditConfig.SetDefaults();
        Stage.m_strName = "first";
    }
    // SendMessage returns after the command has been handled, and for a command that runs a modal
    // dialog that is after the dialog has ended. The cDialogScript that drives the dialog must
    // therefore be set up before this call.
    void Command(int id) { SendMessageA(Wnd().m_hWnd, WM_COMMAND, id, 0); }
    // The text of the latest prompt, or an empty string when there was none, so that back() is not
    // called on an empty list.
    std::string LastText() const { return m_Prompts.Seen().empty() ? "" : m_Prompts.Seen().back().text; }
};

// A template stage file of this size and name, with a stage palette of n blocks.
void WriteTemplate(const char* path, int width, int height, const char* name, int blocks)
{
    // The global Stage serves as the scratch copy, so its former content is lost. A test that
    // needs a particular open stage must build it after its last call here.
    Stage.Reset();
    Stage.SetSize(width, height, 0, 0);
    Stage.m_strName = name;
    NameList(Stage.m_vBlock, blocks, "t");
    // A failed ASSERT returns from this helper alone; the calling test is marked failed but runs
    // on.
    ASSERT_EQ(1, SaveStageFile(Stage, path));
}
}  // namespace

namespace {
// One run of the new stage dialog: what is entered, how the prompts are answered and what must
// stand afterwards. The number of answers is also the number of prompts the run must show.
struct cNewStageCase {
    const char* name;
    const char* templatePath;
    // Item of the palette kind list: 0 takes the template's palette, 1 none, 2 the common palette,
    // 3 the palette file.
    int choice;
    const char* paletteFile;
    std::vector<int> answers;  // the discard question, then the error box
    // Nonzero when the new stage must replace the open one; with 0 the old stage must survive byte
    // for byte.
    int result;
    const char* stageName;     // null: the stage as it was
    // An empty string skips the comparison, as in the empty template's case.
    std::string blocks;        // names of the stage palette's blocks
    const char* message;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// cNewStageCase. Without it a failure would print the bytes of the struct in place of the case's
// name.
void PrintTo(const cNewStageCase& c, std::ostream* os)
{
    *os << c.name;
}

// The expected block names follow from the lists the test builds. The template's t0 to t3 come
// back as ",t1,t2,t3" and the common c0 to c4 as ",c1,c2,c3,c4", both with entry 0 blank, while a
// palette file keeps its p0. No palette still leaves two blank entries, written ",".
const cNewStageCase NewStageCases[] = {
    {"the newest template with its palette", "data\\stg4\\Default.stg4_***", 0, "", {IDYES}, 1, "template",
     ",t1,t2,t3", nullptr},
    {"no palette", "data\\stg4\\Default.stg4_***", 1, "", {IDYES}, 1, "template", ",", nullptr},
    {"the common palette", "data\\stg4\\Default.stg4_***", 2, "", {IDYES}, 1, "template", ",c1,c2,c3,c4",
     nullptr},
    {"a palette file", "data\\stg4\\Default.stg4_***", 3, "data\\plt4\\p.plt4", {IDYES}, 1, "template",
     "p0,p1,p2,p3,p4,p5", nullptr},
    {"an empty template", "", 0, "", {IDYES}, 1, "", "", nullptr},
    {"discarding declined", "data\\stg4\\Default.stg4_***", 0, "", {IDNO}, 0, nullptr, "", nullptr},
    {"the palette file is missing", "data\\stg4\\Default.stg4_***", 3, "data\\plt4\\none.plt4",
     {IDYES, IDOK}, 0, nullptr, "", "ステージパレットファイル data\\plt4\\none.plt4 が見つかりません！"},
    {"the palette file cannot be read", "data\\stg4\\Default.stg4_***", 3, "data\\plt4\\bad.plt4",
     {IDYES, IDOK}, 0, nullptr, "", "ステージパレットファイル data\\plt4\\bad.plt4 の読み込みに失敗しました！"},
    {"the template is missing", "data\\stg4\\None.stg4_***", 0, "", {IDYES, IDOK}, 0, nullptr, "",
     "ステージファイル data\\stg4\\None.stg4_*** が見つかりません！"},
};

// Notes, at each message box, whether the stage editor window could take the user's input.
class cEditorEnabledAtMessage : public cPromptHandler {
public:
    // Puts itself in front of the handler in force and remembers that one. The two must be undone
    // in reverse order, which a local object declared after the other handler was set does by its
    // scope.
    cEditorEnabledAtMessage() : m_lpNext(&Prompts()) { SetPromptHandler(this); }
    ~cEditorEnabledAtMessage() override { SetPromptHandler(m_lpNext); }
    int AskMessage(HWND owner, const char* text, const char* caption, UINT type) override
    {
        // A missing stage editor window counts as not enabled, which also keeps m_hWnd from being
        // read through a null pointer.
        m_vEnabled.push_back(StageWindow && IsWindowEnabled(StageWindow->m_hWnd));
        // Passing the question on keeps the queued answers and the record of seen prompts working
        // as without this object.
        return m_lpNext->AskMessage(owner, text, caption, type);
    }
    std::vector<bool> m_vEnabled;

private:
    // Not owned; it must outlive this object, whose destructor hands it back.
    cPromptHandler* m_lpNext;
};

// Each case in a test of its own: a case makes the stage editor window twice (before the
// dialog and after the new stage), which a loaded machine takes seconds to do.
class EachNewStageTest : public StageDialogTest, public ::testing::WithParamInterface<cNewStageCase> {};
}  // namespace

TEST_P(EachNewStageTest, NewStageFromTheTemplateAndEachPaletteChoice)
{
    const cNewStageCase& c = GetParam();
    // Two versions under one name make the *** in the typed path a real choice: 772 named
    // "template" must win over 700 named "older".
    WriteTemplate("data\\stg4\\Default.stg4_700", 20, 15, "older", 3);
    WriteTemplate("data\\stg4\\Default.stg4_772", 50, 40, "template", 4);
    // Stage still holds the template just written; its blocks are renamed only to save them as the
    // palette file p.plt4.
    NameList(Stage.m_vBlock, 6, "p");
    ASSERT_EQ(1, Stage.SavePalette("data\\plt4\\p.plt4"));
    // Seven bytes that do not load as a palette. The file exists, so this case reaches the message
    // about a failed read and not the one about a missing file.
    ASSERT_TRUE(WriteAll("data\\plt4\\bad.plt4", std::vector<unsigned char>(7, 1)));
    NameList(CommonPalette.m_vBlock, 5, "c");
    // The helpers above used Stage as scratch, so the open stage is built anew, with a size and a
    // name that differ from both templates.
    Stage.Reset();
    Stage.SetSize(40, 30, 0, 0);
    Stage.m_strName = "first";

    SCOPED_TRACE(c.name);
    StageEditState.m_bStageOpen = 1;
    StageEditState.m_strPath = ".\\data\\stg4\\first.stg4_772";
    StageEditState.m_bStageModified = 0;
    // Takes the pitch and height of the stage, so it has to follow SetSize. The single step is
    // checked again at the end, whichever way the dialog went.
    StageEditState.AllocUndo(1, Stage.m_nPitch, Stage.m_nHeight);
    OpenWindow();
    const std::vector<unsigned char> before = StageBytes();
    for (int answer : c.answers) m_Prompts.AnswerMessage(answer);
    // Prompts from here on belong to the command; earlier ones are not counted.
    const size_t seen = m_Prompts.Seen().size();
    bool fileEnabled = false, otherDisabled = false;
    cEditorEnabledAtMessage enabledAt;
    {
        cDialogScript script;
        script.Add([] { return Dialog(NewStageDlg); },
                   [&](HWND d) {
                       EXPECT_EQ("ステージの新規作成", WindowText(d));
                       TypeText(d, IDC_NEW_TEMPLATE, c.templatePath);
                       // Kind 3 and then kind 1 are chosen first to watch the file field and its
                       // browse button switch on and off; the case's own choice comes last, so it
                       // is the one OK reads.
                       SelectItem(d, IDC_NEW_PALETTE_KIND, 3);
                       fileEnabled = ItemEnabled(d, IDC_NEW_PALETTE_FILE) && ItemEnabled(d, IDC_NEW_PALETTE_BROWSE);
                       SelectItem(d, IDC_NEW_PALETTE_KIND, 1);
                       otherDisabled =
                           !ItemEnabled(d, IDC_NEW_PALETTE_FILE) && !ItemEnabled(d, IDC_NEW_PALETTE_BROWSE);
                       SelectItem(d, IDC_NEW_PALETTE_KIND, c.choice);
                       TypeText(d, IDC_NEW_PALETTE_FILE, c.paletteFile);
                       PostClick(d, IDC_OK);
                   });
        Command(IDM_NEW_STAGE);
    }
    // The stage editor window is rebuilt from the message queue after OK, so the queue must run
    // before the window is looked at again.
    Pump();
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_TRUE(fileEnabled);
    EXPECT_TRUE(otherDisabled);
    // ASSERT, because the next lines index the list at seen.
    ASSERT_LT(seen, m_Prompts.Seen().size());
    EXPECT_EQ(kDiscardStageQuestion, m_Prompts.Seen()[seen].text);
    EXPECT_EQ(kNewStageCaption, m_Prompts.Seen()[seen].caption);
    if (c.message) {
        EXPECT_EQ(c.message, LastText());
        // The error comes while the dialog stands: the editor stays out of reach under it.
        ASSERT_FALSE(enabledAt.m_vEnabled.empty());
        // The last entry belongs to the error box. The earlier one is from the discard question,
        // about which nothing is claimed here.
        EXPECT_FALSE(enabledAt.m_vEnabled.back());
    }
    // Exactly one prompt for each answer: one when discarding is declined, two when a file fails.
    EXPECT_EQ(seen + c.answers.size(), m_Prompts.Seen().size());
    EXPECT_EQ(1, StageEditState.m_bStageOpen);
    if (c.result) {
        EXPECT_EQ(c.stageName, std::string(Stage.m_strName.GetStr()));
        // The new stage belongs to no file: neither the former path nor the template's may remain.
        EXPECT_EQ("", std::string(StageEditState.m_strPath.GetStr()));
        if (!c.blocks.empty()) {
            EXPECT_EQ(c.blocks, Names(Stage.m_vBlock));
        }
        EXPECT_EQ(c.choice, EditConfig.m_nNewStagePalette);
        // The text is remembered as typed, with its ***, and not as the version 772 that was
        // found.
        EXPECT_EQ(c.templatePath, std::string(EditConfig.m_strNewStageTemplate.GetStr()));
    } else {
        // A refused or failed run must leave both the stage's content and its path alone.
        EXPECT_EQ(before, StageBytes());
        EXPECT_EQ(".\\data\\stg4\\first.stg4_772", std::string(StageEditState.m_strPath.GetStr()));
    }
    EXPECT_EQ(1, StageEditState.UndoSteps());
    EXPECT_FALSE(FileExists(KeptStagePath().GetStr()));
    // Entries made from the common palette inherit from it: the kind comes from the project
    // options and the index is the entry's own number. Entry 2 is looked at because entry 0 is
    // blank.
    if (c.choice == 2 && c.result) {
        EXPECT_EQ(PrjOption.m_nNewEntryInheritBlock, Stage.m_vBlock[2].m_cInheritKind);
        EXPECT_EQ(2, Stage.m_vBlock[2].m_sInheritIndex);
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// googletest numbers the cases by their place in the table, here 0 to 8, so a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Choices, EachNewStageTest, ::testing::ValuesIn(NewStageCases));

TEST_F(StageDialogTest, NewStageWithoutAnOpenStageAsksNothingAndCancelChangesNothing)
{
    WriteTemplate("data\\stg4\\Default.stg4_772", 50, 40, "template", 4);
    // With no stage open there is nothing to discard, so neither run of the dialog may ask a
    // question.
    StageEditState.m_bStageOpen = 0;
    OpenWindow();
    {
        cDialogScript script;
        script.Add([] { return Dialog(NewStageDlg); }, [](HWND d) { PostClick(d, IDC_CANCEL); });
        Command(IDM_ACC_NEW_STAGE);
    }
    EXPECT_EQ(0, StageEditState.m_bStageOpen);
    {
        cDialogScript script;
        script.Add([] { return Dialog(NewStageDlg); },
                   [](HWND d) {
                       // Nothing was typed here: the field opens with the default template, and
                       // the cancelled run before has not changed it.
                       EXPECT_EQ("data\\stg4\\Default.stg4_***", ItemText(d, IDC_NEW_TEMPLATE));
                       PostClick(d, IDC_OK);
                   });
        Command(IDM_ACC_NEW_STAGE);
    }
    EXPECT_TRUE(m_Prompts.Seen().empty());
    EXPECT_EQ(1, StageEditState.m_bStageOpen);
    EXPECT_EQ(50, Stage.m_nWidth);
}

// A template is a stage file like any other: of several players it keeps the last in scan
// order, the user is told which cells lost theirs, and the new stage is marked modified.
TEST_F(StageDialogTest, ANewStageFromATemplateWithSurplusPlayersIsToldAndMarked)
{
    Stage.Reset();
    Stage.SetSize(20, 15, 0, 0);
    // Two players in row 4. The one at x = 6 comes later in the scan and is kept; the one at x = 3
    // is lost.
    for (int x : {3, 6}) {
        cEdChara& player = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, 4)];
        player.m_sGraphic = 1;
        player.m_cOperation = 0;
    }
    ASSERT_EQ(1, SaveStageFile(Stage, "data\\stg4\\Default.stg4_772"));
    Stage.Reset();
    Stage.SetSize(40, 30, 0, 0);
    StageEditState.m_bStageOpen = 0;
    OpenWindow();
    m_Prompts.AnswerMessage(IDOK);
    {
        cDialogScript script;
        script.Add([] { return Dialog(NewStageDlg); }, [](HWND d) { PostClick(d, IDC_OK); });
        Command(IDM_NEW_STAGE);
    }
    // No stage was open, so the discard question is absent and the notice about the players is the
    // only prompt.
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    // The format takes the number of players found, the cell kept and the cells that lost theirs.
    EXPECT_EQ(FormatStr(kSurplusPlayersFormat, 2, "(6,4)", "(3,4)").GetStr(), m_Prompts.Seen()[0].text);
    EXPECT_EQ(1, Stage.PlayerCount());
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    // The mark is checked on both sides of the window's rebuild, which must not clear it.
    Pump();
    EXPECT_EQ(1, StageEditState.m_bStageModified);
}

// The template chooser takes a name typed without its version: the newest file of that name.
TEST_F(StageDialogTest, TheTemplateChooserTakesANameTypedWithoutItsVersion)
{
    WriteTemplate("data\\stg4\\Mine.stg4_700", 20, 15, "older", 3);
    WriteTemplate("data\\stg4\\Mine.stg4_772", 50, 40, "template", 4);
    Stage.Reset();
    Stage.SetSize(40, 30, 0, 0);
    StageEditState.m_bStageOpen = 0;
    OpenWindow();
    m_Prompts.AnswerFile(m_Folder.File("data\\stg4\\Mine"));
    std::string chosen;
    {
        cDialogScript script;
        // Two steps for the same dialog: the first opens the file chooser, the second reads the
        // field once the chooser has returned.
        script.Add([] { return Dialog(NewStageDlg); }, [](HWND d) { PostClick(d, IDC_NEW_TEMPLATE_BROWSE); });
        script.Add([] { return Dialog(NewStageDlg); },
                   [&](HWND d) {
                       chosen = ItemText(d, IDC_NEW_TEMPLATE);
                       PostClick(d, IDC_CANCEL);
                   });
        Command(IDM_NEW_STAGE);
    }
    // Of 700 and 772 the higher version is taken, and the path is written relative to the working
    // folder.
    EXPECT_EQ(".\\data\\stg4\\Mine.stg4_772", chosen);
    ASSERT_FALSE(m_Prompts.Seen().empty());
    EXPECT_EQ(kNumberedOpenDialogFlags, m_Prompts.Seen().back().ofn.Flags);  // the typed names' hook, resizable
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// The dialog stays with the stage editor window that ran it and goes with that window: the
// rebuild after OK deletes it.
TEST_F(StageDialogTest, TheNewStageDialogGoesWithTheStageEditorWindow)
{
    WriteTemplate("data\\stg4\\Default.stg4_772", 50, 40, "template", 4);
    StageEditState.m_bStageOpen = 0;
    OpenWindow();
    {
        cDialogScript script;
        script.Add([] { return Dialog(NewStageDlg); }, [](HWND d) { PostClick(d, IDC_OK); });
        Command(IDM_NEW_STAGE);
    }
    // The command has returned but the rebuild is still waiting in the queue, so the dialog object
    // must still stand and belong to the old window.
    ASSERT_NE(nullptr, NewStageDlg);
    EXPECT_EQ(Wnd().m_lpDlgNewStage, NewStageDlg);
    // Taken before the queue runs, since Wnd() afterwards gives the rebuilt window.
    HWND before = Wnd().m_hWnd;
    Pump();
    ASSERT_FALSE(IsWindow(before));
    EXPECT_EQ(nullptr, NewStageDlg);
    EXPECT_EQ(nullptr, Wnd().m_lpDlgNewStage);
    EXPECT_EQ(50, Stage.m_nWidth);
}

// A dialog that cannot be made is the out-of-memory message, and the command goes no further.
TEST_F(StageDialogTest, ADialogThatCannotBeMadeIsOutOfMemory)
{
    OpenWindow();
    struct {
        const char* name;
        // The failing allocation is picked by its size, so each case names the class of the dialog
        // it is to stop.
        size_t bytes;
        std::function<void()> run;
    } cases[] = {
        {"new stage", sizeof(cDlgNewStage), [this] { Command(IDM_NEW_STAGE); }},
        {"stage options", sizeof(cDlgStageOption), [this] { Command(IDM_STAGE_OPTION); }},
        {"data move", sizeof(cDlgDataMove), [this] { EXPECT_EQ(0, RunDataMove(&Wnd(), 1, 0, 100, 100)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> before = StageBytes();
        m_Prompts.AnswerMessage(IDOK);
        const size_t seen = m_Prompts.Seen().size();
        FailNextAllocationOf(c.bytes);
        c.run();
        // Disarms the failure, so that an allocation the command never made cannot fail later in
        // the test.
        FailNextAllocationOf(0);
        // The close of the main window that the message asks for.
        MSG msg;
        // The filter takes just WM_CLOSE off the queue and drops it undelivered; other messages
        // stay, and the next case does not meet this one.
        while (PeekMessageA(&msg, MainWindowHandle, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
        }
        // Proves that the dialog's allocation really was the one refused; otherwise the checks
        // below would say nothing about it.
        EXPECT_TRUE(ArmedAllocationFailed());
        ASSERT_EQ(seen + 1, m_Prompts.Seen().size());
        EXPECT_EQ(kOutOfMemoryText, LastText());
        EXPECT_EQ(nullptr, NewStageDlg);
        EXPECT_EQ(nullptr, StageOptionDlg);
        EXPECT_EQ(nullptr, DataMoveDlg);
        EXPECT_EQ(before, StageBytes());
        EXPECT_EQ(1, StageEditState.m_bStageOpen);
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

namespace {
// Stands in for the free memory probe and reports none left, so raising the undo steps is refused.
uint64_t NoMemory()
{
    return 0;
}
}  // namespace

TEST_F(StageDialogTest, StageOptionsSetTheUndoStepsAndTheWheel)
{
    // Each case starts from 3 steps, wheel 0 and one recorded step. A changed step count empties
    // the history, so lowering to 1 leaves 0 recorded, while 12 is held to 9. A refused raise to 5
    // keeps the 3 steps and the recorded one but still takes the wheel setting, and so marks the
    // stage. Cancel drops both entries.
    struct {
        const char* name;
        const char* typed;
        int wheel;
        bool ok;
        bool memoryShort;
        int steps;          // Stage.m_nUndoCount after
        int wheelAfter;
        int historySteps;   // the history's room after
        int undoCount;      // steps recorded after (1 before)
        const char* message;
    } cases[] = {
        {"unchanged", "3", 0, true, false, 3, 0, 3, 1, nullptr},
        {"lowered", "1", 1, true, false, 1, 1, 1, 0, nullptr},
        {"none", "0", 0, true, false, 0, 0, 0, 0, nullptr},
        {"typed past the limit", "12", 0, true, false, 9, 0, 9, 0, nullptr},
        {"raise refused", "5", 1, true, true, 3, 1, 3, 1, kUndoRaiseRefused},
        {"cancel", "7", 1, false, false, 3, 0, 3, 1, nullptr},
    };
    OpenWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the start state, which the case before may have changed. The step is pushed
        // after AllocUndo so that the fresh history holds exactly one.
        Stage.m_nUndoCount = 3;
        Stage.m_nWheelDir = 0;
        StageEditState.m_bStageModified = 0;
        StageEditState.AllocUndo(3, Stage.m_nPitch, Stage.m_nHeight);
        Wnd().PushUndo(LayerMaskBlock);
        // Set after AllocUndo, so it is the dialog's OK that meets the shortage and not the
        // preparation.
        if (c.memoryShort) SetFreeMemoryProbe(NoMemory);
        if (c.message) m_Prompts.AnswerMessage(IDOK);
        {
            cDialogScript script;
            script.Add([] { return Dialog(StageOptionDlg); },
                       [&](HWND d) {
                           EXPECT_EQ("ステージオプション", WindowText(d));
                           EXPECT_EQ("3", ItemText(d, IDC_OPTION_UNDO));
                           TypeText(d, IDC_OPTION_UNDO, c.typed);
                           SelectItem(d, IDC_OPTION_WHEEL, c.wheel);
                           PostClick(d, c.ok ? IDC_OK : IDC_CANCEL);
                       });
            Command(IDM_STAGE_OPTION);
        }
        // Ends the shortage before the next case allocates its history.
        SetFreeMemoryProbe(nullptr);
        EXPECT_EQ(c.steps, Stage.m_nUndoCount);
        EXPECT_EQ(c.wheelAfter, Stage.m_nWheelDir);
        EXPECT_EQ(c.historySteps, StageEditState.UndoSteps());
        EXPECT_EQ(c.undoCount, StageEditState.m_nUndoCount);
        // OK marks the stage only when a setting it saves changed.
        EXPECT_EQ(c.ok && (c.steps != 3 || c.wheelAfter != 0) ? 1 : 0, StageEditState.m_bStageModified);
        if (c.message) {
            EXPECT_EQ(c.message, LastText());
        }
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

TEST(DataMoveTest, MovesCopiesAndDeletesWithinTheLimits)
{
    // from and to are both included, and dest is the entry to insert before, counted in the list
    // as it was. Moving 1-2 before 6 puts b1,b2 after b5 and directly ahead of b6. A dest of 8,
    // the entry count, appends. A dest inside the moved range, or a to below from, changes
    // nothing. Entry 0 stays put: from and dest 0 become 1, and to 99 becomes 7, so that deletion
    // leaves b0 alone.
    struct {
        const char* name;
        int op, from, to, dest;
        const char* expected;
    } cases[] = {
        {"3-4 before 1", kDataMoveMove, 3, 4, 1, "b0,b3,b4,b1,b2,b5,b6,b7"},
        {"1-2 before 6", kDataMoveMove, 1, 2, 6, "b0,b3,b4,b5,b1,b2,b6,b7"},
        {"1-5 into itself", kDataMoveMove, 1, 5, 3, "b0,b1,b2,b3,b4,b5,b6,b7"},
        {"1-2 to the end", kDataMoveMove, 1, 2, 8, "b0,b3,b4,b5,b6,b7,b1,b2"},
        {"copies of 1-2 appended", kDataMoveCopy, 1, 2, 8, "b0,b1,b2,b3,b4,b5,b6,b7,b1,b2"},
        {"copies of 6-7 at 1", kDataMoveCopy, 6, 7, 1, "b0,b6,b7,b1,b2,b3,b4,b5,b6,b7"},
        {"delete 2-3", kDataMoveDelete, 2, 3, 1, "b0,b1,b4,b5,b6,b7"},
        {"to before from", kDataMoveDelete, 4, 2, 1, "b0,b1,b2,b3,b4,b5,b6,b7"},
        {"numbers past the limits", kDataMoveDelete, 0, 99, 1, "b0"},
        {"destination 0 is 1", kDataMoveMove, 5, 5, 0, "b0,b5,b1,b2,b3,b4,b6,b7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cVec<cEdBlock> list;
        NameList(list, 8, "b");
        ApplyDataMove(list, c.op, c.from, c.to, c.dest);
        EXPECT_EQ(c.expected, Names(list));
    }
    // A list with only its blank entry has no entry 1 to act on, so even a copy leaves it as it
    // is.
    cVec<cEdItem> blank;
    NameList(blank, 1, "i");
    ApplyDataMove(blank, kDataMoveCopy, 1, 1, 1);
    EXPECT_EQ("i0", Names(blank));
}

TEST_F(StageDialogTest, DataMoveDialogAppliesToThePaletteList)
{
    // The selection is a number, not an entry: it stays when it is still in the list and otherwise
    // becomes the last entry. Deleting two of eight turns 7 into 5, and -1 becomes 7 in a list of
    // eight. In the list of four, 0, 99 and 99 are read as from 1, to 3 and before 4, which
    // appends c1,c2,c3.
    struct {
        const char* name;
        int side;
        int count;
        int selection;
        const char *from, *to, *dest;
        int op;
        bool ok;
        const char* expected;
        int selectionAfter;
        bool destEnabled;
    } cases[] = {
        {"delete in the stage palette", 1, 8, 7, "2", "3", "1", kDataMoveDelete, true, "c0,c1,c4,c5,c6,c7", 5, false},
        {"move in the common palette", 0, 8, -1, "3", "4", "1", kDataMoveMove, true, "c0,c3,c4,c1,c2,c5,c6,c7", 7,
         true},
        {"typed numbers are held to the limits", 1, 4, 2, "0", "99", "99", kDataMoveCopy, true, "c0,c1,c2,c3,c1,c2,c3",
         2, true},
        {"cancel", 1, 8, 7, "2", "3", "1", kDataMoveDelete, false, "c0,c1,c2,c3,c4,c5,c6,c7", 7, false},
        {"only the blank entry: OK is refused", 1, 1, 0, "1", "1", "1", kDataMoveCopy, true, "c0", 0, true},
    };
    OpenWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference to the live list, since the dialog works on the palette itself. The 1 passed
        // to RunDataMove below selects this list's kind.
        cVec<cEdChara>& list = c.side == 0 ? CommonPalette.m_vChara : Stage.m_vChara;
        NameList(list, c.count, "c");
        StageEditState.m_nSelIndex = c.selection;
        StageEditState.m_bStageModified = 0;
        StageEditState.m_bCommonModified = 0;
        // Fills the clipboard so that its emptying by an applied change can be seen.
        StageEditState.m_spCopyChara.reset(new cEdChara);
        bool destEnabled = false, stillOpen = false;
        int result = -1;
        {
            cDialogScript script;
            script.Add([] { return Dialog(DataMoveDlg); },
                       [&](HWND d) {
                           EXPECT_EQ("データの移動", WindowText(d));
                           SelectItem(d, IDC_MOVE_OPERATION, c.op);
                           destEnabled = ItemEnabled(d, IDC_MOVE_DEST);
                           TypeText(d, IDC_MOVE_FROM, c.from);
                           TypeText(d, IDC_MOVE_TO, c.to);
                           TypeText(d, IDC_MOVE_DEST, c.dest);
                           // Sent, not posted, so that OK has been handled when the next line
                           // looks at whether the dialog still stands.
                           SendMessageA(d, WM_COMMAND, c.ok ? IDC_OK : IDC_CANCEL, 0);
                           // A refused OK leaves the dialog running with its controls.
                           stillOpen = DataMoveDlg && !DataMoveDlg->m_vCtrl.empty();
                           // Without this the modal loop would go on after a refused OK and
                           // RunDataMove would not return.
                           if (stillOpen) PostClick(d, IDC_CANCEL);
                       });
            result = RunDataMove(&Wnd(), c.side, 1, 100, 100);
        }
        // OK takes effect only with an entry besides the blank one; the checks below all follow
        // from this.
        const bool applied = c.ok && c.count > 1;
        EXPECT_EQ(applied ? 1 : 0, result);
        EXPECT_EQ(c.ok && !applied, stillOpen);
        EXPECT_EQ(c.destEnabled, destEnabled);
        EXPECT_EQ(c.expected, Names(list));
        EXPECT_EQ(c.selectionAfter, StageEditState.m_nSelIndex);
        EXPECT_EQ(applied, !StageEditState.m_spCopyChara);
        // Only the side that was changed is marked, so a change to the common palette does not
        // mark the stage as modified.
        EXPECT_EQ(applied && c.side == 1, StageEditState.m_bStageModified == 1);
        EXPECT_EQ(applied && c.side == 0, StageEditState.m_bCommonModified == 1);
    }
}
