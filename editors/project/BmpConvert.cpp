// The bitmap conversion: reading and checking the input, the colour map, and the output
// written beside its path.
#include "editors/project/BmpConvert.h"

#include <cstring>
#include <new>
#include <vector>

#include "base/BmpFile.h"
#include "base/Log.h"
#include "base/MessageBoxes.h"
#include "base/Palette.h"
#include "base/Path.h"
#include "base/WriterMark.h"
#include "data/EditConfig.h"
#include "data/ProjectLoad.h"

const char* const kBmpLoadFailedFormat = "%s のロードに失敗！";
const char* const kBmpNot256Format = "%s は256色ではありません！";
const char* const kBmpOpenFailedFormat = "%s のオープンに失敗！";
const char* const kBmpWriteFailedFormat = "%s の書き込みに失敗！";

namespace {
const uint32_t kFileHeaderSize = 14;
const uint32_t kInfoHeaderSize = 40;
const uint32_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
const uint32_t kOutputPixelOffset = kHeadersSize + 256 * 4;  // 1078

FILE* OpenNew(const char* path)
{
    return fopen(path, "wb");
}

int CloseNew(FILE* file)
{
    const int flushed = fflush(file) == 0;
    return (fclose(file) == 0) && flushed;
}

const cBmpWriteOps RealOps = {OpenNew, CloseNew};
const cBmpWriteOps* WriteOps = &RealOps;
size_t PixelLimit = SIZE_MAX;

uint32_t GetU32(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}

// What a checked input holds.
struct cInputBmp {
    uint8_t m_Head[kHeadersSize];  // the file header and the first 40 bytes of the info header
    BmpLayout m_Layout;
    RGBQUAD m_Table[256];          // entries the file lacks are black
    std::vector<uint8_t> m_Pixels;  // the stored rows, in file order
};

// 0 with the message shown when the file is no 8-bit, uncompressed BMP whose table and rows
// lie inside it.
int ReadInput(const char* path, cInputBmp& bmp)
{
    FILE* file = fopen(path, "rb");
    if (!file) return ErrorBox(kBmpLoadFailedFormat, path), 0;
    int ok = fread(bmp.m_Head, 1, kHeadersSize, file) == kHeadersSize && bmp.m_Head[0] == 'B' &&
             bmp.m_Head[1] == 'M' && GetU32(bmp.m_Head + kFileHeaderSize) >= kInfoHeaderSize;
    if (ok && (bmp.m_Head[kFileHeaderSize + 14] | bmp.m_Head[kFileHeaderSize + 15] << 8) != 8) {
        fclose(file);
        return ErrorBox(kBmpNot256Format, path), 0;
    }
    ok = ok && _fseeki64(file, 0, SEEK_SET) == 0 && ReadBmpLayout(file, &bmp.m_Layout) == BmpOk &&
         bmp.m_Layout.bits == 8;
    memset(bmp.m_Table, 0, sizeof(bmp.m_Table));
    if (ok && bmp.m_Layout.colours) {
        ok = _fseeki64(file, bmp.m_Layout.tableOffset, SEEK_SET) == 0 &&
             fread(bmp.m_Table, 4, bmp.m_Layout.colours, file) == bmp.m_Layout.colours;
    }
    if (ok) {
        const size_t size = (size_t)bmp.m_Layout.stride * (size_t)bmp.m_Layout.height;
        // One file too large for the memory fails alone; the batch goes on with the next.
        try {
            if (size > PixelLimit) throw std::bad_alloc();
            bmp.m_Pixels.resize(size);
        } catch (const std::bad_alloc&) {
            fclose(file);
            Log("%s: no memory for its %u bytes of pixels", path, (unsigned)size);
            return ErrorBox(kBmpLoadFailedFormat, path), 0;
        }
        ok = _fseeki64(file, bmp.m_Layout.pixelOffset, SEEK_SET) == 0 &&
             fread(bmp.m_Pixels.data(), 1, size, file) == size;
    }
    fclose(file);
    if (!ok) return ErrorBox(kBmpLoadFailedFormat, path), 0;
    return 1;
}

// The headers of the output, which holds a full table and its rows right after it.
void BuildOutputHead(uint8_t* head, const cInputBmp& bmp)
{
    memcpy(head, bmp.m_Head, kHeadersSize);
    uint8_t* info = head + kFileHeaderSize;
    const uint32_t image = bmp.m_Layout.stride * (uint32_t)bmp.m_Layout.height;
    PutU32(head + 2, kOutputPixelOffset + image);
    PutU32(head + 10, kOutputPixelOffset);
    PutU32(info, kInfoHeaderSize);
    PutU32(info + 20, image);
    if (GetU32(info + 32) != 0) PutU32(info + 32, 256);
    if (GetU32(info + 36) > 256) PutU32(info + 36, 0);
}

// The new files are named after the machine and the process that write them (WriterMark): one
// of this machine whose process has ended was left by a conversion that never finished, and only
// such files are ever removed. Another machine sharing the folder may be writing its own:
// whether its process runs cannot be told from here, so they stay.
const char* const kNewFilePrefix = "cnv-velmora-";
const char* const kNewFileEnd = ".tmp";
unsigned NextNewFile = 0;

// The folder of path without its closing backslash, "." for none.
cStr FolderOf(const char* path)
{
    char folder[MAX_PATH];
    lstrcpynA(folder, path, sizeof(folder));
    CutFileName(folder);
    const int last = (int)strlen(folder) - 1;
    if (last > 0 && IsPathSeparator(folder, last) && folder[last - 1] != ':') folder[last] = '\0';
    return cStr(*folder ? folder : ".");
}

// A new file of a name of its own in the folder of output; empty when none can be made.
cStr NewFileBeside(const char* output)
{
    const cStr folder = FolderOf(output);
    // Made with CREATE_NEW: a name another file has already is never taken over.
    for (int tries = 0; tries < 0x10000; tries++) {
        const cStr path = FormatStr("%s\\%s%s%s", folder.GetStr(), kNewFilePrefix, WriterMark(NextNewFile++).GetStr(),
                                    kNewFileEnd);
        if (path.size() >= MAX_PATH) return cStr();
        HANDLE file = CreateFileA(path.GetStr(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return path;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return cStr();
    }
    return cStr();
}

// The id of the process a new file of the converter on this machine names; 0 for any other
// name, a new file of another machine's converter among them.
DWORD NewFileProcess(const char* name)
{
    const size_t prefix = strlen(kNewFilePrefix), end = strlen(kNewFileEnd), length = strlen(name);
    if (length <= prefix + end || strncmp(name, kNewFilePrefix, prefix) != 0 ||
        strcmp(name + length - end, kNewFileEnd) != 0)
        return 0;
    return WriterOfMark(name + prefix, length - prefix - end);
}

// Writes beside output and puts the file in place once it is whole.
int WriteOutput(const char* output, const uint8_t* head, const RGBQUAD* table,
                const std::vector<uint8_t>& pixels)
{
    if (strlen(output) >= MAX_PATH) return ErrorBox(kBmpOpenFailedFormat, output), 0;
    // A read-only output is the user's: not replaced (the platform's move would).
    DWORD attributes = GetFileAttributesA(output);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return ErrorBox(kBmpOpenFailedFormat, output), 0;
    const cStr temp = NewFileBeside(output);
    if (temp.empty()) return ErrorBox(kBmpOpenFailedFormat, output), 0;
    FILE* file = WriteOps->Open(temp.GetStr());
    if (!file) {
        DeleteFileA(temp.GetStr());
        return ErrorBox(kBmpOpenFailedFormat, output), 0;
    }
    int ok = fwrite(head, 1, kHeadersSize, file) == kHeadersSize &&
             fwrite(table, 4, 256, file) == 256 &&
             fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    ok = WriteOps->Close(file) && ok;
    if (ok) ok = MoveFileExA(temp.GetStr(), output, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        DeleteFileA(temp.GetStr());
        return ErrorBox(kBmpWriteFailedFormat, output), 0;
    }
    return 1;
}
}  // namespace

int RemoveStaleConvertFiles(const char* folder)
{
    cVec<cStr> found;
    ListFiles(found, *folder ? folder : ".", "tmp");
    int removed = 0;
    for (const cStr& path : found) {
        cStr name = path;
        CutFolder(name);
        const DWORD process = NewFileProcess(name.GetStr());
        if (!process || !WriterEnded(process)) continue;
        if (DeleteFileA(path.GetStr()))
            removed++;
        else
            Log("%s: left behind by a conversion; removing it failed (%lu)", path.GetStr(), GetLastError());
    }
    return removed;
}

int RemoveStaleConvertFilesBeside(const cVec<cStr>& outputs)
{
    cVec<cStr> folders;
    for (const cStr& output : outputs) folders.AddUnique(FolderOf(output.GetStr()));
    int removed = 0;
    for (const cStr& folder : folders) removed += RemoveStaleConvertFiles(folder.GetStr());
    return removed;
}

size_t SetBmpPixelLimit(size_t bytes)
{
    const size_t previous = PixelLimit;
    PixelLimit = bytes;
    return previous;
}

const cBmpWriteOps* SetBmpWriteOps(const cBmpWriteOps* ops)
{
    const cBmpWriteOps* previous = WriteOps;
    WriteOps = ops ? ops : &RealOps;
    return previous == &RealOps ? nullptr : previous;
}

cBmpConvertRules ConvertRulesFromConfig()
{
    return cBmpConvertRules{EditConfig.m_bConvUseTrans, EditConfig.m_nConvTransIndex,
                            EditConfig.m_bConvReplaceLine, EditConfig.m_nConvLineIn,
                            EditConfig.m_nConvLineOut};
}

uint8_t RemapMatchedIndex(int n)
{
    if (n == 0) return 52;
    if (n == 255) return 31;
    if (n < 16 || n > 207) return 16;
    return (uint8_t)n;
}

int BuildColourMap(uint8_t* map, const RGBQUAD* input, const RGBQUAD* table,
                   const cBmpConvertRules& rules)
{
    // The logical palette holds the table's entries as they are stored (blue in the red
    // place); the colours it is asked for are turned the same way, so like meets like.
    alignas(LOGPALETTE) uint8_t block[sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY)];
    LOGPALETTE* logical = (LOGPALETTE*)block;
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    memcpy(logical->palPalEntry, table, 256 * sizeof(PALETTEENTRY));
    HPALETTE palette = CreatePalette(logical);
    if (!palette) return 0;
    // Each colour number is matched once: every pixel of that number becomes the same.
    for (int p = 0; p < 256; p++) {
        if (rules.m_bUseTrans && p == rules.m_nTransIndex) {
            map[p] = 0;
        } else if (rules.m_bReplaceLine && p == rules.m_nLineIn) {
            map[p] = (uint8_t)rules.m_nLineOut;
        } else {
            const RGBQUAD& c = input[p];
            UINT n = GetNearestPaletteIndex(palette, RGB(c.rgbBlue, c.rgbGreen, c.rgbRed));
            map[p] = RemapMatchedIndex(n == CLR_INVALID ? 0 : (int)n);
        }
    }
    DeleteObject(palette);
    return 1;
}

void BuildOutputTable(RGBQUAD* out, const RGBQUAD* table, const RGBQUAD* editor)
{
    memcpy(out, table, 256 * sizeof(RGBQUAD));
    for (int i = 10; i <= 15; i++) out[i] = editor[i];
    for (int i = 208; i <= 239; i++) out[i] = editor[i];
}

int ConvertBmpToPalette(const char* output, const char* input)
{
    cInputBmp bmp;
    if (!ReadInput(input, bmp)) return 0;
    uint8_t map[256];
    if (!BuildColourMap(map, bmp.m_Table, ConvertPalette, ConvertRulesFromConfig())) {
        OutOfMemory();
        return 0;
    }
    const BmpLayout& layout = bmp.m_Layout;
    for (int32_t y = 0; y < layout.height; y++) {
        uint8_t* row = bmp.m_Pixels.data() + (size_t)y * layout.stride;
        for (int32_t x = 0; x < layout.width; x++) row[x] = map[row[x]];
    }
    for (int i = 208; i < 240; i++)
        ReportF("m_Pal[%d] = (%d,%d,%d)", i, EditorPalette[i].rgbRed, EditorPalette[i].rgbGreen,
                EditorPalette[i].rgbBlue);
    RGBQUAD table[256];
    BuildOutputTable(table, ConvertPalette, EditorPalette);
    uint8_t head[kHeadersSize];
    BuildOutputHead(head, bmp);
    return WriteOutput(output, head, table, bmp.m_Pixels);
}

cStr ConvertOutputPath(const cStr& folder, const cStr& input, int overwrite)
{
    if (overwrite) return input;
    cStr name = input;
    CutFolder(name);
    cStr out = folder;
    const int last = (int)out.size() - 1;
    if (!out.empty() && !IsPathSeparator(out.GetStr(), last)) out += "\\";
    out += name;
    return out;
}
