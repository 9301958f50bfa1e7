// BalanceReport: what an hour on the field of the level pays as the drop tables pay it, the day's
// rewards beside it, and the hours of it the forge's next steps cost.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "characters/level_start.h"
#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "items/shop_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/soul_stone_manager.h"
#include "monsters/monster_manager.h"
#include "tools/balance/balance_report.h"

namespace {

using BM = BalanceManager;
using Stat = StatManager::StatType;
using MT = MonsterManager::MonsterType;
using Mode = GameManager::GameModeType;
using Grade = InventoryManager::Grade;
using Slot = InventoryManager::InventorySlotType;
using Etc = InventoryManager::InventoryEtcItemType;
using Consumable = InventoryManager::InventoryConsumableItemType;
using Kind = DropItemManagerTypes::DropItemDataType;
using Reward = InventoryManagerTypes::ItemRewardType;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool isTicket(Etc type) { return type == Etc::DungeonTicket || type == Etc::ChalangeTopTicket || type == Etc::BossRaidTicket; }

bool isPiece(Slot slot) { return slot == Slot::Weapon || slot == Slot::Armor || slot == Slot::Accessory; }

// Per kill of a normal monster, the chance of one row of the normal drop table for the player's own
// character, as DropItemManager rolls it: the ItemDropChance stat, and for all but pieces and
// tickets the character's level above the monster's; a ticket of a mode not open yet never falls.
double dropChance(const Kind& kind, double tableChance, const DataManager::CharacterData& record, const UnitManager::StatData& stat,
                  std::int64_t monsterLevel) {
    double chance = tableChance / 100.0;
    const double dropStat = stat.getValue(Stat::ItemDropChance);
    if (dropStat > 0.0) chance *= 1.0 + dropStat / 100.0;
    const std::int64_t gap = record.characterLevel - monsterLevel;
    if (!isTicket(kind.etcType) && !isPiece(kind.inventorySlotType) && gap >= 1)
        chance /= 1.0 + 0.18 * static_cast<double>(std::clamp<std::int64_t>(gap, 1, 30));
    const auto below = [&](Mode mode) { return record.characterLevel < GameManager::getGameModeAvailableLevel(mode); };
    if ((kind.etcType == Etc::DungeonTicket && below(Mode::Dungeon)) || (kind.etcType == Etc::ChalangeTopTicket && below(Mode::ChalangeTop)) ||
        (kind.etcType == Etc::BossRaidTicket && below(Mode::BossRaid)))
        return 0.0;
    return std::min(chance, 1.0);
}

// Per kill: the chance of every consumable and etc kind of the normal drop table, and of a piece.
struct KillDrops {
    double pieces = 0;
    double items = 0;
    std::map<Consumable, double> consumables;
    std::map<Etc, double> etc;
};

KillDrops killDrops(const DataManager::CharacterData& record, const UnitManager::StatData& stat, std::int64_t monsterLevel) {
    KillDrops out;
    const auto& table = BM::currentBalanceData()->normalMonsterItemDropChanceData;
    if (table == nullptr) return out;
    for (const auto& row : *table) {
        if (row == nullptr || row->dropItemType == nullptr || row->dropItemType->gameResourcesType != GameResourcesManager::GameResourceType::None)
            continue;
        const Kind& kind = *row->dropItemType;
        const double chance = dropChance(kind, row->dropChance, record, stat, monsterLevel);
        out.items += chance;
        if (isPiece(kind.inventorySlotType)) out.pieces += chance;
        if (kind.inventorySlotType == Slot::Consumable) out.consumables[kind.consumableType] += chance;
        if (kind.inventorySlotType == Slot::Etc) out.etc[kind.etcType] += chance;
    }
    return out;
}

// The gold a level-1 piece of the grade sells for, a weapon standing for every family.
double pieceSellPrice(Grade grade) {
    using W = WeaponManagerTypes::WeaponTypeData;
    const DataManager::WeaponInventoryData piece(static_cast<W::WeaponClassType>(0), static_cast<W::WeaponType>(0), W::WeaponAttributeType::None, grade);
    return InventoryManager::getInventoryItemSellPrice(piece, 1);
}

// The gold rows of a reward table: Gold, and Gold_LevelMonster at its level's gold of a kill.
double rewardGold(const BM::RewardTable& table) {
    double gold = 0.0;
    if (table == nullptr) return gold;
    for (const auto& [id, row] : *table) {
        if (row == nullptr) continue;
        if (row->rewardType == Reward::Gold) gold += row->rewardValue;
        if (row->rewardType == Reward::Gold_LevelMonster) gold += MonsterManager::getMonsterDropGold(row->targetLevel, false) * row->rewardValue;
    }
    return gold;
}

// The lowest gold price of one potion of the kind in the shop; NaN when it is not sold for gold.
double potionGoldPrice(Consumable type) {
    double best = kNaN;
    for (const auto& product : ShopManager::productTable()) {
        if (product.paymentData.paymentType != ShopManager::PaymentType::Gold || product.totalItemDataList.size() != 1) continue;
        const auto& item = product.totalItemDataList.front();
        if (item.consumableType != type || !(item.itemValue() > 0.0)) continue;
        const double each = product.paymentData.price / item.itemValue();
        if (std::isnan(best) || each < best) best = each;
    }
    return best;
}

// The piece the character wields: LevelStart's weapon, or none.
std::shared_ptr<DataManager::WeaponInventoryData> wornWeapon(const DataManager::CharacterData& record) {
    if (record.weaponInventoryData == nullptr) return nullptr;
    for (const auto& weapon : *record.weaponInventoryData)
        if (weapon != nullptr && weapon->isEquipped) return weapon;
    return nullptr;
}

}  // namespace

void BalanceReport::addIncome(LevelRow& row, const DataManager::CharacterData& record, const UnitManager::StatData& stat,
                              const std::vector<MonsterManagerTypes::MonsterType>& kinds, std::int64_t monsterLevel) {
    const double kills = row.killsPerHour;
    // Gold: the kill's gold with the GoldGain stat, as the drop list pays it.
    double gold = meanGold(monsterLevel);
    const double goldGain = stat.getValue(Stat::GoldGain);
    if (goldGain > 0.0) gold *= 1.0 + goldGain / 100.0;
    row.goldPerHour = kills * gold;

    const KillDrops drops = killDrops(record, stat, monsterLevel);
    row.itemsPerHour = kills * drops.items;
    row.piecesPerHour = kills * drops.pieces;
    // A normal monster's piece is C below level 51, else C or B alike, never Legend: at the auto
    // level LevelStart gives (its highest) the auto-sell sells each at once, its switches on.
    const double sellPrice = monsterLevel < 51 ? pieceSellPrice(Grade::C) : (pieceSellPrice(Grade::C) + pieceSellPrice(Grade::B)) / 2.0;
    row.soldGoldPerHour = row.piecesPerHour * sellPrice;
    row.incomePerHour = row.goldPerHour + row.soldGoldPerHour;
    // Booty and soul stones of the kinds hunted, alike.
    double booty = 0.0;
    double soulStones = 0.0;
    for (const MT kind : kinds) {
        if (MonsterManager::getMonsterBooty(kind) != Etc::None) booty += MonsterManager::getMonsterBootyDropChance() / 100.0;
        if (SoulStoneManager::getMonsterSoulStoneType(kind) != Etc::None) soulStones += 0.42 / 100.0;
    }
    if (!kinds.empty()) {
        booty /= static_cast<double>(kinds.size());
        soulStones /= static_cast<double>(kinds.size());
    }
    row.bootyPerHour = kills * booty;
    row.soulStonesPerHour = kills * soulStones;
    const auto etcPerHour = [&](Etc type) {
        const auto it = drops.etc.find(type);
        return it != drops.etc.end() ? kills * it->second : 0.0;
    };
    row.scrollsPerHour = etcPerHour(InventoryManager::getEquipmentReinforcementScrollType(Slot::Weapon));
    row.promotionStonesPerHour = etcPerHour(InventoryManager::getEquipmentPromotionStoneType(Slot::Weapon));
    const auto consumablesPerHour = [&](Consumable type) {
        const auto it = drops.consumables.find(type);
        return it != drops.consumables.end() ? kills * it->second : 0.0;
    };
    row.hpPotionsDroppedPerHour = consumablesPerHour(row.hpPotion);
    row.mpPotionsDroppedPerHour = consumablesPerHour(row.mpPotion);

    // Potions: what the stack and the drops leave to buy, bought with the hour's income as far as it goes.
    const double hpNeed = std::max(row.hpPotionsDrunkPerHour - row.hpPotionStack - row.hpPotionsDroppedPerHour, 0.0);
    const double mpNeed = std::max(row.mpPotionsDrunkPerHour - row.mpPotionStack - row.mpPotionsDroppedPerHour, 0.0);
    double purse = row.incomePerHour;
    row.potionsBoughtPerHour = 0.0;
    row.potionShortfallPerHour = 0.0;
    for (const auto& [type, need] : {std::pair{row.hpPotion, hpNeed}, std::pair{row.mpPotion, mpNeed}}) {
        const double price = potionGoldPrice(type);
        const double bought = need > 0.0 && price > 0.0 ? std::min(need, std::floor(purse / price)) : 0.0;
        purse -= bought * (std::isnan(price) ? 0.0 : price);
        row.potionsBoughtPerHour += bought;
        row.potionShortfallPerHour += need - bought;
    }

    // A day: its hours of hunting, the four daily quests at the mean reward of their kinds, and the
    // tickets of those hours, each a dungeon clear or a tower floor of the level's reach.
    const double dayIncome = kDayHours * row.incomePerHour;
    double questGold = 0.0;
    int questKinds = 0;
    for (int q = 0; q < static_cast<int>(DailyQuestManagerTypes::DailyQuestType::Length); ++q) {
        const auto kind = static_cast<DailyQuestManagerTypes::DailyQuestType>(q);
        if (DailyQuestManager::getDailyQuestGoalValue(kind) <= 0.0) continue;
        questGold += DailyQuestManager::getGoldReward(record, kind);
        ++questKinds;
    }
    if (questKinds > 0) questGold /= questKinds;
    row.dailyQuestGold = DailyQuestManager::maxDailyQuestCount * questGold;
    const auto& data = *BM::currentBalanceData();
    row.dungeonRunsPerDay = kDayHours * etcPerHour(Etc::DungeonTicket);
    row.dungeonGoldPerDay = 0.0;
    if (row.dungeonIndex > 0)
        if (const auto dungeon = BM::getDungeonData(row.dungeonWorld, row.dungeonIndex))
            row.dungeonGoldPerDay = row.dungeonRunsPerDay * rewardGold(dungeon->currentFirstClearRewardDataList());
    row.towerFloorsPerDay = kDayHours * etcPerHour(Etc::ChalangeTopTicket);
    row.towerGoldPerDay = 0.0;
    if (row.towerFloor > 0 && data.chalangeTopBaseData != nullptr)
        if (const auto floor = BM::getChalangeTopData(row.towerFloor))
            row.towerGoldPerDay = row.towerFloorsPerDay * rewardGold(floor->currentClearRewardDataList());
    row.rewardsShareOfDay = dayIncome > 0.0 ? (row.dailyQuestGold + row.dungeonGoldPerDay) / dayIncome : kNaN;

    // The forge: the worn weapon's next reinforcement step, its expected tries (a failed try's
    // fall back aside) paid from the income and the scroll drops, whichever takes longer.
    const auto weapon = wornWeapon(record);
    row.forgeLevel = weapon != nullptr ? weapon->reinforcementLevel : forgeLevelAt(row.level);
    row.nextForgeGold = row.nextForgeScrolls = row.hoursToNextForge = kNaN;
    // At the table's top the forge takes no further try (the sheet's lookup answers its last row).
    const bool atTop = row.forgeLevel >= InventoryManager::getReinforcementMaxLevel();
    const auto forge = atTop ? nullptr : BM::getReinforcementData(row.forgeLevel + 1);
    if (forge != nullptr && forge->successChance > 0.0) {
        row.nextForgeGold = forge->reinforcementPrice;
        row.nextForgeScrolls = forge->requireScrollCount;
        const double tries = 100.0 / forge->successChance;
        row.hoursToNextForge = std::max(tries * row.nextForgeGold / row.incomePerHour, tries * row.nextForgeScrolls / row.scrollsPerHour);
    }
    // The next grade: the weapon levelled to the top with material pieces (the drops', which are
    // then not sold) and gold, then promoted with stones and gold. The shop sells no piece for gold.
    const Grade grade = weapon != nullptr ? weapon->currentGrade : gearGradeAt(row.level);
    const int pieceLevel = weapon != nullptr ? weapon->level : 1;
    row.nextGradeGold = row.hoursToNextGrade = kNaN;
    if (const auto promotion = grade < Grade::SR ? BM::getPromotionData(static_cast<Grade>(static_cast<int>(grade) + 1)) : nullptr) {
        double exp = 0.0;
        for (int l = pieceLevel; l < InventoryManager::getEquipmentMaxLevel(); ++l) exp += InventoryManager::getEquipmentLevelUpTotalExp(grade, l);
        if (weapon != nullptr) exp = std::max(exp - weapon->currentExp, 0.0);
        DataManager::CharacterData mine(record.characterType, "report");
        mine.isMine = true;
        // A dropped piece is C below level 51, else C or B alike, as it falls.
        const auto materialExp = [&mine](Grade of) {
            using W = WeaponManagerTypes::WeaponTypeData;
            const DataManager::WeaponInventoryData material(static_cast<W::WeaponClassType>(0), static_cast<W::WeaponType>(0),
                                                            W::WeaponAttributeType::None, of);
            return InventoryManager::getCalculatedLevelUpMaterialExp(mine, material);
        };
        const double perPiece =
            monsterLevel < 51 ? materialExp(Grade::C) : (materialExp(Grade::C) + materialExp(Grade::B)) / 2.0;
        row.nextGradeGold = InventoryManager::getLevelUpPrice(exp) + promotion->promotionPrice;
        const double materialHours = exp > 0.0 ? (perPiece > 0.0 ? exp / perPiece / row.piecesPerHour : kNaN) : 0.0;
        row.hoursToNextGrade = std::max({row.nextGradeGold / row.incomePerHour, promotion->promotionStoneRequireCount / row.promotionStonesPerHour,
                                         materialHours});
    }
}

int BalanceReport::earnedForgeLevel(double scrolls, double gold) {
    const int top = InventoryManager::getReinforcementMaxLevel();
    // The steps in turn, each at its expected tries (a failed try's fall back aside, as above).
    int step = 0;
    for (; step < top; ++step) {
        const auto forge = BM::getReinforcementData(step + 1);
        if (forge == nullptr || !(forge->successChance > 0.0)) break;
        const double tries = 100.0 / forge->successChance;
        scrolls -= tries * forge->requireScrollCount;
        gold -= tries * forge->reinforcementPrice;
        if (scrolls < 0.0 || gold < 0.0) break;
    }
    return step;
}

void BalanceReport::addEarnedForgeLevels(std::vector<LevelRow>& rows) {
    // A family's scrolls drop alike (the weapon's stand for all three) and are shared by its pieces
    // worn; the gold is counted whole for each (it is not what holds the forge back).
    double scrolls = 0.0;
    double gold = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        LevelRow& row = rows[i];
        if (i == 0 || rows[i - 1].characterType != row.characterType) scrolls = gold = 0.0;
        row.earnedForgeLevel = earnedForgeLevel(scrolls, gold);
        row.earnedArmorForgeLevel = earnedForgeLevel(scrolls / kArmorPieces, gold);
        row.earnedAccessoryForgeLevel = earnedForgeLevel(scrolls / kAccessoryPieces, gold);
        if (std::isnan(row.minutesPerLevel)) continue;
        const double hours = row.minutesPerLevel / 60.0;
        scrolls += hours * row.scrollsPerHour;
        gold += hours * row.incomePerHour;
    }
}

double BalanceReport::meanGold(std::int64_t monsterLevel) {
    engine::Random::setSeed(22);
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) sum += MonsterManager::getMonsterDropGold(monsterLevel, true);
    return sum / kDraws;
}
