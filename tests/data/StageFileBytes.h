// Stage files built part by part for the stage file tests: the header fields of every data
// version, the removal rules, palettes, sparse layers, background layers, variable names
// and the end mark, each part replaceable so a test can damage exactly one of them.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "data/EdStage.h"
#include "tests/data/StageTestFiles.h"

namespace stagefile {
// Splits the double's eight bytes into two 32-bit words and writes them in memory order, so on
// Windows the low word comes first. The copy through memcpy keeps the exact bits: no rounding, and
// no access through a pointer of the wrong type.
inline cBytes& Double(cBytes& b, double v)
{
    int32_t w[2];
    memcpy(w, &v, sizeof(v));
    return b.I32(w[0]).I32(w[1]);
}

// The header fields in file order with the first version that stores each.
struct cHeaderField {
    // A field is in the file when version >= from, so 0 means it is in all of them.
    int from;
    bool isDouble;
};
// The position is the field's identity: ResetHeader, the h indexes and the tests' member table use
// the same order, so an entry moved here must move there too. Entry 24, {166, 0}, is hBgmLoop:
// absent at version 165, stored at 166.
const cHeaderField kHeader[98] = {
    {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},
    {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},
    {0, 1},   {0, 0},   {0, 0},   {0, 0},   {166, 0}, {199, 0}, {0, 0},   {0, 0},   {0, 0},   {183, 0},
    {184, 0}, {0, 0},   {225, 0}, {0, 0},   {0, 0},   {200, 0}, {200, 0}, {200, 0}, {200, 0}, {0, 0},
    {0, 0},   {155, 0}, {155, 0}, {0, 0},   {0, 0},   {0, 0},   {0, 0},   {200, 0}, {200, 0}, {155, 0},
    {155, 0}, {200, 0}, {0, 0},   {0, 0},   {0, 0},   {200, 0}, {0, 0},   {0, 0},   {0, 0},   {200, 0},
    {200, 0}, {200, 0}, {200, 0}, {0, 0},   {0, 0},   {155, 0}, {155, 0}, {0, 0},   {0, 0},   {200, 0},
    {200, 0}, {155, 0}, {155, 0}, {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},
    {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 1},   {0, 1},   {0, 1},
    {0, 1},   {0, 1},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},
};
// Indexes into the header (field number - 1).
enum {
    hWidth = 0, hPitch = 1, hShift = 2, hHeight = 3, hScrollMaxX = 9, hGravity = 20, hHitLevel = 21,
    hBgm = 23, hBgmLoop = 24, hBgmKeep = 25, hStatusWindow = 29, hSkipClearKey = 30, hShowReady = 32,
    hPlayerWalkVsBlockW = 35, hPlayerWalkVsCharaW = 39, hPlayerWalkVsCharaH = 40, hPlayerFlyVsCharaW = 41,
    hPlayerFlyVsCharaH = 42, hPlayerWalkVsCharaPos = 49, hEnemyWalkVsBlockH = 60, hEnemyWalkVsCharaW = 63,
    hEnemyWalkVsCharaH = 64, hEnemyFlyVsCharaW = 65, hUndoCount = 83, hPixelWidth = 84, hPixelHeight = 85,
    hLevel = 86, hEnemyImmune = 97
};

// The header of a reset stage after validation.
inline std::vector<double> ResetHeader()
{
    // Some values follow from others: 640 and 480 are 20 and 15 cells of 32 pixels, 100.0 is the
    // level 10 squared, and 0.4 / 100.0 is the gravity over that. A test that changes the size and
    // compares saved bytes must set the pixel size as well.
    return {20, 32, 5, 15, 0, 0, 0, 0, 0, 0, 0, 0, 60, 0, 200, 20, 0, 0, 0, 0,
            0.4, 10, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 16, 24, 16, 16, 16,
            24, 16, 16, 12, 8, 16, 16, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16,
            24, 16, 16, 12, 24, 12, 16, 30, 30, 1, 0, 1, 0, 28, 28, 16, 16, 16, 16, 16,
            16, 16, 16, 1, 640, 480, 10, 10.0, 100.0, 60.0, 0.4 / 100.0, 6.0, 80, 1, 30, 0, 30, 0};
}

// Needs all 98 values whatever the version; those the version lacks are skipped, not written as
// zero.
inline cBytes Header(int version, const std::vector<double>& values, const char* name = "")
{
    cBytes b;
    int count = 0;
    // Each comparison adds 0 or 1. Version 150 lacks 27 of the fields and gets 71; version 772
    // gets 98. The name written at the end is not counted.
    for (const cHeaderField& f : kHeader) count += version >= f.from;
    b.I32(count);
    for (size_t i = 0; i < 98; i++) {
        if (version < kHeader[i].from) continue;
        if (kHeader[i].isDouble)
            Double(b, values[i]);
        else
            b.I32((int32_t)values[i]);
    }
    return b.I32(1).Str(name);
}

// Takes eight values at every version, and fewer would read past the vector. Before 125 values 1
// to 3 are dropped, leaving 1 + 4 = 5 counted fields; the closing 0 is outside the count.
inline cBytes IntSet(int version, std::initializer_list<int> values)
{
    std::vector<int> v(values);
    cBytes b;
    b.I32(version >= 125 ? 8 : 5).I32(v[0]);
    if (version >= 125) b.I32s({v[1], v[2], v[3]});
    return b.I32s({v[4], v[5], v[6], v[7]}).I32(0);
}

inline cBytes ResetIntSets(int version)
{
    return cBytes()
        .Append(IntSet(version, {0, 0, 0, 0, 0, 0, 0, 0}))
        .Append(IntSet(version, {0, 0, 0, 0, 0, 0, 0, 0}))
        .Append(IntSet(version, {0, 0, 0, 0, 0, 0, 0, 0}))
        .Append(IntSet(version, {1, 1, 1, 1, 0, 0, 0, 0}))
        .Append(IntSet(version, {1, 1, 1, 1, 10, 10, 10, 10}));
}

// A background layer in the layout of its version.
inline cBytes Back(int version, int useColor, int color, double scrollX, const char* image)
{
    cBytes b;
    // A double counts as one field: 1 + 3 + 2 + 2 + 2 = 10 from version 62, 9 without the leading
    // flag at 61, and 3 + 2 = 5 before that, where scrollX is not written at all.
    const int fields = version >= 62 ? 10 : version == 61 ? 9 : 5;
    b.I32(fields);
    if (version >= 62) b.I32(1);
    b.I32s({useColor, color, 0});
    if (version >= 61) {
        Double(b, scrollX);
        Double(b, 0.1);
        b.I32s({0, 0});
    } else {
        b.I32s({7, 7});
    }
    if (version >= 62) {
        Double(b, 0.0);
        Double(b, 0.0);
    } else if (version == 61) {
        b.I32s({7, 7});
    }
    return b.I32(1).Str(image);
}

inline cBytes VarNames(int count, const char* first = "")
{
    cBytes b;
    b.I32(count);
    for (int i = 0; i < count; i++) b.I32(0).I32(1).Str(i == 0 ? first : "");
    return b;
}

// The bytes an entry's own Save writes.
template <class T>
Bytes EntryBytes(T entry)
{
    // Opened with plain fopen, so no version header precedes the entry. Each call overwrites the
    // same file in the current folder.
    FILE* file = fopen("entry.bin", "wb");
    EXPECT_NE(nullptr, file);
    if (!file) return Bytes();
    EXPECT_EQ(1, entry.Save(file));
    fclose(file);
    return ReadAll("entry.bin");
}

template <class T>
cBytes ListBytes(const cVec<T>& list)
{
    // An empty list gives just the count 0.
    cBytes b;
    b.I32(list.Size());
    for (const T& e : list)
        for (unsigned char c : EntryBytes(e)) b.I8(c);
    return b;
}

inline cBytes Raw(const Bytes& bytes)
{
    cBytes b;
    for (unsigned char c : bytes) b.I8(c);
    return b;
}

// A stage file as parts; Build joins them.
struct cParts {
    // Changing this alters the leading number and the header only. The rules and backs below are
    // already bytes in the current layout, so a test of an older version replaces them, and clears
    // endMark below 173.
    int version = kCurrentDataVersion;
    std::vector<double> header = ResetHeader();
    std::string name;
    cBytes rank = cBytes().I32(5).I32s({1, 1, 1, 1, 1});
    cBytes rules = ResetIntSets(kCurrentDataVersion);
    // Three empty lists: blocks, charas and items, the same order as the layers.
    cBytes palettes = cBytes().I32(0).I32(0).I32(0);
    cBytes layers[3] = {cBytes().I32(0), cBytes().I32(0), cBytes().I32(0)};
    cBytes backs = cBytes().I32(1).Append(Back(kCurrentDataVersion, 1, 16, 0.1, ""));
    cBytes names = VarNames(3);
    bool endMark = true;
    int32_t mark = cEdStage::kEndMark;

    // The header is encoded here, so changes to its values up to this call reach the file.
    cBytes Build() const
    {
        cBytes b;
        b.I32(version).Append(Header(version, header, name.c_str())).Append(rank).Append(rules).Append(palettes);
        for (const cBytes& layer : layers) b.Append(layer);
        b.Append(backs).Append(names);
        if (endMark) b.I32(mark);
        return b;
    }
};
}  // namespace stagefile
