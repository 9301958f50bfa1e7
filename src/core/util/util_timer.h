#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/routine/routine.h"

namespace Util {

// A callback run by a deferred call.
using DeferredAction = std::function<void()>;

// One pending deferred call.
struct DeferredCallData {
    std::int64_t id = 0;
    engine::RoutineHandle handle;
};

// The pending deferred calls, oldest first; a call's record goes when it fires or is stopped.
std::vector<DeferredCallData>& m_deferredCallList();
// The id the next deferred call gets.
std::int64_t& currentDeferredCallID();
// The shared generator of Shuffle, seeded once from a non-repeatable source.
std::mt19937& rng();

// Runs endAction once `frame` frames have passed (at once, inside this call, for 0 or less).
// Deferred calls are hosted on the GameManager object and count frames, not game time.
void waitFrame(int frame, DeferredAction endAction);
// Runs endAction once `time` seconds of the unscaled clock have passed, always in a later frame.
// Passing the handle to the GameManager's stopRoutine cancels it. Null without a GameManager.
engine::RoutineHandle waitForSeconds(float time, DeferredAction endAction);
// The routine behind waitFrame.
engine::Routine waitUpdate(int frame, DeferredAction endAction, std::int64_t id);
// The routine behind waitForSeconds.
engine::Routine waitForSecondsUpdate(float time, DeferredAction endAction, std::int64_t id);

// True when targetNumber occurs in the list.
bool isIncludingNumber(int targetNumber, const std::vector<int>& withoutNumberList);
// An integer of [min, max) that is not in the list; nothing when every value is excluded.
std::optional<int> Random(int min, int max, const std::vector<int>& withoutNumberList);

// Shuffles the list in place (Fisher-Yates from the back) with the shared generator.
template <class List>
void Shuffle(List& list) {
    auto n = static_cast<long long>(list.size());
    while (n > 1) {
        std::uniform_int_distribution<long long> pick(0, n - 1);
        const long long k = pick(rng());
        --n;
        using std::swap;
        swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

}  // namespace Util
