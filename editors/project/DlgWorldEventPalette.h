// cDlgWorldEventPalette: the world map editor's event palette (template 158): the event
// templates that the pen places, and the options of placing; it exists while layer 1 is
// current.
#pragma once
#include "base/Vec.h"
#include "data/WorldEvent.h"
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

    // The lines again from the templates, then the selection into the edit state.
    void RefreshList();
    // The event the editor cut or copied becomes the list's clipboard.
    void SetClipboard(const cEdWorldEvent& event);
    // The current line into the edit state: the template the pen places, or none.
    void SyncSelection();

    cDlgWorldMap* m_lpEditor;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgButton> m_vButton;
};

// The one live event palette; null while none exists.
extern cDlgWorldEventPalette* WorldEventPalette;
