#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/game_manager_types.h"
#include "core/manager_singleton.h"
#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "data/data_manager.h"
#include "data/stat_manager_types.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "items/drop_item_manager.h"
#include "items/drop_item_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/random_range.h"
#include "monsters/monster_manager_types.h"
#include "monsters/monster_spawner_manager.h"
#include "units/moving_object.h"
#include "units/unit_manager.h"
#include "world/field_manager_types.h"
#include "world/world_manager_types.h"

class CharacterObject;
class GroundObject;
class MonsterObject;
class MonsterSpawner;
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
    // The field bosses' patterns, each named after its boss, and the two casts of the wind-up.
    enum class BossSkillType : std::int32_t {
        None = -1, KingMushroom, SteelMammoth, KingScorpion, KingHermitCrab, KingSlime, Length,
        BossRaidSkill = 1000, CCSkill = 1001,
    };

    using MonsterType = MonsterManagerTypes::MonsterType;
    using FieldType = FieldManagerTypes::FieldType;
    using WorldType = WorldManagerTypes::WorldType;
    using GameModeType = GameManagerTypes::GameModeType;
    using EtcItemType = InventoryManagerTypes::InventoryEtcItemType;
    // One running boss cast.
    struct BossSkillCoroutineData {
        // The pattern cast; None for a raid skill.
        BossSkillType skillType = BossSkillType::None;
        // The raid skill cast; None for a pattern.
        BossRaidSkillType bossRaidSkillType = BossRaidSkillType::None;
        // The pending delayed start, on the game manager.
        engine::RoutineHandle waitCoroutine;
        std::int64_t skillId = 0;
        // The running routine, on the monster manager.
        engine::RoutineHandle skillCoroutine;
        // What the cast spawned; back to their pools when the cast is cleared.
        std::vector<PooledRef<engine::Object>> totalSkillObjectList;
        // The spawn of the caster that cast it: a clear touches the caster only while this reads it.
        PooledRef<MonsterObject> caster;
    };

    // Pieces a kill's gold is split into by the drop table.
    static constexpr int goldDropCount = 2;
    static constexpr float monsterMoveMaxRange = 3.0f;
    // The most booty mixes the forge offers at once.
    static constexpr int bootyMaxMixCount = 10;

    // Kills per killer within the current frame.
    static std::unordered_map<std::shared_ptr<DataManager::CharacterData>, int> monsterMultipleKillData;
    // The next boss cast id.
    static std::int64_t skillCoroutineIdentity;
    // The running boss casts of each monster by cast id.
    static std::map<const MonsterObject*, std::map<std::int64_t, std::shared_ptr<BossSkillCoroutineData>>> totalSkillCoroutines;
    // Casts with a delay whose start has not run yet, by monster and cast id; they join
    // totalSkillCoroutines when it runs.
    static std::map<const MonsterObject*, std::map<std::int64_t, std::shared_ptr<BossSkillCoroutineData>>> m_delayedSkillCoroutines;

    // True for the five raid bosses.
    static bool isBossMonster(MonsterType monsterType);
    // A for the five bosses, C for every other kind.
    static InventoryManagerTypes::Grade getMonsterGrade(MonsterType monsterType);
    // The ten normal kinds of the field's world in order, then its boss when withBoss; none outside
    // the five worlds.
    static std::vector<MonsterType> getTotalMonsterList(FieldType fieldType, bool withBoss);
    // The eleven kinds of the world.
    static std::vector<MonsterType> getTotalMonsterList(WorldType worldType);
    // A kind drawn from the field's kinds; None (logged) when the field has none.
    static MonsterType getRandomMonsterType(FieldType fieldType);
    // The hunting field of the world nearest to currentField (the lower one on a tie), currentField
    // when the world has none.
    static FieldType getBestClosestHuntField(WorldType targetWorld, FieldType currentField);
    // The field nearest to currentField in the first run of fields where the kind lives (a town
    // gives its first field, a boss its world's nearest hunting field); None (logged) for a kind
    // that lives nowhere.
    static FieldType getFieldTypeByMonsterSpawned(FieldType currentField, MonsterType monsterType);
    // A monster's level on a field: the field's value plus 1 for a boss, else plus -1, 0 or 1; at least 1.
    static std::int64_t getMonsterLevel(FieldManagerTypes::FieldType fieldType, bool isBoss);
    // Whether the player's account has gone past main quest 74 (bosses) or 50 (mini-bosses).
    static bool isCanSpawnBoss();
    static bool isCanSpawnMiniBoss();
    // The percent chance that a spawned monster is a mini-boss, raised by the current character's
    // MiniBossAppearChance (or by extraAppearChance).
    static double getMiniBossSpawnChance();
    static double getMiniBossSpawnChance(double extraAppearChance);
    // The stats of a field monster of that kind at that level: the kind's balance stats grown with
    // the level; no stats without a balance row.
    static UnitStatData getMonsterStat(MonsterType monsterType, std::int64_t level);
    // The same for a game mode: the kind's balance stats as the mode replaces them (dungeon, tower
    // floor and wave, raid boss and clear count; -1 where an argument does not apply), grown with
    // the level.
    static UnitStatData getMonsterStat(MonsterType monsterType, std::int64_t level, GameManagerTypes::GameModeType gameMode,
                                       WorldManagerTypes::WorldType dungeonWorldType, int dungeonIndex, int chalangeTopFloor,
                                       int wave, MonsterType bossType, int clearCount);
    // The dungeon, tower (floor and wave) and raid (boss and clear count) forms.
    static UnitStatData getMonsterStat(MonsterType monsterType, std::int64_t level, WorldType dungeonWorldType, int dungeonIndex);
    static UnitStatData getMonsterStat(MonsterType monsterType, std::int64_t level, int chalangeTopFloor, int wave);
    static UnitStatData getMonsterStat(MonsterType monsterType, std::int64_t level, MonsterType bossType, int clearCount);
    // A mini-boss: the monster stats with HP x 30, damage x 1.15, armour x 2.3 and heals x 7.
    static UnitStatData getMiniBossStat(MonsterType monsterType, std::int64_t level);
    static UnitStatData getMiniBossStat(MonsterType monsterType, std::int64_t level, WorldType dungeonWorldType, int dungeonIndex);
    static UnitStatData getMiniBossStat(MonsterType monsterType, std::int64_t level, int chalangeTopFloor, int wave);
    static UnitStatData getMiniBossStat(MonsterType monsterType, std::int64_t level, MonsterType bossType, int clearCount);
    static UnitStatData getMiniBossStat(MonsterType monsterType, std::int64_t level, GameModeType gameMode, WorldType dungeonWorldType,
                                        int dungeonIndex, int chalangeTopFloor, int wave, MonsterType bossType, int clearCount);
    // A boss: HP x 70, physical damage x 2.3 (SteelMammoth, KingScorpion, KingHermitCrab) or x 4.7,
    // magical damage x 4.3, armour x 4 and heals x 15.
    static UnitStatData getBossStat(MonsterType monsterType, std::int64_t level);
    static UnitStatData getBossStat(MonsterType monsterType, std::int64_t level, WorldType dungeonWorldType, int dungeonIndex);
    static UnitStatData getBossStat(MonsterType monsterType, std::int64_t level, int chalangeTopFloor, int wave);
    static UnitStatData getBossStat(MonsterType monsterType, std::int64_t level, MonsterType bossType, int clearCount);
    static UnitStatData getBossStat(MonsterType monsterType, std::int64_t level, GameManagerTypes::GameModeType gameMode,
                                    WorldManagerTypes::WorldType dungeonWorldType, int dungeonIndex, int chalangeTopFloor, int wave,
                                    MonsterType bossType, int clearCount);
    // The experience of a kill: the kind's field base experience grown with the level, x 25 for a
    // mini-boss, else x 105 for a boss, plus extraExp percent.
    static double getMonsterExp(MonsterType monsterType, std::int64_t level, double extraExp, bool isMiniBoss, bool isBoss);
    static double getMonsterExp(MonsterType monsterType, std::int64_t level, bool isMiniBoss, bool isBoss);
    // The same from the raid's base experience for that clear count, without extra experience.
    static double getMonsterExpForBossRaid(MonsterType monsterType, std::int64_t level, int clearCount, bool isMiniBoss, bool isBoss);
    // The level multiplier of the experience alone.
    static double getMonsterExpMultiplyValue(std::int64_t level);
    // Experience after the penalty for a character above the monster's level (a third at 20 levels or more).
    static double getCalculatedExpForLevelPanalty(std::int64_t monsterLevel, std::int64_t characterLevel, double baseExp);
    // The gold of a kill: 3 per started 50 levels, at least 3; with random x [0.9, 1.1] x 2.1 and
    // the gold event's multiplier while it runs.
    static double getMonsterDropGold(std::int64_t level, bool withRandom);
    // Extra item-drop percent by the monster's level: x 0.5 normal, x 1 mini-boss, x 1.5 boss.
    static double getNormalMonsterItemDropExtraChance(const DropItemManagerTypes::DropItemDataType& dropItemType, std::int64_t level);
    static double getMiniBossItemDropExtraChance(const DropItemManagerTypes::DropItemDataType& dropItemType, std::int64_t level);
    static double getBossItemDropExtraChance(const DropItemManagerTypes::DropItemDataType& dropItemType, std::int64_t level);
    // The percent of kills that drop the kind's booty.
    static double getMonsterBootyDropChance() { return 75.0; }
    // The text of "MONSTER_NAME_" and the kind's number from 1.
    static std::string getMonsterName(MonsterType monsterType);
    static engine::Vector2 getMonsterThumbnailUIPosition(MonsterType monsterType);
    static engine::Vector3 getMonsterThumbnailUIScale(MonsterType monsterType);

    // The booty items: "Booty_" and a kind's name.
    static bool isMonsterBooty(EtcItemType etcItemType);
    // The kind's booty item, None for a value that is no kind.
    static EtcItemType getMonsterBooty(MonsterType monsterType);
    // The kind whose booty it is, None when none is.
    static MonsterType getMonsterTypeFromBooty(EtcItemType booty);
    // The same over the values 0 to 130, so None finds the first value that is no kind.
    static MonsterType getMonsterTypeByBooty(EtcItemType booty);

    // ---- booty mixing at the forge (every roll through random, the engine's by default) ----
    // The most draws of a mix's random vault item; a booty is mixed out when none of them can be stored.
    static constexpr int bootyMixSafeItemMaxDraws = 1000;
    // Pieces one mix takes: 5 of a boss's booty, 100 of any other item (booty or not).
    static int getRequireBootyCount(EtcItemType booty);
    // mixCount times that, at most the int maximum.
    static int getRequireBootyCount(EtcItemType booty, int mixCount);
    // The gold of mixCount mixes: per mix (the boss kind / 10) x 1250 + 8750 for a boss's booty,
    // 2000 for any other item; whole numbers.
    static double getBootyMixPrice(EtcItemType booty, int mixCount);
    // Mixes the record's booty stack mixCount times: nothing for a stack that is no booty; "INVENTORY_FULL_DESCRIPTION"
    // without room for mixCount new items; nothing for fewer than 1 mix; then the gold is paid (or
    // refused by the payment), and with fewer pieces held than the mixes take "NOT_ENOUGH_BOOTY"
    // shows and the gold stays paid. Otherwise the pieces are consumed, one drawn item per mix is
    // granted, the record is saved, and for an own record the forge reopens on its booty page for
    // the stack and the item result window shows what was granted. Dialogs, the analytics event,
    // the achievement and the windows are an own record's only.
    static void tryMixBooty(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& inventoryData,
                            int mixCount, const RandomRange& random = engineRandomRange);
    // One mix's result from whole-percent rolls: equipment of the booty's kind (31 % for a boss's
    // booty, 8 % otherwise); else a random vault item (16 % / 6 % of the rest), the kind's soul
    // stone (10 %) or a random booty, carrying an amount of 1 to 3 that the mix does not use.
    static DropItemManager::DropItemData getRandomInventoryData(EtcItemType booty, const RandomRange& random = engineRandomRange);
    // A new piece of a mix with a fresh item index: a uniform slot (a weapon's class), Legend below
    // kind / 74 percent and otherwise a uniform type, a random attribute and grade C, B or A.
    static std::shared_ptr<DataManager::WeaponInventoryData> getWeaponData(MonsterType monsterType,
                                                                          const RandomRange& random = engineRandomRange);
    static std::shared_ptr<DataManager::ArmorInventoryData> getArmorData(MonsterType monsterType,
                                                                        const RandomRange& random = engineRandomRange);
    static std::shared_ptr<DataManager::AccessoryInventoryData> getAccessoryData(MonsterType monsterType,
                                                                                const RandomRange& random = engineRandomRange);
    // The boss of the field's world; None outside the five worlds.
    static MonsterType getBossType(FieldManagerTypes::FieldType fieldType);
    // The normal monster kinds of a field: one or two neighbours of its world's list by the field's
    // index, the whole list on a world's last field, none outside the five worlds.
    static std::vector<MonsterType> getMonsterTypeListByField(FieldManagerTypes::FieldType fieldType);

    // The monsters of the current field in spawn order; a dying one stays until its fade ends.
    static std::vector<engine::Ref<MonsterObject>> totalCurrentFieldMonsterList;

    // The nearest living monster closer than range (the first on a tie), or nullptr: only on
    // targetGround when one is given, only of targetMonsters' types when it has any, and unless
    // allowOtherFloor at most allowableFloor above or below startPosition.
    static MonsterObject* getBestClosestMonster(engine::Vector2 startPosition, float range, const GroundObject* targetGround,
                                                bool allowOtherFloor, float allowableFloor, const std::vector<MonsterType>& targetMonsters);
    // The nearest living monster at any distance on any floor.
    static MonsterObject* getBestClosestMonster(engine::Vector2 startPosition);
    // The nearest living monster closer than range, on any floor, or nullptr.
    static MonsterObject* getBestClosestMonster(engine::Vector2 startPosition, float range);
    static MonsterObject* getBestClosestMonster(engine::Vector2 startPosition, const std::vector<MonsterType>& targetMonster);
    static MonsterObject* getBestClosestMonster(engine::Vector2 startPosition, const GroundObject* targetGrund);
    static MonsterObject* getBestClosestMonster(engine::Vector2 startPosition, float range, bool allowOtherFloor, float allowableFloor);
    // Every living monster of the field closer than range (100 without one) to startPosition whose
    // type matches (None for any type), in list order.
    static std::vector<MonsterObject*> getBestClosestMonsters(engine::Vector2 startPosition, float range,
                                                              MonsterType monsterType);
    static std::vector<MonsterObject*> getBestClosestMonsters(engine::Vector2 startPosition, MonsterType monsterType);
    // The nearest living monster closer than range times the character's scale that passes the floor
    // test and stands in front of the character, or up to 0.3 behind it; nullptr when none does.
    static MonsterObject* getBestClosestMonsterOnFront(const CharacterObject& standardCharacter, float range, bool allowOtherFloor,
                                                       float floorCheckInterval);
    // Every such monster strictly in front (no margin behind), nearest first.
    static std::vector<MonsterObject*> getBestClosestMonstersOnFront(const CharacterObject& standardCharacter, float range,
                                                                     bool allowOtherFloor, float floorCheckInterval);
    // The nearest living monster closer than range times the character's scale on either side, at
    // most half its scale above or below it.
    static MonsterObject* getBestClosestMonsterOnSide(const CharacterObject& standardCharacter, float range);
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
    // True while any boss cast is registered (a delayed one only once its start ran).
    static bool isCastingAnyBossSkill() { return !totalSkillCoroutines.empty(); }
    // True while the monster has a cast registered or waiting for its delayed start.
    static bool isCastingBossSkill(const MonsterObject* caster) {
        return totalSkillCoroutines.contains(caster) || m_delayedSkillCoroutines.contains(caster);
    }
    // True while the monster is registered with a running cast of that raid skill.
    static bool isCastingBossRaidSkill(const MonsterObject* caster, BossRaidSkillType skillType);
    // Cancels every cast of the monster, pending delayed starts too: their objects back to their
    // pools, the routines stopped, the default shader, CastSkill back to Idle. An unregistered
    // monster is left as it is.
    static void clearSkillCoroutine(MonsterObject* caster);
    // Ends one cast of the monster (every routine ends itself so): its objects back to their pools,
    // its routine stopped, the default shader after a raid Heal; once the monster has no cast left
    // its entry goes and CastSkill goes back to Idle. The caster is touched only while it is the
    // spawn that cast, so a recycled boss's end leaves the monster now in its pool slot alone.
    static void clearSkillCoroutine(const MonsterObject* caster, std::int64_t id);
    // The registered cast, or nullptr when it is gone.
    static BossSkillCoroutineData* getBossSkillCoroutineData(const MonsterObject* caster, std::int64_t id);
    // One hit of a boss skill on a character: the caster's damageType stat x [0.9, 1.1] x
    // damageMultiply, physical for PhysicalDamage and magical otherwise, through the character's
    // own armour, evasion and invincibility; then the crowd control (None for none), whatever the
    // hit did: a Knockback pushes by ccValue toward knockbackDirection over any ground. The skill
    // type is not used.
    static void skillAttack(MonsterObject* caster, CharacterObject* targetUnit, BossSkillType skillType, StatManagerTypes::StatType damageType,
                            double damageMultiply, UnitManager::CrowdControlType ccType, float ccDuration, float ccValue,
                            MovingObject::Direction knockbackDirection);
    // The direct HP cut: a forced physical hit that leaves the character at fraction x maxHP, or
    // nothing when it already has no more.
    static void cutHP(MonsterObject* caster, CharacterObject* targetUnit, double fraction);

    // Seconds before a field spawner spawns again: 11 / (a / 100 + 1) with a the field's area / 100
    // (at most 20), shortened by the Sweep fever's value in percent while it runs.
    static float monsterResapwnTime();
    // A monster from "@Monster" at spawnPosition, linked to the spawner and listed: in the field mode
    // the mini-boss roll (a record's flag instead), the level (given when 0 or more, else the
    // field's number + 1; a record's replaces it), set up, and a record's HP and position. None for
    // the kind None.
    static MonsterObject* spawnMonster(MonsterType monsterType, engine::Vector2 spawnPosition, MonsterSpawner* parentSpawner,
                                       const MonsterSpawnerManager::PrevMonsterDataRef& prevData, bool isMiniBoss, std::int64_t level);
    // The same for the five world bosses with a spawner; none for any other kind. The level is the
    // given one, or the field's number + 1 when negative.
    static MonsterObject* spawnBossMonster(MonsterType monsterType, engine::Vector2 spawnPosition, MonsterSpawner* parentSpawner,
                                           const MonsterSpawnerManager::PrevMonsterDataRef& prevData, std::int64_t level);
    // The field-boss kill counter of the player's own kills (the field boss at the dead monster at
    // 1000), then the skins' kill hook; nothing without a killer.
    static void monsterKillEvent(CharacterObject* attacker, MonsterObject* monster);
    // After a kill: the spawner forgets the monster, the mode's handler runs (the raid's win 4.5 s
    // after its boss), and in the field mode the collection, the wild pet and the pet's experience.
    static void monsterDead(CharacterObject* attacker, MonsterObject* monster);

    // Every monster of the current field: boss casts stopped, its spawner's records emptied and
    // the monster unlinked, de-initialised (recording a living one) and back to its pool.
    virtual void clearAllMonsters();

    // ---- boss casts the monster behaviour asks for ----
    // Starts the caster's pattern of that type: nothing under a Stun or Silence or for a type without
    // a pattern; with a positive delay the start waits that many engine seconds (clearing the caster
    // stops it), the registration comes with the start.
    static void castBossSkill(BossSkillType skillType, MonsterObject* caster, float delay);
    // The routine of a pattern, not started; none for a type without one.
    std::optional<engine::Routine> getSkillCoroutine(MonsterObject* caster, BossSkillType skillType, std::int64_t id);
    // The caster's own pattern: the five world bosses each cast the skill named after them, any
    // other kind None.
    static BossSkillType getRandomBossSkillType(const MonsterObject* caster);
    // Starts a raid skill at once, as castBossSkill does.
    static void castBossRaidSkill(MonsterObject* caster, BossRaidSkillType skillType);
    // The routine of a raid skill, not started; none for a type without one.
    std::optional<engine::Routine> getBossRaidSkillCoroutine(MonsterObject* caster, BossRaidSkillType skillType, std::int64_t id);
    // Draws a raid skill from 0 to 2 by roll (engine::Random's [0, 3) without one): SpawnMonster
    // only while fewer than 5 monsters, dying ones too, are on the field, else it draws again.
    static BossRaidSkillType getRandomBossRaidSkillType();
    static BossRaidSkillType getRandomBossRaidSkillType(const std::function<int()>& roll);

    // ---- the five field bosses' patterns (the caster, its pattern, the cast id) ----
    // 48 meteors, one per 0.085 s of game time, on random spots around where the boss stood.
    engine::Routine KingMushroom(MonsterObject* caster, BossSkillType skillType, std::int64_t id);
    // A charge along the boss's ground, every character in its box hit and pushed back once.
    engine::Routine SteelMammoth(MonsterObject* caster, BossSkillType skillType, std::int64_t id);
    // Up to twelve blasts, each 1.05 s after its warning, where the nearest character stood.
    engine::Routine KingScorpion(MonsterObject* caster, BossSkillType skillType, std::int64_t id);
    // Five bombs in a row through the boss.
    engine::Routine KingHermitCrab(MonsterObject* caster, BossSkillType skillType, std::int64_t id);
    // One roar: every character within 10 at 1 % HP, silenced and slowed.
    engine::Routine KingSlime(MonsterObject* caster, BossSkillType skillType, std::int64_t id);

    // ---- the raid boss's skills (the caster, its skill, the cast id) ----
    // Fifteen monsters of the boss's world at its level, one per 0.5 s of game time, each on a
    // random ground of the field with "@Effect_MonsterSpawn".
    engine::Routine SpawnMonster(MonsterObject* caster, BossRaidSkillType skillType, std::int64_t id);
    // Thirty heal ticks, one per 0.5 s: the boss grey, 2 % of its missing HP back a tick, the party
    // asking its warrior for a stun; when the last tick is done every playing character dies. A
    // Stun or Silence on the boss cancels it (MonsterObject::setCrowdControl).
    engine::Routine Heal(MonsterObject* caster, BossRaidSkillType skillType, std::int64_t id);
    // Every playing character cut to 0.1 % of its HP.
    engine::Routine Roar(MonsterObject* caster, BossRaidSkillType skillType, std::int64_t id);

    // Draws the crowd control a boss or mini-boss casts: a mini-boss Stun or Slow, also Silence
    // from kind 10 and Knockback above kind 19; KingMushroom, KingHermitCrab and KingSlime Stun;
    // SteelMammoth Stun, Slow or Fear; KingScorpion Slow or Knockback. Seconds and strength grow
    // with level - 1 in single precision, x 0.7 for a mini-boss. Null for a kind with nothing to
    // cast. roll gets the candidate count and answers the index drawn (engine::Random without one).
    static std::shared_ptr<UnitManager::CrowdControlData> getRandomBossCC(MonsterType monsterType, std::int64_t level, bool isMiniBoss);
    static std::shared_ptr<UnitManager::CrowdControlData> getRandomBossCC(MonsterType monsterType, std::int64_t level, bool isMiniBoss,
                                                                          const std::function<int(int)>& roll);
    // Removes every monster of the current field.
    void endGame() override { clearAllMonsters(); }
    // The multi-kill daily quest and achievement of the current character's kills of this frame;
    // the kills of the frame are then forgotten.
    void onLateFrame() override;
};

VELOR_ENUM(MonsterManager::BossRaidSkillType, "MonsterManager+BossRaidSkillType",
           None, SpawnMonster, Heal, Roar, Length);
VELOR_SPARSE_ENUM(MonsterManager::BossSkillType, "MonsterManager+BossSkillType",
                  None, KingMushroom, SteelMammoth, KingScorpion, KingHermitCrab, KingSlime, Length, BossRaidSkill, CCSkill);
