// What a data window opened from a palette window of the stage editor leaves on the stage:
// no modified flag when it closes without a change, and a map that shows an applied change
// at once.
#include <gtest/gtest.h>
#include <windows.h>

#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "data/GraphicSlots.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndPalette.h"
#include "resources/DataEditIds.h"
#include "resources/StageEditIds.h"
#include "tests/editors/data/DataWindowFixture.h"
#include "ui/WndRegistry.h"

namespace {
// A right click on entry `index` of a palette window, as the mouse gives it.
void RightClickEntry(cWndPalette& palette, int index)
{
    const int x = (index % 8) * 32 + 16, y = palette.m_nViewY + (index / 8) * 32 + 16;
    SendMessageA(palette.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    SendMessageA(palette.m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
}

// The colour of block cell n of the test sheet.
COLORREF BlockColour(int n)
{
    return RGB(20 * n, 255 - 20 * n, 100);
}
}  // namespace

// Right click, Esc, Ctrl+O: the open asks no save question, whichever palette the entry is in.
TEST_F(DataWindowTest, ADataWindowClosedWithEscLeavesTheStageAndThePaletteUnmodified)
{
    m_lpStage->PostCreate();
    Pump();
    for (int side : {1, 0}) {
        SCOPED_TRACE(side ? "stage palette" : "common palette");
        StageEditState.m_bStageModified = StageEditState.m_bCommonModified = 0;
        cWndPalette* palette = m_lpStage->PaletteWindow(side, 0);
        ASSERT_NE(nullptr, palette);
        RightClickEntry(*palette, 2);
        Pump();
        ASSERT_NE(nullptr, Sheet());
        ASSERT_NE(nullptr, SheetWnd());
        // Esc in the page, through the registry's dialog navigation as the main loop does.
        // A key goes to the window with the focus: the page's control when the page has it
        // (a key addressed to the page then is the hook's copy, which the dialog passes over).
        HWND focus = GetFocus();
        PostMessageA(focus && IsChild(Page(), focus) ? focus : Page(), WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_TRUE(PumpUntil([] { return WndRegistry.m_lSheet.empty(); }));
        EXPECT_EQ(0, StageEditState.m_bStageModified);
        EXPECT_EQ(0, StageEditState.m_bCommonModified);
        m_Prompts.AnswerFile("", false);  // the open dialog, cancelled
        SendMessageA(m_lpStage->m_hWnd, WM_COMMAND, IDM_ACC_OPEN_STAGE, 0);
        for (const cSeenPrompt& p : m_Prompts.Seen()) EXPECT_NE("保存確認", p.caption) << p.text;
    }
}

// The edit tool's click opens the data window of the placed block: closed with Esc, or with
// OK and nothing changed, it leaves the stage unmodified and the history as it was, so
// closing asks nothing; an applied change marks it.
TEST_F(DataWindowTest, AnEditToolClickMarksTheStageOnlyWhenItsWindowApplies)
{
    StageEditState.SetTool(4);
    const LPARAM at = MAKELPARAM(m_lpStage->m_nViewX + kCellX * 32 + 16, m_lpStage->m_nViewY + kCellY * 32 + 16);
    for (int unchangedOk : {0, 1}) {
        SCOPED_TRACE(unchangedOk ? "OK without a change" : "Esc");
        StageEditState.m_bStageModified = 0;
        const int steps = StageEditState.m_nUndoCount;
        SendMessageA(m_lpStage->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(m_lpStage->m_hWnd, WM_LBUTTONUP, 0, at);
        Pump();
        ASSERT_NE(nullptr, Sheet());
        if (unchangedOk) {
            PropSheet_PressButton(SheetWnd(), PSBTN_OK);
        } else {
            HWND focus = GetFocus();
            PostMessageA(focus && IsChild(Page(), focus) ? focus : Page(), WM_KEYDOWN, VK_ESCAPE, 0);
        }
        EXPECT_TRUE(PumpUntil([] { return WndRegistry.m_lSheet.empty(); }));
        EXPECT_EQ(7, PlacedBlock().m_sGraphic);
        EXPECT_EQ(0, StageEditState.m_bStageModified);
        EXPECT_EQ(steps, StageEditState.m_nUndoCount);
    }
    for (int apply : {0, 1}) {
        SCOPED_TRACE(apply ? "applied" : "Esc");
        StageEditState.m_bStageModified = StageEditState.m_bCommonModified = 0;
        SendMessageA(m_lpStage->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(m_lpStage->m_hWnd, WM_LBUTTONUP, 0, at);
        Pump();
        ASSERT_NE(nullptr, Sheet());
        ASSERT_NE(nullptr, Page());
        EXPECT_EQ(0, StageEditState.m_bStageModified);
        if (apply) {
            TypeText(Page(), IDC_DATA_GRAPHIC, "9");
            Apply();
            EXPECT_EQ(9, PlacedBlock().m_sGraphic);
            CancelAndWait();
        } else {
            HWND focus = GetFocus();
            PostMessageA(focus && IsChild(Page(), focus) ? focus : Page(), WM_KEYDOWN, VK_ESCAPE, 0);
            EXPECT_TRUE(PumpUntil([] { return WndRegistry.m_lSheet.empty(); }));
            EXPECT_EQ(7, PlacedBlock().m_sGraphic);
        }
        EXPECT_EQ(apply, StageEditState.m_bStageModified);
        EXPECT_EQ(0, StageEditState.m_bCommonModified);
        const size_t seen = m_Prompts.Seen().size();
        if (apply) m_Prompts.AnswerMessage(IDCANCEL);
        EXPECT_EQ(!apply, m_lpStage->ConfirmSave());
        EXPECT_EQ(seen + apply, m_Prompts.Seen().size());
    }
}

// A placed block drawn from a stage palette entry shows the entry's new graphic as soon as
// the change is applied, before any other message reaches the stage editor.
TEST_F(DataWindowTest, AnAppliedGraphicRedrawsTheCellsDrawnFromTheEntry)
{
    cDib& sheet = GraphicSlots[kSlotBlock];
    sheet.Release();
    sheet.Create(256, 480, 32, 0);
    for (int n = 1; n < 15; n++) PaintRect(sheet, 0, n * 32, 32, 32, BlockColour(n));
    cEdBlock& placed = PlacedBlock();
    placed = Stage.m_vBlock[2];
    placed.m_cInheritKind = kPaletteStage;
    placed.m_sInheritIndex = 2;
    placed.m_bbInherit.assign((size_t)cEdBlock::kInheritGroups, 1);
    m_lpStage->OnDraw();
    const int x = kCellX * 32 + 16, y = kCellY * 32 + 16;
    ASSERT_EQ(BlockColour(2), PixelOf(m_lpStage->m_cgCanvas, x, y));

    ASSERT_TRUE(OpenBlock(kEditStagePalette, 2));
    TypeText(Page(), IDC_DATA_GRAPHIC, "9");
    Apply();
    EXPECT_EQ(9, PlacedBlock().m_sGraphic);
    EXPECT_EQ(BlockColour(9), PixelOf(m_lpStage->m_cgCanvas, x, y));
    CancelAndWait();
}
