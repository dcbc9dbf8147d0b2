// The walk of setup headers and the header budget of a file open: the encoder's setup headers
// walk through their residues, malformed books, floors and residues and tables beyond the
// bounds are refused, comments are bounded, and the links, entries and residue parts of one
// open count together; the stretches without pages that the page search notes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "sound/VoxPlayer.h"
#include "sound/vox/HeaderBudget.h"
#include "sound/vox/OggDecoder.h"
#include "starter/SoundFiles.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/HostileOgg.h"
#include "tests/sound/OggPages.h"
#include "tests/sound/VorbisBits.h"
#include "tests/support/TempFolder.h"

namespace {
typedef std::vector<uint8_t> Bytes;

bool Walk(const Bytes& packet, cSetupTables* tables, uint64_t maxEntries = kMaxSetupEntries)
{
    return WalkSetupHeader(packet.data(), packet.size(), maxEntries, tables);
}

bool Admit(const Bytes& packet)
{
    return cHeaderBudget::Admit(packet.data(), packet.size());
}

// The rest of a setup header after its books, for books of which book 0 may code one class:
// a time hook, a floor of one point and one residue of one class coded by book 0, then a
// mapping and a mode (which the walk leaves to the decoder).
cVorbisBits& SilentRest(cVorbisBits& setup)
{
    setup.Put(0, 6).Put(0, 16);
    setup.Put(0, 6).Put(1, 16).Put(1, 5).Put(0, 4).Put(0, 3).Put(0, 2).Put(0, 8).Put(1, 2).Put(8, 4).Put(128, 8);
    setup.Put(0, 6).Put(2, 16).Put(0, 24).Put(0, 24).Put(0, 24).Put(0, 6).Put(0, 8).Put(0, 3).Put(0, 1);
    return setup;
}

// A setup header of one ordered book of entries in one run, without values, and the rest.
Bytes OrderedBook(uint32_t entries, int length)
{
    cVorbisBits setup(5);
    setup.Put(0, 8).Codebook(1, entries).OneRun(entries, length).Put(0, 4);
    return SilentRest(setup).Bytes();
}

const Bytes kIdentification = cVorbisBits(1).Put(0, 32).Bytes();

// Whether r^dimensions <= entries.
bool PowerFitsForTest(uint64_t r, uint32_t dimensions, uint64_t entries)
{
    uint64_t product = 1;
    for (uint32_t i = 0; i < dimensions; i++)
        if ((product *= r) > entries) return false;
    return true;
}
}  // namespace

TEST(SetupHeaderWalk, TheEncodersSetupHeadersWalkThroughTheirResidues)
{
    std::vector<std::pair<std::string, Bytes>> files = {{"the tune", MakeTuneOgg()},
                                                        {"44100 Hz", ToneOgg(44100, 2)}};
    for (int channels = 1; channels <= 9; channels++)
        files.push_back({std::to_string(channels) + " channels", ToneOgg(22050, channels)});
    for (const auto& file : files) {
        SCOPED_TRACE(file.first);
        std::vector<Bytes> headers = OggPackets(file.second, 3);
        ASSERT_EQ(3u, headers.size());
        cSetupTables tables;
        EXPECT_TRUE(Walk(headers[2], &tables));
        // Far within the bounds: some ten thousand entries, a few hundred residue parts.
        EXPECT_GT(tables.m_nEntries, 0u);
        EXPECT_LT(tables.m_nEntries, kMaxSetupEntries / 16);
        EXPECT_LT(tables.m_nValues, kMaxSetupValues / 16);
        EXPECT_GT(tables.m_nResidueParts, 0u);
        EXPECT_LE(tables.m_nResidueParts, kMaxSetupResidueParts / 16);
        EXPECT_LE(tables.m_nResidueValues, kMaxSetupResidueValues / 16);
        EXPECT_TRUE(Admit(headers[2]));
        for (const Bytes& header : headers) EXPECT_TRUE(Admit(header));
        // Cut anywhere in its books, it is refused.
        Bytes cut(headers[2].begin(), headers[2].begin() + headers[2].size() / 3);
        EXPECT_FALSE(Walk(cut, &tables));
    }
}

TEST(SetupHeaderWalk, MalformedBooksAndBooksBeyondTheBoundsAreRefused)
{
    auto book = [](uint32_t dimensions, uint32_t entries) {
        cVorbisBits setup(5);
        setup.Put(0, 8).Codebook(dimensions, entries);
        return setup;
    };
    auto twoBooks = [](uint32_t dimensions, uint32_t entries) {
        cVorbisBits setup(5);
        setup.Put(1, 8).Codebook(dimensions, entries);
        return setup;
    };
    auto done = [](cVorbisBits& setup) { return SilentRest(setup).Bytes(); };
    // Four codewords of 2 bits, the last book.
    auto plainBook = [&](cVorbisBits& setup) { return done(setup.Codebook(1, 4).Put(0, 2).Put(0x8421, 20).Put(0, 4)); };
    // A book of 2 dimensions, 9 ordered codewords and a lattice of 3 values, valueBits of values
    // given, then the plain book: it is found only when the values took the bits they should.
    auto lattice = [&](int valueBits) {
        cVorbisBits setup = twoBooks(2, 9);
        setup.Put(1, 1).Put(2, 5).Put(8, 4).Put(1, 1).Put(1, 4).Put(0, 32).Put(0, 32).Put(3, 4).Put(0, 1);
        setup.Put(0x5555, valueBits);
        return plainBook(setup);
    };
    // The same with a list of 2 x 4 values of 1 bit for 4 codewords of 2 bits.
    cVorbisBits list = twoBooks(2, 4);
    list.Put(0, 2).Put(0x8421, 20).Put(2, 4).Put(0, 32).Put(0, 32).Put(0, 4).Put(0, 1).Put(0xAA, 8);
    const struct {
        const char* name;
        Bytes packet;
        bool walks;
        uint64_t entries, values;
    } cases[] = {
        {"unordered, four codewords of 2 bits", done(book(1, 4).Put(0, 2).Put(1, 5).Put(1, 5).Put(1, 5).Put(1, 5).Put(0, 4)),
         true, 4, 0},
        {"the same cut after two lengths", book(1, 4).Put(0, 2).Put(1, 5).Put(1, 5).Bytes(), false, 0, 0},
        {"the same without the floors and residues", book(1, 4).Put(0, 2).Put(1, 5).Put(1, 5).Put(1, 5).Put(1, 5).Put(0, 4).Bytes(),
         false, 0, 0},
        {"sparse: two of three used",
         done(book(1, 3).Put(0, 1).Put(1, 1).Put(1, 1).Put(0, 5).Put(0, 1).Put(1, 1).Put(0, 5).Put(0, 4)), true, 3, 0},
        {"ordered in runs of 1, 2, 4, 8", done(book(1, 15).Put(1, 1).Put(0, 5).Put(1, 4).Put(2, 4).Put(4, 4).Put(8, 4).Put(0, 4)),
         true, 15, 0},
        {"ordered, a run past the entries", book(1, 15).Put(1, 1).Put(0, 5).Put(1, 4).Put(15, 4).Put(0, 4).Bytes(), false, 0, 0},
        {"ordered, codewords beyond 32 bits", book(1, 3).Put(1, 1).Put(31, 5).Put(1, 2).Put(2, 2).Put(0, 4).Bytes(), false, 0, 0},
        {"ordered, more codewords than the length makes", book(1, 5).Put(1, 1).Put(0, 5).Put(3, 3).Put(2, 2).Put(0, 4).Bytes(), false, 0, 0},
        {"a lattice of 3 values for 2 dimensions of 9 entries", lattice(12), true, 13, 18},
        {"the same with 2 values", lattice(8), false, 0, 0},
        {"the same with 4 values", lattice(16), false, 0, 0},
        {"a lattice whose values run past the packet",
         book(2, 9).Put(1, 1).Put(2, 5).Put(8, 4).Put(1, 1).Put(1, 4).Put(0, 32).Put(0, 32).Put(3, 4).Put(0, 1).Bytes(), false, 0, 0},
        {"a list of 2 x 4 values", plainBook(list), true, 8, 8},
        {"a lookup of type 3", book(1, 4).Put(0, 2).Put(1, 5).Put(1, 5).Put(1, 5).Put(1, 5).Put(3, 4).Bytes(), false, 0, 0},
        {"a wrong sync", cVorbisBits(5).Put(0, 8).Put(0x564343, 24).Put(1, 16).Put(4, 24).Put(0, 2).Put(0, 20).Put(0, 4).Bytes(),
         false, 0, 0},
        {"dimensions and entries in more than 24 bits", book(2, 0x7FFFFF).Put(1, 1).Put(22, 5).Put(0x7FFFFF, 23).Put(0, 4).Bytes(),
         false, 0, 0},
        // One book: what the stack of a thread takes when the decoder starts (the 2^17 of the
        // hostile files opened, 2^18 ended the process).
        {"as many entries as a book may have", OrderedBook(kMaxBookEntries, 14), true, kMaxBookEntries, 0},
        {"one more", OrderedBook(kMaxBookEntries + 1, 15), false, 0, 0},
        {"2^17 entries", OrderedBook(1 << 17, 17), false, 0, 0},
        {"a million entries", OrderedBook(0xFFFFF, 20), false, 0, 0},
        {"16M entries", OrderedBook(0xFFFFFF, 24), false, 0, 0},
        {"the hostile file's 256 books", HugeCodebooksSetup(), false, 0, 0},
        {"a comment header", cVorbisBits(3).Put(0, 32).Put(0, 32).Bytes(), false, 0, 0},
        {"no book count", cVorbisBits(5).Bytes(), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cSetupTables tables;
        ASSERT_EQ(c.walks, Walk(c.packet, &tables));
        if (!c.walks) continue;
        EXPECT_EQ(c.entries, tables.m_nEntries);
        EXPECT_EQ(c.values, tables.m_nValues);
    }
    // The walk stops at the bound it is given.
    cSetupTables tables;
    EXPECT_FALSE(Walk(OrderedBook(1000, 10), &tables, 999));
    EXPECT_TRUE(Walk(OrderedBook(1000, 10), &tables, 1000));
}

// The floors and residues after the books, read as the decoder reads them: the residues'
// parts are counted, and what the decoder refuses there is refused.
TEST(SetupHeaderWalk, FloorsAndResiduesAreReadAsTheDecoderReadsThem)
{
    // Book 0: one dimension, two codewords, no values; book 1: the same with a lattice of two
    // values of 1 bit, which floors of type 0 and the residues' stages need.
    auto books = [] {
        cVorbisBits setup(5);
        setup.Put(1, 8).Codebook(1, 2).OneRun(2, 1).Put(0, 4);
        setup.Codebook(1, 2).OneRun(2, 1).Put(1, 4).Put(0, 32).Put(0, 32).Put(0, 4).Put(0, 1).Put(0, 2);
        return setup.Put(0, 6).Put(0, 16);
    };
    // A floor of type 1 of one point, a residue of one class coded by book 0.
    auto floor1 = [](cVorbisBits& setup) {
        return setup.Put(1, 16).Put(1, 5).Put(0, 4).Put(0, 3).Put(0, 2).Put(0, 8).Put(1, 2).Put(8, 4).Put(128, 8);
    };
    auto residue = [](cVorbisBits& setup, uint32_t type, uint32_t classes, uint32_t classBook) -> cVorbisBits& {
        return setup.Put(type, 16).Put(0, 24).Put(0, 24).Put(0, 24).Put(classes - 1, 6).Put(classBook, 8);
    };
    auto plain = [&](std::function<void(cVorbisBits&)> floors, std::function<void(cVorbisBits&)> residues) {
        cVorbisBits setup = books();
        floors(setup);
        residues(setup);
        return setup.Bytes();
    };
    auto oneFloor1 = [&](cVorbisBits& setup) { floor1(setup.Put(0, 6)); };
    auto oneResidue = [&](cVorbisBits& setup) { residue(setup.Put(0, 6), 2, 1, 0).Put(0, 3).Put(0, 1); };
    // A floor of type 1 of partitions partitions of class 0 with dimensions points each.
    auto points = [&](uint32_t partitions, uint32_t dimensions) {
        return [=](cVorbisBits& setup) {
            setup.Put(0, 6).Put(1, 16).Put(partitions, 5);
            for (uint32_t i = 0; i < partitions; i++) setup.Put(0, 4);
            setup.Put(dimensions - 1, 3).Put(0, 2).Put(0, 8).Put(1, 2).Put(8, 4);
            for (uint32_t i = 0; i < partitions * dimensions; i++) setup.Put(i + 1, 8);
        };
    };
    const struct {
        const char* name;
        Bytes packet;
        bool walks;
        uint64_t parts;
    } cases[] = {
        {"a floor of type 1 and a residue", plain(oneFloor1, oneResidue), true, 1},
        {"the same cut in the residue", [&] {
             Bytes whole = plain(oneFloor1, oneResidue);
             return Bytes(whole.begin(), whole.end() - 2);
         }(), false, 0},
        {"a time hook that is not 0", [&] {
             cVorbisBits setup(5);
             setup.Put(0, 8).Codebook(1, 2).OneRun(2, 1).Put(0, 4).Put(0, 6).Put(1, 16);
             floor1(setup.Put(0, 6));
             return setup.Bytes();
         }(), false, 0},
        {"a floor of type 2", plain([](cVorbisBits& s) { s.Put(0, 6).Put(2, 16).Put(0, 32); }, oneResidue), false, 0},
        {"a floor of type 0 of book 1",
         plain([](cVorbisBits& s) { s.Put(0, 6).Put(0, 16).Put(1, 8).Put(1, 16).Put(1, 16).Put(0, 6).Put(0, 8).Put(0, 4).Put(1, 8); },
               oneResidue), true, 1},
        {"the same of book 0, which has no values",
         plain([](cVorbisBits& s) { s.Put(0, 6).Put(0, 16).Put(1, 8).Put(1, 16).Put(1, 16).Put(0, 6).Put(0, 8).Put(0, 4).Put(0, 8); },
               oneResidue), false, 0},
        {"the same of book 2, which is not there",
         plain([](cVorbisBits& s) { s.Put(0, 6).Put(0, 16).Put(1, 8).Put(1, 16).Put(1, 16).Put(0, 6).Put(0, 8).Put(0, 4).Put(2, 8); },
               oneResidue), false, 0},
        {"the same of order 0",
         plain([](cVorbisBits& s) { s.Put(0, 6).Put(0, 16).Put(0, 8).Put(1, 16).Put(1, 16).Put(0, 6).Put(0, 8).Put(0, 4).Put(1, 8); },
               oneResidue), false, 0},
        {"a floor of type 1 whose class book is not there",
         plain([](cVorbisBits& s) { s.Put(0, 6).Put(1, 16).Put(1, 5).Put(0, 4).Put(0, 3).Put(1, 2).Put(2, 8).Put(0, 16); }, oneResidue),
         false, 0},
        {"a floor of type 1 whose subclass book is not there",
         plain([](cVorbisBits& s) { s.Put(0, 6).Put(1, 16).Put(1, 5).Put(0, 4).Put(0, 3).Put(0, 2).Put(3, 8); }, oneResidue), false, 0},
        {"a floor of type 1 of 63 points", plain(points(7, 8), oneResidue), true, 1},
        {"a floor of type 1 of 64 points", plain(points(8, 8), oneResidue), false, 0},
        {"a residue of type 3", plain(oneFloor1, [&](cVorbisBits& s) { residue(s.Put(0, 6), 3, 1, 0).Put(0, 4); }), false, 0},
        {"a residue whose class book is not there",
         plain(oneFloor1, [&](cVorbisBits& s) { residue(s.Put(0, 6), 2, 1, 2).Put(0, 4); }), false, 0},
        {"a residue of two classes coded by two codewords",
         plain(oneFloor1, [&](cVorbisBits& s) { residue(s.Put(0, 6), 0, 2, 0).Put(0, 4).Put(0, 4); }), true, 2},
        {"a residue of three classes coded by two codewords",
         plain(oneFloor1, [&](cVorbisBits& s) { residue(s.Put(0, 6), 0, 3, 0).Put(0, 4).Put(0, 4).Put(0, 4); }), false, 0},
        {"a residue whose stage is book 1",
         plain(oneFloor1, [&](cVorbisBits& s) { residue(s.Put(0, 6), 1, 1, 0).Put(1, 3).Put(0, 1).Put(1, 8); }), true, 1},
        {"the same of book 0, which has no values",
         plain(oneFloor1, [&](cVorbisBits& s) { residue(s.Put(0, 6), 1, 1, 0).Put(1, 3).Put(0, 1).Put(0, 8); }), false, 0},
        {"a residue whose fourth stage is book 1, in the high bits",
         plain(oneFloor1, [&](cVorbisBits& s) { residue(s.Put(0, 6), 1, 1, 0).Put(0, 3).Put(1, 1).Put(1, 5).Put(1, 8); }), true, 1},
        {"the same without the stage's book",
         plain(oneFloor1, [&](cVorbisBits& s) { residue(s.Put(0, 6), 1, 1, 0).Put(0, 3).Put(1, 1).Put(1, 5); }), false, 0},
        {"three residues", plain(oneFloor1, [&](cVorbisBits& s) {
             s.Put(2, 6);
             for (int i = 0; i < 3; i++) residue(s, 2, 2, 0).Put(0, 4).Put(0, 4);
         }), true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cSetupTables tables;
        ASSERT_EQ(c.walks, Walk(c.packet, &tables));
        if (c.walks) {
            EXPECT_EQ(c.parts, tables.m_nResidueParts);
        }
    }
}

namespace {
// A setup header of count ordered books of entries (a power of two) in one run each, of
// dimensions dimensions with a lattice of values of 1 bit when values is set, and the rest.
Bytes ManyBooks(int count, uint32_t entries, uint32_t dimensions = 1, bool values = false)
{
    int length = 0;
    while ((1u << length) < entries) length++;
    cVorbisBits setup(5);
    setup.Put((uint32_t)count - 1, 8);
    for (int i = 0; i < count; i++) {
        setup.Codebook(dimensions, entries).OneRun(entries, length);
        if (!values) {
            setup.Put(0, 4);
            continue;
        }
        uint32_t r = 1;
        while (PowerFitsForTest(r + 1, dimensions, entries)) r++;
        setup.Put(1, 4).Put(0, 32).Put(0, 32).Put(0, 4).Put(0, 1);
        for (uint32_t v = 0; v < r; v++) setup.Put(0, 1);
    }
    return SilentRest(setup).Bytes();
}

// A setup header of one book of entries (a power of two) and dimensions, and residues residues
// of classes classes that it codes.
Bytes ResidueSetup(uint32_t entries, uint32_t dimensions, int residues, uint32_t classes)
{
    int length = 0;
    while ((1u << length) < entries) length++;
    cVorbisBits setup(5);
    setup.Put(0, 8).Codebook(dimensions, entries).OneRun(entries, length ? length : 1).Put(0, 4);
    setup.Put(0, 6).Put(0, 16);
    setup.Put(0, 6).Put(1, 16).Put(1, 5).Put(0, 4).Put(0, 3).Put(0, 2).Put(0, 8).Put(1, 2).Put(8, 4).Put(128, 8);
    setup.Put((uint32_t)residues - 1, 6);
    for (int i = 0; i < residues; i++) {
        setup.Put(2, 16).Put(0, 24).Put(0, 24).Put(0, 24).Put(classes - 1, 6).Put(0, 8);
        for (uint32_t c = 0; c < classes; c++) setup.Put(0, 4);
    }
    return setup.Bytes();
}
}  // namespace

TEST(HeaderBudget, OneSetupHeaderIsBoundedAlone)
{
    const int fill = (int)(kMaxSetupEntries / kMaxBookEntries);
    // The books of one header: as many entries as the bound, or one book more.
    EXPECT_TRUE(Admit(ManyBooks(fill, kMaxBookEntries)));
    EXPECT_FALSE(Admit(ManyBooks(fill + 1, kMaxBookEntries)));
    // Values: books of 8 dimensions with a lattice of 3 values (a few bits each).
    const int valued = (int)(kMaxSetupValues / (8 * kMaxBookEntries));
    cSetupTables tables;
    ASSERT_TRUE(Walk(ManyBooks(valued, kMaxBookEntries, 8, true), &tables));
    EXPECT_EQ(kMaxSetupValues, tables.m_nValues);
    EXPECT_TRUE(Admit(ManyBooks(valued, kMaxBookEntries, 8, true)));
    EXPECT_FALSE(Admit(ManyBooks(valued + 1, kMaxBookEntries, 8, true)));
    // Without a budget, links are not counted; what is not a header goes to the decoder.
    for (int i = 0; i <= kMaxFileLinks; i++) ASSERT_TRUE(Admit(kIdentification));
    EXPECT_TRUE(Admit(Bytes{'O', 'g', 'g', 'S'}));
    EXPECT_TRUE(Admit(Bytes{}));
}

// Residue parts: the decoder makes a block for each at every start of a link.
TEST(HeaderBudget, ResiduePartsAreBoundedPerSetupHeaderAndPerFile)
{
    // 8 classes over 4 dimensions: 4,096 parts, coded by a book of 4,096 entries.
    const Bytes one = ResidueSetup(4096, 4, 1, 8);
    cSetupTables tables;
    ASSERT_TRUE(Walk(one, &tables));
    EXPECT_EQ(4096u, tables.m_nResidueParts);
    EXPECT_EQ(4u * 4096, tables.m_nResidueValues);
    ASSERT_EQ(kMaxSetupResidueParts, tables.m_nResidueParts);
    EXPECT_TRUE(Admit(one));
    EXPECT_FALSE(Admit(ResidueSetup(4096, 4, 2, 8)));
    // The case found: a 65,536-entry book under 64 residues of 16 classes.
    EXPECT_FALSE(Admit(ResidueSetup(65536, 4, 64, 16)));
    // One class over 65,535 dimensions: one block of as many values.
    const Bytes wide = ResidueSetup(1, 65535, 1, 1);
    ASSERT_TRUE(Walk(wide, &tables));
    EXPECT_EQ(1u, tables.m_nResidueParts);
    EXPECT_EQ(65535u, tables.m_nResidueValues);
    EXPECT_TRUE(Admit(wide));
    EXPECT_FALSE(Admit(ResidueSetup(1, 65535, 2, 1)));
    {
        // The links of one file share the file's bound.
        cHeaderBudget budget;
        const uint64_t fit = kMaxFileResidueParts / kMaxSetupResidueParts;
        for (uint64_t i = 0; i < fit; i++) ASSERT_TRUE(Admit(one)) << i;
        EXPECT_FALSE(Admit(one));
        EXPECT_FALSE(Admit(ResidueSetup(2, 1, 1, 1)));
    }
    {
        cHeaderBudget budget;
        const uint64_t fit = kMaxFileResidueValues / 65535;
        for (uint64_t i = 0; i < fit; i++) ASSERT_TRUE(Admit(wide)) << i;
        EXPECT_FALSE(Admit(wide));
    }
}

// Comments: each costs the decoder a block and two table slots, and every link's are kept
// while the file is open; a packet is bounded whatever it is.
TEST(HeaderBudget, CommentsAndHeaderBytesAreBounded)
{
    EXPECT_TRUE(Admit(VorbisComments("v", std::vector<std::string>(kMaxComments))));
    EXPECT_FALSE(Admit(VorbisComments("v", std::vector<std::string>(kMaxComments + 1))));
    uint32_t count = 0;
    const Bytes some = VorbisComments("vendor", {"A=1", "B=2"});
    ASSERT_TRUE(CommentCount(some.data(), some.size(), &count));
    EXPECT_EQ(2u, count);
    // A header cut before its count is the decoder's to refuse.
    EXPECT_FALSE(CommentCount(some.data(), 7 + 4 + 6 + 2, &count));
    EXPECT_TRUE(Admit(Bytes(some.begin(), some.begin() + 7 + 4 + 6 + 2)));
    // One packet: as large as the bound, or a byte more (the size is judged before the texts).
    Bytes large = VorbisComments("v", {std::string(kMaxPacketBytes - 7 - 4 - 1 - 4 - 4 - 1, 'Q')});
    ASSERT_EQ(kMaxPacketBytes, large.size());
    EXPECT_TRUE(Admit(large));
    large.push_back(0);
    EXPECT_FALSE(Admit(large));
    // The headers of one file together: four of a quarter of the bound, then nothing more.
    large.resize(kMaxFileHeaderBytes / 4);
    cHeaderBudget budget;
    for (int i = 0; i < 4; i++) ASSERT_TRUE(Admit(large)) << i;
    EXPECT_FALSE(Admit(kIdentification));
}

TEST(HeaderBudget, TheLinksOfOneOpenCountTogether)
{
    {
        cHeaderBudget budget;
        for (int i = 0; i < kMaxFileLinks; i++) ASSERT_TRUE(Admit(kIdentification)) << i;
        EXPECT_FALSE(Admit(kIdentification));
        // Another thread opens a file of its own.
        bool other = false;
        std::thread([&] { other = Admit(kIdentification); }).join();
        EXPECT_TRUE(other);
    }
    const Bytes full = ManyBooks((int)(kMaxSetupEntries / kMaxBookEntries), kMaxBookEntries);
    const uint64_t fit = kMaxFileEntries / kMaxSetupEntries;
    {
        cHeaderBudget budget;
        for (uint64_t i = 0; i < fit; i++) ASSERT_TRUE(Admit(full)) << i;
        EXPECT_FALSE(Admit(full));
        EXPECT_FALSE(Admit(OrderedBook(2, 1)));
    }
    {
        // To the entry: the last header takes what the others left.
        cHeaderBudget budget;
        for (uint64_t i = 0; i + 1 < fit; i++) ASSERT_TRUE(Admit(full)) << i;
        EXPECT_TRUE(Admit(ManyBooks((int)(kMaxSetupEntries / kMaxBookEntries) - 1, kMaxBookEntries)));
        EXPECT_TRUE(Admit(OrderedBook(kMaxBookEntries, 14)));
        EXPECT_FALSE(Admit(OrderedBook(2, 1)));
        // A budget opened within this one counts alone, and this one goes on after it.
        {
            cHeaderBudget inner;
            EXPECT_TRUE(Admit(full));
        }
        EXPECT_FALSE(Admit(OrderedBook(2, 1)));
    }
    {
        // Values: four headers of the most values fit, not five.
        const Bytes values = ManyBooks((int)(kMaxSetupValues / (8 * kMaxBookEntries)), kMaxBookEntries, 8, true);
        ASSERT_EQ(4u, kMaxFileValues / kMaxSetupValues);
        cHeaderBudget budget;
        for (int i = 0; i < 4; i++) EXPECT_TRUE(Admit(values)) << i;
        EXPECT_FALSE(Admit(values));
        EXPECT_TRUE(Admit(full));
    }
    // The open is over: the next one starts afresh.
    cHeaderBudget budget;
    EXPECT_TRUE(Admit(kIdentification));
    EXPECT_TRUE(Admit(full));
}

// Pages that begin a stream are counted as the decoder's page search comes to them in one open,
// each page once however often a search reads it: a flood of them is refused before the decoder
// compares each with all before it, and a chain of the most links, each with the most streams
// beside its sound, stays within.
TEST(HeaderBudget, PagesThatBeginAStreamAreBounded)
{
    {
        cHeaderBudget budget;
        for (size_t i = 0; i < kMaxFileStreams; i++) ASSERT_TRUE(cHeaderBudget::NoteStreamBeginning((int64_t)i * 58)) << i;
        for (size_t i = kMaxFileStreams; i-- > 0;) ASSERT_TRUE(cHeaderBudget::NoteStreamBeginning((int64_t)i * 58)) << i;
        EXPECT_EQ(0, budget.Refusal());
        EXPECT_FALSE(cHeaderBudget::NoteStreamBeginning(1));
        EXPECT_EQ(kVoxOverStreams, budget.Refusal());
        // Pages already counted still pass; the first bound refused for stays.
        EXPECT_TRUE(cHeaderBudget::NoteStreamBeginning(58));
        EXPECT_FALSE(Admit(VorbisComments("v", std::vector<std::string>(kMaxComments + 1))));
        EXPECT_EQ(kVoxOverStreams, budget.Refusal());
    }
    // Without a budget (a play after the open), nothing is counted.
    for (size_t i = 0; i <= kMaxFileStreams; i++) ASSERT_TRUE(cHeaderBudget::NoteStreamBeginning((int64_t)i)) << i;
    // The next open counts afresh.
    cHeaderBudget budget;
    EXPECT_TRUE(cHeaderBudget::NoteStreamBeginning(1));
    EXPECT_EQ(0, budget.Refusal());
}

// A budget keeps the bound it refused a header for, the first one, as the reason the decoder
// gives; a header the decoder refuses as malformed is no bound.
TEST(HeaderBudget, TheBoundRefusedForIsKept)
{
    Bytes overPacket = VorbisComments("v", {std::string(kMaxPacketBytes, 'Q')});
    const struct {
        const char* name;
        std::vector<Bytes> headers;  // admitted in turn, the last refused
        int refusal;
    } cases[] = {
        {"a book of too many entries", {OrderedBook(kMaxBookEntries * 2, 15)}, kVoxOverBookEntries},
        {"books of too many entries", {ManyBooks((int)(kMaxSetupEntries / kMaxBookEntries) + 1, kMaxBookEntries)},
         kVoxOverSetupTables},
        {"too many values", {ManyBooks((int)(kMaxSetupValues / (8 * kMaxBookEntries)) + 1, kMaxBookEntries, 8, true)},
         kVoxOverSetupTables},
        {"too many residue parts", {ResidueSetup(4096, 4, 2, 8)}, kVoxOverResidues},
        {"too many comments", {VorbisComments("v", std::vector<std::string>(kMaxComments + 1))}, kVoxOverComments},
        {"a packet too large", {overPacket}, kVoxOverPacket},
        {"too many links", std::vector<Bytes>((size_t)kMaxFileLinks + 1, kIdentification), kVoxOverLinks},
        {"a malformed book", {Bytes{5, 'v', 'o', 'r', 'b', 'i', 's', 0, 1, 2}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cHeaderBudget budget;
        for (size_t i = 0; i + 1 < c.headers.size(); i++) ASSERT_TRUE(Admit(c.headers[i])) << i;
        EXPECT_FALSE(Admit(c.headers.back()));
        EXPECT_EQ(c.refusal, budget.Refusal());
    }
    // The headers of one file together.
    Bytes large = VorbisComments("v", {std::string(kMaxFileHeaderBytes / 4, 'Q')});
    large.resize(kMaxFileHeaderBytes / 4);
    cHeaderBudget budget;
    for (int i = 0; i < 4; i++) ASSERT_TRUE(Admit(large)) << i;
    EXPECT_FALSE(Admit(kIdentification));
    EXPECT_EQ(kVoxOverHeaderBytes, budget.Refusal());
}

TEST(PagelessStretches, MeetingStretchesMergeAndTheLongestAreKept)
{
    cPagelessStretches stretches;
    stretches.Note(100, 200);
    stretches.Note(200, 300);
    stretches.Note(50, 120);
    stretches.Note(400, 400);
    const struct {
        int64_t at, end;
    } merged[] = {{49, 49}, {50, 300}, {150, 300}, {299, 300}, {300, 300}, {400, 400}};
    for (const auto& c : merged) EXPECT_EQ(c.end, stretches.End(c.at)) << c.at;
    // Room for 16: 15 more of lengths 10 to 24, then a longer one, then a shorter one.
    for (int i = 0; i < 15; i++) stretches.Note(1000 * (i + 1), 1000 * (i + 1) + 10 + i);
    EXPECT_EQ(1010, stretches.End(1000));
    stretches.Note(100000, 100100);
    EXPECT_EQ(1000, stretches.End(1000));  // the shortest went
    EXPECT_EQ(100100, stretches.End(100000));
    EXPECT_EQ(2011, stretches.End(2000));
    stretches.Note(200000, 200001);
    EXPECT_EQ(200000, stretches.End(200000));  // shorter than all kept
    EXPECT_EQ(300, stretches.End(50));
}

// The stretches where a search for one stream found other streams' pages alone: a search for
// that stream passes on from inside one to its end or to the next page in it that begins a
// stream, its first page and those pages staying in sight; a stretch grows back to where a
// later search came to it from, and ends at a page of the stream.
TEST(OtherStreamStretches, ASearchPassesOverOtherStreamsPagesButTheFirstAndTheBeginnings)
{
    cOtherStreamStretches stretches;
    const int64_t vorbis = 7, other = 8, third = 9;
    stretches.NotePage(0, 100, vorbis, true, vorbis);
    stretches.NotePage(100, 130, other, false, vorbis);
    stretches.NotePage(130, 160, other, false, vorbis);
    stretches.NoteSkipped(160, 165, vorbis);  // bytes without a page between two
    stretches.NotePage(165, 190, other, false, vorbis);
    stretches.NotePage(190, 220, third, true, vorbis);  // a link begins
    stretches.NotePage(220, 250, third, false, vorbis);
    const struct {
        int64_t at, stream, end;
    } passes[] = {
        {50, vorbis, 50},    {100, vorbis, 100}, {101, vorbis, 190}, {130, vorbis, 190},
        {189, vorbis, 190},  {190, vorbis, 190}, {191, vorbis, 250}, {220, vorbis, 250},
        {250, vorbis, 250},  {130, other, 130},  {220, third, 220},
    };
    for (const auto& c : passes) EXPECT_EQ(c.end, stretches.End(c.at, c.stream)) << c.at << " " << c.stream;

    // A search that comes back from further before grows the stretch back to its first page.
    stretches.NotePage(40, 70, other, false, vorbis);
    EXPECT_EQ(40, stretches.End(40, vorbis));
    stretches.NotePage(70, 100, other, false, vorbis);
    EXPECT_EQ(190, stretches.End(100, vorbis));  // no longer a first page: within [40, 250)
    stretches.NotePage(100, 130, other, false, vorbis);
    EXPECT_EQ(190, stretches.End(45, vorbis));
    EXPECT_EQ(190, stretches.End(100, vorbis));
    // Passed over after a seek, the search is in the stretch: the page after it joins it.
    stretches.NoteSkipped(300, 300, vorbis);
    stretches.NoteSkipped(120, 190, vorbis);
    stretches.NotePage(190, 220, third, true, vorbis);
    stretches.NoteSkipped(220, 250, vorbis);
    stretches.NotePage(250, 280, other, false, vorbis);
    EXPECT_EQ(280, stretches.End(260, vorbis));
    // A page of the stream ends the stretch.
    stretches.NotePage(280, 300, vorbis, false, vorbis);
    stretches.NotePage(300, 330, other, false, vorbis);
    stretches.NotePage(330, 360, other, false, vorbis);
    EXPECT_EQ(300, stretches.End(300, vorbis));
    EXPECT_EQ(360, stretches.End(310, vorbis));
    EXPECT_EQ(280, stretches.End(280, vorbis));
}

TEST(OtherStreamStretches, TheLongestAreKept)
{
    cOtherStreamStretches stretches;
    // Stretches of two pages each, of lengths 20 to 20 + kMaxStretches, apart from each other.
    auto note = [&](int64_t from, int64_t length) {
        stretches.NoteSkipped(0, 0, 1);  // a seek between
        stretches.NotePage(from, from + 10, 2, false, 1);
        stretches.NotePage(from + 10, from + length, 2, false, 1);
    };
    for (int i = 0; i <= cOtherStreamStretches::kMaxStretches; i++) note(1000 * (i + 1), 20 + i);
    EXPECT_EQ(1005, stretches.End(1005, 1));  // the shortest went
    EXPECT_EQ(2021, stretches.End(2005, 1));
    EXPECT_EQ(17036, stretches.End(17005, 1));
}

// The page search of an open is charged for its work, the bytes it passes or the candidate page it
// checksums where that is more: between two short links, 4 MB of zeros or of another stream's
// pages (each page checksummed once, as it is passed) open, and as many bytes of the capture
// pattern, a candidate page of some 7 KB at every fourth byte, are refused for the search.
TEST(HeaderBudget, ThePageSearchIsChargedForWhatItChecksums)
{
    const size_t kBetween = 4 << 20;
    const struct {
        const char* name;
        Bytes file;
        int refusal;
    } cases[] = {
        {"zeros", OggWithFillBetweenLinks(kBetween), kVoxNoFailure},
        {"another stream's pages", OggWithOtherStreamBetweenLinks(kBetween), kVoxNoFailure},
        {"capture patterns", OggWithFillBetweenLinks(kBetween, "OggS"), kVoxOverPageSearch},
    };
    cTempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteAll("between.ogg", c.file));
        cOggDecoder decoder;
        EXPECT_EQ(c.refusal == kVoxNoFailure, decoder.Open("between.ogg"));
        EXPECT_EQ(c.refusal, decoder.Refusal());
    }
}
