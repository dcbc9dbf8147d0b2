// Status, flag, scroll and arrangeable-parameter tables and their checked lookups.
#include <gtest/gtest.h>

#include "data/CommandKinds.h"
#include "data/StatusTables.h"

// Checks the fixed status and flag tables, the scroll table and the arrangeable-parameter lists,
// both by direct index and through their checked lookups. The status and flag tables are read
// without any setup, while the scroll and parameter tables have to be built before they are read.
// Both build calls are repeated to show that a rebuild replaces the contents. Lookups with a bad
// index are expected to give an empty entry, a null pointer or a zero count, depending on what
// they return.
TEST(StatusTablesTest, PercentSwitchesAndOperandLimits)
{
    for (int i = 0; i < kCharaStatusCount; i++) {
        EXPECT_EQ(i == 1 || i == 2, CharaStatusTable[i].m_bCondPercent == 1) << i;
        EXPECT_EQ(!(i >= 5 && i <= 7), CharaStatusTable[i].m_bCmdPercent == 1) << i;
        EXPECT_EQ(0, CharaStatusTable[i].m_nSpare);
    }
    for (int i = 0; i < kSystemStatusCount; i++) {
        EXPECT_EQ(0, SystemStatusTable[i].m_bCondPercent);
        EXPECT_EQ(1, SystemStatusTable[i].m_bCmdPercent);
    }
    const StatusEntry& mark = FindStatus(0, 7);
    EXPECT_EQ(cStr("マーク番号"), mark.m_strName);
    EXPECT_EQ(-121, mark.m_nOperandMin);
    EXPECT_EQ(119, mark.m_nOperandMax);
    // The subject comes first and the status second. Status 5 falls in the 5 to 7 range that takes
    // no percent in commands, so the lookup must agree with the loop over the table above.
    EXPECT_EQ(cStr("キャラID"), FindStatus(4, 5).m_strName);
    EXPECT_EQ(0, FindStatus(4, 5).m_bCmdPercent);
    EXPECT_EQ(cStr("倒したら獲得するスコア"), FindStatus(1, 14).m_strName);
    EXPECT_EQ(cStr("残り人数"), FindStatus(kSubjectSystem, 4).m_strName);
    EXPECT_EQ(-480, FindStatus(kSubjectSystem, 1).m_nOperandMin);
}

TEST(StatusTablesTest, StoredIndexesOutsideTheTablesGiveANeutralEntry)
{
    // Status 14 is found in the test above, so 15 is the first index past the end. The other pairs
    // cover negative values and subjects or statuses with no entry.
    struct {
        int subject, status;
    } bad[] = {{0, 15}, {0, -1}, {5, 5}, {6, 0}, {-1, 0}, {127, 127}};
    for (const auto& b : bad) {
        const StatusEntry& e = FindStatus(b.subject, b.status);
        EXPECT_EQ(cStr(""), e.m_strName);
        EXPECT_EQ(0, e.m_nOperandMin);
        EXPECT_EQ(0, e.m_nOperandMax);
        EXPECT_EQ(0, e.m_bCmdPercent);
    }
    EXPECT_EQ(cStr(""), FindStatusFlag(0, 7).m_strName);
    EXPECT_EQ(cStr(""), FindStatusFlag(5, 2).m_strName);
    // The neutral flag entry must itself accept a choice lookup, because callers chain the two
    // calls without a check between them.
    EXPECT_EQ(cStr(""), FindStatusFlag(9, 0).ChoiceText(0));
}

TEST(StatusTablesTest, FlagChoicesCountFromTheFirstValue)
{
    // ChoiceText takes the stored value, not a position in the list. With a first value of 1 and
    // ten choices, 1 to 10 have text, and 0 and 11 fall just outside.
    const FlagEntry& giant = FindStatusFlag(0, 5);
    EXPECT_EQ(cStr("巨大化"), giant.m_strName);
    EXPECT_EQ(10, giant.ChoiceCount());
    EXPECT_EQ(cStr("しない"), giant.ChoiceText(1));
    EXPECT_EQ(cStr("×100"), giant.ChoiceText(10));
    EXPECT_EQ(cStr(""), giant.ChoiceText(0));
    EXPECT_EQ(cStr(""), giant.ChoiceText(11));
    EXPECT_EQ(1, giant.m_nSpare);
    const FlagEntry& vanish = StatusFlagTable[0];
    EXPECT_EQ(1, vanish.ChoiceCount());
    EXPECT_EQ(cStr("ON"), vanish.ChoiceText(0));
    EXPECT_EQ(cStr("ON (ブロックに当たると即死)"), StatusFlagTable[3].ChoiceText(3));
    EXPECT_EQ(cStr("ON (ショットがすり抜ける)"), StatusFlagTable[4].ChoiceText(2));
    EXPECT_EQ(cStr("オートスクロールとシンクロ"), StatusFlagTable[6].m_strName);
}

TEST(StatusTablesTest, ScrollTableTakesTheStageScrollChoices)
{
    // The blank name ends the list: only the two names before it become choices, giving values 0
    // and 1, and "never" must not appear.
    const cStr names[] = {"主人公の位置に合わせてスクロール", "オートスクロール", "", "never"};
    FlagEntry table[kScrollCount];
    BuildScrollTable(table, names);
    EXPECT_EQ(cStr("横スクロール"), table[0].m_strName);
    EXPECT_EQ(cStr("縦スクロール"), table[1].m_strName);
    for (const FlagEntry& e : table) {
        EXPECT_EQ(0, e.m_nFirst);
        EXPECT_EQ(1, e.m_nLast);
        ASSERT_EQ(2, e.ChoiceCount());
        EXPECT_EQ(cStr("オートスクロール"), e.ChoiceText(1));
    }
    // Built twice (the application builds it once): no choices pile up.
    BuildScrollTable(table, names);
    EXPECT_EQ(2, table[1].ChoiceCount());
}

TEST(StatusTablesTest, ArrangeParamTableHasAListPerKind)
{
    BuildCmdParamTables();
    ASSERT_EQ(kCharaKindCount, ArrangeParamTable.Size());
    // Indexed by kind. A zero means the kind has no arrangeable parameters, though it may still
    // have ordinary ones, as kCmdJump does.
    const int counts[kCharaKindCount] = {0, 0, 6, 0, 0, 6, 6, 0, 0, 0, 0, 29, 4, 6,
                                         8, 7, 0, 5, 0, 5, 6, 3, 2, 0, 1, 0, 2, 0,
                                         0, 5, 0, 0, 6, 4, 1, 0, 0, 0, 0, 0};
    for (int kind = 0; kind < kCharaKindCount; kind++)
        EXPECT_EQ(counts[kind], ArrangeParamCount(kind)) << kind;
    EXPECT_EQ(cStr("分身値よる増加存在時間"), ArrangeParamName(kCmdShot, 25));
    const ArrangeParam* form = FindArrangeParam(kCmdShot, 4);
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(cStr("フォーメーション固有3"), form->m_strName);
    EXPECT_EQ(2147483647, form->m_nMax);
    EXPECT_EQ(cStr("存在時間(1/10s)"), ArrangeParamName(kCmdSummonChara, 0));
    EXPECT_EQ(9999, FindArrangeParam(kCmdSummonChara, 0)->m_nMax);
    EXPECT_EQ(cStr("背景番号"), ArrangeParamName(kCmdBack, 0));
    EXPECT_EQ(ArrangeParamName(kCmdMoveStraight, 5), ArrangeParamName(kCmdMoveCharge, 5));
    // Built again at a second start-up of the tables: still 40 lists, none doubled.
    BuildCmdParamTables();
    EXPECT_EQ(29, ArrangeParamCount(kCmdShot));
}

TEST(StatusTablesTest, ArrangeLookupsOutsideTheTableAreEmpty)
{
    // Built here too, so the test does not depend on another one having run first.
    BuildCmdParamTables();
    EXPECT_EQ(nullptr, FindArrangeParam(kCmdJump, 0));  // 5 parameters, none arrangeable
    // Shot has 29 parameters, numbered 0 to 28, so 29 is the first one missing. Likewise 40 is the
    // first kind past the table.
    EXPECT_EQ(nullptr, FindArrangeParam(kCmdShot, 29));
    EXPECT_EQ(nullptr, FindArrangeParam(40, 0));
    EXPECT_EQ(nullptr, FindArrangeParam(-1, 0));
    EXPECT_EQ(cStr(""), ArrangeParamName(kCmdShot, -1));
    EXPECT_EQ(0, ArrangeParamCount(200));
}
