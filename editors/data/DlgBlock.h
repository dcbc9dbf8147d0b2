// cDlgBlock: the block page (template 137, tab "1"), the one page of the block data window.
// It edits one block: name, appearance conditions, graphic and mark with two previews drawn
// from the values shown, collision, faction, action with its value X, obtained item and
// summon lock, each group with its "継承→" box.
#pragma once
#include <cstdint>

#include "data/EdBlock.h"
#include "editors/data/DataFirstPage.h"
#include "editors/data/GraphicCtrls.h"

class cDlgBlock : public cDataFirstPage<cEdBlock> {
public:
    cDlgBlock(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgBlock() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;
    void SetData(const cEdBlock* block) override;

    // The reactions of the watched controls.
    void OnGraphicKind();
    void OnGraphicNo();
    void OnGraphicList();
    void OnPattern();
    void OnMarkMode();
    void OnMarkNo();
    void OnMarkList();
    void OnAction();
    void OnItemSource();
    void OnItemEntry() {}

    // The block as the controls show it, drawn into a preview picture.
    void DrawPreview(cgPicture& picture);

    cVec<cgEditStr> m_vName;
    cVec<cgEditVal<short>> m_vShortEdit;  // graphic, pattern, mark
    cVec<cgEditVal<int>> m_vActionX;
    cVec<cgCheck<char>> m_vCheck;
    cVec<cgCombo<char>> m_vByteCombo;
    cVec<cgCombo<short>> m_vItemIndex;
    cVec<cgPicture> m_vPicture;
    cVec<cgButton> m_vButton;
    cVec<cStr> m_vItemNames;
    // The action the action reaction saw last; -1 after a load, so that a loaded block
    // keeps its X and only the user's change of the action gives X the action's default.
    int m_nLastAction = -1;
    // The smallest graphic number offered: 0 for a block stored without graphic.
    int m_nGraphicLowest = 1;
    cGraphicCtrls m_Graphic;

protected:
    void AfterStep() override;
    void ResetRanges() override;
    void AfterInherit() override;

private:
    cCtrlEditVal<short>& Edit(int id);
    cCtrlCombo<char>& Combo(int id);
    void FillItemNames();
};

// The block page that exists; null while none does.
extern cDlgBlock* BlockPage;

// The range and default of the value X of each block action.
struct cBlockAction {
    int m_nMin;
    int m_nMax;
    int m_nDefault;
};
extern const cBlockAction BlockActions[6];
