// Drives modal dialogs from inside their own message loops: a thread timer, which every
// modal loop serves, runs the script's steps in order, each once its condition holds. The
// test stops the script when its dialog has returned; a script still running at its time
// limit (a step never came, or a dialog stayed open after the last) runs its escape, which
// ends the dialogs the test opened, and reports a failure, so a test never hangs.
#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <string>

class cModalScript {
public:
    cModalScript() = default;
    cModalScript(const cModalScript&) = delete;
    cModalScript& operator=(const cModalScript&) = delete;
    ~cModalScript();

    // Appends a step: act runs on the first tick at which ready() is true.
    cModalScript& Then(const std::string& name, std::function<bool()> ready,
                       std::function<void()> act);
    // Starts the timer; one script runs at a time.
    void Start(std::function<void()> escape, int timeoutMs = 20000);
    void Stop();

    bool Done() const { return m_Steps.empty(); }
    // The name of the first step that did not run; empty when all did.
    std::string Pending() const { return m_Steps.empty() ? std::string() : m_Steps.front().name; }
    bool TimedOut() const { return m_bTimedOut; }

private:
    struct cStep {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void OnTick();

    std::deque<cStep> m_Steps;
    std::function<void()> m_Escape;
    UINT_PTR m_nTimer = 0;
    DWORD m_nStart = 0;
    int m_nTimeout = 0;
    bool m_bBusy = false;
    bool m_bTimedOut = false;
};

// Actions on the items of a dialog, as the user's clicks and typing would send them.
// A click is posted, so that a dialog it opens runs its own loop outside the script's step.
void PostClick(HWND dialog, int id);
// A choice in a combo box, with the selection-change notification to the dialog.
void ChooseItem(HWND dialog, int id, int position);
// A check box toggled by a click (BM_CLICK), with its notification.
void ClickCheck(HWND dialog, int id);
// New text in an edit; its change notifications reach the dialog at once.
void TypeText(HWND dialog, int id, const char* text);

bool IsEnabledItem(HWND dialog, int id);
bool IsVisibleItem(HWND dialog, int id);
std::string ItemText(HWND dialog, int id);
int ItemChoice(HWND dialog, int id);
bool IsCheckedItem(HWND dialog, int id);
