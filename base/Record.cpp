// Record registration, generic clear, copy and compare, and the record-file format.
#include "base/Record.h"

#include <windows.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/CheckedAccess.h"
#include "base/Log.h"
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
    if (!m_lpRegistry) return;
    Fields().clear();
    Strs().clear();
}

namespace {
// Registries not in use, kept with their capacity so that registering allocates nothing once
// each record class has run. Per thread, so the stage-loading worker needs no lock.
thread_local std::vector<std::unique_ptr<cFieldRegistry>> FreeRegistries;
}  // namespace

cRegistryScope::cRegistryScope(const cRecord& record)
    : m_Record(const_cast<cRecord&>(record)), m_bOwner(record.m_lpRegistry == nullptr)
{
    if (!m_bOwner) return;
    if (FreeRegistries.empty()) {
        m_Record.m_lpRegistry = new cFieldRegistry();
    } else {
        m_Record.m_lpRegistry = FreeRegistries.back().release();
        FreeRegistries.pop_back();
    }
}

cRegistryScope::~cRegistryScope()
{
    if (!m_bOwner) return;
    cFieldRegistry* registry = m_Record.m_lpRegistry;
    m_Record.m_lpRegistry = nullptr;
    registry->m_Fields.clear();
    registry->m_Strs.clear();
    FreeRegistries.emplace_back(registry);
}

void cRecord::AddField(void* data, int count, int width)
{
    if (m_lpRegistry) Fields().push_back(cFieldEntry{this, data, count, (int8_t)width});
}

void cRecord::AddByte(void* data, int count) { AddField(data, count, 1); }
void cRecord::AddShort(void* data, int count) { AddField(data, count, 2); }
void cRecord::AddInt(void* data, int count) { AddField(data, count, 4); }
void cRecord::AddDouble(void* data, int count) { AddField(data, count, 8); }

void cRecord::AddStr(cStr* str, int count)
{
    if (!m_lpRegistry) return;
    for (int i = 0; i < count; i++) Strs().push_back(cStrEntry{this, str});
}

// ---- generic operations

void cRecord::Clear()
{
    cRegistryScope scope(*this);
    RegisterFields(DataVersion);
    for (int i = 0; i < Fields().Size(); i++) {
        cFieldEntry& f = Fields()[(size_t)i];
        memset(f.lpData, 0, (size_t)f.cWidth * (size_t)f.nCount);
    }
    for (int i = 0; i < Strs().Size(); i++) Strs()[(size_t)i].lpStr->clear();
}

// Whether b's registries hold a's entries, field for field of the same width and count and
// string for string. Records of different classes do not: the first entry that differs is
// logged and the program is ended through the main window, as a failing checked access is.
int cRecord::SameLayout(cRecord& a, cRecord& b)
{
    const int fields = std::max(a.Fields().Size(), b.Fields().Size());
    for (int i = 0; i < fields; i++) {
        if (i < a.Fields().Size() && i < b.Fields().Size()) {
            const cFieldEntry& fa = a.Fields()[(size_t)i];
            const cFieldEntry& fb = b.Fields()[(size_t)i];
            if (fa.cWidth == fb.cWidth && fa.nCount == fb.nCount) continue;
            Log("err record field %d: %d x %d bytes against %d x %d", i, fa.nCount, fa.cWidth,
                fb.nCount, fb.cWidth);
        }
        ReportBadIndex('V', i, b.Fields().Size(), (int)sizeof(cFieldEntry), FailClose);
        return 0;
    }
    if (a.Strs().Size() == b.Strs().Size()) return 1;
    ReportBadIndex('V', std::min(a.Strs().Size(), b.Strs().Size()), b.Strs().Size(),
                   (int)sizeof(cStrEntry), FailClose);
    return 0;
}

void cRecord::Copy(const cRecord& src)
{
    cRecord& from = const_cast<cRecord&>(src);
    cRegistryScope scope(*this), fromScope(from);
    RegisterFields(DataVersion);
    from.RegisterFields(DataVersion);
    if (!SameLayout(*this, from)) return;
    for (int i = 0; i < Fields().Size(); i++) {
        cFieldEntry& f = Fields()[(size_t)i];
        memmove(f.lpData, from.Fields()[(size_t)i].lpData, (size_t)f.cWidth * (size_t)f.nCount);
    }
    for (int i = 0; i < Strs().Size(); i++) *Strs()[(size_t)i].lpStr = *from.Strs()[(size_t)i].lpStr;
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
    cRegistryScope scopeA(a), scopeB(b);
    a.RegisterFields(DataVersion);
    b.RegisterFields(DataVersion);
    if (!cRecord::SameLayout(a, b)) return 0;
    for (int i = 0; i < a.Fields().Size(); i++) {
        const cFieldEntry& fa = a.Fields()[(size_t)i];
        const cFieldEntry& fb = b.Fields()[(size_t)i];
        if (!ElementsEqual(fa.lpData, fb.lpData, fa.cWidth, fa.nCount)) return 0;
    }
    for (int i = 0; i < a.Strs().Size(); i++)
        if (*a.Strs()[(size_t)i].lpStr != *b.Strs()[(size_t)i].lpStr) return 0;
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
    if (fields > (uint32_t)Fields().Size()) return 0;
    for (uint32_t i = 0; i < fields; i++) {
        cFieldEntry& f = Fields()[i];
        if (!ReadBytes(file, f.lpData, (size_t)f.cWidth * (size_t)f.nCount)) return 0;
    }
    uint32_t strs = 0;
    if (!ReadU32(file, &strs)) return 0;
    if (strs > (uint32_t)Strs().Size()) return 0;
    for (uint32_t i = 0; i < strs; i++)
        if (!LoadStr(*Strs()[i].lpStr, file)) return 0;
    return 1;
}

int cRecord::Load(FILE* file)
{
    cRegistryScope scope(*this);
    RegisterFields(FileVersion);
    int ok = LoadRegistered(file);
    if (ok && StripCROnLoad) StripCR();
    if (DataVersion != FileVersion) RegisterFields(DataVersion);
    return ok;
}

int cRecord::Save(FILE* file)
{
    cRegistryScope scope(*this);
    RegisterFields(DataVersion);
    if (!WriteU32(file, (uint32_t)Fields().Size())) return 0;
    for (int i = 0; i < Fields().Size(); i++) {
        const cFieldEntry& f = Fields()[(size_t)i];
        if (!WriteBytes(file, f.lpData, (size_t)f.cWidth * (size_t)f.nCount)) return 0;
    }
    if (!WriteU32(file, (uint32_t)Strs().Size())) return 0;
    for (int i = 0; i < Strs().Size(); i++)
        if (!SaveStr(*Strs()[(size_t)i].lpStr, file)) return 0;
    return 1;
}

void cRecord::StripCR()
{
    // Within a load, the strings of the file's version; on its own, those of the current one.
    const bool registered = m_lpRegistry != nullptr;
    cRegistryScope scope(*this);
    if (!registered) RegisterFields(DataVersion);
    for (int i = 0; i < Strs().Size(); i++) {
        cStr& s = *Strs()[(size_t)i].lpStr;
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
