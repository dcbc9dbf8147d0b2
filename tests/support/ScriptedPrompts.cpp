/*
 * Stands in for the user: while an object lives it is the installed prompt handler, and each
 * prompt is first recorded, then answered from the front of a queue. Message boxes, file dialogs
 * and folder dialogs have separate queues, so answers keep their order only within one kind. A
 * prompt that finds its queue empty counts as unexpected and is refused. Nested objects must go in
 * reverse order, since each puts back the handler it replaced.
 */
#include "tests/support/ScriptedPrompts.h"

#include <cstring>

cScriptedPrompts::cScriptedPrompts()
{
    m_lpPrevious = SetPromptHandler(this);
}

cScriptedPrompts::~cScriptedPrompts()
{
    SetPromptHandler(m_lpPrevious);
}

void cScriptedPrompts::AnswerFile(const std::string& text, bool confirm)
{
    m_Files.push_back({text, confirm});
}

void cScriptedPrompts::AnswerFolder(const std::string& folder, bool confirm)
{
    m_Folders.push_back({folder, confirm});
}

int cScriptedPrompts::AskMessage(HWND owner, const char* text, const char* caption, UINT type)
{
    cSeenPrompt seen{"message", owner, text ? text : "", caption ? caption : "", type, {}};
    m_Seen.push_back(seen);
    if (m_Messages.empty()) {
        m_nUnexpected++;
        // The low four bits of type hold the button set, so icon flags do not hide a Yes/No box.
        return (type & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
    }
    int result = m_Messages.front();
    m_Messages.pop_front();
    return result;
}

namespace {
cSeenPrompt SeenFileDialog(const char* kind, const OPENFILENAMEA* ofn)
{
    cSeenPrompt seen{kind, ofn->hwndOwner, "", ofn->lpstrTitle ? ofn->lpstrTitle : "", 0, *ofn};
    if (ofn->lpstrFile) seen.file = ofn->lpstrFile;
    // The filter is a run of NUL-terminated strings closed by an empty one: "Text\0*.txt\0\0" is
    // recorded as "Text|*.txt|".
    for (const char* part = ofn->lpstrFilter; part && *part; part += strlen(part) + 1)
        seen.filter += std::string(part) + "|";
    if (ofn->lpstrInitialDir) seen.folder = ofn->lpstrInitialDir;
    if (ofn->lpstrDefExt) seen.defExt = ofn->lpstrDefExt;
    return seen;
}
}  // namespace

BOOL cScriptedPrompts::AnswerFileDialog(const char* kind, OPENFILENAMEA* ofn)
{
    m_Seen.push_back(SeenFileDialog(kind, ofn));
    if (m_Files.empty()) {
        m_nUnexpected++;
        return FALSE;
    }
    std::pair<std::string, bool> answer = m_Files.front();
    m_Files.pop_front();
    if (!answer.second) return FALSE;
    size_t room = ofn->nMaxFile;
    // A multiple selection ends with an empty string, hence two terminators: a 10-byte answer
    // needs room for 12, and a smaller buffer reads as a cancel.
    if (answer.first.size() + 2 > room) return FALSE;
    memcpy(ofn->lpstrFile, answer.first.data(), answer.first.size());
    ofn->lpstrFile[answer.first.size()] = '\0';
    ofn->lpstrFile[answer.first.size() + 1] = '\0';
    return TRUE;
}

BOOL cScriptedPrompts::AskOpenFile(OPENFILENAMEA* ofn)
{
    return AnswerFileDialog("open", ofn);
}

BOOL cScriptedPrompts::AskSaveFile(OPENFILENAMEA* ofn)
{
    return AnswerFileDialog("save", ofn);
}

int cScriptedPrompts::AskFolder(BROWSEINFOA* info, char* path)
{
    cSeenPrompt seen{"folder", info->hwndOwner, (const char*)info->lParam,
                     info->lpszTitle ? info->lpszTitle : "", 0, {}};
    m_Seen.push_back(seen);
    if (m_Folders.empty()) {
        m_nUnexpected++;
        return 0;
    }
    std::pair<std::string, bool> answer = m_Folders.front();
    m_Folders.pop_front();
    if (!answer.second || answer.first.size() >= MAX_PATH) return 0;
    strcpy(path, answer.first.c_str());
    return 1;
}
