#pragma once

#include <vector>

#include "core/fade_ui.h"
#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/clip_player.h"
#include "units/moving_object.h"

class WizardObject;

// One orb floating at a spot around a wizard.
class OrdEnergyObject : public MovingObject {
    VELOR_CLASS(OrdEnergyObject)
public:
    static constexpr const char* poolName = "@OrdEnergyObject";
    static constexpr const char* clipName = "OrdEnergyAnimation";
    static constexpr float fadeInSpeed = 3.0f;
    static constexpr float scaleEasing = 4.0f;

    engine::Ref<engine::ui::ClipPlayer> ordAnimation;
    // The picture skills show when they fire the orb.
    engine::Ref<FadeUI> shootImageFadeUI;
    engine::Ref<WizardObject> parentWizard;
    engine::Ref<FadeUI> cachedFadeUI;
    std::vector<engine::Ref<engine::SpriteRenderer>> ordEnergySpriteRendererList;
    float m_targetScale = 1.0f;
    PooledRef<engine::GameObject> m_ordEnergyEffect;

    // The orb's local spot by its 1-based index; (0, 0) for any other index.
    static engine::Vector2 spotOf(int index);

    void initOrdEnergy(int index, WizardObject* parent);
    void deInitOrdEnergy();
    void clearEffect();
    void refreshOrdEnergyImage();
    // The scale the orb eases toward, or takes at once unless isLerp.
    void setScale(float targetScale, bool isLerp);

    void onFrame() override;
};
