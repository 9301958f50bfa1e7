// Checks the compiled "BalanceData": it loads, matches the sheets of assets/balance, every table
// is complete over its key space, every reference resolves, the curves rise from world to world and
// the balance report (the same code as app/tools/balance_report) stays inside the bands that make
// the game play from level 1 to 200.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include <cmath>
#include <functional>

#include "characters/level_start.h"
#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/stat_manager.h"
#include "engine/resources/resources.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/drop_item_manager.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "core/record/enum_names.h"
#include "modes/fever_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "support/compiled_balance_fixture.h"
#include "support/fixture_file.h"
#include "tools/balance/balance_report.h"
#include "tools/sheets/balance_sheet_compiler.h"
#include "world/field_manager.h"
#include "world/field_template.h"
#include "world/field_template_loader.h"
#include "velor_source_dir.h"

namespace {

namespace fs = std::filesystem;
using BM = BalanceManager;
using StatType = StatManager::StatType;
using MT = MonsterManager::MonsterType;
using Grade = InventoryManager::Grade;
using World = WorldManager::WorldType;
using WT = WeaponManager::WeaponTypeData;
using AT = ArmorManager::ArmorTypeData;
using CT = AccessoryManager::AccessoryTypeData;

// Walks the values from 0 to Length - 1, so the enumeration must be numbered without holes and end
// in Length. None is put in front on request and must lie outside that range, or it would appear
// twice. The line that adds it is compiled for every E, so each enumeration used here needs a None
// even when the caller does not ask for it.
template <class E>
std::vector<E> valuesOf(bool withNone = false) {
    std::vector<E> out;
    if (withNone) out.push_back(E::None);
    for (int i = 0; i < static_cast<int>(E::Length); ++i) out.push_back(static_cast<E>(i));
    return out;
}

// Shared set-up of the tests on the compiled balance. Most tests read the tables through data or
// the static lookups of BalanceManager; those that need predicted play build a report with
// makeReport.
class BalanceContentTest : public test::CompiledBalanceTest {
protected:
    void SetUp() override {
        // The base set-up runs first, because data is taken from the balance it leaves as the
        // current one.
        test::CompiledBalanceTest::SetUp();
        data = BM::currentBalanceData();
    }
    // The report on the managers its characters need: the stat aggregation, the purchases of
    // LevelStart and the potion counts it redraws.
    BalanceReport makeReport() {
        // The managers are components of an object in the fixture's scene, so they belong to the
        // scene and not to the report that is returned. A test that needs a report builds it
        // inside its own body, while that scene exists.
        auto& holder = scene().createObject("CharacterManager");
        auto& characters = holder.addComponent<CharacterManager>();
        holder.addComponent<GameResourcesManager>();
        holder.addComponent<PotionManager>();
        return BalanceReport(characters);
    }
    std::shared_ptr<BM::BalanceData> data;
};

TEST_F(BalanceContentTest, TheResourceMatchesTheSheets) {
    BalanceSheetCompiler compiler;
    for (const auto& name : BalanceSheetCompiler::sheetNames())
        compiler.add(name, test::readFixture(fs::path(VELOR_SOURCE_DIR) / "assets" / "balance" / name));
    // Every sheet is added before the build, since rows of one sheet can refer to another. A null
    // result means the sheets themselves did not compile, and the first compiler error is shown
    // instead of a misleading difference.
    const auto fresh = compiler.build();
    ASSERT_NE(fresh, nullptr) << (compiler.errors().empty() ? "" : compiler.errors().front());
    // This fails when a sheet was edited and the resource was not compiled again: the tests below
    // would then be judging old numbers.
    EXPECT_TRUE(record::equals(*fresh, *data)) << "the resource is older than the sheets";
}

TEST_F(BalanceContentTest, EveryKeySpaceIsComplete) {
    for (auto c : valuesOf<CharacterManager::CharacterType>()) {
        const auto stats = BM::getCharacterBaseStatData(c);
        ASSERT_NE(stats, nullptr);
        EXPECT_GE(stats->getValue(StatType::CriticalDamage), 100);
    }
    for (auto m : valuesOf<MT>()) {
        const auto row = BM::getMonsterBaseData(m);
        ASSERT_NE(row, nullptr);
        EXPECT_GT(row->baseExp, 0);
        EXPECT_GT(row->statData->getValue(StatType::BaseHp), 0);
        // Bosses need two more rows than other monsters: one for the raid and a drop table with
        // something in it. The drop table's null check is fatal because its content is looked at
        // next.
        if (MonsterManager::isBossMonster(m)) {
            EXPECT_NE(BM::getBossRaidData(m), nullptr);
            ASSERT_NE(BM::getBossRaidDropData(m), nullptr);
            EXPECT_FALSE(BM::getBossRaidDropData(m)->empty());
        }
    }
    for (auto g : valuesOf<Grade>()) {
        // Grade C is exempt from the promotion table; the other grades each need a row.
        if (g != Grade::C) {
            EXPECT_NE(BM::getPromotionData(g), nullptr);
        }
        for (auto c : valuesOf<WT::WeaponClassType>())
            for (auto t : valuesOf<WT::WeaponType>())
                for (auto a : valuesOf<WT::WeaponAttributeType>(true)) {
                    const auto row = BM::getWeaponBaseData(WT(c, t, a), g);
                    ASSERT_NE(row, nullptr);
                    EXPECT_GT(row->statData->size(), 0u);
                    // The two sides must agree in both directions: a weapon without an attribute
                    // has no attribute stats, and one with an attribute has at least one.
                    EXPECT_EQ(row->attributeStatData->size() == 0, a == WT::WeaponAttributeType::None);
                }
        for (auto s : valuesOf<AT::ArmorSlotType>())
            for (auto t : valuesOf<AT::ArmorType>())
                for (auto a : valuesOf<AT::ArmorAttributeType>(true)) EXPECT_NE(BM::getArmorBaseData(AT(s, t, a), g), nullptr);
        for (auto s : valuesOf<CT::AccessorySlotType>())
            for (auto t : valuesOf<CT::AccessoryType>())
                for (auto a : valuesOf<CT::AccessoryAttributeType>(true)) EXPECT_NE(BM::getAccessoryBaseData(CT(s, t, a), g), nullptr);
    }
    // The lookups above show that no key is missing; the exact sizes show that no row is left
    // over. Weapons make 3 classes x 4 types x 5 attributes (None included) x 6 grades = 360 rows,
    // armour 600 and accessories 450. A new enumeration value changes these products.
    EXPECT_EQ(data->weaponBaseData->size(), 3u * 4 * 5 * 6);
    EXPECT_EQ(data->armorBaseData->size(), 4u * 5 * 5 * 6);
    EXPECT_EQ(data->accessoryBaseData->size(), 3u * 5 * 5 * 6);
    EXPECT_EQ(data->armorTypeSetEffectData->size(), 5u);
    // Attribute sets have four rows and not five, because None is an attribute of a piece but not
    // a set.
    EXPECT_EQ(data->armorAttributeTypeSetEffectData->size(), 4u);
    EXPECT_EQ(data->accessoryTypeSetEffectData->size(), 5u);
    EXPECT_EQ(data->accessoryAttributeTypeSetEffectData->size(), 4u);
    for (const auto& [type, byCount] : *data->armorTypeSetEffectData)
        for (int count : {2, 4}) EXPECT_EQ(byCount->at(count)->statData->size(), 6u);

    for (auto s : valuesOf<SkillManager::SkillType>()) EXPECT_NE(BM::getSkillData(s), nullptr);
    for (auto f : valuesOf<FeverManager::FeverType>()) EXPECT_NE(BM::getFeverData(f), nullptr);
    for (auto a : valuesOf<AchievementManager::AchievementType>()) EXPECT_NE(BM::getAchievementData(a), nullptr);
    // Soul stones are picked out by the start of their enumeration name, so a new stone is covered
    // as long as it keeps that prefix.
    for (auto e : valuesOf<InventoryManager::InventoryEtcItemType>())
        if (std::string(record::enumName(e)).starts_with("SoulStone_")) {
            EXPECT_NE(BM::getSoulStoneStatData(e), nullptr);
        }
    EXPECT_EQ(data->soultStoneStatData->size(), 55u);
    // Five worlds with eleven dungeons each make 55 lookups, with dungeon numbers counting from 1
    // and world numbers from 0.
    for (int w = 0; w < 5; ++w)
        for (int i = 1; i <= 11; ++i) EXPECT_NE(BM::getDungeonData(static_cast<World>(w), i), nullptr);
    // These tables may grow, so only a lower limit is set, unlike the exact sizes above.
    EXPECT_GE(data->chalangeTopBaseData->size(), 55u);
    EXPECT_GE(data->questDataDictionary->size(), 78u);
    EXPECT_GE(data->reinforcementData->size(), 10u);
    EXPECT_FALSE(BM::getTotalPetStatList()->empty());
    EXPECT_FALSE(data->awakenData->empty());
}

TEST_F(BalanceContentTest, EveryReferenceResolves) {
    // The fatal check inside the lambda leaves only the lambda. A quest without a reward table is
    // reported and the loop goes on to the next row.
    const auto check = [](const BM::RewardTable& table, const std::string& where) {
        ASSERT_NE(table, nullptr) << where;
        for (const auto& [id, row] : *table) EXPECT_NE(row, nullptr) << where << ": " << id;
    };
    for (const auto& [index, quest] : *data->questDataDictionary) {
        EXPECT_EQ(quest->questIndex, index);
        // The closing row pays nothing.
        if (!QuestManager::isPlayableQuest(quest.get())) {
            EXPECT_EQ(quest->currentRewardDataList(), nullptr) << "quest " << index;
            continue;
        }
        check(quest->currentRewardDataList(), "quest " + std::to_string(index));
    }
    for (const auto& [world, dungeons] : *data->dungeonBaseData)
        for (const auto& [index, dungeon] : *dungeons) check(dungeon->currentFirstClearRewardDataList(), "dungeon");
    for (const auto& [floor, row] : *data->chalangeTopBaseData) check(row->currentClearRewardDataList(), "floor " + std::to_string(floor));

    // The drop tables hold what the game expects to fall.
    using Kind = DropItemManager::DropItemDataType;
    using Etc = InventoryManager::InventoryEtcItemType;
    using Con = InventoryManager::InventoryConsumableItemType;
    using Slot = InventoryManager::InventorySlotType;
    // Each of these sixteen kinds must be in all three tables, for normal monsters, mini bosses
    // and bosses alike, so a kind dropped from a single table is caught. Only its presence is
    // checked, not its chance.
    const std::vector<Kind> expected = {
        Kind(Slot::Weapon), Kind(Slot::Armor), Kind(Slot::Accessory), Kind(Con::StarterHPPotion), Kind(Con::JuniorHPPotion),
        Kind(Con::SeniorHPPotion), Kind(Con::TownScroll), Kind(Con::WorldMapWarpScroll), Kind(Etc::WeaponReinforcementScroll),
        Kind(Etc::ArmorPromotionStone), Kind(Etc::DungeonTicket), Kind(Etc::ChalangeTopTicket), Kind(Etc::BossRaidTicket),
        Kind(Etc::Trap), Kind(Etc::Jewelry), Kind(Etc::EquipmentAmplificationStone)};
    for (const auto* table : {&data->normalMonsterItemDropChanceData, &data->miniBossItemDropChanceData, &data->bossItemDropChanceData})
        for (const Kind& k : expected)
            EXPECT_TRUE(std::any_of((*table)->begin(), (*table)->end(), [&](const auto& row) { return *row->dropItemType == k; }));

    // Quests walk the first two worlds up to quest 77 and reach the fifth.
    std::int64_t level = 0;
    for (const auto& [index, quest] : *data->questDataDictionary) {
        // Requirements may repeat but not fall as the quest index rises; with requirements of 5, 5
        // and 8 this passes, with 5, 8 and 7 it fails at the third. The comparison relies on the
        // table being walked in the order of its index.
        EXPECT_GE(quest->questRequireLevel, level) << "quest " << index;
        level = quest->questRequireLevel;
        const auto world = WorldManager::getWorldType(quest->fixedNPCFieldType, false);
        if (index <= 77) {
            EXPECT_LE(static_cast<int>(world), 1) << "quest " << index;
        }
    }
    // The size of the table serves as the key of its last row, which holds while the quest indices
    // run from 1 without a gap.
    EXPECT_EQ(WorldManager::getWorldType(data->questDataDictionary->at(static_cast<int>(data->questDataDictionary->size()))->fixedNPCFieldType, false),
              World::Cruzna);
}

// Each quest's NPCs stand in the town its row names, and that town is the quest's world's.
TEST_F(BalanceContentTest, EveryQuestNPCStandsInItsTown) {
    const auto text = engine::Resources::loadText(FieldTemplateLoader::kResourceName);
    ASSERT_TRUE(text.has_value()) << "the resource FieldTemplates was not built";
    std::vector<std::string> errors;
    const std::vector<FieldTemplate> fields = FieldTemplate::parse("FieldTemplates", *text, errors);
    // A template that does not parse stops the test here; otherwise its missing NPCs would show up
    // as a long list of quest failures.
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Fields and towns are matched by name: the field template must be called exactly like the
    // enumeration value. A town without a template gives false, so the quest fails instead of
    // being skipped.
    auto standsIn = [&](NPCManager::NPCType npc, FieldManager::FieldType town) {
        const std::string name(record::enumName(town));
        for (const FieldTemplate& f : fields)
            if (f.name == name)
                return std::any_of(f.npcs.begin(), f.npcs.end(), [&](const FieldTemplate::Npc& n) { return n.type == npc; });
        return false;
    };
    for (const auto& [index, quest] : *data->questDataDictionary) {
        SCOPED_TRACE("quest " + std::to_string(index));
        // Quests 35 and 36 are taken and reported in Field1_1, so the character is still there when
        // the first world closes and the move to the second is offered.
        if (index == 35 || index == 36) {
            EXPECT_TRUE(standsIn(quest->clientNpcType, FieldManager::FieldType::Field1_1)) << record::enumName(quest->clientNpcType);
            continue;
        }
        ASSERT_TRUE(FieldManager::isTown(quest->fixedNPCFieldType));
        EXPECT_TRUE(standsIn(quest->clientNpcType, quest->fixedNPCFieldType)) << record::enumName(quest->clientNpcType);
        // Only a conversation quest sends the player to a second NPC, so only there is the target
        // looked for, in the same town as the client.
        if (quest->questType == QuestManager::QuestType::ConversationNPC) {
            EXPECT_TRUE(standsIn(quest->targetNPCType, quest->fixedNPCFieldType)) << record::enumName(quest->targetNPCType);
        }
    }
}

TEST_F(BalanceContentTest, ModesScaleTheRealRows) {
    // Difficulty 0 must give the raid row unchanged, which makes it the reference for the scaled
    // row at difficulty 50.
    const auto raid0 = BM::getMonsterBaseData(MT::KingSlime, 0);
    const auto raid50 = BM::getMonsterBaseData(MT::KingSlime, 50);
    const auto row = BM::getBossRaidData(MT::KingSlime);
    EXPECT_DOUBLE_EQ(raid0->statData->getValue(StatType::BaseHp), row->bossStatData->getValue(StatType::BaseHp));
    EXPECT_DOUBLE_EQ(raid50->statData->getValue(StatType::PhysicalDamage), 47 * row->bossStatData->getValue(StatType::PhysicalDamage));
    // Armour penetration does not follow the other stats without limit: even at difficulty 50 it
    // has to stay just below 100.
    EXPECT_LE(raid50->statData->getValue(StatType::ArmorPenetration), 99.999);

    const auto floor = BM::getChalangeTopData(1);
    // The same lookup with the tower's mode, floor 1 and wave 5. The HP must come from the floor's
    // own stat row, raised in proportion to the wave number: five times the floor's increase per
    // wave, taken as a percentage.
    const auto wave5 = BM::getMonsterBaseData(MT::Mushroom, GameManager::GameModeType::ChalangeTop, World::None, -1, 1, 5, MT::None, -1);
    EXPECT_DOUBLE_EQ(wave5->statData->getValue(StatType::BaseHp),
                     (1 + floor->increaseMonsterStatPerWave * 5 / 100) * floor->chalangeTopStatData->getValue(StatType::BaseHp));

    // Later worlds and higher floors are harder.
    for (int w = 1; w < 5; ++w)
        EXPECT_GT(BM::getDungeonData(static_cast<World>(w), 1)->normalMonsterLevel,
                  BM::getDungeonData(static_cast<World>(w - 1), 11)->normalMonsterLevel);
    // The comparison starts at floor 2 because it looks one floor back, and equal levels on
    // neighbouring floors already fail.
    for (int f = 2; f <= static_cast<int>(data->chalangeTopBaseData->size()); ++f)
        EXPECT_GT(BM::getChalangeTopData(f)->normalMonsterLevel, BM::getChalangeTopData(f - 1)->normalMonsterLevel);
    // The chance of success may stay the same from one step to the next, but the price has to rise
    // at each one.
    for (int level = 2; level <= static_cast<int>(data->reinforcementData->size()); ++level) {
        EXPECT_LE(BM::getReinforcementData(level)->successChance, BM::getReinforcementData(level - 1)->successChance);
        EXPECT_GT(BM::getReinforcementData(level)->reinforcementPrice, BM::getReinforcementData(level - 1)->reinforcementPrice);
    }
}

// One figure of the balance report, for every level and class (or every skill) it applies to.
struct Band {
    // This text is more than a label: the rows of kBandGaps refer to a band by it, so rewording it
    // here means rewording it there too.
    const char* figure;
    // Both limits belong to the band: a value equal to low or high still passes.
    double low;
    double high;
    const char* why;
    // Appends (value, where) for every row the band applies to.
    std::function<void(const std::vector<BalanceReport::LevelRow>&, const std::vector<BalanceReport::SkillRow>&,
                       std::vector<std::pair<double, std::string>>&)>
        values;
};

// The label is used in messages and also as the key by which bandGapOf recognises a row, so both
// must come from this function.
std::string where(const BalanceReport::LevelRow& r) {
    return std::string(record::enumName(r.characterType)) + " level " + std::to_string(r.level);
}

// Each figure of the level rows that exists at that level.
auto levelFigure(double BalanceReport::LevelRow::*figure) {
    // The member pointer is captured by value because the lambda outlives this call inside kBands.
    // NaN marks a figure that does not exist at a level, and such rows are left out, since the
    // band check would count NaN as outside.
    return [figure](const std::vector<BalanceReport::LevelRow>& rows, const std::vector<BalanceReport::SkillRow>&,
                    std::vector<std::pair<double, std::string>>& out) {
        for (const auto& r : rows)
            if (!std::isnan(r.*figure)) out.emplace_back(r.*figure, where(r));
    };
}

// Each band brings its own function for collecting values, so a new figure needs only a new entry
// here. An upper limit of 1e9 leaves the band practically open above, and the 1e-9 of the potion
// band is zero with room for rounding.
const Band kBands[] = {
    {"hits to kill a field monster of the level", 2, 12,
     "one hit makes hunting a click per monster, more than twelve makes every kill drag on", levelFigure(&BalanceReport::LevelRow::fieldMonsterHits)},
    {"seconds to kill the field boss alone", 8, 180,
     "the field boss is an event of the field, a fight of seconds to a few minutes, never a wall",
     levelFigure(&BalanceReport::LevelRow::fieldBossSeconds)},
    {"seconds to kill the boss of the highest dungeon reached", 20, 180,
     "a dungeon run is a short session: its boss falls within three minutes", levelFigure(&BalanceReport::LevelRow::dungeonBossSeconds)},
    {"seconds to kill the boss of the highest tower floor reached", 20, 240,
     "a floor is climbed in one sitting; its boss is the hardest fight of the floor", levelFigure(&BalanceReport::LevelRow::towerBossSeconds)},
    {"minutes of the raid boss for a party of five, difficulty 0 to 5", 1, 15,
     "the raid is a fight of minutes for a party; higher difficulties are for stronger parties",
     [](const auto& rows, const auto&, auto& out) {
         // Rows whose raid difficulty is above 5 are left out, as the figure's text says, and so
         // are rows without a raid figure.
         for (const auto& r : rows)
             if (!std::isnan(r.raidPartyMinutes) && r.raidDifficulty <= 5) out.emplace_back(r.raidPartyMinutes, where(r));
     }},
    {"minutes per level against the level before", 0.5, 2.0,
     "levelling slows down smoothly: no level takes twice as long as the one before it",
     [](const auto& rows, const auto&, auto& out) {
         // Neighbouring rows are one level apart only within a class, so the first row of each
         // class has nothing to compare with. A level of 10 minutes after one of 8 gives 1.25.
         for (size_t i = 1; i < rows.size(); ++i)
             if (rows[i].characterType == rows[i - 1].characterType && !std::isnan(rows[i].minutesPerLevel))
                 out.emplace_back(rows[i].minutesPerLevel / rows[i - 1].minutesPerLevel, where(rows[i]));
     }},
    {"minutes per level against ten levels earlier, without a job change or a gear grade between", 0.95, 1e9,
     "over ten levels levelling gets slower; a new monster kind may ease it by a few percent at most (a job change's new "
     "skills or the next grade of gear may ease it more)",
     [](const auto& rows, const auto&, auto& out) {
         // Ten rows back is ten levels back only within a class: at index 200, the first row of
         // the second class, the partner at 190 belongs to the class before and is dropped.
         // Comparing the job index and the gear grade at both ends is enough to notice a change
         // between them, because both only move forward with the level.
         for (size_t i = 10; i < rows.size(); ++i)
             if (rows[i].characterType == rows[i - 10].characterType && rows[i].jobIndex == rows[i - 10].jobIndex &&
                 BalanceReport::gearGradeAt(rows[i].level) == BalanceReport::gearGradeAt(rows[i - 10].level) &&
                 !std::isnan(rows[i].minutesPerLevel))
                 out.emplace_back(rows[i].minutesPerLevel / rows[i - 10].minutesPerLevel, where(rows[i]));
     }},
    {"an hour's gold against the next reinforcement step", 1, 1e9,
     "an hour of auto-hunt always buys at least one step of the forge",
     [](const auto& rows, const auto&, auto& out) {
         // The value is the number of steps an hour's gold pays for: 60 gold an hour against a
         // step of 40 gives 1.5. Rows without a next price are skipped.
         for (const auto& r : rows)
             if (!std::isnan(r.nextForgeGold)) out.emplace_back(r.goldPerHour / r.nextForgeGold, where(r));
     }},
    {"predicted deaths per hour on the field of the level", 0, 2,
     "a character as played hunts the field of its level on auto and dies at most twice an hour: its equipment and "
     "potions keep it standing, and a death costs a share of a level",
     levelFigure(&BalanceReport::LevelRow::deathsPerHour)},
    {"potions missing within an hour after the stack, the drops and the purchases", 0, 1e-9,
     "on auto a character never runs out of potions within an hour of hunting the field of its level with what it "
     "carries, drops and can buy with the hour's gold",
     levelFigure(&BalanceReport::LevelRow::potionShortfallPerHour)},
    {"hours of the level's income and drops for the next reinforcement step", 0.25, 3,
     "the forge is a goal of every session: a step costs between a quarter of an hour and three hours of hunting",
     levelFigure(&BalanceReport::LevelRow::hoursToNextForge)},
    {"hours of the level's income and drops for the next grade's piece", 1, 10,
     "the next grade is a goal of days, not of minutes: between one and ten hours of hunting",
     levelFigure(&BalanceReport::LevelRow::hoursToNextGrade)},
    {"daily quests and dungeon runs against a day's income", 0.2, 1e9,
     "the day's rewards are worth coming back for: at least a fifth of what a day's hunting pays",
     levelFigure(&BalanceReport::LevelRow::rewardsShareOfDay)},
    {"buff uptime of a timed skill", 0, 0.75,
     "a buff that never drops is only a stat; below one the player times it",
     [](const auto&, const auto& skills, auto& out) {
         // Only skills with a buff duration have an uptime to judge; without this filter every
         // other skill would add a value that means nothing.
         for (const auto& s : skills)
             if (s.buffDuration > 0) out.emplace_back(s.uptime, record::enumName(s.skillType));
     }},
    {"percent of the maximum HP one Heal restores at its highest level", 5, 60,
     "a heal tops up a fight; one cast that refills everyone makes death impossible",
     [](const auto&, const auto& skills, auto& out) {
         for (const auto& s : skills)
             if (s.skillType == SkillManager::SkillType::Heal) out.emplace_back(s.valueAtMaxLevel, "Heal");
     }},
    {"level at which a skill's job tier opens", 1, 200,
     "every skill is reachable by its job at its tier's level (tiers 1 to 3)",
     [](const auto&, const auto& skills, auto& out) {
         for (const auto& s : skills) out.emplace_back(s.openLevel, record::enumName(s.skillType));
     }},
    {"skill points of every reachable skill at its highest level against the points earned by level 200", 1.2, 4,
     "skill points make a choice: the whole tree is never bought",
     [](const auto& rows, const auto&, auto& out) {
         // Only the level 200 rows count, one for each class. A class that earns 200 points and
         // needs 300 for the whole tree gives 1.5, inside the band.
         for (const auto& r : rows)
             if (r.level == 200) out.emplace_back(r.skillPointsToMaxAll / r.skillPointsEarned, where(r));
     }},
};

// Where the sheets do not meet a band yet (docs/balance.md, "Bands not met yet"): the values of the
// figure at those levels are let through, and a gap that no longer shows fails the test until its
// row goes, so the list only shrinks.
struct BandGap {
    // Must be the same text as the figure of a band, since the two are compared character by
    // character.
    const char* figure;
    CharacterManager::CharacterType characterType;
    // Both ends of the range belong to the gap, so a single level is written with from equal to
    // to.
    int from;
    int to;
};
// A row excuses values on either side of the band, within its class and levels only. It counts as
// still open as long as one of its levels is outside, so a range can be narrowed by hand before
// the test asks for the whole row to go.
const std::vector<BandGap> kBandGaps = {
    {"seconds to kill the field boss alone", CharacterManager::CharacterType::Warrior, 150, 200},
    {"seconds to kill the field boss alone", CharacterManager::CharacterType::Archer, 168, 200},
    {"seconds to kill the field boss alone", CharacterManager::CharacterType::Wizard, 180, 200},
    {"hours of the level's income and drops for the next grade's piece", CharacterManager::CharacterType::Warrior, 100, 100},
    {"hours of the level's income and drops for the next grade's piece", CharacterManager::CharacterType::Archer, 93, 96},
    {"hours of the level's income and drops for the next grade's piece", CharacterManager::CharacterType::Wizard, 100, 105},
    {"hours of the level's income and drops for the next grade's piece", CharacterManager::CharacterType::Wizard, 140, 149},
    {"daily quests and dungeon runs against a day's income", CharacterManager::CharacterType::Wizard, 8, 18},
};

// Finds the row of kBandGaps that excuses a value and returns its index, or nothing. The label is
// not taken apart: the function builds the label of each level in the range and compares. "Warrior
// level 160" for the field boss gives row 0, while "Warrior level 149" gives nothing. Skill bands
// use plain skill names as labels, which match no row, so a skill cannot be excused this way.
std::optional<std::size_t> bandGapOf(std::string_view figure, const std::string& at) {
    for (std::size_t g = 0; g < kBandGaps.size(); ++g) {
        const BandGap& gap = kBandGaps[g];
        if (figure != gap.figure) continue;
        for (int level = gap.from; level <= gap.to; ++level) {
            // An otherwise empty row is enough here, because where() reads only the class and the
            // level.
            BalanceReport::LevelRow row;
            row.characterType = gap.characterType;
            row.level = level;
            if (where(row) == at) return g;
        }
    }
    return std::nullopt;
}

TEST_F(BalanceContentTest, TheReportStaysInsideTheBands) {
    const BalanceReport report = makeReport();
    const auto rows = report.levelRows();
    const auto skills = BalanceReport::skillRows();
    // Three classes with 200 levels each. The bands that compare a row with an earlier one depend
    // on this layout.
    ASSERT_EQ(rows.size(), 3u * 200);
    for (const Band& band : kBands) {
        std::vector<std::pair<double, std::string>> values;
        band.values(rows, skills, values);
        // A band whose filter lets nothing through would otherwise pass without checking anything.
        EXPECT_FALSE(values.empty()) << band.figure;
        int failures = 0;
        // Starts anew for each band, since a gap is only judged against the band of its own
        // figure.
        std::vector<bool> gapSeen(kBandGaps.size(), false);
        for (const auto& [value, at] : values) {
            // A NaN fails both comparisons and so counts as outside the band, which is why the
            // collecting functions sort it out first.
            if (value >= band.low && value <= band.high) continue;
            // A value covered by a gap is let through but noted, because the loop at the end
            // reports the gaps that no value needed.
            if (const auto gap = bandGapOf(band.figure, at)) {
                gapSeen[*gap] = true;
                continue;
            }
            // The first few outside the band are enough to see the fault.
            if (++failures <= 3)
                ADD_FAILURE() << band.figure << " is " << value << " at " << at << ", outside " << band.low << " to " << band.high
                              << ": " << band.why;
        }
        // The total is added only when some values were not printed one by one.
        if (failures > 3) ADD_FAILURE() << band.figure << ": " << failures << " values outside the band in all";
        // Rows of other figures are passed over here and judged when their own band comes up.
        // Making one side a string_view compares the text; two plain character pointers would
        // compare addresses.
        for (std::size_t g = 0; g < kBandGaps.size(); ++g)
            if (band.figure == std::string_view(kBandGaps[g].figure) && !gapSeen[g])
                ADD_FAILURE() << "the gap of " << kBandGaps[g].figure << " at " << record::enumName(kBandGaps[g].characterType) << " levels "
                              << kBandGaps[g].from << " to " << kBandGaps[g].to << " is closed: take it off kBandGaps";
    }
}

// LevelStart's reinforcement tables follow what hunting pays: at every level and class each
// family's step is within one of the step the report's income and scroll drops up to that level pay for.
TEST_F(BalanceContentTest, LevelStartWearsTheForgeStepsItsHuntingPays) {
    using Slot = InventoryManager::InventorySlotType;
    const BalanceReport report = makeReport();
    const auto rows = report.levelRows();
    ASSERT_FALSE(rows.empty());
    // The last row stands at level 200, and the weapon's forge must be paid for in full by then.
    EXPECT_EQ(rows.back().earnedForgeLevel, InventoryManager::getReinforcementMaxLevel())
        << "the weapon's forge is out of reach by level 200";
    // Each family is paired with the report column that holds its own step, so the same comparison
    // serves all three.
    for (const auto& [family, earned] : {std::pair{Slot::Weapon, &BalanceReport::LevelRow::earnedForgeLevel},
                                         std::pair{Slot::Armor, &BalanceReport::LevelRow::earnedArmorForgeLevel},
                                         std::pair{Slot::Accessory, &BalanceReport::LevelRow::earnedAccessoryForgeLevel}}) {
        int failures = 0;
        for (const auto& r : rows) {
            const int worn = LevelStart::reinforcementLevelAt(r.level, family);
            // A difference of one is allowed because the tables follow the income only roughly:
            // with 13 earned, 12 to 14 pass and 15 fails.
            if (std::abs(worn - r.*earned) <= 1) continue;
            if (++failures <= 3)
                ADD_FAILURE() << record::enumName(family) << " of " << where(r) << " at step " << worn << ", its hunting pays for step "
                              << r.*earned << " (levels.tsv's earned columns: move LevelStart's tables)";
        }
        // At most three rows are printed for a family, but this count covers all of them.
        EXPECT_EQ(failures, 0) << record::enumName(family);
    }
}

}  // namespace

namespace {

// Every fever kind needs a kill or more, lasts a while, and the two kinds that cut times cut by a
// share between nothing and the whole; the report reads them as the game does.
TEST_F(BalanceContentTest, FeverRowsFillAGaugeAndCutTimesByAShareOfThem) {
    using Fever = FeverManager::FeverType;
    scene().createObject("CharacterManager").addComponent<CharacterManager>();
    const auto rows = BalanceReport::feverRows();
    // The rows are indexed by the fever's number further down, so there must be exactly one for
    // each kind.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Fever::Length));
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(record::enumName(row.feverType)));
        EXPECT_GE(row.requireFeverValue, 1);
        EXPECT_GT(row.duration, 0.0);
        EXPECT_GE(row.value, 0.0);
        // Only for these two kinds is the value a percentage that cuts a time, so the limit of 100
        // and the factor apply to them alone. A value of 30 must give a factor of 0.7, and 100
        // gives 0.
        if (row.feverType != Fever::Sweep && row.feverType != Fever::FireBlindly) continue;
        EXPECT_LE(row.value, 100.0);
        EXPECT_NEAR(row.reduceFactor, 1.0 - row.value / 100.0, 1e-6);
    }
    // The choices docs/balance.md explains: Sweep's respawns 30 % sooner, FireBlindly without cool-downs.
    EXPECT_NEAR(rows[static_cast<int>(Fever::Sweep)].freeHuntRespawnSeconds, 7.0, 1e-6);
    EXPECT_DOUBLE_EQ(rows[static_cast<int>(Fever::FireBlindly)].longestCoolDownSeconds, 0.0);
    // The playing fever is static state shared with whatever runs later, so reading the rows has
    // to leave none switched on.
    EXPECT_EQ(FeverManager::currentPlayingFeverType, Fever::None);
}

}  // namespace

namespace {

// Minutes of auto-hunt per level summed over each band of ten levels (1-10, 11-20, ... 191-199),
// per class, as the report printed them before equipment, potions and drops counted
// (docs/balance/levels.tsv, column minutesPerLevel, at commit 9de306f).
struct PaceBefore {
    CharacterManager::CharacterType characterType;
    // Entry b covers the levels from 10 x b + 1 on: entry 0 is levels 1 to 10, and entry 19 is
    // levels 191 to 199, one level shorter than the others.
    double minutes[20];
};
// These are fixed reference values. Replacing them with the output of the present report would
// make the comparison below test nothing.
const PaceBefore kPaceBefore[] = {
    {CharacterManager::CharacterType::Warrior,
     {22.38, 53.55, 81.43, 104.1, 126.4, 149.4, 160.9, 179.7, 198.8, 212.3, 217.4, 298.5, 684.2, 1168, 1366, 1693, 2073, 2490, 2672, 2819}},
    {CharacterManager::CharacterType::Archer,
     {22.99, 54.95, 83.67, 97.19, 116.8, 141.9, 152.3, 171.4, 194.4, 210.2, 200.3, 254.9, 545.6, 918.1, 1031, 1273, 1562, 1868, 2012, 2134}},
    {CharacterManager::CharacterType::Wizard,
     {20.77, 49.71, 77.99, 104.1, 130.7, 150.4, 158.7, 176.8, 199.7, 216.5, 216.1, 299, 664.6, 1108, 1232, 1477, 1757, 2064, 2165, 2270}},
};

// Equipment, potions and drops must not make levelling trivial, nor a wall: every band of ten levels
// takes within 25 % of the minutes it took before they counted.
// The ten-level bands that do not meet the pace before yet (docs/balance.md, "Bands not met yet"),
// by the first level of the band: they must stay outside until their row goes.
struct LevellingGap {
    CharacterManager::CharacterType characterType;
    // Both ends name the first level of a band, not single levels: 61 to 191 covers the fourteen
    // bands starting at 61, 71 and so on up to 191.
    int from;
    int to;
};
const std::vector<LevellingGap> kLevellingGaps = {
    {CharacterManager::CharacterType::Warrior, 91, 91},
    {CharacterManager::CharacterType::Archer, 101, 101},
    {CharacterManager::CharacterType::Wizard, 41, 41},
    {CharacterManager::CharacterType::Wizard, 61, 191},
};

TEST_F(BalanceContentTest, LevellingKeepsItsPaceWithItems) {
    const BalanceReport report = makeReport();
    for (const PaceBefore& before : kPaceBefore) {
        double minutes[20] = {};
        // Stops at 199, in line with the last entry of the reference values.
        for (int level = 1; level < 200; ++level) {
            const double m = report.levelRow(before.characterType, level).minutesPerLevel;
            // Level 10 goes to entry 0, level 11 to entry 1 and level 199 to entry 19. A single
            // NaN would spoil the sum of its whole band, so it is left out.
            if (!std::isnan(m)) minutes[(level - 1) / 10] += m;
        }
        for (int band = 0; band < 20; ++band) {
            const double ratio = minutes[band] / before.minutes[band];
            // The band is looked up by its first level: band 6 starts at 61 and so falls into the
            // Wizard's last row.
            const bool gap = std::any_of(kLevellingGaps.begin(), kLevellingGaps.end(), [&](const LevellingGap& g) {
                return g.characterType == before.characterType && band * 10 + 1 >= g.from && band * 10 + 1 <= g.to;
            });
            if (gap) {
                // A listed band must still be more than 25 % off, in either direction. Once it
                // comes back inside, the test fails until the row is removed.
                EXPECT_GT(std::abs(ratio - 1.0), 0.25) << record::enumName(before.characterType) << " levels " << band * 10 + 1
                                                       << " meet the band now: take them off kLevellingGaps";
                continue;
            }
            // The ratio may run from 0.75 to 1.25. For the Warrior's first band, 22.38 minutes
            // before, that allows about 16.8 to 28.0 minutes.
            EXPECT_NEAR(ratio, 1.0, 0.25) << record::enumName(before.characterType) << " levels " << band * 10 + 1 << " to "
                                          << std::min(band * 10 + 10, 199) << ": " << minutes[band] << " minutes, " << before.minutes[band]
                                          << " before";
        }
    }
}

// The seeded hours the report does not predict within 25 % yet (docs/balance.md, "Bands not met
// yet"): they must stay outside until their row goes.
struct SeededGap {
    std::string_view field;
    int level;
    std::string_view characterType;
};
// A row applies to the recorded hours that agree in all three cells: field, level and class.
const std::vector<SeededGap> kSeededGaps = {
    {"Field1_3", 13, "Wizard"}, {"Field2_5", 30, "Archer"}, {"Field2_5", 30, "Warrior"}, {"Field5_1", 199, "Warrior"}, {"Field5_1", 199, "Wizard"},
};

// The seeded hours of scripts/balance_hours.sh (docs/balance/hours.tsv: field, level, class, kills,
// levels, deaths) against the report's hour: kills and levels within 25 % of the prediction.
TEST_F(BalanceContentTest, TheSeededHoursMeetThePrediction) {
    const BalanceReport report = makeReport();
    std::istringstream lines(test::readFixture(fs::path(VELOR_SOURCE_DIR) / "docs" / "balance" / "hours.tsv"));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // The cells are read by position below, so a changed or reordered header has to stop the test
    // before numbers land in the wrong variables.
    ASSERT_EQ(line, "field\tlevel\tclass\tkills\tlevels\tdeaths");
    int rows = 0;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        std::istringstream cells(line);
        std::string field, job;
        int level = 0;
        double kills = 0, levels = 0, deaths = 0;
        // Reading the level with >> leaves the tab after it in the stream. The ignore() removes
        // that tab; without it the class would be read as an empty string.
        ASSERT_TRUE(std::getline(cells, field, '\t') && cells >> level && cells.ignore() && std::getline(cells, job, '\t') && cells >> kills >>
                    levels >> deaths)
            << line;
        const auto fieldType = record::enumFromName<FieldManager::FieldType>(field);
        const auto type = record::enumFromName<CharacterManager::CharacterType>(job);
        // A field or class name that is not in its enumeration stops the test, because both
        // results are dereferenced for the prediction.
        ASSERT_TRUE(fieldType && type) << line;
        ++rows;
        const auto predicted = report.hour(*type, level, *fieldType);
        SCOPED_TRACE(line + " (predicted " + std::to_string(predicted.killsPerHour) + " kills, " + std::to_string(predicted.levelsGained) +
                     " levels, " + std::to_string(predicted.deaths) + " deaths)");
        const auto gap = std::find_if(kSeededGaps.begin(), kSeededGaps.end(), [&](const SeededGap& g) {
            return field == g.field && level == g.level && job == g.characterType;
        });
        if (gap != kSeededGaps.end()) {
            // The gap stays open while either kills or levels are off by more than 25 %; it is
            // closed only when both are inside.
            EXPECT_TRUE(std::abs(kills / predicted.killsPerHour - 1.0) > 0.25 || std::abs(levels / predicted.levelsGained - 1.0) > 0.25)
                << "the hour meets the prediction now: take it off kSeededGaps";
            continue;
        }
        // Both figures are compared as ratios: a prediction of 1000 kills accepts 750 to 1250. The
        // deaths have no limit here and appear in the trace for reading.
        EXPECT_NEAR(kills / predicted.killsPerHour, 1.0, 0.25) << "kills";
        EXPECT_NEAR(levels / predicted.levelsGained, 1.0, 0.25) << "levels";
    }
    // A file holding nothing but its header would otherwise pass.
    EXPECT_GT(rows, 0);
}

}  // namespace

namespace {

// The report drinks what LevelStart puts on the buttons, at the potion table's percent and
// cool-down, and at 70 % of the HP.
TEST_F(BalanceContentTest, TheReportDrinksThePotionsOfTheButtons) {
    const BalanceReport report = makeReport();
    for (const auto type : {CharacterManager::CharacterType::Warrior, CharacterManager::CharacterType::Archer}) {
        for (const int level : {5, 45, 150}) {
            SCOPED_TRACE(std::string(record::enumName(type)) + " level " + std::to_string(level));
            // The record is built for the same class and level as the row, so the expected healing
            // can be worked out from its stats independently of the row.
            const auto record = BalanceReport::characterRecord(type, level);
            const auto kit = LevelStart::potionsAt(level);
            const auto row = report.levelRow(type, level);
            EXPECT_EQ(row.hpPotion, kit.hpPotion);
            EXPECT_EQ(row.mpPotion, kit.manaPotion);
            EXPECT_EQ(row.hpPotionStack, kit.count);
            const auto stat = report.characterStat(*record);
            const double hp = stat.getValue(StatType::BaseHp);
            // Two sources add up: a fifth of HpHeal each second, and the potion's share of the HP
            // spread over its cool-down. With 1000 HP, an HpHeal of 10 and a 30 % potion every 10
            // seconds this is 2 + 30 = 32 a second. The tolerance grows with the HP, so rounding
            // on large values does not fail the check.
            EXPECT_NEAR(row.potionHealPerSecond,
                        stat.getValue(StatType::HpHeal) / 5.0 +
                            hp * PotionManager::getPotionPercent(*record, kit.hpPotion) / 100.0 / PotionManager::getPotionCooltime(kit.hpPotion),
                        1e-6 * hp);
            // The potions are drunk once the HP is down to 70 %: they only add after the first 30 %
            // (never falling is NaN).
            if (!std::isnan(row.secondsToFall)) {
                // A character that falls without potions may not fall at all with them, and that
                // NaN counts as a pass. It has to be asked for by name, because a comparison with
                // NaN is false.
                EXPECT_TRUE(std::isnan(row.secondsToFallWithPotions) || row.secondsToFallWithPotions >= row.secondsToFall)
                    << row.secondsToFallWithPotions << " against " << row.secondsToFall;
            }
        }
    }
}

}  // namespace
