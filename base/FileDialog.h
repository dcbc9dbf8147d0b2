// The common file and folder dialogs, through the prompt seam.
#pragma once
#include <windows.h>

#include "base/Str.h"
#include "base/Vec.h"

// Open dialog. The file buffer (of the given length) receives the choice; with a result
// vector every chosen file is appended as a full path. 1 when confirmed, 0 when cancelled.
// A default extension "ext_*" names numbered files ("name.ext_772"): a name typed without
// its number opens the highest-numbered file of that name (see ResolveOpenedName), and a
// name that stands for no file is told in the dialog, which stays open.
int OpenFileDialog(HWND owner, char* file, int length, const char* folder, const char* title,
                   const char* filter, const char* defExt, int multiSelect, cVec<cStr>* result);
// Open dialog for one file of the project: the choice, made relative to the current folder,
// into path (MAX_PATH bytes). 0 when cancelled or when the file has no relative form.
int OpenRelativeFileDialog(HWND owner, char* path, const char* folder, const char* title,
                           const char* filter, const char* defExt);
// Save dialog on a 260-byte buffer; with keepName its text is offered as the name. The file
// need not exist; an existing one is confirmed before it is overwritten.
int SaveFileDialog(HWND owner, char* file, const char* folder, const char* title,
                   const char* filter, const char* defExt, int keepName);
// Folder dialog opening on start; the chosen absolute folder into result (260 bytes).
int BrowseFolder(HWND owner, char* result, const char* start, const char* title);

// 1 for a default extension of numbered files: "ext_*".
int IsNumberedExt(const char* defExt);
// The file a name given to an open dialog stands for: the name itself when such a file
// exists; with a numbered default extension "ext_*", for a name without its number ("name",
// "name.ext", or "name.ext_*" as a dialog may append it), the highest-numbered
// "name.ext_NNN" (FindNumberedFile), written into path (size bytes). 1 when path names an
// existing file; 0 leaves path as it was.
int ResolveOpenedName(char* path, size_t size, const char* defExt);
// "%s\nファイルが見つかりません。...": what the open dialog of numbered files says of a name
// that stands for no file.
extern const char* const kOpenNameNotFoundFormat;

// Flags of the two file dialogs.
const DWORD kOpenDialogFlags =
    OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
// The open dialog of numbered files: its hook checks a typed name in place of
// OFN_FILEMUSTEXIST, and it keeps the sizing frame the others have without a hook.
const DWORD kNumberedOpenDialogFlags =
    (kOpenDialogFlags & ~(DWORD)OFN_FILEMUSTEXIST) | OFN_ENABLEHOOK | OFN_ENABLESIZING;
const DWORD kSaveDialogFlags =
    OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Splits the NUL-separated result of a multi-select dialog into full paths.
void SplitDialogResult(const char* buffer, int length, cVec<cStr>& result);
