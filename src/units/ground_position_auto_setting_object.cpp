/*
 * Keeps a static list of objects that have been activated and puts them back on the ground on
 * request. onActivate adds to the list, and refreshAll walks it, calling the virtual
 * doObjectToGround on live objects and removing dead entries.
 */
#include "units/ground_position_auto_setting_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/static_reset.h"
#include "world/ground_manager.h"

namespace {
constexpr float kSnapDistance = 0.5f;
const bool listReset = engine::StaticReset::add([] { GroundPositionAutoSettingObject::totalGroundPositionAutoObjectList.clear(); });
}  // namespace

std::vector<engine::Ref<GroundPositionAutoSettingObject>> GroundPositionAutoSettingObject::totalGroundPositionAutoObjectList;

void GroundPositionAutoSettingObject::onActivate() {
    auto& list = totalGroundPositionAutoObjectList;
    // Activation can happen repeatedly for one object, and a second entry would snap it twice per
    // refresh.
    const bool listed = std::any_of(list.begin(), list.end(), [this](const auto& ref) { return ref.get() == this; });
    if (!listed) list.emplace_back(this);
}

void GroundPositionAutoSettingObject::doObjectToGround() {
    const engine::Vector3 at = transform().position();
    const engine::Vector2 p{at.x, at.y};
    GroundObject* ground = GroundManager::getStayingGround(p);
    if (ground == nullptr) return;
    const engine::Vector2 s = GroundManager::getStayingGroundPosition(p, ground);
    // The distance counts in both directions, so an object slightly below the surface is lifted. A
    // snap also sets z to 0.
    if (std::fabs(p.y - s.y) <= kSnapDistance) transform().setPosition({s.x, s.y, 0.0f});
}

void GroundPositionAutoSettingObject::refreshAll() {
    auto& list = totalGroundPositionAutoObjectList;
    for (std::size_t i = 0; i < list.size();) {
        GroundPositionAutoSettingObject* object = list[i].get();
        if (object == nullptr) {
            // The next entry moves into slot i, so i must not advance here.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        object->doObjectToGround();
        ++i;
    }
}
