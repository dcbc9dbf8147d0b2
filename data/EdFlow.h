// cEdFlow: one flow of a chara: its timing, basic conditions, key conditions and the
// commands it runs, with an ID and a group by which commands address flows.
#pragma once
#include <cstdint>

#include "base/Record.h"
#include "data/EdCommand.h"
#include "data/EdCond.h"
#include "data/EdKeyCond.h"
#include "data/PaletteSizes.h"

class cEdFlow : public cRecord {
public:
    cEdFlow();
    cEdFlow(const cEdFlow& o);
    cEdFlow& operator=(const cEdFlow& o);
    bool operator==(const cEdFlow& o) const;
    bool operator!=(const cEdFlow& o) const { return !(*this == o); }
    void RegisterFields(int nVersion) override;
    // Clears the fields; the conditions, key conditions and commands stay.
    void Init();
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    void Validate();
    void ValidatePaletteRefs(const cPaletteSizes& sizes);

    cStr m_strMemo;
    int8_t m_cId;              // FlowIdTable
    int8_t m_cGroup;           // FlowGroupTable
    int8_t m_bTestOnly;
    int8_t m_cCondRule;        // CondRuleTable
    int8_t m_bLatch;           // once the conditions hold, they hold from then on
    int8_t m_cTiming;          // FlowTimingTable
    int8_t m_bTargetByTiming;  // the chara of the timing becomes a target
    int8_t m_cTimingTarget;    // TargetNoTable
    int8_t m_cKeyEase;         // input tolerance of several key conditions, 0..15
    int8_t m_bRepeatHold;
    cVec<cEdCond> m_vCond;
    cVec<cEdKeyCond> m_vKeyCond;
    cVec<cEdCommand> m_vCommand;
};
