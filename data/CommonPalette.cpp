// Common palette: load, save, validation and the refresh pass of the palette windows.
#include "data/CommonPalette.h"

#include <algorithm>

#include "data/EntryRefs.h"
#include "data/PrjOption.h"

cEdCommonPalette CommonPalette;

namespace {
// Reads uint32 n and n entries as stored. Nothing is applied or validated here: an entry may
// take from one that is read later, and resolved values are what the file holds anyway.
template <class T>
int LoadEntries(cVec<T>& v, FILE* file)
{
    uint32_t n = 0;
    v.Release();
    if (!ReadCount(file, &n, kMinRecordBytes)) return 0;
    v.reserve(std::min<size_t>(n, 1024));  // grown as entries arrive: a damaged count costs little
    for (uint32_t i = 0; i < n; i++) {
        v.emplace_back();
        if (!v.back().LoadStored(file)) return 0;
    }
    // Entry 0 is the blank entry whatever the file says; its lists stay as read.
    if (!v.empty()) v[0].Init();
    // Common palette entries take nothing from other entries.
    for (size_t i = 0; i < v.size(); i++)
        std::fill(v[i].m_bbInherit.begin(), v[i].m_bbInherit.end(), 0);
    return 1;
}

// A short list gets its blank entry and the project's default entry.
template <class T>
void KeepTwoEntries(cVec<T>& v, const T& defaultEntry)
{
    if (v.size() >= 2) return;
    v.resize(2);
    v[1] = defaultEntry;
}

template <class T>
void ValidateEntries(cVec<T>& v, int checkRefs, const cPaletteSizes& sizes)
{
    for (size_t i = 0; i < v.size(); i++) {
        v[i].Validate();
        if (checkRefs) v[i].ValidatePaletteRefs(sizes);
    }
}

template <class T>
void CheckEntryRefs(cVec<T>& v, const cPaletteSizes& sizes)
{
    for (size_t i = 0; i < v.size(); i++) v[i].ValidatePaletteRefs(sizes);
}
}  // namespace

cEdCommonPalette::cEdCommonPalette()
{
    RegisterFields(kCurrentDataVersion);
    SetDefaults();
}

void cEdCommonPalette::RegisterFields(int /*nVersion*/)
{
    ClearFields();
}

void cEdCommonPalette::SetDefaults()
{
    Clear();
    m_vBlock.Reset(1);
    m_vChara.Reset(1);
    m_vItem.Reset(1);
}

int cEdCommonPalette::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    cVec<cEdBlock> blocks;
    cVec<cEdChara> charas;
    cVec<cEdItem> items;
    if (!LoadEntries(blocks, file) || !LoadEntries(charas, file) || !LoadEntries(items, file))
        return 0;
    m_vBlock.swap(blocks);
    m_vChara.swap(charas);
    m_vItem.swap(items);
    Validate();
    return 1;
}

int cEdCommonPalette::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file) && SaveVec(m_vBlock, file) && SaveVec(m_vChara, file) &&
           SaveVec(m_vItem, file);
}

void cEdCommonPalette::Validate()
{
    KeepTwoEntries(m_vBlock, PrjOption.m_DefaultBlock);
    KeepTwoEntries(m_vChara, PrjOption.m_DefaultChara);
    KeepTwoEntries(m_vItem, PrjOption.m_DefaultItem);
    const cPaletteSizes sizes = CurrentPaletteSizes();
    ValidateEntries(m_vBlock, 1, sizes);
    ValidateEntries(m_vChara, 1, sizes);
    ValidateEntries(m_vItem, 1, sizes);
}

void cEdCommonPalette::Refresh(int flag)
{
    const cPaletteSizes sizes = CurrentPaletteSizes();
    ValidateEntries(m_vBlock, 0, sizes);
    ValidateEntries(m_vChara, 0, sizes);
    ValidateEntries(m_vItem, 0, sizes);
    if (!flag) return;
    CheckEntryRefs(m_vBlock, sizes);
    CheckEntryRefs(m_vChara, sizes);
    CheckEntryRefs(m_vItem, sizes);
}
