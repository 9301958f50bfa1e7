/*
 * Tracks the progress of each achievement kind in the save data and turns reached goals into
 * banners, diamonds and points. increaseAchievementValue and setAchievementValue change a record
 * and hand it to checkGoal, which queues a banner when the current grade's goal is reached.
 * completeAchievement is the separate claim step: it marks the grade, pays the reward, moves to
 * the next grade and saves. The banner queue is a static list whose first entry is the one on
 * screen until OnEndAchievementCompleteEvent removes it. Points, tier and stat bonus are not
 * stored but derived from the completed grades.
 */
#include "modes/achievement_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/i18n_manager.h"
#include "core/stand_in_call_log.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/ui/clip_player.h"
#include "online/platform_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_achievement.h"
#include "units/character_object.h"

namespace {

using Type = AchievementManager::AchievementType;
constexpr int kKindCount = static_cast<int>(Type::Length);

// The three lists are static and outlive a scene, so a static reset has to empty them. The bool
// exists so that the registration runs during static initialization.
const bool queueReset = engine::StaticReset::add([] {
    AchievementManager::reservedAchievementCompleteTypeList.clear();
    AchievementManager::achievementTierIconSpriteList.clear();
    AchievementManager::achievementListIconSpriteList.clear();
});

// The sprite name contains the enumerator's own name, such as AchievementTier_Bronze, so renaming
// a tier also changes the atlas row it looks for.
std::shared_ptr<const engine::Sprite> tierIcon(AchievementManager::AchievementTierType tier) {
    return engine::Sprites::find(std::string("AchievementTier_") + std::string(record::enumName(tier)));
}

// A kind without a balance row has 0 grades, so its maps stay empty and none of its grades can be
// claimed.
int totalGrade(Type type) {
    const auto row = BalanceManager::getAchievementData(type);
    return row != nullptr ? row->totalGrade : 0;
}

// Both maps with false for grades 1 to the kind's totalGrade.
void resetMaps(DataManager::AchievementData& record) {
    record.isNoticedComplete = std::make_shared<record::OrderedMap<int, bool>>();
    record.isCompleted = std::make_shared<record::OrderedMap<int, bool>>();
    for (int grade = 1; grade <= totalGrade(record.achievementType); ++grade) {
        (*record.isNoticedComplete)[grade] = false;
        (*record.isCompleted)[grade] = false;
    }
}

std::shared_ptr<DataManager::AchievementData> newRecord(Type type) {
    auto record = std::make_shared<DataManager::AchievementData>();
    record->achievementType = type;
    record->grade = 1;
    record->value = 0.0;
    // resetMaps reads achievementType to find the number of grades, so the kind must be set before
    // this call.
    resetMaps(*record);
    return record;
}

// The goal of the grade: goalValue1..3, 0 for another grade or without a row.
double goalOf(Type type, int grade) {
    const auto row = BalanceManager::getAchievementData(type);
    if (row == nullptr) return 0.0;
    switch (grade) {
        case 1: return row->goalValue1;
        case 2: return row->goalValue2;
        case 3: return row->goalValue3;
        default: return 0.0;
    }
}

// Uses find rather than the index operator, so asking about an unknown grade answers false without
// adding it to the saved map. The map itself must not be null.
bool flag(const record::MapRef<int, bool>& map, int grade) {
    const auto it = map->find(grade);
    return it != map->end() && it->second;
}

void redrawOpenWindow() {
    if (UIWindowAchievement* window = UIWindowAchievement::instance(); window != nullptr && window->isOpen.value_or(false))
        window->refreshUI(false);
}

}  // namespace

// Adds to the running value and does not save; the new value reaches the disk with a later save.
void AchievementManager::increaseAchievementValue(AchievementType achievementType, double value) {
    StandInCallLog::record("AchievementManager::increaseAchievementValue", achievementType, value);
    const auto record = ensureAchievementData(achievementType);
    if (record == nullptr) return;
    record->value += value;
    checkGoal(*record);
}

void AchievementManager::setAchievementValue(AchievementType achievementType, double value) {
    StandInCallLog::record("AchievementManager::setAchievementValue", achievementType, value);
    const auto record = ensureAchievementData(achievementType);
    if (record == nullptr) return;
    // The stored value is a high mark: with 40 stored, setting 25 leaves 40 and setting 60 gives
    // 60.
    record->value = std::max(record->value, value);
    checkGoal(*record);
}

// Looks at the record's current grade alone. With a goal of 100, going from 90 to 105 sets the
// noticed mark and queues one banner; a further increase finds the mark set and queues nothing.
// Reaching the goal does not complete the grade, as that waits for completeAchievement. The open
// window is redrawn either way, since the progress may have changed.
void AchievementManager::checkGoal(DataManager::AchievementData& record) {
    const int grade = record.grade;
    if (record.isCompleted != nullptr && record.isNoticedComplete != nullptr && record.isCompleted->contains(grade) &&
        record.isNoticedComplete->contains(grade) && !flag(record.isCompleted, grade) && !flag(record.isNoticedComplete, grade) &&
        record.value >= goalOf(record.achievementType, grade)) {
        (*record.isNoticedComplete)[grade] = true;
        reserveComplete(record.achievementType, grade);
    }
    redrawOpenWindow();
}

// Brings the loaded save up to the current set of kinds: a missing or null record is created at
// grade 1, existing ones keep their progress. Grades already completed in the save are reported to
// the platform again.
void AchievementManager::refreshAchievementData() {
    StandInCallLog::record("AchievementManager::refreshAchievementData");
    const auto& data = DataManager::currentGameData;
    if (data == nullptr) return;
    if (data->achievementData == nullptr) data->achievementData = std::make_shared<record::OrderedMap<Type, std::shared_ptr<DataManager::AchievementData>>>();
    for (int kind = 0; kind < kKindCount; ++kind) {
        const auto type = static_cast<Type>(kind);
        const auto it = data->achievementData->find(type);
        if (it == data->achievementData->end() || it->second == nullptr) {
            (*data->achievementData)[type] = newRecord(type);
            // A fresh record has no completed grade, so there is nothing to report for it.
            continue;
        }
        if (it->second->isCompleted == nullptr) continue;
        for (const auto& [grade, completed] : *it->second->isCompleted)
            if (completed) PlatformManager::completePlatformAchievement(type);
    }
    DataManager::saveData(true);
}

// A plain lookup that returns null for a kind without a record. Callers that need one created use
// ensureAchievementData.
std::shared_ptr<DataManager::AchievementData> AchievementManager::getAchievementData(AchievementType achievementType) {
    StandInCallLog::record("AchievementManager::getAchievementData", achievementType);
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->achievementData == nullptr) return nullptr;
    const auto it = data->achievementData->find(achievementType);
    return it == data->achievementData->end() ? nullptr : it->second;
}

// None and Length are refused because the index operator below would otherwise add them to the
// save as if they were kinds.
std::shared_ptr<DataManager::AchievementData> AchievementManager::ensureAchievementData(AchievementType achievementType) {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || achievementType == AchievementType::None || achievementType == AchievementType::Length) return nullptr;
    if (data->achievementData == nullptr)
        data->achievementData = std::make_shared<record::OrderedMap<Type, std::shared_ptr<DataManager::AchievementData>>>();
    // The slot is a reference into the map, so filling it stores the new record in the save data
    // at once.
    auto& slot = (*data->achievementData)[achievementType];
    if (slot == nullptr) slot = newRecord(achievementType);
    return slot;
}

double AchievementManager::getGoalValue(AchievementType achievementType, int grade) {
    StandInCallLog::record("AchievementManager::getGoalValue", achievementType, grade);
    return goalOf(achievementType, grade);
}

bool AchievementManager::isCanComplete(AchievementType achievementType, int grade) {
    const auto record = ensureAchievementData(achievementType);
    if (record == nullptr) return false;
    // Older or partial records may lack a map, and the check below dereferences isCompleted, so
    // both maps must exist first.
    if (record->isCompleted == nullptr || record->isNoticedComplete == nullptr) resetMaps(*record);
    // The grade must exist in the map and in the balance row before the goal counts. goalOf gives
    // 0 for an unknown grade, which a value of 0 would already reach.
    return record->isCompleted->contains(grade) && grade <= totalGrade(achievementType) && !flag(record->isCompleted, grade) &&
           record->value >= goalOf(achievementType, grade);
}

// Claims the current grade, provided there is a current character to receive the reward. The order
// matters: the grade is marked completed before the stats are refreshed, so that the total points
// already include it, and the save comes last to hold the mark, the diamonds and the new grade
// together.
void AchievementManager::completeAchievement(AchievementType achievementType) {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return;
    const auto record = ensureAchievementData(achievementType);
    if (record == nullptr) return;
    // Kept in a local because record->grade moves on below, while the mark and the reward belong
    // to the grade being claimed.
    const int grade = record->grade;
    if (!isCanComplete(achievementType, grade)) return;
    PlatformManager::completePlatformAchievement(achievementType);
    (*record->isCompleted)[grade] = true;
    GameResourcesManager::increaseResource(*me, GameResourcesManager::GameResourceType::Diamond,
                                           getCompleteRewardValue(achievementType, grade), false);
    AudioManager::playEffectSound("fx_get_reward", 1.0f);
    // After the last grade the record stays there with its completed mark set, so another claim is
    // refused by isCanComplete.
    if (grade < totalGrade(achievementType)) record->grade = grade + 1;
    redrawOpenWindow();
    if (CharacterManager* characters = CharacterManager::instance())
        if (CharacterObject* unit = characters->currentCharacterObject()) unit->refreshCharacterStat();
    DataManager::saveData(true);
}

// The points of one grade alone: with baseScore 10 and increaseScore 5, grades 1, 2 and 3 give 10,
// 15 and 20.
int AchievementManager::getCompletePoint(AchievementType achievementType, int grade) {
    const auto row = BalanceManager::getAchievementData(achievementType);
    if (row == nullptr) return 0;
    return row->baseScore + row->increaseScore * (grade - 1);
}

// The reward grows with the sum of points up to the grade, not the grade's own points. With 10, 15
// and 20 points, grade 3 sums to 45, and 45 / 5 x 1.5 = 13.5 is rounded down to 13 diamonds.
int AchievementManager::getCompleteRewardValue(AchievementType achievementType, int grade) {
    int points = 0;
    for (int g = 1; g <= grade; ++g) points += getCompletePoint(achievementType, g);
    return static_cast<int>(std::floor(static_cast<float>(points) / 5.0f * 1.5f));
}

int AchievementManager::getTotalAchievementPoint() {
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->achievementData == nullptr) return 0;
    int total = 0;
    for (const auto& [type, record] : *data->achievementData) {
        if (record == nullptr || record->isCompleted == nullptr) continue;
        // The record's grade is the highest one that can be completed so far, so later grades need
        // no look. The current grade adds its points once its mark is set.
        for (int grade = 1; grade <= record->grade; ++grade)
            if (flag(record->isCompleted, grade)) total += getCompletePoint(type, grade);
    }
    return total;
}

// Each limit belongs to the higher tier: 2499 is Bronze, 2500 is Silver and 10000 is Diamond.
AchievementManager::AchievementTierType AchievementManager::getAchievementTierType(double point) {
    if (point < 2500) return AchievementTierType::Bronze;
    if (point < 5000) return AchievementTierType::Silver;
    if (point < 7500) return AchievementTierType::Gold;
    if (point < 10000) return AchievementTierType::Platinum;
    return AchievementTierType::Diamond;
}

std::string AchievementManager::getTierName(AchievementTierType tierType) {
    return I18NManager::Get("ACHIEVEMENT_TIER_" + std::to_string(static_cast<int>(tierType) + 1));
}

double AchievementManager::getMainStatBonus() {
    StandInCallLog::record("AchievementManager::getMainStatBonus");
    // Linear in the points, with no cap here: 2500 points give about 18.1.
    return getTotalAchievementPoint() / 138.134;
}

std::shared_ptr<const engine::Sprite> AchievementManager::getAchievementTierIconSprite(AchievementTierType tierType) {
    const int index = static_cast<int>(tierType);
    // Rejects None and Length before the index is turned into an unsigned type, where a negative
    // value would become huge.
    if (index < 0 || index >= static_cast<int>(AchievementTierType::Length)) return nullptr;
    // Before the scene fills the list, the atlas row of the tier.
    if (index >= static_cast<int>(achievementTierIconSpriteList.size())) return tierIcon(tierType);
    return achievementTierIconSpriteList[static_cast<std::size_t>(index)];
}

std::shared_ptr<const engine::Sprite> AchievementManager::getAchievementListIcon(double point) {
    // 30 points take the first icon, 31 the second and 61 the third. An unfilled list gives null.
    const std::size_t index = point < 31 ? 0 : point < 61 ? 1 : 2;
    return index < achievementListIconSpriteList.size() ? achievementListIconSpriteList[index] : nullptr;
}

// Both lists are cleared first, so a second call does not append duplicates. Entries are pushed in
// enum order, and an icon that is not found still takes its place, which keeps each tier's number
// equal to its index.
void AchievementManager::setDefaultSprites() {
    achievementTierIconSpriteList.clear();
    for (int tier = 0; tier < static_cast<int>(AchievementTierType::Length); ++tier)
        achievementTierIconSpriteList.push_back(tierIcon(static_cast<AchievementTierType>(tier)));
    achievementListIconSpriteList.clear();
    for (int icon = 1; icon <= 3; ++icon) achievementListIconSpriteList.push_back(engine::Sprites::find("AchievementListIcon_" + std::to_string(icon)));
}

// The category comes from the kind's number: 9 is Normal, 10 is Grow, 27 is Equipment, 34 is
// Battle and 42 is Friendship. A kind added in the middle of the enum moves these limits.
AchievementManager::AchievementCategoryType AchievementManager::getCategoryType(AchievementType achievementType) {
    const int kind = static_cast<int>(achievementType);
    if (kind < 0 || kind >= kKindCount) return AchievementCategoryType::None;
    if (kind <= 9) return AchievementCategoryType::Normal;
    if (kind <= 26) return AchievementCategoryType::Grow;
    if (kind <= 33) return AchievementCategoryType::Equipment;
    if (kind <= 41) return AchievementCategoryType::Battle;
    return AchievementCategoryType::Friendship;
}

std::string AchievementManager::getAchievementName(AchievementType achievementType, int grade) {
    std::string category = I18NManager::Get("ACHIEVEMENT_CATEGORY_" + std::to_string(static_cast<int>(getCategoryType(achievementType)) + 1));
    std::erase(category, ' ');
    std::string name = "[" + category;
    name += "] ";
    name += I18NManager::Get("ACHIEVEMENT_NAME_" + std::to_string(static_cast<int>(achievementType) + 1));
    // The grade is written as that many letters I, so grade 3 ends in III. A negative grade leaves
    // the numeral out, as does a kind with a single grade.
    if (grade >= 0 && totalGrade(achievementType) > 1) {
        name += ' ';
        name.append(static_cast<std::size_t>(grade), 'I');
    }
    return name;
}

std::string AchievementManager::getAchievementDescription(AchievementType achievementType, int grade) {
    const std::string goal = Util::Format("{0:N0}", goalOf(achievementType, grade));
    return Util::Format(I18NManager::Get("ACHIEVEMENT_DESCRIPTION_" + std::to_string(static_cast<int>(achievementType) + 1)), goal);
}

void AchievementManager::reserveComplete(AchievementType achievementType, int grade) {
    reservedAchievementCompleteTypeList.push_back({achievementType, grade});
    // A size of 1 means the queue was empty and no banner is running, so this one starts now.
    // Otherwise it waits its turn: a second achievement reached during a banner is shown when the
    // first one ends.
    if (reservedAchievementCompleteTypeList.size() == 1)
        if (AchievementManager* self = instance()) self->showFirstComplete();
}

// Shows the front entry but leaves it in the queue, which is how reserveComplete can tell that a
// banner is running. An empty queue hides the banner instead.
void AchievementManager::showFirstComplete() {
    engine::GameObject* banner = achievementCompleteObject.get();
    if (reservedAchievementCompleteTypeList.empty()) {
        if (banner != nullptr) banner->setActive(false);
        return;
    }
    const AchievementCompleteData shown = reservedAchievementCompleteTypeList.front();
    if (banner != nullptr) {
        // Between two queued entries the banner is still active, so it is switched off and on to
        // go through activation again before the clip plays.
        banner->setActive(false);
        banner->setActive(true);
        if (auto* clips = banner->getComponent<engine::ui::ClipPlayer>()) clips->play(kBannerClip);
    }
    AudioManager::playEffectSound("fx_success", 0.5f);
    std::string text = getAchievementName(shown.achievementType, shown.grade);
    text += '\n';
    text += Util::plantColorTag(Util::plantSizeTag(getAchievementDescription(shown.achievementType, shown.grade), 15), "#CECECEFF");
    if (engine::ui::Text* label = achievementCompleteNameText.get()) label->setText(text);
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshIndicatorObjects(false);
}

void AchievementManager::OnEndAchievementCompleteEvent() {
    // The entry just shown leaves the queue before the next is shown, or the same banner would
    // repeat. The empty check is needed because erasing from an empty vector is undefined.
    if (!reservedAchievementCompleteTypeList.empty()) reservedAchievementCompleteTypeList.erase(reservedAchievementCompleteTypeList.begin());
    showFirstComplete();
}
