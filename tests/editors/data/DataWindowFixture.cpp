// The data window fixture.
#include "tests/editors/data/DataWindowFixture.h"

#include <commctrl.h>
#include <prsht.h>

#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/GraphicSlots.h"
#include "data/PrjOption.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/stage/StageEditState.h"
#include "resources/DataEditIds.h"
#include "resources/StageEditIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

namespace {
// Builds a small stage whose blocks can be told apart by where they live, opens data windows on
// them through the stage window or the opener, and drives the message loop by hand. SetUp fills
// the stores before it creates those two windows, and TearDown closes the data windows before it
// deletes them. Opening, Apply and Cancel lead to posted messages, so their helpers pump before
// they return.
uint64_t Plenty()
{
    return (uint64_t)1 << 40;
}
}  // namespace

cDlgOpener::cDlgOpener() : cDlg(IDD_COND_KIND, nullptr, WndDialog, &WndRegistry) {}

cDlgOpener::~cDlgOpener()
{
    // Must run here: once the base destructor has begun, virtual calls no longer reach this
    // class's OnMessage.
    Destroy();
}

LRESULT cDlgOpener::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return WndProc(hwnd, msg, wParam, lParam);
}

cEdBlock NamedBlock(const char* name, int graphic)
{
    cEdBlock block;
    block.m_strName = name;
    block.m_sGraphic = (int16_t)graphic;
    return block;
}

COLORREF PixelOf(const cgPicture& picture, int x, int y)
{
    const cDib& canvas = picture.m_Ctrl.m_Canvas;
    // Four bytes a pixel, stored blue, green, red: with a pitch of 64, pixel (3, 2) starts at byte
    // 2 * 64 + 3 * 4 = 140.
    const uint8_t* p = canvas.m_pBits + (size_t)y * canvas.GetPitch() + (size_t)x * 4;
    return RGB(p[2], p[1], p[0]);
}

void PaintRect(cDib& dib, int x0, int y0, int width, int height, COLORREF colour)
{
    // Nothing is clipped, so the rectangle must lie inside the surface; the fourth byte of each
    // pixel keeps its value.
    for (int y = y0; y < y0 + height; y++) {
        uint8_t* p = dib.m_pBits + (size_t)y * dib.GetPitch() + (size_t)x0 * 4;
        for (int x = 0; x < width; x++, p += 4) {
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    }
}

cBlockStores cBlockStores::Now()
{
    return cBlockStores{DataWindowTest::PlacedBlock(), Stage.m_vBlock, CommonPalette.m_vBlock,
                        PrjOption.m_DefaultBlock};
}

bool cBlockStores::operator==(const cBlockStores& o) const
{
    return m_Placed == o.m_Placed && m_vStage == o.m_vStage && m_vCommon == o.m_vCommon &&
           m_Default == o.m_Default;
}

cEdBlock& DataWindowTest::PlacedBlock()
{
    // A reference into the layer itself: writing to it changes the stage, and the layer must have
    // been sized first.
    return Stage.m_vBlockLayer[(size_t)Stage.CellIndex(kCellX, kCellY)];
}

void DataWindowTest::SetUp()
{
    DataEditorTest::SetUp();
    InitCommonControls();
    CreateDirectoryA("e_data", nullptr);
    EditConfig.SetDefaults();
    // A fixed answer of 2^40 bytes keeps the tests independent of the machine's free memory.
    SetFreeMemoryProbe(Plenty);
    InstallDataEditorHooks();
    FillDataEditorDialogs(m_Dialogs);
    m_lpPrevDialogs = SetListElementDialogs(&m_Dialogs);
    LastBlockPage = 0;

    Stage.Reset();
    Stage.SetSize(8, 6, 0, 0);
    Stage.m_vBlock.Reset(4);
    CommonPalette.m_vBlock.Reset(4);
    const char* stageNames[] = {"", "ステージ1", "ステージ2", "ステージ3"};
    const char* commonNames[] = {"", "コモン1", "コモン2", "コモン3"};
    for (int i = 1; i < 4; i++) {
        // The graphic number alone tells the store: 1 to 3 stage, 11 to 13 common, 5 default, 7
        // placed. Slot 0 is left as Reset made it.
        Stage.m_vBlock[(size_t)i] = NamedBlock(stageNames[i], i);
        CommonPalette.m_vBlock[(size_t)i] = NamedBlock(commonNames[i], 10 + i);
    }
    PrjOption.m_DefaultBlock = NamedBlock("既定", 5);
    PlacedBlock() = NamedBlock("配置", 7);
    Database.m_vBmpCharaExc.Reset(1);
    StageEditState.Reset();
    StageEditState.m_bStageOpen = 1;
    StageEditState.m_vCondClip.clear();
    StageCursor.Reset();
    StageCursor.m_lpCur->m_nX = kCellX;
    StageCursor.m_lpCur->m_nY = kCellY;
    Stage.m_nUndoCount = 4;
    // Takes its dimensions from the stage, so it has to follow SetSize.
    StageEditState.AllocUndo(Stage.m_nUndoCount, Stage.m_nPitch, Stage.m_nHeight);

    m_lpStage = new cWndStageEdit(IDD_STAGE_EDIT, &m_Owner, WndDialog, &WndRegistry);
    m_lpStage->Create(0, 1);
    ASSERT_NE(nullptr, m_lpStage->m_hWnd);
    StageWindow = m_lpStage;
    m_lpOpener = new cDlgOpener();
    m_lpOpener->Create(0, 1);
    ASSERT_NE(nullptr, m_lpOpener->m_hWnd);
    Pump();
}

void DataWindowTest::TearDown()
{
    CloseDataWindows(m_Slots);
    SafeDelete(m_lpOpener);
    SafeDelete(m_lpStage);
    StageWindow = nullptr;
    Pump();
    EXPECT_EQ(nullptr, StageEditState.m_lpCurSheetBlock);
    EXPECT_EQ(0, WndRegistry.m_lSheet.Size());
    SetListElementDialogs(m_lpPrevDialogs);
    SetDataWindowHooks(nullptr);
    StageEditState.FreeUndo();
    SetFreeMemoryProbe(nullptr);
    for (cDib& sheet : GraphicSlots) sheet.Release();
    // Comes last, as the base expects an empty window registry and destroys the window that owns
    // the stage editor.
    DataEditorTest::TearDown();
}

void DataWindowTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the registry has handled must not be dispatched a second time.
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool DataWindowTest::PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives
        // 32 ms.
        if (GetTickCount() - start > (DWORD)timeoutMs) return false;
        // The registry deletes a closed sheet when it sees the next message.
        PostMessageA(m_hMain, WM_NULL, 0, 0);
        Pump();
        Sleep(5);
    }
    return true;
}

int DataWindowTest::OpenBlock(int mode, int index)
{
    return OpenData(kEntryBlock, mode, index) && BlockPage && BlockPage->m_hWnd;
}

int DataWindowTest::OpenData(int kind, int mode, int index)
{
    // Mode 0 ignores kind and index, mode 3 only index; modes 1 and 2 differ just in the flag
    // passed on.
    switch (mode) {
    case 0:
        m_lpStage->OpenCellData();
        break;
    case 1:
    case 2:
        OpenPaletteEntryWindow(kind, mode == 1, index, m_lpOpener, m_Slots);
        break;
    case 3:
        OpenDefaultDataWindow(kind, m_lpOpener, m_Slots);
        break;
    }
    Pump();
    // Indexed by kind, so the order must match the values of kEntryBlock, kEntryChara and
    // kEntryItem.
    const cSheet* sheets[] = {StageEditState.m_lpCurSheetBlock, StageEditState.m_lpCurSheetChara,
                              StageEditState.m_lpCurSheetItem};
    return sheets[kind] && sheets[kind]->m_hWnd;
}

HWND DataWindowTest::SheetWnd() const
{
    if (Sheet()) return Sheet()->m_hWnd;
    if (StageEditState.m_lpCurSheetChara) return StageEditState.m_lpCurSheetChara->m_hWnd;
    return StageEditState.m_lpCurSheetItem ? StageEditState.m_lpCurSheetItem->m_hWnd : nullptr;
}

HWND DataWindowTest::Page() const
{
    return BlockPage ? BlockPage->m_hWnd : nullptr;
}

void DataWindowTest::Apply()
{
    // The macro only posts the button press; the pumping afterwards carries it out.
    PropSheet_PressButton(SheetWnd(), PSBTN_APPLYNOW);
    Pump();
    Pump();
}

void DataWindowTest::CancelAndWait()
{
    PropSheet_PressButton(SheetWnd(), PSBTN_CANCEL);
    // The sheet leaves the registry only when a later message passes through it, which PumpUntil
    // provides.
    EXPECT_TRUE(PumpUntil([] { return WndRegistry.m_lSheet.empty(); }));
}
