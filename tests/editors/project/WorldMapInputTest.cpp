// The world map editor under real input: Space typed through the display's queue switches
// the layer once per press, whatever accelerator table 105 makes of the key, and the editor's
// keys work from its palettes. Typed keys go to whichever window is in front: these run alone.
#include <windows.h>

#include <functional>

#include "data/EditConfig.h"
#include "data/WorldMap.h"
#include "editors/project/DlgWorldChipPalette.h"
#include "editors/project/DlgWorldEventPalette.h"
#include "editors/project/WorldMapEditState.h"
#include "resources/WorldMapIds.h"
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

namespace {
// Ctrl and a key typed, then a wait until the key has acted or a while has passed.
struct cCtrlKey {
    WORD key;
    std::function<bool()> acted;
    volatile LONG done = 0;
};

DWORD WINAPI TypeCtrlKey(void* argument)
{
    cCtrlKey& t = *(cCtrlKey*)argument;
    SendKey(VK_CONTROL, 0);
    TapKey(t.key);
    SendKey(VK_CONTROL, KEYEVENTF_KEYUP);
    WaitUntil(t.acted, 5000);
    InterlockedExchange(&t.done, 1);
    return 0;
}

DWORD WINAPI TypeSpace(void* argument)
{
    cCtrlKey& t = *(cCtrlKey*)argument;
    TapKey(VK_SPACE);
    WaitUntil(t.acted, 5000);
    InterlockedExchange(&t.done, 1);
    return 0;
}

// The palette of the current layer, made the active window.
HWND ActivatePalette()
{
    HWND palette = WorldMapEditState.m_nLayer == 0 ? WorldChipPalette->m_hWnd : WorldEventPalette->m_hWnd;
    SetForegroundWindow(palette);
    SetActiveWindow(palette);
    return palette;
}
}  // namespace

// The editor's keys work from its palettes as from the editor: Ctrl+S saves the map and Ctrl+Z
// undoes, typed while the chip palette or the event palette is the active window. The other
// keys of the editor's table stay the palette's own: Space presses the check box it is on.
TEST_F(RealInputWorldMapEditorTest, TheEditorsKeysReachItFromItsPalettes)
{
    const char* const path = "data\\WorldMap.dat";
    OpenEditor();
    auto type = [&](LPTHREAD_START_ROUTINE typist, cCtrlKey& key) {
        ASSERT_TRUE(PumpWhileTyping(typist, &key, &key.done, 20000, [&] { Pump(); }));
        Pump();
    };

    // Undo from the chip palette: a chip painted, then taken back.
    ASSERT_NE(nullptr, WorldChipPalette);
    const int32_t before = CellAt(1, 1);
    PickChip(before == 2 ? 3 : 2);
    ClickCell(1, 1);
    ASSERT_NE(before, CellAt(1, 1));
    HWND palette = ActivatePalette();
    ASSERT_EQ(palette, GetActiveWindow());
    cCtrlKey undo{'Z', [&] { return CellAt(1, 1) == before; }};
    type(TypeCtrlKey, undo);
    EXPECT_EQ(before, CellAt(1, 1)) << "Ctrl+Z from the chip palette";

    for (int layer = 0; layer < 2; layer++) {
        SCOPED_TRACE(layer ? "the event palette" : "the chip palette");
        Command(layer ? IDM_WM_LAYER_EVENT : IDM_WM_LAYER_CHIP);
        Pump();
        DeleteFileA(path);
        WorldMapModified = 1;
        palette = ActivatePalette();
        ASSERT_EQ(palette, GetActiveWindow());
        cCtrlKey save{'S', [&] { return FileExists(path); }};
        type(TypeCtrlKey, save);
        EXPECT_TRUE(FileExists(path));
        EXPECT_EQ(0, WorldMapModified);
    }

    HWND box = GetDlgItem(WorldEventPalette->m_hWnd, IDC_WEP_EDIT_PLACED);
    SetFocus(box);
    const int placed = EditConfig.m_bEventEditPlaced;
    cCtrlKey space{VK_SPACE, [&] { return EditConfig.m_bEventEditPlaced != placed; }};
    type(TypeSpace, space);
    EXPECT_NE(placed, EditConfig.m_bEventEditPlaced);
    EXPECT_EQ(1, WorldMapEditState.m_nLayer);
    EXPECT_TRUE(m_Prompts.Seen().empty());
}
