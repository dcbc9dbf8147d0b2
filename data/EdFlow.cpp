// Flows: fields by data version and the renumbering of the timing in older files.
#include "data/EdFlow.h"

namespace {
const int8_t kDefaultKeyEase = 3;
}

cEdFlow::cEdFlow()
{
    RegisterFields(kCurrentDataVersion);
    Init();
}

cEdFlow::cEdFlow(const cEdFlow& o)
    : cRecord(o), m_vCond(o.m_vCond), m_vKeyCond(o.m_vKeyCond), m_vCommand(o.m_vCommand)
{
    RegisterFields(DataVersion);
    Copy(o);
}

cEdFlow& cEdFlow::operator=(const cEdFlow& o)
{
    if (this == &o) return *this;
    cRecord::operator=(o);
    Copy(o);
    m_vCond = o.m_vCond;
    m_vKeyCond = o.m_vKeyCond;
    // The source may be a flow carried by one of our own commands: copied aside first.
    cVec<cEdCommand> commands(o.m_vCommand);
    m_vCommand.swap(commands);
    return *this;
}

bool cEdFlow::operator==(const cEdFlow& o) const
{
    return IsEqualRecord(*this, o) && m_vCond == o.m_vCond && m_vKeyCond == o.m_vKeyCond &&
           m_vCommand == o.m_vCommand;
}

void cEdFlow::RegisterFields(int nVersion)
{
    ClearFields();
    if (nVersion >= 676) AddStr(&m_strMemo);
    AddByte(&m_cId);
    AddByte(&m_cGroup);
    AddByte(&m_bTestOnly);
    AddByte(&m_cCondRule);
    AddByte(&m_bLatch);
    AddByte(&m_cTiming);
    if (nVersion >= 762) AddByte(&m_bTargetByTiming);
    if (nVersion >= 767) AddByte(&m_cTimingTarget);
    AddByte(&m_cKeyEase);
    AddByte(&m_bRepeatHold);
}

void cEdFlow::Init()
{
    Clear();
    m_cKeyEase = kDefaultKeyEase;
}

int cEdFlow::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    if (!LoadVec(m_vCond, file) || !LoadVec(m_vKeyCond, file) || !LoadVec(m_vCommand, file))
        return 0;
    if (FileVersion < kCurrentDataVersion) {
        // Timings were inserted over the versions; each step sees the numbers the earlier
        // steps left.
        if (FileVersion <= 131 && m_cTiming >= 11) m_cTiming += 1;
        if (FileVersion < 163 && m_cTiming != 0) m_cGroup = 0;  // only "常時" flows kept a group
        if (FileVersion < 164 && m_cTiming >= 5) m_cTiming += 2;
        if (FileVersion < 762 && m_cTiming >= 18) m_cTiming += 3;
    }
    Validate();
    return 1;
}

int cEdFlow::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file) && SaveVec(m_vCond, file) && SaveVec(m_vKeyCond, file) &&
           SaveVec(m_vCommand, file);
}

void cEdFlow::Validate()
{
    for (size_t i = 0; i < m_vCond.size(); i++) m_vCond[i].Validate();
    for (size_t i = 0; i < m_vKeyCond.size(); i++) m_vKeyCond[i].Validate();
    for (size_t i = 0; i < m_vCommand.size(); i++) m_vCommand[i].Validate();
}

void cEdFlow::ValidatePaletteRefs(const cPaletteSizes& sizes)
{
    for (size_t i = 0; i < m_vCommand.size(); i++) m_vCommand[i].ValidatePaletteRefs(sizes);
}
