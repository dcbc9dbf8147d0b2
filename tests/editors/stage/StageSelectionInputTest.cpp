// The selection keys under real input: the right button held over the map view and D, Q or R
// typed through the display's queue, as a user does it. Each key acts once, whatever the
// keyboard hook copies. Typed keys and the pointer go to whichever window is in front: these
// run alone.
#include <windows.h>

#include "tests/editors/stage/StageToolsFixture.h"
#include "tests/support/RealInput.h"

namespace {
// The right button pressed on one cell, dragged to another, a key typed, the button released;
// each step once the window has seen the one before, or after a while.
struct cSelectionTyping {
    POINT from, to;  // screen points of the two cells
    WORD key;
    volatile LONG done = 0;
};

DWORD WINAPI SelectAndType(void* argument)
{
    cSelectionTyping& t = *(cSelectionTyping*)argument;
    MovePointer(t.from);
    Sleep(100);
    SendButton(MOUSEEVENTF_RIGHTDOWN);
    WaitUntil([] { return StageEditState.m_nMode == 5; }, 3000);
    MovePointer(t.to);
    WaitUntil([] { return StageEditState.m_nBrushW == 2 && StageEditState.m_nBrushH == 2; }, 3000);
    TapKey(t.key);
    // Time for the key's own message and every copy of it to arrive.
    Sleep(500);
    SendButton(MOUSEEVENTF_RIGHTUP);
    WaitUntil([] { return StageEditState.m_nMode != 5; }, 3000);
    Sleep(200);
    InterlockedExchange(&t.done, 1);
    return 0;
}

// Numbers the charas of a 4 x 4 area from (0, 0): 200 + 10 y + x, all facing left.
void NumberCharas()
{
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, y)].m_sGraphic = (int16_t)(200 + 10 * y + x);
}

int FacesRight(int x, int y)
{
    return Stage.m_vCharaLayer.Get((size_t)Stage.CellIndex(x, y)).m_bFaceRight;
}

class RealInputStageSelectionTest : public StageToolsTest {
protected:
    POINT CellOnScreen(int x, int y)
    {
        POINT pt = {x * 32 + 16 + Wnd().m_nViewX, y * 32 + 16 + Wnd().m_nViewY};
        ClientToScreen(Wnd().m_hWnd, &pt);
        return pt;
    }
};

struct cKeyCase {
    const char* name;
    WORD key;
    int chara11;     // the chara of cell (1, 1) afterwards
    int faceRight;   // its facing
    int brush0;      // brush entry 0 after the release
};

const cKeyCase KeyCases[] = {
    {"R turns the charas round once", 'R', 211, 1, 200},
    {"Q empties the cells once", 'Q', 0, 0, 0},
    {"D cuts the cells", 'D', 0, 0, 200},
};
}  // namespace

TEST_F(RealInputStageSelectionTest, EachSelectionKeyActsOnceWhileTheRightButtonIsHeld)
{
    for (const cKeyCase& c : KeyCases) {
        SCOPED_TRACE(c.name);
        Stage.Reset();
        Stage.SetSize(40, 30, 0, 0);
        NumberCharas();
        StageEditState.Reset();
        StageEditState.m_bStageOpen = 1;
        Open();
        StageEditState.SetLayer(1);
        StageEditState.m_bStageModified = 0;
        SetWindowPos(Wnd().m_hWnd, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
        SetForegroundWindow(Wnd().m_hWnd);
        SetFocus(Wnd().m_hWnd);
        Pump();
        cSelectionTyping typing;
        typing.from = CellOnScreen(0, 0);
        typing.to = CellOnScreen(1, 1);
        typing.key = c.key;
        ASSERT_TRUE(PumpWhileTyping(SelectAndType, &typing, &typing.done, 15000, [&] { Pump(); }));
        Pump();
        // One key, one undo step.
        EXPECT_EQ(1, StageEditState.m_nUndoCount);
        EXPECT_EQ(1, StageEditState.m_bStageModified);
        EXPECT_EQ(c.chara11, CharaAt(1, 1));
        EXPECT_EQ(c.faceRight, FacesRight(1, 1));
        EXPECT_EQ(c.faceRight, FacesRight(0, 0));
        EXPECT_EQ(0, StageEditState.m_nMode);
        EXPECT_EQ(c.brush0, StageEditState.m_vBrushChara.Size() ? StageEditState.m_vBrushChara[0].m_sGraphic : -1);
        // Outside the selection nothing changed.
        EXPECT_EQ(222, CharaAt(2, 2));
        CloseWindow();
    }
}
