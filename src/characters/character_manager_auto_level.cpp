// The auto level and its experience, and the per-frame automatic potions and skill timer of every
// character on the field.
#include <map>
#include <memory>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/potion_manager.h"
#include "modes/achievement_manager.h"
#include "skills/skill_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"

namespace {

// Below this auto level the experience to leave a level is 7L + 8, from it 14L + 6.
constexpr int kSteepLevel = 17;
// HP potions: looked at from level 3 (every 90, 70, 50, 30 s up to level 6, every frame from 7),
// at half HP below level 7, else at the record's share; from level 8 also while playing by hand.
constexpr int kHPPotionLevel = 3;
constexpr int kHPEveryFrameLevel = 7;
constexpr int kHPByHandLevel = 8;
constexpr double kDefaultHPShare = 0.5;
// Mana potions: from level 12 (every 90, 70, 50, 30 s up to 15, every frame from 16), at the
// record's share; from level 17 also by hand.
constexpr int kManaPotionLevel = 12;
constexpr int kManaEveryFrameLevel = 16;
constexpr int kManaByHandLevel = 17;
// The automatic skills' timer runs from this level.
constexpr int kAutoSkillLevel = 9;

// The check interval of a potion kind: 90, 70, 50, 30 s from its first level on, 0 from its
// every-frame level.
float checkInterval(int level, int firstLevel, int everyFrameLevel) {
    if (level >= everyFrameLevel) return 0.0f;
    return 90.0f - 20.0f * static_cast<float>(level - firstLevel);
}

// current / maximum at or below the threshold; no maximum is never low.
bool isAtOrBelow(double current, double maximum, double threshold) { return maximum > 0.0 && current / maximum <= threshold; }

}  // namespace

double CharacterManager::getAutoLevelUpExp(int level) {
    return level < kSteepLevel ? 7.0 * level + 8.0 : 14.0 * level + 6.0;
}

void CharacterManager::increaseAutoLevelExp(DataManager::CharacterData& targetCharacterData, double value) {
    int level = targetCharacterData.currentAutoLevel();
    if (level >= autoMaxLevel) return;
    double exp = targetCharacterData.currentAutoLevelExp() + value;
    while (exp >= getAutoLevelUpExp(level)) {
        exp -= getAutoLevelUpExp(level);
        ++level;
        if (level >= autoMaxLevel) {
            exp = 0.0;
            break;
        }
    }
    targetCharacterData.setCurrentAutoLevel(level);
    targetCharacterData.setCurrentAutoLevelExp(exp);
    if (targetCharacterData.isMine)
        AchievementManager::setAchievementValue(AchievementManager::AchievementType::AutoLevelUp, static_cast<double>(level));
    if (UIWindowIngame* hud = UIWindowIngame::instance(); hud != nullptr && hud->isOpen.value_or(false)) hud->refreshAutoLevelObject();
}

double CharacterManager::getAutoLevelExp(const DataManager::CharacterData& targetCharacterData) {
    return targetCharacterData.currentAutoLevelExp();
}

int CharacterManager::getAutoLevel(const CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr || targetCharacter->currentCharacterData == nullptr) return 1;
    return getAutoLevel(*targetCharacter->currentCharacterData);
}

int CharacterManager::getAutoLevel(const DataManager::CharacterData& targetCharacterData) { return targetCharacterData.currentAutoLevel(); }

void CharacterManager::onFrame() {
    if (!GameManager::isPause && BalanceManager::isLoaded) autoPotionUpdate();
}

void CharacterManager::autoPotionUpdate() {
    m_totalAutoPlayingCharacterList.clear();
    for (const auto& [record, unit] : totalPlayingCharacterList) m_totalAutoPlayingCharacterList.emplace_back(unit.get());
    if (m_totalAutoPlayingCharacterList.empty()) return;
    // Asked for only when a drink is due.
    const auto drink = [](const CharacterDataRef& record, PotionManager::ConsumableType type, bool isHPPotion) {
        PotionManager* potions = PotionManager::instance();
        if (potions != nullptr && potions->isCanUsePotion(record, type, isHPPotion)) potions->usePotion(record, type, isHPPotion);
    };
    const float dt = GameManager::deltaTime();
    for (const PooledRef<AutoPlayableUnitObject>& entry : m_totalAutoPlayingCharacterList) {
        AutoPlayableUnitObject* unit = entry.get();
        CharacterObject* character = unit != nullptr ? unit->myCharacterObject() : nullptr;
        if (character == nullptr) continue;
        const std::shared_ptr<DataManager::CharacterData> record = character->currentCharacterData;
        if (record == nullptr) {
            DebugManager::LogError("Error");
            continue;
        }
        const int level = getAutoLevel(*record);
        const bool isAuto = isPlayingAuto(*record);

        if (level >= kHPByHandLevel || isAuto) {
            float& timer = m_autoHPPotionUseCooltimeData[record];
            const float interval = checkInterval(level, kHPPotionLevel, kHPEveryFrameLevel);
            if (level >= kHPPotionLevel && timer >= interval) {
                timer -= interval;
                const double threshold = level < kHPEveryFrameLevel ? kDefaultHPShare : record->autoUseHPPotionAmount;
                if (isAtOrBelow(character->currentHP, character->maxHP, threshold)) {
                    if (character->currentCharacterType == CharacterType::Wizard &&
                        SkillManager::isCanUseSkill(character, SkillManager::SkillType::Heal, true))
                        character->tryHealRequest();
                    if (isAtOrBelow(character->currentHP, character->maxHP, threshold)) drink(record, record->currentHPPotionType, true);
                }
            }
            timer += dt;
        }

        if (level >= kManaByHandLevel || isAuto) {
            float& timer = m_autoManaPotionUseCooltimeData[record];
            const float interval = checkInterval(level, kManaPotionLevel, kManaEveryFrameLevel);
            if (level >= kManaPotionLevel && timer >= interval) {
                timer -= interval;
                if (isAtOrBelow(character->currentMana, character->maxMana, record->autoUseManaPotionAmount))
                    drink(record, record->currentManaPotionType, false);
            }
            timer += dt;
        }

        if (level >= kAutoSkillLevel)
            m_autoUseSkillCooltimeData.try_emplace(record).first->second.cooltime += dt;
        else
            m_autoUseSkillCooltimeData.erase(record);
    }
}
