// The balance tables: loading, the behaviour before the load, and the lookups with the monster
// scaling per game mode, on small tables built here.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/nrbf/base64.h"
#include "core/nrbf/document.h"
#include "core/nrbf/registry.h"
#include "core/nrbf/serializer.h"
#include "data/balance_manager.h"
#include "data/stat_manager.h"
#include "engine/resources/resources.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "modes/fever_manager.h"
#include "modes/npc_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

using BM = BalanceManager;
using StatType = StatManager::StatType;
using MT = MonsterManager::MonsterType;
using Mode = GameManager::GameModeType;
using World = WorldManager::WorldType;
using Grade = InventoryManager::Grade;
using WT = WeaponManager::WeaponTypeData;

// Builds a stat block holding just the listed pairs. Tests depend on what is left out as well:
// reading a stat that was not listed is expected to give 0, as with MagicalArmor in the tower and
// dungeon checks.
BM::Ptr<BM::StatData> statsOf(std::initializer_list<std::pair<StatType, double>> values) {
    auto s = std::make_shared<BM::StatData>();
    for (const auto& [t, v] : values) s->setValue(t, v);
    return s;
}

// The order of insertion matters to callers: the pet list and the reward tables are compared
// element by element with the order in which their rows or ids were added.
template <class K, class V>
record::MapRef<K, V> mapOf() {
    return std::make_shared<record::OrderedMap<K, V>>();
}

// The equipment strings are deliberately not touched here, so they keep their unset state. The
// read and write test needs that to tell an unset string from an empty one.
std::shared_ptr<BM::ItemRewardData> rewardOf(const std::string& id, double gold) {
    auto r = std::make_shared<BM::ItemRewardData>();
    r->id = id;
    r->rewardType = InventoryManager::ItemRewardType::Gold;
    r->rewardValue = gold;
    return r;
}

// Small tables: one monster, one raid boss, one tower floor, one dungeon, two weapon grades.
std::shared_ptr<BM::BalanceData> smallTables() {
    // Every call builds fresh objects, so a test may change its copy before loading it, and a
    // second call gives an untouched set to compare with by value.
    auto d = std::make_shared<BM::BalanceData>();
    d->itemRewardDataList = mapOf<std::string, BM::Ptr<BM::ItemRewardData>>();
    d->itemRewardDataList->insert("G1", rewardOf("G1", 100));
    d->itemRewardDataList->insert("G2", rewardOf("G2", 200));

    d->questDataDictionary = mapOf<std::int32_t, BM::Ptr<BM::QuestData>>();
    auto quest = std::make_shared<BM::QuestData>();
    quest->questIndex = 1;
    // assign goes straight through the pointer, which works because a new QuestData already owns
    // an empty id list. MISSING has no row in itemRewardDataList above, so its entry in the
    // resolved reward table is null.
    quest->rewardIDList->assign({"G1", "MISSING"});
    d->questDataDictionary->insert(1, quest);

    d->characterBaseData = mapOf<CharacterManager::CharacterType, BM::Ptr<BM::UnitData>>();
    auto warrior = std::make_shared<BM::UnitData>();
    warrior->unitBaseStat = statsOf({{StatType::PhysicalDamage, 10}, {StatType::MoveSpeed, 3}});
    d->characterBaseData->insert(CharacterManager::CharacterType::Warrior, warrior);

    d->monsterBaseData = mapOf<MT, BM::Ptr<BM::MonsterData>>();
    auto mushroom = std::make_shared<BM::MonsterData>();
    // Mana is set here and in none of the raid, tower or dungeon stats, so it shows what passes
    // through. MagicalArmor 2 is absent from the tower and dungeon stats, where the expected
    // result is 0 and not 2.
    mushroom->statData = statsOf({{StatType::PhysicalDamage, 5}, {StatType::BaseHp, 40}, {StatType::Mana, 10},
                                  {StatType::MagicalArmor, 2}, {StatType::BaseAttackSpeed, 1.6}});
    mushroom->baseExp = 8;
    d->monsterBaseData->insert(MT::Mushroom, mushroom);
    // Both keys share one MonsterData object. A lookup that scaled the stored row in place for the
    // king could therefore also change the plain mushroom, so results have to be separate records.
    d->monsterBaseData->insert(MT::KingMushroom, mushroom);

    d->bossRaidData = mapOf<MT, BM::Ptr<BM::BossRaidData>>();
    auto raid = std::make_shared<BM::BossRaidData>();
    raid->bossType = MT::KingMushroom;
    // These values replace the mushroom's own in a raid: damage starts from 40 and not 5, health
    // from 1000 and not 40. ArmorPenetration 40 is the raw table value; the lookup reduces it
    // before returning it.
    raid->bossStatData = statsOf({{StatType::PhysicalDamage, 40}, {StatType::MagicalDamage, 30}, {StatType::BaseHp, 1000},
                                  {StatType::PhysicalArmor, 20}, {StatType::MagicalArmor, 10}, {StatType::HpHeal, 4},
                                  {StatType::BaseAttackSpeed, 1.2}, {StatType::ArmorPenetration, 40}});
    raid->baseExp = 500;
    d->bossRaidData->insert(MT::KingMushroom, raid);

    d->chalangeTopBaseData = mapOf<std::int32_t, BM::Ptr<BM::ChalangeTopData>>();
    auto floor = std::make_shared<BM::ChalangeTopData>();
    floor->floor = 1;
    // A percentage for each wave: at wave 5 the tests expect 10 * 5 = 50 percent more, a factor of
    // 1.5.
    floor->increaseMonsterStatPerWave = 10;
    floor->chalangeTopStatData = statsOf({{StatType::PhysicalDamage, 6}, {StatType::BaseHp, 60},
                                          {StatType::PhysicalArmor, 3}, {StatType::BaseAttackSpeed, 1.5}});
    floor->clearRewardIDList->assign({"G2"});
    d->chalangeTopBaseData->insert(1, floor);

    d->dungeonBaseData = mapOf<World, BM::DungeonTable>();
    // Dungeons sit in two levels, first the world and then the dungeon index, so a lookup can fail
    // at either one. Only Rirozu with index 1 exists here.
    auto dungeons = mapOf<std::int32_t, BM::Ptr<BM::DungeonData>>();
    auto dungeon = std::make_shared<BM::DungeonData>();
    dungeon->worldType = World::Rirozu;
    dungeon->dungeonIndex = 1;
    // No armour or mana is listed. The dungeon lookup treats these two gaps differently: armour
    // becomes 0 while mana keeps the monster's own value.
    dungeon->dungeonStatData = statsOf({{StatType::PhysicalDamage, 7}, {StatType::BaseHp, 70}, {StatType::BaseAttackSpeed, 1.5}});
    dungeon->firstClearRewardIDList->assign({"G1", "G2"});
    dungeons->insert(1, dungeon);
    d->dungeonBaseData->insert(World::Rirozu, dungeons);

    d->weaponBaseData = std::make_shared<BM::WeaponTable::element_type>();
    for (Grade g : {Grade::C, Grade::B}) {
        auto row = std::make_shared<BM::EquipmentData>();
        row->grade = g;
        row->statData = statsOf({{StatType::PhysicalDamage, g == Grade::C ? 8.0 : 12.8}});
        // The key is a new shared pointer for each grade although both descriptors hold the same
        // Sword, Ice, Will values. The table therefore keeps two entries, and a search has to
        // compare the descriptor's contents and then the row's grade.
        d->weaponBaseData->insert(std::make_shared<WT>(WT::WeaponClassType::Sword, WT::WeaponType::Ice, WT::WeaponAttributeType::Will), row);
    }

    d->reinforcementData = mapOf<std::int32_t, BM::Ptr<BM::ReinforcementData>>();
    // Levels run from 1 to 3 without gaps, so the number of rows is also the highest level. The
    // clamping check relies on this when it asks for level 12.
    for (int level = 1; level <= 3; ++level) {
        auto row = std::make_shared<BM::ReinforcementData>();
        row->reinforcementLevel = level;
        d->reinforcementData->insert(level, row);
    }

    d->petStatData = mapOf<StatType, BM::Ptr<BM::PetStatData>>();
    // This order is the one getTotalPetStatList must return.
    for (StatType t : {StatType::BaseHp, StatType::PhysicalDamage, StatType::GoldGain}) {
        auto row = std::make_shared<BM::PetStatData>();
        row->statType = t;
        d->petStatData->insert(t, row);
    }
    return d;
}

// Gives each test a BalanceManager component in the headless scene. Loading goes through that
// component, while the lookups are static calls on the tables it leaves behind.
class BalanceManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the next line already uses the scene.
        test::HeadlessTest::SetUp();
        manager = &scene().createObject("BalanceManager").addComponent<BalanceManager>();
    }

    // Loads tables through the resource, as the game does.
    bool load(const std::shared_ptr<BM::BalanceData>& tables, std::function<void()> done = {}) {
        // The tables are turned into resource text and read back, so every test that calls this
        // also covers the writer and the reader. What the lookups return are the records read from
        // the text, not the objects passed in; changing those afterwards has no effect on the
        // loaded tables.
        engine::Resources::setOverride(BM::kResourceName, BM::writeBalanceData(tables));
        return manager->startLoadBalanceDataFromDocs(std::move(done));
    }

    // Dereferences the record without a check, so the lookup must have found a row. A null result
    // would crash the test here instead of failing an expectation.
    static double stat(const BM::Ptr<BM::MonsterData>& m, StatType t) { return m->statData->getValue(t); }

    BalanceManager* manager = nullptr;
};

// Before a load, currentBalanceData supplies an empty record and keeps it: the second call must
// return the same pointer. Its tables are null, not empty maps, so each lookup has to check the
// table before searching it.
TEST_F(BalanceManagerTest, BeforeTheLoadEveryLookupGivesNullOnAnEmptyRecord) {
    const auto empty = BM::currentBalanceData();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(BM::currentBalanceData(), empty) << "the empty record is stored";
    EXPECT_FALSE(BM::isLoaded);
    EXPECT_TRUE(record::equals(*empty, BM::BalanceData()));
    EXPECT_EQ(empty->monsterBaseData, nullptr);

    // Each lookup is wrapped in a function so it runs inside the loop and a failure can be
    // reported by name. The pet list is the exception to the null rule: it returns a list that
    // exists and is empty, so callers can iterate it at once.
    const std::vector<std::pair<const char*, std::function<bool()>>> lookups = {
        {"quest", [] { return BM::getQuestData(1) == nullptr; }},
        {"class stats", [] { return BM::getCharacterBaseStatData(CharacterManager::CharacterType::Warrior) == nullptr; }},
        {"reward", [] { return BM::getItemRewardData("G1") == nullptr; }},
        {"monster", [] { return BM::getMonsterBaseData(MT::Mushroom) == nullptr; }},
        {"raid monster", [] { return BM::getMonsterBaseData(MT::KingMushroom, 3) == nullptr; }},
        {"dungeon", [] { return BM::getDungeonData(World::Rirozu, 1) == nullptr; }},
        {"tower", [] { return BM::getChalangeTopData(1) == nullptr; }},
        {"weapon", [] { return BM::getWeaponBaseData(WT(), Grade::C) == nullptr; }},
        {"armour", [] { return BM::getArmorBaseData(ArmorManager::ArmorTypeData(), Grade::C) == nullptr; }},
        {"accessory", [] { return BM::getAccessoryBaseData(AccessoryManager::AccessoryTypeData(), Grade::C) == nullptr; }},
        {"promotion", [] { return BM::getPromotionData(Grade::B) == nullptr; }},
        {"reinforcement", [] { return BM::getReinforcementData(1) == nullptr; }},
        {"soul stone", [] { return BM::getSoulStoneStatData(InventoryManager::InventoryEtcItemType::SoulStone_Mushroom) == nullptr; }},
        {"skill", [] { return BM::getSkillData(SkillManager::SkillType::Heal) == nullptr; }},
        {"pet list", [] { return BM::getTotalPetStatList()->empty(); }},
        {"pet", [] { return BM::getPetStatData(StatType::BaseHp) == nullptr; }},
        {"fever", [] { return BM::getFeverData(FeverManager::FeverType::Sweep) == nullptr; }},
        {"raid drops", [] { return BM::getBossRaidDropData(MT::KingMushroom) == nullptr; }},
        {"achievement", [] { return BM::getAchievementData(AchievementManager::AchievementType::Die) == nullptr; }},
    };
    for (const auto& [name, isNull] : lookups) EXPECT_TRUE(isNull()) << name;
    // Checked again after the lookups, since creating the empty record on demand must not make the
    // manager look loaded.
    EXPECT_FALSE(BM::isLoaded);
}

// Null and empty are different values for these strings, and both must survive the trip. Gold_1
// leaves all of them unset, while Weapon_1 has one filled, one empty and one unset.
TEST_F(BalanceManagerTest, UnsetEquipmentStringsOfARewardStayNullThroughReadAndWrite) {
    auto tables = std::make_shared<BM::BalanceData>();
    tables->itemRewardDataList = mapOf<std::string, BM::Ptr<BM::ItemRewardData>>();
    tables->itemRewardDataList->insert("Gold_1", rewardOf("Gold_1", 100));
    auto weapon = rewardOf("Weapon_1", 1);
    weapon->rewardType = InventoryManager::ItemRewardType::Weapon;
    weapon->weaponDataString = "Sword:Ice:Will:C:1:0:0";
    weapon->armorDataString = "";
    tables->itemRewardDataList->insert("Weapon_1", weapon);
    const std::string text = BM::writeBalanceData(tables);
    std::string reason;
    const auto back = BM::readBalanceData(text, reason);
    ASSERT_TRUE(back) << reason;
    const auto& gold = *back->itemRewardDataList->at("Gold_1");
    EXPECT_EQ(gold.weaponDataString, std::nullopt);
    EXPECT_EQ(gold.armorDataString, std::nullopt);
    EXPECT_EQ(gold.accessoryDataString, std::nullopt);
    const auto& sword = *back->itemRewardDataList->at("Weapon_1");
    EXPECT_EQ(sword.weaponDataString, std::optional<std::string>("Sword:Ice:Will:C:1:0:0"));
    EXPECT_EQ(sword.armorDataString, std::optional<std::string>(""));
    EXPECT_EQ(sword.accessoryDataString, std::nullopt);
    // Writing the record that was read must give the same text again, which also catches
    // differences in fields that are not checked one by one above.
    EXPECT_EQ(BM::writeBalanceData(back), text);
}

TEST_F(BalanceManagerTest, AQuestsTypeIsWrittenAsItsEnumerationRecord) {
    // Neither a load nor writeBalanceData has run in this test, so the record types are registered
    // by hand before the quest is written and read directly.
    BM::registerBalanceRecords(nrbf::Registry::game());
    auto quest = std::make_shared<BM::QuestData>();
    quest->questIndex = 4;
    quest->questType = QuestType::MoveToField;
    const std::vector<std::uint8_t> bytes = nrbf::write(quest);
    auto doc = nrbf::parse(bytes);
    ASSERT_TRUE(doc) << doc.error().message();
    // An enumeration is expected in the stream as a class of its own whose single member is
    // value__, not as a bare integer. The check looks at the parsed class list because reading the
    // quest back would not reveal which form was used.
    const auto isQuestType = [](const nrbf::ClassInfo& c) {
        return c.name == "QuestManager+QuestType" && c.memberNames == std::vector<std::string>{"value__"};
    };
    EXPECT_TRUE(std::any_of(doc->classes.begin(), doc->classes.end(), isQuestType));
    auto back = nrbf::read<BM::QuestData>(bytes);
    ASSERT_TRUE(back) << back.error().message();
    EXPECT_EQ((*back)->questType, QuestType::MoveToField);
}

// Pins the defaults of records that code creates without reading a stream. A field left at zero
// could be mistaken for a real enumeration value or level, so the unset state is an explicit None
// or -1.
TEST_F(BalanceManagerTest, RecordsBuiltByCodeCarryNoneMinusOneAndEmptyIdLists) {
    const BM::ItemRewardData reward;
    EXPECT_EQ(reward.rewardType, InventoryManager::ItemRewardType::None);
    EXPECT_EQ(reward.targetLevel, -1);
    EXPECT_EQ(reward.consumableType, InventoryManager::InventoryConsumableItemType::None);
    EXPECT_EQ(reward.etcType, InventoryManager::InventoryEtcItemType::None);
    BM::QuestData quest;
    EXPECT_EQ(quest.questType, QuestType::None);
    EXPECT_EQ(quest.clientNpcType, NPCManager::NPCType::None);
    EXPECT_EQ(quest.fixedNPCFieldType, FieldManager::FieldType::None);
    EXPECT_EQ(quest.targetNPCType, NPCManager::NPCType::None);
    EXPECT_EQ(quest.targetFieldType, FieldManager::FieldType::None);
    EXPECT_EQ(quest.targetMonsterType, MT::None);
    EXPECT_EQ(quest.targetEtcItemType, InventoryManager::InventoryEtcItemType::None);
    EXPECT_EQ(quest.targetConsumableItemType, InventoryManager::InventoryConsumableItemType::None);
    // The id list exists but is empty, which lets callers fill it without creating it. The
    // resolved reward table is null in that state, so callers of currentRewardDataList must check
    // the pointer.
    ASSERT_NE(quest.rewardIDList, nullptr);
    EXPECT_TRUE(quest.rewardIDList->empty());
    EXPECT_EQ(quest.currentRewardDataList(), nullptr);
    BM::DungeonData dungeon;
    ASSERT_NE(dungeon.firstClearRewardIDList, nullptr);
    EXPECT_TRUE(dungeon.firstClearRewardIDList->empty());
    BM::ChalangeTopData floor;
    ASSERT_NE(floor.clearRewardIDList, nullptr);
    EXPECT_TRUE(floor.clearRewardIDList->empty());
    EXPECT_EQ(BM::SkillData().usingCharacterType, CharacterManager::CharacterType::None);
    EXPECT_EQ(BM::SoulStoneStatData().statType, StatType::None);
}

TEST_F(BalanceManagerTest, LoadReadsTheResourceAndASecondLoadReplacesTheTables) {
    int firstCalls = 0, secondCalls = 0;
    // The callback has already run when the load returns, so the counter can be checked directly.
    // Capturing local variables by reference depends on that.
    ASSERT_TRUE(load(smallTables(), [&] { ++firstCalls; })) << BM::loadError();
    EXPECT_TRUE(BM::isLoaded);
    EXPECT_FALSE(BM::isLoading);
    EXPECT_EQ(firstCalls, 1);
    // The comparison is by value against a newly built set, because the loaded records are
    // different objects from the ones written.
    EXPECT_TRUE(record::equals(*BM::currentBalanceData(), *smallTables()));
    ASSERT_NE(BM::getQuestData(1), nullptr);

    auto other = smallTables();
    // Removing the quest from the second set makes replacement visible. If the load merged into
    // the old tables, quest 1 would still be found.
    other->questDataDictionary->erase(1);
    ASSERT_TRUE(load(other, [&] { ++secondCalls; }));
    // The first callback must not be kept and run again by the second load, so its counter stays
    // at 1 while the new one reaches 1.
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(BM::getQuestData(1), nullptr);
    EXPECT_EQ(BM::dataVersion, 1);
}

TEST_F(BalanceManagerTest, AMissingOrDamagedResourceStopsWithAClearError) {
    test::TempFolder empty;
    // The root is shared by all resource reads, so it is saved here and put back after the first
    // case. The checks in between are EXPECT and not ASSERT, which would return early and leave
    // the root pointing at the temporary folder.
    const std::string root = engine::Resources::root();
    engine::Resources::setRoot(empty.path());
    bool called = false;
    EXPECT_FALSE(manager->startLoadBalanceDataFromDocs([&] { called = true; }));
    EXPECT_NE(BM::loadError().find("missing"), std::string::npos) << BM::loadError();
    engine::Resources::setRoot(root);

    BM::registerBalanceRecords(nrbf::Registry::game());
    // A well-formed stream whose root is a UnitData. It passes the text and stream stages and must
    // be refused for holding the wrong kind of record.
    const std::string otherRecord = nrbf::toBase64(nrbf::write(std::make_shared<BM::UnitData>(), nrbf::Registry::game()));
    // The cases fail at successive stages: decoding the text, parsing the stream, and checking the
    // root record. Each stage has its own wording, so the message tells which one stopped the
    // load.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not Base64", "not base64 at all!", "Base64"},
        {"not a stream", "AAECAwQFBgc=", "cannot be read"},
        {"another record", otherRecord, "no balance tables"},
    };
    for (const auto& c : cases) {
        engine::Resources::setOverride(BM::kResourceName, c.text);
        EXPECT_FALSE(manager->startLoadBalanceDataFromDocs([&] { called = true; })) << c.name;
        EXPECT_NE(BM::loadError().find(c.reason), std::string::npos) << c.name << ": " << BM::loadError();
        EXPECT_NE(BM::loadError().find("BalanceData"), std::string::npos) << c.name;
    }
    // One flag covers the missing resource and all the damaged ones. A failed load must not run
    // the callback, and it must clear isLoading as well, or the manager would appear busy from
    // then on.
    EXPECT_FALSE(called);
    EXPECT_FALSE(BM::isLoaded);
    EXPECT_FALSE(BM::isLoading);
}

// The raid lookup starts from the monster's row, replaces the stats the raid sets, and scales them
// by the clear count. Counts 0 and 50 are compared to show which stats grow, which shrink and
// which are capped.
TEST_F(BalanceManagerTest, RaidBossesScaleWithTheClearCount) {
    ASSERT_TRUE(load(smallTables()));
    const auto c0 = BM::getMonsterBaseData(MT::KingMushroom, 0);
    ASSERT_NE(c0, nullptr);
    EXPECT_DOUBLE_EQ(stat(c0, StatType::PhysicalDamage), 40);
    EXPECT_DOUBLE_EQ(stat(c0, StatType::MagicalDamage), 30);
    EXPECT_DOUBLE_EQ(stat(c0, StatType::BaseHp), 1000);
    EXPECT_DOUBLE_EQ(stat(c0, StatType::PhysicalArmor), 20);
    EXPECT_DOUBLE_EQ(stat(c0, StatType::HpHeal), 4);
    EXPECT_DOUBLE_EQ(stat(c0, StatType::BaseAttackSpeed), 1.2);
    // Penetration is not taken over as it stands: at count 0 a quarter of the table value remains,
    // 40 * 0.25 = 10.
    EXPECT_DOUBLE_EQ(stat(c0, StatType::ArmorPenetration), 10);
    // Experience comes from the raid's 500 and not the monster's 8, and already carries a bonus at
    // count 0: 500 * 1.051 = 525.5.
    EXPECT_DOUBLE_EQ(c0->baseExp, 1.051 * 500);
    EXPECT_DOUBLE_EQ(stat(c0, StatType::Mana), 10) << "stats the raid does not set pass through";

    const auto c50 = BM::getMonsterBaseData(MT::KingMushroom, 50);
    // At 50 clears the stats use different factors: damage is 40 * 47 = 1880, health 1000 * 2.5 =
    // 2500, armour 20 * 7 = 140. Attack speed goes down, from 1.2 to 0.6, and penetration from 10
    // to 5.
    EXPECT_DOUBLE_EQ(stat(c50, StatType::PhysicalDamage), 40 * 47);
    EXPECT_DOUBLE_EQ(stat(c50, StatType::BaseHp), 1000 * 2.5);
    EXPECT_DOUBLE_EQ(stat(c50, StatType::PhysicalArmor), 20 * 7);
    EXPECT_DOUBLE_EQ(stat(c50, StatType::HpHeal), 4 * 7);
    EXPECT_DOUBLE_EQ(stat(c50, StatType::BaseAttackSpeed), 0.6);
    EXPECT_DOUBLE_EQ(stat(c50, StatType::ArmorPenetration), 40 * 0.125);
    EXPECT_DOUBLE_EQ(c50->baseExp, (1 + 0.051 * 2) * 500);

    auto sharp = smallTables();
    // A quarter of 1e6 would be 250000, so the result shows the upper limit of 99.999, which stays
    // just below 100.
    sharp->bossRaidData->at(MT::KingMushroom)->bossStatData->setValue(StatType::ArmorPenetration, 1e6);
    ASSERT_TRUE(load(sharp));
    EXPECT_DOUBLE_EQ(stat(BM::getMonsterBaseData(MT::KingMushroom, 0), StatType::ArmorPenetration), 99.999);
    EXPECT_DOUBLE_EQ(BM::getMonsterBaseData(MT::Mushroom)->statData->getValue(StatType::BaseHp), 40) << "the row is unchanged";
}

TEST_F(BalanceManagerTest, TowerWavesAndDungeonsReplaceTheirStats) {
    ASSERT_TRUE(load(smallTables()));
    // Arguments that belong to other modes are passed as None or -1. Here 1 is the floor, followed
    // by the wave; the dungeon index before them and the raid boss and clear count after them are
    // unused.
    const auto tower = [](int wave) {
        return BM::getMonsterBaseData(MT::Mushroom, Mode::ChalangeTop, World::None, -1, 1, wave, MT::None, -1);
    };
    // Wave 0 is treated like wave 1, so a caller that has not started counting gets the first
    // wave's stats.
    EXPECT_TRUE(record::equals(*tower(0), *tower(1)));
    const auto w5 = tower(5);
    EXPECT_DOUBLE_EQ(stat(w5, StatType::PhysicalDamage), 6 * 1.5);
    EXPECT_DOUBLE_EQ(stat(w5, StatType::BaseHp), 60 * 1.5);
    EXPECT_DOUBLE_EQ(stat(w5, StatType::PhysicalArmor), 3 * 1.5);
    // Attack speed is divided by the wave factor where the other stats are multiplied: 1.5 / 1.5 =
    // 1, while damage goes from 6 to 9. Experience is not scaled and stays at the monster's 8.
    EXPECT_DOUBLE_EQ(stat(w5, StatType::BaseAttackSpeed), 1.5 / 1.5);
    EXPECT_DOUBLE_EQ(stat(w5, StatType::MagicalArmor), 0) << "absent from the floor's stats";
    EXPECT_DOUBLE_EQ(w5->baseExp, 8);

    const auto dungeon = BM::getMonsterBaseData(MT::Mushroom, Mode::Dungeon, World::Rirozu, 1, -1, -1, MT::None, -1);
    EXPECT_DOUBLE_EQ(stat(dungeon, StatType::PhysicalDamage), 7);
    EXPECT_DOUBLE_EQ(stat(dungeon, StatType::BaseHp), 70);
    EXPECT_DOUBLE_EQ(stat(dungeon, StatType::MagicalArmor), 0);
    EXPECT_DOUBLE_EQ(stat(dungeon, StatType::Mana), 10);

    // A mode whose row is missing leaves the field stats.
    const auto field = BM::getMonsterBaseData(MT::Mushroom);
    // In turn: a world and index without a dungeon, a floor that does not exist, and a raid boss
    // without a row. The result is the plain monster and not null, so a gap in a mode's table does
    // not stop the monster from being created.
    for (const auto& missing : {BM::getMonsterBaseData(MT::Mushroom, Mode::Dungeon, World::Demos, 4, -1, -1, MT::None, -1),
                                BM::getMonsterBaseData(MT::Mushroom, Mode::ChalangeTop, World::None, -1, 99, 1, MT::None, -1),
                                BM::getMonsterBaseData(MT::Mushroom, Mode::BossRaid, World::None, -1, -1, -1, MT::KingSlime, 3)}) {
        ASSERT_NE(missing, nullptr);
        EXPECT_TRUE(record::equals(*missing, *field));
    }
    // Without a base row there is nothing to fall back on, so the result is null and callers must
    // check it.
    EXPECT_EQ(BM::getMonsterBaseData(MT::Cactus), nullptr);
}

TEST_F(BalanceManagerTest, EquipmentRowsAreFoundByValueAndGrade) {
    ASSERT_TRUE(load(smallTables()));
    EXPECT_EQ(BM::currentBalanceData()->weaponBaseData->size(), 2u) << "equal descriptors stay separate entries";
    const WT sword(WT::WeaponClassType::Sword, WT::WeaponType::Ice, WT::WeaponAttributeType::Will);
    // Both stored descriptors match this one by value, so the grade decides: C would give 8 and B
    // gives 12.8. A search that stopped at the first matching descriptor would return the wrong
    // row or none.
    const auto b = BM::getWeaponBaseData(sword, Grade::B);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->grade, Grade::B);
    EXPECT_DOUBLE_EQ(b->statData->getValue(StatType::PhysicalDamage), 12.8);
    EXPECT_EQ(BM::getWeaponBaseData(sword, Grade::A), nullptr) << "rows exist only in other grades";
    EXPECT_EQ(BM::getWeaponBaseData(WT(WT::WeaponClassType::Sword, WT::WeaponType::Ice, WT::WeaponAttributeType::Snipe), Grade::C), nullptr);
}

TEST_F(BalanceManagerTest, SmallLookups) {
    ASSERT_TRUE(load(smallTables()));
    const auto copy = BM::getCharacterBaseStatData(CharacterManager::CharacterType::Warrior);
    ASSERT_NE(copy, nullptr);
    // The stat lookup returns a copy that callers may change freely. Writing 99 into it must leave
    // the stored base value at 10.
    copy->setValue(StatType::PhysicalDamage, 99);
    EXPECT_DOUBLE_EQ(BM::getCharacterBaseData(CharacterManager::CharacterType::Warrior)->unitBaseStat->getValue(StatType::PhysicalDamage), 10);

    EXPECT_EQ(BM::getReinforcementData(2)->reinforcementLevel, 2);
    EXPECT_EQ(BM::getReinforcementData(3)->reinforcementLevel, 3);
    // Level 12 is above the three rows, so the last one is returned instead of null.
    EXPECT_EQ(BM::getReinforcementData(12)->reinforcementLevel, 3) << "clamped to the number of rows";

    const auto pets = BM::getTotalPetStatList();
    EXPECT_EQ(*pets, (std::vector<StatType>{StatType::BaseHp, StatType::PhysicalDamage, StatType::GoldGain}));
    pets->clear();
    EXPECT_EQ(BM::getTotalPetStatList()->size(), 3u) << "a new list each time";
}

TEST_F(BalanceManagerTest, RewardTablesAreBuiltOnceInListOrder) {
    ASSERT_TRUE(load(smallTables()));
    const auto dungeon = BM::getDungeonData(World::Rirozu, 1);
    // The table is resolved from the id list on first use and then kept in the dungeon record, so
    // the next call returns the same pointer.
    const auto first = dungeon->currentFirstClearRewardDataList();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dungeon->currentFirstClearRewardDataList(), first);
    std::vector<std::string> ids;
    for (const auto& [id, row] : *first) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"G1", "G2"}));
    // Erasing changes the kept table itself. A new getDungeonData call reaches the same record and
    // sees one entry left, so a removed reward does not come back until the tables are loaded
    // again.
    first->erase("G1");
    EXPECT_EQ(BM::getDungeonData(World::Rirozu, 1)->currentFirstClearRewardDataList()->size(), 1u) << "removals last";

    const auto quest = BM::getQuestData(1)->currentRewardDataList();
    ASSERT_EQ(quest->size(), 2u);
    EXPECT_EQ(quest->at("G1")->rewardValue, 100);
    // The id stays in the table with a null row, so the size is 2 and code that walks the rewards
    // has to check each row.
    EXPECT_EQ(quest->at("MISSING"), nullptr) << "an id without a definition maps to null";
    EXPECT_EQ(BM::getChalangeTopData(1)->currentClearRewardDataList()->size(), 1u);

    auto emptyList = std::make_shared<BM::ChalangeTopData>();
    EXPECT_EQ(emptyList->currentClearRewardDataList(), nullptr);
    // A null id list is handled like an empty one: both give a null table.
    emptyList->clearRewardIDList = nullptr;
    EXPECT_EQ(emptyList->currentClearRewardDataList(), nullptr);
}

}  // namespace
