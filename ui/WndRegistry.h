// cWndRegistry: the open modeless dialogs and property sheets, which the main loop asks to
// pre-translate every message (accelerators, closed sheets, dialog navigation).
#pragma once
#include <windows.h>

#include <vector>

#include "base/List.h"

class cWnd;
class cSheet;

struct cSheetEntry {
    cSheet* m_lpSheet;
    void* m_lpOwnerPtr;                // the owner's variable that holds the sheet
    void (*m_lpfnClearOwner)(void*);  // sets that variable to null
};

class cWndRegistry {
public:
    // A window is listed once however often it registers.
    void AddWnd(cWnd* wnd);
    // 1 when an entry was removed, 0 when key was not listed.
    int RemoveWnd(cWnd* key);
    int HasWnd(const cWnd* key) const;

    // ownerPtr: the variable through which the sheet's owner holds it; the registry deletes
    // a closed sheet and clears that variable.
    template <class T>
    void AddSheet(cSheet* sheet, T** ownerPtr)
    {
        AddSheetEntry(sheet, ownerPtr, [](void* p) { *static_cast<T**>(p) = nullptr; });
    }
    void AddSheetEntry(cSheet* sheet, void* ownerPtr, void (*clearOwner)(void*));
    int RemoveSheet(cSheet* key);

    // 1 when the message was consumed and must not be translated or dispatched.
    int PreTranslate(MSG* msg);
    void ShowAll(int flag);
    // Moves every sheet that stands partly off the work area of its monitor onto it.
    void KeepSheetsOnWorkArea();
    // Disables (0) and enables (1) nest: an enable gives back only the windows that the latest
    // disable still open disabled, so a window disabled by an outer one stays so. An enable
    // with none open enables every window.
    void EnableAll(int flag);
    // A window made while a disable that took like stands goes with the others: disabled
    // now, enabled by that disable's enable. Nothing when no disable took like.
    void DisableAlong(HWND window, HWND like);

    cList<cWnd*> m_lWnd;
    cList<cSheetEntry> m_lSheet;

private:
    int TranslateAccelerators(MSG* msg);
    void DeleteClosedSheets();
    int IsSheetWindow(HWND hwnd) const;
    int PressFocusedSheetButton(const MSG* msg) const;
    void SetEnabled(HWND hwnd, int flag);

    // For each disable still open, the windows it disabled.
    std::vector<std::vector<HWND>> m_vDisabled;
};

extern cWndRegistry WndRegistry;
