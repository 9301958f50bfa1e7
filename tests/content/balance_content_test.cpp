// Checks the compiled "BalanceData": it loads, matches the sheets of assets/balance, every table
// is complete over its key space, every reference resolves, the curves rise from world to world and
// the balance report (the same code as app/tools/balance_report) stays inside the bands that make
// the game play from level 1 to 200.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <cmath>
#include <functional>

#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/stat_manager.h"
#include "engine/resources/resources.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/drop_item_manager.h"
#include "items/inventory_manager.h"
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

template <class E>
std::vector<E> valuesOf(bool withNone = false) {
    std::vector<E> out;
    if (withNone) out.push_back(E::None);
    for (int i = 0; i < static_cast<int>(E::Length); ++i) out.push_back(static_cast<E>(i));
    return out;
}

class BalanceContentTest : public test::CompiledBalanceTest {
protected:
    void SetUp() override {
        test::CompiledBalanceTest::SetUp();
        data = BM::currentBalanceData();
    }
    std::shared_ptr<BM::BalanceData> data;
};

TEST_F(BalanceContentTest, TheResourceMatchesTheSheets) {
    BalanceSheetCompiler compiler;
    for (const auto& name : BalanceSheetCompiler::sheetNames())
        compiler.add(name, test::readFixture(fs::path(VELOR_SOURCE_DIR) / "assets" / "balance" / name));
    const auto fresh = compiler.build();
    ASSERT_NE(fresh, nullptr) << (compiler.errors().empty() ? "" : compiler.errors().front());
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
        if (MonsterManager::isBossMonster(m)) {
            EXPECT_NE(BM::getBossRaidData(m), nullptr);
            ASSERT_NE(BM::getBossRaidDropData(m), nullptr);
            EXPECT_FALSE(BM::getBossRaidDropData(m)->empty());
        }
    }
    for (auto g : valuesOf<Grade>()) {
        if (g != Grade::C) {
            EXPECT_NE(BM::getPromotionData(g), nullptr);
        }
        for (auto c : valuesOf<WT::WeaponClassType>())
            for (auto t : valuesOf<WT::WeaponType>())
                for (auto a : valuesOf<WT::WeaponAttributeType>(true)) {
                    const auto row = BM::getWeaponBaseData(WT(c, t, a), g);
                    ASSERT_NE(row, nullptr);
                    EXPECT_GT(row->statData->size(), 0u);
                    EXPECT_EQ(row->attributeStatData->size() == 0, a == WT::WeaponAttributeType::None);
                }
        for (auto s : valuesOf<AT::ArmorSlotType>())
            for (auto t : valuesOf<AT::ArmorType>())
                for (auto a : valuesOf<AT::ArmorAttributeType>(true)) EXPECT_NE(BM::getArmorBaseData(AT(s, t, a), g), nullptr);
        for (auto s : valuesOf<CT::AccessorySlotType>())
            for (auto t : valuesOf<CT::AccessoryType>())
                for (auto a : valuesOf<CT::AccessoryAttributeType>(true)) EXPECT_NE(BM::getAccessoryBaseData(CT(s, t, a), g), nullptr);
    }
    EXPECT_EQ(data->weaponBaseData->size(), 3u * 4 * 5 * 6);
    EXPECT_EQ(data->armorBaseData->size(), 4u * 5 * 5 * 6);
    EXPECT_EQ(data->accessoryBaseData->size(), 3u * 5 * 5 * 6);
    EXPECT_EQ(data->armorTypeSetEffectData->size(), 5u);
    EXPECT_EQ(data->armorAttributeTypeSetEffectData->size(), 4u);
    EXPECT_EQ(data->accessoryTypeSetEffectData->size(), 5u);
    EXPECT_EQ(data->accessoryAttributeTypeSetEffectData->size(), 4u);
    for (const auto& [type, byCount] : *data->armorTypeSetEffectData)
        for (int count : {2, 4}) EXPECT_EQ(byCount->at(count)->statData->size(), 6u);

    for (auto s : valuesOf<SkillManager::SkillType>()) EXPECT_NE(BM::getSkillData(s), nullptr);
    for (auto f : valuesOf<FeverManager::FeverType>()) EXPECT_NE(BM::getFeverData(f), nullptr);
    for (auto a : valuesOf<AchievementManager::AchievementType>()) EXPECT_NE(BM::getAchievementData(a), nullptr);
    for (auto e : valuesOf<InventoryManager::InventoryEtcItemType>())
        if (std::string(record::enumName(e)).starts_with("SoulStone_")) {
            EXPECT_NE(BM::getSoulStoneStatData(e), nullptr);
        }
    EXPECT_EQ(data->soultStoneStatData->size(), 55u);
    for (int w = 0; w < 5; ++w)
        for (int i = 1; i <= 11; ++i) EXPECT_NE(BM::getDungeonData(static_cast<World>(w), i), nullptr);
    EXPECT_GE(data->chalangeTopBaseData->size(), 55u);
    EXPECT_GE(data->questDataDictionary->size(), 78u);
    EXPECT_GE(data->reinforcementData->size(), 10u);
    EXPECT_FALSE(BM::getTotalPetStatList()->empty());
    EXPECT_FALSE(data->awakenData->empty());
}

TEST_F(BalanceContentTest, EveryReferenceResolves) {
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
        EXPECT_GE(quest->questRequireLevel, level) << "quest " << index;
        level = quest->questRequireLevel;
        const auto world = WorldManager::getWorldType(quest->fixedNPCFieldType, false);
        if (index <= 77) {
            EXPECT_LE(static_cast<int>(world), 1) << "quest " << index;
        }
    }
    EXPECT_EQ(WorldManager::getWorldType(data->questDataDictionary->at(static_cast<int>(data->questDataDictionary->size()))->fixedNPCFieldType, false),
              World::Cruzna);
}

// Each quest's NPCs stand in the town its row names, and that town is the quest's world's.
TEST_F(BalanceContentTest, EveryQuestNPCStandsInItsTown) {
    const auto text = engine::Resources::loadText(FieldTemplateLoader::kResourceName);
    ASSERT_TRUE(text.has_value()) << "the resource FieldTemplates was not built";
    std::vector<std::string> errors;
    const std::vector<FieldTemplate> fields = FieldTemplate::parse("FieldTemplates", *text, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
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
        if (quest->questType == QuestManager::QuestType::ConversationNPC) {
            EXPECT_TRUE(standsIn(quest->targetNPCType, quest->fixedNPCFieldType)) << record::enumName(quest->targetNPCType);
        }
    }
}

TEST_F(BalanceContentTest, ModesScaleTheRealRows) {
    const auto raid0 = BM::getMonsterBaseData(MT::KingSlime, 0);
    const auto raid50 = BM::getMonsterBaseData(MT::KingSlime, 50);
    const auto row = BM::getBossRaidData(MT::KingSlime);
    EXPECT_DOUBLE_EQ(raid0->statData->getValue(StatType::BaseHp), row->bossStatData->getValue(StatType::BaseHp));
    EXPECT_DOUBLE_EQ(raid50->statData->getValue(StatType::PhysicalDamage), 47 * row->bossStatData->getValue(StatType::PhysicalDamage));
    EXPECT_LE(raid50->statData->getValue(StatType::ArmorPenetration), 99.999);

    const auto floor = BM::getChalangeTopData(1);
    const auto wave5 = BM::getMonsterBaseData(MT::Mushroom, GameManager::GameModeType::ChalangeTop, World::None, -1, 1, 5, MT::None, -1);
    EXPECT_DOUBLE_EQ(wave5->statData->getValue(StatType::BaseHp),
                     (1 + floor->increaseMonsterStatPerWave * 5 / 100) * floor->chalangeTopStatData->getValue(StatType::BaseHp));

    // Later worlds and higher floors are harder.
    for (int w = 1; w < 5; ++w)
        EXPECT_GT(BM::getDungeonData(static_cast<World>(w), 1)->normalMonsterLevel,
                  BM::getDungeonData(static_cast<World>(w - 1), 11)->normalMonsterLevel);
    for (int f = 2; f <= static_cast<int>(data->chalangeTopBaseData->size()); ++f)
        EXPECT_GT(BM::getChalangeTopData(f)->normalMonsterLevel, BM::getChalangeTopData(f - 1)->normalMonsterLevel);
    for (int level = 2; level <= static_cast<int>(data->reinforcementData->size()); ++level) {
        EXPECT_LE(BM::getReinforcementData(level)->successChance, BM::getReinforcementData(level - 1)->successChance);
        EXPECT_GT(BM::getReinforcementData(level)->reinforcementPrice, BM::getReinforcementData(level - 1)->reinforcementPrice);
    }
}

// One figure of the balance report, for every level and class (or every skill) it applies to.
struct Band {
    const char* figure;
    double low;
    double high;
    const char* why;
    // Appends (value, where) for every row the band applies to.
    std::function<void(const std::vector<BalanceReport::LevelRow>&, const std::vector<BalanceReport::SkillRow>&,
                       std::vector<std::pair<double, std::string>>&)>
        values;
};

std::string where(const BalanceReport::LevelRow& r) {
    return std::string(record::enumName(r.characterType)) + " level " + std::to_string(r.level);
}

// Each figure of the level rows that exists at that level.
auto levelFigure(double BalanceReport::LevelRow::*figure) {
    return [figure](const std::vector<BalanceReport::LevelRow>& rows, const std::vector<BalanceReport::SkillRow>&,
                    std::vector<std::pair<double, std::string>>& out) {
        for (const auto& r : rows)
            if (!std::isnan(r.*figure)) out.emplace_back(r.*figure, where(r));
    };
}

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
         for (const auto& r : rows)
             if (!std::isnan(r.raidPartyMinutes) && r.raidDifficulty <= 5) out.emplace_back(r.raidPartyMinutes, where(r));
     }},
    {"minutes per level against the level before", 0.5, 2.0,
     "levelling slows down smoothly: no level takes twice as long as the one before it",
     [](const auto& rows, const auto&, auto& out) {
         for (size_t i = 1; i < rows.size(); ++i)
             if (rows[i].characterType == rows[i - 1].characterType && !std::isnan(rows[i].minutesPerLevel))
                 out.emplace_back(rows[i].minutesPerLevel / rows[i - 1].minutesPerLevel, where(rows[i]));
     }},
    {"minutes per level against ten levels earlier, without a job change or a gear grade between", 0.95, 1e9,
     "over ten levels levelling gets slower; a new monster kind may ease it by a few percent at most (a job change's new "
     "skills or the next grade of gear may ease it more)",
     [](const auto& rows, const auto&, auto& out) {
         for (size_t i = 10; i < rows.size(); ++i)
             if (rows[i].characterType == rows[i - 10].characterType && rows[i].jobIndex == rows[i - 10].jobIndex &&
                 BalanceReport::gearGradeAt(rows[i].level) == BalanceReport::gearGradeAt(rows[i - 10].level) &&
                 !std::isnan(rows[i].minutesPerLevel))
                 out.emplace_back(rows[i].minutesPerLevel / rows[i - 10].minutesPerLevel, where(rows[i]));
     }},
    {"an hour's gold against the next reinforcement step", 1, 1e9,
     "an hour of auto-hunt always buys at least one step of the forge",
     [](const auto& rows, const auto&, auto& out) {
         for (const auto& r : rows)
             if (!std::isnan(r.nextForgeGold)) out.emplace_back(r.goldPerHour / r.nextForgeGold, where(r));
     }},
    {"buff uptime of a timed skill", 0, 0.75,
     "a buff that never drops is only a stat; below one the player times it",
     [](const auto&, const auto& skills, auto& out) {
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
         for (const auto& r : rows)
             if (r.level == 200) out.emplace_back(r.skillPointsToMaxAll / r.skillPointsEarned, where(r));
     }},
};

TEST_F(BalanceContentTest, TheReportStaysInsideTheBands) {
    auto& holder = scene().createObject("CharacterManager");
    auto& characters = holder.addComponent<CharacterManager>();
    holder.addComponent<GameResourcesManager>();
    const BalanceReport report(characters);
    const auto rows = report.levelRows();
    const auto skills = BalanceReport::skillRows();
    ASSERT_EQ(rows.size(), 3u * 200);
    for (const Band& band : kBands) {
        std::vector<std::pair<double, std::string>> values;
        band.values(rows, skills, values);
        EXPECT_FALSE(values.empty()) << band.figure;
        int failures = 0;
        for (const auto& [value, at] : values) {
            if (value >= band.low && value <= band.high) continue;
            // The first few outside the band are enough to see the fault.
            if (++failures <= 3)
                ADD_FAILURE() << band.figure << " is " << value << " at " << at << ", outside " << band.low << " to " << band.high
                              << ": " << band.why;
        }
        if (failures > 3) ADD_FAILURE() << band.figure << ": " << failures << " values outside the band in all";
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
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Fever::Length));
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(record::enumName(row.feverType)));
        EXPECT_GE(row.requireFeverValue, 1);
        EXPECT_GT(row.duration, 0.0);
        EXPECT_GE(row.value, 0.0);
        if (row.feverType != Fever::Sweep && row.feverType != Fever::FireBlindly) continue;
        EXPECT_LE(row.value, 100.0);
        EXPECT_NEAR(row.reduceFactor, 1.0 - row.value / 100.0, 1e-6);
    }
    // The choices docs/balance.md explains: Sweep's respawns 30 % sooner, FireBlindly without cool-downs.
    EXPECT_NEAR(rows[static_cast<int>(Fever::Sweep)].freeHuntRespawnSeconds, 7.0, 1e-6);
    EXPECT_DOUBLE_EQ(rows[static_cast<int>(Fever::FireBlindly)].longestCoolDownSeconds, 0.0);
    EXPECT_EQ(FeverManager::currentPlayingFeverType, Fever::None);
}

}  // namespace
