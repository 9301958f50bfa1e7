/*
 * Builds the stack mark's template, with one clip for each stack that stays visible, and drives
 * the mark at run time. initMark resets a reused copy and binds it to a unit through the follow
 * base class; each increaseMark then plays the next clip, until the last stack runs the stored
 * action, spawns the break effect and recycles the mark. Builder and increaseMark must form the
 * same clip names from the prefix and the stack number.
 */
#include "units/targeting_mark_object.h"

#include <string>
#include <utility>

#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"
#include "units/unit_object.h"

namespace {

constexpr const char* kAnimationPrefix = "TargetingMarkAnimation";

// The ring over the monster with one pip per stack; each stack's clip lights its pips and pulses
// the ring.
void buildTargetingMark(engine::GameObject& root) {
    auto& mark = root.addComponent<TargetingMarkObject>();
    mark.initOffset = {0.0f, 0.45f, 0.0f};
    auto& ring = root.createChild("Ring").addComponent<engine::SpriteRenderer>();
    ring.setSprite(engine::Sprites::find("TargetingMark"));
    ring.color = engine::Color{1.0f, 0.3f, 0.25f, 0.8f};
    ring.sortingOrder = 30;
    for (const char* name : {"Stack1", "Stack2"}) {
        engine::GameObject& pip = root.createChild(name);
        // Index 5 is the digit after "Stack", so Stack1 sits at -0.12 and Stack2 at 0.12.
        pip.transform().setLocalPosition({name[5] == '1' ? -0.12f : 0.12f, 0.0f, 0.0f});
        auto& picture = pip.addComponent<engine::SpriteRenderer>();
        picture.setSprite(engine::Sprites::find("TargetingMarkStack"));
        picture.color = engine::Color{1.0f, 0.85f, 0.2f, 1.0f};
        picture.sortingOrder = 31;
        pip.setActive(false);
    }
    auto& clips = root.addComponent<engine::ui::ClipPlayer>();
    clips.useGameTime = true;
    // Makes clips 1 and 2 only, since the third stack breaks the mark instead of playing one.
    for (int stack = 1; stack < TargetingMarkObject::maxMark; ++stack) {
        engine::ui::Clip clip(kAnimationPrefix + std::to_string(stack), 0.25f);
        clip.track("Stack1", engine::ui::ClipProperty::Active, {{0.0f, 1.0f}});
        // The first clip writes 0 here, so it actively hides the second pip; the second clip
        // writes 1.
        clip.track("Stack2", engine::ui::ClipProperty::Active, {{0.0f, stack >= 2 ? 1.0f : 0.0f}});
        clip.track("Ring", engine::ui::ClipProperty::ScaleX, {{0.0f, 1.35f}, {0.25f, 1.0f}});
        clip.track("Ring", engine::ui::ClipProperty::ScaleY, {{0.0f, 1.35f}, {0.25f, 1.0f}});
        clips.addClip(std::move(clip));
    }
}

const bool registered = engine::Templates::add("Ingame/@TargetingMarkObject", buildTargetingMark) &&
                        ResourcesManager::registerPooledClass<TargetingMarkObject>();

}  // namespace

void TargetingMarkObject::initMark(UnitObject* targetUnit) {
    m_currentMark = 0;
    // A copy used before still shows its last stacks.
    for (const char* name : {"Stack1", "Stack2"})
        if (engine::GameObject* pip = gameObject().find(name)) pip->setActive(false);
    initFollowObject(targetUnit, false, true, true);
}

void TargetingMarkObject::increaseMark() {
    engine::ui::ClipPlayer* animation = cachedAnimation();
    if (animation != nullptr) animation->stop();
    ++m_currentMark;
    // From 0, the first two calls give 1 and 2 and play a clip; the third gives 3, which is not
    // below maxMark, and falls through to the break.
    if (m_currentMark < maxMark) {
        if (animation != nullptr) animation->play(kAnimationPrefix + std::to_string(m_currentMark));
        return;
    }
    if (markBrokenAction) {
        // Taken out and emptied before the call, so an action that leads back to this mark cannot
        // run twice. A moved-from std::function has no guaranteed value, hence the explicit null.
        std::function<void()> action = std::move(markBrokenAction);
        markBrokenAction = nullptr;
        action();
    }
    // Read after the action, which may have sent the unit back to its pool; the effect is then
    // skipped. It must also come before recycle, which drops the target.
    if (UnitObject* target = targetUnitObject.get())
        ObjectPool::Spawn<engine::GameObject>(brokenEffectPoolName, target->centerPosition());
    recycle();
}
