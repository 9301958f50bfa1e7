#include "modes/chalange_top_manager.h"

#include "core/stand_in_call_log.h"
#include "core/util/util_timer.h"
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
