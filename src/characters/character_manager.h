#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/manager_singleton.h"
#include "core/pooled_ref.h"
#include "core/record/ordered_map.h"
#include "data/data_manager.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "units/unit_stat_data.h"
#include "world/field_manager_types.h"

class AutoPlayableUnitObject;
class CharacterObject;
class MonsterObject;

// The playing characters: spawning, orders, auto-play and the party's characters on the field.
class CharacterManager : public ManagerSingleton<CharacterManager> {
    VELOR_CLASS(CharacterManager)
public:
    using CharacterType = CharacterManagerTypes::CharacterType;
    using InputType = CharacterManagerTypes::InputType;
    using PassiveSkillType = CharacterManagerTypes::PassiveSkillType;

    // The highest job index; a character starts at job 1.
    static constexpr int jobMaxIndex = 3;
    // The character level at which the change to a job opens: 30 for job 2, 80 for job 3, 500 for
    // any other index.
    static int getJobQuestRequireLevel(int jobIndex);

    // Seconds a character ignores further hits after one.
    static constexpr float invincibleTime = 1.0f;

    // A walk-to-field order in progress.
    static bool isMovingToPrevMap;
    static bool isMovingToNextMap;
    static FieldManagerTypes::FieldType targetMovingField;
    // Where the current character last died and the percent of a level's experience it lost.
    static FieldManagerTypes::FieldType dieBeforeField;
    static double decreasedExpPercent;

    // The record of the character the player controls; when there is none, one shared blank
    // record that is only for reading.
    static std::shared_ptr<const DataManager::CharacterData> currentCharacterGameData();
    // The same record for writing; nullptr when no character is current.
    static std::shared_ptr<DataManager::CharacterData> currentCharacterRecord();
    // A passive skill's value 1 or 2 for a character; 0 for any other index. Calculated, OrdOfExplosion
    // takes the OrdMastery1 value once learned. DeathSword still lacks its weapon term.
    static double getPassiveSkillValue(const DataManager::CharacterData* targetCharacterData, PassiveSkillType passiveType,
                                       int valueIndex, bool isCalculatedDescription);
    // The spawned scene object of a character record, or nullptr when it is not spawned.
    static CharacterObject* getCharacterObjectByData(const DataManager::CharacterData& characterData);
    // The current character's unit: its entry in totalPlayingCharacterList, or nullptr when it is
    // not on the field.
    virtual CharacterObject* currentCharacterObject() const;

    // The ord-energy picture of every skin, by skin number (scene data).
    static inline std::vector<std::shared_ptr<const engine::Sprite>> totalOrdEnergySpriteList;
    // The scene's sprite lists from the atlas: "OrdEnergy_" and the skin's name for every skin.
    static void setDefaultSprites();

    // The characters on the field, the player's current one and the simulated players', by record
    // identity, in the order they were put there (the closest-character queries walk that order).
    using CharacterDataRef = std::shared_ptr<DataManager::CharacterData>;
    using PlayingCharacterList = record::OrderedMap<CharacterDataRef, PooledRef<CharacterObject>, std::hash<CharacterDataRef>,
                                                    std::equal_to<CharacterDataRef>>;
    PlayingCharacterList totalPlayingCharacterList;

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

    // The current character is on the field and its auto-hunt or path finding runs.
    static bool isAutoPlaying();
    // That character is on the field with a running auto-hunt or path finding.
    static bool isPlayingAuto(const DataManager::CharacterData& characterData);
    // The auto level of the character's record, 1 without one.
    static int getAutoLevel(const CharacterObject* targetCharacter);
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

    // The character's full stats, a new record on every call. Built from the class base and the
    // level, the tears of goddess, the warrior's iron will, the extra percentages, the attack speed
    // and the caps; the sources of the other subsystems (equipment, passives, buffs, pet, fever,
    // skins) join as they are built.
    UnitStatData getCharacterStat(const DataManager::CharacterData& targetCharacterData) const;
    // Re-decides what the current character does: quest auto-play, a pending map move, the way back
    // to its death field or auto-hunt. Stand-in: does nothing yet (comes with the characters subsystem).
    static void checkAutoPlayState() {}
    // (Re)starts the character's auto-hunt with no target field or monster kind. Stand-in: only
    // sets isAutoHuntPlaying yet (the hunting itself comes with auto-hunt).
    static void startAutoHunt(CharacterObject* targetCharacter);
    // Stops the character's auto-hunt, then always its path finding.
    static void stopAutoHunt(CharacterObject* targetCharacter);
    // Stops a running path finding of a character or a pet with the order NoMoveInput; nothing
    // otherwise.
    static void stopPathFind(AutoPlayableUnitObject* targetCharacter);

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
};
