// The hooks through which the stage editor reaches the data editors' windows.
#include "editors/data/DataEditorHooks.h"

#include <new>

#include "app/CharaGroupHooks.h"
#include "editors/data/DlgCharaGroup.h"
#include "resources/DataEditIds.h"
#include "ui/MessageBoxes.h"
#include "ui/WndRegistry.h"

namespace {
cDlgCharaGroup* OpenGroupWindow(cWnd* stageWindow, int show)
{
    cDlgCharaGroup* window =
        new (std::nothrow) cDlgCharaGroup(IDD_CHARA_GROUP, stageWindow, WndDialog, &WndRegistry);
    if (!window) {
        OutOfMemory();
        return nullptr;
    }
    window->Create(0, show);  // a window that cannot be made has been reported
    if (!window->m_hWnd) {
        delete window;
        return nullptr;
    }
    window->OnDraw();
    return window;
}

void RefreshGroupWindow(cDlgCharaGroup* window)
{
    window->OnDraw();
}

HWND GroupWindowHandle(const cDlgCharaGroup* window)
{
    return window->m_hWnd;
}

void CloseGroupWindow(cDlgCharaGroup* window)
{
    delete window;
}

const cCharaGroupHooks GroupHooks = {OpenGroupWindow, RefreshGroupWindow, GroupWindowHandle,
                                     CloseGroupWindow};
}  // namespace

void InstallDataEditorHooks()
{
    SetCharaGroupHooks(&GroupHooks);
}
