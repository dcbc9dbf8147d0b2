// cInheritFlags: the inheritance flags of a block, chara or item, one byte per property group
// (1: the group is taken from the source entry). Every entry has them, placed or in a
// palette, so they live inside the record: a heap block of their own for each of the cells
// of a stage would cost more than the flags. Used like cVec<uint8_t>; it holds at most
// kMaxFlags flags, more than any record has groups, and drops a file's flags past them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/Vec.h"

class cInheritFlags {
public:
    static const int kMaxFlags = 47;
    typedef uint8_t value_type;
    typedef uint8_t* iterator;
    typedef const uint8_t* const_iterator;
    typedef size_t size_type;

    cInheritFlags() {}
    cInheritFlags& operator=(const cVec<uint8_t>& flags)
    {
        m_nSize = Fit(flags.size());
        if (m_nSize) memcpy(m_aFlags, flags.data(), m_nSize);
        return *this;
    }

    size_t size() const { return m_nSize; }
    int Size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    uint8_t& operator[](size_t i) { return m_aFlags[i]; }
    const uint8_t& operator[](size_t i) const { return m_aFlags[i]; }
    uint8_t* data() { return m_aFlags; }
    const uint8_t* data() const { return m_aFlags; }
    iterator begin() { return m_aFlags; }
    iterator end() { return m_aFlags + m_nSize; }
    const_iterator begin() const { return m_aFlags; }
    const_iterator end() const { return m_aFlags + m_nSize; }

    void assign(size_t n, uint8_t value)
    {
        m_nSize = Fit(n);
        memset(m_aFlags, value, m_nSize);
    }
    void resize(size_t n, uint8_t value = 0)
    {
        n = Fit(n);
        if (n > m_nSize) memset(m_aFlags + m_nSize, value, n - m_nSize);
        m_nSize = (uint8_t)n;
    }
    // n flags of 0.
    void Reset(int n) { assign(n > 0 ? (size_t)n : 0, 0); }
    void Release() { m_nSize = 0; }
    // Flag i takes flag i - 1 from the end down to index + 1; the size stays.
    void ShiftUp(int index)
    {
        if (index < 0) return;
        for (int i = Size() - 1; i > index; i--) m_aFlags[i] = m_aFlags[i - 1];
    }

    // Stored as cVec<uint8_t> stores them, a uint32 count and then one byte each, by the
    // entries' tails below. Reads the bytes of n flags whose count was read and bounded.
    int LoadBytes(FILE* file, uint32_t n);

private:
    static uint8_t Fit(size_t n) { return (uint8_t)(n < (size_t)kMaxFlags ? n : (size_t)kMaxFlags); }

    uint8_t m_nSize = 0;
    uint8_t m_aFlags[kMaxFlags] = {};
};

bool operator==(const cInheritFlags& a, const cInheritFlags& b);
bool operator==(const cInheritFlags& a, const cVec<uint8_t>& b);
inline bool operator==(const cVec<uint8_t>& a, const cInheritFlags& b) { return b == a; }
inline bool operator!=(const cInheritFlags& a, const cInheritFlags& b) { return !(a == b); }
inline bool operator!=(const cInheritFlags& a, const cVec<uint8_t>& b) { return !(a == b); }
inline bool operator!=(const cVec<uint8_t>& a, const cInheritFlags& b) { return !(b == a); }

// What a block, chara or item stores between its record and its lists: the cell position, a
// chara's held item (null for the others) and the flags, in one read or write. The save also
// writes the count 0 of each of the entry's emptyLists lists that follow, when the caller has
// found them all empty and writes nothing of them itself.
int SaveEntryTail(FILE* file, int16_t cellX, int16_t cellY, const int32_t* heldItem, const cInheritFlags& flags,
                  int emptyLists);
int LoadEntryTail(FILE* file, int16_t& cellX, int16_t& cellY, int32_t* heldItem, cInheritFlags& flags);
