// cVec<T>: the program's vector, a std::vector with the checked access At, index-based
// editing that never fails on a bad index, and whole-vector load, save and compare.
#pragma once
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/CheckedAccess.h"
#include "base/FileIO.h"

class cStr;

// Every stored record takes at least its two counts (fields and strings).
const size_t kMinRecordBytes = 8;
// Elements reserved at once before a vector of records is read.
const size_t kMaxReserve = 1 << 20;

template <class T, eFailForm Form = FailDestroy>
class cVec : public std::vector<T> {
    typedef std::vector<T> Base;

public:
    cVec() {}
    explicit cVec(size_t n) : Base(n) {}
    cVec(size_t n, const T& value) : Base(n, value) {}
    cVec(std::initializer_list<T> items) : Base(items) {}
    cVec(const cVec& other) = default;
    cVec(cVec&& other) noexcept = default;
    cVec& operator=(cVec&& other) noexcept = default;

    int Size() const { return (int)Base::size(); }

    // The element at index; out of range logs, ends the program through the main window
    // and still yields an element: element 0, or a default element of its own when empty.
    T& At(int index)
    {
        if (index >= 0 && index < Size()) return (*this)[(size_t)index];
        return AtFailed(index);
    }
    const T& At(int index) const { return const_cast<cVec*>(this)->At(index); }

    // Inserts before index; an index at or past the end (or negative) appends.
    void Insert(int index, const T& value)
    {
        if ((unsigned)index < Base::size())
            Base::insert(Base::begin() + index, value);
        else
            Base::push_back(value);
    }
    int Erase(int index)
    {
        if ((unsigned)index >= Base::size()) return 0;
        Base::erase(Base::begin() + index);
        return 1;
    }
    int EraseN(int index, int count)
    {
        for (int i = 0; i < count; i++)
            if (!Erase(index)) return 0;
        return 1;
    }
    // Element i takes element i - 1 from the end down to index + 1; the size stays.
    void ShiftUp(int index)
    {
        if (index < 0) return;
        for (int i = Size() - 1; i > index; i--) (*this)[(size_t)i] = (*this)[(size_t)i - 1];
    }
    typename Base::iterator IterAt(int n) { return Base::begin() + n; }
    void Release()
    {
        if (Base::capacity()) Base().swap(*this);
    }
    void Reset(int n)
    {
        Release();
        if (n > 0) Base::resize((size_t)n);
    }
    // Elements are assigned over the ones there; a copy of an empty vector holds no memory.
    cVec& operator=(const cVec& other)
    {
        if (this == &other) return *this;
        if (other.empty()) {
            Release();
            return *this;
        }
        Base::resize(other.size());
        for (size_t i = 0; i < other.size(); i++) (*this)[i] = other[i];
        return *this;
    }

    bool IsEqual(const cVec& other) const
    {
        if (Base::size() != other.size()) return false;
        for (size_t i = 0; i < Base::size(); i++)
            if (!((*this)[i] == other[i])) return false;
        return true;
    }

    // Vector of records: uint32 count, then each record. Existing elements are read over.
    int Load(FILE* file)
    {
        uint32_t n = 0;
        if (!ReadCount(file, &n, kMinRecordBytes)) return 0;
        // Grown as elements arrive, so a damaged count costs no more than the file holds.
        if (n < Base::size()) Base::resize(n);
        Base::reserve(std::min<size_t>(n, kMaxReserve));
        for (uint32_t i = 0; i < n; i++) {
            if (i == Base::size()) Base::emplace_back();
            if (!(*this)[i].Load(file)) return 0;
        }
        return 1;
    }
    int Save(FILE* file)
    {
        if (!WriteU32(file, (uint32_t)Base::size())) return 0;
        for (size_t i = 0; i < Base::size(); i++)
            if (!(*this)[i].Save(file)) return 0;
        return 1;
    }
    // Vector of plain values: uint32 count, then sizeof(T) bytes each.
    int LoadRaw(FILE* file)
    {
        uint32_t n = 0;
        if (!ReadCount(file, &n, sizeof(T))) return 0;
        Base::resize(n);
        return n == 0 || ReadBytes(file, Base::data(), sizeof(T) * n);
    }
    int SaveRaw(FILE* file) const
    {
        if (!WriteU32(file, (uint32_t)Base::size())) return 0;
        return Base::empty() || WriteBytes(file, Base::data(), sizeof(T) * Base::size());
    }

    // String lists.
    int Contains(const T& text) const
    {
        for (size_t i = 0; i < Base::size(); i++)
            if ((*this)[i] == text) return 1;
        return 0;
    }
    int AddUnique(const T& text)
    {
        if (Contains(text)) return 0;
        Base::push_back(text);
        return 1;
    }
    void Append(const cVec& other)
    {
        cVec copy(other);  // other may be this vector
        Base::insert(Base::end(), copy.begin(), copy.end());
    }
    int Merge(const cVec& other)
    {
        cVec copy(other);
        int added = 0;
        for (int i = 0; i < copy.Size(); i++) added |= AddUnique(copy.At(i));
        return added;
    }

private:
    T& AtFailed(int index)
    {
        ReportBadIndex('V', index, Size(), (int)sizeof(T), Form);
        if (Base::empty()) return DefaultElement<T>();
        return (*this)[0];
    }
};

template <class T, eFailForm F>
bool operator==(const cVec<T, F>& a, const cVec<T, F>& b)
{
    return a.IsEqual(b);
}
template <class T, eFailForm F>
bool operator!=(const cVec<T, F>& a, const cVec<T, F>& b)
{
    return !a.IsEqual(b);
}
