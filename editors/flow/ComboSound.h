// The sound preview of every page with a sound effect combo box.
#pragma once
#include <windows.h>

#include "base/Vec.h"
#include "data/Database.h"
#include "sound/MciSound.h"
#include "sound/SoundMessages.h"
#include "ui/Bindings.h"

// Plays the sound effect entry of the database that the combo box `id` of the bindings stands
// for, with owner as the window the device notifies. Nothing for a value of 0 or less or past
// the database's entries, and for a combo box the page does not have. 1 when it plays; a file
// that does not play is reported ("読み込み失敗！") and gives 0.
template <class T, eFailForm F>
int PlayComboSound(HWND owner, cVec<cgCombo<T>, F>& combos, int id)
{
    const cgCombo<T>* combo = nullptr;
    for (const cgCombo<T>& binding : combos)
        if (binding.m_Ctrl.m_nId == (uint16_t)id) combo = &binding;
    if (!combo) return 0;
    const int value = (int)combo->m_Ctrl.GetCurData();
    if (value <= 0 || value >= Database.m_vSound.Size()) return 0;
    if (!MciSound.PlayFile(owner, 0, Database.m_vSound[(size_t)value].m_strPath.GetStr(), 0)) {
        SoundErrorBox(kSoundLoadFailedText);
        return 0;
    }
    return 1;
}
