// cDlgStageBasic: the first page of the stage settings sheet (template 144): name and size
// with the undo memory forecast, scroll limits and modes, time, gravity, damage waits,
// captions, ranking, stock, BGM with its preview, and the background layer list whose
// element editor is cDlgStageBack. Every setting but the size is bound to its Stage field
// and written only by an apply.
#pragma once
#include <cstdint>

#include "base/Str.h"
#include "base/Vec.h"
#include "data/EdStageParts.h"
#include "listctrl/CtrlList.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cDlgStageBack;

// The expansion directions of a resize (0 right or bottom, 1 left or top), kept for the
// whole run of the editor and stored in no file.
extern int32_t ExpandDirX;
extern int32_t ExpandDirY;

// What a resize to width x height leaves for the undo history.
struct cUndoForecast {
    uint64_t m_nNeed;   // the resize: the new layers and one snapshot besides
    uint64_t m_nLimit;  // free memory with what the history holds
    int m_nCount;       // the undo steps the history will get (0 when memory falls short)
};

class cDlgStageBasic : public cDlg {
public:
    cDlgStageBasic(int templateId, cWnd* owner, int kind, cWndRegistry* registry);
    ~cDlgStageBasic() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // Writes every control into the stage; with resize, then changes the stage size when
    // the entered one differs (the first pass of an apply).
    void ApplySize(int resize = 1);
    // 1 when the size entered may be applied: it drops no placed cell, or the user agreed.
    int ConfirmResize();
    void OnSetActive();
    // "○" or "‐", then " 色番号%d" for a colour layer or " %s" with its bitmap.
    static void BackLineText(cStr* out, int index, const cEdStageBack* layer);
    // The forecast for a stage of width x height with this much free memory and history.
    static cUndoForecast CalcUndoMemory(int width, int height, uint64_t freeBytes, int64_t heldBytes,
                                        int undoSteps);
    // The layer of the working copy at the list's current line; null for none.
    cEdStageBack* CurrentBack();

    cVec<cEdStageBack> m_vBackWork;
    cgList<cEdStageBack> m_cgBackList;
    cVec<cgEditVal<int>> m_vEditInt;
    cVec<cgEditVal<double>> m_vEditReal;
    cVec<cgEditStr> m_vEditStr;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgLabel> m_vLabel;
    cDlgStageBack* m_lpDlgBack = nullptr;
    cVec<cStr> m_vBgmNames;
    int32_t m_nNewWidth = 0;
    int32_t m_nNewHeight = 0;

private:
    void UpdateControls();
    void ShowMemory();
    void ShowHiddenWidths();
    void FillBgmChoices();
    void PlayBgm();
    int EditBack(int insert);
    int EditValue(int id);
    // The size and anchors entered, the size raised to the least stage.
    void EnteredSize(int& width, int& height, int& dirX, int& dirY);
    int IsChecked(int id) const;
    // Scroll limits switched off keep a stored value their edit cannot show.
    void KeepHiddenLimits(const int32_t (&before)[4]);
};

// The basic page that is open; null otherwise.
extern cDlgStageBasic* StageBasicPage;
