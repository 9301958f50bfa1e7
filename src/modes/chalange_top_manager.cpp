#include "modes/chalange_top_manager.h"

#include <algorithm>

#include "core/stand_in_call_log.h"
#include "core/util/util_timer.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "monsters/monster_object.h"

namespace {

const bool towerReset = engine::StaticReset::add([] {
    ChalangeTopManager::isPlayingChalangeTop = false;
    ChalangeTopManager::currentPlayingFloor = 0;
    ChalangeTopManager::currentWave = 0;
});

}  // namespace

void ChalangeTopManager::onMonsterDead(MonsterObject* monster) {
    (void)towerReset;
    StandInCallLog::record("ChalangeTopManager::onMonsterDead",
                           monster != nullptr ? monster->currentMonsterType : MonsterManagerTypes::MonsterType::None);
}

int ChalangeTopManager::topMaxFloor() {
    const auto& floors = BalanceManager::currentBalanceData()->chalangeTopBaseData;
    return floors != nullptr ? static_cast<int>(floors->size()) : 0;
}

void ChalangeTopManager::refreshChalangeTopData(DataManager::CharacterData& targetCharacterData) {
    auto& floors = targetCharacterData.chalangeTopData;
    if (floors == nullptr) floors = std::make_shared<record::OrderedMap<int, std::shared_ptr<DataManager::ChalangeTopData>>>();
    const int top = topMaxFloor();
    for (int floor = 1; floor <= top; ++floor) {
        auto& entry = (*floors)[floor];
        if (entry == nullptr) entry = std::make_shared<DataManager::ChalangeTopData>(DataManager::ChalangeTopData{floor, false});
    }
}

int ChalangeTopManager::getTargetChalangeTopFloor(const DataManager::CharacterData& targetCharacterData) {
    const auto& floors = targetCharacterData.chalangeTopData;
    const auto cleared = floors == nullptr ? 0
                                           : std::count_if(floors->begin(), floors->end(),
                                                           [](const auto& entry) { return entry.second != nullptr && entry.second->isClear; });
    return static_cast<int>(std::min<std::ptrdiff_t>(1 + cleared, topMaxFloor()));
}

std::shared_ptr<DataManager::ChalangeTopData> ChalangeTopManager::getChalangeTopData(const DataManager::CharacterData& targetCharacterData,
                                                                                     int floor) {
    const auto& floors = targetCharacterData.chalangeTopData;
    if (floors == nullptr) return nullptr;
    const auto found = floors->find(floor);
    return found != floors->end() ? found->second : nullptr;
}

void ChalangeTopManager::chalangeTopClearEvent(DataManager::CharacterData& targetCharacterData,
                                               const std::shared_ptr<DataManager::ChalangeTopData>& targetFloorData,
                                               bool isClear) {
    StandInCallLog::record("ChalangeTopManager::chalangeTopClearEvent", targetCharacterData.characterName,
                           targetFloorData != nullptr ? targetFloorData->floor : 0, isClear);
}

void ChalangeTopManager::chalangeTopClear(bool isClear) {
    (void)towerReset;
    if (!isPlayingChalangeTop) return;
    isPlayingChalangeTop = false;
    Util::waitForSeconds(1.0f, [isClear] {
        if (ChalangeTopManager* manager = instance()) manager->chalangeTopEnd(isClear);
    });
}
