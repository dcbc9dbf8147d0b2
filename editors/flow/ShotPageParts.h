// cDlgCmdShotParts: what the shot, sword and summon pages share. They edit the command's shot
// record, which a new command gets with the record's defaults and an existing command that
// lacks it (damaged data) gets before any control is bound to it; they bind groups of the
// same rows, refill palette entry lists and play the chosen sound effect.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "data/EdShot.h"
#include "data/ParamDesc.h"
#include "editors/flow/DlgCmd.h"
#include "ui/NameList.h"

// The three parameter edits of a formation or a shot movement type, with their labels.
struct cParamRowIds {
    int m_aEdit[3];
    int m_aLabel[3];
};
extern const cParamRowIds FormationRowIds;
extern const cParamRowIds ShotMoveRowIds;

// The item source table of the shot and sword pages by the role of the edited entry: a common
// palette entry cannot name a stage palette item.
const cStr* ShotItemSourceTable(int mode);

class cDlgCmdShotParts : public cDlgCmd {
public:
    cDlgCmdShotParts(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                     cWndRegistry* registry, cCtrl* anchor, int center);

    cEdShot& Shot() { return *Cmd().m_pShot.Get(); }

protected:
    void AddBindings() override;
    // Plays the sound effect chosen in IDC_CMD_SOUND; nothing else of the sound combo box
    // reaches UpdateControls.
    int OnPageCommand(WPARAM wParam) override;

    // Groups of rows, bound in the page's constructor.
    void BindSound();        // anime, sound effect, off-screen switch
    void BindFormation();    // formation, its parameters, count, direction, aim and target
    void BindOffset();       // start offsets and their mirror switches
    void BindPerformance();  // faction, scale, power, impact, effect, attack, item left behind
    void BindDisplay();      // transparency and Z

    // The labels, ranges and enabled states of the parameter rows for choice; a choice other
    // than previous (unless previous is -1, the opening) resets the values to the defaults.
    void UpdateParamRows(const cParamRowIds& ids, const cParamDesc& (*lookup)(int, int),
                         int choice, int& previous);
    // Enables the item list by the item source combo box and refills it from that palette.
    void UpdateItemList();
    // Refills the palette entry combo box id with the names of entries 1 on of list. A value
    // the new list has no entry for shows nothing, and OK then keeps the stored index.
    template <class T>
    void RefillEntryList(int id, cVec<cStr>& names, const cVec<T>* list);

    cgEditVal<short>* ShortEdit(int id);

    cVec<cgEditVal<short>> m_vShort;
    cVec<cgEditVal<char>> m_vByte;
    cVec<cgEditVal<int>> m_vInt;
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<char>> m_vCombo;
    cVec<cgCombo<short>> m_vNameCombo;
    cVec<cgLabel> m_vLabel;
    cVec<cStr> m_vAnimeNames;   // "なし", then "01 name"
    cVec<cStr> m_vSoundNames;
    cVec<cStr> m_vEffectNames;
    cVec<cStr> m_vEntryNames;   // the palette entries of the item or summon list
    int m_nPrevFormation = -1;

private:
    void RefillCombo(int id, cVec<cStr>& names, int listed);
};

template <class T>
void cDlgCmdShotParts::RefillEntryList(int id, cVec<cStr>& names, const cVec<T>* list)
{
    if (list)
        MakeNameList(names, *list);
    else
        names.Reset(0);
    RefillCombo(id, names, list != nullptr);
}
