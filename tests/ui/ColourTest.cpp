// How the project's Wine set-up draws the editor's windows: the system colours of the menus (a
// disabled item under the pointer, grey text on the highlight, stays readable, and so do the
// others), and controls drawn plain, without the visual theme.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>

namespace {
// The relative luminance of a colour, as the usual contrast measure takes it.
double Luminance(COLORREF c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

double Contrast(COLORREF a, COLORREF b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

TEST(MenuColours, EveryMenuItemStandsOutFromWhatItIsDrawnOn)
{
    const struct {
        const char* what;
        int text, back;
        double least;
    } pairs[] = {
        {"a disabled item under the pointer", COLOR_GRAYTEXT, COLOR_HIGHLIGHT, 3.0},
        {"a disabled item under the pointer, flat menus", COLOR_GRAYTEXT, COLOR_MENUHILIGHT, 3.0},
        {"an item under the pointer", COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT, 4.5},
        {"a disabled item", COLOR_GRAYTEXT, COLOR_MENU, 2.0},
        {"an item", COLOR_MENUTEXT, COLOR_MENU, 4.5},
    };
    for (const auto& p : pairs) {
        const COLORREF text = GetSysColor(p.text), back = GetSysColor(p.back);
        EXPECT_GE(Contrast(text, back), p.least)
            << p.what << ": text " << std::hex << text << " on " << back;
    }
}

// The theme's drawing takes several times as long as the plain one (a scroll bar's paint 5 ms
// instead of 0.6), on every paint of every window.
TEST(ControlDrawing, ControlsAreDrawnWithoutTheVisualTheme)
{
    HMODULE uxtheme = LoadLibraryA("uxtheme.dll");
    ASSERT_NE(nullptr, uxtheme);
    typedef BOOL(WINAPI * tIsThemeActive)();
    const tIsThemeActive isThemeActive = (tIsThemeActive)(void*)GetProcAddress(uxtheme, "IsThemeActive");
    ASSERT_NE(nullptr, isThemeActive);
    EXPECT_FALSE(isThemeActive());
    FreeLibrary(uxtheme);
}
