// cDlgAnimePattern: the modal dialog "アニメパターン" (221) that edits the frames of one
// anime, opened by the anime page for its edit record and by the anime set page for one of
// the set's four animes. OK writes the frames into the anime; cancel leaves them.
#pragma once
#include "base/Vec.h"
#include "data/DbAnime.h"
#include "data/EdChara.h"
#include "listctrl/CtrlList.h"
#include "ui/Bindings.h"
#include "editors/project/DlgInPlace.h"

// What the next pattern dialog edits, set by its opener just before it is made.
extern cEdAnime* EditAnime;
// The anime set page's slot of the anime (0 to 3) while that page opens the dialog, -1
// otherwise: only the set's flying animes (slots 2 and 3) are drawn with the set's flight
// offset, and the run-command flag is edited on the anime page alone.
extern int EditAnimeSlot;
// The flight offset the anime set page shows while it opens the dialog.
extern int EditAnimeFlyShift;

class cDlgAnimePattern : public cDlgInPlace {
public:
    cDlgAnimePattern(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                     cCtrl* anchor, int center);
    ~cDlgAnimePattern() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // OK hands the working frames to the anime through the frame list.
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The anime's graphic at its start cell plus the cell shown; it does not animate.
    void OnDraw() override;

    cEdAnime* m_lpAnime;
    int m_nSlot;
    int m_nFlyShift;
    cVec<cEdAnimeFrame> m_vWork;
    cEdAnimeFrame m_Target;
    cgList<cEdAnimeFrame> m_cgFrameList;
    cVec<cgEditVal<int>> m_cgEditVal;
    cVec<cgCheck<int>> m_cgCheck;
    cVec<cgPicture> m_cgPicture;

protected:
    void AddBindings() override;

private:
    void ShowTarget(WPARAM wParam);
    cEdChara m_Chara;  // what the sample is drawn as
};

// The dialog that is open; null between runs.
extern cDlgAnimePattern* AnimePatternDlg;

// Runs the dialog for EditAnime over the owner page, anchored at a control; the result of
// the run (1 after OK).
int RunAnimePattern(cDlg* owner, cCtrl* anchor);
// The element dialog of the anime set page's anime list.
cDlg* MakeAnimePatternDlg(const cElementDlgArgs<cEdAnime>& args);
