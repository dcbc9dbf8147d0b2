// Value edits through a real dialog: what typing, pasting, the input method, focus loss and
// the up-down control leave in the field and in the bound variable, for every value type.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <imm.h>

#include <cstring>
#include <string>
#include <vector>

#include "CtrlSampleDialog.h"
#include "CtrlSampleIds.h"
#include "FrameworkFixture.h"
#include "ui/Bindings.h"
#include "ui/CtrlLookup.h"

namespace {

enum eInput { Typed, Pasted, Ime };

template <class T>
struct cValueCase {
    const char* typed;
    const char* shown;  // the field's text right after the last keystroke
    T stored;           // what CtrlsToData puts into the variable
    eInput how = Typed;  // Ime: handed over as the input method's result
};

// Input method results handed to the edit instead of a real composition.
std::string ImeText;
int ScriptedIme(HWND, char* buffer, int size)
{
    int length = (int)ImeText.size();
    if (length > size) length = size;
    std::memcpy(buffer, ImeText.data(), (size_t)length);
    return length;
}

class EditValTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        ReadImeResult = ScriptedIme;
    }
    void TearDown() override
    {
        ReadImeResult = ReadImeResultFromContext;
        FrameworkTest::TearDown();
    }

    // The sample dialog, its value edit bound by binding.
    template <class T>
    void Open(cDlgCtrlSample& dlg, cgEditVal<T>& binding)
    {
        dlg.m_fnAttach = [&](cDlgCtrlSample& d) { d.AddCtrl(binding); };
        dlg.Create(0, 0);
        ASSERT_NE(nullptr, dlg.m_hWnd);
    }

    template <class T>
    void CheckTyping(T min, T max, T step, const std::vector<cValueCase<T>>& cases,
                     bool paste = false)
    {
        T value = min > 0 ? min : 0;
        cgEditVal<T> binding;
        binding.m_Desc.Set(IDC_CS_VALUE, &value, min, max, IDC_CS_VALUE_SPIN, step);
        cDlgCtrlSample dlg(nullptr);
        Open(dlg, binding);
        HWND edit = dlg.Item(IDC_CS_VALUE);
        for (const cValueCase<T>& c : cases) {
            SCOPED_TRACE(std::string("typed '") + c.typed + "'");
            SetWindowTextA(edit, "");
            if (c.how == Ime) {
                ImeText = c.typed;
                SendMessageA(edit, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
            } else if (paste || c.how == Pasted)
                Paste(edit, c.typed);
            else
                TypeChars(edit, c.typed);
            EXPECT_EQ(c.shown, ItemText(edit));
            value = (T)99;
            dlg.CtrlsToData();
            EXPECT_EQ(c.stored, value);
        }
        dlg.Destroy();
    }
};

}  // namespace

TEST_F(EditValTest, IntTypingIsClampedAsItIsTyped)
{
    CheckTyping<int>(-100, 100, 1,
                     {{"7", "7", 7},
                      {"007", "7", 7},
                      {"500", "100", 100},
                      {"-", "-", 0},
                      {"-5", "-5", -5},
                      {"-00", "-0", 0},
                      {"-500", "-100", -100},
                      {"", "", 0},
                      {"12a", "12", 12},
                      {"1 2", "12", 12}});
}

TEST_F(EditValTest, APositiveMinimumIsWhatAnEmptyOrBegunFieldStores)
{
    // '-' stays in the field while a negative number may follow, but the variable never
    // receives a value below the minimum. A text put into a field the user is not in is
    // limited at once (the focused field waits: FocusEditValTest).
    CheckTyping<int>(10, 100, 1, {{"", "", 10}, {"-", "-", 10}, {"5", "10", 10}, {"50", "100", 100}});
    // An empty field of a range below zero stores its maximum, not 0.
    CheckTyping<int>(-10, -5, 1, {{"", "", -5}, {"-", "-", -5}, {"-7", "-7", -7}});
}

TEST_F(EditValTest, EachIntegerTypeIsLimitedToItsOwnRange)
{
    CheckTyping<char>(-128, 127, 1, {{"200", "127", 127}, {"-200", "-128", -128}, {"-0", "-0", 0}});
    CheckTyping<unsigned char>(0, 255, 1, {{"300", "255", 255}, {"-", "-", 0}, {"-5", "0", 0}});
    CheckTyping<short>(-32768, 32767, 1, {{"40000", "32767", 32767}, {"-40000", "-32768", -32768}});
    CheckTyping<unsigned short>(0, 65535, 1, {{"70000", "65535", 65535}, {"12", "12", 12}});
    CheckTyping<int>(-2147483647 - 1, 2147483647, 1,
                     {{"99999999999999999999", "2147483647", 2147483647},
                      {"-99999999999", "-2147483648", -2147483647 - 1}});
    CheckTyping<unsigned int>(0u, 4294967295u, 1u,
                              {{"5000000000", "4294967295", 4294967295u}, {"7", "7", 7u}});
}

TEST_F(EditValTest, RealFieldsKeepTheTypedTextAndStoreItsDecimals)
{
    CheckTyping<double>(-10.0, 10.0, 0.01,
                        {{"1.5", "1.5", 1.5},
                         {"1.234", "1.234", 1.23},
                         {"20", "10.00", 10.0},
                         {"-20", "-10.00", -10.0},
                         {"-2.5", "-2.5", -2.5},
                         {"", "", 0.0},
                         {"3x.2", "3.2", 3.2}});
    CheckTyping<float>(0.0f, 5.0f, 0.5f, {{"2.26", "2.26", 2.3f}, {"9", "5.0", 5.0f}, {"", "", 0.0f}});
}

TEST_F(EditValTest, EveryValueTypeTakesItsLimitsEmptyMinusFullWidthDigitsAndDecimals)
{
    // Per type: above and below the binding's limits, an empty field, a begun '-', full-width
    // digits from the input method, and a decimal text. A '.' typed into an integer field goes
    // at once, so the digits after it join the number; a pasted one cuts the number there.
    CheckTyping<char>(-100, 100, 1,
                      {{"101", "100", 100},
                       {"-101", "-100", -100},
                       {"", "", 0},
                       {"-", "-", 0},
                       {"４２", "42", 42, Ime},
                       {"－７", "-7", -7, Ime},
                       {"12.9", "100", 100}, {"12.9", "12", 12, Pasted}});
    CheckTyping<unsigned char>(5, 200, 1,
                               {{"201", "200", 200},
                                {"3", "5", 5},
                                {"", "", 5},
                                {"-", "-", 5},
                                {"７８", "78", 78, Ime},
                                {"7.5", "75", 75}, {"7.5", "7", 7, Pasted}});
    CheckTyping<short>(-1000, 1000, 1,
                       {{"1001", "1000", 1000},
                        {"-1001", "-1000", -1000},
                        {"", "", 0},
                        {"-", "-", 0},
                        {"－１２", "-12", -12, Ime},
                        {"3.99", "399", 399}, {"3.99", "3", 3, Pasted}});
    CheckTyping<unsigned short>(0, 60000, 1,
                                {{"60001", "60000", 60000},
                                 {"", "", 0},
                                 {"-", "-", 0},
                                 {"６５５３５", "60000", 60000, Ime},
                                 {".5", "5", 5}, {".5", "0", 0, Pasted}});
    CheckTyping<int>(-5000, 5000, 1,
                     {{"5001", "5000", 5000},
                      {"-5001", "-5000", -5000},
                      {"", "", 0},
                      {"-", "-", 0},
                      {"－４９９９", "-4999", -4999, Ime},
                      {"１ａ２", "12", 12, Ime},
                      {"-8.5", "-85", -85}, {"-8.5", "-8", -8, Pasted}});
    CheckTyping<unsigned int>(10u, 100000u, 1u,
                              {{"100001", "100000", 100000u},
                               {"9", "10", 10u},
                               {"", "", 10u},
                               {"-", "-", 10u},
                               {"５", "10", 10u, Ime},
                               {"11.1", "111", 111u}, {"11.1", "11", 11u, Pasted}});
    CheckTyping<float>(-1.0f, 1.0f, 0.5f,
                       {{"1.5", "1.0", 1.0f},
                        {"-1.5", "-1.0", -1.0f},
                        {"", "", 0.0f},
                        {"-", "-", 0.0f},
                        {"０．３", "0.3", 0.3f, Ime},
                        {"0.26", "0.26", 0.3f}});
    CheckTyping<double>(0.0, 100.0, 0.25,
                        {{"100.5", "100.00", 100.0},
                         {"-3", "0.00", 0.0},
                         {"", "", 0.0},
                         {"-", "-", 0.0},
                         {"１２．５", "12.5", 12.5, Ime},
                         {"3.14159", "3.14159", 3.14}});
}

TEST_F(EditValTest, PastedTextIsCleanedByTheNextChange)
{
    CheckTyping<int>(-100, 100, 1,
                     // Full-width digits pasted are no number: the field keeps them until focus leaves.
                     {{"a1b2", "12", 12}, {"3.7", "3", 3}, {"１２", "１２", 0}, {"-x5", "-5", -5}},
                     true);
}

TEST_F(EditValTest, InputMethodResultsArriveAsAsciiDigits)
{
    ReadImeResult = ScriptedIme;
    struct {
        const char* result;
        const char* shown;
        double stored;
    } cases[] = {
        {"１２", "12", 12},
        {"－３", "-3", -3},
        {"１．５", "1.5", 1.5},
        {"ａ１ｂ", "1", 1},          // full-width letters are dropped
        {"9１", "1", 1},             // so are single-byte characters of the result
        {"０．２５", "0.25", 0.25},
    };
    double value = 0;
    cgEditVal<double> binding;
    binding.m_Desc.Set(IDC_CS_VALUE, &value, -100.0, 100.0, 0, 0.01);
    cDlgCtrlSample dlg(nullptr);
    Open(dlg, binding);
    HWND edit = dlg.Item(IDC_CS_VALUE);
    for (auto& c : cases) {
        SCOPED_TRACE(c.result);
        SetWindowTextA(edit, "");
        ImeText = c.result;
        EXPECT_EQ(0, SendMessageA(edit, WM_IME_COMPOSITION, 0, GCS_RESULTSTR));
        EXPECT_EQ(c.shown, ItemText(edit));
        dlg.CtrlsToData();
        EXPECT_DOUBLE_EQ(c.stored, value);
    }
    dlg.Destroy();
}

TEST_F(EditValTest, AnInputMethodResultIsReadWithRoomForItsTerminator)
{
    // A source that fills whatever it is given: the edit keeps a byte of its buffer back,
    // and converts only what was read.
    static int given = 0;
    ReadImeResult = [](HWND, char* buffer, int size) {
        given = size;
        for (int i = 0; i + 1 < size; i += 2) std::memcpy(buffer + i, "１", 2);
        if (size % 2) buffer[size - 1] = '7';
        return size;
    };
    int value = 0;
    cgEditVal<int> binding;
    binding.m_Desc.Set(IDC_CS_VALUE, &value, 0, 100, 0, 1);
    cDlgCtrlSample dlg(nullptr);
    Open(dlg, binding);
    HWND edit = dlg.Item(IDC_CS_VALUE);
    SetWindowTextA(edit, "");
    SendMessageA(edit, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_EQ(1023, given);
    EXPECT_EQ("100", ItemText(edit));
    dlg.Destroy();
}

TEST_F(EditValTest, CharactersThatCannotBelongToANumberAreDroppedAsTheyAreTyped)
{
    int value = 0;
    cgEditVal<int> binding;
    binding.m_Desc.Set(IDC_CS_VALUE, &value, -100, 100, 0, 1);
    cDlgCtrlSample dlg(nullptr);
    Open(dlg, binding);
    HWND edit = dlg.Item(IDC_CS_VALUE);
    for (int c : {(int)'a', (int)'Z', (int)'+', 0x82, 0xA0, 127})
        EXPECT_EQ(0, SendMessageA(edit, WM_CHAR, (WPARAM)c, 1)) << c;
    EXPECT_EQ("0", ItemText(edit));
    // The template's number-only style is taken off, so '-' reaches the field.
    EXPECT_FALSE(GetWindowLongPtrA(edit, GWL_STYLE) & ES_NUMBER);
    dlg.Destroy();
}

TEST_F(EditValTest, FocusLossFormatsRealsAndFillsAnEmptyField)
{
    double real = 0;
    int number = 0;
    cgEditVal<double> realBinding;
    realBinding.m_Desc.Set(IDC_CS_VALUE, &real, -10.0, 10.0, 0, 0.01);
    cgEditVal<int> numberBinding;
    numberBinding.m_Desc.Set(IDC_CS_NAME, &number, 3, 50, 0, 1);
    cDlgCtrlSample dlg(nullptr);
    dlg.m_fnAttach = [&](cDlgCtrlSample& d) {
        d.AddCtrl(realBinding);
        d.AddCtrl(numberBinding);
    };
    dlg.Create(0, 0);
    HWND edit = dlg.Item(IDC_CS_VALUE);
    HWND other = dlg.Item(IDC_CS_NAME);
    // The notification the edit sends when it loses the focus; sent here, so that no
    // other program taking the focus meanwhile can change the order.
    auto leave = [&](HWND item) {
        SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(item), EN_KILLFOCUS),
                     (LPARAM)item);
    };

    SetWindowTextA(edit, "");
    TypeChars(edit, "1.5");
    EXPECT_EQ("1.5", ItemText(edit));
    leave(edit);
    EXPECT_EQ("1.50", ItemText(edit));

    SetWindowTextA(other, "");
    EXPECT_EQ("", ItemText(other));  // stays empty while the user types
    leave(other);
    EXPECT_EQ("3", ItemText(other));  // the minimum, being above 0

    // A begun number reads as 0, below this minimum: leaving puts the minimum in.
    SetWindowTextA(other, "");
    TypeChars(other, "-");
    EXPECT_EQ("-", ItemText(other));
    leave(other);
    EXPECT_EQ("3", ItemText(other));
    dlg.CtrlsToData();
    EXPECT_EQ(3, number);
    dlg.Destroy();
}

// A number the user types below the minimum stays as typed while the field has the focus (the
// next digit may bring it into range, or make a negative number larger), and leaving the field
// raises it to the minimum, as a number above the maximum is lowered while it is typed. The
// field must keep the focus: run alone (Focus).
class FocusEditValTest : public EditValTest {};
template <class T>
struct cLeaveCase {
    T min, max;
    const char* typed;
    const char* shown;  // right after the last keystroke
    const char* left;   // once focus has left
    T stored;
    eInput how = Typed;
};

// The value edit of the sample, emptied and with the focus in it.
HWND FocusedValueEdit(cDlgCtrlSample& dlg)
{
    HWND edit = dlg.Item(IDC_CS_VALUE);
    ShowWindow(dlg.m_hWnd, SW_SHOW);
    Activate(dlg.m_hWnd);
    SetFocus(edit);
    EXPECT_EQ(edit, GetFocus());
    SetWindowTextA(edit, "");
    return edit;
}

// Typed into the focused field, which is then left for the other edit of the sample.
template <class T>
void CheckLeaving(const std::vector<cLeaveCase<T>>& cases, T step)
{
    for (const cLeaveCase<T>& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        T value = c.min;
        cgEditVal<T> binding;
        binding.m_Desc.Set(IDC_CS_VALUE, &value, c.min, c.max, IDC_CS_VALUE_SPIN, step);
        cDlgCtrlSample dlg(nullptr);
        dlg.m_fnAttach = [&](cDlgCtrlSample& d) { d.AddCtrl(binding); };
        dlg.Create(0, 0);
        ASSERT_NE(nullptr, dlg.m_hWnd);
        HWND edit = FocusedValueEdit(dlg);
        if (c.how == Ime) {
            ImeText = c.typed;
            SendMessageA(edit, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
        } else {
            TypeChars(edit, c.typed);
        }
        EXPECT_EQ(c.shown, ItemText(edit));
        // What a page reads while the user types is a value the field may store, and so is
        // what OK stores while the field still has the focus.
        EXPECT_EQ(c.stored, binding.m_Ctrl.GetValue());
        value = (T)(c.max + c.max);
        dlg.CtrlsToData();
        EXPECT_EQ(c.stored, value);
        EXPECT_EQ(c.shown, ItemText(edit));
        SetFocus(dlg.Item(IDC_CS_NAME));
        EXPECT_EQ(c.left, ItemText(edit));
        dlg.CtrlsToData();
        EXPECT_EQ(c.stored, value);
        dlg.Destroy();
    }
}

TEST_F(FocusEditValTest, ANumberBelowTheMinimumIsKeptWhileTypedAndRaisedWhenLeft)
{
    CheckLeaving<int>({{1, 999, "-100", "-100", "1", 1},      // a run time: not 100
                       {1, 512, "-5", "-5", "1", 1},          // a size
                       {20, 512, "5", "5", "20", 20},         // a size of at least 20
                       {20, 512, "50", "50", "50", 50},       // '5' on its way to '50'
                       {20, 512, "600", "512", "512", 512},   // above: lowered at once
                       {1, 999, "-", "-", "1", 1},            // a lone '-' reads as 0
                       {-100, 100, "-", "-", "-", 0},         // which this range holds
                       {-100, 100, "-0", "-0", "-0", 0},
                       {-480, 480, "-500", "-500", "-480", -480},
                       {-10, -5, "-7", "-7", "-7", -7},       // a range below zero
                       {-10, -5, "-70", "-70", "-10", -10},
                       {-10, -5, "3", "-5", "-5", -5},
                       {1, 999, "－１００", "-100", "1", 1, Ime}},
                      1);
    CheckLeaving<unsigned char>({{5, 200, "3", "3", "5", 5}, {5, 200, "-9", "0", "5", 5}}, 1);
    // A real number below the minimum: '0' and '0.' on the way to '0.5' stay as typed.
    CheckLeaving<double>({{0.1, 1.0, "0.5", "0.5", "0.5", 0.5},
                          {0.1, 1.0, "0", "0", "0.1", 0.1},
                          {0.1, 1.0, "-0.3", "-0.3", "0.1", 0.1},
                          {0.1, 1.0, "5", "1.0", "1.0", 1.0}},
                         0.1);
}

// An arrow from a number held below the minimum starts at the minimum.
TEST_F(FocusEditValTest, AnArrowFromANumberBelowTheMinimumGivesTheMinimum)
{
    int value = 20;
    cgEditVal<int> binding;
    binding.m_Desc.Set(IDC_CS_VALUE, &value, 20, 512, IDC_CS_VALUE_SPIN, 1);
    cDlgCtrlSample dlg(nullptr);
    Open(dlg, binding);
    HWND edit = FocusedValueEdit(dlg);
    TypeChars(edit, "-7");
    EXPECT_EQ("-7", ItemText(edit));
    SendMessageA(edit, WM_KEYDOWN, VK_UP, 0);
    SendMessageA(edit, WM_KEYUP, VK_UP, 0);
    EXPECT_EQ("20", ItemText(edit));
    SendMessageA(edit, WM_KEYDOWN, VK_UP, 0);
    SendMessageA(edit, WM_KEYUP, VK_UP, 0);
    EXPECT_EQ("21", ItemText(edit));
    dlg.Destroy();
}

TEST_F(EditValTest, UpDownStepsByTheStepWithinTheLimits)
{
    int value = 3;
    cgEditVal<int> binding;
    binding.m_Desc.Set(IDC_CS_VALUE, &value, 0, 10, IDC_CS_VALUE_SPIN, 5);
    cDlgCtrlSample dlg(nullptr);
    Open(dlg, binding);
    HWND edit = dlg.Item(IDC_CS_VALUE);
    HWND spin = dlg.Item(IDC_CS_VALUE_SPIN);
    EXPECT_FALSE(GetWindowLongPtrA(spin, GWL_STYLE) & UDS_SETBUDDYINT);
    EXPECT_EQ("3", ItemText(edit));
    // The arrow keys of the buddy reach the up-down control, which asks the dialog.
    const char* expected[] = {"8", "10", "10"};
    for (const char* text : expected) {
        SendMessageA(edit, WM_KEYDOWN, VK_UP, 0);
        SendMessageA(edit, WM_KEYUP, VK_UP, 0);
        EXPECT_EQ(text, ItemText(edit));
    }
    SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(edit, WM_KEYUP, VK_DOWN, 0);
    EXPECT_EQ("5", ItemText(edit));
    dlg.CtrlsToData();
    EXPECT_EQ(5, value);
    dlg.Destroy();
}

TEST_F(EditValTest, DataToCtrlShowsTheVariableAndClampsIt)
{
    int value = 250;
    cgEditVal<int> binding;
    binding.m_Desc.Set(IDC_CS_VALUE, &value, 0, 200, 0, 1);
    cDlgCtrlSample dlg(nullptr);
    Open(dlg, binding);
    HWND edit = dlg.Item(IDC_CS_VALUE);
    EXPECT_EQ("200", ItemText(edit));
    EXPECT_EQ(250, value);  // showing never writes the variable
    // A '-' the user began does not hide a value the page puts in afterwards.
    SetWindowTextA(edit, "");
    TypeChars(edit, "-");
    value = 42;
    dlg.DataToCtrls();
    EXPECT_EQ("42", ItemText(edit));
    binding.m_Ctrl.SetRange(0, 20);
    dlg.DataToCtrls();
    EXPECT_EQ("20", ItemText(edit));
    dlg.Destroy();
}

TEST_F(EditValTest, ASecondRunOfTheSameDialogStillConvertsInputMethodDigits)
{
    ReadImeResult = ScriptedIme;
    ImeText = "４";
    int value = 0;
    cgEditVal<int> binding;
    binding.m_Desc.Set(IDC_CS_VALUE, &value, 0, 100, 0, 1);
    cDlgCtrlSample dlg(nullptr);
    dlg.m_fnAttach = [&](cDlgCtrlSample& d) { d.AddCtrl(binding); };
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run);
        std::string shown;
        void* prop = nullptr;
        dlg.m_fnScript = [&](cDlgCtrlSample& d) {
            HWND edit = d.Item(IDC_CS_VALUE);
            SetWindowTextA(edit, "");
            SendMessageA(edit, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
            shown = ItemText(edit);
            prop = GetPropA(edit, kEditValProp);
            PostMessageA(d.m_hWnd, WM_CLOSE, 0, 0);
        };
        EXPECT_EQ(0, dlg.DoModal(0));
        EXPECT_EQ("4", shown);
        EXPECT_EQ((cCtrl*)&binding.m_Ctrl, prop);
    }
}

TEST_F(EditValTest, EnableReachesTheUpDownControl)
{
    int value = 1;
    cVec<cgEditVal<int>> bindings;
    SetBindings(bindings, {EditValDesc(IDC_CS_VALUE, &value, 0, 9, IDC_CS_VALUE_SPIN, 1)});
    cDlgCtrlSample dlg(nullptr);
    dlg.m_fnAttach = [&](cDlgCtrlSample& d) { d.AddCtrls(bindings); };
    dlg.Create(0, 0);
    EnableCtrl(bindings, IDC_CS_VALUE, 0);
    EXPECT_FALSE(IsWindowEnabled(dlg.Item(IDC_CS_VALUE)));
    EXPECT_FALSE(IsWindowEnabled(dlg.Item(IDC_CS_VALUE_SPIN)));
    EnableCtrl(bindings, IDC_CS_VALUE, 1);
    EXPECT_TRUE(IsWindowEnabled(dlg.Item(IDC_CS_VALUE_SPIN)));
    dlg.Destroy();
}
