// cDlgInPlace: a modal element dialog of the database pages: OK writes every control into
// what it binds (the element itself, or the working copy that OK hands on), "ｷｬﾝｾﾙ", Esc and the
// close box leave the element as it was.
#pragma once
#include "ui/Dlg.h"
#include "ui/DlgPlain.h"

class cDlgInPlace : public cDlgPlain {
public:
    using cDlgPlain::cDlgPlain;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // Attaches the dialog's bindings.
    virtual void AddBindings() = 0;
};
