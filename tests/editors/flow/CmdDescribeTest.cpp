// The one-line descriptions of commands: a table of commands and the lines they show, for
// every kind of both command sets, with values outside their tables and damaged records.
#include <gtest/gtest.h>

#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdCommand.h"
#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "data/StatusTables.h"
#include "editors/flow/CmdDescribe.h"
#include "editors/flow/CmdDescribeParts.h"
#include "editors/stage/StageSettingNames.h"

namespace {

// Grows the list just enough to reach the index and leaves a longer list as it is, so entries can
// be named in any order and naming a low one does not drop a higher one. Entries skipped on the
// way keep their default values and stay there to be written to afterwards.
template <class T>
void Name(cVec<T>& list, int index, const char* name)
{
    if (list.Size() <= index) list.resize((size_t)index + 1);
    list[(size_t)index].m_strName = name;
}

// Gives an animation or effect record one frame for each time in the list, replacing the frames it
// had. The cases depend on the sum of these times, which the line shows in brackets: {3, 4}
// becomes "0(7)".
template <class T>
void SetFrameTimes(T& record, std::initializer_list<int> times)
{
    record.m_vFrame.Reset((int)times.size());
    int i = 0;
    for (int time : times) record.m_vFrame[(size_t)i++].m_nTime = time;
}

// A small project: named database entries, palettes and variables.
class CmdDescribeTest : public ::testing::Test {
protected:
    // Runs before each fixture test and refills global objects, so the expected lines can rely on
    // fixed names at fixed indexes. A changed name, index or time here has to be changed in kCases
    // as well.
    void SetUp() override
    {
        BuildCmdParamTables();
        BuildScrollTable(ScrollTable, ScrollModeNames);

        // The defaults are set first and the names written over them, so that the entries named
        // below hold known text.
        Database.SetDefaults();
        // Entry 0 carries a name too, so that an index past a list cannot pass for entry 0.
        Name(Database.m_vAnimeSet, 0, "基本");
        // Index 1 is the ordinary valid entry in most of these lists. Index 0 stands for "none" or
        // "erase" in some kinds, so it cannot serve as the plain example for all of them.
        Name(Database.m_vAnimeSet, 1, "標準セット");
        Name(Database.m_vAnime, 0, "静止");
        Name(Database.m_vAnime, 1, "歩き");
        SetFrameTimes(Database.m_vAnime[1], {3, 4});
        Name(Database.m_vAnime, 2, "長い");
        // The sum is 18000, past the limit of the animation line, which is expected to show 9999.
        SetFrameTimes(Database.m_vAnime[2], {6000, 6000, 6000});
        Name(Database.m_vEffect, 1, "爆発");
        SetFrameTimes(Database.m_vEffect[1], {2, 5});
        Name(Database.m_vEffect, 2, "大爆発");
        // The sum is 80000, which does not fit in 16 bits. The line must show it held at 32767;
        // plain wrapping would give 80000 - 65536 = 14464.
        SetFrameTimes(Database.m_vEffect[2], {20000, 20000, 20000, 20000});
        Name(Database.m_vEffect, 3, "中爆発");
        // The sum of 12000 lies between the two limits. It is shown in full, which proves that
        // effects are not held at 9999 as animations are.
        SetFrameTimes(Database.m_vEffect[3], {6000, 6000});
        Name(Database.m_vCharaEffect, 1, "点滅");
        // Entry 0 has length 0 and means no effect, so its line stays "0(0)" with "なし" even when
        // there-and-back and loop are set.
        Database.m_vCharaEffect[0].m_nParam[0] = 0;
        // Running there and back doubles the length, so 12 is shown as 24 in that mode and as 12
        // in the reversed mode.
        Database.m_vCharaEffect[1].m_nParam[0] = 12;
        Name(Database.m_vCharaEffect, 2, "長い点滅");
        // Doubled, this is 40000, which the line must hold at 32767.
        Database.m_vCharaEffect[2].m_nParam[0] = 20000;
        Name(Database.m_vScrEffect, 1, "揺れ");
        Database.m_vScrEffect[1].m_nParam[0] = 10;
        Name(Database.m_vScrEffect, 2, "長い揺れ");
        // Doubled, this is 18000: past 9999 but below 32767, so it has to appear unchanged.
        Database.m_vScrEffect[2].m_nParam[0] = 9000;
        Name(Database.m_vPicture, 1, "タイトル");
        Name(Database.m_vSound, 0, "無音");
        Name(Database.m_vSound, 1, "ジャンプ音");
        Name(Database.m_vBgm, 0, "なし");
        Name(Database.m_vBgm, 1, "ボス");
        Name(Database.m_vSwordType, 0, "短剣");
        Name(Database.m_vSwordType, 1, "長剣");

        // The common palette has its names at index 1 and the stage palette at index 2, with
        // different texts. A describer that reads the wrong palette therefore gives a wrong or
        // empty name.
        Name(CommonPalette.m_vBlock, 1, "レンガ");
        Name(CommonPalette.m_vChara, 1, "スライム");
        Name(CommonPalette.m_vItem, 1, "コイン");
        Name(Stage.m_vBlock, 2, "石");
        Name(Stage.m_vChara, 2, "コウモリ");
        Name(Stage.m_vItem, 2, "鍵");

        // Both variable lists get kVarNameCount entries. The cases with numbers 5000 and -2 lie
        // outside them and expect the number followed by an empty name.
        GValInfo.Reset(kVarNameCount);
        GValInfo[3].m_strName = "スコア倍率";
        Stage.m_vVarName.Reset(kVarNameCount);
        // The common variable is number 3 and the stage variable number 4, so a mix-up of the two
        // lists shows in the line.
        Stage.m_vVarName[4].m_strName = "扉";
    }
};

// A command of a kind with its parameters and the part its kind uses; time 0, not parallel.
cEdCommand MakeCmd(int set, int kind)
{
    cEdCommand cmd;
    cmd.m_cSet = (int8_t)set;
    cmd.m_cKind = (int8_t)kind;
    // The parameter count depends on set and kind, so both must be right before a fill function
    // writes by index. Parameters a case does not set are expected to read as 0.
    cmd.m_vParam.Reset(CmdParamCount(set, kind));
    // The movement and shot parts are created just for the kinds that use them. Mv and Sh
    // dereference them without a check, so a fill function may call each helper just for such a
    // kind.
    if (CmdUsesMove(set, kind)) CreateShared(cmd.m_pMove);
    if (CmdUsesShot(set, kind)) CreateShared(cmd.m_pShot);
    return cmd;
}

// Gives direct access to the movement part; the command must already own one, as MakeCmd arranges
// for kinds where CmdUsesMove is true.
cEdMove& Mv(cEdCommand& c) { return *c.m_pMove.Get(); }
// The same for the shot part, which the sword and summon kinds use too. CmdUsesShot must be true
// for the kind.
cEdShot& Sh(cEdCommand& c) { return *c.m_pShot.Get(); }
// Takes pairs of parameter index and value, so {{0, 2}, {2, 7}} sets p0 to 2 and p2 to 7 and
// leaves the rest alone. The indexes must lie below the count MakeCmd reserved.
void Params(cEdCommand& c, std::initializer_list<std::pair<int, int>> values)
{
    for (const auto& v : values) c.m_vParam[(size_t)v.first] = v.second;
}

// A straight move: direction 前, time mode 0, time 10, speed 5.
void Straight(cEdCommand& c)
{
    c.m_sTime = 10;
    // The time of 10 is shown as it stands while the speed mode is 0 or 1. Mode 2 ignores it and
    // works the time out: speed 5 and distance 4 give 4 * 16 / 0.5 / 6 = 21.33, shown as "21.3?".
    Mv(c).m_sSpeed = 5;
}

// One row of the table: a command is built for the kind, changed by the fill function and compared
// with the line.
struct cDescCase {
    // Goes into the failure trace, since every row runs through the same expectations.
    const char* lpName;
    int nKind;  // chara set; kinds 17 to 39 are checked as item kinds too
    // A plain function pointer, so the lambdas in the table must not capture anything. It starts
    // from the fresh command of MakeCmd and sets just what the case is about.
    void (*lpFill)(cEdCommand&);
    // The whole line, compared exactly, spaces included. A value outside its table leaves an empty
    // text but keeps the spaces around it, so trailing and double spaces here are intended.
    const char* lpLine;
};

// A line reads: time part, ◆, command name, ◆, details. "P-" marks a parallel command, "?" a time
// that is unknown or worked out, and brackets a duration beside the command's own time. Several
// kinds show 0 or a parameter in place of m_sTime, which is why some cases set a time that does
// not appear. Each chara kind from 1 up needs at least one row, or the check at the end of the
// first test fails.
const cDescCase kCases[] = {
    {"wait", kCmdWait, [](cEdCommand& c) { c.m_sTime = 15; }, "15 ◆ ウエイト ◆"},
    {"wait parallel", kCmdWait, [](cEdCommand& c) { c.m_sTime = 15; c.m_bParallel = 1; },
     "P-15 ◆ ウエイト ◆"},

    {"straight", kCmdMoveStraight, Straight, "10 ◆ 直線移動 ◆ 前 時10 速5"},
    {"straight parallel", kCmdMoveStraight, [](cEdCommand& c) { Straight(c); c.m_bParallel = 1; },
     "P-10 ◆ 直線移動 ◆ 前 時10 速5"},
    {"straight angle 45", kCmdMoveStraight, [](cEdCommand& c) { Straight(c); Mv(c).m_sAngle = 45; },
     "10 ◆ 直線移動 ◆ 前45 時10 速5"},
    {"straight speed and distance", kCmdMoveStraight,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cSpeedMode = 2; Mv(c).m_sDistance = 4; },
     "21.3? ◆ 直線移動 ◆ 前 速5 距4"},
    {"straight speed 0", kCmdMoveStraight,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cSpeedMode = 2; Mv(c).m_sDistance = 4; Mv(c).m_sSpeed = 0; },
     "0.0? ◆ 直線移動 ◆ 前 速0 距4"},
    {"straight negative speed", kCmdMoveStraight,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cSpeedMode = 2; Mv(c).m_sDistance = 4; Mv(c).m_sSpeed = -5; },
     "-21.3? ◆ 直線移動 ◆ 前 速-5 距4"},
    {"straight dots parallel", kCmdMoveStraight,
     [](cEdCommand& c) {
         // Mode 2 takes speed and distance. Speed counts in tenths, so 10 is 1.0 a step and 60
         // dots give 60 / 1.0 / 6 = 10.0.
         Mv(c).m_cSpeedMode = 2; Mv(c).m_sSpeed = 10; Mv(c).m_sDistance = 60;
         // Unit 1 means the distance is already in dots: it is not multiplied by 16, and the line
         // adds "dot" to the number.
         Mv(c).m_cDistanceUnit = 1; c.m_bParallel = 1;
     },
     "P-10.0? ◆ 直線移動 ◆ 前 速10 距60dot"},
    {"straight time and distance", kCmdMoveStraight,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cSpeedMode = 1; Mv(c).m_sDistance = 64; Mv(c).m_cDistanceUnit = 1; },
     "10 ◆ 直線移動 ◆ 前 時10 距64dot"},
    {"straight time and half blocks", kCmdMoveStraight,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cSpeedMode = 1; Mv(c).m_sDistance = 3; Mv(c).m_cDir = 7; },
     "10 ◆ 直線移動 ◆ 下 時10 距3"},
    {"straight target xy", kCmdMoveStraight,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cDirMode = 1; Mv(c).m_sTargetX = 3; Mv(c).m_sTargetY = -2; },
     "10 ◆ 直線移動 ◆ 目標(3,-2) 時10 速5"},
    {"straight target x", kCmdMoveStraight,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cDirMode = 1; Mv(c).m_sTargetX = 3; Mv(c).m_bUseTargetY = 0; },
     "10 ◆ 直線移動 ◆ 目標(3,-) 時10 速5"},
    {"straight target y", kCmdMoveStraight,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cDirMode = 1; Mv(c).m_sTargetY = -2; Mv(c).m_bUseTargetX = 0; },
     "10 ◆ 直線移動 ◆ 目標(-,-2) 時10 速5"},
    {"straight target none", kCmdMoveStraight,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cDirMode = 1; Mv(c).m_bUseTargetX = 0; Mv(c).m_bUseTargetY = 0; },
     "10 ◆ 直線移動 ◆ 目標(-,-) 時10 速5"},
    {"straight direction mode 2", kCmdMoveStraight, [](cEdCommand& c) { Straight(c); Mv(c).m_cDirMode = 2; },
     "10 ◆ 直線移動 ◆ 時10 速5"},
    {"straight time mode 3", kCmdMoveStraight, [](cEdCommand& c) { Straight(c); Mv(c).m_cSpeedMode = 3; },
     "10 ◆ 直線移動 ◆ 前"},
    {"straight direction past the table", kCmdMoveStraight, [](cEdCommand& c) { Straight(c); Mv(c).m_cDir = 13; },
     "10 ◆ 直線移動 ◆  時10 速5"},
    {"straight direction byte 200", kCmdMoveStraight, [](cEdCommand& c) { Straight(c); Mv(c).m_cDir = (int8_t)200; },
     "10 ◆ 直線移動 ◆  時10 速5"},

    {"ground turn", kCmdMoveGround, [](cEdCommand& c) { c.m_sTime = 20; Mv(c).m_sSpeed = 8; },
     "20 ◆ 地上折り返し移動 ◆ 時20 速8"},

    {"circle by time", kCmdMoveCircle, [](cEdCommand& c) { c.m_sTime = 30; Mv(c).m_sDistance = 360; },
     "30 ◆ 円移動 ◆ 時30 角0～360"},
    {"circle by speed", kCmdMoveCircle,
     [](cEdCommand& c) { Mv(c).m_cSpeedMode = 1; Mv(c).m_sSpeed = 6; Mv(c).m_sDistance = 360; },
     "100.0? ◆ 円移動 ◆ 速6 角0～360"},
    {"circle by speed 0", kCmdMoveCircle,
     [](cEdCommand& c) { Mv(c).m_cSpeedMode = 1; Mv(c).m_sSpeed = 0; Mv(c).m_sAngle = 90; Mv(c).m_sDistance = 360; c.m_bParallel = 1; },
     "P-0.0? ◆ 円移動 ◆ 速0 角90～360"},
    {"circle time mode 2", kCmdMoveCircle, [](cEdCommand& c) { c.m_sTime = 30; Mv(c).m_cSpeedMode = 2; },
     "30 ◆ 円移動 ◆ 角0～0"},

    {"charge", kCmdMoveCharge, [](cEdCommand& c) { Straight(c); Mv(c).m_cTargetNo = 1; },
     "10 ◆ 突撃移動 ◆ ターゲット2 時10 速5"},
    {"charge target past the table", kCmdMoveCharge, [](cEdCommand& c) { Straight(c); Mv(c).m_cTargetNo = 4; },
     "10 ◆ 突撃移動 ◆  時10 速5"},
    {"homing", kCmdMoveHoming, [](cEdCommand& c) { Straight(c); Mv(c).m_cSpeedMode = 2; Mv(c).m_sDistance = 8; },
     "42.7? ◆ 誘導移動 ◆ ターゲット1 速5 距8"},

    {"avoid by direction", kCmdMoveEvade,
     [](cEdCommand& c) { Straight(c); Mv(c).m_cDir = 3; Mv(c).m_sAngle = -30; },
     "10 ◆ 画面外回避移動 ◆ 右-30 時10 速5"},
    {"avoid by target", kCmdMoveEvade,
     [](cEdCommand& c) {
         // Both use flags are off, yet the line must show both coordinates. This kind ignores the
         // flags, while the straight move prints "-" for a coordinate that is switched off.
         Straight(c); Mv(c).m_cDirMode = 1; Mv(c).m_bUseTargetX = 0; Mv(c).m_bUseTargetY = 0;
         Mv(c).m_sTargetX = 5; Mv(c).m_sTargetY = 6;
     },
     "10 ◆ 画面外回避移動 ◆ 目標(5,6) 時10 速5"},

    {"move disable", kCmdMoveStop, [](cEdCommand& c) { c.m_sTime = 2; }, "2 ◆ 移動の無効化 ◆"},

    {"turn", kCmdTurn, [](cEdCommand& c) { Params(c, {{0, 2}}); }, "0 ◆ 向き変更 ◆ ターゲット1がいる方を向く"},
    {"turn last", kCmdTurn, [](cEdCommand& c) { Params(c, {{0, 11}}); },
     "0 ◆ 向き変更 ◆ 最後にブロックが当たった方の逆を向く"},
    {"turn past the table", kCmdTurn, [](cEdCommand& c) { Params(c, {{0, 12}}); }, "0 ◆ 向き変更 ◆ "},
    {"turn negative", kCmdTurn, [](cEdCommand& c) { Params(c, {{0, -1}}); }, "0 ◆ 向き変更 ◆ "},

    {"jump range parallel", kCmdJump, [](cEdCommand& c) { c.m_bParallel = 1; Params(c, {{0, 2}, {2, 7}, {4, 4}}); },
     "P-? ◆ ジャンプ ◆ 高さ4～7"},
    {"jump height", kCmdJump, [](cEdCommand& c) { c.m_sTime = 9; Params(c, {{0, 1}, {2, 5}}); },
     "? ◆ ジャンプ ◆ 高さ5"},
    {"jump type 3", kCmdJump, [](cEdCommand& c) { Params(c, {{0, 3}, {2, 5}}); }, "? ◆ ジャンプ ◆"},

    {"shot", kCmdShot,
     [](cEdCommand& c) {
         // The count comes first and the clones follow in brackets: 3 and 1 become "数3(1)".
         Sh(c).m_cFormation = 2; Sh(c).m_cCount = 3; Sh(c).m_cClones = 1; Sh(c).m_sSpeed = 40;
         Sh(c).m_nPower = 10; Sh(c).m_cMoveType = 1;
     },
     "0 ◆ ショット ◆ 拡散 数3(1) 前 速40 威10 主人公を狙う"},
    {"shot angle", kCmdShot,
     [](cEdCommand& c) {
         // Stored in a signed byte, 200 becomes -56, but the line must show 200: the count is read
         // as an unsigned byte. An angle other than 0 follows the direction name directly, giving
         // "左15".
         c.m_sTime = 5; Sh(c).m_cDir = 2; Sh(c).m_sAngle = 15; Sh(c).m_cCount = (int8_t)200;
         // The speed keeps its sign and the power is shown in full, with no limit at this size.
         // Formation 5 and movement type 9 still have names; the next case uses 6 and 10, which do
         // not.
         Sh(c).m_sSpeed = -3; Sh(c).m_nPower = 1000000; Sh(c).m_cMoveType = 9; Sh(c).m_cFormation = 5;
     },
     "5 ◆ ショット ◆ 包囲 数200(0) 左15 速-3 威1000000 落下"},
    {"shot past the tables", kCmdShot,
     [](cEdCommand& c) { Sh(c).m_cFormation = 6; Sh(c).m_cMoveType = 10; Sh(c).m_cDir = 13; },
     "0 ◆ ショット ◆  数0(0)  速0 威0 "},

    {"sword", kCmdSword, [](cEdCommand& c) { Sh(c).m_cMoveType = 1; Sh(c).m_nPower = 25; },
     "0 ◆ ソード ◆ 長剣 威25"},
    {"sword type past the list", kCmdSword, [](cEdCommand& c) { Sh(c).m_cMoveType = 5; c.m_sTime = 3; },
     "3 ◆ ソード ◆  威0"},

    {"summon block", kCmdSummonBlock, [](cEdCommand& c) { Sh(c).m_sSummon = 1; },
     "0 ◆ ブロック召喚 ◆ 「001 レンガ」"},
    {"summon block stage", kCmdSummonBlock,
     [](cEdCommand& c) { Sh(c).m_cSummonPalette = 1; Sh(c).m_sSummon = 2; Sh(c).m_cBlockMode = 2; },
     "0 ◆ ブロック召喚 ◆ 「002 石」"},
    {"summon block past the palette", kCmdSummonBlock, [](cEdCommand& c) { Sh(c).m_sSummon = 42; },
     "0 ◆ ブロック召喚 ◆ 「042 」"},
    {"summon block palette 2", kCmdSummonBlock, [](cEdCommand& c) { Sh(c).m_cSummonPalette = 2; Sh(c).m_sSummon = 1; },
     "0 ◆ ブロック召喚 ◆ 「001 」"},
    {"summon block erase", kCmdSummonBlock, [](cEdCommand& c) { Sh(c).m_cBlockMode = 1; },
     "0 ◆ ブロック召喚 ◆ ブロックを消す"},
    {"summon block mode 3", kCmdSummonBlock, [](cEdCommand& c) { Sh(c).m_cBlockMode = 3; },
     "0 ◆ ブロック召喚 ◆"},
    {"summon chara", kCmdSummonChara,
     [](cEdCommand& c) { c.m_sTime = 4; Sh(c).m_cSummonPalette = 1; Sh(c).m_sSummon = 2; Sh(c).m_cBlockMode = 1; },
     "4 ◆ キャラ召喚 ◆ 「002 コウモリ」"},
    {"summon chara negative index", kCmdSummonChara, [](cEdCommand& c) { Sh(c).m_sSummon = -1; },
     "0 ◆ キャラ召喚 ◆ 「-001 」"},
    {"summon item", kCmdSummonItem, [](cEdCommand& c) { Sh(c).m_sSummon = 1000; },
     "0 ◆ アイテム召喚 ◆ 「1000 」"},
    {"summon item common", kCmdSummonItem, [](cEdCommand& c) { Sh(c).m_sSummon = 1; c.m_bParallel = 1; },
     "P-0 ◆ アイテム召喚 ◆ 「001 コイン」"},

    {"flow operation", kCmdFlowOp, [](cEdCommand& c) { c.m_sTime = 7; },
     "0 ◆ フローの操作 ◆ 自分 の このフロー を 開始"},
    {"flow operation by id with conditions", kCmdFlowOp,
     [](cEdCommand& c) {
         // p0 picks the owner, p1 which flows, p2 the ID and p3 the operation. The ID part appears
         // because p1 is 2; ID 3 is shown as the letter C.
         Params(c, {{0, 5}, {1, 2}, {2, 3}, {3, 4}});
         CreateShared(c.m_pCondList);
         // The condition mark needs both a list and this flag. The next case creates the list
         // without setting the flag and expects no mark.
         c.m_pCondList.Get()->m_bEnabled = 1;
     },
     "0 ◆ フローの操作 ◆ ターゲット4 の 指定IDのフロー を 永久停止 (ID:C)  ★条件あり★"},
    {"flow operation conditions off", kCmdFlowOp,
     [](cEdCommand& c) { Params(c, {{1, 1}}); CreateShared(c.m_pCondList); },
     "0 ◆ フローの操作 ◆ 自分 の このフロー以外全て を 開始"},
    {"flow operation past the tables", kCmdFlowOp,
     [](cEdCommand& c) { Params(c, {{0, 6}, {1, 2}, {2, 27}, {3, 5}}); },
     "0 ◆ フローの操作 ◆  の 指定IDのフロー を  (ID:)"},

    {"stage clear", kCmdStageClear, [](cEdCommand& c) { c.m_sTime = 5; }, "0 ◆ ステージクリア ◆"},
    {"stage clear parallel", kCmdStageClear, [](cEdCommand& c) { c.m_bParallel = 1; },
     "P-0 ◆ ステージクリア ◆"},
    {"game wait", kCmdGameWait, [](cEdCommand& c) { Params(c, {{0, 30}}); }, "30 ◆ ゲームウエイト ◆"},

    {"message until the stage ends", kCmdMessage,
     [](cEdCommand& c) { Params(c, {{6, 1}}); c.m_strText = "こんにちは"; },
     "P-0(∞) ◆ メッセージ ◆ こんにちは"},
    {"message erase", kCmdMessage,
     [](cEdCommand& c) { Params(c, {{6, 2}, {15, 1}}); c.m_strText = "こんにちは"; },
     "P-0 ◆ メッセージ ◆ メッセージの消去"},
    {"message until a key", kCmdMessage, [](cEdCommand& c) { c.m_bParallel = 1; c.m_strText = "次へ"; },
     "? ◆ メッセージ ◆ 次へ"},
    {"message for a time", kCmdMessage,
     [](cEdCommand& c) { Params(c, {{6, 2}, {7, 30}}); c.m_bParallel = 1; c.m_strText = "待て"; },
     "P-0(30) ◆ メッセージ ◆ 待て"},
    {"message show mode 3", kCmdMessage, [](cEdCommand& c) { Params(c, {{6, 3}}); c.m_strText = "x"; },
     " ◆ メッセージ ◆ x"},
    {"message text with conversions", kCmdMessage, [](cEdCommand& c) { c.m_strText = "100%の力 %s%n%d"; },
     "? ◆ メッセージ ◆ 100%の力 %s%n%d"},

    {"warp by direction", kCmdWarp, [](cEdCommand& c) { Mv(c).m_cDir = 1; Mv(c).m_sDistance = 8; c.m_sTime = 3; },
     "0 ◆ ワープ ◆ 方向と距離で指定 後 距8"},
    {"warp from a target", kCmdWarp, [](cEdCommand& c) { Mv(c).m_cDirMode = 2; Mv(c).m_cDir = 12; },
     "0 ◆ ワープ ◆ ターゲット2からの方向と距離で指定 入力方向 距0"},
    {"warp to a point", kCmdWarp,
     [](cEdCommand& c) { Mv(c).m_cDirMode = 5; Mv(c).m_cTargetType = 1; Mv(c).m_sTargetX = 10; Mv(c).m_sTargetY = -3; },
     "0 ◆ ワープ ◆ 目標座標で指定 絶対座標 (10,-3)"},
    {"warp past the tables", kCmdWarp, [](cEdCommand& c) { Mv(c).m_cDirMode = 6; },
     "0 ◆ ワープ ◆ "},
    {"warp point type past the table", kCmdWarp, [](cEdCommand& c) { Mv(c).m_cDirMode = 5; Mv(c).m_cTargetType = 3; },
     "0 ◆ ワープ ◆ 目標座標で指定  (0,0)"},

    {"target", kCmdSetTarget, [](cEdCommand& c) { Params(c, {{1, 2}}); },
     "0 ◆ ターゲットの設定 ◆ ターゲット1 を 最も近いキャラ にする"},
    {"target past the tables", kCmdSetTarget, [](cEdCommand& c) { Params(c, {{0, 4}, {1, 11}}); },
     "0 ◆ ターゲットの設定 ◆  を  にする"},

    {"status of a new command", kCmdStatus, [](cEdCommand& c) { Params(c, {{2, 1}, {11, 1}, {16, 1}}); },
     "0 ◆ ステータスの操作 ◆ 自分 の 「1 キャラ変数-1」を ＝ 0"},
    {"status random percent", kCmdStatus,
     [](cEdCommand& c) { Params(c, {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {8, -5}, {9, 5}, {14, 1}}); },
     "0 ◆ ステータスの操作 ◆ ターゲット1 の HP を ＋ -5～5%"},
    {"status system from a status", kCmdStatus,
     [](cEdCommand& c) { Params(c, {{3, 5}, {4, 3}, {6, 2}, {13, 7}}); },
     "0 ◆ ステータスの操作 ◆ スコア を ＝ 自分 の マーク番号"},
    {"status variables", kCmdStatus,
     [](cEdCommand& c) { Params(c, {{0, 1}, {2, 3}, {5, 3}, {6, 3}, {10, 1}, {11, 4}}); },
     "0 ◆ ステータスの操作 ◆ 「003 スコア倍率」を × 「004 扉」"},
    {"status chara variable on the right", kCmdStatus,
     [](cEdCommand& c) { Params(c, {{4, 2}, {5, 6}, {6, 2}, {12, 2}, {11, 8}}); },
     "0 ◆ ステータスの操作 ◆ 自分 の SP を X ％ ターゲット2 の 「8 キャラ変数-8」"},
    {"status system on the right", kCmdStatus,
     [](cEdCommand& c) { Params(c, {{4, 14}, {5, 4}, {6, 2}, {12, 5}, {13, 4}}); },
     "0 ◆ ステータスの操作 ◆ 自分 の 倒したら獲得するスコア を ÷ 残り人数"},
    {"status past the tables", kCmdStatus,
     [](cEdCommand& c) { Params(c, {{4, 15}, {5, 7}, {6, 2}, {12, 5}, {13, 5}}); },
     "0 ◆ ステータスの操作 ◆ 自分 の  を  "},
    {"status chara variable 9", kCmdStatus, [](cEdCommand& c) { Params(c, {{2, 9}, {7, -1}}); },
     "0 ◆ ステータスの操作 ◆ 自分 の 「」を ＝ -1"},
    {"status variable past the names", kCmdStatus,
     [](cEdCommand& c) { Params(c, {{0, 1}, {1, 1}, {2, 5000}, {6, 3}, {10, 0}, {11, -2}}); },
     "0 ◆ ステータスの操作 ◆ 「5000 」を ＝ 「-002 」"},
    {"status kinds and owners past their choices", kCmdStatus,
     [](cEdCommand& c) { Params(c, {{0, 1}, {1, 2}, {6, 2}, {12, 6}}); },
     "0 ◆ ステータスの操作 ◆ ＝"},
    {"status owner 6 and right kind 4", kCmdStatus, [](cEdCommand& c) { Params(c, {{3, 6}, {6, 4}}); },
     "0 ◆ ステータスの操作 ◆ ＝"},

    {"status2 transparent", kCmdStatus2, [](cEdCommand& c) { Params(c, {{1, 1}, {2, 1}}); },
     "0 ◆ ステータスの操作2 ◆ 自分 の 透明 を ON にする"},
    {"status2 giant counts from 1", kCmdStatus2, [](cEdCommand& c) { Params(c, {{0, 3}, {1, 5}, {2, 1}}); },
     "0 ◆ ステータスの操作2 ◆ ターゲット3 の 巨大化 を しない にする"},
    {"status2 giant x100", kCmdStatus2, [](cEdCommand& c) { Params(c, {{1, 5}, {2, 10}}); },
     "0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を ×100 にする"},
    {"status2 scroll", kCmdStatus2, [](cEdCommand& c) { Params(c, {{0, 5}, {1, 1}, {2, 1}}); },
     "0 ◆ ステータスの操作2 ◆ 縦スクロール を オートスクロール にする"},
    {"status2 past the tables", kCmdStatus2, [](cEdCommand& c) { Params(c, {{1, 7}, {2, 1}}); },
     "0 ◆ ステータスの操作2 ◆ 自分 の  を  にする"},
    {"status2 giant 0", kCmdStatus2, [](cEdCommand& c) { Params(c, {{1, 5}, {2, 0}}); },
     "0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を  にする"},
    {"status2 scroll past the table", kCmdStatus2, [](cEdCommand& c) { Params(c, {{0, 5}, {1, 2}, {2, 1}}); },
     "0 ◆ ステータスの操作2 ◆  を  にする"},
    {"status2 owner 6", kCmdStatus2, [](cEdCommand& c) { Params(c, {{0, 6}}); }, "0 ◆ ステータスの操作2 ◆"},

    {"vanish charas", kCmdVanish, [](cEdCommand& c) { Params(c, {{1, 3}, {2, 1}}); },
     "0 ◆ 消滅 ◆ キャラ 全範囲 対象勢力3"},
    {"vanish child shots", kCmdVanish, [](cEdCommand& c) { Params(c, {{0, 3}, {1, 3}}); },
     "0 ◆ 消滅 ◆ 子のショット"},
    {"vanish past the tables", kCmdVanish, [](cEdCommand& c) { Params(c, {{0, 1}, {2, 2}}); },
     "0 ◆ 消滅 ◆ ショット  対象勢力0"},
    {"vanish what past the table", kCmdVanish, [](cEdCommand& c) { Params(c, {{0, 6}}); },
     "0 ◆ 消滅 ◆ "},

    {"get item", kCmdGetItem, [](cEdCommand& c) { Params(c, {{1, 1}}); }, "0 ◆ アイテムの取得 ◆ 「001 コイン」"},
    {"get item stage", kCmdGetItem, [](cEdCommand& c) { c.m_sTime = 6; Params(c, {{0, 1}, {1, 2}}); },
     "6 ◆ アイテムの取得 ◆ 「002 鍵」"},
    {"get item palette 2", kCmdGetItem, [](cEdCommand& c) { Params(c, {{0, 2}, {1, 1}}); },
     "0 ◆ アイテムの取得 ◆ 「001 」"},

    {"graphic", kCmdGraphic, [](cEdCommand& c) { c.m_sTime = 4; }, "0 ◆ グラフィックの変更 ◆"},

    {"anime set", kCmdAnimeSet, [](cEdCommand& c) { Params(c, {{0, 1}}); },
     "0 ◆ 基本アニメセットの変更 ◆ 標準セット"},
    {"anime set past the list", kCmdAnimeSet, [](cEdCommand& c) { Params(c, {{0, 5}}); },
     "0 ◆ 基本アニメセットの変更 ◆ "},
    {"anime", kCmdAnime, [](cEdCommand& c) { Params(c, {{0, 1}}); }, "0(7) ◆ アニメの実行 ◆ 歩き"},
    {"anime parallel", kCmdAnime, [](cEdCommand& c) { Params(c, {{0, 1}}); c.m_bParallel = 1; },
     "P-0(7) ◆ アニメの実行 ◆ 歩き"},
    {"anime total held at 9999", kCmdAnime, [](cEdCommand& c) { Params(c, {{0, 2}}); },
     "0(9999) ◆ アニメの実行 ◆ 長い"},
    {"anime past the list", kCmdAnime, [](cEdCommand& c) { Params(c, {{0, 9}}); }, "0(0) ◆ アニメの実行 ◆ "},

    {"effect erase", kCmdEffect, [](cEdCommand& c) { c.m_bParallel = 0; },
     "P-0 ◆ ◆ エフェクトの実行 ◆ エフェクトの消去"},
    {"effect", kCmdEffect, [](cEdCommand& c) { Params(c, {{0, 1}}); }, "0(7) ◆ エフェクトの実行 ◆ 爆発"},
    {"effect total past 9999", kCmdEffect, [](cEdCommand& c) { Params(c, {{0, 3}}); },
     "0(12000) ◆ エフェクトの実行 ◆ 中爆発"},
    {"effect total held at 32767", kCmdEffect, [](cEdCommand& c) { Params(c, {{0, 2}}); },
     "0(32767) ◆ エフェクトの実行 ◆ 大爆発"},
    {"effect past the list", kCmdEffect, [](cEdCommand& c) { Params(c, {{0, -3}}); },
     "0(0) ◆ エフェクトの実行 ◆ "},

    {"chara effect", kCmdCharaEffect, [](cEdCommand& c) { Params(c, {{0, 1}}); },
     "0(12) ◆ キャラエフェクトの実行 ◆ 点滅"},
    {"chara effect there and back looped", kCmdCharaEffect,
     [](cEdCommand& c) { Params(c, {{0, 1}, {1, 2}, {2, 1}}); },
     "0(24) ◆ キャラエフェクトの実行 ◆ 点滅 往復実行 ループ実行"},
    {"chara effect reversed", kCmdCharaEffect, [](cEdCommand& c) { Params(c, {{0, 1}, {1, 1}}); },
     "0(12) ◆ キャラエフェクトの実行 ◆ 点滅 反転実行"},
    {"chara effect doubled held at 32767", kCmdCharaEffect, [](cEdCommand& c) { Params(c, {{0, 2}, {1, 2}}); },
     "0(32767) ◆ キャラエフェクトの実行 ◆ 長い点滅 往復実行"},
    {"chara effect none", kCmdCharaEffect, [](cEdCommand& c) { Params(c, {{1, 2}, {2, 1}}); },
     "0(0) ◆ キャラエフェクトの実行 ◆ なし"},
    {"chara effect past the tables", kCmdCharaEffect, [](cEdCommand& c) { Params(c, {{0, 9}, {1, 3}}); },
     "0(0) ◆ キャラエフェクトの実行 ◆  "},
    {"screen effect", kCmdScrEffect, [](cEdCommand& c) { Params(c, {{0, 1}}); c.m_bParallel = 1; },
     "P-0(10) ◆ 画面エフェクトの実行 ◆ 揺れ"},
    {"screen effect doubled past 9999", kCmdScrEffect, [](cEdCommand& c) { Params(c, {{0, 2}, {1, 2}}); },
     "0(18000) ◆ 画面エフェクトの実行 ◆ 長い揺れ 往復実行"},

    {"picture erase", kCmdPicture, [](cEdCommand& c) { Params(c, {{8, 2}, {9, 5}}); },
     "P-0 ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
    {"picture until the stage ends", kCmdPicture, [](cEdCommand& c) { Params(c, {{0, 1}, {8, 1}}); },
     "P-0(∞) ◆ ピクチャーの表示 ◆ タイトル"},
    {"picture for a time", kCmdPicture, [](cEdCommand& c) { Params(c, {{0, 1}, {8, 2}, {9, 50}}); },
     "0(50) ◆ ピクチャーの表示 ◆ タイトル"},
    {"picture until a key", kCmdPicture, [](cEdCommand& c) { Params(c, {{0, 1}}); c.m_bParallel = 1; },
     "? ◆ ピクチャーの表示 ◆ タイトル"},
    {"picture past the tables", kCmdPicture, [](cEdCommand& c) { Params(c, {{0, 2}, {8, 3}}); },
     " ◆ ピクチャーの表示 ◆ "},

    {"screen colour", kCmdScreenColor,
     [](cEdCommand& c) { Params(c, {{0, 255}, {2, 128}, {3, 50}, {5, 20}}); },
     "0(20) ◆ 画面の色を変更 ◆ R255 G0 B128 50%"},
    {"screen colour flash", kCmdScreenColor,
     [](cEdCommand& c) { Params(c, {{0, 255}, {2, 128}, {3, 50}, {5, 20}, {6, 1}, {7, 3}}); },
     "0(60) ◆ 画面の色を変更 ◆ R255 G0 B128 50% 瞬間表示 × 3"},
    {"screen colour flash past 9999", kCmdScreenColor,
     [](cEdCommand& c) { Params(c, {{5, 500}, {6, 1}, {7, 30}}); },
     "0(15000) ◆ 画面の色を変更 ◆ R0 G0 B0 0% 瞬間表示 × 30"},
    {"screen colour flash held at 32767", kCmdScreenColor,
     [](cEdCommand& c) { Params(c, {{5, 999}, {6, 1}, {7, 99}}); },
     "0(32767) ◆ 画面の色を変更 ◆ R0 G0 B0 0% 瞬間表示 × 99"},
    {"screen colour back", kCmdScreenColor, [](cEdCommand& c) { Params(c, {{4, 1}, {5, 10}}); },
     "0(10) ◆ 画面の色を変更 ◆ 元に戻す"},

    {"back", kCmdBack, [](cEdCommand& c) { Params(c, {{0, 2}, {1, 1}}); }, "0 ◆ 背景の変更 ◆ 2番 を 非表示"},
    {"back past the table", kCmdBack, [](cEdCommand& c) { Params(c, {{0, 2}, {1, 3}}); },
     "0 ◆ 背景の変更 ◆ 2番 を "},

    {"sound", kCmdSound, [](cEdCommand& c) { Params(c, {{0, 1}}); }, "0 ◆ 効果音の再生 ◆ ジャンプ音"},
    {"sound past the list", kCmdSound, [](cEdCommand& c) { Params(c, {{0, -1}}); }, "0 ◆ 効果音の再生 ◆ "},
    {"bgm", kCmdBgm, [](cEdCommand& c) { Params(c, {{0, 1}}); }, "0 ◆ BGMの再生 ◆ ボス"},
    {"bgm past the list", kCmdBgm, [](cEdCommand& c) { Params(c, {{0, 2}}); }, "0 ◆ BGMの再生 ◆ "},

    {"code", kCmdCode, [](cEdCommand& c) { c.m_strText = "$a = 1 % 2 %s"; }, "0 ◆ コードの実行 ◆ $a = 1 % 2 %s"},

    {"arrange without settings", kCmdArrange, [](cEdCommand& c) { Params(c, {{0, 1}}); },
     "0 ◆ アレンジ ◆ ※不正です。設定を見直して下さい。"},
    {"arrange common variable", kCmdArrange,
     [](cEdCommand& c) { Params(c, {{0, 2}, {1, 4}, {2, 1}, {4, 3}}); },
     "0 ◆ アレンジ ◆ 次の 「直線移動」 の 角度 ＋ 「003 スコア倍率」"},
    {"arrange stage variable", kCmdArrange,
     [](cEdCommand& c) { Params(c, {{0, 11}, {1, 27}, {2, 3}, {3, 1}, {4, 4}}); },
     "0 ◆ アレンジ ◆ 次の 「ショット」 の 威力 × 「004 扉」"},
    {"arrange chara variable", kCmdArrange, [](cEdCommand& c) { Params(c, {{0, 34}, {3, 2}, {4, 1}}); },
     "0 ◆ アレンジ ◆ 次の 「背景の変更」 の 背景番号 ＝ 「001 1 キャラ変数-1」"},
    {"arrange past the tables", kCmdArrange,
     [](cEdCommand& c) { Params(c, {{0, 34}, {1, 1}, {2, 7}, {3, 3}, {4, 1}}); },
     "0 ◆ アレンジ ◆ 次の 「背景の変更」 の  "},
    {"arrange chara variable past the table", kCmdArrange,
     [](cEdCommand& c) { Params(c, {{0, 34}, {3, 2}, {4, 9}}); },
     "0 ◆ アレンジ ◆ 次の 「背景の変更」 の 背景番号 ＝ 「009 」"},
    {"arrange kind past the table", kCmdArrange, [](cEdCommand& c) { Params(c, {{0, 40}}); },
     "0 ◆ アレンジ ◆ ※不正です。設定を見直して下さい。"},

    {"loop", kCmdLoop, [](cEdCommand& c) { Params(c, {{0, 3}, {1, 2}}); },
     "0 ◆ ループ ◆ 後続 2 個のコマンドを 3 回繰り返す"},
};

}  // namespace

// Runs every row through both ways of describing a command: DescribeCmdOfSet, which replaces the
// line, and the function from FindCmdDescriber, which adds to it. Rows whose kind exists in the
// item set run a second time there and must give the same text.
TEST_F(CmdDescribeTest, EveryKindOfBothSetsGivesItsLine)
{
    // Indexed by chara kind, so each row's nKind must be below kCharaKindCount.
    bool kindSeen[kCharaKindCount] = {};
    for (const cDescCase& c : kCases) {
        // Chara kinds 17 to 39 are item kinds 2 to 24, described alike.
        for (int set = kCmdSetChara; set <= kCmdSetItem; set++) {
            // The item set numbers the shared kinds lower by a fixed offset: chara kind 17 is item
            // kind 2.
            int kind = set == kCmdSetChara ? c.nKind : c.nKind - kItemKindOffset;
            // Chara kinds up to 16 come out below 2 here and have no shared counterpart, so they
            // run for the chara set alone.
            if (set == kCmdSetItem && kind < 2) continue;
            // Names the row and the set in a failure message; without it a failure would not tell
            // which of the two runs went wrong.
            SCOPED_TRACE(testing::Message() << c.lpName << (set ? " (item set)" : ""));
            // A fresh command for each set, because the fill function changes it and the parameter
            // count is asked for by set and kind.
            cEdCommand cmd = MakeCmd(set, kind);
            c.lpFill(cmd);
            // Copied after the fill and before any describing, so that the comparison below shows
            // changes made by DescribeCmdOfSet.
            const cEdCommand before = cmd;
            // Starts with other text to prove that DescribeCmdOfSet empties the line before it
            // writes.
            cStr line = "old";
            DescribeCmdOfSet(line, set, cmd);
            EXPECT_EQ(cStr(c.lpLine), line);
            EXPECT_TRUE(before == cmd);
            // The function appends to what the line holds.
            cStr appended = "前:";
            // The returned pointer is called directly, so a row must not use a kind that has no
            // describer.
            FindCmdDescriber(set, kind)(appended, cmd);
            EXPECT_EQ(cStr("前:") + c.lpLine, appended);
        }
        // Recorded under the chara kind, as the loop below counts coverage in that numbering.
        kindSeen[c.nKind] = true;
    }
    // Starts at 1 because kind 0 has no describer. A chara kind without a row fails here, and its
    // number is printed.
    for (int kind = 1; kind < kCharaKindCount; kind++) EXPECT_TRUE(kindSeen[kind]) << kind;
}

// Covers the item set's flow change, which has no row in kCases, and the two list functions, which
// each use their own set's table.
TEST_F(CmdDescribeTest, FlowChangeAndTheListTextFunctions)
{
    cEdCommand change = MakeCmd(kCmdSetItem, kItemCmdFlowChange);
    // Neither the two flows nor the time of 8 may appear: the line shows time 0 and the name
    // alone.
    change.m_vFlow.resize(2);
    change.m_sTime = 8;
    cStr line = "old";
    // The 3 passed as second argument must leave no trace in the text.
    ItemCmdToText(line, 3, change);
    EXPECT_EQ(cStr("0 ◆ フローの変更 ◆"), line);
    change.m_bParallel = 1;
    DescribeCmdFlowChange(line, change);
    // The line still holds the earlier result, so the text appears twice: the describer adds to
    // the line, while ItemCmdToText replaced "old". The second half also shows the parallel mark.
    EXPECT_EQ(cStr("0 ◆ フローの変更 ◆P-0 ◆ フローの変更 ◆"), line);

    // The item set's kind 2 takes its name from the item table.
    cEdCommand clear = MakeCmd(kCmdSetItem, 2);
    ItemCmdToText(line, 0, clear);
    EXPECT_EQ(cStr("0 ◆ ステージクリア ◆"), line);

    cEdCommand wait = MakeCmd(kCmdSetChara, kCmdWait);
    wait.m_sTime = 12;
    // In the chara list this command is described as a wait, so its own time of 12 is shown.
    CharaCmdToText(line, 0, wait);
    EXPECT_EQ(cStr("12 ◆ ウエイト ◆"), line);
    // Each list reads the kind in its own table.
    ItemCmdToText(line, 0, wait);
    // The item list picks its describer from the item table, which shows time 0 here. The name
    // still comes from the command's own set, which is chara, so it remains "ウエイト".
    EXPECT_EQ(cStr("0 ◆ ウエイト ◆"), line);
}

// An unknown set or kind must give a null describer and an empty line, not the text left from an
// earlier call.
TEST_F(CmdDescribeTest, KindsOutsideTheTablesLeaveTheLineEmpty)
{
    struct {
        // The pairs sit at the edges: 40 and 25 are one past the last chara and item kinds, 127
        // and -128 are the limits of a signed byte, and sets 2 and -1 are tried with kind 1, which
        // is valid in a known set.
        int set, kind;
    } bad[] = {{kCmdSetChara, 0},  {kCmdSetChara, 40}, {kCmdSetChara, 127}, {kCmdSetChara, -1},
               {kCmdSetChara, -128}, {kCmdSetItem, 0},   {kCmdSetItem, 25},   {kCmdSetItem, -1},
               {2, 1},             {-1, 1}};
    for (const auto& b : bad) {
        SCOPED_TRACE(testing::Message() << b.set << "," << b.kind);
        EXPECT_EQ(nullptr, FindCmdDescriber(b.set, b.kind));
        cEdCommand cmd;
        cmd.m_cSet = (int8_t)b.set;
        cmd.m_cKind = (int8_t)b.kind;
        cStr line = "old";
        // The line holds "old" and there is no describer to call, so the emptying has to happen
        // even when the lookup fails.
        DescribeCmdOfSet(line, b.set, cmd);
        EXPECT_EQ(cStr(""), line);
        // Runs for every pair, including bare commands without parameters or parts whose number is
        // valid in the chara table, such as 25 or 1.
        CharaCmdToText(line, 0, cmd);
        // The result is checked for chara pairs alone: the chara list reads the kind in its own
        // table, where item kind 25 does exist.
        if (b.set == kCmdSetChara) {
            EXPECT_EQ(cStr(""), line);
        }
    }
    // A function given a kind outside the table names no kind.
    cEdCommand odd;
    odd.m_cKind = 45;
    cStr line;
    // Called directly, the describer still writes the time and both marks. The name is empty,
    // which leaves two spaces between the marks.
    DescribeCmdWait(line, odd);
    EXPECT_EQ(cStr("0 ◆  ◆"), line);
    // A set number that is neither of the two takes its name from the item table, where kind 2 is
    // "ステージクリア".
    odd.m_cSet = 7;
    odd.m_cKind = 2;
    // Needed because the describer adds to the line and the text of the wait call is still in it.
    line.clear();
    DescribeCmdStageClear(line, odd);
    EXPECT_EQ(cStr("0 ◆ ステージクリア ◆"), line);
}

// Damaged or old records: parameters missing or fewer than the kind keeps, no movement or
// shot part. They read as zeros and default parts and stay as they are.
TEST_F(CmdDescribeTest, MissingParametersAndPartsReadAsDefaults)
{
    // Each line follows from zeros and default parts. The default speed is 10, hence "速10" for the
    // straight move; picture 0 means erase; show mode 0 of a message means waiting for a key,
    // shown as "?".
    struct {
        int kind;
        const char* line;
    } cases[] = {
        {kCmdMoveStraight, "5 ◆ 直線移動 ◆ 前 時5 速10"},
        {kCmdMoveCircle, "5 ◆ 円移動 ◆ 時5 角0～0"},
        {kCmdShot, "5 ◆ ショット ◆ 直進A 数0(0) 前 速0 威0 直進"},
        {kCmdSword, "5 ◆ ソード ◆ 短剣 威0"},
        {kCmdSummonBlock, "5 ◆ ブロック召喚 ◆ 「000 」"},
        {kCmdWarp, "0 ◆ ワープ ◆ 方向と距離で指定 前 距0"},
        {kCmdStatus, "0 ◆ ステータスの操作 ◆ 自分 の 「」を ＝ 0"},
        {kCmdMessage, "? ◆ メッセージ ◆ 文"},
        {kCmdPicture, "P-0 ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
        {kCmdLoop, "0 ◆ ループ ◆ 後続 0 個のコマンドを 0 回繰り返す"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Built without MakeCmd on purpose, so that it has no parameters, no movement part and no
        // shot part.
        cEdCommand cmd;
        cmd.m_cKind = (int8_t)c.kind;
        // The same time and text go to every kind. Moves, shots and summons show the 5, while the
        // warp and status lines show 0.
        cmd.m_sTime = 5;
        cmd.m_strText = "文";
        cStr line;
        CharaCmdToText(line, 0, cmd);
        EXPECT_EQ(cStr(c.line), line);
        // The defaults must be used for reading alone: describing may not create the missing parts
        // or add parameters, or viewing a list would alter the record.
        EXPECT_EQ(nullptr, cmd.m_pMove.Get());
        EXPECT_EQ(nullptr, cmd.m_pShot.Get());
        EXPECT_EQ(0, cmd.m_vParam.Size());
    }
    // A message cut short: its show mode and erase flag are missing, not those of p0.
    cEdCommand message = MakeCmd(kCmdSetChara, kCmdMessage);
    // Leaves p0 and p1. The show mode is p6 and the erase flag p15, so both lie past the end and
    // read as 0, which gives "?" and the message text.
    message.m_vParam.Reset(2);
    message.m_vParam[0] = 5;
    message.m_strText = "短い";
    cStr text;
    CharaCmdToText(text, 0, message);
    EXPECT_EQ(cStr("? ◆ メッセージ ◆ 短い"), text);
    // A status command cut short after its left side.
    cEdCommand status = MakeCmd(kCmdSetChara, kCmdStatus);
    // Keeps p0 to p5, so the status in p4 (1, HP) and the operator in p5 (2, －) survive. The kind
    // of the right side in p6 and the number in p7 are gone and read as 0, giving a plain 0.
    status.m_vParam.Reset(6);
    status.m_vParam[4] = 1;
    status.m_vParam[5] = 2;
    cStr line;
    CharaCmdToText(line, 0, status);
    EXPECT_EQ(cStr("0 ◆ ステータスの操作 ◆ 自分 の HP を － 0"), line);
}

// Checks the helpers alone, without the fixture, since they are given all their values as
// arguments.
TEST(CmdDescribePartsTest, MoveTimesAndTimeParts)
{
    // Arguments are speed, distance and unit. Speed 5 means 0.5 and distance 4 is multiplied by
    // 16: 64 / 0.5 / 6 = 21.33.
    EXPECT_DOUBLE_EQ(4 * 16 / 0.5 / 6.0, CalcMoveTime(5, 4, 0));
    EXPECT_DOUBLE_EQ(60 / 1.0 / 6.0, CalcMoveTime(10, 60, 1));
    // A speed of 0 gives time 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(0.0, CalcMoveTime(0, 60, 1));
    // Unit 2 is treated like unit 0, with the factor 16. A negative speed gives a negative time,
    // which the line shows as it is.
    EXPECT_DOUBLE_EQ(-4 * 16 / 0.5 / 6.0, CalcMoveTime(-5, 4, 2));
    // The first angle less the second is divided by the speed in tenths and by 6: 360 / 0.6 / 6 =
    // 100.
    EXPECT_DOUBLE_EQ(100.0, CalcMoveTime2(360, 0, 6));
    EXPECT_DOUBLE_EQ(0.0, CalcMoveTime2(360, 0, 0));
    // With the angles the other way round the difference is -180, and the time comes out as -50.
    EXPECT_DOUBLE_EQ(-50.0, CalcMoveTime2(0, 180, 6));

    cEdCommand cmd;
    cStr out;
    // Cut to 16 bits, 70000 - 65536 leaves 4464.
    AppendCmdTime(out, cmd, 70000);  // as int16
    AppendCmdTimePair(out, cmd, 1, -2);
    AppendCmdTimeText(out, cmd, "%0.1lf?", 12.5);
    cmd.m_bParallel = 1;
    AppendCmdTime(out, cmd, -3);
    // The second time is cut to 16 bits as well: 40000 - 65536 = -25536.
    AppendCmdTimePair(out, cmd, 0, 40000);
    // The value is itself a conversion, "%d", and must come out unchanged: the finished text may
    // not be used as a format again.
    AppendCmdTimeText(out, cmd, "%s", "%d");
    // The pieces join without separators: 4464, 1(-2), 12.5?, then P--3, P-0(-25536) and P-%d. The
    // first "-" in "P--3" belongs to the mark, the second to the number.
    EXPECT_EQ(cStr("44641(-2)12.5?P--3P-0(-25536)P-%d"), out);
    // Any other parallel value counts as not parallel.
    cmd.m_bParallel = 2;
    // Emptied because the helpers add to the text; otherwise the joined pieces above would still
    // be in front.
    out.clear();
    AppendCmdTime(out, cmd, 4);
    EXPECT_EQ(cStr("4"), out);
}
