// Skill names, descriptions with their values, and icons.
#include "skills/skill_manager.h"

#include <string>
#include <string_view>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"

namespace {

constexpr std::string_view kValueColor = "#FAD725";

// Text keys count skills from 1 while the enum counts from 0: ConcentratedAttack (0) reads
// SKILL_NAME_1 and Earthquake (8) reads SKILL_NAME_9. Inserting an enumerator therefore shifts the
// texts of every skill after it.
std::string skillNumber(SkillManager::SkillType skillType) { return std::to_string(static_cast<int>(skillType) + 1); }

}  // namespace

std::string SkillManager::getSkillName(SkillType skillType) { return I18NManager::Get("SKILL_NAME_" + skillNumber(skillType)); }

std::string SkillManager::getSkillDescription(SkillType skillType, bool isCalculatedValue, bool withColorTag) {
    return getSkillDescription(skillType, CharacterManager::currentCharacterGameData().get(), isCalculatedValue, withColorTag);
}

std::string SkillManager::getSkillDescription(SkillType skillType, const DataManager::CharacterData* characterData,
                                              bool isCalculatedValue, bool withColorTag) {
    std::string text = I18NManager::Get("SKILL_DESCRIPTION_" + skillNumber(skillType));
    // Colouring must come before the numbers go in, since it finds its spots by the placeholders.
    // They stay inside the tags, so the next loop still fills them.
    if (withColorTag)
        for (const std::string_view placeholder : {"{value1}%", "{value2}%", "{value1}", "{value2}"})
            Util::replaceAll(text, placeholder, Util::plantColorTag(placeholder, kValueColor));
    for (const int index : {1, 2})
        Util::replaceAll(text, "{value" + std::to_string(index) + "}",
                         Util::Format("{0:0.##}", getSkillValue(characterData, skillType, index, isCalculatedValue)));
    return text;
}

std::shared_ptr<const engine::Sprite> SkillManager::getSkillIconSprite(SkillType skillType) {
    const auto index = static_cast<std::size_t>(skillType);
    // None is -1 and wraps to a huge index; the size test also covers a list that
    // setDefaultSprites has not filled yet.
    return skillType != SkillType::None && index < totalSkillIconList.size() ? totalSkillIconList[index] : nullptr;
}

void SkillManager::setDefaultSprites() {
    // Slots follow the enum values, so slot 9 gets the sprite Skill_Slice; renaming an enumerator
    // changes the sprite name looked up.
    totalSkillIconList.assign(static_cast<std::size_t>(SkillType::Length), nullptr);
    for (std::size_t i = 0; i < totalSkillIconList.size(); ++i) {
        std::string name = "Skill_";
        name += record::enumName(static_cast<SkillType>(i));
        totalSkillIconList[i] = engine::Sprites::find(name);
    }
}
