// The chara effect page (210, tab 5) and the screen effect page (235, tab 6) of the database
// window: a kind and five parameters whose labels, ranges, use and defaults come from the
// kind table of the page's family, with a note on the kind's speed. The chara page adds a
// colour swatch for its colour change kind.
#pragma once
#include "data/DbKindEffect.h"
#include "editors/project/DatabasePage.h"

// The kind table of one family.
struct cEffectKindFamily {
    const cStr* m_lpNames;  // the kind combo's entries; kind k is entry k - 1
    const cStr& (*m_lpfnNote)(int kind);
    const cParamDesc& (*m_lpfnParam)(int kind, int p);
    int m_nColorKind;  // the kind whose parameter 4 is a colour shown in the swatch; 0 none
};

template <class T>
class cDlgKindEffectPage : public cDlgDatabasePage<T> {
public:
    cDlgKindEffectPage(int templateId, cWnd* parent, cWndRegistry* registry,
                       const cListKind<T>& kind, cVec<T>& source, const cEffectKindFamily& family);

    // Labels, use, the note and the swatch for the kind shown; with range set the edits take
    // the kind's ranges (and bring their shown values into them); with defaults set a kind
    // that differs from the previous one fills the five edits with its defaults.
    void UpdateKind(int range, int defaults);
    // Ranges wide enough that loading an entry does not change its values.
    void ResetRanges();
    // The edit record into the controls, then its kind's labels and ranges.
    void ShowKind(WPARAM wParam);
    // The swatch in the editor palette colour of the value shown in parameter 4.
    void OnDraw() override;

    cVec<cgCombo<int>> m_cgCombo;
    cVec<cgEditVal<int>> m_cgEditVal;  // parameters 1 to 5
    cVec<cgLabel> m_cgLabel;           // their labels, then the note
    cVec<cgPicture> m_cgPicture;       // the swatch, on a page of a family with a colour kind

protected:
    void AttachPageCtrls() override;
    void AfterInit() override { UpdateKind(1, 1); }
    int OnPageCommand(WPARAM wParam) override;
    void OnTopSelChange(WPARAM wParam) override
    {
        this->m_cgList.m_Ctrl.OnSelChange();
        ShowKind(wParam);
    }
    void AfterTopListCommand(WPARAM wParam) override { ShowKind(wParam); }
    void AfterCountCommand(WPARAM wParam) override { ShowKind(wParam); }
    void AfterTopListAccel(WPARAM wParam) override { ShowKind(wParam); }
    // These pages have no dependent controls to update after every command.
    void CommandTail(WPARAM wParam) override;
    LRESULT OnDrawItem(const DRAWITEMSTRUCT* item) override;

    const cEffectKindFamily& m_Family;
    int m_nPrevKind = -1;
};

class cDlgCharaEffect : public cDlgKindEffectPage<cEdCharaEffect> {
public:
    cDlgCharaEffect(int templateId, cWnd* parent, cWndRegistry* registry);
};

class cDlgScrEffect : public cDlgKindEffectPage<cEdScrEffect> {
public:
    cDlgScrEffect(int templateId, cWnd* parent, cWndRegistry* registry);
};
