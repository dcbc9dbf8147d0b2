// Bounds on what the Vorbis headers of a file make the decoder allocate. The decoder unpacks
// each codebook of a setup header by allocating a byte per declared entry before it checks the
// entries against the packet, and an ordered codebook declares up to 16M entries in a few
// bits; when it starts decoding it sorts each book's used entries through arrays on the
// stack, builds a table of entries x dimensions values for each book with a value lookup and,
// for each residue, a block for every combination of partition classes its class book codes.
// Every header packet the Ogg layer hands the decoder passes VoxCheckedHeaderin first
// (CheckedVorbisfile.c), which walks the setup header's codebooks, floors and residues in our
// own code and refuses the packet when they are malformed or declare more than a preview
// needs, and bounds the comment header; while a cHeaderBudget lives, every link of the file
// counts against one budget.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// What one setup header makes the decoder build.
struct cSetupTables {
    uint32_t m_nLargestBook = 0;     // entries of the largest book walked
    uint64_t m_nEntries = 0;         // entries of every book, used or not
    uint64_t m_nValues = 0;          // entries x dimensions of the books with a value lookup
    uint64_t m_nResidueParts = 0;    // classes^dimensions of each residue's class book, summed
    uint64_t m_nResidueValues = 0;   // the same times the class book's dimensions
};

// The reference encoder's setup headers (measured at qualities -1 to 10, 8 to 192 kHz, 1 to 6
// channels) hold at most 6,561 entries in one book, 19,413 in all, 87,952 values, 3 residues
// and 200 residue parts (400 values): the bounds leave a wide margin over all of them.
//
// One book: starting to decode sorts a book's used entries through 12 bytes of stack per
// entry, on whichever thread opens, seeks or plays. 16,384 entries take 192 KB, a fifth of the
// smallest stack a thread of ours gets (1 MB, the system's default; MinGW links programs with
// 2 MB), and leave the rest for the decoder's own frames.
const uint32_t kMaxBookEntries = 1 << 14;
// A setup header's books together, and the links of a file together: the decoder keeps the
// tables it builds from every link's books as long as the file is open (some 9 bytes an entry,
// 4 a value), which keeps those tables near a hundred megabytes. The encoder's stereo setups
// (any rate, any quality) hold at most 11,813 entries and 61,254 values: a chain of the most links
// of them fits (its six-channel ones of the highest quality, some 190 links).
const uint64_t kMaxSetupEntries = 1 << 20;
const uint64_t kMaxSetupValues = 1 << 22;
const uint64_t kMaxFileEntries = 1 << 22;
const uint64_t kMaxFileValues = 1 << 24;
// Residue parts: each is a small block of its own, made at every start of a link's decoder
// (the open starts each link's, and every repeat of a play the first's). 4,096 to a setup
// header is twenty times the encoder's; 65,536 to a file lets the most links of the encoder's
// largest setups open (256 x 200) and bounds the blocks one pass through a file makes.
const uint64_t kMaxSetupResidueParts = 1 << 12;
const uint64_t kMaxSetupResidueValues = 1 << 16;
const uint64_t kMaxFileResidueParts = 1 << 16;
const uint64_t kMaxFileResidueValues = 1 << 18;
// Links of a chained file: the decoder reads every link's headers at the open, a level deeper
// in its search for each.
const int kMaxFileLinks = 256;

// Packets: the Ogg layer gathers a packet over as many pages as it spans before anything can
// judge it, and the decoder copies a comment header's texts once more. Large cover art makes
// comments of some megabytes (16 MB must play); 32 MB is twice that. The audio packets of a
// file are a few kilobytes. Comments: taggers write a few dozen; each costs the decoder a
// block and two table slots.
const size_t kMaxPacketBytes = 32u << 20;
const uint32_t kMaxComments = 1 << 14;
// Header bytes of all links together: the decoder keeps each link's comments while the file
// is open.
const uint64_t kMaxFileHeaderBytes = 64u << 20;

// Pages that begin a stream, as the decoder's page search comes to them in one open: the decoder
// compares each one at the start of a link with every one before it, so that a flood of them
// holds the open for minutes. A chained file of the most links, each with up to three streams
// beside its sound, stays within.
const size_t kMaxFileStreams = 4 * kMaxFileLinks;

// The work the page search of one open may do, for a file of fileBytes, in bytes: each step of the
// search is charged the bytes it passes (the pages it reads and the bytes it skips) or, where more,
// those of the candidate page whose checksum it computes (a run of the capture pattern "OggS" is a
// candidate at every fourth byte, each of some 7 KB: 4 MB of it held an open for 4 s). The
// decoder's open of a seekable file searches the rest of the file for the end of each link, and
// steps back from the next link a chunk at a time to the last page of the one before, so that its
// reads grow with the links times the bytes between them: 100 short links each followed by 5 MB of
// zeros held an open for over 30 s. A legitimate file is passed over about once, each page
// checksummed as it is passed (the stretches without pages are passed at once when met again), and
// the searches of a chain of the most links add some megabytes.
const int64_t kPageSearchPerFileByte = 1;
const int64_t kPageSearchExtraBytes = 64 << 20;
inline int64_t PageSearchBudget(int64_t fileBytes)
{
    return kPageSearchPerFileByte * fileBytes + kPageSearchExtraBytes;
}

// Walks a setup header packet (type 5, "vorbis") through its codebooks, time hooks, floors
// and residues; false when the packet is cut short or malformed there, when a book has more
// than kMaxBookEntries entries (m_nLargestBook says so), or as soon as the books declare more
// than maxEntries entries in all (m_nEntries says so; the walk reads no further then). The
// mappings and modes after the residues are left to the decoder.
bool WalkSetupHeader(const unsigned char* packet, size_t bytes, uint64_t maxEntries, cSetupTables* tables);

// Reads a comment header packet (type 3, "vorbis") as far as its count of comments; false when
// it is cut short before.
bool CommentCount(const unsigned char* packet, size_t bytes, uint32_t* count);

// The header budget of one file open on this thread: the links of the file, the bytes of
// their headers, the tables of all their setup headers, the pages that begin a stream, and the
// work of the page search. Without one, each header is bounded alone. The first bound a
// budget refused for stays, as an eVoxFailure (sound/VoxPlayer.h).
class cHeaderBudget {
public:
    // searchBytes bounds the work of the page search (PageSearchBudget); -1 for no bound.
    explicit cHeaderBudget(int64_t searchBytes = -1);
    ~cHeaderBudget();
    cHeaderBudget(const cHeaderBudget&) = delete;
    cHeaderBudget& operator=(const cHeaderBudget&) = delete;

    // Whether the header packet may go to the decoder; counts what it declares.
    static bool Admit(const unsigned char* packet, size_t bytes);
    // The page at the offset given begins a stream; false once more than kMaxFileStreams have
    // (each offset counts once). Without a budget, true.
    static bool NoteStreamBeginning(int64_t at);
    // A packet the Ogg layer dropped as it grew past kMaxPacketBytes.
    static void NotePacketOverBound();
    // The page search did bytes more of work (PageSearchBudget); false once it has done more than
    // the budget's bound (and from then on). Without a budget, true.
    static bool NoteSearched(int64_t bytes);
    // Whether the page search has done more than the bound: the open's reads fail from then on
    // (a search that found nothing more would step back through the file to its start, and the
    // decoder's search for a link's last page does so for ever).
    static bool SearchSpent();
    // The bound refused for, kVoxNoFailure while none was.
    int Refusal() const { return m_nRefusal; }

private:
    static bool Refuse(cHeaderBudget* budget, int refusal);

    cHeaderBudget* m_lpOuter;
    int m_nLinks = 0;
    uint64_t m_nHeaderBytes = 0;
    cSetupTables m_Tables;
    std::vector<int64_t> m_StreamBeginnings;  // sorted
    int64_t m_nSearchBound;
    int64_t m_nSearched = 0;
    int m_nRefusal = 0;
};

// Stretches of a file where no Ogg page begins, as the decoder's page search found them (the
// bytes it skipped), merged where they meet; at most kMaxStretches of the longest are kept.
class cPagelessStretches {
public:
    static const int kMaxStretches = 16;

    void Note(int64_t from, int64_t to);
    // The end of the stretch that holds at; at itself when none does.
    int64_t End(int64_t at) const;

private:
    struct cStretch {
        int64_t from, to;
    };
    cStretch m_Stretches[kMaxStretches];
    int m_nCount = 0;
};

// Stretches of a file where the page search, while the decoder held one stream, found pages of
// other streams alone (bytes without a page between them aside). The decoder's search for the
// last page of its stream steps back a chunk at a time from the page it found last and reads
// on to that page, so that a run of another stream's pages after its stream's last one was
// read a chunk over for each of its pages. A search for the same stream that comes to a
// stretch past its first page passes on to the stretch's end, or to the next page in it that
// begins a stream (where a link begins, which a search must see); the first page stays in
// sight, so that the search still finds a page there. At most kMaxStretches of the longest
// are kept.
class cOtherStreamStretches {
public:
    static const int kMaxStretches = 16;

    // The search for stream found the page [at, end) of serial, which begins a stream or not.
    void NotePage(int64_t at, int64_t end, int64_t serial, bool begins, int64_t stream);
    // The search for stream went on from at to end without a page: bytes where none begins, or
    // a stretch passed over.
    void NoteSkipped(int64_t at, int64_t end, int64_t stream);
    // Where a search for stream that stands at goes on: at itself unless a stretch holds at
    // past its first page.
    int64_t End(int64_t at, int64_t stream) const;

private:
    struct cStretch {
        int64_t stream;
        int64_t from, to;
        std::vector<int64_t> beginnings;  // of the pages in it that begin a stream, in order
    };
    int Holding(int64_t at, int64_t stream) const;
    void Drop(int index);

    std::vector<cStretch> m_Stretches;
    int m_nCurrent = -1;     // the stretch the search is in, -1 for none
    int64_t m_nCursor = -1;  // where the search went on from last
};
