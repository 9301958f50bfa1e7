#pragma once

#include <functional>
#include <vector>

#include "world/field_manager_types.h"

namespace items {

// The fields the megaphone's walk steps over: the next and previous field of a field with whether
// that one is open, which fields are towns, and every open field.
struct MegaphoneFields {
    using FieldType = FieldManagerTypes::FieldType;
    std::function<FieldType(FieldType, bool&)> next;
    std::function<FieldType(FieldType, bool&)> prev;
    std::function<bool(FieldType)> isTown;
    std::vector<FieldType> openFields;
};

// A walk gives up after this many steps and the character stays.
inline constexpr int kMaxMegaphoneSteps = 100000;

// Whether some open field is neither a town nor the current one, so a walk can end.
inline bool hasMegaphoneDestination(FieldManagerTypes::FieldType current, const MegaphoneFields& fields) {
    for (const auto field : fields.openFields)
        if (field != current && !fields.isTown(field)) return true;
    return false;
}

// The random walk from current: each step draws from [0, 100) and goes to the next field on an
// odd draw, the previous one on an even draw, on from where the last step ended; it ends on the
// first open field that is no town and not current. None after kMaxMegaphoneSteps steps.
inline FieldManagerTypes::FieldType walkMegaphoneField(FieldManagerTypes::FieldType current, const MegaphoneFields& fields,
                                                       const std::function<int()>& draw) {
    FieldManagerTypes::FieldType at = current;
    for (int step = 0; step < kMaxMegaphoneSteps; ++step) {
        bool isOpen = false;
        at = draw() % 2 != 0 ? fields.next(at, isOpen) : fields.prev(at, isOpen);
        if (isOpen && at != current && !fields.isTown(at)) return at;
    }
    return FieldManagerTypes::FieldType::None;
}

}  // namespace items
