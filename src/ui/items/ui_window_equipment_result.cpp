/*
 * Shows how a piece changed by a reinforcement, a promotion or an awakening. The public open
 * methods record their call, fill in the values their kind of result lacks and hand over to
 * openWith, which replaces the whole stored state and opens the window. Closing the window is what
 * triggers the recomputation of the character's stats.
 */
#include "ui/items/ui_window_equipment_result.h"

#include "characters/character_manager.h"
#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "units/character_object.h"

namespace {

// Used for the call log only; -1 stands for a missing piece, so a null one can be logged too.
std::int64_t indexOf(const std::shared_ptr<DataManager::EquipmentInventoryData>& piece) { return piece != nullptr ? piece->itemIndex : -1; }

}  // namespace

void UIWindowEquipmentResult::openWith(const std::shared_ptr<DataManager::EquipmentInventoryData>& targetData, bool isSuccess,
                                   const UnitManager::StatData* beforeStat, const UnitManager::StatData* afterStat,
                                   const std::string& extraDescription, int beforeReinforcementLevel, int afterReinforcementLevel,
                                   InventoryManagerTypes::Grade beforeGrade, InventoryManagerTypes::Grade afterGrade) {
    m_targetEquipment = targetData;
    m_isSuccess = isSuccess;
    // The stats are copied, so the window doesn't depend on the caller's objects, which may be
    // gone while it is still open. Null stays null and means there are no stats to compare.
    m_beforeStat = beforeStat != nullptr ? std::make_shared<UnitManager::StatData>(*beforeStat) : nullptr;
    m_afterStat = afterStat != nullptr ? std::make_shared<UnitManager::StatData>(*afterStat) : nullptr;
    m_extraDescription = extraDescription;
    m_beforeReinforcementLevel = beforeReinforcementLevel;
    m_afterReinforcementLevel = afterReinforcementLevel;
    m_beforeGrade = beforeGrade;
    m_afterGrade = afterGrade;
    // Drops the awakening of an earlier result, which would otherwise still be set when a
    // reinforcement or promotion is shown.
    m_awakenData.reset();
    open();
}

void UIWindowEquipmentResult::openItemLottery(const std::shared_ptr<DataManager::EquipmentInventoryData>& targetData, bool isSuccess,
                                              const UnitManager::StatData& beforeStat, const UnitManager::StatData& afterStat,
                                              const std::string& extraDescription, int beforeReinforcementLevel,
                                              int afterReinforcementLevel) {
    StandInCallLog::record("UIWindowEquipmentResult::openItemLottery", indexOf(targetData), isSuccess, extraDescription,
                           beforeReinforcementLevel, afterReinforcementLevel);
    // The piece's present grade goes in as both before and after; a null piece gives None for
    // both.
    const auto grade = targetData != nullptr ? targetData->currentGrade : InventoryManagerTypes::Grade::None;
    openWith(targetData, isSuccess, &beforeStat, &afterStat, extraDescription, beforeReinforcementLevel, afterReinforcementLevel, grade, grade);
}

void UIWindowEquipmentResult::openItemLottery(const std::shared_ptr<DataManager::EquipmentInventoryData>& targetData, bool isSuccess,
                                              const UnitManager::StatData& beforeStat, const UnitManager::StatData& afterStat,
                                              const std::string& extraDescription, InventoryManagerTypes::Grade beforeGrade,
                                              InventoryManagerTypes::Grade afterGrade) {
    StandInCallLog::record("UIWindowEquipmentResult::openItemLottery", indexOf(targetData), isSuccess, extraDescription, beforeGrade,
                           afterGrade);
    // The level is the same on both sides: a piece at level 5 passes 5 and 5, a null piece 0 and
    // 0.
    const int level = targetData != nullptr ? targetData->reinforcementLevel : 0;
    openWith(targetData, isSuccess, &beforeStat, &afterStat, extraDescription, level, level, beforeGrade, afterGrade);
}

void UIWindowEquipmentResult::openAwakenResult(const std::shared_ptr<DataManager::EquipmentInventoryData>& targetData,
                                               const std::shared_ptr<DataManager::AwakenData>& awakenData) {
    StandInCallLog::record("UIWindowEquipmentResult::openAwakenResult", indexOf(targetData),
                           awakenData != nullptr ? awakenData->statType : StatManagerTypes::StatType::None);
    const int level = targetData != nullptr ? targetData->reinforcementLevel : 0;
    const auto grade = targetData != nullptr ? targetData->currentGrade : InventoryManagerTypes::Grade::None;
    // An awakening is passed as a success and has no stat pair, hence true and the two nulls.
    openWith(targetData, true, nullptr, nullptr, std::string(), level, level, grade, grade);
    // Has to follow openWith, which resets this field; whatever runs inside open() still sees it
    // null.
    m_awakenData = awakenData;
}

void UIWindowEquipmentResult::close(bool force) {
    // Read before the base close, which may change isOpen. An unset isOpen counts as closed.
    const bool wasOpen = isOpen.value_or(false);
    StandInWindow::close(force);
    // Closing a window that wasn't open skips the recomputation.
    if (!wasOpen) return;
    const CharacterManager* characters = CharacterManager::instance();
    if (CharacterObject* character = characters != nullptr ? characters->currentCharacterObject() : nullptr) character->refreshCharacterStat();
}
