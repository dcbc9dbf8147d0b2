// String edits through a real dialog: line lengths in characters or bytes, wrapping into
// the next line, refused changes, and texts set by the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "CtrlSampleDialog.h"
#include "CtrlSampleIds.h"
#include "FrameworkFixture.h"
#include "ui/Bindings.h"

namespace {

class EditStrTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        ReadKeyState = ReadAsyncKeyState;
        SafeDeleteDlg();
        FrameworkTest::TearDown();
    }
    void SafeDeleteDlg()
    {
        delete m_lpDlg;
        m_lpDlg = nullptr;
    }
    // The sample with its one string edit bound by desc.
    HWND Open(const cDescEditStr& desc)
    {
        m_Binding.m_Desc = desc;
        m_lpDlg = new cDlgCtrlSample(nullptr);
        m_lpDlg->m_fnAttach = [this](cDlgCtrlSample& d) { d.AddCtrl(m_Binding); };
        m_lpDlg->Create(0, 0);
        return m_lpDlg->Item(desc.m_nId);
    }
    // Backspace at the caret, the key held down while the edit reports the change.
    void PressBackspace(HWND edit)
    {
        ReadKeyState = [](int key) { return key == VK_BACK ? 1 : 0; };
        SendMessageA(edit, WM_KEYDOWN, VK_BACK, 1);
        SendMessageA(edit, WM_CHAR, 8, 1);
        ReadKeyState = ReadAsyncKeyState;
        SendMessageA(edit, WM_KEYUP, VK_BACK, 1);
    }

    cStr m_strText;
    cgEditStr m_Binding;
    cDlgCtrlSample* m_lpDlg = nullptr;
};

std::string Repeat(const char* text, int count)
{
    std::string out;
    for (int i = 0; i < count; i++) out += text;
    return out;
}

}  // namespace

TEST_F(EditStrTest, SingleLineDoubleByteFormTakesEightCharacters)
{
    HWND edit = Open(EditStrDesc(IDC_CS_NAME, &m_strText, 8, 1));
    for (int i = 0; i < 9; i++) Paste(edit, "あ");
    // The ninth is cut off by the size limit of 16 bytes.
    EXPECT_EQ(Repeat("あ", 8), ItemText(edit));
    m_lpDlg->CtrlsToData();
    EXPECT_EQ(Repeat("あ", 8), m_strText);

    SetWindowTextA(edit, "");
    Paste(edit, "abcdefgh");
    Paste(edit, "あ");  // a ninth character would need a second line
    EXPECT_EQ("abcdefgh", ItemText(edit));
    Paste(edit, "i");
    EXPECT_EQ("abcdefgh", ItemText(edit));
}

TEST_F(EditStrTest, AByteLimitNeverSplitsADoubleByteCharacter)
{
    HWND edit = Open(EditStrDesc(IDC_CS_NAME, &m_strText, 5, 0));
    Paste(edit, "あいう");
    EXPECT_EQ("あい", ItemText(edit));
    m_lpDlg->CtrlsToData();
    EXPECT_EQ("あい", m_strText);

    SetWindowTextA(edit, "");
    Paste(edit, "abcdあ");
    EXPECT_EQ("abcd", ItemText(edit));
    cStr read;
    m_Binding.m_Ctrl.GetString(read);
    EXPECT_EQ("abcd", read);
}

TEST_F(EditStrTest, ALineBreakInAnItemBoundAsOneLineIsRefused)
{
    HWND edit = Open(EditStrDesc(IDC_CS_TEXT, &m_strText, 8, 1));
    Paste(edit, "ab");
    Paste(edit, "\r\n");
    EXPECT_EQ("ab", ItemText(edit));
    Paste(edit, "c\r\nd");
    EXPECT_EQ("ab", ItemText(edit));
}

TEST_F(EditStrTest, TypingPastTheEndOfALineWrapsAndTheCaretFollows)
{
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 1, 4, 3));
    Paste(edit, "あいうえ");
    Paste(edit, "お");
    EXPECT_EQ("あいうえ\r\nお", ItemText(edit));
    EXPECT_EQ(12, CaretByte(edit));
    Paste(edit, "か");
    EXPECT_EQ("あいうえ\r\nおか", ItemText(edit));
}

TEST_F(EditStrTest, TypingIntoAFullMiddleLinePushesItsExcessDown)
{
    m_strText = "abcd\r\nefgh\r\nij";
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 0, 4, 3));
    EXPECT_EQ("abcd\r\nefgh\r\nij", ItemText(edit));
    PutCaretAtByte(edit, 6);
    Paste(edit, "X");
    EXPECT_EQ("abcd\r\nXefg\r\nhij", ItemText(edit));
    EXPECT_EQ(7, CaretByte(edit));
    // Each full line passes its last character on; the fourth line it would need is refused.
    PutCaretAtByte(edit, 0);
    Paste(edit, "Y");
    Paste(edit, "Z");
    EXPECT_EQ("Yabc\r\ndXef\r\nghij", ItemText(edit));
    Paste(edit, "W");
    EXPECT_EQ("Yabc\r\ndXef\r\nghij", ItemText(edit));
}

TEST_F(EditStrTest, ALineTooManyIsRefusedAndTheCaretStaysInTheText)
{
    m_strText = "abcd\r\nefgh\r\nij";
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 0, 4, 3));
    PutCaretAtByte(edit, 14);
    Paste(edit, "\r\n");
    EXPECT_EQ("abcd\r\nefgh\r\nij", ItemText(edit));
    EXPECT_EQ(14, CaretByte(edit));
}

TEST_F(EditStrTest, ALongPasteWrapsIntoAsManyLinesAsItNeeds)
{
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 0, 4, 3));
    Paste(edit, "abcdefghijkl");
    EXPECT_EQ("abcd\r\nefgh\r\nijkl", ItemText(edit));
    m_Binding.m_Ctrl.SetString("");
    Paste(edit, "abcdefghijklm");  // a fourth line: refused
    EXPECT_EQ("", ItemText(edit));
}

TEST_F(EditStrTest, BackspaceDoesNotJoinALineToAFullOne)
{
    m_strText = "abcd\r\nef";
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 0, 4, 3));
    PutCaretAtByte(edit, 6);
    PressBackspace(edit);
    EXPECT_EQ("abcd\r\nef", ItemText(edit));
    EXPECT_EQ(4, CaretByte(edit));  // undone where the key left it
}

TEST_F(EditStrTest, BackspaceJoinsALineToOneWithRoomAndWrapsTheRest)
{
    // The line above is measured without its break: one place is room enough.
    m_strText = "xy\r\nabc\r\nde";
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 0, 4, 3));
    PutCaretAtByte(edit, 9);
    PressBackspace(edit);
    EXPECT_EQ("xy\r\nabcd\r\ne", ItemText(edit));
}

TEST_F(EditStrTest, DoubleByteTextWrapsAndIsRefusedOnWholeCharacters)
{
    // Lines counted in characters (mbcs 1, 4 per line) or in bytes (mbcs 0, 5 per line), three
    // lines each. caret: where the caret is put first; -1 in after: not looked at.
    struct {
        int mbcs;
        const char* initial;
        int caret;
        const char* input;  // pasted at the caret; "\b" is a Backspace
        const char* shown;
        int after;
    } cases[] = {
        {1, "", 0, "あいうえお", "あいうえ\r\nお", 12},
        {1, "あいうえ", 8, "か", "あいうえ\r\nか", 12},
        {1, "あいうえ\r\nかきくけ\r\nさ", 0, "ん", "んあいう\r\nえかきく\r\nけさ", 2},
        {1, "あいうえ\r\nかきくけ\r\nさしすせ", 28, "そ", "あいうえ\r\nかきくけ\r\nさしすせ", 28},
        {1, "あいうえ\r\nかきくけ\r\nさしすせ", 0, "ん", "あいうえ\r\nかきくけ\r\nさしすせ", -1},
        {1, "あい\r\nかき\r\nさし", 2, "\r\n", "あい\r\nかき\r\nさし", -1},
        {1, "あいうえ\r\nか", 10, "\b", "あいうえ\r\nか", 8},
        {1, "あい\r\nかきく", 6, "\b", "あいかき\r\nく", -1},
        {1, "aあいう", 7, "b", "aあいう\r\nb", 10},
        // In bytes a double-byte character that does not fit moves to the next line whole.
        {0, "", 0, "abあい", "abあ\r\nい", 8},
        {0, "", 0, "あいうえおか", "あい\r\nうえ\r\nおか", 16},
        {0, "abcd", 4, "あ", "abcd\r\nあ", 8},
        {0, "あい\r\nうえ\r\nおか", 0, "xy", "あい\r\nうえ\r\nおか", -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.initial) + " + " + c.input);
        m_strText = "";
        HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, c.mbcs, c.mbcs ? 4 : 5, 3));
        m_Binding.m_Ctrl.SetString(c.initial);
        ASSERT_EQ(c.initial, ItemText(edit));
        PutCaretAtByte(edit, c.caret);
        if (std::string(c.input) == "\b") {
            PressBackspace(edit);
        } else {
            Paste(edit, c.input);
        }
        EXPECT_EQ(c.shown, ItemText(edit));
        if (c.after >= 0) {
            EXPECT_EQ(c.after, CaretByte(edit));
        }
        m_lpDlg->CtrlsToData();
        EXPECT_EQ(c.shown, m_strText);
        SafeDeleteDlg();
    }
}

TEST_F(EditStrTest, ADoubleByteTextSetByTheProgramIsCutOnWholeCharacters)
{
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 1, 4, 3));
    m_Binding.m_Ctrl.SetString("あいうえおかきくけこさしすせ");
    EXPECT_EQ("あいうえ\r\nおかきく\r\nけこさし", ItemText(edit));
    SafeDeleteDlg();
    // Five bytes a line: each line holds two double-byte characters and a byte to spare.
    edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 0, 5, 3));
    m_Binding.m_Ctrl.SetString("xあいうえおかきく");
    EXPECT_EQ("xあい\r\nうえ\r\nおか", ItemText(edit));
    m_lpDlg->CtrlsToData();
    EXPECT_EQ("xあい\r\nうえ\r\nおか", m_strText);
}

TEST_F(EditStrTest, TextsSetByTheProgramKeepTheirFirstLines)
{
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 0, 4, 3));
    m_Binding.m_Ctrl.SetString("1\r\n2\r\n3\r\n4\r\n5");
    EXPECT_EQ("1\r\n2\r\n3", ItemText(edit));
    m_lpDlg->CtrlsToData();
    EXPECT_EQ("1\r\n2\r\n3", m_strText);
    // A refused edit afterwards returns to the text that was set.
    PutCaretAtByte(edit, 7);
    Paste(edit, "\r\n");
    EXPECT_EQ("1\r\n2\r\n3", ItemText(edit));
    m_Binding.m_Ctrl.SetString("abcdefghij");
    EXPECT_EQ("abcd\r\nefgh\r\nij", ItemText(edit));
}

TEST_F(EditStrTest, ANameSetByTheProgramIsCutToItsLength)
{
    HWND edit = Open(EditStrDesc(IDC_CS_NAME, &m_strText, 4, 1));
    m_Binding.m_Ctrl.SetString("abcあいう");
    EXPECT_EQ("abcあ", ItemText(edit));
    m_lpDlg->CtrlsToData();
    EXPECT_EQ("abcあ", m_strText);
}

// A stored text is shown as it is, whether or not it fits the layout, and OK gives back what
// the user left unchanged byte for byte; what the user changes is laid out as typed.
TEST_F(EditStrTest, AStoredTextIsShownAsItIsAndComesBackUnchanged)
{
    struct Case {
        const char* what;
        cDescEditStr desc;
        const char* stored;
    } cases[] = {
        {"more lines than the layout", EditLinesDesc(IDC_CS_TEXT, &m_strText, 0, 4, 3),
         "1\r\n2\r\n3\r\n4\r\n5"},
        {"a line longer than the layout", EditLinesDesc(IDC_CS_TEXT, &m_strText, 1, 4, 3),
         "あいうえおかきく\r\nx"},
        {"a name longer than its length", EditStrDesc(IDC_CS_NAME, &m_strText, 4, 1), "あいうえおか"},
        {"past the size limit", EditStrDesc(IDC_CS_NAME, &m_strText, 4, 0), "abcdefgh"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_strText = c.stored;
        HWND edit = Open(c.desc);
        EXPECT_EQ(c.stored, ItemText(edit));
        m_strText = "";
        m_lpDlg->DataToCtrls();  // shown again from the variable
        m_strText = c.stored;
        m_lpDlg->DataToCtrls();
        EXPECT_EQ(c.stored, ItemText(edit));
        m_lpDlg->CtrlsToData();
        EXPECT_EQ(c.stored, m_strText);
        SafeDeleteDlg();
    }
    // Typed into, the text takes the layout.
    m_strText = "abcdefghij";
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 0, 4, 3));
    PutCaretAtByte(edit, 10);
    Paste(edit, "k");
    EXPECT_EQ("abcd\r\nefgh\r\nijk", ItemText(edit));
    m_lpDlg->CtrlsToData();
    EXPECT_EQ("abcd\r\nefgh\r\nijk", m_strText);
}

namespace {
// The bytes the string edit wrote into its item while it handled a change.
const cCtrlEditStr* CountedCtrl = nullptr;
WNDPROC CountedOriginal = nullptr;
int CountedBytes = 0;

LRESULT CALLBACK CountWrites(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (CountedCtrl && CountedCtrl->m_bBusy && (msg == WM_SETTEXT || msg == EM_REPLACESEL) &&
        lParam)
        CountedBytes += (int)strlen((const char*)lParam);
    return CallWindowProcA(CountedOriginal, hwnd, msg, wParam, lParam);
}
}  // namespace

// A keystroke hands the item only what it changes, so it costs the same however long the
// text is: nothing while the line has room, the new break when the line wraps.
TEST_F(EditStrTest, AKeystrokeWritesOnlyWhatItChanges)
{
    HWND edit = Open(EditLinesDesc(IDC_CS_TEXT, &m_strText, 1, 39, 29));
    CountedCtrl = &m_Binding.m_Ctrl;
    CountedOriginal = (WNDPROC)SetWindowLongPtrA(edit, GWLP_WNDPROC, (LONG_PTR)CountWrites);
    std::vector<int> writes[2];
    for (int full : {0, 1}) {
        // Empty, or 27 full lines and the caret on the 28th.
        m_Binding.m_Ctrl.SetString(full ? Repeat((std::string(39, 'x') + "\r\n").c_str(), 27)
                                        : "");
        PutCaretAtByte(edit, (int)ItemText(edit).size());
        for (int i = 0; i < 40; i++) {
            CountedBytes = 0;
            Paste(edit, "a");
            writes[full].push_back(CountedBytes);
        }
        EXPECT_EQ(std::string(39, 'a') + "\r\na",
                  ItemText(edit).substr(full ? 27 * 41 : 0)) << full;
    }
    SetWindowLongPtrA(edit, GWLP_WNDPROC, (LONG_PTR)CountedOriginal);
    CountedCtrl = nullptr;
    std::vector<int> expected(39, 0);
    expected.push_back(2);  // "\r\n" before the 40th character
    EXPECT_EQ(expected, writes[0]);
    EXPECT_EQ(expected, writes[1]);
}
