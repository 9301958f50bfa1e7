#pragma once

#include <cstdint>
#include <string>

#include "core/object_base.h"
#include "core/record/enum_names.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class TextMesh;
}

// A floating number or word over a unit (damage, heals, "MISS"); each kind comes from its own pool
// and its template brings it back when its rise has played.
class DamageTextObject : public ObjectBase {
    VELOR_CLASS(DamageTextObject)
public:
    enum class DamageTextType : std::int32_t {
        None = -1,
        MonsterPhysicalDamage = 0,
        MonsterMagicalDamage = 1,
        CharacterPhysicalDamage = 2,
        CharacterMagicalDamage = 3,
        CriticalDamage = 4,
        Heal = 5,
        Editable = 6,
        MagicalCriticalDamage = 7,
        MonsterHeal = 8,
        ShadowDamage = 9,
        SuperCritical = 10,
        Length = 11,
    };

    // The rise of a text stacked on another.
    static constexpr float intervalBetweenParentDamageText = 0.33f;

    engine::Ref<engine::TextMesh> damageText;

    // Shows damage (or script when not empty) at spawnPosition, or stacked on parent; nullptr when
    // the account's damage texts are off or the kind has no pool.
    static DamageTextObject* spawnDamageText(DamageTextType damageType, engine::Vector2 spawnPosition, double damage,
                                             const std::string& script, DamageTextObject* parent, float scale);
    static DamageTextObject* spawnDamageText(DamageTextType damageType, engine::Vector2 spawnPosition, const std::string& script,
                                             float scale);
    static DamageTextObject* spawnDamageText(DamageTextType damageType, engine::Vector2 spawnPosition, double damage, float scale);
    static DamageTextObject* spawnDamageText(DamageTextType damageType, DamageTextObject* parent, double damage, float scale);
    // The pool of a kind, or "" for one without.
    static const char* poolName(DamageTextType damageType);

    // The script, or the amount ("N0" when the account prints by unit, else "f0"; heals with "+").
    void initDamageText(DamageTextType damageType, double damage, const std::string& script);

    // Higher texts are drawn behind lower ones.
    void onLateFrame() override;
};

VELOR_ENUM(DamageTextObject::DamageTextType, "DamageTextObject+DamageTextType", None, MonsterPhysicalDamage, MonsterMagicalDamage,
           CharacterPhysicalDamage, CharacterMagicalDamage, CriticalDamage, Heal, Editable, MagicalCriticalDamage, MonsterHeal,
           ShadowDamage, SuperCritical, Length);
