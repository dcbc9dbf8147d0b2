// The anime set page (212, tab 0) and the anime page (226, tab 1) of the database window.
// Both show the chosen anime as a running sample, which the idle step advances 60 times a
// second while one of them is current.
#pragma once
#include "editors/project/AnimeSample.h"
#include "editors/project/DatabasePage.h"

class cDlgAnimeSet : public cDlgDatabasePage<cEdAnimeSet> {
public:
    cDlgAnimeSet(int templateId, cWnd* parent, cWndRegistry* registry);

    // Puts back a shown picture number or start cell that a range change altered.
    void OnIdle() override;
    void UpdateControls() override;
    int Animates() const override { return 1; }
    // The sample, advanced by one tick of the preview with tick set.
    void Preview(int tick) override;

    cgList<cEdAnime> m_cgAnimeList;  // the set's four animes
    cVec<cgEditVal<int>> m_cgEditVal;
    cAnimeSample m_Sample;
    cDlg* m_lpDlgPattern = nullptr;  // the pattern dialog while it runs

protected:
    void AttachPageCtrls() override;
    int OnPageCommand(WPARAM wParam) override;
    void AfterTail(WPARAM wParam) override;
    void OnActivate() override;
    void TargetToShadows() override;
    void ShadowsToTarget() override;
    LRESULT OnDrawItem(const DRAWITEMSTRUCT* item) override;

private:
    void EditPattern();
    void BuildPreview();
    cCtrl* ChipsButton();

    // Anime 0 stands for the whole set's graphic; its fields are bound through these copies,
    // since the set's anime vector may move when the edit record is reloaded.
    char m_cSampleKind = 0;
    int16_t m_sSampleGraphic = 0;
    int16_t m_sSampleFrame = 0;
    int m_bMismatch = 0;
};

class cDlgAnime : public cDlgDatabasePage<cEdAnime> {
public:
    cDlgAnime(int templateId, cWnd* parent, cWndRegistry* registry);

    void OnIdle() override;
    void UpdateControls() override;
    int Animates() const override { return 1; }
    void Preview(int tick) override;

    cAnimeSample m_Sample;

protected:
    void AttachPageCtrls() override;
    int OnPageCommand(WPARAM wParam) override;
    void AfterTail(WPARAM wParam) override;
    void OnActivate() override;
    void TargetToShadows() override;
    LRESULT OnDrawItem(const DRAWITEMSTRUCT* item) override;

private:
    cCtrl* ChipsButton();
    int m_bMismatch = 0;
};
