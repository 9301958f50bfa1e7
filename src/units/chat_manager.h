#pragma once

#include <map>
#include <string>

#include "core/manager_singleton.h"
#include "engine/core/object.h"

class CharacterObject;
class ChatBubbleObject;

// Speech bubbles over characters: at most one per character name, a new line replacing the old.
class ChatManager : public ManagerSingleton<ChatManager> {
    VELOR_CLASS(ChatManager)
public:
    // Seconds of game time a bubble stays.
    static constexpr float chatDisappearTime = 4.0f;

    // The bubble of each speaking character's name, while it is in use.
    static std::map<std::string, engine::Ref<ChatBubbleObject>> totalChatBubbleObject;

    // Shows "name : chat" over caster, replacing the bubble of the same name.
    static void spawnChat(const std::string& chat, CharacterObject* caster);
    // Gives back the bubble of that name, if it has one.
    static void recycleChat(const std::string& casterName);
    // Forgets the first entry of the bubble and gives it back to its pool.
    static void recycleChat(ChatBubbleObject* bubbleObject);
    // The bubble of a name, or nullptr.
    static ChatBubbleObject* bubbleOf(const std::string& casterName);
};
