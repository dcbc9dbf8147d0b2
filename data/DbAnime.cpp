// Anime sets, animes and anime frames, with their version fix-ups.
#include "data/DbAnime.h"

const char* const kAnimeSetAnimeNames[kAnimeSetAnimes] = {"立ち", "立ち移動", "飛行",
                                                          "飛行移動"};

// ---- cEdAnimeFrame

cEdAnimeFrame& cEdAnimeFrame::operator=(const cEdAnimeFrame& o)
{
    cRecord::operator=(o);
    Copy(o);
    return *this;
}

void cEdAnimeFrame::RegisterFields(int)
{
    ClearFields();
    AddInt(&m_nFrame);
    AddInt(&m_nTime);
    AddInt(&m_bRunCommand);
}

void cEdAnimeFrame::Init()
{
    Clear();
    m_nTime = 1;
}

// ---- cEdAnime

cEdAnime::cEdAnime(const cEdAnime& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
    m_vFrame = o.m_vFrame;
}

cEdAnime& cEdAnime::operator=(const cEdAnime& o)
{
    cRecord::operator=(o);
    Copy(o);
    m_vFrame = o.m_vFrame;
    return *this;
}

bool cEdAnime::operator==(const cEdAnime& o) const
{
    return IsEqualRecord(*this, o) && m_vFrame == o.m_vFrame;
}

void cEdAnime::RegisterFields(int nVersion)
{
    ClearFields();
    AddStr(&m_strName);
    if (nVersion >= 55) {
        AddShort(&m_sSampleGraphic);
        AddByte(&m_cSampleKind);
        AddShort(&m_sSampleFrame);
    }
}

void cEdAnime::Init()
{
    Clear();
    m_cSampleKind = 1;
    m_vFrame.Reset(1);
}

int cEdAnime::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    if (!LoadVec(m_vFrame, file)) return 0;
    Validate();
    return 1;
}

int cEdAnime::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file) && SaveVec(m_vFrame, file);
}

void cEdAnime::Validate()
{
    // The preview and the game step through the frames; none would leave nothing to show.
    if (m_vFrame.empty()) m_vFrame.Reset(1);
    // The sample sheet picks a graphic sheet and a choice text: a damaged one is "キャラ".
    if (m_cSampleKind < 0 || m_cSampleKind >= kSampleKindCount) m_cSampleKind = 1;
}

// ---- cEdAnimeSet

cEdAnimeSet::cEdAnimeSet(const cEdAnimeSet& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    Copy(o);
    m_vAnime = o.m_vAnime;
}

cEdAnimeSet& cEdAnimeSet::operator=(const cEdAnimeSet& o)
{
    cRecord::operator=(o);
    Copy(o);
    m_vAnime = o.m_vAnime;
    return *this;
}

bool cEdAnimeSet::operator==(const cEdAnimeSet& o) const
{
    return IsEqualRecord(*this, o) && m_vAnime == o.m_vAnime;
}

void cEdAnimeSet::RegisterFields(int nVersion)
{
    ClearFields();
    AddStr(&m_strName);
    AddInt(&m_nInvincibleShift);
    AddInt(&m_nBlockShift);
    if (nVersion >= 119) AddInt(&m_nFlyShift);
}

void cEdAnimeSet::Init()
{
    Clear();
    m_nInvincibleShift = 4;
    m_nBlockShift = 8;
    m_vAnime.Reset(kAnimeSetAnimes);
    for (int i = 0; i < kAnimeSetAnimes; i++) m_vAnime[(size_t)i].m_strName = kAnimeSetAnimeNames[i];
}

int cEdAnimeSet::Load(FILE* file)
{
    if (!cRecord::Load(file)) return 0;
    if (!LoadVec(m_vAnime, file)) return 0;
    // Before 119 a set had no flying animes; before 128 the last two had other names.
    if (FileVersion < 119) m_vAnime.resize(kAnimeSetAnimes);
    if (FileVersion < 128) {
        m_vAnime.resize(kAnimeSetAnimes);
        m_vAnime[kAnimeFly].m_strName = kAnimeSetAnimeNames[kAnimeFly];
        m_vAnime[kAnimeFlyMove].m_strName = kAnimeSetAnimeNames[kAnimeFlyMove];
    }
    Validate();
    return 1;
}

int cEdAnimeSet::Save(FILE* file)
{
    Validate();
    return cRecord::Save(file) && SaveVec(m_vAnime, file);
}

void cEdAnimeSet::Validate()
{
    // The game addresses the four animes by slot; a short set would send it past the end.
    for (int i = m_vAnime.Size(); i < kAnimeSetAnimes; i++) {
        m_vAnime.emplace_back();
        m_vAnime.back().m_strName = kAnimeSetAnimeNames[i];
    }
}
