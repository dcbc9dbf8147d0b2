// Window helpers: Shift-JIS character tests, bounded texts of controls and items, cursors,
// rectangles.
#include <gtest/gtest.h>

#include <string>

#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "ui/Rect.h"
#include "ui/WndHelpers.h"

using HelpersTest = FrameworkTest;

// Only the line feed is left out, a carriage return counts: "勇者\r\n魔王" gives 2 + 1 + 2 = 5. A lead
// byte without a valid trail byte counts as one character, and so does the byte after it.
TEST_F(HelpersTest, CountCharsCountsDoubleByteCharactersOnceAndSkipsLineFeeds)
{
    struct {
        const char* text;
        int count;
    } cases[] = {
        {"あA\nB", 3},       {"A\x82", 2},  // a lone lead byte at the end counts once
        {"", 0},             {"\n\n", 0},
        {"ｱｲｳ", 3},          {"勇者\r\n魔王", 5},
        {"\x82\x3F", 2},     // 0x3F is no trail byte
    };
    for (auto& c : cases) EXPECT_EQ(c.count, CountChars(c.text)) << c.text;
}

TEST_F(HelpersTest, IsMbcsCharNeedsALeadAndATrailByte)
{
    struct {
        const char* text;
        // 0xE0 opens the second range of lead bytes and 0x40 is the lowest trail byte. The
        // half-width "ｱ" is a single byte above 0x7F but no lead byte.
        int expected;
    } cases[] = {
        {"あ", 1}, {"\x82", 0}, {"A\x82", 0}, {"\x82\x3F", 0}, {"\xE0\x40", 1}, {"ｱ", 0},
    };
    for (auto& c : cases) EXPECT_EQ(c.expected, IsMbcsChar(c.text)) << c.text;
}

TEST_F(HelpersTest, RectanglesCountBothEdges)
{
    cRect rc{3, 0, 3, 0};
    EXPECT_EQ(1, rc.Width());
    EXPECT_EQ(1, rc.Height());
    // Right and bottom belong to the rectangle: 9 - 2 + 1 = 8 wide, 6 - 5 + 1 = 2 high.
    rc = cRect{2, 5, 9, 6};
    EXPECT_EQ(8, rc.Width());
    EXPECT_EQ(2, rc.Height());
    rc.Clear();
    EXPECT_EQ(0, rc.left + rc.top + rc.right + rc.bottom);
}

TEST_F(HelpersTest, StrFormatIsBoundedAndCutsOnACharacterBoundary)
{
    cStr out;
    EXPECT_EQ(&out, &StrFormat(out, "%s:%03d", "勇者", 7));
    EXPECT_EQ("勇者:007", out);

    std::string big(6000, 'a');
    StrFormat(out, "%s", big.c_str());
    EXPECT_EQ(5119u, out.size());

    // A double-byte character across the limit is dropped whole.
    std::string edge = std::string(5118, 'a') + "あ";
    // 5118 bytes and the two of "あ" make 5120, one over the limit of 5119. The lead byte alone
    // would still fit, but it must not stay behind as half a character.
    StrFormat(out, "%s", edge.c_str());
    EXPECT_EQ(std::string(5118, 'a'), out);
}

TEST_F(HelpersTest, ControlTextsPassThroughTheirBuffers)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 0);
    cCtrl& edit = dlg.Edit(0).m_Ctrl;
    SendMessageA(edit.m_hWnd, EM_LIMITTEXT, 0, 0);

    std::string big(6000, 'b');
    SetCtrlTextF(&edit, "%s%d", big.c_str(), 5);
    // The formatted text has 6001 characters and is cut at 1023, so the closing 5 is lost too.
    EXPECT_EQ(1023, GetWindowTextLengthA(edit.m_hWnd));
    SetCtrlTextF(&edit, "%s %d", "値", 12);
    cStr text;
    edit.GetText(text);
    EXPECT_EQ("値 12", text);

    edit.SetTextStr(big.c_str());
    // SetTextStr has a wider bound than SetCtrlTextF, so the edit now holds more than GetText can
    // bring back in one read.
    EXPECT_EQ(5119, GetWindowTextLengthA(edit.m_hWnd));
    edit.GetText(text);
    EXPECT_EQ(1023u, text.size());  // read through 1024 bytes

    GetDlgItemString(dlg.m_hWnd, IDC_FW_NAME, text, 10);
    // The size counts the closing zero: 10 leaves room for 9 characters. With 9000 the 5119 that
    // the edit holds come back.
    EXPECT_EQ(std::string(9, 'b'), text);
    GetDlgItemString(dlg.m_hWnd, IDC_FW_NAME, text, 9000);
    EXPECT_EQ(5119u, text.size());

    SetDlgItemString(dlg.m_hWnd, IDC_FW_NAME, cStr());
    EXPECT_EQ(0, GetWindowTextLengthA(edit.m_hWnd));
    edit.SetDlgText("魔王");
    edit.GetText(text);
    EXPECT_EQ("魔王", text);
    // TearDown expects no window to be listed any more.
    dlg.Destroy();
}

TEST_F(HelpersTest, WaitAndArrowCursors)
{
    SetWaitCursor();
    // System cursors are shared, so LoadCursor returns the same handle each time and handles can
    // be compared.
    EXPECT_EQ(LoadCursor(nullptr, IDC_WAIT), GetCursor());
    SetArrowCursor();
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), GetCursor());
}
