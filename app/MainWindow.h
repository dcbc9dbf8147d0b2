// The top-level window: an invisible anchor far off screen that carries the taskbar button,
// owns the stage editor window and takes the application-wide messages (activation,
// minimise and restore, the end of a test play, the rebuild of the stage editor, the end).
#pragma once
#include <windows.h>

#include "ui/Wnd.h"

class cWndStageEdit;
class cWndRegistry;

extern const char* const kMainWindowClass;  // "Velmora4_Editor"
extern const char* const kMainWindowTitle;  // "Velmora4"

// A framework window whose own procedure adds a creation hook.
class cWndTopLevel : public cWnd {
public:
    LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    virtual void OnCreate(WPARAM, LPARAM) {}

    int m_bCreated = 0;
};

class cWndMain : public cWndTopLevel {
public:
    ~cWndMain() override;

    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnCreate(WPARAM wParam, LPARAM lParam) override;

    void Create(int templateId, cWnd* parent, cWndRegistry* registry);
    void CreateStageWindow();
    // A rebuild's: the new stage editor window shown drawn and activated over the old one, then
    // the tool windows of its layer made and shown drawn, which take the place of the old ones;
    // the focus goes to it.
    void ShowStageWindows();
    // The start's: the stage editor window shown drawn at once, with the focus; its tool
    // windows are left to the message loop's work after the paint (DoWorkAfterPaint).
    void ShowStageWindowFirst();
    void RebuildStageWindow(WPARAM code);
    void RestoreTools();
    void OnCopyData(WPARAM wParam, const COPYDATASTRUCT* data);
    // Asks for a rebuild once the command that replaced the stage has returned; 0 when it
    // could not be queued.
    int PostRebuild();

    cWndStageEdit* m_lpStageWnd = nullptr;

private:
    void OnActivateApp(WPARAM wParam, LPARAM lParam);
    void KeepOffScreen();

    int m_bOffScreenAsked = 0;
};

extern cWndMain MainWindow;

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

int RegisterMainWindowClass(HINSTANCE instance);
// Creates the main window at 9999, 9999 and stores its handle; null when it failed. The
// stage editor's requests to the shell (editors/stage/ShellHooks.h) reach it from then on.
HWND CreateMainWindow(HINSTANCE instance);
