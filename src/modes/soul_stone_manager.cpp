/*
 * Links monster kinds to their soul stone items by enum name, reads and raises the stone levels in
 * a character's record, and runs the paid reinforcement tries. Levels sit in the record's
 * soulStoneData map, where a missing map or entry reads as 0. Maximum level, bonus and price come
 * from the stone's balance row and count as 0 without one, which leaves nothing to reinforce.
 * tryReinforcement ties these together: it checks, pays, rolls, raises the level through
 * increaseSoulStoneLevel and saves an own record.
 */
#include "modes/soul_stone_manager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "core/stand_in_call_log.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "online/plugin_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "units/character_object.h"

namespace {

using Resource = GameResourcesManager::GameResourceType;

// Both name conversions and isSoulStone build on this prefix, so the item names in the enum have
// to keep it.
constexpr std::string_view kStonePrefix = "SoulStone_";

// The stone's balance row, null before the tables are read or without one.
BalanceManager::Ptr<BalanceManager::SoulStoneStatData> rowOf(SoulStoneManager::SoulStoneType soulStoneType) {
    return BalanceManager::isLoaded ? BalanceManager::getSoulStoneStatData(soulStoneType) : nullptr;
}

// The diamonds of a protected try at a level: projectPrice per level step, 0 without a row.
std::int64_t protectPrice(const BalanceManager::SoulStoneStatData* row, std::int64_t level) {
    // The first level is not free: a projectPrice of 10 costs 10 at level 0 and 50 at level 4.
    return row != nullptr ? row->projectPrice * (level + 1) : 0;
}

}  // namespace

SoulStoneManager::SoulStoneType SoulStoneManager::getMonsterSoulStoneType(MonsterManagerTypes::MonsterType monsterType) {
    const std::string_view monsterName = record::enumName(monsterType);
    if (monsterName.empty()) return SoulStoneType::None;
    return record::enumFromName<SoulStoneType>(std::string(kStonePrefix) + std::string(monsterName)).value_or(SoulStoneType::None);
}

std::int64_t SoulStoneManager::getSoulStoneLevel(SoulStoneType soulStoneType,
                                                 const DataManager::CharacterData& targetCharacterData) {
    const auto& levels = targetCharacterData.soulStoneData;
    if (levels == nullptr) return 0;
    const auto it = levels->find(soulStoneType);
    return it == levels->end() ? 0 : it->second;
}

std::int64_t SoulStoneManager::getSoulStoneMaxLevel(SoulStoneType soulStoneType) {
    if (!BalanceManager::isLoaded) return 0;
    const auto row = BalanceManager::getSoulStoneStatData(soulStoneType);
    // A negative maxLevel counts as 0, which increaseSoulStoneLevel and tryReinforcement take as a
    // stone that cannot rise.
    return row != nullptr ? std::max<std::int64_t>(row->maxLevel, 0) : 0;
}

void SoulStoneManager::increaseSoulStoneLevel(DataManager::CharacterData& targetCharacterData, SoulStoneType soulStoneType,
                                              std::int64_t amount) {
    if (soulStoneType == SoulStoneType::None || amount < 1) return;
    const std::int64_t maxLevel = getSoulStoneMaxLevel(soulStoneType);
    if (maxLevel < 1) return;
    auto& levels = targetCharacterData.soulStoneData;
    if (levels == nullptr) levels = std::make_shared<record::OrderedMap<SoulStoneType, std::int64_t>>();
    // The amount is compared with the room left instead of being added first. With a maximum of
    // 10, level 8 plus 1 gives 9 and level 8 plus 5 gives 10; a stored level of 12 stays 12 and is
    // not lowered.
    std::int64_t& level = (*levels)[soulStoneType];
    // The amount is at least 1, so level + amount only overflows past the cap.
    level = level >= maxLevel || amount >= maxLevel - level ? std::max(level, maxLevel) : level + amount;
}

std::int64_t SoulStoneManager::getSoulStoneLevel(SoulStoneType soulStoneType) {
    return getSoulStoneLevel(soulStoneType, *CharacterManager::currentCharacterGameData());
}

double SoulStoneManager::getSoulStoneStatValue(SoulStoneType soulStoneType, std::int64_t level) {
    const auto row = rowOf(soulStoneType);
    return row != nullptr ? static_cast<double>(level) * row->increaseValue : 0.0;
}

double SoulStoneManager::getSoulStoneStatValue(SoulStoneType soulStoneType) {
    return getSoulStoneStatValue(soulStoneType, getSoulStoneLevel(soulStoneType));
}

// Uses the same protectPrice as tryReinforcement, so the price given here matches the one charged
// at that level.
std::int64_t SoulStoneManager::getSoulStoneProtectPrice(SoulStoneType soulStoneType) {
    return protectPrice(rowOf(soulStoneType).get(), getSoulStoneLevel(soulStoneType));
}

MonsterManagerTypes::MonsterType SoulStoneManager::convertSoulStoneToMonsterType(
    InventoryManagerTypes::InventoryEtcItemType etcItemType) {
    using MonsterType = MonsterManagerTypes::MonsterType;
    const std::string_view name = record::enumName(etcItemType);
    if (!name.starts_with(kStonePrefix)) return MonsterType::None;
    return record::enumFromName<MonsterType>(name.substr(kStonePrefix.size())).value_or(MonsterType::None);
}

// The prefix may stand anywhere in the name here, while convertSoulStoneToMonsterType wants it at
// the start and a matching monster; true does not promise a monster kind.
bool SoulStoneManager::isSoulStone(InventoryManagerTypes::InventoryEtcItemType etcItemType) {
    return record::enumName(etcItemType).find(kStonePrefix) != std::string_view::npos;
}

void SoulStoneManager::tryReinforcement(DataManager::CharacterData& targetCharacterData, SoulStoneType soulStoneType, bool isProtect,
                                        bool& isSoulStoneSuccess, const std::function<void(bool)>& endAction) {
    StandInCallLog::record("SoulStoneManager::tryReinforcement", targetCharacterData.characterName, soulStoneType, isProtect);
    isSoulStoneSuccess = false;
    const bool isMine = targetCharacterData.isMine;
    const auto refuse = [&](const char* key) {
        if (isMine) UIWindowDialog::openSimpleDialog(key, true);
        if (endAction) endAction(false);
    };
    // A stone without a row counts as one at its maximum (0): it is refused before anything is read.
    const auto row = rowOf(soulStoneType);
    if (row != nullptr) {
        auto& levels = targetCharacterData.soulStoneData;
        if (levels == nullptr) levels = std::make_shared<record::OrderedMap<SoulStoneType, std::int64_t>>();
        (*levels)[soulStoneType];
    }
    const std::int64_t level = getSoulStoneLevel(soulStoneType, targetCharacterData);
    const std::int64_t price = protectPrice(row.get(), level);

    if (isProtect && GameResourcesManager::getGameResource(targetCharacterData, Resource::Diamond) < static_cast<double>(price))
        return refuse("NOT_ENOUGH_DIAMOND_FOR_PROTECT_SOUL_STONE");
    // Past this line row is not null, which the roll below relies on.
    if (row == nullptr || level >= getSoulStoneMaxLevel(soulStoneType)) return refuse("MAX_LEVEL_SOUL_STONE");
    // Asked of a protected try too, although it pays in diamonds, because a success takes a stone.
    if (InventoryManager::getEtcItemCount(targetCharacterData, soulStoneType) <= 0) return refuse("NOT_ENOUGH_SOUL_STONE");

    // A protected try pays diamonds now and gives up its stone on success, so a failure leaves the
    // stone; an unprotected try loses it either way.
    if (isProtect) {
        if (isMine)
            PluginManager::LogEvent(PluginManager::EventType::SoulStoneProtect,
                                    std::string(record::enumName(soulStoneType)) + " : " +
                                        PluginManager::numberLabel(static_cast<double>(price)));
        GameResourcesManager::decreaseResource(targetCharacterData, Resource::Diamond, static_cast<double>(price), true);
    } else {
        InventoryManager::consumeEtcItem(targetCharacterData, soulStoneType, 1, true);
    }

    // A fresh stream every try, so reloading the save does not repeat a roll.
    DataManager::RandomData random;
    random.setSeed();
    const double roll = random.getRandomValue(0, 100);
    // Strictly greater: with a chance of 30 a roll of 29.9 succeeds and 30 fails, and a chance of
    // 0 fails even on a roll of 0.
    if (row->reinforcementChance > roll) {
        if (isProtect) InventoryManager::consumeEtcItem(targetCharacterData, soulStoneType, 1, true);
        increaseSoulStoneLevel(targetCharacterData, soulStoneType, 1);
        isSoulStoneSuccess = true;
        if (isMine) UIWindowDialog::openSimpleDialog("SOUL_STONE_SUCCESS", true);
        // Comes after the rise, so the stats are worked out with the new level. A record without a
        // character object has nothing to refresh.
        if (CharacterObject* character = CharacterManager::getCharacterObjectByData(targetCharacterData))
            character->refreshCharacterStat();
    } else if (isMine) {
        UIWindowDialog::openSimpleDialog("SOUL_STONE_FAIL", true);
    }

    // A failed try has paid as well, so it is saved like a success.
    if (isMine) {
        DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::SoulStone);
        DataManager::saveData(false);
    }
    // True says that a try took place, not that it succeeded; isSoulStoneSuccess holds that and is
    // already set here.
    if (endAction) endAction(true);
}
