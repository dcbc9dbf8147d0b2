// The load-failure message of the project's data files.
#include "data/LoadFailure.h"

#include "base/MessageBoxes.h"

const char* const kLoadFailureFormat =
    "%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから"
    "「data」フォルダへ同名のファイルをコピーして下さい。";

void ShowLoadFailure(const char* path)
{
    ErrorBox(kLoadFailureFormat, path ? path : "");
}
