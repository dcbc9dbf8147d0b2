// cParamDesc: label, range and default of one effect, shot or summon parameter.
#pragma once
#include <cstdint>

#include "base/Str.h"

class cParamDesc {
public:
    cParamDesc() : m_sMin(0), m_sMax(0), m_sDefault(0) {}
    cParamDesc(const char* label, int16_t min, int16_t max, int16_t def)
        : m_strLabel(label), m_sMin(min), m_sMax(max), m_sDefault(def) {}

    // An empty label: the kind does not use the parameter.
    bool IsUsed() const { return !m_strLabel.empty(); }

    cStr m_strLabel;
    int16_t m_sMin;
    int16_t m_sMax;
    int16_t m_sDefault;
};
