// The option tables: choice counts and their boundary strings (stored values are positions,
// so a missing or extra entry shifts every value after it), and the checked text lookup.
#include <gtest/gtest.h>

#include <climits>

#include "data/CommandOptionTables.h"
#include "data/EntryOptionTables.h"
#include "data/PathTable.h"

namespace {
// One row per table: the expected number of choices and the texts at both ends. The table is held
// as a bare pointer without a length, so CountChoices has to find the end from the entries
// themselves.
struct TableCase {
    const char* name;
    const cStr* table;
    int count;
    const char* first;
    const char* last;
};

// Writes the table's name once for both the pointer and the text shown when a check fails. It is
// undefined after the two lists because so short a name could clash with other code.
#define T(table, count, first, last) {#table, table, count, first, last}

// A count covers all choices, including one such as なし: ImmuneForceNames has 9 because its stored
// values run from -1 to 7. A table with a single choice, such as PlayerNoNames, has the same text
// as first and last.
const TableCase kEntryTables[] = {
    T(InheritSourceNames, 3, "継承しない", "ステージパレット"),
    T(InheritSourceNamesCommon, 2, "継承しない", "コモンパレット"),
    T(InheritSourceNamesStage, 2, "継承しない", "ステージパレット"),
    T(InheritSourceNamesNone, 1, "継承しない", "継承しない"),
    T(BlockGraphicKindNames, 5, "ブロック", "専用bmp"),
    T(OffOnNames, 2, "OFF", "ON"),
    T(MarkModeNames, 3, "表示しない", "エディターでのみ表示"),
    T(BlockTypeNames, 3, "当たらない", "主人公が当たると即死"),
    T(ImmuneForceNames, 9, "なし", "7"),
    T(BlockActionNames, 6, "なし", "右移動 X=移動速度"),
    T(ItemSourceNames, 3, "なし", "ステージパレット"),
    T(ItemSourceNamesCommon, 2, "なし", "コモンパレット"),
    T(GraphicKindNames, 5, "ブロック", "専用bmp"),
    T(OperationNames, 2, "プレイヤー", "コンピューター"),
    T(PlayerNoNames, 1, "1", "1"),
    T(FlyingNames, 4, "OFF", "ON (ブロックに当たると即死)"),
    T(InvincibleNames, 3, "OFF", "ON (ショットがすり抜ける)"),
    T(CharaBlockNames, 2, "OFF", "ON"),
    T(GiantNames, 10, "しない", "×100"),
    T(GiantScaleNames, 9, "×4", "×100"),
    T(ViewShapeNames, 5, "画面内全て", "キャラの前方に正方形"),
    T(BodyHitRangeNames, 4, "キャラ対キャラの当たり判定範囲（推奨）", "32×32"),
    T(ActRangeNames, 4, "画面内", "全範囲"),
    T(ActJudgeNames, 3, "範囲かグループが真なら成立", "範囲とグループが偽なら成立"),
    T(GetTypeNames, 3, "1回だけ取れる", "取れない"),
    T(OffOnNames2, 2, "OFF", "ON"),
    T(InvincibleColorNames, 10, "なし", "4色"),
};

// FlowIdTable and FlowGroupTable have the same count and first text and differ in the case of
// their letters, so the last text is what tells a mix-up of the two.
const TableCase kCommandTables[] = {
    T(FlowIdTable, 27, "-", "Z"),
    T(FlowGroupTable, 27, "-", "z"),
    T(FlowIdAllTable, 27, "全て", "Z"),
    T(FlowTimingTable, 23, "常時", "なし（フローの操作コマンドで実行）"),
    T(FlowOpTable, 6, "開始", "永久停止"),
    T(FlowOpScopeTable, 3, "このフロー", "指定IDのフロー"),
    T(FlowOpWhoseTable, 5, "自分", "ターゲット4"),
    T(FlowChangeOpTable, 3, "追加", "削除"),
    T(FlowChangeIdTable, 27, "全て削除", "Z"),
    T(TargetNoTable, 4, "ターゲット1", "ターゲット4"),
    T(KeyStateTable, 3, "--", "離"),
    T(KeyJudgeTable, 3, "全てのキーが真なら成立", "1つだけキーが真なら成立"),
    T(SubjectSelfTable, 5, "自分", "ターゲット4"),
    T(SubjectSelfSysTable, 6, "自分", "システム"),
    T(SubjectHeroTable, 5, "主人公", "ターゲット4"),
    T(SubjectHeroSysTable, 6, "主人公", "システム"),
    T(LeftSideTable, 2, "ステータス", "変数"),
    T(RightSideTable, 4, "定数", "変数"),
    T(VarTypeTable, 2, "コモン変数", "ステージ変数"),
    T(CalcTypeTable, 3, "通常の計算", "現在値に対する％で指定"),
    T(CalcOpTable, 7, "＝", "X ％"),
    T(CompareTable, 8, "である", "の倍数でない"),
    T(IfTable, 2, "なら", "でないなら"),
    T(CharaStateTable, 5, "左向き", "存在している"),
    T(CharaVarNameTable, 8, "1 キャラ変数-1", "8 キャラ変数-8"),
    T(FlagOnTable, 1, "ON", "ON"),
    T(ArrangeVarTable, 3, "コモン変数", "キャラ変数"),
    T(ClearNextTable, 4, "次のステージへ", "ワールドクリア"),
    T(ClearFacingTable, 3, "左向き", "ステージクリア時の向きと同じ"),
    T(MessagePosTable, 9, "画面中央に表示", "ステージ座標で指定"),
    T(MsgShowUntilTable, 3, "進行キーが押されるまで表示", "時間で指定"),
    T(PicShowUntilTable, 3, "進行キーが押されるまで表示", "時間で指定"),
    T(EffectPosTable, 5, "画面中央に表示", "ステージ座標で指定"),
    T(TargetWhoTable, 11, "主人公", "ターゲット4"),
    T(TargetRangeTable, 3, "全範囲（画面内のキャラ優先）", "画面内"),
    T(TargetNoneTable, 2, "ターゲット無し", "ターゲットを変更しない"),
    T(VanishWhatTable, 6, "キャラ", "子以下のキャラと孫以下のショット"),
    T(VanishRangeTable, 2, "画面内", "全範囲"),
    T(PaletteBothTable, 2, "コモンパレット", "ステージパレット"),
    T(PaletteCommonTable, 1, "コモンパレット", "コモンパレット"),
    T(PlayModeTable, 3, "通常実行", "往復実行"),
    T(BackShowTable, 3, "表示", "反転(表示⇔非表示)"),
    T(MoveDirModeTable, 2, "方向で指定", "目標座標で指定"),
    T(WarpDirModeTable, 6, "方向と距離で指定", "目標座標で指定"),
    T(DirectionTable, 13, "前", "入力方向"),
    T(TargetTypeTable, 4, "配置位置からの相対座標", "画面座標"),
    T(WarpTargetTypeTable, 3, "相対座標", "画面座標"),
    T(SpeedModeTable, 3, "時間と速度を指定", "速度と距離を指定"),
    T(CircleSpeedModeTable, 2, "時間を指定", "速度を指定"),
    T(CircleTurnTable, 4, "右回り", "左向きなら左回り、右向きなら右回り"),
    T(DistanceUnitTable, 2, "(hbl)で指定", "(dot)で指定"),
    T(TurnTable, 12, "左を向く", "最後にブロックが当たった方の逆を向く"),
    T(JumpTypeTable, 3, "高さがキーで調節できない", "慣性移動速度に応じて高さを決定(主人公のみ有効)"),
    T(FormationTable, 6, "直進A", "包囲"),
    T(AimAtTable, 3, "ターゲット", "自分"),
    T(ShotMoveTypeTable, 10, "直進", "落下"),
    T(BlockSummonTable, 3, "ブロックを召喚", "ブロックがなければ召喚、ブロックがあれば消す"),
    T(SummonPaletteTable, 2, "コモンパレット", "ステージパレット"),
    T(SummonPaletteCommonTable, 1, "コモンパレット", "コモンパレット"),
    T(SummonForceTable, 3, "パレットの設定に準ずる", "番号で指定"),
};
#undef T

// Takes the length separately, since an array passed as a pointer loses it. The checks are
// EXPECTs, so one wrong table does not hide the ones after it.
void CheckTables(const TableCase* cases, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        const TableCase& c = cases[i];
        EXPECT_EQ(c.count, CountChoices(c.table)) << c.name;
        // Wrapping the literal in cStr compares the text, not the address.
        EXPECT_EQ(cStr(c.first), c.table[0]) << c.name;
        EXPECT_EQ(cStr(c.last), c.table[c.count - 1]) << c.name;
    }
}
}  // namespace

TEST(OptionTables, EntryTablesHoldTheirChoicesInOrder)
{
    CheckTables(kEntryTables, sizeof(kEntryTables) / sizeof(kEntryTables[0]));
    // Count and end texts cannot show two middle entries changing places, so a few positions
    // inside the tables are checked by hand. GiantNames[2], for example, is the choice stored as
    // 3, because that table's values start at 1.
    EXPECT_EQ(cStr("コモンパレット"), InheritSourceNames[1]);
    EXPECT_EQ(cStr("ジャンプ禁止"), BlockActionNames[2]);
    EXPECT_EQ(cStr("×9"), GiantNames[2]);
    EXPECT_EQ(cStr("キャラを中心とした円形"), ViewShapeNames[1]);
}

TEST(OptionTables, CommandTablesHoldTheirChoicesInOrder)
{
    CheckTables(kCommandTables, sizeof(kCommandTables) / sizeof(kCommandTables[0]));
    // Positions 14 and 18 lie well inside the 23 timings, where a shifted or swapped entry would
    // pass the checks on the ends.
    EXPECT_EQ(cStr("自分の上にブロックが当たった時"), FlowTimingTable[14]);
    EXPECT_EQ(cStr("アタックでダメージを与えた時"), FlowTimingTable[18]);
    EXPECT_EQ(cStr("÷ X の余り"), CalcOpTable[5]);
    EXPECT_EQ(cStr("子キャラ（条件付き。後で召喚したキャラ優先)"), TargetWhoTable[6]);
    EXPECT_EQ(cStr("近いキャラへ誘導（対象死亡時、対象を変更）"), ShotMoveTypeTable[7]);
}

// The position is the stored value less the table's first value: for ImmuneForceNames, -1 gives
// position 0 and 7 gives position 8, the last of nine.
TEST(OptionTables, StoredValuesShowTheirChoice)
{
    EXPECT_EQ(cStr("なし"), ChoiceText(ImmuneForceNames, -1, kImmuneForceFirst));
    EXPECT_EQ(cStr("7"), ChoiceText(ImmuneForceNames, 7, kImmuneForceFirst));
    EXPECT_EQ(cStr("しない"), ChoiceText(GiantNames, 1, kGiantFirst));
    EXPECT_EQ(cStr("×100"), ChoiceText(GiantNames, 10, kGiantFirst));
    // The scale table has no しない, so its values start at 2, not at 1 as in GiantNames.
    EXPECT_EQ(cStr("×4"), ChoiceText(GiantScaleNames, 2, kGiantScaleFirst));
    // Without a third argument the values count from 0, so 26 is the last of 27 choices.
    EXPECT_EQ(cStr("Z"), ChoiceText(FlowIdTable, 26));
    EXPECT_EQ(cStr("全て"), ChoiceText(FlowIdAllTable, 0));
    EXPECT_EQ(cStr("1 キャラ変数-1"), ChoiceText(CharaVarNameTable, 1, kCharaVarFirst));
}

TEST(OptionTables, ValuesOutsideATableShowNothing)
{
    // Most rows sit one step outside a table: ImmuneForceNames takes -1 to 7, so -2 and 8 are
    // tried, and GiantNames takes 1 to 10, so 0 and 11. PlayerNoNames refuses 1 because its only
    // choice, though it reads "1", is stored as 0. INT_MAX with a first value of -5 would overflow
    // a plain int subtraction, so the lookup must reject it without relying on that result. A null
    // table also gives an empty text.
    const struct {
        const cStr* table;
        int value;
        int first;
    } cases[] = {
        {ImmuneForceNames, -2, kImmuneForceFirst}, {ImmuneForceNames, 8, kImmuneForceFirst},
        {GiantNames, 0, kGiantFirst},              {GiantNames, 11, kGiantFirst},
        {FlowIdTable, 27, 0},                      {FlowIdTable, -1, 0},
        {DirectionTable, 127, 0},                  {PlayerNoNames, 1, 0},
        {FlowIdTable, INT_MIN, 0},                 {GiantNames, INT_MAX, -5},
        {nullptr, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(cStr(""), ChoiceText(c.table, c.value, c.first)) << c.value;
}

TEST(OptionTables, PictureAndMessageKeepTablesOfTheirOwn)
{
    // Compares addresses: the two names must not be one shared table, even though their entries
    // are equal.
    EXPECT_NE(MsgShowUntilTable, PicShowUntilTable);
    // Runs to 4 although there are three choices, so the entry that follows the last choice is
    // compared too.
    for (int i = 0; i < 4; i++) EXPECT_EQ(MsgShowUntilTable[i], PicShowUntilTable[i]);
}

// The first argument is the position in FormationTable, so 0 is 直進A and 5 is 包囲; the second picks
// one of three parameters.
TEST(OptionTables, FormationParametersFollowTheChoice)
{
    // "落雷" uses all three (0, 1, 0); "直進A" only the first.
    const int thunder[] = {0, 1, 0};
    for (int p = 0; p < 3; p++) {
        EXPECT_TRUE(FormationParam(3, p).IsUsed()) << p;
        EXPECT_EQ(thunder[p], FormationParam(3, p).m_sDefault) << p;
        // Unused parameters of formation 0 must also have the default 0, not just its one used
        // parameter.
        EXPECT_EQ(0, FormationParam(0, p).m_sDefault) << p;
    }
    EXPECT_EQ(cStr("間隔(hbl)"), FormationParam(0, 0).m_strLabel);
    EXPECT_FALSE(FormationParam(0, 1).IsUsed());
    EXPECT_FALSE(FormationParam(0, 2).IsUsed());
    EXPECT_EQ(cStr("列の数"), FormationParam(3, 1).m_strLabel);
    EXPECT_EQ(50, FormationParam(3, 1).m_sMax);
    EXPECT_EQ(30, FormationParam(2, 0).m_sDefault);
    EXPECT_EQ(180, FormationParam(2, 0).m_sMax);
    // A formation may use no parameter at all.
    for (int p = 0; p < 3; p++) EXPECT_FALSE(FormationParam(4, p).IsUsed());
    EXPECT_EQ(6, FormationParam(5, 0).m_sDefault);
}

TEST(OptionTables, ShotMoveParameters)
{
    // The number of used parameters per movement type, each used one before any unused.
    const int used[] = {0, 1, 2, 1, 2, 3, 2, 3, 3, 1};
    for (int type = 0; type < 10; type++) {
        int n = 0;
        while (n < 3 && ShotMoveParam(type, n).IsUsed()) n++;
        EXPECT_EQ(used[type], n) << type;
        // Checks that no used parameter follows an unused one. Type 3 uses one, so 1 and 2 must be
        // unused; type 5 uses all three, and nothing is left to check.
        for (int p = n; p < 3; p++) EXPECT_FALSE(ShotMoveParam(type, p).IsUsed()) << type;
    }
    EXPECT_EQ(cStr("対象勢力"), ShotMoveParam(7, 2).m_strLabel);
    EXPECT_EQ(999, ShotMoveParam(4, 1).m_sDefault);
    EXPECT_EQ(359, ShotMoveParam(8, 2).m_sMax);
    EXPECT_EQ(cStr("波の速度"), ShotMoveParam(8, 1).m_strLabel);
}

TEST(OptionTables, ParameterLookupsOutsideTheTablesAreUnused)
{
    // Six formations are numbered 0 to 5 and ten movement types 0 to 9, so 6 and 10 are the first
    // numbers past the ends.
    for (int bad : {-1, 6, 127}) EXPECT_FALSE(FormationParam(bad, 0).IsUsed()) << bad;
    for (int bad : {-1, 10, 200}) EXPECT_FALSE(ShotMoveParam(bad, 0).IsUsed()) << bad;
    // Formation 3 and movement type 5 use all three of their parameters, so an unused result here
    // comes from the parameter number being out of range and not from an empty slot.
    EXPECT_FALSE(FormationParam(3, 3).IsUsed());
    EXPECT_FALSE(ShotMoveParam(5, -1).IsUsed());
}

TEST(OptionTables, ChoicesFollowTheRoleOfTheEditedEntry)
{
    // Placed entries may name both palettes; palette entries only what lies above them.
    const struct {
        int mode;
        const cStr* inherit;
        const cStr* itemSource;
        const cStr* obtain;
        const cStr* summon;
    } cases[] = {
        {kEditPlaced, InheritSourceNames, ItemSourceNames, PaletteBothTable, SummonPaletteTable},
        {kEditStagePalette, InheritSourceNamesCommon, ItemSourceNames, PaletteBothTable,
         SummonPaletteTable},
        {kEditCommonPalette, InheritSourceNamesNone, ItemSourceNamesCommon, PaletteCommonTable,
         SummonPaletteCommonTable},
        {kEditDefaultData, InheritSourceNamesNone, ItemSourceNamesCommon, PaletteBothTable,
         SummonPaletteTable},
    };
    for (const auto& c : cases) {
        // These compare addresses, not texts: PaletteCommonTable and SummonPaletteCommonTable hold
        // the same single choice, so equal text would not show which one was returned.
        EXPECT_EQ(c.inherit, InheritSourceNamesFor(c.mode)) << c.mode;
        EXPECT_EQ(c.itemSource, ItemSourceNamesFor(c.mode)) << c.mode;
        EXPECT_EQ(c.obtain, ObtainPaletteTableFor(c.mode)) << c.mode;
        EXPECT_EQ(c.summon, SummonPaletteTableFor(c.mode)) << c.mode;
    }
    // The second choice of the stage-to-placed default source stores the kind 2.
    EXPECT_EQ(0, InheritSourceStageValues[0]);
    // In this shorter table ステージパレット stands at position 1, but in InheritSourceNames position 1 is
    // コモンパレット and ステージパレット is 2. Storing the bare position would therefore name the wrong palette,
    // so the value goes through this array.
    EXPECT_EQ(2, InheritSourceStageValues[1]);
    EXPECT_EQ(cStr("ステージパレット"), InheritSourceNamesStage[1]);
}
