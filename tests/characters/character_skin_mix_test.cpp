/*
 * Exercises mixing, where four skins of one grade are traded for one random skin of the same grade
 * or the next. The fixture gives one archer a known stock, and a test hands a selection to the mix
 * call, then reads the outcome from the record, the result window, the events, the dialogs and the
 * saves. Upgrade rolls come from a random stream per grade kept in the game data, so a test that
 * needs a certain roll must seed that stream before mixing. Kind and job are left to chance, which
 * is why many expectations allow for the result being one of the skins just used up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/character_skin_lottery_fixture.h"

namespace {

using Event = PluginManager::EventType;
using Selection = std::vector<DataManager::CharacterSkinData>;

// An archer holding C skins of three kinds and jobs, B skins and a Zeus, with a skin picked in the
// skin window.
class CharacterSkinMixTest : public test::SkinLotteryTest {
protected:
    // The stock is 8 C copies (5 Fat, 2 Shadow, 1 Nurse), 4 B and 4 Zeus, 16 in all besides the
    // Normal. Nothing is saved while it is built, so a save seen later comes from a mix.
    void SetUp() override {
        SkinLotteryTest::SetUp();
        CharacterSkinManager::obtainCharacterSkin(*me, Skin::Normal, Job::Archer, 1, false);
        CharacterSkinManager::obtainCharacterSkin(*me, Skin::Fat, Job::Archer, 5, false);
        CharacterSkinManager::obtainCharacterSkin(*me, Skin::Shadow, Job::Warrior, 2, false);
        CharacterSkinManager::obtainCharacterSkin(*me, Skin::Nurse, Job::Wizard, 1, false);
        CharacterSkinManager::obtainCharacterSkin(*me, Skin::Doctor, Job::Archer, 4, false);
        CharacterSkinManager::obtainCharacterSkin(*me, Skin::Zeus, Job::Archer, 4, false);
        CharacterSkinManager::equipCharacterSkin(*me, Skin::Normal);
        // One pick lies in the window from the start, so that a mix can be seen to clear it and a
        // refusal to leave it.
        skinWindow->mixTargetSkinDataList.push_back(std::make_shared<DataManager::CharacterSkinData>(pick(Skin::Fat, Job::Archer, 1)));
    }
    // Each held entry as job, kind and copies.
    std::vector<std::string> held() const {
        std::vector<std::string> entries;
        for (const auto& skin : *me->characterSkinDataList)
            entries.push_back(std::string(record::enumName(skin->characterType)) + " " + std::string(record::enumName(skin->skinType)) + " " +
                              std::to_string(skin->count));
        return entries;
    }
    void seedMixStream(Grade grade, int seed) {
        // A reference to the pointer in the game data, so that a map made on the next line is
        // stored there and not in a local copy.
        auto& streams = game().characterSkinMixRandomData;
        if (!streams) streams = std::make_shared<record::OrderedMap<Grade, Random>>();
        (*streams)[grade] = Random(seed);
    }
    // The grades of the results on show.
    std::vector<Grade> resultGrades() const {
        std::vector<Grade> grades;
        for (const auto& skin : result->resultSkinDataList) grades.push_back(CharacterSkinManager::getCharacterSkinGrade(skin->skinType));
        return grades;
    }
};

TEST_F(CharacterSkinMixTest, FourCSkinsOfDifferentKindsGiveABOnAnUpgradeRollAndACOtherwise) {
    // 1 + 2 + 1 copies make the four: kinds and jobs may differ as long as the grade is the same.
    const Selection four{pick(Skin::Fat, Job::Archer, 1), pick(Skin::Shadow, Job::Warrior, 2), pick(Skin::Nurse, Job::Wizard, 1)};
    struct Case {
        int seed;
        double roll;
        Grade grade;
    };
    bool fresh = true;
    // The two rolls sit on either side of the limit: 49.999 upgrades to B, while exactly 50 stays
    // at C.
    for (const Case& c : {Case{kRoll49_999, 49.999, Grade::B}, Case{kRoll50, 50.0, Grade::C}}) {
        SCOPED_TRACE(c.roll);
        // The first pass uses the set-up made by the framework; the second rebuilds the fixture,
        // since the first mix has changed the stock, the streams and the saves.
        if (!std::exchange(fresh, false)) {
            TearDown();
            SetUp();
        }
        // Confirms that the seed really gives the intended roll, so that a change in the generator
        // fails here and not as a puzzling grade.
        ASSERT_DOUBLE_EQ(firstRoll(c.seed), c.roll);
        seedMixStream(Grade::C, c.seed);
        CharacterSkinManager::trySkinMix(*me, four);
        ASSERT_EQ(result->resultSkinDataList.size(), 1u);
        const DataManager::CharacterSkinData mixed = *result->resultSkinDataList.front();
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinGrade(mixed.skinType), c.grade);
        // Of 5 Fat one goes in, leaving 4, or 5 again if the result happens to be an Archer's Fat.
        // Shadow goes from 2 to 0 with the same allowance.
        EXPECT_EQ(copies(*me, Skin::Fat, Job::Archer), 4 + (mixed.skinType == Skin::Fat && mixed.characterType == Job::Archer ? 1 : 0));
        EXPECT_EQ(copies(*me, Skin::Shadow, Job::Warrior), mixed.skinType == Skin::Shadow && mixed.characterType == Job::Warrior ? 1 : 0);
        // The total leaves the Normal copy out: 16 held, 4 used up, 1 gained, so 13.
        EXPECT_EQ(allCopies(*me), 16 - 4 + 1);
        EXPECT_EQ(events(Event::ResultCharacterSkinMixGrade),
                  std::vector<std::string>{std::string(record::enumName(mixed.characterType)) + " : " + std::string(record::enumName(mixed.skinType)) +
                                           " : " + std::string(record::enumName(c.grade))});
        // The kind and the job came from the none streams; the C mix stream moved on.
        EXPECT_GT(game().noneCharacterSkinLotterySkinTypeRandom.seed, 0);
        EXPECT_GT(game().noneCharacterSkinLotteryCharacterTypeRandom.seed, 0);
        // One roll moves the stream's seed on by one, so the next mix of this grade does not
        // repeat the same roll.
        EXPECT_EQ(game().characterSkinMixRandomData->at(Grade::C).seed, c.seed + 1);
        EXPECT_TRUE(skinWindow->mixTargetSkinDataList.empty());
        EXPECT_FALSE(game().isCanLoadFromCloud);
        EXPECT_EQ(game().canNotCloudLoadReasonCode, DataManager::CloudLoadErrorType::MixCharacterSkin);
        // A single forced save covers the whole mix, though three entries were reduced and one
        // skin was added.
        EXPECT_EQ(saves->saves, std::vector<bool>{true});
        EXPECT_TRUE(dialog->keys.empty());
    }
}

TEST_F(CharacterSkinMixTest, EightCAndFourBGiveOneResultPerFourInTheOrderTheGradesAreMet) {
    // The B stream does not exist yet: it is made with seed 0, so it takes a fresh seed.
    seedMixStream(Grade::C, kRoll50);
    // The Doctors are listed first, so the B group's result comes first. The C copies, 5 + 2 + 1,
    // make two groups of four, which gives three results in all.
    CharacterSkinManager::trySkinMix(*me, {pick(Skin::Doctor, Job::Archer, 4), pick(Skin::Fat, Job::Archer, 5), pick(Skin::Shadow, Job::Warrior, 2),
                                           pick(Skin::Nurse, Job::Wizard, 1)});
    ASSERT_EQ(result->resultSkinDataList.size(), 3u);
    const std::vector<Grade> grades = resultGrades();
    // The B stream starts from a fresh seed, so its roll is unknown and either outcome has to be
    // accepted.
    EXPECT_TRUE(grades[0] == Grade::B || grades[0] == Grade::A);
    EXPECT_EQ(grades[1], Grade::C);  // the roll of 50 is no upgrade
    // The second C group takes the next roll of the stream, which is not pinned here.
    EXPECT_TRUE(grades[2] == Grade::C || grades[2] == Grade::B);
    EXPECT_EQ(allCopies(*me), 4 + 3);  // the Zeus copies and the three results
    EXPECT_EQ(game().characterSkinMixRandomData->at(Grade::C).seed, kRoll50 + 2);
    // A fresh seed is above 0 and one roll adds 1, so the stream must have passed 1.
    EXPECT_GT(game().characterSkinMixRandomData->at(Grade::B).seed, 1);
    EXPECT_EQ(events(Event::ResultCharacterSkinMixGrade).size(), 3u);
}

TEST_F(CharacterSkinMixTest, ARefusedMixChangesNothing) {
    struct Case {
        const char* what;
        Selection skins;
        const char* dialogKey;
    };
    // The selection is taken or refused as a whole: 4 C beside 3 B mixes nothing, although the C
    // alone would do. A Zeus outranks a short count met earlier, which decides the message. An
    // entry listed twice asks for 8 of the 5 Fat held, and the negative count makes 5 + 1 - 2 = 4,
    // so a bare sum would let it pass.
    const std::vector<Case> cases{
        {"4 C and 3 B", {pick(Skin::Fat, Job::Archer, 4), pick(Skin::Doctor, Job::Archer, 3)}, "CAN_NOT_MIX_CAUSE_NOT_MATCHED_SKIN_CARD"},
        {"any Zeus", {pick(Skin::Fat, Job::Archer, 4), pick(Skin::Zeus, Job::Archer, 4)}, "CAN_NOT_MIX_CAUSE_MAX_GRADE"},
        {"a Zeus after a short grade", {pick(Skin::Fat, Job::Archer, 3), pick(Skin::Zeus, Job::Archer, 1)}, "CAN_NOT_MIX_CAUSE_MAX_GRADE"},
        {"more copies than held", {pick(Skin::Shadow, Job::Warrior, 3), pick(Skin::Nurse, Job::Wizard, 1)}, "CAN_NOT_MIX_CAUSE_NOT_MATCHED_SKIN_CARD"},
        {"another job's copies", {pick(Skin::Fat, Job::Warrior, 4)}, "CAN_NOT_MIX_CAUSE_NOT_MATCHED_SKIN_CARD"},
        {"one entry listed twice", {pick(Skin::Fat, Job::Archer, 4), pick(Skin::Fat, Job::Archer, 4)}, "CAN_NOT_MIX_CAUSE_NOT_MATCHED_SKIN_CARD"},
        {"a negative count", {pick(Skin::Fat, Job::Archer, 5), pick(Skin::Nurse, Job::Wizard, 1), pick(Skin::Shadow, Job::Warrior, -2)},
         "CAN_NOT_MIX_CAUSE_NOT_MATCHED_SKIN_CARD"},
    };
    const std::vector<std::string> before = held();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog->keys.clear();
        CharacterSkinManager::trySkinMix(*me, c.skins);
        EXPECT_EQ(dialog->keys, std::vector<std::string>{c.dialogKey});
        // Closes the message before the next case, so that no case starts with an earlier dialog
        // still open.
        dialog->close(true);
        EXPECT_EQ(held(), before);
    }
    EXPECT_TRUE(result->resultSkinDataList.empty());
    EXPECT_TRUE(events(Event::ResultCharacterSkinMixGrade).empty());
    // A missing map and an empty one both mean that no stream was made, so the refusals came
    // before a roll was spent.
    EXPECT_TRUE(!game().characterSkinMixRandomData || game().characterSkinMixRandomData->empty());
    EXPECT_EQ(game().noneCharacterSkinLotterySkinTypeRandom.seed, 0);
    EXPECT_EQ(skinWindow->mixTargetSkinDataList.size(), 1u);
    EXPECT_TRUE(game().isCanLoadFromCloud);
    EXPECT_TRUE(saves->saves.empty());
}

TEST_F(CharacterSkinMixTest, NormalSkinsInTheSelectionTakeNoPartAndStay) {
    // Five copies are selected, but the Normal is not counted, which leaves exactly the four Fat.
    CharacterSkinManager::trySkinMix(*me, {pick(Skin::Normal, Job::Archer, 1), pick(Skin::Fat, Job::Archer, 4)});
    EXPECT_EQ(copies(*me, Skin::Normal, Job::Archer), 1);
    EXPECT_EQ(result->resultSkinDataList.size(), 1u);
    EXPECT_TRUE(dialog->keys.empty());
    // Nothing but Normal: no mix, nothing saved.
    CharacterSkinManager::trySkinMix(*me, {pick(Skin::Normal, Job::Archer, 1)});
    // The one save is from the first mix; the second call added none.
    EXPECT_EQ(saves->saves.size(), 1u);
}

TEST_F(CharacterSkinMixTest, MixingTheLastCopyOfTheWornSkinPutsTheNormalSkinOn) {
    CharacterSkinManager::equipCharacterSkin(*me, Skin::Doctor);
    CharacterSkinManager::equipJustSkin(*me, Skin::Fat);
    seedMixStream(Grade::B, kRoll50);  // no upgrade: the result is a B skin
    CharacterSkinManager::trySkinMix(*me, {pick(Skin::Doctor, Job::Archer, 4)});
    const DataManager::CharacterSkinData mixed = *result->resultSkinDataList.at(0);
    // The result may itself be an Archer's Doctor, which brings the entry back; the check for its
    // absence holds only otherwise.
    if (mixed.skinType != Skin::Doctor || mixed.characterType != Job::Archer) {
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinData(*me, Skin::Doctor, Job::Archer), nullptr);
    }
    // The mixed-away entry's flags did not pass on to the result.
    EXPECT_EQ(me->currentEquippedSkin(), Skin::Normal);
    // Fat was the look and copies of it are left, yet the look is plain too: losing the worn skin
    // resets both.
    EXPECT_EQ(me->currentEquippedJustSkin(), Skin::Normal);
    // Only the look mixed away: the worn skin stays, the look turns plain.
    CharacterSkinManager::obtainCharacterSkin(*me, Skin::Doctor, Job::Archer, 1, false);
    CharacterSkinManager::equipCharacterSkin(*me, Skin::Doctor);
    CharacterSkinManager::obtainCharacterSkin(*me, Skin::Chairman, Job::Archer, 4, false);
    CharacterSkinManager::equipJustSkin(*me, Skin::Chairman);
    CharacterSkinManager::trySkinMix(*me, {pick(Skin::Chairman, Job::Archer, 4)});
    EXPECT_EQ(me->currentEquippedSkin(), Skin::Doctor);
    EXPECT_EQ(me->currentEquippedJustSkin(), Skin::Normal);
}

TEST_F(CharacterSkinMixTest, TheAvailableMixesAndTheCopiesMissingForTheNext) {
    struct Case {
        int copies;
        int mixes;
        int requireCount;
    };
    // The missing count is 0 at a full multiple of four, with 0 copies included, and otherwise 4
    // less the remainder: 9 copies give 2 mixes with 1 over, so 3 are missing.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 0, 1}, Case{4, 1, 0}, Case{7, 1, 1}, Case{8, 2, 0}, Case{9, 2, 3}}) {
        SCOPED_TRACE(c.copies);
        // The copies split over two kinds, with skins of other grades beside them.
        const Selection skins{pick(Skin::Fat, Job::Archer, c.copies / 2), pick(Skin::Doctor, Job::Archer, 3),
                              pick(Skin::Shadow, Job::Wizard, c.copies - c.copies / 2), pick(Skin::Normal, Job::Archer, 1)};
        // Starts at a value no case expects, so a call that left it unset would fail even where 0
        // is the answer.
        int requireCount = -1;
        EXPECT_EQ(CharacterSkinManager::getSkinMixAvailableCount(skins, Grade::C, requireCount), c.mixes);
        EXPECT_EQ(requireCount, c.requireCount);
    }
}

}  // namespace
