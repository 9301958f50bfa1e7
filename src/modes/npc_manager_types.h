#pragma once

#include <cstdint>

#include "core/record/enum_names.h"

// NPCManager::NPCType, apart from the manager so that the record headers need not include it (the manager
// names it by an alias).
struct NPCManagerTypes {
    // DiasiusCrystal is an object, not a person.
    enum class NPCType : std::int32_t {
        None = -1, Juno = 0, Obue, Inyou, Farmer, Childi, Pachitine, Tams, Jessero, Clevers, Harriste, Droina,
        Forseecard, Ali, Gali, Oli, Sandigo, Airai, Alife, Tai, Bonero, Hiko, Bini, Kibini, Cle, Caela, Ocean,
        Craby, Bodin, Velocy, Yaji, Sloby, Eleteese, Bliz, Crouden, Fako, Bony, Chacoo, Elena, Elio,
        DiasiusCrystal, Length,
    };
};

VELOR_ENUM(NPCManagerTypes::NPCType, "NPCManager+NPCType",
           None, Juno, Obue, Inyou, Farmer, Childi, Pachitine, Tams, Jessero, Clevers, Harriste, Droina,
           Forseecard, Ali, Gali, Oli, Sandigo, Airai, Alife, Tai, Bonero, Hiko, Bini, Kibini, Cle, Caela,
           Ocean, Craby, Bodin, Velocy, Yaji, Sloby, Eleteese, Bliz, Crouden, Fako, Bony, Chacoo, Elena, Elio,
           DiasiusCrystal, Length);
