// The walk of Vorbis setup headers, the header budget of a file open, and the stretches of a
// file where the decoder's page search found no page or other streams' pages alone; the hooks
// of CheckedVorbisfile.c.
#include "sound/vox/HeaderBudget.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include <vorbis/codec.h>

#include "sound/VoxPlayer.h"

namespace {
thread_local cHeaderBudget* CurrentBudget = nullptr;

const uint32_t kCodebookSync = 0x564342;

// The packet's bits as Vorbis packs them: each byte from its least significant bit on.
class cBitReader {
public:
    cBitReader(const unsigned char* bytes, size_t size) : m_lpBytes(bytes), m_nBits((uint64_t)size * 8) {}

    // The next count bits (at most 32), the first read in the lowest bit; false past the end.
    bool Read(int count, uint32_t* value)
    {
        if (!Skip((uint64_t)count)) return false;
        uint32_t v = 0;
        for (uint64_t at = m_nAt - (uint64_t)count, i = 0; i < (uint64_t)count; i++, at++)
            v |= (uint32_t)(m_lpBytes[at >> 3] >> (at & 7) & 1) << i;
        *value = v;
        return true;
    }
    bool Skip(uint64_t count)
    {
        if (count > m_nBits - m_nAt) return false;
        m_nAt += count;
        return true;
    }

private:
    const unsigned char* m_lpBytes;
    uint64_t m_nBits;
    uint64_t m_nAt = 0;
};

int BitCount(uint32_t value)
{
    int bits = 0;
    for (; value; value >>= 1) bits++;
    return bits;
}

// Whether r^dimensions <= entries.
bool PowerFits(uint64_t r, uint32_t dimensions, uint32_t entries)
{
    if (r <= 1) return r <= entries;
    uint64_t product = 1;
    for (uint32_t i = 0; i < dimensions; i++)
        if ((product *= r) > entries) return false;
    return true;
}

// The greatest r with r^dimensions <= entries: the values of a lookup of type 1.
uint64_t LatticeValues(uint32_t entries, uint32_t dimensions)
{
    if (!entries || !dimensions) return 0;
    uint64_t r = (uint64_t)floor(pow((double)entries, 1.0 / dimensions));
    if (r < 1) r = 1;
    // The floating-point guess may be one off either way.
    while (r > 1 && !PowerFits(r, dimensions, entries)) r--;
    while (PowerFits(r + 1, dimensions, entries)) r++;
    return r;
}

// A book as the floors and residues after the books see it.
struct cBook {
    uint32_t dimensions;
    uint32_t entries;
    bool lookup;
};

// One codebook: its sync, dimensions and entries, the codeword lengths and the value lookup.
// The rules on lengths are the decoder's: it refuses what this refuses.
bool WalkCodebook(cBitReader& bits, uint64_t maxEntries, cSetupTables* tables, cBook* book)
{
    uint32_t sync, dimensions, entries, ordered;
    if (!bits.Read(24, &sync) || sync != kCodebookSync) return false;
    if (!bits.Read(16, &dimensions) || !bits.Read(24, &entries) || !bits.Read(1, &ordered)) return false;
    tables->m_nLargestBook = std::max(tables->m_nLargestBook, entries);
    if (BitCount(dimensions) + BitCount(entries) > 24 || entries > kMaxBookEntries) return false;
    tables->m_nEntries += entries;
    if (tables->m_nEntries > maxEntries) return false;
    if (ordered) {
        uint32_t length, run;
        if (!bits.Read(5, &length)) return false;
        length++;
        for (uint32_t done = 0; done < entries; length++) {
            if (length > 32 || !bits.Read(BitCount(entries - done), &run)) return false;
            if (run > entries - done || (run > 0 && (run - 1) >> (length - 1) > 1)) return false;
            done += run;
        }
    } else {
        uint32_t sparse, used;
        if (!bits.Read(1, &sparse)) return false;
        if (!sparse) {
            if (!bits.Skip(5ull * entries)) return false;
        } else {
            for (uint32_t i = 0; i < entries; i++)
                if (!bits.Read(1, &used) || (used && !bits.Skip(5))) return false;
        }
    }
    *book = {dimensions, entries, false};
    uint32_t lookup, valueBits, sequence;
    if (!bits.Read(4, &lookup)) return false;
    if (lookup == 0) return true;
    if (lookup > 2) return false;
    if (!bits.Skip(64) || !bits.Read(4, &valueBits) || !bits.Read(1, &sequence)) return false;
    uint64_t values = lookup == 1 ? LatticeValues(entries, dimensions) : (uint64_t)entries * dimensions;
    tables->m_nValues += (uint64_t)entries * dimensions;
    book->lookup = true;
    return bits.Skip(values * (valueBits + 1));
}

// Reads count bits that must name one of the books.
bool ReadBook(cBitReader& bits, int count, uint32_t books, uint32_t* book)
{
    return bits.Read(count, book) && *book < books;
}

// A floor of type 0 (books of line spectral pairs) or 1 (a piecewise line), with the decoder's
// checks on what the fields name.
bool WalkFloor(cBitReader& bits, const std::vector<cBook>& books)
{
    const uint32_t count = (uint32_t)books.size();
    uint32_t type, value, book;
    if (!bits.Read(16, &type) || type > 1) return false;
    if (type == 0) {
        uint32_t order, rate, barkmap, numbooks;
        if (!bits.Read(8, &order) || !bits.Read(16, &rate) || !bits.Read(16, &barkmap) || !bits.Skip(6 + 8) ||
            !bits.Read(4, &numbooks))
            return false;
        if (order < 1 || rate < 1 || barkmap < 1) return false;
        for (uint32_t i = 0; i <= numbooks; i++)
            if (!ReadBook(bits, 8, count, &book) || !books[book].lookup || books[book].dimensions < 1) return false;
        return true;
    }
    // The decoder's bound on a floor's points, the two ends aside.
    const uint32_t kMaxPoints = 63;
    uint32_t partitions, classes[31], maxClass = 0, dimensions[16];
    if (!bits.Read(5, &partitions)) return false;
    for (uint32_t i = 0; i < partitions; i++) {
        if (!bits.Read(4, &classes[i])) return false;
        maxClass = std::max(maxClass, classes[i] + 1);
    }
    for (uint32_t c = 0; c < maxClass; c++) {
        uint32_t subclasses;
        if (!bits.Read(3, &value) || !bits.Read(2, &subclasses)) return false;
        dimensions[c] = value + 1;
        if (subclasses && !ReadBook(bits, 8, count, &book)) return false;
        for (uint32_t k = 0; k < 1u << subclasses; k++)
            if (!bits.Read(8, &value) || value > count) return false;  // the book plus one, 0 for none
    }
    uint32_t rangeBits, points = 0;
    if (!bits.Skip(2) || !bits.Read(4, &rangeBits)) return false;
    for (uint32_t i = 0; i < partitions; i++) {
        points += dimensions[classes[i]];
        if (points > kMaxPoints || !bits.Skip((uint64_t)dimensions[classes[i]] * rangeBits)) return false;
    }
    return true;
}

// A residue of type 0, 1 or 2: its classes (partitions) and the book that codes a combination
// of them per dimension, for which the decoder builds classes^dimensions blocks.
bool WalkResidue(cBitReader& bits, const std::vector<cBook>& books, cSetupTables* tables)
{
    const uint32_t count = (uint32_t)books.size();
    uint32_t type, classes, classBook, cascade, flag, high, book, stages = 0;
    if (!bits.Read(16, &type) || type > 2) return false;
    if (!bits.Skip(3 * 24) || !bits.Read(6, &classes) || !bits.Read(8, &classBook)) return false;
    classes++;
    for (uint32_t i = 0; i < classes; i++) {
        if (!bits.Read(3, &cascade) || !bits.Read(1, &flag)) return false;
        if (flag) {
            if (!bits.Read(5, &high)) return false;
            cascade |= high << 3;
        }
        for (; cascade; cascade >>= 1) stages += cascade & 1;
    }
    for (uint32_t i = 0; i < stages; i++)
        if (!ReadBook(bits, 8, count, &book) || !books[book].lookup) return false;
    if (classBook >= count) return false;
    // The decoder refuses a class book whose entries cannot code every combination.
    const cBook& phrases = books[classBook];
    if (phrases.dimensions < 1 || !PowerFits(classes, phrases.dimensions, phrases.entries)) return false;
    uint64_t parts = 1;
    for (uint32_t i = 0; i < phrases.dimensions; i++) parts *= classes;
    tables->m_nResidueParts += parts;
    tables->m_nResidueValues += parts * phrases.dimensions;
    return true;
}

// Whether the packet is the header of the type given ("vorbis" after the type byte).
bool IsHeader(const unsigned char* packet, size_t bytes, unsigned char type)
{
    return bytes >= 7 && packet[0] == type && memcmp(packet + 1, "vorbis", 6) == 0;
}

uint64_t Left(uint64_t bound, uint64_t used)
{
    return used < bound ? bound - used : 0;
}
}  // namespace

bool WalkSetupHeader(const unsigned char* packet, size_t bytes, uint64_t maxEntries, cSetupTables* tables)
{
    *tables = cSetupTables();
    if (!packet || !IsHeader(packet, bytes, 5)) return false;
    cBitReader bits(packet + 7, bytes - 7);
    uint32_t count, value;
    if (!bits.Read(8, &count)) return false;
    std::vector<cBook> books(count + 1);
    for (cBook& book : books)
        if (!WalkCodebook(bits, maxEntries, tables, &book)) return false;
    // Time hooks: placeholders, each 0.
    if (!bits.Read(6, &count)) return false;
    for (uint32_t i = 0; i <= count; i++)
        if (!bits.Read(16, &value) || value != 0) return false;
    if (!bits.Read(6, &count)) return false;
    for (uint32_t i = 0; i <= count; i++)
        if (!WalkFloor(bits, books)) return false;
    if (!bits.Read(6, &count)) return false;
    for (uint32_t i = 0; i <= count; i++)
        if (!WalkResidue(bits, books, tables)) return false;
    return true;
}

bool CommentCount(const unsigned char* packet, size_t bytes, uint32_t* count)
{
    if (!packet || !IsHeader(packet, bytes, 3)) return false;
    cBitReader bits(packet + 7, bytes - 7);
    uint32_t vendor;
    return bits.Read(32, &vendor) && bits.Skip(8ull * vendor) && bits.Read(32, count);
}

cHeaderBudget::cHeaderBudget(int64_t searchBytes) : m_lpOuter(CurrentBudget), m_nSearchBound(searchBytes)
{
    CurrentBudget = this;
}

cHeaderBudget::~cHeaderBudget()
{
    CurrentBudget = m_lpOuter;
}

bool cHeaderBudget::Refuse(cHeaderBudget* budget, int refusal)
{
    if (budget && !budget->m_nRefusal) budget->m_nRefusal = refusal;
    return false;
}

bool cHeaderBudget::Admit(const unsigned char* packet, size_t bytes)
{
    cHeaderBudget* budget = CurrentBudget;
    const bool identification = packet && IsHeader(packet, bytes, 1), comment = packet && IsHeader(packet, bytes, 3),
               setup = packet && IsHeader(packet, bytes, 5);
    if (!identification && !comment && !setup) return true;  // the decoder judges the rest
    if (bytes > kMaxPacketBytes) return Refuse(budget, kVoxOverPacket);
    if (budget && (budget->m_nHeaderBytes += bytes) > kMaxFileHeaderBytes) return Refuse(budget, kVoxOverHeaderBytes);
    if (identification) return !budget || ++budget->m_nLinks <= kMaxFileLinks || Refuse(budget, kVoxOverLinks);
    if (comment) {
        uint32_t count;
        // A count the packet cannot hold is the decoder's to refuse.
        return !CommentCount(packet, bytes, &count) || count <= kMaxComments || Refuse(budget, kVoxOverComments);
    }
    const cSetupTables none, &used = budget ? budget->m_Tables : none;
    cSetupTables tables;
    const uint64_t maxEntries = std::min(Left(kMaxFileEntries, used.m_nEntries), kMaxSetupEntries);
    if (!WalkSetupHeader(packet, bytes, maxEntries, &tables)) {
        // Malformed, the decoder's to refuse as it would; or over a bound.
        if (tables.m_nLargestBook > kMaxBookEntries) return Refuse(budget, kVoxOverBookEntries);
        if (tables.m_nEntries > maxEntries) return Refuse(budget, kVoxOverSetupTables);
        return false;
    }
    const struct {
        uint64_t declared, setupBound, fileBound, used;
        int refusal;
    } bounds[] = {
        {tables.m_nValues, kMaxSetupValues, kMaxFileValues, used.m_nValues, kVoxOverSetupTables},
        {tables.m_nResidueParts, kMaxSetupResidueParts, kMaxFileResidueParts, used.m_nResidueParts, kVoxOverResidues},
        {tables.m_nResidueValues, kMaxSetupResidueValues, kMaxFileResidueValues, used.m_nResidueValues,
         kVoxOverResidues},
    };
    for (const auto& bound : bounds)
        if (bound.declared > std::min(bound.setupBound, Left(bound.fileBound, bound.used)))
            return Refuse(budget, bound.refusal);
    if (budget) {
        cSetupTables& total = budget->m_Tables;
        total.m_nEntries += tables.m_nEntries;
        total.m_nValues += tables.m_nValues;
        total.m_nResidueParts += tables.m_nResidueParts;
        total.m_nResidueValues += tables.m_nResidueValues;
    }
    return true;
}

bool cHeaderBudget::NoteStreamBeginning(int64_t at)
{
    cHeaderBudget* budget = CurrentBudget;
    if (!budget) return true;
    std::vector<int64_t>& seen = budget->m_StreamBeginnings;
    auto place = std::lower_bound(seen.begin(), seen.end(), at);
    if (place != seen.end() && *place == at) return true;
    if (seen.size() >= kMaxFileStreams) return Refuse(budget, kVoxOverStreams);
    try {
        seen.insert(place, at);
    } catch (const std::bad_alloc&) {
        return Refuse(budget, kVoxOverStreams);
    }
    return true;
}

void cHeaderBudget::NotePacketOverBound()
{
    Refuse(CurrentBudget, kVoxOverPacket);
}

bool cHeaderBudget::NoteSearched(int64_t bytes)
{
    cHeaderBudget* budget = CurrentBudget;
    if (!budget || budget->m_nSearchBound < 0) return true;
    if (bytes > 0) budget->m_nSearched += bytes;
    return !SearchSpent() || Refuse(budget, kVoxOverPageSearch);
}

bool cHeaderBudget::SearchSpent()
{
    const cHeaderBudget* budget = CurrentBudget;
    return budget && budget->m_nSearchBound >= 0 && budget->m_nSearched > budget->m_nSearchBound;
}

// Every header packet of vorbisfile comes here before the decoder unpacks it.
extern "C" int VoxCheckedHeaderin(vorbis_info* info, vorbis_comment* comment, ogg_packet* packet)
{
    if (packet && packet->bytes > 0 && !cHeaderBudget::Admit(packet->packet, (size_t)packet->bytes))
        return OV_EBADHEADER;
    return vorbis_synthesis_headerin(info, comment, packet);
}

// The largest packet the Ogg layer gathers, and what it drops past it (CheckedVorbisfile.c).
extern "C" const long VoxMaxPacketBytes = (long)kMaxPacketBytes;

extern "C" void VoxNotePacketOverBound()
{
    cHeaderBudget::NotePacketOverBound();
}

// A page the page search found that begins a stream: 0 once the open's budget holds more than
// it may (CheckedVorbisfile.c).
extern "C" int VoxNoteStreamBeginning(long long at)
{
    return cHeaderBudget::NoteStreamBeginning(at) ? 1 : 0;
}

// The work of a step of the page search, in bytes (CheckedVorbisfile.c).
extern "C" void VoxNoteSearched(long long bytes)
{
    cHeaderBudget::NoteSearched(bytes);
}

void cPagelessStretches::Note(int64_t from, int64_t to)
{
    if (from >= to) return;
    // Every stretch that meets the new one joins it.
    int kept = 0;
    for (int i = 0; i < m_nCount; i++) {
        const cStretch& s = m_Stretches[i];
        if (s.to >= from && s.from <= to) {
            from = std::min(from, s.from);
            to = std::max(to, s.to);
        } else {
            m_Stretches[kept++] = s;
        }
    }
    m_nCount = kept;
    if (m_nCount == kMaxStretches) {
        // Full: the shortest goes, unless the new one is shorter still.
        int shortest = 0;
        for (int i = 1; i < m_nCount; i++)
            if (m_Stretches[i].to - m_Stretches[i].from < m_Stretches[shortest].to - m_Stretches[shortest].from)
                shortest = i;
        if (m_Stretches[shortest].to - m_Stretches[shortest].from >= to - from) return;
        m_Stretches[shortest] = m_Stretches[--m_nCount];
    }
    m_Stretches[m_nCount++] = {from, to};
}

int64_t cPagelessStretches::End(int64_t at) const
{
    for (int i = 0; i < m_nCount; i++)
        if (m_Stretches[i].from <= at && at < m_Stretches[i].to) return m_Stretches[i].to;
    return at;
}

int cOtherStreamStretches::Holding(int64_t at, int64_t stream) const
{
    for (size_t i = 0; i < m_Stretches.size(); i++)
        if (m_Stretches[i].stream == stream && m_Stretches[i].from < at && at < m_Stretches[i].to) return (int)i;
    return -1;
}

void cOtherStreamStretches::Drop(int index)
{
    m_Stretches.erase(m_Stretches.begin() + index);
    if (m_nCurrent == index) m_nCurrent = -1;
    if (m_nCurrent > index) m_nCurrent--;
}

void cOtherStreamStretches::NotePage(int64_t at, int64_t end, int64_t serial, bool begins, int64_t stream)
{
    const bool continued = at == m_nCursor;
    m_nCursor = end;
    if (serial == stream || at >= end) {
        m_nCurrent = -1;
        return;
    }
    int current = continued && m_nCurrent >= 0 && m_Stretches[(size_t)m_nCurrent].stream == stream ? m_nCurrent : -1;
    m_nCurrent = -1;
    // Not where the search was: a stretch that begins with this page, or a new one.
    for (size_t i = 0; current < 0 && i < m_Stretches.size(); i++)
        if (m_Stretches[i].stream == stream && m_Stretches[i].from == at) current = (int)i;
    if (current < 0) {
        if (m_Stretches.size() >= (size_t)kMaxStretches) {
            size_t shortest = 0;
            for (size_t i = 1; i < m_Stretches.size(); i++)
                if (m_Stretches[i].to - m_Stretches[i].from < m_Stretches[shortest].to - m_Stretches[shortest].from)
                    shortest = i;
            Drop((int)shortest);
        }
        m_Stretches.push_back({stream, at, end, {}});
        current = (int)m_Stretches.size() - 1;
    }
    m_nCurrent = current;
    cStretch* stretch = &m_Stretches[(size_t)current];
    if (begins) {
        auto place = std::lower_bound(stretch->beginnings.begin(), stretch->beginnings.end(), at);
        if (place == stretch->beginnings.end() || *place != at) stretch->beginnings.insert(place, at);
    }
    stretch->to = std::max(stretch->to, end);
    // A stretch that this one has come to joins it.
    for (size_t i = 0; i < m_Stretches.size();) {
        cStretch& other = m_Stretches[i];
        if ((int)i == m_nCurrent || other.stream != stream || other.from < stretch->from || other.from > stretch->to) {
            i++;
            continue;
        }
        stretch->to = std::max(stretch->to, other.to);
        std::vector<int64_t> joined;
        std::merge(stretch->beginnings.begin(), stretch->beginnings.end(), other.beginnings.begin(),
                   other.beginnings.end(), std::back_inserter(joined));
        joined.erase(std::unique(joined.begin(), joined.end()), joined.end());
        stretch->beginnings.swap(joined);
        Drop((int)i);
        stretch = &m_Stretches[(size_t)m_nCurrent];
    }
}

void cOtherStreamStretches::NoteSkipped(int64_t at, int64_t end, int64_t stream)
{
    // After a seek, the search goes on in the stretch it passes over, if any.
    if (at != m_nCursor) m_nCurrent = Holding(at, stream);
    m_nCursor = end;
}

int64_t cOtherStreamStretches::End(int64_t at, int64_t stream) const
{
    int holding = Holding(at, stream);
    if (holding < 0) return at;
    const cStretch& stretch = m_Stretches[(size_t)holding];
    auto next = std::lower_bound(stretch.beginnings.begin(), stretch.beginnings.end(), at);
    return next != stretch.beginnings.end() && *next < stretch.to ? *next : stretch.to;
}

namespace {
// What the page search of every file open found, by the decoder's sync state of the file: a
// file opened on one thread may be read on another.
struct cPageSearch {
    cPagelessStretches m_Pageless;
    cOtherStreamStretches m_OtherStreams;
};

SRWLOCK SearchLock = SRWLOCK_INIT;
std::vector<std::pair<const void*, cPageSearch>> SearchedFiles;

cPageSearch* SearchOf(const void* file)
{
    for (auto& entry : SearchedFiles)
        if (entry.first == file) return &entry.second;
    return nullptr;
}

// Notes what note does to the file's search, made when the file has none yet. Without the
// note a later search reads the bytes again, as the decoder always did.
template <class Note>
void NoteSearch(const void* file, Note note)
{
    AcquireSRWLockExclusive(&SearchLock);
    try {
        cPageSearch* search = SearchOf(file);
        if (!search) {
            SearchedFiles.push_back({file, cPageSearch()});
            search = &SearchedFiles.back().second;
        }
        note(search);
    } catch (const std::bad_alloc&) {
    }
    ReleaseSRWLockExclusive(&SearchLock);
}
}  // namespace

extern "C" long long VoxSearchEnd(const void* file, long long at, long stream, int otherStreams)
{
    AcquireSRWLockShared(&SearchLock);
    const cPageSearch* search = SearchOf(file);
    long long end = at;
    if (search) {
        end = search->m_Pageless.End(at);
        if (end == at && otherStreams) end = search->m_OtherStreams.End(at, stream);
    }
    ReleaseSRWLockShared(&SearchLock);
    return end;
}

extern "C" void VoxNotePageless(const void* file, long long from, long long to, long stream)
{
    NoteSearch(file, [&](cPageSearch* search) {
        search->m_Pageless.Note(from, to);
        search->m_OtherStreams.NoteSkipped(from, to, stream);
    });
}

extern "C" void VoxNotePassed(const void* file, long long from, long long to, long stream)
{
    NoteSearch(file, [&](cPageSearch* search) { search->m_OtherStreams.NoteSkipped(from, to, stream); });
}

extern "C" void VoxNotePage(const void* file, long long at, long long end, long serial, int begins, long stream)
{
    NoteSearch(file, [&](cPageSearch* search) { search->m_OtherStreams.NotePage(at, end, serial, begins != 0, stream); });
}

extern "C" void VoxForgetSearch(const void* file)
{
    AcquireSRWLockExclusive(&SearchLock);
    for (size_t i = 0; i < SearchedFiles.size(); i++)
        if (SearchedFiles[i].first == file) {
            SearchedFiles[i] = std::move(SearchedFiles.back());
            SearchedFiles.pop_back();
            break;
        }
    ReleaseSRWLockExclusive(&SearchLock);
}
