/*
 * Keeps a static map from a character's name to its speech bubble and moves bubbles between that
 * map and the object pool. spawnChat gives back the bubble a name already has before it takes a
 * new one. Both recycleChat forms drop the map entry first and hand the bubble to the pool second.
 * The key is the name alone, so two characters with the same name share one bubble.
 */
#include "units/chat_manager.h"

#include "core/cached_manager.h"
#include "core/object_pool.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "units/character_object.h"
#include "units/chat_bubble_object.h"

std::map<std::string, engine::Ref<ChatBubbleObject>> ChatManager::totalChatBubbleObject;

namespace {
const bool reset = engine::StaticReset::add([] { ChatManager::totalChatBubbleObject.clear(); });
}  // namespace

void ChatManager::spawnChat(const std::string& chat, CharacterObject* caster) {
    if (caster == nullptr || caster->currentCharacterData == nullptr) return;
    const std::string name = caster->currentCharacterData->characterName;
    if (auto it = totalChatBubbleObject.find(name); it != totalChatBubbleObject.end()) recycleChat(it->second.get());
    // Needed although recycleChat erases as well: that one compares pointers, so when this entry
    // reads null it may drop another name's null entry and leave this one.
    totalChatBubbleObject.erase(name);
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* parent = cached == nullptr ? nullptr : cached->chatBubbleParentRectTransform.get();
    auto* bubble = ObjectPool::Spawn<ChatBubbleObject>("@ChatBubble", {1000.0f, 1000.0f, 0.0f}, parent == nullptr ? nullptr : &parent->gameObject());
    if (bubble == nullptr) return;
    totalChatBubbleObject[name] = bubble;
    bubble->initBubble(name + " : " + chat, caster);
}

void ChatManager::recycleChat(const std::string& casterName) {
    auto it = totalChatBubbleObject.find(casterName);
    if (it == totalChatBubbleObject.end()) return;
    // Copied out first, because the erase destroys the map's own Ref and invalidates the iterator.
    engine::Ref<ChatBubbleObject> bubble = it->second;
    totalChatBubbleObject.erase(it);
    if (ChatBubbleObject* b = bubble.get()) ObjectPool::Recycle(b);
}

void ChatManager::recycleChat(ChatBubbleObject* bubbleObject) {
    for (auto it = totalChatBubbleObject.begin(); it != totalChatBubbleObject.end(); ++it)
        if (it->second.get() == bubbleObject) {
            totalChatBubbleObject.erase(it);
            break;
        }
    if (bubbleObject != nullptr) ObjectPool::Recycle(bubbleObject);
}

ChatBubbleObject* ChatManager::bubbleOf(const std::string& casterName) {
    auto it = totalChatBubbleObject.find(casterName);
    return it == totalChatBubbleObject.end() ? nullptr : it->second.get();
}
