// Describes the stored fields of a record in file order, as the data format defines them,
// so tests can write a record of any data version byte by byte and check every field read.
#pragma once
#include <cstring>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/data/ByteBuilder.h"

template <class T>
struct cStoredField {
    const char* lpName;
    int nWidth;  // 1, 2, 4 or 8 (a double)
    int nCount;  // elements of one entry
    int nFrom;   // first data version that stores it (0: all)
    std::function<double(const T&, int)> Get;
};

#define FIELD(T, name, width, from) \
    cStoredField<T>{#name, width, 1, from, [](const T& r, int) { return (double)r.name; }}
#define FIELDS(T, name, width, count, from) \
    cStoredField<T>{#name, width, count, from, [](const T& r, int k) { return (double)r.name[k]; }}

// The value the tests store in element k of field i: distinct, small enough for a byte.
inline int LayoutValue(int i, int k) { return 1 + i + 3 * k; }

// Checks every field of a record read from `version`: the stored value when the version
// stores the field, the value of a new record when it does not, and `migrated` where a
// migration step sets the field.
template <class T>
void ExpectLayout(const T& record, const std::vector<cStoredField<T>>& layout, int version,
                  const std::map<std::string, double>& migrated = {})
{
    T fresh;
    for (size_t i = 0; i < layout.size(); i++) {
        const cStoredField<T>& f = layout[i];
        for (int k = 0; k < f.nCount; k++) {
            auto m = migrated.find(f.lpName);
            double expected = m != migrated.end()    ? m->second
                              : version >= f.nFrom ? LayoutValue((int)i, k)
                                                   : f.Get(fresh, k);
            EXPECT_EQ(expected, f.Get(record, k)) << f.lpName << "[" << k << "] at " << version;
        }
    }
}

// The stored value of a field in a block written by LayoutBlock.
template <class T>
int LayoutValueOf(const std::vector<cStoredField<T>>& layout, const char* name)
{
    for (size_t i = 0; i < layout.size(); i++)
        if (std::string(layout[i].lpName) == name) return LayoutValue((int)i, 0);
    return -1;
}

// The record block of `version`: the field count, the stored fields and no strings.
template <class T>
cBytes LayoutBlock(const std::vector<cStoredField<T>>& layout, int version,
                   const std::map<std::string, int>& overrides = {})
{
    cBytes fields;
    int entries = 0;
    for (size_t i = 0; i < layout.size(); i++) {
        const cStoredField<T>& f = layout[i];
        if (version < f.nFrom) continue;
        entries++;
        for (int k = 0; k < f.nCount; k++) {
            auto o = overrides.find(f.lpName);
            int v = o != overrides.end() ? o->second : LayoutValue((int)i, k);
            if (f.nWidth == 1) fields.I8(v);
            if (f.nWidth == 2) fields.I16(v);
            if (f.nWidth == 4) fields.I32(v);
            if (f.nWidth == 8) {
                double d = v;
                int32_t halves[2];
                memcpy(halves, &d, 8);
                fields.I32(halves[0]).I32(halves[1]);
            }
        }
    }
    cBytes block;
    block.I32(entries).Append(fields).I32(0);
    return block;
}
