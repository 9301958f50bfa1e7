// The eight skill buttons of the two decks, with at most one button per skill.
#include "skills/skill_manager.h"

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_skill.h"

namespace {

// An own character's HUD redraws the skill buttons of the deck on show.
void refreshHudButtons(const DataManager::CharacterData& data) {
    if (!data.isMine) return;
    // Without a HUD instance nothing is redrawn, and the map in the record stays the one source of
    // what each button holds.
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshSkillButton(data.currentSelectedSkillDexIndex, -100, false);
}

// The character's button map, made when the record has none.
record::OrderedMap<int, std::shared_ptr<DataManager::SkillButtonData>>& buttons(DataManager::CharacterData& data) {
    if (data.skillButtonData == nullptr)
        data.skillButtonData = std::make_shared<record::OrderedMap<int, std::shared_ptr<DataManager::SkillButtonData>>>();
    return *data.skillButtonData;
}

}  // namespace

// A missing map, a missing key and a cleared button all answer null, so callers test for an empty
// button in one way. Reading never creates the map; buttons() does that for the writers.
std::shared_ptr<DataManager::SkillButtonData> SkillManager::getSkillButtonData(const DataManager::CharacterData& targetCharacterData,
                                                                               int index) {
    if (targetCharacterData.skillButtonData == nullptr) return nullptr;
    const auto it = targetCharacterData.skillButtonData->find(index);
    return it == targetCharacterData.skillButtonData->end() ? nullptr : it->second;
}

// Keeps one button per skill by clearing the buttons that already hold it before placing it.
// Moving a skill from button 3 to button 6 leaves 3 empty, and the skill that was on 6 is dropped,
// not swapped over.
void SkillManager::registerSkillButton(DataManager::CharacterData& targetCharacterData, int buttonIndex, SkillType skillType,
                                       bool isRefreshUI, std::function<void(bool)> endAction) {
    // Only buttons 1 to 8 exist: the save keeps exactly those keys.
    if (skillType == SkillType::None || buttonIndex < 1 || buttonIndex > skillButtonMaxIndex ||
        !isCanUseSkill(targetCharacterData, skillType, true) || isPassiveSkill(skillType)) {
        if (endAction) endAction(false);
        return;
    }
    // The answer goes out before the map changes, so an endAction that reads the buttons still
    // sees the old layout.
    if (endAction) endAction(true);
    for (int button = 1; button <= skillButtonMaxIndex; ++button) {
        const auto held = getSkillButtonData(targetCharacterData, button);
        if (held != nullptr && held->currentSkillType == skillType) removeSkillButton(targetCharacterData, button, true);
    }
    removeSkillButton(targetCharacterData, buttonIndex, false);
    auto placed = std::make_shared<DataManager::SkillButtonData>();
    placed->currentIndex = buttonIndex;
    placed->currentSkillType = skillType;
    // A new object takes the place of the old one, so a pointer obtained earlier from
    // getSkillButtonData keeps showing the old skill.
    buttons(targetCharacterData)[buttonIndex] = placed;
    if (!targetCharacterData.isMine || !isRefreshUI) return;
    if (UIWindowSkill::isOpenedHotkeySelectUI)
        if (UIWindowSkill* window = UIWindowSkill::instance()) window->currentSelectedSkillType = SkillType::None;
    refreshHudButtons(targetCharacterData);
}

// The key stays in the map with a null value, so code that walks the map has to test each entry,
// as getSkillDeckIndex does.
void SkillManager::removeSkillButton(DataManager::CharacterData& targetCharacterData, int buttonIndex, bool isRefreshUI) {
    buttons(targetCharacterData)[buttonIndex] = nullptr;
    if (isRefreshUI) refreshHudButtons(targetCharacterData);
}

// Buttons 1 to 4 are deck 1 and the rest deck 2: a skill on button 4 gives 1, on button 5 gives 2.
// INT_MIN means that the skill is on no button.
int SkillManager::getSkillDeckIndex(const DataManager::CharacterData& targetCharacterData, SkillType skillType) {
    if (targetCharacterData.skillButtonData == nullptr) return INT_MIN;
    for (const auto& [button, held] : *targetCharacterData.skillButtonData)
        if (held != nullptr && held->currentSkillType == skillType) return button < 5 ? 1 : 2;
    return INT_MIN;
}
