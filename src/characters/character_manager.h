#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/manager_singleton.h"
#include "core/pooled_ref.h"
#include "core/record/ordered_map.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "items/accessory_manager_types.h"
#include "items/armor_manager_types.h"
#include "items/inventory_manager_types.h"
#include "monsters/monster_manager_types.h"
#include "units/unit_stat_data.h"
#include "world/field_manager_types.h"
#include "world/ground_manager.h"

class AutoPlayableUnitObject;
class CharacterObject;
class GroundObject;
class MonsterObject;
class UnitObject;

// The playing characters: spawning, orders, auto-play and the party's characters on the field.
class CharacterManager : public ManagerSingleton<CharacterManager> {
    VELOR_CLASS(CharacterManager)
public:
    using CharacterType = CharacterManagerTypes::CharacterType;
    using InputType = CharacterManagerTypes::InputType;
    using PassiveSkillType = CharacterManagerTypes::PassiveSkillType;
    using JobQuestType = CharacterManagerTypes::JobQuestType;

    // One requirement of a job change.
    struct JobQuestData {
        JobQuestType questType = JobQuestType::None;
        InventoryManagerTypes::InventoryEtcItemType etcItemType = InventoryManagerTypes::InventoryEtcItemType::None;
        // The number of items, or the auto level.
        int completeCount = 0;
        std::string nameI18NTitleName;
        std::string descriptionI18NTitleName;

        JobQuestData(JobQuestType questType, int completeCount, std::string nameI18NTitleName, std::string descriptionI18NTitleName)
            : questType(questType), completeCount(completeCount), nameI18NTitleName(std::move(nameI18NTitleName)),
              descriptionI18NTitleName(std::move(descriptionI18NTitleName)) {}
        JobQuestData(JobQuestType questType, InventoryManagerTypes::InventoryEtcItemType etcItemType, int completeCount,
                     std::string nameI18NTitleName, std::string descriptionI18NTitleName)
            : questType(questType), etcItemType(etcItemType), completeCount(completeCount),
              nameI18NTitleName(std::move(nameI18NTitleName)), descriptionI18NTitleName(std::move(descriptionI18NTitleName)) {}
    };

    // The highest job index; a character starts at job 1.
    static constexpr int jobMaxIndex = 3;
    // The character level at which the change to a job opens: 30 for job 2, 80 for job 3, 500 for
    // any other index.
    static int getJobQuestRequireLevel(int jobIndex);
    // The requirements of the change to that job (2 or 3) in order; none for any other index.
    static std::vector<JobQuestData> getJobQuestData(int index);
    // Whether a change is open for the record: to job 2 from level 30 while at job 1 or below, to
    // job 3 from level 80 at job 2. retJobIndex is the target, 1 at the top job, -1 otherwise.
    static bool isJobQuestOn(const DataManager::CharacterData& targetCharacterData, int& retJobIndex);
    static bool isJobQuestOn(const DataManager::CharacterData& targetCharacterData);
    // Whether the current character meets the requirement.
    static bool isCompleteJobQuest(const JobQuestData& jobQuestData);
    // The requirement's icon: the auto-play icon, the item's icon, or none.
    static std::shared_ptr<const engine::Sprite> getJobQuestIconSprite(JobQuestType questType);
    static std::shared_ptr<const engine::Sprite> getJobQuestIconSprite(JobQuestType questType,
                                                                       InventoryManagerTypes::InventoryEtcItemType etcItem);
    // Changes to the next job when every requirement is met, handing in the items (the whole stone
    // stack); true then. force (simulated players) raises the job without requirements and answers
    // false. An own record is saved at once, changed or not; nothing happens at the top job.
    static bool tryChangeJob(DataManager::CharacterData& targetCharacterData, bool force);

    // Seconds a character ignores further hits after one.
    static constexpr float invincibleTime = 1.0f;
    // Seconds of the auto timer between two automatic skill casts.
    static constexpr float autoSkillInterval = 2.0f;
    // Own characters per account, in the slot keys 1 to 6.
    static constexpr int maxCharacterSlotCount = 6;
    // The highest auto level.
    static constexpr int autoMaxLevel = 30;
    // Seconds an ord energy lasts; every new one restarts the wizard's timer at this value.
    static constexpr float ordEnergyDuration = 15.0f;

    // Makes an own character in the lowest free slot and makes it current; the account's first
    // character gets 20 of each starter potion. Saves at once.
    static void createCharacter(CharacterType characterType, const std::string& name);
    // Asks first; OK removes the record, renumbers the remaining slots 1, 2, 3... in their order
    // (the current one follows its record; 1 when it was the removed one, -1 when none is left) and
    // saves at once.
    static void deleteCharacter(const std::shared_ptr<DataManager::CharacterData>& characterData);
    // False when an own character, a simulated player or a fixed simulated player bears exactly
    // that name (letter case counts).
    static bool isCanUseCharacterName(std::string_view name);
    // Names no one bears yet, for new simulated players, in random order.
    static std::vector<std::string> totalAvailableCharacterNameList;
    // Appends the names of "AINameList" (one a line) that no simulated player of the account and no
    // own character bears, then shuffles the whole list. Names that cannot be part of a file name
    // are left out.
    static void setTotalCharacterNameList();
    // The localised name of a class's job ("WARRIOR_1" to "WIZARD_3"); empty for no class.
    static std::string getCharacterTypeName(CharacterType characterType, int jobIndex);
    // The class's mark, or none when the scene's list has no entry for it.
    static std::shared_ptr<const engine::Sprite> getCharacterMarkSprite(CharacterType characterType);
    // The mark of every class, by class (scene data).
    static inline std::vector<std::shared_ptr<const engine::Sprite>> totalCharacterMarkSpriteList;

    // A tap selects the nearest character within this many world units.
    static constexpr float characterTouchRange = 1.2f;
    static constexpr int teleportMaxLevel = 30;
    // Seconds from one teleport to the next, and what is left of them.
    static constexpr float teleportCooltime = 0.4f;
    static float teleportCurrentCooltime;
    // The latest tap completed a double tap.
    static bool isCastedForTeleport;
    // The double-tap test: a second tap within 0.3 s and 2 units of the first teleports the
    // current character there (one teleport per 0.4 s of game time).
    void touchTeleport();
    // Moves the current character onto the ground under the point for a share of its mana; nothing
    // under stun or silence.
    void teleportTo(engine::Vector2 point);
    // The character tap test: a tap within reach of a character on the field opens its information
    // 0.31 s later (not after a double tap); isTouched tells whether the tap was used.
    void characterTouchUpdate(bool& isTouched);
    // Percent of the current mana one teleport costs at that teleport level.
    static double getManaCost(int level) { return 20.0 - 0.5 * level; }
    // Diamonds that raise the teleport level from that level.
    static std::int64_t getLevelUpPrice(int level) { return 5 * static_cast<std::int64_t>(level) + 15; }
    // Buys one teleport level with diamonds; refused at the top level.
    static void levelUpTeleport();
    // The tap tests in order, each only while the ones before did not take the tap; nothing while
    // paused, before the balance tables are loaded or while a tutorial runs.
    void onLateFrame() override;

    // A walk-to-field order in progress.
    static bool isMovingToPrevMap;
    static bool isMovingToNextMap;
    static FieldManagerTypes::FieldType targetMovingField;
    // Where the current character last died and the percent of a level's experience it lost.
    static FieldManagerTypes::FieldType dieBeforeField;
    // The record that died on dieBeforeField: another current character forgets the way back.
    static std::weak_ptr<const DataManager::CharacterData> dieBeforeCharacter;
    // Forgets the death field and the walk back to it (on leaving a game, for another character).
    static void clearWalkBack();
    static double decreasedExpPercent;

    // The record of the character the player controls; when there is none, one shared blank
    // record that is only for reading.
    static std::shared_ptr<const DataManager::CharacterData> currentCharacterGameData();
    // The same record for writing; nullptr when no character is current.
    static std::shared_ptr<DataManager::CharacterData> currentCharacterRecord();
    // A passive skill's value 1, 2 or 3 for a character; 0 for any other index. DeathSword's chance
    // grows with the equipped weapon's reinforcement; calculated, OrdOfExplosion takes the OrdMastery1
    // value once learned, and its value 3 is the unit's basic-attack mana cost.
    static double getPassiveSkillValue(const DataManager::CharacterData* targetCharacterData, PassiveSkillType passiveType,
                                       int valueIndex, bool isCalculatedDescription);
    // The class's two passives in display order; none for no class.
    static std::vector<PassiveSkillType> getCharacterTotalPassiveSkillType(CharacterType characterType);
    // The passive's icon, or none when the scene's list has no entry for it.
    static std::shared_ptr<const engine::Sprite> getPassiveIconSprite(PassiveSkillType passiveType);
    // The passive's localised name.
    static std::string getPassiveSkillName(PassiveSkillType passiveType);
    // The passive's localised description with its values filled in; the values are coloured with
    // withColorTag. Without a record: the plain values of the character create window.
    static std::string getPassiveSkillDescription(PassiveSkillType passiveType, bool withColorTag);
    static std::string getPassiveSkillDescription(PassiveSkillType passiveType, const DataManager::CharacterData* characterData,
                                                  bool withColorTag, bool isCalculatedDescription);
    // The spawned scene object of a character record, or nullptr when it is not spawned.
    static CharacterObject* getCharacterObjectByData(const DataManager::CharacterData& characterData);
    // The current character's unit: its entry in totalPlayingCharacterList, or nullptr when it is
    // not on the field.
    virtual CharacterObject* currentCharacterObject() const;

    // The ord-energy picture of every skin, by skin number (scene data).
    static inline std::vector<std::shared_ptr<const engine::Sprite>> totalOrdEnergySpriteList;
    // The icon of every passive, by passive (scene data).
    static inline std::vector<std::shared_ptr<const engine::Sprite>> totalPassiveSpriteList;
    // The scene's sprite lists from the atlas: "OrdEnergy_" and the skin's name for every skin,
    // "PassiveSkill_" and the passive's name for every passive, "CharacterMark_" and the class's
    // name for every class.
    static void setDefaultSprites();

    // The characters on the field, the player's current one and the simulated players', by record
    // identity, in the order they were put there (the closest-character queries walk that order).
    using CharacterDataRef = std::shared_ptr<DataManager::CharacterData>;
    using PlayingCharacterList = record::OrderedMap<CharacterDataRef, PooledRef<CharacterObject>, std::hash<CharacterDataRef>,
                                                    std::equal_to<CharacterDataRef>>;
    PlayingCharacterList totalPlayingCharacterList;
    // Game seconds each record's automatic HP and mana checks have counted (created at 0, kept
    // while the game runs).
    std::map<CharacterDataRef, float> m_autoHPPotionUseCooltimeData;
    std::map<CharacterDataRef, float> m_autoManaPotionUseCooltimeData;
    // The automatic skills' timer and turn of one record.
    struct AutoSkillData {
        // Seconds since the last automatic skill.
        float cooltime = 0.0f;
        // The place in the usable-skill list of the next automatic skill; -1 before the first.
        int lastCastedSkillButtonIndex = -1;
    };
    // One per record from auto level 9 on; removed below it.
    std::map<CharacterDataRef, AutoSkillData> m_autoUseSkillCooltimeData;
    // The units on the field, rebuilt every frame by autoPotionUpdate.
    std::vector<PooledRef<AutoPlayableUnitObject>> m_totalAutoPlayingCharacterList;
    // Every frame, for each character on the field: the HP and mana potions its auto level and
    // automatic play allow, and the automatic skills' timer.
    void autoPotionUpdate();
    // The potion update while the game runs and the balance tables are loaded.
    void onFrame() override;

    // Closest-character queries for monsters, over totalPlayingCharacterList in its order: the
    // nearest living unit closer than range (any distance without one; the first on a tie), every
    // living unit closer than range in list order, and the units dead or alive whose boxes overlap
    // the monster's box (checkPosition.x -/+ range x the monster's scale, from its ground under
    // checkPosition up to height above it): the nearest to checkPosition, or all in list order.
    CharacterObject* getBestClosestCharacter(engine::Vector2 startPosition) const;
    CharacterObject* getBestClosestCharacter(engine::Vector2 startPosition, float range) const;
    std::vector<CharacterObject*> getBestClosestCharacters(engine::Vector2 startPosition, float range) const;
    CharacterObject* getBestClosestCharacterWithRect(const MonsterObject& standardMonster, engine::Vector2 checkPosition, float range,
                                                     float height) const;
    std::vector<CharacterObject*> getBestClosestCharactersWithRect(const MonsterObject& standardMonster, engine::Vector2 checkPosition,
                                                                   float range, float height) const;

    // ---- the auto level (1 to autoMaxLevel): the account's for own characters, else the record's ----
    // The experience that leaves auto level L: 7L + 8 below 17, else 14L + 6.
    static double getAutoLevelUpExp(int level);
    // Adds auto-level experience and levels up (experience 0 and no more from autoMaxLevel on); an
    // own record sets the AutoLevelUp achievement to the level; the HUD's gauge is redrawn.
    static void increaseAutoLevelExp(DataManager::CharacterData& targetCharacterData, double value);
    static double getAutoLevelExp(const DataManager::CharacterData& targetCharacterData);
    // The auto level of the character's record (currentAutoLevel), 1 without one.
    static int getAutoLevel(const CharacterObject* targetCharacter);
    static int getAutoLevel(const DataManager::CharacterData& targetCharacterData);
    // The auto level's perks on the stats of a unit on the field: +5 % experience from auto level 18
    // while it plays by itself, x1.1 physical and magical damage at the highest level.
    static void addAutoLevelPerks(int autoLevel, bool isPlayingAuto, UnitStatData& stat);
    // The raw damage of one basic attack: PhysicalDamage x a random factor in [0.9, 1.1] x 2 x
    // BaseAttackSpeed of the character's current stats (0 without them).
    static double getBasicAttackDamage(const CharacterObject* targetCharacter);
    static double getBasicAttackDamage(const UnitStatData& statData);
    // The mana of one wizard explosion in percent of the maximum: 0.6, lowered by the caster's
    // SkillManaConsumptionDecrease (at most 80).
    static double getWizardBasicAttackManaCost(const CharacterObject* caster);
    // The most ord energies the character holds: its job index + 1.
    static int getOrdEnergyMaxCount(const DataManager::CharacterData& data);
    // The ord-energy picture of a skin, or none when the scene's list has no entry for it.
    static std::shared_ptr<const engine::Sprite> getOrdEnergySprite(int skinType);

    // Which equipment slot the stat aggregation leaves out, or fills with a candidate instead.
    struct ExceptData {
        InventoryManagerTypes::InventorySlotType exceptType = InventoryManagerTypes::InventorySlotType::None;
        std::shared_ptr<DataManager::WeaponInventoryData> additionalWeaponData;
        ArmorManagerTypes::ArmorTypeData::ArmorSlotType exceptArmorType = ArmorManagerTypes::ArmorTypeData::ArmorSlotType::None;
        std::shared_ptr<DataManager::ArmorInventoryData> additionalArmorData;
        AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType exceptAccessoryType =
            AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType::None;
        // Which earring or ring, 1 or 2.
        int eceptIndex = -1;
        std::shared_ptr<DataManager::AccessoryInventoryData> additionalAccessoryData;

        ExceptData() = default;
    };

    // The character's full stats from every source, a new record on every call; buffs count only
    // with includeBuff. Class-wide: without a manager in the scene no unit is on the field.
    static UnitStatData getCharacterStat(const DataManager::CharacterData& targetCharacterData, const ExceptData* exceptData,
                                         bool includeBuff);
    static UnitStatData getCharacterStat(const DataManager::CharacterData& targetCharacterData);
    static UnitStatData getCharacterStat();
    // Without the weapon slot's item, or with the candidate there (only when isExceptWeapon).
    static UnitStatData getCharacterStat(const DataManager::CharacterData& targetCharacterData, bool isExceptWeapon);
    static UnitStatData getCharacterStat(const DataManager::CharacterData& targetCharacterData, bool isExceptWeapon,
                                         const std::shared_ptr<DataManager::WeaponInventoryData>& additionalWeaponData);
    static UnitStatData getCharacterStat(const DataManager::CharacterData& targetCharacterData,
                                         ArmorManagerTypes::ArmorTypeData::ArmorSlotType exceptArmorType);
    static UnitStatData getCharacterStat(const DataManager::CharacterData& targetCharacterData,
                                         ArmorManagerTypes::ArmorTypeData::ArmorSlotType exceptArmorType,
                                         const std::shared_ptr<DataManager::ArmorInventoryData>& additionalArmorData);
    static UnitStatData getCharacterStat(const DataManager::CharacterData& targetCharacterData,
                                         AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType exceptAccessoryType, int eceptIndex);
    static UnitStatData getCharacterStat(const DataManager::CharacterData& targetCharacterData,
                                         AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType exceptAccessoryType, int eceptIndex,
                                         const std::shared_ptr<DataManager::AccessoryInventoryData>& additionalAccessoryData);

    // The stat each class gives the account's other own characters (None for no class).
    static StatManagerTypes::StatType getCharacterBonustStatType(CharacterType characterType);
    // The sum over the account's own characters of that class other than selectedCharacter of the
    // class's step per ten levels.
    static double getCharacterBonusStatValue(CharacterType characterType, const DataManager::CharacterData& selectedCharacter);
    // The three classes' bonus stats for selectedCharacter.
    static UnitStatData getTotalCharacterBonusStatData(const DataManager::CharacterData& selectedCharacter);
    // The main-stat percentage one character gives the others: its level's tens.
    static double getCharacterBonusMainStatValue(const DataManager::CharacterData& characterData);
    // The main-stat percentage the account's other own characters give selectedCharacter.
    static double getTotalCharacterBonusMainStatValue(const DataManager::CharacterData& selectedCharacter);
    // One path-finding request and its running job (one per unit in m_pathFindingCoroutines).
    struct PathFindParameter {
        PooledRef<AutoPlayableUnitObject> character;
        FieldManagerTypes::FieldType targetField = FieldManagerTypes::FieldType::None;
        // (1000, 1000) stands for no point.
        engine::Vector2 targetPosition{1000.0f, 1000.0f};
        PooledRef<UnitObject> followTargetUnitObject;
        float stopDistnace = 0.0f;
        engine::Ref<GroundObject> targetGround;
        // Runs once when the goal is reached (not while following, not at a portal).
        std::function<void()> arriveAction;
        // The route in use; a follower's new route replaces it only when one comes back.
        GroundManager::Path currentPathData;
        bool justGoToOutPortal = false;
        bool fromAutoHunt = false;
        engine::RoutineHandle coroutine;
        // Set once the job is stopped or replaced: its jumps' end actions change nothing then.
        bool isStopped = false;
        // Set by the end action of a jump or drop onto the target ground.
        bool isArrived = false;
    };
    // The point that stands for none in the field-only requests.
    static constexpr engine::Vector2 noTargetPosition{1000.0f, 1000.0f};

    // The running jobs by unit; walk a copy, since the jobs restart themselves and change them.
    // An auto-hunt job's entry: the hunter it was started for (an entry whose unit went back to its
    // pool is no job of the unit now at that address) and its routine.
    struct AutoHuntEntry {
        PooledRef<CharacterObject> character;
        engine::RoutineHandle coroutine;
        // What the hunt was asked for (-1: the hunter's field, any monster).
        FieldManagerTypes::FieldType targetField = FieldManagerTypes::FieldType::None;
        MonsterManagerTypes::MonsterType targetMonster = MonsterManagerTypes::MonsterType::None;
    };
    static std::map<const CharacterObject*, AutoHuntEntry> m_autoHuntCoroutines;
    static std::map<const AutoPlayableUnitObject*, std::shared_ptr<PathFindParameter>> m_pathFindingCoroutines;
    // The current character is to walk back to dieBeforeField: set by its death on the field while
    // it played by itself, cleared by every decision that does not walk back and by its arrival.
    static bool isMovingToMapBeforeDie;

    // The current character's saved auto-play switch (false without a current character).
    static bool isAutoPlayOn();
    static void isAutoPlayOn(bool value);
    // Stores the switch, forgets the way back to the death field and decides again.
    static void setAutoPlay(bool value);
    // The current character is on the field and its auto-hunt or path finding steers it now (false
    // while the player steers by hand).
    static bool isAutoPlaying();
    // That character is on the field with an auto-hunt or a path-finding job, interrupted or not.
    static bool isPlayingAuto(const DataManager::CharacterData& characterData);
    // That character hunts: an auto-hunt job, or a path-finding job that an auto-hunt started.
    static bool isPlayingAutoHunt(const DataManager::CharacterData& characterData);
    // That character has a path-finding job; targetField is its field, -1 without one.
    static bool isPlayingPathFind(const DataManager::CharacterData& characterData, FieldManagerTypes::FieldType& targetField);
    // Re-decides what the current character does by itself, from scratch: in the field mode quest
    // auto-play first, else a pending world-map move (path finding toward targetMovingField), else
    // auto-hunt when the switch is on; auto-hunt with the switch on in the other modes. Then the
    // HUD's auto button and the character's stats are refreshed.
    static void checkAutoPlayState();
    // ---- auto-hunt (character_manager_auto_hunt.cpp) ----
    // One auto-hunt request, kept so that the job can restart itself.
    struct AutoHuntParameter {
        PooledRef<CharacterObject> character;
        // -1: the hunter's field, or the field where targetMonster is hunted.
        FieldManagerTypes::FieldType targetField = FieldManagerTypes::FieldType::None;
        // The preferred kind; -1 for any.
        MonsterManagerTypes::MonsterType targetMonster = MonsterManagerTypes::MonsterType::None;
    };
    // One boss dodge of a job: the jump jumpWaitTime after the boss's attack was seen, the
    // reservation released afterWaitTime after the jump; both count game time in step.
    struct AutoHuntDodgeData {
        bool isReservedJump = false;
        float jumpWaitTime = 0.0f;
        float afterWaitTime = 0.0f;
        bool isJumped = false;
        // With the boss's factor c, the roll r and the boss's attack interval T: the jump after
        // c x r x T, the release (1 - c x r) x T x 0.5 after it.
        void reserve(float factor, float roll, float attackSpeed);
        // Counts dt of game time; true in the step the jump is due. The release ends the reservation.
        bool step(float dt);
    };
    // The dodge factor of a field boss kind: KingMushroom 0.44, SteelMammoth 0.12, KingScorpion
    // 0.27, KingHermitCrab 0.28, KingSlime 0.3, any other 0.5.
    static float getBossDodgeFactor(MonsterManagerTypes::MonsterType monsterType);
    // (Re)starts the character's auto-hunt: stops its auto-hunt and path finding, sets
    // isAutoHuntPlaying and runs the job (its first step inside the call). initialMonster, when
    // alive, is the first target.
    static void startAutoHunt(CharacterObject* targetCharacter, FieldManagerTypes::FieldType targetField,
                              MonsterManagerTypes::MonsterType targetMonster, MonsterObject* initialMonster);
    static void startAutoHunt(CharacterObject* targetCharacter);
    static void startAutoHunt(CharacterObject* targetCharacter, MonsterManagerTypes::MonsterType targetMonster);
    static void startAutoHunt(CharacterObject* targetCharacter, FieldManagerTypes::FieldType targetField);
    static void startAutoHunt(CharacterObject* targetCharacter, FieldManagerTypes::FieldType targetField,
                              MonsterManagerTypes::MonsterType targetMonster);
    // The request again (a restart), or with a chosen first target (a target switch).
    static void startAutoHunt(const AutoHuntParameter& parameter);
    static void startAutoHunt(const AutoHuntParameter& parameter, MonsterObject* initialMonster);
    // The monster the hunter should go for, or nullptr: the nearest by distance from startPosition
    // less 3.5 on startGround, a monster of monsterType within 6 first; a field boss passed over by
    // the record's option, a monster other hunters are after passed over from auto level 2.
    static MonsterObject* searchAvailableMonster(CharacterObject* targetCharacter, engine::Vector2 startPosition, GroundObject* startGround,
                                                 MonsterManagerTypes::MonsterType monsterType,
                                                 const std::vector<MonsterObject*>& ignoreMonster);
    // Whether the monster's hit rectangle overlaps the hunter's reach box (AttackRange x scale to
    // each side, from its ground up to its height).
    static bool isAttackableMonster(CharacterObject* targetCharacter, const MonsterObject* targetMonster);
    // Automatic casts that went ahead since start-up (what scripts and run summaries report).
    static inline std::int64_t autoCastedSkillCount = 0;
    // Stops the character's auto-hunt, then always its path finding.
    static void stopAutoHunt(CharacterObject* targetCharacter);
    // Ends a character's or a pet's path-finding job (or clears the flag of a unit steered without
    // one) with the order NoMoveInput; nothing otherwise.
    static void stopPathFind(AutoPlayableUnitObject* targetCharacter);

    // Path finding: every form ends in the ground form, which replaces the unit's job by a new one.
    // The ground form: toward a point on a ground of targetField (the portal toward it when it is
    // another field), or after a unit.
    static void startPathFind(AutoPlayableUnitObject* character, FieldManagerTypes::FieldType targetField, engine::Vector2 targetPosition,
                              GroundObject* targetGround, std::function<void()> arriveAction, UnitObject* targetUnitObject,
                              float stopDistance, bool justGoToOutPortal, bool fromAutoHunt);
    // The point form: the ground under the point on the current field, else under the portal toward
    // targetField; a followed unit's position replaces the point.
    static void startPathFind(AutoPlayableUnitObject* character, FieldManagerTypes::FieldType targetField, engine::Vector2 targetPosition,
                              std::function<void()> arriveAction, UnitObject* targetUnitObject, float stopDistance, bool justGoToOutPortal,
                              bool fromAutoHunt);
    // The field form: to targetField (its portals), no point.
    static void startPathFind(AutoPlayableUnitObject* character, FieldManagerTypes::FieldType targetField, std::function<void()> arriveAction,
                              bool fromAutoHunt);
    // The restart form: the request again, from where the unit stands.
    static void startPathFind(const PathFindParameter& parameter);
    // The out-portal form: on the unit's own field, into its out portal with justGoToOutPortal.
    static void startPathFind(AutoPlayableUnitObject* character, bool justGoToOutPortal, bool fromAutoHunt);
    // The follow form: after a unit on the current field, standing within stopDistance of it.
    static void startPathFind(AutoPlayableUnitObject* character, UnitObject* targetUnitObject, float stopDistance);
    // The local point form: to a point of the unit's own field.
    static void startPathFind(AutoPlayableUnitObject* character, engine::Vector2 targetPosition, std::function<void()> arriveAction);

    // The x a unit standing at unitX on unitGround walks to when it leaves that ground for
    // targetGround over an edge: on the bottom ground the end of the target nearer to it; elsewhere
    // an end of the target (when it lies within the unit's ground) or of the unit's ground, chosen
    // by the squared distances between the two grounds' opposite ends.
    static float getEdgeWalkX(float unitX, GroundObject& unitGround, GroundObject& targetGround);

    // Passes the order to the current character on the field; a manual NoMoveInput is dropped while
    // it auto-hunts or path-finds.
    virtual void orderToCharacter(InputType inputType, bool isManualInput);
    // The target of the UI bindings: a manual order.
    void OnClickOrderToCharacter(int inputType) { orderToCharacter(static_cast<InputType>(inputType), true); }

    // Puts a record on the field: a unit from the pool "@" + its job's name at the record's
    // position, given the record and isMine, listed under the record (replacing any unit listed
    // there) and initialised. nullptr for a null record or a job without a pool.
    CharacterObject* spawnCharacter(const CharacterDataRef& characterData, bool isMine);
    // Takes one unit off the field: its auto-play stops, it is taken apart and goes back to its pool.
    void recycleCharacter(CharacterObject* characterObject);

    // Called by name from the game life cycle, never through the chains.
    void addManagerAction() override {}
    // Spawns the current character when it is not on the field (re-initialises it after a change
    // of game mode), stands it on its ground in Idle and points the camera at it.
    void startGame() override;
    // Locks the current character in Wait until the next startGame; nothing is recycled.
    void endGame() override;
    // Stops and recycles every playing character (without taking them apart) and forgets them.
    virtual void clearAllCharacter();

private:
    // Takes a unit's job out of the registry and stops its routine, without touching the unit
    // (which may be back in its pool); the job, or nullptr when there was none.
    static std::shared_ptr<PathFindParameter> removePathFindJob(const AutoPlayableUnitObject* unit);
    // One path-finding job: the set-up, then the walk, a frame per step, until it arrives, enters a
    // portal, restarts itself or is stopped.
    static engine::Routine pathFindRoutine(std::shared_ptr<PathFindParameter> job, const AutoPlayableUnitObject* unit);
    // One auto-hunt job's shared state (character_manager_auto_hunt.cpp).
    struct AutoHuntJob;
    // One auto-hunt job: its start, then a step per frame until it is stopped, restarts itself or
    // a dungeon's boss stage is cleared.
    static engine::Routine autoHuntRoutine(std::shared_ptr<AutoHuntJob> job, PooledRef<MonsterObject> initialMonster);
    // The attack step of a job: turn to the target, then an automatic skill or a basic attack.
    static void autoHuntAttack(CharacterObject& hunter, MonsterObject& target);

    // Engine clock and world point of the first tap of a possible double tap; none has come yet at
    // minus infinity.
    double m_lastTouchTime = -std::numeric_limits<double>::infinity();
    engine::Vector2 m_lastTouchPosition{};
};
