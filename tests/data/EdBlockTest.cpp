// Block record: defaults, the stored form byte for byte, the shot-sheet migration,
// validation, palette references and equality.
#include "data/EdBlock.h"
#include "tests/data/EntryTestSupport.h"

namespace {
// Checks the block record by comparing what it saves with bytes put together by hand, and by
// loading such bytes under chosen data versions. BlockBytes supplies the expected form;
// SaveEntryBytes and LoadEntryBytes carry a record to and from it. Validation depends on the sizes
// of the common and stage palettes, so tests that use an inheritance source or an item size those
// lists first. A graphic of 0 marks an empty cell, which changes both validation and equality, and
// so many tests set a graphic before anything else.
class EdBlockTest : public EntryTest {};

// The stored form of a block, written out field by field.
Bytes BlockBytes(int inheritKind, int inheritIndex, const std::string& name, int graphic, int graphicKind,
                 const std::vector<int>& flags, int cellX = 0, int cellY = 0)
{
    // The record opens with its number of fields, 18, and the values up to the last I8 must add up
    // to it. After them come a string count with the name, the cell position, the flags with their
    // own count, and the count of an empty condition list. Values that are not parameters match
    // those set in SavesItsStoredFormByteForByte, so the two have to change together.
    cFixture f;
    f.U32(18).I8(inheritKind).I16(inheritIndex).I8(1).I8(1).I16(graphic).I8(graphicKind).I16(7);
    f.I8(1).I8(1).I8(2).I16(33).I8(2).I8(5).I8(3).I32(-250).I8(1).I16(1).I8(1);
    f.U32(1).Str(name).I16(cellX).I16(cellY).Flags(flags).U32(0);
    return f.Get();
}
}  // namespace

TEST_F(EdBlockTest, DefaultsAreAnEmptyCellThatHits)
{
    cEdBlock b;
    EXPECT_EQ(0, b.m_sGraphic);
    EXPECT_EQ(1, b.m_cBlockType);
    EXPECT_EQ(-1, b.m_cImmuneForce);
    EXPECT_EQ(0, b.m_cGraphicKind);
    EXPECT_EQ(cEdBlock::kInheritGroups, b.m_bbInherit.Size());
    EXPECT_EQ(0, b.m_sCellX);
    EXPECT_EQ(cStr(""), b.m_strName);
}

TEST_F(EdBlockTest, SavesItsStoredFormByteForByte)
{
    // Two entries make index 1 a valid source. With fewer, the validation done on saving would
    // reset the inheritance fields and the bytes would differ.
    CommonPalette.m_vBlock.resize(2);
    CommonPalette.m_vBlock[1].m_bNoSummon = 1;
    cEdBlock b;
    b.m_cInheritKind = 1;
    b.m_sInheritIndex = 1;
    b.m_strName = "岩";
    b.m_cCondJudge = 1;
    b.m_bCondLatch = 1;
    b.m_sGraphic = 300;
    b.m_cGraphicKind = 4;
    b.m_sFrame = 7;
    b.m_bFront = 1;
    b.m_bTransparent = 1;
    b.m_cMarkMode = 2;
    b.m_sMark = 33;
    b.m_cBlockType = 2;
    b.m_cImmuneForce = 5;
    b.m_cAction = 3;
    b.m_nActionX = -250;
    b.m_cItemKind = 1;
    b.m_sItemIndex = 1;
    b.m_bNoSummon = 1;
    b.m_sCellX = 12;
    b.m_sCellY = -3;
    b.m_bbInherit[10] = 1;
    std::vector<int> flags = Repeat(0, 11);
    flags[10] = 1;
    EXPECT_EQ(BlockBytes(1, 1, "岩", 300, 4, flags, 12, -3), SaveEntryBytes(b));

    cEdBlock back;
    ASSERT_EQ(1, LoadEntryBytes(back, 772, BlockBytes(1, 1, "岩", 300, 4, flags, 12, -3)));
    EXPECT_TRUE(back == b);
    // Equality leaves the cell position out, so both coordinates need checks of their own.
    EXPECT_EQ(12, back.m_sCellX);
    EXPECT_EQ(-3, back.m_sCellY);
    EXPECT_EQ(-250, back.m_nActionX);
    EXPECT_EQ(5, back.m_cImmuneForce);
    EXPECT_EQ(BlockBytes(1, 1, "岩", 300, 4, flags, 12, -3), SaveEntryBytes(back));
}

TEST_F(EdBlockTest, ConditionsFollowTheFlags)
{
    cEdBlock b;
    b.m_sGraphic = 1;
    b.m_vCond.resize(2);
    b.m_vCond[1].m_nValue = 42;
    Bytes bytes = SaveEntryBytes(b);
    Bytes condBytes = SaveEntryBytes(b.m_vCond[1]);
    // Guards the iterator arithmetic below: the record must be longer than two conditions and
    // their 4-byte count, or the tail could start before the buffer.
    ASSERT_GT(bytes.size(), 2 * condBytes.size() + 4);
    // The last condition ends the record, so its own saved form must equal the final bytes.
    EXPECT_EQ(condBytes, Bytes(bytes.end() - (long)condBytes.size(), bytes.end()));

    cEdBlock back;
    ASSERT_EQ(1, LoadEntryBytes(back, 772, bytes));
    ASSERT_EQ(2, back.m_vCond.Size());
    EXPECT_EQ(42, back.m_vCond[1].m_nValue);
    EXPECT_EQ(bytes, SaveEntryBytes(back));
}

TEST_F(EdBlockTest, ShotSheetNumbersMoveUpBefore219)
{
    // Before version 219 a number on sheet 3 goes up by one and stops at 119: 5 becomes 6, while
    // 119 and 200 both give 119. Sheet 0 keeps its 5, and so does sheet 3 from version 219 on.
    const struct {
        int version, kind, graphic, want;
    } cases[] = {
        {218, 3, 119, 119}, {218, 3, 5, 6}, {218, 3, 200, 119}, {218, 0, 5, 5}, {219, 3, 5, 5}, {772, 3, 119, 119},
    };
    for (const auto& c : cases) {
        cEdBlock b;
        ASSERT_EQ(1, LoadEntryBytes(b, c.version, BlockBytes(0, 0, "", c.graphic, c.kind, Repeat(0, 11))));
        EXPECT_EQ(c.want, b.m_sGraphic) << c.version << " " << c.kind << " " << c.graphic;
    }
}

TEST_F(EdBlockTest, InheritanceSourcePastItsPaletteIsDropped)
{
    // The two sizes differ so that index 3 tells the palettes apart: it is the last entry of the
    // common one (kind 1) and one past the end of the stage one (kind 2).
    CommonPalette.m_vBlock.resize(4);
    m_vStageBlock.resize(3);
    // A bad index clears kind and index together, and so does a kind outside 0 to 2. With kind 0
    // the index is not looked at, so its 9 stays.
    const struct {
        int kind, index, wantKind, wantIndex;
    } cases[] = {
        {1, 4, 0, 0}, {1, -1, 0, 0}, {1, 3, 1, 3}, {2, 3, 0, 0}, {2, 2, 2, 2}, {0, 9, 0, 9}, {3, 1, 0, 0}, {-1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        cEdBlock b;
        b.m_cInheritKind = (int8_t)c.kind;
        b.m_sInheritIndex = (int16_t)c.index;
        b.Validate();
        EXPECT_EQ(c.wantKind, b.m_cInheritKind) << c.kind << " " << c.index;
        EXPECT_EQ(c.wantIndex, b.m_sInheritIndex) << c.kind << " " << c.index;
    }
}

TEST_F(EdBlockTest, AnEmptyCellNeitherHitsNorRefusesSummoning)
{
    // The graphic stays 0, which is what makes this cell empty. Validate then clears the block
    // type and the summon ban but leaves the action and the name.
    cEdBlock b;
    b.m_cBlockType = 2;
    b.m_bNoSummon = 1;
    b.m_cAction = 4;
    b.m_strName = "x";
    b.Validate();
    EXPECT_EQ(0, b.m_cBlockType);
    EXPECT_EQ(0, b.m_bNoSummon);
    EXPECT_EQ(4, b.m_cAction);
    EXPECT_EQ(cStr("x"), b.m_strName);

    b.m_sGraphic = 1;
    // The first Validate has set this to 0, so it needs a new value before the filled cell is
    // checked.
    b.m_cBlockType = 2;
    b.Validate();
    EXPECT_EQ(2, b.m_cBlockType);
}

TEST_F(EdBlockTest, ObtainedItemIsCheckedOnlyByThePaletteReferencePass)
{
    m_vStageItem.resize(3);
    CommonPalette.m_vItem.resize(2);
    cEdBlock b;
    b.m_sGraphic = 1;
    b.m_cItemKind = 2;
    // Three stage items give indexes 0 to 2, so 3 is the first one past the end. Validate leaves
    // it alone, and ValidatePaletteRefs clears kind and index together.
    b.m_sItemIndex = 3;
    b.Validate();
    EXPECT_EQ(2, b.m_cItemKind);
    EXPECT_EQ(3, b.m_sItemIndex);
    b.ValidatePaletteRefs();
    EXPECT_EQ(0, b.m_cItemKind);
    EXPECT_EQ(0, b.m_sItemIndex);

    b.m_cItemKind = 1;
    // Kind 1 looks into the common palette, where index 1 is the last of two entries and therefore
    // stays.
    b.m_sItemIndex = 1;
    b.ValidatePaletteRefs();
    EXPECT_EQ(1, b.m_cItemKind);
    b.m_sItemIndex = -2;
    b.ValidatePaletteRefs();
    EXPECT_EQ(0, b.m_cItemKind);
}

TEST_F(EdBlockTest, SavingValidatesFirst)
{
    cEdBlock b;
    b.m_sGraphic = 1;
    b.m_cInheritKind = 1;
    b.m_sInheritIndex = 5;  // the common palette has one block
    Bytes bytes = SaveEntryBytes(b);
    // Saving corrects the record itself and not just the bytes written, so callers see changed
    // fields afterwards.
    EXPECT_EQ(0, b.m_cInheritKind);
    // The first four bytes are the field count, so byte 4 is the inheritance kind and bytes 5 and
    // 6 are the index.
    EXPECT_EQ(0, bytes[4]);
    EXPECT_EQ(0, bytes[5]);
    EXPECT_EQ(0, bytes[6]);
}

TEST_F(EdBlockTest, InitKeepsTheConditionsAndTheCell)
{
    cEdBlock b;
    b.m_vCond.resize(3);
    b.m_sCellX = 4;
    b.m_sGraphic = 9;
    b.m_strName = "n";
    b.m_bbInherit.assign(11, 1);
    b.Init();
    EXPECT_EQ(3, b.m_vCond.Size());
    EXPECT_EQ(4, b.m_sCellX);
    EXPECT_EQ(0, b.m_sGraphic);
    EXPECT_EQ(cStr(""), b.m_strName);
    // The flags are cleared but keep their eleven entries, so code that indexes them still works
    // after Init.
    EXPECT_EQ(cVec<uint8_t>(11, 0), b.m_bbInherit);
}

TEST_F(EdBlockTest, EqualityIgnoresCellsAndEverythingOfEmptyCells)
{
    cEdBlock a, b;
    a.m_strName = "a";
    a.m_vCond.resize(1);
    a.m_bbInherit[0] = 1;
    EXPECT_TRUE(a == b);  // both empty

    a = cEdBlock();
    // A graphic other than 0 is needed from here on, because two empty cells are equal whatever
    // else they hold.
    a.m_sGraphic = b.m_sGraphic = 3;
    a.m_sCellX = 1;
    b.m_sCellY = 7;
    EXPECT_TRUE(a == b);
    b.m_bbInherit[4] = 1;
    EXPECT_TRUE(a != b);
    // Each difference is undone before the next one is made, so that every check depends on a
    // single field.
    b.m_bbInherit[4] = 0;
    b.m_vCond.resize(1);
    EXPECT_TRUE(a != b);
    b.m_vCond.clear();
    b.m_nActionX = 1;
    EXPECT_TRUE(a != b);
}

TEST_F(EdBlockTest, CopiesAreDeepAndWhole)
{
    cEdBlock a;
    a.m_sGraphic = 2;
    a.m_sCellX = 5;
    a.m_vCond.resize(1);
    a.m_vCond[0].m_nValue = 3;
    cEdBlock b(a);
    b.m_vCond[0].m_nValue = 4;
    // A change made through the copy must not reach the original, so each record needs a condition
    // list of its own.
    EXPECT_EQ(3, a.m_vCond[0].m_nValue);
    EXPECT_EQ(5, b.m_sCellX);
    cEdBlock c;
    c = a;
    EXPECT_TRUE(c == a);
    EXPECT_EQ(5, c.m_sCellX);
}

// Flags past the ones a record keeps are read over, so the fields after them still load.
TEST_F(EdBlockTest, FlagsStoredWithAnotherLengthAreBroughtToElevenGroups)
{
    // With 3 stored flags the first three groups are 1 and the rest 0. With 40, eleven are kept
    // and 29 are skipped, and the condition count behind them must still be found for the load to
    // return 1.
    for (int n : {0, 3, 11, 40, 47, 48, 300}) {
        std::vector<int> flags = Repeat(1, n);
        cEdBlock b;
        ASSERT_EQ(1, LoadEntryBytes(b, 772, BlockBytes(0, 0, "", 1, 0, flags))) << n;
        ASSERT_EQ(11, b.m_bbInherit.Size()) << n;
        EXPECT_EQ(n > 0 ? 1 : 0, b.m_bbInherit[0]) << n;
        EXPECT_EQ(n >= 11 ? 1 : 0, b.m_bbInherit[10]) << n;
    }
}

TEST_F(EdBlockTest, ATruncatedBlockIsAFailedLoad)
{
    Bytes whole = BlockBytes(0, 0, "name", 1, 0, Repeat(0, 11));
    // Tries each shorter length, from no bytes at all to one byte missing, so a cut inside any
    // field or count has to fail.
    for (size_t cut = 0; cut < whole.size(); cut++) {
        cEdBlock b;
        EXPECT_EQ(0, LoadEntryBytes(b, 772, Bytes(whole.begin(), whole.begin() + (long)cut))) << cut;
    }
}

// A flag count the rest of the file cannot hold is refused before anything is read for it.
TEST_F(EdBlockTest, AFlagCountPastTheDataIsAFailedLoad)
{
    // Eleven bytes follow the count, so 12 is the smallest count that cannot fit. The other two
    // are the largest signed 32-bit value and one that reads as -1 when taken as signed.
    for (uint32_t count : {12u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        cFixture f;
        f.U32(18).I8(0).I16(0).I8(1).I8(1).I16(1).I8(0).I16(7);
        f.I8(1).I8(1).I8(2).I16(33).I8(2).I8(5).I8(3).I32(-250).I8(1).I16(1).I8(1);
        f.U32(1).Str("").I16(0).I16(0).U32(count);
        for (int i = 0; i < 11; i++) f.I8(0);  // eleven flag bytes and no room for the list count
        cEdBlock b;
        EXPECT_EQ(0, LoadEntryBytes(b, 772, f.Get())) << count;
    }
}
