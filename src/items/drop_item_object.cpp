/*
 * Runs one drop from its spawn to its credit. initDropItem resets a pooled copy and springs it
 * out, the landing callback starts dropEffectUpdate, and that routine waits, calls startFlight and
 * speeds the move up until arrival calls putEvent. m_currentDropItemData is the state they share:
 * non-null means still to be credited, and putEvent empties it before crediting. Both endings,
 * arrival and early collection, pass through putEvent, which hands the object to recycleDropItem.
 */
#include "items/drop_item_object.h"

#include <algorithm>
#include <cmath>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "data/save_records.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "modes/fever_manager.h"
#include "units/character_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using Slot = InventoryManagerTypes::InventorySlotType;

// How high the icon's centre stands over the drop's point on the ground.
constexpr float kIconHeight = 0.22f;

// The drop template: the object that moves, with its icon on a child raised over the ground.
void buildDropItem(engine::GameObject& root) {
    auto& drop = root.addComponent<DropItemObject>();
    engine::GameObject& icon = root.createChild("Icon");
    icon.transform().setLocalPosition({0.0f, kIconHeight, 0.0f});
    auto& renderer = icon.addComponent<engine::SpriteRenderer>();
    renderer.sortingOrder = 25;
    drop.dropItemSpriteRenderer = &renderer;
}

// The initialiser runs at program start for its side effects; the class is registered with the
// pool only when the template was added.
const bool registered = engine::Templates::add("Ingame/@DropItemObject", buildDropItem) && ResourcesManager::registerPooledClass<DropItemObject>();

bool isPiece(const DropItemManager::DropItemData& drop) {
    const auto& kind = drop.dropItemTypeData;
    return kind != nullptr && (kind->inventorySlotType == Slot::Weapon || kind->inventorySlotType == Slot::Armor ||
                               kind->inventorySlotType == Slot::Accessory);
}

}  // namespace

DropItemObject::DropItemObject() {
    // Set once: the spring's gravity and a facing no move turns.
    m_gravity = dropGravity;
    m_isFixedDirection = true;
}

std::shared_ptr<DropItemManager::DropItemDataType> DropItemObject::currentDropItemType() const {
    return m_currentDropItemData != nullptr ? m_currentDropItemData->dropItemTypeData : nullptr;
}

void DropItemObject::initDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                  const std::shared_ptr<DropItemManager::DropItemData>& drop, GroundObject* spawnGround, int index,
                                  int totalDropItemCount) {
    // The object is reused, so whatever an earlier drop left (offset, speed, receiver, jump,
    // routine) is cleared before the new spring starts.
    setOffset({});
    m_currentSpeed = 0.0f;
    m_owner = owner;
    m_currentDropItemData = drop;
    m_ownerUnit.reset();
    stopJump();
    stopDropEffect();
    // The velocity is measured from here, not from where the copy was parked.
    m_prevPosition.reset();

    // Equipment pieces shrink to 0.75, the own character's gold grows to 1.55 during the
    // TreasureExploerer fever, and the rest stay at 1.
    float scale = 1.0f;
    if (drop != nullptr && isPiece(*drop)) {
        scale = 0.75f;
    } else if (owner != nullptr && owner->isMine && drop != nullptr && drop->dropItemTypeData != nullptr &&
               drop->dropItemTypeData->gameResourcesType == GameResourcesManagerTypes::GameResourceType::Gold &&
               FeverManager::currentPlayingFeverType == FeverManagerTypes::FeverType::TreasureExploerer) {
        scale = 1.55f;
    }
    transform().setLocalScale(engine::Vector3::one() * scale);
    engine::Vector3 at = transform().position();
    // Each further drop of one kill gets its own depth, so overlapping icons keep a fixed order:
    // index 0 lies at 0, index 2 at -0.04.
    at.z = static_cast<float>(index) * -0.02f;
    transform().setPosition(at);

    if (engine::SpriteRenderer* renderer = dropItemSpriteRenderer.get())
        renderer->setSprite(drop != nullptr ? DropItemManager::getDropItemIcon(*drop) : nullptr);

    // The drops fan out sideways by index. The first of four gets (-4 * 0.5 + 0) * 2.3 = -4.6
    // across and 4.6 * 2.5 = 11.5 up; the floor of 2 lifts drops whose sideways speed is below
    // 0.8.
    const float vx = (static_cast<float>(-totalDropItemCount) * 0.5f + static_cast<float>(index) * DropItemManager::dropItemInterval) * 2.3f;
    const engine::Vector2 velocity{vx, std::max(std::fabs(vx) * 2.5f, 2.0f)};
    // The callback holds a pooled reference instead of a bare this, so a landing reported after
    // the object went back to its pool does nothing.
    const PooledRef<DropItemObject> self(this);
    const auto landed = [self] {
        if (DropItemObject* object = self.get()) object->startDropEffect();
    };
    if (spawnGround != nullptr)
        jumpTo(velocity, GroundManager::getStayingGroundPosition(at.xy(), spawnGround).y, landed);
    else
        jump(velocity, landed);
}

void DropItemObject::startDropEffect() {
    stopDropEffect();
    const engine::RoutineHandle handle = startRoutine(dropEffectUpdate());
    // A drop credited inside the first step has no routine left to keep.
    if (m_currentDropItemData != nullptr) m_dropEffectUpdate = handle;
}

void DropItemObject::stopDropEffect() {
    if (m_dropEffectUpdate) stopRoutine(m_dropEffectUpdate);
    m_dropEffectUpdate = {};
    m_isFlying = false;
    stopMove();
}

void DropItemObject::collectDropItem() {
    startDropEffect();
    putEvent();
}

// Also called from inside dropEffectUpdate, whose routine it stops; the caller there must return
// right after it.
void DropItemObject::putEvent() {
    stopDropEffect();
    stopJump();
    // Forgotten before it is credited, so that nothing the crediting sets off credits it again.
    const std::shared_ptr<DropItemManager::DropItemData> drop = std::move(m_currentDropItemData);
    // A copy of its own keeps the record alive while collectEvent works on it, even if m_owner is
    // cleared meanwhile.
    const std::shared_ptr<DataManager::CharacterData> owner = m_owner;
    m_currentDropItemData = nullptr;
    // Without a drop, an owner or a manager nothing is credited, but the object is still recycled.
    if (drop != nullptr && owner != nullptr)
        if (DropItemManager* manager = DropItemManager::instance()) manager->collectEvent(*owner, *drop);
    recycleDropItem();
}

void DropItemObject::recycleDropItem() {
    auto& list = DropItemManager::totalDropItemObjectList;
    // Besides this object, entries whose reference has gone null are swept out of the shared list.
    std::erase_if(list, [this](const PooledRef<DropItemObject>& ref) { return ref.get() == this || ref.get() == nullptr; });
    m_currentDropItemData = nullptr;
    m_owner = nullptr;
    m_ownerUnit.reset();
    if (ObjectPool::IsExistCurrentPool(this))
        ObjectPool::Recycle(this);
    else
        gameObject().setActive(false);
}

bool DropItemObject::startFlight() {
    m_isFlying = true;
    const PooledRef<DropItemObject> self(this);
    const auto arrived = [self] {
        if (DropItemObject* object = self.get()) object->putEvent();
    };
    // The own character's drop heads for the manager's target object, another's for the unit on
    // the field. A missing target returns false, and dropEffectUpdate then credits the drop
    // without a flight.
    if (m_owner != nullptr && m_owner->isMine) {
        DropItemManager* manager = DropItemManager::instance();
        engine::GameObject* target = manager != nullptr ? manager->dropItemTargetTransform.get() : nullptr;
        if (target == nullptr) return false;
        moveTo(target->transform(), m_currentSpeed, arrived);
        return true;
    }
    CharacterObject* unit = m_owner != nullptr ? CharacterManager::getCharacterObjectByData(*m_owner) : nullptr;
    if (unit == nullptr) return false;
    // Set before the move starts, because dropEffectUpdate reads an empty m_ownerUnit as a
    // receiver that has left.
    m_ownerUnit = unit;
    setOffset({0.0f, 0.2f});
    moveTo(unit->transform(), m_currentSpeed, arrived);
    return true;
}

engine::Routine DropItemObject::dropEffectUpdate() {
    float timer = 0.0f;
    for (;;) {
        timer += GameManager::deltaTime();
        if (timer >= DropItemManager::dropItemLifeTime) break;
        co_await engine::nextFrame();
    }
    if (!startFlight()) {
        putEvent();
        co_return;
    }
    // The flight may have arrived inside its first step.
    while (m_currentDropItemData != nullptr) {
        // A simulated receiver that left the field (its unit back in its pool) is credited at once.
        if (!(m_owner != nullptr && m_owner->isMine) && m_ownerUnit.get() == nullptr) {
            putEvent();
            co_return;
        }
        // The speed grows with game time, not per frame: half a second of flight reaches 23 * 0.5
        // = 11.5.
        m_currentSpeed += flightAcceleration * GameManager::deltaTime();
        setSpeed(m_currentSpeed);
        co_await engine::nextFrame();
    }
}
