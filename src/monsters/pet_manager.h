#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/record/record.h"
#include "data/data_manager.h"
#include "data/stat_manager_types.h"
#include "items/inventory_manager_types.h"
#include "monsters/monster_manager_types.h"
#include "monsters/pet_object.h"
#include "units/unit_stat_data.h"

class FieldPetObject;
class MonsterObject;
class UnitObject;

// The pets: each character record owns at most one pet per monster kind, with its level,
// experience and rolled stats; the equipped one follows its character on the field and adds its
// stats, every owned one adds its own bonus stat. Wild pets appear where the player's character
// kills monsters and are caught with traps. The record operations are class-wide and take any
// character record, the player's own or a simulated player's.
class PetManager : public ManagerSingleton<PetManager> {
    VELOR_CLASS(PetManager)
public:
    using MonsterType = MonsterManagerTypes::MonsterType;
    using StatType = StatManagerTypes::StatType;
    using ConsumableType = InventoryManagerTypes::InventoryConsumableItemType;
    using PetDataRef = std::shared_ptr<DataManager::PetData>;

    // The highest pet level.
    static inline int petMaxLevel = 200;
    // The stats a pet gives while equipped.
    static constexpr int petStatMaxCount = 6;
    // Diamonds a new name costs.
    static constexpr int changePetNamePrice = 15;
    // Game seconds a wild pet stays.
    static constexpr float fieldPetLifeTime = 300.0f;
    // The percent chance that the player's kill of a normal monster brings a wild pet.
    static inline double fieldPetAppearChange = 0.5;
    // The tap radius around a wild pet, world units.
    static constexpr float touchRange = 1.2f;
    // Catch tries of a wild pet.
    static constexpr int fieldPetCatchCount = 3;
    // The distance a following pet keeps from its owner.
    static constexpr float followDistance = 1.6f;

    // ---- records ----
    // The record's first pet of that kind, or null.
    static PetDataRef getPetData(const DataManager::CharacterData& targetCharacterData, MonsterType petType);
    // The record's pet of equippedPetType, or null.
    static PetDataRef getCurrentEquippedPetData(const DataManager::CharacterData& targetCharacterData);
    // A new kind joins the record with rolled stats (the first is equipped) and is saved; an owned
    // kind has its stats rolled again, unsaved.
    static void obtainPet(DataManager::CharacterData& targetCharacterData, MonsterType petType);
    // Rolls the bonus, the own bonus stat and the six stats on the record's stream of the kind,
    // then refreshes the character's stats on the field.
    static void refreshPetStat(DataManager::CharacterData& targetCharacterData, DataManager::PetData& petData);
    // 2.0 to 10.0 percent, from the record's stream of the kind.
    static double getRandomStatBonusValue(DataManager::CharacterData& targetCharacterData, MonsterType petType);
    // A stat with a pet row, from the record's stream of the kind (None without any row).
    static StatType getRandomStatType(DataManager::CharacterData& targetCharacterData, MonsterType petType);
    // Equips the pet; on the field it follows its character at once and the stats follow.
    static void equipPet(DataManager::CharacterData& targetCharacterData, const DataManager::PetData& petData);
    // One catch try of the wild pet with a trap. A refusal (no trap, no tries left, no pet stone of
    // the kind, a full inventory) sets isCanceled and takes nothing; a try takes a trap and a try,
    // gives the pet stone on success, removes the wild pet on success or after its last try
    // (isRecycled) and saves.
    static void tryCatch(DataManager::CharacterData& targetCharacterData, FieldPetObject& fieldPetObject, bool& isCanceled,
                         bool& isSuccess, bool& isRecycled);
    // The catch chance in percent: 45, lowered for a pet above the character's level.
    static double getPetCatchSuccessChange(const DataManager::CharacterData& targetCharacterData, std::int64_t petLevel);
    // Adds experience and levels the pet up; nothing for a null pet or one at petMaxLevel (tested
    // only before the levels are counted, so one large amount can pass it).
    static void increasePetExp(DataManager::CharacterData& targetCharacterData, DataManager::PetData* petData, int exp);
    // The experience of a level: level x 73 + 30.
    static int getPetMaxExp(int level);
    // The experience a kill of the monster gives the pet (0 for a null pet or monster).
    static int getPetExp(const DataManager::PetData* petData, const MonsterObject* monster);
    // The experience of one pet stone.
    static int getPetStoneIncreaseExp(const DataManager::PetData& petData);
    // Pays the price and renames the pet (an empty name shows the default one).
    static void changePetName(DataManager::CharacterData& targetCharacterData, DataManager::PetData& petData, const std::string& newName);
    // The stats the record's pets give its character: the equipped pet's six stats and every
    // owned pet's own bonus.
    static UnitStatData getApplicableStat(const DataManager::CharacterData& targetCharacterData);
    // One stat of a pet, with its level and bonus; 0 (logged) for a stat without a pet row.
    static double getPetStatValue(const DataManager::PetData& petData, StatType statType, bool isOwnBonus);
    // The owned pet's own bonus stat, None when the kind is not owned.
    static StatType getPetOwnBonusStatType(const DataManager::CharacterData& targetCharacterData, MonsterType petType);
    // The owned pet's six stats, or a new empty list.
    static record::ListRef<StatType> getPetStatTypeList(const DataManager::CharacterData& targetCharacterData, MonsterType petType);
    // The pet's given name, or its kind's name when it has none.
    static std::string getPetName(const DataManager::PetData& petData);
    static std::string getPetDefaultName(MonsterType petType);
    // The kind's pet stone, None when there is none.
    static ConsumableType getPetStoneType(MonsterType petType);

    // ---- on the field ----
    // The pets following the characters on the field.
    std::vector<PooledRef<PetObject>> totalPlayingPetObjectList;
    // The wild pets on the field, in the order they appeared.
    static std::vector<PooledRef<FieldPetObject>> totalFieldPetObjectList;

    // Every playing character's equipped pet follows it.
    virtual void spawnAllPets();
    // A pet of the kind from "@Pet" follows the owner, replacing its following pet.
    virtual void spawnPet(MonsterType petType, UnitObject* owner);
    // Stops the pet's path finding, takes it apart, gives it back to its pool and, unless
    // ignoreRemove, drops it from the playing pets.
    virtual void clearPet(PetObject* petObject, bool ignoreRemove);
    // Every following pet back to its pool.
    virtual void clearPetObjects();
    // Every wild pet back to its pool.
    static void clearFieldPets();
    // A wild pet of the kind where the monster stands, once the main tutorial is completed.
    static void spawnFieldPet(MonsterType monsterType, MonsterObject* monster);
    // Takes the wild pet off the field.
    static void recycleFieldPet(FieldPetObject* fieldPetObject);
    // The wild pets' tap test of this frame: isTouched is set when a wild pet took the tap, and its
    // catch window opens 0.31 s later.
    virtual void fieldPetTouchUpdate(bool& isTouched);

    // Called by name from the game life cycle, never through the chains.
    void addManagerAction() override {}
    // Removes the pets and wild pets, then spawns every playing character's pet.
    void startGame() override;
    // Removes the pets and wild pets.
    void endGame() override;

private:
    // The record's stored stream of the kind, created (seed 0) when missing.
    static DataManager::RandomData& petStatRandomData(DataManager::CharacterData& targetCharacterData, MonsterType petType);
    // A forced save of an own record, the simulated player's file otherwise.
    static void saveRecord(const DataManager::CharacterData& targetCharacterData);
};
