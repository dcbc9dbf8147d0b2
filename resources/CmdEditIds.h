// Resource ids of the command editors family: the command kind chooser and the parameter
// pages of the chara-flow command kinds. Templates and controls keep the numbers the whole
// program knows them by; a number that two pages give to different fields has one name per
// meaning.
#pragma once

// Templates: the chooser, then the pages in kind order.
#define IDD_CMD_SELECT 205
#define IDD_CMD_WAIT 207
#define IDD_CMD_MOVE_STRAIGHT 208
#define IDD_CMD_MOVE_GROUND_TURN 259
#define IDD_CMD_MOVE_CIRCLE 260
#define IDD_CMD_MOVE_CHARGE 261
#define IDD_CMD_MOVE_HOMING 214
#define IDD_CMD_MOVE_AVOID_OFFSCREEN 262
#define IDD_CMD_MOVE_DISABLE 273

// The chooser's buttons: kind k has 1266 + k for k of 1 to 32 and 1267 + k from 33 on (1299
// is not used); the ids after kind 39's, up to 1312, are the table's disabled entries.
#define IDC_CMD_KIND_FIRST 1267
#define IDC_CMD_KIND_SKIPPED 1299
#define IDC_CMD_KIND_LAST 1312

// The time block that most pages carry.
#define IDC_CMD_TIME 1113
#define IDC_CMD_TIME_SPIN 1114
#define IDC_CMD_TIME_ADD 1115
#define IDC_CMD_TIME_ADD_SPIN 1116
#define IDC_CMD_PARALLEL 1117

// Movement pages: direction and target.
#define IDC_MOVE_DIR_MODE 1127
#define IDC_MOVE_DIR 1128
#define IDC_MOVE_REVERSE_ON_TURN 1398
#define IDC_MOVE_TARGET_TYPE 1129
#define IDC_MOVE_USE_TARGET_X 1397
#define IDC_MOVE_TARGET_X 1135
#define IDC_MOVE_TARGET_X_SPIN 1136
#define IDC_MOVE_TARGET_DOT_X 1137
#define IDC_MOVE_TARGET_DOT_X_SPIN 1138
#define IDC_MOVE_MIRROR_X 1144
#define IDC_MOVE_USE_TARGET_Y 1149
#define IDC_MOVE_TARGET_Y 1388
#define IDC_MOVE_TARGET_Y_SPIN 1389
#define IDC_MOVE_TARGET_DOT_Y 1390
#define IDC_MOVE_TARGET_DOT_Y_SPIN 1391
#define IDC_MOVE_MIRROR_Y 1145
#define IDC_MOVE_UNTIL_TARGET 1146   // the straight move
#define IDC_MOVE_NO_MOVE_X_ALT 1146  // the circle, charge and homing moves
#define IDC_MOVE_NO_JITTER 1147
#define IDC_MOVE_ANGLE 1130
#define IDC_MOVE_ANGLE_SPIN 1132
#define IDC_MOVE_ANGLE_ADD 1133
#define IDC_MOVE_ANGLE_ADD_SPIN 1134
#define IDC_MOVE_MIRROR_TURN 1150
#define IDC_MOVE_NO_MOVE_X 1396
#define IDC_MOVE_NO_MOVE_Y 1148
#define IDC_MOVE_KEEP_FACING 1399
#define IDC_MOVE_TARGET_NO 1483
#define IDC_MOVE_INACCURACY 1169
#define IDC_MOVE_INACCURACY_SPIN 1170
#define IDC_MOVE_INACCURACY_ADD 1171
#define IDC_MOVE_INACCURACY_ADD_SPIN 1172

// Movement pages: time, speed and distance.
#define IDC_MOVE_SPEED_MODE 1126
#define IDC_MOVE_SPEED 1118
#define IDC_MOVE_SPEED_SPIN 1119
#define IDC_MOVE_SPEED_ADD 1120
#define IDC_MOVE_SPEED_ADD_SPIN 1121
#define IDC_MOVE_DISTANCE 1122
#define IDC_MOVE_DISTANCE_SPIN 1123
#define IDC_MOVE_DISTANCE_ADD 11240
#define IDC_MOVE_DISTANCE_ADD_SPIN 11270
#define IDC_MOVE_DISTANCE_UNIT 1131
#define IDC_MOVE_RATIO 1440
#define IDC_MOVE_RATIO_NOTE 1441

// Movement pages: inertia and the anime.
#define IDC_MOVE_INERTIA 1143
#define IDC_MOVE_MAX_SPEED 1139
#define IDC_MOVE_MAX_SPEED_SPIN 1140
#define IDC_MOVE_TURN_FACTOR 1141
#define IDC_MOVE_TURN_FACTOR_SPIN 1142
#define IDC_MOVE_NO_MOVE_ANIME 1400
#define IDC_MOVE_ANIME 1263

// The circle move.
#define IDC_CIRCLE_TURN 1264
#define IDC_CIRCLE_START 1382
#define IDC_CIRCLE_START_SPIN 1383
#define IDC_CIRCLE_START_ADD 1384
#define IDC_CIRCLE_START_ADD_SPIN 1385
#define IDC_CIRCLE_END 1124
#define IDC_CIRCLE_END_SPIN 1125
#define IDC_CIRCLE_END_ADD 11241
#define IDC_CIRCLE_END_ADD_SPIN 11271
#define IDC_CIRCLE_RADIUS 1183
#define IDC_CIRCLE_RADIUS_SPIN 1184
#define IDC_CIRCLE_RADIUS_ADD 1386
#define IDC_CIRCLE_RADIUS_ADD_SPIN 1387


// The code page, the background, sound effect and music pages.
#define IDD_CMD_CODE 252
#define IDD_CMD_BACK 240
#define IDD_CMD_SOUND 228
#define IDD_CMD_BGM 229
#define IDC_CODE_TEXT 1377
#define IDC_CODE_COMMON_VAR 1045
#define IDC_CODE_COMMON_RENAME 1378
#define IDC_CODE_STAGE_VAR 1049
#define IDC_CODE_STAGE_RENAME 1051
#define IDC_BACK_NUMBER 1259
#define IDC_BACK_NUMBER_SPIN 1260
#define IDC_BACK_ACTION 1261
#define IDC_CMD_SOUND 1131  // the sound page's sound effect (IDC_ITEM_SOUND on the item effect page)
#define IDC_CMD_SOUND_OFFSCREEN 1435
#define IDC_BGM_ENTRY 11222
#define IDC_BGM_PLAY 1309
#define IDC_BGM_LOOP 1168

// The item command chooser and the flow-change page.
#define IDD_CMD_SELECT_ITEM 216
#define IDD_CMD_FLOW_CHANGE 217
#define IDC_FLOW_CHANGE_OP 1178
#define IDC_FLOW_CHANGE_ID 1096
#define IDC_FLOW_CHANGE_FLOWS 1179

// The flow operation page; its condition list is IDC_LIST_COND (ListIds.h).
#define IDD_CMD_FLOW_OP 225
#define IDC_FLOW_OP_COND_ON 1482
#define IDC_FLOW_OP_COND_INSERT 1041
#define IDC_FLOW_OP_COND_EDIT 1042
#define IDC_FLOW_OP_COND_DELETE 1043
#define IDC_FLOW_OP_COND_JUDGE 1255
#define IDC_FLOW_OP_WHOSE 11174
#define IDC_FLOW_OP_SCOPE 11175
#define IDC_FLOW_OP_ACTION 1178
#define IDC_FLOW_OP_ID 1096
// The turn, jump, shot, sword and summon pages.
#include "CmdEditActionIds.h"
// The stage and game pages and the status pages.
#include "CmdGameIds.h"
// The graphic, anime, effect, picture, screen colour, arrange and loop pages.
#include "CmdEditLookIds.h"
