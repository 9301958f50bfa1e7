/*
 * Builds the buff slot's template and draws the slot while it is in use. A slot is set up either
 * for a buff record, which it then reads again every frame, or for a skill, whose owner pushes the
 * time in through refreshCooltime. Both ways meet in showRemain, which sets the number, the fill
 * and the blinking glow. Slots are pooled, so both set-up methods must clear what the previous use
 * left behind.
 */
#include "skills/buff_slot.h"

#include <utility>

#include "core/fade_ui.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "core/util/util_format.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "skills/special_buff_text_object.h"

namespace {

constexpr engine::Vector2 kSlotSize{60.0f, 60.0f};
// The icon's rectangle before its scale.
constexpr engine::Vector2 kIconSize{128.0f, 128.0f};

engine::GameObject& addNode(engine::GameObject& parent, const char* name, engine::Vector2 size) {
    engine::GameObject& node = parent.createChild(name);
    auto& rect = engine::ui::rectOf(node);
    // Only the width decides: an empty size, as the progress, glow and text nodes pass, makes the
    // node fill its parent.
    if (size.x > 0.0f)
        rect.setSizeDelta(size);
    else
        rect.stretchToParent();
    return node;
}

engine::ui::Image& addImage(engine::GameObject& node, engine::Color color) {
    auto& image = node.addComponent<engine::ui::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Under the icon a ranking buff's gold backing; over it the dark fill of the time gone, the glow
// and the seconds.
void buildBuffSlot(engine::GameObject& root) {
    engine::ui::rectOf(root).setSizeDelta(kSlotSize);
    auto& slot = root.addComponent<BuffSlot>();
    engine::GameObject& special = addNode(root, "SpecialBuffObject", {30.0f, 30.0f});
    addImage(special, engine::Color::bytes(255, 214, 90));
    special.setActive(false);
    slot.specialBuffObject = &special;
    slot.buffIconImage = &addImage(addNode(root, "BuffIcon", kIconSize), engine::Color::white());
    auto& progress = addImage(addNode(root, "RemainProgress", {}), engine::Color::bytes(0, 0, 0, 150));
    progress.type = engine::ui::Image::Type::Filled;
    progress.fillMethod = engine::ui::Image::FillMethod::Radial360;
    progress.setFillAmount(0.0f);
    slot.remainProgressImage = &progress;
    engine::GameObject& glow = addNode(root, "Glow", {});
    addImage(glow, engine::Color::bytes(255, 244, 170, 200));
    auto& group = glow.addComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    auto& fade = glow.addComponent<FadeUI>();
    // The fade works on the group's alpha, which starts at 0 so that a new slot does not glow.
    fade.targetCanvasGroup = &group;
    slot.glowFadeUI = &fade;
    auto& text = addNode(root, "RemainText", {}).addComponent<engine::ui::Text>();
    text.fontSize = 26;
    text.richText = false;
    slot.remainText = &text;
}

// Runs during static initialisation, so the template is known before a slot is spawned; the pooled
// class is registered only if the template was added.
const bool registered = engine::Templates::add("UI/@BuffSlot", buildBuffSlot) && ResourcesManager::registerPooledClass<BuffSlot>();

}  // namespace

void BuffSlot::initBuffSlot(std::shared_ptr<BuffManager::BuffData> buffData, std::shared_ptr<const engine::Sprite> sprite) {
    (void)registered;
    // A title left from an earlier buff would stop refreshBuffSlot from spawning the right one, as
    // it spawns only when there is none.
    recycleTitle();
    isSkillSlot = false;
    if (engine::ui::Image* icon = buffIconImage.get()) icon->setSprite(std::move(sprite));
    currentBuffData = std::move(buffData);
    // The fill is measured from the time left at set-up, not from the buff's full length: a 60
    // second buff shown with 20 seconds left starts with an empty fill.
    m_maxDuration = currentBuffData != nullptr ? currentBuffData->duration : 0.0f;
    setGlowAlpha(0.0f);
    // Starting from the current second avoids a blink at once for a short buff: with 3.5 seconds
    // the first blink comes when the count reaches 2.
    m_lastDurationToInt = static_cast<int>(m_maxDuration);
    refreshBuffSlot();
}

void BuffSlot::initCustomBuff(std::shared_ptr<const engine::Sprite> sprite, float max) {
    recycleTitle();
    isSkillSlot = true;
    if (engine::ui::Image* icon = buffIconImage.get()) icon->setSprite(std::move(sprite));
    // With no record, the per-frame refresh does nothing, and the timer moves only when the owner
    // calls refreshCooltime.
    currentBuffData = nullptr;
    setGlowAlpha(0.0f);
    m_lastDurationToInt = static_cast<int>(max);
    if (engine::GameObject* special = specialBuffObject.get()) special->setActive(false);
    setIconScale(iconScale);
}

void BuffSlot::refreshBuffSlot() {
    if (currentBuffData == nullptr) return;
    const BuffManager::BuffType type = currentBuffData->buffType;
    const bool isSpecial = BuffManager::isSpecialBuff(type);
    if (engine::GameObject* special = specialBuffObject.get()) special->setActive(isSpecial);
    // A ranking buff shows no time and returns before the expiry check below, so the slot never
    // ends it by itself.
    if (isSpecial) {
        setIconScale(specialIconScale);
        if (engine::ui::Text* text = remainText.get()) text->setText({});
        if (engine::ui::Image* fill = remainProgressImage.get()) fill->setFillAmount(0.0f);
        setGlowAlpha(0.0f);
        // This runs every frame, so the title is spawned only while there is none.
        if (specialBuffTextObject == nullptr) {
            auto* title = ObjectPool::Spawn<SpecialBuffTextObject>("@SpecialBuffTextObject", {}, &gameObject());
            specialBuffTextObject = title;
            if (title != nullptr) title->initialize(this, type);
        }
        return;
    }
    setIconScale(iconScale);
    if (currentBuffData->duration <= 0.0f) {
        // The record is forgotten first, because the manager recognises a finished buff slot by
        // its missing record. That call can recycle this very slot, so nothing may be drawn after
        // it.
        currentBuffData = nullptr;
        if (BuffManager* manager = BuffManager::instance()) manager->refreshBuffSlot();
        return;
    }
    showRemain(currentBuffData->duration, m_maxDuration);
}

// With max 10 and current 4, 6 seconds remain and the fill stands at 0.4.
void BuffSlot::refreshCooltime(float max, float current) { showRemain(max - current, max); }

void BuffSlot::showRemain(float remain, float max) {
    // The fraction is cut off, so 5.9 seconds count as 5 and the blinking starts as soon as less
    // than 6 seconds remain.
    const int seconds = static_cast<int>(remain);
    if (seconds > 5) {
        setGlowAlpha(0.0f);
    } else if (seconds != m_lastDurationToInt) {
        // Remembering the second limits the blink to one per change; without it the fade would
        // restart every frame.
        m_lastDurationToInt = seconds;
        if (FadeUI* glow = glowFadeUI.get()) glow->fadeOut(nullptr, 1.0f / glowFadeTime);
    }
    if (engine::ui::Text* text = remainText.get()) text->setText(Util::Format("{0:N0}", seconds));
    // A max of 0 gives an empty fill instead of a division by zero.
    if (engine::ui::Image* fill = remainProgressImage.get()) fill->setFillAmount(max > 0.0f ? 1.0f - remain / max : 0.0f);
}

void BuffSlot::recycleTitle() {
    if (SpecialBuffTextObject* title = specialBuffTextObject.get()) ObjectPool::Recycle(title);
    specialBuffTextObject.reset();
}

void BuffSlot::setIconScale(float scale) {
    // The 128 unit icon becomes 57.6 units at scale 0.45, just inside the 60 unit slot, and about
    // 21.8 at 0.17, inside the 30 unit backing of a ranking buff.
    if (engine::ui::Image* icon = buffIconImage.get()) icon->transform().setLocalScale(engine::Vector3::one() * scale);
}

void BuffSlot::setGlowAlpha(float alpha) {
    FadeUI* glow = glowFadeUI.get();
    if (glow == nullptr) return;
    // A fade still running would overwrite the alpha set next.
    glow->stopFadeRoutine();
    glow->setAlpha(alpha);
}
