// Ogg Vorbis files that the sound tests make from nothing, and among them the hostile ones: each
// a whole file of silence around the one thing that once ended, froze or flooded the decoder.
// The silence is a setup header of the least the decoder takes (book 0 of two codewords, one
// floor of one point, residues of book 0, one mapping, one mode of short blocks) and audio
// packets of one byte that say each channel is unused, 128 frames a packet: a decoder plays
// such a file to the frame its last page gives. Every function is plain and returns the file's
// bytes (or writes it), so that any test can take the cases through whatever decodes them.
#pragma once
#include <windows.h>
#include <winioctl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/sound/OggPages.h"
#include "tests/sound/VorbisBits.h"

// What a setup header for silence holds besides book 0: extraBooks extra ordered books of one
// codeword length (extraEntries, a power of two, and extraDimensions; none when extraEntries is
// 0), with a value lookup of one bit per value when extraValues (the decoder builds a table of
// entries x dimensions values for each), and residues, each of classes classes coded by the
// first extra book (by book 0, of one class, when there is none).
struct cSilentSetup {
    uint32_t extraEntries = 0;
    uint32_t extraDimensions = 1;
    int residues = 1;
    int classes = 1;
    int extraBooks = 1;
    bool extraValues = false;
};

// A silent file: rate and channels, the frames its last page gives, the texts of its comment
// header (null for the plain one), the serial number of its pages.
struct cSilentOgg {
    uint32_t rate = 22050;
    int channels = 1;
    int64_t frames = 11025;
    cSilentSetup setup;
    const std::vector<uint8_t>* comment = nullptr;
    uint32_t serial = 0x5E1E;
};

// The frames of one audio packet of short blocks (of 256 frames).
const int kSilentPacketFrames = 128;

inline std::vector<uint8_t> VorbisIdentification(int channels, uint32_t rate)
{
    cVorbisBits header(1);
    header.Put(0, 32).Put((uint32_t)channels, 8).Put(rate, 32).Put(0, 32).Put(0, 32).Put(0, 32);
    return header.Put(8, 4).Put(11, 4).Put(1, 1).Bytes();  // blocks of 256 and 2048 frames
}

// A comment header of the vendor text and the comments given, written byte by byte (the
// large ones are megabytes).
inline std::vector<uint8_t> VorbisComments(const std::string& vendor, const std::vector<std::string>& comments)
{
    std::vector<uint8_t> packet = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    auto put32 = [&](size_t value) {
        for (int i = 0; i < 4; i++) packet.push_back((uint8_t)(value >> (8 * i)));
    };
    size_t size = packet.size() + 8 + vendor.size() + 1;
    for (const std::string& comment : comments) size += 4 + comment.size();
    packet.reserve(size);
    put32(vendor.size());
    packet.insert(packet.end(), vendor.begin(), vendor.end());
    put32(comments.size());
    for (const std::string& comment : comments) {
        put32(comment.size());
        packet.insert(packet.end(), comment.begin(), comment.end());
    }
    packet.push_back(1);
    return packet;
}

inline std::vector<uint8_t> SilentSetupHeader(const cSilentSetup& shape)
{
    const bool extra = shape.extraEntries > 0;
    cVorbisBits setup(5);
    setup.Put(extra ? (uint32_t)shape.extraBooks : 0, 8);
    setup.Codebook(1, 2).OneRun(2, 1).Put(0, 4);
    for (int book = 0; extra && book < shape.extraBooks; book++) {
        int length = 0;
        while ((1u << length) < shape.extraEntries) length++;
        setup.Codebook(shape.extraDimensions, shape.extraEntries).OneRun(shape.extraEntries, length ? length : 1);
        if (!shape.extraValues) {
            setup.Put(0, 4);
            continue;
        }
        // A lattice (lookup 1) of r values a dimension, r^dimensions within the entries.
        uint32_t r = 1;
        for (;;) {
            uint64_t power = 1;
            for (uint32_t d = 0; d < shape.extraDimensions && power <= shape.extraEntries; d++) power *= r + 1;
            if (power > shape.extraEntries) break;
            r++;
        }
        setup.Put(1, 4).Put(0, 32).Put(0, 32).Put(0, 4).Put(0, 1);
        for (uint32_t v = 0; v < r; v++) setup.Put(0, 1);
    }
    setup.Put(0, 6).Put(0, 16);  // one time hook
    // One floor of type 1: one partition of class 0 (one dimension, no class book), a post at 128
    // of a range of 8 bits.
    setup.Put(0, 6).Put(1, 16).Put(1, 5).Put(0, 4).Put(0, 3).Put(0, 2).Put(0, 8).Put(1, 2).Put(8, 4).Put(128, 8);
    setup.Put((uint32_t)(shape.residues - 1), 6);
    for (int i = 0; i < shape.residues; i++) {
        setup.Put(2, 16).Put(0, 24).Put(0, 24).Put(0, 24).Put((uint32_t)(shape.classes - 1), 6).Put(extra ? 1 : 0, 8);
        for (int c = 0; c < shape.classes; c++) setup.Put(0, 3).Put(0, 1);
    }
    // One mapping of one submap (floor 0, residue 0), uncoupled; one mode of short blocks.
    setup.Put(0, 6).Put(0, 16).Put(0, 1).Put(0, 1).Put(0, 2).Put(0, 8).Put(0, 8).Put(0, 8);
    setup.Put(0, 6).Put(0, 1).Put(0, 16).Put(0, 16).Put(0, 8);
    return setup.Put(1, 1).Bytes();
}

// The packets of a silent file, its headers first, with their granule positions.
inline std::vector<uint8_t> SilentOgg(const cSilentOgg& shape)
{
    std::vector<std::vector<uint8_t>> packets = {
        VorbisIdentification(shape.channels, shape.rate),
        shape.comment ? *shape.comment : VorbisComments("Velmora tests", {}),
        SilentSetupHeader(shape.setup)};
    std::vector<int64_t> granules = {0, 0, 0};
    // The first packet only primes the decoder; the last page's granule cuts the last packet.
    const int64_t audio = (shape.frames + kSilentPacketFrames - 1) / kSilentPacketFrames + 1;
    for (int64_t i = 0; i < audio; i++) {
        packets.push_back({0});
        granules.push_back(i + 1 == audio ? shape.frames : i * kSilentPacketFrames);
    }
    return OggStreamPages(shape.serial, packets, granules, 3);
}

inline std::vector<uint8_t> SilentOgg()
{
    return SilentOgg(cSilentOgg());
}

// Hostile and large cases, each named for what it holds.

// One ordered book of entries entries (a power of two) in a file of 3.6 KB or so: the decoder
// sorted a book's used entries through 12 bytes of stack each when it started, and 2^18 ended
// the process; the encoder's largest book has 6,561.
inline std::vector<uint8_t> OggWithBookOf(uint32_t entries)
{
    cSilentOgg shape;
    shape.setup.extraEntries = entries;
    return SilentOgg(shape);
}

// Books of entries entries each (a power of two), books of them: more entries in all than a
// setup header may declare when books x entries is past kMaxSetupEntries.
inline std::vector<uint8_t> OggWithBooks(int books, uint32_t entries)
{
    cSilentOgg shape;
    shape.setup.extraEntries = entries;
    shape.setup.extraBooks = books;
    return SilentOgg(shape);
}

// links links, each of books books of entries entries (a power of two) and dimensions
// dimensions with a value lookup: books x entries x dimensions values a link, whose table of
// floats the decoder builds at the start of each link's decoder and keeps while the file is open.
inline std::vector<uint8_t> OggWithSetupValues(int links, int books, uint32_t entries, uint32_t dimensions)
{
    std::vector<uint8_t> file;
    for (int i = 0; i < links; i++) {
        cSilentOgg shape;
        shape.setup.extraEntries = entries;
        shape.setup.extraDimensions = dimensions;
        shape.setup.extraBooks = books;
        shape.setup.extraValues = true;
        shape.serial = 0x7A100 + (uint32_t)i;
        const std::vector<uint8_t> link = SilentOgg(shape);
        file.insert(file.end(), link.begin(), link.end());
    }
    return file;
}

// Residues whose class book codes every combination of classes over its dimensions: the
// decoder builds classes^dimensions blocks for each residue at every start of a link. The
// case found: links links, each of one 65,536-entry book of 4 dimensions under 64 residues of
// 16 classes (4,194,304 blocks a link).
inline std::vector<uint8_t> OggWithResidueBlocks(int links, uint32_t entries = 65536, uint32_t dimensions = 4,
                                                 int residues = 64, int classes = 16)
{
    std::vector<uint8_t> file;
    for (int i = 0; i < links; i++) {
        cSilentOgg shape;
        shape.setup = {entries, dimensions, residues, classes};
        shape.serial = 0x7E500 + (uint32_t)i;
        std::vector<uint8_t> link = SilentOgg(shape);
        file.insert(file.end(), link.begin(), link.end());
    }
    return file;
}

// A comment of bytes bytes, as large cover art makes ("METADATA_BLOCK_PICTURE=" and text), on
// a file of half a second: a legitimate file the player must play. The Ogg layer gathered the
// packet page by page, moving all of it at every page.
inline std::vector<uint8_t> OggWithCommentOf(size_t bytes)
{
    std::string picture = "METADATA_BLOCK_PICTURE=";
    picture.resize(bytes, 'Q');
    const std::vector<uint8_t> comment = VorbisComments("Velmora tests", {picture});
    cSilentOgg shape;
    shape.comment = &comment;
    return SilentOgg(shape);
}

// A comment header of count empty comments: the decoder makes a block and two table slots for
// each (2,000,000 took 3 s and 130 MB).
inline std::vector<uint8_t> OggWithEmptyComments(size_t count)
{
    const std::vector<uint8_t> comment = VorbisComments("Velmora tests", std::vector<std::string>(count));
    cSilentOgg shape;
    shape.comment = &comment;
    return SilentOgg(shape);
}

// Half a second of silence followed by zeros zero bytes (64 MB in the case found), written to
// path a megabyte at a time; false when the file cannot be written. The search for the last
// page stepped back 64 KB at a time and read on to the end each time. The file plays.
inline bool WriteOggWithZerosAfter(const std::string& path, size_t zeros)
{
    const std::vector<uint8_t> file = SilentOgg();
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(out, file.data(), (DWORD)file.size(), &written, nullptr) && written == file.size();
    const std::vector<uint8_t> megabyte(1 << 20, 0);
    for (size_t left = zeros; ok && left > 0;) {
        DWORD chunk = (DWORD)std::min(left, megabyte.size());
        ok = WriteFile(out, megabyte.data(), chunk, &written, nullptr) && written == chunk;
        left -= chunk;
    }
    return CloseHandle(out) && ok;
}

// The same as bytes, for a test that holds the file in memory.
inline std::vector<uint8_t> OggWithZerosAfter(size_t zeros)
{
    std::vector<uint8_t> file = SilentOgg();
    file.resize(file.size() + zeros, 0);
    return file;
}

// Two links of half a second with bytes bytes of fill between them, fill repeated: the search for
// the end of the first link steps back from the second over them. Zeros are passed over; a run of
// the capture pattern "OggS" is a candidate page at every fourth byte, whose checksum the page
// search computes over the some 7 KB its header declares (4 MB of it took an open over 4 s).
inline std::vector<uint8_t> OggWithFillBetweenLinks(size_t bytes, const std::string& fill = std::string(1, '\0'))
{
    std::vector<uint8_t> file = SilentOgg(), second = SilentOgg();
    file.reserve(file.size() + bytes + second.size());
    for (size_t i = 0; i < bytes; i++) file.push_back((uint8_t)fill[i % fill.size()]);
    second = WithOggSerial(second, 0x5E1F);
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

// links links of a tenth of a second of silence, each followed by gap zero bytes (the crafted case:
// 100 links and 5 MB, a file of 500 MB), written to path with the zeros left out where the system
// keeps a sparse file (it reads them as zeros either way); false when the file cannot be written.
// The decoder's open searched the rest of the file for the end of each link, and each gap a chunk
// at a time back from the next link: the open held the editor for 30 s. A zero-padded broken
// download of a chain has this shape.
inline bool WriteOggWithLinksFarApart(const std::string& path, int links, uint64_t gap)
{
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD returned = 0;
    DeviceIoControl(out, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    bool ok = true;
    LARGE_INTEGER at = {};
    for (int i = 0; ok && i < links; i++) {
        cSilentOgg shape;
        shape.frames = shape.rate / 10;
        shape.serial = 0xFA400 + (uint32_t)i;
        const std::vector<uint8_t> link = SilentOgg(shape);
        DWORD written = 0;
        ok = SetFilePointerEx(out, at, nullptr, FILE_BEGIN) &&
             WriteFile(out, link.data(), (DWORD)link.size(), &written, nullptr) && written == link.size();
        at.QuadPart += (LONGLONG)(link.size() + gap);
    }
    ok = ok && SetFilePointerEx(out, at, nullptr, FILE_BEGIN) && SetEndOfFile(out);
    return CloseHandle(out) && ok;
}

// Half a second of silence in a link that holds a second logical stream beside the Vorbis one
// (its first page among the link's first pages, as a data or picture stream has it), with
// bytes of that stream's pages after the last Vorbis page, each page of one packet of one
// byte. The search for the last Vorbis page stepped back 64 KB from each such page in turn
// and read on to it: 400 KB took two seconds, and a few megabytes minutes.
inline std::vector<uint8_t> OggWithOtherStreamAfter(size_t bytes, uint32_t serial = 0x5E1E)
{
    cSilentOgg shape;
    shape.serial = serial;
    const std::vector<uint8_t> vorbis = SilentOgg(shape);
    const std::vector<cOggPage> pages = OggPages(vorbis);
    const uint32_t other = serial ^ 0x0DA7A000;
    const size_t first = pages[0].header + pages[0].body;
    std::vector<uint8_t> file(vorbis.begin(), vorbis.begin() + (ptrdiff_t)first);
    const std::vector<uint8_t> beginning = MakeOggPage(other, 0, 0, 2, {{'V', 'e', 'l', 'm', 'o', 'r', 'a'}});
    file.insert(file.end(), beginning.begin(), beginning.end());
    file.insert(file.end(), vorbis.begin() + (ptrdiff_t)first, vorbis.end());
    file.reserve(file.size() + bytes + 64);
    for (uint32_t sequence = 1; file.size() < vorbis.size() + beginning.size() + bytes; sequence++) {
        const std::vector<uint8_t> page = MakeOggPage(other, sequence, sequence, 0, {{(uint8_t)sequence}});
        file.insert(file.end(), page.begin(), page.end());
    }
    return file;
}

// The same link, its other stream's pages before a second link of half a second: the search
// for the end of the first link steps back from the second over them.
inline std::vector<uint8_t> OggWithOtherStreamBetweenLinks(size_t bytes)
{
    std::vector<uint8_t> file = OggWithOtherStreamAfter(bytes), second = OggWithOtherStreamAfter(0, 0x5E1F);
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

// 192,000 frames a second in stereo, and one frame of sound: played with repeats, each block
// the player queues (an eighth of a second, 24,000 frames) takes 24,000 passes through the file.
inline std::vector<uint8_t> LoopingHighRateOgg()
{
    cSilentOgg shape;
    shape.rate = 192000;
    shape.channels = 2;
    shape.frames = 1;
    return SilentOgg(shape);
}

// An Ogg file of another codec than Vorbis: the first page begins a stream whose first packet is
// magic followed by zeros to bytes bytes, then a page of a second packet and one that ends the
// stream, as the codec's headers and first data would stand.
inline std::vector<uint8_t> OggOfCodec(const std::string& magic, size_t bytes)
{
    std::vector<uint8_t> header(magic.begin(), magic.end());
    header.resize(bytes < magic.size() ? magic.size() : bytes, 0);
    std::vector<uint8_t> file = MakeOggPage(0xC0DEC, 0, 0, 2, {header});
    const std::vector<uint8_t> second = MakeOggPage(0xC0DEC, 1, 0, 0, {std::vector<uint8_t>(64, 0)});
    const std::vector<uint8_t> last = MakeOggPage(0xC0DEC, 2, 960, 4, {std::vector<uint8_t>(200, 0x5A)});
    file.insert(file.end(), second.begin(), second.end());
    file.insert(file.end(), last.begin(), last.end());
    return file;
}
