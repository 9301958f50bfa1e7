// Skin cards and skin mixing on the account's stored random streams.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/character_skin_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "online/plugin_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_character_skin.h"
#include "ui/items/ui_window_character_skin_result.h"

namespace {

using Grade = CharacterSkinManager::Grade;
using Skin = CharacterSkinManager::CharacterSkinType;
using Job = CharacterSkinManager::CharacterType;
using Random = DataManager::RandomData;

// Grade chances in percent, C to SR. The special table adds up to 100.82, so with a roll below 100
// S is never drawn and A takes what is left; the numbers stay here until the wanted chances are set.
constexpr double kNormalChances[] = {80.05, 19.75, 0.2, 0.0, 0.0, 0.0};
constexpr double kSpecialChances[] = {60.15, 38.75, 1.85, 0.07, 0.0, 0.0};

// The members point into the game data instead of copying it, so each draw moves the account's
// stored stream forward. With copies, the stored stream would stay put and the next draw would
// repeat the same values.
struct Streams {
    Random* grade;
    Random* skinType;
    Random* characterType;
};

// Picks one of three stream sets: no flag for draws outside a chest, false for the normal chest,
// true for the special one. Without a flag the grade pointer is null, because such draws start
// from a grade already known, so test it before use.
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
    // The cast drops the fraction, so a value from 0 up to n falls into n equal steps. Should the
    // stream return n itself, the next line pulls it back to the last choice: with n = 14, a value
    // of 14.0 gives 13. n must be at least 1, or the result is -1.
    const int index = static_cast<int>(stream.getRandomValue(0, n));
    return index < n ? index : n - 1;
}

// A characterType of 0 or more is taken as the job and leaves the stream untouched; a negative one
// asks for a random job and uses up one value.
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

using SkinList = std::vector<std::shared_ptr<DataManager::CharacterSkinData>>;

// The analytics label of a skin: job, kind and the kind's grade.
std::string eventLabel(const DataManager::CharacterSkinData& skin) {
    return std::string(record::enumName(skin.characterType)) + " : " + std::string(record::enumName(skin.skinType)) + " : " +
           std::string(record::enumName(CharacterSkinManager::getCharacterSkinGrade(skin.skinType)));
}

// Adds one copy of each drawn skin, shows them and, for an own record, forbids loading an older
// cloud save; saves nothing.
void grantDrawn(DataManager::CharacterData& record, const SkinList& drawn, DataManager::CloudLoadErrorType reason) {
    // Every skin is already drawn when this loop starts, so granting cannot change what the rest
    // of the batch will be.
    for (const auto& skin : drawn) CharacterSkinManager::obtainCharacterSkin(record, skin->skinType, skin->characterType, 1, false);
    if (UIWindowCharacterSkinResult* window = UIWindowCharacterSkinResult::instance()) window->openCharacterSkinLottery(drawn);
    if (record.isMine) DataManager::setAvailableStateLoadFromCloud(false, reason);
}

void refuseMix(const char* key) { UIWindowDialog::openDialog(key, UIWindowDialog::DialogType::CloseUI, true); }

// Whether the selection entry takes part in a mix: Normal and kinds without a grade do not.
bool isMixed(const DataManager::CharacterSkinData& skin) {
    return skin.skinType != Skin::Normal && CharacterSkinManager::getCharacterSkinGrade(skin.skinType) != Grade::None;
}

}  // namespace

double CharacterSkinManager::getCharacterSkinGradeAppearChance(Grade grade, bool isSpecialChest) {
    const int index = static_cast<int>(grade);
    // Keeps a grade outside C to SR from reading past the six entries of either table.
    if (index < 0 || index >= static_cast<int>(Grade::Length)) return 0.0;
    return isSpecialChest ? kSpecialChances[index] : kNormalChances[index];
}

// Walks the chances as a running sum and returns the first grade whose sum lies above the roll.
// For a normal chest the sums are 80.05, 99.80 and 100, so a roll of 85 passes C and gives B, and
// 99.9 gives A. Each call uses up one value of that chest's grade stream.
CharacterSkinManager::Grade CharacterSkinManager::getCharacterSkinRandomGrade(bool isSpecialChest) {
    auto& data = *DataManager::currentGameData;
    Random& stream = isSpecialChest ? data.specialCharacterSkinLotteryGradeRandom : data.normalCharacterSkinLotteryGradeRandom;
    const double roll = stream.getRandomValue(0, 100);
    double sum = 0.0;
    for (int g = static_cast<int>(Grade::C); g < static_cast<int>(Grade::Length); ++g) {
        sum += getCharacterSkinGradeAppearChance(static_cast<Grade>(g), isSpecialChest);
        if (roll < sum) return static_cast<Grade>(g);
    }
    // Reached only when the roll is not below the full sum, such as a roll of exactly 100 or a sum
    // that rounding leaves a hair short. The lowest grade is the fallback.
    return Grade::C;
}

// Gathers the kinds of the wanted grade, draws one with equal chance, then settles the job. The
// candidates keep enum order, so changing that order or a kind's grade changes which skin a given
// stream value yields.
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

// The kind is fixed here, so at most the job is drawn. The overload that takes a record is a
// different thing: trySkinMix uses it to look up a held skin.
DataManager::CharacterSkinData CharacterSkinManager::getCharacterSkinData(int characterType, CharacterSkinType skinType) {
    return newEntry(skinType, drawnJob(DataManager::currentGameData->noneCharacterSkinLotteryCharacterTypeRandom, characterType));
}

// The chance in percent that a mix of this grade comes out one grade higher. trySkinMix turns away
// R and above before it asks, so its rolls use the values for C to S.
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

// Each copy is drawn on its own, so with a negative characterType one call can hand out the same
// kind for several jobs. A count below 1 returns before any stream is touched.
void CharacterSkinManager::lotteryCharacterSkin(DataManager::CharacterData& record, int characterType, CharacterSkinType skinType,
                                                int count) {
    if (!DataManager::currentGameData || count < 1) return;
    SkinList drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(std::make_shared<DataManager::CharacterSkinData>(getCharacterSkinData(characterType, skinType)));
    grantDrawn(record, drawn, DataManager::CloudLoadErrorType::OpenedCharacterSkin);
}

void CharacterSkinManager::lotteryCharacterSkin(DataManager::CharacterData& record, int characterType, Grade targetGrade, int count) {
    if (!DataManager::currentGameData || count < 1) return;
    SkinList drawn;
    for (int i = 0; i < count; ++i)
        drawn.push_back(std::make_shared<DataManager::CharacterSkinData>(getRandomCharacterSkinData(targetGrade, characterType)));
    grantDrawn(record, drawn, DataManager::CloudLoadErrorType::OpenedCharacterSkin);
}

// Each card takes a grade, then a kind of that grade, then a job, from three separate streams of
// the chest. Opening normal chests therefore never shifts what the special chest will give.
void CharacterSkinManager::lotteryCharacterSkin(DataManager::CharacterData& record, int count, bool isSpecialChest) {
    if (!DataManager::currentGameData || count < 1) return;
    SkinList drawn;
    for (int i = 0; i < count; ++i) {
        const Grade grade = getCharacterSkinRandomGrade(isSpecialChest);
        drawn.push_back(std::make_shared<DataManager::CharacterSkinData>(getRandomCharacterSkinData(grade, -1, isSpecialChest)));
        if (record.isMine) PluginManager::LogEvent(PluginManager::EventType::ResultCharacterSkinGrade, eventLabel(*drawn.back()));
    }
    grantDrawn(record, drawn, DataManager::CloudLoadErrorType::OpenedCharacterSkin);
}

int CharacterSkinManager::getSkinMixAvailableCount(const std::vector<DataManager::CharacterSkinData>& skins, Grade grade,
                                                   int& requireCount) {
    int sum = 0;
    for (const auto& skin : skins)
        if (getCharacterSkinGrade(skin.skinType) == grade) sum += skin.count;
    // The copies still missing for the next full mix, or 0 when the sum divides evenly, which
    // includes a sum of 0. If skinMixRequireCount were 4, ten copies would give 2 mixes and a
    // requireCount of 2.
    requireCount = sum % skinMixRequireCount == 0 ? 0 : skinMixRequireCount - sum % skinMixRequireCount;
    return sum / skinMixRequireCount;
}

// Works in three stages: check the whole selection, take the copies away, then roll and grant the
// results. Every refusal lies in the first stage, so a refused mix has changed neither the record
// nor a stream.
void CharacterSkinManager::trySkinMix(DataManager::CharacterData& record, const std::vector<DataManager::CharacterSkinData>& skins) {
    if (!DataManager::currentGameData) return;
    std::vector<Grade> grades;
    for (const auto& skin : skins) {
        if (!isMixed(skin)) continue;
        const Grade grade = getCharacterSkinGrade(skin.skinType);
        if (grade >= Grade::R) {
            refuseMix("CAN_NOT_MIX_CAUSE_MAX_GRADE");
            return;
        }
        // Each grade is listed once, since getSkinMixAvailableCount already sums all entries of
        // it. Listing it twice would pay out its mixes twice.
        if (std::find(grades.begin(), grades.end(), grade) == grades.end()) grades.push_back(grade);
    }
    if (grades.empty()) return;
    std::vector<std::pair<Grade, int>> mixes;
    for (const Grade grade : grades) {
        int requireCount = 0;
        const int available = getSkinMixAvailableCount(skins, grade, requireCount);
        if (requireCount >= 1) {
            refuseMix("CAN_NOT_MIX_CAUSE_NOT_MATCHED_SKIN_CARD");
            return;
        }
        mixes.emplace_back(grade, available);
    }
    // Every listed copy must be held before any goes, so a stale or doubled selection mixes nothing.
    std::map<std::pair<Job, Skin>, long long> wanted;
    for (const auto& skin : skins) {
        if (!isMixed(skin)) continue;
        // The sums above cannot catch this: entries of 5 and -1 add up to a plausible 4.
        if (skin.count < 1) {
            refuseMix("CAN_NOT_MIX_CAUSE_NOT_MATCHED_SKIN_CARD");
            return;
        }
        // Entries for the same job and kind are added together. Two entries of 3 ask for 6, so a
        // held stack of 4 is refused although each entry alone would fit.
        wanted[{skin.characterType, skin.skinType}] += skin.count;
    }
    bool takesWorn = false;
    bool takesShown = false;
    for (const auto& [key, count] : wanted) {
        const auto held = getCharacterSkinData(record, key.second, key.first);
        if (!held || held->count < count) {
            refuseMix("CAN_NOT_MIX_CAUSE_NOT_MATCHED_SKIN_CARD");
            return;
        }
        // The count was just checked to be enough, so this holds only when the stack is used up
        // exactly. With one copy left over, the skin stays on.
        takesWorn = takesWorn || (held->isEquipped && held->count <= count);
        takesShown = takesShown || (held->isEquippedJustSkin && held->count <= count);
    }
    // The last copy of a worn or shown skin goes: the plain look and stats come back, on the field too.
    if (takesWorn)
        equipCharacterSkin(record, Skin::Normal);
    else if (takesShown)
        equipJustSkin(record, Skin::Normal);
    // Runs after the switch to Normal above, so no skin is removed while it is still worn or
    // shown.
    for (const auto& skin : skins)
        if (isMixed(skin)) removeCharacterSkin(record, skin.characterType, skin.skinType, skin.count, false);

    // A reference to the stored pointer, so the map created on the next line stays in the game
    // data for later mixes.
    auto& streams = DataManager::currentGameData->characterSkinMixRandomData;
    if (!streams) streams = std::make_shared<record::OrderedMap<Grade, Random>>();
    SkinList results;
    for (const auto& [grade, count] : mixes) {
        for (int i = 0; i < count; ++i) {
            // A new stream has seed 0.
            const double roll = (*streams)[grade].getRandomValue(0, 100);
            // For grade C a roll of 49.9 is below 50 and gives B, while 50.0 stays at C. A failed
            // roll still pays out a skin of the same grade.
            const Grade result = roll < getNextGradeChance(grade) ? std::min(static_cast<Grade>(static_cast<int>(grade) + 1), Grade::SR) : grade;
            // The -1 draws the job anew, so the jobs of the mixed skins have no bearing on the
            // result.
            results.push_back(std::make_shared<DataManager::CharacterSkinData>(getRandomCharacterSkinData(result, -1)));
        }
    }
    for (const auto& skin : results) {
        obtainCharacterSkin(record, skin->skinType, skin->characterType, 1, false);
        if (record.isMine) PluginManager::LogEvent(PluginManager::EventType::ResultCharacterSkinMixGrade, eventLabel(*skin));
    }
    if (UIWindowCharacterSkinResult* window = UIWindowCharacterSkinResult::instance()) window->openCharacterSkinLottery(results);
    // Only a completed mix empties the selection; the refusals return earlier and leave it as it
    // was.
    if (UIWindowCharacterSkin* window = UIWindowCharacterSkin::instance()) window->mixTargetSkinDataList.clear();
    if (record.isMine) {
        DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::MixCharacterSkin);
        DataManager::saveData(true);
    }
}
