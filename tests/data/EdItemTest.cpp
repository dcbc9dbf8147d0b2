// Item record: defaults, the stored form byte for byte (the show-above flag before the get
// type), the shot-sheet migration, validation and equality.
#include "data/EdItem.h"
#include "tests/data/EntryTestSupport.h"

namespace {
// Checks the item record through its stored bytes and its validation, equality and copy rules. A
// helper writes the bytes of an item by hand, with the few values the tests vary passed in. Tests
// load those bytes at a chosen version, or fill an item in memory and compare what it saves with
// them. Validation depends on shared tables, the sound list and the common palette, so the tests
// concerned size those tables before they call it.
class EdItemTest : public EntryTest {};

// Writes 17 numeric fields behind their count, then the name behind a count of one, the two cell
// numbers, the flags, and two empty lists: conditions first, effects second.
Bytes ItemBytes(int graphicKind, int graphic, int showAbove, int getType, const std::vector<int>& flags)
{
    cFixture f;
    f.U32(17).I8(0).I16(0).I8(1).I8(0).I16(-640).I16(640).I16(graphic).I8(graphicKind).I16(12);
    f.I8(7).I8(1).I8(1).I16(119).I8(showAbove).I8(getType).I8(10).I16(1);
    f.U32(1).Str("薬").I16(-1).I16(2).Flags(flags).U32(0).U32(0);
    return f.Get();
}
}  // namespace

TEST_F(EdItemTest, DefaultsAreAnEmptyCellOnTheItemSheet)
{
    cEdItem i;
    EXPECT_EQ(0, i.m_sGraphic);
    EXPECT_EQ(2, i.m_cGraphicKind);
    EXPECT_EQ(1, i.m_bShowAbove);
    EXPECT_EQ(1, i.m_cGiant);
    EXPECT_EQ(6, i.m_cZ);
    EXPECT_EQ(13, i.m_bbInherit.Size());
}

TEST_F(EdItemTest, ShowAboveIsStoredBeforeTheGetType)
{
    cEdItem i;
    i.m_cCondJudge = 1;
    i.m_sOffsetX = -640;
    i.m_sOffsetY = 640;
    i.m_sGraphic = 40;
    i.m_cGraphicKind = 3;
    i.m_sFrame = 12;
    i.m_cZ = 7;
    i.m_bTransparent = 1;
    i.m_cMarkMode = 1;
    i.m_sMark = 119;
    i.m_bShowAbove = 0;
    i.m_cGetType = 2;
    i.m_cGiant = 10;
    i.m_sSound = 1;
    i.m_strName = "薬";
    i.m_sCellX = -1;
    i.m_sCellY = 2;
    i.m_bbInherit[12] = 1;
    std::vector<int> flags = Repeat(0, 13);
    flags[12] = 1;
    const Bytes want = ItemBytes(3, 40, 0, 2, flags);
    EXPECT_EQ(want, SaveEntryBytes(i));
    // The first 4 bytes are the field count. The fields before the show-above flag take 19 bytes,
    // so it sits at 4 + 19 and the get type directly after it.
    EXPECT_EQ(0, want[4 + 19]);  // show above, then get type
    EXPECT_EQ(2, want[4 + 20]);

    cEdItem back;
    ASSERT_EQ(1, LoadEntryBytes(back, 772, want));
    EXPECT_TRUE(back == i);
    EXPECT_EQ(0, back.m_bShowAbove);
    EXPECT_EQ(2, back.m_cGetType);
    EXPECT_EQ(want, SaveEntryBytes(back));
}

TEST_F(EdItemTest, EffectCommandsFollowTheConditions)
{
    cEdItem i;
    // Needed for the comparison below to mean anything: items with graphic 0 compare equal
    // whatever effects they hold.
    i.m_sGraphic = 1;
    i.m_vEffect.resize(2);
    i.m_vEffect[1].m_cSet = kCmdSetItem;
    i.m_vEffect[1].m_cKind = 2;
    i.m_vEffect[1].m_strText = "x";
    i.m_vCond.resize(1);
    const Bytes bytes = SaveEntryBytes(i);
    cEdItem back;
    ASSERT_EQ(1, LoadEntryBytes(back, 772, bytes));
    EXPECT_TRUE(back == i);
    ASSERT_EQ(2, back.m_vEffect.Size());
    EXPECT_EQ(cStr("x"), back.m_vEffect[1].m_strText);
    EXPECT_EQ(bytes, SaveEntryBytes(back));
}

TEST_F(EdItemTest, ShotSheetNumbersMoveUpBefore219)
{
    // Only graphic kind 3 before 219 is shifted, so 5 becomes 6. Number 119 stays where it is
    // instead of moving on to 120.
    const struct {
        int version, kind, graphic, want;
    } cases[] = {{218, 3, 119, 119}, {218, 3, 5, 6}, {218, 2, 5, 5}, {219, 3, 5, 5}};
    for (const auto& c : cases) {
        cEdItem i;
        ASSERT_EQ(1, LoadEntryBytes(i, c.version, ItemBytes(c.kind, c.graphic, 1, 0, Repeat(0, 13))));
        EXPECT_EQ(c.want, i.m_sGraphic) << c.version << " " << c.kind << " " << c.graphic;
    }
}

TEST_F(EdItemTest, ValidationClampsGiantSoundAndTheCommands)
{
    Database.m_vSound.Reset(3);
    // Three sounds make 0 to 2 valid; 3 and -1 both fall back to 0. The giant value has a lower
    // bound of 1.
    const struct {
        int giant, wantGiant, sound, wantSound;
    } cases[] = {{0, 1, 3, 0}, {-5, 1, -1, 0}, {4, 4, 2, 2}};
    for (const auto& k : cases) {
        cEdItem i;
        i.m_cGiant = (int8_t)k.giant;
        i.m_sSound = (int16_t)k.sound;
        i.m_vEffect.resize(1);
        i.m_vEffect[0].m_cSet = kCmdSetItem;
        i.m_vEffect[0].m_cKind = 2;
        i.Validate();
        EXPECT_EQ(k.wantGiant, i.m_cGiant);
        EXPECT_EQ(k.wantSound, i.m_sSound);
        EXPECT_EQ(CmdParamCount(kCmdSetItem, 2), i.m_vEffect[0].m_vParam.Size());
    }
}

TEST_F(EdItemTest, InheritanceSourceIsCheckedAgainstTheItemLists)
{
    // Index 3 is past the three items but would fit the nine blocks, so the reset shows that the
    // item list is the one consulted.
    CommonPalette.m_vItem.resize(3);
    CommonPalette.m_vBlock.resize(9);
    cEdItem i;
    i.m_cInheritKind = 1;
    i.m_sInheritIndex = 3;
    i.Validate();
    EXPECT_EQ(0, i.m_cInheritKind);
    EXPECT_EQ(0, i.m_sInheritIndex);
}

TEST_F(EdItemTest, EmptyItemsAreEqualWhateverTheirEffects)
{
    cEdItem a, b;
    a.m_vEffect.resize(2);
    EXPECT_TRUE(a == b);
    a.m_sGraphic = b.m_sGraphic = 1;
    EXPECT_TRUE(a != b);
    b.m_vEffect.resize(2);
    // The cell position takes no part in equality: once the effects match, the items are equal
    // despite it.
    b.m_sCellX = 3;
    EXPECT_TRUE(a == b);
    b.m_cGetType = 1;
    EXPECT_TRUE(a != b);
}

TEST_F(EdItemTest, CopiesDoNotShareEffectCommands)
{
    cEdItem a;
    a.m_vEffect.resize(1);
    a.m_vEffect[0].m_vParam.assign(3, 1);
    cEdItem b(a);
    b.m_vEffect[0].m_vParam[0] = 9;
    EXPECT_EQ(1, a.m_vEffect[0].m_vParam[0]);
}

TEST_F(EdItemTest, ATruncatedItemIsAFailedLoad)
{
    Bytes whole = ItemBytes(2, 1, 1, 0, Repeat(0, 13));
    // Tries every proper prefix, from no bytes at all to one byte short, where the cut falls
    // inside the last list's count.
    for (size_t cut = 0; cut < whole.size(); cut++) {
        cEdItem i;
        EXPECT_EQ(0, LoadEntryBytes(i, 772, Bytes(whole.begin(), whole.begin() + (long)cut))) << cut;
    }
}

TEST_F(EdItemTest, FlagsStoredWithAnotherLengthAreBroughtToThirteenGroups)
{
    // Missing groups are filled with 0 and surplus ones dropped: five stored ones leave entry 12
    // at 0, twenty are cut to 13.
    for (int n : {0, 5, 13, 20}) {
        cEdItem i;
        ASSERT_EQ(1, LoadEntryBytes(i, 772, ItemBytes(2, 1, 1, 0, Repeat(1, n)))) << n;
        ASSERT_EQ(13, i.m_bbInherit.Size()) << n;
        EXPECT_EQ(n > 0 ? 1 : 0, i.m_bbInherit[0]) << n;
        EXPECT_EQ(n >= 13 ? 1 : 0, i.m_bbInherit[12]) << n;
    }
}
