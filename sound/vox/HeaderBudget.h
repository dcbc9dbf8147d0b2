// Bounds on what the Vorbis headers of a file make the decoder allocate. The decoder unpacks
// each codebook of a setup header by allocating a byte per declared entry before it checks the
// entries against the packet, and an ordered codebook declares up to 16M entries in a few
// bits; when it starts decoding it adds a table of entries x dimensions values for each book
// with a value lookup. Every header packet the Ogg layer hands the decoder passes
// VoxCheckedHeaderin first (CheckedVorbisfile.c), which walks the codebooks of a setup header
// in our own code and refuses the packet when they are malformed or declare more than a
// preview needs; while a cHeaderBudget lives, every link of the file counts against one budget.
#pragma once
#include <cstddef>
#include <cstdint>

// What the codebooks of one setup header declare.
struct cSetupCodebooks {
    uint64_t m_nEntries = 0;  // entries of every book, used or not
    uint64_t m_nValues = 0;   // entries x dimensions of the books with a value lookup
};

// The reference encoder's setup headers declare up to some 11000 entries and 61000 values:
// these bounds leave a wide margin. The decoder keeps the tables it builds from every link's
// books as long as the file is open, so the links of a file share one bound, which keeps
// those tables below a hundred megabytes.
const uint64_t kMaxSetupEntries = 1 << 20;
const uint64_t kMaxSetupValues = 1 << 22;
const uint64_t kMaxFileEntries = 1 << 22;
const uint64_t kMaxFileValues = 1 << 23;
// Links of a chained file: the decoder reads every link's headers at the open, a level deeper
// in its search for each.
const int kMaxFileLinks = 256;

// Pages that begin a stream, in the whole file: the decoder compares each one at the start of
// a link with every one before it, so that a flood of them holds the open for minutes. A
// chained file of the most links, each with up to three streams beside its sound, stays within.
const size_t kMaxFileStreams = 4 * kMaxFileLinks;

// Whether the file has at most maxStreams pages that begin a stream; counted on the pages'
// capture pattern and flags alone, damaged or not, as the decoder would come to them.
bool StreamBeginningsWithin(const unsigned char* bytes, size_t size, size_t maxStreams);

// Walks the codebooks of a setup header packet (type 5, "vorbis", the book count, the
// books); false when the packet is cut short or a book is malformed, or as soon as the books
// declare more than maxEntries entries (the walk reads no further then).
bool WalkSetupCodebooks(const unsigned char* packet, size_t bytes, uint64_t maxEntries,
                        cSetupCodebooks* books);

// The header budget of one file open on this thread: the links of the file and the codebook
// entries and values of all their setup headers. Without one, each setup header is bounded
// alone.
class cHeaderBudget {
public:
    cHeaderBudget();
    ~cHeaderBudget();
    cHeaderBudget(const cHeaderBudget&) = delete;
    cHeaderBudget& operator=(const cHeaderBudget&) = delete;

    // Whether the header packet may go to the decoder; counts what it declares.
    static bool Admit(const unsigned char* packet, size_t bytes);

private:
    cHeaderBudget* m_lpOuter;
    int m_nLinks = 0;
    uint64_t m_nEntries = 0;
    uint64_t m_nValues = 0;
};
