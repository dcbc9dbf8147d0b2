// The effect page (211, tab 4) of the database window and the effect frame dialog "アニメ"
// (236) that its frame list opens on one frame.
#pragma once
#include "editors/project/DatabasePage.h"
#include "editors/project/DlgInPlace.h"

// The frames of the edit record are its sub-list.
class cDlgEffect : public cDlgSubListPage<cEdEffect, cEdEffectFrame> {
public:
    cDlgEffect(int templateId, cWnd* parent, cWndRegistry* registry);

    void UpdateControls() override;

    cVec<cgEditVal<int>> m_cgEditVal;

protected:
    void AttachPageCtrls() override;
    int OnPageCommand(WPARAM wParam) override;
};

// Edits one frame in place: OK writes the cell and the display time, cancel leaves them.
class cDlgEffectFrame : public cDlgInPlace {
public:
    cDlgEffectFrame(int templateId, cWnd* parent, int kind, cWndRegistry* registry,
                    cCtrl* anchor, int center, cEdEffectFrame* frame);
    ~cDlgEffectFrame() override;

    cEdEffectFrame* m_lpFrame;
    cVec<cgEditVal<int>> m_cgEditVal;

protected:
    void AddBindings() override;
};

// The dialog that is open; null between runs.
extern cDlgEffectFrame* EffectFrameDlg;

// The element dialog of the frame list: the frame on the current line of the owner page's
// list.
cDlg* MakeEffectFrameDlg(const cElementDlgArgs<cEdEffectFrame>& args);
