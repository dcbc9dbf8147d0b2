// Modal and modeless runs of dialogs made from the sample templates.
#include <gtest/gtest.h>

#include "CommonIds.h"
#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "ui/WndRegistry.h"

using DlgRunTest = FrameworkTest;

static void PostClick(HWND dialog, int id)
{
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

TEST_F(DlgRunTest, ModalOkStoresTheEditedValues)
{
    cFormRecord record{"勇者", "10"};
    cDlgFwForm dlg(nullptr, &record);
    std::string shownName;
    dlg.m_fnScript = [&](cDlgFwForm& d) {
        char text[64] = "";
        GetDlgItemTextA(d.m_hWnd, IDC_FW_NAME, text, sizeof(text));
        shownName = text;
        SetDlgItemTextA(d.m_hWnd, IDC_FW_NAME, "魔王");
        SetDlgItemTextA(d.m_hWnd, IDC_FW_VALUE, "25");
        PostClick(d.m_hWnd, IDC_OK);
    };
    EXPECT_EQ(1, dlg.DoModal(0));
    EXPECT_EQ("勇者", shownName);
    EXPECT_EQ("魔王", record.m_strName);
    EXPECT_EQ("25", record.m_strValue);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_TRUE(dlg.m_vCtrl.empty());
}

TEST_F(DlgRunTest, ModalCancelAndCloseLeaveTheRecord)
{
    struct {
        const char* how;
        std::function<void(HWND)> close;
    } cases[] = {
        {"cancel button", [](HWND d) { PostClick(d, IDC_CANCEL); }},
        {"system menu", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        cFormRecord record{"勇者", "10"};
        cDlgFwForm dlg(nullptr, &record);
        dlg.m_fnScript = [&](cDlgFwForm& d) {
            SetDlgItemTextA(d.m_hWnd, IDC_FW_NAME, "魔王");
            c.close(d.m_hWnd);
        };
        EXPECT_EQ(0, dlg.DoModal(0));
        EXPECT_EQ("勇者", record.m_strName);
        EXPECT_EQ("10", record.m_strValue);
    }
}
