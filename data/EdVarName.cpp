// Variable names.
#include "data/EdVarName.h"

// Holds one name as the sole registered string; assignment copies it directly, and each
// constructor registers the field for its own object.
cEdVarName::cEdVarName()
{
    RegisterFields(kCurrentDataVersion);
}

cEdVarName::cEdVarName(const cEdVarName& o) : cRecord(o), m_strName(o.m_strName)
{
    RegisterFields(DataVersion);
}

cEdVarName& cEdVarName::operator=(const cEdVarName& o)
{
    cRecord::operator=(o);
    m_strName = o.m_strName;
    return *this;
}

void cEdVarName::RegisterFields(int /*nVersion*/)
{
    ClearFields();
    AddStr(&m_strName);
}
