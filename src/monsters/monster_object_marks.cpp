// The archer's stacking mark and the wizards' orb marks on a monster, and their count-downs.
#include <utility>
#include <vector>

#include "core/object_pool.h"
#include "monsters/monster_object.h"
#include "units/targeting_mark_object.h"

// A monster carries one mark: the first call spawns it and later calls raise it. Each call
// restarts the count-down and replaces the break action. If the pool gives no mark, the action is
// dropped without being run.
void MonsterObject::increaseMark(std::function<void()> markBrokenAction) {
    TargetingMarkObject* mark = m_currentTargetingMarkObject.get();
    if (mark == nullptr) {
        mark = ObjectPool::Spawn<TargetingMarkObject>(TargetingMarkObject::poolName, transform().position());
        if (mark == nullptr) return;
        m_currentTargetingMarkObject = mark;
        mark->initMark(this);
    }
    m_timerForMarkDisapprear = 0.0f;
    // The monster is held by a PooledRef instead of a bare this, and is looked up only after the
    // action has run, so a monster that went away in the meantime is not touched.
    mark->markBrokenAction = [action = std::move(markBrokenAction), self = PooledRef<MonsterObject>(this)] {
        if (action) action();
        if (MonsterObject* monster = self.get()) monster->clearMark();
    };
    // Comes last, so a mark that breaks within this call already has its new action.
    mark->increaseMark();
}

void MonsterObject::clearMark() {
    m_timerForMarkDisapprear = 0.0f;
    if (TargetingMarkObject* mark = m_currentTargetingMarkObject.get()) ObjectPool::Recycle(mark);
    m_currentTargetingMarkObject.reset();
}

void MonsterObject::setOrbMark(const CharacterDataRef& targetCharacterData) {
    if (targetCharacterData == nullptr) return;
    // The old mark must go first: emplace does not overwrite an entry, so the new effect would be
    // left out of the map and never recycled from here.
    clearOrbMark(targetCharacterData);
    WizardObject::OrbMarkData mark;
    mark.effectObject = ObjectPool::Spawn<engine::GameObject>(orbMarkPoolName, {0.0f, 0.0f, 0.0f}, &gameObject());
    mark.remainTime = orbMarkDuration;
    m_orbMarkData.emplace(targetCharacterData, std::move(mark));
}

// A null record clears the marks of all characters. setOrbMark returns on null before it gets
// here, so it cannot trigger that.
void MonsterObject::clearOrbMark(const CharacterDataRef& targetCharacterData) {
    if (targetCharacterData == nullptr) {
        for (const auto& [record, mark] : m_orbMarkData)
            if (engine::GameObject* effect = mark.effectObject.get()) ObjectPool::Recycle(effect);
        m_orbMarkData.clear();
        return;
    }
    const auto it = m_orbMarkData.find(targetCharacterData);
    if (it == m_orbMarkData.end()) return;
    if (engine::GameObject* effect = it->second.effectObject.get()) ObjectPool::Recycle(effect);
    m_orbMarkData.erase(targetCharacterData);
}

bool MonsterObject::isOrbMarkedMonster(const CharacterDataRef& targetCharacterData) const {
    return m_orbMarkData.find(targetCharacterData) != m_orbMarkData.end();
}

// Time counts from the last increase: with a markDuration of 5, an increase at second 4 moves the
// end to second 9.
void MonsterObject::updateMarkTimer(float dt) {
    if (m_currentTargetingMarkObject.get() == nullptr) return;
    m_timerForMarkDisapprear += dt;
    if (m_timerForMarkDisapprear >= markDuration) clearMark();
}

void MonsterObject::updateOrbMarks(float dt) {
    // Expired records are copied and cleared after the loop, since clearOrbMark erases from the
    // map being walked.
    std::vector<CharacterDataRef> expired;
    for (auto& [record, mark] : m_orbMarkData) {
        mark.remainTime -= dt;
        if (mark.remainTime <= 0.0f) expired.push_back(record);
    }
    for (const CharacterDataRef& record : expired) clearOrbMark(record);
}
