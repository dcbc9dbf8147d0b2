// Database records of chara effects and screen effects: a kind (1-based, 0 only for the
// database's entry 0) and five parameters whose meaning the kind tables give.
#pragma once
#include <cstdint>

#include "base/Record.h"
#include "data/EffectKindTables.h"

// The members, registration and file form the two effect families share.
class cEdKindEffect : public cRecord {
public:
    cEdKindEffect() { RegisterFields(kCurrentDataVersion); Init(); }
    cEdKindEffect(const cEdKindEffect& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cEdKindEffect& operator=(const cEdKindEffect& o);
    void RegisterFields(int nVersion) override;
    void Init();

    cStr m_strName;
    int32_t m_nKind;
    int32_t m_nParam[kEffectParamCount];

protected:
    // A kind outside 0..kindCount becomes kind 1 with its default parameters, so a damaged
    // kind never reaches a table lookup.
    void ValidateKind(int kindCount, const cParamDesc& (*param)(int kind, int p));
    // Parameter p of the given kind takes its default.
    void SetDefaultParam(int kind, int p, const cParamDesc& (*param)(int kind, int p));
};

class cEdCharaEffect : public cEdKindEffect {
public:
    bool operator==(const cEdCharaEffect& o) const { return IsEqualRecord(*this, o) == 1; }
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    void Validate();
};

class cEdScrEffect : public cEdKindEffect {
public:
    bool operator==(const cEdScrEffect& o) const { return IsEqualRecord(*this, o) == 1; }
    int Load(FILE* file) override;
    int Save(FILE* file) override;
    void Validate();
};
