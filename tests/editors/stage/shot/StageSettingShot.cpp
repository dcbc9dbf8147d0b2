// The stage settings sheet for a look at it: "0", "1" or "2" opens it on that page, "back"
// opens the background dialog over the basic page. It stays open until it is closed.
#include <windows.h>

#include <commctrl.h>

#include <cstring>

#include "base/Palette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "editors/stage/DlgStageBack.h"
#include "editors/stage/DlgStageBasic.h"
#include "editors/stage/SheetStageSetting.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/CommonIds.h"
#include "resources/StageSettingIds.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

namespace {
// Puts sample data into the global stage and database, opens the stage setting sheet and pumps
// messages until the sheet is gone. The dialog table is filled before it is installed, and its
// address is what gets installed, so it stands at namespace scope and lasts for the whole run.
cListElementDialogs Dialogs = {};
cSheetStageSetting* Sheet = nullptr;
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR args, int)
{
    InitCommonControls();
    SetScrollCtrlIds(IDC_VIEW_HSCROLL, IDC_VIEW_VSCROLL);
    FillStageDialogs(Dialogs);
    SetListElementDialogs(&Dialogs);
    // The casts keep the low byte, so the ramps wrap: entry 52 gets blue 260 - 256 = 4, green 156
    // and red 52.
    for (int i = 0; i < 256; i++) EditorPalette[i] = RGBQUAD{(BYTE)(i * 5), (BYTE)(i * 3), (BYTE)i, 0};
    Stage.Reset();
    Stage.SetSize(100, 40, 0, 0);
    Stage.m_strName = "草原のステージ";
    Stage.m_vBack.Reset(2);
    Stage.m_vBack[0].m_bUseColor = 1;
    Stage.m_vBack[1].m_strImage = "bmp\\back\\mountain.bmp";
    Database.m_vBgm.Reset(3);
    Database.m_vBgm[1].m_strName = "草原のテーマ";
    Database.m_vBgm[2].m_strName = "洞窟";
    Sheet = new cSheetStageSetting(1, nullptr, &WndRegistry, &Sheet);
    if (!Sheet->CreatePages()) return 1;
    if (!strcmp(args, "1") || !strcmp(args, "2")) Sheet->SelectPage(args[0] - '0');
    // Posted, not sent, so the click is handled inside the message loop below.
    if (!strcmp(args, "back"))
        PostMessageA(Sheet->m_lpBasic->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SB_BACK_EDIT, BN_CLICKED), 0);
    MSG msg;
    while (Sheet && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
