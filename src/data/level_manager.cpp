/*
 * Turns experience gains into levels and carries out what follows from each level. A gain enters
 * through increaseExp, which pays for levels one at a time through levelUp; that credits skill
 * points and hands over to levelUpEvent, which heals, strikes nearby monsters, starts the chat and
 * updates the player's displays. The levelling functions take the record as an argument, while the
 * HUD texts read the current character. displayExpText sets a static gauge target, and onFrame
 * moves a second static value towards it and fills the gauge images.
 */
#include "data/level_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/util/util_format.h"
#include "core/util/util_scene.h"
#include "core/util/util_timer.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/game_resources_manager.h"
#include "data/stat_manager.h"
#include "engine/core/static_reset.h"
#include "skills/skill_manager.h"
#include "modes/achievement_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"
#include "units/chat_manager.h"
#include "units/level_up_effect_object.h"

namespace {

using Achievement = AchievementManager::AchievementType;

// Shows an experience gain in the HUD.
void showExpGainText(double value, bool isPartyExp) {
    if (UIWindowIngame* hud = UIWindowIngame::instance())
        hud->setGainText(GameResourcesManager::GameResourceType::Exp, value, isPartyExp);
}

constexpr std::array<Achievement, 10> kLevelAchievements = {
    Achievement::LevelUp10,  Achievement::LevelUp30,  Achievement::LevelUp50,  Achievement::LevelUp80,
    Achievement::LevelUp100, Achievement::LevelUp120, Achievement::LevelUp140, Achievement::LevelUp160,
    Achievement::LevelUp180, Achievement::LevelUp200,
};

constexpr const char* kCongratulationPrefix = "CHAT_USER_NPC_LEVEL_UP_SOMEONE_";
constexpr const char* kThanksPrefix = "CHAT_USER_NPC_LEVEL_UP_THANKS_";
constexpr const char* kDoNotGetThatKey = "CHAT_USER_NPC_DO_NOT_GET_THAT";

DataManager::CharacterData* currentRecord() { return CharacterManager::currentCharacterRecord().get(); }

std::string n0(double value) { return Util::Format("{0:N0}", value); }

// One numbered line of a family of text keys, or "" when the family is empty.
std::string numberedLine(const char* prefix, DataManager::RandomData& stream, I18NManager::LanguageType language) {
    const int count = I18NManager::getI18NSameTitleCount(prefix);
    if (count <= 0) return {};
    const int n = 1 + static_cast<int>(stream.getRandomValue(0, count));
    return I18NManager::Get(std::string(prefix) + std::to_string(n), language);
}

void refreshHudMiniTab() {
    UIWindowIngame* hud = UIWindowIngame::instance();
    // An isOpen that holds no value counts as closed.
    if (hud != nullptr && hud->isOpen.value_or(false)) hud->refreshMiniTab();
}

}  // namespace

// Both gauge values are static and outlive any one manager, so a reset function for them is
// registered here.
const bool LevelManager::m_displayReset = engine::StaticReset::add([] {
    m_targetAmount = 0.0f;
    m_targetAmountForLerp = 0.0f;
});

double LevelManager::getExpForLevelUp(std::int64_t level) {
    const double l = static_cast<double>(level);
    // Level 1 needs 310, as the power term is 0; level 2 needs (1 x 2 / 16 + 1) x 310 = 348.75.
    // Level 0 raises a negative base to a fractional power and yields NaN, which callers must
    // expect.
    return (std::pow(l - 1.0, 2.35) * (l / 0.16) / 100.0 + 1.0) * 310.0;
}

double LevelManager::getExpForLevelUp() { return getExpForLevelUp(currentCharacterLevel()); }

double LevelManager::getExpByPercent(double percent, std::int64_t level) { return percent / 100.0 * getExpForLevelUp(level); }

double LevelManager::getExpByPercent(double percent) { return getExpByPercent(percent, currentCharacterLevel()); }

std::int64_t LevelManager::currentCharacterLevel() {
    (void)m_displayReset;
    const DataManager::CharacterData* record = currentRecord();
    return record != nullptr ? record->characterLevel : 0;
}

void LevelManager::setCurrentCharacterLevel(std::int64_t value) {
    if (DataManager::CharacterData* record = currentRecord()) record->characterLevel = value;
}

double LevelManager::currentExp() {
    const DataManager::CharacterData* record = currentRecord();
    return record != nullptr ? record->exp : 0.0;
}

void LevelManager::setCurrentExp(double value) {
    // Stores the value as it is: levels are paid for in increaseExp, not here.
    if (DataManager::CharacterData* record = currentRecord(); record != nullptr && std::isfinite(value)) record->exp = value;
}

void LevelManager::increaseExp(DataManager::CharacterData& record, double value, bool isEffectOn, bool isPartyExp,
                               bool withGainText) {
    // A NaN or infinite gain would be stored and saved.
    if (!std::isfinite(value) || value < 0.0) return;
    // Comes before the maximum-level check, so the HUD shows the gain even when the record no
    // longer collects it.
    if (withGainText && record.isMine) showExpGainText(value, isPartyExp);
    if (record.characterLevel >= getMaxLevel()) return;
    record.exp += value;
    // The need is worked out anew for every level. From level 1 with 0 experience, a gain of 700
    // pays 310 and then 348.75, leaving 41.25 at level 3. At the maximum level levelUp sets the
    // experience to 0, which ends the loop.
    while (record.exp >= getExpForLevelUp(record.characterLevel)) {
        // Must come before levelUp, which raises the level and with it the price.
        record.exp -= getExpForLevelUp(record.characterLevel);
        levelUp(record, isEffectOn);
    }
    if (!record.isMine) return;
    // The display reads the current character, which need not be the record that gained.
    if (CharacterManager::getCharacterObjectByData(record) != nullptr) displayExpText();
}

void LevelManager::levelUp(DataManager::CharacterData& record, bool isEffectOn) {
    if (record.characterLevel >= getMaxLevel()) {
        record.exp = 0.0;
        return;
    }
    // Raised before the calls below, since levelUpEvent passes the new level to the achievements
    // and labels.
    ++record.characterLevel;
    GameResourcesManager::increaseResource(record, GameResourcesManager::GameResourceType::SkillPoint,
                                           SkillManager::skillPointRewardForLevelUp, true);
    levelUpEvent(record, isEffectOn);
    if (!record.isMine) AIManager::tryChangeJob(record);
    // levelUpEvent returns early for a record without a character object, so the mini tab is
    // refreshed here as well.
    if (record.isMine) refreshHudMiniTab();
}

void LevelManager::levelUpEvent(DataManager::CharacterData& record, bool isEffectOn) {
    CharacterObject* character = CharacterManager::getCharacterObjectByData(record);
    // Without a character object everything below is skipped, the achievements included.
    if (character == nullptr) return;
    // Both are percentages, filled before the refresh calls so that those already find them at
    // 100.
    record.hpProgress = 100.0;
    record.manaProgress = 100.0;
    character->refreshCharacterStat();
    character->refreshHP();

    if (isEffectOn) {
        const engine::Vector3 position = character->transform().position();
        const UnitManager::StatData stat = character->currentStat ? *character->currentStat : UnitManager::StatData();
        using S = StatManager::StatType;
        // Critical damage is a percentage: 100 physical and 50 magical damage at 200 give a burst
        // of 300.
        const double burst = (stat.getValue(S::PhysicalDamage) + stat.getValue(S::MagicalDamage)) *
                             stat.getValue(S::CriticalDamage) / 100.0;
        const auto monsters =
            MonsterManager::getBestClosestMonsters({position.x, position.y}, 6.0f, MonsterManager::MonsterType::None);
        for (MonsterObject* monster : monsters) monster->decreaseHP(burst, 0.0, character, true, false, 1.0f, false, false);
        if (record.isMine && !monsters.empty()) {
            if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera();
        }
        AudioManager::playEffectSound(static_cast<const UnitObject*>(character), "fx_level_up", 1.0f);
        // The centre of a unit without its skeleton's centre bone.
        if (auto* effect = ObjectPool::Spawn<LevelUpEffectObject>("@Effect_LevelUp", {0.0f, 0.35f, 0.0f}, &character->gameObject()))
            effect->initLevelUpText(record.isMine);
        congratulate(record);
    }

    if (!record.isMine) return;
    // Every entry receives the level itself, reached or not: at level 12, LevelUp30 is given 12.
    for (Achievement achievement : kLevelAchievements)
        AchievementManager::setAchievementValue(achievement, static_cast<double>(record.characterLevel));
    displayLevelText();
    if (LevelManager* manager = instance()) {
        // Switching the object off first makes the next call a real change, even if the effect is
        // still active from the previous level.
        Util::SetActiveSelf(manager->levelUpUIEffectObject.get(), false);
        Util::SetActiveSelf(manager->levelUpUIEffectObject.get(), true);
        if (engine::ui::Text* text = manager->levelUpText.get()) text->setText(n0(static_cast<double>(record.characterLevel)));
    }
    QuestManager::refreshIngameQuestObject();
    refreshHudMiniTab();
}

// Lets other characters in the scene comment on the level-up, then has a simulated player answer
// after a short delay. The player's own character gets the congratulations but gives no automatic
// answer.
void LevelManager::congratulate(DataManager::CharacterData& record) {
    engine::Scene* scene = engine::Scene::current();
    CharacterObject* levelling = CharacterManager::getCharacterObjectByData(record);
    if (scene == nullptr || levelling == nullptr) return;

    bool anyCongratulated = false;
    I18NManager::LanguageType lastLanguage = I18NManager::LanguageType::None;
    for (CharacterObject* other : scene->findAll<CharacterObject>(false)) {
        if (other == levelling || other->isMine || other->currentCharacterData == nullptr) continue;
        DataManager::RandomData stream(0);
        // A draw of 70 still speaks, one of 71 stays silent.
        if (stream.getRandomValue(0, 100) > 70.0) continue;
        const I18NManager::LanguageType language = other->currentCharacterData->originLanguageType;
        const std::string line = numberedLine(kCongratulationPrefix, stream, language);
        if (line.empty()) continue;
        ChatManager::spawnChat(line, other);
        // The answer depends on the language of the last character that spoke, so each speaker
        // overwrites it.
        lastLanguage = language;
        anyCongratulated = true;
    }
    if (record.isMine || !anyCongratulated) return;

    DataManager::RandomData stream(0);
    const double t = stream.getRandomValue(5, 14);
    // Other states, whatever the character is busy with, are left alone; the answer is still
    // spoken.
    if (levelling->currentState == StateManager::State::Idle || levelling->currentState == StateManager::State::Move)
        levelling->setState(StateManager::State::Chatting);
    const engine::Ref<CharacterObject> speaker(levelling);
    const std::shared_ptr<DataManager::CharacterData> speakerRecord = levelling->currentCharacterData;
    // A draw of 8 waits 0.8 seconds. The callback runs after this function has returned, so it
    // holds a Ref and a shared record instead of the raw pointer and reference, and checks both.
    // The lambda is mutable because drawing a line changes its own copy of the stream.
    Util::waitForSeconds(static_cast<float>(t / 10.0), [speaker, speakerRecord, stream, lastLanguage]() mutable {
        CharacterObject* character = speaker.get();
        if (character == nullptr || speakerRecord == nullptr) return;
        const I18NManager::LanguageType language = speakerRecord->originLanguageType;
        // A numbered thanks needs the last speaker's language to match the answering character's;
        // otherwise it says, in its own language, that it did not understand.
        const std::string line = lastLanguage == language ? numberedLine(kThanksPrefix, stream, language)
                                                          : I18NManager::Get(kDoNotGetThatKey, language);
        if (!line.empty()) ChatManager::spawnChat(line, character);
    });
}

void LevelManager::decreaseExp(DataManager::CharacterData& record, double percent, bool withDisplay) {
    if (!std::isfinite(percent) || percent < 0.0) return;
    // The percentage is of the level's full need, not of the experience held: at level 1, 10
    // percent takes 31, so 200 becomes 169 and 20 becomes 0. The level never drops. A NaN need
    // also gives 0, because std::max keeps its first argument when the comparison fails.
    record.exp = std::max(0.0, record.exp - percent / 100.0 * getExpForLevelUp(record.characterLevel));
    if (!withDisplay) return;
    const CharacterObject* character = CharacterManager::getCharacterObjectByData(record);
    if (character != nullptr && character->isMine) displayExpText();
}

void LevelManager::displayLevelText() {
    LevelManager* manager = instance();
    if (manager == nullptr) return;
    const std::string text = "Lv. " + n0(static_cast<double>(currentCharacterLevel()));
    for (const auto& label : manager->levelTexts)
        if (engine::ui::Text* t = label.get()) t->setText(text);
}

void LevelManager::displayExpText() {
    const double need = getExpForLevelUp(currentCharacterLevel());
    const double exp = currentExp();
    // A level without a valid need (no current character) shows an empty gauge, never NaN.
    const double amount = need > 0.0 && std::isfinite(need) ? exp / need : 0.0;
    // Set before the manager check, so the target is up to date even while no manager exists.
    m_targetAmount = static_cast<float>(amount);
    LevelManager* manager = instance();
    if (manager == nullptr) return;
    const std::string detail =
        Util::plantSizeTag(Util::plantColorTag(std::string("(").append(n0(exp)) + " / " + n0(need) + ")", "white"), 14);
    // At level 1 with 155 experience the amount is 0.5, shown as 50.00% followed by 155 / 310 in
    // brackets.
    const std::string text = "Exp " + Util::Format("{0:f2}", amount * 100.0) + "% " + detail;
    for (const auto& label : manager->expTexts)
        if (engine::ui::Text* t = label.get()) t->setText(text);
}

void LevelManager::refreshQuestAccept(DataManager::CharacterData& record) {
    const auto quest = QuestManager::getCurrentQuestData(record);
    const auto balance = QuestManager::getCurrentQuestBalanceData(record);
    if (quest == nullptr || balance == nullptr) return;
    if (balance->questType != QuestManager::QuestType::MoveToField || quest->isAccepted) return;
    // The match is exact: a quest requiring level 10 is accepted here at level 9 and at no other
    // level.
    if (record.characterLevel == balance->questRequireLevel - 1) quest->isAccepted = true;
}

void LevelManager::onFrame() {
    // The gauge stands still while the game is paused.
    if (!GameManager::isPause) {
        // Each frame closes a share of the remaining gap: 0.016 seconds closes 16 percent, so a
        // gauge at 0 with target 0.5 moves to 0.08. The clamp makes frames of 0.1 seconds or
        // longer land on the target instead of overshooting.
        const float t = std::clamp(GameManager::deltaTime() * 10.0f, 0.0f, 1.0f);
        m_targetAmountForLerp += (m_targetAmount - m_targetAmountForLerp) * t;
    }
    // Runs during a pause too, writing the unchanged value.
    for (const auto& gauge : expGaugeImages)
        if (engine::ui::Image* image = gauge.get()) image->setFillAmount(m_targetAmountForLerp);
}
