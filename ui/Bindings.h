// The bindings a dialog declares its controls with: each is its control m_Ctrl followed by
// its descriptor m_Desc (control id, bound variable, limits). A dialog keeps one cVec per
// binding type, fills the descriptors in its constructor and attaches them on
// WM_INITDIALOG (cDlg::AddCtrls); values then move through DataToCtrls and CtrlsToData.
#pragma once
#include <initializer_list>

#include "base/Vec.h"
#include "ui/CtrlButton.h"
#include "ui/CtrlCheck.h"
#include "ui/CtrlCombo.h"
#include "ui/CtrlEditStr.h"
#include "ui/CtrlEditVal.h"
#include "ui/CtrlLabel.h"
#include "ui/CtrlPicture.h"  // cgPicture
#include "ui/CtrlScroll.h"   // cgScroll
#include "ui/CtrlSlider.h"

struct cgLabel {
    cCtrlLabel m_Ctrl;
    cDescId m_Desc;
};

struct cgButton {
    cCtrlButton m_Ctrl;
    cDescId m_Desc;
};

template <class T>  // short, int, double, char, unsigned char
struct cgEditVal {
    cCtrlEditVal<T> m_Ctrl;
    cDescEditVal<T> m_Desc;
};

struct cgEditStr {
    cCtrlEditStr m_Ctrl;
    cDescEditStr m_Desc;
};

template <class T>  // char, unsigned char, short, int
struct cgCombo {
    cCtrlCombo<T> m_Ctrl;
    cDescCombo<T> m_Desc;
};

template <class T>  // int, char, unsigned char
struct cgCheck {
    cCtrlCheck<T> m_Ctrl;
    cDescCheck<T> m_Desc;
};

struct cgSlider {
    cCtrlSlider m_Ctrl;
    cDescSlider m_Desc;
};

// Sizes a binding vector to a table of descriptors, one binding per row, in the dialog's
// constructor: before any window exists, so no binding is copied with a live one.
template <class B, eFailForm F>
void SetBindings(cVec<B, F>& bindings, std::initializer_list<decltype(B::m_Desc)> descs)
{
    bindings.Reset((int)descs.size());
    size_t i = 0;
    for (const auto& desc : descs) bindings[i++].m_Desc = desc;
}

// Descriptor rows for SetBindings tables.
template <class T>
cDescEditVal<T> EditValDesc(int id, T* value, T min, T max, int spinId, T step)
{
    cDescEditVal<T> desc;
    desc.Set(id, value, min, max, spinId, step);
    return desc;
}

inline cDescEditStr EditStrDesc(int id, cStr* str, int maxLength, int mbcs)
{
    cDescEditStr desc;
    desc.Set(id, str, maxLength, mbcs);
    return desc;
}

inline cDescEditStr EditLinesDesc(int id, cStr* str, int mbcs, int lineLength, int lines)
{
    cDescEditStr desc;
    desc.SetLines(id, str, mbcs, lineLength, lines);
    return desc;
}

template <class T>
cDescCombo<T> ComboTableDesc(int id, T* value, const cStr* table, int first)
{
    cDescCombo<T> desc;
    desc.SetTable(id, value, table, first);
    return desc;
}

template <class T>
cDescCombo<T> ComboListDesc(int id, T* value, cVec<cStr>* list, int first)
{
    cDescCombo<T> desc;
    desc.SetList(id, value, list, first);
    return desc;
}

template <class T>
cDescCheck<T> CheckDesc(int id, T* value)
{
    cDescCheck<T> desc;
    desc.Set(id, value);
    return desc;
}

inline cDescId IdDesc(int id)
{
    cDescId desc;
    desc.Set(id);
    return desc;
}

inline cDescSlider SliderDesc(int id, int* value, int min, int max, int page, int line,
                              int editId)
{
    cDescSlider desc;
    desc.Set(id, value, min, max, page, line, editId);
    return desc;
}
