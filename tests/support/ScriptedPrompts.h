// A prompt handler for tests: answers message boxes and dialogs from a script and records
// every prompt, so a test asserts on what the user would have been asked.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "base/Prompt.h"

struct cSeenPrompt {
    std::string kind;  // "message", "open", "save", "folder"
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    OPENFILENAMEA ofn;  // for "open" and "save": what the dialog was given
    // Copies of what ofn's strings held when the dialog was asked: the proposed name, the
    // filter with '|' between its parts, the initial folder and the default extension.
    std::string file = "";
    std::string filter = "";
    std::string folder = "";
    std::string defExt = "";
};

class cScriptedPrompts : public cPromptHandler {
public:
    cScriptedPrompts();   // installs itself
    ~cScriptedPrompts();  // restores the previous handler

    // Answers in order. A message box without a scripted answer gets IDCANCEL (IDNO for
    // Yes/No boxes) and counts as unexpected.
    void AnswerMessage(int result) { m_Messages.push_back(result); }
    // A file dialog answer: the text put into the buffer (NUL-separated parts allowed), or
    // a cancel when confirm is false.
    void AnswerFile(const std::string& text, bool confirm = true);
    void AnswerFolder(const std::string& folder, bool confirm = true);

    const std::vector<cSeenPrompt>& Seen() const { return m_Seen; }
    int Unexpected() const { return m_nUnexpected; }

    int AskMessage(HWND owner, const char* text, const char* caption, UINT type) override;
    BOOL AskOpenFile(OPENFILENAMEA* ofn) override;
    BOOL AskSaveFile(OPENFILENAMEA* ofn) override;
    int AskFolder(BROWSEINFOA* info, char* path) override;

private:
    BOOL AnswerFileDialog(const char* kind, OPENFILENAMEA* ofn);

    cPromptHandler* m_lpPrevious;
    std::deque<int> m_Messages;
    std::deque<std::pair<std::string, bool>> m_Files;
    std::deque<std::pair<std::string, bool>> m_Folders;
    std::vector<cSeenPrompt> m_Seen;
    int m_nUnexpected = 0;
};
