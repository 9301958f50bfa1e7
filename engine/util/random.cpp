#include "engine/util/random.h"

#include <chrono>
#include <cmath>
#include <random>
#include <sstream>

#include "engine/core/static_reset.h"
#include "engine/util/random_state.h"

namespace engine {

namespace {

// The number of steps between 0 and 1 in a float draw; 2^24 keeps every step exact in a float.
constexpr uint64_t kFloatSteps = uint64_t{1} << 24;

std::mt19937& generator() {
    static std::mt19937 engine(Random::nonRepeatableSeed());
    return engine;
}

uint32_t next32() { return static_cast<uint32_t>(generator()()); }

uint64_t next64() {
    uint64_t high = next32();
    return (high << 32) | next32();
}

// A uniform integer in [0, n) for n >= 1, by rejection so that no value is favoured.
uint32_t below(uint64_t n) {
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % n);
    uint64_t word;
    do {
        word = next32();
    } while (word >= limit);
    return static_cast<uint32_t>(word % n);
}

// Tests that set a seed must not pass it on to the next test.
[[maybe_unused]] const bool registered = StaticReset::add([] { generator().seed(Random::nonRepeatableSeed()); });

}  // namespace

int Random::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + below(span));
}

float Random::rangeFromBits(uint64_t bits, float min, float max) {
    // The step is floor(bits * (2^24 + 1) / 2^64), which spreads the bits evenly over 0..2^24.
    const uint64_t shifted = bits << 24;
    const uint64_t sum = shifted + bits;
    const uint64_t step = (bits >> 40) + (sum < shifted ? 1 : 0);
    const float t = static_cast<float>(step) / static_cast<float>(kFloatSteps);
    return std::lerp(min, max, t);
}

float Random::range(float min, float max) { return rangeFromBits(next64(), min, max); }

float Random::value() { return range(0.0f, 1.0f); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

void Random::setSeed(uint32_t seed) { generator().seed(seed); }

RandomState RandomState::save() {
    std::ostringstream out;
    out << generator();
    RandomState state;
    state.state_ = out.str();
    return state;
}

void RandomState::restore() const {
    std::istringstream in(state_);
    in >> generator();
}

uint32_t Random::nonRepeatableSeed() {
    try {
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return static_cast<uint32_t>(now ^ (now >> 32));
    }
}

}  // namespace engine
