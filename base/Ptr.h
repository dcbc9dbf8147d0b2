// cPtr<T>: an optional sub-record owned by value semantics through a shared pointer.
// Stored as an int32 flag (0 absent, 1 present) followed by the record.
#pragma once
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <cstdio>

#include "base/FileIO.h"

// Copies are deep: a copy never shares the record with its source.
template <class T>
class cPtr {
public:
    cPtr() = default;
    cPtr(const cPtr& source) { CopyFrom(source); }
    cPtr& operator=(const cPtr& source)
    {
        CopyFrom(source);
        return *this;
    }
    // A move hands the record over; the source is left empty, so nothing is shared.
    cPtr(cPtr&&) noexcept = default;
    cPtr& operator=(cPtr&&) noexcept = default;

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

    // A new record assigned the source's; the old one goes only after, so a source that
    // is this pointer, or that shares its record, is read whole.
    void CopyFrom(const cPtr& source)
    {
        if (&source == this) return;
        if (!source.m_Ptr) {
            m_Ptr.reset();
            return;
        }
        boost::shared_ptr<T> copy(new T());
        *copy = *source.m_Ptr;
        m_Ptr = copy;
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

// Deep copy: the target never shares the source's record; a copy onto itself keeps it.
template <class T>
cPtr<T>& CopyShared(cPtr<T>& target, const cPtr<T>& source)
{
    target.CopyFrom(source);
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
