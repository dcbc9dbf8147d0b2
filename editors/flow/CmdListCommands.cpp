// The editing commands of the command lists.
#include "editors/flow/CmdListCommands.h"

#include "data/EntryRefs.h"

// Passes a command to the list's accelerator and menu handlers, then checks the entries a paste
// put in. The insert position and clipboard size are read before the handlers run, as they mark
// the range to check.
int RunCmdListCommand(cCtrlList<cEdCommand>& list, WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int paste = id && (id == list.m_AccelId[ListPaste] || id == list.m_MenuId[ListPaste]);
    // The paste inserts the clipboard before the current line.
    const int at = list.m_nOffset + list.GetCurSel();
    const int count = list.m_vClip.Size();
    if (!list.OnAccelCommand(wParam) && !list.OnMenuCommand(wParam)) return 0;
    cVec<cEdCommand>* commands = list.m_lpWorkVec;
    if (paste && commands && list.GetCurSel() >= 0) {
        const cPaletteSizes sizes = CurrentPaletteSizes();
        // The second bound keeps the loop inside the list if fewer entries went in.
        for (int i = at; i < at + count && i < commands->Size(); i++) {
            (*commands)[(size_t)i].Validate();
            (*commands)[(size_t)i].ValidatePaletteRefs(sizes);
        }
        list.Refresh();
    }
    return 1;
}
