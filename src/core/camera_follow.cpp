/*
 * Moves its object after a target and keeps the camera's view inside the current field.
 * refreshCameraOffset reads the field's edges, and from them refreshMinMax works out the box the
 * view's centre may move in. followTarget clamps the wanted point into that box and eases towards
 * it. Each frame onFrame picks target and zoom by camera type, follows, then rebuilds the box,
 * because the zoom changes the size of the view.
 */
#include "core/camera_follow.h"

#include <algorithm>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

engine::Ref<CameraFollow> CameraFollow::instance;

namespace {
const bool resetRegistered = engine::StaticReset::add([] { CameraFollow::instance.reset(); });

constexpr float kConversationTargetDrop = 0.23f;
constexpr float kZoomEase = 4.0f;
constexpr float kConversationFollowEase = 5.0f;
constexpr float kFollowEase = 3.0f;

// Clamp into [min, max]; a box lower (or narrower) than the view holds at its minimum, so the view
// keeps the field's bottom edge instead of jumping between the two ends with the target.
float clampRule(float value, float min, float max) {
    // The test for a reversed box comes before the one for max: with min 2 and max 1 each value
    // gives 2.
    if (value < min || min > max) return min;
    if (value > max) return max;
    return value;
}

// t is held to 1, so a long frame lands on the goal instead of passing it: 0.5 seconds at ease 4
// gives 2, used as 1.
float lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

CharacterObject* currentCharacterObject() {
    CharacterManager* characters = CharacterManager::instance();
    return characters != nullptr ? characters->currentCharacterObject() : nullptr;
}
}  // namespace

engine::Camera* CameraFollow::ingameCamera() const {
    if (CachedManager* cached = CachedManager::instance())
        if (engine::Camera* camera = cached->ingameCamera.get()) return camera;
    return targetCamera.get();
}

void CameraFollow::onCreate() {
    refreshCameraSize();
    instance = this;
    currentCameraType = CameraFocusType::None;
    targetTransform.reset();
}

void CameraFollow::setCameraType(CameraFocusType cameraType, engine::GameObject* target) {
    currentCameraType = cameraType;
    targetTransform = target;
}

void CameraFollow::setTraget(engine::GameObject* target, bool withFollowTarget, bool isLerp) {
    // Outside a conversation this target lasts only until the next onFrame that finds a current
    // character.
    targetTransform = target;
    if (withFollowTarget && target != nullptr) {
        const engine::Vector3 p = target->transform().position() + offset;
        followTarget({p.x, p.y}, isLerp);
    }
}

void CameraFollow::refreshCameraOffset() {
    FieldManager* fields = FieldManager::instance();
    FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    if (field == nullptr) return;
    m_leftVertexPoint = field->leftVertextPoint();
    m_rightVertexPoint = field->rightVertextPoint();
    m_topVertexPoint = field->topVertextPoint();
    m_bottomVertexPoint = {0.0f, kFieldBottomY};
    // Both refreshes come after the edges are stored, since the box is computed from them; the
    // blocks below need the new view width.
    refreshCameraSize();
    refreshMinMax();

    const float width = m_rightVertexPoint.x - m_leftVertexPoint.x;
    const bool shown = width <= m_cameraSize;
    // Half the width the field leaves free, times 100, plus 50: a view of 12 over a field of 10
    // gives 150. A field wider than the view needs no blocks, and they are switched off.
    const float scaleX = shown ? (m_cameraSize - width) * 0.5f * 100.0f + 50.0f : 0.0f;
    const float scaleY = field->fieldArea.y * 1.25f * 100.0f;
    auto place = [&](engine::GameObject* block, float x) {
        if (block == nullptr) return;
        engine::Transform& t = block->transform();
        engine::Vector3 p = t.position();
        p.x = x;
        t.setPosition(p);
        const engine::Vector3 s = t.localScale();
        t.setLocalScale({scaleX, scaleY, s.z});
        block->setActive(shown);
    };
    place(leftBlock.get(), m_leftVertexPoint.x);
    place(rightBlock.get(), m_rightVertexPoint.x);
}

void CameraFollow::refreshCameraSize() {
    engine::Camera* camera = ingameCamera();
    if (camera == nullptr) return;
    m_cameraSize = camera->viewportToWorld({1, 0, 0}).x - camera->viewportToWorld({0, 0, 0}).x;
}

void CameraFollow::refreshMinMax() {
    engine::Camera* camera = targetCamera.get();
    if (camera == nullptr) camera = ingameCamera();
    if (camera == nullptr) return;
    const engine::Vector3 origin = camera->viewportToWorld({0, 0, 0});
    const float u = camera->viewportToWorld({1, 0, 0}).x - origin.x;
    const float h = camera->viewportToWorld({0, 1, 0}).y - origin.y;
    // The centre stays half a view away from each edge: a field from -10 to 10 with a view 8 wide
    // allows -6 to 6.
    m_min = {m_leftVertexPoint.x + u / 2.0f, m_bottomVertexPoint.y + h / 2.0f};
    m_max = {m_rightVertexPoint.x - u / 2.0f, m_topVertexPoint.y - h / 2.0f};
    // A field no wider than the view pins x to 0, where clampRule alone would hold it at the left
    // limit.
    if (m_rightVertexPoint.x - m_leftVertexPoint.x <= u) {
        m_min.x = 0.0f;
        m_max.x = 0.0f;
    }
}

engine::Vector2 CameraFollow::clampIntoBox(engine::Vector2 p) const {
    return {clampRule(p.x, m_min.x, m_max.x), clampRule(p.y, m_min.y, m_max.y)};
}

void CameraFollow::followTarget(engine::Vector2 target, bool isLerp) {
    engine::Vector2 c = clampIntoBox(target);
    if (m_cameraSize >= m_rightVertexPoint.x - m_leftVertexPoint.x) c.x = 0.0f;
    const engine::Vector3 current = transform().position();
    engine::Vector2 next = c;
    if (isLerp) {
        const float k = currentCameraType == CameraFocusType::Conversation ? kConversationFollowEase : kFollowEase;
        // The share of the remaining way covered this frame: at 0.02 seconds 0.06 in play and 0.1
        // in a conversation.
        const float t = GameManager::deltaTime() * k;
        next = {lerp(current.x, c.x, t), lerp(current.y, c.y, t)};
    }
    // Clamped again because the eased point starts from the current position, which may lie
    // outside the box, for instance after a change of field.
    const engine::Vector2 boxed = clampIntoBox(next);
    transform().setPosition({boxed.x, boxed.y, 0.0f});
}

void CameraFollow::onFrame() {
    if (GameManager::isPause || !DataManager::isLoadedData) return;

    if (engine::Camera* camera = ingameCamera()) {
        const engine::Vector3 min = camera->viewportToWorld({0, 0, 0});
        const engine::Vector3 max = camera->viewportToWorld({1, 1, 0});
        cameraMinPosition = {min.x, min.y};
        cameraMaxPosition = {max.x, max.y};
    }
    const float zoomT = GameManager::deltaTime() * kZoomEase;

    if (currentCameraType == CameraFocusType::Conversation) {
        if (currentCharacterObject() == nullptr) return;
        if (engine::Camera* camera = targetCamera.get())
            camera->orthographicSize = lerp(camera->orthographicSize, kConversationSize, zoomT);
        if (engine::GameObject* target = targetTransform.get()) {
            const engine::Vector3 p = target->transform().position();
            // The aim is a little below the speaker, and `offset` is not added here as it is in
            // play.
            followTarget({p.x, p.y - kConversationTargetDrop}, true);
        }
    } else {
        if (engine::Camera* camera = targetCamera.get())
            camera->orthographicSize = lerp(camera->orthographicSize, kPlaySize, zoomT);
        // In play the current character replaces whatever target was set; without one the earlier
        // target stays.
        if (CharacterObject* character = currentCharacterObject()) targetTransform = &character->gameObject();
        engine::GameObject* target = targetTransform.get();
        if (GameManager::isPause || target == nullptr) return;
        const engine::Vector3 p = target->transform().position() + offset;
        followTarget({p.x, p.y}, true);
    }
    // Done after the zoom step, so the next frame clamps against the view's new size.
    refreshMinMax();
}
