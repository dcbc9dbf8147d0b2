// The editor's start and its stage open as the user sees them: the built editor started in a
// fresh starter project, several times, beside the floor (Wine starting a program of ours that
// shows one window) measured in the same run. The editor marks its steps and the first paint of
// each new map to the benchmark's probe window (base/StepMarks.h); a window's appearance and its
// map's cells on screen are seen from outside, the only figures of an editor that marks
// nothing. The open is driven as a user does: Ctrl+O, a typed name, Enter.
//
// The probe of the UI thread's waits (a message sent to the editor every few milliseconds) costs
// the machine some, most of all while a stage loads on every processor: the times come from the
// runs without it (the first, third...), the waits from the runs with it (the second, fourth...).
// The full stage's plain load is timed in a process of its own just before each run's open of
// it, in that moment's state of the machine, as the editor's first open of a stage that large
// finds its memory.
//
// Run on a display: scripts/wine-run.sh build/bench/startup_bench.exe [RUNS [enum]]; "enum" looks
// for the windows as the benchmark once did, asking every top-level window in turn.
// startup_bench.exe load FILE loads FILE once and exits with the milliseconds it took.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/Prompt.h"
#include "base/StepMarks.h"
#include "bench/BenchClock.h"
#include "bench/StageFill.h"
#include "data/EdStage.h"
#include "data/StageFile.h"
#include "resources/StageEditIds.h"

namespace {

const char* const kBigStageName = "Big";
const char* const kOpenTitle = "読み込むファイルの選択";
const double kWait = 60.0;  // seconds before a step counts as lost

std::string BenchFolder;  // the benchmark's own folder, with its backslash
double CounterFreq = 1;

struct cMark {
    int step;
    double at;  // seconds on the performance counter
};
std::vector<cMark> Marks;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kStepMarkMessage) {
        Marks.push_back({(int)wParam, (double)lParam / CounterFreq});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Waits, pumping the probe's marks, until found() is true; the time it was, or -1.
template <class F>
double WaitUntil(F found, double limit = kWait)
{
    const double start = Now();
    while (Now() - start < limit) {
        Pump();
        if (found()) return Now();
        Sleep(1);
    }
    return -1;
}

double MarkTime(int step)
{
    for (const cMark& m : Marks)
        if (m.step == step) return m.at;
    return -1;
}

struct cFind {
    DWORD pid;
    const char* cls;
    const char* title;  // prefix, or null
    HWND found;
};

BOOL CALLBACK FindProc(HWND window, LPARAM lParam)
{
    cFind& f = *(cFind*)lParam;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != f.pid || !IsWindowVisible(window)) return TRUE;
    char cls[64] = "", title[256] = "";
    GetClassNameA(window, cls, sizeof(cls));
    if (strcmp(cls, f.cls) != 0) return TRUE;
    GetWindowTextA(window, title, sizeof(title));
    if (f.title && strncmp(title, f.title, strlen(f.title)) != 0) return TRUE;
    f.found = window;
    return FALSE;
}

// The old look: every top-level window of the desktop asked for its process, class and title.
bool EnumLook = false;

// The windows of the class alone, as the server lists them: a look every millisecond costs the
// editor's server little, where asking every top-level window (the editor's tooltips and list
// popups among them) slowed what it measured.
HWND FindShown(DWORD pid, const char* cls, const char* title)
{
    if (EnumLook) {
        cFind f = {pid, cls, title, nullptr};
        EnumWindows(FindProc, (LPARAM)&f);
        return f.found;
    }
    for (HWND window = FindWindowExA(nullptr, nullptr, cls, nullptr); window;
         window = FindWindowExA(nullptr, window, cls, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != pid || !IsWindowVisible(window)) continue;
        char text[256] = "";
        if (title) GetWindowTextA(window, text, sizeof(text));
        if (title && strncmp(text, title, strlen(title)) != 0) continue;
        return window;
    }
    return nullptr;
}

// The stage editor's map as the screen shows it: its cells are drawn once the view holds
// at least three colours (black, the grid and a cell); before its paint it holds the
// dialog's one.
bool MapSeen(HWND stage)
{
    HWND map = GetDlgItem(stage, IDC_STAGE_CANVAS);
    RECT rc;
    if (!map || !IsWindowVisible(map) || !GetWindowRect(map, &rc)) return false;
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    if (width < 8 || height < 8) return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP image = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    int colours = 0;
    if (image && bits) {
        HGDIOBJ old = SelectObject(memory, image);
        BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
        SelectObject(memory, old);
        const DWORD* pixels = (const DWORD*)bits;
        DWORD seen[3];
        for (int y = 0; y < height && colours < 3; y += 2)
            for (int x = 0; x < width && colours < 3; x++) {
                const DWORD c = pixels[y * width + x] & 0xFFFFFF;
                if (std::find(seen, seen + colours, c) == seen + colours) seen[colours++] = c;
            }
    }
    if (image) DeleteObject(image);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colours >= 3;
}

// The editor of this run marks its steps (its entry's mark came).
bool EditorMarks = false;

PROCESS_INFORMATION Start(const std::string& program, const std::string& args, const char* folder)
{
    std::string line = "\"" + program + "\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi))
        printf("cannot start %s (error %lu)\n", program.c_str(), GetLastError());
    return pi;
}

void End(PROCESS_INFORMATION& pi)
{
    if (!pi.hProcess) return;
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    pi = {};
}

// Ping of the editor's window from a thread of its own: the longest the editor's UI thread left
// a sent message waiting, while pinging runs.
struct cPinger {
    std::atomic<HWND> target{nullptr};
    std::atomic<bool> run{true};
    std::atomic<double> longest{0};
    std::atomic<double> longestFrom{0};  // when the longest wait began, on the counter
    // The part of each wait after this moment on the counter, the longest: an open's own wait
    // apart from the one inside the system's dialog before the name is typed.
    std::atomic<double> splitAt{1e30};
    std::atomic<double> longestAfter{0};
    HANDLE thread = nullptr;
    static DWORD WINAPI Loop(void* self)
    {
        cPinger& p = *(cPinger*)self;
        while (p.run) {
            HWND w = p.target;
            if (!w) {
                Sleep(2);
                continue;
            }
            const double t = Now();
            DWORD_PTR r;
            SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
            const double d = Now() - t;
            if (d > p.longest) {
                p.longestFrom = t;
                p.longest = d;
            }
            const double after = t + d - std::max(t, (double)p.splitAt);
            if (after > p.longestAfter) p.longestAfter = after;
            Sleep(5);
        }
        return 0;
    }
    void Begin(HWND w)
    {
        longest = 0;
        longestAfter = 0;
        splitAt = 1e30;
        target = w;
    }
    double Stop()
    {
        target = nullptr;
        Sleep(30);
        return longest;
    }
};
cPinger Pinger;
// The run probes the UI thread's waits.
bool Probing = false;

void BeginProbe(HWND w)
{
    if (Probing) Pinger.Begin(w);
}

// The longest wait since BeginProbe; -1 in a run without the probe.
double StopProbe()
{
    return Probing ? Pinger.Stop() : -1;
}

void Key(WORD vk, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof(in));
}

void PressCtrlO()
{
    Key(VK_CONTROL, false);
    Key('O', false);
    Key('O', true);
    Key(VK_CONTROL, true);
}

void Type(const char* text)
{
    for (const char* p = text; *p; p++) {
        const SHORT code = VkKeyScanA(*p);
        const bool shift = (code >> 8) & 1;
        if (shift) Key(VK_SHIFT, false);
        Key(LOBYTE(code), false);
        Key(LOBYTE(code), true);
        if (shift) Key(VK_SHIFT, true);
    }
}

struct cOpen {
    double dialog = -1;  // Ctrl+O to the dialog on screen
    double drawn = -1;   // Enter to the new map's first paint (marked)
    double seen = -1;    // Enter to the new map's cells on screen, seen from outside
    double closed = -1;  // Enter to the dialog gone from the screen
    double stall = -1;   // the UI thread's longest wait, Ctrl+O to the map
    double stallFrom = -1;  // when it began, from Enter
    double ownStall = -1;  // the longest wait after Enter
    std::vector<double> steps = std::vector<double>(kStepCount, -1);  // from Enter
    std::vector<double> keySteps = std::vector<double>(kStepCount, -1);  // from Ctrl+O, to the dialog
};

// Waits for a stage editor window other than old with its map's cells on screen and, in an
// editor that marks, for the mark of its first paint; the times seen and marked, or -1.
void WaitForNewMap(DWORD pid, HWND old, double* seen, double* marked)
{
    *seen = *marked = -1;
    double lastLook = 0;
    WaitUntil([&] {
        if (*marked < 0 && MarkTime(kStepMapPainted) > 0) *marked = MarkTime(kStepMapPainted);
        const double now = Now();
        // A look at the screen costs the machine some: every 10 ms, and in an editor that marks
        // only once its map's paint is marked, which comes before the cells can be seen.
        if (*seen < 0 && (*marked > 0 || !EditorMarks) && now - lastLook >= 0.010) {
            lastLook = now;
            HWND stage = FindShown(pid, "#32770", "Velmora4");
            if (stage && stage != old && MapSeen(stage)) *seen = now;
        }
        return *seen > 0 && (*marked > 0 || !EditorMarks);
    });
}

cOpen OpenStage(DWORD pid, HWND stage, const char* name)
{
    cOpen r;
    SetForegroundWindow(stage);
    WaitUntil([&] { return GetForegroundWindow() == stage; }, 2);
    Pump();
    Marks.clear();
    // The main window stays while the stage editor window is made anew.
    BeginProbe(FindShown(pid, "Velmora4_Editor", nullptr));
    const double t0 = Now();
    PressCtrlO();
    HWND dialog = nullptr;
    const double shown = WaitUntil([&] { return (dialog = FindShown(pid, "#32770", kOpenTitle)) != nullptr; });
    if (shown < 0) return r;
    r.dialog = shown - t0;
    Pump();
    for (const cMark& m : Marks) r.keySteps[m.step] = m.at - t0;
    Marks.clear();
    // The name goes into the dialog's own field, as typed; the dialog has the focus.
    WaitUntil([&] { return GetForegroundWindow() == dialog; }, 2);
    Type(name);
    const double t1 = Now();
    Pinger.splitAt = t1;
    Key(VK_RETURN, false);
    Key(VK_RETURN, true);
    const double gone = WaitUntil([&] { return !IsWindowVisible(dialog); }, 5);
    if (gone > 0) r.closed = gone - t1;
    double seen, marked;
    WaitForNewMap(pid, stage, &seen, &marked);
    r.stall = StopProbe();
    r.stallFrom = Probing ? Pinger.longestFrom - t1 : -1;
    r.ownStall = Probing ? (double)Pinger.longestAfter : -1;
    if (seen > 0) r.seen = seen - t1;
    if (marked > 0) r.drawn = marked - t1;
    for (const cMark& m : Marks) r.steps[m.step] = m.at - t1;
    return r;
}

struct cRun {
    bool probed = false;
    double plainLoad = -1;  // the full stage's load in a process of its own, just before its open
    double floor = -1, window = -1, map = -1, seen = -1, stall = -1;
    double stallFrom = -1;  // when the start's longest wait began, from the command
    double dialogFloorCold = -1;  // Ctrl+O to the floor program's first open dialog on screen
    double dialogFloor = -1;  // Ctrl+O to its second on screen
    double closeFloor = -1;   // Enter after a typed name to that dialog gone
    std::vector<double> steps = std::vector<double>(kStepCount, -1);
    cOpen firstOpen, starter, big, afterBig;
};

bool MakeProject(const std::string& folder, const std::string& bigFile)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    PROCESS_INFORMATION pi = Start(BenchFolder + "..\\starter\\make_starter.exe", "\"" + folder + "\"", nullptr);
    if (!pi.hProcess) return false;
    WaitForSingleObject(pi.hProcess, 120000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    const std::string big = folder + "\\data\\stg4\\" + kBigStageName + ".stg4_772";
    return CopyFileA(bigFile.c_str(), big.c_str(), FALSE) != 0;
}

void RemoveFolder(const std::string& folder)
{
    std::string from = folder + '\0';
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&op);
}

// The full stage's plain load in a fresh process (this program, "load"); -1 when it failed.
double PlainLoad(const std::string& bigFile)
{
    PROCESS_INFORMATION pi = Start(BenchFolder + "startup_bench.exe", "load \"" + bigFile + "\"", nullptr);
    if (!pi.hProcess) return -1;
    DWORD code = (DWORD)-1;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    End(pi);
    return code == (DWORD)-1 ? -1 : code / 1000.0;
}

// One load of file; its seconds, or -1 when it failed.
double TimeLoad(const char* file)
{
    cEdStage fresh;
    const double t = Now();
    if (!LoadStageFile(file, 0, &fresh)) return -1;
    return Now() - t;
}

// Answers every message box at once: a load that fails ends the child, which shows nothing.
class cNoPrompts : public cPromptHandler {
public:
    int AskMessage(HWND, const char*, const char*, UINT) override { return IDOK; }
};

// The child's side: one load into fresh memory, its milliseconds as the exit code.
int LoadOnce(const char* file)
{
    cNoPrompts silent;
    SetPromptHandler(&silent);
    const double seconds = TimeLoad(file);
    SetPromptHandler(nullptr);
    return seconds < 0 ? -1 : (int)(seconds * 1000 + 0.5);
}

cRun RunOnce(const std::string& project, const std::string& bigFile, bool probed)
{
    cRun r;
    r.probed = Probing = probed;
    // The floor: a program of ours that shows one window.
    {
        const double t0 = Now();
        PROCESS_INFORMATION pi = Start(BenchFolder + "floor_window.exe", "", nullptr);
        const double shown = WaitUntil([&] { return FindShown(pi.dwProcessId, "VelmoraFloorWindow", nullptr); });
        if (shown > 0) r.floor = shown - t0;
        End(pi);
    }
    Marks.clear();
    const double t0 = Now();
    PROCESS_INFORMATION pi = Start(BenchFolder + "..\\app\\velmora.exe", "", project.c_str());
    if (!pi.hProcess) return r;
    HWND stage = nullptr;
    const double shown =
        WaitUntil([&] { return (stage = FindShown(pi.dwProcessId, "#32770", "Velmora4")) != nullptr; });
    if (shown > 0) {
        r.window = shown - t0;
        EditorMarks = MarkTime(kStepEntry) > 0;
        BeginProbe(FindShown(pi.dwProcessId, "Velmora4_Editor", nullptr));
        double seen, marked;
        WaitForNewMap(pi.dwProcessId, nullptr, &seen, &marked);
        if (seen > 0) r.seen = seen - t0;
        if (marked > 0) r.map = marked - t0;
        // The start's work after the first paint counts as the UI's too: a second's watch.
        WaitUntil([] { return false; }, 1.0);
        r.stall = StopProbe();
        r.stallFrom = Probing ? Pinger.longestFrom - t0 : -1;
        for (const cMark& m : Marks) r.steps[m.step] = m.at - t0;
    }
    if (stage && (r.map > 0 || r.seen > 0)) {
        // Ctrl+O right after the first paint, then opens from an idle editor: the starter's
        // stage, the full one over it, the starter's over the full one.
        r.firstOpen = OpenStage(pi.dwProcessId, stage, "stage1");
        cOpen* idle[] = {&r.starter, &r.big, &r.afterBig};
        const char* names[] = {"stage1", "big", "stage1"};
        for (int k = 0; k < 3; k++) {
            WaitUntil([] { return false; }, 1.0);
            // The full stage's plain load, in the machine's state of its open.
            if (idle[k] == &r.big) r.plainLoad = PlainLoad(bigFile);
            stage = FindShown(pi.dwProcessId, "#32770", "Velmora4");
            if (stage) *idle[k] = OpenStage(pi.dwProcessId, stage, names[k]);
        }
    }
    End(pi);
    // The dialog's floor: the system's open dialog in a program of ours that shows nothing else.
    {
        PROCESS_INFORMATION floor = Start(BenchFolder + "floor_window.exe", "dialog", project.c_str());
        HWND window = nullptr;
        if (WaitUntil([&] { return (window = FindShown(floor.dwProcessId, "VelmoraFloorWindow", nullptr)); }) > 0) {
            SetForegroundWindow(window);
            WaitUntil([&] { return GetForegroundWindow() == window; }, 2);
            // The first dialog of a process loads the shell's parts; the editor's are later ones.
            for (int k = 0; k < 2; k++) {
                WaitUntil([] { return false; }, 0.3);
                const double t1 = Now();
                PressCtrlO();
                HWND dialog = nullptr;
                const double shown =
                    WaitUntil([&] { return (dialog = FindShown(floor.dwProcessId, "#32770", "Floor dialog")); });
                if (shown < 0) break;
                (k == 0 ? r.dialogFloorCold : r.dialogFloor) = shown - t1;
                WaitUntil([&] { return GetForegroundWindow() == dialog; }, 2);
                // The first is cancelled; the second takes a typed name, as the editor's does.
                if (k == 0) {
                    Key(VK_ESCAPE, false);
                    Key(VK_ESCAPE, true);
                    WaitUntil([&] { return !IsWindowVisible(dialog); }, 5);
                    continue;
                }
                Type("stage1");
                const double t2 = Now();
                Key(VK_RETURN, false);
                Key(VK_RETURN, true);
                const double gone = WaitUntil([&] { return !IsWindowVisible(dialog); }, 5);
                if (gone > 0) r.closeFloor = gone - t2;
            }
        }
        End(floor);
    }
    return r;
}

double Median(std::vector<double> v)
{
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Worst(const std::vector<double>& v)
{
    double w = -1;
    for (double x : v) w = x < 0 ? 1e9 : std::max(w, x);
    return w;
}

void Row(const char* what, const std::vector<double>& v, double floor = -1)
{
    const double m = Median(v), w = Worst(v);
    printf("  %-44s median %7.0f ms  worst %7.0f ms", what, m * 1000, w >= 1e9 ? -1.0 : w * 1000);
    if (floor > 0) printf("  (floor + %.0f ms, %.2fx)", (m - floor) * 1000, m / floor);
    printf("\n");
}

template <class F>
auto Column(const std::vector<cRun>& runs, F pick)
{
    std::vector<decltype(pick(runs[0]))> v;
    for (const cRun& r : runs) v.push_back(pick(r));
    return v;
}

// The steps, each from the mark before it, median over the runs.
void StepTable(const char* title, const std::vector<std::vector<double>>& runs, const std::vector<int>& order,
               const char* origin)
{
    printf("%s (median ms; each step from the one before, the first from %s)\n", title, origin);
    for (size_t k = 0; k < order.size(); k++) {
        const int s = order[k];
        std::vector<double> at, step;
        for (const std::vector<double>& r : runs) {
            if (r[s] < 0) continue;
            double before = 0;
            for (size_t p = k; p-- > 0;)
                if (r[order[p]] >= 0) {
                    before = r[order[p]];
                    break;
                }
            at.push_back(r[s]);
            step.push_back(r[s] - before);
        }
        if (at.empty()) continue;
        printf("  %-16s %7.0f  (at %7.0f)\n", StepNames[s], Median(step) * 1000, Median(at) * 1000);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && strcmp(argv[1], "load") == 0) return LoadOnce(argv[2]);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 6;
    EnumLook = argc > 2 && strcmp(argv[2], "enum") == 0;
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    CounterFreq = (double)freq.QuadPart;
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof(self));
    BenchFolder = self;
    BenchFolder.resize(BenchFolder.rfind('\\') + 1);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kStepProbeClass;
    RegisterClassA(&wc);
    // A hidden top-level window: the editor finds it by its class.
    HWND probe = CreateWindowA(kStepProbeClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    if (!probe) return 1;
    Pinger.thread = CreateThread(nullptr, 0, cPinger::Loop, &Pinger, 0, nullptr);

    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    const std::string base = std::string(temp) + "velmora_startup_bench";
    CreateDirectoryA(base.c_str(), nullptr);
    // The full stage, written once, copied into each project; its plain load is the open's own.
    // The first load touches its memory first, as the editor's open of a stage larger than any
    // it held does; the later ones reuse what the first freed.
    const std::string bigFile = base + "\\Big.stg4_772";
    double bigLoad, bigFirstLoad;
    {
        cEdStage stage;
        BuildFullStage(stage, 512);
        if (!SaveStageFile(stage, bigFile.c_str())) {
            printf("cannot write %s\n", bigFile.c_str());
            return 1;
        }
        std::vector<double> loads;
        for (int i = 0; i < 3; i++) {
            const double seconds = TimeLoad(bigFile.c_str());
            if (seconds < 0) return 1;
            loads.push_back(seconds);
        }
        bigFirstLoad = loads[0];
        bigLoad = Median(std::vector<double>(loads.begin() + 1, loads.end()));
    }

    std::vector<cRun> all;
    for (int i = 0; i < runs; i++) {
        const std::string project = base + "\\project" + std::to_string(i);
        RemoveFolder(project);
        if (!MakeProject(project, bigFile)) {
            printf("cannot make the starter project in %s\n", project.c_str());
            return 1;
        }
        all.push_back(RunOnce(project, bigFile, i % 2 == 1));
        const cRun& r = all.back();
        printf("run %d (%s, plain load %.0f ms): floor %.0f, window %.0f, map %.0f (seen %.0f), stall %.0f (from %.0f); dialog %.0f/%.0f/%.0f/%.0f (floor %.0f/%.0f) ms; "
               "drawn (seen): stage1 %.0f (%.0f) / %.0f (%.0f), big %.0f (%.0f), stage1 %.0f (%.0f) ms; open stalls from "
               "Enter %.0f/%.0f/%.0f/%.0f\n",
               i + 1, r.probed ? "probed" : "unprobed", r.plainLoad * 1000, r.floor * 1000, r.window * 1000, r.map * 1000, r.seen * 1000, r.stall * 1000, r.stallFrom * 1000,
               r.firstOpen.dialog * 1000, r.starter.dialog * 1000, r.big.dialog * 1000, r.afterBig.dialog * 1000,
               r.dialogFloorCold * 1000, r.dialogFloor * 1000,
               r.firstOpen.drawn * 1000, r.firstOpen.seen * 1000, r.starter.drawn * 1000, r.starter.seen * 1000,
               r.big.drawn * 1000, r.big.seen * 1000, r.afterBig.drawn * 1000, r.afterBig.seen * 1000,
               r.firstOpen.stallFrom * 1000, r.starter.stallFrom * 1000, r.big.stallFrom * 1000,
               r.afterBig.stallFrom * 1000);
        fflush(stdout);
        RemoveFolder(project);
    }
    Pinger.run = false;
    WaitForSingleObject(Pinger.thread, 5000);

    // The times from the runs without the probe, the waits from those with it (a single run: its own).
    std::vector<cRun> timed, probed;
    for (const cRun& r : all) (r.probed ? probed : timed).push_back(r);
    if (timed.empty()) timed = all;
    if (probed.empty()) probed = all;
    const double floor = Median(Column(timed, [](const cRun& r) { return r.floor; }));
    printf("\nstart-up, %d runs (from the command; times from the %d runs without the probe of the UI thread, waits\n"
           "from the %d with it)\n",
           runs, (int)timed.size(), (int)probed.size());
    Row("floor: an empty program's window", Column(timed, [](const cRun& r) { return r.floor; }));
    Row("the stage editor window on screen", Column(timed, [](const cRun& r) { return r.window; }), floor);
    Row("the map's first paint with its cells", Column(timed, [](const cRun& r) { return r.map; }), floor);
    Row("the map's cells seen on screen", Column(timed, [](const cRun& r) { return r.seen; }), floor);
    Row("longest wait of the UI thread (to map + 1 s)", Column(probed, [](const cRun& r) { return r.stall; }));
    printf("stage open (Ctrl+O to the dialog; Enter after the typed name to the map's first paint, and to its cells\n"
           "seen on screen)\n");
    // The first dialog of a process loads the shell's parts (cold), a later one finds them (warm).
    const double dialogFloorCold = Median(Column(timed, [](const cRun& r) { return r.dialogFloorCold; }));
    const double dialogFloor = Median(Column(timed, [](const cRun& r) { return r.dialogFloor; }));
    Row("dialog floor, cold: our program's first", Column(timed, [](const cRun& r) { return r.dialogFloorCold; }));
    Row("dialog floor, warm: our program's second", Column(timed, [](const cRun& r) { return r.dialogFloor; }));
    Row("dialog, cold: Ctrl+O right after the first paint",
        Column(timed, [](const cRun& r) { return r.firstOpen.dialog; }), dialogFloorCold);
    Row("dialog, warm: Ctrl+O from an idle editor", Column(timed, [](const cRun& r) { return r.starter.dialog; }),
        dialogFloor);
    Row("dialog, Ctrl+O over the 512 x 512 stage", Column(timed, [](const cRun& r) { return r.afterBig.dialog; }),
        dialogFloor);
    {
        const double cold = Median(Column(timed, [](const cRun& r) { return r.firstOpen.dialog; }));
        const double warm = Median(Column(timed, [](const cRun& r) { return r.starter.dialog; }));
        const auto verdict = [](double editor, double floor) {
            return editor < 0 || floor < 0 ? "not measured" : editor <= floor + 0.050 ? "met" : "not met";
        };
        printf("  target, the dialog within its floor + 50 ms (medians): cold %s, warm %s\n",
               verdict(cold, dialogFloorCold), verdict(warm, dialogFloor));
    }
    const double closeFloor = Median(Column(timed, [](const cRun& r) { return r.closeFloor; }));
    Row("dialog gone after Enter: our program's", Column(timed, [](const cRun& r) { return r.closeFloor; }));
    Row("dialog gone after Enter: the starter's open", Column(timed, [](const cRun& r) { return r.starter.closed; }),
        closeFloor);
    const struct {
        const char* what;
        cOpen cRun::*open;
    } opens[] = {{"starter stage, just after the start", &cRun::firstOpen},
                 {"starter stage, from idle", &cRun::starter},
                 {"512 x 512 stage, from idle", &cRun::big},
                 {"starter stage over the 512 x 512", &cRun::afterBig}};
    for (const auto& o : opens) {
        const std::string drawn = std::string(o.what) + ": drawn", seen = std::string(o.what) + ": seen";
        Row(drawn.c_str(), Column(timed, [&](const cRun& r) { return (r.*o.open).drawn; }));
        Row(seen.c_str(), Column(timed, [&](const cRun& r) { return (r.*o.open).seen; }));
    }
    Row("512 x 512 stage load, first, own process", Column(all, [](const cRun& r) { return r.plainLoad; }));
    Row("512 x 512 open: drawn beyond that run's load", Column(timed, [](const cRun& r) {
            return r.big.drawn < 0 || r.plainLoad < 0 ? -1.0 : r.big.drawn - r.plainLoad;
        }));
    printf("  %-44s %7.0f ms (its plain load in this process, memory touched first)\n", "512 x 512 stage load, first",
           bigFirstLoad * 1000);
    printf("  %-44s median %7.0f ms (the same load again, into memory freed by the one before)\n",
           "512 x 512 stage load, again", bigLoad * 1000);
    printf("with the probe of the UI thread running (its cost in the times)\n");
    for (const auto& o : opens) {
        const std::string drawn = std::string(o.what) + ": drawn";
        Row(drawn.c_str(), Column(probed, [&](const cRun& r) { return (r.*o.open).drawn; }));
    }
    Row("longest wait of the UI thread, starter open", Column(probed, [](const cRun& r) { return r.starter.stall; }));
    Row("longest wait of the UI thread, 512 x 512 open", Column(probed, [](const cRun& r) { return r.big.stall; }));
    Row("longest wait of the UI thread, open over it", Column(probed, [](const cRun& r) { return r.afterBig.stall; }));
    Row("  of it after Enter, starter open", Column(probed, [](const cRun& r) { return r.starter.ownStall; }));
    Row("  of it after Enter, 512 x 512 open", Column(probed, [](const cRun& r) { return r.big.ownStall; }));
    Row("  of it after Enter, open over it", Column(probed, [](const cRun& r) { return r.afterBig.ownStall; }));
    printf("\n");
    // The start draws the map before it makes the tool windows, as a rebuild does.
    std::vector<int> start;
    for (int step = kStepEntry; step <= kStepFinish; step++) start.push_back(step);
    std::swap(start[kStepToolWindows - kStepEntry], start[kStepMapPainted - kStepEntry]);
    // A rebuild draws the new map before it makes the tool windows.
    const std::vector<int> open = {kStepOpenChosen, kStepOpenKept,    kStepOpenLoaded, kStepOpenUndo,
                                   kStepRebuild,    kStepStageWindow, kStepMapPainted, kStepToolWindows};
    StepTable("start-up steps", Column(timed, [](const cRun& r) { return r.steps; }), start, "the command");
    const std::vector<int> dialog = {kStepOpenCommand, kStepOpenDialog, kStepOpenDialogMade, kStepOpenDialogReady};
    StepTable("open dialog steps, from idle", Column(timed, [](const cRun& r) { return r.starter.keySteps; }), dialog,
              "Ctrl+O");
    StepTable("open dialog steps, over the 512 x 512 stage",
              Column(timed, [](const cRun& r) { return r.afterBig.keySteps; }), dialog, "Ctrl+O");
    StepTable("starter stage open steps, just after the start", Column(timed, [](const cRun& r) { return r.firstOpen.steps; }),
              open, "Enter");
    StepTable("starter stage open steps", Column(timed, [](const cRun& r) { return r.starter.steps; }), open, "Enter");
    StepTable("512 x 512 stage open steps", Column(timed, [](const cRun& r) { return r.big.steps; }), open, "Enter");
    StepTable("starter over 512 x 512 open steps", Column(timed, [](const cRun& r) { return r.afterBig.steps; }), open,
              "Enter");
    RemoveFolder(base);
    return 0;
}
