// The graphic chip picker: cell indexes down the columns, clicks outside the sheet ignored,
// closing leaves the caller's value, the sheet chosen by a record's graphic source, and the
// picker as the graphic change page reaches it through the installed hook.
#include <gtest/gtest.h>
#include <windows.h>

#include "data/CommandKinds.h"
#include "data/Database.h"
#include "data/GraphicSlots.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DlgGraphic.h"
#include "editors/flow/CmdPages.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/DataEditIds.h"
#include "tests/editors/data/DataEditorFixture.h"
#include "ui/CtrlPicture.h"
#include "ui/WndRegistry.h"

namespace {
// Checks the graphic chip picker from its point-to-cell arithmetic up to the command pages that
// open it. SetUp gives every sheet a plain bitmap in the global GraphicSlots, so the tests need no
// image files. The modal tests queue their steps on a cDialogScript first, because the call that
// opens the picker returns only after it closes. A click on a cell writes its index to the
// caller's value and ends the picker with 1; closing it gives 0 and leaves the value alone. The
// last two tests follow that index through a page's edit box into the command.
HWND Picker()
{
    return GraphicDlg ? GraphicDlg->m_hWnd : nullptr;
}

void Click(HWND picker, int x, int y)
{
    // MAKELPARAM keeps 16 bits of each coordinate, so x = -3 travels as 0xFFFD and is negative
    // again only when read as a signed 16-bit value. The message is sent, so the picker has
    // handled it when this returns.
    SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

class GraphicChipTest : public DataEditorTest {
protected:
    void SetUp() override
    {
        DataEditorTest::SetUp();
        for (int sheet = 0; sheet < kPickerSheetCount; sheet++) {
            cDib& dib = GraphicSlots[kSlotPickerBlock + sheet];
            dib.Create(kPickerWidth, kPickerHeight, 32, 0);
            // The red part tells the sheets apart: sheet 0 is RGB(0, 200, 10), sheet 2 is RGB(80,
            // 200, 10). The drawing test relies on the colour of sheet 0.
            dib.Fill(RGB(40 * sheet, 200, 10));
        }
    }
    void TearDown() override
    {
        // The slots are global and outlive the fixture, so the bitmaps are released here.
        for (int sheet = 0; sheet < kPickerSheetCount; sheet++)
            GraphicSlots[kSlotPickerBlock + sheet].Release();
        DataEditorTest::TearDown();
    }
};
}  // namespace

TEST_F(GraphicChipTest, CellsCountDownTheColumns)
{
    EXPECT_EQ(0, ChipAtPoint(0, 0));
    // Cells are 32 pixels square, 15 to a column: 40 / 32 = 1 and 70 / 32 = 2, so 1 * 15 + 2 = 17.
    // The last cell is 7 * 15 + 14 = 119.
    EXPECT_EQ(17, ChipAtPoint(40, 70));
    EXPECT_EQ(14, ChipAtPoint(31, 479));
    EXPECT_EQ(15, ChipAtPoint(32, 0));
    EXPECT_EQ(119, ChipAtPoint(255, 479));
    EXPECT_EQ(-1, ChipAtPoint(256, 0));
    EXPECT_EQ(-1, ChipAtPoint(0, 480));
    // Integer division takes -1 / 32 to 0, so without a range check this point would count as cell
    // 0.
    EXPECT_EQ(-1, ChipAtPoint(-1, 10));
    EXPECT_EQ(-1, ChipAtPoint(10, -1));
}

TEST_F(GraphicChipTest, AClickOnTheSheetPicksItsCellAndAClickBesideItNothing)
{
    struct cCase {
        const char* name;
        int source;
        int sheet;   // the sheet the picker shows
        int x, y;    // a click beside the sheet first, then (40, 70)
        int close;   // closed instead of the second click: 1 the close box, 2 Escape
        int result;
        int value;
    };
    // Sources 0 to 3 each have their own sheet and 9 falls back to the blocks. Source 4 opens no
    // picker and has its own test below.
    const cCase cases[] = {
        {"blocks", 0, ChipSheetBlock, 256, 10, 0, 1, 17},
        {"charas", 1, ChipSheetChara, -3, 40, 0, 1, 17},
        {"items", 2, ChipSheetItem, 30, 480, 0, 1, 17},
        {"shots", 3, ChipSheetShot, 300, 600, 0, 1, 17},
        {"other sources take the blocks", 9, ChipSheetBlock, 256, 479, 0, 1, 17},
        {"closed", 1, ChipSheetChara, 256, 10, 1, 0, -5},
        {"Escape, as the close box", 1, ChipSheetChara, 256, 10, 2, 0, -5},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // -5 is neither a cell nor the -1 of a point outside, so any unwanted write shows.
        int value = -5;
        int result = -1;
        {
            cDialogScript script;
            script.Add(Picker, [&](HWND picker) {
                EXPECT_EQ("グラフィック", WindowText(picker));
                EXPECT_EQ(c.sheet, GraphicDlg->m_nSheet);
                RECT client;
                GetClientRect(picker, &client);
                EXPECT_EQ(kPickerWidth, client.right);
                EXPECT_EQ(kPickerHeight, client.bottom);
                Click(picker, c.x, c.y);
                // A click beside the sheet must neither write the value nor close the picker.
                EXPECT_EQ(-5, value);
                EXPECT_TRUE(IsWindowVisible(picker));
                if (c.close == 1)
                    PostMessageA(picker, WM_CLOSE, 0, 0);
                else if (c.close == 2)
                    PressKey(picker, IDC_CHIP_CANVAS, VK_ESCAPE);
                else
                    Click(picker, 40, 70);
            });
            result = SelectGraphicChipBySource(&value, c.source, &m_Owner, nullptr);
        }
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.value, value);
    }
}

TEST_F(GraphicChipTest, TheDedicatedBitmapsHaveNoPicker)
{
    int value = 3;
    // No script is queued, because the call has to return at once without a modal loop.
    EXPECT_EQ(0, SelectGraphicChipBySource(&value, 4, &m_Owner, nullptr));
    EXPECT_EQ(3, value);
    EXPECT_EQ(nullptr, GraphicDlg);
}

TEST_F(GraphicChipTest, TheSheetIsDrawnWithAFrameAroundTheCellUnderTheMouse)
{
    int value = 0;
    cDialogScript script;
    script.Add(Picker, [&](HWND picker) {
        // The mouse position is set directly and the drawing called by hand, so the result does
        // not depend on where the real cursor is.
        GraphicDlg->m_Mouse.x = 40;
        GraphicDlg->m_Mouse.y = 70;
        GraphicDlg->OnDraw();
        EXPECT_EQ(17, GraphicDlg->m_nCurIndex);
        const cDib& canvas = GraphicDlg->m_cgCanvas.m_Ctrl.m_Canvas;
        auto pixel = [&](int x, int y) {
            // Each pixel takes four bytes, stored blue, green, red, so p[2] is the red part.
            const uint8_t* p = canvas.m_pBits + (size_t)y * canvas.GetPitch() + (size_t)x * 4;
            return RGB(p[2], p[1], p[0]);
        };
        EXPECT_EQ(RGB(0, 200, 10), pixel(100, 300));  // the block sheet
        // Cell 17 is column 1, row 2, covering x 32 to 63 and y 64 to 95, so (32, 80) lies on its
        // left edge. The point (100, 300) above is in column 3, well away from the frame.
        EXPECT_EQ(RGB(255, 255, 255), pixel(32, 80));  // the frame of cell 17
        PostMessageA(picker, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(0, SelectGraphicChip(&value, ChipSheetBlock, &m_Owner, nullptr));
}

// The shot page's "一覧" opens the picker over the shot sheet, as the data editors install it;
// the clicked cell becomes the graphic number.
TEST_F(GraphicChipTest, TheShotPagePicksItsGraphicOnTheShotSheet)
{
    InstallDataEditorHooks();
    cEdCommand cmd;
    cmd.m_cKind = kCmdShot;
    CreateShared(cmd.m_pShot);
    cmd.m_pShot.Get()->m_sGraphic = 5;
    auto shotPage = [] {
        return CmdPageDlg && CmdPageDlg->m_bInit && CmdPageDlg->m_nTemplateId == IDD_CMD_SHOT
                   ? CmdPageDlg->m_hWnd
                   : nullptr;
    };
    cDialogScript script;
    script.Add(shotPage, [](HWND page) { PostClick(page, IDC_SHOT_GRAPHIC_LIST); });
    script.Add(Picker, [](HWND picker) {
        EXPECT_EQ(ChipSheetShot, GraphicDlg->m_nSheet);
        Click(picker, 40, 70);
    });
    // The page stays initialized beneath the picker, so the step waits for GraphicDlg to be null
    // before it reads the number.
    script.Add([&] { return !GraphicDlg ? shotPage() : nullptr; }, [](HWND page) {
        EXPECT_EQ("17", ItemText(page, IDC_SHOT_GRAPHIC));
        PostClick(page, IDC_OK);
    });
    cCmdEditContext context = {&cmd, 0};
    EXPECT_EQ(1, RunCmdPage(kCmdSetChara, kCmdShot, &m_Owner, context, &WndRegistry, nullptr,
                            nullptr));
    EXPECT_EQ(17, cmd.m_pShot.Get()->m_sGraphic);
}

// The hook the executable installs takes "一覧" of the graphic change page to the picker of
// the sheet the page shows; the clicked cell lands in the page's cell edit.
TEST_F(GraphicChipTest, GraphicChangePageOpensThePickerOfItsSheet)
{
    Database.SetDefaults();
    InstallDataEditorHooks();
    cEdCommand cmd;
    cmd.m_cKind = kCmdGraphic;
    // The first parameter selects the sheet, here 2 for the items, and the second is the cell,
    // which goes from 1 to 17.
    cmd.m_vParam = {2, 1, 0};
    auto page = [] {
        // Leaving out the time while the picker is open lets the same finder serve the steps
        // before and after it.
        return CmdPageDlg && CmdPageDlg->m_bInit && !GraphicDlg ? CmdPageDlg->m_hWnd : nullptr;
    };
    cDialogScript script;
    script.Add(page, [](HWND hwnd) {
        // Posted, not sent: the handler runs the picker modally, and a sent message would hold
        // this step until the picker closed, while the step that clicks in it is still waiting.
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_GRAPHIC_LIST, BN_CLICKED),
                     (LPARAM)GetDlgItem(hwnd, IDC_GRAPHIC_LIST));
    });
    script.Add(Picker, [](HWND picker) {
        EXPECT_EQ(ChipSheetItem, GraphicDlg->m_nSheet);
        Click(picker, 40, 70);
    });
    script.Add(page, [](HWND hwnd) {
        char text[16] = {};
        GetDlgItemTextA(hwnd, IDC_GRAPHIC_CELL, text, sizeof(text));
        EXPECT_STREQ("17", text);
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
    });
    cCmdEditContext context = {&cmd, 0};
    EXPECT_EQ(1, RunCmdPage(kCmdSetChara, kCmdGraphic, &m_Owner, context, &WndRegistry, nullptr,
                            nullptr));
    EXPECT_EQ(17, cmd.m_vParam[1]);
}
