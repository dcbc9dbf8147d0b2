// The command vocabulary: the kinds of chara-flow commands (set 0) and of item-effect
// commands (set 1), with their names and the number of int parameters each keeps.
#pragma once
#include <cstdint>

#include "base/Str.h"
#include "base/Vec.h"

struct CmdKindEntry {
    cStr m_strName;
    int32_t m_nParamCount;
};

// Command sets: the byte m_cSet of a command picks the table.
enum eCmdSet { kCmdSetChara = 0, kCmdSetItem = 1 };

// Chara-flow command kinds (index into CommandKindTable).
enum eCmdKind {
    kCmdNone = 0,
    kCmdWait = 1,
    kCmdMoveStraight = 2,
    kCmdMoveGround = 3,
    kCmdMoveCircle = 4,
    kCmdMoveCharge = 5,
    kCmdMoveHoming = 6,
    kCmdMoveEvade = 7,
    kCmdMoveStop = 8,
    kCmdTurn = 9,
    kCmdJump = 10,
    kCmdShot = 11,
    kCmdSword = 12,
    kCmdSummonBlock = 13,
    kCmdSummonChara = 14,
    kCmdSummonItem = 15,
    kCmdFlowOp = 16,
    kCmdStageClear = 17,
    kCmdGameWait = 18,
    kCmdMessage = 19,
    kCmdWarp = 20,
    kCmdSetTarget = 21,
    kCmdStatus = 22,
    kCmdStatus2 = 23,
    kCmdVanish = 24,
    kCmdGetItem = 25,
    kCmdGraphic = 26,
    kCmdAnimeSet = 27,
    kCmdAnime = 28,
    kCmdEffect = 29,
    kCmdCharaEffect = 30,
    kCmdScrEffect = 31,
    kCmdPicture = 32,
    kCmdScreenColor = 33,
    kCmdBack = 34,
    kCmdSound = 35,
    kCmdBgm = 36,
    kCmdCode = 37,
    kCmdArrange = 38,
    kCmdLoop = 39
};

const int kCharaKindCount = 40;
const int kItemKindCount = 25;
// Item kind k (k of 2 or more) is chara kind k + 15, with the same parameters and page.
const int kItemKindOffset = 15;
const int kItemCmdFlowChange = 1;

extern const cVec<CmdKindEntry> CommandKindTable;
extern const cVec<CmdKindEntry> ItemCommandKindTable;

// The entry of (set, kind); null when the set or the kind lies outside the tables, so a
// stored value never indexes past them.
const CmdKindEntry* FindCmdKind(int set, int kind);
int IsValidCmdKind(int set, int kind);
// The kind's name, empty for an unknown kind.
const cStr& CmdKindName(int set, int kind);
// The kind's int parameter count, 0 for an unknown kind.
int CmdParamCount(int set, int kind);
// The chara kind a command of either set stands for: the kind itself in set 0, kind + 15 for
// the shared item kinds; -1 for "フローの変更", an empty or an unknown kind.
int CharaKindOf(int set, int kind);
// Kinds whose parameters live in the movement or the shot record.
int CmdUsesMove(int set, int kind);
int CmdUsesShot(int set, int kind);
