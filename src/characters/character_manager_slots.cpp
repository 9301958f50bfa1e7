// The account's own characters: creating and deleting them, names, and the pool of free names for
// new simulated players.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "items/inventory_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_select_character.h"

std::vector<std::string> CharacterManager::totalAvailableCharacterNameList;

namespace {

// The initializer runs for its side effect, which is to register a callback that empties both
// static lists. createCharacter mentions the constant so that it counts as used.
const bool slotsReset = engine::StaticReset::add([] {
    CharacterManager::totalAvailableCharacterNameList.clear();
    CharacterManager::totalCharacterMarkSpriteList.clear();
});

// The match is exact, including case. Without loaded save data no name counts as taken.
bool isOwnCharacterName(std::string_view name) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->characterDataList == nullptr) return false;
    return std::any_of(data->characterDataList->begin(), data->characterDataList->end(),
                       [name](const auto& slot) { return slot.second != nullptr && slot.second->characterName == name; });
}

bool isSimulatedPlayerName(std::string_view name) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->totalUserNPCList == nullptr) return false;
    const auto& names = *data->totalUserNPCList;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The lines of the text split at CR and LF, trimmed, without empty ones.
std::vector<std::string_view> nameLines(std::string_view text) {
    constexpr std::string_view blanks = " \t\v\f";
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // The last line may have no line break; find_first_of then gives npos, and min turns that
        // into the end of the text.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::string_view line = text.substr(0, end);
        // One separator is dropped at a time, so CR LF produces an extra empty line, which the
        // blank test below discards.
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t first = line.find_first_not_of(blanks);
        if (first == std::string_view::npos) continue;
        line = line.substr(first, line.find_last_not_of(blanks) - first + 1);
        lines.push_back(line);
    }
    // The views point into the caller's text, which must outlive them.
    return lines;
}

}  // namespace

void CharacterManager::createCharacter(CharacterType characterType, const std::string& name) {
    (void)slotsReset;
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->characterDataList == nullptr) return;
    auto& slots = *data->characterDataList;
    // Slots count from 1 and the lowest gap is taken: with 1 and 3 in use the new character gets
    // 2. When every slot is taken the method returns without creating anything.
    int slot = 1;
    while (slot <= maxCharacterSlotCount && slots.contains(slot)) ++slot;
    if (slot > maxCharacterSlotCount) return;
    auto record = std::make_shared<DataManager::CharacterData>(characterType, name);
    // This test has to come before the record is inserted, because it recognises the first
    // character by the empty slot map. Later characters get no starter potions unless the map has
    // become empty again.
    if (slots.empty()) {
        using Potion = InventoryManager::InventoryConsumableItemType;
        DataManager::RandomData unseeded;
        InventoryManager::obtainConsumableItem(*record, Potion::StarterHPPotion, 20, false, true, unseeded);
        InventoryManager::obtainConsumableItem(*record, Potion::StarterMPPotion, 20, false, true, unseeded);
    }
    slots[slot] = record;
    DataManager::refreshCharacterData(*record);
    data->currentPlayingCharacterIndex = slot;
    DataManager::saveData(true);
}

// Nothing is removed here. The work happens in the dialog's callback, which holds its own shared
// pointer so the record stays alive until the player answers.
void CharacterManager::deleteCharacter(const std::shared_ptr<DataManager::CharacterData>& characterData) {
    if (characterData == nullptr) return;
    const std::string text = Util::Format(I18NManager::Get("DELETE_CHARACTER_DESCRIPTION"), characterData->characterName);
    UIWindowDialog::openDialog(text, UIWindowDialog::DialogType::DelegateOKAndCancelUI, [characterData] {
        // The save data is looked up again because it may have changed while the dialog was open.
        const auto& data = DataManager::currentGameData;
        if (data == nullptr || data->characterDataList == nullptr) return;
        auto& slots = *data->characterDataList;
        const auto current = slots.find(data->currentPlayingCharacterIndex);
        // The selected record is remembered by pointer, since its slot number loses its meaning
        // once the slots are renumbered.
        const CharacterDataRef currentRecord = current != slots.end() ? current->second : nullptr;
        std::vector<CharacterDataRef> kept;
        for (const auto& [key, record] : slots)
            if (record != characterData) kept.push_back(record);
        // The survivors are packed into slots 1, 2 and so on, leaving no gaps. If A, B and C sit
        // in 1 to 3 with C selected, deleting A puts B in 1 and C in 2, and the selection moves
        // from 3 to 2.
        slots.clear();
        for (std::size_t i = 0; i < kept.size(); ++i) slots[static_cast<int>(i) + 1] = kept[i];
        if (currentRecord == characterData) {
            // Deleting the selected character selects the first one left, or stores -1 when none
            // remains.
            data->currentPlayingCharacterIndex = kept.empty() ? -1 : 1;
            if (UIWindowSelectCharacter* window = UIWindowSelectCharacter::instance()) window->refreshCharacterSlots();
        } else if (currentRecord != nullptr) {
            // The search cannot fail: the selected record came from the slots and is not the
            // deleted one, so it is in kept.
            const auto at = std::find(kept.begin(), kept.end(), currentRecord);
            data->currentPlayingCharacterIndex = static_cast<int>(at - kept.begin()) + 1;
        }
        DataManager::saveData(true);
    }, false);
}

// A name is refused if it belongs to an own character, is a key of the simulated players' data or
// is carried by a fixed simulated player.
bool CharacterManager::isCanUseCharacterName(std::string_view name) {
    if (isOwnCharacterName(name) || AIManager::totalAIPlayerData.contains(name)) return false;
    return std::none_of(AIManager::totalFixedAIDataList.begin(), AIManager::totalFixedAIDataList.end(),
                        [name](const auto& fixed) { return fixed.second.name == name; });
}

void CharacterManager::setTotalCharacterNameList() {
    const auto text = engine::Resources::loadText("AINameList");
    // If the resource cannot be loaded, the pool stays as it was.
    if (!text) return;
    for (const std::string_view name : nameLines(*text)) {
        // Simulated players' names become parts of their file names.
        if (!engine::Files::isSafePathComponent(name) || isSimulatedPlayerName(name) || isOwnCharacterName(name)) continue;
        // The name is copied into a string here, because the view would dangle once the loaded
        // text is destroyed.
        totalAvailableCharacterNameList.emplace_back(name);
    }
    Util::Shuffle(totalAvailableCharacterNameList);
}

std::string CharacterManager::getCharacterTypeName(CharacterType characterType, int jobIndex) {
    // The job index completes the translation key, so Archer with index 2 looks up ARCHER_2. Types
    // without a prefix give an empty string.
    const char* prefix = characterType == CharacterType::Warrior  ? "WARRIOR_"
                         : characterType == CharacterType::Archer ? "ARCHER_"
                         : characterType == CharacterType::Wizard ? "WIZARD_"
                                                                  : nullptr;
    return prefix != nullptr ? I18NManager::Get(prefix + std::to_string(jobIndex)) : std::string();
}

std::shared_ptr<const engine::Sprite> CharacterManager::getCharacterMarkSprite(CharacterType characterType) {
    const auto index = static_cast<std::size_t>(characterType);
    // The sprites are indexed by the enum's value. The size test also covers a list that has not
    // been filled, giving null instead of reading past the end.
    if (characterType == CharacterType::None || index >= totalCharacterMarkSpriteList.size()) return nullptr;
    return totalCharacterMarkSpriteList[index];
}
