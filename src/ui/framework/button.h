#pragma once

#include <functional>
#include <optional>

#include "core/object_base.h"
#include "engine/ui/event_system.h"
#include "engine/util/action.h"

// The game's pointer button: pointer down, up, every frame while held, and click; the button
// sound, the "PointerDown" / "PointerUp" press clips, the click effect and two class-wide hooks
// that game code (the tutorial) subscribes to.
class Button : public ObjectBase,
               public engine::ui::IPointerDownHandler,
               public engine::ui::IPointerUpHandler,
               public engine::ui::IPointerClickHandler {
    VELOR_CLASS(Button)
public:
    static constexpr const char* kClickEffectPool = "@UIEffect_ButtonClick";

    // The press in progress.
    std::optional<engine::ui::PointerEventData> currentPointerEventData;
    engine::Action<> m_OnClick;
    engine::Action<> onDown;
    engine::Action<> onUp;
    // Every frame while held.
    engine::Action<> onPressing;
    bool isButtonClickEffectOn = false;
    // The click effect shows its mask image.
    bool isEnableAlphaMask = true;
    // No sound on pointer down.
    bool isDisableSFX = false;
    // "fx_button_tab" instead of "fx_button".
    bool isTabButton = false;
    // Cleared while the window manager blocks every button.
    bool interactable = true;
    // Between pointer down and pointer up.
    bool isPressing = false;

    // Raised by every click of an interactable button, after its own m_OnClick and before the
    // click effect.
    static engine::Action<Button*>& onAnyClick();
    // While it answers true, releasing a button keeps the press held (no up clip, no onUp).
    static std::function<bool()>& holdPress();

    void onPointerDown(engine::ui::PointerEventData& eventData) override;
    void onPointerUp(engine::ui::PointerEventData& eventData) override;
    void onPointerClick(engine::ui::PointerEventData& eventData) override;

    void onActivate() override;
    void onFrame() override;

private:
    // The press clip, when the button has a clip player with more than one clip.
    void playPressClip(const char* clipName);
    void spawnClickEffect();
};
