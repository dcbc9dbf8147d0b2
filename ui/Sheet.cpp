// The property-sheet host.
#include "ui/Sheet.h"

#include <new>

#include "base/MessageBoxes.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"
#include "ui/WorkArea.h"

// The header up to hbmHeader, as PROPSHEETHEADERA_V2_SIZE means; MinGW's macro for it
// does not compile.
static const UINT kSheetHeaderSize = CCSIZEOF_STRUCT(PROPSHEETHEADERA, hbmHeader);

// The owner may be null, which leaves the sheet unowned. The window handle stays null until Create
// succeeds, and the members that send to it need it set.
cSheet::cSheet(int modeless, cWnd* owner, cWndRegistry* registry)
    : m_bModeless(modeless), m_hOwner(owner ? owner->m_hWnd : nullptr), m_lpOwner(owner),
      m_lpRegKey(nullptr), m_lpRegistry(registry), m_lpPageHandles(nullptr), m_hWnd(nullptr)
{
}

cSheet::~cSheet()
{
    // Only the array is freed here: the page handles in it went to the system with PropertySheetA.
    delete[] m_lpPageHandles;
    m_lpPageHandles = nullptr;
    // A null registry raises the error box as well as a failed removal.
    if (!m_lpRegistry || !m_lpRegistry->RemoveSheet(m_lpRegKey))
        ErrorBox("ウインドウの破棄に失敗！");
    // The system destroys an owned window along with its owner, so the handle may be stale by now.
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM)
{
    // At this notice the sheet's window exists; clearing the style takes the question mark button
    // off its caption.
    if (message == PSCB_INITIALIZED)
        SetWindowLongPtrA(hwnd, GWL_EXSTYLE,
                          GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & ~(LONG_PTR)WS_EX_CONTEXTHELP);
    return 0;
}

int cSheet::Create()
{
    m_bModeless = 1;
    // This has to come first: the start page gets its window inside PropertySheetA, before m_hWnd
    // and the pages' m_hSheet are set.
    for (cDlg* page : m_vPages) {
        page->m_bModeless = 1;
        page->m_lpSheet = this;
        page->m_lpParent = m_lpOwner;
    }
    HINSTANCE hInst = m_hOwner ? (HINSTANCE)GetWindowLongPtrA(m_hOwner, GWLP_HINSTANCE)
                               : GetModuleHandleA(nullptr);

    delete[] m_lpPageHandles;
    m_lpPageHandles = new (std::nothrow) HPROPSHEETPAGE[m_vPages.size() + 1];
    if (!m_lpPageHandles) {
        OutOfMemory();
        return 0;
    }
    for (int i = 0; i < m_vPages.Size(); i++) {
        cDlg* page = m_vPages[(size_t)i];
        PROPSHEETPAGEA psp = {};
        psp.dwSize = PROPSHEETPAGEA_V2_SIZE;
        psp.hInstance = hInst;
        psp.pszTemplate = MAKEINTRESOURCEA(page->m_nTemplateId);
        psp.pfnDlgProc = page->m_lpfnDlgProc;
        psp.lParam = (LPARAM)page;  // the page binds itself to its window from this
        m_lpPageHandles[i] = CreatePropertySheetPageA(&psp);
    }

    PROPSHEETHEADERA psh = {};
    psh.dwSize = kSheetHeaderSize;
    psh.dwFlags = PSH_USECALLBACK | PSH_MODELESS;
    psh.hwndParent = m_hOwner;
    psh.hInstance = hInst;
    psh.nPages = (UINT)m_vPages.size();
    psh.nStartPage = 0;
    psh.phpage = m_lpPageHandles;
    psh.pfnCallback = SheetCallback;
    m_hWnd = (HWND)PropertySheetA(&psh);
    if (!m_hWnd) {
        ErrorBoxText("ウインドウの生成に失敗！");
        // Failure also asks the owner to close; the message is posted, so Create returns 0 before
        // the owner handles it.
        if (m_hOwner) PostMessageA(m_hOwner, WM_CLOSE, 0, 0);
        return 0;
    }
    for (cDlg* page : m_vPages) page->m_hSheet = m_hWnd;
    // The system places the sheet by its owner: beside a window at the screen's edge it would
    // stand partly off the screen, its buttons out of reach.
    KeepOnWorkArea(m_hWnd);
    return 1;
}

void cSheet::DestroyWnd(int)
{
    // The null handle makes a second call do nothing and keeps the destructor from destroying the
    // window again.
    if (!m_bModeless || !m_hWnd) return;
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

void cSheet::SelectPage(int index)
{
    SendMessageA(m_hWnd, PSM_SETCURSEL, (WPARAM)index, (LPARAM)-1);
}

int cSheet::GetCurPage() const
{
    // Create adds the pages in m_vPages order, so the tab's zero-based index also indexes that
    // vector.
    HWND tab = (HWND)SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    return (int)SendMessageA(tab, TCM_GETCURSEL, 0, 0);
}

void cSheet::RedrawCurPage()
{
    // Draws at once by a direct call, without waiting for a paint message.
    m_vPages.At(GetCurPage())->OnDraw();
}

void cSheet::SetStyleBits(DWORD bits)
{
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, GetWindowLongPtrA(m_hWnd, GWL_STYLE) | (LONG_PTR)bits);
}

void cSheet::ClearStyleBits(DWORD bits)
{
    // The complement keeps the other bits: style 0111 with bits 0010 becomes 0101.
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, GetWindowLongPtrA(m_hWnd, GWL_STYLE) & ~(LONG_PTR)bits);
}
