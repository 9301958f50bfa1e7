/*
 * Builds the medal label as a template and registers its class for pooling, then fills and moves
 * each label. initialize sets the icon, the name and the object to follow, and onLateFrame copies
 * that object's position plus the offset every frame, so initialize has to run before the label
 * moves.
 */
#include "units/medal_text_object.h"

#include "core/resources_manager.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/medal_manager.h"
#include "units/unit_object.h"

namespace {

// The medal's icon left of its name, above the name label.
void buildMedalText(engine::GameObject& root) {
    engine::ui::rectOf(root).setSizeDelta({160.0f, 24.0f});
    auto& label = root.addComponent<MedalTextObject>();
    label.offset = {0.0f, -0.4f};
    auto& icon = root.createChild("Icon");
    auto& iconRect = engine::ui::rectOf(icon);
    iconRect.setAnchors({0.0f, 0.5f});
    iconRect.setSizeDelta({22.0f, 22.0f});
    iconRect.setAnchoredPosition({14.0f, 0.0f});
    auto& image = icon.addComponent<engine::ui::Image>();
    image.raycastTarget = false;
    label.medalIconImage = &image;
    auto& textNode = root.createChild("Text");
    auto& textRect = engine::ui::rectOf(textNode);
    textRect.stretchToParent();
    textRect.setOffsetMin({28.0f, 0.0f});
    auto& text = textNode.addComponent<engine::ui::Text>();
    text.fontSize = 16;
    // Markup characters in a medal name are shown as plain text.
    text.richText = false;
    label.medalNameText = &text;
}

const bool registered =
    engine::Templates::add("UI/@MedalTextObject", buildMedalText) && ResourcesManager::registerPooledClass<MedalTextObject>();

}  // namespace

void MedalTextObject::initialize(UnitObject* targetUnit, MedalManager::MedalType medalType) {
    // A pooled label may come back with another scale, so it is reset on each use.
    transform().setLocalScale(engine::Vector3::one());
    if (engine::ui::Text* text = medalNameText.get()) {
        text->setText(MedalManager::getMedalNameString(medalType));
        text->color = MedalManager::getMedalNameTextColor(medalType);
    }
    if (engine::ui::Image* icon = medalIconImage.get()) icon->setSprite(MedalManager::getMedalSprite(medalType));
    // A null unit clears the target, and onLateFrame then leaves the label where it stands.
    followTarget = targetUnit == nullptr ? nullptr : &targetUnit->gameObject();
}

void MedalTextObject::onLateFrame() {
    engine::GameObject* target = followTarget.get();
    if (target == nullptr) return;
    engine::Vector3 p = target->transform().position() + engine::Vector3{offset.x, offset.y, 0.0f};
    // The depth is fixed at -1 whatever the target's own z.
    p.z = -1.0f;
    transform().setPosition(p);
}
