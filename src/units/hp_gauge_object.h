#pragma once

#include "core/fade_ui.h"
#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

class MonsterObject;
namespace engine::ui {
class Image;
}

// The HP bar over a monster that was hit: it follows the monster, a second bar lags behind the real
// value, and it fades out 5 s of game time after it was bound (1.5 s after the monster's death).
class HPGaugeObject : public FadeUI {
    VELOR_CLASS(HPGaugeObject)
public:
    static constexpr float kLifeTime = 5.0f;
    static constexpr float kLifeTimeAfterDead = 1.5f;
    static constexpr float kFadeSpeed = 4.0f;

    PooledRef<MonsterObject> targetUnitObject;
    // Added to the monster's top point.
    engine::Vector2 offset{0.0f, 0.15f};
    engine::Ref<engine::ui::Image> hpBarImage;
    engine::Ref<engine::ui::Image> hpLerpBarImage;

    // Binds the bar to a monster, shows its HP at once on both bars and fades in.
    void initGaugeBar(MonsterObject* targetUnit);
    // Fills the bar with currentValue / maxValue (empty when maxValue is not above 0); with lerpOn
    // the lagging bar moves toward it by 3 x the frame's game time.
    void setGauge(double currentValue, double maxValue, bool lerpOn);
    void openGauge();
    // Fades out, then the monster gives the bar back to its pool.
    void closeGauge();

    bool isOpen() const { return m_isOpen; }
    float timerForLifeTime() const { return m_timerForLifeTime; }

    void onLateFrame() override;

private:
    bool m_isOpen = false;
    float m_timerForLifeTime = 0.0f;
    float m_timerForAfterDead = 0.0f;
};
