// Bitmap effects and their frames, with their version fix-up.
#include "data/DbEffect.h"

#include <algorithm>

// ---- cEdEffectFrame

cEdEffectFrame& cEdEffectFrame::operator=(const cEdEffectFrame& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdEffectFrame::RegisterFields(int)
{
    ClearFields();
    AddInt(&m_nFrame);
    AddInt(&m_nTime);
}

void cEdEffectFrame::Init()
{
    Clear();
    m_nTime = 1;
}

// ---- cEdEffect

cEdEffect::cEdEffect(const cEdEffect& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
    m_vFrame = o.m_vFrame;
}

cEdEffect& cEdEffect::operator=(const cEdEffect& o)
{
    cRecord::operator=(o);
    Copy(o);
    m_vFrame = o.m_vFrame;
    return *this;
}

bool cEdEffect::operator==(const cEdEffect& o) const
{
    return IsEqualRecord(*this, o) && m_vFrame == o.m_vFrame;
}

void cEdEffect::RegisterFields(int nVersion)
{
    ClearFields();
    AddStr(&m_strName);
    if (nVersion >= 151) AddInt(&m_bNameFromFile);
    AddStr(&m_strPath);
    AddInt(&m_nWidth);
    AddInt(&m_nHeight);
    AddInt(&m_bEnlarge);
}

void cEdEffect::Init()
{
    Clear();
    m_nWidth = 32;
    m_nHeight = 32;
    m_vFrame.Release();
}

int cEdEffect::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    if (!LoadVec(m_vFrame, file)) return 0;
    // Versions 151 and 152 stored something else in the flag.
    if (FileVersion < 153) m_bNameFromFile = 0;
    Validate();
    return 1;
}

int cEdEffect::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file) && SaveVec(m_vFrame, file);
}

void cEdEffect::Validate()
{
    // The cell size divides the bitmap into cells: 0 or a negative size cannot do that.
    m_nWidth = std::min(std::max(m_nWidth, 1), kEffectMaxWidth);
    m_nHeight = std::min(std::max(m_nHeight, 1), kEffectMaxHeight);
}
