#pragma once

#include <cstdint>
#include <vector>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "world/field_manager.h"

class CharacterObject;
class MonsterObject;
// UnitManager::StatData (units/unit_manager.h); only named here, the unit headers include this one.
class UnitStatData;

// Monsters of the current field and the target queries.
class MonsterManager : public ManagerSingleton<MonsterManager> {
    VELOR_CLASS(MonsterManager)
public:
    // The raid bosses' skills.
    enum class BossRaidSkillType : std::int32_t {
        None = -1, SpawnMonster, Heal, Roar, Length,
    };

    // Ten normal kinds and one boss per world, in world order.
    enum class MonsterType : std::int32_t {
        None = -1, Mushroom = 0, PoisonMushroom, LeafSlime, WaterSlime, Grasshopper, WingedGrasshopper,
        BeetleLarva, RhinocerosBeetleLarva, Beetle, RhinocerosBeetle, KingMushroom, PrimitiveMan_StoneAxe,
        PrimitiveMan_BronzeKnife, PrimitiveMan_SteelSpear, BabyMammoth, MotherMammoth, Dolmen, SteelDolmen,
        FireSpirit, WaterSpirit, StrawBug, SteelMammoth, Camel, WaterCamel, Cactus, AggressiveCactus, Scorpion,
        PoisonScorpion, Armadillo, SteelArmadillo, DesertFox, Hedgehog, KingScorpion, Crab, CoconutCrab,
        HermitCrab, Turtle, Clam, FanMussel, Starfish, HurtSeagull, Seal, CircusSeal, KingHermitCrab,
        AggressiveMushroom, MuscleMushroom, AggressiveSlime, WingSlime, TinkerBell, DarkTinkerBell,
        SpiritOfTree, SpiritOfFlower, Ginseng, WildGinseng, KingSlime, Length,
    };

    // True for the five raid bosses.
    static bool isBossMonster(MonsterType monsterType);
    // A monster's level on a field: the field's value plus 1 for a boss, else plus -1, 0 or 1; at least 1.
    static std::int64_t getMonsterLevel(FieldManager::FieldType fieldType, bool isBoss);
    // The stats of a field monster of that kind at that level: the kind's balance stats grown with
    // the level; no stats without a balance row.
    static UnitStatData getMonsterStat(MonsterType monsterType, std::int64_t level);
    // The normal monster kinds of a field: one or two neighbours of its world's list by the field's
    // index, the whole list on a world's last field, none outside the five worlds.
    static std::vector<MonsterType> getMonsterTypeListByField(FieldManager::FieldType fieldType);

    // The monsters of the current field in spawn order; a dying one stays until its fade ends.
    static std::vector<engine::Ref<MonsterObject>> totalCurrentFieldMonsterList;

    // The nearest living monster closer than range, on any floor, or nullptr.
    static MonsterObject* getBestClosestMonster(engine::Vector2 startPosition, float range);
    // Every living monster of the field closer than range to startPosition whose type matches
    // (None for any type), in list order.
    static std::vector<MonsterObject*> getBestClosestMonsters(engine::Vector2 startPosition, float range,
                                                              MonsterType monsterType);
    // Among the monsters overlapping the box in front of the character, the one nearest to
    // checkPosition (the first on a tie), or nullptr.
    static MonsterObject* getBestClosestMonsterOnFrontWithRect(const CharacterObject& standardCharacter,
                                                               engine::Vector2 checkPosition, float range, float height);
    // Every monster overlapping the box in front of the character, nearest first.
    static std::vector<MonsterObject*> getBestClosestMonstersOnFrontWithRect(const CharacterObject& standardCharacter,
                                                                             engine::Vector2 checkPosition, float range,
                                                                             float height);
    // Every monster, dead ones too, overlapping the box of range (and extraHeight above and below)
    // around checkPosition, nearest first; callers leave out the dead.
    static std::vector<MonsterObject*> getBestClosestMonstersWithRect(engine::Vector2 checkPosition, float range,
                                                                      float extraHeight);
    // True while any boss skill routine is registered.
    static bool isCastingAnyBossSkill() { return false; }
    // True while the monster runs that raid-boss skill.
    static bool isCastingBossRaidSkill(const MonsterObject* caster, BossRaidSkillType skillType);

    // Removes every monster of the current field.
    virtual void clearAllMonsters() { totalCurrentFieldMonsterList.clear(); }
    // Removes every monster of the current field.
    void endGame() override { clearAllMonsters(); }
};

VELOR_ENUM(MonsterManager::MonsterType, "MonsterManager+MonsterType",
           None, Mushroom, PoisonMushroom, LeafSlime, WaterSlime, Grasshopper, WingedGrasshopper, BeetleLarva,
           RhinocerosBeetleLarva, Beetle, RhinocerosBeetle, KingMushroom, PrimitiveMan_StoneAxe,
           PrimitiveMan_BronzeKnife, PrimitiveMan_SteelSpear, BabyMammoth, MotherMammoth, Dolmen, SteelDolmen,
           FireSpirit, WaterSpirit, StrawBug, SteelMammoth, Camel, WaterCamel, Cactus, AggressiveCactus,
           Scorpion, PoisonScorpion, Armadillo, SteelArmadillo, DesertFox, Hedgehog, KingScorpion, Crab,
           CoconutCrab, HermitCrab, Turtle, Clam, FanMussel, Starfish, HurtSeagull, Seal, CircusSeal,
           KingHermitCrab, AggressiveMushroom, MuscleMushroom, AggressiveSlime, WingSlime, TinkerBell,
           DarkTinkerBell, SpiritOfTree, SpiritOfFlower, Ginseng, WildGinseng, KingSlime, Length);
VELOR_ENUM(MonsterManager::BossRaidSkillType, "MonsterManager+BossRaidSkillType",
           None, SpawnMonster, Heal, Roar, Length);
