// Pictures, sound effects and music, with their version fix-up.
#include "data/DbMedia.h"

cEdMediaFile& cEdMediaFile::operator=(const cEdMediaFile& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdMediaFile::RegisterFields(int nVersion)
{
    ClearFields();
    AddStr(&m_strName);
    if (nVersion >= 151) AddInt(&m_bNameFromFile);
    AddStr(&m_strPath);
}

void cEdMediaFile::Init()
{
    Clear();
    m_bNameFromFile = 0;
}

int cEdMediaFile::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    // Versions 151 and 152 stored something else in the flag.
    if (FileVersion < 153) m_bNameFromFile = 0;
    return 1;
}
