// Item record: fields, file form, migration, validation, inheritance groups and equality.
#include "data/EdItem.h"

#include <algorithm>

#include "data/Database.h"
#include "data/EntryRefs.h"
#include "data/Inherit.h"

// Loads, saves, checks and compares items, and copies values between them by inheritance group.
// The plain fields and the name go through the registered field list, while the cell position,
// inherit flags and two lists are outside it and handled separately. Validation reads the sound
// list of Database, so that must be filled first.
static_assert(cEdItem::kInheritGroups <= cInheritFlags::kMaxFlags, "the flags of every group fit");

// Every stored field starts at 0 where it is declared: a new item sets only the others.
cEdItem::cEdItem()
{
    SetDefaults();
}

cEdItem::cEdItem(const cEdItem& o) : cRecord(o)
{
    *this = o;
}

cEdItem& cEdItem::operator=(const cEdItem& o)
{
    if (this == &o) return *this;
    cRecord::operator=(o);
    // Copy covers the registered fields only, so a member left out of RegisterFields needs its own
    // line below.
    Copy(o);
    m_sCellX = o.m_sCellX;
    m_sCellY = o.m_sCellY;
    m_bbInherit = o.m_bbInherit;
    m_vCond = o.m_vCond;
    m_vEffect = o.m_vEffect;
    return *this;
}

// m_bShowAbove is stored before m_cGetType, against the declaration order.
void cEdItem::RegisterFields(int /*nVersion*/)
{
    ClearFields();
    // Registration order is file order for every version: a field inserted or moved here shifts
    // all later ones in existing files.
    AddByte(&m_cInheritKind);
    AddShort(&m_sInheritIndex);
    AddStr(&m_strName);
    AddByte(&m_cCondJudge);
    AddByte(&m_bCondLatch);
    AddShort(&m_sOffsetX);
    AddShort(&m_sOffsetY);
    AddShort(&m_sGraphic);
    AddByte(&m_cGraphicKind);
    AddShort(&m_sFrame);
    AddByte(&m_cZ);
    AddByte(&m_bTransparent);
    AddByte(&m_cMarkMode);
    AddShort(&m_sMark);
    AddByte(&m_bShowAbove);
    AddByte(&m_cGetType);
    AddByte(&m_cGiant);
    AddShort(&m_sSound);
}

void cEdItem::Erase()
{
    Init();
    m_sGraphic = 0;
}

void cEdItem::Init()
{
    Clear();
    SetDefaults();
}

void cEdItem::SetDefaults()
{
    m_bbInherit.Reset(kInheritGroups);
    m_cGraphicKind = 2;
    m_sGraphic = 0;
    m_bShowAbove = 1;
    m_cGiant = 1;
    m_cZ = 6;
}

// In old files graphics of kind 3 move up by one: 0 becomes 1, 118 becomes 119, and 119 stays
// because of the cap. A return of 0 can leave the record partly read.
int cEdItem::LoadStored(FILE* file)
{
    if (!cRecord::Load(file) || !LoadEntryTail(file, m_sCellX, m_sCellY, nullptr, m_bbInherit)) return 0;
    // Flags past the last group mean nothing; missing ones take nothing.
    m_bbInherit.resize((size_t)kInheritGroups, 0);
    if (!LoadVec(m_vCond, file)) return 0;
    if (!LoadVec(m_vEffect, file)) return 0;
    // Before 219 the shot sheet was numbered from 0.
    if (FileVersion < 219 && m_cGraphicKind == 3) m_sGraphic = (int16_t)std::min(m_sGraphic + 1, 119);
    return 1;
}

int cEdItem::Load(FILE* file)
{
    if (!LoadStored(file)) return 0;
    // Inheritance comes first so that values taken from the source are validated too.
    ApplyInherit();
    Validate();
    return 1;
}

int cEdItem::Save(FILE* file)
{
    Validate();
    // Either 2 or 0: one empty list beside a filled one still goes through SaveVec, in the order
    // LoadStored reads them.
    const int emptyLists = m_vCond.empty() && m_vEffect.empty() ? 2 : 0;
    return cRecord::Save(file) && SaveEntryTail(file, m_sCellX, m_sCellY, nullptr, m_bbInherit, emptyLists) &&
           (emptyLists || (SaveVec(m_vCond, file) && SaveVec(m_vEffect, file)));
}

void cEdItem::Validate()
{
    ValidatePaletteRef(m_cInheritKind, m_sInheritIndex, kEntryItem);
    if (m_cGiant <= 0) m_cGiant = 1;
    // A sound index outside the list is replaced by 0, and a later save writes that 0.
    if (!IsIndexIn(m_sSound, Database.m_vSound.Size())) m_sSound = 0;
    for (size_t i = 0; i < m_vCond.size(); i++) m_vCond[i].Validate();
    for (size_t i = 0; i < m_vEffect.size(); i++) m_vEffect[i].Validate();
}

void cEdItem::ValidatePaletteRefs()
{
    ValidatePaletteRefs(CurrentPaletteSizes());
}

void cEdItem::ValidatePaletteRefs(const cPaletteSizes& sizes)
{
    for (size_t i = 0; i < m_vEffect.size(); i++) m_vEffect[i].ValidatePaletteRefs(sizes);
}

void cEdItem::ApplyInherit()
{
    ApplyInheritFrom(*this);
}

// The group number is the position of its flag in m_bbInherit, which is saved, so renumbering a
// case changes what existing files inherit.
void cEdItem::CopyInheritGroup(const cEdItem& s, int group)
{
    switch (group) {
    case 0: m_strName = s.m_strName; break;
    case 1:
        m_vCond = s.m_vCond;
        m_cCondJudge = s.m_cCondJudge;
        m_bCondLatch = s.m_bCondLatch;
        break;
    case 2: m_sOffsetX = s.m_sOffsetX; break;
    case 3: m_sOffsetY = s.m_sOffsetY; break;
    case 4:
        m_cGraphicKind = s.m_cGraphicKind;
        m_sGraphic = s.m_sGraphic;
        m_sFrame = s.m_sFrame;
        break;
    case 5: m_cZ = s.m_cZ; break;
    case 6: m_bTransparent = s.m_bTransparent; break;
    case 7:
        m_cMarkMode = s.m_cMarkMode;
        m_sMark = s.m_sMark;
        break;
    case 8: m_cGiant = s.m_cGiant; break;
    case 9: m_cGetType = s.m_cGetType; break;
    case 10: m_bShowAbove = s.m_bShowAbove; break;
    case 11: m_sSound = s.m_sSound; break;
    case 12: m_vEffect = s.m_vEffect; break;
    default: break;
    }
}

bool SameEntry(const cEdItem& a, const cEdItem& b)
{
    return IsEqualRecord(a, b) && a.m_bbInherit == b.m_bbInherit && a.m_vCond == b.m_vCond &&
           a.m_vEffect == b.m_vEffect;
}

bool operator==(const cEdItem& a, const cEdItem& b)
{
    // A blank cell against a filled one goes on to SameEntry and differs there by graphic number.
    if (a.m_sGraphic == 0 && b.m_sGraphic == 0) return true;
    return SameEntry(a, b);
}
