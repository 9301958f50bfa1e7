// The account's vault: "vault-push-gold N" and "vault-pull-gold N" (N any number the text reads,
// nan too), "vault-push KIND|N COUNT" (COUNT units of the current character's stack of that
// consumable or etc kind, or its piece N as the equipment verbs number them), "vault-pull KIND|N
// COUNT" (COUNT units of the vault's stack of that kind, or of its entry N, from 1 in arrival order),
// "vault-extend" (the workshop's extension button), "expect-vault GOLD SLOTS ENTRIES" (gold within
// 0.005) and "expect-vault-item KIND|N COUNT" (the units of the vault's stack of that kind, 0
// without one, or of entry N, 1 for a piece). The questions are answered with answer-dialog; a
// refused operation shows its message and the verb still passes.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "items/inventory_manager.h"
#include "items/safe_manager.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;
using script_verbs::memberNamed;

// A word read whole as a number (nan, inf and signs too); false for anything else.
bool readNumber(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end != nullptr && *end == '\0';
}

bool readWhole(const std::string& word, int& value) {
    double number = 0.0;
    if (!readNumber(word, number) || !std::isfinite(number) || number != std::floor(number) || std::abs(number) > 2e9) return false;
    value = static_cast<int>(number);
    return true;
}

// A blank stack of the kind, which names the kind to the vault's look-up; null for no kind.
std::shared_ptr<DataManager::InventoryData> kindRecord(const std::string& name) {
    if (const auto consumable = memberNamed<Consumable>(name)) return std::make_shared<DataManager::ConsumableInventoryData>(*consumable, 0);
    if (const auto etc = memberNamed<Etc>(name)) return std::make_shared<DataManager::EtcInventoryData>(*etc, 0);
    return nullptr;
}

// The vault's entry the word names: the stack of a kind or the entry numbered from 1; null when
// there is none, with the reason in error when the word names nothing.
std::shared_ptr<DataManager::SafeData> vaultEntry(const std::string& word, std::string& error) {
    const auto& game = DataManager::currentGameData;
    if (game == nullptr || game->safeData == nullptr) {
        error = "no account is loaded";
        return nullptr;
    }
    if (const auto kind = kindRecord(word)) return SafeManager::getSafeData(*kind);
    int number = 0;
    if (!readWhole(word, number) || number < 1) {
        error = "no item kind or entry number " + word;
        return nullptr;
    }
    const auto& list = *game->safeData;
    return number <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(number - 1)] : nullptr;
}

template <class Move>
engine::Script::GameCommand goldVerb(const std::string& verb, Move move) {
    return [verb, move](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string word, extra;
        double gold = 0.0;
        if (!(in >> word) || in >> extra || !readNumber(word, gold)) return verb + " needs an amount of gold (" + verb + " 1000)";
        move(gold);
        return {};
    };
}

std::string vaultPush(const std::string& args) {
    std::istringstream in(args);
    std::string what, countWord;
    int count = 0;
    if (!(in >> what >> countWord) || !readWhole(countWord, count)) return "vault-push needs a kind or piece number and a count (vault-push Jewelry 3)";
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return "no character plays";
    if (const auto kind = kindRecord(what)) {
        std::shared_ptr<DataManager::InventoryData> stack;
        if (const auto consumable = memberNamed<Consumable>(what)) stack = InventoryManager::getConsumableItemData(*me, *consumable);
        else stack = InventoryManager::getEtcItemData(*me, *memberNamed<Etc>(what));
        // Without a stack the blank one asks for units that are not held.
        SafeManager::pushToSafe(stack != nullptr ? stack : kind, count);
        return {};
    }
    int number = 0;
    if (!readWhole(what, number)) return "no item kind or piece number " + what;
    const auto piece = script_verbs::pieceNumbered(*me, number);
    if (piece == nullptr) return "the character holds no piece " + what;
    SafeManager::pushToSafe(piece, count);
    return {};
}

std::string vaultPull(const std::string& args) {
    std::istringstream in(args);
    std::string what, countWord;
    int count = 0;
    if (!(in >> what >> countWord) || !readWhole(countWord, count)) return "vault-pull needs a kind or entry number and a count (vault-pull Jewelry 3)";
    std::string error;
    const auto entry = vaultEntry(what, error);
    if (!error.empty()) return error;
    if (entry == nullptr) return "the vault holds no " + what;
    SafeManager::pullFromSafe(entry, count);
    return {};
}

std::string expectVault(const std::string& args) {
    std::istringstream in(args);
    double gold = 0.0;
    int slots = 0;
    std::size_t entries = 0;
    if (!(in >> gold >> slots >> entries)) return "expect-vault needs the gold, the slots and the entries (expect-vault 900 6 0)";
    const auto& game = DataManager::currentGameData;
    if (game == nullptr) return "no account is loaded";
    const std::size_t held = game->safeData != nullptr ? game->safeData->size() : 0;
    if (std::abs(game->safeGold - gold) < 0.005 && game->safeCount == slots && held == entries) return {};
    return "the vault holds " + Util::Format("{0:0.##}", game->safeGold) + " gold, " + std::to_string(game->safeCount) + " slots and " +
           std::to_string(held) + " entries, not " + Util::Format("{0:0.##}", gold) + ", " + std::to_string(slots) + " and " +
           std::to_string(entries);
}

std::string expectVaultItem(const std::string& args) {
    std::istringstream in(args);
    std::string what;
    int expected = 0;
    if (!(in >> what >> expected)) return "expect-vault-item needs a kind or entry number and a count (expect-vault-item Jewelry 3)";
    std::string error;
    const auto entry = vaultEntry(what, error);
    if (!error.empty()) return error;
    int held = 0;
    if (entry != nullptr && entry->inventoryData != nullptr) {
        const auto stack = entry->inventoryData->currentCountableInventoryData();
        held = stack != nullptr ? stack->count : 1;
    }
    if (held == expected) return {};
    return "the vault holds " + std::to_string(held) + " of " + what + ", not " + std::to_string(expected);
}

}  // namespace

void ScriptVerbs::addVaultCommands() {
    engine::Script::addCommand("vault-push-gold", goldVerb("vault-push-gold", [](double gold) { SafeManager::pushToSafe(gold); }));
    engine::Script::addCommand("vault-pull-gold", goldVerb("vault-pull-gold", [](double gold) { SafeManager::pullFromSafe(gold); }));
    engine::Script::addCommand("vault-push", vaultPush);
    engine::Script::addCommand("vault-pull", vaultPull);
    engine::Script::addCommand("vault-extend", [](const std::string& args) -> std::string {
        if (!args.empty()) return "vault-extend takes nothing";
        SafeManager::extensionSafe(SafeManager::minSafeCount, "SAFE_EXTENSION_DESCRIPTION");
        return {};
    });
    engine::Script::addCommand("expect-vault", expectVault);
    engine::Script::addCommand("expect-vault-item", expectVaultItem);
}
