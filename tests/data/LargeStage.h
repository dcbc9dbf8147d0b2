// A stage whose file is many times the buffer a record file moves through: every cell of its
// three layers holds an entry of the starter's palette, with names of many lengths (some past
// a string's own room) and now and then conditions, flows and commands with their optional
// parts, so that records of every size lie across the buffer's ends in many places.
#pragma once
#include "base/Ptr.h"
#include "base/Str.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "starter/StarterEntries.h"

// 0 to 40 bytes of text, a double-byte character now and then.
inline cStr LargeStageName(int n)
{
    cStr name;
    for (int k = 0; k < n % 41; k++) name += (k % 3 == 2) ? "字" : "a";
    return name;
}

inline cEdCond LargeStageCond(int n)
{
    cEdCond cond;
    cond.m_cKind = (int8_t)(n % 3);
    cond.m_nValue = n;
    cond.m_sVar = (int16_t)(1 + n % 7);
    return cond;
}

inline cEdCommand LargeStageCommand(int n)
{
    cEdCommand command;
    command.m_strText = LargeStageName(n * 7);
    command.m_sTime = (int16_t)(n % 100);
    command.m_vParam.assign((size_t)(n % 5), n);
    if (n % 2) CreateShared(command.m_pMove);
    if (n % 3 == 0) CreateShared(command.m_pShot);
    return command;
}

inline cEdFlow LargeStageFlow(int n)
{
    cEdFlow flow;
    flow.m_strMemo = LargeStageName(n * 3);
    flow.m_cId = (int8_t)(n % 4);
    flow.m_vCond.push_back(LargeStageCond(n));
    for (int k = 0; k < 1 + n % 3; k++) flow.m_vCommand.push_back(LargeStageCommand(n + k));
    return flow;
}

inline void BuildLargeStage(cEdStage& stage)
{
    cEdCommonPalette palette;
    FillStarterCommonPalette(palette);
    stage.Reset();
    const int width = 200, height = 150;
    stage.SetSize(width, height, 0, 0);
    stage.m_strName = "大きなステージ";
    stage.m_vBlock = palette.m_vBlock;
    stage.m_vChara = palette.m_vChara;
    stage.m_vItem = palette.m_vItem;
    cVec<cEdBlock>& blocks = stage.m_vBlockLayer.Unrecorded();
    cVec<cEdChara>& charas = stage.m_vCharaLayer.Unrecorded();
    cVec<cEdItem>& items = stage.m_vItemLayer.Unrecorded();
    const int blockKinds = palette.m_vBlock.Size() - 1, charaKinds = palette.m_vChara.Size() - 2;
    int n = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++, n++) {
            const size_t i = (size_t)stage.CellIndex(x, y);
            blocks[i] = palette.m_vBlock[(size_t)(1 + n % blockKinds)];
            blocks[i].m_strName = LargeStageName(n);
            if (n % 11 == 0) blocks[i].m_vCond.push_back(LargeStageCond(n));
            if ((x + 2 * y) % 3 == 0) {
                // Every chara but the player, which a stage holds once.
                charas[i] = palette.m_vChara[(size_t)(StarterSlime + n % charaKinds)];
                charas[i].m_strName = LargeStageName(n + 5);
                if (n % 7 == 0) charas[i].m_vFlow.push_back(LargeStageFlow(n));
            }
            if ((3 * x + y) % 4 == 0) {
                items[i] = palette.m_vItem[(size_t)(StarterGem + n % 2)];
                items[i].m_strName = LargeStageName(n + 9);
                if (n % 5 == 0) items[i].m_vEffect.push_back(LargeStageCommand(n));
            }
        }
}
