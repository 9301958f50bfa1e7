#include "ui/windows/ui_window_die.h"

#include "characters/character_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "engine/core/object.h"
#include "units/character_object.h"
#include "world/field_manager.h"

void UIWindowDie::rebirthEvent(bool isRecoverExp) {
    const auto record = CharacterManager::currentCharacterRecord();
    FieldManager* fields = FieldManager::instance();
    if (record == nullptr || fields == nullptr) {
        close(false);
        return;
    }
    // The death already moved the record to the town; the character still lies on the field it died on.
    const FieldManager::FieldType town = FieldManager::getClosestTown(record->currentFieldType);
    const double hp = record->hpProgress;
    const double mana = record->manaProgress;
    record->hpProgress = 100.0;
    record->manaProgress = 100.0;
    CharacterManager* characters = CharacterManager::instance();
    const engine::Ref<CharacterObject> character = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    if (CharacterObject* c = character.get()) c->clearAutoRebirth();
    // The death moved the record into this town already: the wake-up is no trip the story could refuse.
    const bool moving = fields->goToField(town, true, [character] {
        // Up again at the full HP and mana written above (a start in the same mode keeps the unit as it was);
        // playing by itself, it walks back to the field of the death.
        if (CharacterObject* c = character.get()) {
            c->initUnit();
            CharacterManager::checkAutoPlayState();
        }
    }, true);
    if (!moving) {
        record->hpProgress = hp;
        record->manaProgress = mana;
        return;
    }
    if (isRecoverExp && CharacterManager::decreasedExpPercent > 0.0)
        LevelManager::increaseExp(*record, LevelManager::getExpByPercent(CharacterManager::decreasedExpPercent), false, false, false);
    close(false);
}
