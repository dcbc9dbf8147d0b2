// The option tables of commands and conditions.
#include "data/CommandOptionTables.h"

#include "data/EntryOptionTables.h"

// Flows.
const cStr FlowIdTable[28] = {"-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
// Same positions as FlowIdTable: the dash is 0, the letters are 1 to 26, and the end string sits
// at 27.
const cStr FlowGroupTable[28] = {"-", "a", "b", "c", "d", "e", "f", "g", "h", "i",
                                 "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
                                 "t", "u", "v", "w", "x", "y", "z", ""};
// Only slot 0 differs from FlowIdTable, so a number from 1 to 26 names the same letter in both.
const cStr FlowIdAllTable[28] = {"全て", "A", "B", "C", "D", "E", "F", "G", "H", "I",
                                 "J",    "K", "L", "M", "N", "O", "P", "Q", "R", "S",
                                 "T",    "U", "V", "W", "X", "Y", "Z", ""};
// Position is the value: 0 is 常時 and 22 is the choice that waits for a flow operation command.
// Inserting a line in the middle would change the meaning of every value after it.
const cStr FlowTimingTable[24] = {"常時",
                                  "ダメージを受けた時",
                                  "衝撃を受けた時",
                                  "死亡した時",
                                  "キャラに当たった時",
                                  "ブロックキャラに当たった時",
                                  "ブロックキャラに乗っている時",
                                  "ショットに当たった時",
                                  "アイテムに当たった時",
                                  "ブロックに当たった時",
                                  "自分の左右にブロックが当たった時",
                                  "自分の左にブロックが当たった時",
                                  "自分の右にブロックが当たった時",
                                  "自分の上下にブロックが当たった時",
                                  "自分の上にブロックが当たった時",
                                  "自分の下にブロックが当たった時",
                                  "主人公に乗られている時",
                                  "キャラに乗られている時",
                                  "アタックでダメージを与えた時",
                                  "アタックで衝撃を与えた時",
                                  "アタックを当てた時",
                                  "ステージ開始前",
                                  "なし（フローの操作コマンドで実行）",
                                  ""};
const cStr FlowOpTable[7] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
// Value 2 is the choice that needs a flow ID beside it.
const cStr FlowOpScopeTable[4] = {"このフロー", "このフロー以外全て", "指定IDのフロー", ""};
const cStr FlowOpWhoseTable[6] = {"自分",        "ターゲット1", "ターゲット2",
                                  "ターゲット3", "ターゲット4", ""};
const cStr FlowChangeOpTable[4] = {"追加", "変更", "削除", ""};
// Slot 0 means all flows here, where FlowIdTable has a dash, so the two tables are not
// interchangeable.
const cStr FlowChangeIdTable[28] = {"全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I",
                                    "J",        "K", "L", "M", "N", "O", "P", "Q", "R", "S",
                                    "T",        "U", "V", "W", "X", "Y", "Z", ""};
// Counts from 0 for ターゲット1, while the tables that begin with 自分 or 主人公 have ターゲット1 at 1.
const cStr TargetNoTable[5] = {"ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};

// Key conditions.
const cStr KeyStateTable[4] = {"--", "押", "離", ""};
const cStr KeyJudgeTable[4] = {"全てのキーが真なら成立", "1つ以上のキーが真なら成立",
                               "1つだけキーが真なら成立", ""};

// Subjects, sides and operations.
const cStr SubjectSelfTable[6] = {"自分",        "ターゲット1", "ターゲット2",
                                  "ターゲット3", "ターゲット4", ""};
// The first five choices match SubjectSelfTable. システム is added at the end, as value 5, which the
// shorter table reads as no choice.
const cStr SubjectSelfSysTable[7] = {
    "自分", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", "システム", ""};
const cStr SubjectHeroTable[6] = {"主人公",      "ターゲット1", "ターゲット2",
                                  "ターゲット3", "ターゲット4", ""};
// Extends SubjectHeroTable in the same way, so values 0 to 4 keep their meaning in both.
const cStr SubjectHeroSysTable[7] = {
    "主人公", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", "システム", ""};
const cStr LeftSideTable[3] = {"ステータス", "変数", ""};
// ステータス and 変数 are 2 and 3 here but 0 and 1 in LeftSideTable, so a side's value must be read with
// its own table.
const cStr RightSideTable[5] = {"定数", "乱数", "ステータス", "変数", ""};
const cStr VarTypeTable[3] = {"コモン変数", "ステージ変数", ""};
const cStr CalcTypeTable[4] = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定",
                               ""};
// The last two work with an operand X: 5 gives the remainder of a division and 6 a percentage.
const cStr CalcOpTable[8] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};
// Opposites are not all neighbours: 0 and 1, 6 and 7 pair up, but the opposite of 以上 (2) is より下
// (5), and that of 以下 (3) is より上 (4).
const cStr CompareTable[9] = {"である", "でない",       "以上",         "以下", "より上",
                              "より下", "の倍数である", "の倍数でない", ""};
const cStr IfTable[3] = {"なら", "でないなら", ""};
const cStr CharaStateTable[6] = {
    "左向き",       "右向き",       "ブロックに乗っている(ブロックキャラも含む)",
    "画面内にいる", "存在している", ""};
// The numbers in the texts start at 1 but the positions at 0, so position 0 reads "1 キャラ変数-1".
// ChoiceText needs first = 1 for values that count from 1.
const cStr CharaVarNameTable[9] = {"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3",
                                   "4 キャラ変数-4", "5 キャラ変数-5", "6 キャラ変数-6",
                                   "7 キャラ変数-7", "8 キャラ変数-8", ""};
const cStr FlagOnTable[2] = {"ON", ""};
// Keeps the two choices of VarTypeTable at the same values and adds キャラ変数 as 2.
const cStr ArrangeVarTable[4] = {"コモン変数", "ステージ変数", "キャラ変数", ""};

// Commands.
const cStr ClearNextTable[5] = {"次のステージへ", "番号で指定", "パスで指定", "ワールドクリア", ""};
const cStr ClearFacingTable[4] = {"左向き", "右向き", "ステージクリア時の向きと同じ", ""};
// The three places around 主人公 (4 to 6) follow the order of those around 自分 (1 to 3), so they lie 3
// higher. Values 7 and 8 take coordinates.
const cStr MessagePosTable[10] = {"画面中央に表示",     "自分の上に表示",
                                  "自分の下に表示",     "自分の中心に表示",
                                  "主人公の上に表示",   "主人公の下に表示",
                                  "主人公の中心に表示", "画面座標で指定",
                                  "ステージ座標で指定", ""};
const cStr MsgShowUntilTable[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示",
                                   "時間で指定", ""};
const cStr PicShowUntilTable[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示",
                                   "時間で指定", ""};
// Shares texts with MessagePosTable but not values: screen coordinates are 3 here and 7 there.
const cStr EffectPosTable[6] = {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示",
                                "画面座標で指定", "ステージ座標で指定", ""};
// ターゲット1 to ターゲット4 are values 7 to 10, that is, the target's number plus 6.
const cStr TargetWhoTable[12] = {"主人公",
                                 "自分",
                                 "最も近いキャラ",
                                 "キャラ（キャラIDで指定）",
                                 "親キャラ（自分を召喚したキャラ）",
                                 "子キャラ（最後に召喚したキャラ）",
                                 "子キャラ（条件付き。後で召喚したキャラ優先)",
                                 "ターゲット1",
                                 "ターゲット2",
                                 "ターゲット3",
                                 "ターゲット4",
                                 ""};
const cStr TargetRangeTable[4] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内", ""};
const cStr TargetNoneTable[3] = {"ターゲット無し", "ターゲットを変更しない", ""};
// Values 4 and 5 remove the same charas and differ only in the shots: 4 begins with those of the
// children, 5 with those of the grandchildren.
const cStr VanishWhatTable[7] = {"キャラ",
                                 "ショット",
                                 "子以下のキャラ",
                                 "子のショット",
                                 "子以下のキャラと子以下のショット",
                                 "子以下のキャラと孫以下のショット",
                                 ""};
// 画面内 is 0 here but 2 in TargetRangeTable.
const cStr VanishRangeTable[3] = {"画面内", "全範囲", ""};
const cStr PaletteBothTable[3] = {"コモンパレット", "ステージパレット", ""};
// コモンパレット keeps value 0 from PaletteBothTable. A stored 1 names no choice in this table, so
// ChoiceText gives an empty text for it.
const cStr PaletteCommonTable[2] = {"コモンパレット", ""};
const cStr PlayModeTable[4] = {"通常実行", "反転実行", "往復実行", ""};
const cStr BackShowTable[4] = {"表示", "非表示", "反転(表示⇔非表示)", ""};

// Movement.
const cStr MoveDirModeTable[3] = {"方向で指定", "目標座標で指定", ""};
// Values 1 to 4 are the target's number. 目標座標で指定 is 5 here but 1 in MoveDirModeTable.
const cStr WarpDirModeTable[7] = {"方向と距離で指定",
                                  "ターゲット1からの方向と距離で指定",
                                  "ターゲット2からの方向と距離で指定",
                                  "ターゲット3からの方向と距離で指定",
                                  "ターゲット4からの方向と距離で指定",
                                  "目標座標で指定",
                                  ""};
const cStr DirectionTable[14] = {"前", "後",   "左",   "右",   "前Y",  "後Y",      "上",
                                 "下", "左上", "左下", "右上", "右下", "入力方向", ""};
const cStr TargetTypeTable[5] = {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標", ""};
// Lacks the first choice of TargetTypeTable, so each shared text sits one lower: 絶対座標 is 1 here
// and 2 there.
const cStr WarpTargetTypeTable[4] = {"相対座標", "絶対座標", "画面座標", ""};
// Each choice names the two quantities given out of time, speed and distance.
const cStr SpeedModeTable[4] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定", ""};
const cStr CircleSpeedModeTable[3] = {"時間を指定", "速度を指定", ""};
// Values 2 and 3 depend on the facing and are mirror images of each other.
const cStr CircleTurnTable[5] = {"右回り", "左回り", "左向きなら右回り、右向きなら左回り",
                                 "左向きなら左回り、右向きなら右回り", ""};
const cStr DistanceUnitTable[3] = {"(hbl)で指定", "(dot)で指定", ""};
// For target n, 2n turns towards it and 2n + 1 away from it: ターゲット3 has 6 and 7. The last block
// hit follows the same pattern at 10 and 11.
const cStr TurnTable[13] = {"左を向く",
                            "右を向く",
                            "ターゲット1がいる方を向く",
                            "ターゲット1がいる方の逆を向く",
                            "ターゲット2がいる方を向く",
                            "ターゲット2がいる方の逆を向く",
                            "ターゲット3がいる方を向く",
                            "ターゲット3がいる方の逆を向く",
                            "ターゲット4がいる方を向く",
                            "ターゲット4がいる方の逆を向く",
                            "最後にブロックが当たった方を向く",
                            "最後にブロックが当たった方の逆を向く",
                            ""};
const cStr JumpTypeTable[4] = {"高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)",
                               "慣性移動速度に応じて高さを決定(主人公のみ有効)", ""};

// Shots and summons.
const cStr FormationTable[7] = {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲", ""};
const cStr AimAtTable[4] = {"ターゲット", "主人公", "自分", ""};
// The position also picks the row of ShotMoveParamTable, so a type added or moved here needs the
// same change there. Types 5 and 7 differ only in what happens when the chased chara dies: 5 stops
// homing, 7 picks another.
const cStr ShotMoveTypeTable[11] = {"直進",
                                    "主人公を狙う",
                                    "近いキャラを狙う",
                                    "ターゲットを狙う",
                                    "主人公へ誘導",
                                    "近いキャラへ誘導（対象死亡時、誘導を無効化）",
                                    "ターゲットへ誘導",
                                    "近いキャラへ誘導（対象死亡時、対象を変更）",
                                    "ウェーブ",
                                    "落下",
                                    ""};
const cStr BlockSummonTable[4] = {"ブロックを召喚", "ブロックを消す",
                                  "ブロックがなければ召喚、ブロックがあれば消す", ""};
const cStr SummonPaletteTable[3] = {"コモンパレット", "ステージパレット", ""};
const cStr SummonPaletteCommonTable[2] = {"コモンパレット", ""};
const cStr SummonForceTable[4] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};

// Any mode other than kEditCommonPalette gets both palettes. The two tables agree on value 0, so
// switching between them never renames that choice.
const cStr* ObtainPaletteTableFor(int mode)
{
    return mode == kEditCommonPalette ? PaletteCommonTable : PaletteBothTable;
}

const cStr* SummonPaletteTableFor(int mode)
{
    return mode == kEditCommonPalette ? SummonPaletteCommonTable : SummonPaletteTable;
}

namespace {
// Returned by reference for indexes outside the tables, so it has to live as long as the program.
const cParamDesc kUnused;
}

// A dash of the editors: a parameter the choice does not use.
#define UNUSED cParamDesc()
// Short names keep the rows readable. Both macros are undefined after the tables, so that a plain
// P does not rewrite later code.
#define P cParamDesc

// Rows of three, one per formation of FormationTable.
const cParamDesc FormationParamTable[6 * kShotParamCount] = {
    // 直進A, 直進B, 拡散
    P("間隔(hbl)", 0, 40, 0), UNUSED, UNUSED,
    P("間隔(hbl)", 0, 40, 0), UNUSED, UNUSED,
    P("角度", 0, 180, 30), UNUSED, UNUSED,
    // 落雷, 爆発, 包囲
    P("間隔(hbl)", 0, 40, 0), P("列の数", 1, 50, 1), P("列の間隔(hbl)", 0, 40, 0),
    UNUSED, UNUSED, UNUSED,
    P("距離(hbl)", 0, 40, 6), UNUSED, UNUSED,
};

// Rows of three, one per movement type of ShotMoveTypeTable.
const cParamDesc ShotMoveParamTable[10 * kShotParamCount] = {
    // 直進, 主人公を狙う, 近いキャラを狙う, ターゲットを狙う
    UNUSED, UNUSED, UNUSED,
    P("軌道変更(hbl)", 0, 40, 0), UNUSED, UNUSED,
    P("軌道変更(hbl)", 0, 40, 0), P("対象勢力", 0, 7, 0), UNUSED,
    P("軌道変更(hbl)", 0, 40, 0), UNUSED, UNUSED,
    // the four homing types
    P("誘導開始(hbl)", 0, 40, 0), P("誘導終了(hbl)", 0, 999, 999), UNUSED,
    P("誘導開始(hbl)", 0, 40, 0), P("誘導終了(hbl)", 0, 999, 999), P("対象勢力", 0, 7, 0),
    P("誘導開始(hbl)", 0, 40, 0), P("誘導終了(hbl)", 0, 999, 999), UNUSED,
    P("誘導開始(hbl)", 0, 40, 0), P("誘導終了(hbl)", 0, 999, 999), P("対象勢力", 0, 7, 0),
    // ウェーブ, 落下
    P("波の最大(hbl)", 0, 100, 4), P("波の速度", 0, 100, 4), P("開始角度", 0, 359, 0),
    P("軌道変更(hbl)", 0, 40, 0), UNUSED, UNUSED,
};

#undef P
#undef UNUSED

// Formation 3 (落雷) with p 1 reads element 3 * 3 + 1 = 10, 列の数. A known formation can give an
// unused parameter too, as 爆発 does for all three, so that result does not prove the formation
// invalid.
const cParamDesc& FormationParam(int formation, int p)
{
    // p is checked on its own because p 3 of formation 0 would otherwise land on the first
    // parameter of formation 1. The 6 must follow the table's row count.
    if (formation < 0 || formation >= 6 || p < 0 || p >= kShotParamCount) return kUnused;
    return FormationParamTable[formation * kShotParamCount + p];
}

// The same parameter can sit in different slots: 対象勢力 is p 1 for type 2 but p 2 for types 5 and 7.
// Type 5 with p 2 reads element 5 * 3 + 2 = 17.
const cParamDesc& ShotMoveParam(int moveType, int p)
{
    // The 10 is the number of rows in ShotMoveParamTable and must grow with it, or a new type
    // would read as having no parameters.
    if (moveType < 0 || moveType >= 10 || p < 0 || p >= kShotParamCount) return kUnused;
    return ShotMoveParamTable[moveType * kShotParamCount + p];
}
