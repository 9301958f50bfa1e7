#pragma once

#include <memory>
#include <string>

#include "core/object_base.h"
#include "data/data_manager.h"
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
    // The speaker still stands on the field as the character it was when it spoke: not destroyed,
    // not back in its pool, not handed out again for someone else.
    bool isSpeakerPresent() const;

    float m_timer = 0.0f;
    engine::Ref<CharacterObject> m_targetCharacter;
    std::weak_ptr<DataManager::CharacterData> m_targetRecord;
};
