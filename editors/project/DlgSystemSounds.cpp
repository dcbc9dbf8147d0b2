// System settings page 3: the stock targets, the system sounds and music with their
// previews, and the bitmap format with the transparent colour of 24-bit bitmaps.
#include "editors/project/DlgSystemPages.h"

#include "base/FileDialog.h"
#include "base/Path.h"
#include "data/Database.h"
#include "data/EdSystem.h"
#include "data/SystemChoices.h"
#include "resources/SystemSettingsIds.h"
#include "sound/BgmManager.h"
#include "sound/MciSound.h"
#include "sound/SoundMessages.h"
#include "ui/CtrlCombo.h"
#include "ui/NameList.h"

namespace {
// Builds the page of stock targets, sounds, music and bitmap format, and lets the user browse for
// sounds and hear both kinds. Tables of control ids run parallel to the vectors of SystemData;
// OnButton searches them the other way, from a clicked id to its row. The previews read the
// controls and not SystemData, so a choice can be heard before it is applied. Music plays through
// BgmManager and sound files through MciSound. This page passes 0 for applies, so the music is
// stopped when a page that passes 1 is destroyed.
const int StockIds[cEdSystem::kStockTargets] = {
    IDC_SYS3_STOCK0,  IDC_SYS3_STOCK1,  IDC_SYS3_STOCK2,  IDC_SYS3_STOCK3,  IDC_SYS3_STOCK4,
    IDC_SYS3_STOCK5,  IDC_SYS3_STOCK6,  IDC_SYS3_STOCK7,  IDC_SYS3_STOCK8,  IDC_SYS3_STOCK9,
    IDC_SYS3_STOCK10, IDC_SYS3_STOCK11, IDC_SYS3_STOCK12, IDC_SYS3_STOCK13, IDC_SYS3_STOCK14,
    IDC_SYS3_STOCK15, IDC_SYS3_STOCK16, IDC_SYS3_STOCK17, IDC_SYS3_STOCK18, IDC_SYS3_STOCK19,
    IDC_SYS3_STOCK20, IDC_SYS3_STOCK21, IDC_SYS3_STOCK22, IDC_SYS3_STOCK23, IDC_SYS3_STOCK24};
// Row i is the partner of StockIds[i]; UpdateControls enables it by that index.
const int ResetIds[cEdSystem::kStockTargets] = {
    IDC_SYS3_RESET0,  IDC_SYS3_RESET1,  IDC_SYS3_RESET2,  IDC_SYS3_RESET3,  IDC_SYS3_RESET4,
    IDC_SYS3_RESET5,  IDC_SYS3_RESET6,  IDC_SYS3_RESET7,  IDC_SYS3_RESET8,  IDC_SYS3_RESET9,
    IDC_SYS3_RESET10, IDC_SYS3_RESET11, IDC_SYS3_RESET12, IDC_SYS3_RESET13, IDC_SYS3_RESET14,
    IDC_SYS3_RESET15, IDC_SYS3_RESET16, IDC_SYS3_RESET17, IDC_SYS3_RESET18, IDC_SYS3_RESET19,
    IDC_SYS3_RESET20, IDC_SYS3_RESET21, IDC_SYS3_RESET22, IDC_SYS3_RESET23, IDC_SYS3_RESET24};

// Each sound row: its edit, then "参照" and "再生" with the two ids that follow it.
const int SoundIds[cEdSystem::kSoundFiles] = {
    IDC_SYS3_SOUND0,  IDC_SYS3_SOUND1,  IDC_SYS3_SOUND2,  IDC_SYS3_SOUND3,  IDC_SYS3_SOUND4,
    IDC_SYS3_SOUND5,  IDC_SYS3_SOUND6,  IDC_SYS3_SOUND7,  IDC_SYS3_SOUND8,  IDC_SYS3_SOUND9,
    IDC_SYS3_SOUND10, IDC_SYS3_SOUND11, IDC_SYS3_SOUND12, IDC_SYS3_SOUND13, IDC_SYS3_SOUND14,
    IDC_SYS3_SOUND15, IDC_SYS3_SOUND16};
// For row 3 the browse button is IDC_SYS3_SOUND3 + 1 and the play button IDC_SYS3_SOUND3 + 2. The
// edit ids must therefore lie at least three apart, or a button would share its id with another
// row's control.
const int kBrowseOffset = 1, kPlayOffset = 2;

struct cBgmIds {
    int combo, play, loop;
};
const cBgmIds BgmIds[cEdSystem::kSystemBgms] = {
    {IDC_SYS3_BGM0, IDC_SYS3_BGM_PLAY0, IDC_SYS3_BGM_LOOP0},
    {IDC_SYS3_BGM1, IDC_SYS3_BGM_PLAY1, IDC_SYS3_BGM_LOOP1},
    {IDC_SYS3_BGM2, IDC_SYS3_BGM_PLAY2, IDC_SYS3_BGM_LOOP2},
    {IDC_SYS3_BGM3, IDC_SYS3_BGM_PLAY3, IDC_SYS3_BGM_LOOP3},
};

// Has to be passed on as a raw pointer: a copy that stops at the first zero byte would lose the
// pattern.
const char* const kWaveFilter = "WaveFile ( *.wav )\0*.wav\0";
}  // namespace

cDlgSystem3::cDlgSystem3(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDlgSystemPage(templateId, parent, kind, registry, 0)
{
    cEdSystem& s = SystemData;
    for (int i = 0; i < cEdSystem::kStockTargets; i++) {
        AppendBinding(m_cgFlags, CheckDesc(StockIds[i], &s.m_bbStock[(size_t)i]));
        AppendBinding(m_cgFlags, CheckDesc(ResetIds[i], &s.m_bbResetOnDeath[(size_t)i]));
    }
    for (int i = 0; i < cEdSystem::kSoundFiles; i++) {
        // One less than MAX_PATH leaves room for the terminating zero, so a path that fits
        // BrowseSound's buffer also fits the field.
        AppendBinding(m_cgTexts, EditStrDesc(SoundIds[i], &s.m_vSoundFile[(size_t)i], MAX_PATH - 1, 0));
        AppendBinding(m_cgButtons, IdDesc(SoundIds[i] + kBrowseOffset));
        AppendBinding(m_cgButtons, IdDesc(SoundIds[i] + kPlayOffset));
    }
    // The list is a member and is built before the combos, because their descriptors take its
    // address and need it as long as the page exists.
    MakeNameListEx(m_vBgmNames, Database.m_vBgm, "なし", 0, 3, 0);
    for (int i = 0; i < cEdSystem::kSystemBgms; i++) {
        AppendBinding(m_cgCombos, ComboListDesc(BgmIds[i].combo, &s.m_vBgm[(size_t)i], &m_vBgmNames, 0));
        AppendBinding(m_cgButtons, IdDesc(BgmIds[i].play));
        AppendBinding(m_cgFlags, CheckDesc(BgmIds[i].loop, &s.m_bbBgmLoop[(size_t)i]));
    }
    AppendBinding(m_cgCombos, ComboTableDesc(IDC_SYS3_BITMAP_FORMAT, &s.m_nBitmapFormat, BitmapFormatChoices, 0));
    typedef unsigned char byte;
    // The colour parts are single bytes, so they go to m_cgBytes, and 0 to 255 is their full
    // range.
    AppendBinding(m_cgBytes, EditValDesc<byte>(IDC_SYS3_TRANS_R, &s.m_byTransR, 0, 255, IDC_SYS3_TRANS_R_SPIN, 1));
    AppendBinding(m_cgBytes, EditValDesc<byte>(IDC_SYS3_TRANS_G, &s.m_byTransG, 0, 255, IDC_SYS3_TRANS_G_SPIN, 1));
    AppendBinding(m_cgBytes, EditValDesc<byte>(IDC_SYS3_TRANS_B, &s.m_byTransB, 0, 255, IDC_SYS3_TRANS_B_SPIN, 1));
}

void cDlgSystem3::UpdateControls()
{
    const auto* format = static_cast<const cCtrlCombo<int>*>(FindBound(IDC_SYS3_BITMAP_FORMAT));
    // Only the format with value 1 uses the transparent colour. If the list is not bound the
    // result is 0 and the three fields are greyed.
    const int fullColour = format && format->GetCurData() == 1;
    for (int id : {IDC_SYS3_TRANS_R, IDC_SYS3_TRANS_G, IDC_SYS3_TRANS_B}) EnableBound(id, fullColour);
    for (int i = 0; i < cEdSystem::kStockTargets; i++) EnableBound(ResetIds[i], IsChecked(StockIds[i]));
}

void cDlgSystem3::OnButton(int id)
{
    // Clicks of the page's check boxes arrive here too; they match no row and fall through without
    // effect.
    for (int row = 0; row < cEdSystem::kSystemBgms; row++)
        if (id == BgmIds[row].play) return PlayBgm(row);
    for (int row = 0; row < cEdSystem::kSoundFiles; row++) {
        if (id == SoundIds[row] + kBrowseOffset) return BrowseSound(row);
        if (id == SoundIds[row] + kPlayOffset) return PlaySound(row);
    }
}

void cDlgSystem3::PlayBgm(int row)
{
    const auto* combo = static_cast<const cCtrlCombo<int>*>(FindBound(BgmIds[row].combo));
    const int bgm = combo ? combo->GetCurData() : 0;
    // Value 0 is "なし", so there is nothing to play. The upper bound protects the index below: with
    // 5 entries in m_vBgm, values 1 to 4 play.
    if (bgm <= 0 || bgm >= Database.m_vBgm.Size()) return;
    // The file has to be set before Play, which then reports whether it could be started; a
    // failure is shown to the user.
    BgmManager.SetFile(0, Database.m_vBgm[(size_t)bgm].m_strPath.GetStr());
    if (!BgmManager.Play(0, 0, 1, 0, 1)) SoundErrorBox(kSoundLoadFailedText);
}

void cDlgSystem3::BrowseSound(int row)
{
    char path[MAX_PATH];
    // A cancelled dialog leaves the field as it was, and path is read only after success.
    if (!OpenFileDialog(m_hWnd, path, MAX_PATH, "wave\\", "効果音の選択", kWaveFilter, "wav", 0, nullptr))
        return;
    // The path is rewritten in place; if it cannot be made relative, the field keeps its old text.
    if (!MakeRelativePath(path)) return;
    // The field takes it at the next apply, as every control of the page.
    if (cCtrl* edit = FindBound(SoundIds[row])) static_cast<cCtrlEditStr*>(edit)->SetString(path);
}

void cDlgSystem3::PlaySound(int row)
{
    cStr path;
    // The text comes from the edit control, so a name typed or browsed a moment ago is the one
    // played.
    if (cCtrl* edit = FindBound(SoundIds[row])) edit->GetText(path);
    // An empty field, or a control that was not found, ends quietly here and raises no error box.
    if (path.empty()) return;
    if (!MciSound.PlayFile(m_hWnd, 0, path.GetStr(), 0)) SoundErrorBox(kSoundLoadFailedText);
}
