// The sample of the anime set and anime pages: the graphic source combo, the picture number
// and start cell edits whose ranges follow the source, and the 32 x 32 picture on which the
// anime preview runs.
#pragma once
#include "base/Vec.h"
#include "data/EdChara.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

// The chara a sample is drawn as: a default chara facing left, without its mark and with no
// anime state, so that no offset of an anime set applies.
cEdChara SampleChara();

class cAnimeSample {
public:
    // The bindings, in the page's constructor: the fields they edit.
    void Bind(char* source, int16_t* graphic, int16_t* frame);
    void Attach(cDlg& page);

    // Ranges and enabling for a graphic source, without touching the shown values: the
    // chara sheet 1..119 with cells 0..19, the dedicated bitmaps 1..(their count - 1) with
    // cells 0..239, the other sheets 1..119 without a start cell. "一覧" (chips) has no
    // picker for the dedicated bitmaps.
    void SetRanges(int source, cCtrl* chips);
    // SetRanges by the source shown, then the shown values are brought into the ranges.
    void UpdateRanges(cCtrl* chips);
    // 1 when a shown value differs from the stored one.
    int Differs(int16_t graphic, int16_t frame);
    // Shows the stored values again where the ranges allow them: a range change may have
    // altered a shown value the user never edited.
    void Restore(int16_t graphic, int16_t frame);
    // Draws the shown graphic at the start cell plus extraCell plus the preview's cell (one
    // tick of advance with tick set), and puts it on the picture.
    void Draw(int extraCell, int tick);

    // "一覧": the chip picker of the shown source; a chosen chip becomes the picture number.
    // 1 when one was chosen.
    int ChooseChip(cDlg& page, cCtrl* anchor);

    int Source() const;
    cVec<cgCombo<char>> m_cgCombo;
    cVec<cgEditVal<short>> m_cgEditVal;
    cVec<cgPicture> m_cgPicture;

private:
    cEdChara m_Chara;  // what the sample is drawn as
};
