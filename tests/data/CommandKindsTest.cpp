// The command kind tables: order, names and parameter counts of both sets, the item set
// sharing the chara kinds, and lookups that never index past a table.
#include <gtest/gtest.h>

#include "data/CommandKinds.h"

// Compares both kind tables with literal values indexed by kind number, so an entry that moves
// fails even when the total stays the same. The chara table is checked first, and the item table
// is then compared with it at a fixed offset of 15. The remaining tests cover the lookup
// functions: what they return outside the tables, and which kinds carry a move or shot part.
TEST(CommandKindsTest, CharaTableHoldsEveryKindWithItsParameterCount)
{
    const int counts[kCharaKindCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0,
                                         0, 0, 4, 9, 1, 18, 0, 16, 18, 3, 3, 2, 3, 1,
                                         1, 8, 3, 3, 15, 8, 2, 1, 2, 0, 5, 2};
    // Stops here on a size mismatch, because the loop below indexes the table up to
    // kCharaKindCount.
    ASSERT_EQ(kCharaKindCount, CommandKindTable.Size());
    for (int kind = 0; kind < kCharaKindCount; kind++) {
        EXPECT_EQ(counts[kind], CommandKindTable[kind].m_nParamCount) << kind;
        // Kind 0 alone has an empty name; a blank name at another kind fails.
        EXPECT_EQ(kind != 0, !CommandKindTable[kind].m_strName.empty()) << kind;
    }
    const char* const names[kCharaKindCount] = {
        "", "ウエイト", "直線移動", "地上折り返し移動", "円移動", "突撃移動", "誘導移動",
        "画面外回避移動", "移動の無効化", "向き変更", "ジャンプ", "ショット", "ソード",
        "ブロック召喚", "キャラ召喚", "アイテム召喚", "フローの操作", "ステージクリア",
        "ゲームウエイト", "メッセージ", "ワープ", "ターゲットの設定", "ステータスの操作",
        "ステータスの操作2", "消滅", "アイテムの取得", "グラフィックの変更",
        "基本アニメセットの変更", "アニメの実行", "エフェクトの実行", "キャラエフェクトの実行",
        "画面エフェクトの実行", "ピクチャーの表示", "画面の色を変更", "背景の変更", "効果音の再生",
        "BGMの再生", "コードの実行", "アレンジ", "ループ"};
    for (int kind = 0; kind < kCharaKindCount; kind++)
        EXPECT_EQ(cStr(names[kind]), CmdKindName(kCmdSetChara, kind)) << kind;
    // The kind constants name the same entries.
    struct {
        int kind;
        const char* name;
    } constants[] = {{kCmdWait, "ウエイト"},           {kCmdMoveStop, "移動の無効化"},
                     {kCmdShot, "ショット"},           {kCmdFlowOp, "フローの操作"},
                     {kCmdStatus2, "ステータスの操作2"}, {kCmdVanish, "消滅"},
                     {kCmdBgm, "BGMの再生"},           {kCmdArrange, "アレンジ"},
                     {kCmdLoop, "ループ"}};
    for (const auto& n : constants) EXPECT_EQ(cStr(n.name), CmdKindName(kCmdSetChara, n.kind));
}

TEST(CommandKindsTest, ItemKindsAreFlowChangeThenTheLastCharaKinds)
{
    ASSERT_EQ(kItemKindCount, ItemCommandKindTable.Size());
    EXPECT_EQ(cStr(""), ItemCommandKindTable[0].m_strName);
    EXPECT_EQ(cStr("フローの変更"), CmdKindName(kCmdSetItem, 1));
    EXPECT_EQ(2, CmdParamCount(kCmdSetItem, 1));
    // From item kind 2 on, an item kind is the chara kind 15 places later: 2 is chara 17 with 9
    // parameters, and 24 is chara 39 with 2. Inserting a chara kind before 17 therefore shifts
    // this mapping as well.
    for (int kind = 2; kind < kItemKindCount; kind++) {
        EXPECT_EQ(CommandKindTable[kind + 15].m_strName, ItemCommandKindTable[kind].m_strName);
        EXPECT_EQ(CommandKindTable[kind + 15].m_nParamCount,
                  ItemCommandKindTable[kind].m_nParamCount);
        EXPECT_EQ(kind + 15, CharaKindOf(kCmdSetItem, kind));
    }
    EXPECT_EQ(cStr("ステージクリア"), CmdKindName(kCmdSetItem, 2));
    EXPECT_EQ(9, CmdParamCount(kCmdSetItem, 2));
    EXPECT_EQ(cStr("ループ"), CmdKindName(kCmdSetItem, 24));
    EXPECT_EQ(2, CmdParamCount(kCmdSetItem, 24));
}

TEST(CommandKindsTest, LookupsOutsideTheTablesAreEmpty)
{
    struct {
        // 40 and 25 are the first kinds past each table, 127 and -128 the ends of a signed byte.
        // The last two pairs use kind 1, valid in both sets, so there the set alone is wrong.
        int set, kind;
    } bad[] = {{0, -1}, {0, 40}, {0, 127}, {1, 25}, {1, -128}, {2, 1}, {-1, 1}};
    for (const auto& b : bad) {
        EXPECT_EQ(nullptr, FindCmdKind(b.set, b.kind));
        EXPECT_EQ(0, IsValidCmdKind(b.set, b.kind));
        EXPECT_EQ(cStr(""), CmdKindName(b.set, b.kind));
        EXPECT_EQ(0, CmdParamCount(b.set, b.kind));
        EXPECT_EQ(-1, CharaKindOf(b.set, b.kind));
        EXPECT_EQ(0, CmdUsesMove(b.set, b.kind));
        EXPECT_EQ(0, CmdUsesShot(b.set, b.kind));
    }
}

TEST(CommandKindsTest, PartsByKind)
{
    for (int kind = 0; kind < kCharaKindCount; kind++) {
        bool move = (kind >= 2 && kind <= 8) || kind == 20;
        bool shot = kind >= 11 && kind <= 15;
        EXPECT_EQ(move, CmdUsesMove(kCmdSetChara, kind) != 0) << kind;
        EXPECT_EQ(shot, CmdUsesShot(kCmdSetChara, kind) != 0) << kind;
    }
    for (int kind = 0; kind < kItemKindCount; kind++) {
        // Item kind 5 maps to chara kind 20, the one move kind at or above 17. The shot kinds, 11
        // to 15, lie below the shared range, so no item kind has a shot.
        EXPECT_EQ(kind == 5, CmdUsesMove(kCmdSetItem, kind) != 0) << kind;
        EXPECT_EQ(0, CmdUsesShot(kCmdSetItem, kind)) << kind;
    }
    // Flow change has no chara counterpart, and kind 0 gives -1 although it has a table entry.
    EXPECT_EQ(-1, CharaKindOf(kCmdSetItem, kItemCmdFlowChange));
    EXPECT_EQ(-1, CharaKindOf(kCmdSetChara, kCmdNone));
}
