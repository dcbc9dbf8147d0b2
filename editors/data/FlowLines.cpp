// The key condition and command lines of the chara flow page.
#include "editors/data/FlowLines.h"

#include "editors/flow/CmdDescribe.h"

const char* const KeyLineNames[kKeyStateCount] = {"方n", "←", "→",  "↑", "↓", "←↑", "←↓",
                                                  "→↑", "→↓", "方向", "アn", "Z", "X",  "C",
                                                  "V",  "A",  "S",  "D",  "F"};

// KeyJudgeTable order: all keys, at least one, exactly one.
static const char* const kJudgeSeparators[] = {"+", "･", "/"};
static const int kJudgeCount = 3;

void KeyCondToText(cStr* out, int, const cEdKeyCond* key)
{
    if (key->m_bPressOpen) {
        *out += "1～∞ ： ";
    } else {
        cStr head;
        head.Format("%s%d～%d ： ", out->GetStr(), key->m_sPressMin, key->m_sPressMax);
        *out = head;
    }
    int judge = (uint8_t)key->m_cJudge;
    const char* separator = judge < kJudgeCount ? kJudgeSeparators[judge] : "?";
    int count = key->m_vKeyState.Size() < kKeyStateCount ? key->m_vKeyState.Size() : kKeyStateCount;
    int written = 0;
    for (int i = 0; i < count; i++) {
        if (key->m_vKeyState[(size_t)i] != kKeyPressed) continue;
        *out += KeyLineNames[i];
        *out += " ";
        *out += separator;
        *out += " ";
        written = 1;
    }
    // The last separator and its blank (two bytes) go again.
    if (written) out->resize(out->size() - 2);
}

void FlowCmdToText(cStr* out, int index, const cEdCommand* cmd)
{
    CharaCmdToText(*out, index, *cmd);
}
