// cDlgWorldEvent: the event dialog (template 161), which edits one world map event with its
// pages: a placed event, the editor's event before it is placed, or an event template of the
// event palette. It works on copies and writes its event only on OK. It also renames common
// variables, which are saved at once.
#pragma once
#include "base/Vec.h"
#include "data/WorldEvent.h"
#include "listctrl/CtrlList.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

// The event types ("ワールド", "道", "壁") and the actions on clearing the game, each ended by
// an empty text.
extern const cStr WorldEventTypeNames[4];
extern const cStr WorldClearActionNames[4];

class cDlgWorldEvent : public cDlg {
public:
    // target: the event written on OK. anchor places the dialog; none: the owner's placement.
    cDlgWorldEvent(cDlg* owner, cEdWorldEvent* target, cWndRegistry* registry,
                   cCtrl* anchor = nullptr, int center = 0);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The world-only controls follow the event type, the variable controls their choices.
    void UpdateEnable();
    // The mark of the page as the map shows it.
    void DrawPreview();

    cEdWorldEvent* m_lpTarget;
    cEdWorldEvent m_Event;
    cVec<cEdWorldEventPage> m_vPages;
    cEdWorldEventPage m_Page;  // the page list's edit target
    cgList<cEdWorldEventPage> m_cgPageList;
    cVec<cStr> m_vGraphicNames;
    cVec<cStr> m_vCondVarNames;
    cVec<cStr> m_vVarNames;
    cVec<cgEditStr> m_vEditStr;
    cVec<cgEditVal<int>> m_vEditVal;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgButton> m_vButton;
    cgPicture m_cgPreview;

private:
    void OnOk();
    void BrowseStage();
    void RenameVariable(int comboId, int buttonId);
    void MakeVariableLists();
    // The page's controls into the working page and the event, and the page into its line.
    void StorePage();
    int OnPageListCommand(WPARAM wParam);
    int ComboValue(int id);
};
