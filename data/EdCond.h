// cEdCond: one condition of any of the seven kinds, in one set of fields whose meaning
// depends on the kind; cCondList: the optional condition list of a "フローの操作" command.
#pragma once
#include <cstdint>

#include "base/Record.h"
#include "data/CondTables.h"

class cEdCond : public cRecord {
public:
    cEdCond() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdCond(const cEdCond& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cEdCond& operator=(const cEdCond& o);
    bool operator==(const cEdCond& o) const { return IsEqualRecord(*this, o) == 1; }
    bool operator!=(const cEdCond& o) const { return !(*this == o); }
    void RegisterFields(int nVersion) override;
    void Init() { Clear(); }
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    void Validate() {}

    int8_t m_cKind;          // eCondKind
    int32_t m_nValue;        // variable kinds: value compared with; status: constant; distance: blocks
    int32_t m_nRandMin;      // status, right side "乱数"
    int32_t m_nRandMax;
    int8_t m_cSubject;       // status kinds: 0 self or hero, 1..4 targets, 5 system; distance: other party
    int8_t m_cItem;          // status, flag or state; distance: colour of the range display
    int8_t m_cLeftType;      // LeftSideTable; distance: CondDistShowTable
    int8_t m_cVarType;       // VarTypeTable
    int16_t m_sVar;          // the variable (1 = first), or the flag value compared with
    int8_t m_cRightType;     // RightSideTable; distance: shown while not yet appeared
    int8_t m_cRightSubject;  // distance: shown while transparent
    int8_t m_cRightItem;
    int8_t m_cRightVarType;
    int16_t m_sRightVar;     // distance: fine distance in dots
    int8_t m_cCompare;       // CompareTable; state: IfTable; distance: CondDistCompareTable
    int8_t m_bPercent;
    int8_t m_cDistDir;       // CondDistDirTable
};

class cCondList : public cRecord {
public:
    cCondList() { RegisterFields(kCurrentDataVersion); Init(); }
    cCondList(const cCondList& o);
    cCondList& operator=(const cCondList& o);
    bool operator==(const cCondList& o) const;
    bool operator!=(const cCondList& o) const { return !(*this == o); }
    void RegisterFields(int nVersion) override;
    void Init() { Clear(); }
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    void Validate() {}

    int8_t m_bEnabled;   // the command runs only when the conditions hold
    int8_t m_cCondRule;  // CondRuleTable
    cVec<cEdCond> m_vCond;
};
