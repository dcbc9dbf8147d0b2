// The pages of "エフェクトの実行" (template 234), "キャラエフェクトの実行" (213),
// "画面エフェクトの実行" (231), "ピクチャーの表示" (233) and "画面の色を変更" (238). A new
// command of each has time 0 and parallel on; the effect and picture pages derive parallel
// from their "一時停止" box on OK (a pausing command does not run in parallel).
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "editors/flow/DlgCmd.h"

// What the effect and picture pages share: the entry list and the place rows.
class cDlgCmdShow : public cDlgCmd {
public:
    cDlgCmdShow(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;
    void AfterOk() override;
    // The place rows: position (parameter 1), coordinates X and Y (2, 3), shifts X and Y
    // (4, 5) and the scale (scaleParam).
    void BindPlace(int scaleParam);
    // The entry chosen (0 erases) and, for an entry, the position rows by its choice.
    void UpdatePlace(int entryId);

    int m_nPauseParam = 0;  // the parameter of "一時停止"
    cVec<cStr> m_vNames;     // the erase line, then "001 name" for each entry from 1
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgEditVal<int>> m_vEdit;
    cVec<cgCheck<int>> m_vCheck;
};

class cDlgCmdEffect : public cDlgCmdShow {
public:
    cDlgCmdEffect(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                  cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;
};

class cDlgCmdPicture : public cDlgCmdShow {
public:
    cDlgCmdPicture(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                   cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;

private:
    void UpdateShowTime();
};

// The chara effect and the screen effect: one page over two lists.
class cDlgCmdKindEffect : public cDlgCmd {
public:
    cDlgCmdKindEffect(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                      cWndRegistry* registry, cCtrl* anchor, int center);

protected:
    void AddBindings() override;
    // Binds the effect combo of this page to its list ("なし", then "001 name" ...).
    template <class T>
    void BindEffects(int comboId, const cVec<T>& effects);

private:
    cVec<cStr> m_vNames;
    cVec<cgCombo<int>> m_vCombo;
    cVec<cgCheck<int>> m_vLoop;
};

class cDlgCmdCharaEffect : public cDlgCmdKindEffect {
public:
    cDlgCmdCharaEffect(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                       cWndRegistry* registry, cCtrl* anchor, int center);
};

class cDlgCmdScrEffect : public cDlgCmdKindEffect {
public:
    cDlgCmdScrEffect(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                     cWndRegistry* registry, cCtrl* anchor, int center);
};

class cDlgCmdScreenColor : public cDlgCmd {
public:
    cDlgCmdScreenColor(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                       cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;
    void OnDraw() override;
    // The 32 x 32 preview in the colour of the red, green and blue sliders' positions.
    void DrawPreview();

    cgPicture m_cgPreview;

protected:
    void AddBindings() override;

private:
    cVec<cgSlider> m_vSlider;  // red, green, blue, strength
    cVec<cgCheck<int>> m_vCheck;
    cVec<cgEditVal<int>> m_vEdit;
};
