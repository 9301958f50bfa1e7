/*
 * Runs the achievement and medal managers against an in-memory game record, with a recorder for
 * the saves and local game services for the platform. A count raises a kind's value; reaching the
 * goal announces the current grade and queues a banner; a claim then pays diamonds, reports steps
 * to the platform, forces a save and moves on to the next grade while there is one. The tests
 * drive these steps through static functions and read the results back from the shared record, the
 * banner queue, the forced-save count and the platform's step counter. Because that state is
 * shared, the order of calls within a test matters.
 */
#include "modes/achievement_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/io/files.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/text.h"
#include "modes/medal_manager.h"
#include "online/platform_manager.h"
#include "online/server_manager.h"
#include "platform/game_services.h"
#include "support/compiled_balance_fixture.h"
#include "support/recording_saves.h"
#include "support/temp_folder.h"

namespace {

using Kind = AchievementManager::AchievementType;
using Tier = AchievementManager::AchievementTierType;
using Medal = MedalManager::MedalType;
using Complete = AchievementManager::AchievementCompleteData;

// The balance tables and texts, a save that records its saves, an own current character with no
// diamonds, the platform on the local game services signed in for the save's account, and the
// achievement manager with a banner of its own.
class AchievementTest : public test::CompiledBalanceTest {
protected:
    // The data path is moved to the temporary folder first, so that everything set up afterwards
    // already works on this test's own folder. A failed ASSERT in this function keeps the test
    // body from running, while TearDown still runs.
    void SetUp() override {
        engine::Files::setDataPath(folder.path());
        CompiledBalanceTest::SetUp();
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        ASSERT_TRUE(managers.addComponent<I18NManager>().startLoadI18NDataFromDocs(nullptr)) << I18NManager::loadError();
        I18NManager::currentLanguage = I18NManager::LanguageType::English;
        saves = &managers.addComponent<test::RecordingSaves>();
        managers.addComponent<CharacterManager>();
        platform = &managers.addComponent<PlatformManager>();
        achievements = &managers.addComponent<AchievementManager>();
        engine::GameObject& banner = scene().createObject("Banner", &managers);
        achievements->achievementCompleteObject = &banner;
        achievements->achievementCompleteNameText = &banner.addComponent<engine::ui::Text>();
        // The banner starts switched off, so a test that finds it on knows that an announcement
        // did it.
        banner.setActive(false);
        // A new record for each test lets the diamond totals below be compared as absolute
        // numbers, such as 3 after the first claim.
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        me = std::make_shared<DataManager::CharacterData>();
        me->isMine = true;
        (*DataManager::currentGameData->characterDataList)[0] = me;
        // A claim needs a current character. Index 0 is where the character was just stored; an
        // index without an entry makes completeAchievement do nothing.
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        // The identity has to be in place before login, which signs in with it. It goes into the
        // same folder that the data path points to.
        std::ofstream(folder / platform::LocalGameServices::kIdentityFile) << R"({"user_id": "player-1", "name": "Tester", "sign_in": "ok"})";
        frames(1);
        platform->login(nullptr);
        // The sign-in is checked two frames after the request rather than right behind it, which
        // leaves time for the answer to be handled. Claims report their steps through this
        // signed-in client.
        frames(2);
        ASSERT_TRUE(PlatformManager::isAuthenticated());
    }
    // The empty path is restored last, while the temporary folder still exists: the folder is a
    // member and is destroyed only after TearDown. Later tests then fall back on the folder that
    // main prepared for the run.
    void TearDown() override {
        engine::Sprites::clear();
        CompiledBalanceTest::TearDown();
        engine::Files::setDataPath("");
    }

    // Reads the steps straight from the local services. It gives -1 when the client is missing or
    // of another type, so a wrong setup also fails the checks that expect 0 steps.
    std::int64_t platformSteps(Kind kind) {
        auto* services = dynamic_cast<platform::LocalGameServices*>(PlatformManager::client);
        return services != nullptr ? services->achievementSteps(AchievementManager::achievementPlatformIds.at(kind)) : -1;
    }
    const std::string& bannerText() const { return achievements->achievementCompleteNameText->text(); }
    // The game's atlas and the scene's icon lists from it.
    static void loadIcons() {
        // ASSERT_TRUE returns from the function it stands in, so a failed load ends this helper
        // before setDefaultSprites could fill the icon lists.
        std::string error;
        ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
        AchievementManager::setDefaultSprites();
    }
    bool bannerOn() const { return achievements->achievementCompleteObject->activeInHierarchy(); }
    // The kind's record, made by a count of nothing when missing.
    static std::shared_ptr<DataManager::AchievementData> record(Kind kind) {
        // Only a missing record is counted. Even a count of 0 runs the goal check and may announce
        // a grade, so doing it for an existing record would disturb the tests that look at
        // announcements.
        if (AchievementManager::getAchievementData(kind) == nullptr) AchievementManager::increaseAchievementValue(kind, 0);
        return AchievementManager::getAchievementData(kind);
    }
    // Grades are numbered from 1. With at(), asking for a grade that has no entry throws instead
    // of adding one, which keeps the sizes that other checks compare unchanged.
    static bool announced(Kind kind, int grade) { return record(kind)->isNoticedComplete->at(grade); }
    static bool claimed(Kind kind, int grade) { return record(kind)->isCompleted->at(grade); }

    test::TempFolder folder;
    // These three point to components created in SetUp; the fixture uses them but never deletes
    // them.
    test::RecordingSaves* saves = nullptr;
    PlatformManager* platform = nullptr;
    AchievementManager* achievements = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

// The reward grows with the points of all grades up to the one asked for: their sum / 5 x 1.5,
// with the fraction dropped. For GoldGain, grade 2 sums 10 + 15 = 25, giving 7.5 and so 7; grade 3
// sums 45, giving 13.5 and so 13.
TEST_F(AchievementTest, GradesScoreAndPayFromTheirPoints) {
    struct Case {
        Kind kind;
        int grade;
        int points;
        int diamonds;
    };
    // GoldGain: base 10, step 5; LevelUp200: one grade of 50.
    for (const Case& c : {Case{Kind::GoldGain, 1, 10, 3}, Case{Kind::GoldGain, 2, 15, 7}, Case{Kind::GoldGain, 3, 20, 13},
                          Case{Kind::LevelUp200, 1, 50, 15}}) {
        EXPECT_EQ(AchievementManager::getCompletePoint(c.kind, c.grade), c.points) << static_cast<int>(c.kind) << " " << c.grade;
        EXPECT_EQ(AchievementManager::getCompleteRewardValue(c.kind, c.grade), c.diamonds) << static_cast<int>(c.kind) << " " << c.grade;
    }
    // Points 10 and 20: 10 / 5 x 1.5 and 30 / 5 x 1.5.
    BalanceManager::getAchievementData(Kind::Die)->increaseScore = 10;
    // The changed row takes effect at once, as the points are worked out from the balance table on
    // each call. Grade 2 now scores 20, so its sum is 10 + 20 = 30.
    EXPECT_EQ(AchievementManager::getCompleteRewardValue(Kind::Die, 1), 3);
    EXPECT_EQ(AchievementManager::getCompleteRewardValue(Kind::Die, 2), 9);
}

TEST_F(AchievementTest, TiersListIconsAndTheBonusFollowThePoints) {
    struct TierCase {
        double points;
        Tier tier;
    };
    // Each tier is 2500 points wide and includes its lower bound: 2499 is still Bronze, 2500 is
    // Silver. From 10000 on it is Diamond.
    for (const TierCase& c : {TierCase{0, Tier::Bronze}, TierCase{2499, Tier::Bronze}, TierCase{2500, Tier::Silver},
                              TierCase{4999, Tier::Silver}, TierCase{5000, Tier::Gold}, TierCase{7499, Tier::Gold},
                              TierCase{7500, Tier::Platinum}, TierCase{9999, Tier::Platinum}, TierCase{10000, Tier::Diamond}})
        EXPECT_EQ(AchievementManager::getAchievementTierType(c.points), c.tier) << c.points;

    loadIcons();
    ASSERT_EQ(AchievementManager::achievementListIconSpriteList.size(), 3u);
    // The null check comes first because the comparisons below would also hold between two icons
    // that both failed to load.
    for (const auto& icon : AchievementManager::achievementListIconSpriteList) EXPECT_NE(icon, nullptr);
    const auto& icons = AchievementManager::achievementListIconSpriteList;
    // Here the upper bound belongs to the lower step, unlike the tiers: 30 still takes the first
    // icon and 31 the second, 60 the second and 61 the third.
    for (const auto& [points, index] : {std::pair{30.0, 0}, std::pair{31.0, 1}, std::pair{60.0, 1}, std::pair{61.0, 2}})
        EXPECT_EQ(AchievementManager::getAchievementListIcon(points), icons[static_cast<std::size_t>(index)]) << points;
    // The tier's value is the index into the icon list, so the order of the tiers and that of the
    // icons must stay in step.
    for (int tier = 0; tier < 5; ++tier) {
        const auto icon = AchievementManager::getAchievementTierIconSprite(static_cast<Tier>(tier));
        EXPECT_NE(icon, nullptr) << tier;
        EXPECT_EQ(icon, AchievementManager::achievementTierIconSpriteList[static_cast<std::size_t>(tier)]);
    }
    EXPECT_EQ(AchievementManager::getAchievementTierIconSprite(Tier::None), nullptr);
    EXPECT_EQ(AchievementManager::getTierName(Tier::Platinum), "Platinum");

    // 1381 points from one claimed grade whose row scores that much.
    EXPECT_EQ(AchievementManager::getMainStatBonus(), 0.0);
    // The base score is raised in the table so that a single claim reaches a total large enough to
    // show the divisor: 1381 / 138.134 is about 9.9975.
    BalanceManager::getAchievementData(Kind::LevelUp200)->baseScore = 1381;
    (*record(Kind::LevelUp200)->isCompleted)[1] = true;
    EXPECT_EQ(AchievementManager::getTotalAchievementPoint(), 1381);
    EXPECT_NEAR(AchievementManager::getMainStatBonus(), 9.998, 0.0005);
    EXPECT_DOUBLE_EQ(AchievementManager::getMainStatBonus(), 1381 / 138.134);
}

// A grade scores only if it is claimed and not above the record's current grade. GoldGain adds 10
// for grade 1 and 20 for grade 3 but not the 15 of its unclaimed grade 2, LevelUp30 adds 16, and
// Die adds nothing.
TEST_F(AchievementTest, TotalPointsCountOnlyClaimedGradesUpToTheCurrentOne) {
    auto gold = record(Kind::GoldGain);
    gold->grade = 3;
    (*gold->isCompleted)[1] = true;
    (*gold->isCompleted)[3] = true;
    (*gold->isNoticedComplete)[2] = true;  // announced, not claimed
    auto level = record(Kind::LevelUp30);
    (*level->isCompleted)[1] = true;
    auto die = record(Kind::Die);  // grade 1: a claimed grade 2 above it does not count
    (*die->isCompleted)[2] = true;
    EXPECT_EQ(AchievementManager::getTotalAchievementPoint(), 10 + 20 + 16);
}

// Follows one kind through all its grades. The value is never reset by a claim, so a large count
// can satisfy several goals, yet each grade still has to be claimed in its turn.
TEST_F(AchievementTest, AGradeIsAnnouncedOnceClaimedForDiamondsAndTheNextStartsOnTheSameValue) {
    // One short of the goal of 10,000, so that the next single count shows that reaching the goal
    // exactly is enough.
    AchievementManager::increaseAchievementValue(Kind::GoldGain, 9999);
    EXPECT_FALSE(announced(Kind::GoldGain, 1));
    EXPECT_TRUE(AchievementManager::reservedAchievementCompleteTypeList.empty());
    AchievementManager::increaseAchievementValue(Kind::GoldGain, 1);
    EXPECT_TRUE(announced(Kind::GoldGain, 1));
    EXPECT_EQ(AchievementManager::reservedAchievementCompleteTypeList, (std::vector<Complete>{{Kind::GoldGain, 1}}));
    EXPECT_TRUE(bannerOn());
    // The banner holds the name, a line break and the description; only the name is compared here.
    EXPECT_EQ(bannerText().substr(0, bannerText().find('\n')), "[Normal] Gold Earner I");
    AchievementManager::increaseAchievementValue(Kind::GoldGain, 1e9);  // far past grade 2 and 3: no second banner
    EXPECT_EQ(AchievementManager::reservedAchievementCompleteTypeList.size(), 1u);
    // Counting and announcing leave the forced saves at 0. Only the claims below raise the number,
    // by one each.
    EXPECT_FALSE(saves->forcedSaves());

    // The claim takes the kind alone and works on the record's current grade, which is why the
    // same call pays different amounts each time. Each claimed grade is worth 100 platform steps.
    AchievementManager::completeAchievement(Kind::GoldGain);
    EXPECT_TRUE(claimed(Kind::GoldGain, 1));
    EXPECT_EQ(record(Kind::GoldGain)->grade, 2);
    EXPECT_EQ(DataManager::currentGameData->diamond, 3);
    EXPECT_EQ(platformSteps(Kind::GoldGain), 100);
    EXPECT_EQ(saves->forcedSaves(), 1);
    // Grade 2's goal is long passed; a claim before its announcement is allowed, the banner comes
    // with the next count.
    EXPECT_FALSE(announced(Kind::GoldGain, 2));
    // A count of 0 adds nothing but still checks the goal of the grade that is now current. The
    // entry for grade 1 is still queued, as no banner has ended, so the new one is found at the
    // back.
    AchievementManager::increaseAchievementValue(Kind::GoldGain, 0);
    EXPECT_TRUE(announced(Kind::GoldGain, 2));
    EXPECT_EQ(AchievementManager::reservedAchievementCompleteTypeList.back(), (Complete{Kind::GoldGain, 2}));

    AchievementManager::completeAchievement(Kind::GoldGain);
    AchievementManager::completeAchievement(Kind::GoldGain);
    // Grades 2 and 3 are claimed back to back without a banner for grade 3, which brings the total
    // to 23.
    EXPECT_EQ(DataManager::currentGameData->diamond, 3 + 7 + 13);
    // The last grade stays current and claimed, and the value keeps growing.
    EXPECT_EQ(record(Kind::GoldGain)->grade, 3);
    EXPECT_TRUE(claimed(Kind::GoldGain, 3));
    // The value is far above the goal, so it is the earlier claim that makes this false. Without
    // that rule the last grade, which stays current, would pay again on the call below.
    EXPECT_FALSE(AchievementManager::isCanComplete(Kind::GoldGain, 3));
    const double before = record(Kind::GoldGain)->value;
    AchievementManager::increaseAchievementValue(Kind::GoldGain, 5);
    EXPECT_DOUBLE_EQ(record(Kind::GoldGain)->value, before + 5);
    AchievementManager::completeAchievement(Kind::GoldGain);
    EXPECT_EQ(DataManager::currentGameData->diamond, 23);
    EXPECT_EQ(record(Kind::GoldGain)->grade, 3);
    // Three successful claims made three saves; the fourth call paid nothing and saved nothing.
    EXPECT_EQ(saves->forcedSaves(), 3);
}

// A refused claim must leave no trace in the record, on the platform or in the saves. The last two
// lines repeat the call with the character back in place, which shows that the refusal did not use
// up the claim.
TEST_F(AchievementTest, ClaimsThatCannotBeMadeChangeNothing) {
    // Below the goal.
    AchievementManager::increaseAchievementValue(Kind::Die, 9);
    AchievementManager::completeAchievement(Kind::Die);
    EXPECT_EQ(record(Kind::Die)->grade, 1);
    // No current character.
    AchievementManager::increaseAchievementValue(Kind::Die, 1);
    // The list has no character at index 5. The goal is met by now, with 9 + 1 = 10, so the
    // missing character is the only thing that stops this claim.
    DataManager::currentGameData->currentPlayingCharacterIndex = 5;
    AchievementManager::completeAchievement(Kind::Die);
    EXPECT_FALSE(claimed(Kind::Die, 1));
    EXPECT_EQ(platformSteps(Kind::Die), 0);
    EXPECT_EQ(saves->forcedSaves(), 0);
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    AchievementManager::completeAchievement(Kind::Die);
    EXPECT_TRUE(claimed(Kind::Die, 1));
}

TEST_F(AchievementTest, SettingAValueNeverLowersItAndStillChecksTheGoal) {
    AchievementManager::increaseAchievementValue(Kind::LevelUp10, 12);
    AchievementManager::reservedAchievementCompleteTypeList.clear();
    // Announced already at 12; clear the flag to see the check run on a smaller value.
    (*record(Kind::LevelUp10)->isNoticedComplete)[1] = false;
    // The smaller value is dropped, but the goal check still runs on the 12 that was kept, so the
    // grade is announced again.
    AchievementManager::setAchievementValue(Kind::LevelUp10, 3);
    EXPECT_DOUBLE_EQ(record(Kind::LevelUp10)->value, 12.0);
    EXPECT_TRUE(announced(Kind::LevelUp10, 1));
    AchievementManager::setAchievementValue(Kind::LevelUp10, 40);
    EXPECT_DOUBLE_EQ(record(Kind::LevelUp10)->value, 40.0);
    // The entry comes from the call with 3. Raising the value to 40 adds no second one, since the
    // grade is already marked as announced.
    EXPECT_EQ(AchievementManager::reservedAchievementCompleteTypeList.size(), 1u);
}

// Covers saves that lack part of the data. Looking a record up never creates it, while counting
// does, with both maps holding one entry for each of the kind's three grades.
TEST_F(AchievementTest, MissingRecordsAndMapsAreMadeAsTheLoginWouldMakeThem) {
    // A count on a save without the record creates it.
    EXPECT_EQ(AchievementManager::getAchievementData(Kind::PetCatchFail), nullptr);
    AchievementManager::increaseAchievementValue(Kind::PetCatchFail, 2);
    const auto pet = record(Kind::PetCatchFail);
    EXPECT_EQ(pet->grade, 1);
    EXPECT_DOUBLE_EQ(pet->value, 2.0);
    EXPECT_EQ(pet->isCompleted->size(), 3u);
    EXPECT_EQ(pet->isNoticedComplete->size(), 3u);
    // Maps lost from an older save are rebuilt by the claim check.
    pet->isCompleted = nullptr;
    pet->value = 5;
    // The check has a side effect: it makes the missing map before reading it, and the claim state
    // starts out empty. The value of 5 is enough for the first goal.
    EXPECT_TRUE(AchievementManager::isCanComplete(Kind::PetCatchFail, 1));
    ASSERT_NE(pet->isCompleted, nullptr);
    EXPECT_EQ(pet->isCompleted->size(), 3u);
    // The kind has three grades, so a grade past the last one can never be claimed, whatever the
    // value.
    EXPECT_FALSE(AchievementManager::isCanComplete(Kind::PetCatchFail, 4));
    // A count with a map missing changes the value but announces nothing.
    pet->isNoticedComplete = nullptr;
    // The value is far past the goal, so the empty queue is due to the missing map: without it
    // there is no place to mark a grade as announced.
    AchievementManager::increaseAchievementValue(Kind::PetCatchFail, 100);
    EXPECT_TRUE(AchievementManager::reservedAchievementCompleteTypeList.empty());
}

// Each refresh fills in missing records, reports the claimed grades and forces one save, which
// makes three saves for the three calls in this test.
TEST_F(AchievementTest, TheLoginMakesEveryRecordAndReportsEachClaimedGradeOncePerEntry) {
    // Starts without even the container, so the refresh has to create it as well as the 48
    // records.
    DataManager::currentGameData->achievementData = nullptr;
    AchievementManager::refreshAchievementData();
    ASSERT_NE(DataManager::currentGameData->achievementData, nullptr);
    ASSERT_EQ(DataManager::currentGameData->achievementData->size(), 48u);
    for (const auto& [kind, entry] : *DataManager::currentGameData->achievementData) {
        const int grades = BalanceManager::getAchievementData(kind)->totalGrade;
        EXPECT_EQ(entry->achievementType, kind);
        EXPECT_EQ(entry->grade, 1);
        EXPECT_EQ(entry->value, 0.0);
        EXPECT_EQ(static_cast<int>(entry->isCompleted->size()), grades) << static_cast<int>(kind);
        EXPECT_EQ(static_cast<int>(entry->isNoticedComplete->size()), grades) << static_cast<int>(kind);
    }
    EXPECT_EQ(saves->forcedSaves(), 1);
    EXPECT_EQ(platformSteps(Kind::WatchAds), 0);

    (*record(Kind::WatchAds)->isCompleted)[1] = true;
    (*record(Kind::WatchAds)->isCompleted)[2] = true;
    record(Kind::WatchAds)->value = 77;
    AchievementManager::refreshAchievementData();
    // Both claimed grades are reported, 2 x 100 steps, although the record's current grade is
    // still 1. The total points, in contrast, would leave out grade 2.
    EXPECT_EQ(platformSteps(Kind::WatchAds), 200);
    // Each entry reports again; the platform stops at 100 steps a grade.
    AchievementManager::refreshAchievementData();
    // The second report would bring 200 + 200 = 400 steps, but the counter stops at 300, the limit
    // for three grades.
    EXPECT_EQ(platformSteps(Kind::WatchAds), 300);
    EXPECT_DOUBLE_EQ(record(Kind::WatchAds)->value, 77.0) << "an existing record is kept";
    EXPECT_EQ(saves->forcedSaves(), 3);
}

// The front entry of the queue is the banner being shown. It stays there until the end event
// removes it, and that event then shows the next entry or switches the banner off.
TEST_F(AchievementTest, BannersQueueAndShowOneAfterTheOther) {
    // An end with nothing queued switches the banner off and removes nothing.
    achievements->achievementCompleteObject->setActive(true);
    achievements->OnEndAchievementCompleteEvent();
    EXPECT_FALSE(bannerOn());
    // Two kinds reaching their goals in the same frame.
    AchievementManager::increaseAchievementValue(Kind::HuntBoss, 1);
    AchievementManager::increaseAchievementValue(Kind::MakeFriend, 1);
    EXPECT_EQ(AchievementManager::reservedAchievementCompleteTypeList,
              (std::vector<Complete>{{Kind::HuntBoss, 1}, {Kind::MakeFriend, 1}}));
    // The second announcement only joined the queue; the text is still that of the first one.
    EXPECT_EQ(bannerText(), "[Battle] Boss Hunter I\n<color=#CECECEFF><size=15>Defeat 1 field bosses.</size></color>");
    achievements->OnEndAchievementCompleteEvent();
    EXPECT_TRUE(bannerOn());
    EXPECT_EQ(bannerText().substr(0, bannerText().find('\n')), "[Friendship] Friend Maker I");
    EXPECT_EQ(AchievementManager::reservedAchievementCompleteTypeList.size(), 1u);
    achievements->OnEndAchievementCompleteEvent();
    EXPECT_FALSE(bannerOn());
    EXPECT_TRUE(AchievementManager::reservedAchievementCompleteTypeList.empty());
}

TEST_F(AchievementTest, NamesCarryTheCategoryAndTheGradeNumeral) {
    struct Case {
        Kind kind;
        int grade;
        const char* name;
    };
    // A grade of -1 gives the bare name, while 0 has no numeral but keeps the blank before it.
    // LevelUp10 shows no numeral even for grade 1.
    for (const Case& c : {Case{Kind::LevelUp10, 1, "[Growth] Level 10"}, Case{Kind::GoldGain, 2, "[Normal] Gold Earner II"},
                          Case{Kind::GoldGain, 3, "[Normal] Gold Earner III"}, Case{Kind::GoldGain, -1, "[Normal] Gold Earner"},
                          Case{Kind::GoldGain, 0, "[Normal] Gold Earner "}})
        EXPECT_EQ(AchievementManager::getAchievementName(c.kind, c.grade), c.name) << c.grade;
    // The category's blanks go inside the brackets, not the name's.
    I18NManager::currentLanguage = I18NManager::LanguageType::Korean;
    EXPECT_EQ(I18NManager::Get("ACHIEVEMENT_CATEGORY_5"), "친구 관계");
    // The blank in the category is removed, while the one inside the name stays.
    EXPECT_EQ(AchievementManager::getAchievementName(Kind::MakeFriend, 1), "[친구관계] 친구 맺기 I");
    I18NManager::currentLanguage = I18NManager::LanguageType::English;
    EXPECT_EQ(AchievementManager::getAchievementDescription(Kind::GoldGain, 1), "Earn 10,000 gold.");
    // A grade past the last one has no goal, so the text is filled with 0 instead of failing.
    EXPECT_EQ(AchievementManager::getAchievementDescription(Kind::GoldGain, 4), "Earn 0 gold.");
    // The text keys count from 1 and the kinds from 0, so kind 47 uses the key ending in 48.
    // Asking for the language explicitly leaves the current one unchanged.
    for (int kind = 0; kind < 48; ++kind)
        for (const char* prefix : {"ACHIEVEMENT_NAME_", "ACHIEVEMENT_DESCRIPTION_"})
            for (const auto language : {I18NManager::LanguageType::Korean, I18NManager::LanguageType::English})
                EXPECT_FALSE(I18NManager::Get(prefix + std::to_string(kind + 1), language).empty()) << prefix << kind + 1;
}

// Two kinds stand for each of the five categories. None and Length are markers rather than
// achievements, so they belong to no category.
TEST_F(AchievementTest, CategoriesFollowTheValueRanges) {
    using Category = AchievementManager::AchievementCategoryType;
    for (const auto& [kind, category] : {std::pair{Kind::GoldGain, Category::Normal}, std::pair{Kind::MixMonsterBooty, Category::Normal},
                                         std::pair{Kind::LevelUp10, Category::Grow}, std::pair{Kind::Wizard3rdChangeJob, Category::Grow},
                                         std::pair{Kind::UseMaterialForEquipmentLevelUp, Category::Equipment},
                                         std::pair{Kind::GetLegendAmplificationGrade, Category::Equipment},
                                         std::pair{Kind::AutoLevelUp, Category::Battle}, std::pair{Kind::MultipleKill, Category::Battle},
                                         std::pair{Kind::MakeFriend, Category::Friendship}, std::pair{Kind::RefusalParty, Category::Friendship},
                                         std::pair{Kind::None, Category::None}, std::pair{Kind::Length, Category::None}})
        EXPECT_EQ(AchievementManager::getCategoryType(kind), category) << static_cast<int>(kind);
}

// Obtaining a new kind adds it at the end of the list, puts it on, takes off the one worn before
// and forces a save.
TEST_F(AchievementTest, MedalsAreKeptOncePerKindAndTheNewestIsWorn) {
    loadIcons();
    MedalManager::obtainMedal(Medal::Warrior);
    MedalManager::obtainMedal(Medal::Premium);
    EXPECT_EQ(saves->forcedSaves(), 2);
    MedalManager::obtainMedal(Medal::Warrior);
    EXPECT_EQ(saves->forcedSaves(), 2) << "an owned kind saves nothing";
    const auto& medals = *DataManager::currentGameData->totalMedalList;
    ASSERT_EQ(medals.size(), 2u);
    EXPECT_EQ(medals[0]->medalType, Medal::Warrior);
    EXPECT_FALSE(medals[0]->isEquipped);
    // The repeated Warrior above did not put that medal back on: Premium, the last new kind, is
    // still worn.
    EXPECT_TRUE(medals[1]->isEquipped);
    EXPECT_EQ(MedalManager::getEquippedMedalData(), medals[1]);
    EXPECT_EQ(MedalManager::getMedalData(Medal::Warrior), medals[0]);
    EXPECT_EQ(MedalManager::getMedalData(Medal::Legendary), nullptr);
    // A value outside the kinds (from mail or a coupon) changes and saves nothing.
    MedalManager::obtainMedal(static_cast<Medal>(57));
    EXPECT_EQ(medals.size(), 2u);
    EXPECT_EQ(saves->forcedSaves(), 2);

    // Medals have no icons of their own here but share those of the achievement tiers, which is
    // why this test loads the icons first.
    EXPECT_EQ(MedalManager::getMedalSprite(Medal::Premium), AchievementManager::getAchievementTierIconSprite(Tier::Gold));
    EXPECT_EQ(MedalManager::getMedalSprite(Medal::Supporters), AchievementManager::getAchievementTierIconSprite(Tier::Bronze));
    // Rules out that the comparison above held only because both icons were null.
    EXPECT_NE(MedalManager::getMedalSprite(Medal::Supporters), nullptr);
    EXPECT_EQ(MedalManager::getMedalSprite(Medal::None), nullptr);
    I18NManager::currentLanguage = I18NManager::LanguageType::English;
    EXPECT_EQ(MedalManager::getMedalNameString(Medal::CheatUser), I18NManager::Get("MEDAL_NAME_7"));
}

}  // namespace
