// Project options: fields by version, defaults, load with the migration of the inheritance
// defaults, and save.
#include "data/PrjOption.h"

#include "data/EditConfig.h"
#include "data/EntryRefs.h"
#include "data/Inherit.h"

cEdPrjOption PrjOption;

namespace {
const int kGroupCount[3] = {cEdBlock::kInheritGroups, cEdChara::kInheritGroups, cEdItem::kInheritGroups};
// Window placements that versions 71 to 129 kept in this file.
const int kOldWndPosCount = 11;
}  // namespace

cEdPrjOption::cEdPrjOption()
{
    RegisterFields(kCurrentDataVersion);
    SetDefaults();
}

cEdPrjOption::cEdPrjOption(const cEdPrjOption& o) : cRecord(o)
{
    *this = o;
}

cEdPrjOption& cEdPrjOption::operator=(const cEdPrjOption& o)
{
    if (this == &o) return *this;
    cRecord::operator=(o);
    Copy(o);
    m_DefaultBlock = o.m_DefaultBlock;
    m_DefaultChara = o.m_DefaultChara;
    m_DefaultItem = o.m_DefaultItem;
    for (int i = 0; i < 9; i++) *FlagVector(i) = *o.FlagVector(i);
    return *this;
}

bool cEdPrjOption::operator==(const cEdPrjOption& o) const
{
    if (!IsEqualRecord(*this, o) || m_DefaultBlock != o.m_DefaultBlock || m_DefaultChara != o.m_DefaultChara ||
        m_DefaultItem != o.m_DefaultItem)
        return false;
    for (int i = 0; i < 9; i++)
        if (*FlagVector(i) != *o.FlagVector(i)) return false;
    return true;
}

cVec<uint8_t>* cEdPrjOption::FlagVector(int i)
{
    cVec<uint8_t>* const vectors[9] = {
        &m_bbNewEntryInheritBlock,  &m_bbNewEntryInheritChara,  &m_bbNewEntryInheritItem,
        &m_bbCommonPutInheritBlock, &m_bbCommonPutInheritChara, &m_bbCommonPutInheritItem,
        &m_bbStagePutInheritBlock,  &m_bbStagePutInheritChara,  &m_bbStagePutInheritItem,
    };
    return vectors[i];
}

void cEdPrjOption::RegisterFields(int nVersion)
{
    ClearFields();
    if (nVersion < 130) {
        AddStr(&ObsoleteStr);
        AddInt(&ObsoleteInt);
        AddStr(&ObsoleteStr);
        AddStr(&ObsoleteStr);
    }
    if (nVersion >= 51) {
        AddInt(&m_nNewEntryInheritBlock);
        AddInt(&m_nNewEntryInheritChara);
        AddInt(&m_nNewEntryInheritItem);
    }
    if (nVersion >= 70) {
        AddInt(&m_nCommonPutInheritBlock);
        AddInt(&m_nCommonPutInheritChara);
        AddInt(&m_nCommonPutInheritItem);
    }
    if (nVersion >= 51) {
        AddInt(&m_nStagePutInheritBlock);
        AddInt(&m_nStagePutInheritChara);
        AddInt(&m_nStagePutInheritItem);
    }
    AddInt(&m_bAutoGameExe);
    AddStr(&m_strGameExe);
    if (nVersion >= 142) AddInt(&m_nOldStage);
}

void cEdPrjOption::SetDefaults()
{
    Clear();
    m_bAutoGameExe = 1;
    m_strGameExe.clear();
    m_nOldStage = 0;
    // Default entries are never empty cells.
    m_DefaultBlock = cEdBlock();
    m_DefaultChara = cEdChara();
    m_DefaultItem = cEdItem();
    m_DefaultBlock.m_sGraphic = 1;
    m_DefaultChara.m_sGraphic = 1;
    m_DefaultItem.m_sGraphic = 1;
    m_nNewEntryInheritBlock = m_nNewEntryInheritChara = m_nNewEntryInheritItem = kPaletteNone;
    m_nCommonPutInheritBlock = m_nCommonPutInheritChara = m_nCommonPutInheritItem = kPaletteCommon;
    m_nStagePutInheritBlock = m_nStagePutInheritChara = m_nStagePutInheritItem = kPaletteStage;
    for (int type = 0; type < 3; type++) {
        FlagVector(type)->assign((size_t)kGroupCount[type], 0);
        FlagVector(3 + type)->assign((size_t)kGroupCount[type], 1);
    }
    // A placed entry keeps its own appearance conditions; a placed chara also its facing,
    // its group and what it carries.
    m_bbCommonPutInheritBlock[1] = 0;
    for (int group : {4, 5, 33, 35}) m_bbCommonPutInheritChara[(size_t)group] = 0;
    m_bbCommonPutInheritItem[1] = 0;
    m_bbStagePutInheritBlock = m_bbCommonPutInheritBlock;
    m_bbStagePutInheritChara = m_bbCommonPutInheritChara;
    m_bbStagePutInheritItem = m_bbCommonPutInheritItem;
}

int cEdPrjOption::Load(FILE* file)
{
    // A file cut short or damaged leaves the options as they were, not half read: old files
    // migrate from the values before the load, so a half-read state would mix two files.
    const cEdPrjOption before = *this;
    if (!LoadWhole(file)) {
        *this = before;
        return 0;
    }
    return 1;
}

int cEdPrjOption::LoadWhole(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    const int version = FileVersion;
    if (version >= 120) {
        // Each entry migrates, takes what its stored source and flags name (the common
        // palette is read before the options) and validates; the flags go afterwards.
        if (!m_DefaultBlock.Load(file) || !m_DefaultChara.Load(file) || !m_DefaultItem.Load(file)) return 0;
    }
    if (version >= 71 && version <= 129) {
        cEdWndPos dropped;
        for (int i = 0; i < kOldWndPosCount; i++)
            if (!dropped.Load(file)) return 0;
    }
    for (int i = 0; i < 9; i++) {
        if (version < (i < 3 ? 50 : 70)) continue;
        if (!FlagVector(i)->LoadRaw(file)) return 0;
    }
    if (version < kCurrentDataVersion) Migrate();
    Validate();
    return 1;
}

// Thresholds in order; each step sees what the earlier ones left. Inserting a group opens it
// switched off for new entries and switched on for placed ones.
void cEdPrjOption::Migrate()
{
    const int version = FileVersion;
    auto resize = [this](int type, int size) {
        for (int s = 0; s < 3; s++) FlagVector(3 * s + type)->resize((size_t)size, 0);
    };
    auto insert = [this](int type, int pos) {
        for (int s = 0; s < 3; s++)
            InsertInheritFlag(*FlagVector(3 * s + type), kGroupCount[type], pos, s == 0 ? 0 : 1);
    };
    if (version < 81) resize(kEntryChara, cEdChara::kInheritGroups);
    if (version < 88) {
        insert(kEntryBlock, 5);
        insert(kEntryChara, 14);
        insert(kEntryItem, 7);
    }
    if (version < 92) resize(kEntryBlock, cEdBlock::kInheritGroups);
    if (version < 105) insert(kEntryChara, 3);
    if (version < 142) m_nOldStage = 0;
    if (version < 168) insert(kEntryChara, 27);
    if (version < 201) insert(kEntryChara, 24);
    if (version < 210) insert(kEntryChara, 21);
}

namespace {
void ClampChoice(int32_t& value, int high, int fallback)
{
    if (value < 0 || value > high) value = fallback;
}
}  // namespace

void cEdPrjOption::Validate()
{
    std::fill(m_DefaultBlock.m_bbInherit.begin(), m_DefaultBlock.m_bbInherit.end(), 0);
    std::fill(m_DefaultChara.m_bbInherit.begin(), m_DefaultChara.m_bbInherit.end(), 0);
    std::fill(m_DefaultItem.m_bbInherit.begin(), m_DefaultItem.m_bbInherit.end(), 0);
    // The pages and SetInheritSource index these by group: a vector stored short or long
    // is brought to its group count (missing groups switched off).
    for (int i = 0; i < 9; i++) FlagVector(i)->resize((size_t)kGroupCount[i % 3], 0);
    // Kinds and the old-stage choice select table entries and code paths: values no page
    // can store become the safest choice.
    for (int32_t* kind : {&m_nNewEntryInheritBlock, &m_nNewEntryInheritChara, &m_nNewEntryInheritItem,
                          &m_nCommonPutInheritBlock, &m_nCommonPutInheritChara, &m_nCommonPutInheritItem,
                          &m_nStagePutInheritBlock, &m_nStagePutInheritChara, &m_nStagePutInheritItem})
        ClampChoice(*kind, kPaletteStage, kPaletteNone);
    ClampChoice(m_nOldStage, 2, 0);
}

int cEdPrjOption::Save(FILE* file)
{
    if (!cRecord::Save(file) || !m_DefaultBlock.Save(file) || !m_DefaultChara.Save(file) ||
        !m_DefaultItem.Save(file))
        return 0;
    for (int i = 0; i < 9; i++)
        if (!FlagVector(i)->SaveRaw(file)) return 0;
    return 1;
}
