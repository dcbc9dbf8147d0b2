// The tool windows a gone stage editor window left.
#include "editors/stage/LeftTools.h"

#include <new>

#include "ui/CtrlLookup.h"
#include "editors/stage/CharaGroupHooks.h"
#include "editors/stage/WndPalette.h"

namespace {
// A kept record fills only one of the two pointers, so this one call serves both sorts of window.
void Destroy(cWndPalette*& palette, cDlgCharaGroup*& group)
{
    if (group) CloseCharaGroup(group);
    SafeDelete(palette);
}
}  // namespace

// The room is made first: a window that could not be listed stays in its slot, to go with the
// stage editor window.
int cLeftTools::MakeRoom()
{
    try {
        // With the capacity reserved here, the push_back that follows in the keep methods cannot
        // throw once the window has left its stage window.
        m_vKept.reserve(m_vKept.size() + 1);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

int cLeftTools::KeepPalette(int tool, cWndPalette*& slot, HWND owner)
{
    if (tool < 0 || tool >= ToolWndCount || tool == ToolCharaGroup || !slot || !MakeRoom()) return 0;
    if (!slot->LeaveStageWindow(owner)) return 0;
    m_vKept.push_back({tool, slot, nullptr});
    slot = nullptr;
    return 1;
}

int cLeftTools::KeepCharaGroup(cDlgCharaGroup*& slot, HWND owner)
{
    if (!slot || !MakeRoom() || !LeaveCharaGroup(slot, owner)) return 0;
    m_vKept.push_back({ToolCharaGroup, nullptr, slot});
    slot = nullptr;
    return 1;
}

// Windows that cannot be listed here (no memory) go now.
void cLeftTools::TakeFrom(cLeftTools& other)
{
    // The swap allocates nothing, so an empty list takes over every window even when memory is
    // short.
    if (m_vKept.empty()) {
        m_vKept.swap(other.m_vKept);
        return;
    }
    for (cKept& kept : other.m_vKept) {
        try {
            m_vKept.push_back(kept);
        } catch (const std::bad_alloc&) {
            Destroy(kept.palette, kept.group);
        }
    }
    // Drops only the records: their windows now belong to this list or are gone, and other's
    // destructor would otherwise destroy them a second time.
    other.m_vKept.clear();
}

int cLeftTools::DropOne()
{
    if (m_vKept.empty()) return 0;
    // The record leaves the list before its window is destroyed, so the list never names a window
    // that is half gone.
    cKept kept = m_vKept.front();
    m_vKept.erase(m_vKept.begin());
    Destroy(kept.palette, kept.group);
    return 1;
}

void cLeftTools::DropAll()
{
    while (DropOne()) {
    }
}

HWND cLeftTools::WindowOf(const cKept& kept)
{
    return kept.group ? CharaGroupWindow(kept.group) : kept.palette->m_hWnd;
}

void cLeftTools::HideShown()
{
    for (const cKept& kept : m_vKept) {
        HWND window = WindowOf(kept);
        if (window && IsWindowVisible(window))
            SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HWND cLeftTools::Window(int tool) const
{
    // Runs from the back, so the newest match wins: with two records i is 1, then 0, and an empty
    // list ends at once without wrapping the unsigned index.
    for (size_t i = m_vKept.size(); i-- > 0;) {
        if (m_vKept[i].tool == tool) return WindowOf(m_vKept[i]);
    }
    return nullptr;
}
