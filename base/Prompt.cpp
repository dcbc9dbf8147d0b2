// The real prompts: MessageBox, the common file dialogs and the folder browser.
#include "base/Prompt.h"

#include "base/MessageWrap.h"

namespace {
cPromptHandler RealPrompts;
cPromptHandler* CurrentPrompts = &RealPrompts;
}  // namespace

// The box breaks long lines wherever its width runs out: they come broken where a reader
// would break them.
int cPromptHandler::AskMessage(HWND owner, const char* text, const char* caption, UINT type)
{
    return MessageBoxA(owner, text ? WrapForMessageBox(text).GetStr() : text, caption, type);
}

BOOL cPromptHandler::AskOpenFile(OPENFILENAMEA* ofn)
{
    return GetOpenFileNameA(ofn);
}

BOOL cPromptHandler::AskSaveFile(OPENFILENAMEA* ofn)
{
    return GetSaveFileNameA(ofn);
}

int cPromptHandler::AskFolder(BROWSEINFOA* info, char* path)
{
    LPITEMIDLIST list = SHBrowseForFolderA(info);
    if (!list) return 0;
    BOOL ok = SHGetPathFromIDListA(list, path);
    CoTaskMemFree(list);
    return ok ? 1 : 0;
}

cPromptHandler& Prompts()
{
    return *CurrentPrompts;
}

cPromptHandler* SetPromptHandler(cPromptHandler* handler)
{
    cPromptHandler* previous = CurrentPrompts == &RealPrompts ? nullptr : CurrentPrompts;
    CurrentPrompts = handler ? handler : &RealPrompts;
    return previous;
}
