#pragma once

#include <cstdint>
#include <functional>

#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "items/item_type_hash.h"

// ArmorManager::ArmorTypeData, apart from the manager so that the record headers need not include it (the
// manager names it by an alias).
struct ArmorManagerTypes {
    // The kind of a piece, from its three values; equal descriptors are one key of the balance maps.
    struct ArmorTypeData {
        enum class ArmorSlotType : std::int32_t {
            None = -1, Helmet, Armor, Cape, Boots, Length,
        };

        enum class ArmorType : std::int32_t {
            None = -1, Demon, Angel, King, Hero, Legend, Length,
        };

        enum class ArmorAttributeType : std::int32_t {
            None = -1, Evade, Cure, Spell, Counter, Length,
        };

        ArmorSlotType currentSlotType = ArmorSlotType::None;
        ArmorType currentArmorType = ArmorType::None;
        ArmorAttributeType currentArmorAttributeType = ArmorAttributeType::None;

        ArmorTypeData() = default;
        ArmorTypeData(ArmorSlotType slot, ArmorType type, ArmorAttributeType attribute)
            : currentSlotType(slot), currentArmorType(type), currentArmorAttributeType(attribute) {}

        // The same kind: all three values equal. The record's == and != and the hash follow the same
        // three fields.
        static bool compare(const ArmorTypeData& a, const ArmorTypeData& b) {
            return a.currentSlotType == b.currentSlotType && a.currentArmorType == b.currentArmorType &&
                   a.currentArmorAttributeType == b.currentArmorAttributeType;
        }

        VELOR_RECORD(ArmorTypeData, "ArmorManager+ArmorTypeData") {
            VELOR_FIELD(currentSlotType);
            VELOR_FIELD(currentArmorType);
            VELOR_FIELD(currentArmorAttributeType);
        }
    };
};

VELOR_ENUM(ArmorManagerTypes::ArmorTypeData::ArmorSlotType, "ArmorManager+ArmorTypeData+ArmorSlotType",
           None, Helmet, Armor, Cape, Boots, Length);

VELOR_ENUM(ArmorManagerTypes::ArmorTypeData::ArmorType, "ArmorManager+ArmorTypeData+ArmorType",
           None, Demon, Angel, King, Hero, Legend, Length);

VELOR_ENUM(ArmorManagerTypes::ArmorTypeData::ArmorAttributeType, "ArmorManager+ArmorTypeData+ArmorAttributeType",
           None, Evade, Cure, Spell, Counter, Length);

// Equal descriptors hash alike, so they can key hashed maps by value.
template <>
struct std::hash<ArmorManagerTypes::ArmorTypeData> {
    std::size_t operator()(const ArmorManagerTypes::ArmorTypeData& d) const noexcept {
        return hashItemTypes({static_cast<std::int32_t>(d.currentSlotType),
                              static_cast<std::int32_t>(d.currentArmorType),
                              static_cast<std::int32_t>(d.currentArmorAttributeType)});
    }
};
