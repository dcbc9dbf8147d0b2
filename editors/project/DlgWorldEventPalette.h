// cDlgWorldEventPalette: the world map editor's event palette (template 158): the list of
// event templates that the pen places, edited in place in the world map, and the options of
// placing; it exists while layer 1 is current.
#pragma once
#include "base/Vec.h"
#include "data/WorldEvent.h"
#include "listctrl/CtrlList.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cDlgWorldMap;

class cDlgWorldEventPalette : public cDlg {
public:
    cDlgWorldEventPalette(cDlgWorldMap* editor, cWndRegistry* registry);
    ~cDlgWorldEventPalette() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The lines again from the templates.
    void RefreshList();
    // The event the editor cut or copied becomes the list's clipboard, alone.
    void SetClipboard(const cEdWorldEvent& event);
    // The current line into the edit state: the template the pen places, or none. Any
    // change of it counts as a possible change of the map.
    void SyncSelection();

    cDlgWorldMap* m_lpEditor;
    cgList<cEdWorldEvent> m_cgEventList;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgButton> m_vButton;

private:
    // The list's buttons, selection, keys and popup commands; 1 when one was run.
    int OnListCommand(WPARAM wParam);
    // After a cut or copy of a template the editor's popup can paste it.
    void TakeClipboard(WPARAM wParam);
};

// The one live event palette; null while none exists.
extern cDlgWorldEventPalette* WorldEventPalette;
