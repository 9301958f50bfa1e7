#pragma once

#include <cstdint>
#include <vector>

#include "core/game_manager_types.h"
#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "monsters/monster_manager_types.h"
#include "world/field_manager_types.h"
#include "world/world_manager_types.h"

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

    using MonsterType = MonsterManagerTypes::MonsterType;

    // True for the five raid bosses.
    static bool isBossMonster(MonsterType monsterType);
    // A monster's level on a field: the field's value plus 1 for a boss, else plus -1, 0 or 1; at least 1.
    static std::int64_t getMonsterLevel(FieldManagerTypes::FieldType fieldType, bool isBoss);
    // The stats of a field monster of that kind at that level: the kind's balance stats grown with
    // the level; no stats without a balance row.
    static UnitStatData getMonsterStat(MonsterType monsterType, std::int64_t level);
    // The same for a game mode: the kind's balance stats as the mode replaces them (dungeon, tower
    // floor and wave, raid boss and clear count; -1 where an argument does not apply), grown with
    // the level.
    static UnitStatData getMonsterStat(MonsterType monsterType, std::int64_t level, GameManagerTypes::GameModeType gameMode,
                                       WorldManagerTypes::WorldType dungeonWorldType, int dungeonIndex, int chalangeTopFloor,
                                       int wave, MonsterType bossType, int clearCount);
    // A mini-boss: the monster stats with HP x 30, damage x 1.15, armour x 2.3 and heals x 7.
    static UnitStatData getMiniBossStat(MonsterType monsterType, std::int64_t level);
    // A boss: HP x 70, physical damage x 2.3 (SteelMammoth, KingScorpion, KingHermitCrab) or x 4.7,
    // magical damage x 4.3, armour x 4 and heals x 15.
    static UnitStatData getBossStat(MonsterType monsterType, std::int64_t level);
    static UnitStatData getBossStat(MonsterType monsterType, std::int64_t level, GameManagerTypes::GameModeType gameMode,
                                    WorldManagerTypes::WorldType dungeonWorldType, int dungeonIndex, int chalangeTopFloor, int wave,
                                    MonsterType bossType, int clearCount);
    // The experience of a kill: the kind's field base experience grown with the level, x 25 for a
    // mini-boss, else x 105 for a boss, plus extraExp percent.
    static double getMonsterExp(MonsterType monsterType, std::int64_t level, double extraExp, bool isMiniBoss, bool isBoss);
    // The level multiplier of the experience alone.
    static double getMonsterExpMultiplyValue(std::int64_t level);
    // Experience after the penalty for a character above the monster's level (a third at 20 levels or more).
    static double getCalculatedExpForLevelPanalty(std::int64_t monsterLevel, std::int64_t characterLevel, double baseExp);
    // The gold of a kill: 3 per started 50 levels, at least 3; with random x [0.9, 1.1] x 2.1.
    static double getMonsterDropGold(std::int64_t level, bool withRandom);
    // The boss of the field's world; None outside the five worlds.
    static MonsterType getBossType(FieldManagerTypes::FieldType fieldType);
    // The normal monster kinds of a field: one or two neighbours of its world's list by the field's
    // index, the whole list on a world's last field, none outside the five worlds.
    static std::vector<MonsterType> getMonsterTypeListByField(FieldManagerTypes::FieldType fieldType);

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
    // True while any boss skill routine is registered. Stand-in: always false yet (comes with the
    // boss skills).
    static bool isCastingAnyBossSkill() { return false; }
    // True while the monster runs that raid-boss skill. Stand-in: always false yet (comes with the
    // raid boss's skills).
    static bool isCastingBossRaidSkill(const MonsterObject* caster, BossRaidSkillType skillType);

    // Removes every monster of the current field.
    virtual void clearAllMonsters() { totalCurrentFieldMonsterList.clear(); }
    // Removes every monster of the current field.
    void endGame() override { clearAllMonsters(); }
};

VELOR_ENUM(MonsterManager::BossRaidSkillType, "MonsterManager+BossRaidSkillType",
           None, SpawnMonster, Heal, Roar, Length);
