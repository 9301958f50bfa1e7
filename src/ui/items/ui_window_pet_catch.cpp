/*
 * Ties the window to one wild pet and passes clicks on the try button to PetManager::tryCatch,
 * closing once the pet is recycled.
 */
#include "ui/items/ui_window_pet_catch.h"

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "monsters/field_pet_object.h"
#include "monsters/pet_manager.h"

void UIWindowPetCatch::openPetCatchUI(MonsterManagerTypes::MonsterType petType, FieldPetObject* fieldPetObject) {
    currentPetType = petType;
    currentFieldPetObject = fieldPetObject;
    if (fieldPetObject != nullptr) fieldPetObject->remainLifeTime = PetManager::fieldPetLifeTime;
    open();
}

void UIWindowPetCatch::OnClickTryCatch() {
    FieldPetObject* pet = currentFieldPetObject.get();
    const auto record = CharacterManager::currentCharacterRecord();
    if (pet == nullptr || record == nullptr) return;
    bool isCanceled = false;
    bool isSuccess = false;
    bool isRecycled = false;
    PetManager::tryCatch(*record, *pet, isCanceled, isSuccess, isRecycled);
    // The result of the try doesn't matter here: while isRecycled stays false the window remains
    // open for another try.
    if (isRecycled) close(false);
}
