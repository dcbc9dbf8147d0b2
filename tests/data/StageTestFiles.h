// Whole record files for the stage, world map and system settings tests: a record written
// to bytes and read back from bytes through real files in the test's temporary folder.
#pragma once
#include <gtest/gtest.h>

#include "base/RecordFile.h"
#include "tests/data/ByteBuilder.h"
#include "tests/support/TempFolder.h"

namespace recfile {
// The whole file record.SaveFile writes (version header included).
template <class T>
Bytes SaveWhole(T& record)
{
    EXPECT_EQ(1, record.SaveFile("whole.bin"));
    return ReadAll("whole.bin");
}

// record.LoadFile of a file holding bytes.
template <class T>
int LoadWhole(T& record, const Bytes& bytes)
{
    EXPECT_TRUE(WriteAll("whole.bin", bytes));
    int ok = record.LoadFile("whole.bin");
    FileVersion = kCurrentDataVersion;
    return ok;
}

// The bytes as text of two-digit hex pairs from offset on, for readable mismatches.
inline std::string Hex(const Bytes& bytes, size_t from = 0, size_t count = 64)
{
    std::string text;
    char pair[4];
    for (size_t i = from; i < bytes.size() && i < from + count; i++) {
        snprintf(pair, sizeof(pair), "%02X ", bytes[i]);
        text += pair;
    }
    return text;
}

// The first offset where two byte strings differ, or -1.
inline long long FirstDifference(const Bytes& a, const Bytes& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++)
        if (a[i] != b[i]) return (long long)i;
    return a.size() == b.size() ? -1 : (long long)n;
}
}  // namespace recfile

#define EXPECT_SAME_BYTES(expected, actual)                                                   \
    do {                                                                                      \
        const Bytes e_ = (expected);                                                          \
        const Bytes a_ = (actual);                                                            \
        long long at_ = recfile::FirstDifference(e_, a_);                                     \
        EXPECT_EQ(-1, at_) << "sizes " << e_.size() << " / " << a_.size() << "\nexpected "    \
                           << recfile::Hex(e_, at_ < 0 ? 0 : (size_t)at_) << "\nactual   " \
                           << recfile::Hex(a_, at_ < 0 ? 0 : (size_t)at_);                    \
    } while (0)
