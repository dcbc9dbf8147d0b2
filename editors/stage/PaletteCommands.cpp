// The palette window's commands: the shortcuts it passes to the stage editor, the tool and
// right-click-mode buttons, the count change and data move of its menu, and the entry
// commands of its popup menu with the palette clipboard. Palette edits take no undo step.
#include <windows.h>

#include <algorithm>
#include <new>
#include <type_traits>

#include "base/MessageBoxes.h"
#include "data/CommonPalette.h"
#include "data/Inherit.h"
#include "editors/stage/PaletteKinds.h"
#include "editors/stage/StageToolTable.h"
#include "editors/stage/WndPalette.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/PaletteIds.h"
#include "resources/StageEditIds.h"
#include "ui/InputDlg.h"
#include "ui/WndRegistry.h"

// The clipboard holders: one entry of each kind, made anew at each copy. Without the memory
// for the copy (the entry's own lists, or the holder's count) the holder keeps nothing.
template <class T, class Holder>
static int HoldCopy(Holder& holder, const T& entry)
{
    try {
        T* copy = new (std::nothrow) T(entry);
        if (copy) {
            holder.reset(copy);
            return 1;
        }
    } catch (const std::bad_alloc&) {
    }
    holder.reset();
    return 0;
}

int HoldCopiedBlock(const cEdBlock& entry)
{
    return HoldCopy(StageEditState.m_spCopyBlock, entry);
}

int HoldCopiedChara(const cEdChara& entry)
{
    return HoldCopy(StageEditState.m_spCopyChara, entry);
}

int HoldCopiedItem(const cEdItem& entry)
{
    return HoldCopy(StageEditState.m_spCopyItem, entry);
}

// Without a held entry (the clipboard flag promises one) out becomes a default entry.
void GetCopiedBlock(cEdBlock& out)
{
    out = StageEditState.m_spCopyBlock ? *StageEditState.m_spCopyBlock : cEdBlock();
}

void GetCopiedChara(cEdChara& out)
{
    out = StageEditState.m_spCopyChara ? *StageEditState.m_spCopyChara : cEdChara();
}

void GetCopiedItem(cEdItem& out)
{
    out = StageEditState.m_spCopyItem ? *StageEditState.m_spCopyItem : cEdItem();
}

namespace {
// The commands of accelerator table 105 that the stage editor acts on.
const int kPassedOn[] = {IDM_ACC_NEW_STAGE, IDM_ACC_OPEN_STAGE, IDM_ACC_SAVE, IDM_ACC_TESTPLAY,
                         IDM_ACC_REDO, IDM_ACC_UNDO, IDM_ACC_TESTPLAY_GAME};

// A new stage palette entry takes, by default, from the common entry of its own index.
template <class T>
void SetNewStageSource(T& entry, int index)
{
    SetInheritSource(&entry, cPaletteKind<T>::kType, cPaletteKind<T>::NewSource(), (int16_t)index,
                     cPaletteKind<T>::NewFlags());
}
}  // namespace

void cWndPalette::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    cStageEditState& s = StageEditState;
    for (int passed : kPassedOn)
        if (id == passed) {
            if (m_lpStageWnd && m_lpStageWnd->m_hWnd) SendMessageA(m_lpStageWnd->m_hWnd, WM_COMMAND, id, 0);
            return;
        }
    const int tool = StageToolOfCommand(id);
    if (tool >= 0) {
        s.SetTool(tool);
        SyncToolButtons(tool);
        return;
    }
    switch (id) {
    case IDM_RCLICK_EDIT:
    case IDM_RCLICK_MENU: {
        const int mode = id == IDM_RCLICK_MENU;
        s.SetRightClickMode(mode);
        SyncRightClickButtons(mode);
        break;
    }
    case IDM_PLT_COUNT:
        ChangeCount();
        break;
    case IDM_PLT_DATA_MOVE:
        RunDataMove();
        break;
    case IDM_PLT_EDIT:
        OpenDataWindow(s.m_nSelIndex);
        Stage.RefreshPalette(1);
        CommonPalette.Refresh(1);
        s.ClearCopiedData();
        if (m_lpStageWnd) m_lpStageWnd->OnDraw();
        break;
    case IDM_PLT_CUT:
    case IDM_PLT_COPY:
        if (s.m_nSelIndex < 1 || s.m_nSelIndex >= GetDataCount()) break;
        if (!CopyEntry(s.m_nSelIndex)) {
            s.ClearCopiedData();
            OutOfMemory();
            break;
        }
        s.m_bCopied = 1;
        s.m_nCopyIndex = s.m_nSelIndex;
        s.m_nCopySide = s.m_nSelSide;
        s.m_bCutPending = id == IDM_PLT_CUT;
        break;
    case IDM_PLT_PASTE:
        if (!s.m_bCopied || s.m_bCutPending || s.m_nSelIndex < 1) break;
        PasteEntry(s.m_nSelIndex);
        Refresh(1);
        break;
    case IDM_PLT_INSERT_COPIED:
        if (!s.m_bCopied || s.m_nSelIndex < 1) break;
        if (InsertCopied(s.m_nSelIndex)) Refresh(1);
        break;
    case IDM_PLT_APPEND_COPIED:
        if (!s.m_bCopied) break;
        if (InsertCopied(GetDataCount())) Refresh(0);
        break;
    case IDM_PLT_INSERT_NEW:
        if (s.m_nSelIndex < 1) break;
        if (InsertNewEntry(s.m_nSelIndex)) Refresh(1);
        break;
    case IDM_PLT_APPEND_NEW:
        if (InsertNewEntry(GetDataCount())) Refresh(0);
        break;
    case IDM_PLT_DELETE:
        if (s.m_nSelIndex < 1) break;
        DeleteEntry(s.m_nSelIndex);
        Refresh(1);
        break;
    }
}

// Entry 0 offers only the appends; the paste waits for the insert that completes a cut.
void cWndPalette::EnablePopup(HMENU menu, int cell) const
{
    const cStageEditState& s = StageEditState;
    auto enable = [&](int id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    const bool copied = s.m_bCopied == 1;
    const bool entry = cell != 0;
    enable(IDM_PLT_EDIT, entry);
    enable(IDM_PLT_CUT, entry);
    enable(IDM_PLT_COPY, entry);
    enable(IDM_PLT_PASTE, entry && copied && !s.m_bCutPending);
    enable(IDM_PLT_INSERT_COPIED, entry && copied);
    enable(IDM_PLT_INSERT_NEW, entry);
    enable(IDM_PLT_DELETE, entry);
    enable(IDM_PLT_APPEND_COPIED, copied);
    enable(IDM_PLT_APPEND_NEW, true);
}

void cWndPalette::Refresh(int pick)
{
    ForKind([&](auto& list) {
        typedef typename std::decay_t<decltype(list)>::value_type T;
        cPaletteKind<T>::InheritAll();
    });
    Stage.RefreshPalette(1);
    CommonPalette.Refresh(1);
    Resize();
    if (m_lpStageWnd) m_lpStageWnd->OnDraw();
    if (pick) PickSelection();
    OnDraw();
}

void cWndPalette::OpenDataWindow(int index)
{
    if (index < 0 || index >= GetDataCount()) return;
    OpenPaletteEntryWindow(m_nKind, m_bStage, index, this, m_DataSlots);
}

int cWndPalette::CopyEntry(int index)
{
    int held = 1;
    ForKind([&](auto& list) {
        typedef typename std::decay_t<decltype(list)>::value_type T;
        if (index >= 0 && index < list.Size()) held = cPaletteKind<T>::Hold(list[(size_t)index]);
    });
    return held;
}

// A pasted entry loses a source in its own kind of palette: a common entry takes from no
// palette, a stage entry keeps a source in the common palette only.
void cWndPalette::PasteEntry(int index)
{
    ForKind([&](auto& list) {
        typedef typename std::decay_t<decltype(list)>::value_type T;
        if (list.empty()) return;
        if ((unsigned)index >= (unsigned)list.Size()) index = list.Size() - 1;
        T& entry = list[(size_t)index];
        cPaletteKind<T>::Get(entry);
        if (!m_bStage || entry.m_cInheritKind == kPaletteStage) entry.m_cInheritKind = kPaletteNone;
        MarkListChanged();
    });
}

// The palette of this window's side asks to be saved.
void cWndPalette::MarkListChanged()
{
    (m_bStage ? StageEditState.m_bStageModified : StageEditState.m_bCommonModified) = 1;
}

int cWndPalette::InsertCopied(int index)
{
    cStageEditState& s = StageEditState;
    if (!InsertNewEntry(index)) return 0;
    const int at = std::min(index, GetDataCount() - 1);
    PasteEntry(at);
    if (s.m_bCutPending) {
        cWndPalette* source = s.m_nCopySide == m_bStage ? this : Twin();
        if (source) {
            source->DeleteEntry(s.m_nCopyIndex);
            if (source != this) source->Refresh(0);
        }
        s.m_bCutPending = 0;
        s.m_bCopied = 0;
    }
    return 1;
}

// The list holds at most the palette maximum besides entry 0, as the count dialog allows.
int cWndPalette::InsertNewEntry(int index)
{
    cStageEditState& s = StageEditState;
    int inserted = 0;
    ForKind([&](auto& list) {
        typedef typename std::decay_t<decltype(list)>::value_type T;
        if (list.Size() > kMaxEntries) return;
        if (index < 0) index = 0;
        list.Insert(index, cPaletteKind<T>::Default());
        if ((unsigned)index >= (unsigned)list.Size()) index = list.Size() - 1;
        if (m_bStage) SetNewStageSource(list[(size_t)index], index);
        inserted = 1;
    });
    if (!inserted) {
        MessageBeep(0);
        return 0;
    }
    MarkListChanged();
    if (s.m_bCopied && s.m_nCopySide == m_bStage && s.m_nCopyIndex >= index) s.m_nCopyIndex++;
    return 1;
}

void cWndPalette::DeleteEntry(int index)
{
    cStageEditState& s = StageEditState;
    if (index < 0 || index >= GetDataCount()) return;
    ForKind([&](auto& list) { list.Erase(index); });
    MarkListChanged();
    if (s.m_bCopied && s.m_nCopySide == m_bStage) {
        if (s.m_nCopyIndex == index) {
            s.m_bCopied = 0;
            s.m_bCutPending = 0;
        } else if (s.m_nCopyIndex > index) {
            s.m_nCopyIndex--;
        }
    }
    if (s.m_nSelIndex >= 1 && s.m_nSelSide == m_bStage) {
        if (s.m_nSelIndex == index) {
            s.m_nSelIndex = 0;
            PickSelection();
        } else if (s.m_nSelIndex > index) {
            s.m_nSelIndex--;
            PickSelection();
        }
    }
}

int cWndPalette::ChangeCount()
{
    int n = GetDataCount() - 1;
    if (m_lpRegistry) m_lpRegistry->EnableAll(0);
    const int ok = RunValueInputDlgAt(this, m_lpRegistry, &n, 1, kMaxEntries, "データ数", m_nPosX, m_nPosY);
    if (m_lpRegistry) m_lpRegistry->EnableAll(1);
    if (!ok) return 0;
    SetEntryCount(n);
    return 1;
}

void cWndPalette::SetEntryCount(int n)
{
    cStageEditState& s = StageEditState;
    n = std::max(1, std::min(n, (int)kMaxEntries));
    ForKind([&](auto& list) {
        typedef typename std::decay_t<decltype(list)>::value_type T;
        const int old = list.Size();
        while (list.Size() > n + 1) list.pop_back();
        while (list.Size() < n + 1) list.push_back(cPaletteKind<T>::Default());
        if (!m_bStage) {
            cPaletteKind<T>::InheritAll();
        } else {
            for (int i = old; i < list.Size(); i++) SetNewStageSource(list[(size_t)i], i);
            cPaletteKind<T>::InheritStage();
        }
        if (list.Size() != old) MarkListChanged();
    });
    s.ClearCopiedData();
    Stage.RefreshPalette(1);
    CommonPalette.Refresh(1);
    Resize();
    if (m_lpStageWnd) m_lpStageWnd->OnDraw();
    if (s.m_nSelSide == m_bStage) PickSelection();
    OnDraw();
}
