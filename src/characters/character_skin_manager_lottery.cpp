// Skin cards and skin mixing on the account's stored random streams.
#include <vector>

#include "characters/character_skin_manager.h"
#include "data/save_records.h"

namespace {

using Grade = CharacterSkinManager::Grade;
using Skin = CharacterSkinManager::CharacterSkinType;
using Job = CharacterSkinManager::CharacterType;
using Random = DataManager::RandomData;

// Grade chances in percent, C to SR. The special table adds up to 100.82, so with a roll below 100
// S is never drawn and A takes what is left; the numbers stay here until the wanted chances are set.
constexpr double kNormalChances[] = {80.05, 19.75, 0.2, 0.0, 0.0, 0.0};
constexpr double kSpecialChances[] = {60.15, 38.75, 1.85, 0.07, 0.0, 0.0};

struct Streams {
    Random* grade;
    Random* skinType;
    Random* characterType;
};

Streams streamsFor(DataManager::GameData& data, std::optional<bool> isSpecialChest) {
    if (!isSpecialChest) return {nullptr, &data.noneCharacterSkinLotterySkinTypeRandom, &data.noneCharacterSkinLotteryCharacterTypeRandom};
    if (*isSpecialChest)
        return {&data.specialCharacterSkinLotteryGradeRandom, &data.specialCharacterSkinLotterySkinTypeRandom,
                &data.specialCharacterSkinLotteryCharacterTypeRandom};
    return {&data.normalCharacterSkinLotteryGradeRandom, &data.normalCharacterSkinLotterySkinTypeRandom,
            &data.normalCharacterSkinLotteryCharacterTypeRandom};
}

// A uniform index into n choices.
int uniformIndex(Random& stream, int n) {
    const int index = static_cast<int>(stream.getRandomValue(0, n));
    return index < n ? index : n - 1;
}

Job drawnJob(Random& stream, int characterType) {
    if (characterType >= 0) return static_cast<Job>(characterType);
    return static_cast<Job>(uniformIndex(stream, static_cast<int>(Job::Length)));
}

DataManager::CharacterSkinData newEntry(Skin skinType, Job characterType) {
    DataManager::CharacterSkinData entry;
    entry.skinType = skinType;
    entry.characterType = characterType;
    entry.count = 1;
    return entry;
}

}  // namespace

double CharacterSkinManager::getCharacterSkinGradeAppearChance(Grade grade, bool isSpecialChest) {
    const int index = static_cast<int>(grade);
    if (index < 0 || index >= static_cast<int>(Grade::Length)) return 0.0;
    return isSpecialChest ? kSpecialChances[index] : kNormalChances[index];
}

CharacterSkinManager::Grade CharacterSkinManager::getCharacterSkinRandomGrade(bool isSpecialChest) {
    auto& data = *DataManager::currentGameData;
    Random& stream = isSpecialChest ? data.specialCharacterSkinLotteryGradeRandom : data.normalCharacterSkinLotteryGradeRandom;
    const double roll = stream.getRandomValue(0, 100);
    double sum = 0.0;
    for (int g = static_cast<int>(Grade::C); g < static_cast<int>(Grade::Length); ++g) {
        sum += getCharacterSkinGradeAppearChance(static_cast<Grade>(g), isSpecialChest);
        if (roll < sum) return static_cast<Grade>(g);
    }
    return Grade::C;
}

DataManager::CharacterSkinData CharacterSkinManager::getRandomCharacterSkinData(Grade targetGrade, int characterType,
                                                                                std::optional<bool> isSpecialChest) {
    std::vector<Skin> candidates;
    for (int kind = static_cast<int>(Skin::Fat); kind <= static_cast<int>(Skin::Zeus); ++kind)
        if (getCharacterSkinGrade(static_cast<Skin>(kind)) == targetGrade) candidates.push_back(static_cast<Skin>(kind));
    if (candidates.empty()) candidates.push_back(Skin::Fat);  // no kind of that grade: the first kind
    const Streams streams = streamsFor(*DataManager::currentGameData, isSpecialChest);
    const Skin skinType = candidates[static_cast<std::size_t>(uniformIndex(*streams.skinType, static_cast<int>(candidates.size())))];
    return newEntry(skinType, drawnJob(*streams.characterType, characterType));
}

DataManager::CharacterSkinData CharacterSkinManager::getCharacterSkinData(int characterType, CharacterSkinType skinType) {
    return newEntry(skinType, drawnJob(DataManager::currentGameData->noneCharacterSkinLotteryCharacterTypeRandom, characterType));
}

double CharacterSkinManager::getNextGradeChance(Grade grade) {
    switch (grade) {
        case Grade::C: return 50.0;
        case Grade::B: return 23.0;
        case Grade::A: return 3.5;
        case Grade::S: return 1.5;
        case Grade::R:
        case Grade::SR: return 0.5;
        default: return 0.0;
    }
}
