// Sword types and sword positions, with their version fix-ups.
#include "data/DbSword.h"

const cStr SwordDirNames[kSwordDirCount + 1] = {"前", "後", "上", "下", ""};

namespace {
// The position a new sword starts with: shown for a tenth of a second.
cEdSwordPos FirstPosition()
{
    cEdSwordPos pos;
    pos.m_nTime = 1;
    return pos;
}
}  // namespace

// ---- cEdSwordPos

cEdSwordPos& cEdSwordPos::operator=(const cEdSwordPos& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdSwordPos::RegisterFields(int nVersion)
{
    ClearFields();
    AddInt(&m_nOffsetX);
    AddInt(&m_nOffsetY);
    if (nVersion >= 138) {
        AddInt(&m_bFlipX);
        AddInt(&m_bFlipY);
    }
    AddInt(&m_nDir);
    AddInt(&m_nSrcX);
    AddInt(&m_nSrcY);
    AddInt(&m_nWidth);
    AddInt(&m_nHeight);
    AddInt(&m_nTime);
}

void cEdSwordPos::Init()
{
    Clear();
    m_bFlipX = 1;
}

// ---- cEdSwordType

cEdSwordType::cEdSwordType(const cEdSwordType& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
    m_vPos = o.m_vPos;
}

cEdSwordType& cEdSwordType::operator=(const cEdSwordType& o)
{
    cRecord::operator=(o);
    Copy(o);
    m_vPos = o.m_vPos;
    return *this;
}

bool cEdSwordType::operator==(const cEdSwordType& o) const
{
    return IsEqualRecord(*this, o) && m_vPos == o.m_vPos;
}

void cEdSwordType::RegisterFields(int nVersion)
{
    ClearFields();
    AddStr(&m_strName);
    if (nVersion >= 151) AddInt(&m_bNameFromFile);
    AddStr(&m_strLeftBmp);
    AddStr(&m_strRightBmp);
}

void cEdSwordType::Init()
{
    Clear();
    m_vPos.Release();
    m_vPos.push_back(FirstPosition());
}

int cEdSwordType::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    if (!LoadVec(m_vPos, file)) return 0;
    // Versions 151 and 152 stored something else in the flag.
    if (FileVersion < 153) m_bNameFromFile = 0;
    Validate();
    return 1;
}

int cEdSwordType::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file) && SaveVec(m_vPos, file);
}

void cEdSwordType::Validate()
{
    if (m_vPos.empty()) m_vPos.push_back(FirstPosition());
    // The direction names the position in the list: a damaged one becomes "前".
    for (size_t i = 0; i < m_vPos.size(); i++)
        if (m_vPos[i].m_nDir < 0 || m_vPos[i].m_nDir >= kSwordDirCount) m_vPos[i].m_nDir = 0;
}
