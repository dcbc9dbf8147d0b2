// Randomised: commands of every kind of both command sets, with their parts, condition lists
// and carried flows filled with random valid values, are saved, read back and compared.
#include <gtest/gtest.h>

#include <random>

#include "data/EdFlow.h"
#include "data/SwordTime.h"
#include "tests/data/PartFields.h"
#include "tests/data/RecordBytes.h"

namespace {
// Builds random commands of each kind, saves them, loads them back and compares the results, both
// as objects and as bytes. The generator keeps its values within what validation accepts, since
// the test demands that saving leaves the commands unchanged. Its index ranges rest on the
// constants here, and the fixture sizes the Database lists from the same constants, so the two
// must change together. Seeds are fixed, so a failing round repeats with the same standard
// library.
const int kListSize = 50;
// Past 127, so sword types of a byte above 127 are chosen too.
const int kSwordTypes = 200;

// One random engine feeds all methods, so adding or removing a draw changes every value after it.
// Command and Flow call each other, with depth counting the nesting.
class cCommandGenerator {
public:
    explicit cCommandGenerator(unsigned seed) : m_Random(seed) {}

    // Both ends are included, and low must not exceed high.
    int Range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }
    int Chance(int percent) { return Range(0, 99) < percent; }

    cStr Text()
    {
        static const char* const pieces[] = {"a", "Z", "0", " ", "\r\n", "あ", "テスト", "漢字", "ー", "%s"};
        cStr text;
        // Joins 0 to 6 pieces, so empty text occurs too. The upper index 9 matches the ten pieces
        // and has to follow when the array changes.
        for (int n = Range(0, 6); n > 0; n--) text += pieces[Range(0, 9)];
        return text;
    }

    // A record read from a block of random field values, with chosen fields overridden.
    template <class T>
    void Fill(T& record, const std::vector<cStoredField<T>>& layout,
              std::map<std::string, int> chosen = {})
    {
        for (const auto& f : layout) {
            // A field the caller has set is not drawn. The map is a copy, so the caller's own
            // stays as it was.
            if (chosen.count(f.lpName)) continue;
            // Derives the signed range from the stored width: 1 byte gives 7 bits and -128 to 127,
            // 2 bytes give 15 bits and -32768 to 32767. At 31 bits the maximum is written out,
            // because shifting 1 that far and subtracting would overflow an int. An 8-byte field
            // gets 0 to 99 instead.
            int bits = f.nWidth >= 4 ? 31 : 8 * f.nWidth - 1;
            int high = bits == 31 ? 2147483647 : (1 << bits) - 1;
            chosen[f.lpName] = f.nWidth == 8 ? Range(0, 99) : Range(-high - 1, high);
        }
        // ASSERT needs a void function, hence the record as a reference parameter. A failure
        // leaves Fill alone; the caller carries on with the record as it is.
        ASSERT_EQ(1, LoadBytes(record, kCurrentDataVersion,
                               LayoutBlock(layout, kCurrentDataVersion, chosen)));
    }

    cEdCond Cond()
    {
        cEdCond cond;
        Fill(cond, CondFields());
        return cond;
    }

    cEdKeyCond KeyCond()
    {
        cEdKeyCond key;
        key.m_bForwardBack = (int8_t)Range(0, 1);
        // Minimum and maximum are drawn independently, so the minimum may be the larger, and the
        // round trip must keep that too.
        key.m_sPressMin = (int16_t)Range(1, 999);
        key.m_sPressMax = (int16_t)Range(1, 999);
        key.m_bPressOpen = (int8_t)Range(0, 1);
        key.m_cJudge = (int8_t)Range(0, 2);
        for (auto& s : key.m_vKeyState) s = (int8_t)Range(0, 2);
        return key;
    }

    cEdFlow Flow(int depth)
    {
        cEdFlow flow;
        flow.m_strMemo = Text();
        flow.m_cId = (int8_t)Range(0, 26);
        flow.m_cGroup = (int8_t)Range(0, 26);
        flow.m_bTestOnly = (int8_t)Range(0, 1);
        flow.m_cCondRule = (int8_t)Range(0, 1);
        flow.m_bLatch = (int8_t)Range(0, 1);
        flow.m_cTiming = (int8_t)Range(0, 22);
        flow.m_bTargetByTiming = (int8_t)Range(0, 1);
        flow.m_cTimingTarget = (int8_t)Range(0, 3);
        flow.m_cKeyEase = (int8_t)Range(0, 15);
        flow.m_bRepeatHold = (int8_t)Range(0, 1);
        // The count is drawn once, when the loop starts; 0 gives an empty list.
        for (int n = Range(0, 2); n > 0; n--) flow.m_vCond.push_back(Cond());
        for (int n = Range(0, 2); n > 0; n--) flow.m_vKeyCond.push_back(KeyCond());
        // These commands are of the chara set, and only an item command carries flows, so the
        // nesting ends here.
        for (int n = Range(0, 3); n > 0; n--)
            flow.m_vCommand.push_back(Command(kCmdSetChara, Range(0, kCharaKindCount - 1), depth + 1));
        return flow;
    }

    cEdCommand Command(int set, int kind, int depth = 0)
    {
        cEdCommand c;
        c.m_cSet = (int8_t)set;
        c.m_cKind = (int8_t)kind;
        c.m_strText = Text();
        c.m_sTime = (int16_t)Range(-32768, 32767);
        c.m_sTimeAdd = (int16_t)Range(-500, 500);
        c.m_bParallel = (int8_t)Range(0, 1);
        c.m_sSound = (int16_t)Range(0, kListSize - 1);
        c.m_bMuteOffscreen = (int8_t)Range(0, 1);
        c.m_sAnime = (int16_t)Range(0, kListSize - 1);
        // The list gets exactly the length the kind table gives for this kind, with values from
        // the whole int range.
        for (int i = 0; i < CmdParamCount(set, kind); i++)
            c.m_vParam.push_back(Range(-2147483647 - 1, 2147483647));
        // This is -1 for the item set's flow change, so the comparisons with chara kinds below all
        // fail for it.
        int chara = CharaKindOf(set, kind);
        // For these kinds the first parameter is redrawn to fit the 50 entries SetUp gives the
        // lists; a full-range value would nearly always lie outside. The two excluded kinds keep
        // their full-range value.
        if (chara >= kCmdAnimeSet && chara <= kCmdBgm && chara != kCmdScreenColor &&
            chara != kCmdBack)
            c.m_vParam[0] = Range(0, kListSize - 1);
        if (CmdUsesMove(set, kind)) {
            CreateShared(c.m_pMove);
            Fill(*c.m_pMove.Get(), MoveFields());
        }
        if (CmdUsesShot(set, kind)) {
            CreateShared(c.m_pShot);
            // Overrides the full-range draw for fields with narrower limits: a scale of at least 1
            // and an effect inside its list.
            std::map<std::string, int> chosen = {{"m_cScale", Range(1, 127)},
                                                 {"m_sEffect", Range(0, kListSize - 1)}};
            if (chara == kCmdSword) chosen["m_cMoveType"] = Range(0, kSwordTypes - 1);
            Fill(*c.m_pShot.Get(), ShotFields(), chosen);
            // A sword's time comes from its type, so it replaces the random time set above. This
            // has to follow Fill, which stores the type that SwordType() reads.
            if (chara == kCmdSword) c.m_sTime = SwordTypeTotalTime(c.m_pShot.Get()->SwordType());
        }
        // Flow operations always get a condition list, other kinds in about one case in five. The
        // list itself may still be empty.
        if (chara == kCmdFlowOp || Chance(20)) {
            CreateShared(c.m_pCondList);
            c.m_pCondList.Get()->m_bEnabled = (int8_t)Range(0, 1);
            c.m_pCondList.Get()->m_cCondRule = (int8_t)Range(0, 1);
            for (int n = Range(0, 3); n > 0; n--) c.m_pCondList.Get()->m_vCond.push_back(Cond());
        }
        if (set == kCmdSetItem && kind == kItemCmdFlowChange && depth == 0)
            for (int n = Range(1, 2); n > 0; n--) c.m_vFlow.push_back(Flow(depth + 1));
        return c;
    }

private:
    std::mt19937 m_Random;
};

// Gives the Database lists the sizes the generator counts on. The base set-up runs first, so the
// sizes set here are the ones the test sees.
class CommandRoundTripTest : public cRecordBytesTest {
protected:
    void SetUp() override
    {
        cRecordBytesTest::SetUp();
        Database.m_vAnimeSet.Reset(kListSize);
        Database.m_vAnime.Reset(kListSize);
        Database.m_vEffect.Reset(kListSize);
        Database.m_vCharaEffect.Reset(kListSize);
        Database.m_vScrEffect.Reset(kListSize);
        Database.m_vPicture.Reset(kListSize);
        Database.m_vSound.Reset(kListSize);
        Database.m_vBgm.Reset(kListSize);
        Database.m_vSwordType.Reset(kSwordTypes);
        std::mt19937 random(7);
        for (auto& sword : Database.m_vSwordType) {
            // Types have 0 to 3 positions, so types without any occur as well. Position times add
            // up to at most 3 * 4999 = 14997, which fits the 16-bit command time.
            sword.m_vPos.resize((size_t)(random() % 4));
            for (auto& pos : sword.m_vPos) pos.m_nTime = (int32_t)(random() % 5000);
        }
    }
};
}  // namespace

TEST_F(CommandRoundTripTest, EveryKindOfBothSetsSurvivesSaveAndLoad)
{
    // One generator serves all 20 rounds, so each round continues the sequence with new values.
    cCommandGenerator generate(20261212);
    for (int round = 0; round < 20; round++) {
        cVec<cEdCommand> commands;
        for (int kind = 0; kind < kCharaKindCount; kind++)
            commands.push_back(generate.Command(kCmdSetChara, kind));
        for (int kind = 0; kind < kItemKindCount; kind++)
            commands.push_back(generate.Command(kCmdSetItem, kind));
        // Taken before saving, because saving validates the commands in place and could alter
        // them.
        const cVec<cEdCommand> original(commands);

        Bytes bytes = SaveBytes(commands);
        // Valid commands come out of validation unchanged.
        ASSERT_TRUE(commands == original) << "round " << round;

        cVec<cEdCommand> back;
        // Starts at -1 so that a count LoadBytes never wrote cannot pass for 0 bytes left.
        long long left = -1;
        ASSERT_EQ(1, LoadBytes(back, kCurrentDataVersion, bytes, &left)) << "round " << round;
        EXPECT_EQ(0, left);
        ASSERT_EQ(original.Size(), back.Size());
        // Compared one by one so that a failure names the round, set and kind.
        for (int i = 0; i < original.Size(); i++)
            ASSERT_TRUE(back[i] == original[i])
                << "round " << round << " set " << (int)original[i].m_cSet << " kind "
                << (int)original[i].m_cKind;
        // Saving the loaded commands must give the same bytes, which also catches a difference
        // that operator== does not see.
        EXPECT_EQ(bytes, SaveBytes(back)) << "round " << round;

        // Deep copies: changing every part of a copy leaves the original alone.
        cVec<cEdCommand> copy(back);
        for (auto& c : copy) {
            // Flipping the lowest bit changes any value, so a part shared with the copy would show
            // up in the comparison below.
            if (c.m_pMove.Get()) c.m_pMove.Get()->m_sSpeed ^= 1;
            if (c.m_pShot.Get()) c.m_pShot.Get()->m_nPower ^= 1;
            if (c.m_pCondList.Get()) c.m_pCondList.Get()->m_bEnabled ^= 1;
            for (auto& f : c.m_vFlow) f.m_cKeyEase ^= 1;
        }
        for (int i = 0; i < original.Size(); i++) ASSERT_TRUE(back[i] == original[i]);
    }
}
