#include "skills/skill_manager.h"

#include "core/util/util_timer.h"
#include "data/balance_manager.h"
#include "data/data_manager.h"
#include "units/character_object.h"

namespace {

// The balance row of the skill, or null.
std::shared_ptr<BalanceManager::SkillData> skillRow(SkillManager::SkillType skillType) {
    const auto balance = BalanceManager::currentBalanceData();
    if (balance == nullptr || balance->skillData == nullptr) return nullptr;
    const auto it = balance->skillData->find(skillType);
    return it == balance->skillData->end() ? nullptr : it->second;
}

// The saved record of the skill when the character may use it: unlocked (when asked), of its job
// and job step (when the balance row says).
std::shared_ptr<DataManager::SkillData> usableSkill(const DataManager::CharacterData* record, SkillManager::SkillType skillType,
                                                    bool checkWithUnlock) {
    if (record == nullptr) return nullptr;
    auto skill = SkillManager::getSkillData(*record, skillType);
    if (skill == nullptr || (checkWithUnlock && !skill->isUnlocked)) return nullptr;
    if (const auto row = skillRow(skillType)) {
        if (row->usingCharacterType != CharacterManager::CharacterType::None && row->usingCharacterType != record->characterType)
            return nullptr;
        if (record->jobIndex < row->jobIndex) return nullptr;
    }
    return skill;
}

bool isPassive(SkillManager::SkillType skillType) {
    const auto row = skillRow(skillType);
    return row != nullptr && row->castType == SkillManager::SkillCastType::Passive;
}

double valueAt(const BalanceManager::SkillData& row, int valueIndex, int level) {
    const auto& value = valueIndex == 2 ? row.secondSkillValue : row.firstSkillValue;
    return value.baseValue + value.increaseValue * (level - 1);
}

}  // namespace

std::shared_ptr<DataManager::SkillData> SkillManager::getSkillData(const DataManager::CharacterData& targetCharacterData,
                                                                   SkillType skillType) {
    if (targetCharacterData.skillDataList == nullptr) return nullptr;
    const auto it = targetCharacterData.skillDataList->find(skillType);
    return it == targetCharacterData.skillDataList->end() ? nullptr : it->second;
}

bool SkillManager::isCanUseSkill(const CharacterObject* targetCharacter, SkillType skillType, bool checkWithUnlock) {
    return targetCharacter != nullptr && usableSkill(targetCharacter->currentCharacterData.get(), skillType, checkWithUnlock) != nullptr;
}

double SkillManager::getSkillValue(const CharacterObject* targetCharacter, SkillType skillType, int valueIndex,
                                   bool isCalculatedValue) {
    if (targetCharacter == nullptr) return 0.0;
    return getSkillValue(targetCharacter->currentCharacterData.get(), skillType, valueIndex, isCalculatedValue);
}

double SkillManager::getSkillValue(const DataManager::CharacterData* targetCharacterData, SkillType skillType, int valueIndex,
                                   bool isCalculatedValue) {
    if (targetCharacterData == nullptr) return 0.0;
    const auto row = skillRow(skillType);
    if (row == nullptr) return 0.0;
    if (!isCalculatedValue) return getSkillData(*targetCharacterData, skillType) == nullptr ? 0.0 : valueAt(*row, valueIndex, 1);
    const auto skill = usableSkill(targetCharacterData, skillType, true);
    return skill == nullptr ? 0.0 : valueAt(*row, valueIndex, skill->level);
}

double SkillManager::getRequireMana(const DataManager::CharacterData& /*targetCharacterData*/,
                                    const UnitManager::StatData& characterStatData, SkillType skillType, bool returnPercentMana) {
    const auto row = skillRow(skillType);
    if (row == nullptr) return 0.0;
    if (!row->isPercentMana || returnPercentMana) return row->manaCost;
    return row->manaCost / 100.0 * characterStatData.getValue(StatManager::StatType::Mana);
}

void SkillManager::castActiveSkill(CharacterObject* targetCharacter, std::shared_ptr<DataManager::SkillData> skillData,
                                   bool isManualInput, std::function<void(bool)> skillCastedEvent) {
    const auto answer = [&skillCastedEvent](bool casted) {
        if (skillCastedEvent) skillCastedEvent(casted);
    };
    if (targetCharacter == nullptr || skillData == nullptr || targetCharacter->isDead() ||
        !isCanUseSkill(targetCharacter, skillData->currentSkillType, true) || skillData->remainCooltime > 0.0f ||
        isPassive(skillData->currentSkillType)) {
        answer(false);
        return;
    }
    engine::Ref<CharacterObject> caster(targetCharacter);
    Util::waitFrame(1, [caster, isManualInput, skillCastedEvent = std::move(skillCastedEvent)] {
        CharacterObject* character = caster.get();
        if (skillCastedEvent) skillCastedEvent(character != nullptr);
        if (character != nullptr) character->receiveOrder(CharacterManager::InputType::Skill, isManualInput);
    });
}

