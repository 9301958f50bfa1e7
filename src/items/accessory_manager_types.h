#pragma once

#include <cstdint>
#include <functional>

#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "items/item_type_hash.h"

// AccessoryManager::AccessoryTypeData, apart from the manager so that the record headers need not include
// it (the manager names it by an alias).
struct AccessoryManagerTypes {
    // The kind of a piece, from its three values; equal descriptors are one key of the balance maps.
    struct AccessoryTypeData {
        enum class AccessorySlotType : std::int32_t {
            None = -1, Necklace, Earring, Ring, Length,
        };

        enum class AccessoryType : std::int32_t {
            None = -1, CherryBlossom, Gold, Clover, Curse, Legend, Length,
        };

        enum class AccessoryAttributeType : std::int32_t {
            None = -1, Magic, Dark, Subsist, Exploration, Length,
        };

        AccessorySlotType currentSlotType = AccessorySlotType::None;
        AccessoryType currentAccessoryType = AccessoryType::None;
        AccessoryAttributeType currentAccessoryAttributeType = AccessoryAttributeType::None;

        AccessoryTypeData() = default;
        AccessoryTypeData(AccessorySlotType slot, AccessoryType type, AccessoryAttributeType attribute)
            : currentSlotType(slot), currentAccessoryType(type), currentAccessoryAttributeType(attribute) {}

        // The same kind: all three values equal. The record's == and != and the hash follow the same
        // three fields.
        static bool compare(const AccessoryTypeData& a, const AccessoryTypeData& b) {
            return a.currentSlotType == b.currentSlotType && a.currentAccessoryType == b.currentAccessoryType &&
                   a.currentAccessoryAttributeType == b.currentAccessoryAttributeType;
        }

        VELOR_RECORD(AccessoryTypeData, "AccessoryManager+AccessoryTypeData") {
            VELOR_FIELD(currentSlotType);
            VELOR_FIELD(currentAccessoryType);
            VELOR_FIELD(currentAccessoryAttributeType);
        }
    };
};

VELOR_ENUM(AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType, "AccessoryManager+AccessoryTypeData+AccessorySlotType",
           None, Necklace, Earring, Ring, Length);

VELOR_ENUM(AccessoryManagerTypes::AccessoryTypeData::AccessoryType, "AccessoryManager+AccessoryTypeData+AccessoryType",
           None, CherryBlossom, Gold, Clover, Curse, Legend, Length);

VELOR_ENUM(AccessoryManagerTypes::AccessoryTypeData::AccessoryAttributeType, "AccessoryManager+AccessoryTypeData+AccessoryAttributeType",
           None, Magic, Dark, Subsist, Exploration, Length);

// Equal descriptors hash alike, so they can key hashed maps by value.
template <>
struct std::hash<AccessoryManagerTypes::AccessoryTypeData> {
    std::size_t operator()(const AccessoryManagerTypes::AccessoryTypeData& d) const noexcept {
        return hashItemTypes({static_cast<std::int32_t>(d.currentSlotType),
                              static_cast<std::int32_t>(d.currentAccessoryType),
                              static_cast<std::int32_t>(d.currentAccessoryAttributeType)});
    }
};
