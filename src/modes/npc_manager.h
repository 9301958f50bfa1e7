#pragma once

#include <cstdint>
#include <vector>

#include "core/manager_singleton.h"
#include "core/record/enum_names.h"
#include "engine/core/object.h"

class NPCObject;

// The town NPCs of the current field.
class NPCManager : public ManagerSingleton<NPCManager> {
    VELOR_CLASS(NPCManager)
public:
    // DiasiusCrystal is an object, not a person.
    enum class NPCType : std::int32_t {
        None = -1, Juno = 0, Obue, Inyou, Farmer, Childi, Pachitine, Tams, Jessero, Clevers, Harriste, Droina,
        Forseecard, Ali, Gali, Oli, Sandigo, Airai, Alife, Tai, Bonero, Hiko, Bini, Kibini, Cle, Caela, Ocean,
        Craby, Bodin, Velocy, Yaji, Sloby, Eleteese, Bliz, Crouden, Fako, Bony, Chacoo, Elena, Elio,
        DiasiusCrystal, Length,
    };

    // The NPCs of the current field.
    std::vector<engine::Ref<NPCObject>> currentNPCList;

    // Makes the list the current NPCs and sets each up. Stand-in: only keeps the list yet (the set-up
    // comes with the NPCs).
    virtual void refreshNPCList(const std::vector<NPCObject*>& npcList);
    // Refreshes the quest bubble of every NPC of the current field. Stand-in: does nothing yet.
    virtual void refreshNPCBubble() {}
};

VELOR_ENUM(NPCManager::NPCType, "NPCManager+NPCType",
           None, Juno, Obue, Inyou, Farmer, Childi, Pachitine, Tams, Jessero, Clevers, Harriste, Droina,
           Forseecard, Ali, Gali, Oli, Sandigo, Airai, Alife, Tai, Bonero, Hiko, Bini, Kibini, Cle, Caela,
           Ocean, Craby, Bodin, Velocy, Yaji, Sloby, Eleteese, Bliz, Crouden, Fako, Bony, Chacoo, Elena, Elio,
           DiasiusCrystal, Length);
