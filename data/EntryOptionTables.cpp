// The option tables of block, chara and item properties.
#include "data/EntryOptionTables.h"

// Supplies the choice texts for enumerated block, chara and item fields, each array closed by an
// empty string that marks its end in place of a count. Two functions pick a source table by the
// role of the edited entry, so a role is offered just the palettes it may name. The shorter tables
// they return are leading parts of the full one, so a position means the same source whichever
// table is shown.
const cStr InheritSourceNames[4] = {"継承しない", "コモンパレット", "ステージパレット", ""};
const cStr InheritSourceNamesCommon[3] = {"継承しない", "コモンパレット", ""};
const cStr InheritSourceNamesStage[3] = {"継承しない", "ステージパレット", ""};
const cStr InheritSourceNamesNone[2] = {"継承しない", ""};
// Needed because position 1 of InheritSourceNamesStage is the stage palette, whose stored kind is
// 2; the bare position would store 1, the common palette.
const int InheritSourceStageValues[2] = {0, 2};

const cStr* InheritSourceNamesFor(int mode)
{
    switch (mode) {
    case kEditPlaced: return InheritSourceNames;
    // A stage palette entry may inherit from the common palette only; the default below leaves
    // common palette entries, default data and unknown modes with the single choice of no source.
    case kEditStagePalette: return InheritSourceNamesCommon;
    default: return InheritSourceNamesNone;
    }
}

const cStr* ItemSourceNamesFor(int mode)
{
    // Unlike inheritance, a stage palette entry may still name its own palette here.
    return mode == kEditPlaced || mode == kEditStagePalette ? ItemSourceNames
                                                            : ItemSourceNamesCommon;
}

const cStr BlockGraphicKindNames[6] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const cStr OffOnNames[3] = {"OFF", "ON", ""};
const cStr MarkModeNames[4] = {"表示しない", "表示する", "エディターでのみ表示", ""};
const cStr BlockTypeNames[4] = {"当たらない", "当たる", "主人公が当たると即死", ""};
// With the first value -1, position 0 stores -1 and the text "7" at position 8 stores 7.
const cStr ImmuneForceNames[10] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const cStr BlockActionNames[7] = {"なし",
                                  "ジャンプ X=高さ(hbl)",
                                  "ジャンプ禁止",
                                  "移動速度変更 X=％",
                                  "左移動 X=移動速度",
                                  "右移動 X=移動速度",
                                  ""};
const cStr ItemSourceNames[4] = {"なし", "コモンパレット", "ステージパレット", ""};
const cStr ItemSourceNamesCommon[3] = {"なし", "コモンパレット", ""};

const cStr GraphicKindNames[6] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const cStr OperationNames[3] = {"プレイヤー", "コンピューター", ""};
const cStr PlayerNoNames[2] = {"1", ""};
const cStr FlyingNames[5] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)",
                             "ON (ブロックに当たると即死)", ""};
const cStr InvincibleNames[4] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
const cStr CharaBlockNames[3] = {"OFF", "ON", ""};
// The factor is the square of the stored value: "×4" at position 1 stores 2, "×100" at position 9
// stores 10.
const cStr GiantNames[11] = {"しない", "×4",  "×9",  "×16", "×25", "×36",
                             "×49",   "×64", "×81", "×100", ""};
const cStr GiantScaleNames[10] = {"×4",  "×9",  "×16", "×25",  "×36",
                                  "×49", "×64", "×81", "×100", ""};
const cStr ViewShapeNames[6] = {"画面内全て", "キャラを中心とした円形", "キャラの前方に円形",
                                "キャラを中心とした正方形", "キャラの前方に正方形", ""};
const cStr BodyHitRangeNames[5] = {"キャラ対キャラの当たり判定範囲（推奨）",
                                   "キャラ対ショットの当たり判定範囲",
                                   "ショット対キャラの当たり判定範囲", "32×32", ""};
const cStr ActRangeNames[5] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
const cStr ActJudgeNames[4] = {"範囲かグループが真なら成立",
                               "一度範囲かグループが真になると、以後無条件で成立",
                               "範囲とグループが偽なら成立", ""};

const cStr GetTypeNames[4] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};

const cStr OffOnNames2[3] = {"OFF", "ON", ""};
