// The condition lines: one line per (kind, fields), for charas and for blocks and items, and
// what a line shows for numbers outside their tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/EdStage.h"
#include "data/ProjectLoad.h"
#include "data/StatusTables.h"
#include "editors/flow/CondEditContext.h"
#include "editors/flow/CondLine.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageSettingNames.h"

namespace {
// Fixture for lines whose text depends on global state: two variable name tables, the scroll table
// and the current condition owner. SetUp fills the tables and makes a chara the owner, so a test
// that needs another owner switches it before it asks for a line.
class CondLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GValInfo.Reset(kVarNameCount);
        // The index is the number shown in the line: m_sVar 7 must read 「007 coin」. Index 0 gets
        // no name here, and its line expects 「000 ?」.
        GValInfo[7].m_strName = "coin";
        GValInfo[500].m_strName = "ボス";
        Stage.m_vVarName.Reset(kVarNameCount);
        // Stage names sit in their own table, so number 12 reads door when a condition points at
        // stage variables.
        Stage.m_vVarName[12].m_strName = "door";
        BuildScrollTable(ScrollTable, ScrollModeNames);
        ShowChara();
    }
    // The owner is global and outlives the fixture, so it is set back to none for whatever test
    // runs next.
    void TearDown() override { ShowNothing(); }
    // What the data editors tell of their open window (their own test checks what they tell).
    static void ShowNothing() { SetCondOwner(CondOwnerNone); }
    static void ShowChara() { SetCondOwner(CondOwnerChara); }
    // Blocks count as the hero's, the same owner an item window has while no flow page is over it.
    static void ShowBlock() { SetCondOwner(CondOwnerHero); }
    // An item window, with the chara flow page of a flow-change command over it or not.
    static void ShowItem(int flowPage) { SetCondOwner(flowPage ? CondOwnerChara : CondOwnerHero); }
};

std::string Line(const cEdCond& cond)
{
    // Starts with text in it, so the empty line expected for a condition without a kind proves
    // that CondToText replaces the old content.
    cStr out = "stale";
    CondToText(&out, 0, &cond);
    return out.GetStr();
}

// One row of the table: the exact text expected and a setter that changes a default condition into
// the one to show.
struct cLineCase {
    const char* line;
    std::function<void(cEdCond&)> set;
};

// Setters name just the fields that matter to their row; the rest keep the values of a default
// cEdCond. The expected lines therefore lean on those defaults: with kind 1 alone set, variable 0,
// value 0 and comparison 0 give 「000 ?」 が 0 である.
cEdCond Make(const std::function<void(cEdCond&)>& set)
{
    cEdCond cond;
    set(cond);
    return cond;
}
}  // namespace

TEST_F(CondLineTest, EachKindWritesItsLineAndShowsAQuestionMarkForANumberOutsideItsTable)
{
    // An unknown kind turns the whole line into ?, while another bad number replaces just its own
    // part. Variable numbers are padded to three digits without counting the sign: 7 gives 007, -5
    // gives -005, and 1200 stays whole.
    const cLineCase cases[] = {
        {"", [](cEdCond&) {}},
        {"?", [](cEdCond& c) { c.m_cKind = 8; }},
        {"?", [](cEdCond& c) { c.m_cKind = -1; }},
        // Common and stage variables.
        {"コモン変数条件 ： 「007 coin」 が 3 以上",
         [](cEdCond& c) { c.m_cKind = 1, c.m_sVar = 7, c.m_nValue = 3, c.m_cCompare = 2; }},
        {"コモン変数条件 ： 「1200 ?」 が 3 ?",
         [](cEdCond& c) { c.m_cKind = 1, c.m_sVar = 1200, c.m_nValue = 3, c.m_cCompare = 8; }},
        {"コモン変数条件 ： 「000 ?」 が 0 である", [](cEdCond& c) { c.m_cKind = 1; }},
        {"コモン変数条件 ： 「-005 ?」 が 0 である", [](cEdCond& c) { c.m_cKind = 1, c.m_sVar = -5; }},
        {"ステージ変数条件 ： 「012 door」 が -5 の倍数でない",
         [](cEdCond& c) { c.m_cKind = 2, c.m_sVar = 12, c.m_nValue = -5, c.m_cCompare = 7; }},
        {"ステージ変数条件 ： 「1000 ?」 が 0 ?",
         [](cEdCond& c) { c.m_cKind = 2, c.m_sVar = 1000, c.m_cCompare = -1; }},
        // Chara variables 1 to 8.
        {"キャラ変数条件 ： キャラ変数 「2 キャラ変数-2」が 7 以下",
         [](cEdCond& c) { c.m_cKind = 3, c.m_sVar = 2, c.m_nValue = 7, c.m_cCompare = 3; }},
        {"キャラ変数条件 ： キャラ変数 「?」が 7 以下",
         [](cEdCond& c) { c.m_cKind = 3, c.m_sVar = 0, c.m_nValue = 7, c.m_cCompare = 3; }},
        {"キャラ変数条件 ： キャラ変数 「?」が 1 である", [](cEdCond& c) { c.m_cKind = 3, c.m_sVar = 9, c.m_nValue = 1; }},
        // Status: the left side.
        {"ステータス条件 ： 自分 の HP が 50% 以下",
         [](cEdCond& c) {
             // m_bPercent puts the % behind the value, and comparison 3 adds 以下, so 50 becomes 50%
             // 以下.
             c.m_cKind = 4, c.m_cItem = 1, c.m_nValue = 50, c.m_bPercent = 1, c.m_cCompare = 3;
         }},
        {"ステータス条件 ： 「012 door」が 1～6 である",
         [](cEdCond& c) {
             // Left type 1 puts a variable in place of subject and item. m_cVarType 1 picks the
             // stage names, hence 12 reads door.
             c.m_cKind = 4, c.m_cLeftType = 1, c.m_cVarType = 1, c.m_sVar = 12;
             // Right type 1 shows the random range 1～6 instead of m_nValue.
             c.m_cRightType = 1, c.m_nRandMin = 1, c.m_nRandMax = 6;
         }},
        {"ステータス条件 ： ターゲット2 の 「3 キャラ変数-3」 が スコア より上",
         [](cEdCond& c) {
             // Item 0 of a chara stands for one of its variables, chosen by m_sVar: 3 gives 「3
             // キャラ変数-3」.
             c.m_cKind = 4, c.m_cSubject = 2, c.m_cItem = 0, c.m_sVar = 3;
             // Subject 5 has its own item names: right item 3 is スコア here, but 最大HP when the right
             // subject is a target.
             c.m_cRightType = 2, c.m_cRightSubject = 5, c.m_cRightItem = 3, c.m_cCompare = 4;
         }},
        {"ステータス条件 ： 時間 が 10 でない",
         [](cEdCond& c) { c.m_cKind = 4, c.m_cSubject = 5, c.m_nValue = 10, c.m_cCompare = 1; }},
        {"ステータス条件 ： 自分 の ? が 1 である",
         [](cEdCond& c) { c.m_cKind = 4, c.m_cItem = 15, c.m_nValue = 1; }},
        {"ステータス条件 ： ? が 1 である",
         [](cEdCond& c) { c.m_cKind = 4, c.m_cSubject = 5, c.m_cItem = 5, c.m_nValue = 1; }},
        {"ステータス条件 ： 自分 の 「?」 が 1 である",
         [](cEdCond& c) { c.m_cKind = 4, c.m_sVar = 0, c.m_nValue = 1; }},
        {"ステータス条件 ： 「1001 ?」が 1 である",
         [](cEdCond& c) { c.m_cKind = 4, c.m_cLeftType = 1, c.m_sVar = 1001, c.m_nValue = 1; }},
        {"ステータス条件 ： 「005 ?」が 1 である",
         [](cEdCond& c) { c.m_cKind = 4, c.m_cLeftType = 1, c.m_cVarType = 2, c.m_sVar = 5, c.m_nValue = 1; }},
        // A side the line has no words for stays empty.
        {"ステータス条件 ： 1 である", [](cEdCond& c) { c.m_cKind = 4, c.m_cSubject = 6, c.m_nValue = 1; }},
        {"ステータス条件 ： 1 である", [](cEdCond& c) { c.m_cKind = 4, c.m_cLeftType = 2, c.m_nValue = 1; }},
        // Status: the right side.
        {"ステータス条件 ： 自分 の HP が ターゲット1 の 「?」 以上",
         [](cEdCond& c) {
             // m_cRightItem stays 0, so the right side is a chara variable taken from m_sRightVar.
             // 9 is past the last one, 8, and the name becomes ? inside its quotes.
             c.m_cKind = 4, c.m_cItem = 1, c.m_cRightType = 2, c.m_cRightSubject = 1;
             c.m_sRightVar = 9, c.m_cCompare = 2;
         }},
        {"ステータス条件 ： 自分 の HP が ターゲット4 の 最大HP 以上",
         [](cEdCond& c) {
             c.m_cKind = 4, c.m_cItem = 1, c.m_cRightType = 2, c.m_cRightSubject = 4;
             c.m_cRightItem = 3, c.m_cCompare = 2;
         }},
        {"ステータス条件 ： 自分 の HP が 「500 ボス」 以上",
         [](cEdCond& c) {
             // Right type 3 takes m_sRightVar as a common variable, so 500 finds ボス and no subject
             // is written.
             c.m_cKind = 4, c.m_cItem = 1, c.m_cRightType = 3, c.m_sRightVar = 500, c.m_cCompare = 2;
         }},
        {"ステータス条件 ： 自分 の HP が ? 以上",
         [](cEdCond& c) {
             // Subject 5 writes no name of its own before the item, so the unknown item 9 leaves a
             // single ? on the right.
             c.m_cKind = 4, c.m_cItem = 1, c.m_cRightType = 2, c.m_cRightSubject = 5;
             c.m_cRightItem = 9, c.m_cCompare = 2;
         }},
        // States of a chara (the giant sizes counted from 1) and of the scroll.
        {"ステータス条件2 ： 自分 の 巨大化 が ×9 である",
         [](cEdCond& c) { c.m_cKind = 5, c.m_cItem = 5, c.m_sVar = 3; }},
        {"ステータス条件2 ： ターゲット3 の 透明 が ON でない",
         [](cEdCond& c) { c.m_cKind = 5, c.m_cSubject = 3, c.m_cItem = 1, c.m_sVar = 1, c.m_cCompare = 1; }},
        {"ステータス条件2 ： 自分 の 巨大化 が ? である",
         [](cEdCond& c) { c.m_cKind = 5, c.m_cItem = 5, c.m_sVar = 0; }},
        {"ステータス条件2 ： 自分 の 巨大化 が ? である",
         [](cEdCond& c) { c.m_cKind = 5, c.m_cItem = 5, c.m_sVar = 11; }},
        {"ステータス条件2 ： 自分 の ? が ? である", [](cEdCond& c) { c.m_cKind = 5, c.m_cItem = 7; }},
        {"ステータス条件2 ： 縦スクロール が オートスクロール である",
         [](cEdCond& c) { c.m_cKind = 5, c.m_cSubject = 5, c.m_cItem = 1, c.m_sVar = 1; }},
        {"ステータス条件2 ： ? が ? である", [](cEdCond& c) { c.m_cKind = 5, c.m_cSubject = 5, c.m_cItem = 2; }},
        {"ステータス条件2 ： 横スクロール が ? である",
         [](cEdCond& c) { c.m_cKind = 5, c.m_cSubject = 5, c.m_sVar = 2; }},
        // Flags.
        {"ステータス条件3 ： 自分 が 右向き でないなら",
         [](cEdCond& c) { c.m_cKind = 6, c.m_cItem = 1, c.m_cCompare = 1; }},
        {"ステータス条件3 ： ? が ? ?",
         [](cEdCond& c) { c.m_cKind = 6, c.m_cSubject = 6, c.m_cItem = 5, c.m_cCompare = 2; }},
        // Distances: the dots, the range display and its colour are not shown.
        {"距離条件 ： 主人公 が 横 10 以内",
         [](cEdCond& c) { c.m_cKind = 7, c.m_nValue = 10, c.m_sRightVar = 5, c.m_cLeftType = 1; }},
        {"距離条件 ： ターゲット4 が 円 40 外",
         [](cEdCond& c) { c.m_cKind = 7, c.m_cSubject = 4, c.m_cDistDir = 6, c.m_nValue = 40, c.m_cCompare = 1; }},
        {"距離条件 ： ? が ? 3 ?",
         [](cEdCond& c) { c.m_cKind = 7, c.m_cSubject = 5, c.m_cDistDir = 7, c.m_nValue = 3, c.m_cCompare = 2; }},
    };
    for (const cLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        // One side is a std::string, so the texts are compared and not the pointers. EXPECT lets
        // the remaining rows run after a mismatch.
        EXPECT_EQ(c.line, Line(Make(c.set)));
    }
}

TEST_F(CondLineTest, TargetZeroIsTheCharaItselfOnlyWhenTheConditionsBelongToAChara)
{
    // The subject stays 0 in both conditions. The same two objects are shown again after each
    // change of owner, so a different name can come only from the owner at the time of the call.
    const cEdCond hp = Make([](cEdCond& c) { c.m_cKind = 4, c.m_cItem = 1, c.m_nValue = 5; });
    const cEdCond flag = Make([](cEdCond& c) { c.m_cKind = 6; });
    ShowBlock();
    EXPECT_EQ("ステータス条件 ： 主人公 の HP が 5 である", Line(hp));
    EXPECT_EQ("ステータス条件3 ： 主人公 が 左向き なら", Line(flag));
    // An item window: its own conditions are the player's, the flows of its flow-change
    // command (a chara flow page over it) are a chara's.
    ShowItem(0);
    EXPECT_EQ("ステータス条件 ： 主人公 の HP が 5 である", Line(hp));
    ShowItem(1);
    EXPECT_EQ("ステータス条件 ： 自分 の HP が 5 である", Line(hp));
    // No data window: no target has a name.
    ShowNothing();
    // Just the name of the target is lost; item, value and comparison are still written.
    EXPECT_EQ("ステータス条件 ： ? の HP が 5 である", Line(hp));
}

TEST_F(CondLineTest, TheDistanceConditionIsOfferedExactlyForTheConditionsOfACharaWhateverTheLayer)
{
    struct cCase {
        const char* name;
        std::function<void()> show;
        // Expected result of CurCondOwner, from which the loop also derives whether distance is
        // allowed, how many target names there are and what the first one is.
        int owner;
    };
    const cCase cases[] = {
        {"none", [] { ShowNothing(); }, CondOwnerNone},
        {"block", [] { ShowBlock(); }, CondOwnerHero},
        {"chara", [] { ShowChara(); }, CondOwnerChara},
        {"item", [] { ShowItem(0); }, CondOwnerHero},
        {"item flow", [] { ShowItem(1); }, CondOwnerChara},
    };
    cEdCond cond;
    for (const cCase& c : cases) {
        for (int layer = 0; layer < 3; layer++) {
            SCOPED_TRACE(std::string(c.name) + " layer " + std::to_string(layer));
            c.show();
            // The layer changes while the owner stays the same, and the expectations below do not
            // use it: a result that followed the layer would fail in one of the three rounds.
            StageEditState.m_nLayer = layer;
            EXPECT_EQ(c.owner, CurCondOwner());
            cCondEditContext context = MakeCondEditContext(&cond, 1);
            // The context must point at the caller's condition itself, not at a copy.
            EXPECT_EQ(&cond, context.m_lpCond);
            EXPECT_EQ(1, context.m_bNew);
            EXPECT_EQ(c.owner == CondOwnerChara ? 1 : 0, context.m_bAllowDistance);
            cVec<cStr> names;
            MakeTargetNameList(names, 1);
            // ASSERT leaves the test on a wrong size, before names[0] and names[5] are read.
            // Without an owner the list is empty, which the next check skips.
            ASSERT_EQ(c.owner == CondOwnerNone ? 0 : 6, names.Size());
            if (names.Size()) {
                EXPECT_EQ(c.owner == CondOwnerChara ? "自分" : "主人公", names[0]);
                // Position in the list equals the subject number: entry 5 is the system, the
                // subject used above for time, score and scroll.
                EXPECT_EQ("システム", names[5]);
            }
        }
    }
    // TearDown resets the owner but not the layer, so the layer is put back here.
    StageEditState.m_nLayer = 0;
}
