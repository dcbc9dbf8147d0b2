// The editor with its database window open on one page, for a look at it: started in a
// project folder like the editor, with sample entries on every page, it opens the window on
// the tab given as its argument (0 to 9) with the anime preview running, and stays open
// until it is ended. Arguments 10, 11 and 12 open the anime pattern dialog (from the anime
// page), the sword position dialog and the effect frame dialog over their pages.
#include <windows.h>

#include <mmsystem.h>

#include <cstdlib>

#include "app/AppStart.h"
#include "app/MainLoop.h"
#include "app/MainWindow.h"
#include "app/SoundPlayers.h"
#include "base/Log.h"
#include "data/Database.h"
#include "editors/project/DatabasePage.h"
#include "editors/project/ProjectEditorHooks.h"
#include "editors/project/SheetDatabase.h"
#include "editors/stage/WndStageEdit.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/CommonIds.h"
#include "resources/StageEditIds.h"
#include "sound/SoundStart.h"
#include "tests/editors/project/DatabaseTabs.h"
#include "ui/Dlg.h"

namespace {
const cSoundPlayerHooks PreviewPlayers = {StartBgmManager, StartMciSound, ReleaseMciSound,
                                          ReleaseBgmManager, MakeBgmPlayers};
cListElementDialogs ElementDialogs = {};
int ShotTab = 0;

void Frames(cEdAnime& anime, int count)
{
    anime.m_vFrame.Reset(count);
    for (int i = 0; i < count; i++) {
        anime.m_vFrame[(size_t)i].m_nFrame = i;
        anime.m_vFrame[(size_t)i].m_nTime = 2;
    }
}

template <class T>
void Name(cVec<T>& list, int index, const char* name)
{
    if (list.Size() <= index) list.resize((size_t)index + 1);
    list[(size_t)index].m_strName = name;
}

void FillSamples()
{
    Name(Database.m_vAnimeSet, 0, "勇者");
    Name(Database.m_vAnimeSet, 1, "スライム");
    for (cEdAnime& anime : Database.m_vAnimeSet[0].m_vAnime) {
        anime.m_cSampleKind = 1;
        anime.m_sSampleGraphic = 1;
        Frames(anime, 4);
    }
    Database.m_vAnimeSet[0].m_nFlyShift = 4;
    Name(Database.m_vAnime, 1, "歩き");
    Name(Database.m_vAnime, 2, "ジャンプ");
    Database.m_vAnime[1].m_sSampleGraphic = 2;
    Frames(Database.m_vAnime[1], 4);
    Name(Database.m_vBmpCharaExc, 1, "ドラゴン");
    Database.m_vBmpCharaExc[1].m_strPath = "bmp\\chara_sp\\ドラゴン.bmp";
    Database.m_vBmpCharaExc[1].m_bNameFromFile = 1;
    Database.m_vBmpCharaExc[1].m_bGiant = 1;
    Database.m_vBmpCharaExc[1].m_nGiantSize = 3;
    Name(Database.m_vSwordType, 0, "ロングソード");
    Database.m_vSwordType[0].m_strLeftBmp = "bmp\\sword\\ロングソード左.bmp";
    Database.m_vSwordType[0].m_strRightBmp = "bmp\\sword\\ロングソード右.bmp";
    Database.m_vSwordType[0].m_vPos.Reset(3);
    for (int i = 0; i < 3; i++) {
        cEdSwordPos& pos = Database.m_vSwordType[0].m_vPos[(size_t)i];
        pos.m_nDir = i;
        pos.m_nOffsetX = 16 * i;
        pos.m_nWidth = 32;
        pos.m_nHeight = 32;
        pos.m_nTime = 1;
    }
    Name(Database.m_vEffect, 1, "爆発");
    Database.m_vEffect[1].m_strPath = "bmp\\effect\\爆発.bmp";
    Database.m_vEffect[1].m_vFrame.Reset(4);
    for (int i = 0; i < 4; i++) Database.m_vEffect[1].m_vFrame[(size_t)i].m_nFrame = i;
    Name(Database.m_vCharaEffect, 1, "色が変わる");
    Database.m_vCharaEffect[1].m_nKind = 13;
    const int colour[kEffectParamCount] = {10, 1, 4, 40, 0};
    for (int p = 0; p < kEffectParamCount; p++) Database.m_vCharaEffect[1].m_nParam[p] = colour[p];
    Name(Database.m_vCharaEffect, 2, "波");
    Database.m_vCharaEffect[2].m_nKind = 4;
    Name(Database.m_vScrEffect, 1, "揺れ");
    Database.m_vScrEffect[1].m_nKind = 2;
    Database.m_vScrEffect[1].m_nParam[0] = 10;
    Database.m_vScrEffect[1].m_nParam[1] = 4;
    Database.m_vScrEffect[1].m_nParam[2] = 4;
    Name(Database.m_vPicture, 1, "タイトル画面");
    Database.m_vPicture[1].m_strPath = "bmp\\picture\\タイトル画面.bmp";
    Name(Database.m_vSound, 1, "free");
    Database.m_vSound[1].m_strPath = "wave\\free.wav";
    Database.m_vSound[1].m_bNameFromFile = 1;
    Name(Database.m_vBgm, 1, "Free");
    Database.m_vBgm[1].m_strPath = "bgm\\Free.ogg";
    Database.m_vBgm[1].m_bNameFromFile = 1;
}

// The element dialogs: the tab of their page and the button that opens them.
const int kDialogShots[3][2] = {{TabAnime, IDC_ANIME_EDIT_PATTERN},
                                {TabSwordType, IDC_SWORD_POS_EDIT},
                                {TabEffect, IDC_EFFECT_FRAME_EDIT}};

void OpenDatabase()
{
    FillSamples();
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_DATABASE, 0);
    cSheetDatabase* sheet = DatabaseSheet(StageWindow->m_ProjectSlots);
    if (!sheet) return;
    const int dialog = ShotTab - kDatabaseTabs;
    if (dialog < 0 || dialog > 2) {
        sheet->SelectPage(ShotTab);
        return;
    }
    sheet->SelectPage(kDialogShots[dialog][0]);
    // The click is taken by the message loop, which then runs the dialog.
    HWND page = sheet->Page(kDialogShots[dialog][0])->m_hWnd;
    PostMessageA(GetDlgItem(page, kDialogShots[dialog][1]), BM_CLICK, 0, 0);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    ShotTab = atoi(commandLine);
    SetSoundPlayerHooks(&PreviewPlayers);
    InstallProjectEditorHooks();
    FillProjectEditorDialogs(ElementDialogs);
    SetListElementDialogs(&ElementDialogs);
    // The editor's start as EditorMain runs it, with the window opened before the loop.
    timeBeginPeriod(1);
    SetScrollCtrlIds(IDC_VIEW_HSCROLL, IDC_VIEW_VSCROLL);
    char logPath[MAX_PATH] = "Report_Editor.txt";
    if (!CreateLog(logPath) || !TakeSingleInstance()) return 0;
    AppInstance = instance;
    if (!RegisterMainWindowClass(instance) || !AppInit()) return 0;
    OpenDatabase();
    return RunMessageLoop();
}
