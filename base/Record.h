// cRecord: the base of every data record. A record registers its stored fields for a data
// version; load, save, clear, copy and compare work from that registration. The registration
// of a record class and version is made once, into a layout shared by every record of the
// class: a RegisterFields override registers members of its own record (or the throw-away
// variables) and depends on nothing but the version.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>

#include "base/Str.h"
#include "base/Vec.h"

class cRecord;
class cRecordLayout;

// Greater than 0 while some thread builds a record layout; until then registering costs a
// record one test per field.
extern std::atomic<int> LayoutBuilds;

// The version every file is written with, and the version of the file being read.
extern int32_t DataVersion;
extern int32_t FileVersion;
// When set, loading removes every carriage return from loaded strings (0 in the editor).
extern int32_t StripCROnLoad;
// Throw-away targets for fields that only older versions stored.
extern cStr ObsoleteStr;
extern int32_t ObsoleteInt;
extern int16_t ObsoleteShort;

const int32_t kCurrentDataVersion = 772;

void SetFileVersion(int version, int stripCR);

class cRecord {
public:
    cRecord() {}
    // The base holds no field data: the derived classes copy and move their members.
    cRecord(const cRecord&) {}
    cRecord(cRecord&&) noexcept {}
    cRecord& operator=(const cRecord&) { return *this; }
    cRecord& operator=(cRecord&&) noexcept { return *this; }
    virtual ~cRecord() {}

    virtual void RegisterFieldsConst(int /*nVersion*/) const {}
    virtual void RegisterFields(int /*nVersion*/) {}
    // Reads or writes one record at the file's position; 1 on success, 0 when the file
    // ends early, holds counts or sizes that cannot be right, or a write fails.
    virtual int Load(FILE* file);
    virtual int Save(FILE* file);

    void Clear();
    // Copies the registered fields of a record of the same layout; between records whose
    // layouts differ nothing is read or written, and the refusal is logged.
    void Copy(const cRecord& src);

    int LoadFile(const char* path);
    int SaveFile(const char* path);
    int LoadLatest(const char* path, const char* extension);
    void StripCR();

    static int LoadStr(cStr& str, FILE* file);
    static int SaveStr(cStr& str, FILE* file);
    static int SaveStr(const cStr& str, FILE* file);

    // A vector of records inside a record: emptied, then filled with default elements.
    template <class T, eFailForm F>
    static int LoadVec(cVec<T, F>& v, FILE* file)
    {
        uint32_t n = 0;
        v.Release();
        if (!ReadCount(file, &n, kMinRecordBytes)) return 0;
        if (n) v.reserve(std::min<size_t>(n, kMaxReserve));
        for (uint32_t i = 0; i < n; i++) {
            v.emplace_back();
            if (!v.back().Load(file)) return 0;
        }
        return 1;
    }
    template <class T, eFailForm F>
    static int SaveVec(cVec<T, F>& v, FILE* file)
    {
        return v.Save(file);
    }
    template <eFailForm F>
    static int LoadVec(cVec<cStr, F>& v, FILE* file)
    {
        uint32_t n = 0;
        v.Release();
        if (!ReadCount(file, &n, sizeof(uint32_t))) return 0;
        v.reserve(std::min<size_t>(n, kMaxReserve));
        for (uint32_t i = 0; i < n; i++) {
            v.emplace_back();
            if (!LoadStr(v.back(), file)) return 0;
        }
        return 1;
    }
    template <eFailForm F>
    static int SaveVec(cVec<cStr, F>& v, FILE* file)
    {
        if (!WriteU32(file, (uint32_t)v.size())) return 0;
        for (size_t i = 0; i < v.size(); i++)
            if (!SaveStr(v[i], file)) return 0;
        return 1;
    }

protected:
    // Registration, called only from a RegisterFields override; it records anything only
    // while the record's layout is being built.
    void ClearFields()
    {
        if (LayoutBuilds.load(std::memory_order_relaxed)) ClearRegistered();
    }
    void AddByte(void* data, int count = 1) { AddIfBuilding(data, count, 1); }
    void AddShort(void* data, int count = 1) { AddIfBuilding(data, count, 2); }
    void AddInt(void* data, int count = 1) { AddIfBuilding(data, count, 4); }
    void AddDouble(void* data, int count = 1) { AddIfBuilding(data, count, 8); }
    void AddStr(cStr* str, int count = 1)
    {
        if (LayoutBuilds.load(std::memory_order_relaxed)) AddStrings(str, count);
    }

    friend int IsEqualRecord(const cRecord& a, const cRecord& b);
    friend class cLayoutRef;

private:
    void AddIfBuilding(void* data, int count, int width)
    {
        if (LayoutBuilds.load(std::memory_order_relaxed)) AddField(data, count, width);
    }
    void ClearRegistered();
    void AddField(void* data, int count, int width);
    void AddStrings(cStr* str, int count);
};

// Compares the registered fields and strings of two records of one class: 1 equal, 0 not.
int IsEqualRecord(const cRecord& a, const cRecord& b);
