// System settings pages 5 (the game's terms) and 6 (the defaults of the game's "System.ini"
// and the full-screen colour depths).
#include "editors/project/DlgSystemPages.h"

#include "data/EdSystem.h"
#include "data/SystemChoices.h"
#include "resources/SystemSettingsIds.h"

namespace {
// The edits of the terms are consecutive; entry i has the edit of row i.
const int kFirstTermId = IDC_SYS5_TERM0;
// Lengths in characters, by entry.
const int TermLengths[cEdSystem::kTerms] = {8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  12, 12, 12, 12, 12,
                                            12, 24, 12, 12, 12, 12, 12, 12, 12, 12, 16, 16, 16, 16};

// The two edits of one option's row.
struct cIniIds {
    int key, value;
};
// Indexed by the option's position in m_vIniOption, so a change of order here puts an option into
// another row.
const cIniIds IniIds[cEdSystem::kIniOptions] = {
    {IDC_SYS6_KEY0, IDC_SYS6_DEFAULT0}, {IDC_SYS6_KEY1, IDC_SYS6_DEFAULT1}, {IDC_SYS6_KEY2, IDC_SYS6_DEFAULT2},
    {IDC_SYS6_KEY3, IDC_SYS6_DEFAULT3}, {IDC_SYS6_KEY4, IDC_SYS6_DEFAULT4}, {IDC_SYS6_KEY5, IDC_SYS6_DEFAULT5},
    {IDC_SYS6_KEY6, IDC_SYS6_DEFAULT6}, {IDC_SYS6_KEY7, IDC_SYS6_DEFAULT7}, {IDC_SYS6_KEY8, IDC_SYS6_DEFAULT8},
    {IDC_SYS6_KEY9, IDC_SYS6_DEFAULT9},
};
const int kIniKeyLength = 64;
const int kIniValueMax = 99;
}  // namespace

cDlgSystem5::cDlgSystem5(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgSystemPage(templateId, parent, kind, registry, 0)
{
    // The binding takes the address of the term itself, so m_vTerm must already hold kTerms
    // entries. Row 16 takes up to 24 characters, row 25 up to 16.
    for (int i = 0; i < cEdSystem::kTerms; i++)
        AppendBinding(m_cgTexts, EditStrDesc(kFirstTermId + i, &SystemData.m_vTerm[(size_t)i], TermLengths[i], 1));
}

cDlgSystem6::cDlgSystem6(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgSystemPage(templateId, parent, kind, registry, 0)
{
    cVec<cEdIniOption>& options = SystemData.m_vIniOption;
    for (int i = 0; i < cEdSystem::kIniOptions; i++) {
        cEdIniOption& option = options[(size_t)i];
        // The kind decides which member the value edit shows. Options of another kind than text
        // are bound here to m_nValue with the range 0 to 99; text options are left for the last
        // loop, which uses the same IniIds entry. An option so gets one value edit, never two.
        if (option.m_nKind != cEdIniOption::kKindText)
            AppendBinding(m_cgValues, EditValDesc(IniIds[i].value, &option.m_nValue, 0, kIniValueMax, 0, 1));
    }
    // The key is a text whatever the kind, so this loop has no test.
    for (int i = 0; i < cEdSystem::kIniOptions; i++)
        AppendBinding(m_cgTexts, EditStrDesc(IniIds[i].key, &options[(size_t)i].m_strKey, kIniKeyLength, 0));
    for (int i = 0; i < cEdSystem::kIniOptions; i++) {
        cEdIniOption& option = options[(size_t)i];
        // The counterpart of the first loop: m_strValue takes up to MAX_PATH - 1, that is 259
        // characters.
        if (option.m_nKind == cEdIniOption::kKindText)
            AppendBinding(m_cgTexts, EditStrDesc(IniIds[i].value, &option.m_strValue, MAX_PATH - 1, 0));
    }
    AppendBinding(m_cgCombos, ComboTableDesc(IDC_SYS6_D3D_DEPTH, &SystemData.m_nD3DDepth, Direct3DDepthChoices, 0));
    AppendBinding(m_cgCombos, ComboTableDesc(IDC_SYS6_DD_DEPTH, &SystemData.m_nDDDepth, DirectDrawDepthChoices, 0));
}
