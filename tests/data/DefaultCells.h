// A field of each placed entry whose default is not zero: a cell that shows it reads as a
// built default record, not as zeroed memory, which == of two empty cells cannot tell apart.
#pragma once
#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"

inline int DefaultMark(const cEdBlock& b)
{
    return b.m_cBlockType;  // 1
}
inline int DefaultMark(const cEdChara& c)
{
    return c.m_nHP;  // 10
}
inline int DefaultMark(const cEdItem& i)
{
    return i.m_cGiant;  // 1
}

// An empty cell with the default record's fields.
template <class T>
bool ReadsAsDefault(const T& cell)
{
    static const T blank;
    return cell == blank && DefaultMark(cell) == DefaultMark(blank) && DefaultMark(blank) != 0;
}
