// The eight pages of the system settings window, each bound to its fields of SystemData:
// 1 general options and the font, 2 the game modes, 3 stock targets, system sounds and music
// and the bitmap format, 4 the status window and the menus, 5 the terms, 6 the defaults of
// the game's "System.ini", 7 and 8 the compatibility switches.
#pragma once
#include "base/Str.h"
#include "base/Vec.h"
#include "editors/project/DlgSystemPage.h"

class cDlgSystem1 : public cDlgSystemPage {
public:
    cDlgSystem1(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    void UpdateControls() override;
    // The font preview: the sample text in the face the font list shows.
    void OnDraw() override;
};

class cDlgSystem2 : public cDlgSystemPage {
public:
    cDlgSystem2(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    void UpdateControls() override;
};

class cDlgSystem3 : public cDlgSystemPage {
public:
    cDlgSystem3(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    void UpdateControls() override;
    void OnButton(int id) override;

    cVec<cStr> m_vBgmNames;  // "なし" and the database's music, for the music lists

private:
    void PlayBgm(int row);
    void BrowseSound(int row);
    void PlaySound(int row);
};

class cDlgSystem4 : public cDlgSystemPage {
public:
    cDlgSystem4(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    void UpdateControls() override;
};

class cDlgSystem5 : public cDlgSystemPage {
public:
    cDlgSystem5(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
};

class cDlgSystem6 : public cDlgSystemPage {
public:
    // Each row's default is a number or a text by its entry's kind as it is now.
    cDlgSystem6(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
};

class cDlgSystem7 : public cDlgSystemPage {
public:
    cDlgSystem7(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
};

class cDlgSystem8 : public cDlgSystemPage {
public:
    cDlgSystem8(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
};

// Texts of the system settings pages.
extern const char* const kFontSample;       // "abc ABC あいう 剣弾魔龍"
extern const cStr BarUnitChoices[3];        // "  ", "％"
