// cEdVarName: the name of one variable, of a stage's 1000 stage variables or of the
// project's 1000 common variables.
#pragma once
#include "base/Record.h"

class cEdVarName : public cRecord {
public:
    cEdVarName();
    cEdVarName(const cEdVarName& o);
    cEdVarName& operator=(const cEdVarName& o);
    bool operator==(const cEdVarName& o) const { return m_strName == o.m_strName; }
    void RegisterFields(int nVersion) override;

    cStr m_strName;
};

// The number of variable names a stage and the project keep.
const int kVarNameCount = 1000;
