// cDlgWorldMapSetting: the world map's settings (template 153): size, start cell, background
// colour and image. It writes the world map only on OK.
#pragma once
#include "base/Vec.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cDlgWorldMapSetting : public cDlg {
public:
    cDlgWorldMapSetting(cWnd* editor, cWndRegistry* registry);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The colour of the number in the colour edit.
    void DrawColourPreview();

    int32_t m_nWidth;
    int32_t m_nHeight;
    cVec<cgEditVal<int>> m_vEditVal;
    cVec<cgEditStr> m_vEditStr;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgButton> m_vButton;
    cgPicture m_cgPreview;

private:
    void OnOk();
    void Browse();
};
