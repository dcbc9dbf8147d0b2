// cDlgBmpConvert: the bitmap conversion tool (template 188), run modally from the stage
// editor: a list of input files (added with the file dialog or dropped as files and
// folders), the colour number settings and the output folder, kept in EditConfig.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include "base/Str.h"
#include "base/Vec.h"
#include "listctrl/CtrlList.h"
#include "ui/Bindings.h"
#include "ui/Dlg.h"

class cDlgBmpConvert : public cDlg {
public:
    cDlgBmpConvert(int templateId, cWnd* parent, int kind, cWndRegistry* registry);
    ~cDlgBmpConvert() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    // 1329 only while 1334 is checked, 1339 and 1341 while 1338 is, 1332 while 1331 is not.
    void UpdateEnable();
    // Dropped paths: folders give their "bmp" files, files count when their extension is
    // "bmp"; paths with no relative form are skipped.
    void AddDropped(HDROP drop);
    // Converts every listed file, in list order; a failing file does not stop the others.
    void ConvertAll();

    cVec<cStr> m_vFiles;  // the input files, at most 1000
    cgList<cStr> m_cgFiles;
    cVec<cgCheck<int>> m_cgChecks;
    cVec<cgEditVal<int>> m_cgValues;
    cVec<cgEditStr> m_cgFolder;
    int m_bBusy = 0;  // a conversion runs: another "変換！！" is ignored

private:
    void AddFiles();
    void BrowseOutputFolder();
};

// The open tool, null while none exists.
extern cDlgBmpConvert* BmpConvertDlg;

extern const char* const kConvertDoneText;     // "変換完了"
extern const char* const kConvertDoneCaption;  // "変換完了！"
