// The world map editor through its real window: opening and closing from the stage editor,
// the pen in both layers, the brush pick, undo and redo, the save question, the commands of
// the popup menu and the map view.
#include <commctrl.h>

#include <string>
#include <vector>

#include "base/MessageBoxes.h"
#include "base/Log.h"
#include "data/EditConfig.h"
#include "data/GraphicSlots.h"
#include "data/LoadFailure.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldChipPalette.h"
#include "editors/project/DlgWorldEvent.h"
#include "editors/project/DlgWorldEventPalette.h"
#include "editors/project/ProjectEditorHooks.h"
#include "editors/project/WorldMapEditState.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/CommonIds.h"
#include "resources/WorldMapIds.h"
#include "tests/editors/project/WorldMapFixture.h"
#include "tests/support/QueueSettle.h"
#include "tests/support/RealInput.h"
#include "tests/support/SaveFailureLog.h"
#include "ui/Mouse.h"
#include "ui/WndRegistry.h"

namespace {
// GetMenuState returns -1 for an id the menu does not hold, and every bit of that is set, so a
// missing item would read as checked here. Pass only ids the menu has.
int MenuChecked(HMENU menu, int id)
{
    return (GetMenuState(menu, (UINT)id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Returns 1 only when all the given bits are set, so a combined mask does not pass on a partial
// match.
int HasStyle(HWND window, DWORD bits)
{
    return (GetWindowLongPtrA(window, GWL_STYLE) & bits) == bits;
}

// Handed to Drive as the finder of the dialog to act on. It reads WorldMapWindow anew at each
// call, because every opening makes another editor, and it gives null until both the editor and
// its event dialog object exist.
HWND EventDialog()
{
    return WorldMapWindow && WorldMapWindow->m_lpDlgWorldEvent ? WorldMapWindow->m_lpDlgWorldEvent->m_hWnd
                                                                : nullptr;
}

// Fills page 0 without sizing m_vPage first, so it relies on a default event already having one
// page. The cell is not set here: PutEvent takes it as arguments.
cEdWorldEvent Event(const char* name, int type, int worldNo)
{
    cEdWorldEvent event;
    event.m_strName = name;
    event.m_vPage[0].m_nType = type;
    event.m_vPage[0].m_nWorldNo = worldNo;
    return event;
}

// Counts the events instead of looking one up: FindEvent returns a single event, so two stacked on
// one cell would go unnoticed there. A result of 1 after a placement shows that the old event was
// replaced and not joined by another.
int EventsAt(int x, int y)
{
    int n = 0;
    for (const cEdWorldEvent& event : WorldMap.m_vEvent) n += event.m_nX == x && event.m_nY == y;
    return n;
}

// Zeroes the cells in place, so the map's size and pitch stay as they are. The undo history, the
// modified flag and the event templates are left alone; a test that needs those fresh resets them
// itself.
void ClearMap()
{
    std::fill(WorldMap.m_vCell.begin(), WorldMap.m_vCell.end(), 0);
    WorldMap.m_vEvent.Release();
}
}  // namespace

TEST_F(WorldMapEditorTest, OpensFromTheStageEditorAndHandsBackWhenClosed)
{
    OpenEditor();
    cDlgWorldMap& e = Editor();
    // Opening hands the desktop over to the editor: the stage window is both hidden and disabled,
    // and its edit mode is 1 until the editor closes. The checks after WM_CLOSE below look for
    // each of these being undone.
    EXPECT_EQ(1, StageWindow->m_nEditMode);
    EXPECT_FALSE(IsWindowVisible(StageWindow->m_hWnd));
    EXPECT_TRUE(HasStyle(StageWindow->m_hWnd, WS_DISABLED));
    EXPECT_TRUE(IsWindowVisible(e.m_hWnd));
    EXPECT_FALSE(HasStyle(e.m_hWnd, WS_DISABLED));
    ASSERT_NE(nullptr, WorldChipPalette);
    EXPECT_TRUE(IsWindowVisible(WorldChipPalette->m_hWnd));
    EXPECT_EQ(nullptr, WorldEventPalette);
    EXPECT_EQ(TBSTATE_ENABLED | TBSTATE_CHECKED, ButtonState(IDM_WM_TB_CHIP));
    EXPECT_EQ(TBSTATE_ENABLED, ButtonState(IDM_WM_TB_EVENT));
    EXPECT_TRUE(MenuChecked(e.m_hMenu, IDM_WM_LAYER_CHIP));
    EXPECT_TRUE(MenuGrayed(e.m_hMenu, IDM_WM_UNDO));
    EXPECT_TRUE(MenuGrayed(e.m_hMenu, IDM_WM_REDO));
    EXPECT_EQ(0, ButtonState(IDM_WM_UNDO));
    EXPECT_EQ(0, WorldMapModified);
    // The scroll ranges are the map's columns and rows.
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    GetScrollInfo(e.m_cgHScroll.m_Ctrl.m_hWnd, SB_CTL, &si);
    // The range is inclusive and counts from 0, so a map of 20 columns ends at 19.
    EXPECT_EQ(WorldMap.m_nWidth - 1, si.nMax);

    // The editor does not minimise.
    SendMessageA(e.m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsIconic(e.m_hWnd));

    // Nothing clicked, layer 1 never shown: closing asks nothing.
    SendMessageA(e.m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(m_Prompts.Seen().empty());
    // The editor object outlives its window: after WM_CLOSE the reference e can still be read and
    // its handle is null. Only the next OpenEditor replaces the object, so e is not used after
    // that call.
    EXPECT_EQ(nullptr, e.m_hWnd);
    // Accepts either outcome for the palette: the object gone, or the object still there with its
    // window destroyed.
    EXPECT_EQ(nullptr, WorldChipPalette ? WorldChipPalette->m_hWnd : nullptr);
    EXPECT_EQ(0, StageWindow->m_nEditMode);
    EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
    EXPECT_FALSE(HasStyle(StageWindow->m_hWnd, WS_DISABLED));
    EXPECT_FALSE(WndRegistry.HasWnd(&e));
    // Closing is also what stores the placements of the editor and of the chip palette, marking
    // both records valid for the next opening.
    EXPECT_EQ(1, EditConfig.m_WndPos[kWndPosWorldMap].m_bValid);
    EXPECT_EQ(1, EditConfig.m_WndPos[kWndPosWorldChip].m_bValid);

    // Opening again replaces the closed editor by a new one.
    OpenEditor();
    EXPECT_NE(nullptr, WorldMapWindow->m_hWnd);
    EXPECT_EQ(WorldMapWindow, WorldMapEditor(StageWindow->m_ProjectSlots));
}

TEST_F(WorldMapEditorTest, ThePenPaintsChipsFromTheBrush)
{
    // Eight chip definitions: the palette's last two cells hold no chip.
    WorldMap.m_vChip.Reset(8);
    // Each chip gets its own index as its graphic, which keeps all eight inside the chip sheet.
    // PickChip(9) below then selects an index with no definition behind it.
    for (int n = 0; n < 8; n++) WorldMap.m_vChip[(size_t)n].m_nGraphic = n;
    OpenEditor();
    struct Painted {
        int x, y, chip;
    };
    struct Case {
        const char* name;
        std::function<void(WorldMapEditorTest&)> act;
        std::vector<Painted> cells;  // every other cell stays 0
    };
    const Case cases[] = {
        {"a click paints the chosen chip", [](WorldMapEditorTest& t) { PickChip(6); t.ClickCell(2, 3); },
         {{2, 3, 6}}},
        {"a drag paints every cell passed",
         [](WorldMapEditorTest& t) {
             // The press is at pixel (48, 48), the middle of cell (1, 1) since cells are 32 pixels
             // wide and high. The press paints that cell itself, and the two drags add (2, 1) and
             // (3, 1).
             PickChip(7);
             t.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 48, 48);
             t.DragCell(2, 1);
             t.DragCell(3, 1);
         },
         {{1, 1, 7}, {2, 1, 7}, {3, 1, 7}}},
        {"a move without the button paints nothing",
         [](WorldMapEditorTest& t) {
             PickChip(5);
             t.Mouse(WM_MOUSEMOVE, 0, 16, 16);
         },
         {}},
        {"a palette cell without a chip paints nothing",
         [](WorldMapEditorTest& t) {
             PickChip(9);
             t.ClickCell(4, 4);
         },
         {}},
        {"a picked brush is cut at the map's edges",
         [](WorldMapEditorTest& t) {
             // The cells are written straight into the map to give the pick a 2 by 2 source: 1 2
             // over 3 4. Clicked at column 19, the brush loses its right column and leaves 1 and 3
             // in rows 5 and 6; clicked at row 14, it loses its lower row and leaves 1 and 2 in
             // columns 5 and 6. The four source cells stay, so they are expected too.
             CellAt(0, 0) = 1;
             CellAt(1, 0) = 2;
             CellAt(0, 1) = 3;
             CellAt(1, 1) = 4;
             t.PickCells(0, 0, 1, 1);
             t.ClickCell(19, 5);
             t.ClickCell(5, 14);
         },
         {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}, {19, 5, 1}, {19, 6, 3}, {5, 14, 1}, {6, 14, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMap();
        c.act(*this);
        std::vector<int32_t> expected(WorldMap.m_vCell.size(), 0);
        // A cell's index is its row shifted by the pitch shift plus its column; the pitch is a
        // power of two and may exceed the width. With a shift of 5, for instance, cell (2, 3) is
        // at 3 * 32 + 2 = 98. Using m_nWidth here would address other cells.
        for (const Painted& p : c.cells) expected[((size_t)p.y << WorldMap.m_nPitchShift) + (size_t)p.x] = p.chip;
        for (int y = 0; y < WorldMap.m_nHeight; y++)
            for (int x = 0; x < WorldMap.m_nWidth; x++)
                ASSERT_EQ(expected[((size_t)y << WorldMap.m_nPitchShift) + (size_t)x], CellAt(x, y))
                    << x << "," << y;
        // Nothing in the loop sets the flag back to 0. The first case's click is what raises it;
        // for the later cases this only shows that it stays raised, including those that paint
        // nothing.
        EXPECT_EQ(1, WorldMapModified);
    }
}

TEST_F(WorldMapEditorTest, TheRightButtonPicksTheBrush)
{
    WorldMap.SetSize(cEdWorldMap::kMaxWidth, cEdWorldMap::kMaxHeight);
    // Neighbouring cells differ along both rows and columns, so a pick that is off by one cell
    // shows up as a wrong value. The modulus keeps the values within 0 to 9.
    for (int y = 0; y < WorldMap.m_nHeight; y++)
        for (int x = 0; x < WorldMap.m_nWidth; x++) CellAt(x, y) = (x + y) % 10;
    OpenEditor();
    cWorldMapEditState& s = WorldMapEditState;
    struct Case {
        const char* name;
        int scrollX, scrollY;
        int fromColumn, fromRow, toColumn, toRow;
        int width, height;
    };
    const Case cases[] = {
        {"a rectangle", 0, 0, 1, 1, 3, 2, 3, 2},
        {"corners the other way round", 0, 0, 3, 2, 1, 1, 3, 2},
        {"one cell", 0, 0, 4, 4, 4, 4, 1, 1},
        // The cursor may lie past the map: the brush keeps its own size.
        {"past the last column and row", 185, 140, 0, 0, 19, 14, 20, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor().m_nScrollX = c.scrollX;
        Editor().m_nScrollY = c.scrollY;
        // Positions are sent in view pixels, at the middle of a cell; the editor adds its scroll
        // position to get the map cell. With scrollX 185, a press in view column 0 picks from map
        // column 185.
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, c.fromColumn * 32 + 16, c.fromRow * 32 + 16);
        EXPECT_EQ(1, s.m_bPicking);
        // From press to release the pick holds tool mode 1 and no palette selection. The release
        // puts the mode back to 0, while the brush now comes from the map and not from a chosen
        // chip.
        EXPECT_EQ(1, s.m_nToolMode);
        EXPECT_EQ(-1, s.m_nSelIndex);
        Mouse(WM_RBUTTONUP, 0, c.toColumn * 32 + 16, c.toRow * 32 + 16);
        EXPECT_EQ(0, s.m_bPicking);
        EXPECT_EQ(0, s.m_nToolMode);
        EXPECT_EQ(c.width, s.m_nBrushW);
        EXPECT_EQ(c.height, s.m_nBrushH);
        // The drag may run in any direction, so the brush's top left is the smaller of the two
        // corners on each axis, not the cell of the press.
        const int left = c.scrollX + std::min(c.fromColumn, c.toColumn);
        const int top = c.scrollY + std::min(c.fromRow, c.toRow);
        // Only the part of the brush that lies on the map has cells to compare with. In the last
        // case the 20 by 15 brush starts at (185, 140), so the comparison covers columns 185 to
        // 199 and rows 140 to 149; what the brush holds beyond them is not checked.
        for (int i = 0; i < c.height && top + i < WorldMap.m_nHeight; i++)
            for (int j = 0; j < c.width && left + j < WorldMap.m_nWidth; j++)
                ASSERT_EQ((left + j + top + i) % 10, s.m_Brush[i][j]) << i << "," << j;
    }

    // A rectangle wider and taller than the brush holds: scrolled on by the scroll bars
    // between the press and the release, its far corner lies past the map.
    Editor().m_nScrollX = Editor().m_nScrollY = 0;
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 16, 16);
    Editor().m_nScrollX = cEdWorldMap::kMaxWidth - 1;
    Editor().m_nScrollY = cEdWorldMap::kMaxHeight - 1;
    // With the scroll now at (199, 149), the release falls on map cell (199 + 19, 149 + 14) =
    // (218, 163). From (0, 0) that would be 219 by 164 cells, so both sizes must stop at what the
    // brush array holds.
    Mouse(WM_RBUTTONUP, 0, 19 * 32 + 16, 14 * 32 + 16);
    EXPECT_EQ(cWorldMapEditState::kBrushColumns, s.m_nBrushW);
    EXPECT_EQ(cWorldMapEditState::kBrushRows, s.m_nBrushH);
    // The last cell of the map still has to arrive: (199 + 149) % 10 = 348 % 10 = 8.
    EXPECT_EQ((199 + 149) % 10, s.m_Brush[149][199]);
}

TEST_F(WorldMapEditorTest, ThePenPlacesEventsInEachEditingMode)
{
    WorldMap.m_vEventPalette.Reset(1);
    WorldMap.m_vEventPalette[0] = Event("城", kWorldEventWorld, 0);
    struct Case {
        const char* name;
        int editPlaced, editBefore, autoNumber;
        int placedBefore;       // an event "村" (world 5) stands at the cell
        int answer;             // the dialog's button, 0 when none must open
        const char* name_;      // the event at the cell afterwards, "" for none
        int worldNo;
        int snapshots;          // undo snapshots taken
    };
    // Numbering applies to events that are newly put down: with 1 in use the template's 0 becomes
    // 2, even when it replaces an event numbered 5. An event edited in place keeps its 5. When the
    // cell is occupied and both options are on, the placed event is the one edited, as the
    // cancelled case shows: "村" is still there. A cancelled dialog leaves no snapshot behind.
    const Case cases[] = {
        {"no option: the template is placed", 0, 0, 1, 0, 0, "城", 2, 1},
        {"without numbering the number stays", 0, 0, 0, 0, 0, "城", 0, 1},
        {"a placed event is replaced", 0, 0, 1, 1, 0, "城", 2, 1},
        {"edited before placing, confirmed", 0, 1, 1, 0, IDC_OK, "改名", 2, 1},
        {"edited before placing, cancelled", 0, 1, 1, 0, IDC_CANCEL, "", 0, 0},
        {"a placed event is edited in place", 1, 0, 1, 1, IDC_OK, "改名", 5, 1},
        {"a placed event edit cancelled", 1, 1, 1, 1, IDC_CANCEL, "村", 5, 0},
        {"edit if placed, on an empty cell", 1, 0, 1, 0, 0, "城", 2, 1},
    };
    OpenEditor();
    Command(IDM_WM_LAYER_EVENT);
    ASSERT_NE(nullptr, WorldEventPalette);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMap();
        // The snapshot count below is meant per case, and the history would otherwise carry over
        // from one case to the next.
        WorldMapEditState.ClearHistory();
        // World number 1 is taken elsewhere.
        WorldMap.PutEvent(Event("塔", kWorldEventWorld, 1), 0, 0);
        if (c.placedBefore) WorldMap.PutEvent(Event("村", kWorldEventWorld, 5), 3, 3);
        EditConfig.m_bEventEditPlaced = c.editPlaced;
        EditConfig.m_bEventEditOnPut = c.editBefore;
        EditConfig.m_bEventAutoWorldNo = c.autoNumber;
        // The run counter goes on through all the cases, so each case compares with its value from
        // before the click. That also catches a dialog that fails to open when one is expected.
        const int runs = DriveRuns();
        if (c.answer)
            Drive(EventDialog, [&c](HWND dialog) {
                SetDlgItemTextA(dialog, IDC_WE_NAME, "改名");
                PostClick(dialog, c.answer);
            });
        ClickCell(3, 3);
        EXPECT_EQ(c.answer ? runs + 1 : runs, DriveRuns());
        const cEdWorldEvent* event = WorldMap.FindEvent(3, 3);
        if (!*c.name_) {
            EXPECT_EQ(nullptr, event);
        } else {
            ASSERT_NE(nullptr, event);
            EXPECT_EQ(1, EventsAt(3, 3));
            EXPECT_EQ(std::string(c.name_), event->m_strName.GetStr());
            EXPECT_EQ(c.worldNo, event->m_vPage[0].m_nWorldNo);
        }
        EXPECT_EQ(c.snapshots, WorldMapEditState.m_UndoCells.Size());
        // The event at (0, 0) only reserves number 1; a placement at (3, 3) must not move or
        // remove it.
        EXPECT_EQ(1, EventsAt(0, 0));
    }

    // With no template selected the pen places nothing.
    ClearMap();
    // No selection and a 0 by 0 brush is the view that Reset gives the event layer when there are
    // no templates. The palette still holds one here, so it is the view, not the palette, that
    // stops the pen.
    WorldMapEditState.m_nSelIndex = -1;
    WorldMapEditState.m_nBrushW = WorldMapEditState.m_nBrushH = 0;
    // The last case already left this option off. Setting it here keeps a dialog from opening on
    // the click whatever cases are added above.
    EditConfig.m_bEventEditOnPut = 0;
    ClickCell(6, 6);
    EXPECT_TRUE(WorldMap.m_vEvent.empty());
}

TEST_F(WorldMapEditorTest, UndoAndRedoRestoreCellsAndEvents)
{
    OpenEditor();
    cDlgWorldMap& e = Editor();
    struct Step {
        const char* name;
        std::function<void(WorldMapEditorTest&)> act;
        int cell0, cell1, events;  // cells (0,0) and (1,0), placed events afterwards
        int canUndo, canRedo;
    };
    // The steps form one chain: each starts from the map and history the one before left, so none
    // can be moved or dropped alone. The two paints store (0, 0) and (1, 0), the clear stores (1,
    // 2). The clear answered no takes no snapshot, which is why the next undo already returns 1,
    // 2.
    const Step steps[] = {
        {"paint", [](WorldMapEditorTest& t) { PickChip(1); t.ClickCell(0, 0); }, 1, 0, 0, 1, 0},
        {"paint more", [](WorldMapEditorTest& t) { PickChip(2); t.ClickCell(1, 0); }, 1, 2, 0, 1, 0},
        {"a confirmed clear of the chips",
         [](WorldMapEditorTest& t) {
             t.m_Prompts.AnswerMessage(IDYES);
             t.Command(IDM_WM_CLEAR_CHIPS);
         },
         0, 0, 0, 1, 0},
        {"a clear answered no", [](WorldMapEditorTest& t) {
             t.m_Prompts.AnswerMessage(IDNO);
             t.Command(IDM_WM_CLEAR_CHIPS);
         }, 0, 0, 0, 1, 0},
        {"undo from the menu", [](WorldMapEditorTest& t) { t.Command(IDM_WM_UNDO); }, 1, 2, 0, 1, 1},
        {"undo from Ctrl+Z", [](WorldMapEditorTest& t) { t.Command(IDM_WM_ACC_UNDO); }, 1, 0, 0, 1, 1},
        {"redo from Ctrl+Y", [](WorldMapEditorTest& t) { t.Command(IDM_WM_ACC_REDO); }, 1, 2, 0, 1, 1},
        {"a new change empties the redo side",
         [](WorldMapEditorTest& t) {
             // The event goes straight into the map without a snapshot of its own. It is therefore
             // recorded only by the snapshot the clear takes: the first undo brings it back, and
             // the second restores the state before the second paint, which had no event.
             WorldMap.PutEvent(cEdWorldEvent(), 5, 5);
             t.m_Prompts.AnswerMessage(IDYES);
             t.Command(IDM_WM_CLEAR_EVENTS);
         },
         1, 2, 0, 1, 0},
        {"undo brings the event back", [](WorldMapEditorTest& t) { t.Command(IDM_WM_UNDO); }, 1, 2, 1, 1, 1},
        {"the third undo", [](WorldMapEditorTest& t) { t.Command(IDM_WM_UNDO); }, 1, 0, 0, 1, 1},
        {"undo to before the first paint",
         [](WorldMapEditorTest& t) { t.Command(IDM_WM_UNDO); }, 0, 0, 0, 0, 1},
        {"nothing more to undo", [](WorldMapEditorTest& t) { t.Command(IDM_WM_UNDO); }, 0, 0, 0, 0, 1},
        {"redo from the menu", [](WorldMapEditorTest& t) { t.Command(IDM_WM_REDO); }, 1, 0, 0, 1, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*this);
        EXPECT_EQ(step.cell0, CellAt(0, 0));
        EXPECT_EQ(step.cell1, CellAt(1, 0));
        EXPECT_EQ(step.events, WorldMap.m_vEvent.Size());
        EXPECT_EQ(!step.canUndo, MenuGrayed(e.m_hMenu, IDM_WM_UNDO));
        EXPECT_EQ(!step.canRedo, MenuGrayed(e.m_hMenu, IDM_WM_REDO));
        // Only the enabled bit is compared, so other state bits of the button do not matter.
        EXPECT_EQ(step.canUndo ? TBSTATE_ENABLED : 0, ButtonState(IDM_WM_UNDO) & TBSTATE_ENABLED);
        EXPECT_EQ(step.canRedo ? TBSTATE_ENABLED : 0, ButtonState(IDM_WM_REDO) & TBSTATE_ENABLED);
    }
    // Steps that arm no answer, such as undoing with nothing left, must not raise a box either;
    // one would be counted here.
    EXPECT_EQ(0, m_Prompts.Unexpected());
    for (const cSeenPrompt& seen : m_Prompts.Seen()) EXPECT_EQ("データクリアの確認", seen.caption);
}

TEST_F(WorldMapEditorTest, TheSaveQuestionAndItsAnswers)
{
    const char* const path = "data\\WorldMap.dat";
    // Built from the same format as the program's own message, so a change of its wording does not
    // break the test.
    const cStr loadFailure = FormatStr(kLoadFailureFormat, path);
    struct Case {
        const char* name;
        int modified;
        int answer;        // 0: no question expected
        int saveFails;     // the file's place is taken by a folder
        int reloadFails;   // the file is cut short
        int closes;
        const char* nameAfter;  // the map's name afterwards
        int modifiedAfter;
        const char* error;       // the error shown, if any
    };
    // The name tells which map is in memory: "編集中" is the edited one, "ファイル" the one on disk. Only
    // a successful re-read swaps them. Both failures keep the edited name and leave the flag at 1,
    // so the work can still be saved.
    const Case cases[] = {
        {"nothing changed", 0, 0, 0, 0, 1, "編集中", 0, nullptr},
        {"yes saves", 1, IDYES, 0, 0, 1, "編集中", 0, nullptr},
        {"yes with a failing save stays open", 1, IDYES, 1, 0, 0, "編集中", 1,
         "data\\WorldMap.dat の保存に失敗しました！"},
        {"no reads the file again", 1, IDNO, 0, 0, 1, "ファイル", 0, nullptr},
        {"no with a file that cannot be read stays open with the map whole", 1, IDNO, 0, 1, 0, "編集中",
         1, loadFailure.GetStr()},
        {"cancel stays open", 1, IDCANCEL, 0, 0, 0, "編集中", 1, nullptr},
    };
    // One editor serves all the cases: ConfirmSave is called directly and only answers whether
    // closing may go on, so the window stays open between them.
    OpenEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a folder or a file at this path. One of the two calls
        // fits and the other fails without effect.
        RemoveDirectoryA(path);
        DeleteFileA(path);
        cEdWorldMap file;
        file.m_strName = "ファイル";
        ASSERT_EQ(1, file.SaveFile(path));
        if (c.reloadFails) {
            std::vector<unsigned char> bytes = ReadAll(path);
            // Half the bytes leave a file that can be opened but not read to its end, so the
            // failure comes during the load and not from a missing file.
            bytes.resize(bytes.size() / 2);
            ASSERT_TRUE(WriteAll(path, bytes));
        }
        if (c.saveFails) {
            // The file has to go first, since a folder cannot be created under a name that a file
            // holds. The folder then makes opening the path for writing fail.
            DeleteFileA(path);
            ASSERT_TRUE(CreateDirectoryA(path, nullptr));
        }
        WorldMap.m_strName = "編集中";
        WorldMapModified = c.modified;
        const size_t seen = m_Prompts.Seen().size();
        // Answers are queued before the call because the boxes are raised inside ConfirmSave.
        // Their order is that of the boxes: first the question, then the error.
        if (c.answer) m_Prompts.AnswerMessage(c.answer);
        if (c.error) m_Prompts.AnswerMessage(IDOK);
        EXPECT_EQ(c.closes, Editor().ConfirmSave());
        const std::vector<cSeenPrompt>& prompts = m_Prompts.Seen();
        const size_t asked = (c.answer ? 1 : 0) + (c.error ? 1 : 0);
        ASSERT_EQ(seen + asked, prompts.size());
        if (c.answer) {
            EXPECT_EQ("ワールドマップが変更された可能性があります。\n保存しますか？", prompts[seen].text);
            EXPECT_EQ("保存確認", prompts[seen].caption);
            // The low four bits hold the set of buttons; the mask leaves out the icon and default
            // button bits.
            EXPECT_EQ((UINT)MB_YESNOCANCEL, prompts[seen].type & 0xF);
        }
        if (c.error) {
            EXPECT_EQ(c.error, prompts.back().text);
        }
        EXPECT_EQ(std::string(c.nameAfter), WorldMap.m_strName.GetStr());
        EXPECT_EQ(c.modifiedAfter, WorldMapModified);
        // The flag alone would not prove a save. The file is read back into a separate map, and
        // its name must have changed from "ファイル" to "編集中".
        if (c.answer == IDYES && !c.saveFails) {
            cEdWorldMap saved;
            ASSERT_EQ(1, saved.LoadFile(path));
            EXPECT_EQ(std::string("編集中"), saved.m_strName.GetStr());
        }
    }
    // No folder may stand at the path from here on, or the save behind the IDYES answer below
    // would fail and keep the window open.
    RemoveDirectoryA(path);

    // The window itself: a cancelled question keeps it, a confirmed one closes it.
    WorldMapModified = 1;
    m_Prompts.AnswerMessage(IDCANCEL);
    SendMessageA(Editor().m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_NE(nullptr, Editor().m_hWnd);
    m_Prompts.AnswerMessage(IDYES);
    SendMessageA(Editor().m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(nullptr, Editor().m_hWnd);
    EXPECT_EQ(0, WorldMapModified);
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// Cells held for a grid of another size: the view draws and the pen and the pick take only
// the cells that exist. The memory past the cells holds chip 1, which no cell may show.
TEST_F(WorldMapEditorTest, TheViewAndThePenKeepToTheCellsThatExist)
{
    ASSERT_EQ(1, WorldMap.SetSize(40, 30));
    const size_t held = (size_t)WorldMap.m_nPitch * 10;  // rows 0 to 9
    const size_t room = WorldMap.m_vCell.size();
    // The whole block is first filled with 1 and then shortened to ten rows. Shrinking a vector
    // keeps its memory, so the 1s stay behind the new end, and the fill that follows zeroes only
    // the ten rows still held.
    WorldMap.m_vCell.assign(room, 1);
    WorldMap.m_vCell.resize(held);
    std::fill(WorldMap.m_vCell.begin(), WorldMap.m_vCell.end(), 0);
    // Checks that the memory was not given back, since the read behind the end further down
    // depends on it.
    ASSERT_GE(WorldMap.m_vCell.capacity(), room);
    OpenEditor();
    const RGBQUAD& q = EditorPalette[WorldMap.m_nBackColor];
    const COLORREF back = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    Editor().OnDraw();
    // Row 9 is the last one held and shows chip 0. Row 10 lies inside the 40 by 30 grid but has no
    // cell, so the background must show; a view that read past the end would draw chip 1 instead.
    EXPECT_EQ(ChipColour(0), Pixel(2 * 32 + 16, 9 * 32 + 16));
    EXPECT_EQ(back, Pixel(2 * 32 + 16, 10 * 32 + 16));
    EXPECT_EQ(nullptr, WorldMap.Cell(2, 10));
    EXPECT_EQ(&WorldMap.m_vCell[(size_t)(9 << WorldMap.m_nPitchShift) + 2], WorldMap.Cell(2, 9));

    PickChip(3);
    ClickCell(2, 9);
    ClickCell(2, 10);
    EXPECT_EQ(3, CellAt(2, 9));
    // Read through data() because the index is past the vector's size. The value must still be the
    // 1 put there at the start: the click on row 10 wrote nothing and did not grow the vector.
    EXPECT_EQ(1, WorldMap.m_vCell.data()[(size_t)(10 << WorldMap.m_nPitchShift) + 2]);
    EXPECT_EQ(held, WorldMap.m_vCell.size());

    // A marker value for the brush entry that the missing row would fill. The pick over rows 9 and
    // 10 still makes a brush two rows high, but it copies only row 9, so the 7 stays.
    WorldMapEditState.m_Brush[1][0] = 7;
    PickCells(2, 9, 2, 10);
    EXPECT_EQ(2, WorldMapEditState.m_nBrushH);
    EXPECT_EQ(3, WorldMapEditState.m_Brush[0][0]);
    EXPECT_EQ(7, WorldMapEditState.m_Brush[1][0]);
}

TEST_F(WorldMapEditorTest, SavingReportsAFailureAndKeepsTheChangesMarked)
{
    const char* const path = "data\\WorldMap.dat";
    // Starts an empty log, so that a save failure found in it comes from this test.
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    OpenEditor();
    struct Case {
        const char* name;
        int fails;
        int modifiedAfter;
        int command;
    };
    const Case cases[] = {{"menu", 0, 0, IDM_WM_SAVE},
                          {"Ctrl+S", 0, 0, IDM_WM_ACC_SAVE},
                          {"a failing menu save", 1, 1, IDM_WM_SAVE},
                          {"a failing Ctrl+S", 1, 1, IDM_WM_ACC_SAVE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(path);
        RemoveDirectoryA(path);
        if (c.fails) {
            ASSERT_TRUE(CreateDirectoryA(path, nullptr));
        }
        // Raised by hand so that each case shows what the save does to it: cleared after a good
        // save, kept after a failed one.
        WorldMapModified = 1;
        const size_t seen = m_Prompts.Seen().size();
        if (c.fails) m_Prompts.AnswerMessage(IDOK);
        Command(c.command);
        EXPECT_EQ(c.modifiedAfter, WorldMapModified);
        EXPECT_EQ(c.fails ? seen + 1 : seen, m_Prompts.Seen().size());
        if (c.fails) {
            ASSERT_FALSE(m_Prompts.Seen().empty());
            EXPECT_EQ("data\\WorldMap.dat の保存に失敗しました！", m_Prompts.Seen().back().text);
            // The main log says why: a folder stands in the file's place.
            EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", path, ERROR_ACCESS_DENIED))
                << LogText("Report_Editor.txt");
            // Begins the log again, so that the next failing case cannot pass on the line this one
            // wrote.
            CreateLog("Report_Editor.txt");
        }
        // The directory bit tells a saved file from the folder that stands at the same path in the
        // failing cases.
        EXPECT_EQ(!c.fails, FileExists(path) && !(GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY));
    }
}

TEST_F(WorldMapEditorTest, ThePopupMenuActsOnTheCellItWasOpenedOn)
{
    OpenEditor();
    Command(IDM_WM_LAYER_EVENT);
    cDlgWorldMap& e = Editor();
    cWorldMapEditState& s = WorldMapEditState;
    EditConfig.m_bEventAutoWorldNo = 1;
    EditConfig.m_bEventEditOnPut = 0;
    WorldMap.PutEvent(Event("城", kWorldEventWorld, 1), 2, 2);

    // The items by what stands under the cursor.
    struct Items {
        const char* name;
        int column, row, scroll;
        int clip;
        int edit, paste, newEvent;  // enabled
    };
    // In the last row, view column 10 with a scroll of 15 is map column 25. A copied event is at
    // hand there, yet paste and new are both greyed, because there is no cell to take an event.
    const Items items[] = {
        {"an event", 2, 2, 0, 0, 1, 0, 1},
        {"an empty cell", 3, 2, 0, 0, 0, 0, 1},
        {"an empty cell with a copied event", 3, 2, 0, 1, 0, 1, 1},
        {"past the map's last column", 10, 2, 15, 1, 0, 0, 0},
    };
    for (const Items& c : items) {
        SCOPED_TRACE(c.name);
        e.m_nScrollX = c.scroll;
        s.m_bEventClip = c.clip;
        // The popup takes its cell from the last mouse move, so the move has to come before
        // PreparePopup, and after the scroll position is set.
        Mouse(WM_MOUSEMOVE, 0, c.column * 32 + 16, c.row * 32 + 16);
        e.PreparePopup();
        for (int id : {IDM_WM_POP_EDIT, IDM_WM_POP_CUT, IDM_WM_POP_COPY, IDM_WM_POP_DELETE})
            EXPECT_EQ(!c.edit, MenuGrayed(e.m_hPopup, id)) << id;
        EXPECT_EQ(!c.paste, MenuGrayed(e.m_hPopup, IDM_WM_POP_PASTE));
        EXPECT_EQ(!c.newEvent, MenuGrayed(e.m_hPopup, IDM_WM_POP_NEW));
        // However often a menu opens and is dismissed, one record is kept for it.
        EXPECT_EQ(2, StageCursor.m_vRecords.Size());
    }

    // Nothing is placed past the map, whatever the menu says.
    s.m_bEventClip = 1;
    s.m_EventClip = Event("写", kWorldEventWorld, 0);
    const int placed = WorldMap.m_vEvent.Size();
    // No dialog should open here. Cancel is armed all the same, so that one opening by mistake is
    // closed instead of holding up the test; DriveRuns below then shows that it ran.
    Drive(EventDialog, [](HWND dialog) { PostClick(dialog, IDC_CANCEL); });
    Command(IDM_WM_POP_PASTE);
    Command(IDM_WM_POP_NEW);
    EXPECT_EQ(placed, WorldMap.m_vEvent.Size());
    EXPECT_EQ(0, DriveRuns());
    e.m_nScrollX = 0;

    struct Act {
        const char* name;
        int column, row;
        int command;
        int eventsAt22, eventsAt32;
        const char* nameAt32;  // "" for none
        int worldNoAt32;
    };
    // The rows build on each other. The first paste finds number 1 in use at (2, 2) and gets 2.
    // After the cut number 1 is free again, so the second paste gets 1. Copying changes nothing on
    // the map and takes no snapshot.
    const Act acts[] = {
        {"copy", 2, 2, IDM_WM_POP_COPY, 1, 0, "", 0},
        {"paste numbers the copy", 3, 2, IDM_WM_POP_PASTE, 1, 1, "城", 2},
        {"delete", 3, 2, IDM_WM_POP_DELETE, 1, 0, "", 0},
        {"cut", 2, 2, IDM_WM_POP_CUT, 0, 0, "", 0},
        {"paste the cut event", 3, 2, IDM_WM_POP_PASTE, 0, 1, "城", 1},
    };
    for (const Act& a : acts) {
        SCOPED_TRACE(a.name);
        Mouse(WM_MOUSEMOVE, 0, a.column * 32 + 16, a.row * 32 + 16);
        e.PreparePopup();
        Command(a.command);
        EXPECT_EQ(a.eventsAt22, EventsAt(2, 2));
        EXPECT_EQ(a.eventsAt32, EventsAt(3, 2));
        if (*a.nameAt32) {
            const cEdWorldEvent* event = WorldMap.FindEvent(3, 2);
            ASSERT_NE(nullptr, event);
            EXPECT_EQ(std::string(a.nameAt32), event->m_strName.GetStr());
            EXPECT_EQ(a.worldNoAt32, event->m_vPage[0].m_nWorldNo);
        }
        // PreparePopup pushes a cursor record for the menu, and each of these commands takes it
        // off again, leaving the base record alone.
        EXPECT_EQ(1, StageCursor.m_vRecords.Size());
        EXPECT_EQ(1, WorldMapModified);
    }
    // Four changes: the last three are kept.
    EXPECT_EQ(3, s.m_UndoCells.Size());
}

// "編集" edits the event the menu was opened on; "新規作成" makes a new event on the cell,
// numbered, and placed only on OK.
TEST_F(WorldMapEditorTest, ThePopupEditsTheEventOfItsCellAndMakesANewOne)
{
    OpenEditor();
    Command(IDM_WM_LAYER_EVENT);
    cDlgWorldMap& e = Editor();
    EditConfig.m_bEventAutoWorldNo = 1;
    struct Case {
        const char* name;
        int column;
        int command;
        int button;
        const char* nameAfter;  // the event at the cell, "" for none
        int worldNo;
        int snapshots;
        int modified;
        int records;  // cursor records left
    };
    // The two commands differ in more than their event. Editing marks the map as modified only on
    // OK and drops the menu's cursor record; a new event marks it even when cancelled and leaves
    // the record in place. The new event gets number 2 because the one at (2, 2) holds 1.
    const Case cases[] = {
        {"編集 cancelled", 2, IDM_WM_POP_EDIT, IDC_CANCEL, "城", 1, 0, 0, 1},
        {"編集", 2, IDM_WM_POP_EDIT, IDC_OK, "新しい城", 1, 1, 1, 1},
        {"新規作成 cancelled", 3, IDM_WM_POP_NEW, IDC_CANCEL, "", 0, 0, 1, 2},
        {"新規作成", 3, IDM_WM_POP_NEW, IDC_OK, "新しい城", 2, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from one event at (2, 2), an empty history and a cleared flag, so the
        // expected counts do not depend on the cases before.
        ClearMap();
        WorldMap.PutEvent(Event("城", kWorldEventWorld, 1), 2, 2);
        WorldMapEditState.ClearHistory();
        WorldMapModified = 0;
        Mouse(WM_MOUSEMOVE, 0, c.column * 32 + 16, 2 * 32 + 16);
        e.PreparePopup();
        const int runs = DriveRuns();
        // The name is typed before Cancel as well, so the cancelled cases show that what was
        // entered is thrown away.
        Drive(EventDialog, [&c](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_WE_NAME, "新しい城");
            PostClick(dialog, c.button);
        });
        Command(c.command);
        EXPECT_EQ(runs + 1, DriveRuns());
        const cEdWorldEvent* event = WorldMap.FindEvent(c.column, 2);
        if (!*c.nameAfter) {
            EXPECT_EQ(nullptr, event);
        } else {
            ASSERT_NE(nullptr, event);
            EXPECT_EQ(1, EventsAt(c.column, 2));
            EXPECT_EQ(std::string(c.nameAfter), event->m_strName.GetStr());
            EXPECT_EQ(c.worldNo, event->m_vPage[0].m_nWorldNo);
        }
        EXPECT_EQ(1, EventsAt(2, 2));
        EXPECT_EQ(c.snapshots, WorldMapEditState.m_UndoCells.Size());
        EXPECT_EQ(c.modified, WorldMapModified);
        EXPECT_EQ(c.records, StageCursor.m_vRecords.Size());
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

TEST_F(WorldMapEditorTest, TheViewDrawsWhatExistsAndSkipsDamagedNumbers)
{
    WorldMap.m_nBackColor = 40;
    WorldMap.m_vChip[3].m_nGraphic = 99;  // past the chip sheet
    // The three events cover the ways a mark is drawn: a road with a number, a world event with
    // number 0, and one whose graphic lies outside the sheet. They stand in row 1, clear of the
    // cells of row 3 tested below.
    WorldMap.PutEvent(Event("道", kWorldEventRoad, 7), 4, 1);
    WorldMap.PutEvent(Event("村", kWorldEventWorld, 0), 5, 1);
    cEdWorldEvent damaged = Event("壊", kWorldEventWorld, 0);
    damaged.m_vPage[0].m_nGraphic = 1000;
    WorldMap.PutEvent(damaged, 6, 1);
    OpenEditor();
    const RGBQUAD& q = EditorPalette[40];
    const COLORREF back = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    struct Cell {
        const char* name;
        int32_t value;
        COLORREF colour;
    };
    // The chip numbers in use are 0 to 9, so 10 is the first one past them. Chip 3 is a valid
    // number, but its graphic was set to 99 above, so it is the second lookup that has to be
    // checked there.
    const Cell cells[] = {
        {"chip 0", 0, ChipColour(0)},       {"chip 9", 9, ChipColour(9)},
        {"negative", -1, back},             {"past the chips", 10, back},
        {"far past the chips", 1000000, back}, {"graphic past the sheet", 3, back},
    };
    for (int i = 0; i < 6; i++) CellAt(i, 3) = cells[i].value;
    Editor().OnDraw();
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(cells[i].name);
        EXPECT_EQ(cells[i].colour, Pixel(i * 32 + 16, 3 * 32 + 16));
    }
    // Marks: a quarter cell at +15,+1, from the numbered or plain column, framed in yellow;
    // a road shows no number.
    EXPECT_EQ(kNumberedMarkColour, Pixel(4 * 32 + 15 + 3, 32 + 1 + 12));
    // The sample lies 3 pixels right and 12 down from the mark's corner, inside its frame: x = 5 *
    // 32 + 15 + 3 = 178, y = 32 + 1 + 12 = 45.
    EXPECT_EQ(kPlainMarkColour, Pixel(5 * 32 + 15 + 3, 32 + 1 + 12));
    EXPECT_EQ(RGB(255, 255, 0), Pixel(5 * 32 + 15 + 8, 32 + 1));
    // With a damaged graphic the mark's body is left out and the chip beneath shows through. The
    // frame is still drawn, seen here on its lower line at y = 32 + 1 + 16 = 49, so the event can
    // still be found on the map.
    EXPECT_EQ(ChipColour(0), Pixel(6 * 32 + 15 + 3, 32 + 1 + 12));
    EXPECT_EQ(RGB(255, 255, 0), Pixel(6 * 32 + 15 + 8, 32 + 1 + 16));
    EXPECT_EQ(RGB(255, 255, 255), Pixel(32, 100));  // the grid

    // A background colour read from a damaged file is no palette entry: black.
    for (int colour : {-5, 256, 1 << 30}) {
        SCOPED_TRACE(colour);
        WorldMap.m_nBackColor = colour;
        Editor().OnDraw();
        // Cell (2, 3) still holds -1 from above, so this pixel shows the background and not a
        // chip.
        EXPECT_EQ(RGB(0, 0, 0), Pixel(2 * 32 + 16, 3 * 32 + 16));
    }
}

TEST_F(WorldMapEditorTest, LayersSwitchFromMenuToolbarAndSpace)
{
    OpenEditor();
    cDlgWorldMap& e = Editor();
    struct Case {
        const char* name;
        std::function<void(WorldMapEditorTest&)> act;
        int layer;
    };
    // Each layer is also chosen a second time while it is already shown: that must leave it as it
    // is and not toggle. Only the Space key toggles, which is why it appears twice with opposite
    // results.
    const Case cases[] = {
        {"menu: events", [](WorldMapEditorTest& t) { t.Command(IDM_WM_LAYER_EVENT); }, 1},
        {"toolbar: events again", [](WorldMapEditorTest& t) { t.Command(IDM_WM_TB_EVENT); }, 1},
        {"menu: chips", [](WorldMapEditorTest& t) { t.Command(IDM_WM_LAYER_CHIP); }, 0},
        {"toolbar: chips again", [](WorldMapEditorTest& t) { t.Command(IDM_WM_TB_CHIP); }, 0},
        // Table 105's command for the typed Space does nothing: the key's copy switches.
        {"space as table 105 gives it", [](WorldMapEditorTest& t) { t.Command(IDM_WM_ACC_SPACE); }, 0},
        {"the space key", [](WorldMapEditorTest&) {
             SendMessageA(WorldMapWindow->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
         }, 1},
        {"the space key again", [](WorldMapEditorTest&) {
             SendMessageA(WorldMapWindow->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*this);
        EXPECT_EQ(c.layer, WorldMapEditState.m_nLayer);
        // Only the palette of the current layer exists; the pointer to the other one is null. Code
        // that uses either palette has to test its pointer after a layer switch.
        EXPECT_EQ(c.layer == 0, WorldChipPalette != nullptr);
        EXPECT_EQ(c.layer == 1, WorldEventPalette != nullptr);
        EXPECT_EQ(c.layer == 0, MenuChecked(e.m_hMenu, IDM_WM_LAYER_CHIP));
        EXPECT_EQ(c.layer == 1, MenuChecked(e.m_hMenu, IDM_WM_LAYER_EVENT));
        EXPECT_EQ(c.layer == 0, (ButtonState(IDM_WM_TB_CHIP) & TBSTATE_CHECKED) != 0);
        EXPECT_EQ(c.layer == 1, (ButtonState(IDM_WM_TB_EVENT) & TBSTATE_CHECKED) != 0);
    }
    // Showing the event layer counts as a possible change.
    EXPECT_EQ(1, WorldMapModified);
}

TEST_F(WorldMapEditorTest, TheChipPaletteSelectsAndShowsItsChip)
{
    OpenEditor();
    struct Case {
        const char* name;
        int x, y;
        int index;
        const char* status;
    };
    // The palette has five chips to a row: x = 70 gives column 70 / 32 = 2 in row 0, index 2, and
    // y = 40 gives row 40 / 32 = 1, index 1 * 5 + 0 = 5. The status line shows the index with the
    // chip's passability.
    const Case cases[] = {
        {"first row", 70, 10, 2, "2 : 通行不可"},
        {"second row", 10, 40, 5, "5 : 通行可"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageA(WorldChipPalette->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(c.index, WorldMapEditState.m_nSelIndex);
        // Choosing a chip also resets the brush to that single chip, so the pen can paint it at
        // once.
        EXPECT_EQ(c.index, WorldMapEditState.m_Brush[0][0]);
        EXPECT_EQ(1, WorldMapEditState.m_nBrushW);
        char text[64] = {};
        SendMessageA(WorldChipPalette->m_hStatus, SB_GETTEXTA, 0, (LPARAM)text);
        EXPECT_EQ(std::string(c.status), text);
    }
    // The palette stays when asked to close.
    SendMessageA(WorldChipPalette->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_NE(nullptr, WorldChipPalette->m_hWnd);
}

namespace {
int FakeRight = 0;
// Stands in for the real button state once given to SetMouseButtonReader. Any key other than the
// right button reads as up.
int FakeButtons(int key)
{
    return key == VK_RBUTTON ? FakeRight : 0;
}

// Popups of the editor's own menu that opened. Counted as they start: without a window
// manager the display may take a popup's focus and close it before any timer sees it.
HMENU WatchedPopup = nullptr;
int MenusOpened = 0;
// Compares the menu handle, so that popups of other menus are not counted, and passes each call on
// to the next hook whether it counted or not.
LRESULT CALLBACK CountPopups(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* m = (const CWPSTRUCT*)lParam;
    if (code == HC_ACTION && m->message == WM_INITMENUPOPUP && (HMENU)m->wParam == WatchedPopup) MenusOpened++;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
// An open popup menu runs its own message loop and does not return to the test until it ends. That
// loop still dispatches timers, so this callback can close the menu from inside.
VOID CALLBACK CloseTheMenu(HWND, UINT, UINT_PTR, DWORD)
{
    if (ShownMenu()) EndMenu();
}
}  // namespace

// The idle step reads the real pointer and wants the editor active: run alone.
using FocusWorldMapEditorTest = WorldMapEditorTest;

TEST_F(FocusWorldMapEditorTest, TheIdleStepOpensThePopupAndFollowsAPickOutOfTheView)
{
    // Larger than the view, so that the pick further down has columns to scroll to.
    ASSERT_EQ(1, WorldMap.SetSize(60, 40));
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 60; x++) CellAt(x, y) = (x + 3 * y) % 10;
    OpenEditor();
    cDlgWorldMap& e = Editor();
    cWorldMapEditState& s = WorldMapEditState;
    SetWindowPos(e.m_hWnd, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetForegroundWindow(e.m_hWnd);
    SetActiveWindow(e.m_hWnd);
    // The display's late focus events of the windows made before would cancel the menu.
    PumpUntilQuiet([this] { Pump(); });
    // The idle step acts only while the editor is active, so without this the checks below would
    // fail for a reason that has nothing to do with them.
    ASSERT_EQ(e.m_hWnd, GetActiveWindow());
    SetMouseButtonReader(FakeButtons);
    FakeRight = 0;
    MenusOpened = 0;
    WatchedPopup = e.m_hPopup;
    // Limited to this thread, which is why no module handle is needed for a procedure in the same
    // program.
    const HHOOK popupHook = SetWindowsHookExA(WH_CALLWNDPROC, CountPopups, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, popupHook);
    // Takes view coordinates. The view starts at (m_nViewX, m_nViewY) within the client area, so
    // that offset is added before the change to screen coordinates.
    auto pointAt = [&e](int x, int y) {  // a point of the view
        POINT pt = {x + e.m_nViewX, y + e.m_nViewY};
        ClientToScreen(e.m_hWnd, &pt);
        SetCursorPos(pt.x, pt.y);
    };
    // A right click on a cell as the main loop sees it: each change of the button wakes
    // the idle step before its message is dispatched.
    auto rightClick = [&](int column, int row) {
        const int x = column * 32 + 16, y = row * 32 + 16;
        pointAt(x, y);
        // The idle step first sees the pointer on the cell with the button up, so the press that
        // follows counts as a new one inside the view.
        e.OnIdle();
        Mouse(WM_MOUSEMOVE, 0, x, y);
        FakeRight = 1;
        e.OnIdle();
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
        FakeRight = 0;
        e.OnIdle();
        Mouse(WM_RBUTTONUP, 0, x, y);
    };

    // Layer 1: a completed click opens the popup menu on the event of its cell.
    Command(IDM_WM_LAYER_EVENT);
    WorldMap.PutEvent(Event("城", kWorldEventWorld, 1), 2, 2);
    // Must run before the click: the menu opens inside rightClick, which comes back only once the
    // menu has been closed.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseTheMenu);
    rightClick(2, 2);
    EXPECT_EQ(1, MenusOpened);
    EXPECT_EQ(WorldMap.FindEvent(2, 2), s.m_pEventAtCursor);
    EXPECT_FALSE(MenuGrayed(e.m_hPopup, IDM_WM_POP_EDIT));
    EXPECT_EQ(2, StageCursor.m_vRecords.Size());
    // Layer 0: the same click opens none.
    Command(IDM_WM_LAYER_CHIP);
    // Cleared by hand, since the value left from layer 1 would hide whether the click on layer 0
    // looks up an event.
    s.m_pEventAtCursor = nullptr;
    const UINT_PTR spare = SetTimer(nullptr, 0, 20, CloseTheMenu);
    rightClick(2, 2);
    KillTimer(nullptr, spare);
    KillTimer(nullptr, timer);
    UnhookWindowsHookEx(popupHook);
    EXPECT_EQ(1, MenusOpened);
    EXPECT_EQ(nullptr, s.m_pEventAtCursor);

    // A pick dragged out past the view's right edge scrolls the view while the button is held
    // and ends with the release, outside.
    const int lastColumn = (e.m_nViewW - 1) / 32;
    pointAt(1 * 32 + 16, 1 * 32 + 16);
    FakeRight = 1;
    e.OnIdle();  // the press, seen inside the view
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 1 * 32 + 16, 1 * 32 + 16);
    ASSERT_EQ(1, s.m_bPicking);
    pointAt(e.m_nViewW + 50, 2 * 32 + 16);
    // Each idle step with the button held and the pointer past the edge scrolls by one column, so
    // three steps make 3, and the scroll bar has to follow.
    for (int i = 0; i < 3; i++) e.OnIdle();
    EXPECT_EQ(3, e.m_nScrollX);
    EXPECT_EQ(3, e.m_cgHScroll.m_Ctrl.GetPos());
    EXPECT_EQ(1, s.m_bPicking);
    FakeRight = 0;
    // No WM_RBUTTONUP is sent: with the pointer outside, the idle step itself notices the release
    // and completes the pick. It must not scroll once more in doing so, as that would widen the
    // brush.
    e.OnIdle();
    EXPECT_EQ(0, s.m_bPicking);
    EXPECT_EQ(3, e.m_nScrollX);
    // The pick runs from map column 1 to the last visible column after scrolling, 3 + lastColumn,
    // with the pointer outside counting as that column. With lastColumn 15 these are columns 1 to
    // 18, so 18 wide. The rows are 1 and 2.
    const int width = 3 + lastColumn - 1 + 1;
    ASSERT_EQ(width, s.m_nBrushW);
    ASSERT_EQ(2, s.m_nBrushH);
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < width; j++) EXPECT_EQ(CellAt(1 + j, 1 + i), s.m_Brush[i][j]) << i << "," << j;

    // A press first seen outside the view abandons the pick: the brush stays.
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 1 * 32 + 16, 1 * 32 + 16);
    ASSERT_EQ(1, s.m_bPicking);
    // The pointer is still past the right edge from before, so this is where the idle step first
    // meets the press, although the message itself named a cell of the view.
    FakeRight = 1;
    e.OnIdle();
    EXPECT_EQ(0, s.m_bPicking);
    FakeRight = 0;
    // Lets the idle step see the button up again. The release must not finish the abandoned pick:
    // brush and scroll position stay as they were.
    e.OnIdle();
    EXPECT_EQ(width, s.m_nBrushW);
    EXPECT_EQ(2, s.m_nBrushH);
    EXPECT_EQ(3, e.m_nScrollX);
}

// The size the editor stores when it closes is the one it opens with next time, however
// often it is opened: its menu bar takes nothing from its view.
TEST_F(WorldMapEditorTest, TheEditorKeepsItsSizeFromOneOpeningToTheNext)
{
    cEdWndPos& pos = EditConfig.m_WndPos[kWndPosWorldMap];
    pos.Set(40, 40, 500, 300);
    // Several rounds, because a small loss at each opening, such as the height of the menu bar,
    // would add up from one to the next.
    for (int opening = 0; opening < 3; opening++) {
        SCOPED_TRACE(opening);
        OpenEditor();
        // The stored size is that of the view, not of the whole window with its frame, menu and
        // scroll bars.
        EXPECT_EQ(500, Editor().m_nViewW);
        EXPECT_EQ(300, Editor().m_nViewH);
        SendMessageA(Editor().m_hWnd, WM_CLOSE, 0, 0);
        EXPECT_EQ(500, pos.m_nWidth);
        EXPECT_EQ(300, pos.m_nHeight);
    }
}

// The editor and its palettes write the configuration (their placements) as each goes; a file
// that cannot be written is named in the main log with the system's reason, in no box: the exit
// writes it again and tells the user then.
TEST_F(WorldMapEditorTest, AConfigurationThatCannotBeWrittenAsTheWindowsGoIsLogged)
{
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    const char* const config = "e_data\\EditConfig.dat";
    // The file is written once so that it exists and can be made read-only. Opening it for writing
    // then fails with access denied, the reason looked for in the log.
    ASSERT_EQ(1, EditConfig.SaveFile(config));
    ASSERT_TRUE(SetFileAttributesA(config, FILE_ATTRIBUTE_READONLY));
    OpenEditor();
    Command(IDM_WM_LAYER_EVENT);  // the chip palette goes
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", config, ERROR_ACCESS_DENIED)) << LogText("Report_Editor.txt");
    // A fresh log, so that the second check can only be met by what closing the editor writes.
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    // Showing the event layer has raised the flag; left at 1, closing would ask the save question
    // and break the check for no boxes below.
    WorldMapModified = 0;
    SendMessageA(Editor().m_hWnd, WM_CLOSE, 0, 0);  // the editor with its event palette
    Pump();
    // Made writable again before the checks, so that the read-only file does not get in the way of
    // whatever writes or deletes it next.
    SetFileAttributesA(config, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(nullptr, Editor().m_hWnd);
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", config, ERROR_ACCESS_DENIED)) << LogText("Report_Editor.txt");
    EXPECT_TRUE(m_Prompts.Seen().empty());
}
