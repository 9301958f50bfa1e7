/*
 * Builds the pooled template of a one-line text label and later fills a spawned copy with a buff's
 * name and colour. The builder stores the text component and the offset on the title; initialize
 * reads both, so its placement depends on what the builder set.
 */
#include "skills/special_buff_text_object.h"

#include "core/resources_manager.h"
#include "engine/scene/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "skills/buff_slot.h"

namespace {

// A line of text starting just right of the slot's small icon.
void buildSpecialBuffText(engine::GameObject& root) {
    auto& rect = engine::ui::rectOf(root);
    rect.setSizeDelta({240.0f, 28.0f});
    // The pivot is on the left edge, so an x offset of 14 places where the text begins, whatever
    // its length.
    rect.setPivot({0.0f, 0.5f});
    auto& title = root.addComponent<SpecialBuffTextObject>();
    title.offset = {14.0f, 0.0f};
    auto& text = root.addComponent<engine::ui::Text>();
    text.fontSize = 20;
    text.richText = false;
    text.alignment = engine::ui::Text::Alignment::MiddleLeft;
    title.buffNameText = &text;
}

const bool registered = engine::Templates::add("UI/@SpecialBuffTextObject", buildSpecialBuffText) &&
                        ResourcesManager::registerPooledClass<SpecialBuffTextObject>();

}  // namespace

void SpecialBuffTextObject::initialize(BuffSlot* targetBuffSlot, BuffManager::BuffType buffType) {
    (void)registered;
    // Pooled copies are reused, so the scale is set again on each call.
    transform().setLocalScale(engine::Vector3::one());
    if (engine::ui::Text* text = buffNameText.get()) {
        text->setText(BuffManager::getSpecialBuffName(buffType));
        text->color = BuffManager::getSpecialBuffTextColor(buffType);
    }
    m_targetBuffSlot = targetBuffSlot;
    engine::ui::rectOf(gameObject()).setAnchoredPosition(offset);
}
