/*
 * Checks the rules behind monster lookups: which kinds live on which field, how a level scales
 * stats, experience, gold and drop chances, and when bosses may appear. The plain tests call
 * static functions without building a scene, while the fixture tests mostly add a balance
 * component and swap in a tiny stat table. Expected values are worked out from those few base
 * numbers, so a changed formula shows up as a wrong product. Random results are pinned by a seed,
 * a range or many draws. Balance data, game data and the random seed are shared static state, so
 * the tests set what they rely on before they ask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/record/record.h"
#include "data/balance_manager.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "items/drop_item_manager.h"
#include "items/inventory_manager.h"
#include "support/game_information_clock.h"
#include "support/unit_fixture.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

// Adds nothing to the placed hero. It gives the tests that need a scene a suite name of their own,
// since GoogleTest does not let TEST and TEST_F share one.
class MonsterManagerTest : public test::PlacedHeroTest {};

TEST(MonsterManager, BossMonstersAreExactlyTheFiveRaidBosses) {
    std::vector<int> bosses;
    // Bosses sit eleven apart, at 11 x n + 10 for n = 0 to 4: ten ordinary kinds, then the boss.
    // The sweep starts at -1, which a wrapped remainder would also turn into 10, and ends one past
    // the last boss at 54.
    for (int type = -1; type <= 55; ++type)
        if (MonsterManager::isBossMonster(static_cast<MonsterManager::MonsterType>(type))) bosses.push_back(type);
    EXPECT_EQ(bosses, (std::vector<int>{10, 21, 32, 43, 54}));
}

using Monster = MonsterManager::MonsterType;

using Field = FieldManager::FieldType;
using World = WorldManager::WorldType;

TEST(MonsterManager, MonsterLevelsStayWithinOneOfTheFieldAndAboveZero) {
    engine::Random::setSeed(7);
    for (const Field field : {Field::World_1, Field::Field1_1, Field::Field3_5}) {
        const auto base = static_cast<std::int64_t>(field);
        std::set<std::int64_t> seen;
        // The set keeps the draws sorted, so its first and last elements are the lowest and
        // highest level seen. The level is drawn around the field's enum value, so renumbering the
        // fields would shift monster levels.
        for (int i = 0; i < 300; ++i) seen.insert(MonsterManager::getMonsterLevel(field, false));
        // The lower end is clamped: a field whose value is 1 would otherwise give level 0.
        EXPECT_EQ(*seen.begin(), std::max<std::int64_t>(base - 1, 1)) << base;
        EXPECT_EQ(*seen.rbegin(), base + 1) << base;
        EXPECT_EQ(MonsterManager::getMonsterLevel(field, true), base + 1);
    }
}

// The kinds of a field are a short window that slides along the world's list: Field1_3 still has
// the first pair, Field1_4 drops Mushroom and takes in LeafSlime, and Field1_20 holds a single
// kind. None and Length give an empty list.
TEST(MonsterManager, MonsterKindsOfAField) {
    struct Case {
        Field field;
        std::vector<Monster> kinds;
    };
    for (const Case& c : {
             Case{Field::World_1, {Monster::Mushroom, Monster::PoisonMushroom}},
             Case{Field::Field1_1, {Monster::Mushroom, Monster::PoisonMushroom}},
             Case{Field::Field1_3, {Monster::Mushroom, Monster::PoisonMushroom}},
             Case{Field::Field1_4, {Monster::PoisonMushroom, Monster::LeafSlime}},
             Case{Field::Field1_20, {Monster::RhinocerosBeetle}},
             Case{Field::Field1_21, {Monster::RhinocerosBeetle}},
             Case{Field::Field2_4, {Monster::PrimitiveMan_BronzeKnife, Monster::PrimitiveMan_SteelSpear}},
             Case{Field::None, {}},
             Case{Field::Length, {}},
         }) {
        EXPECT_EQ(MonsterManager::getMonsterTypeListByField(c.field), c.kinds) << static_cast<int>(c.field);
    }
    // The 22nd field breaks the window rule and holds the ten ordinary kinds at once. The boss is
    // left out, so the last is WildGinseng and not KingSlime.
    const auto whole = MonsterManager::getMonsterTypeListByField(Field::Field5_22);
    ASSERT_EQ(whole.size(), 10u);
    EXPECT_EQ(whole.front(), Monster::AggressiveMushroom);
    EXPECT_EQ(whole.back(), Monster::WildGinseng);
    EXPECT_EQ(MonsterManager::getMonsterTypeListByField(Field::Field1_22), MonsterManager::getTotalMonsterList(Field::Field1_9, false));
}

TEST(MonsterManager, EveryWorldListsItsTenKindsAndThenItsBoss) {
    const auto world3 = MonsterManager::getTotalMonsterList(WorldManager::WorldType::Demos);
    ASSERT_EQ(world3.size(), 11u);
    EXPECT_EQ(world3.front(), Monster::Camel);
    EXPECT_EQ(world3.back(), Monster::KingScorpion);
    // The flag says whether the boss is added. It sits last, so cutting one element off the
    // world's eleven gives the list without it.
    EXPECT_EQ(MonsterManager::getTotalMonsterList(Field::Field3_7, false),
              std::vector<Monster>(world3.begin(), world3.end() - 1));
    EXPECT_TRUE(MonsterManager::getTotalMonsterList(Field::None, true).empty());
    EXPECT_TRUE(MonsterManager::getTotalMonsterList(WorldManager::WorldType::ChalangeTop).empty());
    EXPECT_EQ(MonsterManager::getMonsterGrade(Monster::KingSlime), InventoryManager::Grade::A);
    EXPECT_EQ(MonsterManager::getMonsterGrade(Monster::WildGinseng), InventoryManager::Grade::C);
}

// An ordinary kind is looked up in the fields that list it. A boss is in none of those lists, so
// its answer is the hunting field of its world nearest to the current one.
TEST(MonsterManager, AKindIsHuntedOnTheNearestFieldOfItsFirstRun) {
    using World = WorldManager::WorldType;
    struct Case {
        Field current;
        Monster kind;
        Field want;
    };
    for (const Case& c : {
             Case{Field::World_1, Monster::Mushroom, Field::Field1_1},       // the town is nearest, its first field is taken
             Case{Field::Field1_3, Monster::Mushroom, Field::Field1_3},
             Case{Field::Field1_22, Monster::Mushroom, Field::Field1_3},     // the run stops before the last field's whole list
             Case{Field::World_1, Monster::LeafSlime, Field::Field1_4},
             Case{Field::Field3_1, Monster::KingMushroom, Field::Field1_22}, // a boss: the nearest hunting field of its world
             Case{Field::World_1, Monster::SteelMammoth, Field::Field2_1},
         }) {
        EXPECT_EQ(MonsterManager::getFieldTypeByMonsterSpawned(c.current, c.kind), c.want)
            << record::enumName(c.kind) << " from " << record::enumName(c.current);
    }
    // The current field is clamped into the world's span of hunting fields: one below it gives the
    // first, one inside stays as it is, one above gives the last, Field2_22. World::None has no
    // span, so the current field comes back unchanged.
    EXPECT_EQ(MonsterManager::getBestClosestHuntField(World::Trabian, Field::Field1_5), Field::Field2_1);
    EXPECT_EQ(MonsterManager::getBestClosestHuntField(World::Trabian, Field::Field2_9), Field::Field2_9);
    EXPECT_EQ(MonsterManager::getBestClosestHuntField(World::Trabian, Field::Field4_1), Field::Field2_22);
    EXPECT_EQ(MonsterManager::getBestClosestHuntField(World::None, Field::Field1_5), Field::Field1_5);
}

TEST(MonsterManager, AKindThatLivesNowhereAndAFieldWithoutKindsAreLoggedAndGiveNone) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MonsterManager::getFieldTypeByMonsterSpawned(Field::World_1, Monster::None), Field::None);
    EXPECT_EQ(MonsterManager::getRandomMonsterType(Field::Length), Monster::None);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 2) << logged;
    EXPECT_NE(logged.find("Error"), std::string::npos) << logged;
    EXPECT_NE(logged.find("No monster kind lives on the field 115 (no field of the table)"), std::string::npos) << logged;
    testing::internal::CaptureStderr();
    // Only the messages matter here, so the returned kinds are dropped. 9999 lies far outside the
    // enum and has to be printed as its number.
    MonsterManager::getRandomMonsterType(Field::None);
    MonsterManager::getRandomMonsterType(static_cast<Field>(9999));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "velor: error: No monster kind lives on the field -1 (no field of the table)\n"
                                                      "velor: error: No monster kind lives on the field 9999 (no field of the table)\n");

    engine::Random::setSeed(3);
    std::set<Monster> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(MonsterManager::getRandomMonsterType(Field::Field1_4));
    EXPECT_EQ(drawn, (std::set<Monster>{Monster::PoisonMushroom, Monster::LeafSlime}));
}

TEST(MonsterManager, BootyItemsMapToTheirKindsAndBack) {
    using Etc = InventoryManager::InventoryEtcItemType;
    EXPECT_EQ(MonsterManager::getMonsterBooty(Monster::Mushroom), Etc::Booty_Mushroom);
    EXPECT_EQ(MonsterManager::getMonsterBooty(Monster::KingSlime), Etc::Booty_KingSlime);
    // Values outside the kinds must give None and not a neighbouring item: 55 and 56 follow
    // directly on the last boss at 54.
    for (const int value : {-1, 55, 56, 130, 1000}) EXPECT_EQ(MonsterManager::getMonsterBooty(static_cast<Monster>(value)), Etc::None) << value;
    struct Case {
        Etc item;
        Monster kind;
    };
    // SoulStone_Mushroom names a kind too but is no booty, so it maps to None and not to Mushroom.
    for (const Case& c : {Case{Etc::Booty_Mushroom, Monster::Mushroom}, Case{Etc::Booty_SteelMammoth, Monster::SteelMammoth},
                          Case{Etc::Booty_KingSlime, Monster::KingSlime}, Case{Etc::SoulStone_Mushroom, Monster::None},
                          // None is no kind's booty, though every value past the kinds has None for booty.
                          Case{Etc::None, Monster::None}}) {
        SCOPED_TRACE(static_cast<int>(c.item));
        EXPECT_EQ(MonsterManager::getMonsterTypeFromBooty(c.item), c.kind);
        EXPECT_EQ(MonsterManager::getMonsterTypeByBooty(c.item), c.kind);
    }
    EXPECT_TRUE(MonsterManager::isMonsterBooty(Etc::Booty_Hedgehog));
    EXPECT_FALSE(MonsterManager::isMonsterBooty(Etc::SoulStone_Hedgehog));
    EXPECT_FALSE(MonsterManager::isMonsterBooty(Etc::None));
}

TEST_F(MonsterManagerTest, AFieldMonsterOfLevelOneKeepsItsDamageAndArmour) {
    using Stat = StatManager::StatType;
    using Monster = MonsterManager::MonsterType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto base = std::make_shared<UnitManager::StatData>();
    base->setValue(Stat::PhysicalDamage, 10.0);
    base->setValue(Stat::MagicalDamage, 4.0);
    base->setValue(Stat::PhysicalArmor, 20.0);
    base->setValue(Stat::MagicalArmor, 5.0);
    base->setValue(Stat::BaseHp, 100.0);
    base->setValue(Stat::Mana, 10.0);
    base->setValue(Stat::HpHeal, 1.0);
    base->setValue(Stat::MoveSpeed, 0.8);
    auto row = std::make_shared<BalanceManager::MonsterData>();
    row->statData = base;
    // Replaces the whole table, not one row, so Mushroom is the only kind with stats. The Crab
    // check at the end depends on that.
    auto monsters = std::make_shared<record::OrderedMap<Monster, std::shared_ptr<BalanceManager::MonsterData>>>();
    (*monsters)[Monster::Mushroom] = row;
    BalanceManager::currentBalanceData()->monsterBaseData = monsters;

    const UnitManager::StatData one = MonsterManager::getMonsterStat(Monster::Mushroom, 1);
    // Growth is multiplied by level - 1, which is 0 here, so damage stays at 10.
    EXPECT_DOUBLE_EQ(one.getValue(Stat::PhysicalDamage), 10.0);
    // Armour grows in whole steps of 33 levels: 1 / 33 cuts to 0, plus 1 gives a factor of 1.
    EXPECT_DOUBLE_EQ(one.getValue(Stat::PhysicalArmor), 20.0);
    // Health rises a little even at level 1: (1 / 0.7 + 1) x 20 x 0.1 is about 4.86, so 100
    // becomes about 104.86.
    EXPECT_DOUBLE_EQ(one.getValue(Stat::BaseHp), 100.0 * ((1.0 / 0.7 + 1.0) * 20.0 * 0.1 + 100.0) / 100.0);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::Mana), 60.0);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::HpHeal), 6.0);
    // The row holds no armour penetration, so the value comes from the rule alone: 10000 / 105.2
    // is about 95.06, which leaves about 4.94. The tolerance is absolute because subtracting close
    // numbers costs digits.
    EXPECT_NEAR(one.getValue(Stat::ArmorPenetration), 100.0 - 10000.0 / 105.2, 1e-12);
    EXPECT_DOUBLE_EQ(one.getValue(Stat::MoveSpeed), 0.8);  // untouched

    const UnitManager::StatData high = MonsterManager::getMonsterStat(Monster::Mushroom, 66);
    EXPECT_DOUBLE_EQ(high.getValue(Stat::PhysicalArmor), 60.0);  // 66 / 33 + 1 = 3
    // 66 / 310 + 0.07 is about 0.283; times the 65 levels gained and plus 1 that is about 19.39,
    // so 10 damage becomes about 193.9.
    EXPECT_DOUBLE_EQ(high.getValue(Stat::PhysicalDamage), 10.0 * (1.0 + 65.0 * (66.0 / 310.0 + 0.07)));
    EXPECT_EQ(MonsterManager::getMonsterStat(Monster::Crab, 5).size(), 0u);  // no row
}

TEST_F(MonsterManagerTest, BossesMiniBossesExperienceAndGoldFollowTheMonsterRules) {
    using Stat = StatManager::StatType;
    using Monster = MonsterManager::MonsterType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto base = std::make_shared<UnitManager::StatData>();
    base->setValue(Stat::PhysicalDamage, 10.0);
    base->setValue(Stat::MagicalDamage, 4.0);
    base->setValue(Stat::BaseHp, 100.0);
    base->setValue(Stat::HpHeal, 1.0);
    auto monsters = std::make_shared<record::OrderedMap<Monster, std::shared_ptr<BalanceManager::MonsterData>>>();
    for (const Monster m : {Monster::Mushroom, Monster::KingMushroom, Monster::SteelMammoth}) {
        auto row = std::make_shared<BalanceManager::MonsterData>();
        // Every row gets its own copy of the base stats, so a write into one kind's stats cannot
        // reach the others.
        row->statData = std::make_shared<UnitManager::StatData>(*base);
        row->baseExp = 8.0;
        (*monsters)[m] = row;
    }
    BalanceManager::currentBalanceData()->monsterBaseData = monsters;

    // Health and healing are compared with the normal stats of the same level, so the level rule
    // cancels out and the rank's factor is left: 30 and 7 for a mini-boss. Its damage goes from 10
    // to 11.5, a factor of 1.15.
    const auto normal = MonsterManager::getMonsterStat(Monster::Mushroom, 1);
    const auto mini = MonsterManager::getMiniBossStat(Monster::Mushroom, 1);
    EXPECT_DOUBLE_EQ(mini.getValue(Stat::BaseHp), 30.0 * normal.getValue(Stat::BaseHp));
    EXPECT_DOUBLE_EQ(mini.getValue(Stat::PhysicalDamage), 11.5);
    EXPECT_DOUBLE_EQ(mini.getValue(Stat::HpHeal), 7.0 * normal.getValue(Stat::HpHeal));
    // The factors depend on the boss: KingMushroom hits for 10 x 4.7 = 47, SteelMammoth for 10 x
    // 2.3 = 23 but with magic at 4 x 4.3 = 17.2.
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::KingMushroom, 1).getValue(Stat::PhysicalDamage), 47.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::SteelMammoth, 1).getValue(Stat::PhysicalDamage), 23.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::SteelMammoth, 1).getValue(Stat::BaseHp), 70.0 * normal.getValue(Stat::BaseHp));
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::SteelMammoth, 1).getValue(Stat::MagicalDamage), 4.0 * 4.3);
    EXPECT_EQ(MonsterManager::getBossType(FieldManager::FieldType::Field1_3), Monster::KingMushroom);
    EXPECT_EQ(MonsterManager::getBossType(FieldManager::FieldType::Field5_22), Monster::KingSlime);
    EXPECT_EQ(MonsterManager::getBossType(FieldManager::FieldType::None), Monster::None);

    // Experience: the level multiplier, x 25 for a mini-boss (also when flagged a boss), x 105 for a boss.
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::Mushroom, 1, 0.0, false, false), 8.0);
    // 9 to the power 1.293 is about 17.13; times 10 / 0.24 and divided by 100 that is about 7.14.
    // Plus 1 the multiplier is 8.14, which makes about 65.1 of the 8 base experience. At level 1
    // the power is 0 and the multiplier 1.
    const double at10 = 8.0 * (10.0 / 0.24 * std::pow(9.0, 1.293) / 100.0 + 1.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::Mushroom, 10, 50.0, false, false), at10 * 1.5);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::Mushroom, 10, 0.0, true, true), at10 * 25.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::Mushroom, 10, 0.0, false, true), at10 * 105.0);
    EXPECT_EQ(MonsterManager::getMonsterExp(Monster::Crab, 10, 0.0, false, false), 0.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getCalculatedExpForLevelPanalty(10, 10, 30.0), 30.0);
    // A gap of one level divides the experience by 1.1, so 33 becomes 30. A gap of 90 divides by
    // 3, where steps of 0.1 would have reached 10.
    EXPECT_DOUBLE_EQ(MonsterManager::getCalculatedExpForLevelPanalty(10, 11, 33.0), 30.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getCalculatedExpForLevelPanalty(10, 100, 30.0), 10.0);

    EXPECT_EQ(MonsterManager::getMonsterDropGold(1, false), 3.0);
    EXPECT_EQ(MonsterManager::getMonsterDropGold(51, false), 6.0);
    for (int i = 0; i < 20; ++i) {
        const double gold = MonsterManager::getMonsterDropGold(1, true);
        // A random drop lies between 3 x 2.1 = 6.3 and 3.3 x 2.1 = 6.93. The draws are not seeded
        // here, so the range is checked, with a little room for rounding.
        EXPECT_GE(gold, 6.3 - 1e-9);
        EXPECT_LE(gold, 3.3 * 2.1 + 1e-6);
    }
}

TEST_F(MonsterManagerTest, TheModeFormsTheRaidExperienceAndTheMiniBossChance) {
    using Stat = StatManager::StatType;
    scene().createObject("Balance").addComponent<BalanceManager>();
    auto row = std::make_shared<BalanceManager::MonsterData>();
    row->statData = std::make_shared<UnitManager::StatData>();
    row->statData->setValue(Stat::PhysicalDamage, 10.0);
    row->statData->setValue(Stat::BaseHp, 100.0);
    row->baseExp = 8.0;
    auto monsters = std::make_shared<record::OrderedMap<Monster, std::shared_ptr<BalanceManager::MonsterData>>>();
    (*monsters)[Monster::SteelMammoth] = row;
    BalanceManager::currentBalanceData()->monsterBaseData = monsters;

    // Without mode rows every mode keeps the field stats (with a warning), so only the boss rule differs:
    // in the raid every boss hits x 4.7.
    testing::internal::CaptureStderr();
    // The type of the third argument selects the mode: a world, a plain number or a raid boss
    // kind. The same SteelMammoth hits for 23 by its own factor of 2.3 and for 47 under the raid's
    // 4.7.
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::SteelMammoth, 1, World::Trabian, 0).getValue(Stat::PhysicalDamage), 23.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::SteelMammoth, 1, 3, 2).getValue(Stat::PhysicalDamage), 23.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getBossStat(Monster::SteelMammoth, 1, Monster::SteelMammoth, 0).getValue(Stat::PhysicalDamage), 47.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getMiniBossStat(Monster::SteelMammoth, 1, 3, 2).getValue(Stat::PhysicalDamage), 11.5);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterStat(Monster::SteelMammoth, 1, Monster::SteelMammoth, 0).getValue(Stat::PhysicalDamage),
                     10.0);
    (void)testing::internal::GetCapturedStderr();

    // This overload takes no bonus, and at level 1 the multiplier is 1, so the bare rank factors
    // show: 8 x 25 = 200 and 8 x 105 = 840.
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::SteelMammoth, 1, true, false), 8.0 * 25.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::SteelMammoth, 1, true, true), 8.0 * 25.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterExp(Monster::SteelMammoth, 1, false, true), 8.0 * 105.0);
    EXPECT_EQ(MonsterManager::getMonsterExpForBossRaid(Monster::Crab, 1, 0, false, true), 0.0);  // no row

    // The base chance of 0.2 grows by the stat as a percentage: 0.2 x 1.5 = 0.3 for 50 and 0.2 x 2
    // = 0.4 for 100. Without an argument the hero's own stat is read, and a hero without stats
    // counts as 0.
    EXPECT_DOUBLE_EQ(MonsterManager::getMiniBossSpawnChance(50.0), 0.3);
    EXPECT_DOUBLE_EQ(MonsterManager::getMiniBossSpawnChance(), 0.2);  // the hero has no stats yet
    hero->currentStat = std::make_shared<UnitManager::StatData>();
    hero->currentStat->setValue(Stat::MiniBossAppearChance, 100.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getMiniBossSpawnChance(), 0.4);
}

TEST_F(MonsterManagerTest, BossesAndMiniBossesSpawnPastTheirMainQuests) {
    struct Case {
        int questIndex;
        bool boss;
        bool miniBoss;
    };
    // Both limits are tested from either side: mini-bosses start at index 51 and bosses at 75, so
    // 50 and 74 are still one short.
    for (const Case& c : {Case{50, false, false}, Case{51, false, true}, Case{74, false, true}, Case{75, true, true}}) {
        // New game data for every case, so no quest index carries over. The character goes under
        // key 0, where the spawn checks find it.
        auto data = std::make_shared<DataManager::GameData>();
        auto character = std::make_shared<DataManager::CharacterData>();
        character->questData = std::make_shared<DataManager::QuestData>();
        character->questData->currentQuestIndex = c.questIndex;
        (*data->characterDataList)[0] = character;
        DataManager::currentGameData = data;
        EXPECT_EQ(MonsterManager::isCanSpawnBoss(), c.boss) << c.questIndex;
        EXPECT_EQ(MonsterManager::isCanSpawnMiniBoss(), c.miniBoss) << c.questIndex;
    }
}

TEST(MonsterManager, TheGoldEventMultipliesOnlyRandomGoldAndDropChancesGrowWithTheLevel) {
    test::GameInformationClock clock;
    clock.setNow(engine::DateTime(2026, 6, 1, 12, 0, 0));
    engine::Random::setSeed(5);
    const double plain = MonsterManager::getMonsterDropGold(1, true);
    test::GameInformationClock::store(R"({"is_gold_event_on":true,"gold_event_multiply":2,"gold_event_date":"2026/06/01 00:00:00-2026/06/02 00:00:00"})");
    EXPECT_EQ(MonsterManager::getMonsterDropGold(1, false), 3.0);
    // The same seed repeats the same draw, so the event's factor of 2 is the only difference from
    // the amount drawn before the event was stored.
    engine::Random::setSeed(5);
    EXPECT_DOUBLE_EQ(MonsterManager::getMonsterDropGold(1, true), plain * 2.0);

    const DropItemManager::DropItemDataType any;
    // The chance grows with the level by 0.5, 1 and 1.5 for the three ranks, so level 7 gives 3.5,
    // 7 and 10.5.
    EXPECT_DOUBLE_EQ(MonsterManager::getNormalMonsterItemDropExtraChance(any, 7), 3.5);
    EXPECT_DOUBLE_EQ(MonsterManager::getMiniBossItemDropExtraChance(any, 7), 7.0);
    EXPECT_DOUBLE_EQ(MonsterManager::getBossItemDropExtraChance(any, 7), 10.5);
}

}  // namespace
