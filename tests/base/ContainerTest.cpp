// cVec and cList: index-based editing and the checked access with its failure path.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/List.h"
#include "base/Log.h"
#include "base/MainWindowHandle.h"
#include "base/Str.h"
#include "base/Vec.h"
#include "tests/support/TempFolder.h"

// Checks how the indexed containers edit, copy and fail by comparing each result with one built
// from a literal. The editing tests need no setup. The fixture tests need an open log and a
// registered window before the first bad access, because a failed At writes a log entry, then acts
// on that window, and still has to return a reference the caller can use.
typedef cVec<char> V;  // elements named by letters

static V Of(const char* letters)
{
    V v;
    for (const char* p = letters; *p; p++) v.push_back(*p);
    return v;
}

TEST(Vec, Insert)
{
    struct Case {
        const char* before;
        int index;
        // An index outside the vector appends instead of failing: both 5 and -1 on "ab" give
        // "abv".
        const char* after;
    } cases[] = {{"ab", 5, "abv"}, {"", 0, "v"}, {"ab", 1, "avb"}, {"ab", -1, "abv"}, {"ab", 0, "vab"}};
    for (const Case& c : cases) {
        V v = Of(c.before);
        v.Insert(c.index, 'v');
        EXPECT_EQ(Of(c.after), v) << c.before << " at " << c.index;
    }
}

TEST(Vec, EraseEraseNAndShiftUp)
{
    V v = Of("ab");
    EXPECT_EQ(0, v.Erase(2));
    EXPECT_EQ(Of("ab"), v);
    EXPECT_EQ(1, v.Erase(0));
    EXPECT_EQ(Of("b"), v);

    V n = Of("abc");
    // A count running past the end removes what is there but returns 0; a count of zero counts as
    // success.
    EXPECT_EQ(0, n.EraseN(1, 3));
    EXPECT_EQ(Of("a"), n);
    n = Of("abc");
    EXPECT_EQ(1, n.EraseN(0, 2));
    EXPECT_EQ(Of("c"), n);
    EXPECT_EQ(1, n.EraseN(0, 0));

    struct Case {
        int index;
        // Elements from the index on move up one place, the last drops out and the size stays.
        // Index 1 turns "abcd" into "abbc", as the slot itself keeps its old value.
        const char* after;
    } shifts[] = {{1, "abbc"}, {3, "abcd"}, {0, "aabc"}, {-1, "abcd"}, {10, "abcd"}};
    for (const Case& c : shifts) {
        V s = Of("abcd");
        s.ShiftUp(c.index);
        EXPECT_EQ(Of(c.after), s) << c.index;
    }
}

TEST(Vec, ResetAndAssign)
{
    cVec<cStr> v(10, cStr("x"));
    // The old "x" elements would show if Reset only shortened the vector.
    v.Reset(4);
    ASSERT_EQ(4, v.Size());
    EXPECT_TRUE(v[3].empty());
    cVec<int> big = {1, 2, 3, 4, 5}, small = {8, 9};
    big = small;
    EXPECT_EQ(small, big);
}

// The failure path: a log in a temp folder and a window standing in for the main window.
class CheckedAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, CreateLog(m_Folder.File("Report_Editor.txt").c_str()));
        m_hWnd = CreateWindowExA(0, "STATIC", "main", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        SetMainWindowHandle(m_hWnd);
    }
    void TearDown() override
    {
        SetMainWindowHandle(nullptr);
        // A failed access may already have destroyed the window.
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    }
    std::string LogText()
    {
        std::vector<unsigned char> b = ReadAll(m_Folder.File("Report_Editor.txt"));
        return std::string(b.begin(), b.end());
    }
    bool CloseWasPosted()
    {
        MSG msg;
        // PM_REMOVE takes the message out of the queue, so a second call reports only a newer one.
        return PeekMessageA(&msg, m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
    }
    cTempFolder m_Folder;
    HWND m_hWnd = nullptr;
};

TEST_F(CheckedAccessTest, DestroyingFormLogsDestroysAndYieldsElementZero)
{
    cVec<int> v = {10, 20, 30};
    EXPECT_EQ(30, v.At(2));
    EXPECT_TRUE(IsWindow(m_hWnd));
    EXPECT_EQ(10, v.At(-1));
    // The entry holds the index, then the size; the last number is 4 for int whatever the count.
    EXPECT_EQ("err V[-1] ( 3 , 4 )\r\n", LogText());
    EXPECT_FALSE(IsWindow(m_hWnd));
}

TEST_F(CheckedAccessTest, IndexEqualToSizeFails)
{
    cVec<int> v = {10, 20, 30};
    // Valid indexes end at 2 here.
    EXPECT_EQ(10, v.At(3));
    EXPECT_EQ("err V[3] ( 3 , 4 )\r\n", LogText());
}

TEST_F(CheckedAccessTest, ClosingFormPostsCloseAndKeepsTheWindow)
{
    // With FailClose the window gets WM_CLOSE through its queue and lives on.
    cVec<int, FailClose> v = {10, 20, 30};
    EXPECT_EQ(10, v.At(-1));
    EXPECT_EQ("err V[-1] ( 3 , 4 )\r\n", LogText());
    EXPECT_TRUE(IsWindow(m_hWnd));
    EXPECT_TRUE(CloseWasPosted());
}

TEST_F(CheckedAccessTest, EmptyVectorYieldsADefaultElementOfItsOwn)
{
    cVec<cStr> v;
    cStr& e = v.At(0);
    EXPECT_TRUE(e.empty());
    e = "written";
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(v.At(5).empty());  // handed out fresh each time
    EXPECT_NE(std::string::npos, LogText().find("err V[5] ( 0 , "));
}

TEST_F(CheckedAccessTest, ListFailureYieldsTheSameDefaultElement)
{
    cList<int> list;
    int& first = list.At(0);
    int& second = list.At(3);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(0, second);
    EXPECT_EQ("err L[0] ( 0 , 4 )\r\nerr L[3] ( 0 , 4 )\r\n", LogText());
    list.push_back(7);
    list.push_back(8);
    EXPECT_EQ(8, list.At(1));
}

TEST_F(CheckedAccessTest, NoMainWindowOnlyLogs)
{
    // Element zero is still returned without a registered window.
    SetMainWindowHandle(nullptr);
    cVec<int> v = {1};
    EXPECT_EQ(1, v.At(1));
    EXPECT_TRUE(IsWindow(m_hWnd));
    EXPECT_EQ("err V[1] ( 1 , 4 )\r\n", LogText());
}

TEST(List, AssignMakesSizesEqual)
{
    cList<int> a, b;
    a.push_back(1);
    a.push_back(2);
    // Starting with more elements than the source shows that assignment also drops the surplus.
    for (int i = 0; i < 5; i++) b.push_back(9);
    b = a;
    EXPECT_EQ(2, b.Size());
    EXPECT_EQ(2, b.At(1));
}
