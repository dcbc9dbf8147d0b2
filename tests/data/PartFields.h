// The stored fields of the movement, shot and condition records in file order, with the
// first data version that stores each: the format as the tests know it.
#pragma once
#include "data/EdCond.h"
#include "data/EdMove.h"
#include "data/EdShot.h"
#include "tests/data/FieldLayout.h"

// Lists, for three record types, which members are stored, how many bytes each takes and from
// which data version on. Each function builds its table on the first call and returns a reference
// to the same vector afterwards. The entries stand in file order, so a reader of a table can walk
// it from front to back and skip those whose version lies above that of the data. A wrong order,
// width or version in one entry shifts everything behind it in the record.
inline const std::vector<cStoredField<cEdMove>>& MoveFields()
{
    // A member that came later sits where it belongs in the record, not at the end. At version 157
    // m_bUseTargetX starts at byte 6; from 158 on m_bMirrorTurn takes byte 6 and m_bUseTargetX
    // moves to byte 7. The widths add up to 48 bytes before 158, 49 at 158, 50 at 159, 52 from 162
    // and 53 from 767.
    static const std::vector<cStoredField<cEdMove>> fields = {
        FIELD(cEdMove, m_cDirMode, 1, 0),        FIELD(cEdMove, m_cDir, 1, 0),
        FIELD(cEdMove, m_sAngle, 2, 0),          FIELD(cEdMove, m_sAngleAdd, 2, 0),
        FIELD(cEdMove, m_bMirrorTurn, 1, 158),   FIELD(cEdMove, m_bUseTargetX, 1, 0),
        FIELD(cEdMove, m_bUseTargetY, 1, 0),     FIELD(cEdMove, m_sTargetX, 2, 0),
        FIELD(cEdMove, m_sTargetY, 2, 0),        FIELD(cEdMove, m_sTargetDotX, 2, 0),
        FIELD(cEdMove, m_sTargetDotY, 2, 0),     FIELD(cEdMove, m_cTargetType, 1, 0),
        FIELD(cEdMove, m_bUntilTarget, 1, 0),    FIELD(cEdMove, m_bNoMoveX, 1, 0),
        FIELD(cEdMove, m_bNoMoveY, 1, 0),        FIELD(cEdMove, m_bMirrorX, 1, 0),
        FIELD(cEdMove, m_bMirrorY, 1, 0),        FIELD(cEdMove, m_bReverseOnTurn, 1, 0),
        FIELD(cEdMove, m_bNoJitter, 1, 0),       FIELD(cEdMove, m_bKeepFacing, 1, 162),
        FIELD(cEdMove, m_cSpeedMode, 1, 0),      FIELD(cEdMove, m_sSpeed, 2, 0),
        FIELD(cEdMove, m_sSpeedAdd, 2, 0),       FIELD(cEdMove, m_sDistance, 2, 0),
        FIELD(cEdMove, m_sDistanceAdd, 2, 0),    FIELD(cEdMove, m_cDistanceUnit, 1, 159),
        FIELD(cEdMove, m_sAux, 2, 0),            FIELD(cEdMove, m_sAuxAdd, 2, 0),
        FIELD(cEdMove, m_bInertia, 1, 0),        FIELD(cEdMove, m_sMaxSpeed, 2, 0),
        FIELD(cEdMove, m_dTurnFactor, 8, 0),     FIELD(cEdMove, m_bNoMoveAnime, 1, 162),
        FIELD(cEdMove, m_cTargetNo, 1, 767),
    };
    // The vector is static, so the reference stays valid after the return and callers need no
    // copy.
    return fields;
}

// Works as MoveFields does, for the shot record, which also has two array members.
inline const std::vector<cStoredField<cEdShot>>& ShotFields()
{
    // FIELDS takes an element count after the width: m_sFormParam and m_sMoveParam are three
    // 2-byte values, 6 bytes apiece. The widths add up to 83 bytes before version 158, then 84
    // from 158, 85 from 197, 86 from 211, 91 from 213, 92 from 636, 93 from 671, 95 from 762 and
    // 97 from 767. The three m_cSpare and m_sSpare members take up bytes in the record like the
    // rest, so they must stay in the list.
    static const std::vector<cStoredField<cEdShot>> fields = {
        FIELD(cEdShot, m_cCount, 1, 0),           FIELD(cEdShot, m_cFormation, 1, 0),
        FIELDS(cEdShot, m_sFormParam, 2, 3, 0),   FIELD(cEdShot, m_cAimAt, 1, 671),
        FIELD(cEdShot, m_cDir, 1, 0),             FIELD(cEdShot, m_bAimAngle, 1, 0),
        FIELD(cEdShot, m_cAimTarget, 1, 767),     FIELD(cEdShot, m_sAngle, 2, 0),
        FIELD(cEdShot, m_sAngleAdd, 2, 0),        FIELD(cEdShot, m_bMirrorTurn, 1, 158),
        FIELD(cEdShot, m_sSpread, 2, 0),          FIELD(cEdShot, m_bAngleOffset, 1, 0),
        FIELD(cEdShot, m_cClones, 1, 0),          FIELD(cEdShot, m_sOffsetX, 2, 0),
        FIELD(cEdShot, m_sOffsetXAdd, 2, 0),      FIELD(cEdShot, m_sOffsetY, 2, 0),
        FIELD(cEdShot, m_sOffsetYAdd, 2, 0),      FIELD(cEdShot, m_bMirrorX, 1, 0),
        FIELD(cEdShot, m_bMirrorY, 1, 0),         FIELD(cEdShot, m_sGraphic, 2, 0),
        FIELD(cEdShot, m_cZ, 1, 0),               FIELD(cEdShot, m_bTransparent, 1, 0),
        FIELD(cEdShot, m_bSameForce, 1, 0),       FIELD(cEdShot, m_cForce, 1, 0),
        FIELD(cEdShot, m_cSpare1, 1, 0),          FIELD(cEdShot, m_cScale, 1, 0),
        FIELD(cEdShot, m_cSpare2, 1, 0),          FIELD(cEdShot, m_cMoveType, 1, 0),
        FIELDS(cEdShot, m_sMoveParam, 2, 3, 0),   FIELD(cEdShot, m_cMoveTarget, 1, 767),
        FIELD(cEdShot, m_bScrollSync, 1, 211),    FIELD(cEdShot, m_sSpeed, 2, 0),
        FIELD(cEdShot, m_sSpeedAdd, 2, 0),        FIELD(cEdShot, m_bAccel, 1, 213),
        FIELD(cEdShot, m_sAccel, 2, 213),         FIELD(cEdShot, m_sAccelAdd, 2, 213),
        FIELD(cEdShot, m_sRange, 2, 0),           FIELD(cEdShot, m_bRange, 1, 0),
        FIELD(cEdShot, m_sRangeAdd, 2, 0),        FIELD(cEdShot, m_bKeepAtEnd, 1, 0),
        FIELD(cEdShot, m_bLife, 1, 0),            FIELD(cEdShot, m_sLife, 2, 0),
        FIELD(cEdShot, m_sLifeAdd, 2, 0),         FIELD(cEdShot, m_bPierceBlock, 1, 0),
        FIELD(cEdShot, m_bPierceChara, 1, 0),     FIELD(cEdShot, m_bPierceBlockChara, 1, 636),
        FIELD(cEdShot, m_bShotBreaks, 1, 0),      FIELD(cEdShot, m_cVanishValue, 1, 0),
        FIELD(cEdShot, m_nPower, 4, 0),           FIELD(cEdShot, m_sSpare3, 2, 0),
        FIELD(cEdShot, m_cImpact, 1, 0),          FIELD(cEdShot, m_sEffect, 2, 0),
        FIELD(cEdShot, m_cItemPalette, 1, 0),     FIELD(cEdShot, m_sItem, 2, 0),
        FIELD(cEdShot, m_cBlockMode, 1, 0),       FIELD(cEdShot, m_bFailOnHero, 1, 0),
        FIELD(cEdShot, m_bFailOnEnemy, 1, 197),   FIELD(cEdShot, m_cSummonPalette, 1, 0),
        FIELD(cEdShot, m_sSummon, 2, 0),          FIELD(cEdShot, m_cSummonForce, 1, 0),
        FIELD(cEdShot, m_bNoScore, 1, 0),         FIELD(cEdShot, m_bReverseFacing, 1, 0),
        FIELD(cEdShot, m_bAttack, 1, 762),        FIELD(cEdShot, m_cFlowId, 1, 762),
    };
    return fields;
}

// Works as MoveFields does, for the condition record, whose size changes most between versions.
inline const std::vector<cStoredField<cEdCond>>& CondFields()
{
    // Before version 43 a condition is 7 bytes: m_cKind, m_nValue, m_cCompare and m_cDistDir.
    // Version 43 adds m_bPercent for 8 bytes. Version 110 puts 20 more bytes between m_nValue and
    // m_cCompare, which makes 28 and moves m_cCompare from byte 5 to byte 25.
    static const std::vector<cStoredField<cEdCond>> fields = {
        FIELD(cEdCond, m_cKind, 1, 0),          FIELD(cEdCond, m_nValue, 4, 0),
        FIELD(cEdCond, m_nRandMin, 4, 110),     FIELD(cEdCond, m_nRandMax, 4, 110),
        FIELD(cEdCond, m_cSubject, 1, 110),     FIELD(cEdCond, m_cItem, 1, 110),
        FIELD(cEdCond, m_cLeftType, 1, 110),    FIELD(cEdCond, m_cVarType, 1, 110),
        FIELD(cEdCond, m_sVar, 2, 110),         FIELD(cEdCond, m_cRightType, 1, 110),
        FIELD(cEdCond, m_cRightSubject, 1, 110), FIELD(cEdCond, m_cRightItem, 1, 110),
        FIELD(cEdCond, m_cRightVarType, 1, 110), FIELD(cEdCond, m_sRightVar, 2, 110),
        FIELD(cEdCond, m_cCompare, 1, 0),       FIELD(cEdCond, m_bPercent, 1, 43),
        FIELD(cEdCond, m_cDistDir, 1, 0),
    };
    return fields;
}
