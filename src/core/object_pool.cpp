/*
 * Builds copies of registered templates, lends them out and takes them back, moving each record
 * between its pool's free queue and inUse list. createPool has to run first for a name: it stores
 * the template and the picker and fills free through makeCopy. spawn then takes from free, or
 * makes a copy when free is empty, and recycle returns it. The clear functions choose pools by
 * name and recycle what is in use, while destroyDynamicPools destroys the copies. A copy's name is
 * the key back to its pool, so renaming a copy breaks recycling.
 */
#include "core/object_pool.h"

#include <algorithm>

#include "core/debug_manager.h"
#include "core/particle_system_manager.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/ui_window_manager.h"

namespace {
const engine::Vector3 kParkedPosition{1000, 1000, 0};

engine::GameObject& makeHolder(engine::GameObject& owner, const char* name) {
    auto& holder = owner.createChild(name);
    // recycle does not switch a copy off itself; parking it under this inactive holder is what
    // takes it out of play.
    holder.setActive(false);
    return holder;
}
}  // namespace

engine::Transform& ObjectPool::cachedObjectRecycleTargetTransform() {
    if (!m_holder) m_holder = &makeHolder(gameObject(), "PoolParent");
    return m_holder->transform();
}

engine::Transform& ObjectPool::cachedObjectRecycleTargetTransformForDynamicCreatedObject() {
    if (!m_dynamicHolder) m_dynamicHolder = &makeHolder(gameObject(), "PoolParentForDynamicCreatedObject");
    return m_dynamicHolder->transform();
}

// Returns nullptr when the name has no template, the pool object is in no scene or the builder
// yields nothing. The new copy is in none of the pool's lists yet; the caller has to add it.
ObjectPool::PoolObject* ObjectPool::makeCopy(const std::string& poolName, Pool& pool, bool isDynamic) {
    auto it = m_templates.find(poolName);
    engine::Scene* scene = this->scene();
    if (it == m_templates.end() || scene == nullptr) return nullptr;
    std::unique_ptr<engine::GameObject> tree = engine::Templates::build(it->second.builder);
    if (!tree) return nullptr;
    tree->setName(poolName);
    engine::Transform& holder =
        isDynamic ? cachedObjectRecycleTargetTransformForDynamicCreatedObject() : cachedObjectRecycleTargetTransform();
    // The scene owns the copy from here on; the pool's lists hold only Refs to its record.
    engine::GameObject& copy = scene->adopt(std::move(tree), &holder.gameObject());
    auto& record = copy.addComponent<PoolObject>();
    record.cachedObject = pool.pick(copy);
    record.isDynamicPoolObject = isDynamic;

    // Controls inside pooled UI objects join the window manager's lists (dialogs register themselves).
    if (copy.getComponent<engine::ui::RectTransform>() != nullptr &&
        dynamic_cast<UIWindowDialog*>(record.cachedObject.get()) == nullptr) {
        // Done once when the copy is made, not at each spawn; recycle leaves these registrations
        // in place.
        for (Button* b : copy.getComponentsInChildren<Button>(true)) UIWindowManager::addButton(*b);
        for (engine::ui::Selectable* s : copy.getComponentsInChildren<engine::ui::Selectable>(true)) UIWindowManager::addSelectable(*s);
        for (engine::ui::ScrollRect* s : copy.getComponentsInChildren<engine::ui::ScrollRect>(true)) UIWindowManager::addScroll(*s);
    }
    // Every copy's particles follow the game's time scale, also copies made when a pool runs dry.
    for (engine::ParticleSystem* p : copy.getComponentsInChildren<engine::ParticleSystem>(true))
        ParticleSystemManager::addParticleSystem(*p);
    return &record;
}

// A call for an existing pool adds copies and keeps the first template and picker: 5 copies and
// then 3 more give 8. If a copy cannot be made, the loop stops and those already made stay.
void ObjectPool::createPool(engine::GameObject& poolTemplate, int poolCount, bool isDynamicPool, Picker pick) {
    const std::string poolName = poolTemplate.name();
    if (m_templates.find(poolName) == m_templates.end()) {
        std::string builder = engine::Templates::nameOf(poolTemplate);
        if (builder.empty()) {
            DebugManager::LogError("ObjectPool: " + poolName + " is not a template object");
            return;
        }
        m_templates.emplace(poolName, Template{&poolTemplate, std::move(builder)});
    }
    if (isDynamicPool) {
        cachedObjectRecycleTargetTransformForDynamicCreatedObject();
        // Repeated calls list a name more than once; destroyDynamicPools removes the repeats.
        m_totalDynamicCreatedPoolNameList.push_back(poolName);
    } else {
        cachedObjectRecycleTargetTransform();
    }
    auto [it, fresh] = m_pools.try_emplace(poolName);
    Pool& pool = it->second;
    if (fresh) {
        pool.pick = std::move(pick);
        // Keeps the order of creation, which the unordered map loses, and holds the same names as
        // m_pools.
        m_poolOrder.push_back(poolName);
    }
    for (int i = 0; i < poolCount; ++i) {
        PoolObject* record = makeCopy(poolName, pool, isDynamicPool);
        if (record == nullptr) return;
        pool.total.emplace_back(record);
        pool.free.emplace_back(record);
    }
}

// Takes from the front of free while recycle appends at the back, so the copy parked longest goes
// out first. The class test comes before the record leaves free, so a refused request loses no
// copy.
engine::Object* ObjectPool::spawn(std::string_view poolName, engine::Vector3 localPosition, engine::Vector3 localRotation,
                                  engine::Vector3 localScale, engine::GameObject* parent,
                                  const std::function<bool(engine::Object*)>& isWanted) {
    auto it = m_pools.find(std::string(poolName));
    if (it == m_pools.end()) {
        DebugManager::LogError("ObjectPool: no pool named " + std::string(poolName));
        return nullptr;
    }
    Pool& pool = it->second;
    // Drop records whose copies were destroyed behind the pool's back.
    while (!pool.free.empty() && !pool.free.front()) pool.free.pop_front();
    // A template that stands in for one not built yet holds a copy of another class.
    const auto notWanted = [&] {
        DebugManager::LogError("ObjectPool: the copies of " + it->first + " are not of the class asked for");
        return nullptr;
    };

    PoolObject* record = nullptr;
    if (pool.free.empty()) {
        // Test the class on a template copy first, so a wrong request leaves the pool as it was.
        engine::GameObject* base = baseTemplate(poolName);
        if (base == nullptr) return nullptr;
        if (!isWanted(pool.pick(*base))) return notWanted();
        // A copy made on demand goes straight to inUse and is not entered in total. It is marked
        // non-dynamic, so recycle parks it under the ordinary holder even when the pool is
        // dynamic.
        record = makeCopy(it->first, pool, false);
        if (record == nullptr) return nullptr;
    } else {
        record = pool.free.front().get();
        if (!isWanted(record->cachedObject.get())) return notWanted();
        pool.free.pop_front();
    }
    engine::GameObject& copy = record->gameObject();
    // The parent is set first, because the local position, rotation and scale below are relative
    // to it.
    copy.setParent(parent);
    copy.transform().setLocalPosition(localPosition);
    copy.transform().setLocalEulerAngles(localRotation);
    copy.transform().setLocalScale(localScale);
    // The counter is shared by all pools and rises at spawn and at recycle: a copy spawned with 7
    // gets 8 or more when it goes back, so a PooledRef holding 7 reads null from then on.
    record->spawnSerial = ++s_lastSpawnSerial;
    if (!copy.activeSelf()) copy.setActive(true);
    pool.inUse.emplace_back(record);
    return record->cachedObject.get();
}

engine::GameObject* ObjectPool::sceneObjectOf(engine::Object* object) {
    if (object == nullptr) return nullptr;
    if (auto* go = dynamic_cast<engine::GameObject*>(object)) return go;
    if (auto* b = dynamic_cast<engine::Behaviour*>(object)) return &b->gameObject();
    return nullptr;
}


ObjectPool::PoolObject* ObjectPool::poolRecordOf(engine::Object* object) {
    engine::GameObject* go = sceneObjectOf(object);
    return go == nullptr ? nullptr : go->getComponent<PoolObject>();
}

// True only while the pool still exists and has the record in inUse, so a parked copy gives false.
// The search is linear in the number of copies in use.
bool ObjectPool::isExistCurrentPool(engine::Object* object) const {
    PoolObject* record = poolRecordOf(object);
    if (record == nullptr) return false;
    auto it = m_pools.find(record->gameObject().name());
    if (it == m_pools.end()) return false;
    const auto& inUse = it->second.inUse;
    return std::any_of(inUse.begin(), inUse.end(), [record](const engine::Ref<PoolObject>& r) { return r.get() == record; });
}

void ObjectPool::recycle(engine::Object* object) {
    // Makes a second recycle of the same copy do nothing, so it cannot enter free twice, and
    // guarantees the record and the pool that the next lines use unchecked.
    if (!isExistCurrentPool(object)) return;
    PoolObject* record = poolRecordOf(object);
    engine::GameObject& copy = record->gameObject();
    Pool& pool = m_pools.find(copy.name())->second;
    engine::Transform& holder =
        record->isDynamicPoolObject ? cachedObjectRecycleTargetTransformForDynamicCreatedObject() : cachedObjectRecycleTargetTransform();
    record->spawnSerial = ++s_lastSpawnSerial;
    copy.setParent(&holder.gameObject());
    copy.transform().setPosition(kParkedPosition);
    std::erase_if(pool.inUse, [record](const engine::Ref<PoolObject>& r) { return r.get() == record || !r; });
    pool.free.emplace_back(record);
}

template <class Match>
void ObjectPool::clearWhere(Match match) {
    // The targets are collected first, because recycle erases from the inUse list that the loop
    // below walks.
    std::vector<engine::Ref<engine::Object>> targets;
    for (const std::string& name : m_poolOrder) {
        if (!match(name)) continue;
        for (const auto& r : m_pools[name].inUse)
            if (PoolObject* record = r.get()) targets.emplace_back(record->cachedObject.get());
    }
    // A target destroyed in the meantime reads null, and recycle ignores it.
    for (auto& t : targets) recycle(t.get());
}

void ObjectPool::clear(const std::vector<std::string>& keepPoolNames) {
    clearWhere([&](const std::string& name) { return std::find(keepPoolNames.begin(), keepPoolNames.end(), name) == keepPoolNames.end(); });
}

void ObjectPool::clearTargetPools(const std::vector<std::string>& poolNames) {
    clearWhere([&](const std::string& name) { return std::find(poolNames.begin(), poolNames.end(), name) != poolNames.end(); });
}

void ObjectPool::clearContainPools(const std::vector<std::string>& containNames) {
    clearWhere([&](const std::string& name) {
        return std::any_of(containNames.begin(), containNames.end(), [&](const std::string& part) { return name.find(part) != std::string::npos; });
    });
}

// One dynamic createPool call is enough for the whole pool to go, including copies added by
// non-dynamic calls.
void ObjectPool::destroyDynamicPools() {
    std::vector<std::string> names = m_totalDynamicCreatedPoolNameList;
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names) {
        auto it = m_pools.find(name);
        if (it == m_pools.end()) continue;
        std::vector<engine::Ref<PoolObject>> all(it->second.total.begin(), it->second.total.end());
        // total lacks the copies spawn made on demand, so free and inUse are added; the same copy
        // can then be listed twice.
        all.insert(all.end(), it->second.free.begin(), it->second.free.end());
        all.insert(all.end(), it->second.inUse.begin(), it->second.inUse.end());
        for (auto& r : all)
            if (PoolObject* record = r.get()) engine::GameObject::destroy(&record->gameObject());
        m_pools.erase(it);
        std::erase(m_poolOrder, name);
    }
    m_totalDynamicCreatedPoolNameList.clear();
}

// Looks at the templates, not the pools: after destroyDynamicPools this stays true, while spawn
// finds no pool until createPool runs again.
bool ObjectPool::isExistCreatedPool(std::string_view poolName) const { return m_templates.count(std::string(poolName)) != 0; }

engine::GameObject* ObjectPool::baseTemplate(std::string_view poolName) const {
    auto it = m_templates.find(std::string(poolName));
    // Also fails when the template object has been destroyed, although its builder name is still
    // stored; spawn then cannot grow an empty pool.
    if (it == m_templates.end() || !it->second.object) {
        DebugManager::LogError("ObjectPool: no template named " + std::string(poolName));
        return nullptr;
    }
    return it->second.object.get();
}

std::size_t ObjectPool::copyCount(std::string_view poolName) const {
    auto it = m_pools.find(std::string(poolName));
    return it == m_pools.end() ? 0 : it->second.free.size() + it->second.inUse.size();
}

std::size_t ObjectPool::freeCount(std::string_view poolName) const {
    auto it = m_pools.find(std::string(poolName));
    return it == m_pools.end() ? 0 : it->second.free.size();
}

std::size_t ObjectPool::usingCount(std::string_view poolName) const {
    auto it = m_pools.find(std::string(poolName));
    return it == m_pools.end() ? 0 : it->second.inUse.size();
}
