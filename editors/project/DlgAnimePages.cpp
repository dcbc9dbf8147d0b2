// The anime set and anime pages of the database window.
#include "editors/project/DlgAnimePages.h"

#include "data/AnimePreview.h"
#include "editors/project/DlgAnimePattern.h"
#include "editors/project/PictureCanvas.h"

namespace {
// Shows an anime set or a single anime as a running sample and opens the pattern dialog for its
// frames. Both pages work on the edit record m_Target: AfterTail and OnActivate rebuild the
// preview from it, and Preview draws it. UpdateControls only notes that a shown picture number or
// cell differs from the stored record, and OnIdle later puts the stored values back. The set page
// moves anime 0's source fields through copies of its own, while the anime page binds them
// directly.
const int kMaxShift = 999;
const int kFlyingSlot = 2;
}  // namespace

// The anime set page.

cDlgAnimeSet::cDlgAnimeSet(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgDatabasePage(templateId, parent, registry, AnimeSetList, Database.m_vAnimeSet)
{
    SetBindings(m_cgEditStr, {EditStrDesc(IDC_DB_NAME, &m_Target.m_strName, 12, 1)});
    SetBindings(m_cgEditVal,
                {EditValDesc<int>(IDC_AS_FLY_SHIFT, &m_Target.m_nFlyShift, 0, kMaxShift,
                                  IDC_AS_FLY_SHIFT_SPIN, 1),
                 EditValDesc<int>(IDC_AS_INVINCIBLE_SHIFT, &m_Target.m_nInvincibleShift, 0,
                                  kMaxShift, IDC_AS_INVINCIBLE_SHIFT_SPIN, 1),
                 EditValDesc<int>(IDC_AS_BLOCK_SHIFT, &m_Target.m_nBlockShift, 0, kMaxShift,
                                  IDC_AS_BLOCK_SHIFT_SPIN, 1)});
    SetBindings(m_cgButton,
                {IdDesc(IDC_DB_COUNT), IdDesc(IDC_AS_EDIT_PATTERN), IdDesc(IDC_SAMPLE_CHIPS)});
    // The list works straight on the edit record's animes: it gets no source vector and no record
    // of its own, unlike the frame list of the pattern dialog.
    SetAnimeList.Set(m_cgAnimeList, nullptr, &m_Target.m_vAnime, nullptr);
    m_Sample.Bind(&m_cSampleKind, &m_sSampleGraphic, &m_sSampleFrame);
}

void cDlgAnimeSet::AttachPageCtrls()
{
    SetAnimeList.Start(*this, m_cgAnimeList);
    AddCtrls(m_cgEditStr);
    AddCtrls(m_cgEditVal);
    AddCtrls(m_cgButton);
    m_Sample.Attach(*this);
}

cCtrl* cDlgAnimeSet::ChipsButton()
{
    cgButton* button = FindCtrl(m_cgButton, IDC_SAMPLE_CHIPS);
    return button ? &button->m_Ctrl : nullptr;
}

void cDlgAnimeSet::TargetToShadows()
{
    // The lines below read element 0, so an empty vector goes through Validate first and is relied
    // on to come back with at least one anime.
    if (m_Target.m_vAnime.empty()) m_Target.Validate();
    const cEdAnime& first = m_Target.m_vAnime[0];
    m_cSampleKind = (char)first.m_cSampleKind;
    m_sSampleGraphic = first.m_sSampleGraphic;
    m_sSampleFrame = first.m_sSampleFrame;
    // Ranges belong to the controls, so they wait until the page has a window.
    if (m_hWnd) m_Sample.SetRanges(m_cSampleKind, ChipsButton());
}

// Only anime 0 takes the values here; another anime of the set receives them when EditPattern
// opens it.
void cDlgAnimeSet::ShadowsToTarget()
{
    if (m_Target.m_vAnime.empty()) m_Target.Validate();
    cEdAnime& first = m_Target.m_vAnime[0];
    first.m_cSampleKind = (int8_t)m_cSampleKind;
    first.m_sSampleGraphic = m_sSampleGraphic;
    first.m_sSampleFrame = m_sSampleFrame;
}

void cDlgAnimeSet::UpdateControls()
{
    m_Sample.UpdateRanges(ChipsButton());
    const int index = m_cgList.m_Ctrl.GetCurIndex();
    if (index >= 0 && index < m_vWork.Size() && !m_vWork[(size_t)index].m_vAnime.empty()) {
        const cEdAnime& stored = m_vWork[(size_t)index].m_vAnime[0];
        // The values are compared with the stored record in m_vWork and the difference is only
        // marked, leaving the correction to OnIdle.
        if (m_Sample.Differs(stored.m_sSampleGraphic, stored.m_sSampleFrame)) m_bMismatch = 1;
    }
    // Tick 0 redraws the sample without advancing it.
    Preview(0);
}

void cDlgAnimeSet::OnIdle()
{
    const int index = m_cgList.m_Ctrl.GetCurIndex();
    if (!m_bInit || !m_bMismatch || index < 0 || index >= m_vWork.Size()) return;
    // Cleared before Restore, so a mismatch noted while the values are being put back is kept for
    // the next idle pass. The early return above leaves the flag set when no valid record is
    // chosen.
    m_bMismatch = 0;
    if (m_vWork[(size_t)index].m_vAnime.empty()) return;
    const cEdAnime& stored = m_vWork[(size_t)index].m_vAnime[0];
    m_Sample.Restore(stored.m_sSampleGraphic, stored.m_sSampleFrame);
}

void cDlgAnimeSet::Preview(int tick)
{
    if (!m_bInit) return;
    int extra = 0;
    if (m_cgAnimeList.m_Ctrl.GetCurSel() >= kFlyingSlot) {
        cgEditVal<int>* fly = FindCtrl(m_cgEditVal, IDC_AS_FLY_SHIFT);
        if (fly) extra = fly->m_Ctrl.GetValue();
    }
    m_Sample.Draw(extra, tick);
}

// Uses the edit record, so changes not yet stored show too. With no line chosen the index is
// negative and nothing is built.
void cDlgAnimeSet::BuildPreview()
{
    const int line = m_cgAnimeList.m_Ctrl.GetCurSel();
    if (line >= 0 && line < m_Target.m_vAnime.Size())
        BuildAnimePreview(m_Target.m_vAnime[(size_t)line]);
}

// Every anime of a set is drawn with the set's graphic, which anime 0 holds: the edited
// anime takes it first, whether the dialog is then confirmed or not.
void cDlgAnimeSet::EditPattern()
{
    const int line = m_cgAnimeList.m_Ctrl.GetCurSel();
    if (line < 0 || line >= m_Target.m_vAnime.Size()) return;
    ShadowsToTarget();
    const cEdAnime& first = m_Target.m_vAnime[0];
    cEdAnime& anime = m_Target.m_vAnime[(size_t)line];
    anime.m_cSampleKind = first.m_cSampleKind;
    anime.m_sSampleGraphic = first.m_sSampleGraphic;
    anime.m_sSampleFrame = first.m_sSampleFrame;
    cgEditVal<int>* fly = FindCtrl(m_cgEditVal, IDC_AS_FLY_SHIFT);
    // The pattern dialog's constructor reads these three globals, so they must be set before Edit
    // makes it. The pointer leads into m_Target's vector, which must not be resized until Edit
    // returns.
    EditAnime = &anime;
    EditAnimeSlot = line;
    EditAnimeFlyShift = fly ? fly->m_Ctrl.GetValue() : 0;
    const int edited = SetAnimeList.Edit(m_cgAnimeList, &m_lpDlgPattern);
    // Reset so that a dialog made later without an opener does not pick up this anime. The flight
    // offset can keep its value, because slot -1 keeps it out of the drawing.
    EditAnime = nullptr;
    EditAnimeSlot = -1;
    // StoreTarget carries the edited record into the page's list, and only after a confirmed edit.
    if (edited) m_cgList.m_Ctrl.StoreTarget();
}

int cDlgAnimeSet::OnPageCommand(WPARAM wParam)
{
    const int code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case IDC_LIST_ANIME:
        if (code == LBN_SELCHANGE) m_cgAnimeList.m_Ctrl.OnSelChange();
        if (code == LBN_DBLCLK) EditPattern();
        break;
    case IDC_AS_EDIT_PATTERN:
        EditPattern();
        break;
    case IDC_SAMPLE_CHIPS:
        m_Sample.ChooseChip(*this, ChipsButton());
        break;
    }
    return 1;
}

void cDlgAnimeSet::AfterTail(WPARAM)
{
    BuildPreview();
}

// The anime page builds its preview through the same BuildAnimePreview, so this page builds its
// own again on becoming current.
void cDlgAnimeSet::OnActivate()
{
    BuildPreview();
}

LRESULT cDlgAnimeSet::OnDrawItem(const DRAWITEMSTRUCT* item)
{
    if (item->CtlID != IDC_SAMPLE || m_Sample.m_cgPicture.empty()) return 0;
    return PaintCanvas(m_Sample.m_cgPicture[0].m_Ctrl.m_Canvas, item);
}

// The anime page.

cDlgAnime::cDlgAnime(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgDatabasePage(templateId, parent, registry, AnimeList, Database.m_vAnime)
{
    SetBindings(m_cgEditStr, {EditStrDesc(IDC_DB_NAME, &m_Target.m_strName, 12, 1)});
    SetBindings(m_cgButton, {IdDesc(IDC_DB_COUNT), IdDesc(IDC_ANIME_EDIT_PATTERN),
                             IdDesc(IDC_SAMPLE_CHIPS)});
    // The source byte is a signed char; the combo binds plain chars of the same layout.
    m_Sample.Bind(reinterpret_cast<char*>(&m_Target.m_cSampleKind), &m_Target.m_sSampleGraphic,
                  &m_Target.m_sSampleFrame);
}

void cDlgAnime::AttachPageCtrls()
{
    cDlgDatabasePage::AttachPageCtrls();
    m_Sample.Attach(*this);
}

cCtrl* cDlgAnime::ChipsButton()
{
    cgButton* button = FindCtrl(m_cgButton, IDC_SAMPLE_CHIPS);
    return button ? &button->m_Ctrl : nullptr;
}

// The sample is bound to the edit record itself, so nothing is copied; only the ranges have to
// follow the source of the newly loaded record.
void cDlgAnime::TargetToShadows()
{
    if (m_hWnd) m_Sample.SetRanges(m_Target.m_cSampleKind, ChipsButton());
}

void cDlgAnime::UpdateControls()
{
    m_Sample.UpdateRanges(ChipsButton());
    const int index = m_cgList.m_Ctrl.GetCurIndex();
    if (index >= 0 && index < m_vWork.Size()) {
        const cEdAnime& stored = m_vWork[(size_t)index];
        // m_Target cannot serve as the reference here, because the sample's controls are bound to
        // its fields.
        if (m_Sample.Differs(stored.m_sSampleGraphic, stored.m_sSampleFrame)) m_bMismatch = 1;
    }
}

void cDlgAnime::OnIdle()
{
    const int index = m_cgList.m_Ctrl.GetCurIndex();
    if (!m_bInit || !m_bMismatch || index < 0 || index >= m_vWork.Size()) return;
    // Cleared first for the same reason as on the set page: a mismatch raised by Restore must
    // survive this call.
    m_bMismatch = 0;
    const cEdAnime& stored = m_vWork[(size_t)index];
    m_Sample.Restore(stored.m_sSampleGraphic, stored.m_sSampleFrame);
}

void cDlgAnime::Preview(int tick)
{
    // A single anime has no flight offset, hence the 0.
    if (m_bInit) m_Sample.Draw(0, tick);
}

int cDlgAnime::OnPageCommand(WPARAM wParam)
{
    if (LOWORD(wParam) == IDC_SAMPLE_CHIPS) {
        m_Sample.ChooseChip(*this, ChipsButton());
        return 1;
    }
    if (LOWORD(wParam) != IDC_ANIME_EDIT_PATTERN || m_cgList.m_Ctrl.GetCurIndex() < 0) return 1;
    cgButton* button = FindCtrl(m_cgButton, IDC_ANIME_EDIT_PATTERN);
    EditAnime = &m_Target;
    // Slot -1 keeps the run-command box enabled in the dialog and adds no flight offset to the
    // drawn cell.
    EditAnimeSlot = -1;
    // The tail then stores the edit record with the frames OK wrote into it.
    RunAnimePattern(this, button ? &button->m_Ctrl : nullptr);
    EditAnime = nullptr;
    return 1;
}

void cDlgAnime::AfterTail(WPARAM)
{
    BuildAnimePreview(m_Target);
}

void cDlgAnime::OnActivate()
{
    BuildAnimePreview(m_Target);
}

LRESULT cDlgAnime::OnDrawItem(const DRAWITEMSTRUCT* item)
{
    if (item->CtlID != IDC_SAMPLE || m_Sample.m_cgPicture.empty()) return 0;
    return PaintCanvas(m_Sample.m_cgPicture[0].m_Ctrl.m_Canvas, item);
}
