// cPtr<T>: an optional sub-record owned by value semantics through a shared pointer.
// Stored as an int32 flag (0 absent, 1 present) followed by the record.
#pragma once
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <cstdio>

#include "base/FileIO.h"

template <class T>
class cPtr {
public:
    T* Get() const { return m_Ptr.get(); }
    void Reset() { m_Ptr.reset(); }

    int Load(FILE* file)
    {
        int32_t flag = 0;
        m_Ptr.reset();
        if (!ReadI32(file, &flag)) return 0;
        if (!flag) return 1;
        m_Ptr.reset(new T());
        return m_Ptr->Load(file);
    }
    int Save(FILE* file) const
    {
        if (!m_Ptr) return WriteI32(file, 0);
        return WriteI32(file, 1) && m_Ptr->Save(file);
    }

    boost::shared_ptr<T> m_Ptr;
};

// Puts a new default record behind the pointer.
template <class T>
int CreateShared(cPtr<T>& ptr)
{
    ptr.m_Ptr.reset(new T());
    return 1;
}

// Deep copy: the target never shares the source's record.
template <class T>
cPtr<T>& CopyShared(cPtr<T>& target, const cPtr<T>& source)
{
    if (!source.Get()) {
        target.Reset();
        return target;
    }
    CreateShared(target);
    *target.Get() = *source.Get();
    return target;
}

template <class T>
bool operator==(const cPtr<T>& a, const cPtr<T>& b)
{
    if (!a.Get() || !b.Get()) return !a.Get() && !b.Get();
    return *a.Get() == *b.Get();
}
template <class T>
bool operator!=(const cPtr<T>& a, const cPtr<T>& b)
{
    return !(a == b);
}
