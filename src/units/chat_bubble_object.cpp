/*
 * Builds the speech bubble and keeps it above its speaker's head until its display time is over or
 * the speaker is gone. The template links the image and text into the component, and initBubble
 * then fills them, binds the speaker and restarts the clock. From there onFrame either moves the
 * bubble or hands it to ChatManager for recycling, and deactivation drops it from the manager's
 * container.
 */
#include "units/chat_bubble_object.h"

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "units/character_object.h"
#include "units/chat_manager.h"

namespace {

constexpr float kBubbleWidth = 230.0f;
constexpr float kTextInset = 12.0f;

// A white rounded bubble growing upwards from the speaker's head, the line wrapped inside it.
void buildChatBubble(engine::GameObject& root) {
    auto& rootRect = engine::ui::rectOf(root);
    rootRect.setPivot({0.5f, 0.0f});
    rootRect.setSizeDelta({kBubbleWidth, 0.0f});
    auto& bubble = root.addComponent<ChatBubbleObject>();
    auto& background = root.createChild("Bubble");
    auto& backgroundRect = engine::ui::rectOf(background);
    // Anchored and pivoted at the bottom centre, the background keeps its lower edge in place when
    // initBubble changes its height, so longer lines grow upwards.
    backgroundRect.setAnchors({0.5f, 0.0f});
    backgroundRect.setPivot({0.5f, 0.0f});
    backgroundRect.setSizeDelta({kBubbleWidth, 56.0f});
    auto& image = background.addComponent<engine::ui::Image>();
    image.color = engine::Color::bytes(252, 250, 240, 235);
    image.raycastTarget = false;
    bubble.bubbleImage = &image;
    auto& textNode = background.createChild("Text");
    auto& textRect = engine::ui::rectOf(textNode);
    textRect.stretchToParent();
    textRect.setOffsetMin({kTextInset, kTextInset});
    // The maximum offset is negative to move the corner inwards: the text is 230 - 2 * 12 = 206
    // wide.
    textRect.setOffsetMax({-kTextInset, -kTextInset});
    auto& text = textNode.addComponent<engine::ui::Text>();
    text.fontSize = 18;
    text.richText = false;
    text.wrap = true;
    text.color = engine::Color::bytes(40, 36, 48);
    bubble.chatText = &text;
}

const bool registered =
    engine::Templates::add("UI/@ChatBubble", buildChatBubble) && ResourcesManager::registerPooledClass<ChatBubbleObject>();

}  // namespace

void ChatBubbleObject::initBubble(const std::string& chat, CharacterObject* targetCharacter) {
    // A reused bubble would otherwise start with time already spent.
    m_timer = 0.0f;
    m_targetCharacter = targetCharacter;
    if (engine::ui::Text* text = chatText.get()) {
        text->setText(chat);
        // Measured after setText, since the height depends on how the new line wraps.
        if (engine::ui::Image* image = bubbleImage.get()) image->rectTransform().setHeight(text->preferredHeight() + kBubblePadding);
    }
    gameObject().setAsLastSibling();
}

CharacterObject* ChatBubbleObject::targetCharacter() const { return m_targetCharacter.get(); }

void ChatBubbleObject::onFrame() {
    m_timer += GameManager::deltaTime();
    if (m_timer >= ChatManager::chatDisappearTime) {
        ChatManager::recycleChat(this);
        m_timer = 0.0f;
        return;
    }
    const CharacterObject* speaker = m_targetCharacter.get();
    // The reference reads null once the speaker is back in its pool; a speaker that is merely
    // inactive ends the bubble too.
    if (speaker == nullptr || !speaker->gameObject().activeInHierarchy()) {
        ChatManager::recycleChat(this);
        return;
    }
    transform().setPosition(speaker->headPosition() + engine::Vector3{0.0f, 0.3f, 0.0f});
}

void ChatBubbleObject::onDeactivate() {
    auto& bubbles = ChatManager::totalChatBubbleObject;
    // Searches by value and removes every entry holding this bubble. erase already yields the next
    // iterator, so only the other branch advances.
    for (auto it = bubbles.begin(); it != bubbles.end();) {
        if (it->second.get() == this)
            it = bubbles.erase(it);
        else
            ++it;
    }
}
