/*
 * Holds a colour as four floats that start out as opaque white, compared exactly and without
 * clamping.
 */
#pragma once

#include <cstdint>

namespace engine {

// An RGBA colour with components in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 0..255 components.
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        // Out-of-range input passes through: 51 becomes 0.2, and 510 would become 2.
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
};

}  // namespace engine
