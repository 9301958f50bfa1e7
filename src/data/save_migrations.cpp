// Version migrations of the account record and the repairs that run on every loaded record.

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "data/save_records.h"
#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "items/shop_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/fever_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/pet_manager.h"
#include "skills/skill_manager.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

using Character = DataManager::CharacterData;
using Field = FieldManager::FieldType;
using Slot = InventoryManager::InventorySlotType;

constexpr int kDungeonWorldCount = 5;
constexpr int kDungeonsPerWorld = 11;
constexpr int kTowerFloorsToKeep = 55;
constexpr int kLastMonsterType = 54;
constexpr double kTearOfGoddessDivisor = 14.7215;
constexpr int kPotionTopUp = 99999;
constexpr int kMaxJobIndex = 3;
constexpr int kMinAutoLevel = 1;
constexpr int kMaxAutoLevel = 30;
// The place counts a new record starts with, and a bound no purchase comes near, so that adding
// places to a count never overflows.
constexpr int kStartingSafeCount = 6;
constexpr int kStartingFriendCount = 20;
constexpr int kStartingInventorySlots = 65;
constexpr int kMaxPlaceCount = 1'000'000;

template <class F>
void forEachCharacter(F&& fn) {
    const auto& data = DataManager::currentGameData;
    if (!data || !data->characterDataList) return;
    for (const auto& [key, character] : *data->characterDataList)
        if (character) fn(*character);
}

// Replaces every non-finite float and double reachable from a value by the value a new record of
// the same type holds (0 inside collections).
class NonFiniteRepair {
public:
    void value(const record::TypeDesc& d, void* v) {
        using record::Kind;
        switch (d.kind) {
            case Kind::Double: {
                double& x = *static_cast<double*>(v);
                if (!std::isfinite(x)) x = 0.0;
                return;
            }
            case Kind::Float: {
                float& x = *static_cast<float*>(v);
                if (!std::isfinite(x)) x = 0.0f;
                return;
            }
            case Kind::Record: recordFields(d, v); return;
            case Kind::Pointer: {
                const record::TypeDesc::Target t = d.target(v);
                if (!t.object || !seen_.insert(t.object).second) return;
                value(*t.desc, const_cast<void*>(t.object));
                return;
            }
            case Kind::List:
                for (size_t i = 0; i < d.size(v); ++i)
                    if (void* e = d.at(v, i)) value(d.element(), e);
                return;
            case Kind::Map:
                d.forEach(v, [&](const void*, const void* item) { value(d.value(), const_cast<void*>(item)); });
                return;
            default: return;
        }
    }

private:
    void recordFields(const record::TypeDesc& d, void* rec) {
        for (const record::Field& f : d.schema().fields) {
            void* slot = f.access->at(rec);
            const record::Kind k = f.desc().kind;
            const bool bad = (k == record::Kind::Double && !std::isfinite(*static_cast<double*>(slot))) ||
                             (k == record::Kind::Float && !std::isfinite(*static_cast<float*>(slot)));
            if (bad) {
                const void* fallback = f.access->at(defaultOf(d));
                if (k == record::Kind::Double) *static_cast<double*>(slot) = *static_cast<const double*>(fallback);
                else *static_cast<float*>(slot) = *static_cast<const float*>(fallback);
            } else {
                value(f.desc(), slot);
            }
        }
    }

    const void* defaultOf(const record::TypeDesc& d) {
        auto it = defaults_.find(&d);
        if (it == defaults_.end()) it = defaults_.emplace(&d, d.newBox()).first;
        return it->second.get();
    }

    std::unordered_set<const void*> seen_;
    std::unordered_map<const record::TypeDesc*, record::Box> defaults_;
};

template <class T>
void repairNonFinite(T& root) {
    NonFiniteRepair().value(record::typeDesc<T>(), &root);
}

template <class T>
void ensureList(Character::List<T>& list) {
    if (!list) list = Character::newList<T>();
}

template <class K, class V>
void ensureMap(record::MapRef<K, V>& map) {
    if (!map) map = std::make_shared<record::OrderedMap<K, V>>();
}

// Removes the stack at position i, through the inventory when it knows the record.
template <class T>
void removeStack(Character& character, Character::List<T>& list, size_t i) {
    const std::shared_ptr<T> stack = (*list)[i];
    if (stack) InventoryManager::removeInventoryData(character, stack, false);
    if (i < list->size() && (*list)[i] == stack) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
}

// Leaves at most one stack per type and no empty stack.
template <class T, class TypeOf>
void mergeStacks(Character& character, Character::List<T>& list, TypeOf typeOf) {
    ensureList(list);
    size_t i = 0;
    while (i < list->size()) {
        const std::shared_ptr<T> stack = (*list)[i];
        if (!stack || stack->count <= 0) {
            removeStack(character, list, i);
            continue;
        }
        std::int64_t total = stack->count;
        for (size_t j = i + 1; j < list->size();) {
            const std::shared_ptr<T>& other = (*list)[j];
            if (other && typeOf(*other) == typeOf(*stack)) {
                total += other->count;
                removeStack(character, list, j);
            } else {
                ++j;
            }
        }
        stack->count = static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
        if (stack->count <= 0) {
            removeStack(character, list, i);
            continue;
        }
        ++i;
    }
}

// The account's amounts inside the ranges the credit and spend paths keep, and a playing
// character that exists.
void repairAccountValues(DataManager::GameData& data) {
    data.diamond = std::max<std::int64_t>(data.diamond, 0);
    data.totalMileage = std::max(data.totalMileage, 0);
    data.usedMileage = std::clamp(data.usedMileage, 0, data.totalMileage);
    data.mileage = std::clamp(data.mileage, 0, data.totalMileage);
    const auto& characters = *data.characterDataList;
    if (data.currentPlayingCharacterIndex != -1 && !characters.contains(data.currentPlayingCharacterIndex))
        data.currentPlayingCharacterIndex = characters.empty() ? -1 : characters.begin()->first;
}

std::int64_t clampTicks(std::int64_t ticks) { return std::clamp(ticks, engine::DateTime::MinTicks, engine::DateTime::MaxTicks); }

// The teleport level up to its cap, place counts from their start up to the bound, and tick
// stamps inside the calendar.
void clampAccountCountsAndStamps(DataManager::GameData& data) {
    data.teleportLevel = std::clamp(data.teleportLevel, 1, CharacterManager::teleportMaxLevel);
    data.safeCount = std::clamp(data.safeCount, kStartingSafeCount, kMaxPlaceCount);
    data.totalFriendCount = std::clamp(data.totalFriendCount, kStartingFriendCount, kMaxPlaceCount);
    for (std::int64_t* ticks : {&data.lastCloudSavedTime, &data.lastSaveTime, &data.targetOtherUserBossPartyJoinTime,
                                &data.freeGoldTargetTimeTicks, &data.freeDiamondTargetTimeTicks})
        *ticks = clampTicks(*ticks);
}

std::shared_ptr<record::OrderedMap<Slot, bool>> fullAutoSellMap() {
    auto map = std::make_shared<record::OrderedMap<Slot, bool>>();
    (*map)[Slot::Weapon] = true;
    (*map)[Slot::Armor] = true;
    (*map)[Slot::Accessory] = true;
    return map;
}

// ---- character repair steps, in the order refreshCharacterData runs them ----

// A record is one of the player's own when the account's character list holds this very record.
void markOwnership(Character& c) {
    const auto& data = DataManager::currentGameData;
    c.isOtherUser = false;
    c.isMine = false;
    if (data && data->characterDataList) {
        for (const auto& [key, own] : *data->characterDataList)
            if (own.get() == &c) c.isMine = true;
    }
}

// Pets above the level cap come from older caps; a field best below the first field was never set.
void capOwnPets(Character& c) {
    for (const auto& pet : *c.petDataList)
        if (pet && pet->level > PetManager::petMaxLevel) pet->level = PetManager::petMaxLevel;
    if (static_cast<int>(c.bestHighFieldType) < 1) c.bestHighFieldType = c.currentFieldType;
}

// Simulated players always play with the same automatic options, whatever their record says.
void setSimulatedPlayerOptions(Character& c) {
    c.isIgnoreAttackedMonster = true;
    c.isUseAutoSkill = true;
    c.isAutoUseFever = true;
    c.isAutoUseHeal = true;
    c.isIgnoreFieldBoss = false;
    c.isEquipmentAutoSellForCGrade = false;
    c.isEquipmentAutoSellForBGrade = false;
    for (const auto& skin : *c.characterSkinDataList)
        if (skin) skin->isEquippedJustSkin = skin->isEquipped;
}

// Gold outside its range, negative diamonds or skill points, levels out of range, potion kinds
// that are not potions, gauge settings and auto levels out of range are what older, damaged or
// edited records hold; the account takes the first auto level it sees.
void clampResourcesAndPotions(Character& c) {
    const auto& data = DataManager::currentGameData;
    c.gold = std::clamp(c.gold, 0.0, GameResourcesManager::goldMaxValue);
    c.diamond = std::max<std::int64_t>(c.diamond, 0);
    c.skillPoint = std::max<std::int64_t>(c.skillPoint, 0);
    c.characterLevel = std::clamp<std::int64_t>(c.characterLevel, 1, LevelManager::getMaxLevel());
    for (const auto& pet : *c.petDataList)
        if (pet) pet->level = std::clamp(pet->level, 1, PetManager::petMaxLevel);
    if (!PotionManager::isHPPotion(c.currentHPPotionType))
        c.currentHPPotionType = InventoryManager::InventoryConsumableItemType::StarterHPPotion;
    if (!PotionManager::isManaPotion(c.currentManaPotionType))
        c.currentManaPotionType = InventoryManager::InventoryConsumableItemType::StarterMPPotion;
    c.hpProgress = std::clamp(c.hpProgress, 10.0, 100.0);
    c.manaProgress = std::clamp(c.manaProgress, 10.0, 100.0);
    if (data && data->autoLevel <= 0) {
        data->autoLevel = c.autoLevel;
        data->autoLevelExp = c.autoLevelExp;
    }
    c.setCurrentAutoLevel(std::clamp(c.currentAutoLevel(), kMinAutoLevel, kMaxAutoLevel));
    // An own record's level is kept beside the account's; it stays in range as well.
    c.autoLevel = std::clamp(c.autoLevel, kMinAutoLevel, kMaxAutoLevel);
}

// The job grade, the inventory places, the daily quest day (a day of the year, or -1 for none) and
// the copies of each skin (an owned skin has at least one) inside what play produces. Simulated
// players are made with every place an int holds.
void clampCharacterCounts(Character& c) {
    c.jobIndex = std::clamp(c.jobIndex, 1, kMaxJobIndex);
    const int mostPlaces = c.isMine ? kMaxPlaceCount : std::numeric_limits<int>::max();
    c.inventorySlotCount = std::clamp(c.inventorySlotCount, kStartingInventorySlots, mostPlaces);
    if (c.dailyQuestDayOfYear < 1 || c.dailyQuestDayOfYear > 366) c.dailyQuestDayOfYear = -1;
    for (const auto& skin : *c.characterSkinDataList)
        if (skin) skin->count = std::clamp(skin->count, 1, DataManager::CharacterSkinData::maxCount);
}

bool isTableField(Field field) { return static_cast<int>(field) >= 0 && field < Field::Length; }

// A simulated player's fields inside the table, or it stays stuck on a field that does not exist:
// its place goes back to the field it was made for, else to the first hunting field of the world
// of its best field (of the first world when that is unknown too).
void repairSimulatedPlayerFields(Character& c) {
    if (!isTableField(c.currentFieldType)) {
        const Field town = isTableField(c.bestHighFieldType) ? FieldManager::getClosestTown(c.bestHighFieldType) : Field::World_1;
        c.currentFieldType = isTableField(c.createdField) ? c.createdField : static_cast<Field>(static_cast<int>(town) + 1);
    }
    if (!isTableField(c.bestHighFieldType)) c.bestHighFieldType = c.currentFieldType;
    if (!isTableField(c.prevFieldType)) c.prevFieldType = Field::None;
    if (!isTableField(c.targetMoveFieldType)) c.targetMoveFieldType = Field::None;
}

// Records from before the full slot list keep two slots or fewer: they get every slot.
void fillAutoSellSlots(Character& c) {
    if (!c.autoSellSlotStateForCGrade || c.autoSellSlotStateForCGrade->size() <= 2) c.autoSellSlotStateForCGrade = fullAutoSellMap();
    if (!c.autoSellSlotStateForBGrade || c.autoSellSlotStateForBGrade->size() <= 2) c.autoSellSlotStateForBGrade = fullAutoSellMap();
}

// Every missing skill type gets a locked level-1 entry; present entries stay as they are.
void addMissingSkills(Character& c) {
    ensureMap(c.skillDataList);
    for (int t = 0; t < static_cast<int>(SkillManager::SkillType::Length); ++t) {
        const auto type = static_cast<SkillManager::SkillType>(t);
        const auto it = c.skillDataList->find(type);
        if (it != c.skillDataList->end() && it->second) continue;
        auto skill = std::make_shared<DataManager::SkillData>();
        skill->currentSkillType = type;
        skill->isUnlocked = false;
        skill->level = 1;
        (*c.skillDataList)[type] = skill;
    }
}

// Every skill button key has an entry (empty when unset); the selected deck is 1 or 2.
void fillSkillButtons(Character& c) {
    ensureMap(c.skillButtonData);
    for (int key = 1; key <= SkillManager::skillButtonMaxIndex; ++key)
        if (!c.skillButtonData->contains(key)) (*c.skillButtonData)[key] = nullptr;
    if (c.currentSelectedSkillDexIndex != 1 && c.currentSelectedSkillDexIndex != 2) c.currentSelectedSkillDexIndex = 1;
}

// The equipment lists exist; stacks of one consumable or etc kind split over several entries merge.
void mergeInventoryStacks(Character& c) {
    ensureList(c.weaponInventoryData);
    ensureList(c.armorInventoryData);
    ensureList(c.accessoryInventoryData);
    mergeStacks(c, c.consumableInventoryData, [](const DataManager::ConsumableInventoryData& s) { return s.currentConsumableType; });
    mergeStacks(c, c.etcInventoryData, [](const DataManager::EtcInventoryData& s) { return s.currentEtcType; });
}

template <class T>
bool holdsItem(const Character::List<T>& list, std::int64_t itemIndex) {
    return std::any_of(list->begin(), list->end(), [&](const auto& item) { return item && item->itemIndex == itemIndex; });
}

template <class T>
void clampItemStamps(const Character::List<T>& list) {
    for (const auto& item : *list)
        if (item) item->acquiredTime = clampTicks(item->acquiredTime);
}

// A worn slot names an item of its family's list or nothing; items carry stamps inside the calendar.
void repairWornItems(Character& c) {
    const auto keep = [](std::int64_t& slot, bool named) {
        if (slot != -1 && !named) slot = -1;
    };
    keep(c.equippedWeaponDataIndex, holdsItem(c.weaponInventoryData, c.equippedWeaponDataIndex));
    for (std::int64_t* slot : {&c.equippedHelmetDataIndex, &c.equippedArmorDataIndex, &c.equippedCapeDataIndex, &c.equippedBootsDataIndex})
        keep(*slot, holdsItem(c.armorInventoryData, *slot));
    for (std::int64_t* slot : {&c.equippedNecklaceDataIndex, &c.equippedEarringData1Index, &c.equippedEarringData2Index,
                               &c.equippedRingData1Index, &c.equippedRingData2Index})
        keep(*slot, holdsItem(c.accessoryInventoryData, *slot));
    clampItemStamps(c.weaponInventoryData);
    clampItemStamps(c.armorInventoryData);
    clampItemStamps(c.accessoryInventoryData);
    clampItemStamps(c.consumableInventoryData);
    clampItemStamps(c.etcInventoryData);
}

// Every dungeon world holds all its dungeons, numbered from 1.
void fillDungeons(Character& c) {
    ensureMap(c.dungeonData);
    for (int w = 0; w < kDungeonWorldCount; ++w) {
        const auto world = static_cast<WorldManager::WorldType>(w);
        auto& list = (*c.dungeonData)[world];
        ensureList(list);
        while (list->size() < static_cast<size_t>(kDungeonsPerWorld)) {
            auto dungeon = std::make_shared<DataManager::DungeonData>();
            dungeon->worldType = world;
            dungeon->dungeonIndex = static_cast<int>(list->size()) + 1;
            list->push_back(dungeon);
        }
    }
}

// An equipped pet the character does not own is taken off.
void dropUnownedPet(Character& c) {
    ensureMap(c.petStatRandomData);
    const bool petOwned = std::any_of(c.petDataList->begin(), c.petDataList->end(),
                                      [&](const auto& pet) { return pet && pet->petType == c.equippedPetType; });
    if (!petOwned) c.equippedPetType = MonsterManager::MonsterType::None;
}

// A fever type without a record gets an empty one.
void addMissingFevers(Character& c) {
    ensureMap(c.feverData);
    for (int f = 0; f < static_cast<int>(FeverManager::FeverType::Length); ++f) {
        const auto type = static_cast<FeverManager::FeverType>(f);
        if (c.feverData->contains(type) && c.feverData->at(type)) continue;
        auto fever = std::make_shared<DataManager::FeverData>();
        fever->feverType = type;
        (*c.feverData)[type] = fever;
    }
}

// Every raid boss has a raid record and a best record (which starts from the raid's real clears).
void addMissingBossRaids(Character& c) {
    ensureList(c.totalBossRaidDataList);
    ensureList(c.totalBestBossRaidDataList);
    for (int t = 0; t <= kLastMonsterType; ++t) {
        const auto type = static_cast<MonsterManager::MonsterType>(t);
        if (!MonsterManager::isBossMonster(type)) continue;
        if (!BossRaidManager::getBossRaidData(c, type)) {
            auto raid = std::make_shared<DataManager::BossRaidData>();
            raid->bossType = type;
            c.totalBossRaidDataList->push_back(raid);
        }
        if (!BossRaidManager::getBossRaidBestData(c, type)) {
            auto best = std::make_shared<DataManager::BossRaidData>();
            best->bossType = type;
            best->realClearCount = BossRaidManager::getBossRaidData(c, type)->realClearCount;
            c.totalBestBossRaidDataList->push_back(best);
        }
    }
}

// Simulated players never run out of potions.
void topUpSimulatedPotions(Character& c) {
    for (const auto type : {c.currentHPPotionType, c.currentManaPotionType}) {
        const int count = InventoryManager::getConsumableItemCount(c, type);
        if (count <= kPotionTopUp - 1) {
            DataManager::RandomData unseeded;
            InventoryManager::obtainConsumableItem(c, type, kPotionTopUp - count, false, true, unseeded);
        }
    }
}

// Every character owns its class's normal skin; one without it gets it equipped.
void giveNormalSkin(Character& c) {
    if (!CharacterSkinManager::getCharacterSkinData(c, CharacterSkinManager::CharacterSkinType::Normal, c.characterType)) {
        CharacterSkinManager::obtainCharacterSkin(c, CharacterSkinManager::CharacterSkinType::Normal, c.characterType, 1, false);
        CharacterSkinManager::equipCharacterSkin(c, CharacterSkinManager::CharacterSkinType::Normal);
    }
}

}  // namespace

// ---- migrations ----

void DataManager::initGameData() {
    if (!currentGameData) return;
    GameData& data = *currentGameData;
    const int old = data.dataVersion;
    // A record of a newer version keeps its version.
    data.dataVersion = std::max(old, currentDataVersion);

    if (!data.safeData) {
        data.safeCount = 6;
        data.safeData = CharacterData::newList<SafeData>();
    }
    // Version 1 files lack the fever-effect option; it starts on.
    if (old <= 1) data.isFeverEffectOn = true;
    // Version 2 files hold dungeon, tower and raid clears and limited-buy counts of the older
    // rules, and Tear-of-Goddess totals before the divisor.
    if (old <= 2) {
        resetDungeon();
        resetChalangeTop();
        resetBossRaid();
        ShopManager::isReservedResetLimitedBuyCount = true;
        forEachCharacter([](CharacterData& c) { c.totalTearOfGoddessValue /= kTearOfGoddessDivisor; });
    }
    // Version 3 files hold the older limited-buy counts.
    if (old <= 3) ShopManager::isReservedResetLimitedBuyCount = true;
    // Version 4 files hold dungeon clears of the older dungeon rules.
    if (old <= 4) resetDungeon();
    // Version 5 files lack the by-unit damage-text option, the 15 added inventory slots, the
    // ignore-attacked-monster option and the skin shown apart from the equipped one.
    if (old <= 5) {
        data.isDamageTextPrintByUnit = false;
        forEachCharacter([](CharacterData& c) {
            c.inventorySlotCount += 15;
            c.isIgnoreAttackedMonster = true;
            if (c.characterSkinDataList)
                for (const auto& skin : *c.characterSkinDataList)
                    if (skin) skin->isEquippedJustSkin = skin->isEquipped;
        });
    }
    // Version 6 files lack the raids' real clear counts.
    if (old <= 6) {
        forEachCharacter([](CharacterData& c) {
            if (!c.totalBossRaidDataList) return;
            for (const auto& raid : *c.totalBossRaidDataList)
                if (raid) raid->realClearCount = raid->clearCount;
        });
    }
    // Version 7 files hold raid clear counters of the older raid rules.
    if (old <= 7) resetBossRaid();
}

void DataManager::resetDungeon() {
    if (!currentGameData) return;
    bool clearedLast = false;
    forEachCharacter([&](CharacterData& c) {
        if (clearedLast || !c.dungeonData) return;
        const auto it = c.dungeonData->find(WorldManager::WorldType::Cruzna);
        if (it == c.dungeonData->end() || !it->second || it->second->empty()) return;
        const auto& last = it->second->back();
        clearedLast = last && last->isClear;
    });
    if (clearedLast) {
        currentGameData->maxDungeonClearData =
            std::make_shared<DungeonMaxClearData>(WorldManager::WorldType::Cruzna, kDungeonsPerWorld);
        return;
    }
    forEachCharacter([](CharacterData& c) {
        if (!c.dungeonData) return;
        for (const auto& [world, list] : *c.dungeonData) {
            if (!list) continue;
            for (const auto& dungeon : *list)
                if (dungeon) dungeon->isClear = false;
        }
    });
}

void DataManager::resetChalangeTop() {
    if (!currentGameData) return;
    bool kept = false;
    forEachCharacter([&](CharacterData& c) {
        if (kept || !c.chalangeTopData) return;
        const int noted = std::max(static_cast<int>(c.chalangeTopData->size()), kTowerFloorsToKeep);
        int cleared = 0;
        for (const auto& [floor, top] : *c.chalangeTopData)
            if (top && top->isClear) ++cleared;
        if (cleared >= kTowerFloorsToKeep) {
            currentGameData->maxChalangeTopClearIndex = noted;
            kept = true;
        }
    });
    if (kept) return;
    forEachCharacter([](CharacterData& c) {
        if (!c.chalangeTopData) return;
        for (const auto& [floor, top] : *c.chalangeTopData)
            if (top) top->isClear = false;
    });
}

void DataManager::resetBossRaid() {
    forEachCharacter([](CharacterData& c) {
        if (!c.totalBossRaidDataList) return;
        for (const auto& raid : *c.totalBossRaidDataList) {
            if (!raid) continue;
            raid->realClearCount = 0;
            raid->clearCount = 0;
        }
    });
}

// ---- account repair ----

void DataManager::refreshMyData() {
    if (!currentGameData) return;
    GameData& data = *currentGameData;
    repairNonFinite(data);

    ensureMap(data.characterDataList);
    if (!data.totalUserNPCList) data.totalUserNPCList = std::make_shared<std::vector<std::string>>();
    repairAccountValues(data);
    ensureMap(data.characterSkinMixRandomData);
    ensureMap(data.bossRaidRankingRewardReceivedData);
    ensureMap(data.bossRaidMaxRankingDifficultyData);
    for (int difficulty : BossRaidManager::bossRaidRankingRewardDifficulty)
        if (!data.bossRaidRankingRewardReceivedData->contains(difficulty)) (*data.bossRaidRankingRewardReceivedData)[difficulty] = false;
    ensureMap(data.bossRaidMyRankingData);
    for (int t = 0; t <= kLastMonsterType; ++t) {
        const auto type = static_cast<MonsterManager::MonsterType>(t);
        if (MonsterManager::isBossMonster(type) && !data.bossRaidMaxRankingDifficultyData->contains(type))
            (*data.bossRaidMaxRankingDifficultyData)[type] = 0;
    }
    clampAccountCountsAndStamps(data);
    ensureMap(data.tutorialCompleteData);
    ensureList(data.totalMedalList);
    ensureMap(data.maxNPCFighitingPowerData);
    for (int t = 0; t < static_cast<int>(TutorialManager::TutorialType::Length); ++t) {
        const auto type = static_cast<TutorialManager::TutorialType>(t);
        if (!data.tutorialCompleteData->contains(type)) (*data.tutorialCompleteData)[type] = false;
    }
}

// ---- character repair ----

void DataManager::refreshCharacterData(CharacterData& c) {
    repairNonFinite(c);
    markOwnership(c);
    ensureList(c.characterSkinDataList);
    ensureList(c.petDataList);
    if (c.isMine)
        capOwnPets(c);
    else {
        setSimulatedPlayerOptions(c);
        repairSimulatedPlayerFields(c);
    }
    clampResourcesAndPotions(c);
    clampCharacterCounts(c);
    fillAutoSellSlots(c);
    addMissingSkills(c);
    fillSkillButtons(c);
    mergeInventoryStacks(c);
    repairWornItems(c);
    fillDungeons(c);
    dropUnownedPet(c);
    addMissingFevers(c);
    addMissingBossRaids(c);
    if (!c.isMine) topUpSimulatedPotions(c);
    giveNormalSkin(c);
}
