// The lists' accelerator tables and popup menus as the program's resources hold them, and
// the command-id sets that SetCommandIds gives a list. The expected ids are the values the
// list types and modes are defined by, written out as numbers on purpose.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "FrameworkFixture.h"
#include "ListSampleDialog.h"
#include "ListTestSupport.h"

namespace {

// Reads accelerator tables and popup menus out of the running module's resources into plain values
// and compares them with literal ids, then does the same for the id arrays a list holds after
// SetCommandIds. Tables become sets, so the order of their entries doesn't matter; menus become
// vectors, so the order of their items does. The two resource tests need no window. The last test
// creates the sample dialog and calls SetCommandIds repeatedly on one list, so each step there
// starts from the state the previous one left.
struct cKey {
    int key, ctrl, cmd;
    // The command takes part in the order, so two entries with the same key but different commands
    // both stay in a set. Without it the second would be dropped and the duplicate check below
    // could not see it.
    bool operator<(const cKey& o) const
    {
        return std::tie(key, ctrl, cmd) < std::tie(o.key, o.ctrl, o.cmd);
    }
};

// A table that can't be loaded gives an empty set, so the caller's count checks fail instead of
// the helper. Of the modifier flags only Ctrl is kept.
std::set<cKey> TableKeys(int id)
{
    std::set<cKey> keys;
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (!table) return keys;
    ACCEL entries[64];
    // Copies at most 64 entries and returns how many it copied, so the loop doesn't read unfilled
    // ones.
    int n = CopyAcceleratorTableA(table, entries, 64);
    for (int i = 0; i < n; i++)
        keys.insert({entries[i].key, (entries[i].fVirt & FCONTROL) ? 1 : 0, entries[i].cmd});
    DestroyAcceleratorTable(table);
    return keys;
}

// Cut, copy, paste, new or insert, clear or delete.
std::set<cKey> ListKeys(int cut, int copy, int paste, int ctrlI, int del)
{
    // The letters need Ctrl, Delete is expected without it.
    return {{'X', 1, cut}, {'C', 1, copy}, {'V', 1, paste}, {'I', 1, ctrlI}, {VK_DELETE, 0, del}};
}

struct cItem {
    int id;  // 0: separator
    std::string text;
};

// Lists the direct items of one popup in menu order; texts are cut at 63 bytes.
std::vector<cItem> PopupItems(HMENU menu)
{
    std::vector<cItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); i++) {
        char text[64] = "";
        GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        UINT id = GetMenuItemID(menu, i);
        // A separator is stored as 0 whatever id the menu reports for it, to match the 0 rows of
        // the expected lists.
        items.push_back({(GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) ? 0 : (int)id,
                         text});
    }
    return items;
}

// Mode 0 has one separator and five rows: its last command clears a line and there is no item to
// add one.
std::vector<cItem> Mode0Items(int cut, int copy, int paste, int clear)
{
    return {{cut, "切り取り"}, {copy, "コピー"}, {paste, "貼り付け"}, {0, ""},
            {clear, "データのクリア"}};
}

// Mode 1 has seven rows: insert and delete, each behind its own separator, take the place of
// clear.
std::vector<cItem> Mode1Items(int cut, int copy, int paste, int insert, int del)
{
    return {{cut, "切り取り"}, {copy, "コピー"}, {paste, "貼り付け"}, {0, ""},
            {insert, "新規挿入"}, {0, ""}, {del, "削除"}};
}

}  // namespace

TEST(ListResourceTest, AcceleratorTablesCarryOneKeyPerListCommand)
{
    struct {
        int table;
        std::set<cKey> keys;
        bool shared;  // the table holds other windows' entries as well
    } cases[] = {
        {105, ListKeys(40009, 40001, 40007, 40002, 40008), true},
        {106, ListKeys(40019, 40012, 40017, 40013, 40018), false},
        {107, ListKeys(40029, 40022, 40027, 40023, 40028), false},
        {108, ListKeys(40009, 40001, 40007, 40033, 40032), false},
        {109, ListKeys(40029, 40022, 40027, 40036, 40037), false},
        {110, ListKeys(40019, 40012, 40017, 40034, 40035), false},
        {111, ListKeys(40098, 40091, 40096, 40092, 40097), false},
        {112, ListKeys(40098, 40091, 40096, 40101, 40102), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.table);
        std::set<cKey> keys = TableKeys(c.table);
        // Equal sizes, together with finding each expected key below, prove that the table holds
        // nothing else. A shared table has further entries, so there only the expected ones are
        // looked up.
        if (!c.shared) {
            EXPECT_EQ(c.keys.size(), keys.size());
        }
        for (const cKey& k : c.keys) {
            EXPECT_EQ(1u, keys.count(k)) << k.key << " " << k.cmd;
            // No other entry of the same key: one key, one command.
            int same = 0;
            for (const cKey& other : keys) same += (other.key == k.key && other.ctrl == k.ctrl);
            EXPECT_EQ(1, same) << k.key;
        }
    }
}

TEST(ListResourceTest, PopupMenusOfferTheirModesItems)
{
    // The two modes of a type share cut, copy and paste: menus 112 and 115 both start with 40038,
    // 40039, 40040 and differ after the separator.
    struct {
        int menu;
        std::vector<cItem> items;
    } cases[] = {
        {112, Mode0Items(40038, 40039, 40040, 40041)},
        {113, Mode0Items(40103, 40104, 40105, 40113)},
        {114, Mode0Items(40108, 40109, 40110, 40114)},
        {176, Mode0Items(40115, 40116, 40117, 40118)},
        {115, Mode1Items(40038, 40039, 40040, 40042, 40043)},
        {116, Mode1Items(40103, 40104, 40105, 40106, 40107)},
        {117, Mode1Items(40108, 40109, 40110, 40111, 40112)},
        {177, Mode1Items(40115, 40116, 40117, 40119, 40120)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.menu);
        HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.menu));
        ASSERT_NE(nullptr, menu);
        // The loaded menu is a bar with a single entry; the items to compare are in the popup
        // below it.
        ASSERT_EQ(1, GetMenuItemCount(menu));
        char top[32] = "";
        GetMenuStringA(menu, 0, top, sizeof(top), MF_BYPOSITION);
        EXPECT_STREQ("メニュー", top);
        std::vector<cItem> items = PopupItems(GetSubMenu(menu, 0));
        // Must stop the test on a mismatch, because the loop indexes both vectors with the same i.
        ASSERT_EQ(c.items.size(), items.size());
        for (size_t i = 0; i < items.size(); i++) {
            EXPECT_EQ(c.items[i].id, items[i].id) << i;
            if (c.items[i].id) {
                EXPECT_EQ(c.items[i].text, items[i].text) << i;
            }
        }
        DestroyMenu(menu);
    }
}

using ListIdsTest = FrameworkTest;

TEST_F(ListIdsTest, SetCommandIdsGivesTheSetOfTheTypeAndMode)
{
    typedef std::vector<int> cIds;
    // Slots run cut, copy, paste, new, insert, clear, delete; 0 marks a command the mode lacks.
    // Mode 0 fills new and clear, mode 1 insert and delete. The popups have no new item, so slot 3
    // of the menu ids is 0 in both modes.
    struct {
        int mode, type;
        cIds accel, menu;
    } cases[] = {
        {0, 1, {40009, 40001, 40007, 40002, 0, 40008, 0}, {40038, 40039, 40040, 0, 0, 40041, 0}},
        {1, 1, {40009, 40001, 40007, 0, 40033, 0, 40032}, {40038, 40039, 40040, 0, 40042, 0, 40043}},
        {0, 2, {40019, 40012, 40017, 40013, 0, 40018, 0}, {40103, 40104, 40105, 0, 0, 40113, 0}},
        {1, 2, {40019, 40012, 40017, 0, 40034, 0, 40035}, {40103, 40104, 40105, 0, 40106, 0, 40107}},
        {0, 3, {40029, 40022, 40027, 40023, 0, 40028, 0}, {40108, 40109, 40110, 0, 0, 40114, 0}},
        {1, 3, {40029, 40022, 40027, 0, 40036, 0, 40037}, {40108, 40109, 40110, 0, 40111, 0, 40112}},
        {0, 4, {40098, 40091, 40096, 40092, 0, 40097, 0}, {40115, 40116, 40117, 0, 0, 40118, 0}},
        {1, 4, {40098, 40091, 40096, 0, 40101, 0, 40102}, {40115, 40116, 40117, 0, 40119, 0, 40120}},
    };
    // Its id choices keep type 0, so OnInitDialog skips SetCommandIds and the constructor's ids
    // can be checked first.
    cDlgListSample dlg;
    dlg.Create(0, 0);
    cCtrlListBase& list = dlg.m_cgMulti.m_Ctrl;
    auto ids = [](const uint16_t* a) { return cIds(a, a + kListCmdCount); };
    // The constructor's ids.
    EXPECT_EQ(cIds({40009, 40001, 40007, 40002, 40033, 40008, 40032}), ids(list.m_AccelId));
    EXPECT_EQ(cIds({40038, 40039, 40040, 0, 40042, 40041, 40043}), ids(list.m_MenuId));
    EXPECT_EQ(nullptr, list.GetPopup());
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.type);
        // The rows alternate modes on the same list, so each call must also zero slots the
        // previous one filled: from 0/1 to 1/1, accelerator slot 3 goes from 40002 to 0.
        EXPECT_EQ(1, list.SetCommandIds(108, 115, c.mode, c.type));
        EXPECT_EQ(c.accel, ids(list.m_AccelId));
        EXPECT_EQ(c.menu, ids(list.m_MenuId));
    }
    // A type outside 1 to 4: the ids stay, the table and the menu are taken all the same,
    // and nothing is shown.
    int tables = dlg.m_lAccel.Size();
    HMENU before = list.GetPopup();
    EXPECT_EQ(0, list.SetCommandIds(106, 113, 0, 5));
    // Still the ids of the loop's last row, mode 1 of type 4.
    EXPECT_EQ(cIds({40098, 40091, 40096, 0, 40101, 0, 40102}), ids(list.m_AccelId));
    EXPECT_EQ(tables + 1, dlg.m_lAccel.Size());
    EXPECT_NE(before, list.GetPopup());
    EXPECT_NE(nullptr, list.GetPopup());
    // A mode other than 0 and 1 is refused as well, even with a valid type.
    EXPECT_EQ(0, list.SetCommandIds(106, 113, 2, 1));
    EXPECT_TRUE(m_Prompts.Seen().empty());
    dlg.Destroy();
}
