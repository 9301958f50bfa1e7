/*
 * Keeps the active buffs in one static table, a list per character record, and runs their life
 * from start to expiry. Starting a buff writes the entry, recomputes the character's stats and may
 * ask the manager instance for a slot in the bar. Both ways out, clearBuff() and the countdown in
 * onFrame(), first take the buff out of its list and then share finishClear() for the slot, the
 * empty list and the stats. The table works without a manager instance; only the bar's work is
 * skipped then.
 */
#include "skills/buff_manager.h"

#include <algorithm>
#include <utility>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "engine/core/static_reset.h"
#include "units/character_object.h"

std::map<std::shared_ptr<DataManager::CharacterData>, std::vector<std::shared_ptr<BuffManager::BuffData>>>
    BuffManager::m_totalBuffDataList;

namespace {

// Restarts the numbering along with the lists, so the first buff after a reset has id 0 again.
const bool buffReset = engine::StaticReset::add([] {
    BuffManager::m_totalBuffDataList.clear();
    BuffManager::currentBuffId = 0;
});

bool isTimed(BuffManager::BuffType buffType) {
    return buffType >= BuffManager::BuffType::ChargedSmash && buffType <= BuffManager::BuffType::BlassOfOrd;
}

// The record's entry in the buff lists.
auto findList(const DataManager::CharacterData& record) {
    auto& lists = BuffManager::m_totalBuffDataList;
    // A linear search by address, because callers hold a plain reference and not the shared
    // pointer that is the map's key.
    return std::find_if(lists.begin(), lists.end(), [&record](const auto& entry) { return entry.first.get() == &record; });
}

}  // namespace

void BuffManager::startBuff(CharacterObject* targetCharacter, BuffType buffType, float duration, double buffValue,
                            std::shared_ptr<const engine::Sprite> iconSprite) {
    (void)buffReset;
    // Checked before the lookup below, since operator[] would otherwise create an entry under a
    // null key.
    if (targetCharacter == nullptr || targetCharacter->currentCharacterData == nullptr) return;
    auto& list = m_totalBuffDataList[targetCharacter->currentCharacterData];
    std::shared_ptr<BuffData> buff = getBuffData(*targetCharacter->currentCharacterData, buffType);
    // A restart finds the existing object and overwrites its fields, so a slot that shows this
    // buff still matches it. Only a new type adds an entry, which keeps one per type.
    if (buff == nullptr) buff = list.emplace_back(std::make_shared<BuffData>());
    buff->buffType = buffType;
    buff->buffValue = buffValue;
    buff->duration = duration;
    buff->buffId = currentBuffId;
    // Comes after the fields are written, so the buff is in its list with the new value when the
    // stats are recomputed.
    targetCharacter->refreshCharacterStat();
    ++currentBuffId;
    if (iconSprite == nullptr || !targetCharacter->isMine) return;
    if (BuffManager* manager = instance()) manager->spawnBuffSlot(buff, std::move(iconSprite));
}

void BuffManager::startBuff(CharacterObject* targetCharacter, BuffType buffType, std::shared_ptr<const engine::Sprite> iconSprite) {
    // The 1 s counts down only for the types isTimed() accepts; LegendSlayer to KnightKing stay
    // until they are cleared.
    startBuff(targetCharacter, buffType, 1.0f, 0.0, std::move(iconSprite));
}

std::shared_ptr<BuffManager::BuffData> BuffManager::getBuffData(const CharacterObject* targetCharacter, BuffType buffType) {
    if (targetCharacter == nullptr || targetCharacter->currentCharacterData == nullptr) return nullptr;
    return getBuffData(*targetCharacter->currentCharacterData, buffType);
}

std::shared_ptr<BuffManager::BuffData> BuffManager::getBuffData(const DataManager::CharacterData& targetData, BuffType buffType) {
    const auto it = findList(targetData);
    if (it == m_totalBuffDataList.end()) return nullptr;
    for (const auto& buff : it->second)
        if (buff != nullptr && buff->buffType == buffType) return buff;
    return nullptr;
}

void BuffManager::clearBuff(const CharacterObject* targetCharacter, BuffType buffType) {
    if (targetCharacter == nullptr || targetCharacter->currentCharacterData == nullptr) return;
    clearBuff(*targetCharacter->currentCharacterData, buffType);
}

void BuffManager::clearBuff(const DataManager::CharacterData& targetCharacterData, BuffType buffType) {
    std::shared_ptr<BuffData> buff;
    if (const auto it = findList(targetCharacterData); it != m_totalBuffDataList.end()) {
        auto& list = it->second;
        const auto found = std::find_if(list.begin(), list.end(), [buffType](const auto& b) { return b != nullptr && b->buffType == buffType; });
        if (found != list.end()) {
            // Copied before the erase, which may drop the list's last hold on the buff;
            // finishClear() still needs it to find the slot.
            buff = *found;
            list.erase(found);
        }
    }
    finishClear(targetCharacterData, buff);
}

void BuffManager::finishClear(const DataManager::CharacterData& targetCharacterData, const std::shared_ptr<BuffData>& buff) {
    BuffManager* manager = instance();
    // The record may live only as the key of its list.
    std::shared_ptr<DataManager::CharacterData> keep;
    if (buff != nullptr) {
        if (manager != nullptr) manager->recycleBuffSlot(buff);
        if (const auto it = findList(targetCharacterData); it != m_totalBuffDataList.end() && it->second.empty()) {
            // Holds the record until the method returns, because the reference is used again for
            // the stats after the entry is gone.
            keep = it->first;
            m_totalBuffDataList.erase(it);
        }
    }
    if (manager != nullptr) manager->refreshBuffSlot();
    if (CharacterObject* unit = CharacterManager::getCharacterObjectByData(targetCharacterData)) unit->refreshCharacterStat();
}

void BuffManager::onFrame() {
    if (GameManager::isPause) return;
    // Expired buffs leave their lists during the walk; the rest of their clear waits until after it.
    std::vector<std::pair<std::shared_ptr<DataManager::CharacterData>, std::shared_ptr<BuffData>>> expired;
    const float deltaTime = GameManager::deltaTime();
    for (auto& [owner, list] : m_totalBuffDataList) {
        for (auto it = list.begin(); it != list.end();) {
            const std::shared_ptr<BuffData>& buff = *it;
            if (buff == nullptr || !isTimed(buff->buffType)) {
                ++it;
                continue;
            }
            // Tested before the subtraction, so a buff that runs out stays for one more unpaused
            // frame. With 0.03 s left and 0.02 s frames it goes to 0.01, then -0.01, and is
            // removed on the third.
            if (buff->duration <= 0.0f) {
                // Must precede the erase: buff refers to the list's own element, which the erase
                // destroys.
                expired.emplace_back(owner, buff);
                it = list.erase(it);
                continue;
            }
            buff->duration -= deltaTime;
            ++it;
        }
    }
    // finishClear() may erase map entries, which would break the walk above. If two buffs of one
    // owner expire together, the first call removes the empty list and the second finds none.
    for (const auto& [owner, buff] : expired) finishClear(*owner, buff);
}
