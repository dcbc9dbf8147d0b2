// The game program shows no message boxes: what the project's loaders would ask or report
// is collected here and shown in the game's window, so a broken file never blocks the game
// or the editor waiting for its end.
#pragma once
#include "base/Prompt.h"
#include "base/Str.h"
#include "base/Vec.h"

class cGameReport : public cPromptHandler {
public:
    // Every text is kept; a question is answered with its negative choice (No, Cancel),
    // which makes the loaders change nothing.
    int AskMessage(HWND owner, const char* text, const char* caption, UINT type) override;
    BOOL AskOpenFile(OPENFILENAMEA* ofn) override;
    BOOL AskSaveFile(OPENFILENAMEA* ofn) override;
    int AskFolder(BROWSEINFOA* info, char* path) override;

    void Add(const char* text) { m_vLines.push_back(cStr(text)); }
    // Keeps the first count lines.
    void Truncate(size_t count)
    {
        if (count < m_vLines.size()) m_vLines.resize(count);
    }
    const cVec<cStr>& Lines() const { return m_vLines; }

private:
    cVec<cStr> m_vLines;
};

// The game's one report; installed as the prompt handler by the game's entry point.
extern cGameReport GameReport;
