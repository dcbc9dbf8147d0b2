// Record registration, generic clear, copy and compare, and the record-file format.
#include "base/Record.h"

#include <windows.h>
#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "base/Path.h"
#include "base/RecordFile.h"

int32_t DataVersion = kCurrentDataVersion;
int32_t FileVersion = kCurrentDataVersion;
int32_t StripCROnLoad = 0;
cStr ObsoleteStr;
int32_t ObsoleteInt = 0;
int16_t ObsoleteShort = 0;

void SetFileVersion(int version, int stripCR)
{
    DataVersion = version;
    StripCROnLoad = stripCR;
}

// ---- registration

cRecord& cRecord::operator=(const cRecord&)
{
    RegisterFields(DataVersion);
    return *this;
}

void cRecord::ClearFields()
{
    m_Fields.clear();
    m_Strs.clear();
}

namespace {
// Registry sizes by record class. A registry that grows while it is built frees a block for
// every record, and the small allocations that follow split those holes: with the hundreds
// of thousands of records of a large stage some heaps then search the holes on every
// allocation. Once a class has grown its registry, its later records allocate it once at
// that size. Per thread, so the stage-loading worker needs no lock.
struct cRegistryHint {
    const std::type_info* lpType;
    size_t nFields;
    size_t nStrs;
};
const int kRegistryHints = 64;
thread_local cRegistryHint RegistryHints[kRegistryHints];

cRegistryHint* HintOf(const std::type_info& type)
{
    for (cRegistryHint& h : RegistryHints) {
        if (h.lpType == &type) return &h;
        if (!h.lpType) {
            h.lpType = &type;
            return &h;
        }
    }
    return nullptr;  // more classes than slots: those grow as a plain vector would
}

// Room for one more entry: the class's known size, or double the current capacity.
template <class T>
void MakeRoom(T& registry, size_t firstSize, size_t cRegistryHint::*known, const std::type_info& type)
{
    if (registry.size() < registry.capacity()) return;
    cRegistryHint* hint = HintOf(type);
    size_t size = registry.capacity() ? registry.capacity() * 2 : firstSize;
    if (hint && registry.capacity()) hint->*known = std::max(hint->*known, size);
    if (hint) size = std::max(size, hint->*known);
    registry.reserve(size);
}
}  // namespace

void cRecord::AddField(void* data, int count, int width)
{
    MakeRoom(m_Fields, 16, &cRegistryHint::nFields, typeid(*this));
    m_Fields.push_back(cFieldEntry{this, data, count, (int8_t)width});
}

void cRecord::AddByte(void* data, int count) { AddField(data, count, 1); }
void cRecord::AddShort(void* data, int count) { AddField(data, count, 2); }
void cRecord::AddInt(void* data, int count) { AddField(data, count, 4); }
void cRecord::AddDouble(void* data, int count) { AddField(data, count, 8); }

void cRecord::AddStr(cStr* str, int count)
{
    for (int i = 0; i < count; i++) {
        MakeRoom(m_Strs, 4, &cRegistryHint::nStrs, typeid(*this));
        m_Strs.push_back(cStrEntry{this, str});
    }
}

// ---- generic operations

void cRecord::Clear()
{
    RegisterFields(DataVersion);
    for (int i = 0; i < m_Fields.Size(); i++) {
        cFieldEntry& f = m_Fields[(size_t)i];
        memset(f.lpData, 0, (size_t)f.cWidth * (size_t)f.nCount);
    }
    for (int i = 0; i < m_Strs.Size(); i++) m_Strs[(size_t)i].lpStr->clear();
}

void cRecord::Copy(const cRecord& src)
{
    cRecord& from = const_cast<cRecord&>(src);
    RegisterFields(DataVersion);
    from.RegisterFields(DataVersion);
    for (int i = 0; i < m_Fields.Size(); i++) {
        cFieldEntry& f = m_Fields[(size_t)i];
        memmove(f.lpData, from.m_Fields.At(i).lpData, (size_t)f.cWidth * (size_t)f.nCount);
    }
    for (int i = 0; i < m_Strs.Size(); i++) *m_Strs[(size_t)i].lpStr = *from.m_Strs.At(i).lpStr;
}

namespace {
int ElementsEqual(const void* a, const void* b, int width, int count)
{
    for (int k = 0; k < count; k++) {
        switch (width) {
        case 1:
            if (((const int8_t*)a)[k] != ((const int8_t*)b)[k]) return 0;
            break;
        case 2:
            if (((const int16_t*)a)[k] != ((const int16_t*)b)[k]) return 0;
            break;
        case 4:
            if (((const int32_t*)a)[k] != ((const int32_t*)b)[k]) return 0;
            break;
        default: {
            double x, y;  // compared as doubles, so 0.0 equals -0.0
            memcpy(&x, (const char*)a + 8 * k, 8);
            memcpy(&y, (const char*)b + 8 * k, 8);
            if (!(x == y)) return 0;
        }
        }
    }
    return 1;
}
}  // namespace

int IsEqualRecord(const cRecord& ca, const cRecord& cb)
{
    cRecord& a = const_cast<cRecord&>(ca);
    cRecord& b = const_cast<cRecord&>(cb);
    a.RegisterFields(DataVersion);
    b.RegisterFields(DataVersion);
    for (int i = 0; i < a.m_Fields.Size(); i++) {
        const cFieldEntry& fa = a.m_Fields[(size_t)i];
        const cFieldEntry& fb = b.m_Fields.At(i);
        if (!ElementsEqual(fa.lpData, fb.lpData, fa.cWidth, fa.nCount)) return 0;
    }
    for (int i = 0; i < a.m_Strs.Size(); i++)
        if (*a.m_Strs[(size_t)i].lpStr != *b.m_Strs.At(i).lpStr) return 0;
    return 1;
}

// ---- strings

int cRecord::LoadStr(cStr& str, FILE* file)
{
    uint32_t size = 0;
    if (!ReadU32(file, &size)) return 0;
    if (size == 1) {
        str.clear();
        return 1;
    }
    // A size of 0 is never written; a size past the end of the file cannot be right.
    if (size == 0 || (long long)size > BytesLeft(file)) return 0;
    cStr text;
    text.resize(size);
    if (!ReadBytes(file, &text[0], size)) return 0;
    if (text[size - 1] != '\0') return 0;  // the terminating NUL is missing
    text.TrimAtNull();
    str.swap(text);
    return 1;
}

int cRecord::SaveStr(cStr& str, FILE* file)
{
    str.TrimAtNull();
    return SaveStr(static_cast<const cStr&>(str), file);
}

int cRecord::SaveStr(const cStr& str, FILE* file)
{
    size_t length = strlen(str.GetStr());
    if (!WriteU32(file, (uint32_t)(length + 1))) return 0;
    return length == 0 || WriteBytes(file, str.GetStr(), length + 1);
}

// ---- one record

int cRecord::LoadRegistered(FILE* file)
{
    uint32_t fields = 0;
    if (!ReadU32(file, &fields)) return 0;
    // More stored fields than the version registers: the layout is not this record's.
    if (fields > (uint32_t)m_Fields.Size()) return 0;
    for (uint32_t i = 0; i < fields; i++) {
        cFieldEntry& f = m_Fields[i];
        if (!ReadBytes(file, f.lpData, (size_t)f.cWidth * (size_t)f.nCount)) return 0;
    }
    uint32_t strs = 0;
    if (!ReadU32(file, &strs)) return 0;
    if (strs > (uint32_t)m_Strs.Size()) return 0;
    for (uint32_t i = 0; i < strs; i++)
        if (!LoadStr(*m_Strs[i].lpStr, file)) return 0;
    return 1;
}

int cRecord::Load(FILE* file)
{
    RegisterFields(FileVersion);
    int ok = LoadRegistered(file);
    if (ok && StripCROnLoad) StripCR();
    if (DataVersion != FileVersion) RegisterFields(DataVersion);
    return ok;
}

int cRecord::Save(FILE* file)
{
    RegisterFields(DataVersion);
    if (!WriteU32(file, (uint32_t)m_Fields.Size())) return 0;
    for (int i = 0; i < m_Fields.Size(); i++) {
        const cFieldEntry& f = m_Fields[(size_t)i];
        if (!WriteBytes(file, f.lpData, (size_t)f.cWidth * (size_t)f.nCount)) return 0;
    }
    if (!WriteU32(file, (uint32_t)m_Strs.Size())) return 0;
    for (int i = 0; i < m_Strs.Size(); i++)
        if (!SaveStr(*m_Strs[(size_t)i].lpStr, file)) return 0;
    return 1;
}

void cRecord::StripCR()
{
    for (int i = 0; i < m_Strs.Size(); i++) {
        cStr& s = *m_Strs[(size_t)i].lpStr;
        size_t out = 0;
        for (size_t k = 0; k < s.size(); k++)
            if (s[k] != '\r') s[out++] = s[k];
        s.resize(out);
    }
}

// ---- whole files

int cRecord::LoadFile(const char* path)
{
    FILE* file = OpenRecordFileRead(path);
    if (!file) return 0;
    int ok = Load(file);
    CloseRecordFile(file);
    return ok;
}

int cRecord::SaveFile(const char* path)
{
    cSafeFileWriter writer;
    FILE* file = writer.Open(path);
    if (!file) return 0;
    return writer.Commit(Save(file));
}

int cRecord::LoadLatest(const char* path, const char* extension)
{
    char found[MAX_PATH];
    if (!FindNumberedFile(found, path, extension)) return 0;
    return LoadFile(found);
}

FILE* OpenRecordFileRead(const char* path)
{
    if (!path || !*path || strlen(path) >= MAX_PATH) return nullptr;
    FILE* file = fopen(path, "rb");
    if (!file) return nullptr;
    BeginFileRead(file);
    int32_t version = 0;
    if (!ReadI32(file, &version)) {
        CloseRecordFile(file);
        return nullptr;
    }
    FileVersion = version;
    return file;
}

FILE* OpenRecordFileWrite(const char* path)
{
    if (!path || !*path) return nullptr;
    FILE* file = fopen(path, "wb");
    if (!file) return nullptr;
    if (!WriteI32(file, DataVersion)) {
        fclose(file);
        return nullptr;
    }
    return file;
}

int CloseRecordFile(FILE* file)
{
    if (!file) return 0;
    EndFileRead(file);
    return fclose(file) == 0;
}

// ---- safe writer

cSafeFileWriter::~cSafeFileWriter()
{
    Abandon();
}

FILE* cSafeFileWriter::Open(const char* path)
{
    Abandon();
    if (!path || !*path) return nullptr;
    // A read-only file is not replaced (the platform's move would replace it regardless).
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return nullptr;
    m_strPath = path;
    m_strTemp.Format("%s.tmp", path);
    if (m_strTemp.size() >= MAX_PATH) return nullptr;
    m_lpFile = OpenRecordFileWrite(m_strTemp.GetStr());
    return m_lpFile;
}

int cSafeFileWriter::Commit(int ok)
{
    if (!m_lpFile) return 0;
    FILE* file = m_lpFile;
    m_lpFile = nullptr;
    if (fflush(file) != 0) ok = 0;
    if (fclose(file) != 0) ok = 0;
    if (ok && !MoveFileExA(m_strTemp.GetStr(), m_strPath.GetStr(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ok = 0;
    if (!ok) DeleteFileA(m_strTemp.GetStr());
    m_strTemp.clear();
    return ok;
}

void cSafeFileWriter::Abandon()
{
    if (m_lpFile) {
        fclose(m_lpFile);
        m_lpFile = nullptr;
    }
    if (!m_strTemp.empty()) DeleteFileA(m_strTemp.GetStr());
    m_strTemp.clear();
}
