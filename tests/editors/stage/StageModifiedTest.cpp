// The stage's modified flag follows what an action does to the stage: an action that leaves
// every cell as it was marks nothing, so closing asks no save question; one that changes a
// cell marks the stage.
#include <windows.h>

#include <functional>
#include <ostream>

#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageToolsFixture.h"

namespace {
// Runs a table of editor actions and checks after each whether the stage counts as modified. A row
// supplies a preparation, an action and the flag value expected. The test opens a new stage, sets
// the brushes, runs the preparation, clears the flag and then runs the action, so only the action
// can set it. For a row that expects 0 it also asks for the save confirmation and checks that no
// new prompt appears. The rows are plain lambdas that get the fixture as their argument and drive
// the window through its public helpers.
struct ModifiedCase {
    const char* name;
    // Runs before the flag is cleared: what the stage holds beforehand.
    std::function<void(StageToolsTest&)> before;
    // Runs with the flag at 0, on the stage, brush and tool that before left.
    std::function<void(StageToolsTest&)> act;
    // Compared with the flag for equality, so it is exactly 0 or 1.
    int marks;
};

// The helpers are public because the lambdas in Cases are not members of the class.
class StageModifiedTest : public StageToolsTest {
public:
    void Tool(int tool) { StageEditState.SetTool(tool); }
    void Drag(int x0, int y0, int x1, int y1) { LeftDrag(x0, y0, x1, y1); }
    void Command(int id) { SendMessageA(Wnd().m_hWnd, WM_COMMAND, id, 0); }
    using StageToolsTest::SelectAndKey;
    void Select(int x0, int y0, int x1, int y1) { RightDrag(x0, y0, x1, y1); }
    void At(UINT msg, int x, int y, WPARAM flags) { Mouse(msg, x, y, flags); }
    // The signed distance travels in the high word of wParam. One notch back is -120, which the
    // WORD cast keeps as 0xFF88; the low word 0 reports no key or button held.
    void Wheel(int notches) { SendMessageA(Wnd().m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(notches * WHEEL_DELTA)), 0); }
    // The block brush: one entry of this graphic number (0 an empty entry).
    static void Blocks(int graphic) { BlockBrush(1, 1, graphic); }
    cScriptedPrompts& Prompts() { return m_Prompts; }
};

// Stands in for an empty std::function, which would throw when the test calls it.
void Nothing(StageToolsTest&) {}

StageModifiedTest& T(StageToolsTest& t)
{
    // Valid only because the object passed in is an EachActionTest, which derives from
    // StageModifiedTest. A fixture of another class here would be undefined behaviour.
    return static_cast<StageModifiedTest&>(t);
}

// Block brush 1 (graphic 1) unless a case sets another; the pen is the tool.
const ModifiedCase Cases[] = {
    // Actions that change nothing.
    {"the pen over its own entry", [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); },
     [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); }, 0},
    {"a line over its own entries",
     [](StageToolsTest& t) {
         T(t).Tool(1);
         T(t).Drag(0, 0, 4, 0);
     },
     [](StageToolsTest& t) { T(t).Drag(0, 0, 4, 0); }, 0},
    {"a rectangle over its own entries",
     [](StageToolsTest& t) {
         T(t).Tool(2);
         T(t).Drag(1, 1, 3, 3);
     },
     [](StageToolsTest& t) { T(t).Drag(1, 1, 3, 3); }, 0},
    {"a fill of a region of its own entry",
     [](StageToolsTest& t) {
         // The first fill has to reach (5, 5) from (0, 0), so that the second one starts on a cell
         // that already holds the brush's entry.
         T(t).Tool(3);
         T(t).Drag(0, 0, 0, 0);
     },
     [](StageToolsTest& t) { T(t).Drag(5, 5, 5, 5); }, 0},
    {"an empty brush entry over empty cells",
     [](StageToolsTest&) { StageModifiedTest::Blocks(0); },
     [](StageToolsTest& t) { T(t).Drag(6, 6, 9, 6); }, 0},
    {"the edit tool on an empty cell", [](StageToolsTest& t) { T(t).Tool(4); },
     [](StageToolsTest& t) { T(t).Drag(5, 5, 5, 5); }, 0},
    {"a right double click on an empty cell", Nothing,
     [](StageToolsTest& t) { T(t).At(WM_RBUTTONDBLCLK, 5, 5, MK_RBUTTON); }, 0},
    {"a selection copied into the brush", [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); },
     [](StageToolsTest& t) { T(t).Select(2, 2, 4, 4); }, 0},
    {"Q on empty cells", Nothing, [](StageToolsTest& t) { T(t).SelectAndKey(8, 8, 9, 9, 'Q'); }, 0},
    {"D on empty cells", Nothing, [](StageToolsTest& t) { T(t).SelectAndKey(8, 8, 9, 9, 'D'); }, 0},
    {"R outside the chara layer", [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); },
     [](StageToolsTest& t) { T(t).SelectAndKey(3, 3, 3, 3, 'R'); }, 0},
    {"undo with nothing to undo", Nothing, [](StageToolsTest& t) { T(t).Command(IDM_ACC_UNDO); }, 0},
    {"redo with nothing to redo", Nothing, [](StageToolsTest& t) { T(t).Command(IDM_REDO); }, 0},
    {"undo of a press that changed nothing",
     [](StageToolsTest& t) {
         // The second press leaves the cell as it was. The expected 0 means that the undo must not
         // fall through to the first press, since emptying (3, 3) would mark the stage.
         T(t).Drag(3, 3, 3, 3);
         T(t).Drag(3, 3, 3, 3);
     },
     [](StageToolsTest& t) { T(t).Command(IDM_UNDO); }, 0},
    {"a layer, a tool and a view switched", Nothing,
     [](StageToolsTest& t) {
         T(t).Command(IDM_LAYER_ITEM);
         T(t).Command(IDM_TB_BLOCK);
         T(t).Tool(2);
         T(t).Wheel(-1);
     },
     0},
    {"a clear answered no", Nothing,
     [](StageToolsTest& t) {
         // Queued before the command, because SendMessage returns only after the command has run,
         // its question included.
         T(t).Prompts().AnswerMessage(IDNO);
         T(t).Command(IDM_CLEAR_ALL);
     },
     0},

    // Actions that write.
    {"the pen on an empty cell", Nothing, [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); }, 1},
    {"the pen over another entry",
     [](StageToolsTest& t) {
         T(t).Drag(3, 3, 3, 3);
         // The cell holds graphic 1 from the press above, so the same press with graphic 2 is a
         // real change.
         StageModifiedTest::Blocks(2);
     },
     [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); }, 1},
    {"a line", [](StageToolsTest& t) { T(t).Tool(1); }, [](StageToolsTest& t) { T(t).Drag(0, 0, 4, 2); }, 1},
    {"a rectangle", [](StageToolsTest& t) { T(t).Tool(2); }, [](StageToolsTest& t) { T(t).Drag(1, 1, 3, 3); }, 1},
    {"a fill", [](StageToolsTest& t) { T(t).Tool(3); }, [](StageToolsTest& t) { T(t).Drag(5, 5, 5, 5); }, 1},
    {"the pen erasing a cell",
     [](StageToolsTest& t) {
         T(t).Drag(3, 3, 3, 3);
         // An empty entry counts as a change here because (3, 3) is filled, unlike in the row that
         // draws it over empty cells.
         StageModifiedTest::Blocks(0);
     },
     [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); }, 1},
    {"a selection cut with D", [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); },
     [](StageToolsTest& t) { T(t).SelectAndKey(2, 2, 4, 4, 'D'); }, 1},
    {"a selection emptied with Q", [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); },
     [](StageToolsTest& t) { T(t).SelectAndKey(3, 3, 3, 3, 'Q'); }, 1},
    {"charas turned with R", [](StageToolsTest& t) { T(t).Command(IDM_LAYER_CHARA); },
     [](StageToolsTest& t) { T(t).SelectAndKey(3, 3, 4, 4, 'R'); }, 1},
    {"undo of a write", [](StageToolsTest& t) { T(t).Drag(3, 3, 3, 3); },
     [](StageToolsTest& t) { T(t).Command(IDM_ACC_UNDO); }, 1},
    {"redo of it",
     [](StageToolsTest& t) {
         T(t).Drag(3, 3, 3, 3);
         // Gives the redo something to restore. The flag is cleared afterwards, so the mark comes
         // from the redo alone.
         T(t).Command(IDM_UNDO);
     },
     [](StageToolsTest& t) { T(t).Command(IDM_ACC_REDO); }, 1},
    {"a clear answered yes", Nothing,
     [](StageToolsTest& t) {
         T(t).Prompts().AnswerMessage(IDYES);
         T(t).Command(IDM_CLEAR_BLOCKS);
     },
     1},
};
// Each action in a test of its own: a case opens a window over a new stage, which a loaded
// machine takes seconds to make.
void PrintTo(const ModifiedCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter, as the fixture already derives from the test base
// class.
class EachActionTest : public StageModifiedTest, public ::testing::WithParamInterface<ModifiedCase> {};
}  // namespace

TEST_P(EachActionTest, OnlyAnActionThatChangesACellMarksTheStage)
{
    const ModifiedCase& c = GetParam();
    SCOPED_TRACE(c.name);
    OpenNewStage(20, 15);
    StageEditState.m_strPath = "data\\stg4\\a.stg4_772";
    BlockBrush(1, 1, 1);
    CharaBrush(1, 1, 1);
    c.before(*this);
    // Must stay between the two calls: many preparations draw, and their mark would hide what the
    // action does.
    StageEditState.m_bStageModified = 0;
    c.act(*this);
    EXPECT_EQ(c.marks, StageEditState.m_bStageModified);
    // Nothing changed: closing asks nothing.
    if (!c.marks) {
        // Counted rather than taken as zero, since an action may have prompted already, as the
        // clear answered no does.
        const size_t asked = m_Prompts.Seen().size();
        EXPECT_EQ(1, Wnd().ConfirmSave());
        EXPECT_EQ(asked, m_Prompts.Seen().size());
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// Tests are numbered by their row, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(StageModified, EachActionTest, ::testing::ValuesIn(Cases));
