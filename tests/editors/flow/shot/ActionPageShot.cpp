// The turn, jump, shot, sword and summon pages for a look at them (winshot runs it from a
// project folder, whose shot sheet the shot page previews): "K" opens the page of kind K over
// a new command, "K old" over an existing one with more switches on. Each stays open until
// it is closed.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "base/MainWindowHandle.h"
#include "data/CommandKinds.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/GraphicSlots.h"
#include "data/ProjectLoad.h"
#include "editors/flow/CmdPages.h"
#include "editors/stage/StageEditState.h"
#include "ui/WndRegistry.h"

namespace {

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

template <class V>
void Names(V& list, const char* const* names, int count)
{
    list.resize((size_t)count + 1);
    for (int i = 0; i < count; i++) list[(size_t)i + 1].m_strName = names[i];
}

void SampleData()
{
    Database.SetDefaults();
    const char* const animes[] = {"歩き", "走り", "攻撃"};
    Names(Database.m_vAnime, animes, 3);
    const char* const sounds[] = {"ジャンプ", "爆発", "斬撃"};
    Names(Database.m_vSound, sounds, 3);
    const char* const effects[] = {"火花", "煙"};
    Names(Database.m_vEffect, effects, 2);
    Database.m_vSwordType.resize(2);
    Database.m_vSwordType[0].m_strName = "ショートソード";
    Database.m_vSwordType[0].m_vPos.resize(3);
    for (auto& pos : Database.m_vSwordType[0].m_vPos) pos.m_nTime = 2;
    Database.m_vSwordType[1].m_strName = "大剣";
    const char* const blocks[] = {"レンガ", "土管", "氷"};
    Names(CommonPalette.m_vBlock, blocks, 3);
    const char* const charas[] = {"スライム", "コウモリ"};
    Names(CommonPalette.m_vChara, charas, 2);
    const char* const items[] = {"コイン", "回復薬"};
    Names(CommonPalette.m_vItem, items, 2);
    Names(Stage.m_vItem, items, 2);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR args, int)
{
    InitCommonControls();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.lpszClassName = "VelmoraActionShotMain";
    RegisterClassA(&wc);
    HWND main = CreateWindowExA(0, wc.lpszClassName, "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                nullptr, nullptr, instance, nullptr);
    SetMainWindowHandle(main);
    SampleData();
    StageEditState.DataEditMode = 1;
    // The shot sheet is 8-bit: it takes its colours from the editor palette.
    if (GetFileAttributesA("bmp\\Shot.bmp") != INVALID_FILE_ATTRIBUTES && LoadPalettes())
        LoadGraphicSlot(kSlotShot);

    const int kind = args ? atoi(args) : kCmdShot;
    const int old = args && strstr(args, "old");
    cEdCommand cmd;
    cmd.m_cKind = (int8_t)kind;
    if (old) {
        cmd.m_sTime = 30;
        cmd.m_vParam.resize((size_t)CmdParamCount(kCmdSetChara, kind));
        if (CmdUsesShot(kCmdSetChara, kind)) {
            CreateShared(cmd.m_pShot);
            cEdShot& shot = *cmd.m_pShot.Get();
            shot.m_sGraphic = 31;
            shot.m_cFormation = 3;
            shot.m_sFormParam[1] = 2;
            shot.m_cMoveType = kind == kCmdShot ? 8 : 1;
            shot.m_bAccel = 1;
            shot.m_bLife = 1;
            shot.m_sLife = 50;
            shot.m_cItemPalette = 1;
            shot.m_sItem = 2;
            shot.m_sSummon = 2;
            shot.m_cCount = 3;
        }
    }
    cCmdEditContext context = {&cmd, old ? 0 : 1};
    RunCmdPage(kCmdSetChara, kind, nullptr, context, &WndRegistry, nullptr, nullptr);
    return 0;
}
