/*
 * Turns an equipment code string into typed fields, or into nothing when it cannot be accepted.
 * The public readers first settle field 1, the class or slot, and then hand the text to the shared
 * readRest, which splits it and checks the other six fields. An unknown field 1 normally gives
 * nothing silently, since the text may belong to another family; a refusal after that is logged
 * with the text. No state is kept between calls.
 */
#include "items/item_code_string.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

#include "core/debug_manager.h"
#include "items/inventory_manager.h"

namespace item_code_string {

namespace {

using Job = CharacterManagerTypes::CharacterType;

constexpr std::size_t kFieldCount = 7;

// The first seven fields of the text split at ':'; false when it has fewer.
bool splitFields(std::string_view text, std::array<std::string_view, kFieldCount>& fields) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        // Start equal to the size still yields an empty field, so a trailing ':' counts as one
        // more field. Only a start beyond the size means the text ran out: "A:B" fails at the
        // third field, with start 4 and size 3. Text after a seventh ':' is ignored.
        if (start > text.size()) return false;
        const std::size_t end = std::min(text.find(':', start), text.size());
        fields[i] = text.substr(start, end - start);
        start = end + 1;
    }
    return true;
}

// Field 1 alone, as far as the first ':'.
std::string_view headField(std::string_view text) { return text.substr(0, text.find(':')); }

// A decimal integer of digits only within the 32-bit range, or nothing (a sign, a blank, a fraction
// or an empty field included).
std::optional<int> decimal(std::string_view field) {
    if (field.empty()) return std::nullopt;
    // from_chars would accept a leading minus, so the digits are checked first. "007" reads as 7,
    // while "2147483648" passes this loop and is turned away by the range error below.
    for (const char c : field)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

void refuse(std::string_view text, std::string_view why) {
    std::string message = "the equipment code string '";
    message += text;
    message += "' is refused: ";
    message += why;
    DebugManager::LogError(message);
}

// The fields after field 1, whose class or slot is head; nothing (logged) when one is refused.
template <class F>
std::optional<F> readRest(std::string_view text, decltype(F::head) head) {
    using Type = decltype(F::type);
    using Attribute = decltype(F::attribute);
    std::array<std::string_view, kFieldCount> fields;
    if (!splitFields(text, fields)) {
        refuse(text, "it has fewer than seven fields");
        return std::nullopt;
    }
    F read;
    read.head = head;
    const auto type = memberNamed<Type>(fields[1]);
    read.attribute = memberNamed<Attribute>(fields[2]).value_or(Attribute::None);
    const auto level = decimal(fields[3]);
    const auto reinforcement = decimal(fields[4]);
    const auto grade = memberNamed<InventoryManagerTypes::Grade>(fields[5]);
    read.amplification = memberNamed<EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType>(fields[6])
                             .value_or(EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::None);
    if (!level || !reinforcement) {
        refuse(text, "the level and the reinforcement level are decimal integers");
        return std::nullopt;
    }
    if (!type || !grade) {
        // When both are unknown, only the type is reported.
        refuse(text, !type ? "field 2 names no type" : "field 6 names no grade");
        return std::nullopt;
    }
    // Outside data: a level or reinforcement beyond the game's would overflow the pieces' stats.
    const int maxLevel = InventoryManager::getEquipmentMaxLevel();
    const int maxReinforcement = InventoryManager::getReinforcementMaxLevel();
    if (*level < 1 || *level > maxLevel) {
        refuse(text, "the level " + std::to_string(*level) + " lies outside 1 to " + std::to_string(maxLevel));
        return std::nullopt;
    }
    // No lower bound is tested because decimal accepts no sign, so the value is at least 0.
    if (*reinforcement > maxReinforcement) {
        refuse(text, "the reinforcement level " + std::to_string(*reinforcement) + " lies outside 0 to " + std::to_string(maxReinforcement));
        return std::nullopt;
    }
    read.type = *type;
    read.level = *level;
    read.reinforcementLevel = *reinforcement;
    read.grade = *grade;
    return read;
}

// The armour and accessory families: field 1 is a slot name.
template <class F>
std::optional<F> readBySlot(std::string_view text) {
    if (text.empty() || text == "None") return std::nullopt;
    const auto slot = memberNamed<decltype(F::head)>(headField(text));
    // Silent on purpose of the lookup order: isEquipmentCodeString offers the same text to several
    // families.
    if (!slot) return std::nullopt;
    return readRest<F>(text, *slot);
}

}  // namespace

std::optional<WeaponFields> readWeapon(Job job, std::string_view text) {
    using Class = WeaponKind::WeaponClassType;
    if (text.empty() || text == "None") return std::nullopt;
    const std::string_view head = headField(text);
    std::optional<Class> weaponClass;
    // The marker may stand anywhere in field 1, and the job's class then takes precedence over the
    // field's own name.
    if (head.find("MyWeapon") != std::string_view::npos) {
        switch (job) {
            case Job::Warrior: weaponClass = Class::Sword; break;
            case Job::Archer: weaponClass = Class::Bow; break;
            case Job::Wizard: weaponClass = Class::Ord; break;
            default: break;
        }
    }
    // Reached with no class for ordinary names and for jobs outside the three above; field 1 must
    // then be an exact class name.
    if (!weaponClass) weaponClass = memberNamed<Class>(head);
    if (!weaponClass) {
        // Only a text with the marker is logged here, since it is clearly meant as a weapon.
        if (head.find("MyWeapon") != std::string_view::npos) refuse(text, "no character's job gives the class");
        return std::nullopt;
    }
    return readRest<WeaponFields>(text, *weaponClass);
}

std::optional<ArmorFields> readArmor(std::string_view text) { return readBySlot<ArmorFields>(text); }

std::optional<AccessoryFields> readAccessory(std::string_view text) { return readBySlot<AccessoryFields>(text); }

// Each reader runs only if the one before gave nothing. Testing a text can therefore log a
// refusal, just as reading it does.
bool isEquipmentCodeString(Job job, std::string_view text) {
    return readWeapon(job, text).has_value() || readArmor(text).has_value() || readAccessory(text).has_value();
}

}  // namespace item_code_string
