// The command editing fixture.
#include "CmdEditFixture.h"

#include <initializer_list>
#include <utility>

#include "FrameworkIds.h"
#include "resources/CmdEditIds.h"
#include "data/Database.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/DlgCmdSelect.h"
#include "ui/WndRegistry.h"

namespace {
// The kinds' templates by kind, from rows of (kind, template).
struct cPageTemplateTable {
    // Zero-initialised, so a kind without a row, such as kind 0, reads 0; the page table test
    // takes 0 to mean that no page exists.
    int m_aId[kCharaKindCount] = {};
    cPageTemplateTable(std::initializer_list<std::pair<int, int>> rows)
    {
        // The kind is the index and is not range-checked, so each row needs a kind from 0 to
        // kCharaKindCount - 1. A second row for the same kind would silently replace the first.
        for (const auto& row : rows) m_aId[row.first] = row.second;
    }
};

const cPageTemplateTable PageTemplateTable = {
    {kCmdWait, IDD_CMD_WAIT},
    {kCmdMoveStraight, IDD_CMD_MOVE_STRAIGHT},
    {kCmdMoveGround, IDD_CMD_MOVE_GROUND_TURN},
    {kCmdMoveCircle, IDD_CMD_MOVE_CIRCLE},
    {kCmdMoveCharge, IDD_CMD_MOVE_CHARGE},
    {kCmdMoveHoming, IDD_CMD_MOVE_HOMING},
    {kCmdMoveEvade, IDD_CMD_MOVE_AVOID_OFFSCREEN},
    {kCmdMoveStop, IDD_CMD_MOVE_DISABLE},
    {kCmdFlowOp, IDD_CMD_FLOW_OP},
    // The turn, jump, shot, sword and summon pages.
    {kCmdTurn, IDD_CMD_TURN},
    {kCmdJump, IDD_CMD_JUMP},
    {kCmdShot, IDD_CMD_SHOT},
    {kCmdSword, IDD_CMD_SWORD},
    {kCmdSummonBlock, IDD_CMD_SUMMON_BLOCK},
    {kCmdSummonChara, IDD_CMD_SUMMON_CHARA},
    {kCmdSummonItem, IDD_CMD_SUMMON_ITEM},
    // The stage and game pages and the status pages.
    {kCmdStageClear, IDD_CMD_STAGE_CLEAR},
    {kCmdGameWait, IDD_CMD_GAME_WAIT},
    {kCmdMessage, IDD_CMD_MESSAGE},
    {kCmdWarp, IDD_CMD_WARP},
    {kCmdSetTarget, IDD_CMD_TARGET},
    {kCmdStatus, IDD_CMD_STATUS},
    {kCmdStatus2, IDD_CMD_STATUS2},
    {kCmdVanish, IDD_CMD_VANISH},
    {kCmdGetItem, IDD_CMD_GET_ITEM},
    // The code, background, sound effect and music pages.
    {kCmdCode, IDD_CMD_CODE},
    {kCmdBack, IDD_CMD_BACK},
    {kCmdSound, IDD_CMD_SOUND},
    {kCmdBgm, IDD_CMD_BGM},
    // The graphic, anime, effect, picture, screen colour, arrange and loop pages.
    {kCmdGraphic, IDD_CMD_GRAPHIC},
    {kCmdAnimeSet, IDD_CMD_ANIME_SET},
    {kCmdAnime, IDD_CMD_ANIME},
    {kCmdEffect, IDD_CMD_EFFECT},
    {kCmdCharaEffect, IDD_CMD_CHARA_EFFECT},
    {kCmdScrEffect, IDD_CMD_SCR_EFFECT},
    {kCmdPicture, IDD_CMD_PICTURE},
    {kCmdScreenColor, IDD_CMD_SCREEN_COLOR},
    {kCmdArrange, IDD_CMD_ARRANGE},
    {kCmdLoop, IDD_CMD_LOOP},
};
}  // namespace

// The header's extern declaration gives this const pointer external linkage. The entries are
// filled when this file's statics are constructed, so another file's static initialiser could
// still read zeros; read them from test bodies.
const int* const kPageTemplates = PageTemplateTable.m_aId;

cListOwnerDlg::cListOwnerDlg() : cDlg(IDD_FW_FORM, nullptr, WndDialog, nullptr)
{
    m_cgList.m_Desc = IdDesc(IDC_FW_LIST);
}

void cListOwnerDlg::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    // The runners pass m_cgList.m_Ctrl as the anchor and the placement test reads its window
    // handle, so the control has to be attached before either runs.
    AttachCtrl(m_cgList);
}

LRESULT cListOwnerDlg::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return WndProc(hwnd, msg, wParam, lParam);
}

void CmdEditTest::SetUp()
{
    FrameworkTest::SetUp();
    Database.SetDefaults();
    // Gives entries 0 to 2, with entry 0 left unnamed. A command with m_sAnime = 2 therefore
    // selects the last one.
    Database.m_vAnime.resize(3);
    Database.m_vAnime[1].m_strName = "歩き";
    Database.m_vAnime[2].m_strName = "走り";
    m_lpOwner = new cListOwnerDlg();
    m_lpOwner->Create(0, SW_SHOW);
    // A failure here returns from SetUp only; googletest still calls TearDown, which frees the
    // owner.
    ASSERT_NE(nullptr, m_lpOwner->m_hWnd);
    // Away from the screen's edges, so that no placement is clamped.
    SetWindowPos(m_lpOwner->m_hWnd, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CmdEditTest::TearDown()
{
    if (m_lpOwner) {
        // DestroyWindow sends its last messages before it returns, so the object has to outlive
        // the call. The base's TearDown comes last, the reverse of SetUp.
        DestroyWindow(m_lpOwner->m_hWnd);
        delete m_lpOwner;
    }
    FrameworkTest::TearDown();
}

int CmdEditTest::RunChooser(cEdCommand& cmd, int isNew, bool anchored)
{
    // The context holds the address of cmd, so the dialogs edit the caller's command in place and
    // tests compare it afterwards.
    cCmdEditContext context = {&cmd, isNew};
    return RunCmdSelect(m_lpOwner, context, &WndRegistry,
                        anchored ? &m_lpOwner->m_cgList.m_Ctrl : nullptr, isNew ? 0 : 1);
}

int CmdEditTest::RunPage(int kind, cEdCommand& cmd, int isNew)
{
    cCmdEditContext context = {&cmd, isNew};
    return RunCmdPage(kCmdSetChara, kind, m_lpOwner, context, &WndRegistry,
                      &m_lpOwner->m_cgList.m_Ctrl, nullptr);
}

HWND PageOf(int templateId)
{
    // The page exists before its controls are filled, so a script step that waits on this must see
    // m_bInit too. The template check keeps a step meant for one page from acting on another.
    if (!CmdPageDlg || !CmdPageDlg->m_bInit || CmdPageDlg->m_nTemplateId != templateId)
        return nullptr;
    return CmdPageDlg->m_hWnd;
}

HWND ChooserWnd()
{
    return CmdSelectDlg && CmdSelectDlg->m_bInit ? CmdSelectDlg->m_hWnd : nullptr;
}

HWND PageWnd()
{
    // Has no m_bInit check, unlike PageOf, so use it inside a step whose condition has already
    // found the page filled.
    return CmdPageDlg ? CmdPageDlg->m_hWnd : nullptr;
}
