// The database container and its ten files.
#include "data/Database.h"

#include "base/RecordFile.h"
#include "data/LoadFailure.h"
#include "data/PathTable.h"
#include "ui/MessageBoxes.h"

const char* const kDatabaseSaveFailureFormat = "%s の保存に失敗しました！";

cEdDatabase Database;

namespace {
// Every list keeps at least one entry: for the lists whose entry 0 stands for "none", that
// is the placeholder, which every reference of index 0 means. The database window gives a
// page the entries it shows when it fills its working copy.
const int kMinEntries = 1;
// The names of the default animes: entry 0 is the placeholder "none".
const char* const kDefaultAnimeNames[2] = {"なし", "アクションA"};

// Appends default entries up to the minimum; names, when given, name the appended entries by
// their index, as the defaults have them.
template <class T>
void EnsureMinimum(cVec<T>& list, const char* const* names = nullptr)
{
    for (int i = list.Size(); i < kMinEntries; i++) {
        list.emplace_back();
        if (names) list.back().m_strName = names[i];
    }
}

// Read into a copy, so a file that fails half way leaves the list as it was; the copy
// starts from the list because entries read over keep the fields an older file lacks.
template <class T>
int LoadList(cVec<T>& list, int pathIndex, const char* const* names = nullptr)
{
    const char* path = PathTable.GetStr(pathIndex);
    cVec<T> loaded(list);
    if (!LoadVectorFile(loaded, path)) {
        ShowLoadFailure(path);
        return 0;
    }
    EnsureMinimum(loaded, names);
    list.swap(loaded);
    return 1;
}

template <class T>
int SaveList(cVec<T>& list, int pathIndex, cStr& failed)
{
    const char* path = PathTable.GetStr(pathIndex);
    if (SaveVectorFile(list, path)) return 1;
    if (!failed.empty()) failed += "\n";
    failed += path;
    return 0;
}
}  // namespace

cEdDatabase::cEdDatabase()
{
    RegisterFields(kCurrentDataVersion);
    SetDefaults();
}

cEdDatabase::cEdDatabase(const cEdDatabase& o) : cRecord(o)
{
    RegisterFields(DataVersion);
    *this = o;
}

cEdDatabase& cEdDatabase::operator=(const cEdDatabase& o)
{
    cRecord::operator=(o);
    m_vAnimeSet = o.m_vAnimeSet;
    m_vAnime = o.m_vAnime;
    m_vBmpCharaExc = o.m_vBmpCharaExc;
    m_vSwordType = o.m_vSwordType;
    m_vEffect = o.m_vEffect;
    m_vCharaEffect = o.m_vCharaEffect;
    m_vScrEffect = o.m_vScrEffect;
    m_vPicture = o.m_vPicture;
    m_vSound = o.m_vSound;
    m_vBgm = o.m_vBgm;
    return *this;
}

bool cEdDatabase::operator==(const cEdDatabase& o) const
{
    return m_vAnimeSet == o.m_vAnimeSet && m_vAnime == o.m_vAnime &&
           m_vBmpCharaExc == o.m_vBmpCharaExc && m_vSwordType == o.m_vSwordType &&
           m_vEffect == o.m_vEffect && m_vCharaEffect == o.m_vCharaEffect &&
           m_vScrEffect == o.m_vScrEffect && m_vPicture == o.m_vPicture &&
           m_vSound == o.m_vSound && m_vBgm == o.m_vBgm;
}

void cEdDatabase::RegisterFields(int)
{
    ClearFields();
}

void cEdDatabase::SetDefaults()
{
    Clear();
    m_vAnimeSet.Reset(1);
    m_vAnime.Reset(2);
    m_vAnime[0].m_strName = kDefaultAnimeNames[0];
    m_vAnime[1].m_strName = kDefaultAnimeNames[1];
    m_vBmpCharaExc.Reset(2);
    m_vSwordType.Reset(1);
    m_vEffect.Reset(2);
    m_vCharaEffect.Reset(2);
    m_vScrEffect.Reset(2);
    m_vPicture.Reset(2);
    m_vSound.Reset(2);
    m_vBgm.Reset(2);
}

int cEdDatabase::LoadAll()
{
    if (!LoadList(m_vAnimeSet, kPathAnimeSet) ||
        !LoadList(m_vAnime, kPathAnime, kDefaultAnimeNames) ||
        !LoadList(m_vBmpCharaExc, kPathBmpCharaExc) ||
        !LoadList(m_vSwordType, kPathSwordType) ||
        !LoadList(m_vEffect, kPathEffect) ||
        !LoadList(m_vCharaEffect, kPathCharaEffect) ||
        !LoadList(m_vScrEffect, kPathScrEffect) ||
        !LoadList(m_vPicture, kPathPicture) ||
        !LoadList(m_vSound, kPathSound) ||
        !LoadList(m_vBgm, kPathBgm))
        return 0;
    ResetFirstEffects();
    return 1;
}

int cEdDatabase::SaveAll()
{
    Validate();
    cStr failed;
    int ok = SaveList(m_vAnimeSet, kPathAnimeSet, failed);
    ok &= SaveList(m_vAnime, kPathAnime, failed);
    ok &= SaveList(m_vBmpCharaExc, kPathBmpCharaExc, failed);
    ok &= SaveList(m_vSwordType, kPathSwordType, failed);
    ok &= SaveList(m_vEffect, kPathEffect, failed);
    ok &= SaveList(m_vCharaEffect, kPathCharaEffect, failed);
    ok &= SaveList(m_vScrEffect, kPathScrEffect, failed);
    ok &= SaveList(m_vPicture, kPathPicture, failed);
    ok &= SaveList(m_vSound, kPathSound, failed);
    ok &= SaveList(m_vBgm, kPathBgm, failed);
    if (!ok) ErrorBox(kDatabaseSaveFailureFormat, failed.GetStr());
    return ok;
}

void cEdDatabase::ResetFirstEffects()
{
    // Checked: an empty list would have no entry 0 to reset.
    if (!m_vCharaEffect.empty()) m_vCharaEffect[0].m_nKind = 0;
    if (!m_vScrEffect.empty()) m_vScrEffect[0].m_nKind = 0;
}

void cEdDatabase::Validate()
{
    EnsureMinimum(m_vAnimeSet);
    EnsureMinimum(m_vAnime, kDefaultAnimeNames);
    EnsureMinimum(m_vBmpCharaExc);
    EnsureMinimum(m_vSwordType);
    EnsureMinimum(m_vEffect);
    EnsureMinimum(m_vCharaEffect);
    EnsureMinimum(m_vScrEffect);
    EnsureMinimum(m_vPicture);
    EnsureMinimum(m_vSound);
    EnsureMinimum(m_vBgm);
    ResetFirstEffects();
}
