// The database container and its ten files.
#include "data/Database.h"

#include "base/RecordFile.h"
#include "data/LoadFailure.h"
#include "data/PathTable.h"
#include "data/SaveFailure.h"

namespace {
// Every list keeps at least one entry: for the lists whose entry 0 stands for "none", that
// is the placeholder, which every reference of index 0 means. The database window gives a
// page the entries it shows when it fills its working copy.
const int kMinEntries = 1;
// The names of the default animes: entry 0 is the placeholder "none".
const char* const kDefaultAnimeNames[2] = {"なし", "アクションA"};

// The record type of a list member.
template <class M>
struct cListMember;
template <class T>
struct cListMember<cVec<T> cEdDatabase::*> {
    typedef T Record;
};

// The operations of one list, for the table's line of the member.
template <auto List>
struct cListOps {
    typedef typename cListMember<decltype(List)>::Record T;

    // Appends default entries up to the minimum; names, when given, name the appended
    // entries by their index, as the defaults have them.
    static void EnsureMinimumOf(cVec<T>& list, const char* const* names)
    {
        for (int i = list.Size(); i < kMinEntries; i++) {
            list.emplace_back();
            if (names) list.back().m_strName = names[i];
        }
    }
    static void Copy(cEdDatabase& to, const cEdDatabase& from) { to.*List = from.*List; }
    static bool Equal(const cEdDatabase& a, const cEdDatabase& b) { return a.*List == b.*List; }
    static void SetDefaults(cEdDatabase& db, const cDatabaseList& line)
    {
        cVec<T>& list = db.*List;
        list.Reset(line.m_nDefaults);
        if (line.m_lpNames)
            for (int i = 0; i < line.m_nDefaults; i++) list[(size_t)i].m_strName = line.m_lpNames[i];
    }
    // Read into a copy, so a file that fails half way leaves the list as it was; the copy
    // starts from the list because entries read over keep the fields an older file lacks.
    static int Load(cEdDatabase& db, const cDatabaseList& line, const char* path)
    {
        cVec<T> loaded(db.*List);
        if (!LoadVectorFile(loaded, path)) return 0;
        EnsureMinimumOf(loaded, line.m_lpNames);
        (db.*List).swap(loaded);
        return 1;
    }
    static int Save(cEdDatabase& db, const char* path) { return SaveVectorFile(db.*List, path); }
    static void EnsureMinimum(cEdDatabase& db, const cDatabaseList& line)
    {
        EnsureMinimumOf(db.*List, line.m_lpNames);
    }
};

template <auto List>
constexpr cDatabaseList ListOf(int path, int defaults, const char* const* names = nullptr)
{
    typedef cListOps<List> Ops;
    return cDatabaseList{path, defaults, names, &Ops::Copy, &Ops::Equal, &Ops::SetDefaults,
                         &Ops::Load, &Ops::Save, &Ops::EnsureMinimum};
}
}  // namespace

const cDatabaseList DatabaseListTable[] = {
    ListOf<&cEdDatabase::m_vAnimeSet>(kPathAnimeSet, 1),
    ListOf<&cEdDatabase::m_vAnime>(kPathAnime, 2, kDefaultAnimeNames),
    ListOf<&cEdDatabase::m_vBmpCharaExc>(kPathBmpCharaExc, 2),
    ListOf<&cEdDatabase::m_vSwordType>(kPathSwordType, 1),
    ListOf<&cEdDatabase::m_vEffect>(kPathEffect, 2),
    ListOf<&cEdDatabase::m_vCharaEffect>(kPathCharaEffect, 2),
    ListOf<&cEdDatabase::m_vScrEffect>(kPathScrEffect, 2),
    ListOf<&cEdDatabase::m_vPicture>(kPathPicture, 2),
    ListOf<&cEdDatabase::m_vSound>(kPathSound, 2),
    ListOf<&cEdDatabase::m_vBgm>(kPathBgm, 2),
};

const int DatabaseListCount = (int)(sizeof(DatabaseListTable) / sizeof(DatabaseListTable[0]));

// Made after the table its constructor reads.
cEdDatabase Database;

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
    for (const cDatabaseList& line : DatabaseListTable) line.m_lpfnCopy(*this, o);
    return *this;
}

bool cEdDatabase::operator==(const cEdDatabase& o) const
{
    for (const cDatabaseList& line : DatabaseListTable)
        if (!line.m_lpfnEqual(*this, o)) return false;
    return true;
}

void cEdDatabase::RegisterFields(int)
{
    ClearFields();
}

void cEdDatabase::SetDefaults()
{
    Clear();
    for (const cDatabaseList& line : DatabaseListTable) line.m_lpfnSetDefaults(*this, line);
}

int cEdDatabase::LoadAll()
{
    for (const cDatabaseList& line : DatabaseListTable) {
        const char* path = PathTable.GetStr(line.m_nPath);
        if (!line.m_lpfnLoad(*this, line, path)) {
            ShowLoadFailure(path);
            return 0;
        }
    }
    ResetFirstEffects();
    return 1;
}

int cEdDatabase::SaveAll()
{
    Validate();
    cVec<cFailedSave> failed;
    for (const cDatabaseList& line : DatabaseListTable) {
        const char* path = PathTable.GetStr(line.m_nPath);
        if (!line.m_lpfnSave(*this, path)) failed.push_back(cFailedSave{path, GetLastError()});
    }
    TellSaveFailures(failed);
    return failed.empty();
}

void cEdDatabase::ResetFirstEffects()
{
    // Checked: an empty list would have no entry 0 to reset.
    if (!m_vCharaEffect.empty()) m_vCharaEffect[0].m_nKind = 0;
    if (!m_vScrEffect.empty()) m_vScrEffect[0].m_nKind = 0;
}

void cEdDatabase::Validate()
{
    for (const cDatabaseList& line : DatabaseListTable) line.m_lpfnEnsureMinimum(*this, line);
    ResetFirstEffects();
}
