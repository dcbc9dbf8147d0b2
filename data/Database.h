// The project database: ten lists of resources that charas, blocks, items and commands refer
// to by index, each kept whole in a file of its own under "data\database\".
#pragma once
#include "base/Record.h"
#include "data/DbAnime.h"
#include "data/DbBmpCharaExc.h"
#include "data/DbEffect.h"
#include "data/DbKindEffect.h"
#include "data/DbMedia.h"
#include "data/DbSword.h"

class cEdDatabase : public cRecord {
public:
    cEdDatabase();
    cEdDatabase(const cEdDatabase& o);
    cEdDatabase& operator=(const cEdDatabase& o);
    bool operator==(const cEdDatabase& o) const;
    void RegisterFields(int nVersion) override;

    // Every list emptied and given its default entries.
    void SetDefaults();
    // Reads the ten files in order; a list read shorter than its minimum is filled up to it.
    // A file that cannot be opened or fully read is named to the user and ends the load
    // with 0: the lists before it are loaded, it and those after it keep what they held.
    int LoadAll();
    // Writes the ten files; every file is attempted. A file that cannot be written is named
    // to the user; 1 when all ten were written.
    int SaveAll();
    // Entry 0 of the chara-effect and screen-effect lists stands for "none": kind 0.
    void ResetFirstEffects();
    // Every list keeps at least one entry (for the lists that begin with the placeholder
    // "none", the placeholder) and entry 0 of the effect lists has kind 0.
    void Validate();

    // Entry 0 of every list but the anime sets and sword types is the placeholder "none".
    cVec<cEdAnimeSet> m_vAnimeSet;
    cVec<cEdAnime> m_vAnime;
    cVec<cEdBmpCharaExc> m_vBmpCharaExc;
    cVec<cEdSwordType> m_vSwordType;
    cVec<cEdEffect> m_vEffect;
    cVec<cEdCharaEffect> m_vCharaEffect;
    cVec<cEdScrEffect> m_vScrEffect;
    cVec<cEdPicture> m_vPicture;
    cVec<cEdSound> m_vSound;
    cVec<cEdBgm> m_vBgm;
};

extern cEdDatabase Database;

// One line per list of the database (DatabaseListTable, Database.cpp), in the order of its
// files: the list's file and how a new database fills it. Copy, comparison, defaults, load,
// save and validation go over the lines in order.
struct cDatabaseList {
    int m_nPath;                     // ePath of the list's "data\" file
    int m_nDefaults;                 // the entries of a new database
    const char* const* m_lpNames;    // their names; null: the default record's
    void (*m_lpfnCopy)(cEdDatabase& to, const cEdDatabase& from);
    bool (*m_lpfnEqual)(const cEdDatabase& a, const cEdDatabase& b);
    void (*m_lpfnSetDefaults)(cEdDatabase& db, const cDatabaseList& line);
    // 1 when the file was read whole; otherwise the list keeps what it held.
    int (*m_lpfnLoad)(cEdDatabase& db, const cDatabaseList& line, const char* path);
    int (*m_lpfnSave)(cEdDatabase& db, const char* path);
    // Appends default entries up to the minimum every list keeps.
    void (*m_lpfnEnsureMinimum)(cEdDatabase& db, const cDatabaseList& line);
};

extern const cDatabaseList DatabaseListTable[];
extern const int DatabaseListCount;
