#include "characters/character_skin_manager.h"

#include <cctype>

namespace {

std::string lower(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string CharacterSkinManager::getCharacterSkinNameForSpine(CharacterManager::CharacterType characterType,
                                                               CharacterSkinType skinType) {
    if (skinType == CharacterSkinType::Normal) return lower(record::enumName(characterType)) + "01";
    return lower(record::enumName(skinType));
}
