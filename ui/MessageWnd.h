// The message window: a modeless one-line notice ("ステージを保存しています...") that stays up
// while the editor works, with every other registered window disabled meanwhile.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

// Template 132.
class cDlgMessage : public cDlg {
public:
    cDlgMessage(cWnd* owner, cWndRegistry* registry, cWnd* placeWnd, int center);
    cDlgMessage(cWnd* owner, cWndRegistry* registry, int x, int y);
    ~cDlgMessage() override;
    void Setup(const char* text, const char* caption, int waitCursor);

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    cStr m_strText;
    cStr m_strCaption;
    cVec<cgLabel> m_vLabel;
};

// Opens the message window centred on, or at the corner of, placeWnd; an open one is
// replaced. waitCursor: the wait cursor shows until CloseMessageWnd.
void OpenMessageWnd(cWnd* owner, cWndRegistry* registry, const char* text, const char* caption,
                    cWnd* placeWnd, int center, int waitCursor);
void OpenMessageWndAt(cWnd* owner, cWndRegistry* registry, const char* text,
                      const char* caption, int x, int y, int waitCursor);
// Closes and deletes the message window, if one is open, and sets the arrow cursor.
void CloseMessageWnd();

// The open message window; null while none is open.
extern cDlgMessage* MessageWnd;
