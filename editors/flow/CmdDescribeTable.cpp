// The description tables of the chara flow and item effect command lists.
#include "data/EdCommand.h"
#include "editors/flow/CmdDescribe.h"

const CmdDescriber CharaCmdDescribers[kCharaKindCount] = {
    nullptr,
    DescribeCmdWait,
    DescribeCmdMoveStraight,
    DescribeCmdMoveGroundTurn,
    DescribeCmdMoveCircle,
    DescribeCmdMoveCharge,
    DescribeCmdMoveHoming,
    DescribeCmdMoveAvoidOffscreen,
    DescribeCmdMoveDisable,
    DescribeCmdTurn,
    DescribeCmdJump,
    DescribeCmdShot,
    DescribeCmdSword,
    DescribeCmdSummonBlock,
    DescribeCmdSummonChara,
    DescribeCmdSummonItem,
    DescribeCmdFlowOp,
    DescribeCmdStageClear,
    DescribeCmdGameWait,
    DescribeCmdMessage,
    DescribeCmdWarp,
    DescribeCmdTarget,
    DescribeCmdStatus,
    DescribeCmdStatus2,
    DescribeCmdVanish,
    DescribeCmdGetItem,
    DescribeCmdGraphic,
    DescribeCmdAnimeSet,
    DescribeCmdAnime,
    DescribeCmdEffect,
    DescribeCmdCharaEffect,
    DescribeCmdScrEffect,
    DescribeCmdPicture,
    DescribeCmdScreenColor,
    DescribeCmdBack,
    DescribeCmdSound,
    DescribeCmdBgm,
    DescribeCmdCode,
    DescribeCmdArrange,
    DescribeCmdLoop,
};

CmdDescriber FindCmdDescriber(int set, int kind)
{
    if (set == kCmdSetItem && kind == kItemCmdFlowChange) return DescribeCmdFlowChange;
    // Item kinds from 2 on are described as the chara kinds they stand for; -1 for kind 0
    // and for a set or kind outside the tables.
    int chara = CharaKindOf(set, kind);
    return chara > 0 && chara < kCharaKindCount ? CharaCmdDescribers[chara] : nullptr;
}

void DescribeCmdOfSet(cStr& line, int set, const cEdCommand& cmd)
{
    line.clear();
    // The kind byte is unsigned, as the kind tables count it.
    if (CmdDescriber describe = FindCmdDescriber(set, (uint8_t)cmd.m_cKind)) describe(line, cmd);
}

void CharaCmdToText(cStr& line, int, const cEdCommand& cmd)
{
    DescribeCmdOfSet(line, kCmdSetChara, cmd);
}

void ItemCmdToText(cStr& line, int, const cEdCommand& cmd)
{
    DescribeCmdOfSet(line, kCmdSetItem, cmd);
}
