#include "characters/character_skin_manager.h"

#include <cctype>

#include "characters/character_manager.h"
#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "monsters/monster_object.h"

namespace {

const bool standInReset = engine::StaticReset::add([] {
    CharacterSkinManager::standInSkinGradeStat = {};
    CharacterSkinManager::standInSkinStat = {};
});

std::string lower(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Value 1 and value 2 of each skin, by kind.
constexpr double kSkinValues[][2] = {
    {0, 0}, {50, 50}, {10, 10}, {15, 15}, {50, 50}, {7, 7}, {3, 10}, {2, 50},
    {100, 100}, {0.05, 0.05}, {35, 2}, {500, 5}, {30, 10}, {90, 90}, {100, 200},
};

}  // namespace

double CharacterSkinManager::getCharacterSkinValue(CharacterSkinType skinType, int valueIndex) {
    const int kind = static_cast<int>(skinType);
    if (kind < 0 || kind >= static_cast<int>(CharacterSkinType::Length)) return 0.0;
    return kSkinValues[kind][valueIndex == 1 ? 0 : 1];
}

std::string CharacterSkinManager::getCharacterSkinNameForSpine(CharacterManager::CharacterType characterType,
                                                               CharacterSkinType skinType) {
    if (skinType == CharacterSkinType::Normal) return lower(record::enumName(characterType)) + "01";
    return lower(record::enumName(skinType));
}

std::shared_ptr<DataManager::CharacterSkinData> CharacterSkinManager::getCharacterSkinData(
    const DataManager::CharacterData& targetCharacterData, CharacterSkinType skinType,
    CharacterManager::CharacterType targetCharacterType) {
    if (!targetCharacterData.characterSkinDataList) return nullptr;
    for (const auto& skin : *targetCharacterData.characterSkinDataList)
        if (skin && skin->skinType == skinType && skin->characterType == targetCharacterType) return skin;
    return nullptr;
}

void CharacterSkinManager::obtainCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType,
                                               CharacterManager::CharacterType targetCharacterType, int count,
                                               bool withSave) {
    auto skin = getCharacterSkinData(record, skinType, targetCharacterType);
    if (!skin) {
        if (!record.characterSkinDataList)
            record.characterSkinDataList = DataManager::CharacterData::newList<DataManager::CharacterSkinData>();
        skin = std::make_shared<DataManager::CharacterSkinData>();
        skin->skinType = skinType;
        skin->characterType = targetCharacterType;
        record.characterSkinDataList->push_back(skin);
    }
    skin->count += count;
    if (withSave && record.isMine) DataManager::saveData(false);
}

void CharacterSkinManager::equipCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType) {
    if (!record.characterSkinDataList) return;
    const auto target = getCharacterSkinData(record, skinType, record.characterType);
    if (!target) return;
    for (const auto& skin : *record.characterSkinDataList) {
        if (!skin) continue;
        skin->isEquipped = skin == target;
        skin->isEquippedJustSkin = skin == target;
    }
}

UnitStatData CharacterSkinManager::getCharacterSkinGradeStat(CharacterSkinType skinType) {
    StandInCallLog::record("CharacterSkinManager::getCharacterSkinGradeStat", skinType);
    return standInSkinGradeStat;
}

UnitStatData CharacterSkinManager::getCharacterSkinStat(const DataManager::CharacterData& targetCharacterData,
                                                        CharacterManagerTypes::CharacterType characterType, CharacterSkinType skinType) {
    StandInCallLog::record("CharacterSkinManager::getCharacterSkinStat", targetCharacterData.characterName, characterType, skinType);
    return standInSkinStat;
}

void CharacterSkinManager::killEvent(const DataManager::CharacterData& targetCharacterData, CharacterObject* /*caster*/,
                                     MonsterObject* targetMonster) {
    StandInCallLog::record("CharacterSkinManager::killEvent", targetCharacterData.characterName,
                           targetMonster != nullptr ? targetMonster->currentMonsterType : MonsterManagerTypes::MonsterType::None);
}
