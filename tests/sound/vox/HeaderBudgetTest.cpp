// The codebook walk of setup headers and the header budget of a file open: the encoder's setup
// headers walk to their end, malformed books and books beyond the bounds are refused, and the
// links and entries of one open count together.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "sound/vox/HeaderBudget.h"
#include "starter/SoundFiles.h"
#include "tests/sound/BuildFixtures.h"
#include "tests/sound/OggPages.h"
#include "tests/sound/VorbisBits.h"

namespace {
typedef std::vector<uint8_t> Bytes;

bool Walk(const Bytes& packet, cSetupCodebooks* books, uint64_t maxEntries = kMaxSetupEntries)
{
    return WalkSetupCodebooks(packet.data(), packet.size(), maxEntries, books);
}

bool Admit(const Bytes& packet)
{
    return cHeaderBudget::Admit(packet.data(), packet.size());
}

// A setup header of one ordered book of entries in one run, without values.
Bytes OrderedBook(uint32_t entries, int length)
{
    cVorbisBits setup(5);
    setup.Put(0, 8).Codebook(0, entries).OneRun(entries, length).Put(0, 4);
    return setup.Bytes();
}

const Bytes kIdentification = cVorbisBits(1).Put(0, 32).Bytes();
}  // namespace

TEST(SetupCodebookWalk, TheEncodersSetupHeadersWalkToTheirEnd)
{
    std::vector<std::pair<std::string, Bytes>> files = {{"the tune", MakeTuneOgg()},
                                                        {"44100 Hz", ToneOgg(44100, 2)}};
    for (int channels = 1; channels <= 9; channels++)
        files.push_back({std::to_string(channels) + " channels", ToneOgg(22050, channels)});
    for (const auto& file : files) {
        SCOPED_TRACE(file.first);
        std::vector<Bytes> headers = OggPackets(file.second, 3);
        ASSERT_EQ(3u, headers.size());
        cSetupCodebooks books;
        EXPECT_TRUE(Walk(headers[2], &books));
        // Far within the bounds: a few ten thousand entries at most.
        EXPECT_GT(books.m_nEntries, 0u);
        EXPECT_LT(books.m_nEntries, kMaxSetupEntries / 16);
        EXPECT_LT(books.m_nValues, kMaxSetupValues / 16);
        EXPECT_TRUE(Admit(headers[2]));
        for (const Bytes& header : headers) EXPECT_TRUE(Admit(header));
        // Cut anywhere in its books, it is refused.
        Bytes cut(headers[2].begin(), headers[2].begin() + headers[2].size() / 3);
        EXPECT_FALSE(Walk(cut, &books));
    }
}

TEST(SetupCodebookWalk, MalformedBooksAndBooksBeyondTheBoundsAreRefused)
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
    // Four codewords of 2 bits, the last book.
    auto plainBook = [](cVorbisBits& setup) { return setup.Codebook(1, 4).Put(0, 2).Put(0x8421, 20).Put(0, 4).Bytes(); };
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
        {"unordered, four codewords of 2 bits", book(1, 4).Put(0, 2).Put(1, 5).Put(1, 5).Put(1, 5).Put(1, 5).Put(0, 4).Bytes(),
         true, 4, 0},
        {"the same cut after two lengths", book(1, 4).Put(0, 2).Put(1, 5).Put(1, 5).Bytes(), false, 0, 0},
        {"sparse: two of three used", book(1, 3).Put(0, 1).Put(1, 1).Put(1, 1).Put(0, 5).Put(0, 1).Put(1, 1).Put(0, 5).Put(0, 4).Bytes(),
         true, 3, 0},
        {"ordered in runs of 1, 2, 4, 8", book(1, 15).Put(1, 1).Put(0, 5).Put(1, 4).Put(2, 4).Put(4, 4).Put(8, 4).Put(0, 4).Bytes(),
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
        {"a million entries", OrderedBook(0xFFFFF, 20), true, 0xFFFFF, 0},
        {"16M entries", OrderedBook(0xFFFFFF, 24), false, 0, 0},
        {"the hostile file's 256 books", HugeCodebooksSetup(), false, 0, 0},
        {"a comment header", cVorbisBits(3).Put(0, 32).Put(0, 32).Bytes(), false, 0, 0},
        {"no book count", cVorbisBits(5).Bytes(), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cSetupCodebooks books;
        ASSERT_EQ(c.walks, Walk(c.packet, &books));
        if (!c.walks) continue;
        EXPECT_EQ(c.entries, books.m_nEntries);
        EXPECT_EQ(c.values, books.m_nValues);
    }
    // The walk stops at the bound it is given.
    cSetupCodebooks books;
    EXPECT_FALSE(Walk(OrderedBook(1000, 10), &books, 999));
    EXPECT_TRUE(Walk(OrderedBook(1000, 10), &books, 1000));
}

TEST(HeaderBudget, OneSetupHeaderIsBoundedAlone)
{
    // Two books of a million entries each, or a million entries of 8 dimensions with values.
    cVorbisBits two(5);
    two.Put(1, 8);
    for (int i = 0; i < 2; i++) two.Codebook(0, 0xFFFFF).OneRun(0xFFFFF, 20).Put(0, 4);
    cVorbisBits values(5);
    values.Put(0, 8).Codebook(8, 0xFFFFF).OneRun(0xFFFFF, 20).Put(1, 4).Put(0, 32).Put(0, 32).Put(0, 4).Put(0, 1).Put(0, 5);
    EXPECT_TRUE(Admit(OrderedBook(0xFFFFF, 20)));
    EXPECT_FALSE(Admit(two.Bytes()));
    EXPECT_FALSE(Admit(values.Bytes()));
    cSetupCodebooks books;
    EXPECT_TRUE(Walk(values.Bytes(), &books));
    EXPECT_EQ(8u * 0xFFFFF, books.m_nValues);
    // Without a budget, links are not counted; what is not a header goes to the decoder.
    for (int i = 0; i <= kMaxFileLinks; i++) ASSERT_TRUE(Admit(kIdentification));
    EXPECT_TRUE(Admit(Bytes{'O', 'g', 'g', 'S'}));
    EXPECT_TRUE(Admit(Bytes{}));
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
    {
        cHeaderBudget budget;
        const Bytes million = OrderedBook(0xFFFFF, 20);
        const uint64_t fit = kMaxFileEntries / 0xFFFFF;
        for (uint64_t i = 0; i < fit; i++) ASSERT_TRUE(Admit(million)) << i;
        EXPECT_FALSE(Admit(million));
        EXPECT_TRUE(Admit(OrderedBook(kMaxFileEntries - fit * 0xFFFFF, 20)));
        EXPECT_FALSE(Admit(OrderedBook(1, 1)));
        // A budget opened within this one counts alone, and this one goes on after it.
        {
            cHeaderBudget inner;
            EXPECT_TRUE(Admit(million));
        }
        EXPECT_FALSE(Admit(OrderedBook(1, 1)));
    }
    {
        // Four dimensions of a million entries with values: the values of two fit, not three.
        cVorbisBits values(5);
        values.Put(0, 8).Codebook(4, 0xFFFFF).OneRun(0xFFFFF, 20).Put(1, 4).Put(0, 32).Put(0, 32).Put(0, 4).Put(0, 1).Put(0, 31);
        cSetupCodebooks books;
        ASSERT_TRUE(Walk(values.Bytes(), &books));
        ASSERT_EQ(4u * 0xFFFFF, books.m_nValues);
        cHeaderBudget budget;
        EXPECT_TRUE(Admit(values.Bytes()));
        EXPECT_TRUE(Admit(values.Bytes()));
        EXPECT_FALSE(Admit(values.Bytes()));
        EXPECT_TRUE(Admit(OrderedBook(0xFFFFF, 20)));
    }
    // The open is over: the next one starts afresh.
    cHeaderBudget budget;
    EXPECT_TRUE(Admit(kIdentification));
    EXPECT_TRUE(Admit(OrderedBook(0xFFFFF, 20)));
}

// Pages that begin a stream are counted over the whole file, by their capture pattern and the
// flag alone: a flood of them is refused before the decoder compares each with all before it.
TEST(HeaderBudget, PagesThatBeginAStreamAreBounded)
{
    const std::vector<uint8_t> nothing;
    auto beginnings = [&](size_t count, uint8_t flags) {
        Bytes file;
        for (uint32_t i = 0; i < count; i++) {
            Bytes page = MakeOggPage(1000 + i, 0, 0, flags, {nothing});
            file.insert(file.end(), page.begin(), page.end());
        }
        return file;
    };
    const Bytes tune = MakeTuneOgg();
    Bytes tail = beginnings(1, 2);
    tail.resize(5);  // "OggS" and the version: no flags
    const struct {
        const char* name;
        Bytes file;
        bool within;
    } cases[] = {
        {"nothing", Bytes{}, true},
        {"the tune", tune, true},
        {"the most links", OggChain(std::vector<Bytes>((size_t)kMaxFileLinks, ToneOgg(22050, 1))), true},
        {"as many beginnings as the bound", beginnings(kMaxFileStreams, 2), true},
        {"one more", beginnings(kMaxFileStreams + 1, 2), false},
        {"one more, damaged past their pattern", beginnings(kMaxFileStreams + 1, 2 | 0xF8), false},
        {"pages that begin none", beginnings(kMaxFileStreams + 1, 0), true},
        {"a pattern cut before its flags", tail, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.within, StreamBeginningsWithin(c.file.data(), c.file.size(), kMaxFileStreams));
    }
}
