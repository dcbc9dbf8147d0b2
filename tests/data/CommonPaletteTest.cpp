// Common palette: the file byte for byte, short lists made up from the project's defaults,
// the blank entry 0, inheritance flags on load, the refresh pass and damaged files.
#include "data/CommonPalette.h"
#include "tests/data/EntryTestSupport.h"

namespace {
// Checks the global CommonPalette by saving, loading and refreshing it against files put together
// here. A file is version 772, two zero words and three counted lists: blocks, charas and items.
// Entries are written by SaveEntryBytes, whose output depends on the global DataVersion and, for
// references, on the palette's current list sizes. Some tests therefore enlarge the palette before
// building a file, then call SetDefaults so that the load starts from a small palette and its
// results come from the file.
class CommonPaletteTest : public EntryTest {
protected:
    // A palette file holding the given entries.
    static Bytes PaletteFile(const std::vector<cEdBlock>& blocks, const std::vector<cEdChara>& charas,
                             const std::vector<cEdItem>& items)
    {
        cFixture f;
        f.I32(772).U32(0).U32(0);
        f.U32((uint32_t)blocks.size());
        // Iterates over copies, so whatever saving does to an entry leaves the caller's list
        // alone.
        for (cEdBlock b : blocks) f.Append(SaveEntryBytes(b));
        f.U32((uint32_t)charas.size());
        for (cEdChara c : charas) f.Append(SaveEntryBytes(c));
        f.U32((uint32_t)items.size());
        for (cEdItem i : items) f.Append(SaveEntryBytes(i));
        return f.Get();
    }
    static cEdBlock NamedBlock(const char* name, int graphic = 1)
    {
        cEdBlock b;
        b.m_strName = name;
        b.m_sGraphic = (int16_t)graphic;
        return b;
    }
};
}  // namespace

TEST_F(CommonPaletteTest, ConstructedPaletteHoldsOnlyBlankEntries)
{
    // A local palette, to see what the constructor alone does: one entry per list. The second
    // entry comes from saving or loading.
    cEdCommonPalette p;
    EXPECT_EQ(1, p.m_vBlock.Size());
    EXPECT_EQ(1, p.m_vChara.Size());
    EXPECT_EQ(1, p.m_vItem.Size());
}

TEST_F(CommonPaletteTest, SavingTheDefaultsWritesTwoEntriesPerListByteForByte)
{
    // Set before saving, because entry 1 is taken from the project defaults; the name must turn up
    // both in the file and in the palette.
    PrjOption.m_DefaultBlock.m_strName = "既定";
    ASSERT_EQ(1, CommonPalette.SaveFile("CommonPalette.cplt4"));
    ASSERT_EQ(2, CommonPalette.m_vBlock.Size());
    cEdBlock blank;
    cEdChara blankChara;
    cEdItem blankItem;
    cFixture f;
    f.I32(772).U32(0).U32(0);
    f.U32(2).Append(SaveEntryBytes(blank)).Append(SaveEntryBytes(PrjOption.m_DefaultBlock));
    f.U32(2).Append(SaveEntryBytes(blankChara)).Append(SaveEntryBytes(PrjOption.m_DefaultChara));
    f.U32(2).Append(SaveEntryBytes(blankItem)).Append(SaveEntryBytes(PrjOption.m_DefaultItem));
    EXPECT_EQ(f.Get(), ReadAll("CommonPalette.cplt4"));
    EXPECT_EQ(cStr("既定"), CommonPalette.m_vBlock[1].m_strName);
}

TEST_F(CommonPaletteTest, ShortListsAreMadeUpFromTheProjectDefaults)
{
    PrjOption.m_DefaultBlock.m_strName = "default block";
    PrjOption.m_DefaultChara.m_nHP = 77;
    // The three lists cover the three cases. One block is kept as entry 0, blanked, and gains a
    // default entry 1; no charas means both entries are made up; three items are already enough
    // and stay three.
    ASSERT_TRUE(WriteAll("p.cplt4", PaletteFile({NamedBlock("only")}, {}, {cEdItem(), cEdItem(), cEdItem()})));
    ASSERT_EQ(1, CommonPalette.LoadFile("p.cplt4"));
    ASSERT_EQ(2, CommonPalette.m_vBlock.Size());
    EXPECT_EQ(cStr(""), CommonPalette.m_vBlock[0].m_strName);  // entry 0 is reset
    EXPECT_EQ(cStr("default block"), CommonPalette.m_vBlock[1].m_strName);
    ASSERT_EQ(2, CommonPalette.m_vChara.Size());
    EXPECT_EQ(0, CommonPalette.m_vChara[0].m_sGraphic);
    EXPECT_EQ(77, CommonPalette.m_vChara[1].m_nHP);
    EXPECT_EQ(3, CommonPalette.m_vItem.Size());
}

TEST_F(CommonPaletteTest, EntryZeroIsBlankWhateverTheFileSays)
{
    // The name and graphic 9 differ from a blank block, so the reset shows; the two conditions
    // show what it leaves alone.
    cEdBlock first = NamedBlock("first", 9);
    first.m_vCond.resize(2);
    ASSERT_TRUE(WriteAll("p.cplt4", PaletteFile({first, NamedBlock("b")}, {cEdChara(), cEdChara()}, {cEdItem(), cEdItem()})));
    ASSERT_EQ(1, CommonPalette.LoadFile("p.cplt4"));
    EXPECT_EQ(cStr(""), CommonPalette.m_vBlock[0].m_strName);
    EXPECT_EQ(0, CommonPalette.m_vBlock[0].m_sGraphic);
    EXPECT_EQ(2, CommonPalette.m_vBlock[0].m_vCond.Size());  // its lists stay as read
    EXPECT_EQ(cStr("b"), CommonPalette.m_vBlock[1].m_strName);
}

TEST_F(CommonPaletteTest, EntriesKeepTheirStoredValuesAndLoseTheirFlags)
{
    // Entry 1 takes its name from entry 2, which a load reaches only later: the stored name,
    // already resolved when the file was written, is what entry 1 keeps.
    CommonPalette.m_vBlock.resize(3);
    cEdBlock taker = NamedBlock("resolved");
    taker.m_cInheritKind = 1;
    taker.m_sInheritIndex = 2;
    // Sets all 11 block flags, as the 37 chara flags are set below, so that the zeros expected
    // after loading prove the clearing. The link itself, kind 1 and index 2, survives because the
    // file holds three blocks.
    taker.m_bbInherit.assign(11, 1);
    cEdChara chara;
    chara.m_sGraphic = 1;
    chara.m_bbInherit.assign(37, 1);
    ASSERT_TRUE(WriteAll("p.cplt4", PaletteFile({cEdBlock(), taker, NamedBlock("later", 5)}, {cEdChara(), chara},
                                                {cEdItem(), cEdItem()})));
    CommonPalette.SetDefaults();
    ASSERT_EQ(1, CommonPalette.LoadFile("p.cplt4"));
    const cEdBlock& loaded = CommonPalette.m_vBlock[1];
    EXPECT_EQ(cStr("resolved"), loaded.m_strName);
    EXPECT_EQ(1, loaded.m_sGraphic);
    EXPECT_EQ(1, loaded.m_cInheritKind);
    EXPECT_EQ(2, loaded.m_sInheritIndex);
    EXPECT_EQ(cVec<uint8_t>(11, 0), loaded.m_bbInherit);
    EXPECT_EQ(cVec<uint8_t>(37, 0), CommonPalette.m_vChara[1].m_bbInherit);
}

TEST_F(CommonPaletteTest, ReferencesAreCheckedAgainstTheFinalSizes)
{
    // An inheritance index into a list that only the rest of the file makes long enough.
    cEdBlock taker = NamedBlock("t");
    // Index 3 is the last of the file's four blocks. When this entry is read, fewer blocks are
    // loaded, so a check made at that moment would drop a valid link.
    taker.m_cInheritKind = 1;
    taker.m_sInheritIndex = 3;
    cEdBlock obtains = NamedBlock("o");
    obtains.m_cItemKind = 1;
    obtains.m_sItemIndex = 3;
    CommonPalette.m_vBlock.resize(4);  // so that writing the fixture keeps the index
    std::vector<cEdBlock> blocks = {cEdBlock(), taker, obtains, NamedBlock("x")};
    ASSERT_TRUE(WriteAll("p.cplt4", PaletteFile(blocks, {cEdChara(), cEdChara()}, {cEdItem(), cEdItem()})));
    // Shrinks the block list again; otherwise the size of 4 set above could make index 3 look
    // valid before the file is read.
    CommonPalette.SetDefaults();
    ASSERT_EQ(1, CommonPalette.LoadFile("p.cplt4"));
    // The block link fits the final four blocks and stays. The item index is past a list of two,
    // so both its kind and its index go to 0.
    EXPECT_EQ(1, CommonPalette.m_vBlock[1].m_cInheritKind);
    EXPECT_EQ(3, CommonPalette.m_vBlock[1].m_sInheritIndex);
    // The item list holds two entries: index 3 lies past it.
    EXPECT_EQ(0, CommonPalette.m_vBlock[2].m_cItemKind);
    EXPECT_EQ(0, CommonPalette.m_vBlock[2].m_sItemIndex);
}

TEST_F(CommonPaletteTest, RefreshValidatesAndChecksReferencesOnlyWhenAsked)
{
    Database.m_vAnimeSet.Reset(2);
    CommonPalette.m_vBlock.resize(2);
    CommonPalette.m_vChara.resize(2);
    CommonPalette.m_vItem.resize(2);
    // References are taken after the resizes, since growing a list may move its entries. Both stay
    // in use across the two Refresh calls.
    cEdBlock& b = CommonPalette.m_vBlock[1];
    b.m_sGraphic = 1;
    b.m_cInheritKind = 1;
    // Index 5 lies past the two blocks, 9 past the two items, and anime set 4 past the two in the
    // Database, so each is a broken reference.
    b.m_sInheritIndex = 5;
    b.m_cItemKind = 1;
    b.m_sItemIndex = 9;
    cEdChara& c = CommonPalette.m_vChara[1];
    c.m_sAnimeSet = 4;
    // The first flow gets a memo and the second stays blank; the refresh below drops the blank
    // one, leaving 1.
    c.m_vFlow.resize(2);
    c.m_vFlow[0].m_strMemo = "keep";

    // With 0 the inheritance link, the anime set and the blank flow are dealt with, but the item
    // reference stays at 9 although it is out of range.
    CommonPalette.Refresh(0);
    EXPECT_EQ(0, b.m_cInheritKind);
    EXPECT_EQ(0, b.m_sInheritIndex);
    EXPECT_EQ(1, b.m_cItemKind);
    EXPECT_EQ(9, b.m_sItemIndex);
    EXPECT_EQ(0, c.m_sAnimeSet);
    EXPECT_EQ(1, c.m_vFlow.Size());

    // With 1 the item reference is checked too and cleared, kind and index together.
    CommonPalette.Refresh(1);
    EXPECT_EQ(0, b.m_cItemKind);
    EXPECT_EQ(0, b.m_sItemIndex);
    EXPECT_EQ(2, CommonPalette.m_vBlock.Size());
}

TEST_F(CommonPaletteTest, RefreshCopiesNothingFromSources)
{
    CommonPalette.m_vBlock.resize(3);
    CommonPalette.m_vBlock[1] = NamedBlock("source");
    CommonPalette.m_vBlock[2] = NamedBlock("own");
    // A valid link with all 11 flags on is the case where copying could be expected; the block
    // must still keep its own name.
    CommonPalette.m_vBlock[2].m_cInheritKind = 1;
    CommonPalette.m_vBlock[2].m_sInheritIndex = 1;
    CommonPalette.m_vBlock[2].m_bbInherit.assign(11, 1);
    CommonPalette.Refresh(1);
    EXPECT_EQ(cStr("own"), CommonPalette.m_vBlock[2].m_strName);
}

TEST_F(CommonPaletteTest, ADamagedFileIsAFailedLoadThatChangesNothing)
{
    ASSERT_TRUE(WriteAll("p.cplt4", PaletteFile({cEdBlock(), NamedBlock("a"), NamedBlock("b")},
                                                {cEdChara(), cEdChara()}, {cEdItem(), cEdItem()})));
    Bytes whole = ReadAll("p.cplt4");
    CommonPalette.m_vBlock.resize(2);
    // A recognisable palette in memory, so that a load which fails halfway but has already changed
    // something is noticed.
    CommonPalette.m_vBlock[1] = NamedBlock("before");
    // The cuts fall after the version, after the 12-byte header just before the first count, in
    // the middle, and one byte before the end.
    for (size_t cut : {size_t(4), size_t(12), whole.size() / 2, whole.size() - 1}) {
        ASSERT_TRUE(WriteAll("cut.cplt4", Bytes(whole.begin(), whole.begin() + (long)cut)));
        EXPECT_EQ(0, CommonPalette.LoadFile("cut.cplt4")) << cut;
        ASSERT_EQ(2, CommonPalette.m_vBlock.Size()) << cut;
        EXPECT_EQ(cStr("before"), CommonPalette.m_vBlock[1].m_strName) << cut;
    }
    // A count larger than the file can hold is refused before anything is allocated.
    Bytes huge = whole;
    // Bytes 12 to 15 hold the block count, right after the three header words. Little-endian FF FF
    // FF 7F is 2147483647, far more blocks than the file has bytes.
    huge[12] = 0xFF;
    huge[13] = 0xFF;
    huge[14] = 0xFF;
    huge[15] = 0x7F;
    ASSERT_TRUE(WriteAll("huge.cplt4", huge));
    EXPECT_EQ(0, CommonPalette.LoadFile("huge.cplt4"));
    EXPECT_EQ(0, CommonPalette.LoadFile("missing.cplt4"));
}

TEST_F(CommonPaletteTest, RoundTripKeepsEveryEntry)
{
    CommonPalette.m_vBlock.resize(4);
    // Blocks 1 and 2 keep their constructed values, so plain and changed entries are stored side
    // by side.
    CommonPalette.m_vBlock[3] = NamedBlock("三");
    CommonPalette.m_vChara.resize(3);
    CommonPalette.m_vChara[2].m_sGraphic = 8;
    CommonPalette.m_vChara[2].m_vFlow.resize(1);
    // Sets the flow apart from a blank one, which validation would drop from the end of the list.
    CommonPalette.m_vChara[2].m_vFlow[0].m_cTiming = 1;
    CommonPalette.m_vItem.resize(2);
    ASSERT_EQ(1, CommonPalette.SaveFile("p.cplt4"));
    // Copied after saving, so the comparison uses the palette as the save left it.
    const cEdCommonPalette saved = CommonPalette;
    CommonPalette.SetDefaults();
    ASSERT_EQ(1, CommonPalette.LoadFile("p.cplt4"));
    EXPECT_EQ(saved.m_vBlock, CommonPalette.m_vBlock);
    EXPECT_EQ(saved.m_vChara, CommonPalette.m_vChara);
    EXPECT_EQ(saved.m_vItem, CommonPalette.m_vItem);
    // Objects that compare equal could still be written differently, so the second file has to
    // match the first byte for byte.
    ASSERT_EQ(1, CommonPalette.SaveFile("again.cplt4"));
    EXPECT_EQ(ReadAll("p.cplt4"), ReadAll("again.cplt4"));
}

TEST_F(CommonPaletteTest, EntriesOfAnOlderFileMigrateAsTheyAreRead)
{
    // Entries written under the layout of version 200: no auto-scroll or hit-range fields,
    // 35 chara flags, shot-sheet numbers from 0.
    cEdBlock block = NamedBlock("shot", 5);
    // With graphic kind 3 the old numbers start at 0 and the load adds 1: 5 becomes 6 for the
    // block and the chara, 118 becomes 119 for the item.
    block.m_cGraphicKind = 3;
    cEdChara chara;
    chara.m_sGraphic = 5;
    chara.m_cGraphicKind = 3;
    chara.m_nHP = 55;
    // The load turns the old value 4 into 1, as checked below.
    chara.m_cInvincibleFx = 4;
    chara.m_bbInherit.assign(35, 1);
    cEdItem item;
    item.m_sGraphic = 118;
    item.m_cGraphicKind = 3;
    cEdBlock blank;
    cEdChara blankChara;
    cEdItem blankItem;
    cFixture f;
    f.I32(200).U32(0).U32(0);
    // SaveEntryBytes picks its layout by this global, so it must match the 200 in the header while
    // the entries are written. It is set back before loading and saving, which are meant to run as
    // the current version.
    DataVersion = 200;
    f.U32(2).Append(SaveEntryBytes(blank)).Append(SaveEntryBytes(block));
    f.U32(2).Append(SaveEntryBytes(blankChara)).Append(SaveEntryBytes(chara));
    f.U32(2).Append(SaveEntryBytes(blankItem)).Append(SaveEntryBytes(item));
    DataVersion = kCurrentDataVersion;
    ASSERT_TRUE(WriteAll("old.cplt4", f.Get()));

    CommonPalette.SetDefaults();
    ASSERT_EQ(1, CommonPalette.LoadFile("old.cplt4"));
    EXPECT_EQ(6, CommonPalette.m_vBlock[1].m_sGraphic);
    EXPECT_EQ(cStr("shot"), CommonPalette.m_vBlock[1].m_strName);
    const cEdChara& c = CommonPalette.m_vChara[1];
    EXPECT_EQ(6, c.m_sGraphic);
    EXPECT_EQ(55, c.m_nHP);
    EXPECT_EQ(1, c.m_cInvincibleFx);
    EXPECT_EQ(0, c.m_bScrollSync);
    // The 35 stored flags become a list of the current length, 37, all cleared.
    EXPECT_EQ(cVec<uint8_t>(37, 0), c.m_bbInherit);
    EXPECT_EQ(119, CommonPalette.m_vItem[1].m_sGraphic);

    // Saved again, the palette is a file of the current version that reads back unchanged.
    ASSERT_EQ(1, CommonPalette.SaveFile("new.cplt4"));
    const cEdCommonPalette loaded = CommonPalette;
    CommonPalette.SetDefaults();
    ASSERT_EQ(1, CommonPalette.LoadFile("new.cplt4"));
    EXPECT_EQ(loaded.m_vChara, CommonPalette.m_vChara);
    // Joins the first two bytes, low byte first: 4 and 3 give 4 + 3 * 256 = 772.
    EXPECT_EQ(772, ReadAll("new.cplt4")[0] | (ReadAll("new.cplt4")[1] << 8));
}
