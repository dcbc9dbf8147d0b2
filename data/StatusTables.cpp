// The status, flag, scroll and arrangeable-parameter tables.
#include "data/StatusTables.h"

#include "data/CommandKinds.h"

namespace {
// Holds the fixed limits and choice texts that status conditions, status commands and "アレンジ"
// commands are checked and shown with, and the lookups that read them. The status and flag tables
// are filled when the program starts; ScrollTable needs BuildScrollTable and ArrangeParamTable
// needs BuildCmdParamTables before their lookups find anything but neutral entries. A stored
// number is used directly as a row index throughout, so the order of the rows is part of the data
// format. The Find functions test the subject or kind first, then the index, and hand out
// references or pointers into the tables, not copies.
const int kBig = 999999;
// The largest int32, for parameters that get no upper limit of their own.
const int kUnbounded = 2147483647;
}  // namespace

// The row is the status number that FindStatus indexes with: 0 is "キャラ変数", 1 is "HP". Inserting or
// moving a row would change the meaning of every stored number behind it. The numbers of a row are
// value minimum and maximum, operand minimum and maximum, the spare, then the percent switches for
// conditions and commands. Operands mostly reach below zero even where the value may not, as with
// "HP".
const StatusEntry CharaStatusTable[kCharaStatusCount] = {
    {"キャラ変数", -kBig, kBig, -kBig, kBig, 0, 0, 1},
    {"HP", 0, kBig, -kBig, kBig, 0, 1, 1},
    {"SP", 0, kBig, -kBig, kBig, 0, 1, 1},
    {"最大HP", 0, kBig, -kBig, kBig, 0, 0, 1},
    {"最大SP", 0, kBig, -kBig, kBig, 0, 0, 1},
    {"キャラID", 0, 99, -99, 99, 0, 0, 0},
    {"Z座標", 0, 8, -8, 8, 0, 0, 0},
    // The operand reaches -121 rather than -119: kept as the game reads it.
    {"マーク番号", 0, 119, -121, 119, 0, 0, 0},
    {"視界範囲(hbl)", 0, 40, -40, 40, 0, 0, 1},
    {"体当たりの威力", -kBig, kBig, -kBig, kBig, 0, 0, 1},
    {"体当たりの衝撃", -20, 20, -20, 20, 0, 0, 1},
    {"防御力", 0, kBig, -kBig, kBig, 0, 0, 1},
    {"衝撃耐性", 0, 20, -20, 20, 0, 0, 1},
    {"止まりやすさ", 0, 200, -200, 200, 0, 0, 1},
    {"倒したら獲得するスコア", -kBig, kBig, -kBig, kBig, 0, 0, 1},
};

// Same columns as the chara table, but numbered on its own: status 1 is "横スクロール速度" here and "HP"
// there, so a status number means nothing without its subject.
const StatusEntry SystemStatusTable[kSystemStatusCount] = {
    {"時間", 0, 999, -999, 999, 0, 0, 1},
    {"横スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"縦スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"スコア", 0, kBig, -kBig, kBig, 0, 0, 1},
    {"残り人数", 0, 99, -99, 99, 0, 0, 1},
};

// ---- flags

FlagEntry::FlagEntry(const char* name, int first, int last,
                     std::initializer_list<const char*> choices, int spare)
    : m_strName(name), m_nFirst(first), m_nLast(last), m_nSpare(spare)
{
    // Takes the whole list; unlike Set, it does not stop at an empty text.
    for (const char* choice : choices) m_vChoice.push_back(cStr(choice));
}

// Reads choices until the first empty string, so an array without that end would be read past its
// last element. Null is allowed and leaves no choices.
void FlagEntry::Set(const char* name, int first, int last, int spare, const cStr* choices)
{
    m_strName = name;
    m_nFirst = first;
    m_nLast = last;
    m_nSpare = spare;
    // Dropped first, so that setting an entry again replaces its choices instead of adding to
    // them.
    m_vChoice.Release();
    for (int i = 0; choices && !choices[i].empty(); i++) m_vChoice.push_back(choices[i]);
}

const cStr& FlagEntry::ChoiceText(int value) const
{
    static const cStr none;
    // Widened before the subtraction, because a damaged value near the int minimum would overflow.
    // For "巨大化", which starts at 1, the value 3 gives index 2 and the text "×9"; the value 0 gives
    // -1 and the empty text.
    long long index = (long long)value - m_nFirst;
    if (index < 0 || index >= ChoiceCount()) return none;
    return m_vChoice[(size_t)index];
}

// The row is the flag number. Each row has as many choices as values from first to last, for
// example 10 for 1 to 10; keep both in step, since ChoiceText goes by the choices and not by
// m_nLast.
const FlagEntry StatusFlagTable[kStatusFlagCount] = {
    {"消滅", 0, 0, {"ON"}, 0},
    {"透明", 0, 1, {"OFF", "ON"}, 0},
    {"向き固定", 0, 1, {"OFF", "ON"}, 0},
    {"飛行", 0, 3,
     {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)"}, 0},
    {"無敵", 0, 2, {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)"}, 0},
    {"巨大化", 1, 10, {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}, 1},
    {"オートスクロールとシンクロ", 0, 1, {"OFF", "ON"}, 0},
};

// Not const like its neighbours because its texts arrive at run time; before that FindStatusFlag
// returns entries without name or choices.
FlagEntry ScrollTable[kScrollCount];

void BuildScrollTable(FlagEntry (&table)[kScrollCount], const cStr* scrollNames)
{
    // Both rows read the same names from the start. The value range stays 0 to 1 however many
    // names come before the end string.
    table[0].Set("横スクロール", 0, 1, 0, scrollNames);
    table[1].Set("縦スクロール", 0, 1, 0, scrollNames);
}

// ---- arrangeable parameters

cVec<cVec<ArrangeParam>> ArrangeParamTable;

namespace {
// Plain pointers and numbers; BuildCmdParamTables turns each row into an ArrangeParam with its own
// string.
struct cArrangeRow {
    const char* lpName;
    int nMin;
    int nMax;
};

// In this and the following lists the position of a row is the parameter index given to
// FindArrangeParam, so new rows belong at the end.
const cArrangeRow kMoveRows[] = {
    {"目標X(bl)", -640, 640}, {"目標X(dot)", -640, 640}, {"目標Y(bl)", -640, 640},
    {"目標Y(dot)", -640, 640}, {"角度", -7200, 7200}, {"分身値による増加角度", -7200, 7200},
};
const cArrangeRow kHomingRows[] = {
    {"誘導性能の悪さ", 0, 10}, {"分身値による増加誘導性能の悪さ", 0, 10},
    {"目標X(bl)", -640, 640}, {"目標X(dot)", -640, 640},
    {"目標Y(bl)", -640, 640}, {"目標Y(dot)", -640, 640},
};
// Index 5, for example, is "発射数" with the limits 1 to 127. The parameters whose meaning depends on
// the formation or move type have no fixed upper limit and use kUnbounded.
const cArrangeRow kShotRows[] = {
    {"グラフィック", 1, 120},
    {"Z座標", 0, 7},
    {"フォーメーション固有1", 0, kUnbounded},
    {"フォーメーション固有2", 0, kUnbounded},
    {"フォーメーション固有3", 0, kUnbounded},
    {"発射数", 1, 127},
    {"発射数に対する分身数", 0, 20},
    {"角度のズレ", -7200, 7200},
    {"分身値による角度のズレ", -7200, 7200},
    {"分散角度", 0, 180},
    {"発射位置のズレX(dot)", -640, 640},
    {"分身値による発射位置のズレX(dot)", -640, 640},
    {"発射位置のズレY(dot)", -640, 640},
    {"分身値による発射位置のズレY(dot)", -640, 640},
    {"勢力", 0, 7},
    {"移動タイプ固有1", 0, kUnbounded},
    {"移動タイプ固有2", 0, kUnbounded},
    {"移動タイプ固有3", 0, kUnbounded},
    {"速度", -200, 200},
    {"分身値による増加速度", -200, 200},
    {"加速度", -200, 200},
    {"分身値による増加加速度", -200, 200},
    {"飛距離(hbl)", 0, 64},
    {"分身値による増加飛距離", -40, 40},
    {"存在時間(1/10s)", 1, 999},
    {"分身値よる増加存在時間", -99, 99},
    {"消滅値", 1, 9},
    {"威力", -kBig, kBig},
    {"衝撃", -20, 20},
};
const cArrangeRow kSwordRows[] = {
    {"勢力", 0, 7}, {"Z座標", 0, 7}, {"威力", -kBig, kBig}, {"衝撃", -20, 20},
};
const cArrangeRow kSummonBlockRows[] = {
    {"フォーメーション固有1", 0, kUnbounded}, {"フォーメーション固有2", 0, kUnbounded},
    {"フォーメーション固有3", 0, kUnbounded}, {"数", 1, 127},
    {"召喚位置のズレX(dot)", -640, 640}, {"召喚位置のズレY(dot)", -640, 640},
};
const cArrangeRow kSummonCharaRows[] = {
    {"存在時間(1/10s)", 1, 9999}, {"勢力", 0, 7},
    {"フォーメーション固有1", 0, kUnbounded}, {"フォーメーション固有2", 0, kUnbounded},
    {"フォーメーション固有3", 0, kUnbounded}, {"数", 1, 127},
    {"召喚位置のズレX(dot)", -640, 640}, {"召喚位置のズレY(dot)", -640, 640},
};
const cArrangeRow kSummonItemRows[] = {
    {"存在時間(1/10s)", 1, 9999},
    {"フォーメーション固有1", 0, kUnbounded}, {"フォーメーション固有2", 0, kUnbounded},
    {"フォーメーション固有3", 0, kUnbounded}, {"数", 1, 127},
    {"召喚位置のズレX(dot)", -640, 640}, {"召喚位置のズレY(dot)", -640, 640},
};
const cArrangeRow kStageClearRows[] = {
    {"次のステージの番号", 1, 99},
    {"次のステージの初期位置X(bl)", 0, 999},
    {"次のステージの初期位置Y(bl)", 0, 999},
    {"クリア後のワールドマップの位置X", 0, 999},
    {"クリア後のワールドマップの位置Y", 0, 999},
};
const cArrangeRow kMessageRows[] = {
    {"メッセージID", 0, 999}, {"座標X(bl)", 0, 20}, {"座標Y(bl)", 0, 15},
    {"表示位置のズレX(dot)", -999, 999}, {"表示位置のズレY(dot)", -999, 999},
};
const cArrangeRow kWarpRows[] = {
    {"距離(hbl)", 0, 64}, {"分身値による増加距離(hbl)", -40, 40},
    {"目標X(bl)", -640, 640}, {"目標Y(bl)", -640, 640},
    {"目標Xのズレ(dot)", -640, 640}, {"目標Yのズレ(dot)", -640, 640},
};
const cArrangeRow kSetTargetRows[] = {
    {"対象勢力", 0, 7}, {"対象キャラID", 0, 99}, {"キャラ変数と比較する数値", -kBig, kBig},
};
const cArrangeRow kStatusRows[] = {
    {"乱数の最小値", -kBig, kBig}, {"乱数の最大値", -kBig, kBig},
};
const cArrangeRow kVanishRows[] = {{"対象勢力", 0, 7}};
const cArrangeRow kGraphicRows[] = {{"グラフィック", 1, 119}, {"ズレ", -999, 999}};
const cArrangeRow kEffectRows[] = {
    {"座標X(bl)", 0, 511}, {"座標Y(bl)", 0, 511},
    {"表示位置のズレX(dot)", -999, 999}, {"表示位置のズレY(dot)", -999, 999},
    {"表示倍率(%)", 1, 1000},
};
const cArrangeRow kPictureRows[] = {
    {"ピクチャーID", 0, 999}, {"座標X(bl)", 0, 511}, {"座標Y(bl)", 0, 511},
    {"表示位置のズレX(dot)", -999, 999}, {"表示位置のズレY(dot)", -999, 999},
    {"表示倍率(%)", 1, 1000},
};
const cArrangeRow kScreenColorRows[] = {{"R", 0, 255}, {"G", 0, 255}, {"B", 0, 255}, {"%", 0, 100}};
const cArrangeRow kBackRows[] = {{"背景番号", 1, 8}};

// Ties a command kind to its rows, which it points to without owning them.
struct cArrangeList {
    int nKind;
    const cArrangeRow* lpRows;
    int nCount;
};

// The count comes from the array's size, so a new row needs no other change. It works only on the
// arrays themselves; a pointer would give a wrong count.
#define ARRANGE_LIST(kind, rows) {kind, rows, (int)(sizeof(rows) / sizeof(rows[0]))}
// Both straight and charging moves use kMoveRows, so an edit there changes two commands. The order
// here is free, since each entry names its kind.
const cArrangeList kArrangeLists[] = {
    ARRANGE_LIST(kCmdMoveStraight, kMoveRows),
    ARRANGE_LIST(kCmdMoveCharge, kMoveRows),
    ARRANGE_LIST(kCmdMoveHoming, kHomingRows),
    ARRANGE_LIST(kCmdShot, kShotRows),
    ARRANGE_LIST(kCmdSword, kSwordRows),
    ARRANGE_LIST(kCmdSummonBlock, kSummonBlockRows),
    ARRANGE_LIST(kCmdSummonChara, kSummonCharaRows),
    ARRANGE_LIST(kCmdSummonItem, kSummonItemRows),
    ARRANGE_LIST(kCmdStageClear, kStageClearRows),
    ARRANGE_LIST(kCmdMessage, kMessageRows),
    ARRANGE_LIST(kCmdWarp, kWarpRows),
    ARRANGE_LIST(kCmdSetTarget, kSetTargetRows),
    ARRANGE_LIST(kCmdStatus, kStatusRows),
    ARRANGE_LIST(kCmdVanish, kVanishRows),
    ARRANGE_LIST(kCmdGraphic, kGraphicRows),
    ARRANGE_LIST(kCmdEffect, kEffectRows),
    ARRANGE_LIST(kCmdPicture, kPictureRows),
    ARRANGE_LIST(kCmdScreenColor, kScreenColorRows),
    ARRANGE_LIST(kCmdBack, kBackRows),
};
#undef ARRANGE_LIST
}  // namespace

// Rebuilds the whole table, so pointers and references taken from the lookups must not be kept
// across a call.
void BuildCmdParamTables()
{
    // Gives every kind a list first; those that kArrangeLists does not name stay empty and count 0
    // parameters.
    ArrangeParamTable.Reset(kCharaKindCount);
    for (const cArrangeList& list : kArrangeLists) {
        // The kind is not checked here, so each one in kArrangeLists has to be below
        // kCharaKindCount.
        cVec<ArrangeParam>& params = ArrangeParamTable[(size_t)list.nKind];
        params.Reset(list.nCount);
        for (int i = 0; i < list.nCount; i++)
            params[(size_t)i] = ArrangeParam{list.lpRows[i].lpName, list.lpRows[i].nMin,
                                             list.lpRows[i].nMax};
    }
}

// ---- checked lookups

const StatusEntry& FindStatus(int subject, int status)
{
    // Static, so the reference returned for a bad number stays valid after the call.
    static const StatusEntry none = {"", 0, 0, 0, 0, 0, 0, 0};
    // Subjects 0 to 4 all share the chara table: status 2 is "SP" for each of them, but "縦スクロール速度"
    // for subject 5.
    if (subject >= 0 && subject < kSubjectSystem && status >= 0 && status < kCharaStatusCount)
        return CharaStatusTable[status];
    if (subject == kSubjectSystem && status >= 0 && status < kSystemStatusCount)
        return SystemStatusTable[status];
    // Reached for a negative or too large subject as well as for a status outside the table its
    // subject selects.
    return none;
}

// Chooses the table as FindStatus does: flag 1 is "透明" for a chara and "縦スクロール" for the system,
// and flag 2 exists only for a chara.
const FlagEntry& FindStatusFlag(int subject, int flag)
{
    static const FlagEntry none;
    if (subject >= 0 && subject < kSubjectSystem && flag >= 0 && flag < kStatusFlagCount)
        return StatusFlagTable[flag];
    if (subject == kSubjectSystem && flag >= 0 && flag < kScrollCount) return ScrollTable[flag];
    return none;
}

// Null stands for an unknown kind, a kind without parameters and an index past its list alike.
// Before BuildCmdParamTables the table has size 0, so every kind ends at the first test.
const ArrangeParam* FindArrangeParam(int kind, int index)
{
    if (kind < 0 || kind >= ArrangeParamTable.Size()) return nullptr;
    const cVec<ArrangeParam>& params = ArrangeParamTable[(size_t)kind];
    if (index < 0 || index >= params.Size()) return nullptr;
    return &params[(size_t)index];
}

// Gives the number of valid indexes for FindArrangeParam, which run from 0 to one less.
int ArrangeParamCount(int kind)
{
    if (kind < 0 || kind >= ArrangeParamTable.Size()) return 0;
    return ArrangeParamTable[(size_t)kind].Size();
}

// Turns the null of FindArrangeParam into an empty name, so callers can show the result without a
// test.
const cStr& ArrangeParamName(int kind, int index)
{
    static const cStr none;
    const ArrangeParam* param = FindArrangeParam(kind, index);
    return param ? param->m_strName : none;
}
