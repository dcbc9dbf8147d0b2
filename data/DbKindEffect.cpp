// Chara effects and screen effects, with the parameter fix-up of version 511.
#include "data/DbKindEffect.h"

// Stores chara and screen effects through one shared base that registers a name, a kind and a
// fixed array of parameters. Each family adds its own kind count and parameter table, the latter
// handed to the base as a function pointer. Loading reads the record, corrects the kind and then
// fills in the parameters that older files lacked. Saving corrects the kind before writing.
cEdKindEffect& cEdKindEffect::operator=(const cEdKindEffect& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdKindEffect::RegisterFields(int)
{
    ClearFields();
    AddStr(&m_strName);
    AddInt(&m_nKind);
    AddInt(m_nParam, kEffectParamCount);
}

void cEdKindEffect::Init()
{
    Clear();
    m_nKind = 1;
}

void cEdKindEffect::ValidateKind(int kindCount, const cParamDesc& (*param)(int, int))
{
    if (m_nKind >= 0 && m_nKind <= kindCount) return;
    m_nKind = 1;
    for (int p = 0; p < kEffectParamCount; p++) SetDefaultParam(m_nKind, p, param);
}

void cEdKindEffect::SetDefaultParam(int kind, int p, const cParamDesc& (*param)(int, int))
{
    if (p >= 0 && p < kEffectParamCount) m_nParam[p] = param(kind, p).m_sDefault;
}

// ---- cEdCharaEffect

int cEdCharaEffect::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    // The kind is corrected before the version step, which looks up defaults by kind. A kind out
    // of range in the file is 1 by then, with its defaults set, so neither test below matches it.
    Validate();
    // Versions up to 510 lacked the roughness of the waves and of the circle.
    if (FileVersion < 511) {
        if (m_nKind == 4 || m_nKind == 5) SetDefaultParam(m_nKind, 4, CharaEffectParam);
        if (m_nKind == 10) SetDefaultParam(m_nKind, 3, CharaEffectParam);
    }
    return 1;
}

int cEdCharaEffect::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file);
}

void cEdCharaEffect::Validate()
{
    ValidateKind(kCharaEffectKindCount, CharaEffectParam);
}

// ---- cEdScrEffect

int cEdScrEffect::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    Validate();
    if (FileVersion < 511) {
        if (m_nKind == 6 || m_nKind == 7) SetDefaultParam(m_nKind, 4, ScrEffectParam);
        if (m_nKind == 10) SetDefaultParam(m_nKind, 3, ScrEffectParam);
    }
    return 1;
}

int cEdScrEffect::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file);
}

void cEdScrEffect::Validate()
{
    ValidateKind(kScrEffectKindCount, ScrEffectParam);
}
