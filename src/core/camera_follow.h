#pragma once

#include <cstdint>

#include "core/object_base.h"
#include "core/record/enum_names.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "world/field_manager.h"

// Moves the in-game camera towards the current character (or a conversation's speaker), keeps it
// inside the field, eases its zoom, and sizes the side blocks of a field narrower than the view.
class CameraFollow : public ObjectBase {
    VELOR_CLASS(CameraFollow)
public:
    enum class CameraFocusType : std::int32_t { None = -1, Conversation = 0, Length = 1 };

    static constexpr float kPlaySize = 5.0f;
    static constexpr float kConversationSize = 3.3f;
    static constexpr float kFieldBottomY = FieldManager::fieldBottomMinPosition;

    static engine::Ref<CameraFollow> instance;

    engine::Ref<engine::Camera> targetCamera;
    CameraFocusType currentCameraType = CameraFocusType::None;
    // The followed object; none at creation.
    engine::Ref<engine::GameObject> targetTransform;
    engine::Vector3 offset{};
    engine::Ref<engine::GameObject> leftBlock;
    engine::Ref<engine::GameObject> rightBlock;
    // World corners of the in-game camera's view, refreshed every frame.
    engine::Vector2 cameraMinPosition{};
    engine::Vector2 cameraMaxPosition{};

    void onCreate() override;
    void onFrame() override;

    void setCameraType(CameraFocusType cameraType, engine::GameObject* target);
    void setTraget(engine::GameObject* target, bool withFollowTarget, bool isLerp);
    // Re-reads the current field's bounds and re-sizes the side blocks.
    void refreshCameraOffset();
    void refreshCameraSize();
    void refreshMinMax();
    void followTarget(engine::Vector2 target, bool isLerp);

    engine::Vector2 minPosition() const { return m_min; }
    engine::Vector2 maxPosition() const { return m_max; }
    float cameraSize() const { return m_cameraSize; }

private:
    // The in-game camera of the scene cache, else targetCamera.
    engine::Camera* ingameCamera() const;
    engine::Vector2 clampIntoBox(engine::Vector2 p) const;

    engine::Vector2 m_min{};
    engine::Vector2 m_max{};
    engine::Vector2 m_leftVertexPoint{};
    engine::Vector2 m_rightVertexPoint{};
    engine::Vector2 m_topVertexPoint{};
    engine::Vector2 m_bottomVertexPoint{0.0f, kFieldBottomY};
    float m_cameraSize = 0.0f;
};

VELOR_ENUM(CameraFollow::CameraFocusType, "CameraFollow+CameraFocusType", None, Conversation, Length);
