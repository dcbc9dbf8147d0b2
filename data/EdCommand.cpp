// Commands: the record, its owned parts, validation against the database and the palettes.
#include "data/EdCommand.h"

#include "data/Database.h"
#include "data/EdCommandMigrate.h"
#include "data/SwordTime.h"

namespace {
// Commands hold flows that hold commands. Files the editor writes nest two deep (an item's
// flow change carries chara commands); a damaged file could nest until the stack runs out.
const int kMaxLoadNesting = 8;
thread_local int LoadNesting = 0;

struct cNestingGuard {
    cNestingGuard() { LoadNesting++; }
    ~cNestingGuard() { LoadNesting--; }
    cNestingGuard(const cNestingGuard&) = delete;
    cNestingGuard& operator=(const cNestingGuard&) = delete;
};

// An index stored in a file compared as unsigned, so negative values are past the end too.
bool IsPast(int index, int size)
{
    return (unsigned)index >= (unsigned)size;
}

// A database index in p[0] of the kinds that name one, and what it is reset to.
template <class T>
void CheckParam0(cVec<int32_t>& params, const cVec<T>& list, int32_t reset)
{
    if (!params.empty() && IsPast(params[0], list.Size())) params[0] = reset;
}

// The size of the list a palette selector (0 common, 1 stage) names; -1 for other values,
// which name nothing to check.
int PaletteCount(int palette, int common, int stage)
{
    if (palette == 0) return common;
    if (palette == 1) return stage;
    return -1;
}
}  // namespace

cEdCommand::cEdCommand()
{
    RegisterFields(kCurrentDataVersion);
    Init();
}

cEdCommand::cEdCommand(const cEdCommand& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    *this = o;
}

cEdCommand::~cEdCommand() {}

cEdCommand& cEdCommand::operator=(const cEdCommand& o)
{
    if (this == &o) return *this;
    cRecord::operator=(o);
    Copy(o);
    m_vParam = o.m_vParam;
    CopyShared(m_pMove, o.m_pMove);
    CopyShared(m_pShot, o.m_pShot);
    CopyShared(m_pCondList, o.m_pCondList);
    // The source may live inside one of our own flows: copied aside first, so replacing
    // the flows cannot free or move it while it is read.
    cVec<cEdFlow> flows(o.m_vFlow);
    m_vFlow.swap(flows);
    return *this;
}

bool cEdCommand::operator==(const cEdCommand& o) const
{
    return IsEqualRecord(*this, o) && m_pMove == o.m_pMove && m_pShot == o.m_pShot &&
           m_pCondList == o.m_pCondList && m_vParam == o.m_vParam && m_vFlow == o.m_vFlow;
}

void cEdCommand::RegisterFields(int)
{
    ClearFields();
    AddByte(&m_cSet);
    AddByte(&m_cKind);
    AddStr(&m_strText);
    AddShort(&m_sTime);
    AddShort(&m_sTimeAdd);
    AddByte(&m_bParallel);
    AddShort(&m_sSound);
    AddByte(&m_bMuteOffscreen);
    AddShort(&m_sAnime);
}

void cEdCommand::Init()
{
    Clear();
    m_pMove.Reset();
    m_pShot.Reset();
    m_pCondList.Reset();
    m_bMuteOffscreen = 1;
}

int cEdCommand::Load(FILE* file)
{
    cNestingGuard guard;
    if (LoadNesting > kMaxLoadNesting) return 0;
    if (!cRecord::Load(file)) return 0;
    if (!m_pMove.Load(file) || !m_pShot.Load(file)) return 0;
    if (FileVersion >= 764 && !m_pCondList.Load(file)) return 0;
    if (!LoadVec(m_vFlow, file) || !m_vParam.LoadRaw(file)) return 0;
    if (FileVersion < kCurrentDataVersion) MigrateCommand(*this, FileVersion);
    Validate();
    return 1;
}

int cEdCommand::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file) && m_pMove.Save(file) && m_pShot.Save(file) &&
           m_pCondList.Save(file) && SaveVec(m_vFlow, file) && m_vParam.SaveRaw(file);
}

void cEdCommand::InsertParam(int pos, int value, int size)
{
    if (size < 0) size = 0;
    m_vParam.resize((size_t)size, 0);
    if (pos < 0 || pos >= size) return;
    m_vParam.ShiftUp(pos);
    m_vParam[(size_t)pos] = value;
}

void cEdCommand::Validate()
{
    // Every table lookup downstream takes the kind as it stands, so an unknown set or kind
    // becomes the empty kind here.
    if (!IsValidCmdKind(m_cSet, m_cKind)) {
        if (m_cSet != kCmdSetChara && m_cSet != kCmdSetItem) m_cSet = kCmdSetChara;
        m_cKind = kCmdNone;
    }
    // A kind's page and the game expect its part; a file without it gets the defaults.
    if (CmdUsesMove(m_cSet, m_cKind) && !m_pMove.Get()) CreateShared(m_pMove);
    if (CmdUsesShot(m_cSet, m_cKind) && !m_pShot.Get()) CreateShared(m_pShot);

    if (IsPast(m_sAnime, Database.m_vAnime.Size())) m_sAnime = 0;
    if (IsPast(m_sSound, Database.m_vSound.Size())) m_sSound = 0;
    m_vParam.resize((size_t)CmdParamCount(m_cSet, m_cKind), 0);

    switch (CharaKind()) {
    case kCmdSword: {
        // The byte is kept as the file holds it while it names a sword type of the database.
        cEdShot& shot = *m_pShot.Get();
        if (IsPast(shot.SwordType(), Database.m_vSwordType.Size())) shot.m_cMoveType = 0;
        m_sTime = SwordTypeTotalTime(shot.SwordType());
        break;
    }
    case kCmdAnimeSet: CheckParam0(m_vParam, Database.m_vAnimeSet, 0); break;
    case kCmdAnime: CheckParam0(m_vParam, Database.m_vAnime, 1); break;
    case kCmdEffect: CheckParam0(m_vParam, Database.m_vEffect, 1); break;
    case kCmdCharaEffect: CheckParam0(m_vParam, Database.m_vCharaEffect, 1); break;
    case kCmdScrEffect: CheckParam0(m_vParam, Database.m_vScrEffect, 1); break;
    case kCmdPicture: CheckParam0(m_vParam, Database.m_vPicture, 1); break;
    case kCmdSound: CheckParam0(m_vParam, Database.m_vSound, 1); break;
    case kCmdBgm: CheckParam0(m_vParam, Database.m_vBgm, 1); break;
    default: break;
    }

    for (size_t i = 0; i < m_vFlow.size(); i++) m_vFlow[i].Validate();
}

void cEdCommand::ValidatePaletteRefs(const cPaletteSizes& sizes)
{
    int kind = CharaKind();
    cEdShot* shot = m_pShot.Get();
    if (m_cSet == kCmdSetChara && shot) {
        if (kind == kCmdShot || kind == kCmdSword) {
            // The shot's item palette counts from 1: 0 is "なし".
            int count = PaletteCount(shot->m_cItemPalette - 1, sizes.m_nCommonItems,
                                     sizes.m_nStageItems);
            if (count >= 0 && IsPast(shot->m_sItem, count)) {
                shot->m_cItemPalette = 0;
                shot->m_sItem = 0;
            }
        }
        int count = -1;
        if (kind == kCmdSummonBlock)
            count = PaletteCount(shot->m_cSummonPalette, sizes.m_nCommonBlocks,
                                 sizes.m_nStageBlocks);
        if (kind == kCmdSummonChara)
            count = PaletteCount(shot->m_cSummonPalette, sizes.m_nCommonCharas,
                                 sizes.m_nStageCharas);
        if (kind == kCmdSummonItem)
            count = PaletteCount(shot->m_cSummonPalette, sizes.m_nCommonItems,
                                 sizes.m_nStageItems);
        if (count >= 0 && IsPast(shot->m_sSummon, count)) shot->m_sSummon = 1;
    }
    if (kind == kCmdGetItem && m_vParam.Size() >= 2) {
        int count = PaletteCount(m_vParam[0], sizes.m_nCommonItems, sizes.m_nStageItems);
        if (count >= 0 && IsPast(m_vParam[1], count)) m_vParam[1] = 1;
    }
    for (size_t i = 0; i < m_vFlow.size(); i++) m_vFlow[i].ValidatePaletteRefs(sizes);
}
