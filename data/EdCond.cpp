// Conditions and condition lists: fields by data version and the renumberings of older
// files' choice values.
#include "data/EdCond.h"

cEdCond& cEdCond::operator=(const cEdCond& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdCond::RegisterFields(int nVersion)
{
    ClearFields();
    AddByte(&m_cKind);
    AddInt(&m_nValue);
    if (nVersion >= 110) {
        AddInt(&m_nRandMin);
        AddInt(&m_nRandMax);
        AddByte(&m_cSubject);
        AddByte(&m_cItem);
        AddByte(&m_cLeftType);
        AddByte(&m_cVarType);
        AddShort(&m_sVar);
        AddByte(&m_cRightType);
        AddByte(&m_cRightSubject);
        AddByte(&m_cRightItem);
        AddByte(&m_cRightVarType);
        AddShort(&m_sRightVar);
    } else {
        // Two values in place of the subject and the item that nothing reads any more.
        AddShort(&ObsoleteShort);
        AddShort(&ObsoleteShort);
    }
    AddByte(&m_cCompare);
    if (nVersion >= 43) AddByte(&m_bPercent);
    AddByte(&m_cDistDir);
}

namespace {
// The status kinds used to count the system as subject 2, with no targets before it.
const int kOldSubjectSystem = 2;
const int kTargetsAdded = 3;

// Steps in file-version order; each tests the values the earlier steps left.
void MigrateCond(cEdCond& c, int version)
{
    if (version < 160 && c.m_cKind >= 5) c.m_cKind += 2;  // the two status kinds arrived
    if (version <= 160 && c.m_cKind == kCondStatus3 && c.m_cItem == 2 &&
        (c.m_cCompare == 0 || c.m_cCompare == 1))
        c.m_cCompare ^= 1;  // "on a block" was stored inverted
    if (c.m_cKind == kCondStatus) {
        // A chara status was inserted at 10 (168), then at 5 (203).
        const int thresholds[2][2] = {{168, 10}, {203, 5}};
        for (const auto& step : thresholds) {
            if (version >= step[0]) continue;
            if (c.m_cLeftType == 0 && c.m_cSubject != kOldSubjectSystem && c.m_cItem >= step[1])
                c.m_cItem++;
            if (c.m_cRightType == 2 && c.m_cRightSubject != kOldSubjectSystem &&
                c.m_cRightItem >= step[1])
                c.m_cRightItem++;
        }
    }
    if (version < 210 && c.m_cKind == kCondStatus2 && c.m_cSubject != kOldSubjectSystem &&
        c.m_cItem >= 6)
        c.m_cItem++;
    if (c.m_cKind == kCondDistance) {
        if (version < 657) c.m_cSubject = 0;
        if (version < 745) c.m_cLeftType = 0;
        if (version < 746) {
            c.m_cRightType = 1;
            c.m_cRightSubject = 1;
        }
    }
    if (version < 767 && (c.m_cKind == kCondStatus || c.m_cKind == kCondStatus2)) {
        if (c.m_cSubject >= kOldSubjectSystem) c.m_cSubject += kTargetsAdded;
        if (c.m_cRightSubject >= kOldSubjectSystem) c.m_cRightSubject += kTargetsAdded;
    }
}
}  // namespace

int cEdCond::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    if (FileVersion < kCurrentDataVersion) MigrateCond(*this, FileVersion);
    Validate();
    return 1;
}

int cEdCond::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file);
}

// ---- cCondList

cCondList::cCondList(const cCondList& o) : cRecord(o), m_vCond(o.m_vCond)
{
    RegisterFields(DataVersion);
    Copy(o);
}

cCondList& cCondList::operator=(const cCondList& o)
{
    cRecord::operator=(o);
    Copy(o);
    m_vCond = o.m_vCond;
    return *this;
}

bool cCondList::operator==(const cCondList& o) const
{
    return IsEqualRecord(*this, o) && m_vCond == o.m_vCond;
}

void cCondList::RegisterFields(int)
{
    ClearFields();
    AddByte(&m_bEnabled);
    AddByte(&m_cCondRule);
}

int cCondList::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    // Versions 764 and 765 stored the switch and the rule alone.
    if (FileVersion >= 766 && !LoadVec(m_vCond, file)) return 0;
    Validate();
    return 1;
}

int cCondList::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file) && SaveVec(m_vCond, file);
}
