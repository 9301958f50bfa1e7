#pragma once

#include <memory>

#include "core/object_base.h"
#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "skills/buff_manager.h"

class FadeUI;
class SpecialBuffTextObject;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// One slot of the HUD's buff bar: a buff's icon with its seconds left and a fill of the time gone,
// a blink of its glow every second of the last five, a ranking buff's small icon with its title;
// or the timer of a skill, counted by the skill that owns the slot.
class BuffSlot : public ObjectBase {
    VELOR_CLASS(BuffSlot)
public:
    // Icon scales of a ranking buff and of the others.
    static constexpr float specialIconScale = 0.17f;
    static constexpr float iconScale = 0.45f;
    // The glow's fade-out per changed second, in seconds.
    static constexpr float glowFadeTime = 1.5f;

    engine::Ref<engine::ui::Image> buffIconImage;
    engine::Ref<engine::ui::Text> remainText;
    engine::Ref<engine::ui::Image> remainProgressImage;
    // Shown only for a ranking buff.
    engine::Ref<engine::GameObject> specialBuffObject;
    engine::Ref<FadeUI> glowFadeUI;
    // A ranking buff's title.
    PooledRef<SpecialBuffTextObject> specialBuffTextObject;
    // The buff shown; null for a skill slot.
    std::shared_ptr<BuffManager::BuffData> currentBuffData;
    bool isSkillSlot = false;
    // The buff's time when the slot was set up.
    float m_maxDuration = 0.0f;
    // The whole seconds left at the last blink.
    int m_lastDurationToInt = 0;

    // Shows a buff with its icon.
    void initBuffSlot(std::shared_ptr<BuffManager::BuffData> buffData, std::shared_ptr<const engine::Sprite> sprite);
    // Shows a skill's timer of max seconds with the icon.
    void initCustomBuff(std::shared_ptr<const engine::Sprite> sprite, float max);
    // Redraws the buff; a timed buff that ran out is forgotten and the bar re-laid.
    void refreshBuffSlot();
    // A skill slot's timer: current of max seconds gone.
    void refreshCooltime(float max, float current);
    // Whole seconds left of the buff; -1 without one.
    int m_currentDurationToInt() const { return currentBuffData != nullptr ? static_cast<int>(currentBuffData->duration) : -1; }

    // Gives the title back to its pool and forgets it.
    void recycleTitle();

    void onFrame() override { refreshBuffSlot(); }

private:
    // The seconds left, the blink in the last five and the fill of the time gone.
    void showRemain(float remain, float max);
    void setIconScale(float scale);
    void setGlowAlpha(float alpha);
};
