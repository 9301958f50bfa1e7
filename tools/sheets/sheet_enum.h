#pragma once

// Enumeration cells of the sheets: a value by its name, the short type name for messages, every
// value below Length.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/enum_names.h"

namespace sheet {

// The value of a name; "Length" (and its old misspelling) names no value.
template <record::NamedEnum E>
std::optional<std::int32_t> enumValue(std::string_view name) {
    if (name == "Length" || name == "Lenght") return std::nullopt;
    const auto v = record::enumFromName<E>(name);
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

template <record::NamedEnum E>
std::optional<E> enumOf(std::string_view name) {
    const auto v = enumValue<E>(name);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

// The type name without its enclosing classes ("StatType" for "StatManager+StatType").
template <record::NamedEnum E>
std::string_view shortTypeName() {
    const std::string_view full = record::EnumInfo<E>::typeName;
    const auto plus = full.rfind('+');
    return plus == std::string_view::npos ? full : full.substr(plus + 1);
}

// Every named value from 0 up to Length, in the table's order.
template <record::NamedEnum E>
std::vector<E> allValues() {
    std::vector<E> out;
    for (E v : record::EnumInfo<E>::values) {
        const auto i = static_cast<std::int32_t>(v);
        if (i >= 0 && i < static_cast<std::int32_t>(E::Length)) out.push_back(v);
    }
    return out;
}

template <record::NamedEnum E>
std::string nameOf(E v) {
    return std::string(record::enumName(v));
}

}  // namespace sheet
