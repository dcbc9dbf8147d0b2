// Conditions and condition lists: the stored layout of every version, the nine migration
// steps in order, the list's conditions from 766 on, comparison and checked kind names.
#include <gtest/gtest.h>

#include "data/EdCond.h"
#include "tests/data/PartFields.h"
#include "tests/data/RecordBytes.h"

namespace {
// Checks how condition records and condition lists are read from stored bytes of different
// versions, and what they look like after loading. One field table drives the work: it lays out a
// block for a version, and its getters read the loaded record back by name. Condition tests load
// such a block and compare the migrated fields, or at the current version also the bytes saved
// again. List tests put the same blocks behind a list header and a count, so a list body is built
// from the parts the condition tests already cover.
const std::vector<cStoredField<cEdCond>>& kCondFields = CondFields();

// A condition block of a version from 110 on with every field 0 but the given ones.
cBytes CondBlock(int version, std::map<std::string, int> stored)
{
    // The map is a copy, so filling it leaves the caller's table of cases alone. The zeros are
    // needed because LayoutBlock gives a field that is not overridden a value of its own, which
    // could set off a migration step the case does not mean to test.
    for (const auto& f : kCondFields)
        if (!stored.count(f.lpName)) stored[f.lpName] = 0;
    return LayoutBlock(kCondFields, version, stored);
}

// Scans the field table for the name and returns the value through its getter, as a double
// whatever the stored type. An unknown name is recorded as a failure, so a misspelled one fails
// the test even where the expected value is 0.
double FieldOf(const cEdCond& c, const std::string& name)
{
    for (const auto& f : kCondFields)
        if (name == f.lpName) return f.Get(c, 0);
    ADD_FAILURE() << "no field " << name;
    return 0;
}

class CondTest : public cRecordBytesTest {};
}  // namespace

TEST_F(CondTest, CurrentLayoutIsByteExact)
{
    cEdCond cond;
    Bytes bytes = LayoutBlock(kCondFields, kCurrentDataVersion);
    // Starts at -1 so that a load that does not report the bytes left cannot pass for one that
    // consumed them all.
    long long left = -1;
    ASSERT_EQ(1, LoadBytes(cond, kCurrentDataVersion, bytes, &left));
    EXPECT_EQ(0, left);
    ExpectLayout(cond, kCondFields, kCurrentDataVersion);
    EXPECT_EQ(bytes, SaveBytes(cond));
    // The block opens with its field count as a 32-bit number, low byte first, so this byte alone
    // shows that 17 fields are stored.
    EXPECT_EQ(17, bytes[0]);
}

TEST_F(CondTest, VersionsBefore110DropTwoShortsInPlaceOfSubjectAndItem)
{
    struct {
        int version;
        bool percent;
    } cases[] = {{109, true}, {43, true}, {42, false}};
    for (const auto& c : cases) {
        cBytes block;
        // Field count, kind, value, the two shorts, then compare; the optional percent flag makes
        // seven fields instead of six. The shorts are nonzero on purpose: if one leaked into the
        // subject or the item, the checks for 0 below would fail. The zero at the end of the block
        // is its count of texts.
        block.I32(c.percent ? 7 : 6).I8(1).I32(-7).I16(0x1234).I16(0x5678).I8(3);
        if (c.percent) block.I8(1);
        block.I8(2).I32(0);
        cEdCond cond;
        long long left = -1;
        ASSERT_EQ(1, LoadBytes(cond, c.version, block, &left)) << c.version;
        EXPECT_EQ(0, left);
        EXPECT_EQ(1, cond.m_cKind);
        EXPECT_EQ(-7, cond.m_nValue);
        EXPECT_EQ(0, cond.m_cSubject);
        EXPECT_EQ(0, cond.m_cItem);
        EXPECT_EQ(0, cond.m_nRandMax);
        EXPECT_EQ(3, cond.m_cCompare);
        EXPECT_EQ(c.percent ? 1 : 0, cond.m_bPercent);
        EXPECT_EQ(2, cond.m_cDistDir);
    }
}

// One migration case: the fields set in the file and the fields to look at after loading. Fields
// missing from `stored` are written as 0, and those missing from `expected` are not checked.
struct cCondCase {
    int version;
    std::map<std::string, int> stored;
    std::map<std::string, double> expected;
};

// The cases come in pairs around a gate, such as 167 and 168 or 766 and 767: the last version that
// still gets a step and the first that does not. An old file passes through every later step too,
// so its expected values are the sum of several.
TEST_F(CondTest, MigrationStepsRunInOrder)
{
    // Example of why the order counts: at 167 item 10 becomes 11 by the insertion at 10, then 12
    // by the one at 5, while item 9 misses the first and ends at 10. Subject 2 must still mean the
    // system while the items are shifted; only afterwards does it become 5.
    const cCondCase cases[] = {
        // Kind 5 of an old file is the distance condition; the distance steps follow.
        {159,
         {{"m_cKind", 5}, {"m_cSubject", 3}, {"m_cLeftType", 2}},
         {{"m_cKind", 7}, {"m_cSubject", 0}, {"m_cLeftType", 0}, {"m_cRightType", 1},
          {"m_cRightSubject", 1}}},
        {159, {{"m_cKind", 4}, {"m_cItem", 4}}, {{"m_cKind", 4}, {"m_cItem", 4}}},
        {160, {{"m_cKind", 5}}, {{"m_cKind", 5}}},
        // State 2 flips "なら" and "でないなら" up to 160.
        {160, {{"m_cKind", 6}, {"m_cItem", 2}, {"m_cCompare", 0}}, {{"m_cCompare", 1}}},
        {160, {{"m_cKind", 6}, {"m_cItem", 2}, {"m_cCompare", 1}}, {{"m_cCompare", 0}}},
        {160, {{"m_cKind", 6}, {"m_cItem", 3}, {"m_cCompare", 0}}, {{"m_cCompare", 0}}},
        {161, {{"m_cKind", 6}, {"m_cItem", 2}, {"m_cCompare", 0}}, {{"m_cCompare", 0}}},
        // Statuses inserted at 10 (168) and at 5 (203), both sides.
        {167,
         {{"m_cKind", 4}, {"m_cItem", 10}, {"m_cRightType", 2}, {"m_cRightSubject", 1},
          {"m_cRightItem", 10}},
         {{"m_cItem", 12}, {"m_cRightItem", 12}, {"m_cRightSubject", 1}}},
        {167,
         {{"m_cKind", 4}, {"m_cItem", 9}, {"m_cRightType", 2}, {"m_cRightItem", 5}},
         {{"m_cItem", 10}, {"m_cRightItem", 6}}},
        // The system subject (2 then) and a variable left side keep their numbers.
        {167,
         {{"m_cKind", 4}, {"m_cSubject", 2}, {"m_cItem", 10}, {"m_cRightType", 2},
          {"m_cRightSubject", 2}, {"m_cRightItem", 10}},
         {{"m_cSubject", 5}, {"m_cItem", 10}, {"m_cRightSubject", 5}, {"m_cRightItem", 10}}},
        {167, {{"m_cKind", 4}, {"m_cLeftType", 1}, {"m_cItem", 10}}, {{"m_cItem", 10}}},
        {167, {{"m_cKind", 4}, {"m_cRightType", 1}, {"m_cRightItem", 10}}, {{"m_cRightItem", 10}}},
        {168,
         {{"m_cKind", 4}, {"m_cItem", 10}, {"m_cRightType", 2}, {"m_cRightItem", 10}},
         {{"m_cItem", 11}, {"m_cRightItem", 11}}},
        {202, {{"m_cKind", 4}, {"m_cItem", 5}}, {{"m_cItem", 6}}},
        {202, {{"m_cKind", 4}, {"m_cItem", 4}}, {{"m_cItem", 4}}},
        {203, {{"m_cKind", 4}, {"m_cItem", 5}}, {{"m_cItem", 5}}},
        {209, {{"m_cKind", 5}, {"m_cItem", 6}}, {{"m_cItem", 7}}},
        {209, {{"m_cKind", 5}, {"m_cSubject", 2}, {"m_cItem", 6}}, {{"m_cItem", 6}, {"m_cSubject", 5}}},
        {210, {{"m_cKind", 5}, {"m_cItem", 6}}, {{"m_cItem", 6}}},
        // The display switches of the distance condition.
        {656,
         {{"m_cKind", 7}, {"m_cSubject", 3}, {"m_cLeftType", 2}},
         {{"m_cSubject", 0}, {"m_cLeftType", 0}, {"m_cRightType", 1}, {"m_cRightSubject", 1}}},
        {657, {{"m_cKind", 7}, {"m_cSubject", 3}}, {{"m_cSubject", 3}, {"m_cLeftType", 0}}},
        {744,
         {{"m_cKind", 7}, {"m_cSubject", 3}, {"m_cLeftType", 2}},
         {{"m_cSubject", 3}, {"m_cLeftType", 0}, {"m_cRightType", 1}, {"m_cRightSubject", 1}}},
        {745,
         {{"m_cKind", 7}, {"m_cLeftType", 2}},
         {{"m_cLeftType", 2}, {"m_cRightType", 1}, {"m_cRightSubject", 1}}},
        {746, {{"m_cKind", 7}}, {{"m_cRightType", 0}, {"m_cRightSubject", 0}}},
        // Four targets before the system.
        {766,
         {{"m_cKind", 4}, {"m_cSubject", 2}, {"m_cRightSubject", 3}},
         {{"m_cSubject", 5}, {"m_cRightSubject", 6}}},
        {766, {{"m_cKind", 4}, {"m_cSubject", 1}}, {{"m_cSubject", 1}}},
        {766, {{"m_cKind", 5}, {"m_cSubject", 2}}, {{"m_cSubject", 5}}},
        {766, {{"m_cKind", 6}, {"m_cSubject", 2}}, {{"m_cSubject", 2}}},
        {766, {{"m_cKind", 1}, {"m_cSubject", 2}}, {{"m_cSubject", 2}}},
        {767, {{"m_cKind", 4}, {"m_cSubject", 2}}, {{"m_cSubject", 2}}},
    };
    for (const cCondCase& c : cases) {
        cEdCond cond;
        long long left = -1;
        ASSERT_EQ(1, LoadBytes(cond, c.version, CondBlock(c.version, c.stored), &left));
        EXPECT_EQ(0, left);
        // Each case has to store m_cKind, because the failure message fetches it with at(), which
        // throws for a missing key.
        for (const auto& e : c.expected)
            EXPECT_EQ(e.second, FieldOf(cond, e.first))
                << e.first << " at " << c.version << " kind " << c.stored.at("m_cKind");
    }
}

TEST_F(CondTest, ListReadsItsConditionsFrom766On)
{
    struct {
        int version;
        int conds;
    } cases[] = {{764, 0}, {765, 0}, {766, 1}, {772, 1}};
    for (const auto& c : cases) {
        cBytes body;
        // The list's own block: two one-byte fields, enabled and rule, and no texts.
        body.I32(2).I8(1).I8(1).I32(0);
        // The same bytes follow in every case: a count and a condition.
        body.I32(1).Append(CondBlock(c.version, {{"m_cKind", 3}, {"m_nValue", 42}}));
        cCondList list;
        long long left = -1;
        ASSERT_EQ(1, LoadBytes(list, c.version, body, &left)) << c.version;
        EXPECT_EQ(1, list.m_bEnabled);
        EXPECT_EQ(1, list.m_cCondRule);
        // Fatal on a mismatch, since the code below indexes the first condition.
        ASSERT_EQ(c.conds, list.m_vCond.Size()) << c.version;
        if (c.conds) {
            EXPECT_EQ(42, list.m_vCond[0].m_nValue);
            EXPECT_EQ(0, left) << c.version;
        } else {
            // The list of these versions ends at its block: what follows is not its own.
            EXPECT_GT(left, 0) << c.version;
        }
    }
}

TEST_F(CondTest, ListRoundTripsByteExactAndComparesItsConditions)
{
    cCondList list;
    list.m_bEnabled = 1;
    // The first condition stays as constructed and is expected as an all-zero block, so this also
    // pins the defaults of a new condition.
    list.m_vCond.resize(2);
    list.m_vCond[1].m_cKind = kCondDistance;
    list.m_vCond[1].m_sRightVar = -15;
    Bytes expected = cBytes()
                         .I32(2).I8(1).I8(0).I32(0)
                         .I32(2)
                         .Append(CondBlock(kCurrentDataVersion, {}))
                         .Append(CondBlock(kCurrentDataVersion,
                                           {{"m_cKind", 7}, {"m_sRightVar", -15}}));
    EXPECT_EQ(expected, SaveBytes(list));
    cCondList back = RoundTrip(list);
    EXPECT_TRUE(back == list);
    back.m_vCond[1].m_cDistDir = 6;
    EXPECT_TRUE(back != list);
    cCondList copy(back);
    EXPECT_TRUE(copy == back);
    copy.m_vCond.resize(1);
    EXPECT_FALSE(copy == back);
}

TEST_F(CondTest, KindNamesAreChecked)
{
    EXPECT_EQ(cStr("コモン変数条件"), CondKindName(1));
    EXPECT_EQ(cStr("距離条件"), CondKindName(7));
    EXPECT_EQ(cStr(""), CondKindName(0));
    EXPECT_EQ(cStr(""), CondKindName(8));
    // The index has to be bounded below as well as above: kinds 1 to 7 have names, and both 8 and
    // -3 must be handled.
    EXPECT_EQ(cStr(""), CondKindName(-3));
    EXPECT_EQ(cStr("虹"), ChoiceText(CondDistColorTable, 7));
    EXPECT_EQ(cStr(""), ChoiceText(CondDistColorTable, 8));
    EXPECT_EQ(cStr("テストプレイ時のみ表示"), ChoiceText(CondDistShowTable, 2));
    EXPECT_EQ(cStr("円"), ChoiceText(CondDistDirTable, 6));
}

// The body ends right after the count, so the header reads well and the failure has to come from
// the first condition. The load must return 0 rather than hand back a list of default conditions.
TEST_F(CondTest, DamagedConditionListFailsToLoad)
{
    cBytes body;
    body.I32(2).I8(1).I8(1).I32(0).I32(1000);  // a thousand conditions the file lacks
    cCondList list;
    EXPECT_EQ(0, LoadBytes(list, kCurrentDataVersion, body));
}
