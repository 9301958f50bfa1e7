// Who may use a skill, the skills of a job tier, the prices, and the cache of each character's
// level-scaled skill values.
#include "skills/skill_manager.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "units/character_object.h"

namespace {

using SkillType = SkillManager::SkillType;

// The cache is static and keyed by the addresses of records, so it must not carry over a reset,
// after which other records may sit at those addresses.
const bool skillValueCacheReset = engine::StaticReset::add([] { SkillManager::m_totalSkillValueData.clear(); });

constexpr int kSkillCount = static_cast<int>(SkillType::Length);

// A row whose type is None belongs to every job.
bool isOfJob(const BalanceManager::SkillData& row, CharacterManager::CharacterType characterType) {
    return row.usingCharacterType == CharacterManager::CharacterType::None || row.usingCharacterType == characterType;
}

// Level 1 gives the base value alone: with a base of 100 and an increase of 5, level 4 gives 115.
// Any index other than 1 reads the second value.
double valueAt(const BalanceManager::SkillData& row, int valueIndex, int level) {
    const auto& value = valueIndex == 1 ? row.firstSkillValue : row.secondSkillValue;
    return value.baseValue + value.increaseValue * (level - 1);
}

// Whether both pointers came from the same allocation, also once it is gone (an empty one matches an empty one).
bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    // Two weak pointers are equal here if neither orders before the other. The order follows the
    // control block, which a weak pointer keeps alive, so a later list at the same address is not
    // taken for the old one. Comparing raw pointers would miss that.
    return !a.owner_before(b) && !b.owner_before(a);
}

// The character's cache entry, emptied first when it was built from another skill list.
SkillManager::SkillValueCacheData& cacheEntry(const DataManager::CharacterData& data) {
    // The key is only an address, which a later record can reuse, and a record can also be given
    // another skill list. The list's owner tells both cases. A level changed inside the same list
    // is not noticed, so whoever changes a level or an unlock must call refreshSkillStat.
    auto& entry = SkillManager::m_totalSkillValueData[&data];
    const std::weak_ptr<const void> list = data.skillDataList;
    if (!sameOwner(entry.skillList, list)) {
        entry.skillList = list;
        entry.values.clear();
    }
    return entry;
}

}  // namespace

// Null means that the record has no list or no such skill. A locked skill is still returned, so
// the unlock test is up to the caller.
std::shared_ptr<DataManager::SkillData> SkillManager::getSkillData(const DataManager::CharacterData& targetCharacterData,
                                                                   SkillType skillType) {
    if (targetCharacterData.skillDataList == nullptr) return nullptr;
    const auto it = targetCharacterData.skillDataList->find(skillType);
    return it == targetCharacterData.skillDataList->end() ? nullptr : it->second;
}

// A skill without a balance row counts as not passive, so this alone does not prove that a skill
// can be cast.
bool SkillManager::isPassiveSkill(SkillType skillType) {
    const auto row = BalanceManager::getSkillData(skillType);
    return row != nullptr && row->castType == SkillCastType::Passive;
}

// The job tier is a minimum: a character at jobIndex 2 can use rows for 0, 1 and 2, but not for 3.
bool SkillManager::isCanUseSkill(const DataManager::CharacterData& targetCharacterData, SkillType skillType, bool checkWithUnlock) {
    const auto skill = getSkillData(targetCharacterData, skillType);
    const auto row = BalanceManager::getSkillData(skillType);
    if (skill == nullptr || row == nullptr || (checkWithUnlock && !skill->isUnlocked)) return false;
    return isOfJob(*row, targetCharacterData.characterType) && targetCharacterData.jobIndex >= row->jobIndex;
}

// The last argument is ignored: asked through a unit, a locked skill is refused even if false is
// passed. To ask about a locked skill, use the overload that takes the record.
bool SkillManager::isCanUseSkill(const CharacterObject* targetCharacter, SkillType skillType, bool /*checkWithUnlock*/) {
    return targetCharacter != nullptr && targetCharacter->currentCharacterData != nullptr &&
           isCanUseSkill(*targetCharacter->currentCharacterData, skillType, true);
}

// Unlocked skills in the order of their enum values.
std::vector<SkillManager::SkillType> SkillManager::getCanUseSkillList(const DataManager::CharacterData& targetCharacterData,
                                                                      bool withPassive) {
    std::vector<SkillType> list;
    for (int type = 0; type < kSkillCount; ++type) {
        const auto skillType = static_cast<SkillType>(type);
        if (isCanUseSkill(targetCharacterData, skillType, true) && (withPassive || !isPassiveSkill(skillType))) list.push_back(skillType);
    }
    return list;
}

// Unlike isCanUseSkill this wants the exact tier, so jobIndex 2 does not bring the skills of 0 and
// 1. It reads the balance rows alone and so includes skills a character has not unlocked. Passives
// come first, then actives, each group in enum order.
std::vector<SkillManager::SkillType> SkillManager::getCharacterTotalSkillType(CharacterManagerTypes::CharacterType characterType,
                                                                              int jobIndex, bool includePassive) {
    std::vector<SkillType> passives;
    std::vector<SkillType> actives;
    for (int type = 0; type < kSkillCount; ++type) {
        const auto skillType = static_cast<SkillType>(type);
        const auto row = BalanceManager::getSkillData(skillType);
        if (row == nullptr || !isOfJob(*row, characterType) || row->jobIndex != jobIndex) continue;
        (row->castType == SkillCastType::Passive ? passives : actives).push_back(skillType);
    }
    if (!includePassive) return actives;
    passives.insert(passives.end(), actives.begin(), actives.end());
    return passives;
}

// The 0 for a missing row does not make a skill free: unlockSkill has already refused such a skill
// through isCanUseSkill.
double SkillManager::getSkillUnlockPrice(SkillType skillType) {
    const auto row = BalanceManager::getSkillData(skillType);
    return row != nullptr ? row->unlockPrice : 0.0;
}

int SkillManager::getSkillMaxLevel(SkillType skillType) {
    const auto row = BalanceManager::getSkillData(skillType);
    return row != nullptr ? row->maxLevel : 0;
}

// The price is the same at each level. resetRefund relies on that when it multiplies skillPoint by
// the levels gained, so a price that grew with the level would have to be changed there too.
double SkillManager::getSkillLevelUpPrice(SkillType skillType) {
    const auto row = BalanceManager::getSkillData(skillType);
    return row != nullptr ? static_cast<double>(row->skillPoint) : 0.0;
}

// Rebuilds the values of all skills but leaves the unit's stats alone. A caller whose change
// affects them refreshes the unit afterwards, as doReset does.
void SkillManager::refreshSkillStat(const DataManager::CharacterData& data) {
    (void)skillValueCacheReset;
    cacheEntry(data);
    for (int type = 0; type < kSkillCount; ++type) refreshSkillStat(data, static_cast<SkillType>(type), false);
}

void SkillManager::refreshSkillStat(const DataManager::CharacterData& data, SkillType skillType, bool refreshCharacterStat) {
    auto& values = cacheEntry(data).values[skillType];
    // Zeroed first, so a skill that is locked, of another job or without a row ends with 0 for
    // both values and not with those of an earlier state.
    values = {0.0, 0.0};
    const auto row = BalanceManager::getSkillData(skillType);
    if (row != nullptr && isCanUseSkill(data, skillType, true)) {
        // The pointer needs no test, since isCanUseSkill has just found the skill in the record.
        const int level = getSkillData(data, skillType)->level;
        values = {valueAt(*row, 1, level), valueAt(*row, 2, level)};
    }
    if (!refreshCharacterStat) return;
    // Comes after the new values are stored, so that a stat calculation reading them gets the
    // current ones. A record without a unit has nothing to refresh.
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(data)) character->refreshCharacterStat();
}

// The last argument is ignored, so asking through a unit gives the value at the current level.
double SkillManager::getSkillValue(const CharacterObject* targetCharacter, SkillType skillType, int valueIndex,
                                   bool /*isCalculatedValue*/) {
    if (targetCharacter == nullptr) return 0.0;
    return getSkillValue(targetCharacter->currentCharacterData.get(), skillType, valueIndex, true);
}

// With isCalculatedValue false it gives the level 1 value for any skill in the record, even a
// locked one. Otherwise it gives the cached value at the current level, which is 0 for a skill the
// character cannot use.
double SkillManager::getSkillValue(const DataManager::CharacterData* targetCharacterData, SkillType skillType, int valueIndex,
                                   bool isCalculatedValue) {
    if (targetCharacterData == nullptr) return 0.0;
    if (!isCalculatedValue) {
        const auto row = BalanceManager::getSkillData(skillType);
        if (row == nullptr || getSkillData(*targetCharacterData, skillType) == nullptr) return 0.0;
        return valueAt(*row, valueIndex, 1);
    }
    // A miss fills the entry for all skills at once, so later reads are plain lookups. The refresh
    // works on the same entry, so this reference stays valid. A second miss is left for a type
    // outside the range that refreshSkillStat walks.
    const auto& values = cacheEntry(*targetCharacterData).values;
    auto cached = values.find(skillType);
    if (cached == values.end()) {
        refreshSkillStat(*targetCharacterData);
        cached = values.find(skillType);
        if (cached == values.end()) return 0.0;
    }
    return cached->second[valueIndex == 1 ? 0 : 1];
}
