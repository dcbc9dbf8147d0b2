// System settings page 4: the status window items, the title, world map and option menus
// and the kinds of ranking registration.
#include "editors/project/DlgSystemPages.h"

#include "data/EdSystem.h"
#include "resources/SystemSettingsIds.h"

// Binds the status window items, three menus and the ranking kind names to SystemData from tables
// of control ids. A row's position in its table is the index of the record it edits, so table
// order and data order must agree. The constructor walks the tables to append bindings, and
// UpdateControls walks them again to grey the fields whose switch is off. Neither writes
// SystemData; the values go there when the sheet applies.
const cStr BarUnitChoices[3] = {"  ", "％", ""};

namespace {
struct cStatusIds {
    int show, symbol, text, digits, digitsSpin, digitsMax;  // digits 0: the item has none
};
// Rows 2 and 3 have no digit count; they are the two bars, whose further controls are in BarIds.
// The last column is the largest digit count accepted, 9 for items 0 and 1 but 2 for item 4.
const cStatusIds StatusIds[cEdSystem::kStatusItems] = {
    {IDC_SYS4_SHOW0, IDC_SYS4_SYMBOL0, IDC_SYS4_TEXT0, IDC_SYS4_DIGITS0, IDC_SYS4_DIGITS_SPIN0, 9},
    {IDC_SYS4_SHOW1, IDC_SYS4_SYMBOL1, IDC_SYS4_TEXT1, IDC_SYS4_DIGITS1, IDC_SYS4_DIGITS_SPIN1, 9},
    {IDC_SYS4_SHOW2, IDC_SYS4_SYMBOL2, IDC_SYS4_TEXT2, 0, 0, 0},
    {IDC_SYS4_SHOW3, IDC_SYS4_SYMBOL3, IDC_SYS4_TEXT3, 0, 0, 0},
    {IDC_SYS4_SHOW4, IDC_SYS4_SYMBOL4, IDC_SYS4_TEXT4, IDC_SYS4_DIGITS4, IDC_SYS4_DIGITS_SPIN4, 2},
};
// HP and SP: the number beside the bar and when the bar changes colour.
struct cBarIds {
    // item is the index into StatusIds and m_vStatus, not a control id.
    int item, value, limit, limitSpin, unit;
};
const cBarIds BarIds[2] = {
    {2, IDC_SYS4_HP_VALUE, IDC_SYS4_HP_LIMIT, IDC_SYS4_HP_LIMIT_SPIN, IDC_SYS4_HP_UNIT},
    {3, IDC_SYS4_SP_VALUE, IDC_SYS4_SP_LIMIT, IDC_SYS4_SP_LIMIT_SPIN, IDC_SYS4_SP_UNIT},
};

struct cMenuIds {
    int show, text;
};
// A row left out of a table sized by its constant would compile and be filled with zeros, giving
// bindings with id 0. When a count grows, the table has to grow with it.
const cMenuIds TitleMenuIds[cEdSystem::kTitleMenuItems] = {
    {IDC_SYS4_TITLE_SHOW0, IDC_SYS4_TITLE_TEXT0}, {IDC_SYS4_TITLE_SHOW1, IDC_SYS4_TITLE_TEXT1},
    {IDC_SYS4_TITLE_SHOW2, IDC_SYS4_TITLE_TEXT2}, {IDC_SYS4_TITLE_SHOW3, IDC_SYS4_TITLE_TEXT3},
    {IDC_SYS4_TITLE_SHOW4, IDC_SYS4_TITLE_TEXT4}, {IDC_SYS4_TITLE_SHOW5, IDC_SYS4_TITLE_TEXT5},
    {IDC_SYS4_TITLE_SHOW6, IDC_SYS4_TITLE_TEXT6},
};
const cMenuIds MapMenuIds[cEdSystem::kMapMenuItems] = {
    {IDC_SYS4_MAP_SHOW0, IDC_SYS4_MAP_TEXT0}, {IDC_SYS4_MAP_SHOW1, IDC_SYS4_MAP_TEXT1},
    {IDC_SYS4_MAP_SHOW2, IDC_SYS4_MAP_TEXT2}, {IDC_SYS4_MAP_SHOW3, IDC_SYS4_MAP_TEXT3},
};
const cMenuIds OptionMenuIds[cEdSystem::kOptionMenuItems] = {
    {IDC_SYS4_OPTION_SHOW0, IDC_SYS4_OPTION_TEXT0}, {IDC_SYS4_OPTION_SHOW1, IDC_SYS4_OPTION_TEXT1},
    {IDC_SYS4_OPTION_SHOW2, IDC_SYS4_OPTION_TEXT2}, {IDC_SYS4_OPTION_SHOW3, IDC_SYS4_OPTION_TEXT3},
    {IDC_SYS4_OPTION_SHOW4, IDC_SYS4_OPTION_TEXT4}, {IDC_SYS4_OPTION_SHOW5, IDC_SYS4_OPTION_TEXT5},
};
const int RankingKindIds[cEdSystem::kRankingKinds] = {IDC_SYS4_RANKING_KIND0, IDC_SYS4_RANKING_KIND1,
                                                      IDC_SYS4_RANKING_KIND2, IDC_SYS4_RANKING_KIND3};
// The option menu's "ランキング登録 → " governs the kinds of registration.
const int kOptionRankingEntry = 3;

const int kMenuTextLength = 8;
const int kStatusTextLength = 5;
const int kRankingKindLength = 16;

// The three id tables differ in length and lose it when they decay to a pointer, so the count
// travels beside them.
struct cMenuBinding {
    const cMenuIds* ids;
    cVec<cEdTitleMenuItem>* items;
    int count;
};
}  // namespace

// With applies 0 this page does not answer PSN_APPLY itself; its fields are written by the apply
// that the sheet's first page starts.
cDlgSystem4::cDlgSystem4(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgSystemPage(templateId, parent, kind, registry, 0)
{
    cEdSystem& s = SystemData;
    for (int i = 0; i < cEdSystem::kStatusItems; i++) {
        const cStatusIds& ids = StatusIds[i];
        cEdStatusItem& item = s.m_vStatus[(size_t)i];
        AppendBinding(m_cgChecks, CheckDesc(ids.show, &item.m_bShow));
        AppendBinding(m_cgChecks, CheckDesc(ids.symbol, &item.m_bSymbol));
        AppendBinding(m_cgTexts, EditStrDesc(ids.text, &item.m_strLabel, kStatusTextLength, 1));
        // Without this test, items 2 and 3 would get a number binding with id 0.
        if (ids.digits)
            AppendBinding(m_cgValues, EditValDesc(ids.digits, &item.m_nDigits, 1, ids.digitsMax, ids.digitsSpin, 1));
    }
    // A second set of bindings for items that the loop above has already handled: item 2 has its
    // show, symbol and text controls from there and gets its value, limit and unit here.
    for (const cBarIds& ids : BarIds) {
        cEdStatusItem& item = s.m_vStatus[(size_t)ids.item];
        AppendBinding(m_cgChecks, CheckDesc(ids.value, &item.m_bShowValue));
        AppendBinding(m_cgValues, EditValDesc(ids.limit, &item.m_nBarLimit, 0, 999999, ids.limitSpin, 1));
        AppendBinding(m_cgCombos, ComboTableDesc(ids.unit, &item.m_nBarUnit, BarUnitChoices, 0));
    }
    // The menus are held by pointer so that the addresses bound below are those of SystemData's
    // own entries. With the second menu and i = 2, IDC_SYS4_MAP_SHOW2 and IDC_SYS4_MAP_TEXT2 are
    // bound to m_vMapMenu[2].
    const cMenuBinding menus[] = {{TitleMenuIds, &s.m_vTitleMenu, cEdSystem::kTitleMenuItems},
                                  {MapMenuIds, &s.m_vMapMenu, cEdSystem::kMapMenuItems},
                                  {OptionMenuIds, &s.m_vOptionMenu, cEdSystem::kOptionMenuItems}};
    for (const cMenuBinding& menu : menus) {
        for (int i = 0; i < menu.count; i++) {
            cEdTitleMenuItem& item = (*menu.items)[(size_t)i];
            AppendBinding(m_cgChecks, CheckDesc(menu.ids[i].show, &item.m_bShow));
            AppendBinding(m_cgTexts, EditStrDesc(menu.ids[i].text, &item.m_strText, kMenuTextLength, 1));
        }
    }
    for (int i = 0; i < cEdSystem::kRankingKinds; i++)
        AppendBinding(m_cgTexts, EditStrDesc(RankingKindIds[i], &s.m_vRankingKind[(size_t)i], kRankingKindLength, 1));
    AppendBinding(m_cgChecks, CheckDesc(IDC_SYS4_TITLE_IMAGE, &s.m_bTitleImage));
}

void cDlgSystem4::UpdateControls()
{
    for (const cStatusIds& ids : StatusIds) {
        const int shown = IsChecked(ids.show);
        EnableBound(ids.symbol, shown);
        // The label is used only when the item is shown and has no symbol: shown 1 with symbol 1
        // gives 0, shown 1 with symbol 0 gives 1.
        EnableBound(ids.text, shown && !IsChecked(ids.symbol));
        if (ids.digits) EnableBound(ids.digits, shown);
    }
    for (const cMenuIds& ids : TitleMenuIds) EnableBound(ids.text, IsChecked(ids.show));
    for (const cMenuIds& ids : MapMenuIds) EnableBound(ids.text, IsChecked(ids.show));
    for (const cMenuIds& ids : OptionMenuIds) EnableBound(ids.text, IsChecked(ids.show));
    // One box governs two things: the loop above has used it for its own entry's text, and here it
    // enables or greys all the ranking kind names together.
    const int registration = IsChecked(OptionMenuIds[kOptionRankingEntry].show);
    for (int id : RankingKindIds) EnableBound(id, registration);
}
