// Pets: "force-wild-pet [off]" (the main tutorial counts as completed and every kill of the player's
// character brings a wild pet), "catch-pet" (a check for wait-until: one try in the open catch
// window, passing once caught, the pet then obtained) and "expect-pet KIND LEVEL" (the equipped pet
// follows the playing character on its ground with that kind, level and label).
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "items/inventory_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/field_pet_object.h"
#include "monsters/pet_manager.h"
#include "monsters/pet_object.h"
#include "ui/items/ui_window_pet_catch.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "world/ground_object.h"

namespace {

using Monster = MonsterManagerTypes::MonsterType;

// How far from its owner a following pet may stand for expect-pet.
constexpr float kFollowReach = 2.0f * PetManager::followDistance;

}  // namespace

void ScriptVerbs::addPetCommands() {
    // "force-wild-pet [off]": the main tutorial counts as completed and every kill of the player's
    // character brings a wild pet (off: the usual chance again).
    engine::Script::addCommand("force-wild-pet", [](const std::string& args) -> std::string {
        static const double usualChance = PetManager::fieldPetAppearChange;
        if (args == "off") {
            PetManager::fieldPetAppearChange = usualChance;
            return {};
        }
        if (!args.empty()) return "force-wild-pet takes nothing or off";
        const auto& data = DataManager::currentGameData;
        if (data == nullptr) return "no account";
        if (data->tutorialCompleteData == nullptr)
            data->tutorialCompleteData = std::make_shared<record::OrderedMap<TutorialManager::TutorialType, bool>>();
        for (int type = 0; type <= static_cast<int>(TutorialManager::TutorialType::Outro); ++type)
            (*data->tutorialCompleteData)[static_cast<TutorialManager::TutorialType>(type)] = true;
        PetManager::fieldPetAppearChange = 100.0;
        return {};
    });
    // "catch-pet": a check for wait-until. With the catch window open on a wild pet, one try (a trap
    // is given first when the character holds none); it passes once the pet stone is won, which is
    // then used as the inventory would: the pet is obtained.
    engine::Script::addCommand("catch-pet", [](const std::string&) -> std::string {
        CharacterObject* character = playingCharacter();
        if (character == nullptr || character->currentCharacterData == nullptr) return "no character plays";
        DataManager::CharacterData& record = *character->currentCharacterData;
        UIWindowPetCatch* window = UIWindowPetCatch::instance();
        FieldPetObject* pet = window != nullptr && window->isOpen.value_or(false) ? window->currentFieldPetObject.get() : nullptr;
        if (pet == nullptr) return "no catch window shows a wild pet";
        using Etc = InventoryManagerTypes::InventoryEtcItemType;
        if (InventoryManager::getEtcItemCount(record, Etc::Trap) < 1) InventoryManager::obtainEtcItem(record, Etc::Trap, 1, false, true);
        const Monster kind = pet->currentPetType;
        const auto stone = PetManager::getPetStoneType(kind);
        const int before = InventoryManager::getConsumableItemCount(record, stone);
        window->OnClickTryCatch();
        if (InventoryManager::getConsumableItemCount(record, stone) <= before)
            return "the try failed (" + std::to_string(pet->remainCatchCount) + " tries left)";
        InventoryManager::consumeConsumableItem(record, stone, 1, false);
        PetManager::obtainPet(record, kind);
        return {};
    });
    // "expect-pet KIND LEVEL": the playing character's equipped pet is of that kind and level, it
    // follows the character on its ground within twice the follow distance, and its label shows the level.
    engine::Script::addCommand("expect-pet", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string kindName;
        int level = 0;
        if (!(in >> kindName >> level)) return "expect-pet needs a kind and a level (expect-pet Mushroom 1)";
        CharacterObject* character = playingCharacter();
        if (character == nullptr || character->currentCharacterData == nullptr) return "no character plays";
        const auto pet = PetManager::getCurrentEquippedPetData(*character->currentCharacterData);
        if (pet == nullptr) return "the character has no equipped pet";
        const std::string kind(record::enumName(pet->petType));
        if (kind != kindName || pet->level != level) return "the equipped pet is a " + kind + " of level " + std::to_string(pet->level);
        const PetObject* unit = character->currentFollowingPet.get();
        if (unit == nullptr || unit->m_currentPetType != pet->petType) return "no " + kind + " follows the character";
        const float distance = (unit->transform().position().xy() - character->transform().position().xy()).magnitude();
        const GroundObject* ground = unit->currentStayingGround.get();
        const GroundObject* ownerGround = character->currentStayingGround.get();
        if (distance > kFollowReach || ground != ownerGround)
            return "the pet stands " + std::to_string(distance) + " away on " + (ground != nullptr ? ground->gameObject().name() : "nothing") +
                   ", its owner on " + (ownerGround != nullptr ? ownerGround->gameObject().name() : "nothing");
        const CharacterNameTextObject* label = unit->m_nameTextObject.get();
        const engine::ui::Text* text = label != nullptr ? label->characterNameText.get() : nullptr;
        const std::string shown = text != nullptr ? engine::ui::plainText(text->text()) : std::string();
        if (shown.rfind("[Lv." + std::to_string(level) + "] ", 0) != 0) return "the pet's label reads '" + shown + "'";
        return {};
    });
}
