/*
 * Builds the pooled name label and keeps it over its unit. The template is registered once at
 * static initialisation and wires the background and text into the label component. Each use then
 * starts with initialize, which picks colour, scale and offset from the kind of unit and fits the
 * background to the name. From then on onLateFrame places the label from followTarget and
 * m_realOffset, the two values initialize leaves for it.
 */
#include "units/character_name_text_object.h"

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/resources_manager.h"
#include "data/save_records.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/npc_object.h"
#include "monsters/field_pet_object.h"
#include "monsters/pet_object.h"
#include "units/character_object.h"

namespace {

constexpr float kLabelHeight = 24.0f;

// A dark rounded strip under the name, sized to it.
void buildNameText(engine::GameObject& root) {
    engine::ui::rectOf(root).setSizeDelta({0.0f, 0.0f});
    auto& label = root.addComponent<CharacterNameTextObject>();
    label.offset = {0.0f, -0.16f};
    auto& background = root.createChild("Background");
    auto& backgroundRect = engine::ui::rectOf(background);
    backgroundRect.setSizeDelta({60.0f, kLabelHeight});
    auto& image = background.addComponent<engine::ui::Image>();
    image.color = engine::Color::bytes(0, 0, 0, 150);
    image.raycastTarget = false;
    label.backgroundImgaeRectTransform = &backgroundRect;
    auto& textNode = background.createChild("Text");
    engine::ui::rectOf(textNode).stretchToParent();
    auto& text = textNode.addComponent<engine::ui::Text>();
    text.fontSize = 18;
    text.richText = false;
    label.characterNameText = &text;
}

const bool registered = engine::Templates::add("UI/@CharacterNameTextObject", buildNameText) &&
                        ResourcesManager::registerPooledClass<CharacterNameTextObject>();

}  // namespace

void CharacterNameTextObject::initialize(UnitObject* targetUnit, const std::string& name) {
    // Worked out afresh from offset, as the scale below is reset to one, so a reused label doesn't
    // add the pet's 0.05 rise or its 0.8 scale a second time.
    m_realOffset = {offset.x, offset.y, 0.0f};
    transform().setLocalScale(engine::Vector3::one());
    engine::ui::Text* text = characterNameText.get();
    engine::Color color = engine::Color::white();
    if (dynamic_cast<NPCObject*>(targetUnit) != nullptr) {
        gameObject().setAsFirstSibling();
        color = kNPCColor;
    } else if (dynamic_cast<PetObject*>(targetUnit) != nullptr || dynamic_cast<FieldPetObject*>(targetUnit) != nullptr) {
        gameObject().setAsFirstSibling();
        transform().setLocalScale(engine::Vector3::one() * 0.8f);
        m_realOffset.y += 0.05f;
    } else {
        gameObject().setAsLastSibling();
        // The party is asked before the friends, so a friend who is also in the party gets the
        // party colour. A character without a record stays white.
        if (const auto* character = dynamic_cast<CharacterObject*>(targetUnit);
            character != nullptr && character->currentCharacterData != nullptr) {
            if (AIManager::isInParty(*character->currentCharacterData))
                color = kPartyColor;
            else if (AIManager::getFriendData(character->currentCharacterData->characterName) != nullptr)
                color = kFriendColor;
        }
    }
    if (text != nullptr) text->color = color;
    // Set before the return for a missing text, so the label still follows its unit; a null unit
    // leaves it where it is.
    followTarget = targetUnit == nullptr ? nullptr : &targetUnit->gameObject();
    if (text == nullptr) return;
    text->setText(name);
    // Measured after setText, since the width depends on the new name: a name 46 wide gives a
    // strip of 46 + 14 = 60.
    if (engine::ui::RectTransform* background = backgroundImgaeRectTransform.get())
        background->setWidth(text->preferredWidth() + kBackgroundPadding);
}

void CharacterNameTextObject::onLateFrame() {
    engine::GameObject* target = followTarget.get();
    if (target == nullptr) return;
    engine::Vector3 p = target->transform().position() + m_realOffset;
    // The depth is fixed, whatever the z of the unit or of the offset.
    p.z = -1.0f;
    transform().setPosition(p);
}
