// Pet records: obtaining, rolling stats on the stored streams, equipping, experience, names and the
// stats pets give their characters.
#include "monsters/pet_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/debug_manager.h"
#include "core/object_pool.h"
#include "core/record/enum_names.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/pet_object.h"
#include "online/plugin_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_obtain_pet.h"
#include "ui/items/ui_window_pet.h"
#include "units/character_object.h"

namespace {

using Stat = StatManagerTypes::StatType;

// The bonus roll: [20000, 100000) / 10000 percent.
constexpr int kBonusRollMin = 20000;
constexpr int kBonusRollMax = 100000;
constexpr double kBonusRollScale = 10000.0;
// The experience curve: level x 73 + 30.
constexpr int kExpPerLevel = 73;
constexpr int kExpBase = 30;
// A boss kill gives 15 times, a boss pet's stone 2.5 times, a boss pet's own bonus 3 times.
constexpr int kBossKillExpFactor = 15;
constexpr double kBossStoneFactor = 2.5;
constexpr double kBossOwnBonusFactor = 3.0;
// This floor applies before the boss factor, so a boss kill gives at least 2 x 15 = 30.
constexpr int kMinimumKillExp = 2;
// A stone's share of the level's requirement falls with the level to 5 %.
constexpr double kStoneLevelSpan = 70.0;
constexpr double kStoneMinimumShare = 0.05;
// The catch chance and how much each level above the character lowers it.
constexpr double kCatchChance = 45.0;
constexpr double kCatchLevelPenalty = 0.25;
constexpr const char* kLevelUpEffectPool = "@Effect_PetLevelUp";

// The integer nearest to v, a half going to the even neighbour.
float roundHalfEven(float v) {
    // The floor and the remainder decide the result: 2.5 has floor 2, which is even, and stays 2,
    // while 1.5 has floor 1, which is odd, and becomes 2. getPetExp builds on this tie rule.
    const float down = std::floor(v);
    const float rest = v - down;
    if (rest > 0.5f) return down + 1.0f;
    if (rest < 0.5f) return down;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

// The character on the field of the record, or nullptr.
CharacterObject* unitOf(const DataManager::CharacterData& record) { return CharacterManager::getCharacterObjectByData(record); }

// An isOpen without a value counts as closed, so the window is refreshed only while it is known to
// be open.
void refreshOpenPetWindow() {
    if (UIWindowPet* window = UIWindowPet::instance(); window != nullptr && window->isOpen.value_or(false)) window->refreshUI();
}

}  // namespace

// ---- records ----

PetManager::PetDataRef PetManager::getPetData(const DataManager::CharacterData& targetCharacterData, MonsterType petType) {
    // A record without a list simply owns no pets; obtainPet creates the list with the first one.
    if (targetCharacterData.petDataList == nullptr) return nullptr;
    for (const auto& pet : *targetCharacterData.petDataList)
        if (pet != nullptr && pet->petType == petType) return pet;
    return nullptr;
}

PetManager::PetDataRef PetManager::getCurrentEquippedPetData(const DataManager::CharacterData& targetCharacterData) {
    // equippedPetType is only a kind, not a link to a pet, so the result is null when the record
    // owns no pet of that kind.
    return getPetData(targetCharacterData, targetCharacterData.equippedPetType);
}

void PetManager::saveRecord(const DataManager::CharacterData& targetCharacterData) {
    if (targetCharacterData.isMine)
        DataManager::saveData(true);
    else
        AIManager::saveAIPlayerData(targetCharacterData);
}

void PetManager::obtainPet(DataManager::CharacterData& targetCharacterData, MonsterType petType) {
    // An owned kind is never added twice. The reroll writes into the existing pet, so its level,
    // experience and name stay and only the rolled stats change.
    if (const PetDataRef owned = getPetData(targetCharacterData, petType)) {
        if (targetCharacterData.isMine) AudioManager::playEffectSound("fx_change_option", 1.0f);
        refreshPetStat(targetCharacterData, *owned);
        return;
    }
    auto pet = std::make_shared<DataManager::PetData>();
    pet->petType = petType;
    refreshPetStat(targetCharacterData, *pet);
    if (targetCharacterData.petDataList == nullptr) targetCharacterData.petDataList = DataManager::CharacterData::newList<DataManager::PetData>();
    targetCharacterData.petDataList->push_back(pet);
    // The size is tested after the push, so 1 means that this pet is the record's first. Later
    // pets join without touching the equipped kind.
    if (targetCharacterData.petDataList->size() == 1) equipPet(targetCharacterData, *pet);
    if (!targetCharacterData.isMine) {
        AIManager::saveAIPlayerData(targetCharacterData);
        return;
    }
    if (UIWindowIngame* hud = UIWindowIngame::instance()) {
        hud->isNewPetExist = true;
        hud->refreshIndicatorObjects(false);
    }
    DataManager::saveData(true);
    if (UIWindowObtainPet* window = UIWindowObtainPet::instance()) window->openObtainPetUI(petType);
}

DataManager::RandomData& PetManager::petStatRandomData(DataManager::CharacterData& targetCharacterData, MonsterType petType) {
    // Each kind draws from its own stream, so rolling one kind does not move the sequence of
    // another. The returned reference leads into the record's map, so a draw works on the stored
    // stream and not on a copy.
    auto& streams = targetCharacterData.petStatRandomData;
    if (streams == nullptr) streams = std::make_shared<record::OrderedMap<MonsterType, DataManager::RandomData>>();
    // A new stream has seed 0.
    return (*streams)[petType];
}

double PetManager::getRandomStatBonusValue(DataManager::CharacterData& targetCharacterData, MonsterType petType) {
    // A draw of 35000 becomes 3.5 percent. The divisor is a real number, which keeps the decimals.
    return petStatRandomData(targetCharacterData, petType).getRandomValue(kBonusRollMin, kBonusRollMax) / kBonusRollScale;
}

PetManager::StatType PetManager::getRandomStatType(DataManager::CharacterData& targetCharacterData, MonsterType petType) {
    const auto stats = BalanceManager::getTotalPetStatList();
    const int count = stats == nullptr ? 0 : static_cast<int>(stats->size());
    const int index = static_cast<int>(petStatRandomData(targetCharacterData, petType).getRandomValue(0, count));
    // With no stat rows the count is 0 and no index can pass this test, so the list is not read
    // and the result is None.
    if (index < 0 || index >= count) return Stat::None;
    return (*stats)[static_cast<std::size_t>(index)];
}

void PetManager::refreshPetStat(DataManager::CharacterData& targetCharacterData, DataManager::PetData& petData) {
    // The eight draws come from one stream in a fixed order: the bonus, the own bonus stat, then
    // the six stats. Reordering them, or adding a draw between them, would give other stats for
    // the same stored stream.
    petData.statBonusValue = getRandomStatBonusValue(targetCharacterData, petData.petType);
    petData.ownBonusStatType = getRandomStatType(targetCharacterData, petData.petType);
    if (petData.statDataList == nullptr) petData.statDataList = std::make_shared<std::vector<StatType>>();
    petData.statDataList->clear();
    // The draws are independent, so one stat can fill several of the six places; getApplicableStat
    // then adds it once for each place.
    for (int i = 0; i < petStatMaxCount; ++i) petData.statDataList->push_back(getRandomStatType(targetCharacterData, petData.petType));
    if (CharacterObject* character = unitOf(targetCharacterData)) character->refreshCharacterStat();
}

void PetManager::equipPet(DataManager::CharacterData& targetCharacterData, const DataManager::PetData& petData) {
    // The kind is written before the field is looked at, so a character who is not on the field
    // keeps the choice, and spawnAllPets finds it when play starts. Nothing is saved here; that is
    // left to the caller.
    targetCharacterData.equippedPetType = petData.petType;
    CharacterObject* character = unitOf(targetCharacterData);
    if (character == nullptr) return;
    if (PetManager* pets = instance()) pets->spawnPet(petData.petType, character);
    character->refreshCharacterStat();
}

double PetManager::getPetCatchSuccessChange(const DataManager::CharacterData& targetCharacterData, std::int64_t petLevel) {
    const std::int64_t characterLevel = targetCharacterData.characterLevel;
    if (petLevel <= characterLevel) return kCatchChance;
    // The penalty divides instead of subtracting, so the chance shrinks but does not reach 0. A
    // pet 4 levels above the character has 45 / (1 + 0.25 x 4) = 22.5 percent.
    return kCatchChance / (1.0 + kCatchLevelPenalty * static_cast<double>(petLevel - characterLevel));
}

// ---- experience ----

int PetManager::getPetMaxExp(int level) { return level * kExpPerLevel + kExpBase; }

void PetManager::increasePetExp(DataManager::CharacterData& targetCharacterData, DataManager::PetData* petData, int exp) {
    if (petData == nullptr || petData->level >= petMaxLevel) return;
    // The stored experience stops at the int maximum instead of wrapping.
    petData->exp = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(petData->exp) + exp, INT_MIN, INT_MAX));
    bool levelled = false;
    // The surplus carries over, so one amount can give several levels. A level 1 pet brought to
    // 300 experience pays 103 for level 2, has 197 left, pays 176 for level 3 and stops with 21,
    // because the next level needs 249.
    while (petData->exp >= getPetMaxExp(petData->level)) {
        petData->exp -= getPetMaxExp(petData->level);
        ++petData->level;
        levelled = true;
    }
    // The character is refreshed once after the loop, however many levels were gained, and not at
    // all when the experience gave none.
    if (levelled)
        if (CharacterObject* character = unitOf(targetCharacterData)) {
            if (PetObject* pet = character->currentFollowingPet.get()) {
                if (auto* effect = ObjectPool::Spawn<engine::GameObject>(kLevelUpEffectPool, {}, &pet->gameObject()))
                    pet->totalUnitEffectObjectList.emplace_back(effect);
                pet->refreshPetNameText();
            }
            // Every owned pet's own bonus counts, so a pet that is not following changes the stats too.
            character->refreshCharacterStat();
        }
    // This runs without a new level too, because the stored experience has changed in any case.
    refreshOpenPetWindow();
}

int PetManager::getPetExp(const DataManager::PetData* petData, const MonsterObject* monster) {
    if (petData == nullptr || monster == nullptr) return 0;
    const std::int64_t monsterLevel = static_cast<std::int32_t>(static_cast<std::uint32_t>(monster->unitLevel));
    const std::int64_t d = monsterLevel - petData->level;
    std::int64_t e = kMinimumKillExp;
    // The level difference is halved, rounded with ties to even, and doubled, so the result is
    // always even: a difference of 5 gives 2.5, then 2, then 4, while 7 gives 3.5, then 4, then 8.
    if (d >= 1) e = 2 * static_cast<std::int64_t>(roundHalfEven(static_cast<float>(d) * 0.5f));
    // A difference of 1 rounds to 0 above and is lifted to the minimum here. Pets at or above the
    // monster's level already start from it.
    e = std::max<std::int64_t>(e, kMinimumKillExp);
    if (monster->isBoss) e *= kBossKillExpFactor;
    // The product is formed in 64 bits and capped before the narrowing, so a huge level difference
    // gives the int maximum and not a wrapped number.
    return static_cast<int>(std::min<std::int64_t>(e, INT_MAX));
}

int PetManager::getPetStoneIncreaseExp(const DataManager::PetData& petData) {
    // The level over 70 as a real number: the share falls at every level.
    const double share = std::max(1.0 - petData.level / kStoneLevelSpan, kStoneMinimumShare);
    double exp = static_cast<double>(getPetMaxExp(petData.level)) * share;
    if (MonsterManager::isBossMonster(petData.petType)) exp *= kBossStoneFactor;
    // The fraction is cut once, after the boss factor. At level 35 the share is 0.5 of 2585, which
    // is 1292.5: a normal pet gets 1292, a boss pet 3231 (from 3231.25) and not 2.5 x 1292 = 3230.
    return static_cast<int>(exp);
}

// ---- names ----

void PetManager::changePetName(DataManager::CharacterData& targetCharacterData, DataManager::PetData& petData, const std::string& newName) {
    // The callback keeps plain pointers to the record and the pet, so both must stay alive until
    // the payment has been answered. The new name is copied into it and has no such condition.
    DataManager::CharacterData* record = &targetCharacterData;
    DataManager::PetData* pet = &petData;
    GameResourcesManager::useGameResourceAction(
        targetCharacterData, GameResourcesManager::GameResourceType::Diamond, changePetNamePrice, [record, pet, newName](bool paid) {
            // Without payment nothing changes: no event, no new name and no save.
            if (!paid) return;
            if (record->isMine)
                PluginManager::LogEvent(PluginManager::EventType::PetNameChange,
                                        std::string(record::enumName(pet->petType)) + " : " + std::to_string(changePetNamePrice));
            // The name is set before the save and the refreshes, so the stored record, the pet
            // window and the name text all work from the new one.
            pet->petName = newName;
            saveRecord(*record);
            refreshOpenPetWindow();
            if (CharacterObject* character = unitOf(*record))
                if (PetObject* following = character->currentFollowingPet.get()) following->refreshPetNameText();
        });
}

std::string PetManager::getPetName(const DataManager::PetData& petData) {
    return petData.petName.empty() ? getPetDefaultName(petData.petType) : petData.petName;
}

std::string PetManager::getPetDefaultName(MonsterType petType) { return MonsterManager::getMonsterName(petType); }

PetManager::ConsumableType PetManager::getPetStoneType(MonsterType petType) {
    if (petType == MonsterType::None || petType == MonsterType::Length) return ConsumableType::None;
    // The stone is found by spelling: the prefix plus the kind's enumerator name must match an
    // enumerator of ConsumableType. Renaming either side breaks the match and gives None, and
    // tryCatch then refuses the kind.
    const std::string name = "PetStone_" + std::string(record::enumName(petType));
    return record::enumFromName<ConsumableType>(name).value_or(ConsumableType::None);
}

// ---- stats ----

double PetManager::getPetStatValue(const DataManager::PetData& petData, StatType statType, bool isOwnBonus) {
    const auto row = BalanceManager::getPetStatData(statType);
    if (row == nullptr) {
        DebugManager::LogError("Pet stat is wrong : " + std::string(record::enumName(statType)));
        return 0.0;
    }
    // Level 1 gives the plain base value, since growth counts the levels gained after it.
    const double levels = static_cast<double>(petData.level - 1);
    double value = 0.0;
    if (isOwnBonus) {
        value = row->ownBonusStatBaseValue + row->ownBonusStatValuePerLevel * levels;
        if (MonsterManager::isBossMonster(petData.petType)) value *= kBossOwnBonusFactor;
    } else {
        value = row->statBaseValue + row->statValuePerLevel * levels;
    }
    // The rolled bonus is a percentage on top of the finished value. With base 10, 2 per level,
    // level 6 and a bonus of 5, the value is 10 + 2 x 5 = 20, then 21; as a boss pet's own bonus
    // it is 60, then 63.
    return value * (petData.statBonusValue / 100.0 + 1.0);
}

UnitStatData PetManager::getApplicableStat(const DataManager::CharacterData& targetCharacterData) {
    UnitStatData stat;
    if (targetCharacterData.petDataList == nullptr) return stat;
    // Values are added to what the stat already holds, so repeated stats and several pets with the
    // same stat stack.
    const auto add = [&stat](StatType type, double value) { stat.setValue(type, stat.getValue(type) + value); };
    for (const auto& pet : *targetCharacterData.petDataList) {
        if (pet == nullptr) continue;
        if (pet->petType == targetCharacterData.equippedPetType && pet->statDataList != nullptr)
            for (const StatType type : *pet->statDataList) add(type, getPetStatValue(*pet, type, false));
        // This stands outside the test for the equipped kind, so the equipped pet gives its own
        // bonus in addition to its six stats.
        add(pet->ownBonusStatType, getPetStatValue(*pet, pet->ownBonusStatType, true));
    }
    return stat;
}

PetManager::StatType PetManager::getPetOwnBonusStatType(const DataManager::CharacterData& targetCharacterData, MonsterType petType) {
    const PetDataRef pet = getPetData(targetCharacterData, petType);
    return pet != nullptr ? pet->ownBonusStatType : Stat::None;
}

record::ListRef<PetManager::StatType> PetManager::getPetStatTypeList(const DataManager::CharacterData& targetCharacterData,
                                                                     MonsterType petType) {
    const PetDataRef pet = getPetData(targetCharacterData, petType);
    if (pet != nullptr && pet->statDataList != nullptr) return pet->statDataList;
    return std::make_shared<std::vector<StatType>>();
}
