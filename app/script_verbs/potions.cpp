// Potions of the current character: "drink-potion hp|mp" (the HUD's HP or mana potion button is
// pressed), "eat KIND" (one potion or food of that kind drunk, as from the inventory),
// "equip-potion KIND" (the kind becomes the button's potion), "expect-potion-cooldown hp|mp
// SECONDS" (the seconds left of that cool-down, within 0.05), "expect-potion-button hp|mp COUNT"
// (the count the button shows) and "expect-cc-button shown|hidden" (the crowd-control button).
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/potion_manager.h"
#include "ui/framework/button.h"

namespace {

using Consumable = PotionManager::ConsumableType;
using script_verbs::memberNamed;

// "hp" or "mp" as the kind of a button: true for HP; none for another word.
std::optional<bool> readKind(const std::string& word) {
    if (word == "hp") return true;
    if (word == "mp") return false;
    return std::nullopt;
}

// A verb of the current character's potions: the manager and the record, or the reason why not.
std::string needPotions(PotionManager*& potions, PotionManager::CharacterDataRef& me) {
    potions = PotionManager::instance();
    if (potions == nullptr) return "no potion manager in the scene";
    me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return "no character plays";
    return {};
}

// A verb that hands a potion or food it names, with the potion manager, to act for the current
// character.
engine::Script::GameCommand potionVerb(const std::string& verb,
                                       std::function<void(PotionManager&, const PotionManager::CharacterDataRef&, Consumable)> act) {
    return [verb, act](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        if (!(in >> name)) return verb + " needs a potion or food (" + verb + " Pizza)";
        const auto kind = memberNamed<Consumable>(name);
        if (!kind || !PotionManager::isPotion(*kind)) return "no potion or food " + name;
        PotionManager* potions = nullptr;
        PotionManager::CharacterDataRef me;
        if (std::string error = needPotions(potions, me); !error.empty()) return error;
        act(*potions, me, *kind);
        return {};
    };
}

}  // namespace

void ScriptVerbs::addPotionCommands() {
    engine::Script::addCommand("drink-potion", [](const std::string& args) -> std::string {
        const auto isHP = readKind(args);
        if (!isHP) return "drink-potion needs hp or mp (drink-potion hp)";
        PotionManager* potions = PotionManager::instance();
        if (potions == nullptr) return "no potion manager in the scene";
        const engine::ui::Image* icon = (*isHP ? potions->hpPotionImage : potions->mpPotionImage).get();
        const engine::GameObject* root = icon != nullptr ? icon->gameObject().parent() : nullptr;
        Button* button = root != nullptr ? root->getComponent<Button>() : nullptr;
        if (button == nullptr) return "no " + args + " potion button in the scene";
        if (!root->activeInHierarchy()) return "the " + args + " potion button is hidden";
        button->m_OnClick.invoke();
        return {};
    });
    engine::Script::addCommand("eat", potionVerb("eat", [](PotionManager& potions, const PotionManager::CharacterDataRef& me, Consumable kind) {
                                   potions.usePotion(me, kind, PotionManager::isHPPotion(kind));
                               }));
    engine::Script::addCommand("equip-potion",
                               potionVerb("equip-potion", [](PotionManager& potions, const PotionManager::CharacterDataRef& me,
                                                             Consumable kind) { potions.equipPotion(*me, kind); }));
    engine::Script::addCommand("expect-potion-cooldown", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string word;
        double expected = 0.0;
        const auto isHP = (in >> word >> expected) ? readKind(word) : std::nullopt;
        if (!isHP) return "expect-potion-cooldown needs hp or mp and the seconds (expect-potion-cooldown hp 15)";
        PotionManager* potions = nullptr;
        PotionManager::CharacterDataRef me;
        if (std::string error = needPotions(potions, me); !error.empty()) return error;
        const double left = potions->getPotionRemainCooltime(me, *isHP);
        if (std::abs(left - expected) > 0.05)
            return Util::Format("expected {0:0.##} s of the {1} cool-down; {2:0.##} s are left", expected, word, left);
        return {};
    });
    engine::Script::addCommand("expect-potion-button", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string word;
        std::string expected;
        const auto isHP = (in >> word >> expected) ? readKind(word) : std::nullopt;
        if (!isHP) return "expect-potion-button needs hp or mp and the count (expect-potion-button hp 19)";
        PotionManager* potions = PotionManager::instance();
        if (potions == nullptr) return "no potion manager in the scene";
        const engine::ui::Text* count = (*isHP ? potions->hpPotionText : potions->mpPotionText).get();
        if (count == nullptr) return "no " + word + " potion button in the scene";
        if (count->text() != expected) return "expected the " + word + " potion button to show " + expected + "; it shows " + count->text();
        return {};
    });
    engine::Script::addCommand("expect-cc-button", [](const std::string& args) -> std::string {
        if (args != "shown" && args != "hidden") return "expect-cc-button needs shown or hidden (expect-cc-button shown)";
        PotionManager* potions = PotionManager::instance();
        if (potions == nullptr) return "no potion manager in the scene";
        const engine::GameObject* button = potions->ccPotionButtonObject.get();
        if (button == nullptr) return "no crowd-control button in the scene";
        const bool shown = button->activeInHierarchy();
        if (shown != (args == "shown")) return std::string("expected the crowd-control button ") + args + "; it is " + (shown ? "shown" : "hidden");
        return {};
    });
}
