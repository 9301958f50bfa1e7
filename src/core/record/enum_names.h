#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace record {

// The name table of an enumeration, filled in by VELOR_ENUM.
template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumInfo<E>::typeName } -> std::convertible_to<std::string_view>;
    EnumInfo<E>::names;
    EnumInfo<E>::values;
};

namespace detail {

constexpr bool isIdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

constexpr size_t countNames(std::string_view list) {
    size_t n = list.empty() ? 0 : 1;
    for (char c : list) n += c == ',';
    return n;
}

// Splits the stringised value list "A, B, C"; a non-identifier entry stops the compilation.
template <size_t N>
constexpr std::array<std::string_view, N> splitNames(std::string_view list) {
    std::array<std::string_view, N> out{};
    size_t k = 0;
    size_t i = 0;
    while (k < N) {
        while (i < list.size() && (list[i] == ' ' || list[i] == '\n' || list[i] == '\t')) ++i;
        const size_t start = i;
        while (i < list.size() && isIdentChar(list[i])) ++i;
        if (i == start) throw "enumeration names must be plain identifiers";
        out[k++] = list.substr(start, i - start);
        while (i < list.size() && (list[i] == ' ' || list[i] == '\n' || list[i] == '\t')) ++i;
        if (i < list.size()) {
            if (list[i] != ',') throw "enumeration names must be plain identifiers";
            ++i;
        }
    }
    return out;
}

// The end marker of an enumeration; some are spelt "Lenght", and their names are written into saves.
constexpr bool isLengthName(std::string_view name) { return name == "Length" || name == "Lenght"; }

// True unless the list has a "Length" and some value from the smallest listed one up to Length's
// has no name: an enumerator added without its name would read and write as a number.
template <class E, size_t N>
constexpr bool namedUpToLength(const std::array<E, N>& values, const std::array<std::string_view, N>& names) {
    size_t length = N;
    for (size_t i = 0; i < N; ++i)
        if (isLengthName(names[i])) length = i;
    if (length == N) return true;
    const auto end = static_cast<int64_t>(values[length]);
    int64_t low = end;
    for (size_t i = 0; i < N; ++i) low = std::min(low, static_cast<int64_t>(values[i]));
    for (int64_t v = low; v < end; ++v) {
        bool named = false;
        for (size_t i = 0; i < N && !named; ++i) named = static_cast<int64_t>(values[i]) == v;
        if (!named) return false;
    }
    return true;
}

}  // namespace detail

// The 32-bit value the byte form stores for an enumeration value.
template <NamedEnum E>
constexpr int32_t underlyingValue(E e) {
    return static_cast<int32_t>(e);
}

// The value with exactly this name (case-sensitive), or nothing.
template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (size_t i = 0; i < EnumInfo<E>::names.size(); ++i) {
        if (EnumInfo<E>::names[i] == name) return EnumInfo<E>::values[i];
    }
    return std::nullopt;
}

// The first name declared for the value, or an empty view when none has it.
template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    for (size_t i = 0; i < EnumInfo<E>::names.size(); ++i) {
        if (EnumInfo<E>::values[i] == value) return EnumInfo<E>::names[i];
    }
    return {};
}

}  // namespace record

// Declares the name table of an existing enumeration, at global scope after its declaration:
//   VELOR_ENUM(I18NManager::LanguageType, "I18NManager+LanguageType", None, Korean, English)
// The names are the enumerators (each listed once per name, so aliases may share a value);
// the string is the type name the record byte form writes (outer types joined by "+"). With a
// "Length" (or "Lenght"), every value from the smallest up to Length's must have a name (checked at
// compile time); an enumeration with deliberate gaps says so with VELOR_SPARSE_ENUM.
#define VELOR_ENUM(Type, dotnetTypeName, ...)                                                          \
    VELOR_SPARSE_ENUM(Type, dotnetTypeName, __VA_ARGS__);                                               \
    static_assert(::record::detail::namedUpToLength(::record::EnumInfo<Type>::values,                   \
                                                    ::record::EnumInfo<Type>::names),                    \
                  "every value of " #Type " up to Length needs its name")

// VELOR_ENUM without the check of consecutive names, for an enumeration whose values have gaps.
#define VELOR_SPARSE_ENUM(Type, dotnetTypeName, ...)                                                   \
    template <>                                                                                         \
    struct record::EnumInfo<Type> {                                                                     \
        static_assert(sizeof(Type) <= sizeof(int32_t), "enumerations of the byte form are 32-bit");    \
        static constexpr std::string_view typeName = dotnetTypeName;                                    \
        static constexpr auto values = [] {                                                             \
            using enum Type;                                                                            \
            return std::array<Type, ::record::detail::countNames(#__VA_ARGS__)>{__VA_ARGS__};            \
        }();                                                                                            \
        static constexpr auto names = ::record::detail::splitNames<values.size()>(#__VA_ARGS__);        \
    }
