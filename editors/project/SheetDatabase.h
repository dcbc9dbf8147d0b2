// cSheetDatabase: the modeless property sheet "データベース" in which the ten lists of the
// project database are edited, one page each, on working copies. Applying the sheet (its OK
// or apply button) stores every page's copy into Database and writes the ten files; closing
// it without applying stores nothing. The stage editor owns it (command 40063). What the
// window does at its apply and its close is the sheet's own: its first page, whichever class
// stands there, tells it when.
#pragma once
#include "ui/Sheet.h"

class cDlgDatabaseFrame;
struct cDatabasePage;

extern const char* const kDatabaseTitle;  // "データベース"

class cSheetDatabase : public cSheet {
public:
    // Registers with the registry, which deletes the sheet once its window has closed and
    // clears slot, the stage editor's pointer to it.
    cSheetDatabase(int modeless, cWnd* owner, cWndRegistry* registry, cSheet** slot);
    // A window still open is closed first, while the pages can still answer its closing
    // (previews stop); then the pages go.
    ~cSheetDatabase() override;

    // Makes the pages of the lines given, in tab order (DatabasePageTable.h), and the sheet
    // window on tab 0; 0 when the window could not be made (the failure has been shown).
    int CreatePages(const cDatabasePage* pages, int count);
    // Every page stores its working copy once (the dedicated chara bitmaps are rebuilt), then
    // the ten files are written; 1 when all were written. A file that could not be written
    // has been named to the user.
    int SaveAll();
    // The idle step's redraw: the current page's animated sample (advanced one tick with tick
    // set), or the page's own drawing.
    void RedrawPreview(int tick);
    // The current tab; -1 when the window is gone or has been closed.
    int CurTab() const;
    // Whether the current page has an animated sample (1) or not (0); -1 when the window is
    // gone or has been closed.
    int CurPageAnimates() const;
    // A page's PSN_APPLY, which every page that has a window gets, in tab order: the first
    // page's (tab 0 is shown first, so its window exists whenever the sheet's does) applies
    // the window once (SaveAll). The page's answer: PSNRET_INVALID_NOCHANGEPAGE keeps the
    // window open after a failed save.
    LONG_PTR OnPageApply(const cDlg* page);
    // A page's window is going: with the first page's the window closes, so the music preview
    // stops and the stage editor, unless it is going, takes over again.
    void OnPageDestroyed(const cDlg* page);
    cDlgDatabaseFrame* Page(int tab) const;
};
