// The bitmap conversion on files the tests write: colour numbers by the rules, outputs byte
// exact, damaged or foreign inputs refused, and an input never lost to a failed write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

#include "base/Palette.h"
#include "base/WriterMark.h"
#include "data/EditConfig.h"
#include "data/ProjectLoad.h"
#include "editors/project/BmpConvert.h"
#include "tests/base/BmpFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"

namespace {
typedef std::vector<uint8_t> Bytes;
typedef std::vector<std::vector<uint8_t>> Rows;

// The conversion table of the tests: every channel steps by an odd number, so the 256
// colours differ; entry 0 is black and entry 255 white.
RGBQUAD TestTableEntry(int i)
{
    if (i == 0) return RGBQUAD{0, 0, 0, 0};
    if (i == 255) return RGBQUAD{255, 255, 255, 0};
    return RGBQUAD{(BYTE)(i * 37), (BYTE)(i * 91 + 13), (BYTE)(i * 53 + 101), (BYTE)i};
}

RGBQUAD TestEditorEntry(int i)
{
    return RGBQUAD{(BYTE)i, (BYTE)(255 - i), (BYTE)(i / 2), 0};
}

// The nearest table entry by the sum of squared differences, the lowest on a tie.
int Nearest(const RGBQUAD& c)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; i++) {
        const RGBQUAD& t = ConvertPalette[i];
        long d = (long)(c.rgbBlue - t.rgbBlue) * (c.rgbBlue - t.rgbBlue) +
                 (long)(c.rgbGreen - t.rgbGreen) * (c.rgbGreen - t.rgbGreen) +
                 (long)(c.rgbRed - t.rgbRed) * (c.rgbRed - t.rgbRed);
        if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

uint8_t Expected(int p, const RGBQUAD* input)
{
    const cBmpConvertRules r = ConvertRulesFromConfig();
    if (r.m_bUseTrans && p == r.m_nTransIndex) return 0;
    if (r.m_bReplaceLine && p == r.m_nLineIn) return (uint8_t)r.m_nLineOut;
    int n = Nearest(input[p]);
    if (n == 0) return 52;
    if (n == 255) return 31;
    if (n < 16 || n > 207) return 16;
    return (uint8_t)n;
}

// An input table of its own: every entry off the conversion table's colours.
Bytes InputTableBytes(int entries)
{
    Bytes table;
    for (int i = 0; i < entries; i++) {
        table.push_back((uint8_t)(i * 5 + 3));
        table.push_back((uint8_t)(i * 11 + 7));
        table.push_back((uint8_t)(i * 3 + 1));
        table.push_back(0);
    }
    return table;
}

// Rows from the top of width pixels using colour numbers below colours.
Rows TestRows(int width, int height, int colours)
{
    Rows rows((size_t)height, std::vector<uint8_t>((size_t)width));
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) rows[(size_t)y][(size_t)x] = (uint8_t)((x * 7 + y * 13) % colours);
    return rows;
}

// What the converter must write for an input made of fields, rows and table.
Bytes ExpectedOutput(BmpFields fields, const Rows& rows, const Bytes& tableBytes)
{
    RGBQUAD input[256] = {};
    memcpy(input, tableBytes.data(), std::min<size_t>(tableBytes.size(), sizeof(input)));
    Rows converted = rows;
    for (auto& row : converted)
        for (auto& p : row) p = Expected(p, input);
    Bytes table;
    for (int i = 0; i < 256; i++) {
        const bool editor = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
        const RGBQUAD c = editor ? TestEditorEntry(i) : TestTableEntry(i);
        table.insert(table.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed, c.rgbReserved});
    }
    fields.headerSize = 40;
    fields.tableEntries = 256;
    fields.clrUsed = fields.clrUsed ? 256 : 0;
    fields.gap = 0;
    fields.zeroOffset = false;
    return MakeBmp(fields, converted, table);
}

// Writes go to the new file's buffer; once it is full (or at the close) they reach a
// descriptor that refuses them, as a full disk would.
FILE* OpenRefusingHalfWay(const char* path)
{
    FILE* file = fopen(path, "wb");
    if (!file) return nullptr;
    setvbuf(file, nullptr, _IOFBF, 4096);
    int readOnly = _open(path, _O_RDONLY | _O_BINARY);
    _dup2(readOnly, _fileno(file));
    _close(readOnly);
    return file;
}

int CloseNew(FILE* file)
{
    const int flushed = fflush(file) == 0;
    return (fclose(file) == 0) && flushed;
}

// The converter's new files ("cnv*.tmp") left in a folder.
size_t NewFilesLeft(const std::string& folder)
{
    size_t n = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\cnv*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        n++;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return n;
}

class BmpConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 256; i++) {
            ConvertPalette[i] = TestTableEntry(i);
            EditorPalette[i] = TestEditorEntry(i);
        }
        EditConfig.SetDefaults();
        CreateDirectoryA("bmp", nullptr);
        CreateDirectoryA("bmp\\convert", nullptr);
    }
    void TearDown() override { SetBmpWriteOps(nullptr); }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};
}  // namespace

TEST_F(BmpConvertTest, InputsAreConvertedByteExactOrRefusedWithTheirMessage)
{
    enum eOutcome { kConverted, kLoadFailed, kNot256 };
    struct Case {
        const char* what;
        BmpFields fields;
        int colours;      // table entries written
        size_t cut;       // bytes taken off the end of the file
        eOutcome outcome;
    };
    auto fields = [](int width, int height, uint16_t bits, uint32_t compression,
                     uint32_t headerSize, uint32_t entries, uint32_t clrUsed, uint32_t gap) {
        BmpFields f;
        f.width = width;
        f.height = height;
        f.bits = bits;
        f.compression = compression;
        f.headerSize = headerSize;
        f.tableEntries = entries;
        f.clrUsed = clrUsed;
        f.gap = gap;
        return f;
    };
    const Case cases[] = {
        {"bottom-up with row padding", fields(5, 3, 8, 0, 40, 256, 0, 0), 256, 0, kConverted},
        {"top-down", fields(6, -4, 8, 0, 40, 256, 0, 0), 256, 0, kConverted},
        {"short colour table", fields(7, 2, 8, 0, 40, 16, 16, 0), 16, 0, kConverted},
        {"pixels apart from the table", fields(4, 4, 8, 0, 40, 256, 256, 12), 256, 0, kConverted},
        {"larger info header", fields(3, 3, 8, 0, 124, 256, 0, 0), 256, 0, kConverted},
        {"run-length encoded", fields(4, 4, 8, 1, 40, 256, 0, 0), 256, 0, kLoadFailed},
        {"cut short", fields(8, 8, 8, 0, 40, 256, 0, 0), 256, 5, kLoadFailed},
        {"no width", fields(0, 4, 8, 0, 40, 256, 0, 0), 256, 0, kLoadFailed},
        {"no height", fields(4, 0, 8, 0, 40, 256, 0, 0), 256, 0, kLoadFailed},
        {"core header", fields(4, 4, 8, 0, 40, 256, 0, 0), 256, 0, kLoadFailed},
        {"1-bit", fields(9, 4, 1, 0, 40, 2, 0, 0), 2, 0, kNot256},
        {"4-bit", fields(4, 4, 4, 0, 40, 16, 0, 0), 16, 0, kNot256},
        {"16-bit", fields(4, 4, 16, 0, 40, 0, 0, 0), 0, 0, kNot256},
        {"24-bit", fields(4, 4, 24, 0, 40, 0, 0, 0), 0, 0, kNot256},
        {"32-bit", fields(4, 4, 32, 0, 40, 0, 0, 0), 0, 0, kNot256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int height = c.fields.height < 0 ? -c.fields.height : c.fields.height;
        const int bytesPerPixel = c.fields.bits > 8 ? c.fields.bits / 8 : 1;
        const Rows rows = TestRows(c.fields.width * bytesPerPixel, height, c.colours ? c.colours : 256);
        const Bytes table = InputTableBytes(c.colours);
        Bytes input = MakeBmp(c.fields, rows, table);
        if (strcmp(c.what, "core header") == 0) input[14] = 12;
        input.resize(input.size() - c.cut);
        ASSERT_TRUE(WriteAll("bmp\\in.bmp", input));
        DeleteFileA("bmp\\convert\\in.bmp");
        const size_t seen = m_Prompts.Seen().size();
        if (c.outcome != kConverted) m_Prompts.AnswerMessage(IDOK);

        const int result = ConvertBmpToPalette("bmp\\convert\\in.bmp", "bmp\\in.bmp");

        EXPECT_EQ(input, ReadAll("bmp\\in.bmp"));
        EXPECT_EQ(0u, NewFilesLeft("bmp\\convert"));
        if (c.outcome == kConverted) {
            EXPECT_EQ(1, result);
            EXPECT_EQ(seen, m_Prompts.Seen().size());
            EXPECT_EQ(ExpectedOutput(c.fields, rows, table), ReadAll("bmp\\convert\\in.bmp"));
            continue;
        }
        EXPECT_EQ(0, result);
        EXPECT_FALSE(FileExists("bmp\\convert\\in.bmp"));
        ASSERT_EQ(seen + 1, m_Prompts.Seen().size());
        EXPECT_EQ(c.outcome == kNot256 ? "bmp\\in.bmp は256色ではありません！"
                                       : "bmp\\in.bmp のロードに失敗！",
                  m_Prompts.Seen().back().text);
        EXPECT_EQ("エラー", m_Prompts.Seen().back().caption);
    }
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

TEST_F(BmpConvertTest, AMissingOrForeignFileIsRefusedAsUnloadable)
{
    const char* const inputs[] = {"bmp\\missing.bmp", "bmp\\text.bmp", "bmp\\tiny.bmp"};
    ASSERT_TRUE(WriteAll("bmp\\text.bmp", Bytes(2000, 'x')));
    ASSERT_TRUE(WriteAll("bmp\\tiny.bmp", Bytes{'B', 'M', 0, 0}));
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        m_Prompts.AnswerMessage(IDOK);
        EXPECT_EQ(0, ConvertBmpToPalette("bmp\\convert\\out.bmp", input));
        EXPECT_EQ(std::string(input) + " のロードに失敗！", m_Prompts.Seen().back().text);
        EXPECT_FALSE(FileExists("bmp\\convert\\out.bmp"));
    }
}

TEST_F(BmpConvertTest, ColourNumbersFollowTheRulesBeforeAnyMatch)
{
    RGBQUAD input[256];
    for (int i = 0; i < 256; i++) input[i] = RGBQUAD{(BYTE)(i * 3), (BYTE)(i * 5 + 1), (BYTE)(i * 7 + 2), 0};
    input[0] = RGBQUAD{0, 0, 0, 0};          // black: entry 0
    input[2] = RGBQUAD{255, 255, 255, 0};    // white: entry 255
    input[3] = TestTableEntry(9);            // a match in 1..15
    input[4] = TestTableEntry(230);          // a match in 208..254
    input[5] = TestTableEntry(100);          // a match the game draws with
    input[6] = TestTableEntry(16);
    input[7] = TestTableEntry(207);
    input[8] = TestTableEntry(208);
    struct Case {
        const char* what;
        cBmpConvertRules rules;
        int pixel;
        uint8_t result;
    } cases[] = {
        {"the transparent number becomes 0 unmatched", {1, 0, 0, 1, 15}, 0, 0},
        {"another transparent number", {1, 6, 0, 1, 15}, 6, 0},
        {"black without transparency", {0, 0, 0, 1, 15}, 0, 52},
        {"white", {1, 0, 0, 1, 15}, 2, 31},
        {"a match in 1..15", {1, 0, 0, 1, 15}, 3, 16},
        {"a match in 208..254", {1, 0, 0, 1, 15}, 4, 16},
        {"a match in 16..207", {1, 0, 0, 1, 15}, 5, 100},
        {"16 stays", {1, 0, 0, 1, 15}, 6, 16},
        {"207 stays", {1, 0, 0, 1, 15}, 7, 207},
        {"208 moves", {1, 0, 0, 1, 15}, 8, 16},
        {"the line colour is replaced, even outside 16..207", {1, 0, 1, 1, 15}, 1, 15},
        {"transparency goes before the line colour", {1, 1, 1, 1, 15}, 1, 0},
        {"the line colour unreplaced is matched", {1, 0, 0, 1, 15}, 1, (uint8_t)Expected(1, input)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t map[256];
        ASSERT_EQ(1, BuildColourMap(map, input, ConvertPalette, c.rules));
        EXPECT_EQ(c.result, map[c.pixel]);
    }
    // Every other number is its nearest colour, remapped.
    uint8_t map[256];
    ASSERT_EQ(1, BuildColourMap(map, input, ConvertPalette, ConvertRulesFromConfig()));
    for (int p = 1; p < 256; p++) EXPECT_EQ(Expected(p, input), map[p]) << p;
}

TEST_F(BmpConvertTest, OutputPathsJoinFolderAndNameWithOneBackslash)
{
    struct Case {
        const char* folder;
        const char* input;
        int overwrite;
        const char* output;
    } cases[] = {
        {"bmp\\convert", "bmp\\a.bmp", 0, "bmp\\convert\\a.bmp"},
        {"bmp\\convert\\", "bmp\\a.bmp", 0, "bmp\\convert\\a.bmp"},
        {"bmp\\convert", "a.bmp", 0, "bmp\\convert\\a.bmp"},
        {".\\out", "C:\\x\\y\\b.bmp", 0, ".\\out\\b.bmp"},
        {"出力\\表", "bmp\\a.bmp", 0, "出力\\表\\a.bmp"},  // 表 ends in the byte of '\'
        {"", "bmp\\a.bmp", 0, "a.bmp"},
        {"bmp\\convert", "bmp\\a.bmp", 1, "bmp\\a.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(c.output, ConvertOutputPath(c.folder, c.input, c.overwrite));
    }
    // A path too long for the file system is left to the conversion to refuse by its name.
    EXPECT_EQ(std::string(250, 'f') + "\\abcdefghij.bmp",
              ConvertOutputPath(std::string(250, 'f'), "bmp\\abcdefghij.bmp", 0));
}

TEST_F(BmpConvertTest, AnOverwriteThatFailsHalfWayLeavesTheInputIntact)
{
    BmpFields f;
    f.width = 200;
    f.height = 100;
    const Bytes input = MakeBmp(f, TestRows(200, 100, 256), InputTableBytes(256));
    ASSERT_GT(input.size(), 3 * 4096u);
    ASSERT_TRUE(WriteAll("bmp\\big.bmp", input));
    const cBmpWriteOps failing = {OpenRefusingHalfWay, CloseNew};
    SetBmpWriteOps(&failing);
    m_Prompts.AnswerMessage(IDOK);

    EXPECT_EQ(0, ConvertBmpToPalette("bmp\\big.bmp", "bmp\\big.bmp"));

    EXPECT_EQ(input, ReadAll("bmp\\big.bmp"));
    EXPECT_EQ(0u, NewFilesLeft("bmp"));
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("bmp\\big.bmp の書き込みに失敗！", m_Prompts.Seen()[0].text);

    // With the disk taking the writes again the same overwrite replaces the file.
    SetBmpWriteOps(nullptr);
    EXPECT_EQ(1, ConvertBmpToPalette("bmp\\big.bmp", "bmp\\big.bmp"));
    EXPECT_EQ(ExpectedOutput(f, TestRows(200, 100, 256), InputTableBytes(256)), ReadAll("bmp\\big.bmp"));
    EXPECT_EQ(0u, NewFilesLeft("bmp"));
}

TEST_F(BmpConvertTest, AnOutputThatCannotBeCreatedIsReportedAndTheReadOnlyFileKept)
{
    BmpFields f;
    f.width = 4;
    f.height = 4;
    const Bytes input = MakeBmp(f, TestRows(4, 4, 256), InputTableBytes(256));
    ASSERT_TRUE(WriteAll("bmp\\a.bmp", input));
    const Bytes old(100, 9);
    ASSERT_TRUE(WriteAll("bmp\\convert\\a.bmp", old));
    SetFileAttributesA("bmp\\convert\\a.bmp", FILE_ATTRIBUTE_READONLY);
    const std::string tooLong = "bmp\\" + std::string(260, 'x') + ".bmp";
    for (int i = 0; i < 3; i++) m_Prompts.AnswerMessage(IDOK);

    EXPECT_EQ(0, ConvertBmpToPalette("bmp\\convert\\a.bmp", "bmp\\a.bmp"));
    EXPECT_EQ(0, ConvertBmpToPalette("nofolder\\a.bmp", "bmp\\a.bmp"));
    EXPECT_EQ(0, ConvertBmpToPalette(tooLong.c_str(), "bmp\\a.bmp"));

    SetFileAttributesA("bmp\\convert\\a.bmp", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(old, ReadAll("bmp\\convert\\a.bmp"));
    ASSERT_EQ(3u, m_Prompts.Seen().size());
    EXPECT_EQ("bmp\\convert\\a.bmp のオープンに失敗！", m_Prompts.Seen()[0].text);
    EXPECT_EQ("nofolder\\a.bmp のオープンに失敗！", m_Prompts.Seen()[1].text);
    EXPECT_EQ(tooLong + " のオープンに失敗！", m_Prompts.Seen()[2].text);
    EXPECT_EQ(0u, NewFilesLeft("bmp\\convert"));
}

// The new file is one of a name no file has: a file named like it beforehand stays whole.
TEST_F(BmpConvertTest, AFileNamedLikeTheNewOneIsLeftAlone)
{
    BmpFields f;
    f.width = 4;
    f.height = 4;
    ASSERT_TRUE(WriteAll("bmp\\a.bmp", MakeBmp(f, TestRows(4, 4, 256), InputTableBytes(256))));
    const Bytes mine(100, 7);
    for (const char* name : {"bmp\\convert\\a.bmp.tmp", "bmp\\convert\\a.tmp", "bmp\\a.bmp.tmp"})
        ASSERT_TRUE(WriteAll(name, mine));

    EXPECT_EQ(1, ConvertBmpToPalette("bmp\\convert\\a.bmp", "bmp\\a.bmp"));
    EXPECT_EQ(1, ConvertBmpToPalette("bmp\\a.bmp", "bmp\\a.bmp"));

    for (const char* name : {"bmp\\convert\\a.bmp.tmp", "bmp\\convert\\a.tmp", "bmp\\a.bmp.tmp"})
        EXPECT_EQ(mine, ReadAll(name)) << name;
    EXPECT_EQ(ExpectedOutput(f, TestRows(4, 4, 256), InputTableBytes(256)), ReadAll("bmp\\convert\\a.bmp"));
    EXPECT_EQ(0u, NewFilesLeft("bmp\\convert"));
    EXPECT_EQ(0u, NewFilesLeft("bmp"));
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

// An input whose pixels do not fit in memory fails alone with its own message; the program
// is not asked to end.
TEST_F(BmpConvertTest, AnInputTooLargeForTheMemoryFailsAlone)
{
    BmpFields small, large;
    small.width = 5;
    small.height = 3;
    large.width = 200;
    large.height = 100;
    ASSERT_TRUE(WriteAll("bmp\\small.bmp", MakeBmp(small, TestRows(5, 3, 256), InputTableBytes(256))));
    ASSERT_TRUE(WriteAll("bmp\\large.bmp", MakeBmp(large, TestRows(200, 100, 256), InputTableBytes(256))));
    const size_t previous = SetBmpPixelLimit(1000);
    m_Prompts.AnswerMessage(IDOK);

    EXPECT_EQ(0, ConvertBmpToPalette("bmp\\convert\\large.bmp", "bmp\\large.bmp"));
    EXPECT_EQ(1, ConvertBmpToPalette("bmp\\convert\\small.bmp", "bmp\\small.bmp"));
    SetBmpPixelLimit(previous);

    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("bmp\\large.bmp のロードに失敗！", m_Prompts.Seen()[0].text);
    EXPECT_FALSE(FileExists("bmp\\convert\\large.bmp"));
    EXPECT_EQ(ExpectedOutput(small, TestRows(5, 3, 256), InputTableBytes(256)),
              ReadAll("bmp\\convert\\small.bmp"));
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

namespace {
// The start of the new files' names of a converter process of a machine (this one by default).
std::string NewFilePrefix(DWORD process, const std::string& machine = WriterMachineName())
{
    return "cnv-velmora-" + machine + "-" + std::to_string(process) + "-";
}

std::string NewFileName(DWORD process, unsigned number, const std::string& machine = WriterMachineName())
{
    return NewFilePrefix(process, machine) + std::to_string(number) + ".tmp";
}

// A process that stays until it is ended: this test program, started suspended.
struct cIdleProcess {
    cIdleProcess()
    {
        char path[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, path, sizeof(path));
        STARTUPINFOA start = {};
        start.cb = sizeof(start);
        m_bStarted = CreateProcessA(path, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                                    &start, &m_Info) != 0;
    }
    ~cIdleProcess() { End(); }
    void End()
    {
        if (!m_bStarted) return;
        TerminateProcess(m_Info.hProcess, 0);
        WaitForSingleObject(m_Info.hProcess, 10000);
        CloseHandle(m_Info.hThread);
        CloseHandle(m_Info.hProcess);
        m_bStarted = false;
    }
    PROCESS_INFORMATION m_Info = {};
    bool m_bStarted = false;
};
}  // namespace

// The converter's new files are named after its machine and process: those a process of this
// machine left that has ended go, those of a running converter stay, and so do those of
// another machine sharing the folder (its process ids say nothing here) and every file of
// another name.
TEST_F(BmpConvertTest, NewFilesThatAnEndedConversionLeftAreRemoved)
{
    cIdleProcess running, ended;
    ASSERT_TRUE(running.m_bStarted);
    ASSERT_TRUE(ended.m_bStarted);
    const DWORD runningId = running.m_Info.dwProcessId, endedId = ended.m_Info.dwProcessId;
    ended.End();
    const std::string folder = "bmp\\convert\\";
    struct File {
        std::string name;
        bool stays;
    };
    const File files[] = {
        {NewFileName(endedId, 3), false},
        {NewFileName(GetCurrentProcessId(), 7), false},
        {NewFileName(runningId, 1), true},
        {NewFileName(endedId, 4, "OTHER-PC"), true},     // another machine's live conversion
        {NewFileName(GetCurrentProcessId(), 8, "OTHER-PC"), true},
        {"cnv-velmora-" + std::to_string(endedId) + "-3.tmp", true},  // no machine named
        {"cnv1A2B.tmp", true},                           // another program's temporary file
        {NewFilePrefix(endedId) + "x.tmp", true},
        {NewFileName(endedId, 3) + ".bmp", true},
        {"a.bmp", true},
    };
    for (const File& f : files) ASSERT_TRUE(WriteAll(folder + f.name, {1, 2, 3})) << f.name;
    ASSERT_TRUE(CreateDirectoryA((folder + NewFileName(endedId, 9)).c_str(), nullptr));
    EXPECT_EQ(2, RemoveStaleConvertFiles("bmp\\convert"));
    for (const File& f : files) EXPECT_EQ(f.stays, FileExists(folder + f.name)) << f.name;
    const DWORD kept = GetFileAttributesA((folder + NewFileName(endedId, 9)).c_str());
    EXPECT_TRUE(kept != INVALID_FILE_ATTRIBUTES && (kept & FILE_ATTRIBUTE_DIRECTORY));

    // Once the converter's process has ended its file goes too; a conversion's own new file
    // carries this process's name and is gone when it is done.
    running.End();
    const cVec<cStr> outputs = {cStr("bmp\\convert\\x.bmp"), cStr("bmp\\convert\\y.bmp")};
    EXPECT_EQ(1, RemoveStaleConvertFilesBeside(outputs));
    EXPECT_FALSE(FileExists(folder + NewFileName(runningId, 1)));
    static std::string opened;
    static const cBmpWriteOps Recording = {[](const char* path) {
                                               opened = path;
                                               return fopen(path, "wb");
                                           },
                                           CloseNew};
    SetBmpWriteOps(&Recording);
    BmpFields f;
    f.width = 4;
    f.height = 4;
    ASSERT_TRUE(WriteAll("bmp\\a.bmp", MakeBmp(f, TestRows(4, 4, 256), InputTableBytes(256))));
    EXPECT_EQ(1, ConvertBmpToPalette("bmp\\convert\\b.bmp", "bmp\\a.bmp"));
    const std::string prefix = "bmp\\convert\\" + NewFilePrefix(GetCurrentProcessId());
    EXPECT_EQ(std::string::npos, WriterMachineName().find_first_of("\\/:*?\"<>|. ")) << WriterMachineName();
    EXPECT_EQ(prefix, opened.substr(0, prefix.size()));
    EXPECT_FALSE(FileExists(opened));
}
