// Project options: defaults, the file byte for byte, every version gate and migration
// threshold of the inheritance defaults, and what a load repairs.
#include <set>

#include "data/Inherit.h"
#include "data/PrjOption.h"
#include "tests/data/EntryTestSupport.h"

namespace {
// Builds option files of chosen versions by hand, loads them and compares the result with what
// that version should give. OptionsFile writes the whole file, with EntryBytesAt supplying the
// default entries in the layout of the same version. Old and Opened work as a pair: Old makes the
// numbered flags that go into a file, and Opened gives the same numbers as they should stand after
// the load has made room for newer groups. Most tests write a file, load it into options with
// known values and check which fields were replaced, moved or kept.
class PrjOptionTest : public EntryTest {
protected:
    // The bytes a record writes under the layout of `version`.
    template <class T>
    static Bytes EntryBytesAt(T record, int version)
    {
        // The entry writer takes its layout from the global DataVersion, so that is switched for
        // this one call and put back. Otherwise whatever is saved next would be written in the old
        // layout.
        int saved = DataVersion;
        DataVersion = version;
        Bytes bytes = SaveEntryBytes(record);
        DataVersion = saved;
        return bytes;
    }

    // A whole options file of `version`: kinds 1 + i, the game path, default entries where
    // the version has them, the placements of 71..129, and the flag vectors given.
    static Bytes OptionsFile(int version, const std::vector<std::vector<int>>& vectors, int oldStage = 1)
    {
        // The ints are gathered apart from the file because their count comes before them, and it
        // depends on the version: 2 at 49, 8 at 60, 11 at 772.
        cFixture ints;
        int count = 0;
        auto add = [&](int v) {
            ints.I32(v);
            count++;
        };
        // Files before 130 have one more int in front of the kinds. A reader that does not skip it
        // would take every following int from the wrong place.
        if (version < 130) add(-7);
        // The kinds come in threes for block, chara and item: 1 for new entries here, then 0 for
        // common placement and 0 for stage placement. The middle three start at version 70, the
        // outer ones at 51.
        if (version >= 51) add(1), add(1), add(1);
        if (version >= 70) add(0), add(0), add(0);
        if (version >= 51) add(0), add(0), add(0);
        add(0);  // m_bAutoGameExe
        if (version >= 142) add(oldStage);
        cFixture f;
        f.I32(version).U32((uint32_t)count).Append(ints);
        // Before 130 the file has four strings and the game path is the last; from 130 on it is
        // the only one. The three letters show up in the result if the wrong string is taken.
        if (version < 130) {
            f.U32(4).Str("a").Str("b").Str("c").Str("game.exe");
        } else {
            f.U32(1).Str("game.exe");
        }
        // The graphics 3, 4 and 5 differ from the built-in default of 1, so a test can tell a
        // loaded entry from an untouched one.
        if (version >= 120) {
            cEdBlock block;
            block.m_sGraphic = 3;
            cEdChara chara;
            chara.m_sGraphic = 4;
            cEdItem item;
            item.m_sGraphic = 5;
            f.Append(EntryBytesAt(block, version)).Append(EntryBytesAt(chara, version));
            f.Append(EntryBytesAt(item, version));
        }
        // Eleven placements, each with its own int count: 4 ints at version 71, 5 from 72 with one
        // more in front, 6 from 122 with one more at the end. Each closes with a 32-bit zero. The
        // flag vectors follow directly, so a reader that misjudges one placement loses its place
        // in the vectors.
        if (version >= 71 && version <= 129) {
            for (int i = 0; i < 11; i++) {
                f.U32(version >= 122 ? 6 : version >= 72 ? 5 : 4);
                if (version >= 72) f.I32(1);
                f.I32(i).I32(i).I32(100).I32(100);
                if (version >= 122) f.I32(1);
                f.U32(0);
            }
        }
        // The caller decides how many vectors are written and must pass as many as the version
        // stores: none before 50, three up to 69, nine from 70.
        for (size_t i = 0; i < vectors.size(); i++) f.Flags(vectors[i]);
        return f.Get();
    }

    static std::vector<int> Old(int n)
    {
        // Flags counting up from 100 instead of 0 and 1, so that after the load each value tells
        // which old position it came from. The longest vector, 37 flags, ends at 136 and still
        // fits a byte.
        std::vector<int> v;
        for (int i = 0; i < n; i++) v.push_back(100 + i);
        return v;
    }

    // The old flags in order around the opened groups, which hold `marker`.
    static cVec<uint8_t> Opened(int size, const std::set<int>& opened, int marker)
    {
        // The number moves on only at places that are not opened. Opened(11, {5}, 0) gives 100 to
        // 104, then 0, then 105 to 109: the result of loading Old(10).
        cVec<uint8_t> v;
        int next = 100;
        for (int i = 0; i < size; i++) v.push_back((uint8_t)(opened.count(i) ? marker : next++));
        return v;
    }
};
}  // namespace

TEST_F(PrjOptionTest, DefaultsGiveNewEntriesNothingAndPlacedEntriesAlmostEverything)
{
    cEdPrjOption o;
    EXPECT_EQ(1, o.m_bAutoGameExe);
    EXPECT_EQ(cStr(""), o.m_strGameExe);
    EXPECT_EQ(0, o.m_nOldStage);
    EXPECT_EQ(1, o.m_DefaultBlock.m_sGraphic);
    EXPECT_EQ(1, o.m_DefaultChara.m_sGraphic);
    EXPECT_EQ(1, o.m_DefaultItem.m_sGraphic);
    EXPECT_EQ(10, o.m_DefaultChara.m_nHP);
    // The three kinds start out different: 0 for new entries, 1 for common placement, 2 for stage
    // placement.
    EXPECT_EQ(0, o.m_nNewEntryInheritChara);
    EXPECT_EQ(1, o.m_nCommonPutInheritItem);
    EXPECT_EQ(2, o.m_nStagePutInheritBlock);
    // The flag vectors have one flag per group: 11 for blocks, 37 for charas, 13 for items. These
    // lengths return in all the tests below.
    EXPECT_EQ(cVec<uint8_t>(11, 0), o.m_bbNewEntryInheritBlock);
    EXPECT_EQ(cVec<uint8_t>(37, 0), o.m_bbNewEntryInheritChara);
    EXPECT_EQ(cVec<uint8_t>(13, 0), o.m_bbNewEntryInheritItem);
    cVec<uint8_t> chara(37, 1);
    // The groups that a placed entry does not inherit by default; common and stage placement share
    // the same exceptions.
    chara[4] = chara[5] = chara[33] = chara[35] = 0;
    cVec<uint8_t> block(11, 1), item(13, 1);
    block[1] = 0;
    item[1] = 0;
    EXPECT_EQ(block, o.m_bbCommonPutInheritBlock);
    EXPECT_EQ(chara, o.m_bbCommonPutInheritChara);
    EXPECT_EQ(item, o.m_bbCommonPutInheritItem);
    EXPECT_EQ(block, o.m_bbStagePutInheritBlock);
    EXPECT_EQ(chara, o.m_bbStagePutInheritChara);
    EXPECT_EQ(item, o.m_bbStagePutInheritItem);
}

TEST_F(PrjOptionTest, SavesVersion772ByteForByte)
{
    cEdPrjOption o;
    // Each changed value differs from its default, so a field left out of the file or written in
    // another's place shows in the bytes.
    o.m_nNewEntryInheritBlock = 1;
    o.m_nStagePutInheritItem = 0;
    o.m_bAutoGameExe = 0;
    o.m_strGameExe = "ゲーム.exe";
    o.m_nOldStage = 2;
    o.m_DefaultChara.m_strName = "主人公";
    o.m_bbNewEntryInheritItem[12] = 1;
    ASSERT_EQ(1, o.SaveFile("PrjOption.dat"));

    cFixture f;
    f.I32(772).U32(11);
    // The eleven ints in file order: new-entry kinds 1, 0, 0; common-placement kinds 1, 1, 1;
    // stage-placement kinds 2, 2, 0; then m_bAutoGameExe 0 and m_nOldStage 2.
    for (int v : {1, 0, 0, 1, 1, 1, 2, 2, 0, 0, 2}) f.I32(v);
    f.U32(1).Str("ゲーム.exe");
    f.Append(SaveEntryBytes(o.m_DefaultBlock)).Append(SaveEntryBytes(o.m_DefaultChara));
    f.Append(SaveEntryBytes(o.m_DefaultItem));
    for (int i = 0; i < 9; i++) {
        // The vectors go out by use first and by entry type second: new entry, common placement,
        // stage placement, each as block, chara, item.
        const cVec<uint8_t>* v[9] = {&o.m_bbNewEntryInheritBlock,  &o.m_bbNewEntryInheritChara,
                                     &o.m_bbNewEntryInheritItem,   &o.m_bbCommonPutInheritBlock,
                                     &o.m_bbCommonPutInheritChara, &o.m_bbCommonPutInheritItem,
                                     &o.m_bbStagePutInheritBlock,  &o.m_bbStagePutInheritChara,
                                     &o.m_bbStagePutInheritItem};
        f.Flags(std::vector<int>(v[i]->begin(), v[i]->end()));
    }
    EXPECT_EQ(f.Get(), ReadAll("PrjOption.dat"));

    cEdPrjOption back;
    back.m_nOldStage = 0;
    ASSERT_EQ(1, back.LoadFile("PrjOption.dat"));
    // The load has to give back equal options, so nothing that operator== compares may be lost or
    // altered on the way through the file.
    EXPECT_TRUE(back == o);
}

TEST_F(PrjOptionTest, Version60HasNoEntriesNoPlacementsAndOnlyTheNewEntryFlags)
{
    cEdPrjOption o;
    // Set to something other than the 0 that later files made here would hold, so that keeping and
    // loading can be told apart.
    o.m_nCommonPutInheritChara = 1;
    // The vectors are one, seven and one flags shorter than today's 11, 37 and 13. Opening new
    // groups makes up for the difference in blocks and items, but only for five of the seven in
    // charas.
    ASSERT_TRUE(WriteAll("PrjOption.dat", OptionsFile(60, {Old(10), Old(30), Old(12)})));
    ASSERT_EQ(1, o.LoadFile("PrjOption.dat"));
    EXPECT_EQ(1, o.m_nNewEntryInheritBlock);
    EXPECT_EQ(1, o.m_nCommonPutInheritChara);  // not stored before 70: kept
    EXPECT_EQ(0, o.m_nStagePutInheritItem);
    EXPECT_EQ(0, o.m_bAutoGameExe);
    EXPECT_EQ(cStr("game.exe"), o.m_strGameExe);
    EXPECT_EQ(1, o.m_DefaultChara.m_sGraphic);  // no entries before 120
    EXPECT_EQ(Opened(11, {5}, 0), o.m_bbNewEntryInheritBlock);
    EXPECT_EQ(Opened(13, {7}, 0), o.m_bbNewEntryInheritItem);
    // The five opened groups leave 32 places for 30 old flags, so the last two, 35 and 36, find no
    // flag in the file.
    cVec<uint8_t> chara = Opened(37, {3, 15, 21, 25, 29}, 0);
    // Thirty old flags fill the first thirty-two free places; the rest stay 0 from the resize.
    for (int i = 35; i < 37; i++) chara[(size_t)i] = 0;
    EXPECT_EQ(chara, o.m_bbNewEntryInheritChara);
}

TEST_F(PrjOptionTest, PlacementVectorsOfOldFilesMigrateFromTheirValuesBeforeTheLoad)
{
    cEdPrjOption o;
    // Version 60 stores no placement vectors, so the migration works on what the object already
    // holds. With 7 everywhere, the groups it opens are the ones that stand out.
    o.m_bbCommonPutInheritChara.assign(37, 7);
    ASSERT_TRUE(WriteAll("PrjOption.dat", OptionsFile(60, {Old(11), Old(37), Old(13)})));
    ASSERT_EQ(1, o.LoadFile("PrjOption.dat"));
    cVec<uint8_t> want(37, 7);
    // Opened groups get 1 in the placement vectors, where the new-entry vectors get 0. This
    // follows the defaults: a placed entry inherits a newer group, a new entry does not.
    for (int i : {3, 15, 21, 25, 29}) want[(size_t)i] = 1;
    EXPECT_EQ(want, o.m_bbCommonPutInheritChara);
}

TEST_F(PrjOptionTest, EveryThresholdOpensItsGroupsInOrder)
{
    // Each threshold appears with the version just before it. Block 5, chara 15 and item 7 are
    // opened for files before 88, chara 3 before 105, chara 29 before 168, chara 25 before 201 and
    // chara 21 before 210. From 210 on the vectors are taken as they are.
    const struct {
        int version;
        std::set<int> block, chara, item;
    } cases[] = {
        {80, {5}, {3, 15, 21, 25, 29}, {7}}, {87, {5}, {3, 15, 21, 25, 29}, {7}},
        {88, {}, {3, 21, 25, 29}, {}},        {104, {}, {3, 21, 25, 29}, {}},
        {105, {}, {21, 25, 29}, {}},          {167, {}, {21, 25, 29}, {}},
        {168, {}, {21, 25}, {}},              {200, {}, {21, 25}, {}},
        {201, {}, {21}, {}},                  {209, {}, {21}, {}},
        {210, {}, {}, {}},                    {772, {}, {}, {}},
    };
    for (const auto& k : cases) {
        cEdPrjOption o;
        std::vector<std::vector<int>> vectors;
        for (int s = 0; s < 3; s++) {
            // Each file vector is short by the number of groups still to be opened, so it fills up
            // to the full length. At 87 that means 10, 32 and 12 flags; at 210 it means 11, 37 and
            // 13.
            vectors.push_back(Old(11 - (int)k.block.size()));
            vectors.push_back(Old(37 - (int)k.chara.size()));
            vectors.push_back(Old(13 - (int)k.item.size()));
        }
        ASSERT_TRUE(WriteAll("PrjOption.dat", OptionsFile(k.version, vectors)));
        ASSERT_EQ(1, o.LoadFile("PrjOption.dat")) << k.version;
        // New-entry vectors expect 0 in the opened groups, the six placement vectors below expect
        // 1. The indices are those of the finished vector: opening them in another order would
        // shift the later ones and put the old flags in the wrong places.
        EXPECT_EQ(Opened(11, k.block, 0), o.m_bbNewEntryInheritBlock) << k.version;
        EXPECT_EQ(Opened(37, k.chara, 0), o.m_bbNewEntryInheritChara) << k.version;
        EXPECT_EQ(Opened(13, k.item, 0), o.m_bbNewEntryInheritItem) << k.version;
        EXPECT_EQ(Opened(11, k.block, 1), o.m_bbCommonPutInheritBlock) << k.version;
        EXPECT_EQ(Opened(37, k.chara, 1), o.m_bbCommonPutInheritChara) << k.version;
        EXPECT_EQ(Opened(13, k.item, 1), o.m_bbCommonPutInheritItem) << k.version;
        EXPECT_EQ(Opened(11, k.block, 1), o.m_bbStagePutInheritBlock) << k.version;
        EXPECT_EQ(Opened(37, k.chara, 1), o.m_bbStagePutInheritChara) << k.version;
        EXPECT_EQ(Opened(13, k.item, 1), o.m_bbStagePutInheritItem) << k.version;
    }
}

TEST_F(PrjOptionTest, BlockVectorsAreMadeElevenLongBefore92)
{
    std::vector<std::vector<int>> vectors;
    // At version 91 block group 5 is no longer opened, so eight block flags stay eight unless the
    // vector is lengthened. The 33 chara flags are exactly right, with four groups still to open.
    for (int s = 0; s < 3; s++) vectors.push_back(Old(8)), vectors.push_back(Old(33)), vectors.push_back(Old(13));
    cEdPrjOption o;
    ASSERT_TRUE(WriteAll("PrjOption.dat", OptionsFile(91, vectors)));
    ASSERT_EQ(1, o.LoadFile("PrjOption.dat"));
    cVec<uint8_t> want = Opened(11, {}, 0);
    // Flags 0 to 7 keep the file's values 100 to 107; the three added at the end are 0.
    want[8] = want[9] = want[10] = 0;
    EXPECT_EQ(want, o.m_bbNewEntryInheritBlock);
}

TEST_F(PrjOptionTest, OldStageChoiceIsStoredFrom142)
{
    cEdPrjOption o;
    std::vector<std::vector<int>> vectors;
    for (int s = 0; s < 3; s++) vectors.push_back(Old(11)), vectors.push_back(Old(36)), vectors.push_back(Old(13));
    // A version 141 file has no such int. The 2 set here must not survive the load: the field goes
    // to 0, unlike the common-placement kinds, which keep their value when the file lacks them.
    o.m_nOldStage = 2;
    ASSERT_TRUE(WriteAll("PrjOption.dat", OptionsFile(141, vectors)));
    ASSERT_EQ(1, o.LoadFile("PrjOption.dat"));
    EXPECT_EQ(0, o.m_nOldStage);
    ASSERT_TRUE(WriteAll("PrjOption.dat", OptionsFile(142, vectors, 2)));
    ASSERT_EQ(1, o.LoadFile("PrjOption.dat"));
    EXPECT_EQ(2, o.m_nOldStage);
}

TEST_F(PrjOptionTest, Versions129And130DifferInPlacementsAndObsoleteFields)
{
    std::vector<std::vector<int>> vectors;
    for (int s = 0; s < 3; s++) vectors.push_back(Old(11)), vectors.push_back(Old(34)), vectors.push_back(Old(13));
    // The versions lie on both sides of the changes in the file's shape: 71 and 100 differ in the
    // size of a placement, 119 and 120 in the default entries, 129 and 130 in the placements, the
    // extra int and the strings.
    for (int version : {71, 100, 119, 120, 129, 130}) {
        // The same thresholds as in the test above, limited to the versions used here.
        const std::set<int> opened = version < 88    ? std::set<int>{3, 15, 21, 25, 29}
                                     : version < 105 ? std::set<int>{3, 21, 25, 29}
                                                     : std::set<int>{21, 25, 29};
        cEdPrjOption o;
        Bytes file = OptionsFile(version, vectors);
        ASSERT_TRUE(WriteAll("PrjOption.dat", file));
        ASSERT_EQ(1, o.LoadFile("PrjOption.dat")) << version;
        EXPECT_EQ(cStr("game.exe"), o.m_strGameExe) << version;
        EXPECT_EQ(version >= 120 ? 4 : 1, o.m_DefaultChara.m_sGraphic) << version;
        // A stored default chara migrates like any chara: before 285 its invincibility effect is 1.
        EXPECT_EQ(version >= 120 ? 1 : 0, o.m_DefaultChara.m_cInvincibleFx) << version;
        // The last but one vector of the file comes out right only if everything before it was
        // read with the right length.
        EXPECT_EQ(Opened(37, opened, 1), o.m_bbStagePutInheritChara) << version;
        // A file cut before its last vector is a failed load, not a short one.
        ASSERT_TRUE(WriteAll("cut.dat", Bytes(file.begin(), file.end() - 2)));
        EXPECT_EQ(0, o.LoadFile("cut.dat")) << version;
    }
}

TEST_F(PrjOptionTest, DefaultEntriesApplyTheirStoredSourceOnceAndThenLoseTheirFlags)
{
    // A default entry reads itself like any entry: what its stored source and flags name is
    // taken (the common palette is read first); afterwards it inherits nothing.
    CommonPalette.m_vChara.resize(2);
    CommonPalette.m_vChara[1].m_strName = "common";
    CommonPalette.m_vChara[1].m_nHP = 55;
    cEdPrjOption o;
    o.m_DefaultChara.m_strName = "own";
    o.m_DefaultChara.m_nHP = 7;
    // Kind 1 names the common palette and index 1 the entry changed above. With flag 0 alone set,
    // the name must come from there while m_nHP stays 7.
    o.m_DefaultChara.m_cInheritKind = 1;
    o.m_DefaultChara.m_sInheritIndex = 1;
    o.m_DefaultChara.m_bbInherit.assign(37, 0);
    o.m_DefaultChara.m_bbInherit[0] = 1;  // the name only
    o.m_DefaultBlock.m_strName = "block";
    o.m_DefaultBlock.m_bbInherit.assign(11, 1);  // flags without a source take nothing
    ASSERT_EQ(1, o.SaveFile("PrjOption.dat"));
    cEdPrjOption back;
    ASSERT_EQ(1, back.LoadFile("PrjOption.dat"));
    EXPECT_EQ(cStr("common"), back.m_DefaultChara.m_strName);
    EXPECT_EQ(7, back.m_DefaultChara.m_nHP);
    // The source itself stays recorded; it is the cleared flags that keep it from being applied
    // again.
    EXPECT_EQ(1, back.m_DefaultChara.m_cInheritKind);
    EXPECT_EQ(1, back.m_DefaultChara.m_sInheritIndex);
    EXPECT_EQ(cStr("block"), back.m_DefaultBlock.m_strName);
    // The flags are cleared to zeros at full length, not emptied, for all three default entries.
    EXPECT_EQ(cVec<uint8_t>(37, 0), back.m_DefaultChara.m_bbInherit);
    EXPECT_EQ(cVec<uint8_t>(11, 0), back.m_DefaultBlock.m_bbInherit);
    EXPECT_EQ(cVec<uint8_t>(13, 0), back.m_DefaultItem.m_bbInherit);
    // Saved again, the options hold the taken values and no flags.
    CommonPalette.m_vChara[1].m_strName = "changed";
    ASSERT_EQ(1, back.SaveFile("PrjOption.dat"));
    cEdPrjOption again;
    ASSERT_EQ(1, again.LoadFile("PrjOption.dat"));
    EXPECT_EQ(cStr("common"), again.m_DefaultChara.m_strName);
}

TEST_F(PrjOptionTest, FlagVectorsOfTheWrongLengthAreBroughtToTheirGroupCount)
{
    cEdPrjOption o;
    // One vector too short, one too long and one empty. Loading fills the 20 flags up to 37 with
    // zeros, cuts the 40 down to 11 and turns the empty one into 13 zeros.
    o.m_bbNewEntryInheritChara.assign(20, 1);
    o.m_bbCommonPutInheritBlock.assign(40, 1);
    o.m_bbStagePutInheritItem.clear();
    ASSERT_EQ(1, o.SaveFile("PrjOption.dat"));
    cEdPrjOption back;
    ASSERT_EQ(1, back.LoadFile("PrjOption.dat"));
    cVec<uint8_t> chara(37, 0);
    std::fill(chara.begin(), chara.begin() + 20, 1);
    EXPECT_EQ(chara, back.m_bbNewEntryInheritChara);
    EXPECT_EQ(cVec<uint8_t>(11, 1), back.m_bbCommonPutInheritBlock);
    EXPECT_EQ(cVec<uint8_t>(13, 0), back.m_bbStagePutInheritItem);

    // The entries then get flags of their own group count.
    CommonPalette.m_vChara.resize(2);
    cEdChara c;
    // The entry gets its flags from the option vector, so a vector of the wrong length would
    // otherwise be passed on to each new entry.
    SetInheritSource(&c, kEntryChara, back.m_nNewEntryInheritChara, 1, back.m_bbNewEntryInheritChara);
    EXPECT_EQ(37, c.m_bbInherit.Size());
}

TEST_F(PrjOptionTest, KindsAndChoicesNoPageCanStoreAreReset)
{
    cEdPrjOption o;
    // Kinds run from 0 to 2. 3 and -1 lie just outside and become 0, while the 2 below is the
    // highest valid value and must be kept.
    o.m_nNewEntryInheritBlock = 3;
    o.m_nCommonPutInheritChara = -1;
    o.m_nStagePutInheritItem = 2;
    // The old-stage choice has its own range check; 2 is accepted in the tests above and 7 falls
    // back to 0.
    o.m_nOldStage = 7;
    ASSERT_EQ(1, o.SaveFile("PrjOption.dat"));
    cEdPrjOption back;
    ASSERT_EQ(1, back.LoadFile("PrjOption.dat"));
    EXPECT_EQ(0, back.m_nNewEntryInheritBlock);
    EXPECT_EQ(0, back.m_nCommonPutInheritChara);
    EXPECT_EQ(2, back.m_nStagePutInheritItem);
    EXPECT_EQ(0, back.m_nOldStage);
}

TEST_F(PrjOptionTest, EarlyVersionsStoreTheKindsAndVectorsOneStepAtATime)
{
    // New-entry vectors from 50, new-entry and stage-placement kinds from 51, common-placement
    // kinds and the six placement vectors from 70, window placements from 71.
    for (int version : {49, 50, 51, 69, 70, 71}) {
        // The number of vectors follows the version: an empty list at 49, three vectors from 50
        // and nine from 70.
        std::vector<std::vector<int>> vectors;
        if (version >= 50) vectors = {Old(10), Old(30), Old(12)};
        if (version >= 70)
            for (int s = 0; s < 2; s++) vectors.push_back(Old(10)), vectors.push_back(Old(30)), vectors.push_back(Old(12));
        ASSERT_TRUE(WriteAll("PrjOption.dat", OptionsFile(version, vectors)));
        cEdPrjOption o;
        // Each preset differs from what the file holds, 1 for the new-entry kind and 0 for the
        // others, so the result shows whether the field was read or left alone.
        o.m_nNewEntryInheritBlock = 2;
        o.m_nCommonPutInheritBlock = 2;
        o.m_nStagePutInheritBlock = 1;
        o.m_bbNewEntryInheritBlock.assign(11, 7);
        o.m_bbCommonPutInheritBlock.assign(11, 7);
        ASSERT_EQ(1, o.LoadFile("PrjOption.dat")) << version;
        EXPECT_EQ(version >= 51 ? 1 : 2, o.m_nNewEntryInheritBlock) << version;
        EXPECT_EQ(version >= 70 ? 0 : 2, o.m_nCommonPutInheritBlock) << version;
        EXPECT_EQ(version >= 51 ? 0 : 1, o.m_nStagePutInheritBlock) << version;
        // Without a vector in the file the preset flags stay 7, yet group 5 is opened in them all
        // the same: with 0 for new entries and, below, with 1 for common placement.
        cVec<uint8_t> kept(11, 7);
        kept[5] = 0;
        EXPECT_EQ(version >= 50 ? Opened(11, {5}, 0) : kept, o.m_bbNewEntryInheritBlock) << version;
        kept[5] = 1;
        EXPECT_EQ(version >= 70 ? Opened(11, {5}, 1) : kept, o.m_bbCommonPutInheritBlock) << version;
    }
}

TEST_F(PrjOptionTest, ADamagedFileLeavesTheOptionsAsTheyWere)
{
    cEdPrjOption saved;
    saved.m_strGameExe = "game.exe";
    saved.m_DefaultChara.m_strName = "saved";
    ASSERT_EQ(1, saved.SaveFile("PrjOption.dat"));
    Bytes whole = ReadAll("PrjOption.dat");
    std::vector<std::vector<int>> vectors;
    for (int s = 0; s < 3; s++) vectors.push_back(Old(11)), vectors.push_back(Old(34)), vectors.push_back(Old(13));
    // The second file has the layout of version 100, with the extra int, four strings and eleven
    // placements, so failures are also tried on the older reading path.
    Bytes old = OptionsFile(100, vectors);
    for (const Bytes* file : {&whole, &old}) {
        // The cuts fall right after the version and the int count, in the middle of the sixth int,
        // halfway through the file and one byte before its end. The last one fails only after
        // nearly everything has been read, so the load must not change the object before it knows
        // that the whole file is good.
        for (size_t cut : {size_t(8), size_t(30), file->size() / 2, file->size() - 1}) {
            ASSERT_TRUE(WriteAll("cut.dat", Bytes(file->begin(), file->begin() + (long)cut)));
            cEdPrjOption o;
            o.m_strGameExe = "before.exe";
            o.m_nOldStage = 1;
            o.m_DefaultChara.m_strName = "before";
            o.m_bbNewEntryInheritChara[3] = 1;
            // A copy taken before the load; afterwards the object must equal it in full, not just
            // in the fields set above.
            const cEdPrjOption before = o;
            EXPECT_EQ(0, o.LoadFile("cut.dat")) << cut;
            EXPECT_TRUE(o == before) << cut;
            EXPECT_EQ(cStr("before.exe"), o.m_strGameExe) << cut;
        }
    }
}
