// cDlgCharaBasic: the chara basic page (template 140, tab "1"), the first page of the chara
// data window. It edits a chara's name, operation, force and ID, its appearance conditions,
// its facing, its clones and the offsets of its initial position, each group with its
// "継承→" box, and shows a preview that turns with the "右向き" box at once.
#pragma once
#include "data/EdChara.h"
#include "editors/data/DataFirstPage.h"

class cDlgCharaBasic : public cDataFirstPage<cEdChara> {
public:
    cDlgCharaBasic(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgCharaBasic() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;

    // The operation rule: a player chara has no appearance conditions and no clones.
    void OnOperation();
    void OnFacing() { OnDraw(); }

    cVec<cgEditStr> m_vName;
    cVec<cgEditVal<unsigned char>> m_vByteEdit;  // force, ID, clones
    cVec<cgEditVal<short>> m_vShortEdit;         // offsets and their per-clone additions
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cgPicture> m_vPicture;
    cEdChara m_Drawn;  // what the preview draws

protected:
    void ResetRanges() override;
    // A placed chara's or the default chara's operation is not edited here.
    int BoxUsable(int g) const override;
    int GroupEditable(int g) const override;
    int AllowsDistance() const override { return 1; }
};

// The chara basic page that exists; null while none does.
extern cDlgCharaBasic* CharaBasicPage;
