// The palette windows' entry commands as a table of (list, selection, clipboard, commands)
// -> (list, selection, clipboard), the popup's enabling rules, the count change, the
// inheritance a paste keeps or drops, and the placed entries that inherit again after an edit.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/MessageBoxes.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/EntryRefs.h"
#include "data/PrjOption.h"
#include "editors/stage/DlgDataMove.h"
#include "editors/stage/WndPalette.h"
#include "resources/CommonIds.h"
#include "resources/InputIds.h"
#include "resources/PaletteIds.h"
#include "resources/StageDialogsIds.h"
#include "tests/editors/stage/StageWindowFixture.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FailingNew.h"
#include "ui/InputDlg.h"

namespace {
void NameList(cVec<cEdBlock>& list, int n, const char* prefix)
{
    list.Reset(n);
    for (int i = 0; i < n; i++) list[(size_t)i].m_strName.Format("%s%d", prefix, i);
}

// The names of a list, blank-separated; a default entry shows as "-".
std::string Names(const cVec<cEdBlock>& list)
{
    std::string out;
    for (const cEdBlock& b : list) {
        if (!out.empty()) out += ' ';
        out += *b.m_strName.GetStr() ? b.m_strName.GetStr() : "-";
    }
    return out;
}

struct Step {
    int side, sel, id;
};

struct CommandCase {
    const char* name;
    std::vector<Step> steps;
    const char* stage;   // the stage block palette afterwards
    const char* common;  // the common block palette afterwards
    int sel, copied, copyIndex, cutPending;
    int modified;                 // the palettes marked: 1 the stage's, 2 the common one
    const char* brush = nullptr;  // the brush's entry afterwards, where the case picks one
};

// Both block palettes start as s0..s7 (stage) and c0..c5 (common).
const CommandCase CommandCases[] = {
    {"cut 3, insert over 1", {{1, 3, IDM_PLT_CUT}, {1, 1, IDM_PLT_INSERT_COPIED}},
     "s0 s3 s1 s2 s4 s5 s6 s7", "c0 c1 c2 c3 c4 c5", 1, 0, 4, 0, 1, "s3"},
    {"cut 2, insert over 6: the selection follows the new entry", {{1, 2, IDM_PLT_CUT}, {1, 6, IDM_PLT_INSERT_COPIED}},
     "s0 s1 s3 s4 s5 s2 s6 s7", "c0 c1 c2 c3 c4 c5", 5, 0, 2, 0, 1, "s2"},
    {"copy 4, paste over 2, insert over 6: the clipboard stays", {{1, 4, IDM_PLT_COPY}, {1, 2, IDM_PLT_PASTE}, {1, 6, IDM_PLT_INSERT_COPIED}},
     "s0 s1 s4 s3 s4 s5 s4 s6 s7", "c0 c1 c2 c3 c4 c5", 6, 1, 4, 0, 1},
    {"paste waits for the insert of a cut", {{1, 3, IDM_PLT_CUT}, {1, 5, IDM_PLT_PASTE}},
     "s0 s1 s2 s3 s4 s5 s6 s7", "c0 c1 c2 c3 c4 c5", 5, 1, 3, 1, 0},
    {"delete 4 selects entry 0", {{1, 4, IDM_PLT_DELETE}}, "s0 s1 s2 s3 s5 s6 s7", "c0 c1 c2 c3 c4 c5", 0, 0, 0, 0, 1, "s0"},
    {"delete before the clipboard's source moves it up", {{1, 5, IDM_PLT_COPY}, {1, 2, IDM_PLT_DELETE}},
     "s0 s1 s3 s4 s5 s6 s7", "c0 c1 c2 c3 c4 c5", 0, 1, 4, 0, 1},
    {"deleting the source empties the clipboard", {{1, 5, IDM_PLT_COPY}, {1, 5, IDM_PLT_DELETE}},
     "s0 s1 s2 s3 s4 s6 s7", "c0 c1 c2 c3 c4 c5", 0, 0, 5, 0, 1},
    {"a new entry before 3", {{1, 3, IDM_PLT_INSERT_NEW}}, "s0 s1 s2 - s3 s4 s5 s6 s7", "c0 c1 c2 c3 c4 c5", 3, 0, 0, 0, 1, ""},
    {"new at the end, also over entry 0", {{1, 0, IDM_PLT_APPEND_NEW}}, "s0 s1 s2 s3 s4 s5 s6 s7 -", "c0 c1 c2 c3 c4 c5", 0, 0, 0, 0, 1},
    {"the copy at the end", {{1, 2, IDM_PLT_COPY}, {1, 2, IDM_PLT_APPEND_COPIED}},
     "s0 s1 s2 s3 s4 s5 s6 s7 s2", "c0 c1 c2 c3 c4 c5", 2, 1, 2, 0, 1},
    {"entry 0 is neither cut, pasted over, deleted nor inserted before", {{1, 4, IDM_PLT_COPY}, {1, 0, IDM_PLT_CUT}, {1, 0, IDM_PLT_PASTE}, {1, 0, IDM_PLT_DELETE}, {1, 0, IDM_PLT_INSERT_NEW}, {1, 0, IDM_PLT_INSERT_COPIED}},
     "s0 s1 s2 s3 s4 s5 s6 s7", "c0 c1 c2 c3 c4 c5", 0, 1, 4, 0, 0},
    {"a cut from the common palette moves into the stage palette", {{0, 3, IDM_PLT_CUT}, {1, 2, IDM_PLT_INSERT_COPIED}},
     "s0 s1 c3 s2 s3 s4 s5 s6 s7", "c0 c1 c2 c4 c5", 2, 0, 3, 0, 3, "c3"},
};
}  // namespace

class PaletteCommandsTest : public StageWindowTest {
protected:
    void SetUp() override
    {
        StageWindowTest::SetUp();
        EditConfig.SetDefaults();
        PrjOption.m_DefaultBlock = cEdBlock();
        PrjOption.m_nNewEntryInheritBlock = 0;
    }
    void Reset()
    {
        NameList(Stage.m_vBlock, 8, "s");
        NameList(CommonPalette.m_vBlock, 6, "c");
        StageEditState.ClearCopiedData();
        StageEditState.m_nCopyIndex = 0;
        StageEditState.m_nSelIndex = 0;
        StageEditState.m_bStageModified = StageEditState.m_bCommonModified = 0;
    }
    void Command(int side, int sel, int id)
    {
        StageEditState.m_nSelSide = side;
        StageEditState.m_nSelIndex = sel;
        SendMessageA(Wnd().PaletteWindow(side, 0)->m_hWnd, WM_COMMAND, id, 0);
    }
};

TEST_F(PaletteCommandsTest, EveryEntryCommandAsATable)
{
    OpenWindow();
    for (const CommandCase& c : CommandCases) {
        SCOPED_TRACE(c.name);
        Reset();
        for (const Step& step : c.steps) Command(step.side, step.sel, step.id);
        const cStageEditState& s = StageEditState;
        EXPECT_EQ(c.stage, Names(Stage.m_vBlock));
        EXPECT_EQ(c.common, Names(CommonPalette.m_vBlock));
        EXPECT_EQ(c.sel, s.m_nSelIndex);
        EXPECT_EQ(c.copied, s.m_bCopied);
        if (c.copied) {
            EXPECT_EQ(c.copyIndex, s.m_nCopyIndex);
        }
        EXPECT_EQ(c.cutPending, s.m_bCutPending);
        // An edit of a list marks its own palette; a command that changes nothing marks none.
        EXPECT_EQ((c.modified & 1) != 0, s.m_bStageModified);
        EXPECT_EQ((c.modified & 2) != 0, s.m_bCommonModified);
        if (c.brush) {
            EXPECT_EQ(cStr(c.brush), s.m_vBrushBlock[0].m_strName);
        }
    }
}

// A copy or cut without the memory for its entry is told; the clipboard then holds nothing
// (not the entry of an earlier copy) and the palette stays as it was.
TEST_F(PaletteCommandsTest, ACopyWithoutMemoryIsToldAndHoldsNothing)
{
    OpenWindow();
    for (int id : {IDM_PLT_COPY, IDM_PLT_CUT}) {
        SCOPED_TRACE(id);
        Reset();
        Command(1, 2, IDM_PLT_COPY);
        ASSERT_EQ(1, StageEditState.m_bCopied);
        m_Prompts.AnswerMessage(IDOK);
        const size_t seen = m_Prompts.Seen().size();
        FailNextAllocationOf(sizeof(cEdBlock));
        Command(1, 4, id);
        FailNextAllocationOf(0);
        ForgetCloseRequest();
        EXPECT_TRUE(ArmedAllocationFailed());
        ASSERT_EQ(seen + 1, m_Prompts.Seen().size());
        EXPECT_EQ(kOutOfMemoryText, m_Prompts.Seen().back().text);
        EXPECT_EQ(0, StageEditState.m_bCopied);
        EXPECT_EQ(0, StageEditState.m_bCutPending);
        EXPECT_FALSE(StageEditState.m_spCopyBlock);
        // The inserts of a copy wait for a copy again.
        Command(1, 5, IDM_PLT_INSERT_COPIED);
        EXPECT_EQ("s0 s1 s2 s3 s4 s5 s6 s7", Names(Stage.m_vBlock));
        Command(1, 4, id);
        EXPECT_EQ(1, StageEditState.m_bCopied);
        EXPECT_EQ(cStr("s4"), StageEditState.m_spCopyBlock->m_strName);
    }
}

// The list stops at the palette maximum; an append goes to the end whatever the length.
TEST_F(PaletteCommandsTest, InsertsStopAtThePaletteMaximum)
{
    OpenWindow();
    Reset();
    NameList(Stage.m_vBlock, 1000, "s");
    Command(1, 5, IDM_PLT_INSERT_NEW);
    Command(1, 5, IDM_PLT_APPEND_NEW);
    EXPECT_EQ(1000, Stage.m_vBlock.Size());
    NameList(Stage.m_vBlock, 999, "s");
    Command(1, 5, IDM_PLT_APPEND_NEW);
    ASSERT_EQ(1000, Stage.m_vBlock.Size());
    EXPECT_EQ(cStr(""), Stage.m_vBlock[999].m_strName);
    EXPECT_EQ(cStr("s998"), Stage.m_vBlock[998].m_strName);
}

// Over entry 0 only the appends are offered; the paste is greyed while a cut waits.
TEST_F(PaletteCommandsTest, ThePopupsEnablingRules)
{
    OpenWindow();
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_PALETTE_POPUP));
    ASSERT_NE(nullptr, menu);
    HMENU popup = GetSubMenu(menu, 0);
    const int ids[] = {IDM_PLT_EDIT, IDM_PLT_CUT, IDM_PLT_COPY, IDM_PLT_PASTE, IDM_PLT_INSERT_COPIED,
                       IDM_PLT_INSERT_NEW, IDM_PLT_DELETE, IDM_PLT_APPEND_COPIED, IDM_PLT_APPEND_NEW};
    struct {
        int cell, copied, cut;
        const char* enabled;  // one letter per id above
    } cases[] = {
        {0, 0, 0, "--------y"}, {0, 1, 0, "-------yy"}, {0, 1, 1, "-------yy"},
        {3, 0, 0, "yyy--yy-y"}, {3, 1, 0, "yyyyyyyyy"}, {3, 1, 1, "yyy-yyyyy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enabled);
        StageEditState.m_bCopied = c.copied;
        StageEditState.m_bCutPending = c.cut;
        Wnd().PaletteWindow(1, 0)->EnablePopup(popup, c.cell);
        for (int i = 0; i < 9; i++) {
            const UINT state = GetMenuState(popup, ids[i], MF_BYCOMMAND);
            EXPECT_EQ(c.enabled[i] == 'y', (state & MF_GRAYED) == 0) << ids[i];
        }
    }
    DestroyMenu(menu);
}

// A pasted entry drops a source in its own kind of palette and keeps one in the common
// palette when it lands in a stage palette.
TEST_F(PaletteCommandsTest, APasteKeepsOnlyACommonSourceInTheStagePalette)
{
    OpenWindow();
    struct {
        int from, kind, to, kept;
    } cases[] = {{1, 2, 0, 0}, {1, 2, 1, 0}, {1, 1, 1, 1}, {0, 1, 0, 0}, {0, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from * 100 + c.kind * 10 + c.to);
        Reset();
        cEdBlock& source = (c.from ? Stage.m_vBlock : CommonPalette.m_vBlock)[4];
        source.m_cInheritKind = (int8_t)c.kind;
        source.m_sInheritIndex = 1;
        Command(c.from, 4, IDM_PLT_COPY);
        Command(c.to, 2, IDM_PLT_PASTE);
        const cEdBlock& pasted = (c.to ? Stage.m_vBlock : CommonPalette.m_vBlock)[2];
        EXPECT_EQ(cStr(c.from ? "s4" : "c4"), pasted.m_strName);
        EXPECT_EQ(c.kept ? c.kind : 0, pasted.m_cInheritKind);
    }
}

// The count shown leaves out entry 0; new stage entries take from the common entry of
// their own index by the project's default.
TEST_F(PaletteCommandsTest, TheCountChangeResizesTheListAndMarksItsSide)
{
    OpenWindow();
    Reset();
    NameList(CommonPalette.m_vBlock, 10, "c");
    PrjOption.m_nNewEntryInheritBlock = 1;
    PrjOption.m_bbNewEntryInheritBlock.Reset(cEdBlock::kInheritGroups);
    StageEditState.m_bCopied = 1;
    cWndPalette& stage = *Wnd().PaletteWindow(1, 0);
    stage.SetEntryCount(10);
    ASSERT_EQ(11, Stage.m_vBlock.Size());
    EXPECT_EQ(cStr("s7"), Stage.m_vBlock[7].m_strName);
    EXPECT_EQ(1, Stage.m_vBlock[8].m_cInheritKind);
    EXPECT_EQ(8, Stage.m_vBlock[8].m_sInheritIndex);
    // Past the common palette's end the new entry takes from nothing.
    EXPECT_EQ(0, Stage.m_vBlock[10].m_cInheritKind);
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    EXPECT_EQ(0, StageEditState.m_bCopied);
    EXPECT_EQ(2, stage.Rows());
    stage.SetEntryCount(1);
    EXPECT_EQ("s0 s1", Names(Stage.m_vBlock));
    // The count it already has changes nothing.
    StageEditState.m_bStageModified = 0;
    stage.SetEntryCount(1);
    EXPECT_EQ(0, StageEditState.m_bStageModified);
    Wnd().PaletteWindow(0, 0)->SetEntryCount(999);
    EXPECT_EQ(1000, CommonPalette.m_vBlock.Size());
    EXPECT_EQ(1, StageEditState.m_bCommonModified);
}

// The count command asks in the value dialog, with the editor's windows out of reach meanwhile;
// they come back as it closes, and the list takes the count.
TEST_F(PaletteCommandsTest, TheCountCommandAsksWithTheOthersDisabled)
{
    OpenWindow();
    Reset();
    cWndPalette& stage = *Wnd().PaletteWindow(1, 0);
    bool editorEnabled = true, paletteEnabled = true;
    {
        cDialogScript script;
        script.Add([] { return InputValDlg ? InputValDlg->m_hWnd : nullptr; },
                   [&](HWND d) {
                       editorEnabled = IsWindowEnabled(Wnd().m_hWnd) != 0;
                       paletteEnabled = IsWindowEnabled(stage.m_hWnd) != 0;
                       TypeText(d, IDC_INPUT_EDIT, "3");
                       SendMessageA(d, WM_COMMAND, IDC_OK, 0);
                   });
        Command(1, 0, IDM_PLT_COUNT);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_FALSE(editorEnabled);
    EXPECT_FALSE(paletteEnabled);
    EXPECT_TRUE(IsWindowEnabled(Wnd().m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(stage.m_hWnd));
    EXPECT_EQ("s0 s1 s2 s3", Names(Stage.m_vBlock));
}

// The data move command runs its dialog over the window's own list; the palette follows.
TEST_F(PaletteCommandsTest, TheDataMoveCommandMovesEntriesOfTheWindowsList)
{
    OpenWindow();
    Reset();
    std::string title;
    {
        cDialogScript script;
        script.Add([] { return DataMoveDlg ? DataMoveDlg->m_hWnd : nullptr; },
                   [&](HWND d) {
                       title = WindowText(d);
                       SelectItem(d, IDC_MOVE_OPERATION, kDataMoveMove);
                       TypeText(d, IDC_MOVE_FROM, "2");
                       TypeText(d, IDC_MOVE_TO, "3");
                       TypeText(d, IDC_MOVE_DEST, "6");
                       SendMessageA(d, WM_COMMAND, IDC_OK, 0);
                   });
        Command(1, 1, IDM_PLT_DATA_MOVE);
    }
    EXPECT_EQ("データの移動", title);
    EXPECT_EQ("s0 s1 s4 s5 s2 s3 s6 s7", Names(Stage.m_vBlock));
    EXPECT_EQ("c0 c1 c2 c3 c4 c5", Names(CommonPalette.m_vBlock));
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    EXPECT_EQ(nullptr, DataMoveDlg);
}

namespace {
// A block placed at (x, 1) that takes its name (group 0) from entry index of a palette.
void PlaceInheriting(int x, int source, int index)
{
    cEdBlock block;
    block.m_sGraphic = 1;
    block.m_cInheritKind = (int8_t)source;
    block.m_sInheritIndex = (int16_t)index;
    block.m_bbInherit.Reset(cEdBlock::kInheritGroups);
    block.m_bbInherit[0] = 1;
    Stage.PutBlock(Stage.CellIndex(x, 1), block);
}

std::string PlacedName(int x)
{
    const cEdStage& stage = Stage;
    return stage.m_vBlockLayer[(size_t)stage.CellIndex(x, 1)].m_strName.GetStr();
}
}  // namespace

// After an edit of a palette list, by its popup commands or the data move, every placed entry
// takes its groups again from whatever entry now stands at its source index.
TEST_F(PaletteCommandsTest, PaletteEditsAndDataMovesApplyTheInheritanceAgain)
{
    OpenWindow();
    PrjOption.m_DefaultBlock.m_strName = "new";
    auto dataMove = [this](int side, int op, const char* from, const char* to, const char* dest) {
        cDialogScript script;
        script.Add([] { return DataMoveDlg ? DataMoveDlg->m_hWnd : nullptr; },
                   [=](HWND d) {
                       SelectItem(d, IDC_MOVE_OPERATION, op);
                       TypeText(d, IDC_MOVE_FROM, from);
                       TypeText(d, IDC_MOVE_TO, to);
                       TypeText(d, IDC_MOVE_DEST, dest);
                       SendMessageA(d, WM_COMMAND, IDC_OK, 0);
                   });
        Command(side, 1, IDM_PLT_DATA_MOVE);
    };
    struct {
        const char* name;
        std::function<void()> edit;
        const char* fromCommon;  // the name of the block inheriting from common entry 2
        const char* fromStage;   // and of the one inheriting from stage entry 2
    } cases[] = {
        {"a new common entry before 2", [&] { Command(0, 2, IDM_PLT_INSERT_NEW); }, "new", "s2"},
        {"stage entry 2 deleted", [&] { Command(1, 2, IDM_PLT_DELETE); }, "c2", "s3"},
        {"common entry 4 pasted over 2",
         [&] {
             Command(0, 4, IDM_PLT_COPY);
             Command(0, 2, IDM_PLT_PASTE);
         },
         "c4", "s2"},
        {"stage entry 5 cut and inserted before 1",
         [&] {
             Command(1, 5, IDM_PLT_CUT);
             Command(1, 1, IDM_PLT_INSERT_COPIED);
         },
         "c2", "s1"},
        {"common entries 1-2 moved to the end", [&] { dataMove(0, kDataMoveMove, "1", "2", "6"); }, "c4", "s2"},
        {"stage entries 1-2 deleted", [&] { dataMove(1, kDataMoveDelete, "1", "2", "1"); }, "c2", "s4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        PlaceInheriting(1, kPaletteCommon, 2);
        PlaceInheriting(2, kPaletteStage, 2);
        Stage.ApplyInheritAll<cEdBlock>();
        ASSERT_EQ("c2", PlacedName(1));
        ASSERT_EQ("s2", PlacedName(2));
        c.edit();
        EXPECT_EQ(c.fromCommon, PlacedName(1));
        EXPECT_EQ(c.fromStage, PlacedName(2));
    }
}
