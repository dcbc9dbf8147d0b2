// The two command kind tables and their checked lookups.
#include "data/CommandKinds.h"

namespace {
// Builds the chara table by hand and derives the item table from it, then answers questions about
// a (set, kind) pair through FindCmdKind, the one place that checks bounds. An entry's position is
// its kind number, so the order here must match eCmdKind. Item kinds are translated to chara kinds
// by CharaKindOf before the movement and shot tests.
cVec<CmdKindEntry> BuildCommandKindTable()
{
    return cVec<CmdKindEntry>{
        {"", 0},
        {"ウエイト", 0},
        {"直線移動", 0},
        {"地上折り返し移動", 0},
        {"円移動", 0},
        {"突撃移動", 0},
        {"誘導移動", 0},
        {"画面外回避移動", 0},
        {"移動の無効化", 0},
        {"向き変更", 1},
        {"ジャンプ", 5},
        {"ショット", 0},
        {"ソード", 0},
        {"ブロック召喚", 0},
        {"キャラ召喚", 0},
        {"アイテム召喚", 0},
        {"フローの操作", 4},
        {"ステージクリア", 9},
        {"ゲームウエイト", 1},
        {"メッセージ", 18},
        {"ワープ", 0},
        {"ターゲットの設定", 16},
        {"ステータスの操作", 18},
        {"ステータスの操作2", 3},
        {"消滅", 3},
        {"アイテムの取得", 2},
        {"グラフィックの変更", 3},
        {"基本アニメセットの変更", 1},
        {"アニメの実行", 1},
        {"エフェクトの実行", 8},
        {"キャラエフェクトの実行", 3},
        {"画面エフェクトの実行", 3},
        {"ピクチャーの表示", 15},
        {"画面の色を変更", 8},
        {"背景の変更", 2},
        {"効果音の再生", 1},
        {"BGMの再生", 2},
        {"コードの実行", 0},
        {"アレンジ", 5},
        {"ループ", 2},
    };
}

// One kind of its own, then the last 23 chara kinds in the same order.
cVec<CmdKindEntry> BuildItemCommandKindTable(const cVec<CmdKindEntry>& chara)
{
    cVec<CmdKindEntry> items{{"", 0}, {"フローの変更", 2}};
    // Kind 2 copies chara entry 17 (ステージクリア) and kind 24 copies entry 39 (ループ), the last one. A
    // new chara kind at the end needs both counts raised to be shared.
    for (int kind = 2; kind < kItemKindCount; kind++)
        items.push_back(chara[(size_t)(kind + kItemKindOffset)]);
    return items;
}
}  // namespace

// Defined in this order in one file, so the item table is built from a finished chara table.
const cVec<CmdKindEntry> CommandKindTable = BuildCommandKindTable();
const cVec<CmdKindEntry> ItemCommandKindTable = BuildItemCommandKindTable(CommandKindTable);

const CmdKindEntry* FindCmdKind(int set, int kind)
{
    const cVec<CmdKindEntry>* table = nullptr;
    if (set == kCmdSetChara) table = &CommandKindTable;
    if (set == kCmdSetItem) table = &ItemCommandKindTable;
    if (!table || kind < 0 || kind >= table->Size()) return nullptr;
    return &(*table)[(size_t)kind];
}

int IsValidCmdKind(int set, int kind)
{
    return FindCmdKind(set, kind) != nullptr;
}

const cStr& CmdKindName(int set, int kind)
{
    // Static because the function returns a reference, which must outlive the call.
    static const cStr none;
    const CmdKindEntry* entry = FindCmdKind(set, kind);
    return entry ? entry->m_strName : none;
}

int CmdParamCount(int set, int kind)
{
    const CmdKindEntry* entry = FindCmdKind(set, kind);
    return entry ? entry->m_nParamCount : 0;
}

int CharaKindOf(int set, int kind)
{
    // Rejecting kinds 0 and 1 of the item set keeps the offset from turning them into chara kinds
    // 15 and 16, which they do not stand for.
    if (!IsValidCmdKind(set, kind) || kind == kCmdNone) return -1;
    if (set == kCmdSetChara) return kind;
    if (kind == kItemCmdFlowChange) return -1;
    return kind + kItemKindOffset;
}

int CmdUsesMove(int set, int kind)
{
    // The -1 of an unknown kind fails both tests. Shared item kinds start at chara kind 17, so in
    // set 1 only kind 5 (ワープ) passes.
    int chara = CharaKindOf(set, kind);
    return (chara >= kCmdMoveStraight && chara <= kCmdMoveStop) || chara == kCmdWarp;
}

int CmdUsesShot(int set, int kind)
{
    // No item kind maps below 17, so this is 0 for the whole item set.
    int chara = CharaKindOf(set, kind);
    return chara >= kCmdShot && chara <= kCmdSummonItem;
}
