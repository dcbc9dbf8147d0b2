// Movement and shot records: the stored layout at every version gate, the defaults and
// migrations of older files, validation, comparison and copies.
#include <gtest/gtest.h>

#include "data/EdMove.h"
#include "data/EdShot.h"
#include "tests/data/PartFields.h"
#include "tests/data/RecordBytes.h"

namespace {
// Checks how movement and shot records are stored, migrated, validated, compared and copied. Two
// field tables, one for each record, lay out a block for a given version and then check the loaded
// record against it. Where an old file leads to something other than the stored or default value,
// the test passes that field to the check as an exception. Shots are validated against the effect
// table in the shared database, so its size has to be set before they are loaded or saved.
const std::vector<cStoredField<cEdMove>>& kMoveFields = MoveFields();
const std::vector<cStoredField<cEdShot>>& kShotFields = ShotFields();

class MoveShotTest : public cRecordBytesTest {
protected:
    // The layout gives the effect index a value of its own. Without enough entries validation
    // would set it to 0, and the comparisons of fields and bytes would fail.
    void SetUp() override
    {
        cRecordBytesTest::SetUp();
        // Every stored effect index of the layout tests names an entry.
        Database.m_vEffect.Reset(200);
    }
};
}  // namespace

TEST_F(MoveShotTest, NewRecordsHoldTheirDefaults)
{
    cEdMove move;
    EXPECT_EQ(1, move.m_bMirrorTurn);
    EXPECT_EQ(1, move.m_bUseTargetX);
    EXPECT_EQ(1, move.m_bUseTargetY);
    EXPECT_EQ(1, move.m_bUntilTarget);
    EXPECT_EQ(1, move.m_bMirrorX);
    EXPECT_EQ(0, move.m_bMirrorY);
    EXPECT_EQ(1, move.m_bReverseOnTurn);
    EXPECT_EQ(10, move.m_sSpeed);
    EXPECT_EQ(1.0, move.m_dTurnFactor);
    EXPECT_EQ(0, move.m_cTargetNo);
    cEdShot shot;
    EXPECT_EQ(1, shot.m_bMirrorTurn);
    EXPECT_EQ(1, shot.m_bMirrorX);
    EXPECT_EQ(1, shot.m_bSameForce);
    EXPECT_EQ(1, shot.m_cScale);
    EXPECT_EQ(0, shot.m_cCount);
    EXPECT_EQ(0, shot.m_sFormParam[2]);
}

TEST_F(MoveShotTest, CurrentLayoutIsByteExact)
{
    // Every field gets its own value, written in the stored order; a double takes 8 bytes.
    cEdMove move;
    long long left = -1;
    Bytes moveBytes = LayoutBlock(kMoveFields, kCurrentDataVersion);
    ASSERT_EQ(1, LoadBytes(move, kCurrentDataVersion, moveBytes, &left));
    EXPECT_EQ(0, left);
    ExpectLayout(move, kMoveFields, kCurrentDataVersion);
    EXPECT_EQ(moveBytes, SaveBytes(move));
    EXPECT_EQ(33, moveBytes[0]);

    cEdShot shot;
    Bytes shotBytes = LayoutBlock(kShotFields, kCurrentDataVersion);
    ASSERT_EQ(1, LoadBytes(shot, kCurrentDataVersion, shotBytes, &left));
    EXPECT_EQ(0, left);
    ExpectLayout(shot, kShotFields, kCurrentDataVersion);
    EXPECT_EQ(shotBytes, SaveBytes(shot));
    // Low byte of the 32-bit field count at the start of the block: a shot stores 64 fields.
    EXPECT_EQ(64, shotBytes[0]);
}

TEST_F(MoveShotTest, MoveOfEveryVersionGate)
{
    // Mostly neighbours around a gate, such as 157 and 158, so a field that appears one version
    // early or late leaves bytes over or shifts its followers.
    const int versions[] = {100, 157, 158, 159, 161, 162, 766, 767, 771};
    for (int version : versions) {
        cEdMove move;
        long long left = -1;
        ASSERT_EQ(1, LoadBytes(move, version, LayoutBlock(kMoveFields, version), &left));
        EXPECT_EQ(0, left) << version;
        // Switches that did not exist behaved as off, whatever a new record defaults to.
        std::map<std::string, double> migrated;
        // A new record holds 1 here, but a file before 158 has to load as 0, so the plain default
        // would be the wrong expectation.
        if (version < 158) migrated["m_bMirrorTurn"] = 0;
        ExpectLayout(move, kMoveFields, version, migrated);
    }
}

TEST_F(MoveShotTest, ShotOfEveryVersionGate)
{
    const int versions[] = {100, 157, 158, 196, 197, 210, 211, 212, 213,
                            635, 636, 670, 671, 761, 762, 766, 767, 771};
    for (int version : versions) {
        cEdShot shot;
        long long left = -1;
        ASSERT_EQ(1, LoadBytes(shot, version, LayoutBlock(kShotFields, version), &left));
        EXPECT_EQ(0, left) << version;
        std::map<std::string, double> migrated;
        if (version < 158) migrated["m_bMirrorTurn"] = 0;
        // The old flag for heroes also covered enemies. The expected value is therefore whatever
        // the layout stored for m_bFailOnHero, not a fixed number.
        if (version < 197)
            migrated["m_bFailOnEnemy"] = LayoutValueOf(kShotFields, "m_bFailOnHero");
        // The stored move type of the layout is no homing type.
        if (version < 212) migrated["m_bScrollSync"] = 0;
        // Same pattern as above: the value stored for m_bPierceChara is carried over to the newer
        // field.
        if (version < 636)
            migrated["m_bPierceBlockChara"] = LayoutValueOf(kShotFields, "m_bPierceChara");
        if (version < 671) migrated["m_cAimAt"] = 0;
        ExpectLayout(shot, kShotFields, version, migrated);
    }
}

TEST_F(MoveShotTest, OldShotsFollowTheAutoScrollOnlyWhenHoming)
{
    // Before 212 the stored flag is replaced, not merged: type 8 with a stored 1 loads as 0, and
    // types 4 to 7 with a stored 0 load as 1. From 212 on the stored value stands, even for type
    // 5.
    struct {
        int version, moveType, stored, expected;
    } cases[] = {
        {211, 5, 0, 1}, {211, 8, 1, 0}, {205, 4, 0, 1}, {205, 7, 0, 1},
        {205, 3, 0, 0}, {212, 5, 0, 0}, {212, 8, 1, 1}, {196, 6, 0, 1},
    };
    for (const auto& c : cases) {
        cEdShot shot;
        Bytes bytes = LayoutBlock(kShotFields, c.version,
                                  {{"m_cMoveType", c.moveType}, {"m_bScrollSync", c.stored}});
        ASSERT_EQ(1, LoadBytes(shot, c.version, bytes));
        EXPECT_EQ(c.expected, shot.m_bScrollSync) << c.version << " type " << c.moveType;
    }
}

TEST_F(MoveShotTest, OldShotFailsOnEnemiesWhenItFailedOnHeroes)
{
    cEdShot shot;
    ASSERT_EQ(1, LoadBytes(shot, 196, LayoutBlock(kShotFields, 196, {{"m_bFailOnHero", 1}})));
    EXPECT_EQ(1, shot.m_bFailOnEnemy);
    // Loads into the same shot, which still holds 1 from the first load, so the migration must
    // write the 0 and not merely set the flag when it is needed.
    ASSERT_EQ(1, LoadBytes(shot, 196, LayoutBlock(kShotFields, 196, {{"m_bFailOnHero", 0}})));
    EXPECT_EQ(0, shot.m_bFailOnEnemy);
}

TEST_F(MoveShotTest, ShotValidatesScaleAndEffect)
{
    // Valid effects are 0 to 2. Index 2 is kept, while 3, -1 and 32767 become 0; a scale below 1
    // becomes 1.
    Database.m_vEffect.Reset(3);
    struct {
        int scale, effect, expectedScale, expectedEffect;
    } cases[] = {{0, 2, 1, 2}, {-5, 3, 1, 0}, {10, -1, 10, 0}, {1, 0, 1, 0}, {127, 32767, 127, 0}};
    for (const auto& c : cases) {
        cEdShot shot;
        shot.m_cScale = (int8_t)c.scale;
        shot.m_sEffect = (int16_t)c.effect;
        cEdShot back = RoundTrip(shot);
        // Save validates the record itself, so the saved and the read record agree.
        EXPECT_EQ(c.expectedScale, shot.m_cScale);
        EXPECT_EQ(c.expectedScale, back.m_cScale);
        EXPECT_EQ(c.expectedEffect, back.m_sEffect);
    }
    // Loading validates too: a file holding scale 0 and a stale effect.
    cEdShot loaded;
    ASSERT_EQ(1, LoadBytes(loaded, kCurrentDataVersion,
                           LayoutBlock(kShotFields, kCurrentDataVersion,
                                       {{"m_cScale", 0}, {"m_sEffect", 3}})));
    EXPECT_EQ(1, loaded.m_cScale);
    EXPECT_EQ(0, loaded.m_sEffect);
}

TEST_F(MoveShotTest, ComparisonSeesEveryArrayElementAndCopiesAreEqual)
{
    cEdShot a, b;
    EXPECT_TRUE(a == b);
    // The last element is changed, so a comparison that stopped at the first one would miss it.
    b.m_sFormParam[2] = 7;
    EXPECT_TRUE(a != b);
    b = a;
    EXPECT_TRUE(a == b);
    b.m_sMoveParam[2] = -1;
    EXPECT_FALSE(a == b);
    cEdShot c(b);
    EXPECT_TRUE(c == b);

    cEdMove m, n;
    n.m_dTurnFactor = 1.1;
    EXPECT_TRUE(m != n);
    cEdMove o(n);
    EXPECT_TRUE(o == n);
    EXPECT_EQ(1.1, o.m_dTurnFactor);
}

TEST_F(MoveShotTest, DamagedPartsFailToLoad)
{
    Bytes bytes = LayoutBlock(kShotFields, kCurrentDataVersion);
    // Nothing at all, a cut inside the 4-byte count, a cut among the fields, and a block that
    // lacks just its last byte.
    for (size_t cut : {size_t(0), size_t(3), bytes.size() / 2, bytes.size() - 1}) {
        cEdShot shot;
        EXPECT_EQ(0, LoadBytes(shot, kCurrentDataVersion, Bytes(bytes.begin(), bytes.begin() + cut)))
            << cut;
    }
    // More fields than any version stores.
    Bytes tooMany = bytes;
    // Raises the field count from 64 to 72 and leaves the bytes behind it as they were.
    tooMany[0] = 72;
    cEdShot shot;
    EXPECT_EQ(0, LoadBytes(shot, kCurrentDataVersion, tooMany));
}
