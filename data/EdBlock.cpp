// Block record: fields, file form, migration, validation, inheritance groups and equality.
#include "data/EdBlock.h"

#include <algorithm>

#include "data/EntryRefs.h"
#include "data/Inherit.h"

// Keeps a block in two parts: registered fields, handled by the record base, and the cell, inherit
// flags and condition list, which need code of their own to be copied and filed. Loading reads
// both parts, migrates old graphic numbers, takes the flagged groups from the source entry and
// validates last. Saving validates first, so it can change the block it writes. A graphic number
// of 0 marks an empty cell, which validation and equality treat specially.
static_assert(cEdBlock::kInheritGroups <= cInheritFlags::kMaxFlags, "the flags of every group fit");

// Every stored field starts at 0 where it is declared: a new block sets only the others.
cEdBlock::cEdBlock()
{
    SetDefaults();
}

cEdBlock::cEdBlock(const cEdBlock& o) : cRecord(o)
{
    *this = o;
}

cEdBlock& cEdBlock::operator=(const cEdBlock& o)
{
    if (this == &o) return *this;
    cRecord::operator=(o);
    Copy(o);
    // From here on the members are not registered fields, so each needs its own line; a new
    // unregistered member does too.
    m_sCellX = o.m_sCellX;
    m_sCellY = o.m_sCellY;
    m_bbInherit = o.m_bbInherit;
    m_vCond = o.m_vCond;
    return *this;
}

void cEdBlock::RegisterFields(int /*nVersion*/)
{
    ClearFields();
    AddByte(&m_cInheritKind);
    AddShort(&m_sInheritIndex);
    AddStr(&m_strName);
    AddByte(&m_cCondJudge);
    AddByte(&m_bCondLatch);
    AddShort(&m_sGraphic);
    AddByte(&m_cGraphicKind);
    AddShort(&m_sFrame);
    AddByte(&m_bFront);
    AddByte(&m_bTransparent);
    AddByte(&m_cMarkMode);
    AddShort(&m_sMark);
    AddByte(&m_cBlockType);
    AddByte(&m_cImmuneForce);
    AddByte(&m_cAction);
    AddInt(&m_nActionX);
    AddByte(&m_cItemKind);
    AddShort(&m_sItemIndex);
    AddByte(&m_bNoSummon);
}

void cEdBlock::Erase()
{
    Init();
    m_sGraphic = 0;
}

void cEdBlock::Init()
{
    Clear();
    SetDefaults();
}

void cEdBlock::SetDefaults()
{
    m_cBlockType = 1;
    m_bbInherit.Reset(kInheritGroups);
    m_cImmuneForce = -1;
    m_sGraphic = 0;
}

// Kind 3 graphics from before 219 move up by one: 0 becomes 1, 118 becomes 119, and 119 stays 119
// because of the cap.
int cEdBlock::LoadStored(FILE* file)
{
    if (!cRecord::Load(file) || !LoadEntryTail(file, m_sCellX, m_sCellY, nullptr, m_bbInherit)) return 0;
    // Flags past the last group mean nothing; missing ones take nothing.
    m_bbInherit.resize((size_t)kInheritGroups, 0);
    if (!LoadVec(m_vCond, file)) return 0;
    // Before 219 the shot sheet was numbered from 0.
    if (FileVersion < 219 && m_cGraphicKind == 3) m_sGraphic = (int16_t)std::min(m_sGraphic + 1, 119);
    return 1;
}

int cEdBlock::Load(FILE* file)
{
    if (!LoadStored(file)) return 0;
    // Inheritance goes first so that Validate sees the copied values: an inherited graphic of 0
    // must still clear the block type.
    ApplyInherit();
    Validate();
    return 1;
}

int cEdBlock::Save(FILE* file)
{
    Validate();
    // With no conditions SaveVec is skipped and SaveEntryTail is told of 1 empty list instead.
    // LoadStored calls LoadVec in both cases.
    const int emptyLists = m_vCond.empty() ? 1 : 0;
    return cRecord::Save(file) && SaveEntryTail(file, m_sCellX, m_sCellY, nullptr, m_bbInherit, emptyLists) &&
           (emptyLists || SaveVec(m_vCond, file));
}

void cEdBlock::Validate()
{
    ValidatePaletteRef(m_cInheritKind, m_sInheritIndex, kEntryBlock);
    for (size_t i = 0; i < m_vCond.size(); i++) m_vCond[i].Validate();
    // Erase leaves the block type at 1, from SetDefaults; it becomes 0 here, at the latest when
    // the block is saved.
    if (m_sGraphic == 0) {
        m_cBlockType = 0;
        m_bNoSummon = 0;
    }
}

void cEdBlock::ValidatePaletteRefs()
{
    ValidatePaletteRefs(CurrentPaletteSizes());
}

void cEdBlock::ValidatePaletteRefs(const cPaletteSizes& sizes)
{
    // The size matters for common and stage items alone; the test below leaves other item kinds as
    // they are.
    int size = m_cItemKind == kPaletteCommon ? sizes.m_nCommonItems : sizes.m_nStageItems;
    if ((m_cItemKind == kPaletteCommon || m_cItemKind == kPaletteStage) && !IsIndexIn(m_sItemIndex, size)) {
        m_cItemKind = 0;
        m_sItemIndex = 0;
    }
}

void cEdBlock::ApplyInherit()
{
    ApplyInheritFrom(*this);
}

// The group number is the position of its inherit flag, so renumbering a case changes what stored
// flags mean. The cell and the inherit reference belong to no group and stay the entry's own.
void cEdBlock::CopyInheritGroup(const cEdBlock& s, int group)
{
    switch (group) {
    case 0: m_strName = s.m_strName; break;
    case 1:
        m_vCond = s.m_vCond;
        m_cCondJudge = s.m_cCondJudge;
        m_bCondLatch = s.m_bCondLatch;
        break;
    case 2:
        m_cGraphicKind = s.m_cGraphicKind;
        m_sGraphic = s.m_sGraphic;
        m_sFrame = s.m_sFrame;
        break;
    case 3: m_bFront = s.m_bFront; break;
    case 4: m_bTransparent = s.m_bTransparent; break;
    case 5:
        m_cMarkMode = s.m_cMarkMode;
        m_sMark = s.m_sMark;
        break;
    case 6: m_cBlockType = s.m_cBlockType; break;
    case 7: m_cImmuneForce = s.m_cImmuneForce; break;
    case 8:
        m_cAction = s.m_cAction;
        m_nActionX = s.m_nActionX;
        break;
    case 9:
        m_cItemKind = s.m_cItemKind;
        m_sItemIndex = s.m_sItemIndex;
        break;
    case 10: m_bNoSummon = s.m_bNoSummon; break;
    default: break;
    }
}

bool SameEntry(const cEdBlock& a, const cEdBlock& b)
{
    return IsEqualRecord(a, b) && a.m_bbInherit == b.m_bbInherit && a.m_vCond == b.m_vCond;
}

bool operator==(const cEdBlock& a, const cEdBlock& b)
{
    if (a.m_sGraphic == 0 && b.m_sGraphic == 0) return true;
    return SameEntry(a, b);
}
