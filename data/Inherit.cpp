// Labels of the inheritance groups of blocks, charas and items.
#include "data/Inherit.h"

// Labels the inheritance groups by flag position and makes room in stored flags when a group is
// inserted among them. Both public overloads run the same template, so either flag container
// shifts alike.
const cStr BlockInheritGroups[12] = {
    "ブロック名", "出現条件", "グラフィック", "キャラより手前に表示", "透明", "マーク",
    "ブロックタイプ", "無効勢力", "アクション", "取得アイテム", "ブロック召喚を無効化", "",
};

// Groups 16 and 17 follow the page (direction fixed, then flying), not the members.
const cStr CharaInheritGroups[38] = {
    "キャラ名", "操作", "勢力", "キャラID", "出現条件", "右向き", "分身数",
    "初期位置のズレX", "初期位置のズレY", "グラフィック", "アニメセット", "Z座標", "透明",
    "初期エフェクト", "死亡エフェクト", "マーク", "向き固定", "飛行", "無敵", "ブロック",
    "巨大化", "オートスクロールとシンクロ", "視界", "HP", "SP", "体当たりの当たり判定",
    "体当たりの威力", "体当たりの衝撃", "体当たりのエフェクト", "防御力", "衝撃耐性",
    "止まりやすさ", "行動条件", "グループ", "スコア", "アイテムを所持", "行動", "",
};

const cStr ItemInheritGroups[14] = {
    "アイテム名", "出現条件", "初期位置のズレX", "初期位置のズレY", "グラフィック",
    "Z座標", "透明", "マーク", "巨大化", "取得タイプ", "キャラの頭上にアイテム表示",
    "効果音", "効果", "",
};

namespace {
template <class Flags>
void InsertFlag(Flags& flags, int size, int pos, uint8_t value)
{
    // Resizing comes first so that the shift has a free place at the end: for size 4, pos 1, value
    // 1, the flags 1,0,1 become 1,0,1,0, then 1,0,0,1, then 1,1,0,1.
    flags.resize((size_t)size, 0);
    // A position outside the flags still leaves them resized.
    if (pos < 0 || pos >= size) return;
    flags.ShiftUp(pos);
    flags[(size_t)pos] = value;
}
}  // namespace

void InsertInheritFlag(cVec<uint8_t>& flags, int size, int pos, uint8_t value)
{
    InsertFlag(flags, size, pos, value);
}

void InsertInheritFlag(cInheritFlags& flags, int size, int pos, uint8_t value)
{
    InsertFlag(flags, size, pos, value);
}
