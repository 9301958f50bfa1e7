/*
 * Keeps a butterfly picture in a loop of flights: activation starts the first, arrival starts a
 * random rest, and the end of the rest calls moveEvent again. The loop stops when the picture is
 * gone or hidden, and the next activation starts it anew.
 */
#include "world/butter_fly_object.h"

#include <cmath>
#include <string>

#include "core/sprite_animation.h"
#include "core/util/util_timer.h"
#include "engine/scene/game_object.h"
#include "engine/util/random.h"
#include "units/moving_object.h"

void ButterFlyObject::onActivate() { moveEvent(); }

void ButterFlyObject::moveEvent() {
    SpriteAnimation* animation = cachedSpriteAnimation.get();
    if (animation == nullptr) return;
    animation->playAnimation("Butterfly" + std::to_string(index), true);
    MovingObject* image = butterFlyImage.get();
    if (image == nullptr) return;
    image->stopMove();
    const engine::Vector3 anchor = transform().position();
    m_targetPosition = {anchor.x + engine::Random::range(-1.5f, 1.5f), anchor.y + engine::Random::range(0.32f, 0.95f)};
    // A clear arc either way, never a nearly straight line.
    float arc = engine::Random::range(-3.5f, 3.5f);
    // An arc of 0.4 is replaced by a coin flip between 1 and -1, while 2.2 or -3 stays as drawn.
    if (std::fabs(arc) <= 1.0f) arc = engine::Random::range(0, 100) % 2 != 0 ? -1.0f : 1.0f;
    image->setParabolic(true, arc);
    // The callbacks run seconds later, so they hold a Ref and test it again.
    const engine::Ref<ButterFlyObject> self = this;
    image->moveTo(m_targetPosition, engine::Random::range(0.3f, 0.85f), [self] {
        Util::waitForSeconds(engine::Random::range(1.3f, 4.3f), [self] {
            ButterFlyObject* butterfly = self.get();
            const MovingObject* picture = butterfly != nullptr ? butterfly->butterFlyImage.get() : nullptr;
            if (picture != nullptr && picture->gameObject().activeInHierarchy()) butterfly->moveEvent();
        });
    });
}
