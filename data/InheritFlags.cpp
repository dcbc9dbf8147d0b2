// The inheritance flags' file form and comparison.
#include "data/InheritFlags.h"

#include <cstring>

#include "base/FileIO.h"

int cInheritFlags::LoadBytes(FILE* file, uint32_t n)
{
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

bool operator==(const cInheritFlags& a, const cInheritFlags& b)
{
    return a.size() == b.size() && memcmp(a.data(), b.data(), a.size()) == 0;
}

bool operator==(const cInheritFlags& a, const cVec<uint8_t>& b)
{
    return a.size() == b.size() && (b.empty() || memcmp(a.data(), b.data(), a.size()) == 0);
}

namespace {
// The most an entry's tail takes: the position, a held item, the flags and two list counts.
const size_t kMaxTailBytes = 2 * sizeof(int16_t) + sizeof(int32_t) + sizeof(uint32_t) + cInheritFlags::kMaxFlags +
                             2 * sizeof(uint32_t);

template <class T>
char* Put(char* at, T value)
{
    memcpy(at, &value, sizeof(value));
    return at + sizeof(value);
}
}  // namespace

int SaveEntryTail(FILE* file, int16_t cellX, int16_t cellY, const int32_t* heldItem, const cInheritFlags& flags,
                  int emptyLists)
{
    const int lists = emptyLists < 0 ? 0 : emptyLists > 2 ? 2 : emptyLists;
    const size_t size = 2 * sizeof(int16_t) + (heldItem ? sizeof(int32_t) : 0) + sizeof(uint32_t) + flags.size() +
                        (size_t)lists * sizeof(uint32_t);
    // Built in place in the file's buffer where it has the room, else here and then written.
    char local[kMaxTailBytes];
    char* out = WriteInPlace(file, size);
    char* at = Put(Put(out ? out : local, cellX), cellY);
    if (heldItem) at = Put(at, *heldItem);
    at = Put(at, (uint32_t)flags.size());
    CopyBytes(at, flags.data(), flags.size());
    at += flags.size();
    for (int i = 0; i < lists; i++) at = Put(at, (uint32_t)0);
    return out || WriteBytes(file, local, size);
}

int LoadEntryTail(FILE* file, int16_t& cellX, int16_t& cellY, int32_t* heldItem, cInheritFlags& flags)
{
    // Read in place in the file's buffer where it holds them, else through a copy here.
    char local[2 * sizeof(int16_t) + sizeof(int32_t) + sizeof(uint32_t)];
    const size_t size = sizeof(local) - (heldItem ? 0 : sizeof(int32_t));
    const char* at = ReadInPlace(file, size);
    if (!at) {
        if (!ReadBytes(file, local, size)) return 0;
        at = local;
    }
    memcpy(&cellX, at, sizeof(cellX));
    memcpy(&cellY, at + sizeof(cellX), sizeof(cellY));
    at += sizeof(cellX) + sizeof(cellY);
    if (heldItem) {
        memcpy(heldItem, at, sizeof(*heldItem));
        at += sizeof(*heldItem);
    }
    uint32_t n = 0;
    memcpy(&n, at, sizeof(n));
    // A flag takes a byte: more flags than bytes left cannot be right.
    if ((long long)n > BytesLeft(file)) return 0;
    return flags.LoadBytes(file, n);
}
