// Resource ids of the data windows family: the pages of the block, chara and item data
// windows, the condition kind picker, the seven condition dialogs, the chara group window and
// the graphic chip picker. Templates and controls keep
// the numbers the whole program knows them by; a number that two dialogs of the family give
// to different controls has one name per meaning.
#pragma once

// Templates.
#define IDD_BLOCK 137
#define IDD_COND_KIND 170
#define IDD_COND_COMMON_VAR 196
#define IDD_COND_STAGE_VAR 197
#define IDD_COND_CHARA_VAR 218
#define IDD_COND_DISTANCE 219
#define IDD_COND_STATUS 269
#define IDD_CHARA_GROUP 271
#define IDD_COND_STATUS2 274
#define IDD_COND_STATUS3 275
#define IDD_GRAPHIC_CHIP 276

// The condition kind picker: one button per kind, kinds 1 to 7 in order.
#define IDC_COND_KIND_COMMON_VAR 1267
#define IDC_COND_KIND_STAGE_VAR 1268
#define IDC_COND_KIND_CHARA_VAR 1269
#define IDC_COND_KIND_STATUS 1270
#define IDC_COND_KIND_STATUS2 1271
#define IDC_COND_KIND_STATUS3 1272
#define IDC_COND_KIND_DISTANCE 1273

// The variable dialogs (196, 197, 218); the comparison 1048 also in 274 and 275.
#define IDC_COND_COMMON_VAR 1045
#define IDC_COND_VALUE 1046
#define IDC_COND_VALUE_SPIN 1047
#define IDC_COND_COMPARE 1048
#define IDC_COND_STAGE_VAR 1049
#define IDC_COND_RENAME 1050
#define IDC_COND_CHARA_VAR 1429

// The status condition (269).
#define IDC_STATUS_LEFT_KIND 11175
#define IDC_STATUS_TARGET 1400
#define IDC_STATUS_PARAM 1401
#define IDC_STATUS_LEFT_SCOPE 11176
#define IDC_STATUS_INDEX 1402
#define IDC_STATUS_RENAME_LEFT 1405
#define IDC_STATUS_RIGHT_KIND 11177
#define IDC_STATUS_VALUE 1403
#define IDC_STATUS_VALUE_SPIN 1404
#define IDC_STATUS_RAND_LOW 1048
#define IDC_STATUS_RAND_LOW_SPIN 1053
#define IDC_STATUS_RAND_HIGH 1054
#define IDC_STATUS_RAND_HIGH_SPIN 1055
#define IDC_STATUS_RIGHT_TARGET 11178
#define IDC_STATUS_RIGHT_PARAM 1176
#define IDC_STATUS_RIGHT_SCOPE 11179
#define IDC_STATUS_RIGHT_INDEX 1051
#define IDC_STATUS_RENAME_RIGHT 1052
#define IDC_STATUS_PERCENT 1175
#define IDC_STATUS_COMPARE 1407

// The status conditions 2 and 3 (274, 275); their comparison is IDC_COND_COMPARE.
#define IDC_STATE_TARGET 11174
#define IDC_STATE_PARAM 1173
#define IDC_STATE_VALUE 1397

// The distance condition (219).
#define IDC_DIST_TARGET 1464
#define IDC_DIST_DIR 1049
#define IDC_DIST_BLOCKS 1183
#define IDC_DIST_BLOCKS_SPIN 1184
#define IDC_DIST_DOTS 1185
#define IDC_DIST_DOTS_SPIN 1186
#define IDC_DIST_RANGE 1048
#define IDC_DIST_SHOW 1475
#define IDC_DIST_COLOR 1476
#define IDC_DIST_SHOW_UNBORN 1474
#define IDC_DIST_SHOW_TRANSPARENT 1477

// The chara group window (271): the box of group 0, of groups 1 to 40 and of 41 to 59.
#define IDC_GROUP_0 1453
#define IDC_GROUP_1 1413
#define IDC_GROUP_40 1452
#define IDC_GROUP_41 1454
#define IDC_GROUP_59 1472

// The graphic chip picker (276): the framework's canvas item.
#define IDC_CHIP_CANVAS 1006

// The pages of the data windows: controls the block, chara and item pages share. The
// appearance-condition list is IDC_LIST_COND (ListIds.h).
#define IDC_DATA_CANVAS 1006
#define IDC_DATA_NAME 1002
#define IDC_DATA_PREV 1021
#define IDC_DATA_NEXT 1022
#define IDC_DATA_NO 1023
#define IDC_DATA_COND_INSERT 1041
#define IDC_DATA_COND_EDIT 1042
#define IDC_DATA_COND_DELETE 1043
#define IDC_DATA_COND_LATCH 1051
#define IDC_DATA_PREVIEW 1060
#define IDC_DATA_COND_JUDGE 1255
#define IDC_DATA_INHERIT_KIND 1268
#define IDC_DATA_INHERIT_ENTRY 1269
// The graphic and the mark of the block and item pages.
#define IDC_DATA_GRAPHIC 1036
#define IDC_DATA_GRAPHIC_SPIN 1037
#define IDC_DATA_PATTERN 1038
#define IDC_DATA_PATTERN_SPIN 1039
#define IDC_DATA_GRAPHIC_PREVIEW 1070
#define IDC_DATA_GRAPHIC_KIND 1254
#define IDC_DATA_TRANSPARENT 1258
#define IDC_DATA_MARK_MODE 1260
#define IDC_DATA_MARK 11040
#define IDC_DATA_MARK_SPIN 1047
#define IDC_DATA_MARK_LIST 1445
#define IDC_DATA_GRAPHIC_LIST 1446

// The block page (137): its "継承→" boxes, groups 0 to 10 in order, and its own controls.
#define IDC_BLOCK_INHERIT_NAME 1024
#define IDC_BLOCK_INHERIT_COND 1025
#define IDC_BLOCK_INHERIT_GRAPHIC 1026
#define IDC_BLOCK_INHERIT_FRONT 1027
#define IDC_BLOCK_INHERIT_TRANSPARENT 1028
#define IDC_BLOCK_INHERIT_MARK 1029
#define IDC_BLOCK_INHERIT_TYPE 1030
#define IDC_BLOCK_INHERIT_FORCE 1031
#define IDC_BLOCK_INHERIT_ACTION 1032
#define IDC_BLOCK_INHERIT_ITEM 1033
#define IDC_BLOCK_INHERIT_SUMMON 1034
#define IDC_BLOCK_FRONT 1181
#define IDC_BLOCK_NO_SUMMON 1182
#define IDC_BLOCK_TYPE 1259
#define IDC_BLOCK_FORCE 1262
#define IDC_BLOCK_ACTION 1263
#define IDC_BLOCK_ACTION_X 1130
#define IDC_BLOCK_ACTION_X_SPIN 1087
#define IDC_BLOCK_ITEM_KIND 1270
#define IDC_BLOCK_ITEM_INDEX 12640

// The item effect page (203): its "継承" boxes, groups 8 to 12 in order, and its own
// controls. The effect command list is IDC_LIST_COMMAND (ListIds.h).
#define IDD_ITEM_EFFECT 203
#define IDC_ITEM_INHERIT_GIANT 1024
#define IDC_ITEM_INHERIT_GET_TYPE 1025
#define IDC_ITEM_INHERIT_SHOW_ABOVE 1026
#define IDC_ITEM_INHERIT_SOUND 1027
#define IDC_ITEM_INHERIT_EFFECT 1028
#define IDC_ITEM_GIANT 1266
#define IDC_ITEM_GET_TYPE 1265
#define IDC_ITEM_SHOW_ABOVE 1177
#define IDC_ITEM_SOUND 1131
#define IDC_ITEM_EFFECT_INSERT 1068
#define IDC_ITEM_EFFECT_EDIT 1070
#define IDC_ITEM_EFFECT_DELETE 1069
