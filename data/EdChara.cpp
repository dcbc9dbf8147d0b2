// Chara record: fields by version, file form, migrations, validation, the player rules and
// equality.
#include "data/EdChara.h"

#include <algorithm>

#include "data/Database.h"
#include "data/EntryRefs.h"
#include "data/Inherit.h"

// Keeps a chara as registered fields plus a cell, a held item, inherit flags, a condition list and
// a flow list that are handled separately. The file version decides which fields are registered,
// and migration then supplies what an older file lacked and realigns its inherit flags. Only after
// that can inheritance copy the flagged groups from the source entry, and validation checks the
// result against the database lists. Saving validates again before it writes. As with blocks, a
// graphic number of 0 means an empty cell, and two empty cells compare equal.
static_assert(cEdChara::kInheritGroups <= cInheritFlags::kMaxFlags, "the flags of every group fit");

// Every stored field starts at 0 where it is declared: a new chara sets only the others.
cEdChara::cEdChara()
{
    SetDefaults();
}

cEdChara::cEdChara(const cEdChara& o) : cRecord(o)
{
    *this = o;
}

cEdChara& cEdChara::operator=(const cEdChara& o)
{
    if (this == &o) return *this;
    cRecord::operator=(o);
    Copy(o);
    m_sCellX = o.m_sCellX;
    m_sCellY = o.m_sCellY;
    // The held item is not a registered field, and neither are the cell, the flags and the two
    // lists, so each is assigned by name.
    m_nHeldItem = o.m_nHeldItem;
    m_bbInherit = o.m_bbInherit;
    m_vCond = o.m_vCond;
    m_vFlow = o.m_vFlow;
    return *this;
}

// The version tests make the registered layout match the file being read. At version 200, for
// example, the defence and both effect run fields are present, while the body hit range (201), the
// scroll sync (210) and the invincible effect (285) are not. Migrate has to give a value to
// whatever is left out, so a new guarded field needs a step there as well.
void cEdChara::RegisterFields(int nVersion)
{
    ClearFields();
    AddByte(&m_cInheritKind);
    AddShort(&m_sInheritIndex);
    AddStr(&m_strName);
    AddByte(&m_cCondJudge);
    AddByte(&m_bCondLatch);
    AddByte(&m_bFaceRight);
    AddByte(&m_cClones);
    AddShort(&m_sOffsetX);
    AddShort(&m_sCloneStepX);
    AddShort(&m_sOffsetY);
    AddShort(&m_sCloneStepY);
    AddByte(&m_bMirrorX);
    AddByte(&m_bMirrorY);
    AddShort(&m_sGraphic);
    AddByte(&m_cGraphicKind);
    AddShort(&m_sGraphicShift);
    AddShort(&m_sAnimeSet);
    AddByte(&m_cZ);
    AddByte(&m_bTransparent);
    AddShort(&m_sStartEffect);
    if (nVersion >= 196) AddByte(&m_cStartEffectRun);
    AddByte(&m_bStartEffectLoop);
    AddShort(&m_sDeathEffect);
    if (nVersion >= 196) AddByte(&m_cDeathEffectRun);
    AddByte(&m_cMarkMode);
    AddShort(&m_sMark);
    AddByte(&m_cOperation);
    AddByte(&m_cPlayerNo);
    AddByte(&m_cForce);
    AddByte(&m_cCharaId);
    AddByte(&m_cFlying);
    AddByte(&m_bFixedDir);
    AddByte(&m_cInvincible);
    if (nVersion >= 285) AddByte(&m_cInvincibleFx);
    AddByte(&m_bBlock);
    AddByte(&m_cGiant);
    if (nVersion >= 210) AddByte(&m_bScrollSync);
    AddByte(&m_cViewShape);
    AddByte(&m_cViewRange);
    AddInt(&m_nHP);
    AddInt(&m_nSP);
    AddShort(&m_sStopEase);
    if (nVersion >= 201) AddByte(&m_cBodyHitRange);
    AddInt(&m_nBodyPower);
    AddByte(&m_cBodyImpact);
    AddShort(&m_sBodyEffect);
    if (nVersion >= 168) AddInt(&m_nDefence);
    AddByte(&m_cImpactResist);
    AddInt(&m_nScore);
    AddByte(&m_bHoldItem);
    AddByte(&m_bGroup);
    AddShort(&m_sGroup);
    AddByte(&m_cActRange);
    AddByte(&m_cActJudge);
}

void cEdChara::Init()
{
    m_nHeldItem = 0;
    // Clear has to come before SetDefaults, or it would wipe the nonzero defaults. The held item
    // is reset on its own line because it is not a registered field.
    Clear();
    SetDefaults();
}

// The constructor relies on the member initialisers for the zeros, and Init on Clear, so a default
// that is not 0 belongs here to reach both.
void cEdChara::SetDefaults()
{
    m_bbInherit.Reset(kInheritGroups);
    m_cOperation = 1;
    m_cForce = 1;
    m_cZ = 3;
    m_bStartEffectLoop = 1;
    m_nHP = 10;
    m_cGraphicKind = 1;
    m_cGiant = 1;
    m_sStopEase = 10;
    m_bFixedDir = 1;
    m_bHoldItem = 1;
    m_nDefence = 0;
    m_sGraphic = 0;
}

void cEdChara::ToggleFacing()
{
    // Any nonzero value counts as facing right and becomes 0.
    m_bFaceRight = m_bFaceRight ? 0 : 1;
}

void cEdChara::InitEmpty()
{
    Init();
    m_sGraphic = 0;
}

int cEdChara::LoadStored(FILE* file)
{
    if (!cRecord::Load(file) || !LoadEntryTail(file, m_sCellX, m_sCellY, &m_nHeldItem, m_bbInherit)) return 0;
    // Flags past the last group mean nothing; missing ones take nothing.
    m_bbInherit.resize((size_t)kInheritGroups, 0);
    if (!LoadVec(m_vCond, file)) return 0;
    if (!LoadVec(m_vFlow, file)) return 0;
    // Migration follows the resize, so flags are inserted into a list that already has one entry
    // per group. It also has to precede ApplyInherit, because a flag still at its old position
    // would select the wrong group.
    if (FileVersion < kCurrentDataVersion) Migrate();
    return 1;
}

// In order: each step sees the values the earlier ones left. The three flag insertions open
// the defence (168), body hit range (201) and auto-scroll (210) groups, switched on so that
// old entries keep taking what their source gave them before; each goes where its group
// stood before the groups below it that came later.
void cEdChara::Migrate()
{
    if (FileVersion < 168) {
        m_nDefence = 0;
        // The 2 stands for the body hit range and scroll sync flags, which do not exist yet at
        // this stage. Each of the two later insertions moves this flag up by one, so it ends at
        // kCharaInheritDefence.
        InsertInheritFlag(m_bbInherit, kInheritGroups, kCharaInheritDefence - 2, 1);
    }
    if (FileVersion < 196) {
        m_cStartEffectRun = 0;
        m_cDeathEffectRun = 0;
    }
    if (FileVersion < 201) {
        m_cBodyHitRange = 0;
        // One less than the final position, because the scroll sync flag is still to be inserted
        // ahead of it.
        InsertInheritFlag(m_bbInherit, kInheritGroups, kCharaInheritBodyHitRange - 1, 1);
    }
    // This changes files of versions 201 to 205 alone, since older ones were just set to 0. A
    // stored 2 becomes 3, while 0 and 1 keep their values.
    if (FileVersion < 206 && m_cBodyHitRange >= 2) m_cBodyHitRange++;
    if (FileVersion < 210) {
        m_bScrollSync = 0;
        InsertInheritFlag(m_bbInherit, kInheritGroups, kCharaInheritScrollSync, 1);
    }
    // Before 219 the shot sheet was numbered from 0.
    if (FileVersion < 219 && m_cGraphicKind == 3) m_sGraphic = (int16_t)std::min(m_sGraphic + 1, 119);
    // Before 285 the field was not registered, so nothing was read into it.
    if (FileVersion < 285) m_cInvincibleFx = 1;
}

int cEdChara::Load(FILE* file)
{
    if (!LoadStored(file)) return 0;
    // Validation comes last because inherited values need the same checks: a copied operation of
    // 0, for instance, must still clear the block flag and the clones.
    ApplyInherit();
    Validate();
    return 1;
}

int cEdChara::Save(FILE* file)
{
    Validate();
    // The shortcut needs both lists to be empty. With no conditions but one flow the count is 0,
    // and SaveVec writes both lists, the empty one included. LoadStored reads conditions first and
    // flows second, so the order of the two SaveVec calls must match.
    const int emptyLists = m_vCond.empty() && m_vFlow.empty() ? 2 : 0;
    return cRecord::Save(file) && SaveEntryTail(file, m_sCellX, m_sCellY, &m_nHeldItem, m_bbInherit, emptyLists) &&
           (emptyLists || (SaveVec(m_vCond, file) && SaveVec(m_vFlow, file)));
}

namespace {
void ResetPastList(int16_t& index, int size)
{
    if (!IsIndexIn(index, size)) index = 0;
}
}  // namespace

// Every member tested here must be unset for the flow to count as blank. A flow with nothing but a
// memo is therefore kept by Validate.
bool IsBlankFlow(const cEdFlow& flow)
{
    return flow.m_strMemo.empty() && flow.m_cId == 0 && flow.m_cTiming == 0 && flow.m_cGroup == 0 &&
           flow.m_vCond.empty() && flow.m_vKeyCond.empty() && flow.m_vCommand.empty();
}

void cEdChara::Validate()
{
    ValidatePaletteRef(m_cInheritKind, m_sInheritIndex, kEntryChara);
    // 1, not 0: a graphic of 0 would empty the cell.
    if (m_cGraphicKind == 4 && !IsIndexIn(m_sGraphic, Database.m_vBmpCharaExc.Size())) m_sGraphic = 1;
    if (m_cGiant <= 0) m_cGiant = 1;
    // The indexes are measured against the lists as they are now, so the database lists must be
    // filled before a chara is validated. Otherwise valid references would be reset to 0.
    ResetPastList(m_sAnimeSet, Database.m_vAnimeSet.Size());
    ResetPastList(m_sStartEffect, Database.m_vCharaEffect.Size());
    ResetPastList(m_sDeathEffect, Database.m_vCharaEffect.Size());
    ResetPastList(m_sBodyEffect, Database.m_vEffect.Size());
    if (m_cOperation == 0) {  // the player neither blocks nor splits into clones
        m_bBlock = 0;
        m_cClones = 0;
    }
    for (size_t i = 0; i < m_vCond.size(); i++) m_vCond[i].Validate();
    // Blank flows are squeezed out in place, with kept as the next slot to fill. For a used, a
    // blank and a used flow, the third moves to slot 1, kept ends at 2 and the erase below drops
    // the last slot. The order of the remaining flows does not change.
    size_t kept = 0;
    for (size_t i = 0; i < m_vFlow.size(); i++) {
        // Validating comes before the blank test, so the test sees the corrected flow.
        m_vFlow[i].Validate();
        if (IsBlankFlow(m_vFlow[i])) continue;
        if (kept != i) m_vFlow[kept] = m_vFlow[i];
        kept++;
    }
    if (kept != m_vFlow.size()) m_vFlow.erase(m_vFlow.begin() + (long)kept, m_vFlow.end());
}

void cEdChara::ValidatePaletteRefs()
{
    ValidatePaletteRefs(CurrentPaletteSizes());
}

void cEdChara::ValidatePaletteRefs(const cPaletteSizes& sizes)
{
    // The chara's own inherit reference is dealt with in Validate; this pass covers the references
    // inside its flows. Validate does not run it, so a caller has to ask for it separately.
    for (size_t i = 0; i < m_vFlow.size(); i++) m_vFlow[i].ValidatePaletteRefs(sizes);
}

void cEdChara::ApplyInherit()
{
    ApplyInheritFrom(*this);
}

// Members that only make sense together share a case, such as an effect and its run setting. Apart
// from the inherit kind and index, each registered field appears in some case; a new field left
// out here would not be inherited. The cell and the held item stay the chara's own.
void cEdChara::CopyInheritGroup(const cEdChara& s, int group)
{
    switch (group) {
    case kCharaInheritName: m_strName = s.m_strName; break;
    case kCharaInheritOperation:
        m_cOperation = s.m_cOperation;
        m_cPlayerNo = s.m_cPlayerNo;
        break;
    case kCharaInheritForce: m_cForce = s.m_cForce; break;
    case kCharaInheritId: m_cCharaId = s.m_cCharaId; break;
    case kCharaInheritCond:
        m_vCond = s.m_vCond;
        m_cCondJudge = s.m_cCondJudge;
        m_bCondLatch = s.m_bCondLatch;
        break;
    case kCharaInheritFacing: m_bFaceRight = s.m_bFaceRight; break;
    case kCharaInheritClones: m_cClones = s.m_cClones; break;
    case kCharaInheritOffsetX:
        m_sOffsetX = s.m_sOffsetX;
        m_sCloneStepX = s.m_sCloneStepX;
        m_bMirrorX = s.m_bMirrorX;
        break;
    case kCharaInheritOffsetY:
        m_sOffsetY = s.m_sOffsetY;
        m_sCloneStepY = s.m_sCloneStepY;
        m_bMirrorY = s.m_bMirrorY;
        break;
    case kCharaInheritGraphic:
        m_cGraphicKind = s.m_cGraphicKind;
        m_sGraphic = s.m_sGraphic;
        m_sGraphicShift = s.m_sGraphicShift;
        break;
    case kCharaInheritAnimeSet: m_sAnimeSet = s.m_sAnimeSet; break;
    case kCharaInheritZ: m_cZ = s.m_cZ; break;
    case kCharaInheritTransparent: m_bTransparent = s.m_bTransparent; break;
    case kCharaInheritStartEffect:
        m_sStartEffect = s.m_sStartEffect;
        m_cStartEffectRun = s.m_cStartEffectRun;
        m_bStartEffectLoop = s.m_bStartEffectLoop;
        break;
    case kCharaInheritDeathEffect:
        m_sDeathEffect = s.m_sDeathEffect;
        m_cDeathEffectRun = s.m_cDeathEffectRun;
        break;
    case kCharaInheritMark:
        m_cMarkMode = s.m_cMarkMode;
        m_sMark = s.m_sMark;
        break;
    case kCharaInheritFixedDir: m_bFixedDir = s.m_bFixedDir; break;
    case kCharaInheritFlying: m_cFlying = s.m_cFlying; break;
    case kCharaInheritInvincible:
        m_cInvincible = s.m_cInvincible;
        m_cInvincibleFx = s.m_cInvincibleFx;
        break;
    case kCharaInheritBlock: m_bBlock = s.m_bBlock; break;
    case kCharaInheritGiant: m_cGiant = s.m_cGiant; break;
    case kCharaInheritScrollSync: m_bScrollSync = s.m_bScrollSync; break;
    case kCharaInheritView:
        m_cViewShape = s.m_cViewShape;
        m_cViewRange = s.m_cViewRange;
        break;
    case kCharaInheritHP: m_nHP = s.m_nHP; break;
    case kCharaInheritSP: m_nSP = s.m_nSP; break;
    case kCharaInheritBodyHitRange: m_cBodyHitRange = s.m_cBodyHitRange; break;
    case kCharaInheritBodyPower: m_nBodyPower = s.m_nBodyPower; break;
    case kCharaInheritBodyImpact: m_cBodyImpact = s.m_cBodyImpact; break;
    case kCharaInheritBodyEffect: m_sBodyEffect = s.m_sBodyEffect; break;
    case kCharaInheritDefence: m_nDefence = s.m_nDefence; break;
    case kCharaInheritImpactResist: m_cImpactResist = s.m_cImpactResist; break;
    case kCharaInheritStopEase: m_sStopEase = s.m_sStopEase; break;
    case kCharaInheritAction:
        m_cActRange = s.m_cActRange;
        m_cActJudge = s.m_cActJudge;
        break;
    case kCharaInheritGroup:
        m_sGroup = s.m_sGroup;
        m_bGroup = s.m_bGroup;
        break;
    case kCharaInheritScore: m_nScore = s.m_nScore; break;
    case kCharaInheritHoldItem: m_bHoldItem = s.m_bHoldItem; break;
    case kCharaInheritFlows:
        // A source without flows still leaves the chara one default flow.
        m_vFlow = s.m_vFlow;
        if (m_vFlow.empty()) m_vFlow.emplace_back();
        break;
    default: break;
    }
}

bool SameEntry(const cEdChara& a, const cEdChara& b)
{
    // The cell and the held item take no part, so two charas that differ only in those count as
    // the same entry.
    return IsEqualRecord(a, b) && a.m_bbInherit == b.m_bbInherit && a.m_vCond == b.m_vCond &&
           a.m_vFlow == b.m_vFlow;
}

bool operator==(const cEdChara& a, const cEdChara& b)
{
    // If just one graphic is 0, the comparison falls through to SameEntry, where the differing
    // graphic numbers make the charas unequal.
    if (a.m_sGraphic == 0 && b.m_sGraphic == 0) return true;
    return SameEntry(a, b);
}
