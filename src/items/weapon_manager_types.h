#pragma once

#include <cstdint>
#include <functional>

#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "items/item_type_hash.h"

// WeaponManager::WeaponTypeData, apart from the manager so that the record headers need not include it (the
// manager names it by an alias).
struct WeaponManagerTypes {
    // The kind of a piece, from its three values; equal descriptors are one key of the balance maps.
    struct WeaponTypeData {
        enum class WeaponClassType : std::int32_t {
            None = -1, Sword, Bow, Ord, Length,
        };

        enum class WeaponType : std::int32_t {
            None = -1, Ice, Barbari, Magic, Legend, Length,
        };

        enum class WeaponAttributeType : std::int32_t {
            None = -1, Will, Vampire, Destroy, Snipe, Length,
        };

        WeaponClassType currentWeaponClassType = WeaponClassType::None;
        WeaponType currentWeaponType = WeaponType::None;
        WeaponAttributeType currentWeaponAttributeType = WeaponAttributeType::None;

        WeaponTypeData() = default;
        WeaponTypeData(WeaponClassType weaponClass, WeaponType type, WeaponAttributeType attribute)
            : currentWeaponClassType(weaponClass), currentWeaponType(type), currentWeaponAttributeType(attribute) {}

        // The same kind: all three values equal. The record's == and != and the hash follow the same
        // three fields.
        static bool compare(const WeaponTypeData& a, const WeaponTypeData& b) {
            return a.currentWeaponClassType == b.currentWeaponClassType && a.currentWeaponType == b.currentWeaponType &&
                   a.currentWeaponAttributeType == b.currentWeaponAttributeType;
        }

        VELOR_RECORD(WeaponTypeData, "WeaponManager+WeaponTypeData") {
            VELOR_FIELD(currentWeaponClassType);
            VELOR_FIELD(currentWeaponType);
            VELOR_FIELD(currentWeaponAttributeType);
        }
    };
};

VELOR_ENUM(WeaponManagerTypes::WeaponTypeData::WeaponClassType, "WeaponManager+WeaponTypeData+WeaponClassType",
           None, Sword, Bow, Ord, Length);

VELOR_ENUM(WeaponManagerTypes::WeaponTypeData::WeaponType, "WeaponManager+WeaponTypeData+WeaponType",
           None, Ice, Barbari, Magic, Legend, Length);

VELOR_ENUM(WeaponManagerTypes::WeaponTypeData::WeaponAttributeType, "WeaponManager+WeaponTypeData+WeaponAttributeType",
           None, Will, Vampire, Destroy, Snipe, Length);

// Equal descriptors hash alike, so they can key hashed maps by value.
template <>
struct std::hash<WeaponManagerTypes::WeaponTypeData> {
    std::size_t operator()(const WeaponManagerTypes::WeaponTypeData& d) const noexcept {
        return hashItemTypes({static_cast<std::int32_t>(d.currentWeaponClassType),
                              static_cast<std::int32_t>(d.currentWeaponType),
                              static_cast<std::int32_t>(d.currentWeaponAttributeType)});
    }
};
