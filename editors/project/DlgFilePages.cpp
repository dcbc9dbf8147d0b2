// The file pages of the database window and their previews.
#include "editors/project/DlgFilePages.h"

#include "base/MessageBoxes.h"
#include "data/CharaExcBitmaps.h"
#include "data/EntryOptionTables.h"
#include "sound/BgmManager.h"
#include "sound/MciSound.h"
#include "sound/SoundMessages.h"

// Sets up the database pages whose records name one file, giving the shared file page a list, a
// source vector and a file choice for each. The bitmap page adds a size combo that follows its
// giant box, and rebuilds the chara bitmaps when it stores. The sound and music pages take the
// play click before the base sees it, and note a successful start in m_bPlayed so that destroying
// the page stops it.
const char* const kCharaExcRebuildFailedText = "キャラの専用bmpの生成に失敗しました！";

namespace {
const cFileChoice BmpCharaExcChoice = {"bmp\\chara_sp\\", "専用bmpの選択",
                                       "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};
const cFileChoice PictureChoice = {"bmp\\picture\\", "ビットマップの選択",
                                   "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};
const cFileChoice SoundChoice = {"wave", "効果音の選択", "WaveFile ( *.wav )\0*.wav\0", "wav"};
const cFileChoice BgmChoice = {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )\0*.mid;*.ogg\0",
                               "mid;ogg"};

int IsPlayClick(WPARAM wParam)
{
    // Both halves must match, so other notifications from the play button do not start playback.
    return LOWORD(wParam) == IDC_DB_PLAY && HIWORD(wParam) == BN_CLICKED;
}
}  // namespace

cDlgBmpCharaExc::cDlgBmpCharaExc(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgFilePage(templateId, parent, registry, BmpCharaExcList, Database.m_vBmpCharaExc,
                   BmpCharaExcChoice)
{
    SetBindings(m_cgCheck, {CheckDesc(IDC_DB_NAME_FROM_FILE, &m_Target.m_bNameFromFile),
                            CheckDesc(IDC_BCE_GIANT, &m_Target.m_bGiant)});
    SetBindings(m_cgCombo, {ComboTableDesc(IDC_BCE_SIZE, &m_Target.m_nGiantSize,
                                           GiantScaleNames, kGiantScaleFirst)});
}

void cDlgBmpCharaExc::AttachPageCtrls()
{
    cDlgFilePage::AttachPageCtrls();
    AddCtrls(m_cgCombo);
}

void cDlgBmpCharaExc::UpdateControls()
{
    cDlgFilePage::UpdateControls();
    cgCheck<int>* giant = FindCtrl(m_cgCheck, IDC_BCE_GIANT);
    // The size can be chosen only while the giant box is checked.
    if (giant) EnableCtrl(m_cgCombo, IDC_BCE_SIZE, giant->m_Ctrl.GetCheck());
}

void cDlgBmpCharaExc::StoreData()
{
    // The base must store first: the rebuild reads the database vector, and would otherwise use
    // the entries from before the apply.
    cDlgFilePage::StoreData();
    // The loader has named the file it could not read.
    if (!LoadBmpCharaExc(CharaExcBitmaps, Database.m_vBmpCharaExc))
        ErrorBoxText(kCharaExcRebuildFailedText);
}

cDlgPicture::cDlgPicture(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgFilePage(templateId, parent, registry, PictureList, Database.m_vPicture, PictureChoice)
{
}

cDlgSound::cDlgSound(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgFilePage(templateId, parent, registry, SoundList, Database.m_vSound, SoundChoice)
{
}

int cDlgSound::OnPageCommand(WPARAM wParam)
{
    if (!IsPlayClick(wParam)) return cDlgFilePage::OnPageCommand(wParam);
    const cStr& path = m_Target.m_strPath;
    // An empty path counts as handled, with no error box.
    if (path.empty()) return 1;
    // A failed start leaves the flag alone, so a sound started earlier is still stopped later.
    if (MciSound.PlayFile(m_hWnd, 0, path.GetStr(), 0))
        m_bPlayed = 1;
    else
        SoundErrorBox(kSoundLoadFailedText);
    return 1;
}

void cDlgSound::OnPageDestroy()
{
    if (m_bPlayed) MciSound.Stop(0);
    m_bPlayed = 0;
}

cDlgBgm::cDlgBgm(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgFilePage(templateId, parent, registry, BgmList, Database.m_vBgm, BgmChoice)
{
}

int cDlgBgm::OnPageCommand(WPARAM wParam)
{
    if (!IsPlayClick(wParam)) return cDlgFilePage::OnPageCommand(wParam);
    const cStr& path = m_Target.m_strPath;
    if (path.empty()) return 1;
    BgmManager.SetFile(0, path.GetStr());
    if (!BgmManager.Play(0, 0, 1, 0, 1)) {
        SoundErrorBox(kSoundLoadFailedText);
        return 0;
    }
    m_bPlayed = 1;
    return 1;
}

void cDlgBgm::OnPageDestroy()
{
    // Without the flag, closing a page that played nothing would stop music started elsewhere.
    if (m_bPlayed) BgmManager.Stop();
    m_bPlayed = 0;
}
