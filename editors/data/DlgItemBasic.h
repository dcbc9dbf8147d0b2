// cDlgItemBasic: the item basic page (template 202, tab "1"), the first page of the item
// data window. It edits an item's name, appearance conditions, the offset of its initial
// position, its graphic, Z order, transparency and mark, each group with its "継承→" box,
// with two previews drawn from the values shown.
#pragma once
#include "data/EdItem.h"
#include "editors/data/DataFirstPage.h"
#include "editors/data/GraphicCtrls.h"

class cDlgItemBasic : public cDataFirstPage<cEdItem> {
public:
    cDlgItemBasic(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgItemBasic() override;

    void SetData(const cEdItem* item) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;

    // The reactions of the watched controls.
    void OnGraphicKind();
    void OnGraphicList();
    void OnMarkMode();
    void OnMarkList();
    void Redraw() { OnDraw(); }

    // The item as the controls show it, drawn into a preview picture.
    void DrawPreview(cgPicture& picture);

    cVec<cgEditStr> m_vName;
    cVec<cgEditVal<short>> m_vShortEdit;  // graphic, pattern, mark, offsets
    cVec<cgEditVal<unsigned char>> m_vZ;
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cgPicture> m_vPicture;
    cVec<cgButton> m_vButton;
    cGraphicCtrls m_Graphic;
    // The smallest graphic number offered: 0 for an item stored without graphic.
    int m_nGraphicLowest = 1;

protected:
    void ResetRanges() override;
    void AfterInherit() override;
};

// The item basic page that exists; null while none does.
extern cDlgItemBasic* ItemBasicPage;
