// cList<T>: the program's linked list with the checked access At.
#pragma once
#include <list>

#include "base/CheckedAccess.h"

template <class T>
class cList : public std::list<T> {
    typedef std::list<T> Base;

public:
    cList() {}
    cList(const cList& other) = default;

    int Size() const { return (int)Base::size(); }

    // Walks from the first element; out of range logs, ends the program through the main
    // window and yields the default element of T.
    T& At(int index)
    {
        if (index >= 0 && index < Size()) {
            typename Base::iterator it = Base::begin();
            for (int i = 0; i < index; i++) ++it;
            return *it;
        }
        ReportBadIndex('L', index, Size(), (int)sizeof(T), FailDestroy);
        return DefaultElement<T>();
    }

    cList& operator=(const cList& other)
    {
        if (this == &other) return *this;
        Base::resize(other.size());
        typename Base::const_iterator src = other.begin();
        for (typename Base::iterator dst = Base::begin(); dst != Base::end(); ++dst, ++src)
            *dst = *src;
        return *this;
    }
};
