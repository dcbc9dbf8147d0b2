// Typing into the text of the message command's page: the cost of one keystroke while the
// text is short and while it is long, and of a paste of 700 characters. Beside each stands
// the plain cost: the same template with a dialog procedure that does nothing, so its edit
// takes the same keys and paste alone.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "data/CommandKinds.h"
#include "data/EdCommand.h"
#include "editors/flow/DlgCmdStage.h"
#include "resources/CmdEditIds.h"

namespace {
// The text holds 29 lines of 39 characters: 1,131 characters at most.
const int kLongFrom = 1000;
const int kMeasured = 50;
const int kPasteLength = 700;

INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

// Takes the waiting messages as a modal dialog's loop does.
void Pump(HWND dialog)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (IsDialogMessageA(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    UpdateWindow(dialog);
}

// One letter as the keyboard gives it: a key press the dialog's loop translates into the
// character, and the release.
void Key(HWND dialog, HWND edit, int n)
{
    const WPARAM key = 'A' + n % 26;
    PostMessageA(edit, WM_KEYDOWN, key, 1);
    PostMessageA(edit, WM_KEYUP, key, 0xC0000001);
    Pump(dialog);
}

int TextLength(HWND edit)
{
    return GetWindowTextLengthA(edit);
}

struct cFigures {
    double shortKey = 0;  // ms per keystroke while the text is short
    double longKey = 0;   // ... and while it is long
    int longAt = 0;       // the text's length at the end of the long run
    double paste = 0;     // ms for the paste
};

// The median of the keystrokes' times: steady against a busy machine's spikes.
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

double TimeKeys(HWND dialog, HWND edit, int& typed)
{
    std::vector<double> times;
    for (int i = 0; i < kMeasured; i++, typed++) {
        const double t = NowMs();
        Key(dialog, edit, typed);
        times.push_back(NowMs() - t);
    }
    return Median(times);
}

cFigures Measure(HWND dialog, HWND edit)
{
    cFigures f;
    SetFocus(edit);
    Pump(dialog);
    // A first round wakes the fonts and caches up; the text starts empty again.
    int typed = 0;
    for (; typed < kMeasured; typed++) Key(dialog, edit, typed);
    SetWindowTextA(edit, "");
    Pump(dialog);
    typed = 0;
    f.shortKey = TimeKeys(dialog, edit, typed);
    for (; typed < kLongFrom; typed++) Key(dialog, edit, typed);
    f.longKey = TimeKeys(dialog, edit, typed);
    f.longAt = TextLength(edit);

    const std::string text(kPasteLength, 'x');
    std::vector<double> pastes;
    for (int i = 0; i < 5; i++) {
        SetWindowTextA(edit, "");
        Pump(dialog);
        const double t = NowMs();
        SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM)text.c_str());
        Pump(dialog);
        pastes.push_back(NowMs() - t);
    }
    f.paste = Median(pastes);
    return f;
}

void Line(const char* what, double page, double plain)
{
    printf("  %-40s %9.3f ms   plain %9.3f ms   ratio x%.1f\n", what, page, plain,
           plain > 0 ? page / plain : 0.0);
}
}  // namespace

int main()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);

    cEdCommand cmd;
    cmd.m_cKind = kCmdMessage;
    cCmdEditContext context = {&cmd, 1};
    cDlgCmdMessage page(IDD_CMD_MESSAGE, nullptr, 1, context, nullptr, nullptr, 1);
    page.Create(0, SW_SHOW);
    if (!page.m_hWnd) return 1;
    HWND plain = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CMD_MESSAGE),
                                    nullptr, PlainProc, 0);
    if (!plain) return 1;
    ShowWindow(plain, SW_SHOW);

    const cFigures p = Measure(page.m_hWnd, GetDlgItem(page.m_hWnd, IDC_MSG_TEXT));
    const cFigures b = Measure(plain, GetDlgItem(plain, IDC_MSG_TEXT));
    printf("The message page's text: the median of %d keystrokes at each length, of 5 pastes\n",
           kMeasured);
    Line("keystroke, text of 0 to 50 characters", p.shortKey, b.shortKey);
    std::string longName = "keystroke, text of " + std::to_string(kLongFrom) + " to " +
                           std::to_string(p.longAt) + " characters";
    Line(longName.c_str(), p.longKey, b.longKey);
    Line("paste of 700 characters", p.paste, b.paste);
    printf("  the long run ends with the page's text at %d characters, the plain edit's at %d\n",
           p.longAt, b.longAt);
    DestroyWindow(plain);
    page.End(0);
    return 0;
}
