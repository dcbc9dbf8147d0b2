// The drawing tool and selection fixture.
#include "tests/editors/stage/StageToolsFixture.h"

#include "data/EdStage.h"
#include "tests/editors/stage/StageWindowOwner.h"

namespace {
uint64_t Plenty()
{
    // The cast comes before the shift, as a 32-bit int can't hold 2 to the power of 40.
    return (uint64_t)1 << 40;
}

// Reads the static at each call, so a test can change Shift between two mouse messages.
int HeldShift()
{
    return StageToolsTest::Shift;
}

// Numbers entries row by row: 3 x 2 from 1 gives 1, 2, 3 and then 4, 5, 6. The three layers'
// brushes share one width and height, so the last brush made sets the size for all.
template <class T>
void NumberBrush(cVec<T>& brush, int w, int h, int first)
{
    brush.Reset(w * h);
    for (int i = 0; i < w * h; i++) brush[(size_t)i].m_sGraphic = (int16_t)(first + i);
    StageEditState.m_nBrushW = w;
    StageEditState.m_nBrushH = h;
}
}  // namespace

int StageToolsTest::Shift = 0;

void StageToolsTest::SetUp()
{
    StageWindowTest::SetUp();
    // A static outlives the test object, so a Shift held by one test must be dropped here.
    Shift = 0;
    SetShiftKeyReader(HeldShift);
    SetFreeMemoryProbe(Plenty);
    Stage.m_nUndoCount = 5;
}

void StageToolsTest::TearDown()
{
    SetShiftKeyReader(nullptr);
    SetFreeMemoryProbe(nullptr);
    StageWindowTest::TearDown();
}

void StageToolsTest::Open()
{
    OpenWindow();
    // Comes after OpenWindow because it is called on the window; a test that wants another undo
    // count sets it before Open.
    Wnd().ReallocUndo();
}

void StageToolsTest::OpenNewStage(int width, int height)
{
    Stage.Reset();
    Stage.SetSize(width, height, 0, 0);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    Open();
}

void StageToolsTest::Mouse(UINT msg, int x, int y, WPARAM flags)
{
    // Cell 511 with the view scrolled to 500 gives 11 * 32 + 16 = 368, plus the view's offset. The
    // scroll is read anew for each message, so a test may scroll in mid-drag.
    const int px = (x - Wnd().m_nScrollX) * 32 + 16 + Wnd().m_nViewX;
    const int py = (y - Wnd().m_nScrollY) * 32 + 16 + Wnd().m_nViewY;
    // SendMessageA returns once the message is handled, so results can be checked straight away.
    SendMessageA(Wnd().m_hWnd, msg, flags, MAKELPARAM(px, py));
}

void StageToolsTest::Key(WPARAM key)
{
    SendMessageA(Wnd().m_hWnd, WM_KEYDOWN, key, 0);
}

void StageToolsTest::LeftDrag(int x0, int y0, int x1, int y1)
{
    Mouse(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON);
    // The halves are whole cells: from 2 to 6 the pen also stamps 4, but not 3 or 5.
    Mouse(WM_MOUSEMOVE, (x0 + x1) / 2, (y0 + y1) / 2, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, x1, y1, 0);
}

void StageToolsTest::RightDrag(int x0, int y0, int x1, int y1)
{
    Mouse(WM_RBUTTONDOWN, x0, y0, MK_RBUTTON);
    Mouse(WM_MOUSEMOVE, x1, y1, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, x1, y1, 0);
}

void StageToolsTest::SelectAndKey(int x0, int y0, int x1, int y1, WPARAM key)
{
    Mouse(WM_RBUTTONDOWN, x0, y0, MK_RBUTTON);
    Mouse(WM_MOUSEMOVE, x1, y1, MK_RBUTTON);
    // Must come before the release, while the selection is still being dragged.
    Key(key);
    Mouse(WM_RBUTTONUP, x1, y1, 0);
}

void StageToolsTest::BlockBrush(int w, int h, int first)
{
    NumberBrush(StageEditState.m_vBrushBlock, w, h, first);
}

void StageToolsTest::CharaBrush(int w, int h, int first, int operation)
{
    NumberBrush(StageEditState.m_vBrushChara, w, h, first);
    for (cEdChara& c : StageEditState.m_vBrushChara) c.m_cOperation = (int8_t)operation;
}

void StageToolsTest::ItemBrush(int w, int h, int first)
{
    NumberBrush(StageEditState.m_vBrushItem, w, h, first);
}

void StageToolsTest::PlaceChara(int x, int y, int graphic, int operation)
{
    // Writes straight into the layer, past the window's tools, so no undo step is taken.
    cEdChara& c = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, y)];
    c.m_sGraphic = (int16_t)graphic;
    c.m_cOperation = (int8_t)operation;
}

int StageToolsTest::BlockAt(int x, int y)
{
    return Stage.m_vBlockLayer.Get((size_t)Stage.CellIndex(x, y)).m_sGraphic;
}

int StageToolsTest::CharaAt(int x, int y)
{
    return Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(x, y)).m_sGraphic;
}

int StageToolsTest::ItemAt(int x, int y)
{
    return Stage.m_vItemLayer.Get((size_t)Stage.CellIndex(x, y)).m_sGraphic;
}

int StageToolsTest::PresentBlocks()
{
    int n = 0;
    // The const view picks the read-only iteration, so counting doesn't go through the layer's
    // writable access.
    for (const cEdBlock& b : static_cast<const cStageLayer<cEdBlock>&>(Stage.m_vBlockLayer)) n += b.m_sGraphic != 0;
    return n;
}

int StageToolsTest::PresentCharas()
{
    int n = 0;
    for (const cEdChara& c : static_cast<const cStageLayer<cEdChara>&>(Stage.m_vCharaLayer)) n += c.m_sGraphic != 0;
    return n;
}

void StageToolsTest::CloseWindow()
{
    DeleteStageWindow();
    // Clears the global pointer so that it doesn't outlast the deleted window.
    StageWindow = nullptr;
}
