// The forge's growth of one piece: level-up with material, promotion, reinforcement and awakening.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "modes/daily_quest_manager.h"
#include "online/plugin_manager.h"
#include "online/post_box_manager.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_equipment_result.h"
#include "ui/items/ui_window_forge.h"
#include "ui/items/ui_window_inventory.h"
#include "ui/items/ui_window_shop.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"

namespace {

using Character = DataManager::CharacterData;
using Piece = DataManager::EquipmentInventoryData;
using PiecePtr = std::shared_ptr<Piece>;
using Grade = InventoryManager::Grade;
using Slot = InventoryManager::InventorySlotType;
using Etc = InventoryManager::InventoryEtcItemType;
using Event = PluginManager::EventType;
using Resource = GameResourcesManager::GameResourceType;
using Dialog = UIWindowDialog;
using Stat = StatManagerTypes::StatType;

// The level-up numbers of one grade: material B + (L - 1) x P, need N + (L - 1) x Q.
struct LevelUpRow {
    // These two give the experience a piece is worth as material. A C piece at level 3 is worth
    // 291.2 + 2 x 84.5 = 460.2.
    double materialBase;
    double materialPerLevel;
    // These two give the experience a piece needs to leave its level. A C piece at level 3 needs
    // 100 + 2 x 30 = 160.
    double needBase;
    double needPerLevel;
};

// Indexed by the numeric value of Grade, so the rows must stay in the enumeration's order, and a
// new grade needs its row at the matching place.
constexpr std::array<LevelUpRow, 6> kLevelUpRows = {{
    {291.2, 84.5, 100.0, 30.0},      // C
    {562.9, 110.5, 200.0, 70.0},     // B
    {1355.9, 182.0, 500.0, 200.0},   // A
    {3042.0, 357.5, 1000.0, 800.0},  // S
    {11649.3, 728.0, 2000.0, 1000.0},  // R
    {28147.6, 1755.0, 5000.0, 2000.0},  // SR
}};

// Applied to material experience when the record is not the player's own: a C piece at level 1
// then gives 728 instead of 291.2.
constexpr double kSimulatedMaterialFactor = 2.5;
// Multiplies the chance, not the roll: a row's 40 percent becomes 44.
constexpr double kSimulatedChanceFactor = 1.1;

// The range check keeps a grade without a row from indexing outside the table. Callers read null
// as "no experience" and answer 0.
const LevelUpRow* levelUpRow(Grade grade) {
    const int index = static_cast<int>(grade);
    if (index < 0 || index >= static_cast<int>(kLevelUpRows.size())) return nullptr;
    return &kLevelUpRows[static_cast<std::size_t>(index)];
}

template <class Window>
Window* openWindow() {
    // A window counts as open only when its instance exists and isOpen holds true; an isOpen
    // without a value is read as closed. Callers can therefore test the one pointer.
    Window* window = Window::instance();
    return window != nullptr && window->isOpen.value_or(false) ? window : nullptr;
}

// A one-line notice whose text is "NOT_ENOUGH_SOMETHING" filled with the item's name.
void notEnoughNotice(Etc item) {
    // The text is already translated and filled in here, hence the false; the notices that pass a
    // text key pass true.
    Dialog::openSimpleDialog(Util::Format(I18NManager::Get("NOT_ENOUGH_SOMETHING"), InventoryManager::getEtcItemName(item)), false);
}

// The piece's stat record with its amplification lines, by family.
UnitStatData statWithAmplification(Piece& piece) {
    // The result is returned by value, so a copy taken before a change keeps the old numbers for
    // the result window. A piece of none of the three families gives a default record.
    if (const auto weapon = piece.currentWeaponInventoryData()) return WeaponManager::getWeaponCalculatedStat(*weapon, true);
    if (const auto armor = piece.currentArmorInventoryData()) return ArmorManager::getArmorCalculatedStat(*armor, true);
    if (const auto accessory = piece.currentAccessoryInventoryData()) return AccessoryManager::getAccessoryCalculatedStat(*accessory, true);
    return UnitStatData();
}

template <class T>
bool listHolds(const Character::List<T>& list, const DataManager::InventoryData* piece) {
    // Compares addresses, not contents: another record with equal values is not the held piece. A
    // null list holds nothing.
    return list != nullptr && std::any_of(list->begin(), list->end(), [piece](const auto& held) { return held.get() == piece; });
}

// Whether the piece is in the record's weapon, armour or accessory list.
bool holdsPiece(const Character& record, const DataManager::InventoryData* piece) {
    return listHolds(record.weaponInventoryData, piece) || listHolds(record.armorInventoryData, piece) ||
           listHolds(record.accessoryInventoryData, piece);
}

// The own character record at that address that still holds the piece, or null.
std::shared_ptr<Character> ownRecordHolding(const Character* candidate, const Piece* piece) {
    const auto& account = DataManager::currentGameData;
    if (account == nullptr || account->characterDataList == nullptr) return nullptr;
    // The candidate is only compared, never dereferenced, so its address may belong to a record
    // that is gone by now. The returned shared pointer keeps the found record alive while the
    // caller works on it.
    for (const auto& [index, record] : *account->characterDataList)
        if (record != nullptr && record.get() == candidate && record->isMine && holdsPiece(*record, piece)) return record;
    return nullptr;
}

void refreshUnitStat(const Character& record) {
    // A character without a unit object has nothing to refresh; its record is already changed by
    // then.
    if (CharacterObject* unit = CharacterManager::getCharacterObjectByData(record)) unit->refreshCharacterStat();
}

// The selection's pieces that count as material: the record's own pieces, neither the base nor
// worn, each once.
std::vector<PiecePtr> countedMaterial(const Character& record, const Piece& base, const InventoryManager::InventoryDataList& selection) {
    std::vector<PiecePtr> counted;
    for (const auto& item : selection) {
        const auto piece = item != nullptr ? item->currentEquipmentInventoryData() : nullptr;
        // Leaving out the base matters most: it would otherwise feed itself and then be removed
        // from the inventory along with the material.
        if (piece == nullptr || piece.get() == &base || piece->isEquipped || !holdsPiece(record, piece.get())) continue;
        // A piece listed twice would otherwise give its experience twice while only one piece is
        // used up.
        if (std::find(counted.begin(), counted.end(), piece) != counted.end()) continue;
        counted.push_back(piece);
    }
    return counted;
}

// Adds exp to the piece, rising while it covers the need; at the top level every further need is
// still taken, so what is left stays below it.
void addLevelUpExp(Piece& piece, double exp) {
    // exp is the whole amount, the piece's stored experience included, because currentExp is
    // overwritten at the end. A C piece at level 1 given 291.2 pays 100 and then 130, and stops at
    // level 3 with 61.2, below the 160 needed next.
    const int top = InventoryManager::getEquipmentMaxLevel();
    // An infinite or undefined amount leaves the piece as it is, since subtracting needs from it
    // would never bring it down to a usable remainder.
    if (!std::isfinite(exp)) return;
    while (piece.level < top) {
        const double need = InventoryManager::getEquipmentLevelUpTotalExp(piece.currentGrade, piece.level);
        // A grade without a row needs 0, which would let the piece climb for free to the top; the
        // loop stops instead and the experience is just stored.
        if (need <= 0.0 || exp < need) break;
        exp -= need;
        piece.level = std::min(piece.level + 1, top);
    }
    if (piece.level >= top) {
        const double need = InventoryManager::getEquipmentLevelUpTotalExp(piece.currentGrade, piece.level);
        // Same result as subtracting the need again and again, in one step. At level 30 a C piece
        // needs 970, so 2000 left over becomes 60.
        if (need > 0.0 && exp >= need) exp = std::fmod(exp, need);
    }
    piece.currentExp = exp;
}

// What the own character sees after a level-up: the inventory and forge again, the save, the
// sound and the success effect on the forge's thumbnail.
void showLevelUp(const PiecePtr& base) {
    // Opening the current tab again rebuilds its list. The material was removed without a refresh,
    // so this is the one redraw for the whole batch.
    if (auto* inventory = openWindow<UIWindowInventory>()) inventory->openTab(inventory->currentInventorySlotType);
    UIWindowForge* forge = openWindow<UIWindowForge>();
    if (forge != nullptr) forge->openForge(UIWindowForge::ForgeType::LevelUp, base);
    // Runs after the experience was added and the material removed, so the save holds both sides
    // of the exchange.
    DataManager::saveData(true);
    AudioManager::playEffectSound("fx_success", 1.0f);
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* canvas = cached != nullptr ? cached->staticUICanvasRectTransform.get() : nullptr;
    if (auto* effect = ObjectPool::Spawn<engine::GameObject>("@UIEffect_Success", {}, canvas != nullptr ? &canvas->gameObject() : nullptr)) {
        engine::GameObject* thumbnail = forge != nullptr ? forge->equipmentThumbnailObject.get() : nullptr;
        // The effect is moved only when the forge is open and has a thumbnail; otherwise it stays
        // where it was spawned.
        if (thumbnail != nullptr) effect->transform().setPosition(thumbnail->transform().position());
    }
}

void openDiamondShop() {
    if (UIWindowShop* shop = UIWindowShop::instance()) shop->openUI(ShopManager::ShopCategoryType::Diamond);
}

// "Type : <stat> / Value : <amount> / ID : <backend user id>", the awakening events' label.
std::string awakenLabel(const DataManager::AwakenData& awakening) {
    // Reads the awakening's stat and amount, so a reset must build the label before it clears the
    // piece's awakenData.
    std::string label = "Type : ";
    label += record::enumName(awakening.statType);
    label += " / Value : ";
    label += Util::Format("{0:N0}", awakening.amount);
    label += " / ID : ";
    label += ServerManager::userID;
    return label;
}

const std::vector<std::shared_ptr<BalanceManager::AwakenData>>* awakenRows() {
    // The returned pointer owns nothing and is valid only while the balance data lives; use it at
    // once and do not store it.
    const auto balance = BalanceManager::currentBalanceData();
    return balance != nullptr && balance->awakenData != nullptr ? balance->awakenData.get() : nullptr;
}

std::size_t awakenRowCount() {
    // A missing table and an empty one both count 0, so callers need a single test.
    const auto* rows = awakenRows();
    return rows != nullptr ? rows->size() : 0;
}

}  // namespace

double InventoryManager::getEquipmentLevelUpTotalExp(const DataManager::EquipmentInventoryData& piece) {
    return getEquipmentLevelUpTotalExp(piece.currentGrade, piece.level);
}

double InventoryManager::getEquipmentLevelUpTotalExp(Grade grade, int level) {
    // Level 1 needs exactly the base: an S piece needs 1000 at level 1 and 1000 + 9 x 800 = 8200
    // at level 10.
    const LevelUpRow* row = levelUpRow(grade);
    return row != nullptr ? row->needBase + (level - 1) * row->needPerLevel : 0.0;
}

double InventoryManager::getCalculatedLevelUpMaterialExp(const DataManager::CharacterData& record, const DataManager::InventoryData& piece) {
    const LevelUpRow* row = levelUpRow(piece.currentGrade);
    if (row == nullptr) return 0.0;
    const auto* equipment = dynamic_cast<const Piece*>(&piece);
    // Level 0 puts a record that is no piece one step below the base: grade C gives 291.2 - 84.5 =
    // 206.7. Stored experience and reinforcement do not count for pieces either.
    const int level = equipment != nullptr ? equipment->level : 0;
    const double exp = row->materialBase + (level - 1) * row->materialPerLevel;
    return record.isMine ? exp : exp * kSimulatedMaterialFactor;
}

double InventoryManager::getCalculatedLevelUpMaterialExp(const DataManager::InventoryData& piece) {
    // Precondition: there must be a current character, as its record is dereferenced directly.
    return getCalculatedLevelUpMaterialExp(*CharacterManager::currentCharacterGameData(), piece);
}

InventoryManager::InventoryEtcItemType InventoryManager::getEquipmentPromotionStoneType(InventorySlotType slotType) {
    switch (slotType) {
        case Slot::Weapon: return Etc::WeaponPromotionStone;
        case Slot::Armor: return Etc::ArmorPromotionStone;
        case Slot::Accessory: return Etc::AccessoryPromotionStone;
        default: return Etc::None;
    }
}

bool InventoryManager::levelUpEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment,
                                        const InventoryDataList& selectedDataList) {
    if (baseEquipment == nullptr) return false;
    // The material is settled once, before anything is paid, so the price, the experience, the
    // quest count and the removal all work on the same pieces.
    const std::vector<PiecePtr> material = countedMaterial(record, *baseEquipment, selectedDataList);
    double total = 0.0;
    for (const auto& piece : material) total += getCalculatedLevelUpMaterialExp(record, *piece);
    if (material.empty()) {
        if (record.isMine) Dialog::openSimpleDialog("NO_SELECTED_ANY_EQUIPMENT", true);
        return false;
    }
    if (baseEquipment->level >= getEquipmentMaxLevel()) {
        if (record.isMine) Dialog::openSimpleDialog("EQUIPMENT_MAX_LEVEL", true);
        return false;
    }
    // Only the material's experience is charged, not what the base piece already had stored.
    const double price = getLevelUpPrice(total);
    bool paid = false;
    GameResourcesManager::useGameResourceAction(record, Resource::Gold, price, [&paid](bool isSuccess) { paid = isSuccess; });
    // The callback writes a local through a reference and the result is read right here, so the
    // payment must call it before it returns. The other payments in the forge rely on the same.
    if (!paid) return false;
    // Quest and achievement advance by the number of pieces used up, not by experience or levels
    // gained.
    const auto count = static_cast<double>(material.size());
    DailyQuestManager::increaseQuestValue(record, DailyQuestManager::DailyQuestType::EquipmentLevelUp, count);
    if (record.isMine) {
        PluginManager::LogEvent(Event::EquipmentLevelUp, price);
        AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::UseMaterialForEquipmentLevelUp, count);
    }
    // Passes stored plus new experience, because the helper replaces currentExp instead of adding
    // to it.
    addLevelUpExp(*baseEquipment, baseEquipment->currentExp + total);
    // Without a refresh for each piece; showLevelUp redraws the inventory afterwards for an own
    // record.
    for (const auto& piece : material) removeInventoryData(record, piece, false);
    if (record.isMine) showLevelUp(baseEquipment);
    refreshUnitStat(record);
    return true;
}

bool InventoryManager::promotionEquipment(DataManager::CharacterData& record,
                                          const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment) {
    if (baseEquipment == nullptr) return false;
    // Promotion starts only from the top level, and the level falls back to 1 afterwards.
    if (baseEquipment->level < getEquipmentMaxLevel()) {
        if (record.isMine) Dialog::openDialog("PROMOTION_LEVEL_DESCRIPTION", Dialog::DialogType::CloseUI, true);
        return false;
    }
    // SR has no next grade; the cast below would otherwise produce a value outside the
    // enumeration.
    if (baseEquipment->currentGrade >= Grade::SR) {
        if (record.isMine) Dialog::openSimpleDialog("CANNOT_PROMOTION", true);
        return false;
    }
    const Grade before = baseEquipment->currentGrade;
    const auto target = static_cast<Grade>(static_cast<int>(before) + 1);
    const auto row = BalanceManager::getPromotionData(target);
    // A grade without a promotion row is refused silently, before stones or gold are touched.
    if (row == nullptr) return false;
    const Etc stone = getEquipmentPromotionStoneType(baseEquipment->currentSlotType);
    // Has to be checked before the payment: consumeEtcItem does not refuse a shortage, and the
    // gold would already be spent.
    if (getEtcItemCount(record, stone) < row->promotionStoneRequireCount) {
        if (record.isMine) notEnoughNotice(stone);
        return false;
    }
    bool paid = false;
    GameResourcesManager::useGameResourceAction(record, Resource::Gold, row->promotionPrice, [&paid](bool isSuccess) { paid = isSuccess; });
    if (!paid) return false;
    UnitStatData beforeStat;
    if (record.isMine) {
        PluginManager::LogEvent(Event::EquipmentPromotion, row->promotionPrice);
        // Must be taken before grade and level change, or the result window would compare the new
        // piece with itself.
        beforeStat = statWithAmplification(*baseEquipment);
    }
    consumeEtcItem(record, stone, row->promotionStoneRequireCount, true);
    // Only grade and level are replaced. Reinforcement, awakening and currentExp stay, and the
    // stored experience counts toward the next level-up.
    baseEquipment->currentGrade = target;
    baseEquipment->level = 1;
    if (record.isMine) {
        const UnitStatData afterStat = statWithAmplification(*baseEquipment);
        if (UIWindowEquipmentResult* result = UIWindowEquipmentResult::instance())
            result->openItemLottery(baseEquipment, true, beforeStat, afterStat, I18NManager::Get("SUCCESS_PROMOTION"), before, target);
        // Writes the new grade and level; the save asked for while consuming the stones ran before
        // the piece changed.
        DataManager::saveData(true);
    }
    return true;
}

bool InventoryManager::tryReinforcementRandom(DataManager::EquipmentInventoryData& piece, int reinforcementLevel, bool isAI) {
    const auto row = BalanceManager::getReinforcementData(reinforcementLevel + 1);
    // A missing row gives chance 0, which no roll from 0 upwards can get below, so the try fails.
    const double chance = row != nullptr ? row->successChance : 0.0;
    // Drawn even when the chance is 0, so each try moves the piece's stream on by exactly one
    // value.
    const double roll = piece.reinforcementRandom.getRandomValue(0, 100);
    // Strictly below: with a chance of 50 a roll of 49.9 succeeds and 50 fails, while a simulated
    // player succeeds below 55.
    return roll < (isAI ? chance * kSimulatedChanceFactor : chance);
}

bool InventoryManager::reinforcementEquipment(DataManager::CharacterData& record,
                                              const std::shared_ptr<DataManager::EquipmentInventoryData>& baseEquipment, bool isProtect,
                                              bool isAI) {
    if (baseEquipment == nullptr) return false;
    const int before = baseEquipment->reinforcementLevel;
    const int top = getReinforcementMaxLevel();
    if (before >= top) {
        if (record.isMine) Dialog::openSimpleDialog("EQUIPMENT_MAX_REINFORCEMENT_LEVEL", true);
        return false;
    }
    // Rows are keyed by the level being reached: a try from 4 reads the price, scrolls and
    // protection cost of row 5.
    const auto row = BalanceManager::getReinforcementData(before + 1);
    if (row == nullptr) return false;
    const auto protectPrice = static_cast<double>(row->protectDecreaseReinforcementLevelPrice);
    // Only checks the balance, before gold and scrolls are spent. The diamonds are taken after the
    // roll, because its outcome can waive them.
    if (isProtect && GameResourcesManager::getGameResource(record, Resource::Diamond) < protectPrice) {
        if (record.isMine)
            Dialog::openDialog("NOT_ENOUGH_DIAMOND", Dialog::DialogType::ValueDelegateOKAndCancelUI, &openDiamondShop, Resource::Diamond,
                               Util::Format("{0:N0}", protectPrice), true);
        return false;
    }
    const Etc scroll = getEquipmentReinforcementScrollType(baseEquipment->currentSlotType);
    if (getEtcItemCount(record, scroll) < row->requireScrollCount) {
        if (record.isMine) notEnoughNotice(scroll);
        return false;
    }
    bool paid = false;
    GameResourcesManager::useGameResourceAction(record, Resource::Gold, row->reinforcementPrice, [&paid](bool isSuccess) { paid = isSuccess; });
    if (!paid) return false;

    UnitStatData beforeStat;
    if (record.isMine) {
        PluginManager::LogEvent(Event::Reinforcement, row->reinforcementPrice);
        beforeStat = statWithAmplification(*baseEquipment);
    }
    consumeEtcItem(record, scroll, row->requireScrollCount, true);
    // Rolled after all refusals and the payment, so a refused try does not advance the piece's
    // stream.
    const bool success = tryReinforcementRandom(*baseEquipment, before, isAI);
    const bool blacksmith = record.currentEquippedSkin() == CharacterSkinManager::CharacterSkinType::Blacksmith;
    // Stays empty for a plain success; the special successes and the failures fill it.
    std::string resultText;
    // Protection is charged on success too, not just when it prevents a loss. Only the Blacksmith
    // skin's own protection below cancels the charge.
    bool takeDiamonds = isProtect;
    if (success) {
        if (record.isMine) AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::ReinforcementSuccess, 1.0);
        int step = 1;
        // The skin is tested first, so the extra stream is drawn from only when it is worn. The
        // draw wins when it is at or below the skin's value, unlike the main roll, which must be
        // strictly below.
        if (blacksmith &&
            baseEquipment->blackSmithSuccessRandom.getRandomValue(0, 100) <=
                CharacterSkinManager::getCharacterSkinValue(CharacterSkinManager::CharacterSkinType::Blacksmith, 2)) {
            step = 2;
            if (record.isMine) {
                PluginManager::LogEvent(Event::TryReinforcement_BlackSmithSuccess, static_cast<double>(before));
                resultText = I18NManager::Get("SUCCESS_REINFORCEMENT_FOR_BLACK_SMITH");
            }
        }
        // Limits the double step: from one level below the top, a step of 2 still ends at the top.
        baseEquipment->reinforcementLevel = std::min(before + step, top);
        if (record.isMine) PluginManager::LogEvent(Event::BecomeReinforcementSuccessLevel, static_cast<double>(baseEquipment->reinforcementLevel));
    } else {
        if (record.isMine) AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::ReinforcementFail, 1.0);
        // This draw comes before the paid protection and does not depend on it, so the skin can
        // also save the level of an unprotected try.
        if (blacksmith &&
            baseEquipment->blackSmithProtectRandom.getRandomValue(0, 100) <=
                CharacterSkinManager::getCharacterSkinValue(CharacterSkinManager::CharacterSkinType::Blacksmith, 1)) {
            // The skin already kept the level, so a player who asked for protection keeps the
            // diamonds as well.
            takeDiamonds = false;
            if (record.isMine) {
                PluginManager::LogEvent(Event::TryReinforcement_BlackSmithProtected, static_cast<double>(before));
                resultText = I18NManager::Get("REINFORCEMENT_FAIL_BUT_PROTECTED_BY_BLACK_SMITH");
            }
        } else if (isProtect) {
            resultText = I18NManager::Get("FAIL_REINFORCEMENT_PROTECTED");
        } else {
            // An unprotected failure costs one level, 7 to 6, and a piece at 0 stays at 0.
            baseEquipment->reinforcementLevel = std::max(before - 1, 0);
            resultText = I18NManager::Get("FAIL_REINFORCEMENT");
            if (record.isMine) PluginManager::LogEvent(Event::BecomeReinforcementFailLevel, static_cast<double>(baseEquipment->reinforcementLevel));
        }
    }
    if (takeDiamonds) {
        if (record.isMine) PluginManager::LogEvent(Event::ReinforcementProtect, protectPrice);
        GameResourcesManager::decreaseResource(record, Resource::Diamond, protectPrice, false);
    }
    if (record.isMine) {
        const UnitStatData afterStat = statWithAmplification(*baseEquipment);
        if (UIWindowEquipmentResult* result = UIWindowEquipmentResult::instance())
            result->openItemLottery(baseEquipment, success, beforeStat, afterStat, resultText, before, baseEquipment->reinforcementLevel);
        // Keeps an older cloud copy from bringing back what the try cost or the level it lost.
        DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::Reinforcement);
        DataManager::saveData(true);
    }
    // True means the try was paid and made, even when the roll failed; the outcome is in the
    // piece's reinforcementLevel.
    return true;
}

bool InventoryManager::isAwakenOn(const DataManager::EquipmentInventoryData* piece) {
    // An awakening whose stat is None counts as none at all, so such a piece can be awakened but
    // not reset.
    return piece != nullptr && piece->awakenData != nullptr && piece->awakenData->statType != Stat::None;
}

bool InventoryManager::awakenEquipment(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& piece) {
    if (piece == nullptr) return false;
    if (isAwakenOn(piece.get())) {
        if (record.isMine) Dialog::openDialog("AWAKEN_EQUIPMENT_ALREADY", Dialog::DialogType::CloseUI, true);
        return false;
    }
    if (getEtcItemCount(record, Etc::AwakenScroll) < 1) {
        if (record.isMine) Dialog::openDialog("NOT_ENOUGH_AWAKEN_SCROLL", Dialog::DialogType::CloseUI, true);
        return false;
    }
    // Without awaken rows there is no stat to draw.
    if (awakenRowCount() == 0) return false;
    bool paid = false;
    GameResourcesManager::useGameResourceAction(record, Resource::Gold, awakenPrice, [&paid](bool isSuccess) { paid = isSuccess; });
    if (!paid) return false;
    // Not saved here: for an own record the forced save below writes the scroll, the gold and the
    // new awakening together.
    consumeEtcItem(record, Etc::AwakenScroll, 1, false);
    auto awakening = std::make_shared<DataManager::AwakenData>();
    // Both values come from the same stream, amount first. Swapping the two lines would give
    // different results from the same stream state.
    awakening->amount = getAwakenRandomAmount(*piece);
    awakening->statType = getAwakenRandomStatType(*piece);
    piece->awakenData = awakening;
    if (record.isMine) {
        PluginManager::LogEvent(Event::TryAwaken, awakenLabel(*awakening));
        DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::Awaken);
        DataManager::saveData(true);
        if (UIWindowEquipmentResult* result = UIWindowEquipmentResult::instance()) result->openAwakenResult(piece, awakening);
    }
    refreshUnitStat(record);
    return true;
}

void InventoryManager::resetAwaken(DataManager::CharacterData& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& piece) {
    // Only the player resets, through the forge's question.
    if (!record.isMine || piece == nullptr) return;
    if (!isAwakenOn(piece.get())) {
        Dialog::openDialog("NO_AWAKEN_EQUIPMENT", Dialog::DialogType::CloseUI, true);
        return;
    }
    // Kept only as an address to compare with later; the record may be gone by the time the
    // question is answered.
    const Character* asked = &record;
    // A weak pointer, so an open question does not keep a piece alive that was sold or used up
    // meanwhile.
    const std::weak_ptr<Piece> weakPiece = piece;
    Dialog::openDialog("AWAKEN_RESET_DESCIPRION", Dialog::DialogType::DelegateOKAndCancelUI, [asked, weakPiece] {
        // Other events ran while the question waited: the piece must still be held and awakened.
        const PiecePtr target = weakPiece.lock();
        // Looks the owner up again among the account's records and continues with that one, not
        // with the record passed in when the question opened.
        const std::shared_ptr<Character> owner = target != nullptr ? ownRecordHolding(asked, target.get()) : nullptr;
        if (owner == nullptr || !isAwakenOn(target.get())) return;
        bool paid = false;
        GameResourcesManager::useGameResourceAction(*owner, Resource::Gold, awakenResetPrice, [&paid](bool isSuccess) { paid = isSuccess; });
        if (!paid) return;
        // Has to come before awakenData is cleared, since the label is built from it.
        PluginManager::LogEvent(Event::ResetAwaken, awakenLabel(*target->awakenData));
        Dialog::openDialog("AWAKEN_RESET_DONE", Dialog::DialogType::CloseUI, true);
        target->awakenData = nullptr;
        // The post goes in before the forced save, so the paid consolation is saved with the payment.
        PostBoxManager::addPost(I18NManager::Get("AWAKEN_RESET_REWARD_TITLE"), I18NManager::Get("AWAKEN_RESET_REWARD_DESCRIPTION"),
                                ItemManagerTypes::ItemData(InventoryConsumableItemType::BossRaidDifficulty5, 1.0), true);
        DataManager::saveData(true);
        if (UIWindowForge* forge = UIWindowForge::instance()) forge->refreshForge();
        // The awakening's stat is gone from the piece, so the unit recalculates its stats.
        refreshUnitStat(*owner);
    }, true);
}

double InventoryManager::getAwakenValue(const DataManager::EquipmentInventoryData& piece) {
    if (!isAwakenOn(&piece)) return 0.0;
    const auto* rows = awakenRows();
    if (rows == nullptr) return 0.0;
    for (const auto& row : *rows)
        if (row != nullptr && row->statType == piece.awakenData->statType)
            return row->minValue + (row->maxValue - row->minValue) * piece.awakenData->amount / 100.0;
    return 0.0;
}

// The piece keeps this percentage rather than a finished stat value, so changing a row's range
// also changes what existing awakenings give.
double InventoryManager::getAwakenRandomAmount(DataManager::EquipmentInventoryData& piece) { return piece.awakenRandom.getRandomValue(0, 100); }

StatManagerTypes::StatType InventoryManager::getAwakenRandomStatType(DataManager::EquipmentInventoryData& piece) {
    const std::size_t count = awakenRowCount();
    // Returns before drawing, so the stream does not move when there is nothing to choose from.
    if (count == 0) return Stat::None;
    // The cast drops the fraction to get a row index: with 4 rows, a draw of 2.7 picks row 2.
    const auto drawn = static_cast<std::size_t>(piece.awakenRandom.getRandomValue(0, static_cast<int>(count)));
    // The limit keeps the index on the last row should a draw ever reach the count itself.
    const auto& row = (*awakenRows())[std::min(drawn, count - 1)];
    return row != nullptr ? row->statType : Stat::None;
}
