// The stage editor's commands of accelerator table 105, also passed on by the palette
// windows; the return from a stage settings sheet or a project sheet that could not be opened.
#include <windows.h>

#include <string>
#include <vector>

#include "base/MessageBoxes.h"
#include "data/EditConfig.h"
#include "data/PrjOption.h"
#include "editors/stage/DlgNewStage.h"
#include "editors/stage/DlgStageBasic.h"
#include "editors/stage/ProjectWindowHooks.h"
#include "editors/stage/SheetStageSetting.h"
#include "editors/stage/StageFileCommands.h"
#include "editors/stage/TestPlay.h"
#include "editors/stage/WndPalette.h"
#include "resources/CommonIds.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageToolsFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FailingNew.h"

namespace {
struct AccelCase {
    int id;
    int layer;       // the layer afterwards
    int block;       // cell (2, 2) afterwards
    int undoCount;
    // What the command asks, in order: a message's text, a file dialog's title (each file
    // dialog is cancelled), then kNewStageDialog when the new stage dialog opened (its Cancel
    // is pressed); the messages get these answers.
    std::vector<std::string> asked;
    std::vector<int> answers;
};

const char* const kNewStageDialog = "new stage dialog";
const char* const kOpenTitle = "読み込むファイルの選択";
const char* const kSaveTitle = "保存先のファイルの選択";

// The commands the palette windows pass on to the stage editor.
bool PassedOn(int id)
{
    switch (id) {
    case IDM_ACC_NEW_STAGE:
    case IDM_ACC_OPEN_STAGE:
    case IDM_ACC_SAVE:
    case IDM_ACC_TESTPLAY:
    case IDM_ACC_REDO:
    case IDM_ACC_UNDO:
    case IDM_ACC_TESTPLAY_GAME:
        return true;
    }
    return false;
}
}  // namespace

// Each command of table 105 reaches its action from the stage editor and from a palette
// window; those the stage editor does not act on change nothing and ask nothing.
TEST_F(StageToolsTest, EveryCommandOfTable105ReachesItsAction)
{
    const std::string modified = kStageSaveQuestion;
    const std::string noGame = kGameNotFoundText;
    const AccelCase cases[] = {
        {IDM_ACC_UNDO, 0, 0, 0, {}, {}},
        {IDM_ACC_REDO, 0, 7, 1, {}, {}},
        {IDM_ACC_SPACE, 0, 7, 1, {}, {}},
        {IDM_ACC_COPY, 0, 7, 1, {}, {}},
        {IDM_ACC_INSERT, 0, 7, 1, {}, {}},
        {IDM_ACC_PASTE, 0, 7, 1, {}, {}},
        {IDM_ACC_DELETE, 0, 7, 1, {}, {}},
        {IDM_ACC_CUT, 0, 7, 1, {}, {}},
        {IDM_ACC_CTRL_D, 0, 7, 1, {}, {}},
        {IDM_ACC_NEW_STAGE, 0, 7, 1, {modified, kNewStageDialog}, {IDNO}},
        {IDM_ACC_OPEN_STAGE, 0, 7, 1, {modified, kOpenTitle}, {IDNO}},
        {IDM_ACC_SAVE, 0, 7, 1, {kNoPlayerWarning, kSaveTitle}, {IDOK}},
        {IDM_ACC_TESTPLAY, 0, 7, 1, {noGame}, {IDOK}},
        {IDM_ACC_TESTPLAY_F5, 0, 7, 1, {noGame}, {IDOK}},
        {IDM_ACC_TESTPLAY_GAME, 0, 7, 1, {noGame}, {IDOK}},
    };
    PrjOption.SetDefaults();
    PrjOption.m_bAutoGameExe = 1;  // the test's folder holds no game program
    Open();
    for (int from = 0; from < 2; from++)
        for (const AccelCase& c : cases) {
            SCOPED_TRACE(c.id + from * 100000);
            // One undo step that wrote 7 into cell (2, 2).
            StageEditState.SetLayer(0);
            Wnd().ReallocUndo();
            Stage.m_vBlockLayer.Unrecorded()[(size_t)Stage.CellIndex(2, 2)].m_sGraphic = 0;
            BlockBrush(1, 1, 7);
            Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, 2, 2);
            if (c.id == IDM_ACC_REDO) SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_ACC_UNDO, 0);
            // The palette windows pass on only some of the commands.
            const bool reaches = !from || PassedOn(c.id);
            const std::vector<std::string> expected = reaches ? c.asked : std::vector<std::string>();
            for (int answer : reaches ? c.answers : std::vector<int>()) m_Prompts.AnswerMessage(answer);
            for (const std::string& title : expected)
                if (title == kOpenTitle || title == kSaveTitle) m_Prompts.AnswerFile("", false);
            const size_t seen = m_Prompts.Seen().size();
            bool dialogShown = false;
            HWND target = from ? Wnd().PaletteWindow(0, 0)->m_hWnd : Wnd().m_hWnd;
            if (!expected.empty() && expected.back() == kNewStageDialog) {
                cDialogScript script;
                script.Add([] { return NewStageDlg ? NewStageDlg->m_hWnd : nullptr; },
                           [&](HWND d) {
                               dialogShown = true;
                               PostClick(d, IDC_CANCEL);
                           });
                SendMessageA(target, WM_COMMAND, c.id, 0);
            } else {
                SendMessageA(target, WM_COMMAND, c.id, 0);
            }
            std::vector<std::string> asked;
            for (size_t i = seen; i < m_Prompts.Seen().size(); i++) {
                const cSeenPrompt& p = m_Prompts.Seen()[i];
                asked.push_back(p.kind == "message" ? p.text : p.caption);
            }
            if (dialogShown) asked.push_back(kNewStageDialog);
            EXPECT_EQ(expected, asked);
            const bool acts = !from || c.id == IDM_ACC_UNDO || c.id == IDM_ACC_REDO;
            EXPECT_EQ(acts ? c.layer : 0, StageEditState.m_nLayer);
            EXPECT_EQ(c.block, BlockAt(2, 2));
            EXPECT_EQ(c.undoCount, StageEditState.m_nUndoCount);
            EXPECT_EQ(0, m_Prompts.Unexpected());
            ASSERT_NE(nullptr, StageWindow);
        }
}

namespace {
// Every registered window the test looks at: the stage editor and a palette window shown by
// its view flag.
void ExpectEditorShown(cWndStageEdit& wnd, bool shown)
{
    EXPECT_EQ(shown, IsWindowVisible(wnd.m_hWnd) != FALSE);
    EXPECT_EQ(shown, IsWindowEnabled(wnd.m_hWnd) != FALSE);
    EXPECT_EQ(shown, IsWindowVisible(wnd.PaletteWindow(1, 0)->m_hWnd) != FALSE);
    EXPECT_EQ(shown, IsWindowEnabled(wnd.PaletteWindow(1, 0)->m_hWnd) != FALSE);
}
}  // namespace

// A stage settings sheet that cannot be made, or whose pages cannot, gives the hidden and
// disabled windows back, as its close would.
TEST_F(StageToolsTest, AStageSettingsSheetThatCannotOpenBringsTheEditorBack)
{
    EditConfig.SetDefaults();
    for (int i = kWndPosBlockCommon; i <= kWndPosCharaGroup; i++) EditConfig.m_WndPos[i].m_bVisible = 1;
    Open();
    struct {
        const char* name;
        size_t bytes;
    } cases[] = {{"the sheet", sizeof(cSheetStageSetting)}, {"its basic page", sizeof(cDlgStageBasic)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Prompts.AnswerMessage(IDOK);
        const size_t seen = m_Prompts.Seen().size();
        FailNextAllocationOf(c.bytes);
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_STAGE_SETTINGS, 0);
        FailNextAllocationOf(0);
        ForgetCloseRequest();
        EXPECT_TRUE(ArmedAllocationFailed());
        ASSERT_EQ(seen + 1, m_Prompts.Seen().size());
        EXPECT_EQ(kOutOfMemoryText, m_Prompts.Seen().back().text);
        EXPECT_EQ(nullptr, Wnd().m_lpSheetStageSetting);
        ExpectEditorShown(Wnd(), true);
    }
}

namespace {
int Opened = 0;
int Dummy = 0;
// A sheet that did not open (and said so), and one that opened.
int OpenNothing(cWnd*, cProjectWindowSlots&)
{
    Opened++;
    return 0;
}
int OpenSystemDummy(cWnd*, cProjectWindowSlots& slots)
{
    Opened++;
    slots.m_lpSheetSystem = reinterpret_cast<cSheet*>(&Dummy);
    return 1;
}
void CloseDummies(cWndStageEdit* stageWindow)
{
    stageWindow->m_ProjectSlots.m_lpSheetSystem = nullptr;
    stageWindow->m_ProjectSlots.m_lpSheetPrjOption = nullptr;
}
const cProjectWindowHooks FailingSheets = {nullptr, nullptr, OpenNothing, OpenNothing, nullptr, nullptr, nullptr, nullptr};
const cProjectWindowHooks OpeningSheets = {nullptr, nullptr, OpenSystemDummy, OpenNothing, nullptr, nullptr, nullptr, nullptr};
}  // namespace

// The system settings and the project options hide the editor while their sheet is open; a
// sheet that did not open gives the windows back at once.
TEST_F(StageToolsTest, AProjectSheetThatDidNotOpenBringsTheEditorBack)
{
    EditConfig.SetDefaults();
    for (int i = kWndPosBlockCommon; i <= kWndPosCharaGroup; i++) EditConfig.m_WndPos[i].m_bVisible = 1;
    Open();
    const cProjectWindowHooks* previous = SetProjectWindowHooks(&FailingSheets);
    for (int id : {IDM_SYSTEM, IDM_PROJECT_OPTION}) {
        SCOPED_TRACE(id);
        Opened = 0;
        SendMessageA(Wnd().m_hWnd, WM_COMMAND, id, 0);
        EXPECT_EQ(1, Opened);
        ExpectEditorShown(Wnd(), true);
    }
    SetProjectWindowHooks(&OpeningSheets);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_SYSTEM, 0);
    ExpectEditorShown(Wnd(), false);
    CloseDummies(&Wnd());
    Wnd().OnProjectWindowClosed(ProjectWindowSystem);
    ExpectEditorShown(Wnd(), true);
    SetProjectWindowHooks(previous);
}
