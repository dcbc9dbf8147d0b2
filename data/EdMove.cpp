// Movement parameters: fields by data version and the defaults older files lack.
#include "data/EdMove.h"

// Gives the movement record its field layout for each data version, its starting values and its
// load path. Init switches on some behaviour that older files never stored, so Load has to set
// those fields back after reading.
cEdMove& cEdMove::operator=(const cEdMove& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdMove::RegisterFields(int nVersion)
{
    // The list is emptied first because registration can run again for another version, and the
    // old entries would otherwise remain.
    ClearFields();
    AddByte(&m_cDirMode);
    AddByte(&m_cDir);
    AddShort(&m_sAngle);
    AddShort(&m_sAngleAdd);
    if (nVersion >= 158) AddByte(&m_bMirrorTurn);
    AddByte(&m_bUseTargetX);
    AddByte(&m_bUseTargetY);
    AddShort(&m_sTargetX);
    AddShort(&m_sTargetY);
    AddShort(&m_sTargetDotX);
    AddShort(&m_sTargetDotY);
    AddByte(&m_cTargetType);
    AddByte(&m_bUntilTarget);
    AddByte(&m_bNoMoveX);
    AddByte(&m_bNoMoveY);
    AddByte(&m_bMirrorX);
    AddByte(&m_bMirrorY);
    AddByte(&m_bReverseOnTurn);
    AddByte(&m_bNoJitter);
    if (nVersion >= 162) AddByte(&m_bKeepFacing);
    AddByte(&m_cSpeedMode);
    AddShort(&m_sSpeed);
    AddShort(&m_sSpeedAdd);
    AddShort(&m_sDistance);
    AddShort(&m_sDistanceAdd);
    if (nVersion >= 159) AddByte(&m_cDistanceUnit);
    AddShort(&m_sAux);
    AddShort(&m_sAuxAdd);
    AddByte(&m_bInertia);
    AddShort(&m_sMaxSpeed);
    AddDouble(&m_dTurnFactor);
    if (nVersion >= 162) AddByte(&m_bNoMoveAnime);
    if (nVersion >= 767) AddByte(&m_cTargetNo);
}

void cEdMove::Init()
{
    Clear();
    m_bMirrorTurn = 1;
    m_bUseTargetX = 1;
    m_bUseTargetY = 1;
    m_bUntilTarget = 1;
    m_bMirrorX = 1;
    m_bReverseOnTurn = 1;
    m_sSpeed = 10;
    m_dTurnFactor = 1.0;
}

int cEdMove::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    // A field the file's version lacks is not read and would keep its earlier value, such as the 1
    // Init gives m_bMirrorTurn.
    if (FileVersion < kCurrentDataVersion) {
        // Files from before these switches behaved as if they were off.
        if (FileVersion < 158) m_bMirrorTurn = 0;
        if (FileVersion < 159) m_cDistanceUnit = 0;
        // A version 160 file, for example, stores m_bMirrorTurn and m_cDistanceUnit, so only these
        // two are reset.
        if (FileVersion < 162) {
            m_bKeepFacing = 0;
            m_bNoMoveAnime = 0;
        }
    }
    Validate();
    return 1;
}

int cEdMove::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file);
}
