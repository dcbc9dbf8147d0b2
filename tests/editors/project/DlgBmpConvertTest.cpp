// The bitmap conversion tool's window: its settings, its file list filled by drops and the
// file dialog, the output folder and the batch conversion.
#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "BmpConvertIds.h"
#include "base/Palette.h"
#include "base/WriterMark.h"
#include "data/EditConfig.h"
#include "data/ProjectLoad.h"
#include "editors/project/BmpConvert.h"
#include "editors/project/DlgBmpConvert.h"
#include "tests/base/BmpFixture.h"
#include "tests/editors/project/DialogItems.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"
#include "ui/WndRegistry.h"

namespace {
// Drives a real conversion tool window through messages and compares what it keeps, shows and
// writes. Files reach the tool by a built WM_DROPFILES block or by scripted dialog answers, land
// in m_vFiles, appear in the list box and are converted by a button. EditConfig is global: the
// controls write it, the conversion reads it, and each test starts from its defaults. Answers to
// prompts are queued before the click that raises them.
typedef std::vector<uint8_t> Bytes;

// Builds a 4 by 2 bitmap of the given depth. A row of four pixels takes 4 * 3 = 12 bytes at 24
// bits, which is why both rows carry twelve values; only the 8 bit form gets a colour table.
std::vector<uint8_t> SmallBmp(uint16_t bits)
{
    BmpFields f;
    f.width = 4;
    f.height = 2;
    f.bits = bits;
    f.tableEntries = bits == 8 ? 256 : 0;
    return MakeBmp(f, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}});
}

// Resolves against the current folder by text alone, so the path need not exist; the file dialog
// test names files that were never written.
std::string FullPath(const std::string& relative)
{
    char full[MAX_PATH];
    GetFullPathNameA(relative.c_str(), MAX_PATH, full, nullptr);
    return full;
}

// A drop of these paths as the shell hands it over.
HDROP MakeDrop(const std::vector<std::string>& paths)
{
    // The header, each path with its terminator and one closing null: for "a" and "bc" that is 2 +
    // 3 + 1 = 6 bytes after the header.
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& p : paths) size += p.size() + 1;
    // GHND zeroes the block, so the null that ends the path list needs no write of its own.
    HGLOBAL memory = GlobalAlloc(GHND, size);
    DROPFILES* drop = (DROPFILES*)GlobalLock(memory);
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    char* out = (char*)(drop + 1);
    for (const std::string& p : paths) {
        memcpy(out, p.c_str(), p.size() + 1);
        out += p.size() + 1;
    }
    GlobalUnlock(memory);
    // The handle goes out with WM_DROPFILES, whose receiver by the shell's convention releases it
    // with DragFinish.
    return (HDROP)memory;
}

std::vector<std::string> ListedFiles(const cDlgBmpConvert& tool)
{
    std::vector<std::string> files;
    for (const cStr& f : tool.m_vFiles) files.push_back(f);
    return files;
}

// The tool, modeless and hidden for the tests (a shown window costs seconds to take down
// under the test display), in a project folder of its own.
class DlgBmpConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitCommonControls();
        EditConfig.SetDefaults();
        // The casts wrap modulo 256: entry 100 of ConvertPalette is 100, 44 and 188. The two
        // palettes differ at every index, since i never equals 255 - i.
        for (int i = 0; i < 256; i++) {
            ConvertPalette[i] = RGBQUAD{(BYTE)i, (BYTE)(i * 3), (BYTE)(i * 7), 0};
            EditorPalette[i] = RGBQUAD{(BYTE)(255 - i), (BYTE)i, (BYTE)i, 0};
        }
        CreateDirectoryA("bmp", nullptr);
        CreateDirectoryA("bmp\\convert", nullptr);
    }
    cDlgBmpConvert* OpenTool()
    {
        m_lpTool = new cDlgBmpConvert(IDD_BMP_CONVERT, nullptr, WndDialog, &WndRegistry);
        m_lpTool->Create(0, 0);
        EXPECT_NE(nullptr, m_lpTool->m_hWnd);
        return m_lpTool;
    }
    void TearDown() override
    {
        delete m_lpTool;
        EXPECT_EQ(0, WndRegistry.m_lWnd.Size());
    }
    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
    cDlgBmpConvert* m_lpTool = nullptr;
};
}  // namespace

// The cases form one running sequence: each changes a single setting and expects the enabled
// states left by the cases before it, so their order matters.
TEST_F(DlgBmpConvertTest, SettingsReachTheConfigurationAtOnceAndGovernTheirEdits)
{
    HWND tool = OpenTool()->m_hWnd;
    struct State {
        int trans, lineIn, lineOut, folder;
    };
    auto enabled = [&] {
        return State{ItemEnabled(tool, IDC_BC_TRANS), ItemEnabled(tool, IDC_BC_LINE_IN),
                     ItemEnabled(tool, IDC_BC_LINE_OUT), ItemEnabled(tool, IDC_BC_FOLDER)};
    };
    // The defaults have transparency on, line replacement off and overwriting off, so only the
    // transparent number and the output folder accept input.
    State s = enabled();
    EXPECT_EQ(1, s.trans);
    EXPECT_EQ(0, s.lineIn);
    EXPECT_EQ(0, s.lineOut);
    EXPECT_EQ(1, s.folder);
    struct Case {
        const char* what;
        int click;  // a check box clicked, or 0 for a text typed into edit
        int edit;
        const char* text;
        std::function<bool()> stored;
        // In the order trans, lineIn, lineOut, folder: {0, 1, 1, 0} after "overwrite" means open
        // line numbers and a closed folder, as output then replaces the inputs.
        State after;
    } cases[] = {
        {"transparency off", IDC_BC_USE_TRANS, 0, nullptr,
         [] { return EditConfig.m_bConvUseTrans == 0; }, {0, 0, 0, 1}},
        {"line colours on", IDC_BC_REPLACE_LINE, 0, nullptr,
         [] { return EditConfig.m_bConvReplaceLine == 1; }, {0, 1, 1, 1}},
        {"overwrite", IDC_BC_OVERWRITE, 0, nullptr,
         [] { return EditConfig.m_bConvOverwrite == 1; }, {0, 1, 1, 0}},
        {"transparency on", IDC_BC_USE_TRANS, 0, nullptr,
         [] { return EditConfig.m_bConvUseTrans == 1; }, {1, 1, 1, 0}},
        {"transparent number", 0, IDC_BC_TRANS, "12",
         [] { return EditConfig.m_nConvTransIndex == 12; }, {1, 1, 1, 0}},
        {"line number past 255", 0, IDC_BC_LINE_IN, "300",
         [] { return EditConfig.m_nConvLineIn == 255; }, {1, 1, 1, 0}},
        {"output number", 0, IDC_BC_LINE_OUT, "10",
         [] { return EditConfig.m_nConvLineOut == 10; }, {1, 1, 1, 0}},
        {"overwrite off", IDC_BC_OVERWRITE, 0, nullptr,
         [] { return EditConfig.m_bConvOverwrite == 0; }, {1, 1, 1, 1}},
        {"folder", 0, IDC_BC_FOLDER, "出力先",
         [] { return std::string(EditConfig.m_strConvFolder.GetStr()) == "出力先"; }, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.click)
            Click(tool, c.click);
        else
            TypeText(tool, c.edit, c.text);
        // Checked straight after the input, with no confirming button between. Typing 300 as a
        // line number stores 255.
        EXPECT_TRUE(c.stored());
        s = enabled();
        EXPECT_EQ(c.after.trans, s.trans);
        EXPECT_EQ(c.after.lineIn, s.lineIn);
        EXPECT_EQ(c.after.lineOut, s.lineOut);
        EXPECT_EQ(c.after.folder, s.folder);
    }
}

TEST_F(DlgBmpConvertTest, DroppedFilesAndFoldersAreListedOnce)
{
    CreateDirectoryA("bmp\\in", nullptr);
    CreateDirectoryA("bmp\\in\\sub", nullptr);
    // A folder named like a bitmap, and a file whose short name ("G~1.BMP") alone matches.
    CreateDirectoryA("bmp\\in\\h.bmp", nullptr);
    for (const char* f : {"bmp\\in\\a.bmp", "bmp\\in\\b.bmp", "bmp\\in\\c.txt", "bmp\\in\\sub\\d.bmp",
                          "bmp\\in\\g.bmpx", "bmp\\e.bmp", "bmp\\f.BMP"})
        ASSERT_TRUE(WriteAll(f, SmallBmp(8)));
    // A file on another drive has no path relative to the project.
    char other[MAX_PATH];
    sprintf(other, "Z:\\tmp\\velmora-drop-%lu.bmp", GetCurrentProcessId());
    ASSERT_TRUE(WriteAll(other, SmallBmp(8)));
    cDlgBmpConvert* tool = OpenTool();
    HWND list = GetDlgItem(tool->m_hWnd, IDC_BC_FILES);
    EXPECT_TRUE(GetWindowLongPtrA(list, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    // Three files of this drop are taken: the folder's own a.bmp and b.bmp, without descending
    // into sub, and e.bmp. The upper-case f.BMP, the text file and the file on the other drive are
    // left out.
    SendMessageA(list, WM_DROPFILES,
                 (WPARAM)MakeDrop({FullPath("bmp\\in"), FullPath("bmp\\e.bmp"), FullPath("bmp\\f.BMP"),
                                   FullPath("bmp\\in\\c.txt"), other}),
                 0);
    std::vector<std::string> files = ListedFiles(*tool);
    // The file system decides the order within a folder, so only its two files are sorted; e.bmp
    // must come third, as dropped. The min keeps the range valid for a shorter list.
    std::sort(files.begin(), files.begin() + std::min<size_t>(2, files.size()));
    const std::vector<std::string> expected = {".\\bmp\\in\\a.bmp", ".\\bmp\\in\\b.bmp", ".\\bmp\\e.bmp"};
    EXPECT_EQ(expected, files);
    // The same files again add nothing.
    SendMessageA(list, WM_DROPFILES, (WPARAM)MakeDrop({FullPath("bmp\\e.bmp"), FullPath("bmp\\in")}), 0);
    EXPECT_EQ(3u, tool->m_vFiles.size());
    std::vector<std::string> lines = ListLines(tool->m_hWnd, IDC_BC_FILES);
    std::vector<std::string> listed = ListedFiles(*tool);
    EXPECT_EQ(listed, lines);
    DeleteFileA(other);
}

TEST_F(DlgBmpConvertTest, TheFileDialogAddsWithoutDuplicatesAndClearEmptiesTheList)
{
    cDlgBmpConvert* tool = OpenTool();
    const std::string folder = FullPath("bmp");
    // A multiple selection comes back as the folder and the bare names, each ended by a null. The
    // length 14 keeps the embedded nulls and takes in the literal's own terminator, giving the
    // closing double null.
    m_Prompts.AnswerFile(folder + std::string("\0a.bmp\0b.bmp\0", 14));
    Click(tool->m_hWnd, IDC_BC_ADD);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    const cSeenPrompt& seen = m_Prompts.Seen()[0];
    EXPECT_EQ("open", seen.kind);
    EXPECT_STREQ("bmpの選択", seen.ofn.lpstrTitle);
    EXPECT_STREQ("bmp\\", seen.ofn.lpstrInitialDir);
    EXPECT_STREQ("bmp", seen.ofn.lpstrDefExt);
    // Compared by length, since a string comparison would stop at the first null, after the
    // description, and miss the pattern.
    EXPECT_EQ(std::string("BitmapFile ( *.bmp )\0*.bmp\0", 27), std::string(seen.ofn.lpstrFilter, 27));
    EXPECT_TRUE(seen.ofn.Flags & OFN_ALLOWMULTISELECT);
    EXPECT_EQ(260000u, seen.ofn.nMaxFile);
    EXPECT_EQ((std::vector<std::string>{".\\bmp\\a.bmp", ".\\bmp\\b.bmp"}), ListedFiles(*tool));

    // One file again and one on another drive, which stays absolute.
    m_Prompts.AnswerFile(folder + "\\b.bmp");
    Click(tool->m_hWnd, IDC_BC_ADD);
    // Unlike a drop, the file dialog accepts a path that cannot be made relative.
    m_Prompts.AnswerFile("Z:\\tmp\\x.bmp");
    Click(tool->m_hWnd, IDC_BC_ADD);
    m_Prompts.AnswerFile("", false);
    Click(tool->m_hWnd, IDC_BC_ADD);
    EXPECT_EQ((std::vector<std::string>{".\\bmp\\a.bmp", ".\\bmp\\b.bmp", "Z:\\tmp\\x.bmp"}),
              ListedFiles(*tool));
    EXPECT_EQ(ListedFiles(*tool), ListLines(tool->m_hWnd, IDC_BC_FILES));

    Click(tool->m_hWnd, IDC_BC_CLEAR);
    EXPECT_TRUE(tool->m_vFiles.empty());
    // Empty here means that the end line alone is left, since ListLines expects and removes it.
    EXPECT_TRUE(ListLines(tool->m_hWnd, IDC_BC_FILES).empty());
}

TEST_F(DlgBmpConvertTest, BrowseTakesOnlyAFolderWithARelativePath)
{
    cDlgBmpConvert* tool = OpenTool();
    HWND hwnd = tool->m_hWnd;
    CreateDirectoryA("out", nullptr);
    m_Prompts.AnswerFolder(FullPath("out"));
    Click(hwnd, IDC_BC_BROWSE);
    EXPECT_EQ(".\\out", ItemText(hwnd, IDC_BC_FOLDER));
    EXPECT_EQ(".\\out", EditConfig.m_strConvFolder);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("folder", m_Prompts.Seen()[0].kind);
    EXPECT_EQ("出力先のパス指定", m_Prompts.Seen()[0].caption);
    // The picker opens at the full path of the output folder set until then, with a trailing
    // backslash.
    EXPECT_EQ(FullPath("bmp\\convert") + "\\", m_Prompts.Seen()[0].text);

    // Neither a declined dialog nor a folder on another drive may touch the edit or the
    // configuration.
    m_Prompts.AnswerFolder("", false);
    Click(hwnd, IDC_BC_BROWSE);
    m_Prompts.AnswerFolder("Z:\\tmp");
    Click(hwnd, IDC_BC_BROWSE);
    EXPECT_EQ(".\\out", ItemText(hwnd, IDC_BC_FOLDER));
    EXPECT_EQ(".\\out", EditConfig.m_strConvFolder);
}

TEST_F(DlgBmpConvertTest, ConvertRunsOverTheListAndAFailingFileStopsNoOther)
{
    cDlgBmpConvert* tool = OpenTool();
    HWND hwnd = tool->m_hWnd;
    // An empty list converts nothing and says nothing.
    Click(hwnd, IDC_BC_CONVERT);
    EXPECT_TRUE(m_Prompts.Seen().empty());

    ASSERT_TRUE(WriteAll("bmp\\a.bmp", SmallBmp(8)));
    ASSERT_TRUE(WriteAll("bmp\\b.bmp", SmallBmp(24)));
    ASSERT_TRUE(WriteAll("bmp\\c.bmp", SmallBmp(8)));
    SendMessageA(GetDlgItem(hwnd, IDC_BC_FILES), WM_DROPFILES,
                 (WPARAM)MakeDrop({FullPath("bmp\\a.bmp"), FullPath("bmp\\b.bmp"), FullPath("bmp\\c.bmp")}), 0);
    ASSERT_EQ(3u, tool->m_vFiles.size());
    // Two answers for one run: the refusal of the 24 bit b.bmp and the closing message.
    m_Prompts.AnswerMessage(IDOK);
    m_Prompts.AnswerMessage(IDOK);
    Click(hwnd, IDC_BC_CONVERT);
    ASSERT_EQ(2u, m_Prompts.Seen().size());
    EXPECT_EQ(".\\bmp\\b.bmp は256色ではありません！", m_Prompts.Seen()[0].text);
    EXPECT_EQ("変換完了", m_Prompts.Seen()[1].text);
    EXPECT_EQ("変換完了！", m_Prompts.Seen()[1].caption);
    EXPECT_EQ((UINT)MB_OK, m_Prompts.Seen()[1].type);
    EXPECT_EQ(0, tool->m_bBusy);
    EXPECT_TRUE(FileExists("bmp\\convert\\a.bmp"));
    EXPECT_FALSE(FileExists("bmp\\convert\\b.bmp"));
    EXPECT_TRUE(FileExists("bmp\\convert\\c.bmp"));
    // Kept to compare with the overwrite run below. Until then a.bmp stays unchanged: this run
    // writes elsewhere and the next one cannot open its output.
    const Bytes converted = ReadAll("bmp\\convert\\a.bmp");

    // An output path too long for the file system is named as the output.
    const std::string folder(256, 'o');
    EditConfig.m_strConvFolder = folder.c_str();
    Click(hwnd, IDC_BC_CLEAR);
    SendMessageA(GetDlgItem(hwnd, IDC_BC_FILES), WM_DROPFILES, (WPARAM)MakeDrop({FullPath("bmp\\a.bmp")}), 0);
    m_Prompts.AnswerMessage(IDOK);
    m_Prompts.AnswerMessage(IDOK);
    Click(hwnd, IDC_BC_CONVERT);
    // Seen() keeps growing over the test, so this run's messages are at 2 and 3. The closing
    // message comes even though the only file failed.
    ASSERT_EQ(4u, m_Prompts.Seen().size());
    EXPECT_EQ(folder + "\\a.bmp のオープンに失敗！", m_Prompts.Seen()[2].text);
    EXPECT_EQ("変換完了", m_Prompts.Seen()[3].text);
    EditConfig.m_strConvFolder = "bmp\\convert";

    // Overwriting replaces each input by its conversion.
    Click(hwnd, IDC_BC_OVERWRITE);
    Click(hwnd, IDC_BC_CLEAR);
    SendMessageA(GetDlgItem(hwnd, IDC_BC_FILES), WM_DROPFILES, (WPARAM)MakeDrop({FullPath("bmp\\a.bmp")}), 0);
    m_Prompts.AnswerMessage(IDOK);
    Click(hwnd, IDC_BC_CONVERT);
    EXPECT_EQ(converted, ReadAll("bmp\\a.bmp"));
    EXPECT_EQ(0, m_Prompts.Unexpected());
}

// New files a conversion left when the editor ended during it go when the tool opens (from
// its output folder) and when it converts (beside each output, the inputs themselves when
// they are overwritten).
TEST_F(DlgBmpConvertTest, NewFilesOfAnUnfinishedConversionGo)
{
    // The name carries the machine name and this process's id, which mark it as a leftover of this
    // writer. The plain cnv1A2B.tmp lacks them and must survive both sweeps.
    const std::string name = "cnv-velmora-" + std::string(WriterMachineName()) + "-" +
                             std::to_string(GetCurrentProcessId()) + "-5.tmp";
    const std::string inOutput = std::string("bmp\\convert\\") + name, besideInput = std::string("bmp\\") + name;
    ASSERT_TRUE(WriteAll(inOutput, {1}));
    ASSERT_TRUE(WriteAll(besideInput, {1}));
    ASSERT_TRUE(WriteAll("bmp\\convert\\cnv1A2B.tmp", {1}));
    HWND hwnd = OpenTool()->m_hWnd;
    EXPECT_FALSE(FileExists(inOutput));
    // Opening sweeps the output folder alone, so the leftover beside the input is still there.
    EXPECT_TRUE(FileExists(besideInput));
    EXPECT_TRUE(FileExists("bmp\\convert\\cnv1A2B.tmp"));

    ASSERT_TRUE(WriteAll("bmp\\a.bmp", SmallBmp(8)));
    // With overwriting on, the output folder of a.bmp is bmp itself, so the conversion sweeps
    // there.
    Click(hwnd, IDC_BC_OVERWRITE);
    SendMessageA(GetDlgItem(hwnd, IDC_BC_FILES), WM_DROPFILES, (WPARAM)MakeDrop({FullPath("bmp\\a.bmp")}), 0);
    m_Prompts.AnswerMessage(IDOK);
    Click(hwnd, IDC_BC_CONVERT);
    EXPECT_FALSE(FileExists(besideInput));
    EXPECT_TRUE(FileExists("bmp\\convert\\cnv1A2B.tmp"));
    EXPECT_EQ(0, m_Prompts.Unexpected());
}
