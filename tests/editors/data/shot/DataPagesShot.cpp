// The chara and item data windows for a look at their pages. "charaN": the chara window on
// page N (0 basic, 1 graphic, 2 ability) over a stage palette chara that inherits from the
// common palette; "item": the item window's basic page. The graphic sheets are painted
// stripes, so that the previews show something. Each window stays open until it is closed.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "base/MainWindowHandle.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EdVarName.h"
#include "data/GraphicSlots.h"
#include "data/ProjectLoad.h"
#include "draw/CellDraw.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DataSheet.h"
#include "editors/stage/StageEditState.h"
#include "listctrl/ListElementDialogs.h"
#include "ui/WndRegistry.h"

namespace {

// Opens one data window over made-up data and pumps messages until it closes. WinMain creates an
// unshown main window, has MakeProject fill the global database, palettes and stage, registers the
// element dialogs and then builds the item or chara sheet chosen by the argument. The edit state
// must name the same entry as the sheet, here entry 1, before the pages are created. The dialog
// table is static because its address is handed over and used while the window is open.
cListElementDialogs Dialogs = {};

// A sheet of 32 x 32 cells, each striped in two colours of its own.
void PaintSheet(cDib& sheet, int width, int height, int seed)
{
    sheet.Create(width, height, 32, 0);
    for (int y = 0; y < height; y++) {
        uint8_t* p = sheet.m_pBits + (size_t)y * sheet.GetPitch();
        for (int x = 0; x < width; x++, p += 4) {
            // Cells are numbered down each column, 15 to a column, which fits a height of 480. The
            // pixel at x 40, y 70 lies in cell 1 * 15 + 2 = 17 plus the seed, so sheets with other
            // seeds get other colours at the same place.
            const int cell = x / 32 * 15 + y / 32 + seed;
            const int stripe = (x % 32) / 8 % 2;
            // The remainder is taken before the base is added, so a value peaks at 40 + 199 = 239
            // and fits a byte; the two lines below reach the same limit. Only the stripe's colour
            // depends on the cell.
            p[0] = (uint8_t)(stripe ? 40 + cell * 37 % 200 : 230);
            p[1] = (uint8_t)(stripe ? 60 + cell * 53 % 180 : 200);
            p[2] = (uint8_t)(stripe ? 80 + cell * 71 % 160 : 40);
        }
    }
}

void MakeProject()
{
    Database.SetDefaults();
    // Three entries give indexes 0 to 2; names go to 1 and 2, and entry 0 keeps its default.
    Database.m_vAnimeSet.resize(3);
    Database.m_vAnimeSet[1].m_strName = "歩く人";
    Database.m_vAnimeSet[2].m_strName = "飛ぶ鳥";
    Database.m_vCharaEffect.resize(3);
    Database.m_vCharaEffect[1].m_strName = "点滅";
    Database.m_vCharaEffect[2].m_strName = "拡大";
    Database.m_vEffect.resize(3);
    Database.m_vEffect[1].m_strName = "爆発";
    Database.m_vEffect[2].m_strName = "火花";
    GValInfo.Reset(kVarNameCount);
    GValInfo[1].m_strName = "スイッチ";
    PaintSheet(GraphicSlots[kSlotChara], 512, 480, 0);
    PaintSheet(GraphicSlots[kSlotChara + 1], 512, 480, 5);
    PaintSheet(GraphicSlots[kSlotItem], 512, 480, 9);
    PaintSheet(GraphicSlots[kSlotMark], 256, 480, 3);

    Stage.Reset();
    Stage.SetSize(8, 6, 0, 0);
    Stage.m_vChara.resize(3);
    CommonPalette.m_vChara.resize(3);
    CommonPalette.m_vChara[1].m_strName = "スライム";
    CommonPalette.m_vChara[2].m_strName = "コウモリ";
    // A reference into the list: resizing m_vChara after this would leave it dangling.
    cEdChara& chara = Stage.m_vChara[1];
    chara.m_strName = "勇者";
    chara.m_cOperation = 0;
    chara.m_sGraphic = 1;
    chara.m_sAnimeSet = 1;
    chara.m_cInheritKind = 1;
    // Has to stay below the size of the common list; 2 is the chara named just above.
    chara.m_sInheritIndex = 2;
    chara.m_bbInherit[2] = 1;
    chara.m_bbInherit[10] = 1;
    chara.m_bbInherit[26] = 1;
    chara.m_cMarkMode = 1;
    chara.m_sMark = 4;
    cEdCond cond;
    cond.m_cKind = 1;
    cond.m_sVar = 1;
    cond.m_nValue = 3;
    chara.m_vCond.push_back(cond);
    Stage.m_vItem.resize(3);
    CommonPalette.m_vItem.resize(3);
    CommonPalette.m_vItem[1].m_strName = "薬草";
    cEdItem& item = Stage.m_vItem[1];
    item.m_strName = "金貨";
    item.m_sGraphic = 2;
    item.m_cInheritKind = 1;
    item.m_sInheritIndex = 1;
    item.m_bbInherit[5] = 1;
    item.m_vCond.push_back(cond);
}

// Reacts to nothing of its own; the program ends through the sheet pointer in WinMain, not through
// this window.
LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR args, int)
{
    InitCommonControls();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.lpszClassName = "VelmoraDataShotMain";
    RegisterClassA(&wc);
    HWND main = CreateWindowExA(0, wc.lpszClassName, "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                nullptr, nullptr, instance, nullptr);
    SetMainWindowHandle(main);
    MakeProject();
    FillDataEditorDialogs(Dialogs);
    SetListElementDialogs(&Dialogs);
    StageEditState.DataEditMode = 1;
    StageEditState.m_bStageOpen = 1;
    EditDataIndex() = 1;

    cSheet* sheet = nullptr;
    if (args && strstr(args, "item")) {
        StageEditState.m_lpEditItem = &Stage.m_vItem[1];
        sheet = new cSheetItem(1, nullptr, &WndRegistry, &sheet);
        static_cast<cSheetItem*>(sheet)->CreatePages();
    } else {
        // Skips the five letters of "chara" and reads the digits: "chara2" gives page 2, while a
        // missing number or argument gives 0.
        LastCharaPage = args && strstr(args, "chara") ? atoi(strstr(args, "chara") + 5) : 0;
        StageEditState.m_lpEditChara = &Stage.m_vChara[1];
        sheet = new cSheetChara(1, nullptr, &WndRegistry, &sheet);
        static_cast<cSheetChara*>(sheet)->CreatePages();
    }
    MSG msg;
    // The sheet gets the address of this pointer and the loop relies on its being cleared on
    // closing. It is tested before GetMessageA, so the loop does not wait for one more message; an
    // error (-1) ends it too.
    while (sheet && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // A message the registry has used must not be dispatched a second time.
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
