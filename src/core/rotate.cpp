/*
 * Adds to a stored angle and writes it back, overwriting rotation set elsewhere.
 */
#include "core/rotate.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

void Rotate::onStart() { angle = transform().eulerAngles(); }

void Rotate::onFrame() {
    angle.y += engine::Time::unscaledDeltaTime() * 100.0f;
    transform().setEulerAngles(angle);
}
