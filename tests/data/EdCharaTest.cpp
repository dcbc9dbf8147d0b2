// Chara record: the stored form of every version, each migration threshold, validation with
// the player rules and blank flows, and equality.
#include <map>
#include <string>

#include "data/EdChara.h"
#include "tests/data/EntryTestSupport.h"

namespace {
// Checks the chara record across data versions, using files assembled from a table of fields.
// CharaBytes walks kCharaFields, leaves out fields that the requested version did not store, and
// adds the name, cell, held item, flags and two empty lists. The tests load these bytes and look
// for values that were migrated, reset or passed through. Others call Validate directly, after
// sizing the shared Database lists that the indexes refer to. A graphic of 0 means an empty cell
// here as well.
class EdCharaTest : public EntryTest {};

// One row of the table from which CharaBytes builds a record. The order of the rows is the order
// in the file, so moving a row changes the bytes of every version.
struct cCharaField {
    const char* name;
    // Size in bytes. CharaBytes knows 1, 2 and 4; for another width it would still count the field
    // but write nothing for it.
    int width;
    int from;   // first data version that stores it
    int value;  // what the fixtures store
};

// Registered fields in file order, with values that survive validation.
const cCharaField kCharaFields[] = {
    {"InheritKind", 1, 0, 0},     {"InheritIndex", 2, 0, 7},  {"CondJudge", 1, 0, 1},     {"CondLatch", 1, 0, 1},
    {"FaceRight", 1, 0, 1},       {"Clones", 1, 0, 4},        {"OffsetX", 2, 0, -640},    {"CloneStepX", 2, 0, 12},
    {"OffsetY", 2, 0, 640},       {"CloneStepY", 2, 0, -13},  {"MirrorX", 1, 0, 1},       {"MirrorY", 1, 0, 1},
    {"Graphic", 2, 0, 500},       {"GraphicKind", 1, 0, 2},   {"GraphicShift", 2, 0, -9}, {"AnimeSet", 2, 0, 0},
    {"Z", 1, 0, 7},               {"Transparent", 1, 0, 1},   {"StartEffect", 2, 0, 1},   {"StartEffectRun", 1, 196, 2},
    {"StartEffectLoop", 1, 0, 0}, {"DeathEffect", 2, 0, 1},   {"DeathEffectRun", 1, 196, 1}, {"MarkMode", 1, 0, 2},
    {"Mark", 2, 0, 119},          {"Operation", 1, 0, 1},     {"PlayerNo", 1, 0, 0},      {"Force", 1, 0, 6},
    {"CharaId", 1, 0, 99},        {"Flying", 1, 0, 3},        {"FixedDir", 1, 0, 0},      {"Invincible", 1, 0, 2},
    {"InvincibleFx", 1, 285, 9},  {"Block", 1, 0, 1},         {"Giant", 1, 0, 10},        {"ScrollSync", 1, 210, 1},
    {"ViewShape", 1, 0, 4},       {"ViewRange", 1, 0, 40},    {"HP", 4, 0, 999999},       {"SP", 4, 0, 123},
    {"StopEase", 2, 0, 200},      {"BodyHitRange", 1, 201, 2}, {"BodyPower", 4, 0, -999999}, {"BodyImpact", 1, 0, -20},
    {"BodyEffect", 2, 0, 1},      {"Defence", 4, 168, 5000},  {"ImpactResist", 1, 0, 20}, {"Score", 4, 0, 31337},
    {"HoldItem", 1, 0, 0},        {"Group", 1, 0, 1},         {"GroupNo", 2, 0, 59},      {"ActRange", 1, 0, 3},
    {"ActJudge", 1, 0, 2},
};

// A chara as a file of `version` stores it, with the fields' fixture values unless overridden.
Bytes CharaBytes(int version, const std::vector<int>& flags, const std::map<std::string, int>& values = {},
                 const std::string& name = "キャラ")
{
    // The fields go into a buffer of their own because their number, which depends on the version,
    // has to be written in front of them. Of the 53 rows, version 772 stores them all and version
    // 167 only 47.
    cFixture fields;
    uint32_t count = 0;
    for (const auto& f : kCharaFields) {
        if (version < f.from) continue;
        // Overrides are looked up by the names in the table, so a misspelled key is ignored and
        // the fixture value stays.
        auto it = values.find(f.name);
        int v = it != values.end() ? it->second : f.value;
        if (f.width == 1) fields.I8(v);
        if (f.width == 2) fields.I16(v);
        if (f.width == 4) fields.I32(v);
        count++;
    }
    cFixture out;
    // After the fields come a string count of 1, the name, cell 3 and 4, a held item of -1, the
    // flags, and the zero counts of the condition and flow lists.
    out.U32(count).Append(fields).U32(1).Str(name).I16(3).I16(4).I32(-1).Flags(flags).U32(0).U32(0);
    return out.Get();
}

std::vector<int> Numbered(int n)
{
    std::vector<int> v;
    // Neighbouring values differ too, so flags shifted by one place would not match.
    for (int i = 0; i < n; i++) v.push_back(i % 2 ? 2 : 3);  // distinct from the opened flags
    return v;
}
}  // namespace

TEST_F(EdCharaTest, DefaultsAreAComputerCharaOnTheCharaSheet)
{
    cEdChara c;
    EXPECT_EQ(0, c.m_sGraphic);
    EXPECT_EQ(1, c.m_cGraphicKind);
    EXPECT_EQ(1, c.m_cOperation);
    EXPECT_EQ(1, c.m_cForce);
    EXPECT_EQ(3, c.m_cZ);
    EXPECT_EQ(1, c.m_bStartEffectLoop);
    EXPECT_EQ(10, c.m_nHP);
    EXPECT_EQ(1, c.m_cGiant);
    EXPECT_EQ(10, c.m_sStopEase);
    EXPECT_EQ(1, c.m_bFixedDir);
    EXPECT_EQ(1, c.m_bHoldItem);
    EXPECT_EQ(0, c.m_nHeldItem);
    // The flag groups exist at full length before any load, so they can be indexed in a fresh
    // record.
    EXPECT_EQ(37, c.m_bbInherit.Size());
}

TEST_F(EdCharaTest, Version772RoundTripsByteForByte)
{
    Bytes stored = CharaBytes(772, Numbered(37));
    // In order: field count, fields, string count, name length, the name with one byte more, cell
    // X and Y, held item, flag count, 37 flags and two list counts, 158 bytes in all. A new field
    // changes the 82.
    EXPECT_EQ(4u + 82 + 4 + 4 + 7 + 2 + 2 + 4 + 4 + 37 + 4 + 4, stored.size());  // the name is 6 bytes of CP932
    cEdChara c;
    ASSERT_EQ(1, LoadEntryBytes(c, 772, stored));
    EXPECT_EQ(5000, c.m_nDefence);
    EXPECT_EQ(9, c.m_cInvincibleFx);
    EXPECT_EQ(2, c.m_cBodyHitRange);
    EXPECT_EQ(1, c.m_bScrollSync);
    EXPECT_EQ(2, c.m_cStartEffectRun);
    EXPECT_EQ(-999999, c.m_nBodyPower);
    EXPECT_EQ(59, c.m_sGroup);
    EXPECT_EQ(2, c.m_cActJudge);
    EXPECT_EQ(-1, c.m_nHeldItem);
    EXPECT_EQ(3, c.m_sCellX);
    EXPECT_EQ(cStr("キャラ"), c.m_strName);
    EXPECT_EQ(stored, SaveEntryBytes(c));
}

TEST_F(EdCharaTest, FlowsAndConditionsFollowTheFlags)
{
    cEdChara c;
    // Without a graphic both records would be empty cells, and the equality check below would pass
    // whatever was loaded.
    c.m_sGraphic = 1;
    c.m_vCond.resize(1);
    c.m_vFlow.resize(2);
    // Each flow gets a value of its own, both to show that the order is kept and because Validate
    // removes flows that are blank.
    c.m_vFlow[0].m_strMemo = "a";
    c.m_vFlow[1].m_cTiming = 2;
    Bytes bytes = SaveEntryBytes(c);
    cEdChara back;
    ASSERT_EQ(1, LoadEntryBytes(back, 772, bytes));
    EXPECT_TRUE(back == c);
    ASSERT_EQ(2, back.m_vFlow.Size());
    EXPECT_EQ(cStr("a"), back.m_vFlow[0].m_strMemo);
    EXPECT_EQ(2, back.m_vFlow[1].m_cTiming);
    EXPECT_EQ(bytes, SaveEntryBytes(back));
}

TEST_F(EdCharaTest, Version167OpensTheThreeNewGroups)
{
    std::vector<int> flags;
    // Values from 100 up show where each stored flag ends up and cannot be mistaken for the 1 of a
    // newly opened group.
    for (int i = 0; i < 34; i++) flags.push_back(i + 100);
    cEdChara c;
    ASSERT_EQ(1, LoadEntryBytes(c, 167, CharaBytes(167, flags)));
    ASSERT_EQ(37, c.m_bbInherit.Size());
    // The new groups end up at 21, 25 and 29, so stored flags move by 0, 1, 2 or 3 places. Stored
    // flag 23 goes to 24, flag 24 to 26, flag 27 to 30, and the last one, 33, to 36.
    for (int i = 0; i <= 20; i++) EXPECT_EQ(100 + i, c.m_bbInherit[i]) << i;
    for (int i = 21; i <= 23; i++) EXPECT_EQ(100 + i, c.m_bbInherit[i + 1]) << i;
    for (int i = 24; i <= 26; i++) EXPECT_EQ(100 + i, c.m_bbInherit[i + 2]) << i;
    for (int i = 27; i <= 33; i++) EXPECT_EQ(100 + i, c.m_bbInherit[i + 3]) << i;
    EXPECT_EQ(1, c.m_bbInherit[21]);
    EXPECT_EQ(1, c.m_bbInherit[25]);
    EXPECT_EQ(1, c.m_bbInherit[29]);
}

TEST_F(EdCharaTest, EachThresholdMigratesItsFields)
{
    // The versions come in pairs around each threshold. A field that the file does not store must
    // get a fixed value and not keep what the record held before: 0 for the first four columns and
    // 1 for invincibleFx. The hit range is stored as 2 but reads as 3 from 201 to 205, and graphic
    // 5 becomes 6 before 219.
    const struct {
        int version;
        int defence, startRun, hitRange, scrollSync, graphic, invincibleFx;
    } cases[] = {
        // before the load: defence 77, run 2, hit range 3, scroll sync 1; stored graphic 5 on the shot sheet
        {167, 0, 0, 0, 0, 6, 1},    {168, 5000, 0, 0, 0, 6, 1},   {195, 5000, 0, 0, 0, 6, 1},
        {196, 5000, 2, 0, 0, 6, 1}, {200, 5000, 2, 0, 0, 6, 1},   {201, 5000, 2, 3, 0, 6, 1},
        {205, 5000, 2, 3, 0, 6, 1}, {206, 5000, 2, 2, 0, 6, 1},   {209, 5000, 2, 2, 0, 6, 1},
        {210, 5000, 2, 2, 1, 6, 1}, {218, 5000, 2, 2, 1, 6, 1},   {219, 5000, 2, 2, 1, 5, 1},
        {284, 5000, 2, 2, 1, 5, 1}, {285, 5000, 2, 2, 1, 5, 9},   {772, 5000, 2, 2, 1, 5, 9},
    };
    for (const auto& k : cases) {
        // A group was added at 168, 201 and 210, so the stored flags number 34, 35, 36 and then
        // 37.
        int flagCount = k.version < 168 ? 34 : k.version < 201 ? 35 : k.version < 210 ? 36 : 37;
        cEdChara c;
        // These values differ from the expected resets, so a field the load leaves untouched in an
        // old version is noticed.
        c.m_nDefence = 77;
        c.m_cStartEffectRun = 2;
        c.m_cDeathEffectRun = 2;
        c.m_cBodyHitRange = 3;
        c.m_bScrollSync = 1;
        ASSERT_EQ(1, LoadEntryBytes(c, k.version,
                                    CharaBytes(k.version, Repeat(0, flagCount), {{"GraphicKind", 3}, {"Graphic", 5}})))
            << k.version;
        EXPECT_EQ(k.defence, c.m_nDefence) << k.version;
        EXPECT_EQ(k.startRun, c.m_cStartEffectRun) << k.version;
        EXPECT_EQ(k.hitRange, c.m_cBodyHitRange) << k.version;
        EXPECT_EQ(k.scrollSync, c.m_bScrollSync) << k.version;
        EXPECT_EQ(k.graphic, c.m_sGraphic) << k.version;
        EXPECT_EQ(k.invincibleFx, c.m_cInvincibleFx) << k.version;
        ASSERT_EQ(37, c.m_bbInherit.Size());
        // The stored flags are all 0, so a 1 can only come from a group opened during the load.
        EXPECT_EQ(k.version < 210, c.m_bbInherit[21] == 1) << k.version;
        EXPECT_EQ(k.version < 201, c.m_bbInherit[25] == 1) << k.version;
        EXPECT_EQ(k.version < 168, c.m_bbInherit[29] == 1) << k.version;
    }
}

TEST_F(EdCharaTest, BodyHitRangeMovesPastTheNewChoiceBefore206)
{
    // Before 206 a stored value of 2 or more moves up by one, which leaves 2 free for the new
    // choice. Values 0 and 1 keep their meaning, and from 206 on 2 is read as it stands.
    const struct {
        int version, stored, want;
    } cases[] = {{205, 2, 3}, {205, 3, 4}, {205, 1, 1}, {205, 0, 0}, {206, 2, 2}};
    for (const auto& k : cases) {
        cEdChara c;
        // Versions 205 and 206 both fall in the span that stores 36 flags, so one length serves
        // all cases.
        ASSERT_EQ(1, LoadEntryBytes(c, k.version, CharaBytes(k.version, Repeat(0, 36), {{"BodyHitRange", k.stored}})));
        EXPECT_EQ(k.want, c.m_cBodyHitRange) << k.version << " " << k.stored;
    }
}

TEST_F(EdCharaTest, ThePlayerNeitherBlocksNorHasClones)
{
    cEdChara c;
    c.m_sGraphic = 1;
    // Operation 0 is the player. Only block and clones are cleared for it; the force stays as set.
    c.m_cOperation = 0;
    c.m_bBlock = 1;
    c.m_cClones = 5;
    c.m_cForce = 4;
    c.Validate();
    EXPECT_EQ(0, c.m_bBlock);
    EXPECT_EQ(0, c.m_cClones);
    EXPECT_EQ(4, c.m_cForce);
    c.m_cOperation = 1;
    // Validate has already cleared both fields, so they are set again to show that a computer
    // chara keeps them.
    c.m_bBlock = 1;
    c.m_cClones = 5;
    c.Validate();
    EXPECT_EQ(1, c.m_bBlock);
    EXPECT_EQ(5, c.m_cClones);
}

TEST_F(EdCharaTest, DatabaseReferencesPastTheirListsAreReset)
{
    // The sizes differ from list to list, so an index checked against the wrong list would give
    // another result in at least one case.
    Database.m_vAnimeSet.Reset(3);
    Database.m_vCharaEffect.Reset(4);
    Database.m_vEffect.Reset(2);
    Database.m_vBmpCharaExc.Reset(5);
    // The first row holds the last valid indexes, the second goes one past each list, and the
    // third is negative. A bad index becomes 0, except for the bitmap, which becomes 1 because
    // graphic 0 would turn the cell into an empty one. A giant value below 1 becomes 1.
    const struct {
        int bmp, wantBmp, giant, wantGiant, animeSet, wantAnimeSet, charaEffect, wantCharaEffect, body, wantBody;
    } cases[] = {
        {4, 4, 1, 1, 2, 2, 3, 3, 1, 1},
        {5, 1, 0, 1, 3, 0, 4, 0, 2, 0},
        {-1, 1, -3, 1, -1, 0, -2, 0, -1, 0},
        {999, 1, 10, 10, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& k : cases) {
        cEdChara c;
        // Kind 4 is the dedicated-bitmap sheet, the one for which the graphic is an index into
        // m_vBmpCharaExc.
        c.m_cGraphicKind = 4;
        c.m_sGraphic = (int16_t)k.bmp;
        c.m_cGiant = (int8_t)k.giant;
        c.m_sAnimeSet = (int16_t)k.animeSet;
        c.m_sStartEffect = c.m_sDeathEffect = (int16_t)k.charaEffect;
        c.m_sBodyEffect = (int16_t)k.body;
        c.Validate();
        EXPECT_EQ(k.wantBmp, c.m_sGraphic) << k.bmp;
        EXPECT_EQ(k.wantGiant, c.m_cGiant) << k.giant;
        EXPECT_EQ(k.wantAnimeSet, c.m_sAnimeSet) << k.animeSet;
        EXPECT_EQ(k.wantCharaEffect, c.m_sStartEffect) << k.charaEffect;
        EXPECT_EQ(k.wantCharaEffect, c.m_sDeathEffect) << k.charaEffect;
        EXPECT_EQ(k.wantBody, c.m_sBodyEffect) << k.body;
    }
    // Only the dedicated-bitmap sheet is checked against the bitmap list.
    cEdChara onCharaSheet;
    onCharaSheet.m_sGraphic = 999;
    onCharaSheet.Validate();
    EXPECT_EQ(999, onCharaSheet.m_sGraphic);
}

TEST_F(EdCharaTest, ValidatedIndexesStillNeedAReaderCheck)
{
    // Validation puts 1 into a dedicated-bitmap graphic past the list, which a list of one
    // entry still lacks: readers go through FindEntry.
    Database.m_vBmpCharaExc.Reset(1);
    // With this list empty even index 0 has no entry, so the value that Validate falls back to can
    // miss as well.
    Database.m_vAnimeSet.Release();
    cEdChara c;
    c.m_cGraphicKind = 4;
    c.m_sGraphic = 7;
    c.Validate();
    EXPECT_EQ(1, c.m_sGraphic);
    EXPECT_EQ(nullptr, FindEntry(Database.m_vBmpCharaExc, c.m_sGraphic));
    EXPECT_EQ(nullptr, FindEntry(Database.m_vAnimeSet, c.m_sAnimeSet));
    Database.m_vBmpCharaExc.Reset(2);
    // With two entries the same index 1 is found, and the result points at the entry in the list
    // itself, not at a copy.
    EXPECT_EQ(&Database.m_vBmpCharaExc[1], FindEntry(Database.m_vBmpCharaExc, c.m_sGraphic));
}

TEST_F(EdCharaTest, BlankFlowsAreRemovedInOrder)
{
    cEdFlow blank;
    cEdFlow memo;
    memo.m_strMemo = "memo";
    cEdFlow timing;
    timing.m_cTiming = 1;
    cEdFlow testOnly;
    testOnly.m_bTestOnly = 1;
    cEdFlow keyEase;
    keyEase.m_cKeyEase = 7;
    cEdFlow withCommand;
    withCommand.m_vCommand.resize(1);

    cEdChara c;
    // Seven flows go in and three remain: memo, timing and withCommand. A flow that sets only the
    // test flag or the key ease counts as blank, while a single command is enough to keep one,
    // even with default values.
    c.m_vFlow = cVec<cEdFlow>{memo, blank, timing, testOnly, keyEase, withCommand, blank};
    c.Validate();
    ASSERT_EQ(3, c.m_vFlow.Size());
    EXPECT_EQ(cStr("memo"), c.m_vFlow[0].m_strMemo);
    EXPECT_EQ(1, c.m_vFlow[1].m_cTiming);
    EXPECT_EQ(1, c.m_vFlow[2].m_vCommand.Size());
}

TEST_F(EdCharaTest, EqualityIgnoresRawMembersAndEverythingOfEmptyCells)
{
    cEdChara a, b;
    a.m_vFlow.resize(3);
    a.m_strName = "x";
    EXPECT_TRUE(a == b);
    // Starting from a fresh record drops the flows and the name, so the next check depends only on
    // the cell and the held item.
    a = cEdChara();
    a.m_sGraphic = b.m_sGraphic = 2;
    a.m_sCellX = 4;
    a.m_nHeldItem = 9;
    EXPECT_TRUE(a == b);
    a.m_vFlow.resize(1);
    EXPECT_TRUE(a != b);
    b.m_vFlow.resize(1);
    // Two separately made lists of equal content compare equal, so it is the flows themselves that
    // are compared.
    EXPECT_TRUE(a == b);
    b.m_vFlow[0].m_strMemo = "m";
    EXPECT_TRUE(a != b);
}

TEST_F(EdCharaTest, InitEmptiesTheCellButKeepsTheLists)
{
    cEdChara c;
    c.m_sGraphic = 5;
    c.m_nHeldItem = 3;
    c.m_nHP = 1;
    c.m_vFlow.resize(2);
    c.m_vCond.resize(1);
    // The graphic, held item and HP go back to their defaults, 0, 0 and 10, while the sizes of
    // both lists stay. A caller that wants an empty record has to clear the lists as well.
    c.InitEmpty();
    EXPECT_EQ(0, c.m_sGraphic);
    EXPECT_EQ(0, c.m_nHeldItem);
    EXPECT_EQ(10, c.m_nHP);
    EXPECT_EQ(2, c.m_vFlow.Size());
    EXPECT_EQ(1, c.m_vCond.Size());
}

TEST_F(EdCharaTest, ATruncatedCharaIsAFailedLoad)
{
    Bytes whole = CharaBytes(772, Repeat(0, 37));
    // The last cuts fall within the two list counts at the end, so a missing count is a failure
    // and is not taken as an empty list.
    for (size_t cut = 0; cut < whole.size(); cut++) {
        cEdChara c;
        EXPECT_EQ(0, LoadEntryBytes(c, 772, Bytes(whole.begin(), whole.begin() + (long)cut))) << cut;
    }
}

TEST_F(EdCharaTest, FlagsStoredWithAnotherLengthAreBroughtToThirtySevenGroups)
{
    // Version 772 opens no groups, so a short list is filled up with 0: with 20 stored flags,
    // group 36 reads 0. With 40, the last three are skipped and the list counts after them are
    // still read.
    for (int n : {0, 20, 37, 40}) {
        cEdChara c;
        ASSERT_EQ(1, LoadEntryBytes(c, 772, CharaBytes(772, Repeat(1, n)))) << n;
        ASSERT_EQ(37, c.m_bbInherit.Size()) << n;
        EXPECT_EQ(n > 0 ? 1 : 0, c.m_bbInherit[0]) << n;
        EXPECT_EQ(n >= 37 ? 1 : 0, c.m_bbInherit[36]) << n;
    }
}
