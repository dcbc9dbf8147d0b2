// Key conditions.
#include "data/EdKeyCond.h"

// Copies, compares, loads and saves a key condition; the key states lie outside the registered
// fields, so each of these handles them in a step of their own beside the record.
cEdKeyCond::cEdKeyCond(const cEdKeyCond& o) : cRecord(o), m_vKeyState(o.m_vKeyState)
{
    RegisterFields(DataVersion);
    Copy(o);
}

cEdKeyCond& cEdKeyCond::operator=(const cEdKeyCond& o)
{
    cRecord::operator=(o);
    Copy(o);
    m_vKeyState = o.m_vKeyState;
    return *this;
}

bool cEdKeyCond::operator==(const cEdKeyCond& o) const
{
    return IsEqualRecord(*this, o) && m_vKeyState == o.m_vKeyState;
}

void cEdKeyCond::RegisterFields(int)
{
    ClearFields();
    AddByte(&m_bForwardBack);
    AddShort(&m_sPressMin);
    AddShort(&m_sPressMax);
    AddByte(&m_bPressOpen);
    AddByte(&m_cJudge);
}

void cEdKeyCond::Init()
{
    Clear();
    // In a new object the state list is still empty here, and this fills it with 19 entries of
    // kKeyIgnored.
    Validate();
}

int cEdKeyCond::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    if (!m_vKeyState.LoadRaw(file)) return 0;
    Validate();
    return 1;
}

int cEdKeyCond::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file) && m_vKeyState.SaveRaw(file);
}

void cEdKeyCond::Validate()
{
    // The dialog and the game index all 19 keys.
    if (m_vKeyState.Size() != kKeyStateCount) m_vKeyState.resize(kKeyStateCount, kKeyIgnored);
}
