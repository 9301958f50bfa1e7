#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// The pooled flash and dust laid over a clicked button ("@UIEffect_ButtonClick"); its clip ends by
// calling deInit.
class ButtonClickEffectObject : public ObjectBase {
    VELOR_CLASS(ButtonClickEffectObject)
public:
    static constexpr const char* kClipName = "ButtonClick";
    // The template of the start-up pool table's row (folder "UI").
    static constexpr const char* kTemplateName = "UI/@UIEffect_ButtonClick";

    engine::Ref<engine::ui::Image> maskImage;
    // A copy of the button's picture.
    engine::Ref<engine::ui::Image> backgroundIamge;
    engine::Ref<engine::GameObject> particleParent;
    engine::Ref<engine::ui::RectTransform> alphaBackgroundRectTransform;
    engine::Ref<engine::ParticleSystem> parentParticle;
    // Its emission shape covers the button.
    engine::Ref<engine::ParticleSystem> dustParticle;

    // Lays the effect over the button whose rectangle is parent; without one it goes back to its pool.
    void initButtonEffect(engine::ui::RectTransform* parent, bool enableAlphaBackground);
    void refreshPosition();
    // Lets go of the button and goes back to the pool.
    void deInit();
    void onFrame() override;

    engine::ui::RectTransform* followedButton() const { return m_parent.get(); }

private:
    void setBackground(const engine::ui::Image* source);

    engine::Ref<engine::ui::RectTransform> m_parent;
};
