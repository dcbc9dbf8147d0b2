// cRecord: the base of every data record. A record registers its stored fields for a data
// version; load, save, clear, copy and compare are loops over that registration.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

#include "base/Str.h"
#include "base/Vec.h"

class cRecord;

// One fixed-width field: count elements of width bytes at data.
struct cFieldEntry {
    cRecord* lpOwner;
    void* lpData;
    int32_t nCount;
    int8_t cWidth;
};

// One string field.
struct cStrEntry {
    cRecord* lpOwner;
    cStr* lpStr;
};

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

// The fields and strings one record registered for the operation that runs on it.
struct cFieldRegistry {
    cVec<cFieldEntry, FailClose> m_Fields;
    cVec<cStrEntry, FailClose> m_Strs;
};

class cRecord {
public:
    cRecord() {}
    // A registry is scratch state pointing into its own record: never copied.
    cRecord(const cRecord&) {}
    cRecord& operator=(const cRecord&);
    virtual ~cRecord() {}

    virtual void RegisterFieldsConst(int /*nVersion*/) const {}
    virtual void RegisterFields(int /*nVersion*/) {}
    // Reads or writes one record at the file's position; 1 on success, 0 when the file
    // ends early, holds counts or sizes that cannot be right, or a write fails.
    virtual int Load(FILE* file);
    virtual int Save(FILE* file);

    void Clear();
    // Copies src's registered fields and strings; a src of another layout is refused (logged,
    // nothing copied).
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
        v.reserve(std::min<size_t>(n, kMaxReserve));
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
    void ClearFields();
    void AddByte(void* data, int count = 1);
    void AddShort(void* data, int count = 1);
    void AddInt(void* data, int count = 1);
    void AddDouble(void* data, int count = 1);
    void AddStr(cStr* str, int count = 1);

    friend int IsEqualRecord(const cRecord& a, const cRecord& b);
    friend class cRegistryScope;

private:
    void AddField(void* data, int count, int width);
    static int SameLayout(cRecord& a, cRecord& b);
    int LoadRegistered(FILE* file);
    cVec<cFieldEntry, FailClose>& Fields() { return m_lpRegistry->m_Fields; }
    cVec<cStrEntry, FailClose>& Strs() { return m_lpRegistry->m_Strs; }

    // Set only while an operation (load, save, clear, copy, compare) runs on the record: the
    // registration lives in a per-thread pool, so a record costs no heap for it between
    // operations; a stage holds hundreds of thousands of records. Registering outside an
    // operation records nothing.
    cFieldRegistry* m_lpRegistry = nullptr;
};

// Gives a record a registry from the calling thread's pool for one operation and takes it
// back at the end; an operation nested on the same record keeps the outer one's registry.
class cRegistryScope {
public:
    explicit cRegistryScope(const cRecord& record);
    ~cRegistryScope();
    cRegistryScope(const cRegistryScope&) = delete;
    cRegistryScope& operator=(const cRegistryScope&) = delete;

private:
    cRecord& m_Record;
    bool m_bOwner;
};

// Compares the registered fields and strings of two records of one class: 1 equal, 0 not.
// Records whose registries differ are never read across: 0, and the failure is logged.
int IsEqualRecord(const cRecord& a, const cRecord& b);
