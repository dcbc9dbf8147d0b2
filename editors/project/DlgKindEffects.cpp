// The chara effect and screen effect pages.
#include "editors/project/DlgKindEffects.h"

#include "base/Palette.h"
#include "editors/project/PictureCanvas.h"

namespace {
// Runs both kind effect pages from one template, with a family table supplying the names, notes
// and parameter descriptions. Changing the entry goes through ShowKind, which widens the ranges,
// loads the record and then applies the kind's own ranges without defaults. Picking a kind in the
// combo goes straight to UpdateKind, which may also fill in defaults. The id arrays run in
// parallel: index p names the edit, spin and label of the same parameter.
const int kParamIds[kEffectParamCount] = {IDC_KE_PARAM1, IDC_KE_PARAM2, IDC_KE_PARAM3,
                                          IDC_KE_PARAM4, IDC_KE_PARAM5};
const int kSpinIds[kEffectParamCount] = {IDC_KE_PARAM1_SPIN, IDC_KE_PARAM2_SPIN,
                                         IDC_KE_PARAM3_SPIN, IDC_KE_PARAM4_SPIN,
                                         IDC_KE_PARAM5_SPIN};
const int kLabelIds[kEffectParamCount] = {IDC_KE_PARAM1_LABEL, IDC_KE_PARAM2_LABEL,
                                          IDC_KE_PARAM3_LABEL, IDC_KE_PARAM4_LABEL,
                                          IDC_KE_PARAM5_LABEL};
const int kColorParam = 3;  // parameter 4
// Before the first kind update, and while an entry loads.
const int kInitialMax = 9999;
const int kLoadLimit = 9999;

// The last value is the colour kind: 13 gives the chara page a swatch, while 0 leaves m_cgPicture
// empty on the screen page.
const cEffectKindFamily CharaFamily = {CharaEffectKindNames, CharaEffectKindNote,
                                       CharaEffectParam, 13};
const cEffectKindFamily ScrFamily = {ScrEffectKindNames, ScrEffectKindNote, ScrEffectParam, 0};
}  // namespace

template <class T>
cDlgKindEffectPage<T>::cDlgKindEffectPage(int templateId, cWnd* parent, cWndRegistry* registry,
                                          const cListKind<T>& kind, cVec<T>& source,
                                          const cEffectKindFamily& family)
    : cDlgDatabasePage<T>(templateId, parent, registry, kind, source), m_Family(family)
{
    T& target = this->m_Target;
    SetBindings(this->m_cgEditStr, {EditStrDesc(IDC_DB_NAME, &target.m_strName, 12, 1)});
    SetBindings(this->m_cgButton, {IdDesc(IDC_DB_COUNT)});
    SetBindings(m_cgCombo, {ComboTableDesc(IDC_KE_KIND, &target.m_nKind, family.m_lpNames, 1)});
    m_cgEditVal.Reset(kEffectParamCount);
    // One label more than there are parameters: indexes 0 to 4 are the parameter labels and index
    // 5 is the note.
    m_cgLabel.Reset(kEffectParamCount + 1);
    for (int p = 0; p < kEffectParamCount; p++) {
        m_cgEditVal[(size_t)p].m_Desc.Set(kParamIds[p], &target.m_nParam[p], 0, kInitialMax,
                                          kSpinIds[p], 1);
        m_cgLabel[(size_t)p].m_Desc.Set(kLabelIds[p]);
    }
    m_cgLabel[kEffectParamCount].m_Desc.Set(IDC_KE_NOTE);
    if (family.m_nColorKind) {
        m_cgPicture.Reset(1);
        m_cgPicture[0].m_Desc.Set(IDC_KE_SWATCH, 32, 32);
    }
}

template <class T>
void cDlgKindEffectPage<T>::AttachPageCtrls()
{
    this->AddCtrls(this->m_cgEditStr);
    this->AddCtrls(m_cgCombo);
    this->AddCtrls(m_cgEditVal);
    this->AddCtrls(m_cgLabel);
    this->AddCtrls(this->m_cgButton);
    this->AddCtrls(m_cgPicture);
}

template <class T>
void cDlgKindEffectPage<T>::UpdateKind(int range, int defaults)
{
    // The kind comes from the combo, not from the record, so the page follows what is shown.
    const int kind = m_cgCombo[0].m_Ctrl.GetCurData();
    m_cgLabel[kEffectParamCount].m_Ctrl.SetText(m_Family.m_lpfnNote(kind).GetStr());
    for (int p = 0; p < kEffectParamCount; p++) {
        const cParamDesc& desc = m_Family.m_lpfnParam(kind, p);
        cCtrlEditVal<int>& edit = m_cgEditVal[(size_t)p].m_Ctrl;
        m_cgLabel[(size_t)p].m_Ctrl.SetText(desc.m_strLabel.GetStr());
        edit.Enable(desc.IsUsed());
        if (range) {
            edit.SetRange(desc.m_sMin, desc.m_sMax);
            // Runs the edit's change handling so that a shown value outside the new range is
            // brought into it.
            edit.OnChange();
        }
    }
    if (!m_cgPicture.empty()) {
        const int shown = kind == m_Family.m_nColorKind;
        m_cgPicture[0].m_Ctrl.Show(shown);
        if (shown) OnDraw();
    }
    // Defaults replace the values only on a real change of kind. The first call finds -1 and keeps
    // the loaded parameters; picking kind 3 again while 3 is shown keeps them too, but going from
    // 3 to 5 overwrites all five. The new ranges are already set by then when range is given.
    if (defaults && m_nPrevKind != -1 && m_nPrevKind != kind) {
        for (int p = 0; p < kEffectParamCount; p++)
            m_cgEditVal[(size_t)p].m_Ctrl.SetValue(m_Family.m_lpfnParam(kind, p).m_sDefault);
    }
    // Loading an entry also passes here, so the next pick is compared with the kind of the entry
    // now shown.
    m_nPrevKind = kind;
}

template <class T>
void cDlgKindEffectPage<T>::ResetRanges()
{
    // Removes the previous kind's limits before a load. With 0 to 10 still in force, a stored 500
    // could not be shown unchanged.
    for (cgEditVal<int>& edit : m_cgEditVal) edit.m_Ctrl.SetRange(-kLoadLimit, kLoadLimit);
}

// Every change of the edit record by the list ends here, so the labels and ranges always
// belong to the kind shown.
template <class T>
void cDlgKindEffectPage<T>::ShowKind(WPARAM wParam)
{
    ResetRanges();
    this->ShowTarget(wParam);
    // Defaults stay off, because the parameters just loaded belong to the entry.
    if (this->m_bInit) UpdateKind(1, 0);
}

template <class T>
int cDlgKindEffectPage<T>::OnPageCommand(WPARAM wParam)
{
    // Reacts to every notification of the combo; repeats are harmless to the values because an
    // unchanged kind fills in no defaults.
    if (LOWORD(wParam) == IDC_KE_KIND && this->m_bInit) UpdateKind(1, 1);
    return 1;
}

template <class T>
void cDlgKindEffectPage<T>::CommandTail(WPARAM wParam)
{
    if (this->GetChangedCtrl(wParam)) this->WriteBack();
}

template <class T>
void cDlgKindEffectPage<T>::OnDraw()
{
    if (!this->m_bInit || m_cgPicture.empty()) return;
    cCtrlPicture& swatch = m_cgPicture[0].m_Ctrl;
    if (swatch.m_Canvas.IsEmpty()) return;
    int index = m_cgEditVal[kColorParam].m_Ctrl.GetValue();
    // Keeps the index inside the palette: -5 gives entry 0 and 300 gives entry 255.
    if (index < 0) index = 0;
    if (index > 255) index = 255;
    const RGBQUAD& colour = EditorPalette[index];
    swatch.m_Canvas.Fill(RGB(colour.rgbRed, colour.rgbGreen, colour.rgbBlue));
    // The canvas keeps the colour even when there is no device context to draw on, and OnDrawItem
    // paints from it later.
    if (swatch.m_Window.m_hDc)
        swatch.m_Window.Blt(0, 0, swatch.m_Canvas.m_nWidth, swatch.m_Canvas.m_nHeight,
                            swatch.m_Canvas, 0, 0, 1);
}

template <class T>
LRESULT cDlgKindEffectPage<T>::OnDrawItem(const DRAWITEMSTRUCT* item)
{
    if (item->CtlID != IDC_KE_SWATCH || m_cgPicture.empty()) return 0;
    return PaintCanvas(m_cgPicture[0].m_Ctrl.m_Canvas, item);
}

// The member functions are defined in this source file, so each record type used elsewhere needs
// its instantiation here or the link fails.
template class cDlgKindEffectPage<cEdCharaEffect>;
template class cDlgKindEffectPage<cEdScrEffect>;

cDlgCharaEffect::cDlgCharaEffect(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgKindEffectPage(templateId, parent, registry, CharaEffectList, Database.m_vCharaEffect,
                         CharaFamily)
{
}

cDlgScrEffect::cDlgScrEffect(int templateId, cWnd* parent, cWndRegistry* registry)
    : cDlgKindEffectPage(templateId, parent, registry, ScrEffectList, Database.m_vScrEffect,
                         ScrFamily)
{
}
