// cCtrlEditVal<T>: an EDIT item bound to a number, optionally with an up-down control. Only
// a number can be typed; a number above the maximum is lowered to it as it is typed, one the
// user types below the minimum is raised to it when the field is left, real numbers show a
// fixed number of decimals, and the up-down control steps the value.
#pragma once
#include <cstdint>

#include "base/Str.h"
#include "ui/CtrlEdit.h"
#include "ui/CtrlSpin.h"

template <class T>
struct cDescEditVal {
    uint16_t m_nId;
    T* m_lpValue;
    T m_Min;
    T m_Max;
    uint16_t m_nSpinId;  // 0: no up-down control
    T m_Step;

    void Set(int id, T* value, T min, T max, int spinId, T step)
    {
        m_nId = (uint16_t)id;
        m_lpValue = value;
        m_Min = min;
        m_Max = max;
        m_nSpinId = (uint16_t)spinId;
        m_Step = step;
    }
};

template <class T>
class cCtrlEditVal : public cCtrlEdit {
public:
    cCtrlEditVal();
    cCtrlEditVal(const cCtrlEditVal&) = default;
    cCtrlEditVal& operator=(const cCtrlEditVal&) = default;
    ~cCtrlEditVal() override;

    void Enable(int flag) override;
    void DataToCtrl() override;
    void CtrlToData() override;
    void OnChange() override;  // EN_UPDATE
    int OnNotify(WPARAM wParam, LPARAM lParam) override;
    void OnKillFocus() override;

    void Attach(cDlg* dialog, const cDescEditVal<T>* desc);
    void SetValue(T value);
    void ShowValue(T value, int force);
    // The number the field stands for: the typed number within the limits. A number below the
    // minimum reads as the minimum while its text is still being typed.
    T GetValue();
    void SetRange(T min, T max);

    T* m_lpValue;
    cCtrlSpin<T> m_Spin;
    T m_Min;
    T m_Max;
    T m_Step;
    int m_nType;
    int m_bReal;
    int m_nDecimals;
    int m_bEmpty;      // the user cleared the field; nothing is rewritten until focus leaves
    cStr m_strShow;    // shown instead of the value: typed real text, or '-' / '-0' begun

private:
    // The typed number, limited to the type only; refreshes m_strShow and m_bEmpty.
    T ReadTyped();
    // A typed number kept as it is until focus leaves: a begun '-', or while the user is in
    // the field a number below the minimum (more digits may bring it up, or it is a negative
    // number being typed).
    int HoldsTyped(T typed) const;
    void WriteText(T value, int format);
    T Limit(T value) const;
    T EmptyValue() const { return m_Min > 0 ? m_Min : 0; }
};

extern const char* const kEditValProp;  // "CTRL_EDITVAL_CLASS"
LRESULT CALLBACK EditValSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Reads the result string of the input method's composition into buffer (at most size
// bytes, no terminator written) and returns its length. Tests put a scripted source here.
typedef int (*ImeResultReader)(HWND hwnd, char* buffer, int size);
extern ImeResultReader ReadImeResult;
int ReadImeResultFromContext(HWND hwnd, char* buffer, int size);

// The ASCII character a full-width digit, minus sign or point stands for; 0 for others.
char FullWidthToAscii(const char* p);
// Keeps what may belong to a number: digits, '.', and '-' in the first place; double-byte
// characters go whole.
cStr FilterNumberText(const char* text);
