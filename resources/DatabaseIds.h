// Resource ids of the database window family: its ten pages and the anime pattern, sword
// position and effect frame dialogs. Templates and controls keep the numbers the whole program
// knows them by; a number that two dialogs of the family give to different controls has one
// name per meaning. The list boxes are named in ListIds.h.
#pragma once

// Page templates, in tab order.
#define IDD_DB_ANIME_SET 212
#define IDD_DB_ANIME 226
#define IDD_DB_BMP_CHARA_EXC 141
#define IDD_DB_SWORD_TYPE 222
#define IDD_DB_EFFECT 211
#define IDD_DB_CHARA_EFFECT 210
#define IDD_DB_SCR_EFFECT 235
#define IDD_DB_PICTURE 237
#define IDD_DB_SOUND 199
#define IDD_DB_BGM 220
// The element dialogs.
#define IDD_ANIME_PATTERN 221
#define IDD_SWORD_POS 223
#define IDD_EFFECT_FRAME 236

// The frame every resource page repeats.
#define IDC_DB_NEW 1066
#define IDC_DB_CLEAR 1056
#define IDC_DB_COUNT 11071
#define IDC_DB_NAME 1002
#define IDC_DB_NAME_FROM_FILE 14390
#define IDC_DB_PATH 1003
#define IDC_DB_BROWSE 1055
#define IDC_DB_PLAY 1309

// The animated sample of the anime set and anime pages.
#define IDC_SAMPLE_KIND 1254
#define IDC_SAMPLE_GRAPHIC 1036
#define IDC_SAMPLE_GRAPHIC_SPIN 1037
#define IDC_SAMPLE_CHIPS 1446
#define IDC_SAMPLE_FRAME 1038
#define IDC_SAMPLE_FRAME_SPIN 1039
#define IDC_SAMPLE 1070

// The anime set page (212); its anime list is IDC_LIST_ANIME.
#define IDC_AS_FLY_SHIFT 1201
#define IDC_AS_FLY_SHIFT_SPIN 1202
#define IDC_AS_INVINCIBLE_SHIFT 1199
#define IDC_AS_INVINCIBLE_SHIFT_SPIN 1200
#define IDC_AS_BLOCK_SHIFT 1263
#define IDC_AS_BLOCK_SHIFT_SPIN 1264
#define IDC_AS_EDIT_PATTERN 1067

// The anime page (226).
#define IDC_ANIME_EDIT_PATTERN 1226

// The anime pattern dialog (221); its frame list is IDC_LIST_FRAME.
#define IDC_PAT_INSERT 1066
#define IDC_PAT_DELETE 1067
#define IDC_PAT_FRAME 1202
#define IDC_PAT_FRAME_SPIN 1203
#define IDC_PAT_TIME 1204
#define IDC_PAT_TIME_SPIN 1205
#define IDC_PAT_RUN_COMMAND 1201
#define IDC_PAT_SAMPLE 1070

// The dedicated chara bitmap page (141).
#define IDC_BCE_GIANT 14391
#define IDC_BCE_SIZE 1266

// The sword type page (222); its position list is IDC_LIST_SWORD_POS.
#define IDC_SWORD_LEFT_BMP 1208
#define IDC_SWORD_LEFT_BROWSE 1209
#define IDC_SWORD_RIGHT_BMP 1210
#define IDC_SWORD_RIGHT_BROWSE 1211
#define IDC_SWORD_POS_INSERT 1214
#define IDC_SWORD_POS_EDIT 1212
#define IDC_SWORD_POS_DELETE 1213

// The sword position dialog (223).
#define IDC_SP_DIR 1128
#define IDC_SP_OFFSET_X 1040
#define IDC_SP_OFFSET_X_SPIN 1045
#define IDC_SP_FLIP_X 1053
#define IDC_SP_OFFSET_Y 1048
#define IDC_SP_OFFSET_Y_SPIN 1049
#define IDC_SP_FLIP_Y 1055
#define IDC_SP_WIDTH 11210
#define IDC_SP_WIDTH_SPIN 11212
#define IDC_SP_HEIGHT 11211
#define IDC_SP_HEIGHT_SPIN 11166
#define IDC_SP_SRC_X 1216
#define IDC_SP_SRC_X_SPIN 1217
#define IDC_SP_SRC_Y 1218
#define IDC_SP_SRC_Y_SPIN 1219
#define IDC_SP_TIME 1113
#define IDC_SP_TIME_SPIN 1114

// The effect page (211); its frame list is IDC_LIST_FRAME.
#define IDC_EFFECT_WIDTH 11210
#define IDC_EFFECT_WIDTH_SPIN 11212
#define IDC_EFFECT_HEIGHT 11211
#define IDC_EFFECT_HEIGHT_SPIN 11166
#define IDC_EFFECT_ENLARGE 1225
#define IDC_EFFECT_FRAME_INSERT 1227
#define IDC_EFFECT_FRAME_EDIT 1228
#define IDC_EFFECT_FRAME_DELETE 1229

// The effect frame dialog (236).
#define IDC_EF_FRAME 1202
#define IDC_EF_FRAME_SPIN 1203
#define IDC_EF_TIME 1204
#define IDC_EF_TIME_SPIN 1205

// The chara effect and screen effect pages (210, 235): the kind, five parameters with their
// labels, the kind's note and the colour swatch (210 only).
#define IDC_KE_KIND 1040
#define IDC_KE_PARAM1 1160
#define IDC_KE_PARAM1_SPIN 1163
#define IDC_KE_PARAM1_LABEL 1165
#define IDC_KE_PARAM2 1161
#define IDC_KE_PARAM2_SPIN 1164
#define IDC_KE_PARAM2_LABEL 1166
#define IDC_KE_PARAM3 1162
#define IDC_KE_PARAM3_SPIN 1057
#define IDC_KE_PARAM3_LABEL 1167
#define IDC_KE_PARAM4 1169
#define IDC_KE_PARAM4_SPIN 1058
#define IDC_KE_PARAM4_LABEL 1168
#define IDC_KE_PARAM5 1171
#define IDC_KE_PARAM5_SPIN 1059
#define IDC_KE_PARAM5_LABEL 1170
#define IDC_KE_NOTE 1455
#define IDC_KE_SWATCH 1185
