// Pets on the field: the following pets and the wild pets, their start and end with play on a
// field, catching a wild pet and the tap that opens its catch window.
#include <algorithm>
#include <optional>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/util/util_scene.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "modes/achievement_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/field_pet_object.h"
#include "monsters/monster_object.h"
#include "monsters/pet_manager.h"
#include "monsters/pet_object.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_pet_catch.h"
#include "units/character_object.h"

// The list belongs to the class and not to the manager instance, because tryCatch, spawnFieldPet
// and recycleFieldPet are static and work without one.
std::vector<PooledRef<FieldPetObject>> PetManager::totalFieldPetObjectList;

namespace {

// The list is defined above this line, so it is constructed before the reset that clears it is
// registered.
const bool fieldPetsReset = engine::StaticReset::add([] { PetManager::totalFieldPetObjectList.clear(); });

constexpr const char* kPetPool = "@Pet";
constexpr const char* kFieldPetPool = "@FieldPet";
// A catch succeeds when [0, 100000) / 1000 falls below the chance.
constexpr int kCatchRollRange = 100000;
constexpr double kCatchRollScale = 1000.0;
// A tap aims at the point this far above a wild pet's feet; its window opens this much later.
constexpr float kTouchHeight = 0.25f;
constexpr float kOpenDelay = 0.31f;

void closeDialog(const char* key) { UIWindowDialog::openDialog(key, UIWindowDialog::DialogType::CloseUI, true); }

}  // namespace

// ---- catching ----

void PetManager::tryCatch(DataManager::CharacterData& targetCharacterData, FieldPetObject& fieldPetObject, bool& isCanceled,
                          bool& isSuccess, bool& isRecycled) {
    (void)fieldPetsReset;
    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    // The results are cleared first, so a refusal cannot leave a value from an earlier call in
    // them.
    isCanceled = false;
    isSuccess = false;
    isRecycled = false;
    // Every refusal is tested before anything is taken. The order also decides which dialog
    // appears when several reasons apply: the trap comes first, then the tries, then the
    // inventory.
    if (InventoryManager::getEtcItemCount(targetCharacterData, Etc::Trap) < 1) {
        closeDialog("NOT_ENOUGH_TRAP");
        isCanceled = true;
        return;
    }
    if (fieldPetObject.remainCatchCount < 1) {
        closeDialog("NO_HAVE_CATCH_COUNT");
        isCanceled = true;
        return;
    }
    const ConsumableType stone = getPetStoneType(fieldPetObject.currentPetType);
    // This is the one refusal that opens no dialog.
    if (stone == ConsumableType::None) {
        isCanceled = true;
        return;
    }
    // Room for the stone is checked before the roll, so a full inventory costs neither a trap nor
    // a try.
    if (!InventoryManager::isCanObtainInventoryItem(targetCharacterData, stone)) {
        closeDialog("INVENTORY_FULL_DESCRIPTION");
        isCanceled = true;
        return;
    }
    // The quest counts tries and not catches, so it is raised before the roll, once no refusal is
    // possible any more.
    DailyQuestManager::increaseQuestValue(targetCharacterData, DailyQuestManager::DailyQuestType::PetTryCatch, 1.0);
    InventoryManager::consumeEtcItem(targetCharacterData, Etc::Trap, 1, false);
    --fieldPetObject.remainCatchCount;
    const double chance = getPetCatchSuccessChange(targetCharacterData, fieldPetObject.unitLevel);
    // With a chance of 45, a roll of 44999 gives 44.999 and succeeds, while 45000 gives 45.0 and
    // fails.
    isSuccess = engine::Random::range(0, kCatchRollRange) / kCatchRollScale < chance;
    if (isSuccess) {
        DataManager::RandomData unused;
        InventoryManager::obtainConsumableItem(targetCharacterData, stone, 1, false, false, unused);
    }
    if (targetCharacterData.isMine)
        AchievementManager::increaseAchievementValue(
            isSuccess ? AchievementManager::AchievementType::PetCatchSuccess : AchievementManager::AchievementType::PetCatchFail, 1.0);
    // The try was already taken off above, so a failure on the last one finds 0 here and the pet
    // leaves the field.
    if (isSuccess || fieldPetObject.remainCatchCount < 1) {
        // The pet is back in its pool after this call, so isRecycled tells the caller to stop
        // using it.
        recycleFieldPet(&fieldPetObject);
        isRecycled = true;
    }
    // The save comes last, so it follows the changes to the trap, the quest and the stone.
    saveRecord(targetCharacterData);
}

// ---- start and end of play ----

void PetManager::startGame() {
    // Both clears come before the spawn, so pets left from earlier play do not stay beside the new
    // ones.
    clearPetObjects();
    clearFieldPets();
    spawnAllPets();
}

void PetManager::endGame() {
    clearPetObjects();
    clearFieldPets();
}

void PetManager::spawnAllPets() {
    const CharacterManager* characters = CharacterManager::instance();
    if (characters == nullptr) return;
    // A copy: nothing here changes the list, but the pets' own start may look at it.
    const auto playing = characters->totalPlayingCharacterList;
    for (const auto& [record, unit] : playing) {
        if (record == nullptr) continue;
        if (const PetDataRef pet = getCurrentEquippedPetData(*record)) spawnPet(pet->petType, unit.get());
    }
}

void PetManager::spawnPet(MonsterType petType, UnitObject* owner) {
    if (owner == nullptr) return;
    // The old pet goes first and leaves the playing list as well, which keeps one following pet
    // for each owner.
    if (PetObject* old = owner->currentFollowingPet.get()) clearPet(old, false);
    auto* pet = ObjectPool::Spawn<PetObject>(kPetPool, owner->transform().position());
    if (pet == nullptr) return;
    pet->initUnit();
    pet->initPet(petType, owner);
    // The pet is recorded twice for two uses: clearPetObjects walks the list, while the owner's
    // reference lets the next spawnPet replace this pet.
    totalPlayingPetObjectList.emplace_back(pet);
    owner->currentFollowingPet = pet;
}

void PetManager::clearPet(PetObject* petObject, bool ignoreRemove) {
    if (petObject == nullptr) return;
    // The order matters: path finding stops and the pet is taken apart while it is still in use,
    // and only then does it return to the pool, from where it can be handed out again.
    CharacterManager::stopPathFind(petObject);
    petObject->deInit();
    ObjectPool::Recycle(petObject);
    if (!ignoreRemove) std::erase_if(totalPlayingPetObjectList, [petObject](const PooledRef<PetObject>& pet) {
        return pet.get() == nullptr || pet.get() == petObject;
    });
}

void PetManager::clearPetObjects() {
    // A copy: taking a pet apart may reach back into the list.
    const auto pets = totalPlayingPetObjectList;
    // The removal from the list is skipped for each pet because the whole list is emptied
    // afterwards. A reference without a pet arrives as null, and clearPet ignores it.
    for (const PooledRef<PetObject>& pet : pets) clearPet(pet.get(), true);
    totalPlayingPetObjectList.clear();
}

void PetManager::clearFieldPets() {
    const auto pets = totalFieldPetObjectList;
    for (const PooledRef<FieldPetObject>& ref : pets) {
        FieldPetObject* pet = ref.get();
        if (pet == nullptr) continue;
        pet->deInit();
        ObjectPool::Recycle(pet);
    }
    totalFieldPetObjectList.clear();
}

void PetManager::spawnFieldPet(MonsterType monsterType, MonsterObject* monster) {
    if (monster == nullptr || !TutorialManager::isCompletedMainTutorial()) return;
    const engine::Vector3 at = monster->transform().position();
    auto* pet = ObjectPool::Spawn<FieldPetObject>(kFieldPetPool, at);
    if (pet == nullptr) return;
    pet->initFieldPet(monsterType, at.xy(), monster->unitLevel);
    totalFieldPetObjectList.emplace_back(pet);
}

void PetManager::recycleFieldPet(FieldPetObject* fieldPetObject) {
    if (fieldPetObject == nullptr) return;
    fieldPetObject->deInit();
    ObjectPool::Recycle(fieldPetObject);
    // The entry is dropped whether its reference still leads to the pet or already reads as null
    // after the recycling; other empty references go with it.
    std::erase_if(totalFieldPetObjectList, [fieldPetObject](const PooledRef<FieldPetObject>& pet) {
        return pet.get() == nullptr || pet.get() == fieldPetObject;
    });
}

// ---- the tap ----

void PetManager::fieldPetTouchUpdate(bool& isTouched) {
    // The result is cleared before the pause test, so a paused frame reports no tap.
    isTouched = false;
    if (GameManager::isPause) return;
    std::optional<engine::Vector2> screen;
    // Only the first touch that began in this frame counts; held or moving fingers do not open a
    // window.
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began) {
            screen = touch.position;
            break;
        }
    if (!screen || Util::isPointerOverUI()) return;
    const engine::Vector2 point = Util::getMousePositionScreenToWorldPoint(*screen);
    FieldPetObject* target = nullptr;
    float best = touchRange;
    for (const PooledRef<FieldPetObject>& ref : totalFieldPetObjectList) {
        FieldPetObject* pet = ref.get();
        if (pet == nullptr) continue;
        const float distance = (point - (pet->transform().position().xy() + engine::Vector2{0.0f, kTouchHeight})).magnitude();
        // The nearest pet wins, and on a tie the one that appeared earlier stays. The second
        // condition admits a first pet at exactly touchRange: with distances 1.2, 0.8 and 0.8 the
        // first is accepted, the second replaces it and the third changes nothing.
        if (distance < best || (target == nullptr && distance <= best)) {
            target = pet;
            best = distance;
        }
    }
    if (target == nullptr) return;
    isTouched = true;
    // The pet can leave the field during the delay, so the callback holds a pooled reference and
    // asks it again instead of keeping a plain pointer.
    Util::waitForSeconds(kOpenDelay, [tapped = PooledRef<FieldPetObject>(target)] {
        FieldPetObject* pet = tapped.get();
        if (pet == nullptr || CharacterManager::isCastedForTeleport) return;
        using Tutorial = TutorialManager::TutorialType;
        // The pet tutorial starts before the catch window opens, and only if it is not completed
        // and no other tutorial is running.
        if (!TutorialManager::isPlayingTutorial() && !TutorialManager::isCompletedTutorial(Tutorial::Pet))
            TutorialManager::startTutorial(Tutorial::Pet);
        if (UIWindowPetCatch* window = UIWindowPetCatch::instance()) window->openPetCatchUI(pet->currentPetType, pet);
    });
}
