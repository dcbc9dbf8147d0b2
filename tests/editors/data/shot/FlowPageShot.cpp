// The chara flow page and the command editors for a look at them. With no argument: the flow
// page as page 4 of a chara window, over a chara whose flows hold commands of several kinds,
// a basic condition and a key condition. "chooser": the command kind chooser of a new
// command; "item": the item command chooser. "pageK": the page of kind K over an existing
// command. "newK": the page of kind K over a new command, with the project's graphics and a
// few database entries when the folder holds a project. "key": the key condition dialog.
// "code": the code page refusing its line. "flowop": the flow operation page with
// conditions. "effect": the item data window on its effect page, over an item with effect
// commands of several kinds. Each stays open until it is closed.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstdlib>
#include <cstring>

#include "base/MainWindowHandle.h"
#include "data/CommandKinds.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EdVarName.h"
#include "data/EntryOptionTables.h"
#include "data/ProjectLoad.h"
#include "data/StatusTables.h"
#include "editors/data/DataEditState.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DataSheet.h"
#include "editors/data/DlgCharaFlow.h"
#include "editors/data/DlgItemEffect.h"
#include "editors/data/DlgKeyCond.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/DlgCmdSelect.h"
#include "editors/flow/FlowEditorDialogs.h"
#include "editors/stage/StageEditState.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/CommonIds.h"
#include "resources/FlowEditIds.h"
#include "tests/editors/data/ElementDialogRuns.h"
#include "ui/Dlg.h"
#include "ui/Sheet.h"
#include "ui/WndRegistry.h"

namespace {

// Shows one window per run, chosen by words in the argument. WinMain sets up a main window, a
// small database and the element dialogs, then tests the words in turn; a matching branch builds
// its data, runs its dialog and returns when that closes. The item window and the default flow
// page are modeless, so they need a message loop that watches the sheet pointer. Command,
// ItemCommandOf and SampleChara build the edited data in memory, which has to outlive the window
// that points to it.
cListElementDialogs Dialogs = {};

// Makes a command of the chara set with as many parameters as its kind takes, so callers may index
// m_vParam only within that count. The move block exists only for kinds that use one; for the
// others m_pMove.Get() is null.
cEdCommand Command(int kind, int time)
{
    cEdCommand cmd;
    cmd.m_cKind = (int8_t)kind;
    cmd.m_sTime = (int16_t)time;
    cmd.m_vParam.resize((size_t)CmdParamCount(kCmdSetChara, kind));
    if (CmdUsesMove(kCmdSetChara, kind)) CreateShared(cmd.m_pMove);
    return cmd;
}

// The item counterpart of Command: the set is stored in the command, and the parameter count is
// looked up in that set, since a kind number means something only together with its set. No move
// block is made.
cEdCommand ItemCommandOf(int kind)
{
    cEdCommand cmd;
    cmd.m_cSet = kCmdSetItem;
    cmd.m_cKind = (int8_t)kind;
    cmd.m_vParam.resize((size_t)CmdParamCount(kCmdSetItem, kind));
    return cmd;
}

// Builds three flows that differ in content: one with conditions and five commands, one with
// another timing and a single command, and one left at its defaults.
cEdChara SampleChara()
{
    cEdChara chara;
    chara.m_cInheritKind = 1;
    cEdFlow walk;
    walk.m_cId = 1;
    walk.m_strMemo = "歩き回る";
    cEdCond cond;
    cond.m_cKind = 1;
    cond.m_sVar = 1;
    cond.m_nValue = 3;
    walk.m_vCond.push_back(cond);
    cEdKeyCond key;
    key.m_vKeyState[11] = kKeyPressed;
    key.m_vKeyState[13] = kKeyPressed;
    key.m_sPressMin = 1;
    key.m_sPressMax = 30;
    walk.m_vKeyCond.push_back(key);
    walk.m_vCommand.push_back(Command(kCmdWait, 20));
    cEdCommand straight = Command(kCmdMoveStraight, 30);
    // Used without a null check because Command has made the move block for this kind; a kind
    // without one would fail here.
    straight.m_pMove.Get()->m_sSpeed = 4;
    straight.m_pMove.Get()->m_cDir = 3;
    walk.m_vCommand.push_back(straight);
    cEdCommand circle = Command(kCmdMoveCircle, 10);
    circle.m_pMove.Get()->m_cSpeedMode = 1;
    circle.m_pMove.Get()->m_sSpeed = 20;
    circle.m_pMove.Get()->m_sDistance = 360;
    circle.m_pMove.Get()->m_sAux = 6;
    circle.m_bParallel = 1;
    walk.m_vCommand.push_back(circle);
    cEdCommand jump = Command(kCmdJump, 10);
    // Relies on the jump kind having at least two parameters.
    jump.m_vParam[1] = 8;
    walk.m_vCommand.push_back(jump);
    cEdCommand message = Command(kCmdMessage, 0);
    message.m_strText = "こんにちは、旅の人";
    walk.m_vCommand.push_back(message);
    chara.m_vFlow.push_back(walk);
    cEdFlow hurt;
    hurt.m_cTiming = 1;
    hurt.m_cId = 2;
    hurt.m_vCommand.push_back(Command(kCmdMoveStop, 5));
    chara.m_vFlow.push_back(hurt);
    chara.m_vFlow.push_back(cEdFlow());
    return chara;
}

// One page, as the chara window shows its fourth.
class cShotSheet : public cSheet {
public:
    // The sheet is registered with its slot, and the page is in the list, before Create, so both
    // are in place when the window appears. The title is set only if a window was made.
    explicit cShotSheet(cShotSheet** slot) : cSheet(1, nullptr, &WndRegistry)
    {
        m_lpRegKey = this;
        WndRegistry.AddSheet(this, slot);
        m_lpPage = new cDlgCharaFlow(IDD_CHARA_FLOW, nullptr, WndPage, &WndRegistry);
        m_vPages.push_back(m_lpPage);
        if (Create()) SetWindowTextA(m_hWnd, "キャラデータ");
    }
    // The page list holds a plain pointer to the same page; this class made the page and deletes
    // it here.
    ~cShotSheet() override { delete m_lpPage; }
    cDlgCharaFlow* m_lpPage;
};

// Presses OK of the page once it is open, so that the refusal of its line is seen.
VOID CALLBACK PressOk(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Too early: returning without stopping the timer makes it try again at the next tick.
    if (!CmdPageDlg || !CmdPageDlg->m_bInit) return;
    // Stopped before OK is pressed, as a running timer would press it again every half second,
    // even while the refusal is on screen.
    KillTimer(nullptr, timer);
    // Posted, so that the timer callback returns before the page handles the click.
    PostMessageA(CmdPageDlg->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
}

// Takes no part in ending the program: the branches of WinMain end when their own window closes.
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
    wc.lpszClassName = "VelmoraFlowShotMain";
    RegisterClassA(&wc);
    HWND main = CreateWindowExA(0, wc.lpszClassName, "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                nullptr, nullptr, instance, nullptr);
    SetMainWindowHandle(main);
    Database.SetDefaults();
    Database.m_vAnime.resize(3);
    Database.m_vAnime[1].m_strName = "歩き";
    Database.m_vAnime[2].m_strName = "走り";
    GValInfo.Reset(kVarNameCount);
    GValInfo[1].m_strName = "スイッチ";
    FillDataEditorDialogs(Dialogs);
    FillFlowEditorDialogs(Dialogs);
    // Registered after both fills, since the data and the flow editors put their dialogs into one
    // table.
    SetListElementDialogs(&Dialogs);

    // The words are looked for anywhere in the argument and the first test that matches wins, so
    // "item chooser" opens the item chooser.
    if (args && strstr(args, "flowop")) {
        cEdCommand cmd = Command(kCmdFlowOp, 0);
        cmd.m_vParam = {2, 2, 3, 1};
        // Command makes only the move block, so the condition list has to be created before it is
        // filled.
        CreateShared(cmd.m_pCondList);
        cCondList& conds = *cmd.m_pCondList.Get();
        conds.m_bEnabled = 1;
        conds.m_cCondRule = 1;
        cEdCond cond;
        cond.m_cKind = 1;
        cond.m_sVar = 1;
        cond.m_nValue = 3;
        conds.m_vCond.push_back(cond);
        // The same variable serves for the second condition: kind, subject and value are replaced,
        // while m_sVar stays 1.
        cond.m_cKind = 7;
        cond.m_cSubject = 0;
        cond.m_nValue = 5;
        conds.m_vCond.push_back(cond);
        int standIn = 0;  // a chara window: the conditions are a chara's
        // The pointer serves only as a sign that a chara window is open. It points to an int, so
        // it may be tested but not followed, and it has to be set before UpdateCondOwner runs.
        DataEditState.m_lpCurSheetChara = reinterpret_cast<cSheetChara*>(&standIn);
        UpdateCondOwner();
        cCmdEditContext context = {&cmd, 0};
        RunCmdPage(kCmdSetChara, kCmdFlowOp, nullptr, context, &WndRegistry, nullptr, nullptr);
        return 0;
    }
    if (args && strstr(args, "effect")) {
        Database.m_vSound.resize(3);
        Database.m_vSound[1].m_strName = "爆発";
        Database.m_vSound[2].m_strName = "鈴";
        Stage.m_vItem.Reset(3);
        cEdItem& item = Stage.m_vItem[1];
        item.m_strName = "魔法の鍵";
        item.m_sGraphic = 1;
        item.m_cGiant = 2;
        item.m_cGetType = 1;
        item.m_sSound = 2;
        item.m_vEffect.push_back(ItemCommandOf(kItemCmdFlowChange));
        item.m_vEffect.back().m_vFlow.push_back(cEdFlow());
        cEdCommand sound = ItemCommandOf(20);
        // Needs a kind with at least one parameter, as ItemCommandOf sizes the list by kind; the
        // same holds for the last command below.
        sound.m_vParam[0] = 1;
        item.m_vEffect.push_back(sound);
        cEdCommand code = ItemCommandOf(22);
        code.m_strText = "C1 = C1 + 1";
        item.m_vEffect.push_back(code);
        cEdCommand back = ItemCommandOf(19);
        back.m_vParam[0] = 2;
        item.m_vEffect.push_back(back);
        StageEditState.DataEditMode = kEditStagePalette;
        // Index and edit target have to name the same entry: 1 is the item filled above.
        StageEditState.m_nSelIndex = 1;
        EntryPlacesOf<cEdItem>().m_lpEditTarget = &item;
        cSheet* sheet = nullptr;
        sheet = new cSheetItem(1, nullptr, &WndRegistry, &sheet);
        LastItemPage = 0;
        static_cast<cSheetItem*>(sheet)->CreatePages();
        // The page is selected by the index it was given when the pages were created, so this has
        // to follow CreatePages; without an effect page the window stays on its first one.
        if (ItemEffectPage) PropSheet_SetCurSel(sheet->m_hWnd, nullptr, ItemEffectPage->m_nPageIndex);
        MSG msg;
        while (sheet && GetMessageA(&msg, nullptr, 0, 0) > 0) {
            if (WndRegistry.PreTranslate(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return 0;
    }
    if (args && strstr(args, "item")) {
        cEdCommand cmd;
        cCmdEditContext context = {&cmd, 1};
        RunCmdSelect(nullptr, context, &WndRegistry, nullptr, 0, kCmdSetItem);
        return 0;
    }
    if (args && strstr(args, "chooser")) {
        cEdCommand cmd;
        cCmdEditContext context = {&cmd, 1};
        RunCmdSelect(nullptr, context, &WndRegistry, nullptr, 0);
        return 0;
    }
    if (args && strstr(args, "code")) {
        cEdCommand cmd = Command(kCmdCode, 0);
        cmd.m_strText = "C1 = 10 / 0";
        cCmdEditContext context = {&cmd, 0};
        // Started before RunCmdPage, which does not return while the page is open. With no window
        // given, the callback is called from the page's own message loop.
        SetTimer(nullptr, 0, 500, PressOk);
        RunCmdPage(kCmdSetChara, kCmdCode, nullptr, context, &WndRegistry, nullptr, nullptr);
        return 0;
    }
    // Unlike the other words, "new" has to stand at the start: "new12" gives kind 12, and "new"
    // without digits gives 0.
    if (args && strncmp(args, "new", 3) == 0) {
        int kind = atoi(args + 3);
        if (LoadPalettes()) LoadGraphicSlots();
        // Done after loading, so the lists have these sizes and names whatever the project holds.
        Database.m_vEffect.resize(3);
        Database.m_vEffect[1].m_strName = "爆発";
        Database.m_vEffect[2].m_strName = "煙";
        Database.m_vPicture.resize(2);
        Database.m_vPicture[1].m_strName = "タイトル画面";
        Database.m_vCharaEffect.resize(2);
        Database.m_vCharaEffect[1].m_strName = "点滅";
        Database.m_vScrEffect.resize(2);
        Database.m_vScrEffect[1].m_strName = "画面の揺れ";
        BuildCmdParamTables();
        // Command is not used here: a new command reaches its page without parameters, and only
        // the screen colour kind gets values beforehand.
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)kind;
        if (kind == kCmdScreenColor) cmd.m_vParam = {200, 120, 40, 80, 0, 10, 0, 1};
        cCmdEditContext context = {&cmd, 1};
        RunCmdPage(kCmdSetChara, kind, nullptr, context, &WndRegistry, nullptr, nullptr);
        return 0;
    }
    if (args && strstr(args, "page")) {
        int kind = atoi(strstr(args, "page") + 4);
        cEdCommand cmd = Command(kind, 30);
        // Kinds without movement have no move block, and any kind number may be asked for.
        if (cmd.m_pMove.Get()) {
            cmd.m_pMove.Get()->m_cSpeedMode = 2;
            cmd.m_pMove.Get()->m_sDistance = 4;
            cmd.m_pMove.Get()->m_sSpeed = 8;
        }
        cCmdEditContext context = {&cmd, 0};
        RunCmdPage(kCmdSetChara, kind, nullptr, context, &WndRegistry, nullptr, nullptr);
        return 0;
    }
    if (args && strstr(args, "key")) {
        cEdKeyCond key;
        key.m_vKeyState[1] = kKeyPressed;
        key.m_vKeyState[11] = kKeyPressed;
        key.m_vKeyState[12] = kKeyReleased;
        key.m_sPressMin = 1;
        key.m_sPressMax = 30;
        cKeyCondEditContext context = {&key, 0};
        RunKeyCondDlg(nullptr, context, &WndRegistry, nullptr, 1);
        return 0;
    }
    // The edit state keeps a pointer to this local, which is valid because the loop below ends
    // before the function does.
    cEdChara chara = SampleChara();
    StageEditState.m_lpEditChara = &chara;
    cShotSheet* sheet = nullptr;
    sheet = new cShotSheet(&sheet);
    MSG msg;
    // The slot given to the sheet is this variable; once it is null the loop stops before waiting
    // for another message.
    while (sheet && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (WndRegistry.PreTranslate(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
