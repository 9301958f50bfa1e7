#pragma once

#include <string>

#include "core/singleton.h"

class CharacterObject;

// Speech bubbles over characters.
class ChatManager : public Singleton<ChatManager> {
    VELOR_CLASS(ChatManager)
public:
    // Shows chat over caster.
    static void spawnChat(const std::string& chat, CharacterObject* caster) {
        if (ChatManager* manager = instance()) manager->showChat(chat, caster);
    }
    // The bubble itself; it comes with the speech bubbles.
    virtual void showChat(const std::string& /*chat*/, CharacterObject* /*caster*/) {}
};
