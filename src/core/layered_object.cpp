/*
 * Sets z to y / 30 each frame: y 15 gives 0.5; an unchanged depth is not written.
 */
#include "core/layered_object.h"

#include "engine/scene/game_object.h"

void LayeredObject::onFrame() {
    engine::Vector3 p = transform().position();
    const float z = p.y / 30.0f;
    if (p.z == z) return;
    p.z = z;
    transform().setPosition(p);
}
