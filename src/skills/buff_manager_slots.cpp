/*
 * Keeps the bar of buff slots in step with totalBuffSlotList, the list of pooled references that
 * these methods share. A spawn takes a slot from the pool through addSlot and then sets it up; a
 * recycle hands the slot back and drops its entry. Every completed change ends the same way:
 * ranking buffs move to the end of the row first and the row is laid out after that, because the
 * layout follows the order of the siblings.
 */
#include <algorithm>
#include <utility>

#include "core/object_pool.h"
#include "data/save_records.h"
#include "engine/ui/layout_group.h"
#include "skills/buff_manager.h"
#include "skills/buff_slot.h"
#include "skills/skill_manager.h"

BuffSlot* BuffManager::spawnBuffSlot(const std::shared_ptr<BuffData>& buffData, std::shared_ptr<const engine::Sprite> sprite) {
    // Records are compared by pointer, so a record already shown is refused a second slot, while
    // two records of the same type can each have one.
    for (const PooledRef<BuffSlot>& shown : totalBuffSlotList)
        if (shown != nullptr && shown->currentBuffData == buffData) return nullptr;
    BuffSlot* slot = addSlot();
    if (slot == nullptr) return nullptr;
    slot->initBuffSlot(buffData, std::move(sprite));
    rearangeSpecialBuffSlot();
    relayout();
    return slot;
}

BuffSlot* BuffManager::spawnBuffSlot(const DataManager::SkillData& skillData, float max) {
    return spawnBuffSlot(SkillManager::getSkillIconSprite(skillData.currentSkillType), max);
}

BuffSlot* BuffManager::spawnBuffSlot(std::shared_ptr<const engine::Sprite> sprite, float max) {
    BuffSlot* slot = addSlot();
    if (slot == nullptr) return nullptr;
    slot->initCustomBuff(std::move(sprite), max);
    rearangeSpecialBuffSlot();
    relayout();
    return slot;
}

void BuffManager::recycleBuffSlot(const std::shared_ptr<BuffData>& buffData) {
    const auto shown = std::find_if(totalBuffSlotList.begin(), totalBuffSlotList.end(), [&buffData](const PooledRef<BuffSlot>& slot) {
        return slot != nullptr && slot->currentBuffData == buffData;
    });
    if (shown != totalBuffSlotList.end()) {
        // The slot is recycled while its reference still resolves; the erase that follows needs
        // only the iterator.
        recycleSlot(**shown);
        totalBuffSlotList.erase(shown);
    }
    rearangeSpecialBuffSlot();
    relayout();
}

void BuffManager::refreshBuffSlot() {
    std::erase_if(totalBuffSlotList, [](const PooledRef<BuffSlot>& shown) {
        BuffSlot* slot = shown.get();
        // Gone back to its pool: a skill slot its owner recycled.
        if (slot == nullptr) return true;
        // A skill slot is merely dropped from the list once it is out of play. A buff slot is
        // recycled here as well, when its record is gone or has no time left.
        if (slot->isSkillSlot) return !ObjectPool::IsExistCurrentPool(slot);
        if (slot->currentBuffData != nullptr && slot->currentBuffData->duration > 0.0f) return false;
        recycleSlot(*slot);
        return true;
    });
    rearangeSpecialBuffSlot();
    relayout();
}

void BuffManager::rearangeSpecialBuffSlot() {
    for (const PooledRef<BuffSlot>& shown : totalBuffSlotList) {
        BuffSlot* slot = shown.get();
        // Moving each one to the end in list order keeps their order among themselves: ranking A,
        // timed B, ranking C end up as B, A, C.
        if (slot != nullptr && slot->currentBuffData != nullptr && isSpecialBuff(slot->currentBuffData->buffType))
            slot->gameObject().setAsLastSibling();
    }
}

BuffSlot* BuffManager::addSlot() {
    engine::ui::HorizontalLayoutGroup* row = buffSlotParent.get();
    BuffSlot* slot = ObjectPool::Spawn<BuffSlot>("@BuffSlot", {}, row != nullptr ? &row->gameObject() : nullptr);
    if (slot != nullptr) totalBuffSlotList.emplace_back(slot);
    return slot;
}

void BuffManager::recycleSlot(BuffSlot& slot) {
    // Without a record the slot's own per-frame refresh returns at once. Taking the entry out of
    // totalBuffSlotList is left to the caller.
    slot.currentBuffData = nullptr;
    slot.recycleTitle();
    ObjectPool::Recycle(&slot);
}

void BuffManager::relayout() {
    if (engine::ui::HorizontalLayoutGroup* row = buffSlotParent.get()) row->relayout();
}
