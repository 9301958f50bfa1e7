/*
 * Reads, raises and lowers a character's gold, diamonds, skill points and mileage, and settles
 * prices against them. The calls that take a record first make it the focused one; the accessors
 * at the end have no record argument and work on whichever record was focused last. The isMine
 * flag steers where a change lands: an own record shares diamonds and mileage with the live
 * account, and it alone leads to achievements, HUD text, dialogs and saves. A purchase runs
 * through useGameResourceAction, which compares the price with getGameResource, takes it through
 * decreaseResource and then reports to the callback.
 */
#include "data/game_resources_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "items/shop_manager.h"
#include "modes/achievement_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_shop.h"

namespace {

using Type = GameResourcesManager::GameResourceType;
using Dialog = UIWindowDialog;
using Etc = InventoryManager::InventoryEtcItemType;

// Zero passes; negatives, NaN and infinities do not. Without this gate a NaN could end up in the
// gold balance or reach the integer casts below.
bool isAmount(double value) { return std::isfinite(value) && value >= 0.0; }

// The value truncated towards zero, kept inside the 64-bit range.
std::int64_t whole(double value) {
    // Casting a double outside the 64-bit range is undefined, so the check comes before the cast.
    // The threshold lies a little under 2^63, and from there on the result jumps to INT64_MAX.
    // There is no lower check: callers pass amounts that isAmount has accepted. 3.9 becomes 3.
    if (value >= 9.2e18) return INT64_MAX;
    return static_cast<std::int64_t>(std::trunc(value));
}

// The comparison is rearranged so that it cannot overflow itself, which holds for b >= 0, as
// whole() gives here for accepted amounts.
std::int64_t addCapped(std::int64_t a, std::int64_t b) { return a > INT64_MAX - b ? INT64_MAX : a + b; }

// Where a record's diamonds live: the account's for an own record.
std::int64_t* diamondOf(DataManager::CharacterData& record) {
    // The result is null only for an own record while no account is live. The pointer leads into
    // the record or the account, so fetch it anew for each use: the live account can be replaced.
    if (!record.isMine) return &record.diamond;
    return DataManager::currentGameData != nullptr ? &DataManager::currentGameData->diamond : nullptr;
}

// Mileage exists only on the account. For another character's record this gives null, so its
// mileage reads as 0 and changes to it do nothing.
DataManager::GameData* ownAccount(const DataManager::CharacterData& record) {
    return record.isMine ? DataManager::currentGameData.get() : nullptr;
}

// Shows a gain in the HUD.
void showGainText(Type type, double value) {
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->setGainText(type, value);
}

// The count of the record's last etc stack of the type; 0 without a record or a stack.
int heldEtc(const DataManager::CharacterData* record, Etc type) {
    if (record == nullptr || !record->etcInventoryData) return 0;
    int count = 0;
    // The loop runs on after a match, so counts are not summed: stacks of 3 and then 5 of the same
    // type give 5.
    for (const auto& stack : *record->etcInventoryData)
        if (stack != nullptr && stack->currentEtcType == type) count = stack->count;
    return count;
}

void openShop(ShopManager::ShopCategoryType category) {
    if (UIWindowShop* shop = UIWindowShop::instance()) shop->openUI(category);
}

// For gold, diamonds and skill points the dialog gets a callback that opens a shop category; skill
// points lead to Package. The callbacks capture nothing, so they can run after this function has
// returned. Mileage gets a plain dialog without a shop, and other types open none.
void openNotEnoughDialog(Type type, double requireValue) {
    const std::string value = Util::Format("{0:N0}", requireValue);
    switch (type) {
        case Type::Gold:
            Dialog::openDialog("NOT_ENOUGH_GOLD", Dialog::DialogType::ValueDelegateOKAndCancelUI,
                               [] { openShop(ShopManager::ShopCategoryType::Gold); }, Type::Gold, value, true);
            break;
        case Type::Diamond:
            Dialog::openDialog("NOT_ENOUGH_DIAMOND", Dialog::DialogType::ValueDelegateOKAndCancelUI,
                               [] { openShop(ShopManager::ShopCategoryType::Diamond); }, Type::Diamond, value, true);
            break;
        case Type::SkillPoint:
            Dialog::openDialog("DIALOG_NOT_ENOUGH_SKILL_POINT", Dialog::DialogType::ValueDelegateOKAndCancelUI,
                               [] { openShop(ShopManager::ShopCategoryType::Package); }, Type::SkillPoint, value, true);
            break;
        case Type::Mileage: Dialog::openDialog("NOT_ENOUGH_MILEAGE", Dialog::DialogType::CloseUI, true); break;
        default: break;
    }
}

}  // namespace

// Stores the bare address without taking ownership, so the record must stay alive until another
// one is focused or the accessors are no longer used.
void GameResourcesManager::focus(DataManager::CharacterData& record) {
    if (GameResourcesManager* manager = instance()) manager->m_focusedCharacterData = &record;
}

// Reading a balance also moves the focus to the record. Types without a balance here, such as Exp,
// read as 0.
double GameResourcesManager::getGameResource(DataManager::CharacterData& record, GameResourceType type) {
    focus(record);
    switch (type) {
        case Type::Gold: return record.gold;
        case Type::Diamond: {
            const std::int64_t* diamond = diamondOf(record);
            return diamond != nullptr ? static_cast<double>(*diamond) : 0.0;
        }
        case Type::SkillPoint: return static_cast<double>(record.skillPoint);
        case Type::Mileage: {
            const DataManager::GameData* account = ownAccount(record);
            return account != nullptr ? account->mileage : 0.0;
        }
        default: return 0.0;
    }
}

// A rejected amount changes nothing, but the focus has already moved. With withSaveData false the
// caller has to ask for the save itself.
void GameResourcesManager::increaseResource(DataManager::CharacterData& record, GameResourceType type, double value,
                                            bool withSaveData) {
    focus(record);
    if (!isAmount(value)) return;
    switch (type) {
        case Type::Gold:
            record.gold = std::min(record.gold + value, goldMaxValue);
            if (record.isMine) AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::GoldGain, value);
            break;
        case Type::Diamond:
            if (std::int64_t* diamond = diamondOf(record)) *diamond = addCapped(*diamond, whole(value));
            break;
        case Type::SkillPoint:
            record.skillPoint = addCapped(record.skillPoint, whole(value));
            if (record.isMine) AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::GetSkillPoint, value);
            break;
        case Type::Mileage:
            // The counter closer to INT_MAX sets the room for both: with totalMileage 10 below the
            // limit, a gain of 50 credits 10 to each. The room is floored at 0 because std::clamp
            // needs an upper bound no lower than its lower one.
            if (DataManager::GameData* account = ownAccount(record)) {
                // Both counters stay inside their 32-bit range, so the ledger keeps adding up.
                const std::int64_t room = INT_MAX - std::max(account->mileage, account->totalMileage);
                const int credited = static_cast<int>(std::clamp<std::int64_t>(whole(value), 0, std::max<std::int64_t>(room, 0)));
                account->mileage += credited;
                account->totalMileage += credited;
            }
            break;
        default: break;
    }
    if (record.isMine) showGainText(type, value);
    if (withSaveData && record.isMine) DataManager::saveData(false);
}

void GameResourcesManager::decreaseResource(DataManager::CharacterData& record, GameResourceType type, double value,
                                            bool withSaveData) {
    focus(record);
    if (!isAmount(value)) return;
    switch (type) {
        case Type::Gold: record.gold = std::max(record.gold - value, 0.0); break;
        case Type::Diamond:
            // At most the balance is subtracted: with 5 held and 8 asked, 5 go and 0 stays. Skill
            // points follow the same pattern.
            if (std::int64_t* diamond = diamondOf(record)) *diamond = std::max<std::int64_t>(*diamond - std::min(whole(value), *diamond), 0);
            break;
        case Type::SkillPoint:
            record.skillPoint = std::max<std::int64_t>(record.skillPoint - std::min(whole(value), record.skillPoint), 0);
            break;
        case Type::Mileage:
            // With 30 held and 50 asked, 30 are taken: mileage drops to 0 and usedMileage rises by
            // 30.
            if (DataManager::GameData* account = ownAccount(record)) {
                // Only what is actually taken counts as used.
                const int taken = static_cast<int>(std::clamp<std::int64_t>(whole(value), 0, std::max(account->mileage, 0)));
                account->usedMileage += taken;
                account->mileage -= taken;
            }
            break;
        default: break;
    }
    if (withSaveData && record.isMine) DataManager::saveData(false);
}

void GameResourcesManager::useGameResourceAction(DataManager::CharacterData& record, GameResourceType type,
                                                 double requireValue, UseEndAction useEndAction) {
    focus(record);
    const auto report = [&useEndAction](bool isSuccess) {
        if (useEndAction) useEndAction(isSuccess);
    };
    // A price that is not a finite amount is never paid.
    if (!isAmount(requireValue)) {
        report(false);
        return;
    }
    // A price equal to the balance is payable. The amount is taken before the callback runs, so
    // the callback already sees the reduced balance.
    if (requireValue <= getGameResource(record, type)) {
        if (type == Type::Mileage && !ShopManager::isTrulyData()) return;
        decreaseResource(record, type, requireValue, true);
        report(true);
        return;
    }
    // Another character's record fails without a dialog; the callback still gets false.
    if (record.isMine) openNotEnoughDialog(type, requireValue);
    report(false);
}

std::string GameResourcesManager::getGameResourcesName(GameResourceType type) {
    switch (type) {
        case Type::Exp: return I18NManager::Get("EXP");
        case Type::Gold: return I18NManager::Get("GOLD");
        case Type::Diamond: return I18NManager::Get("DIAMOND");
        case Type::SkillPoint: return I18NManager::Get("SKILL_POINT");
        default: return {};
    }
}

// The first four icons need the cached manager and are null without it; the two item icons come
// from the inventory manager instead.
GameResourcesManager::SpriteRef GameResourcesManager::getGameResourcesIconSprite(GameResourceType type) {
    const CachedManager* cached = CachedManager::instance();
    switch (type) {
        case Type::Gold: return cached != nullptr ? cached->goldIcon : nullptr;
        case Type::Diamond: return cached != nullptr ? cached->diamondIcon : nullptr;
        case Type::SkillPoint: return cached != nullptr ? cached->skillPointIcon : nullptr;
        case Type::Mileage: return cached != nullptr ? cached->mileageIcon : nullptr;
        case Type::EquipmentAmplification:
            return InventoryManager::getEtcIcon(InventoryManager::InventoryEtcItemType::EquipmentAmplificationStone);
        case Type::JewelryResources: return InventoryManager::getEtcIcon(InventoryManager::InventoryEtcItemType::Jewelry);
        default: return nullptr;
    }
}

// ---- properties on the focused record ----

double GameResourcesManager::gold() const { return m_focusedCharacterData != nullptr ? m_focusedCharacterData->gold : 0.0; }

// Non-finite values are ignored and the old balance stays. The increaseResource steps (cap,
// achievement, HUD text, save) do not run here.
void GameResourcesManager::setGold(double value) {
    if (m_focusedCharacterData != nullptr && std::isfinite(value)) m_focusedCharacterData->gold = value;
}

std::int64_t GameResourcesManager::diamond() const {
    const std::int64_t* d = m_focusedCharacterData != nullptr ? diamondOf(*m_focusedCharacterData) : nullptr;
    return d != nullptr ? *d : 0;
}

// Goes through diamondOf, so for an own record this changes the account's diamonds, not the field
// in the character record.
void GameResourcesManager::setDiamond(std::int64_t value) {
    if (m_focusedCharacterData == nullptr) return;
    if (std::int64_t* d = diamondOf(*m_focusedCharacterData)) *d = value;
}

std::int64_t GameResourcesManager::skillPoint() const {
    return m_focusedCharacterData != nullptr ? m_focusedCharacterData->skillPoint : 0;
}

void GameResourcesManager::setSkillPoint(std::int64_t value) {
    if (m_focusedCharacterData != nullptr) m_focusedCharacterData->skillPoint = value;
}

// These counts are looked up in the focused record's etc stacks on every call, so they follow the
// inventory without a cached copy to refresh.
int GameResourcesManager::weaponReinforcementScroll() const { return heldEtc(m_focusedCharacterData, Etc::WeaponReinforcementScroll); }
int GameResourcesManager::armorReinforcementScroll() const { return heldEtc(m_focusedCharacterData, Etc::ArmorReinforcementScroll); }
int GameResourcesManager::accessoryReinforcementScroll() const { return heldEtc(m_focusedCharacterData, Etc::AccessoryReinforcementScroll); }
int GameResourcesManager::weaponPromotionStone() const { return heldEtc(m_focusedCharacterData, Etc::WeaponPromotionStone); }
int GameResourcesManager::armorPromotionStone() const { return heldEtc(m_focusedCharacterData, Etc::ArmorPromotionStone); }
int GameResourcesManager::accessoryPromotionStone() const { return heldEtc(m_focusedCharacterData, Etc::AccessoryPromotionStone); }
int GameResourcesManager::bossRaidTicket() const { return heldEtc(m_focusedCharacterData, Etc::BossRaidTicket); }
