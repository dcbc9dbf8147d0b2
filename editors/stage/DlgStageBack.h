// cDlgStageBack: the background layer dialog (template 136), the element editor of the basic
// page's background list: a bitmap with its scroll speeds or a colour of the editor palette,
// shown first or later, behind or in front of the charas. It edits the page's working copy;
// OK writes every control into the layer, Cancel leaves it as it was.
#pragma once
#include "data/EdStageParts.h"
#include "listctrl/ListElementDialogs.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cDlgStageBack : public cDlg {
public:
    // Placed at the anchor (centred on it with center); without one, centred on the owner.
    cDlgStageBack(int templateId, cWnd* owner, int kind, cWndRegistry* registry, cEdStageBack* record,
                  cCtrl* anchor, int center);
    ~cDlgStageBack() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDraw() override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // A colour layer edits its colour number only; a bitmap layer the rest.
    void UpdateControls();
    // The preview in the palette colour the colour edit shows.
    void DrawPreview();

    cEdStageBack* m_lpRecord;
    // The controls edit this copy, written to the layer on OK.
    cEdStageBack m_Work;
    cVec<cgEditVal<int>> m_vEditInt;
    cVec<cgEditVal<double>> m_vEditReal;
    cVec<cgEditStr> m_vEditStr;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgPicture> m_vPicture;
    cVec<cgButton> m_vButton;

private:
    void ChooseBitmap();
};

// The background dialog that is open; null between runs.
extern cDlgStageBack* StageBackDlg;

// The element dialog of the background list: it edits the layer at the basic page's
// current line. Installed in the lists' table by FillStageDialogs.
cDlg* MakeStageBackDialog(const cElementDlgArgs<cEdStageBack>& args);
void FillStageDialogs(cListElementDialogs& table);
