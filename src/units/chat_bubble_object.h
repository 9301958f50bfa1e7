#pragma once

#include <string>

#include "core/object_base.h"
#include "core/pooled_ref.h"
#include "engine/core/object.h"

class CharacterObject;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// One speech bubble: sized to its line, over its speaker's head, gone after 4 s of game time.
class ChatBubbleObject : public ObjectBase {
    VELOR_CLASS(ChatBubbleObject)
public:
    // The background is this much taller than the text.
    static constexpr float kBubblePadding = 32.36f;

    engine::Ref<engine::ui::Text> chatText;
    engine::Ref<engine::ui::Image> bubbleImage;

    void initBubble(const std::string& chat, CharacterObject* targetCharacter);
    float timer() const { return m_timer; }
    CharacterObject* targetCharacter() const;

    void onFrame() override;
    // A bubble taken back by anything else (a pool clear) leaves its name's entry too.
    void onDeactivate() override;

private:
    float m_timer = 0.0f;
    // Reads null once the speaker is destroyed or back in its pool, and stays null when the copy
    // is handed out again for someone else.
    PooledRef<CharacterObject> m_targetCharacter;
};
