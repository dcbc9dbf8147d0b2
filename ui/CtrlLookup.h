// Finding, enabling and showing the control of a binding vector by its id, and replacing
// owned window objects.
#pragma once
#include <windows.h>

#include <cstdint>

#include "base/CheckedAccess.h"
#include "base/MessageBoxes.h"
#include "base/Vec.h"

// A missing id is a defect of the dialog, not of the user's data: it is reported and the
// program ends through its main window; callers that go on receive null.
void ReportMissingCtrl(unsigned id);

template <class T, eFailForm F>
T* FindCtrl(cVec<T, F>& bindings, int id)
{
    for (T& binding : bindings)
        if (binding.m_Ctrl.m_nId == (uint16_t)id) return &binding;
    ReportMissingCtrl((uint16_t)id);
    return nullptr;
}

template <class T, eFailForm F>
void EnableCtrl(cVec<T, F>& bindings, int id, int flag)
{
    if (T* binding = FindCtrl(bindings, id)) binding->m_Ctrl.Enable(flag);
}

template <class T, eFailForm F>
void ShowCtrl(cVec<T, F>& bindings, int id, int flag)
{
    if (T* binding = FindCtrl(bindings, id)) binding->m_Ctrl.Show(flag);
}

// Deletes the object an owner holds and leaves the owner's pointer null; the pointer is
// cleared first so that nothing reached during the deletion sees a dying object.
template <class T>
void SafeDelete(T*& pointer)
{
    T* object = pointer;
    pointer = nullptr;
    delete object;
}
