// A script of steps that a thread timer runs from inside the modal loops of the dialogs under
// test, and the actions on their items as the user's clicks and typing would send them.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Steps run in order, each once the window it waits for is visible; a step that waits longer
// than the step limit fails the test, and so do dialogs still open that long after the last
// step (a step that failed half-way). From that failure on, reported once, every tick closes
// the thread's dialogs, those that show only later and those made but not shown yet, so no
// modal loop is left open. The script starts when it is made.
class cDialogScript {
public:
    typedef std::function<HWND()> Finder;
    typedef std::function<void(HWND)> Action;

    explicit cDialogScript(DWORD stepLimitMs = kStepLimitMs);
    ~cDialogScript();
    cDialogScript(const cDialogScript&) = delete;
    cDialogScript& operator=(const cDialogScript&) = delete;
    void Add(Finder find, Action act);
    bool Done() const { return m_nStep >= (int)m_vSteps.size(); }

    // The longest a step waits for its window.
    static const DWORD kStepLimitMs = 20000;

private:
    static VOID CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();
    void Fail(const std::string& message);

    struct cStep {
        Finder find;
        Action act;
    };
    std::vector<cStep> m_vSteps;
    int m_nStep = 0;
    int m_bBusy = 0;
    int m_bFailed = 0;
    DWORD m_dwStepLimit;
    DWORD m_dwStepStart = 0;
    UINT_PTR m_nTimer = 0;
};

// Control helpers, for the dialog's items by id.
void SelectItem(HWND dialog, int id, int position);   // a combo box choice, notified
void TypeText(HWND dialog, int id, const char* text);  // an edit's text, notified
void SetBox(HWND dialog, int id, int state);           // a check box, notified
void PostClick(HWND dialog, int id);                   // a button press, queued
void PressKey(HWND dialog, int id, WORD key);          // a key typed on an item, queued
std::string ItemText(HWND dialog, int id);
std::string WindowText(HWND window);
bool ItemEnabled(HWND dialog, int id);
bool ItemVisible(HWND dialog, int id);  // its own visible style, whatever its parent's state
int ItemChecked(HWND dialog, int id);
int ItemChoice(HWND dialog, int id);    // a combo box's position; -1 for none
