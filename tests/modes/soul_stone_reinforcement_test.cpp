// Reinforcement tries of soul stones on a fixture row, with the roll chosen through the seed source.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "modes/soul_stone_manager.h"
#include "online/plugin_manager.h"
#include "data/stat_manager_types.h"
#include "units/unit_stat_data.h"
#include "support/headless_fixture.h"
#include "support/recording_dialog.h"
#include "support/recording_saves.h"

namespace {

using Stone = SoulStoneManager::SoulStoneType;
using Random = DataManager::RandomData;
using Job = CharacterManager::CharacterType;

// Mushroom: PhysicalDamage 0.5 a level, 40 % chance, 30 diamonds a level step, up to level 10.
// Beetle has no row.
class SoulStoneReinforcementTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since scene() is used right after it.
        HeadlessTest::SetUp();
        auto& managers = scene().createObject("Managers");
        managers.addComponent<CharacterManager>();
        managers.addComponent<BalanceManager>();
        managers.addComponent<GameResourcesManager>();
        saves = &scene().createObject("Saves").addComponent<test::RecordingSaves>();
        dialog = &scene().createObject("Dialog").addComponent<test::RecordingDialog>();
        dialog->install();
        auto rows = std::make_shared<record::OrderedMap<Stone, std::shared_ptr<BalanceManager::SoulStoneStatData>>>();
        // These numbers drive the expectations below: protecting a try costs 30 * (level + 1), so
        // 30 at level 0, 150 at level 4 and 330 at level 10.
        auto row = std::make_shared<BalanceManager::SoulStoneStatData>();
        row->currentSoultStoneType = Stone::SoulStone_Mushroom;
        row->statType = StatManagerTypes::StatType::PhysicalDamage;
        row->increaseValue = 0.5;
        row->reinforcementChance = 40.0;
        row->projectPrice = 30;
        row->maxLevel = 10;
        (*rows)[Stone::SoulStone_Mushroom] = row;
        BalanceManager::currentBalanceData()->soultStoneStatData = rows;
        // The row is put in by hand, so the loaded flag is set by hand too.
        BalanceManager::isLoaded = true;
        // New game data starts the account at 0 diamonds, which the simulated player's test relies
        // on.
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        me = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Me");
        // isMine ties the record to the account: its diamonds are those in currentGameData, not
        // its own field.
        me->isMine = true;
        (*DataManager::currentGameData->characterDataList)[0] = me;
        // Index and list key must agree, since the calls that take no record find the current
        // character this way.
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        PluginManager::startEventLog();
    }
    void TearDown() override {
        // The source may hold a reference to a local of the finished test body, as in
        // EveryTryTakesANewSeed, so it is removed before anything can ask it for another seed.
        Random::setSeedSource(nullptr);
        DataManager::currentGameData.reset();
        HeadlessTest::TearDown();
    }

    // Every fresh stream's first roll in [0, 100) is below the chance of 40 or not.
    static void rollsBelow40(bool below) {
        // Tries the words 1, 7920, 15839 and so on until a probe seeded with one rolls on the
        // wanted side of 40, then returns with that source still installed. A later Random that
        // takes a seed gets the same word and so the same first roll. This works only while a try
        // takes a new seed and its chance roll is the first draw from it.
        for (std::uint32_t word = 1;; word += 7919u) {
            // word is captured by value, so the source stays valid after this function returns.
            Random::setSeedSource([word] { return word; });
            Random probe;
            probe.setSeed();
            if ((probe.getRandomValue(0, 100) < 40.0) == below) return;
        }
    }
    // Returns a reference, so tests can set the balance as well as read it; isMine must be set
    // before the call, or the wrong balance is changed.
    static std::int64_t& diamondsOf(DataManager::CharacterData& record) {
        return record.isMine ? DataManager::currentGameData->diamond : record.diamond;
    }
    static void give(DataManager::CharacterData& record, Stone stone, int count) {
        // A count of 0 makes no call and leaves the record without a stack. The last argument
        // lifts the slot limit. ASSERT_TRUE needs a void function and ends only this helper, not
        // the calling test.
        if (count > 0) {
            ASSERT_TRUE(InventoryManager::obtainEtcItem(record, stone, count, false, true));
        }
    }
    static std::vector<std::string> protectEvents() {
        std::vector<std::string> labels;
        // Other logged actions are skipped, so they can't upset the comparison; the labels keep
        // the order of the log.
        for (const auto& event : PluginManager::loggedEvents)
            if (event.action == "SoulStoneProtect") labels.push_back(event.label);
        return labels;
    }

    // Both point to components that belong to scene objects and aren't deleted here.
    test::RecordingSaves* saves = nullptr;
    test::RecordingDialog* dialog = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

// Refusals come in the order diamonds, maximum, stone and pay nothing; a try pays the price or a
// stone before the roll, and a protected try takes its stone only when it rises.
TEST_F(SoulStoneReinforcementTest, TriesPayAndRiseAsTheRollSays) {
    // level -1 means that the record gets no entry for the stone, and levelAfter is what the
    // lookup reports, so an entry still missing afterwards reads as 0. tried is also the value the
    // callback receives: true for a paid try even if the roll failed.
    struct Case {
        const char* name;
        Stone stone;
        bool protect;
        std::int64_t level;
        std::int64_t diamonds;
        int stones;
        bool rollBelow;
        const char* dialogKey;
        bool tried;
        std::int64_t levelAfter;
        int stonesAfter;
        std::int64_t diamondsAfter;
    };
    const Stone M = Stone::SoulStone_Mushroom;
    // Level 4 with protection costs 150: 200 leaves 50, 150 leaves 0 and 149 is refused. At level
    // 10 the price is 330, so 329 gives the diamond message although the stone is at its maximum,
    // while 1000 gets as far as the maximum check. Beetle has no row, so its price is 0 and the
    // maximum check refuses it.
    for (const Case& c : {
             Case{"protected, rises", M, true, 4, 200, 3, true, "SOUL_STONE_SUCCESS", true, 5, 2, 50},
             Case{"protected, fails", M, true, 4, 200, 3, false, "SOUL_STONE_FAIL", true, 4, 3, 50},
             Case{"protected with just the price", M, true, 4, 150, 1, true, "SOUL_STONE_SUCCESS", true, 5, 0, 0},
             Case{"unprotected, rises", M, false, 4, 200, 3, true, "SOUL_STONE_SUCCESS", true, 5, 2, 200},
             Case{"unprotected, fails", M, false, 4, 200, 3, false, "SOUL_STONE_FAIL", true, 4, 2, 200},
             Case{"from no entry", M, false, -1, 0, 1, true, "SOUL_STONE_SUCCESS", true, 1, 0, 0},
             Case{"at the maximum", M, false, 10, 1000, 3, true, "MAX_LEVEL_SOUL_STONE", false, 10, 3, 1000},
             Case{"protected at the maximum", M, true, 10, 1000, 3, true, "MAX_LEVEL_SOUL_STONE", false, 10, 3, 1000},
             Case{"149 diamonds", M, true, 4, 149, 3, true, "NOT_ENOUGH_DIAMOND_FOR_PROTECT_SOUL_STONE", false, 4, 3, 149},
             Case{"short diamonds before the maximum", M, true, 10, 329, 3, true, "NOT_ENOUGH_DIAMOND_FOR_PROTECT_SOUL_STONE", false, 10, 3, 329},
             Case{"no stone", M, false, 4, 200, 0, true, "NOT_ENOUGH_SOUL_STONE", false, 4, 0, 200},
             Case{"protected, no stone", M, true, 4, 200, 0, true, "NOT_ENOUGH_SOUL_STONE", false, 4, 0, 200},
             Case{"a stone without a row", Stone::SoulStone_Beetle, true, -1, 200, 3, true, "MAX_LEVEL_SOUL_STONE", false, 0, 3, 200},
         }) {
        SCOPED_TRACE(c.name);
        // A new record per case keeps levels and stones apart; it must also replace the old one in
        // the list, so that the current character is the one under test.
        me = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Me");
        me->isMine = true;
        (*DataManager::currentGameData->characterDataList)[0] = me;
        // A paid try turns this flag off and sets a reason, so both are put back before each case.
        DataManager::currentGameData->isCanLoadFromCloud = true;
        DataManager::currentGameData->canNotCloudLoadReasonCode = DataManager::CloudLoadErrorType::None;
        if (c.level >= 0) (*me->soulStoneData)[c.stone] = c.level;
        diamondsOf(*me) = c.diamonds;
        give(*me, c.stone, c.stones);
        rollsBelow40(c.rollBelow);
        // Cleared only after the stones are given, so what is recorded comes from the try itself.
        dialog->keys.clear();
        saves->saves.clear();
        PluginManager::startEventLog();

        // Starts as true, so a refusal or a failed roll must write false to pass.
        bool isSuccess = true;
        std::vector<bool> ends;
        SoulStoneManager::tryReinforcement(*me, c.stone, c.protect, isSuccess, [&ends](bool end) { ends.push_back(end); });

        // The callback must run exactly once, on a refusal as well; it tells whether a try took
        // place, not whether the stone rose.
        EXPECT_EQ(ends, std::vector<bool>{c.tried});
        // The second condition is needed for Beetle: its levelAfter of 0 is above the -1 for no
        // entry, though nothing rose.
        EXPECT_EQ(isSuccess, c.levelAfter > c.level && c.tried);
        EXPECT_EQ(SoulStoneManager::getSoulStoneLevel(c.stone, *me), c.levelAfter);
        EXPECT_EQ(InventoryManager::getEtcItemCount(*me, c.stone), c.stonesAfter);
        EXPECT_EQ(diamondsOf(*me), c.diamondsAfter);
        EXPECT_EQ(dialog->keys, std::vector<std::string>{c.dialogKey});
        EXPECT_EQ(DataManager::currentGameData->isCanLoadFromCloud, !c.tried);
        EXPECT_EQ(DataManager::currentGameData->canNotCloudLoadReasonCode,
                  c.tried ? DataManager::CloudLoadErrorType::SoulStone : DataManager::CloudLoadErrorType::None);
        // A try asks for routine saves, not forced ones, and a refusal asks for none.
        EXPECT_EQ(saves->forcedSaves(), 0);
        EXPECT_EQ(saves->saves.empty(), !c.tried);
        // The label ends with the diamonds paid, 200 - 50 = 150 in the first case. A protected try
        // is logged whether it rises or fails; an unprotected one isn't.
        const std::string label = "SoulStone_Mushroom : " + std::to_string(c.diamonds - c.diamondsAfter);
        EXPECT_EQ(protectEvents(), c.protect && c.tried ? std::vector<std::string>{label} : std::vector<std::string>{});
    }
}

// A simulated player's try pays and rises the same way, but shows nothing, leaves the account's
// cloud flag and saves nothing of the account.
TEST_F(SoulStoneReinforcementTest, ASimulatedPlayersTryIsQuiet) {
    for (const bool protect : {false, true}) {
        SCOPED_TRACE(protect ? "protected" : "unprotected");
        // isMine isn't set on this record, so the try must pay from aren.diamond.
        DataManager::CharacterData aren(Job::Warrior, "Aren");
        (*aren.soulStoneData)[Stone::SoulStone_Mushroom] = 4;
        aren.diamond = 200;
        give(aren, Stone::SoulStone_Mushroom, 2);
        rollsBelow40(true);
        saves->saves.clear();
        PluginManager::startEventLog();
        // Starts as false, the opposite of the table test, so the try itself must report the
        // success.
        bool isSuccess = false;
        bool ended = false;
        SoulStoneManager::tryReinforcement(aren, Stone::SoulStone_Mushroom, protect, isSuccess, [&ended](bool end) { ended = end; });
        EXPECT_TRUE(ended);
        EXPECT_TRUE(isSuccess);
        EXPECT_EQ(SoulStoneManager::getSoulStoneLevel(Stone::SoulStone_Mushroom, aren), 5);
        // The roll succeeds in both rounds, so either kind of try takes one of the two stones.
        EXPECT_EQ(InventoryManager::getEtcItemCount(aren, Stone::SoulStone_Mushroom), 1);
        // Protection at level 4 costs 30 * 5 = 150; without it the 200 stay.
        EXPECT_EQ(aren.diamond, protect ? 50 : 200);
        EXPECT_EQ(DataManager::currentGameData->diamond, 0) << "the account's diamonds are not the player's";
        // The keys aren't cleared between the rounds, so a dialog from either one would show up.
        EXPECT_TRUE(dialog->keys.empty());
        EXPECT_TRUE(DataManager::currentGameData->isCanLoadFromCloud);
        EXPECT_TRUE(saves->saves.empty());
        EXPECT_TRUE(protectEvents().empty());
    }
}

// Each try takes a new seed, so two tries on one seed source still draw from fresh streams.
TEST_F(SoulStoneReinforcementTest, EveryTryTakesANewSeed) {
    // The source counts its own calls and gives a new word each time: 8919, then 16838. Another
    // seed taken during the two tries would push the count above 2.
    int seedsTaken = 0;
    Random::setSeedSource([&seedsTaken] { return 1000u + static_cast<std::uint32_t>(++seedsTaken) * 7919u; });
    // Five stones are enough for both tries whatever the rolls say, since an unprotected try takes
    // one.
    give(*me, Stone::SoulStone_Mushroom, 5);
    bool isSuccess = false;
    // An empty callback must be accepted, for callers that don't need to know the end.
    SoulStoneManager::tryReinforcement(*me, Stone::SoulStone_Mushroom, false, isSuccess, nullptr);
    SoulStoneManager::tryReinforcement(*me, Stone::SoulStone_Mushroom, false, isSuccess, nullptr);
    EXPECT_EQ(seedsTaken, 2);
}

// The stat value, the protection price and the stone names, and the aggregation's use of them.
TEST_F(SoulStoneReinforcementTest, ValuesFollowTheRowAndTheCurrentCharacter) {
    using MT = MonsterManagerTypes::MonsterType;
    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    EXPECT_DOUBLE_EQ(SoulStoneManager::getSoulStoneStatValue(Stone::SoulStone_Mushroom, 0), 0.0);
    // 12 * 0.5 = 6.0: a level passed in isn't cut to the row's maximum of 10.
    EXPECT_DOUBLE_EQ(SoulStoneManager::getSoulStoneStatValue(Stone::SoulStone_Mushroom, 12), 6.0);
    EXPECT_DOUBLE_EQ(SoulStoneManager::getSoulStoneStatValue(Stone::SoulStone_Beetle, 12), 0.0) << "no row";
    EXPECT_EQ(SoulStoneManager::getSoulStoneProtectPrice(Stone::SoulStone_Beetle), 0) << "no row";

    // With no level argument, the level comes from the current character, who has no entry yet: 30
    // * (0 + 1) = 30.
    EXPECT_EQ(SoulStoneManager::getSoulStoneProtectPrice(Stone::SoulStone_Mushroom), 30) << "level 0";
    EXPECT_DOUBLE_EQ(SoulStoneManager::getSoulStoneStatValue(Stone::SoulStone_Mushroom), 0.0);
    (*me->soulStoneData)[Stone::SoulStone_Mushroom] = 4;
    EXPECT_EQ(SoulStoneManager::getSoulStoneLevel(Stone::SoulStone_Mushroom), 4);
    // 30 * (4 + 1) = 150, and the stat value below is 4 * 0.5 = 2.0.
    EXPECT_EQ(SoulStoneManager::getSoulStoneProtectPrice(Stone::SoulStone_Mushroom), 150);
    EXPECT_DOUBLE_EQ(SoulStoneManager::getSoulStoneStatValue(Stone::SoulStone_Mushroom), 2.0);

    // The aggregation adds 0.5 a level to the row's stat.
    const double before = CharacterManager::getCharacterStat(*me).getValue(StatManagerTypes::StatType::PhysicalDamage);
    (*me->soulStoneData)[Stone::SoulStone_Mushroom] = 10;
    (*me->soulStoneData)[Stone::SoulStone_Beetle] = 7;  // no row: adds nothing
    // The earlier reading was taken at level 4, worth 2.0; level 10 is worth 5.0, so the stat
    // grows by 3.0. The small tolerance allows for rounding in the sum.
    EXPECT_NEAR(CharacterManager::getCharacterStat(*me).getValue(StatManagerTypes::StatType::PhysicalDamage), before + 3.0, 1e-9);

    // The current index is still 0 but no character is under it, so the lookup must fall back to
    // level 0.
    DataManager::currentGameData->characterDataList->clear();
    EXPECT_EQ(SoulStoneManager::getSoulStoneLevel(Stone::SoulStone_Mushroom), 0) << "no current character";

    struct Case {
        Etc item;
        MT monster;
        bool isStone;
    };
    // Items that aren't stones give None and false; a booty item named after a monster doesn't
    // count as its stone.
    for (const Case& c : {Case{Etc::SoulStone_KingSlime, MT::KingSlime, true}, Case{Etc::SoulStone_Mushroom, MT::Mushroom, true},
                          Case{Etc::SoulStone_PrimitiveMan_StoneAxe, MT::PrimitiveMan_StoneAxe, true},
                          Case{Etc::BossRaidTicket, MT::None, false}, Case{Etc::Booty_Mushroom, MT::None, false},
                          Case{Etc::None, MT::None, false}}) {
        SCOPED_TRACE(static_cast<int>(c.item));
        EXPECT_EQ(SoulStoneManager::convertSoulStoneToMonsterType(c.item), c.monster);
        EXPECT_EQ(SoulStoneManager::isSoulStone(c.item), c.isStone);
    }
    // The two conversions undo each other: 116 - 62 = 54 one way and 54 + 62 = 116 back.
    EXPECT_EQ(static_cast<int>(SoulStoneManager::convertSoulStoneToMonsterType(Etc::SoulStone_KingSlime)), 54);
    EXPECT_EQ(static_cast<int>(SoulStoneManager::getMonsterSoulStoneType(MT::KingSlime)), 116);
}

}  // namespace
