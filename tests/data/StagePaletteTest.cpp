// Stage palette files: the three lists after the data version, read into any stage.
#include <gtest/gtest.h>

#include <functional>

#include "data/CommonPalette.h"
#include "data/EntryRefs.h"
#include "data/StagePalette.h"
#include "tests/data/StageFileBytes.h"

using namespace stagefile;

namespace {
// Stage, CommonPalette and FileVersion are globals shared by the whole test program, so each test
// begins and ends with a fresh stage and the current version.
class StagePaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFileVersion(kCurrentDataVersion, 0);
        Stage.Reset();
    }
    void TearDown() override
    {
        FileVersion = kCurrentDataVersion;
        Stage.Reset();
    }
    cTempFolder m_Folder;
};

// The chara and item lists of a file that is about its blocks: entry 0 alone, in the layout
// of the file's version.
cBytes OneOfEach(int version = kCurrentDataVersion)
{
    // ListBytes writes the layout of the version set at that moment, so the version is switched
    // before the lists are built. It is put back afterwards, so that lists a caller builds later
    // have the current layout.
    SetFileVersion(version, 0);
    cBytes lists;
    lists.Append(ListBytes(cVec<cEdChara>(1))).Append(ListBytes(cVec<cEdItem>(1)));
    SetFileVersion(kCurrentDataVersion, 0);
    return lists;
}

// The stage's last cell: its bottom right corner. The columns from the width up to the row
// pitch are padding, which no edit reaches.
size_t LastCell()
{
    return (size_t)Stage.CellIndex(Stage.m_nWidth - 1, Stage.m_nHeight - 1);
}

// The other fields keep their defaults; in particular the block inherits nothing until a test sets
// that.
cEdBlock NamedBlock(const char* name, int graphic)
{
    cEdBlock b;
    b.m_strName = name;
    b.m_sGraphic = (int16_t)graphic;
    return b;
}
}  // namespace

TEST_F(StagePaletteTest, TheFileIsTheVersionAndTheThreeLists)
{
    // A reset stage has one entry per list, and validation brings each to two, so the pushed block
    // becomes the third and the lists differ in length.
    Stage.Validate();
    Stage.m_vBlock.push_back(NamedBlock("岩", 4));
    ASSERT_EQ(1, Stage.SavePalette("p.plt4"));
    cBytes want;
    // The expected bytes fix the order of the lists: blocks, charas, items. A swap in the saving
    // code would show here even if loading were swapped to match.
    want.I32(772).Append(ListBytes(Stage.m_vBlock)).Append(ListBytes(Stage.m_vChara)).Append(ListBytes(Stage.m_vItem));
    EXPECT_SAME_BYTES(want, ReadAll("p.plt4"));
}

TEST_F(StagePaletteTest, ASavedPaletteLoadsIntoAnotherStage)
{
    Stage.Validate();
    ASSERT_EQ(1, Stage.SavePalette("p.plt4"));
    // The reset takes the lists back to one entry, so the two entries found below can only come
    // from the file.
    Stage.Reset();
    ASSERT_EQ(1, Stage.LoadPalette("p.plt4", 0));
    EXPECT_EQ(2, Stage.m_vBlock.Size());
    EXPECT_EQ(2, Stage.m_vChara.Size());
    EXPECT_EQ(2, Stage.m_vItem.Size());
    EXPECT_EQ(0, Stage.m_vBlock[0].m_sGraphic);
    EXPECT_NE(0, Stage.m_vBlock[1].m_sGraphic);
}

// Every list keeps its entry 0: a file with a list of no entries is a failed load, whichever
// list it is, and the stage palette stays as it was.
TEST_F(StagePaletteTest, AListOfNoEntriesIsAFailedLoad)
{
    // Three entries here against two in the files: a list taken over by a failed load would show
    // in its size.
    Stage.m_vBlock.Reset(3);
    Stage.m_vBlock[2] = NamedBlock("残る", 9);
    // An empty list is just its count, a 32-bit 0.
    const cBytes blocks = ListBytes(cVec<cEdBlock>(2)), charas = ListBytes(cVec<cEdChara>(2)),
                items = ListBytes(cVec<cEdItem>(2)), none = cBytes().I32(0);
    const struct {
        const char* what;
        cBytes b, c, i;
    } cases[] = {
        {"no blocks", none, charas, items},
        {"no charas", blocks, none, items},
        {"no items", blocks, charas, none},
        {"nothing", none, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteAll("p.plt4", cBytes().I32(772).Append(c.b).Append(c.c).Append(c.i)));
        EXPECT_EQ(0, Stage.LoadPalette("p.plt4", 0));
        ASSERT_EQ(3, Stage.m_vBlock.Size());
        EXPECT_EQ(cStr("残る"), Stage.m_vBlock[2].m_strName);
        EXPECT_EQ(1, Stage.m_vChara.Size());
        EXPECT_EQ(1, Stage.m_vItem.Size());
    }
    // The same lists with none of them empty do load, so the failures above come from the empty
    // list and not from the way the file is built.
    ASSERT_TRUE(WriteAll("p.plt4", cBytes().I32(772).Append(blocks).Append(charas).Append(items)));
    EXPECT_EQ(1, Stage.LoadPalette("p.plt4", 0));
    EXPECT_EQ(2, Stage.m_vBlock.Size());
    EXPECT_EQ(2, Stage.m_vChara.Size());
}

TEST_F(StagePaletteTest, PlacedEntriesTakeTheNewValuesOfTheirSource)
{
    Stage.m_vBlock.Reset(4);
    Stage.m_vBlock[3] = NamedBlock("古い", 2);
    cEdBlock placed = NamedBlock("古い", 2);
    placed.m_cInheritKind = kPaletteStage;
    placed.m_sInheritIndex = 3;
    // Only fields flagged here follow the source entry; the others stay the cell's own.
    placed.m_bbInherit[0] = 1;  // the name
    Stage.m_vBlockLayer[10] = placed;
    cEdBlock own = placed;
    // This cell still bears the old name of entry 3 but points to entry 2. It must end as "二番",
    // which shows that the source is found by index and not by a matching name.
    own.m_sInheritIndex = 2;
    Stage.m_vBlockLayer[11] = own;

    cVec<cEdBlock> blocks(4);
    blocks[3] = NamedBlock("新しい", 2);
    blocks[2] = NamedBlock("二番", 2);
    cBytes file;
    file.I32(772).Append(ListBytes(blocks)).Append(OneOfEach());
    ASSERT_TRUE(WriteAll("p.plt4", file));
    ASSERT_EQ(1, Stage.LoadPalette("p.plt4", 0));
    EXPECT_EQ(cStr("新しい"), Stage.m_vBlockLayer[10].m_strName);
    EXPECT_EQ(cStr("二番"), Stage.m_vBlockLayer[11].m_strName);
}

// A cell placed after a clear takes the new values of its source whichever pass applies
// them, and validation reaches it too; none of them builds another chunk of the blank cells.
TEST_F(StagePaletteTest, ACellPlacedAfterAClearTakesTheNewValuesOfItsSource)
{
    // The common palette outlives the test, so a copy is taken here and put back after the cases.
    const cVec<cEdBlock> common = CommonPalette.m_vBlock;
    const struct {
        const char* what;
        int source;
        // Each change works on the globals alone. An ASSERT within one leaves only that function,
        // and the checks after it still run.
        std::function<void()> change;
    } cases[] = {
        {"a common entry renamed", kPaletteCommon,
         [] {
             CommonPalette.m_vBlock[3].m_strName = "新しい";
             Stage.ApplyInheritAll<cEdBlock>();
         }},
        {"a stage entry renamed, all applied", kPaletteStage,
         [] {
             Stage.m_vBlock[3].m_strName = "新しい";
             Stage.ApplyInheritAll<cEdBlock>();
         }},
        {"a stage entry renamed, the stage's applied", kPaletteStage,
         [] {
             Stage.m_vBlock[3].m_strName = "新しい";
             Stage.ApplyStageInherit<cEdBlock>();
         }},
        {"a stage palette loaded", kPaletteStage,
         [] {
             cVec<cEdBlock> blocks(4);
             blocks[3] = NamedBlock("新しい", 2);
             ASSERT_TRUE(WriteAll("p.plt4", cBytes().I32(772).Append(ListBytes(blocks)).Append(OneOfEach())));
             ASSERT_EQ(1, Stage.LoadPalette("p.plt4", 0));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage.Reset();
        Stage.m_vBlock.Reset(4);
        Stage.m_vBlock[3] = NamedBlock("古い", 2);
        CommonPalette.m_vBlock.Reset(4);
        CommonPalette.m_vBlock[3] = NamedBlock("古い", 2);
        // Resetting the layer to its own size makes its cells blank again, with no chunk built for
        // them.
        ASSERT_EQ(1, Stage.m_vBlockLayer.Reset(Stage.m_vBlockLayer.Size()));
        const size_t last = LastCell();
        cEdBlock placed = NamedBlock("古い", 2);
        placed.m_cInheritKind = (int8_t)c.source;
        placed.m_sInheritIndex = 3;
        placed.m_bbInherit[0] = 1;  // the name
        // Writing the cell builds the chunk it lies in, the one that the count below allows.
        Stage.m_vBlockLayer[last] = placed;
        c.change();
        EXPECT_EQ(cStr("新しい"), Stage.m_vBlockLayer.Get(last).m_strName);
        EXPECT_TRUE(Stage.m_vBlockLayer.IsBlank());
        // A pass that went through the blank cells by writing to them would raise this count, so
        // it guards memory use as well as the result.
        EXPECT_EQ(1u, Stage.m_vBlockLayer.Cells().BuiltChunks());
    }
    CommonPalette.m_vBlock = common;

    // Validation: a reference past the list it names is dropped.
    Stage.Reset();
    // With four items, index 3 is valid while the block is placed. The list then shrinks to two,
    // which leaves the reference past its end.
    Stage.m_vItem.Reset(4);
    ASSERT_EQ(1, Stage.m_vBlockLayer.Reset(Stage.m_vBlockLayer.Size()));
    cEdBlock holder = NamedBlock("箱", 2);
    holder.m_cItemKind = kPaletteStage;
    holder.m_sItemIndex = 3;
    Stage.m_vBlockLayer[LastCell()] = holder;
    Stage.m_vItem.Reset(2);
    Stage.RefreshPalette(1);
    // Kind and index are cleared together, so no half of the reference is left.
    EXPECT_EQ(0, Stage.m_vBlockLayer.Get(LastCell()).m_cItemKind);
    EXPECT_EQ(0, Stage.m_vBlockLayer.Get(LastCell()).m_sItemIndex);
    EXPECT_EQ(1u, Stage.m_vBlockLayer.Cells().BuiltChunks());
}

TEST_F(StagePaletteTest, EntriesOfAnOlderFileMigrateThemselves)
{
    // Before 219 the shot sheet of a block was numbered from 0.
    cEdBlock shot = NamedBlock("弾", 5);
    shot.m_cGraphicKind = 3;
    cVec<cEdBlock> blocks(1);
    blocks.push_back(shot);
    cBytes file;
    // Version 200 lies before 219, so graphic 5 of the shot sheet becomes 5 + 1 = 6 on loading.
    // The block is entry 1, behind the blank entry 0.
    file.I32(200).Append(ListBytes(blocks)).Append(OneOfEach(200));
    ASSERT_TRUE(WriteAll("old.plt4", file));
    ASSERT_EQ(1, Stage.LoadPalette("old.plt4", 0));
    ASSERT_EQ(2, Stage.m_vBlock.Size());
    EXPECT_EQ(6, Stage.m_vBlock[1].m_sGraphic);
}

TEST_F(StagePaletteTest, AFileThatCannotBeReadWholeLeavesThePaletteAsItWas)
{
    Stage.m_vBlock.Reset(3);
    Stage.m_vBlock[2] = NamedBlock("残る", 9);
    cVec<cEdBlock> blocks(5);
    cBytes file;
    file.I32(772).Append(ListBytes(blocks)).Append(OneOfEach());
    const Bytes whole = file;
    // The cuts fall inside the 4-byte version, right after the version and the block count (4 + 4
    // = 8), half way, and one byte before the end. In the last one nearly all has been read when
    // the failure comes, and the old palette must still stand.
    for (size_t cut : {size_t(2), size_t(8), whole.size() / 2, whole.size() - 1}) {
        ASSERT_TRUE(WriteAll("cut.plt4", Bytes(whole.begin(), whole.begin() + cut)));
        EXPECT_EQ(0, Stage.LoadPalette("cut.plt4", 0)) << cut;
        ASSERT_EQ(3, Stage.m_vBlock.Size()) << cut;
        EXPECT_EQ(cStr("残る"), Stage.m_vBlock[2].m_strName) << cut;
    }
    // A count of 2147483647 with no entries behind it has to end as a failed load, not as an
    // attempt to make that many entries.
    ASSERT_TRUE(WriteAll("huge.plt4", cBytes().I32(772).I32(0x7FFFFFFF)));
    EXPECT_EQ(0, Stage.LoadPalette("huge.plt4", 0));
    EXPECT_EQ(0, Stage.LoadPalette("missing.plt4", 0));
    // A palette that can't be written is reported by the return value 0, and the stage's lists
    // don't change.
    EXPECT_EQ(0, Stage.SavePalette("no_such_folder\\p.plt4"));
    EXPECT_EQ(3, Stage.m_vBlock.Size());
}

// The texts are looked up by the choice's constant, so both must keep the same order; a choice put
// in between would shift the texts after it.
TEST_F(StagePaletteTest, TheNewStagePaletteChoices)
{
    EXPECT_EQ(cStr("上記ステージのパレットをそのまま使用"), NewStagePaletteNames[kNewPaletteKeep]);
    EXPECT_EQ(cStr("データなし"), NewStagePaletteNames[kNewPaletteNone]);
    EXPECT_EQ(cStr("コモンパレットをコピー"), NewStagePaletteNames[kNewPaletteCommon]);
    EXPECT_EQ(cStr("ステージパレットファイルからコピー"), NewStagePaletteNames[kNewPaletteFile]);
    EXPECT_EQ(cStr(""), NewStagePaletteNames[4]);
}
