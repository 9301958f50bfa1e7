#pragma once

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

class Button;
namespace engine {
class Renderer;
class BoxCollider2D;
class EdgeCollider2D;
namespace ui {
class RectTransform;
class CanvasGroup;
class ClipPlayer;
}  // namespace ui
}  // namespace engine

// The common base of the game's scene objects: cached look-ups of the components every object
// uses. A found component is kept; one that is missing is looked up again on the next call.
class ObjectBase : public engine::Behaviour {
    VELOR_CLASS(ObjectBase)
public:
    engine::Transform& cachedTransform() const { return transform(); }
    engine::GameObject& cachedSceneObject() const { return gameObject(); }
    engine::ui::RectTransform* cachedRectTransform();
    // The clip player (the engine's animation player for UI and effect clips).
    engine::ui::ClipPlayer* cachedAnimation();
    Button* cachedButton();
    engine::ui::CanvasGroup* cachedCanvasGroup();
    engine::EdgeCollider2D* cachedEdgeCollider2D();
    engine::BoxCollider2D* cachedBoxCollider2D();
    engine::Renderer* cachedRenderer();

private:
    template <class T>
    T* cached(engine::Ref<T>& slot) {
        if (T* hit = slot.get()) return hit;
        T* found = gameObject().getComponent<T>();
        slot = found;
        return found;
    }

    engine::Ref<engine::ui::RectTransform> m_rectTransform;
    engine::Ref<engine::ui::ClipPlayer> m_animation;
    engine::Ref<Button> m_button;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::EdgeCollider2D> m_edgeCollider;
    engine::Ref<engine::BoxCollider2D> m_boxCollider;
    engine::Ref<engine::Renderer> m_renderer;
};
