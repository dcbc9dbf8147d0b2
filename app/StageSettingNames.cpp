// The stage settings' string tables.
#include "app/StageSettingNames.h"

const cStr StageScrollNames[3] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
const cStr DirectionNames[3] = {"水平方向", "垂直方向", ""};
