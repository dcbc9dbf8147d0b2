// The registered parameter pages: one line per page (set, kind, template, class). A kind of
// a set that has no line has no page yet; the item set's kinds from 2 on use the lines of
// the chara kinds they stand for.
#include "data/CommandKinds.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/DlgCmdArrange.h"
#include "editors/flow/DlgCmdCode.h"
#include "editors/flow/DlgCmdEffect.h"
#include "editors/flow/DlgCmdFlowChange.h"
#include "editors/flow/DlgCmdFlowOp.h"
#include "editors/flow/DlgCmdGraphic.h"
#include "editors/flow/DlgCmdMedia.h"
#include "editors/flow/DlgCmdMove.h"
#include "editors/flow/DlgCmdShot.h"
#include "editors/flow/DlgCmdSummon.h"
#include "editors/flow/DlgCmdSword.h"
#include "editors/flow/DlgCmdTurnJump.h"
#include "editors/flow/DlgCmdStage.h"
#include "editors/flow/DlgCmdStatus.h"
#include "editors/flow/DlgCmdWait.h"
#include "resources/CmdEditIds.h"

// Ties a command set and kind to a dialog template and to the function that makes the page's
// class. CmdPageOf stores only the address of MakeCmdPage for the class, so no dialog exists until
// RunCmdPageOf calls it. FindCmdPage scans from the top and takes the first line whose set and
// kind both match; the order is otherwise free, but a second line for the same pair would never be
// reached. An item kind is looked up under its own set first and then as a chara kind, so a change
// to a chara line also reaches the item kind that shares it.
const cCmdPage CmdPageTable[] = {
    CmdPageOf<cDlgCmdWait>(kCmdSetChara, kCmdWait, IDD_CMD_WAIT),
    CmdPageOf<cDlgCmdMoveStraight>(kCmdSetChara, kCmdMoveStraight, IDD_CMD_MOVE_STRAIGHT),
    CmdPageOf<cDlgCmdMoveGroundTurn>(kCmdSetChara, kCmdMoveGround, IDD_CMD_MOVE_GROUND_TURN),
    CmdPageOf<cDlgCmdMoveCircle>(kCmdSetChara, kCmdMoveCircle, IDD_CMD_MOVE_CIRCLE),
    CmdPageOf<cDlgCmdMoveCharge>(kCmdSetChara, kCmdMoveCharge, IDD_CMD_MOVE_CHARGE),
    CmdPageOf<cDlgCmdMoveHoming>(kCmdSetChara, kCmdMoveHoming, IDD_CMD_MOVE_HOMING),
    CmdPageOf<cDlgCmdMoveAvoidOffscreen>(kCmdSetChara, kCmdMoveEvade,
                                         IDD_CMD_MOVE_AVOID_OFFSCREEN),
    CmdPageOf<cDlgCmdMoveDisable>(kCmdSetChara, kCmdMoveStop, IDD_CMD_MOVE_DISABLE),
    CmdPageOf<cDlgCmdFlowOp>(kCmdSetChara, kCmdFlowOp, IDD_CMD_FLOW_OP),
    // The turn, jump, shot, sword and summon pages.
    CmdPageOf<cDlgCmdTurn>(kCmdSetChara, kCmdTurn, IDD_CMD_TURN),
    CmdPageOf<cDlgCmdJump>(kCmdSetChara, kCmdJump, IDD_CMD_JUMP),
    CmdPageOf<cDlgCmdShot>(kCmdSetChara, kCmdShot, IDD_CMD_SHOT),
    CmdPageOf<cDlgCmdSword>(kCmdSetChara, kCmdSword, IDD_CMD_SWORD),
    CmdPageOf<cDlgCmdSummonBlock>(kCmdSetChara, kCmdSummonBlock, IDD_CMD_SUMMON_BLOCK),
    CmdPageOf<cDlgCmdSummonChara>(kCmdSetChara, kCmdSummonChara, IDD_CMD_SUMMON_CHARA),
    CmdPageOf<cDlgCmdSummonItem>(kCmdSetChara, kCmdSummonItem, IDD_CMD_SUMMON_ITEM),
    // The stage and game pages and the status pages.
    CmdPageOf<cDlgCmdStageClear>(kCmdSetChara, kCmdStageClear, IDD_CMD_STAGE_CLEAR),
    CmdPageOf<cDlgCmdGameWait>(kCmdSetChara, kCmdGameWait, IDD_CMD_GAME_WAIT),
    CmdPageOf<cDlgCmdMessage>(kCmdSetChara, kCmdMessage, IDD_CMD_MESSAGE),
    CmdPageOf<cDlgCmdWarp>(kCmdSetChara, kCmdWarp, IDD_CMD_WARP),
    CmdPageOf<cDlgCmdTarget>(kCmdSetChara, kCmdSetTarget, IDD_CMD_TARGET),
    CmdPageOf<cDlgCmdStatus>(kCmdSetChara, kCmdStatus, IDD_CMD_STATUS),
    CmdPageOf<cDlgCmdStatus2>(kCmdSetChara, kCmdStatus2, IDD_CMD_STATUS2),
    CmdPageOf<cDlgCmdVanish>(kCmdSetChara, kCmdVanish, IDD_CMD_VANISH),
    CmdPageOf<cDlgCmdGetItem>(kCmdSetChara, kCmdGetItem, IDD_CMD_GET_ITEM),
    // The code, background, sound effect and music pages.
    CmdPageOf<cDlgCmdCode>(kCmdSetChara, kCmdCode, IDD_CMD_CODE),
    CmdPageOf<cDlgCmdBack>(kCmdSetChara, kCmdBack, IDD_CMD_BACK),
    CmdPageOf<cDlgCmdSound>(kCmdSetChara, kCmdSound, IDD_CMD_SOUND),
    CmdPageOf<cDlgCmdBgm>(kCmdSetChara, kCmdBgm, IDD_CMD_BGM),
    CmdPageOf<cDlgCmdFlowChange>(kCmdSetItem, kItemCmdFlowChange, IDD_CMD_FLOW_CHANGE),
    // The graphic, anime, effect, picture, screen colour, arrange and loop pages.
    CmdPageOf<cDlgCmdGraphic>(kCmdSetChara, kCmdGraphic, IDD_CMD_GRAPHIC),
    CmdPageOf<cDlgCmdAnimeSet>(kCmdSetChara, kCmdAnimeSet, IDD_CMD_ANIME_SET),
    CmdPageOf<cDlgCmdAnime>(kCmdSetChara, kCmdAnime, IDD_CMD_ANIME),
    CmdPageOf<cDlgCmdEffect>(kCmdSetChara, kCmdEffect, IDD_CMD_EFFECT),
    CmdPageOf<cDlgCmdCharaEffect>(kCmdSetChara, kCmdCharaEffect, IDD_CMD_CHARA_EFFECT),
    CmdPageOf<cDlgCmdScrEffect>(kCmdSetChara, kCmdScrEffect, IDD_CMD_SCR_EFFECT),
    CmdPageOf<cDlgCmdPicture>(kCmdSetChara, kCmdPicture, IDD_CMD_PICTURE),
    CmdPageOf<cDlgCmdScreenColor>(kCmdSetChara, kCmdScreenColor, IDD_CMD_SCREEN_COLOR),
    CmdPageOf<cDlgCmdArrange>(kCmdSetChara, kCmdArrange, IDD_CMD_ARRANGE),
    CmdPageOf<cDlgCmdLoop>(kCmdSetChara, kCmdLoop, IDD_CMD_LOOP),
};

// Dividing the size of the whole array by that of one entry gives the number of lines, so a line
// added or removed above changes the count by itself: the 40 lines here give 40, and FindCmdPage
// walks indexes 0 to 39. The count has to be computed in this file, after the array, because
// CmdPages.h declares the table without a length and sizeof cannot be applied to it there. That
// header must stay included: its extern declarations give both constants external linkage, which a
// const at namespace scope does not have by default in C++. The cast matches the int index of the
// search loop.
const int CmdPageCount = (int)(sizeof(CmdPageTable) / sizeof(CmdPageTable[0]));
