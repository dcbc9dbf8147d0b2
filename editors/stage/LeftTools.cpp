// The hidden tool windows a gone stage editor window left.
#include "editors/stage/LeftTools.h"

#include "ui/CtrlLookup.h"
#include "editors/stage/CharaGroupHooks.h"
#include "editors/stage/WndPalette.h"

int cLeftTools::KeepPalette(int tool, cWndPalette*& slot, HWND owner)
{
    if (tool < 0 || tool >= ToolWndCount || tool == ToolCharaGroup || !slot) return 0;
    if (!slot->LeaveStageWindow(owner)) return 0;
    Drop(tool);
    m_lpPalette[tool] = slot;
    slot = nullptr;
    return 1;
}

int cLeftTools::KeepCharaGroup(cDlgCharaGroup*& slot, HWND owner)
{
    if (!slot || !LeaveCharaGroup(slot, owner)) return 0;
    Drop(ToolCharaGroup);
    m_lpGroup = slot;
    slot = nullptr;
    return 1;
}

void cLeftTools::TakeFrom(cLeftTools& other)
{
    for (int tool = 0; tool < ToolWndCount; tool++) {
        if (!other.Window(tool)) continue;
        Drop(tool);
        if (tool == ToolCharaGroup) {
            m_lpGroup = other.m_lpGroup;
            other.m_lpGroup = nullptr;
        } else {
            m_lpPalette[tool] = other.m_lpPalette[tool];
            other.m_lpPalette[tool] = nullptr;
        }
    }
}

void cLeftTools::Drop(int tool)
{
    if (tool == ToolCharaGroup)
        CloseCharaGroup(m_lpGroup);
    else if (tool >= 0 && tool < ToolWndCount)
        SafeDelete(m_lpPalette[tool]);
}

void cLeftTools::DropAll()
{
    for (int tool = 0; tool < ToolWndCount; tool++) Drop(tool);
}

HWND cLeftTools::Window(int tool) const
{
    if (tool == ToolCharaGroup) return CharaGroupWindow(m_lpGroup);
    if (tool < 0 || tool >= ToolWndCount || !m_lpPalette[tool]) return nullptr;
    return m_lpPalette[tool]->m_hWnd;
}
