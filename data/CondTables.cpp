// The condition choice tables.
#include "data/CondTables.h"

const cStr CondKindTable[kCondKindCount] = {
    "", "コモン変数条件", "ステージ変数条件", "キャラ変数条件",
    "ステータス条件", "ステータス条件2", "ステータス条件3", "距離条件",
};

const cStr& CondKindName(int kind)
{
    // Static because the function returns a reference; an automatic string would be destroyed
    // before the caller could read it.
    static const cStr none;
    // Kind 7 is the last that reads the table; -1 and 8 get the empty string.
    if (kind < 0 || kind >= kCondKindCount) return none;
    return CondKindTable[kind];
}

// The size counts the closing empty string: two rules make 3, with indexes 0 and 1.
const cStr CondRuleTable[3] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};
const cStr CondDistObjectTable[6] = {"主人公", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
const cStr CondDistDirTable[8] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
const cStr CondDistCompareTable[3] = {"以内", "外", ""};
const cStr CondDistShowTable[4] = {"表示しない", "表示する", "テストプレイ時のみ表示", ""};
const cStr CondDistColorTable[9] = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};
