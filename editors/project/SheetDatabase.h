// cSheetDatabase: the modeless property sheet "データベース" in which the ten lists of the
// project database are edited, one page each, on working copies. Applying the sheet (its OK
// or apply button) stores every page's copy into Database and writes the ten files; closing
// it without applying stores nothing. The stage editor owns it (command 40063).
#pragma once
#include "ui/Sheet.h"

class cDlgDatabaseFrame;
class cDlgAnimeSet;
class cDlgAnime;
class cDlgBmpCharaExc;
class cDlgSwordType;
class cDlgEffect;
class cDlgCharaEffect;
class cDlgScrEffect;
class cDlgPicture;
class cDlgSound;
class cDlgBgm;

// The tabs, in order.
enum eDatabaseTab {
    TabAnimeSet = 0,
    TabAnime,
    TabBmpCharaExc,
    TabSwordType,
    TabEffect,
    TabCharaEffect,
    TabScrEffect,
    TabPicture,
    TabSound,
    TabBgm,
    kDatabaseTabs
};

extern const char* const kDatabaseTitle;  // "データベース"

class cSheetDatabase : public cSheet {
public:
    // Registers with the registry, which deletes the sheet once its window has closed and
    // clears slot, the stage editor's pointer to it.
    cSheetDatabase(int modeless, cWnd* owner, cWndRegistry* registry, cSheet** slot);
    // A window still open is closed first, while the pages can still answer its closing
    // (previews stop); then the pages go.
    ~cSheetDatabase() override;

    // Makes the ten pages and the sheet window on tab 0; 0 when the window could not be made
    // (the failure has been shown).
    int CreatePages();
    // Every page stores its working copy once (the dedicated chara bitmaps are rebuilt), then
    // the ten files are written; 1 when all were written. A file that could not be written
    // has been named to the user.
    int SaveAll();
    // The idle step's redraw: the animated sample of tab 0 or 1 (advanced one tick with tick
    // set), or the current page's own drawing.
    void RedrawPreview(int tick);
    // The current tab; -1 when the window is gone or has been closed.
    int CurTab() const;
    // The pages' windows have closed: the stage editor, unless it is going, takes over again.
    void OnPagesClosed();
    cDlgDatabaseFrame* Page(int tab) const;

    cDlgAnimeSet* m_lpDlgAnimeSet = nullptr;
    cDlgAnime* m_lpDlgAnime = nullptr;
    cDlgBmpCharaExc* m_lpDlgBmpCharaExc = nullptr;
    cDlgSwordType* m_lpDlgSwordType = nullptr;
    cDlgEffect* m_lpDlgEffect = nullptr;
    cDlgCharaEffect* m_lpDlgCharaEffect = nullptr;
    cDlgScrEffect* m_lpDlgScrEffect = nullptr;
    cDlgPicture* m_lpDlgPicture = nullptr;
    cDlgSound* m_lpDlgSound = nullptr;
    cDlgBgm* m_lpDlgBgm = nullptr;
};
