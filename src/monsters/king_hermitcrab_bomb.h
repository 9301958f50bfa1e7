#pragma once

#include <cstdint>

#include "core/object_base.h"
#include "core/pooled_ref.h"

class MonsterObject;

// One bomb of the hermit crab's row, from "@BossSkill_KingHermitcrabBomb": its template's clip
// blows it up (OnEventExplosion) and ends it (OnEventEnd).
class KingHermitcrabBomb : public ObjectBase {
    VELOR_CLASS(KingHermitcrabBomb)
public:
    static constexpr const char* poolName = "@BossSkill_KingHermitcrabBomb";
    // Within this distance of the bomb a character is caught by the blast.
    static constexpr float blastRange = 3.5f;
    // The clip's blast and end, in game seconds after the spawn.
    static constexpr float explosionTime = 1.5f;
    static constexpr float endTime = 2.0f;

    // The boss that laid it and its cast.
    PooledRef<MonsterObject> m_caster;
    std::int64_t m_coroutineID = 0;

    void initSkill(MonsterObject* caster, std::int64_t coroutineID);
    // The blast: every character within 3.5 is cut to 1 % HP and silenced for 3 s; nothing once
    // the cast is gone.
    void OnEventExplosion();
    // The bomb leaves its cast's objects and goes back to its pool; nothing once the cast is gone
    // (its clear has already taken the bomb back).
    void OnEventEnd();
};
