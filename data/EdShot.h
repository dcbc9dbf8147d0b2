// cEdShot: the parameters of "ショット", "ソード" and the three summon commands. One field
// often serves several kinds with a kind-specific meaning.
#pragma once
#include <cstdint>

#include "base/Record.h"

// The shot graphics: 30 rows of 16 x 16 cells down each 32-dot column of the shot sheet,
// numbered down the columns; the sheet holds numbers 0 to kShotGraphicLast.
const int kShotGraphicRows = 30;
const int kShotGraphicLast = 119;

class cEdShot : public cRecord {
public:
    cEdShot() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdShot(const cEdShot& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cEdShot& operator=(const cEdShot& o);
    bool operator==(const cEdShot& o) const { return IsEqualRecord(*this, o) == 1; }
    bool operator!=(const cEdShot& o) const { return !(*this == o); }
    void RegisterFields(int nVersion) override;
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    // The scale is at least 1 and the effect names an entry of the database.
    void Validate();
    // The sword type of a "ソード": the stored byte read as unsigned, so a byte above 127
    // names sword type 128 and up rather than a negative index.
    int SwordType() const { return (uint8_t)m_cMoveType; }

    int8_t m_cCount;           // shots, or summoned entries
    int8_t m_cFormation;       // FormationTable
    int16_t m_sFormParam[3];   // FormationParamTable
    int8_t m_cAimAt;           // AimAtTable
    int8_t m_cDir;             // DirectionTable
    int8_t m_bAimAngle;
    int8_t m_cAimTarget;       // TargetNoTable
    int16_t m_sAngle;
    int16_t m_sAngleAdd;
    int8_t m_bMirrorTurn;
    int16_t m_sSpread;
    int8_t m_bAngleOffset;
    int8_t m_cClones;
    int16_t m_sOffsetX;
    int16_t m_sOffsetXAdd;
    int16_t m_sOffsetY;
    int16_t m_sOffsetYAdd;
    int8_t m_bMirrorX;
    int8_t m_bMirrorY;
    int16_t m_sGraphic;
    int8_t m_cZ;
    int8_t m_bTransparent;
    int8_t m_bSameForce;
    int8_t m_cForce;
    int8_t m_cSpare1;
    int8_t m_cScale;           // 1 "しない" to 10 "×100"
    int8_t m_cSpare2;
    int8_t m_cMoveType;        // shot: ShotMoveTypeTable; sword: sword type of the database
    int16_t m_sMoveParam[3];   // ShotMoveParamTable
    int8_t m_cMoveTarget;      // TargetNoTable
    int8_t m_bScrollSync;
    int16_t m_sSpeed;
    int16_t m_sSpeedAdd;
    int8_t m_bAccel;
    int16_t m_sAccel;
    int16_t m_sAccelAdd;
    int16_t m_sRange;          // shot: flight distance; chara and item summons: life time
    int8_t m_bRange;
    int16_t m_sRangeAdd;
    int8_t m_bKeepAtEnd;
    int8_t m_bLife;
    int16_t m_sLife;
    int16_t m_sLifeAdd;
    int8_t m_bPierceBlock;
    int8_t m_bPierceChara;
    int8_t m_bPierceBlockChara;
    int8_t m_bShotBreaks;
    int8_t m_cVanishValue;
    int32_t m_nPower;
    int16_t m_sSpare3;
    int8_t m_cImpact;
    int16_t m_sEffect;         // effect of the database, 0 none
    int8_t m_cItemPalette;     // 0 none, 1 common palette, 2 stage palette
    int16_t m_sItem;
    int8_t m_cBlockMode;       // BlockSummonTable
    int8_t m_bFailOnHero;
    int8_t m_bFailOnEnemy;
    int8_t m_cSummonPalette;   // 0 common palette, 1 stage palette
    int16_t m_sSummon;
    int8_t m_cSummonForce;     // SummonForceTable
    int8_t m_bNoScore;
    int8_t m_bReverseFacing;
    int8_t m_bAttack;
    int8_t m_cFlowId;          // FlowIdAllTable
};
