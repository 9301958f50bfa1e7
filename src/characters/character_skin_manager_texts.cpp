// The skins' names, descriptions, grade colours and grade backgrounds.
#include <string>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "data/stat_manager.h"

namespace {

// A share of at most 1 keeps its decimals; a larger number is printed in whole units.
std::string formatValue(double value) { return Util::Format(value <= 1.0 ? "{0:0.##}" : "{0:N0}", value); }

}  // namespace

// R and SR share one colour, so the colour alone does not tell them apart.
std::string CharacterSkinManager::getCharacterSkinColorTag(Grade grade) {
    switch (grade) {
        case Grade::C: return "#787878FF";
        case Grade::B: return "#BABAFFFF";
        case Grade::A: return "#A276FFFF";
        case Grade::S: return "#1FC719FF";
        case Grade::R:
        case Grade::SR: return "#FF2020FF";
        default: return "";
    }
}

// Returns null for a grade without an entry in the list, also while the list is empty, so callers
// must be ready for no sprite.
std::shared_ptr<const engine::Sprite> CharacterSkinManager::getGradeBackgroundSprite(Grade grade) const {
    const int index = static_cast<int>(grade);
    if (index < 0 || index >= static_cast<int>(characterSkinBackgroundSpriteList.size())) return nullptr;
    return characterSkinBackgroundSpriteList[static_cast<std::size_t>(index)];
}

std::string CharacterSkinManager::getCharacterSkinNameText(CharacterType characterType, CharacterSkinType skinType, bool withJobText) {
    // Text keys count from 1 while the enum counts from 0: Normal (0) reads key 1 and Zeus (14)
    // reads key 15. A new kind needs its texts under its enum value plus one.
    std::string name = I18NManager::Get("CHARACTER_SKIN_SKILL_NAME_" + std::to_string(static_cast<int>(skinType) + 1));
    // The job goes in front before the colour is applied, so the grade's colour covers the job and
    // the name alike.
    if (withJobText) name = CharacterManager::getCharacterTypeName(characterType, 1) + " : " + name;
    return Util::plantColorTag(name, getCharacterSkinColorTag(getCharacterSkinGrade(skinType)));
}

std::string CharacterSkinManager::getCharacterSkinNameText(CharacterSkinType skinType) {
    // The job is only read when withJobText is true, so None is never looked up here.
    return getCharacterSkinNameText(CharacterType::None, skinType, false);
}

std::string CharacterSkinManager::getCharacterSkinDescriptionText(const DataManager::CharacterData& targetCharacterData,
                                                                  CharacterType characterType, CharacterSkinType skinType) {
    std::string format = I18NManager::Get("CHARACTER_SKIN_SKILL_DESCRIPTION_" + std::to_string(static_cast<int>(skinType) + 1));
    // Dino's text has two named placeholders of its own: the base HP the skin gives this record
    // now, and its upper limit. They are filled before Util::Format runs, so that call meets only
    // the numbered ones.
    if (skinType == CharacterSkinType::Dino) {
        const double current = getCharacterSkinStat(targetCharacterData, characterType, skinType).getValue(StatManager::StatType::BaseHp);
        Util::replaceAll(format, "{dino_cur}", formatValue(current));
        Util::replaceAll(format, "{dino_max}", Util::Format("{0:N0}", getDinoMaxHP()));
    }
    // The skin's values 1 and 2 fill placeholders 0 and 1 of the text. They are turned into
    // strings first because the colour tag wraps finished text; a value of 0.25 keeps its
    // decimals, 25 is shown whole.
    const std::string value1 = Util::plantColorTag(formatValue(getCharacterSkinValue(skinType, 1)), "#EDC942");
    const std::string value2 = Util::plantColorTag(formatValue(getCharacterSkinValue(skinType, 2)), "#EDC942");
    return Util::Format(format, value1, value2);
}

std::string CharacterSkinManager::getCharacterSkinDescriptionText(const DataManager::CharacterData& targetCharacterData,
                                                                  const DataManager::CharacterSkinData& skin) {
    return getCharacterSkinDescriptionText(targetCharacterData, skin.characterType, skin.skinType);
}
