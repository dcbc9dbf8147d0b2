// cWndGame: the game program's one window. Started on a stage it shows the stage (its name,
// size and the three layers, scrolled with the arrow keys); started without one it lists
// the stages of the world map, and Enter opens one. Its end tells the editor that the test
// play is over.
#pragma once
#include <windows.h>

#include "base/Dib.h"
#include "base/Str.h"
#include "base/Vec.h"
#include "game/GameProject.h"

class cWndGame {
public:
    static const char* const kClassName;  // "Velmora4_Game"
    static const char* const kTitle;      // "テストプレイ"
    enum { kStatusId = 100, kListId = 101, kHelpId = 102 };
    enum { kViewWidth = 640, kViewHeight = 480, kViewCellsX = 20, kViewCellsY = 15 };

    cWndGame();
    ~cWndGame();
    cWndGame(const cWndGame&) = delete;
    cWndGame& operator=(const cWndGame&) = delete;

    static int Register(HINSTANCE instance);
    // Opens the window on stagePath, or on the world map's list when it is empty; the
    // report lines present now (the project load's) stay on show throughout.
    int Create(HINSTANCE instance, const char* stagePath);

    HWND m_hWnd;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls(HINSTANCE instance);
    void ShowStage(const char* path);
    void ShowWorldList();
    void OpenSelectedStage();
    void OnKeyDown(int key);
    // Escape and the close box: a stage opened from the list goes back to it; otherwise the
    // window ends, and with it the test.
    void OnEscape();
    void Scroll(int dx, int dy);
    void ViewOnPlayer();
    void DrawView();
    void SetText(int id, const char* text);

    HWND m_hStatus;
    HWND m_hList;
    HWND m_hHelp;
    HFONT m_hFont;
    cDib m_Canvas;
    int m_bStageShown;   // the view shows a stage (loaded or not), not the list
    int m_bStageLoaded;
    int m_bFromList;     // the stage was opened from the world map's list
    int m_nScrollX;
    int m_nScrollY;
    size_t m_nProjectLines;  // report lines of the project load, kept when a stage closes
    cVec<cWorldStage> m_vStages;
    int m_bEndSent;
};
