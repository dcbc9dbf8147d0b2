// What a placed entry holds on the heap, for the undo history's count of its memory (its
// inheritance flags live in the record itself).
#include "data/StageLayer.h"

#include "data/EdBlock.h"
#include "data/EdChara.h"
#include "data/EdItem.h"

namespace {
// A heap block: the bytes asked for, the heap's own header, rounded to its granularity.
size_t Block(size_t bytes)
{
    return bytes ? (bytes + 16 + 15) & ~(size_t)15 : 0;
}

size_t Heap(const cStr& s)
{
    // Short texts live inside the string itself.
    return s.capacity() > 15 ? Block(s.capacity() + 1) : 0;
}

template <class T, eFailForm F>
size_t Raw(const cVec<T, F>& v)
{
    return Block(v.capacity() * sizeof(T));
}

size_t Heap(const cEdCond&) { return 0; }
size_t Heap(const cEdMove&) { return 0; }
size_t Heap(const cEdShot&) { return 0; }
size_t Heap(const cEdKeyCond& k) { return Raw(k.m_vKeyState); }
size_t Heap(const cCondList& c);
size_t Heap(const cEdFlow& f);
size_t Heap(const cEdCommand& c);

template <class T, eFailForm F>
size_t Heap(const cVec<T, F>& v)
{
    size_t n = Raw(v);
    for (size_t i = 0; i < v.size(); i++) n += Heap(v[i]);
    return n;
}

size_t Heap(const cCondList& c) { return Heap(c.m_vCond); }

// An optional part: the record and the shared pointer's count block.
template <class T>
size_t Part(const cPtr<T>& p)
{
    return p.Get() ? Block(sizeof(T)) + Block(32) + Heap(*p.Get()) : 0;
}
size_t Heap(const cEdFlow& f)
{
    return Heap(f.m_strMemo) + Heap(f.m_vCond) + Heap(f.m_vKeyCond) + Heap(f.m_vCommand);
}

size_t Heap(const cEdCommand& c)
{
    return Heap(c.m_strText) + Raw(c.m_vParam) + Part(c.m_pMove) + Part(c.m_pShot) + Part(c.m_pCondList) +
           Heap(c.m_vFlow);
}
}  // namespace

size_t EntryHeapBytes(const cEdBlock& e)
{
    return Heap(e.m_strName) + Heap(e.m_vCond);
}

size_t EntryHeapBytes(const cEdChara& e)
{
    return Heap(e.m_strName) + Heap(e.m_vCond) + Heap(e.m_vFlow);
}

size_t EntryHeapBytes(const cEdItem& e)
{
    return Heap(e.m_strName) + Heap(e.m_vCond) + Heap(e.m_vEffect);
}
