/*
 * Runs a cloud's endless cycle of fading in, drifting, fading out and starting over. initCloud
 * draws the random values that onFrame reads on each frame, and m_isDisappear ties the two
 * together: onFrame sets it when the fade out begins, initCloud clears it for the next round.
 */
#include "world/cloud_object.h"

#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/util/util_timer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/random.h"
#include "world/field_object.h"
#include "world/world_manager.h"

void CloudObject::onActivate() { initCloud(); }

void CloudObject::initCloud() {
    const FieldObject* field = parentField.get();
    if (field == nullptr) return;
    const float halfWidth = field->fieldArea.x / 2.0f;
    FadeUI* fade = cachedFadeUI.get();
    if (fade != nullptr) fade->setAlpha(0.0f);
    // The start point only decides the direction and the draw order; the cloud stays where it is.
    const engine::Vector2 start{engine::Random::range(-halfWidth, halfWidth),
                                engine::Random::range(WorldManager::getCloudMinYPos(field->worldType), field->fieldArea.y)};
    m_targetXPos = engine::Random::range(-halfWidth, halfWidth);
    m_randomSpeed = engine::Random::range(0.2f, 0.9f);
    // The direction runs from the random start, not from the cloud's own x, so a cloud can already
    // be past its target and leave as soon as it is fully visible.
    m_targetDirection = calculateDirection(start, {m_targetXPos, start.y});
    setDirection(m_targetDirection);
    m_isDisappear = false;
    if (fade == nullptr) return;
    fade->fadeIn(nullptr, engine::Random::range(0.3f, 1.5f));
    if (engine::SpriteRenderer* sprite = fade->targetSpriteRenderer.get()) {
        // A start at y 9 gives -5 or -4 by coin flip, one at 14 gives -5; Cruzna overrides both.
        int order = start.y <= 11.0f ? (engine::Random::range(0, 100) % 2 != 0 ? -5 : -4) : -5;
        if (field->worldType == WorldManager::WorldType::Cruzna) order = -6;
        sprite->sortingOrder = order;
    }
}

void CloudObject::onFrame() {
    const engine::Vector3 p = transform().localPosition();
    const float sign = m_targetDirection == Direction::Right ? 1.0f : m_targetDirection == Direction::Left ? -1.0f : 0.0f;
    const float x = p.x + GameManager::deltaTime() * m_randomSpeed * sign;
    const bool passed = (m_targetDirection == Direction::Right && x >= m_targetXPos) || (m_targetDirection == Direction::Left && x <= m_targetXPos);
    FadeUI* fade = cachedFadeUI.get();
    // Only a cloud that has fully appeared starts to go.
    if (passed && !m_isDisappear && fade != nullptr && fade->currentAlpha() >= 1.0f) {
        // Set before the fade out starts, so later frames can't start a second one.
        m_isDisappear = true;
        const engine::Ref<CloudObject> self = this;
        fade->fadeOut(
            [self] {
                Util::waitForSeconds(engine::Random::range(0.5f, 1.5f), [self] {
                    if (CloudObject* cloud = self.get()) cloud->initCloud();
                });
            },
            engine::Random::range(0.1f, 0.3f));
    }
    // Depth follows height: a cloud at y 15 gets z 0.5.
    transform().setLocalPosition({x, p.y, p.y / 30.0f});
}
