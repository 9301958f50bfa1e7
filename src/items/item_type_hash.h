#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Mixes the enumeration values that make up an item kind into one hash.
constexpr std::size_t hashItemTypes(std::initializer_list<std::int32_t> values) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const std::int32_t v : values) {
        h ^= static_cast<std::uint32_t>(v);
        h *= 0x100000001b3ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}
