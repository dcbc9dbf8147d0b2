// System settings pages 1 (general options and the font) and 2 (the game modes).
#include "editors/project/DlgSystemPages.h"

#include "data/EdSystem.h"
#include "data/SystemChoices.h"
#include "resources/SystemSettingsIds.h"
#include "ui/CtrlCombo.h"

// Binds two settings pages to the global SystemData and keeps their dependent controls in step.
// The constructors append descriptors; the base page's initialisation registers the controls,
// loads them and calls UpdateControls, which runs again when a control reports a change. Page 1
// also paints a font preview in OnDraw, which the base calls after messages it has handled. Page 2
// works from one table row of ids per game mode, and the row number is also the index into the
// mode data.
const char* const kFontSample = "abc ABC あいう 剣弾魔龍";

namespace {
const int kPreviewWidth = 430, kPreviewHeight = 19;
}  // namespace

cDlgSystem1::cDlgSystem1(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgSystemPage(templateId, parent, kind, registry, 1)
{
    cEdSystem& s = SystemData;
    AppendBinding(m_cgTexts, EditStrDesc(IDC_SYS1_TITLE, &s.m_strTitle, 30, 1));
    const struct {
        int id;
        int32_t* field;
    } checks[] = {
        {IDC_SYS1_HIDE_PAUSED, &s.m_bHidePlacedOnPause}, {IDC_SYS1_SYMBOL, &s.m_bSymbolImages},
        {IDC_SYS1_EVEN_SPACING, &s.m_bEvenSpacing},      {IDC_SYS1_DEATH_EFFECT, &s.m_bDeathEffectByCommand},
        {IDC_SYS1_CLEAR_1UP, &s.m_bClearOneUp},          {IDC_SYS1_TEST_FLOWS, &s.m_bTestFlowsAlways},
        {IDC_SYS1_REPLAY_KEYS, &s.m_bReplayKeys},        {IDC_SYS1_INVINCIBLE, &s.m_bInvincibleEffect},
        {IDC_SYS1_COLOUR_ANIME, &s.m_bColourAnime8bit},
    };
    for (const auto& c : checks) AppendBinding(m_cgChecks, CheckDesc(c.id, c.field));
    // The chosen value is an index into FontFaceNames, which OnDraw relies on when it picks the
    // face.
    AppendBinding(m_cgCombos, ComboTableDesc(IDC_SYS1_FONT, &s.m_nFont, FontFaceNames, 0));
    AppendBinding(m_cgValues, EditValDesc(IDC_SYS1_SCORE_1UP, &s.m_nScorePerOneUp, 1, 999999, IDC_SYS1_SCORE_1UP_SPIN, 1));
    AppendBinding(m_cgValues, EditValDesc(IDC_SYS1_EFFECT_SPEED, &s.m_nEffectSpeed, 1, 32, IDC_SYS1_EFFECT_SPEED_SPIN, 1));
    // The descriptor is copied into the binding, so a local is enough here.
    cDescPicture preview;
    preview.Set(IDC_SYS1_PREVIEW, kPreviewWidth, kPreviewHeight);
    AppendBinding(m_cgPictures, preview);
}

void cDlgSystem1::UpdateControls()
{
    // The boxes are read and not the stored fields, so the states follow choices that are not
    // applied yet.
    EnableBound(IDC_SYS1_SCORE_1UP, IsChecked(IDC_SYS1_CLEAR_1UP));
    EnableBound(IDC_SYS1_EFFECT_SPEED, IsChecked(IDC_SYS1_INVINCIBLE));
}

void cDlgSystem1::OnDraw()
{
    // Picture 0 is the preview that the constructor appended; before the initialisation ends there
    // may be nothing to draw on.
    if (!m_bInit || m_cgPictures.empty()) return;
    cCtrlPicture& picture = m_cgPictures[0].m_Ctrl;
    cDib& canvas = picture.m_Canvas;
    if (!canvas.m_hDc || !picture.m_Window.m_hDc) return;
    // The list is asked and not SystemData, because m_nFont changes only on apply and the preview
    // has to follow the selection at once.
    const auto* font = static_cast<const cCtrlCombo<int>*>(FindBound(IDC_SYS1_FONT));
    int face = font ? font->GetCurData() : 0;
    // The value indexes FontFaceNames, so anything outside 0 to kFontFaceCount - 1, such as -1 for
    // no selection, falls back to the first face.
    if (face < 0 || face >= kFontFaceCount) face = 0;
    // The sample is composed off screen and copied in one step; without the fill the previous
    // face's text would remain beneath the new one.
    canvas.Fill(RGB(0, 0, 0));
    canvas.CreateFont(FontFaceNames[face].GetStr(), 0, 16);
    canvas.Printf(0, 1, "%s", kFontSample);
    picture.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
}

namespace {
// The controls of one game mode on page 2.
struct cModeIds {
    int lives, livesSpin, infinite, ranking;
    // In the order of cEdSysFlagSet::m_bbItem, since the two are paired by index.
    int items[cEdSysFlagSet::kItems];
};
// Rows are story, challenge and free play, and must keep the order of m_vInitLives,
// m_bbInfiniteLives and m_vRanking. Swapped rows would make one mode's controls edit another
// mode's values.
const cModeIds ModeIds[3] = {
    {IDC_SYS2_STORY_LIVES, IDC_SYS2_STORY_LIVES_SPIN, IDC_SYS2_STORY_INFINITE, IDC_SYS2_STORY_RANKING,
     {IDC_SYS2_STORY_SCORE, IDC_SYS2_STORY_TIME_LEFT, IDC_SYS2_STORY_CLEAR_TIME, IDC_SYS2_STORY_HP_LEFT,
      IDC_SYS2_STORY_SP_LEFT}},
    {IDC_SYS2_CHALLENGE_LIVES, IDC_SYS2_CHALLENGE_LIVES_SPIN, IDC_SYS2_CHALLENGE_INFINITE,
     IDC_SYS2_CHALLENGE_RANKING,
     {IDC_SYS2_CHALLENGE_SCORE, IDC_SYS2_CHALLENGE_TIME_LEFT, IDC_SYS2_CHALLENGE_CLEAR_TIME,
      IDC_SYS2_CHALLENGE_HP_LEFT, IDC_SYS2_CHALLENGE_SP_LEFT}},
    {IDC_SYS2_FREE_LIVES, IDC_SYS2_FREE_LIVES_SPIN, IDC_SYS2_FREE_INFINITE, IDC_SYS2_FREE_RANKING,
     {IDC_SYS2_FREE_SCORE, IDC_SYS2_FREE_TIME_LEFT, IDC_SYS2_FREE_CLEAR_TIME, IDC_SYS2_FREE_HP_LEFT,
      IDC_SYS2_FREE_SP_LEFT}},
};
}  // namespace

cDlgSystem2::cDlgSystem2(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgSystemPage(templateId, parent, kind, registry, 1)
{
    cEdSystem& s = SystemData;
    for (int mode = 0; mode < 3; mode++) {
        const cModeIds& ids = ModeIds[mode];
        // The bindings hold addresses of elements, so these containers need their three entries
        // beforehand and must not be reallocated while the page exists.
        AppendBinding(m_cgValues, EditValDesc(ids.lives, &s.m_vInitLives[(size_t)mode], 1, 99, ids.livesSpin, 1));
        AppendBinding(m_cgChecks, CheckDesc(ids.infinite, &s.m_bbInfiniteLives[(size_t)mode]));
        // This must be a reference: the addresses taken below would dangle if it were a local
        // copy.
        cEdSysFlagSet& ranking = s.m_vRanking[(size_t)mode];
        AppendBinding(m_cgChecks, CheckDesc(ids.ranking, &ranking.m_bRanking));
        // The item flags are bytes and go to m_cgFlags. For mode 1 and item 2 this binds
        // IDC_SYS2_CHALLENGE_CLEAR_TIME to m_vRanking[1].m_bbItem[2].
        for (int i = 0; i < cEdSysFlagSet::kItems; i++)
            AppendBinding(m_cgFlags, CheckDesc(ids.items[i], &ranking.m_bbItem[(size_t)i]));
    }
    AppendBinding(m_cgValues, EditValDesc(IDC_SYS2_CHALLENGE_WORLDS, &s.m_nChallengeWorlds, 1, 99,
                                          IDC_SYS2_CHALLENGE_WORLDS_SPIN, 1));
    const struct {
        int id;
        int32_t* field;
    } checks[] = {
        {IDC_SYS2_SHARE_LIVES, &s.m_bStoryShareLives},
        {IDC_SYS2_MAP_ON_DEATH, &s.m_bStoryMapOnDeath},
        {IDC_SYS2_MAP_LIVES, &s.m_bMapShowLives},
        {IDC_SYS2_STORY_HIGH, &s.m_bStoryShowHighScore},
        {IDC_SYS2_STORY_TOTAL, &s.m_bStoryShowTotalScore},
        {IDC_SYS2_STORY_RESET_VARS, &s.m_bStoryResetVarsOnMap},
        {IDC_SYS2_STORY_RETRY, &s.m_bStoryRetryCleared},
        {IDC_SYS2_STORY_MAP_PAUSE, &s.m_bStoryMapFromPause},
        {IDC_SYS2_ALL_WORLDS, &s.m_bChallengeAllWorlds},
        {IDC_SYS2_CHALLENGE_HIGH, &s.m_bChallengeShowHighScore},
        {IDC_SYS2_CHALLENGE_TOTAL, &s.m_bChallengeShowTotalScore},
        {IDC_SYS2_CHALLENGE_RESET_VARS, &s.m_bChallengeResetVarsOnDeath},
        {IDC_SYS2_CHALLENGE_RETRY, &s.m_bChallengeRetryCleared},
        {IDC_SYS2_FREE_RESET_VARS, &s.m_bFreeResetVarsOnDeath},
        {IDC_SYS2_TEST_RESET_VARS, &s.m_bTestResetVarsOnDeath},
    };
    for (const auto& c : checks) AppendBinding(m_cgChecks, CheckDesc(c.id, c.field));
}

void cDlgSystem2::UpdateControls()
{
    for (const cModeIds& ids : ModeIds) {
        // The sense is inverted: a checked infinite box greys the number of lives.
        EnableBound(ids.lives, !IsChecked(ids.infinite));
        const int ranking = IsChecked(ids.ranking);
        for (int item : ids.items) EnableBound(item, ranking);
    }
    // The world map options belong to lives shared over the story: without it they go off.
    const int shared = IsChecked(IDC_SYS2_SHARE_LIVES);
    for (int id : {IDC_SYS2_MAP_ON_DEATH, IDC_SYS2_MAP_LIVES}) {
        EnableBound(id, shared);
        // Clearing the box, and not only greying it, makes the next apply store zero. Checking the
        // shared lives again enables the two boxes but does not bring their earlier state back.
        if (!shared)
            if (cCtrl* box = FindBound(id)) box->SetCheck(0);
    }
}
