// cSheetDatabase: the modeless property sheet "データベース" in which the ten lists of the
// project database are edited, one page each, on working copies. Applying the sheet (its OK
// or apply button) stores every page's copy into Database and writes the ten files; closing
// it without applying stores nothing. The stage editor owns it (command 40063).
#pragma once
#include "ui/Sheet.h"

class cWndStageEdit;
class cDlgDatabaseFrame;

extern const char* const kDatabaseTitle;  // "データベース"

class cSheetDatabase : public cSheet {
public:
    // Registers with the registry, which deletes the sheet once its window has closed and
    // clears slot, the stage editor's pointer to it; stageWindow (the owner) gets the editor
    // back when the pages close.
    cSheetDatabase(int modeless, cWnd* owner, cWndRegistry* registry, cSheetDatabase** slot,
                   cWndStageEdit* stageWindow);
    // A window still open is closed first, while the pages can still answer its closing
    // (previews stop); then the pages go.
    ~cSheetDatabase() override;

    // Makes the pages of DatabasePageTable and the sheet window on tab 0; 0 when the window
    // could not be made (the failure has been shown).
    int CreatePages();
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
    // The pages' windows have closed: the stage editor takes over again, unless it let the
    // sheet go itself (ForgetStageWindow).
    void OnPagesClosed();
    void ForgetStageWindow() { m_lpStageWnd = nullptr; }
    cDlgDatabaseFrame* Page(int tab) const;
    // The page of a class, or null before the pages are made.
    template <class P>
    P* PageOf() const
    {
        for (cDlg* page : m_vPages)
            if (P* found = dynamic_cast<P*>(page)) return found;
        return nullptr;
    }

private:
    cWndStageEdit* m_lpStageWnd;
};
