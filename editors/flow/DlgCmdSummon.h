// The summon pages: "ブロック召喚" (template 258), "キャラ召喚" (256) and "アイテム召喚" (257).
// Each places entries of the common or the stage palette in one of the shot formations; the
// entry list follows the palette chosen.
#pragma once
#include "editors/flow/ShotPageParts.h"

// What the three pages share: the palette and entry, the formation rows and the offsets.
class cDlgCmdSummon : public cDlgCmdShotParts {
public:
    // A new summon: time 1, anime and sound 1, entry 1.
    cDlgCmdSummon(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                  cWndRegistry* registry, cCtrl* anchor, int center);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    virtual void UpdateFormation();

protected:
    int OnPageCommand(WPARAM wParam) override;
    // Binds the palette and entry rows over list of the palette the command names.
    template <class T>
    void BindEntry(const cVec<T>& common, const cVec<T>& stage);
    // Refills the entry list from the palette chosen.
    template <class T>
    void UpdateEntryList(const cVec<T>& common, const cVec<T>& stage);
    // Whether combo 1484 may be used: only the thunder and surround formations aim.
    int FormationAims() const;
};

class cDlgCmdSummonBlock : public cDlgCmdSummon {
public:
    cDlgCmdSummonBlock(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                       cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;
};

class cDlgCmdSummonChara : public cDlgCmdSummon {
public:
    cDlgCmdSummonChara(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                       cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;
    void UpdateFormation() override;

private:
    void UpdateAimTarget();
};

class cDlgCmdSummonItem : public cDlgCmdSummon {
public:
    cDlgCmdSummonItem(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                      cWndRegistry* registry, cCtrl* anchor, int center);
    void UpdateControls() override;
};
