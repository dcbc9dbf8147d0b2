// Stored commands of any data version, written byte by byte as the file format defines them.
#pragma once
#include <vector>

#include "tests/data/ByteBuilder.h"

struct cCmdFile {
    int nSet = 0;
    int nKind = 0;
    std::vector<int32_t> vParam;
    int nTime = 1;
    int nSound = 0;
    int nAnime = 0;
    const char* lpText = "";
    Bytes move;      // the stored part after its flag 1; empty: absent (flag 0)
    Bytes shot;
    Bytes condList;  // written from 764 on
    std::vector<Bytes> flows;
};

inline cBytes& AppendRaw(cBytes& b, const Bytes& raw)
{
    for (unsigned char c : raw) b.I8(c);
    return b;
}

// One part pointer: int32 0, or int32 1 and the part's record.
inline cBytes& AppendPart(cBytes& b, const Bytes& part)
{
    if (part.empty()) return b.I32(0);
    return AppendRaw(b.I32(1), part);
}

inline cBytes CommandBytes(int version, const cCmdFile& c)
{
    cBytes b;
    b.I32(8).I8(c.nSet).I8(c.nKind).I16(c.nTime).I16(0).I8(0).I16(c.nSound).I8(1).I16(c.nAnime);
    b.I32(1).Str(c.lpText);
    AppendPart(b, c.move);
    AppendPart(b, c.shot);
    if (version >= 764) AppendPart(b, c.condList);
    b.I32((int32_t)c.flows.size());
    for (const Bytes& flow : c.flows) AppendRaw(b, flow);
    b.I32((int32_t)c.vParam.size());
    for (int32_t p : c.vParam) b.I32(p);
    return b;
}
