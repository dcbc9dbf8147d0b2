// Resource ids of the chara flow family: the chara flow page and the key condition dialog.
// Templates and controls keep the numbers the whole program knows them by; a number that the
// two templates give to different controls has one name per meaning.
#pragma once

// Templates.
#define IDD_CHARA_FLOW 201
#define IDD_KEY_COND 204

// The chara flow page (201).
#define IDC_FLOW_INHERIT 1024
#define IDC_FLOW_LIST 1082
#define IDC_FLOW_INSERT 1066
#define IDC_FLOW_DELETE 1067
#define IDC_FLOW_ID 1096
#define IDC_FLOW_MEMO 1468
#define IDC_FLOW_TEST_ONLY 1416
#define IDC_FLOW_TIMING 1089
#define IDC_FLOW_GROUP 1097
#define IDC_FLOW_TARGET_BY_TIMING 1418
#define IDC_FLOW_TIMING_TARGET 1098
#define IDC_FLOW_COND_LIST 1086
#define IDC_FLOW_COND_INSERT 1083
#define IDC_FLOW_COND_EDIT 1084
#define IDC_FLOW_COND_DELETE 1085
#define IDC_FLOW_COND_RULE 1087
#define IDC_FLOW_LATCH 1088
#define IDC_FLOW_KEY_LIST 1094
#define IDC_FLOW_KEY_INSERT 1091
#define IDC_FLOW_KEY_EDIT 1092
#define IDC_FLOW_KEY_DELETE 1093
#define IDC_FLOW_KEY_EASE 1081
#define IDC_FLOW_KEY_EASE_SPIN 1090
#define IDC_FLOW_REPEAT_HOLD 1433
#define IDC_FLOW_CMD_LIST 1095
#define IDC_FLOW_CMD_INSERT 1068
#define IDC_FLOW_CMD_EDIT 1070
#define IDC_FLOW_CMD_DELETE 1069
#define IDC_FLOW_NOTE 1417
#define IDC_FLOW_PREVIEW 1060
#define IDC_FLOW_ENTRY_NO 1023
#define IDC_FLOW_PREV 1021
#define IDC_FLOW_NEXT 1022
#define IDC_FLOW_TEST 1046

// The key condition dialog (204): one combo box per key, in the order of the key states.
#define IDC_KEY_DIR_NONE 1089
#define IDC_KEY_LEFT 1091
#define IDC_KEY_RIGHT 1092
#define IDC_KEY_UP 1093
#define IDC_KEY_DOWN 1094
#define IDC_KEY_LEFT_UP 1095
#define IDC_KEY_LEFT_DOWN 1096
#define IDC_KEY_RIGHT_UP 1097
#define IDC_KEY_RIGHT_DOWN 1098
#define IDC_KEY_DIR_ANY 1107
#define IDC_KEY_ACTION_NONE 1090
#define IDC_KEY_Z 1099
#define IDC_KEY_X 1100
#define IDC_KEY_C 1101
#define IDC_KEY_V 1102
#define IDC_KEY_A 1103
#define IDC_KEY_S 1104
#define IDC_KEY_D 1105
#define IDC_KEY_F 1106
#define IDC_KEY_FORWARD_BACK 1108
#define IDC_KEY_PRESS_MIN 1038
#define IDC_KEY_PRESS_MIN_SPIN 1039
#define IDC_KEY_PRESS_MAX 1109
#define IDC_KEY_PRESS_MAX_SPIN 1110
#define IDC_KEY_PRESS_OPEN 1111
#define IDC_KEY_JUDGE 1112
