// Combo boxes and check boxes through a real dialog: entries and values, conversion tables,
// refills, and what a box with nothing selected leaves in its variable.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CtrlSampleDialog.h"
#include "CtrlSampleIds.h"
#include "FrameworkFixture.h"
#include "ui/Bindings.h"
#include "ui/NameList.h"

namespace {

struct cNamed {
    cStr m_strName;
};

// The empty string ends a table and is no entry itself: kTwoTexts gives two entries and kKinds
// four.
const cStr kTwoTexts[] = {"A", "B", ""};
const cStr kKinds[] = {"なし", "弱い", "普通", "強い", ""};

// Opens the sample dialog with the binding under test and drives its items by window messages.
// Bindings are locals of the test body, so they are gone before TearDown deletes the dialog.
class ComboCheckTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        // The dialog goes before the base fixture's own clean-up; if a test opened none, deleting
        // the null pointer does nothing.
        delete m_lpDlg;
        m_lpDlg = nullptr;
        FrameworkTest::TearDown();
    }
    template <class B>
    HWND Open(B& binding, int id)
    {
        m_lpDlg = new cDlgCtrlSample(nullptr);
        // The callback is only stored here and attaches the binding during Create, so the box is
        // filled when Open returns. It holds a reference, so the binding must outlive that call.
        m_lpDlg->m_fnAttach = [&binding](cDlgCtrlSample& d) { d.AddCtrl(binding); };
        m_lpDlg->Create(0, 0);
        return m_lpDlg->Item(id);
    }
    static int Selected(HWND combo) { return (int)SendMessageA(combo, CB_GETCURSEL, 0, 0); }
    static int Entries(HWND combo) { return (int)SendMessageA(combo, CB_GETCOUNT, 0, 0); }
    static std::string EntryText(HWND combo, int i)
    {
        char text[256] = "";
        SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        return text;
    }
    // A choice of the user: the selection and the notification the box sends with it.
    void Choose(HWND combo, int position)
    {
        // CB_SETCURSEL sends no notification of its own, so the WM_COMMAND has to be sent by hand.
        SendMessageA(combo, CB_SETCURSEL, (WPARAM)position, 0);
        SendMessageA(m_lpDlg->m_hWnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                     (LPARAM)combo);
    }

    cDlgCtrlSample* m_lpDlg = nullptr;
};

}  // namespace

TEST_F(ComboCheckTest, EntriesStandForConsecutiveValuesFromTheFirstValue)
{
    int value = 2;
    cgCombo<int> binding;
    // With 1 as the first value, entry 0 stands for 1 and entry 1 for 2, so the value 2 selects
    // "B".
    binding.m_Desc.SetTable(IDC_CS_COMBO, &value, kTwoTexts, 1);
    HWND combo = Open(binding, IDC_CS_COMBO);
    EXPECT_EQ(2, Entries(combo));
    EXPECT_EQ(1, Selected(combo));
    EXPECT_EQ("B", EntryText(combo, 1));
    Choose(combo, 0);
    EXPECT_EQ(1, binding.m_Ctrl.GetCurData());
    m_lpDlg->CtrlsToData();
    EXPECT_EQ(1, value);

    // The last entry stands for 2, so 5 has no place in the list. The missing selection is
    // position -1, and -1 + 1 gives the 0 read below.
    value = 5;
    m_lpDlg->DataToCtrls();
    EXPECT_EQ(CB_ERR, Selected(combo));
    EXPECT_EQ(0, binding.m_Ctrl.GetCurData());  // no selection reads as the first value - 1
    // ... but says nothing about the variable, which keeps its value.
    m_lpDlg->CtrlsToData();
    EXPECT_EQ(5, value);
}

TEST_F(ComboCheckTest, AConversionTableNamesTheValueOfEachEntry)
{
    char value = 20;
    // Entry i stands for conv[i]: 20 is at index 1, so the second text is selected. The table has
    // three values for four texts, which leaves entry 3 without one for the case further down.
    cVec<char> conv = {10, 20, 40};
    cgCombo<char> binding;
    binding.m_Desc.SetTable(IDC_CS_COMBO, &value, kKinds, 0);
    binding.m_Desc.m_lpConv = &conv;
    HWND combo = Open(binding, IDC_CS_COMBO);
    EXPECT_EQ(4, Entries(combo));
    EXPECT_EQ(1, Selected(combo));
    Choose(combo, 2);
    m_lpDlg->CtrlsToData();
    EXPECT_EQ(40, value);
    value = 30;  // no entry stands for it
    m_lpDlg->DataToCtrls();
    EXPECT_EQ(CB_ERR, Selected(combo));
    m_lpDlg->CtrlsToData();
    EXPECT_EQ(30, value);
    // An entry beyond the table: a programming error, reported only to the debug log; the
    // variable keeps its value rather than taking the -1 of the failure.
    Choose(combo, 3);
    m_lpDlg->CtrlsToData();
    EXPECT_EQ(30, value);
    // Positions outside 0 to 2 have no value and values absent from the table have no position;
    // both directions answer -1.
    EXPECT_EQ(-1, binding.m_Ctrl.PosToData(3));
    EXPECT_EQ(-1, binding.m_Ctrl.PosToData(-2));
    EXPECT_EQ(2, binding.m_Ctrl.DataToPos(40));
    EXPECT_EQ(-1, binding.m_Ctrl.DataToPos(11));
    binding.m_Ctrl.SetMin(5);  // not for conversion tables: nothing changes
    EXPECT_EQ(30, value);
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

TEST_F(ComboCheckTest, SetMinRaisesTheVariableAndRefills)
{
    short value = 1;
    cgCombo<short> binding;
    binding.m_Desc.SetTable(IDC_CS_COMBO, &value, kKinds, 0);
    HWND combo = Open(binding, IDC_CS_COMBO);
    EXPECT_EQ(1, Selected(combo));
    // The value 1 lies below the new minimum and is raised to 3. The four texts stay and now stand
    // for 3 to 6.
    binding.m_Ctrl.SetMin(3);
    EXPECT_EQ(3, value);
    EXPECT_EQ(4, Entries(combo));
    m_lpDlg->DataToCtrls();
    EXPECT_EQ(0, Selected(combo));  // entry 0 now stands for 3
}

TEST_F(ComboCheckTest, ARefilledNameListKeepsItsValueWhileItExists)
{
    // The list starts at record 1, so record 0 gets no entry: four records give the entries 001 to
    // 003, and the value 3 sits at position 2.
    cVec<cNamed> records = {{"なし"}, {"スライム"}, {"ゴブリン"}, {"ドラゴン"}};
    cVec<cStr> names;
    int value = 3;
    cVec<cgCombo<int>> combos;
    SetBindings(combos, {ComboListDesc(IDC_CS_COMBO, &value, &names, 1)});
    m_lpDlg = new cDlgCtrlSample(nullptr);
    m_lpDlg->m_fnAttach = [&](cDlgCtrlSample& d) {
        d.AddCtrls(combos);
        // The boxes must be attached before the names are set, since the refill looks up the box
        // by its id in combos.
        SetComboNameList(combos, IDC_CS_COMBO, names, records);
    };
    m_lpDlg->Create(0, 0);
    HWND combo = m_lpDlg->Item(IDC_CS_COMBO);
    ASSERT_EQ(3, Entries(combo));
    EXPECT_EQ("001 スライム", EntryText(combo, 0));
    EXPECT_EQ("003 ドラゴン", EntryText(combo, 2));
    EXPECT_EQ(2, Selected(combo));

    // No CtrlsToData comes between this choice and the refill, yet position 1 survives: the refill
    // keeps what the box shows, not the 3 the variable started with.
    Choose(combo, 1);  // 002
    records.push_back(cNamed{"魔王"});
    SetComboNameList(combos, IDC_CS_COMBO, names, records);
    EXPECT_EQ(4, Entries(combo));
    EXPECT_EQ(1, Selected(combo));

    // Position 3 stands for 4. With three records left only 1 and 2 have entries, so the selection
    // falls back to the first one and 1 is stored.
    Choose(combo, 3);  // 004, which disappears
    records.resize(3);
    SetComboNameList(combos, IDC_CS_COMBO, names, records);
    EXPECT_EQ(2, Entries(combo));
    EXPECT_EQ(0, Selected(combo));
    m_lpDlg->CtrlsToData();
    EXPECT_EQ(1, value);
}

TEST_F(ComboCheckTest, CheckBoxesOfEveryFlagType)
{
    int flagInt = 1;
    char flagChar = 0;
    unsigned char flagByte = 1;
    cgCheck<int> bindInt;
    cgCheck<char> bindChar;
    cgCheck<unsigned char> bindByte;
    bindInt.m_Desc.Set(IDC_CS_CHECK, &flagInt);
    bindChar.m_Desc.Set(IDC_CS_CHECK, &flagChar);
    bindByte.m_Desc.Set(IDC_CS_CHECK, &flagByte);
    // The three bindings have different types, so attach and read wrap them in lambdas and one
    // loop can run them all. They share one check box id, which is why each case opens a dialog of
    // its own.
    struct {
        const char* name;
        cCtrl* ctrl;
        std::function<void(cDlg&)> attach;
        std::function<int()> read;
        int initial;
    } cases[] = {
        {"int", &bindInt.m_Ctrl, [&](cDlg& d) { d.AddCtrl(bindInt); }, [&] { return flagInt; }, 1},
        {"char", &bindChar.m_Ctrl, [&](cDlg& d) { d.AddCtrl(bindChar); },
         [&] { return (int)flagChar; }, 0},
        {"unsigned char", &bindByte.m_Ctrl, [&](cDlg& d) { d.AddCtrl(bindByte); },
         [&] { return (int)flagByte; }, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        cDlgCtrlSample dlg(nullptr);
        dlg.m_fnAttach = [&](cDlgCtrlSample& d) { c.attach(d); };
        dlg.Create(0, 0);
        HWND check = dlg.Item(IDC_CS_CHECK);
        EXPECT_EQ(c.initial, (int)SendMessageA(check, BM_GETCHECK, 0, 0));
        EXPECT_EQ(c.initial, c.ctrl->GetCheck());
        SendMessageA(check, BM_CLICK, 0, 0);  // the user's click
        dlg.CtrlsToData();
        // One click turns 1 into 0 and 0 into 1, and the variable shows it only after CtrlsToData
        // has copied the state back.
        EXPECT_EQ(1 - c.initial, c.read());
        dlg.Destroy();
    }
}
