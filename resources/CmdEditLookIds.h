// Resource ids of the graphic, anime, effect, picture, screen colour, arrange and loop
// pages of the command editors (included by CmdEditIds.h). Numbers that other pages give
// to other fields have names of their own here.
#pragma once

// Templates.
#define IDD_CMD_GRAPHIC 232
#define IDD_CMD_ANIME_SET 230
#define IDD_CMD_ANIME 227
#define IDD_CMD_EFFECT 234
#define IDD_CMD_CHARA_EFFECT 213
#define IDD_CMD_SCR_EFFECT 231
#define IDD_CMD_PICTURE 233
#define IDD_CMD_SCREEN_COLOR 238
#define IDD_CMD_ARRANGE 279
#define IDD_CMD_LOOP 280

// The graphic change.
#define IDC_GRAPHIC_SHEET 1254
#define IDC_GRAPHIC_CELL 1036
#define IDC_GRAPHIC_CELL_SPIN 1037
#define IDC_GRAPHIC_LIST 1446
#define IDC_GRAPHIC_OFFSET 1038
#define IDC_GRAPHIC_OFFSET_SPIN 1039
#define IDC_GRAPHIC_PREVIEW 1070

// The anime set change and the anime.
#define IDC_ANIME_SET_ENTRY 1223
#define IDC_ANIME_ENTRY 1263

// The effect and picture pages: what is shown and where.
#define IDC_EFFECT_ENTRY 1230
#define IDC_SHOW_POS 1232
#define IDC_SHOW_X 1206
#define IDC_SHOW_X_SPIN 1207
#define IDC_SHOW_Y 1210
#define IDC_SHOW_Y_SPIN 1211
#define IDC_SHOW_SHIFT_X 1040
#define IDC_SHOW_SHIFT_X_SPIN 1045
#define IDC_SHOW_SHIFT_Y 1048
#define IDC_SHOW_SHIFT_Y_SPIN 1049
#define IDC_SHOW_SCALE 1208
#define IDC_SHOW_SCALE_SPIN 1209
#define IDC_SHOW_PAUSE 1231

// The chara effect and screen effect pages.
#define IDC_CHARA_EFFECT_ENTRY 1264
#define IDC_SCR_EFFECT_ENTRY 1235
#define IDC_EFFECT_PLAY_MODE 1178
#define IDC_EFFECT_LOOP 1168

// The picture page.
#define IDC_PICTURE_ENTRY 1234
#define IDC_PICTURE_HAS_ID 1460
#define IDC_PICTURE_ID 1461
#define IDC_PICTURE_ID_SPIN 1462
#define IDC_PICTURE_FOLLOW 1456
#define IDC_PICTURE_FRONT 1181
#define IDC_PICTURE_UNTIL 1233
#define IDC_PICTURE_TIME 1113
#define IDC_PICTURE_TIME_SPIN 1114
#define IDC_PICTURE_INSTANT 1239

// The screen colour page.
#define IDC_COLOR_RED 1245
#define IDC_COLOR_RED_VALUE 1242
#define IDC_COLOR_GREEN 1246
#define IDC_COLOR_GREEN_VALUE 1243
#define IDC_COLOR_BLUE 1247
#define IDC_COLOR_BLUE_VALUE 1244
#define IDC_COLOR_STRENGTH 1251
#define IDC_COLOR_STRENGTH_VALUE 1250
#define IDC_COLOR_PREVIEW 1249
#define IDC_COLOR_RESTORE 1241
#define IDC_COLOR_TIME 1113
#define IDC_COLOR_TIME_SPIN 1114
#define IDC_COLOR_FLASH 1248
#define IDC_COLOR_FLASH_COUNT 1208
#define IDC_COLOR_FLASH_COUNT_SPIN 1209

// The arrange page.
#define IDC_ARRANGE_KIND 1473
#define IDC_ARRANGE_ITEM 1470
#define IDC_ARRANGE_OP 1174
#define IDC_ARRANGE_SOURCE 1471
#define IDC_ARRANGE_VAR 1472
#define IDC_ARRANGE_RENAME 1050

// The loop page.
#define IDC_LOOP_COMMANDS 1183
#define IDC_LOOP_COMMANDS_SPIN 1184
#define IDC_LOOP_COUNT 1261
#define IDC_LOOP_COUNT_SPIN 1262
