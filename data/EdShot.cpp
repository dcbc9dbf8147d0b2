// Shot, sword and summon parameters: fields by data version, the defaults older files lack,
// and the two values the record checks itself.
#include "data/EdShot.h"

#include "data/Database.h"

cEdShot& cEdShot::operator=(const cEdShot& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdShot::RegisterFields(int nVersion)
{
    ClearFields();
    AddByte(&m_cCount);
    AddByte(&m_cFormation);
    AddShort(m_sFormParam, 3);
    if (nVersion >= 671) AddByte(&m_cAimAt);
    AddByte(&m_cDir);
    AddByte(&m_bAimAngle);
    if (nVersion >= 767) AddByte(&m_cAimTarget);
    AddShort(&m_sAngle);
    AddShort(&m_sAngleAdd);
    if (nVersion >= 158) AddByte(&m_bMirrorTurn);
    AddShort(&m_sSpread);
    AddByte(&m_bAngleOffset);
    AddByte(&m_cClones);
    AddShort(&m_sOffsetX);
    AddShort(&m_sOffsetXAdd);
    AddShort(&m_sOffsetY);
    AddShort(&m_sOffsetYAdd);
    AddByte(&m_bMirrorX);
    AddByte(&m_bMirrorY);
    AddShort(&m_sGraphic);
    AddByte(&m_cZ);
    AddByte(&m_bTransparent);
    AddByte(&m_bSameForce);
    AddByte(&m_cForce);
    AddByte(&m_cSpare1);
    AddByte(&m_cScale);
    AddByte(&m_cSpare2);
    AddByte(&m_cMoveType);
    AddShort(m_sMoveParam, 3);
    if (nVersion >= 767) AddByte(&m_cMoveTarget);
    if (nVersion >= 211) AddByte(&m_bScrollSync);
    AddShort(&m_sSpeed);
    AddShort(&m_sSpeedAdd);
    if (nVersion >= 213) {
        AddByte(&m_bAccel);
        AddShort(&m_sAccel);
        AddShort(&m_sAccelAdd);
    }
    // Stored before its check box.
    AddShort(&m_sRange);
    AddByte(&m_bRange);
    AddShort(&m_sRangeAdd);
    AddByte(&m_bKeepAtEnd);
    AddByte(&m_bLife);
    AddShort(&m_sLife);
    AddShort(&m_sLifeAdd);
    AddByte(&m_bPierceBlock);
    AddByte(&m_bPierceChara);
    if (nVersion >= 636) AddByte(&m_bPierceBlockChara);
    AddByte(&m_bShotBreaks);
    AddByte(&m_cVanishValue);
    AddInt(&m_nPower);
    // Three (short, byte) pairs: the file keeps them in this interleaved order.
    AddShort(&m_sSpare3);
    AddByte(&m_cImpact);
    AddShort(&m_sEffect);
    AddByte(&m_cItemPalette);
    AddShort(&m_sItem);
    AddByte(&m_cBlockMode);
    AddByte(&m_bFailOnHero);
    if (nVersion >= 197) AddByte(&m_bFailOnEnemy);
    AddByte(&m_cSummonPalette);
    AddShort(&m_sSummon);
    AddByte(&m_cSummonForce);
    AddByte(&m_bNoScore);
    AddByte(&m_bReverseFacing);
    if (nVersion >= 762) {
        AddByte(&m_bAttack);
        AddByte(&m_cFlowId);
    }
}

void cEdShot::Init()
{
    Clear();
    m_bMirrorTurn = 1;
    m_bMirrorX = 1;
    m_bSameForce = 1;
    m_cScale = 1;
}

int cEdShot::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    if (FileVersion < kCurrentDataVersion) {
        if (FileVersion < 158) m_bMirrorTurn = 0;
        // One switch used to cover heroes and enemies alike.
        if (FileVersion < 197) m_bFailOnEnemy = m_bFailOnHero;
        // The homing types followed the auto scroll before the switch existed.
        if (FileVersion < 212) m_bScrollSync = (m_cMoveType >= 4 && m_cMoveType <= 7) ? 1 : 0;
        if (FileVersion < 213) {
            m_bAccel = 0;
            m_sAccel = 0;
            m_sAccelAdd = 0;
        }
        // Piercing charas used to pierce block charas too.
        if (FileVersion < 636) m_bPierceBlockChara = m_bPierceChara;
        if (FileVersion < 671) m_cAimAt = 0;
    }
    Validate();
    return 1;
}

int cEdShot::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file);
}

void cEdShot::Validate()
{
    if (m_cScale <= 0) m_cScale = 1;
    if ((unsigned)(int)m_sEffect >= (unsigned)Database.m_vEffect.Size()) m_sEffect = 0;
}
