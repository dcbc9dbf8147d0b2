// The value edit: filtering and parsing of the typed text, clamping while typing, stepping by
// the up-down control, and the subclassing that drops other characters as they are typed.
#include "ui/CtrlEditVal.h"

#include <imm.h>

#include <climits>
#include <cstdlib>

#include "ui/Digits.h"
#include "ui/Dlg.h"
#include "ui/ValueType.h"
#include "ui/WndHelpers.h"

const char* const kEditValProp = "CTRL_EDITVAL_CLASS";

// Text of one window read as a number: the longest text the edit keeps.
static const int kValueTextSize = 1024;

cStr FilterNumberText(const char* text)
{
    cStr out;
    for (const char* p = text; *p;) {
        if (IsMbcsChar(p)) {
            p += 2;
            continue;
        }
        char c = *p++;
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && out.empty())) out += c;
    }
    return out;
}

// A leading '-' and the digits after it; stops at the first other character and saturates
// far beyond every type's range.
static long long ParseInteger(const char* text)
{
    int negative = (*text == '-');
    if (negative) text++;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; text++) {
        if (value < LLONG_MAX / 10) value = value * 10 + (*text - '0');
    }
    return negative ? -value : value;
}

static cStr FormatReal(double value, int decimals)
{
    cStr text;
    text.Format("%.*lf", decimals, value);
    return text;
}

template <class T>
cCtrlEditVal<T>::cCtrlEditVal()
    : m_lpValue(nullptr), m_Min(0), m_Max(0), m_Step(0), m_nType(0), m_bReal(0),
      m_nDecimals(0), m_bEmpty(0)
{
    m_nKind = CtrlEditVal;
}

template <class T>
cCtrlEditVal<T>::~cCtrlEditVal()
{
    // An item that outlives its control object must not call into it any more.
    if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kEditValProp) == (cCtrl*)this) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_lpfnOrgProc);
        RemovePropA(m_hWnd, kEditValProp);
    }
}

template <class T>
void cCtrlEditVal<T>::Attach(cDlg* dialog, const cDescEditVal<T>* desc)
{
    m_nEditKind = EditKindValue;
    cCtrl::Attach(dialog, desc->m_nId);
    RemoveStyle(ES_NUMBER);  // '-' and '.' must get through
    m_lpValue = desc->m_lpValue;
    m_Min = desc->m_Min;
    m_Max = desc->m_Max;
    m_Step = desc->m_Step;
    m_nDecimals = GetDecimals<T>(m_Step);
    m_Spin.m_hWnd = nullptr;
    if (desc->m_nSpinId) {
        cDescSpin<T> spin;
        spin.Set(desc->m_nSpinId, m_hWnd, m_lpValue, m_Step, m_Min, m_Max, (double)m_Min < 0);
        m_Spin.Attach(dialog, &spin);
        // The up-down control must never write its own position into the edit.
        m_Spin.RemoveStyle(UDS_SETBUDDYINT);
    }
    m_nType = GetTypeCode<T>();
    m_bReal = IsRealType(m_nType);
    m_bEmpty = 0;
    m_strShow.clear();
    // Every run of a dialog makes new items, so each new window is subclassed, not only the
    // first one this object meets.
    if (m_hWnd && !GetPropA(m_hWnd, kEditValProp)) {
        SetPropA(m_hWnd, kEditValProp, (cCtrl*)this);
        m_lpfnOrgProc = (WNDPROC)GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)EditValSubclassProc);
    }
    SetValue(*m_lpValue);
}

template <class T>
void cCtrlEditVal<T>::Enable(int flag)
{
    EnableWindow(m_hWnd, flag);
    if (m_Spin.m_hWnd) EnableWindow(m_Spin.m_hWnd, flag);
}

template <class T>
void cCtrlEditVal<T>::DataToCtrl()
{
    // The variable is shown as it is, not a '-' the user had begun to type.
    m_strShow.clear();
    SetValue(*m_lpValue);
}

template <class T>
void cCtrlEditVal<T>::CtrlToData()
{
    // An empty field, a lone '-', a number held below the minimum or a real text that was
    // never reformatted: the variable only ever receives a value within the limits.
    *m_lpValue = GetValue();
}

template <class T>
T cCtrlEditVal<T>::Limit(T value) const
{
    if (value < m_Min) return m_Min;
    if (value > m_Max) return m_Max;
    return value;
}

template <class T>
void cCtrlEditVal<T>::SetValue(T value)
{
    m_bEmpty = 0;
    ShowValue(value, 1);
}

template <class T>
void cCtrlEditVal<T>::ShowValue(T value, int force)
{
    T limited = Limit(value);
    int clamped = !(limited == value);
    if (m_bEmpty) return;
    // A limit shown replaces whatever was begun: the field shows what it stands for.
    if (clamped) m_strShow.clear();
    WriteText(limited, force || clamped);
}

// format: a real number is written with its fixed decimals, else as it was typed.
template <class T>
void cCtrlEditVal<T>::WriteText(T value, int format)
{
    cStr text;
    if (m_bReal) {
        if (format)
            text = FormatReal((double)value, m_nDecimals);
        else if (!m_strShow.empty())
            text = m_strShow;
        else
            return;
    } else if (!m_strShow.empty()) {
        text = m_strShow;
    } else {
        text.Format("%lld", (long long)value);
    }
    SetWindowTextA(m_hWnd, text.GetStr());
}

template <class T>
int cCtrlEditVal<T>::HoldsTyped(T typed) const
{
    if (!m_bReal && !m_strShow.empty()) return 1;
    // Only the user in the field types a number digit by digit; a text put in from elsewhere
    // is limited at once.
    if (!m_hWnd || GetFocus() != m_hWnd) return 0;
    return typed < m_Min || (typed > m_Max && (double)typed < 0);
}

template <class T>
T cCtrlEditVal<T>::GetValue()
{
    return Limit(ReadTyped());
}

template <class T>
T cCtrlEditVal<T>::ReadTyped()
{
    char buffer[kValueTextSize];
    buffer[0] = 0;
    GetWindowTextA(m_hWnd, buffer, kValueTextSize);
    cStr text = FilterNumberText(buffer);
    if (text.empty()) {
        m_strShow.clear();
        m_bEmpty = 1;
        return EmptyValue();
    }
    T value;
    if (m_bReal) {
        // Rounded as the field shows it, so that what is stored is what is seen.
        double real = atof(text.GetStr());
        value = (T)atof(FormatReal(real, m_nDecimals).GetStr());
        m_strShow = text;
    } else {
        long long number = ParseInteger(text.GetStr());
        m_strShow.clear();
        if (text == "-")
            m_strShow = "-";
        else if (text[0] == '-' && number == 0)
            m_strShow = "-0";  // '-0', '-00': a negative number being begun
        long long typeMax = TypeMaxOf(m_nType), typeMin = TypeMinOf(m_nType);
        if (number > typeMax) {
            number = typeMax;
            m_strShow.clear();
        } else if (number < typeMin) {
            number = typeMin;
            m_strShow.clear();
        }
        value = (T)number;
    }
    m_bEmpty = 0;
    return value;
}

template <class T>
void cCtrlEditVal<T>::SetRange(T min, T max)
{
    m_Min = min;
    m_Max = max;
    if (m_Spin.m_hWnd) m_Spin.SetRange(min, max);
}

// A number above the maximum can only grow with more digits: it is lowered at once. One below
// the minimum that the user types is kept as typed, since the next digit may bring it into
// range ('5' on the way to '50') and a minimum put in now would take the digits that follow
// ('-1' on the way to '-100' must not become '1' and then '100'); focus loss raises it. The
// pages that change a range call this too, to limit what the field shows.
template <class T>
void cCtrlEditVal<T>::OnChange()
{
    ReadTyped();  // keeps the typed state current even while busy
    if (m_bBusy) return;
    m_bBusy = 1;
    DWORD start = 0, end = 0;
    SendMessageA(m_hWnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    T value = ReadTyped();
    if (!m_bEmpty) {
        if (HoldsTyped(value))
            WriteText(value, 0);
        else
            ShowValue(value, 0);
    }
    SendMessageA(m_hWnd, EM_SETSEL, start, end);
    m_bBusy = 0;
}

template <class T>
void cCtrlEditVal<T>::OnKillFocus()
{
    if (m_bBusy) return;
    m_bBusy = 1;
    T value = ReadTyped();
    if (m_bEmpty) {
        m_bEmpty = 0;
        m_strShow.clear();
        SetValue(EmptyValue());
    } else {
        SetValue(value);
    }
    m_bBusy = 0;
}

template <class T>
int cCtrlEditVal<T>::OnNotify(WPARAM wParam, LPARAM lParam)
{
    const NMHDR* hdr = (const NMHDR*)lParam;
    if (!m_Spin.m_hWnd || !hdr || (int)wParam != m_Spin.m_nId || hdr->code != UDN_DELTAPOS)
        return 0;
    const NMUPDOWN* updown = (const NMUPDOWN*)lParam;
    T value = ReadTyped();
    T stepped;
    // Computed wide, so that a step past the type's range cannot wrap before it is limited.
    if (m_bReal) {
        double next = (double)value + updown->iDelta * (double)m_Spin.m_Step;
        stepped = next < (double)m_Min ? m_Min : next > (double)m_Max ? m_Max : (T)next;
    } else {
        long long next = (long long)value + (long long)updown->iDelta * (long long)m_Spin.m_Step;
        stepped = next < (long long)m_Min ? m_Min : next > (long long)m_Max ? m_Max : (T)next;
    }
    m_bEmpty = 0;
    m_strShow.clear();
    SetValue(stepped);
    // With no delta left the up-down control neither moves nor writes its own position into
    // the edit, even where it has not noticed that its buddy style was taken off.
    ((NMUPDOWN*)lParam)->iDelta = 0;
    return 1;
}

template class cCtrlEditVal<char>;
template class cCtrlEditVal<unsigned char>;
template class cCtrlEditVal<short>;
template class cCtrlEditVal<unsigned short>;
template class cCtrlEditVal<int>;
template class cCtrlEditVal<unsigned int>;
template class cCtrlEditVal<float>;
template class cCtrlEditVal<double>;

// Typing.

static int IsNumberChar(WPARAM c)
{
    return (c >= 1 && c <= 39) || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

char FullWidthToAscii(const char* p)
{
    static const char* const kFullWidth[] = {"１", "２", "３", "４", "５", "６",
                                             "７", "８", "９", "０", "－", "．"};
    static const char kAscii[] = "1234567890-.";
    for (int i = 0; i < 12; i++)
        if (p[0] == kFullWidth[i][0] && p[1] == kFullWidth[i][1]) return kAscii[i];
    return 0;
}

int ReadImeResultFromContext(HWND hwnd, char* buffer, int size)
{
    HIMC context = ImmGetContext(hwnd);
    if (!context) return 0;
    LONG length = ImmGetCompositionStringA(context, GCS_RESULTSTR, buffer, (DWORD)size);
    ImmReleaseContext(hwnd, context);
    if (length < 0) return 0;
    return length > size ? size : (int)length;
}

ImeResultReader ReadImeResult = ReadImeResultFromContext;

// The composition result becomes the ASCII characters of its full-width digits, minus signs
// and points; everything else of it is dropped.
static void ForwardImeDigits(HWND hwnd)
{
    char buffer[kValueTextSize] = {};
    // One byte stays for the terminator, whatever the source writes.
    int length = ReadImeResult(hwnd, buffer, kValueTextSize - 1);
    if (length < 0) length = 0;
    if (length > kValueTextSize - 1) length = kValueTextSize - 1;
    buffer[length] = 0;
    for (int i = 0; i < length;) {
        if (IsMbcsChar(buffer + i)) {
            char c = FullWidthToAscii(buffer + i);
            if (c) SendMessageA(hwnd, WM_CHAR, (WPARAM)(unsigned char)c, 1);
            i += 2;
        } else {
            i++;
        }
    }
}

LRESULT CALLBACK EditValSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    cCtrl* ctrl = (cCtrl*)GetPropA(hwnd, kEditValProp);
    WNDPROC original = ctrl ? ctrl->m_lpfnOrgProc : nullptr;
    if (!original) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY:
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)original);
        RemovePropA(hwnd, kEditValProp);
        break;
    case WM_CHAR:
        if (!IsNumberChar(wParam)) return 0;
        break;
    case WM_IME_COMPOSITION:
        if (lParam & GCS_RESULTSTR) {
            ForwardImeDigits(hwnd);
            return 0;
        }
        break;
    }
    return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}
