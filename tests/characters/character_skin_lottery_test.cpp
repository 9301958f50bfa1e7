/*
 * Draws skin cards, grants skin rewards and mixes skins, then checks the places where a draw
 * leaves a trace: the character's record, the result window, the analytics log, the cloud-load
 * flag and the saves. Randomness comes from streams stored in the game data, each holding a seed
 * that a draw moves on. A test can therefore plant a seed to force a roll, compare seeds to learn
 * which streams were used, or reload a save and expect the same skins. The fixture sets up fresh
 * game data and a fresh record for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_skin_lottery_fixture.h"
#include "data/save_store.h"
#include "items/item_manager.h"
#include "support/temp_folder.h"

namespace {

using Event = PluginManager::EventType;

class CharacterSkinLotteryTest : public test::SkinLotteryTest {
protected:
    // The job and kind of each skin on show in the result window.
    std::vector<std::pair<Job, Skin>> shown() const {
        std::vector<std::pair<Job, Skin>> skins;
        for (const auto& skin : result->resultSkinDataList) skins.emplace_back(skin->characterType, skin->skinType);
        return skins;
    }
};

// The rolls sit on both sides of the limits. With the normal card 80.04 is still C and 80.05 is B;
// with the special one 60.149 is C and 60.15 is B, so a roll equal to a running total already
// belongs to the next grade.
TEST_F(CharacterSkinLotteryTest, ACardsGradeIsTheFirstWhoseRunningChanceExceedsTheRoll) {
    struct Case {
        bool isSpecialChest;
        int seed;
        double roll;
        Grade grade;
    };
    // The special table adds up to 100.82: past B's 98.9 every roll is A, and S is never drawn.
    for (const Case& c : {Case{false, kRoll0, 0.0, Grade::C}, Case{false, kRoll80_04, 80.04, Grade::C}, Case{false, kRoll80_05, 80.05, Grade::B},
                          Case{false, kRoll99_8, 99.8, Grade::A}, Case{false, kRoll99_999, 99.999, Grade::A},
                          Case{true, kRoll60_149, 60.149, Grade::C}, Case{true, kRoll60_15, 60.15, Grade::B},
                          Case{true, kRoll98_899, 98.899, Grade::B}, Case{true, kRoll98_9, 98.9, Grade::A},
                          Case{true, kRoll99_999, 99.999, Grade::A}}) {
        SCOPED_TRACE(std::to_string(c.roll) + (c.isSpecialChest ? " special" : " normal"));
        // A separate stream confirms the seed's roll first, so a changed generator fails here and
        // not as a wrong grade.
        ASSERT_DOUBLE_EQ(firstRoll(c.seed), c.roll);
        Random& stream = c.isSpecialChest ? game().specialCharacterSkinLotteryGradeRandom : game().normalCharacterSkinLotteryGradeRandom;
        Random& other = c.isSpecialChest ? game().normalCharacterSkinLotteryGradeRandom : game().specialCharacterSkinLotteryGradeRandom;
        stream.seed = c.seed;
        // A seed other than 0 in the other stream shows up both a draw from it and a reset.
        other.seed = 7;
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinRandomGrade(c.isSpecialChest), c.grade);
        EXPECT_EQ(stream.seed, c.seed + 1);  // used in place
        EXPECT_EQ(other.seed, 7);
    }
}

TEST_F(CharacterSkinLotteryTest, CardSkinsComeForRandomJobsAndEachDrawIsReportedButNotSaved) {
    CharacterSkinManager::lotteryCharacterSkin(*me, 60, false);
    ASSERT_EQ(result->resultSkinDataList.size(), 60u);
    EXPECT_TRUE(result->isOpen.value_or(false));
    std::set<Job> jobs;
    std::vector<std::string> labels;
    // Labels are built in the window's order, so comparing them with the log also checks that
    // there is one event per card and that the events follow the same order.
    for (const auto& skin : result->resultSkinDataList) {
        jobs.insert(skin->characterType);
        const Grade grade = CharacterSkinManager::getCharacterSkinGrade(skin->skinType);
        EXPECT_TRUE(grade == Grade::C || grade == Grade::B || grade == Grade::A) << record::enumName(skin->skinType);
        // The window lists cards singly, while the record gathers copies of one kind and job in a
        // count, so allCopies sums counts to reach 60.
        EXPECT_EQ(skin->count, 1);
        labels.push_back(std::string(record::enumName(skin->characterType)) + " : " + std::string(record::enumName(skin->skinType)) + " : " +
                         std::string(record::enumName(grade)));
    }
    EXPECT_EQ(jobs, (std::set<Job>{Job::Warrior, Job::Archer, Job::Wizard}));
    EXPECT_EQ(events(Event::ResultCharacterSkinGrade), labels);
    EXPECT_EQ(allCopies(*me), 60);
    EXPECT_FALSE(game().isCanLoadFromCloud);
    EXPECT_EQ(game().canNotCloudLoadReasonCode, DataManager::CloudLoadErrorType::OpenedCharacterSkin);
    EXPECT_TRUE(saves->saves.empty());
    // The normal card's streams moved on; the special and the none streams were not touched.
    EXPECT_GT(game().normalCharacterSkinLotteryCharacterTypeRandom.seed, 0);
    for (const Random* untouched : {&game().specialCharacterSkinLotteryGradeRandom, &game().specialCharacterSkinLotterySkinTypeRandom,
                                    &game().specialCharacterSkinLotteryCharacterTypeRandom, &game().noneCharacterSkinLotterySkinTypeRandom,
                                    &game().noneCharacterSkinLotteryCharacterTypeRandom})
        EXPECT_EQ(untouched->seed, 0);
}

TEST_F(CharacterSkinLotteryTest, GradeAndFixedDrawsFitTheGivenJobAndAreNotReported) {
    CharacterSkinManager::lotteryCharacterSkin(*me, static_cast<int>(Job::Archer), Grade::A, 12);
    // The loop alone would pass with nothing drawn; the sum of copies below proves that twelve
    // were.
    for (const auto& [job, skin] : shown()) {
        EXPECT_EQ(job, Job::Archer);
        EXPECT_TRUE(skin == Skin::Pirate || skin == Skin::Shark) << record::enumName(skin);
    }
    EXPECT_EQ(copies(*me, Skin::Pirate, Job::Archer) + copies(*me, Skin::Shark, Job::Archer), 12);
    // The kind came from the none stream; a given job draws none.
    EXPECT_EQ(game().noneCharacterSkinLotterySkinTypeRandom.seed > 0, true);
    // Has to be checked before the draw for job -1 further down, which does use this stream.
    EXPECT_EQ(game().noneCharacterSkinLotteryCharacterTypeRandom.seed, 0);

    CharacterSkinManager::lotteryCharacterSkin(*me, static_cast<int>(Job::Archer), Skin::Zeus, 2);
    // Only the two latest skins are on show: each draw replaces the window's list, so the twelve
    // from before are gone.
    EXPECT_EQ(shown(), (std::vector<std::pair<Job, Skin>>{{Job::Archer, Skin::Zeus}, {Job::Archer, Skin::Zeus}}));
    EXPECT_EQ(copies(*me, Skin::Zeus, Job::Archer), 2);
    // A fixed kind for job -1 draws the job from the none stream.
    CharacterSkinManager::lotteryCharacterSkin(*me, -1, Skin::Fat, 30);
    std::set<Job> jobs;
    for (const auto& [job, skin] : shown()) jobs.insert(job);
    EXPECT_EQ(jobs.size(), 3u);
    EXPECT_TRUE(events(Event::ResultCharacterSkinGrade).empty());
    EXPECT_EQ(game().canNotCloudLoadReasonCode, DataManager::CloudLoadErrorType::OpenedCharacterSkin);
    EXPECT_TRUE(saves->saves.empty());
}

TEST_F(CharacterSkinLotteryTest, ASimulatedPlayersCardsAreNeitherReportedNorKeptFromTheCloud) {
    // With isMine off the draw still fills the record, but the event log and the cloud flag stay
    // as they were.
    me->isMine = false;
    CharacterSkinManager::lotteryCharacterSkin(*me, 5, true);
    EXPECT_EQ(allCopies(*me), 5);
    EXPECT_TRUE(events(Event::ResultCharacterSkinGrade).empty());
    EXPECT_TRUE(game().isCanLoadFromCloud);
    // No cards, nothing drawn.
    CharacterSkinManager::lotteryCharacterSkin(*me, 0, true);
    CharacterSkinManager::lotteryCharacterSkin(*me, static_cast<int>(Job::Archer), Grade::C, -2);
    EXPECT_EQ(allCopies(*me), 5);
}

TEST_F(CharacterSkinLotteryTest, SkinRewardsAreDrawnForTheRecordAndSaved) {
    using Item = ItemManager::ItemType;
    struct Case {
        const char* what;
        ItemManager::ItemData reward;
        int copies;
        bool ownJobOnly;
        Grade grade;  // None: any grade
    };
    const std::vector<Case> cases{
        {"normal cards", ItemManager::ItemData(Item::NormalSkinCard, 3), 3, false, Grade::None},
        {"special cards, amount truncated", ItemManager::ItemData(Item::SpecialSkinCard, 2.9), 2, false, Grade::None},
        {"C cards", ItemManager::ItemData(Item::MyJobCGradeSkinCard, 4), 4, true, Grade::C},
        {"A card", ItemManager::ItemData(Item::MyJobAGradeSkinCard, 1), 1, true, Grade::A},
        {"fixed Zeus", ItemManager::ItemData(Item::FixedCharacterSkin, Skin::Zeus, 2), 2, true, Grade::R},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so that allCopies counts this reward alone, marked as the
        // player's own so that the reward goes to the recorded saves.
        me = std::make_shared<DataManager::CharacterData>(Job::Wizard, "Me");
        me->isMine = true;
        saves->saves.clear();
        ItemManager::itemReceiveEvent(*me, c.reward);
        EXPECT_EQ(allCopies(*me), c.copies);
        for (const auto& skin : *me->characterSkinDataList) {
            if (skin->skinType == Skin::Normal) continue;
            if (c.ownJobOnly) {
                EXPECT_EQ(skin->characterType, Job::Wizard);
            }
            if (c.grade != Grade::None) {
                EXPECT_EQ(CharacterSkinManager::getCharacterSkinGrade(skin->skinType), c.grade);
            }
        }
        // One save per reward, however many cards it holds: four C cards still give a single
        // entry.
        EXPECT_EQ(saves->saves, std::vector<bool>{true});
    }
    // A fixed skin reward that names no kind gives nothing.
    me = std::make_shared<DataManager::CharacterData>(Job::Wizard, "Me");
    ItemManager::itemReceiveEvent(*me, ItemManager::ItemData(Item::FixedCharacterSkin, 2));
    EXPECT_EQ(allCopies(*me), 0);
}

TEST_F(CharacterSkinLotteryTest, ASimulatedPlayersSkinRewardIsWrittenToItsOwnFile) {
    test::TempFolder folder;
    // The data path is global, so the old value is kept and put back before the checks.
    const std::string dataPath = std::exchange(DataManager::persistentDataPath, folder.path());
    me->isMine = false;
    me->characterName = "Bot";
    AIManager::totalAIPlayerData["Bot"] = me;
    std::vector<std::string> written;
    AIManager::setWriteFaultHook([&written](const std::string& path) {
        written.push_back(path);
        return false;
    });
    ItemManager::itemReceiveEvent(*me, ItemManager::ItemData(ItemManager::ItemType::NormalSkinCard, 2));
    const std::string botFile = AIManager::getGameDataPath("Bot");
    // Saves may still be pending; they must finish before the hook is removed, or written could
    // miss the path, and before the folder goes away.
    DataManager::waitForSaves();
    AIManager::setWriteFaultHook(nullptr);
    AIManager::totalAIPlayerData.erase("Bot");
    DataManager::persistentDataPath = dataPath;
    EXPECT_EQ(allCopies(*me), 2);
    EXPECT_TRUE(saves->saves.empty());
    EXPECT_EQ(written, std::vector<std::string>{botFile});
}

// The drawn skins of ten cards and the results of one mix of the first four C copies, as labels.
std::vector<std::string> drawAndMix(DataManager::CharacterData& record) {
    // The log keeps growing over a test, so only events from this index on belong to this call.
    const std::size_t from = PluginManager::loggedEvents.size();
    CharacterSkinManager::lotteryCharacterSkin(record, 10, false);
    std::vector<DataManager::CharacterSkinData> four;
    int left = 4;
    for (const auto& skin : *record.characterSkinDataList) {
        if (left == 0 || CharacterSkinManager::getCharacterSkinGrade(skin->skinType) != CharacterSkinManager::Grade::C) continue;
        four.push_back(*skin);
        // Takes at most what is still needed: entries of 3 and 2 copies give 3 and then 1. The
        // count is cut on the copy in the list, so the record keeps its own until the mix.
        four.back().count = std::min(skin->count, left);
        left -= four.back().count;
    }
    CharacterSkinManager::trySkinMix(record, four);
    std::vector<std::string> labels;
    for (std::size_t i = from; i < PluginManager::loggedEvents.size(); ++i)
        labels.push_back(PluginManager::loggedEvents[i].action + " " + PluginManager::loggedEvents[i].label);
    return labels;
}

TEST_F(CharacterSkinLotteryTest, AReloadedSaveDrawsAndMixesTheSameSkinsAgain) {
    (*game().characterDataList)[1] = me;
    game().currentPlayingCharacterIndex = 1;
    // Streams already in use: cards and a mix seed them all.
    CharacterSkinManager::lotteryCharacterSkin(*me, 8, false);
    // Four copies are granted so that this mix has its material whatever the cards gave, and its
    // streams are in use before saving.
    CharacterSkinManager::obtainCharacterSkin(*me, Skin::Fat, Job::Archer, 4, false);
    CharacterSkinManager::trySkinMix(*me, {pick(Skin::Fat, Job::Archer, 4)});
    // Encoded before the first run, which changes both the record and the seeds; the reload must
    // start from this very state.
    const std::string saved = encodeSave(DataManager::currentGameData);

    const std::vector<std::string> first = drawAndMix(*me);
    // Ten card events and at least one from the mix; without this, two runs with no mix would also
    // compare equal.
    ASSERT_GE(first.size(), 11u);
    std::string error;
    DataManager::currentGameData = decodeSave(saved, error);
    ASSERT_NE(DataManager::currentGameData, nullptr) << error;
    // Fresh seeds would differ now: only the stored streams can repeat the draws.
    Random::setSeedSource([] { return 12345u; });
    // me still points to the record of the replaced game data, so the reloaded one is taken from
    // its slot.
    const std::vector<std::string> again = drawAndMix(*(*game().characterDataList)[1]);
    EXPECT_EQ(again, first);
}

}  // namespace
