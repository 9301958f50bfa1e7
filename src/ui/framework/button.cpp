/*
 * Turns pointer events into the button's actions, sound, clips and click effect. Pointer down
 * opens the press by setting isPressing, onFrame repeats onPressing while it stays set, and
 * pointer up closes it unless the holdPress hook keeps it open.
 */
#include "ui/framework/button.h"

#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/object_pool.h"
#include "engine/ui/clip_player.h"
#include "ui/framework/button_click_effect_object.h"

engine::Action<Button*>& Button::onAnyClick() {
    // A function-local static is built on the first call, so code that runs during static
    // initialization can already subscribe.
    static engine::Action<Button*> action;
    return action;
}

std::function<bool()>& Button::holdPress() {
    static std::function<bool()> predicate;
    return predicate;
}

void Button::onActivate() {
    transform().setLocalScale(engine::Vector3::one());
    currentPointerEventData.reset();
}

void Button::onFrame() {
    if (isPressing) onPressing.invoke();
}

void Button::playPressClip(const char* clipName) {
    engine::ui::ClipPlayer* clips = cachedAnimation();
    if (clips == nullptr || clips->clipCount() <= 1) return;
    clips->stop();
    clips->play(clipName);
}

void Button::onPointerDown(engine::ui::PointerEventData& eventData) {
    if (!interactable) return;
    currentPointerEventData = eventData;
    isPressing = true;
    if (!isDisableSFX) AudioManager::playEffectSound(isTabButton ? "fx_button_tab" : "fx_button", 1.0f);
    playPressClip("PointerDown");
    onDown.invoke();
}

void Button::onPointerUp(engine::ui::PointerEventData& /*eventData*/) {
    // The early return leaves isPressing and the event data as they are, so onPressing goes on
    // firing. An empty predicate is skipped, since calling an empty std::function throws.
    if (holdPress() && holdPress()()) return;
    currentPointerEventData.reset();
    isPressing = false;
    // A button disabled during the press plays no clip, but still ends the press and raises onUp.
    if (interactable) playPressClip("PointerUp");
    onUp.invoke();
}

void Button::onPointerClick(engine::ui::PointerEventData& /*eventData*/) {
    if (!interactable) return;
    m_OnClick.invoke();
    onAnyClick().invoke(this);
    if (isButtonClickEffectOn) spawnClickEffect();
}

void Button::spawnClickEffect() {
    CachedManager* cached = CachedManager::instance();
    engine::ui::Canvas* canvas = cached != nullptr ? cached->statucUICanvas.get() : nullptr;
    engine::GameObject* parent = canvas != nullptr ? &canvas->gameObject() : nullptr;
    auto* effect = ObjectPool::Spawn<ButtonClickEffectObject>(kClickEffectPool, {2000.0f, 2000.0f, 0.0f}, parent);
    // This call moves the effect from its spawn point onto the button.
    if (effect != nullptr) effect->initButtonEffect(cachedRectTransform(), isEnableAlphaMask);
}
