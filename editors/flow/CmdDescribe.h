// One-line descriptions of commands, as every command list shows them: the time part, the
// kind name and a short summary of the settings, e.g. "P-10 ◆ 直線移動 ◆ 前 時10 速5".
#pragma once
#include "base/Str.h"
#include "data/CommandKinds.h"

class cEdCommand;

// Each appends the line of one command kind to `line` and changes nothing else. The item set
// shares the functions of chara kinds 17 to 39 for its kinds 2 to 24.
void DescribeCmdWait(cStr& line, const cEdCommand& cmd);
void DescribeCmdMoveStraight(cStr& line, const cEdCommand& cmd);
void DescribeCmdMoveGroundTurn(cStr& line, const cEdCommand& cmd);
void DescribeCmdMoveCircle(cStr& line, const cEdCommand& cmd);
void DescribeCmdMoveCharge(cStr& line, const cEdCommand& cmd);
void DescribeCmdMoveHoming(cStr& line, const cEdCommand& cmd);
void DescribeCmdMoveAvoidOffscreen(cStr& line, const cEdCommand& cmd);
void DescribeCmdMoveDisable(cStr& line, const cEdCommand& cmd);
void DescribeCmdTurn(cStr& line, const cEdCommand& cmd);
void DescribeCmdJump(cStr& line, const cEdCommand& cmd);
void DescribeCmdShot(cStr& line, const cEdCommand& cmd);
void DescribeCmdSword(cStr& line, const cEdCommand& cmd);
void DescribeCmdSummonBlock(cStr& line, const cEdCommand& cmd);
void DescribeCmdSummonChara(cStr& line, const cEdCommand& cmd);
void DescribeCmdSummonItem(cStr& line, const cEdCommand& cmd);
void DescribeCmdFlowOp(cStr& line, const cEdCommand& cmd);
void DescribeCmdStageClear(cStr& line, const cEdCommand& cmd);
void DescribeCmdGameWait(cStr& line, const cEdCommand& cmd);
void DescribeCmdMessage(cStr& line, const cEdCommand& cmd);
void DescribeCmdWarp(cStr& line, const cEdCommand& cmd);
void DescribeCmdTarget(cStr& line, const cEdCommand& cmd);
void DescribeCmdStatus(cStr& line, const cEdCommand& cmd);
void DescribeCmdStatus2(cStr& line, const cEdCommand& cmd);
void DescribeCmdVanish(cStr& line, const cEdCommand& cmd);
void DescribeCmdGetItem(cStr& line, const cEdCommand& cmd);
void DescribeCmdGraphic(cStr& line, const cEdCommand& cmd);
void DescribeCmdAnimeSet(cStr& line, const cEdCommand& cmd);
void DescribeCmdAnime(cStr& line, const cEdCommand& cmd);
void DescribeCmdEffect(cStr& line, const cEdCommand& cmd);
void DescribeCmdCharaEffect(cStr& line, const cEdCommand& cmd);
void DescribeCmdScrEffect(cStr& line, const cEdCommand& cmd);
void DescribeCmdPicture(cStr& line, const cEdCommand& cmd);
void DescribeCmdScreenColor(cStr& line, const cEdCommand& cmd);
void DescribeCmdBack(cStr& line, const cEdCommand& cmd);
void DescribeCmdSound(cStr& line, const cEdCommand& cmd);
void DescribeCmdBgm(cStr& line, const cEdCommand& cmd);
void DescribeCmdCode(cStr& line, const cEdCommand& cmd);
void DescribeCmdArrange(cStr& line, const cEdCommand& cmd);
void DescribeCmdLoop(cStr& line, const cEdCommand& cmd);
void DescribeCmdFlowChange(cStr& line, const cEdCommand& cmd);

typedef void (*CmdDescriber)(cStr& line, const cEdCommand& cmd);

// The description table of the chara flow's command list, indexed by kind; entry 0 is null.
extern const CmdDescriber CharaCmdDescribers[kCharaKindCount];

// The function of a kind of a set: for the item set DescribeCmdFlowChange for its kind 1 and
// the chara kind's function for kinds 2 to 24. Null for kind 0 and for a set or kind outside
// the tables, so a damaged kind byte never indexes past them.
CmdDescriber FindCmdDescriber(int set, int kind);

// The row text of a command list of set `set` (the chara flow's list or the item effect
// list): emptied, then filled by the function of the command's kind in that set's table;
// left empty when there is none.
void DescribeCmdOfSet(cStr& line, int set, const cEdCommand& cmd);
// The line-text functions of the two lists (the row index is not used).
void CharaCmdToText(cStr& line, int index, const cEdCommand& cmd);
void ItemCmdToText(cStr& line, int index, const cEdCommand& cmd);
