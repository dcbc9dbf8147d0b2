// Dedicated chara bitmaps, with their version fix-up.
#include "data/DbBmpCharaExc.h"

cEdBmpCharaExc& cEdBmpCharaExc::operator=(const cEdBmpCharaExc& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdBmpCharaExc::RegisterFields(int nVersion)
{
    ClearFields();
    AddStr(&m_strName);
    if (nVersion >= 152) AddInt(&m_bNameFromFile);
    AddStr(&m_strPath);
    if (nVersion >= 172) {
        AddInt(&m_bGiant);
        AddInt(&m_nGiantSize);
    }
}

void cEdBmpCharaExc::Init()
{
    Clear();
    m_nGiantSize = 2;
}

int cEdBmpCharaExc::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    // Version 152 stored something else in the flag.
    if (FileVersion < 153) m_bNameFromFile = 0;
    Validate();
    return 1;
}

int cEdBmpCharaExc::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file);
}

void cEdBmpCharaExc::Validate()
{
    // The size counts cells to draw and picks a scale name: a damaged one must not do either.
    if (m_nGiantSize < kGiantSizeMin) m_nGiantSize = kGiantSizeMin;
    if (m_nGiantSize > kGiantSizeMax) m_nGiantSize = kGiantSizeMax;
}
