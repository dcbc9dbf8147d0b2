// The inheritance flags' file form and comparison.
#include "data/InheritFlags.h"

#include "base/FileIO.h"

int cInheritFlags::LoadRaw(FILE* file)
{
    uint32_t n = 0;
    if (!ReadCount(file, &n, 1)) return 0;
    m_nSize = Fit(n);
    if (!ReadBytes(file, m_aFlags, m_nSize)) return 0;
    // Flags past the ones kept are read and dropped.
    for (uint32_t left = n - m_nSize; left;) {
        uint8_t rest[256];
        const uint32_t part = left < sizeof(rest) ? left : (uint32_t)sizeof(rest);
        if (!ReadBytes(file, rest, part)) return 0;
        left -= part;
    }
    return 1;
}

int cInheritFlags::SaveRaw(FILE* file) const
{
    if (!WriteU32(file, m_nSize)) return 0;
    return !m_nSize || WriteBytes(file, m_aFlags, m_nSize);
}

bool operator==(const cInheritFlags& a, const cInheritFlags& b)
{
    return a.size() == b.size() && memcmp(a.data(), b.data(), a.size()) == 0;
}

bool operator==(const cInheritFlags& a, const cVec<uint8_t>& b)
{
    return a.size() == b.size() && (b.empty() || memcmp(a.data(), b.data(), a.size()) == 0);
}
