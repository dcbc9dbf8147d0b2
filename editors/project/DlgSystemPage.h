// cDlgSystemPage: what the eight pages of the system settings window share. Their controls
// are bound straight to SystemData and written only when the sheet applies; every command
// marks the sheet changed, and a value change runs the page's update step.
#pragma once
#include <windows.h>

#include "base/Vec.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cSheetSystem;

// Appends a binding with its descriptor; pages build their tables with it in their
// constructors, before any window exists.
template <class B, eFailForm F, class D>
void AppendBinding(cVec<B, F>& bindings, const D& desc)
{
    bindings.emplace_back();
    bindings.back().m_Desc = desc;
}

class cDlgSystemPage : public cDlg {
public:
    // applies: the page runs the sheet's apply on PSN_APPLY and, when its window goes,
    // stops the music preview and tells the stage editor that the window closed.
    cDlgSystemPage(int templateId, cWnd* parent, int kind, cWndRegistry* registry, int applies);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The update step: the enabled states that follow the page's values.
    virtual void UpdateControls() {}
    // A button of the page was clicked (after the routing to its control).
    virtual void OnButton(int) {}
    // The activation step: on PSN_SETACTIVE and during the initialisation.
    void Activate();

    // The bound control with the id (null when the page binds none).
    cCtrl* FindBound(int id) const;
    int IsChecked(int id) const;
    void EnableBound(int id, int flag);

    cVec<cgCheck<int>> m_cgChecks;
    cVec<cgCheck<unsigned char>> m_cgFlags;
    cVec<cgEditVal<int>> m_cgValues;
    cVec<cgEditVal<unsigned char>> m_cgBytes;
    cVec<cgEditStr> m_cgTexts;
    cVec<cgCombo<int>> m_cgCombos;
    cVec<cgButton> m_cgButtons;
    cVec<cgPicture> m_cgPictures;
    int m_bApplies;
};
