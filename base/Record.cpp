// Record registration, generic clear, copy and compare, and the record-file format.
#include "base/Record.h"

#include <windows.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

#include "base/Log.h"
#include "base/Path.h"
#include "base/RecordFile.h"
#include "base/SafeSave.h"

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

// ---- layouts

std::atomic<int> LayoutBuilds(0);

namespace {
// What one RegisterFields call registered, in order.
struct cRegistered {
    const cRecord* lpOwner;
    struct cField {
        void* lpData;
        int32_t nCount;
        int32_t nWidth;
    };
    std::vector<cField> vFields;
    std::vector<cStr*> vStrs;
};

// The registration being made on this thread. A plain pointer: a per-thread object with a
// destructor would make the runtime run that thread's cleanup at process exit, which can wait
// for ever on a lock held by a worker thread that has ended.
thread_local cRegistered* Registering = nullptr;

// A field registered outside its record further than this is taken for a variable of its own.
const intptr_t kMaxRecordBytes = 1 << 20;
}  // namespace

// The registration of one record class for one data version, as offsets into the record, so
// that every record of the class uses it. Built once, shared by all threads, never changed.
class cRecordLayout {
public:
    // Consecutive fields that lie side by side in the record: one copy between the record
    // and its bytes in the file. A field outside the record (the throw-away variables) is a
    // run of its own at its own address.
    struct cRun {
        intptr_t at;  // offset in the record, or the address of an outside variable
        int outside;
        uint32_t fileOffset;
        uint32_t bytes;
        uint32_t first, last;  // the fields it covers
    };
    // Bytes at an offset in the record.
    struct cSpan {
        intptr_t offset;
        uint32_t bytes;
    };
    struct cStrRef {
        intptr_t at;
        int outside;
    };

    cRecordLayout(const cRegistered& reg, const std::type_info* type, int version);

    bool SameShape(const cRecordLayout& o) const;
    void* FieldAt(const cRun& run, const cRecord& rec) const
    {
        return run.outside ? (void*)run.at : (char*)&rec + run.at;
    }
    cStr* StrAt(uint32_t i, const cRecord& rec) const
    {
        const cStrRef& s = m_vStrs[i];
        return s.outside ? (cStr*)s.at : (cStr*)((char*)&rec + s.at);
    }

    const std::type_info* m_lpType;
    int m_nVersion;
    uint32_t m_nFields = 0;
    uint32_t m_nBinaryBytes = 0;
    std::vector<uint32_t> m_vFieldEnd;  // file bytes of fields 0..i
    std::vector<cRun> m_vRuns;          // in file order
    bool m_bOwnRuns = true;             // every run lies in the record: no outside variable
    std::vector<cSpan> m_vCopy;         // the record's own field bytes, merged by position
    std::vector<cSpan> m_vCompare;      // the same without doubles
    std::vector<cSpan> m_vDoubles;      // doubles: offset and count
    std::vector<cStrRef> m_vStrs;       // in file order
};

namespace {
bool IsOutside(const void* data, const cRecord& rec, intptr_t& offset)
{
    offset = (const char*)data - (const char*)&rec;
    if (data == &ObsoleteInt || data == &ObsoleteShort || data == &ObsoleteStr) return true;
    return offset < 0 || offset >= kMaxRecordBytes;
}

// Sorted by offset and joined where they touch or overlap.
std::vector<cRecordLayout::cSpan> Merge(std::vector<cRecordLayout::cSpan> spans)
{
    std::sort(spans.begin(), spans.end(),
              [](const cRecordLayout::cSpan& a, const cRecordLayout::cSpan& b) { return a.offset < b.offset; });
    std::vector<cRecordLayout::cSpan> out;
    for (const cRecordLayout::cSpan& s : spans) {
        if (!s.bytes) continue;
        if (!out.empty() && s.offset <= out.back().offset + (intptr_t)out.back().bytes) {
            intptr_t end = std::max(out.back().offset + (intptr_t)out.back().bytes, s.offset + (intptr_t)s.bytes);
            out.back().bytes = (uint32_t)(end - out.back().offset);
        } else {
            out.push_back(s);
        }
    }
    return out;
}
}  // namespace

cRecordLayout::cRecordLayout(const cRegistered& reg, const std::type_info* type, int version)
    : m_lpType(type), m_nVersion(version)
{
    const cRecord& rec = *reg.lpOwner;
    std::vector<cSpan> copy, compare;
    for (const cRegistered::cField& f : reg.vFields) {
        const uint32_t bytes = f.nCount > 0 ? (uint32_t)f.nCount * (uint32_t)f.nWidth : 0;
        intptr_t offset = 0;
        const bool outside = IsOutside(f.lpData, rec, offset);
        if (outside && f.lpData != &ObsoleteInt && f.lpData != &ObsoleteShort)
            Log("record layout: a field of %s lies outside the record", type->name());
        const uint32_t fileOffset = m_nBinaryBytes;
        m_nBinaryBytes += bytes;
        m_vFieldEnd.push_back(m_nBinaryBytes);
        const uint32_t index = m_nFields++;
        cRun* last = m_vRuns.empty() ? nullptr : &m_vRuns.back();
        if (last && !outside && !last->outside && last->at + (intptr_t)last->bytes == offset) {
            last->bytes += bytes;
            last->last = index;
        } else {
            m_vRuns.push_back(cRun{outside ? (intptr_t)f.lpData : offset, outside ? 1 : 0, fileOffset, bytes,
                                   index, index});
        }
        if (outside) {
            m_bOwnRuns = false;
            continue;
        }
        copy.push_back(cSpan{offset, bytes});
        if (f.nWidth == 8)
            m_vDoubles.push_back(cSpan{offset, (uint32_t)std::max(f.nCount, 0)});
        else
            compare.push_back(cSpan{offset, bytes});
    }
    m_vCopy = Merge(copy);
    m_vCompare = Merge(compare);
    for (cStr* str : reg.vStrs) {
        intptr_t offset = 0;
        const bool outside = IsOutside(str, rec, offset);
        if (outside && str != &ObsoleteStr) Log("record layout: a string of %s lies outside the record", type->name());
        m_vStrs.push_back(cStrRef{outside ? (intptr_t)str : offset, outside ? 1 : 0});
    }
}

bool cRecordLayout::SameShape(const cRecordLayout& o) const
{
    if (m_nFields != o.m_nFields || m_vRuns.size() != o.m_vRuns.size() || m_vStrs.size() != o.m_vStrs.size())
        return false;
    for (size_t i = 0; i < m_vRuns.size(); i++) {
        const cRun& a = m_vRuns[i];
        const cRun& b = o.m_vRuns[i];
        if (a.at != b.at || a.outside != b.outside || a.bytes != b.bytes || a.first != b.first || a.last != b.last)
            return false;
    }
    for (size_t i = 0; i < m_vStrs.size(); i++)
        if (m_vStrs[i].at != o.m_vStrs[i].at || m_vStrs[i].outside != o.m_vStrs[i].outside) return false;
    for (size_t i = 0; i < m_vDoubles.size() && i < o.m_vDoubles.size(); i++)
        if (m_vDoubles[i].offset != o.m_vDoubles[i].offset) return false;
    return m_vDoubles.size() == o.m_vDoubles.size();
}

void cRecord::ClearRegistered()
{
    cRegistered* reg = Registering;
    if (!reg || reg->lpOwner != this) return;
    reg->vFields.clear();
    reg->vStrs.clear();
}

void cRecord::AddField(void* data, int count, int width)
{
    cRegistered* reg = Registering;
    if (reg && reg->lpOwner == this) reg->vFields.push_back(cRegistered::cField{data, count, width});
}

void cRecord::AddStrings(cStr* str, int count)
{
    cRegistered* reg = Registering;
    if (!reg || reg->lpOwner != this) return;
    for (int i = 0; i < count; i++) reg->vStrs.push_back(str);
}

namespace {
// Layouts by class and version: an open-addressed table that threads fill without a lock.
// A slot, once set, never changes; a layout is never freed.
const size_t kLayoutSlots = 4096;
const size_t kLayoutProbes = 64;
std::atomic<const cRecordLayout*> Layouts[kLayoutSlots];

// The registration of one record goes to reg while it lives, whatever RegisterFields does.
class cRegistering {
public:
    explicit cRegistering(cRegistered& reg) : m_lpOuter(Registering)
    {
        Registering = &reg;
        LayoutBuilds.fetch_add(1);
    }
    ~cRegistering()
    {
        LayoutBuilds.fetch_sub(1);
        Registering = m_lpOuter;
    }
    cRegistering(const cRegistering&) = delete;
    cRegistering& operator=(const cRegistering&) = delete;

private:
    cRegistered* m_lpOuter;
};

cRecordLayout* BuildLayout(cRecord& rec, const std::type_info* type, int version)
{
    cRegistered reg;
    reg.lpOwner = &rec;
    {
        cRegistering registering(reg);
        rec.RegisterFields(version);
    }
    return new cRecordLayout(reg, type, version);
}
}  // namespace

// The layout of a record for one operation: the shared one, or, when the table is full, one
// of its own that lives as long as the operation.
class cLayoutRef {
public:
    cLayoutRef(const cRecord& record, int version)
    {
        cRecord& rec = const_cast<cRecord&>(record);
        const std::type_info* type = &typeid(rec);
        const size_t hash = (size_t)((((uintptr_t)type >> 3) * 0x9E3779B97F4A7C15ull) ^
                                     ((uint64_t)(uint32_t)version * 0xC2B2AE3D27D4EB4Full));
        cRecordLayout* built = nullptr;
        for (size_t probe = 0; probe < kLayoutProbes; probe++) {
            std::atomic<const cRecordLayout*>& slot = Layouts[(hash + probe) & (kLayoutSlots - 1)];
            const cRecordLayout* found = slot.load(std::memory_order_acquire);
            if (!found) {
                if (!built) built = BuildLayout(rec, type, version);
                if (slot.compare_exchange_strong(found, built, std::memory_order_acq_rel)) {
                    m_lpLayout = built;
                    return;
                }
                // Another thread took the slot meanwhile: found is its layout.
            }
            if (found->m_lpType == type && found->m_nVersion == version) {
                delete built;
                m_lpLayout = found;
                return;
            }
        }
        m_Own.reset(built ? built : BuildLayout(rec, type, version));
        m_lpLayout = m_Own.get();
    }
    const cRecordLayout* operator->() const { return m_lpLayout; }
    const cRecordLayout& operator*() const { return *m_lpLayout; }
    const cRecordLayout* Get() const { return m_lpLayout; }

private:
    const cRecordLayout* m_lpLayout = nullptr;
    std::unique_ptr<cRecordLayout> m_Own;
};

namespace {
// Records of different layouts are never read across: the caller mixed up its records.
bool SameLayout(const cLayoutRef& a, const cLayoutRef& b, const char* operation)
{
    if (a.Get() == b.Get() || a->SameShape(*b)) return true;
    Log("%s: the records %s and %s differ in their fields; nothing was read", operation, a->m_lpType->name(),
        b->m_lpType->name());
    return false;
}
}  // namespace

// ---- generic operations

namespace {
// Zeroes size bytes; the small spans records are made of without a call into the runtime.
void ZeroBytes(char* to, size_t size)
{
    static const char kZeros[32] = {};
    if (size <= sizeof(kZeros))
        CopyBytes(to, kZeros, size);
    else
        memset(to, 0, size);
}
}  // namespace

void cRecord::Clear()
{
    cLayoutRef layout(*this, DataVersion);
    char* base = (char*)this;
    for (const cRecordLayout::cSpan& s : layout->m_vCopy) ZeroBytes(base + s.offset, s.bytes);
    if (!layout->m_bOwnRuns)
        for (const cRecordLayout::cRun& r : layout->m_vRuns)
            if (r.outside) memset((void*)r.at, 0, r.bytes);
    for (uint32_t i = 0; i < layout->m_vStrs.size(); i++) layout->StrAt(i, *this)->clear();
}

void cRecord::Copy(const cRecord& src)
{
    if (&src == this) return;
    cLayoutRef layout(*this, DataVersion), from(src, DataVersion);
    if (!SameLayout(layout, from, "Copy")) return;
    char* base = (char*)this;
    const char* srcBase = (const char*)&src;
    for (const cRecordLayout::cSpan& s : layout->m_vCopy) memcpy(base + s.offset, srcBase + s.offset, s.bytes);
    // An empty text holds no memory, whatever the string held before.
    for (uint32_t i = 0; i < layout->m_vStrs.size(); i++) {
        if (layout->m_vStrs[i].outside) continue;
        cStr& to = *layout->StrAt(i, *this);
        const cStr& text = *from->StrAt(i, src);
        if (text.empty())
            cStr().swap(to);
        else
            to = text;
    }
}

int IsEqualRecord(const cRecord& a, const cRecord& b)
{
    if (&a == &b) return 1;
    cLayoutRef la(a, DataVersion), lb(b, DataVersion);
    if (!SameLayout(la, lb, "IsEqualRecord")) return 0;
    const char* pa = (const char*)&a;
    const char* pb = (const char*)&b;
    for (const cRecordLayout::cSpan& s : la->m_vCompare)
        if (memcmp(pa + s.offset, pb + s.offset, s.bytes) != 0) return 0;
    // Compared as doubles, so 0.0 equals -0.0.
    for (const cRecordLayout::cSpan& s : la->m_vDoubles)
        for (uint32_t k = 0; k < s.bytes; k++) {
            double x, y;
            memcpy(&x, pa + s.offset + 8 * k, 8);
            memcpy(&y, pb + s.offset + 8 * k, 8);
            if (!(x == y)) return 0;
        }
    for (uint32_t i = 0; i < la->m_vStrs.size(); i++)
        if (*la->StrAt(i, a) != *lb->StrAt(i, b)) return 0;
    return 1;
}

// ---- strings

namespace {
// The bytes before the first NUL of size bytes: a short text scanned in place, eight bytes at a
// time, a long one by the runtime, whose call costs more than a short scan.
size_t LengthToNul(const char* text, size_t size)
{
    if (size > 64) {
        const void* nul = memchr(text, 0, size);
        return nul ? (size_t)(static_cast<const char*>(nul) - text) : size;
    }
    const uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        memcpy(&word, text + i, sizeof(word));
        if ((word - kLow) & ~word & kHigh) break;  // a NUL among these eight
    }
    for (; i < size; i++)
        if (!text[i]) return i;
    return size;
}
}  // namespace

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
    // A text whose stored size fits a string's own room goes into a string that holds no memory;
    // any other string is replaced by one that holds the stored size.
    static const size_t kOwnRoom = cStr().capacity();
    cStr text;
    if (const char* in = ReadInPlace(file, size)) {
        if (in[size - 1] != '\0') return 0;  // the terminating NUL is missing
        const size_t length = LengthToNul(in, size);
        if (size <= kOwnRoom && str.capacity() == kOwnRoom) {
            str.assign(in, length);
            return 1;
        }
        text.reserve(size);
        text.assign(in, length);
    } else {
        text.resize(size);
        if (!ReadBytes(file, &text[0], size)) return 0;
        if (text[size - 1] != '\0') return 0;
        text.TrimAtNull();
    }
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

namespace {
// A record's fields go through one buffer: on the stack unless the record is unusually large.
class cFieldBuffer {
public:
    explicit cFieldBuffer(size_t bytes)
    {
        if (bytes > sizeof(m_aLocal)) m_vHeap.resize(bytes);
        m_lpData = bytes > sizeof(m_aLocal) ? m_vHeap.data() : m_aLocal;
    }
    char* Data() { return m_lpData; }

private:
    char m_aLocal[1024];
    std::vector<char> m_vHeap;
    char* m_lpData;
};

// A run is mostly one field of 1, 2, 4 or 8 bytes.
inline void CopyRun(char* to, const char* from, uint32_t bytes)
{
    switch (bytes) {
    case 1:
        *to = *from;
        return;
    case 2:
        memcpy(to, from, 2);
        return;
    case 4:
        memcpy(to, from, 4);
        return;
    case 8:
        memcpy(to, from, 8);
        return;
    default:
        CopyBytes(to, from, bytes);
    }
}

void RemoveCR(cStr& s)
{
    size_t out = 0;
    for (size_t k = 0; k < s.size(); k++)
        if (s[k] != '\r') s[out++] = s[k];
    s.resize(out);
}
}  // namespace

// The fields are copied from the file's buffer in place (or, where it cannot hold them, from a
// buffer of their own), run by run.
int cRecord::Load(FILE* file)
{
    cLayoutRef layout(*this, FileVersion);
    uint32_t fields = 0;
    if (!ReadU32(file, &fields)) return 0;
    // More stored fields than the version registers: the layout is not this record's.
    if (fields > layout->m_nFields) return 0;
    const uint32_t bytes = fields ? layout->m_vFieldEnd[fields - 1] : 0;
    const char* in = ReadInPlace(file, bytes);
    cFieldBuffer buffer(in ? 0 : bytes);
    if (!in) {
        if (!ReadBytes(file, buffer.Data(), bytes)) return 0;
        in = buffer.Data();
    }
    if (fields == layout->m_nFields && layout->m_bOwnRuns) {
        char* base = reinterpret_cast<char*>(this);
        for (const cRecordLayout::cRun& r : layout->m_vRuns) CopyRun(base + r.at, in + r.fileOffset, r.bytes);
    } else {
        for (const cRecordLayout::cRun& r : layout->m_vRuns) {
            if (r.first >= fields) break;
            const uint32_t n = r.last < fields ? r.bytes : bytes - r.fileOffset;
            CopyBytes(layout->FieldAt(r, *this), in + r.fileOffset, n);
        }
    }
    uint32_t strs = 0;
    if (!ReadU32(file, &strs)) return 0;
    if (strs > layout->m_vStrs.size()) return 0;
    for (uint32_t i = 0; i < strs; i++)
        if (!LoadStr(*layout->StrAt(i, *this), file)) return 0;
    if (StripCROnLoad)
        for (uint32_t i = 0; i < layout->m_vStrs.size(); i++) RemoveCR(*layout->StrAt(i, *this));
    return 1;
}

// The whole record goes out at once, built in place in the file's buffer (or in a buffer of its
// own): the counts, the fields and the strings, each string cut at its first NUL and stored as
// its size and its text.
int cRecord::Save(FILE* file)
{
    cLayoutRef layout(*this, DataVersion);
    const uint32_t bytes = layout->m_nBinaryBytes;
    const uint32_t fields = layout->m_nFields, strs = (uint32_t)layout->m_vStrs.size();
    size_t total = bytes + 2 * sizeof(uint32_t);
    for (uint32_t i = 0; i < strs; i++) {
        cStr& str = *layout->StrAt(i, *this);
        const size_t length = LengthToNul(str.data(), str.size());
        if (length < str.size()) str.resize(length);
        total += sizeof(uint32_t) + (length ? length + 1 : 0);
    }
    char* out = WriteInPlace(file, total);
    cFieldBuffer buffer(out ? 0 : total);
    char* at = out ? out : buffer.Data();
    memcpy(at, &fields, sizeof(fields));
    for (const cRecordLayout::cRun& r : layout->m_vRuns)
        CopyRun(at + sizeof(fields) + r.fileOffset, static_cast<const char*>(layout->FieldAt(r, *this)), r.bytes);
    at += sizeof(fields) + bytes;
    memcpy(at, &strs, sizeof(strs));
    at += sizeof(strs);
    for (uint32_t i = 0; i < strs; i++) {
        const cStr& str = *layout->StrAt(i, *this);
        const uint32_t size = (uint32_t)str.size() + 1;
        memcpy(at, &size, sizeof(size));
        at += sizeof(size);
        if (size > 1) {
            CopyBytes(at, str.data(), size);
            at += size;
        }
    }
    return out || WriteBytes(file, buffer.Data(), total);
}

// The strings of the current layout; the load strips the strings of the file's own.
void cRecord::StripCR()
{
    cLayoutRef layout(*this, DataVersion);
    for (uint32_t i = 0; i < layout->m_vStrs.size(); i++) RemoveCR(*layout->StrAt(i, *this));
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
    BeginFileWrite(file);
    if (!WriteI32(file, DataVersion)) {
        EndFileWrite(file);
        fclose(file);
        return nullptr;
    }
    return file;
}

int CloseRecordFile(FILE* file)
{
    if (!file) return 0;
    EndFileRead(file);
    const int written = EndFileWrite(file);
    return (fclose(file) == 0) && written;
}
