// The world map editor under real input: Space typed through the display's queue switches
// the layer once per press, whatever accelerator table 105 makes of the key. Typed keys go to
// whichever window is in front: these run alone.
#include <windows.h>

#include "editors/project/WorldMapEditState.h"
#include "tests/editors/project/WorldMapFixture.h"
#include "tests/support/RealInput.h"

namespace {
struct cSpaces {
    int layers[3] = {-1, -1, -1};
    volatile LONG done = 0;
};

// Space three times, each once the layer has changed or a while has passed.
DWORD WINAPI TypeSpaces(void* argument)
{
    cSpaces& t = *(cSpaces*)argument;
    for (int i = 0; i < 3; i++) {
        const int layer = WorldMapEditState.m_nLayer;
        TapKey(VK_SPACE);
        WaitUntil([&] { return WorldMapEditState.m_nLayer != layer; }, 2000);
        // Time for a second switch, should the key act twice.
        Sleep(400);
        t.layers[i] = WorldMapEditState.m_nLayer;
    }
    InterlockedExchange(&t.done, 1);
    return 0;
}

using RealInputWorldMapEditorTest = WorldMapEditorTest;
}  // namespace

TEST_F(RealInputWorldMapEditorTest, EverySpaceSwitchesTheLayerOnce)
{
    OpenEditor();
    ASSERT_EQ(0, WorldMapEditState.m_nLayer);
    SetForegroundWindow(Editor().m_hWnd);
    SetFocus(Editor().m_hWnd);
    Pump();
    cSpaces spaces;
    ASSERT_TRUE(PumpWhileTyping(TypeSpaces, &spaces, &spaces.done, 20000, [&] { Pump(); }));
    EXPECT_EQ(1, spaces.layers[0]);
    EXPECT_EQ(0, spaces.layers[1]);
    EXPECT_EQ(1, spaces.layers[2]);
    EXPECT_EQ(Editor().m_hWnd, GetForegroundWindow());
}
