/*
 * Runs callbacks after a number of frames or seconds as routines on the GameManager object, and
 * draws random integers with exclusions. Both waits go through startDeferred, which lists a record
 * under a fresh id and starts the routine; a guard inside the routine takes the record out again
 * by that id. The list and the id counter live in one shared state that is emptied on a static
 * reset.
 */
#include "core/util/util_timer.h"

#include <algorithm>

#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"

namespace Util {

namespace {

struct DeferredState {
    std::vector<DeferredCallData> calls;
    std::int64_t nextId = 0;
};

DeferredState& deferredState() {
    static DeferredState state;
    // The static makes the registration happen once, on first use.
    static const bool reset = engine::StaticReset::add([] {
        state.calls.clear();
        state.nextId = 0;
    });
    (void)reset;
    return state;
}

void removeRecord(std::int64_t id) {
    auto& calls = deferredState().calls;
    auto found = std::find_if(calls.begin(), calls.end(), [id](const DeferredCallData& d) { return d.id == id; });
    // A missing id is fine: a static reset may have emptied the list while the routine was still
    // alive.
    if (found != calls.end()) calls.erase(found);
}

// Drops the call's record however the routine ends: fired, stopped, or its host gone.
struct RecordGuard {
    std::int64_t id;
    ~RecordGuard() { removeRecord(id); }
};

// Starts a deferred call on the GameManager object. The record is listed before the routine starts,
// so a call that completes at once leaves none behind.
engine::RoutineHandle startDeferred(engine::Routine (*make)(float, DeferredAction, std::int64_t), float amount,
                                    DeferredAction endAction) {
    GameManager* host = GameManager::instance();
    if (host == nullptr || !host->isActiveAndEnabled()) {
        DebugManager::LogError("Deferred call without an active GameManager");
        return {};
    }
    auto& state = deferredState();
    const std::int64_t id = state.nextId++;
    state.calls.push_back(DeferredCallData{id, {}});
    const engine::RoutineHandle handle = host->startRoutine(make(amount, std::move(endAction), id));
    // The record is searched again by id, because a callback that ran inside startRoutine may have
    // removed it or moved the vector's storage by starting further calls.
    for (DeferredCallData& d : state.calls)
        if (d.id == id) d.handle = handle;
    return handle;
}

engine::Routine frameRoutine(float frame, DeferredAction endAction, std::int64_t id) {
    return waitUpdate(static_cast<int>(frame), std::move(endAction), id);
}

}  // namespace

std::vector<DeferredCallData>& m_deferredCallList() { return deferredState().calls; }

std::int64_t& currentDeferredCallID() { return deferredState().nextId; }

std::mt19937& rng() {
    static std::mt19937 generator(engine::Random::nonRepeatableSeed());
    return generator;
}

void waitFrame(int frame, DeferredAction endAction) {
    startDeferred(&frameRoutine, static_cast<float>(frame), std::move(endAction));
}

engine::RoutineHandle waitForSeconds(float time, DeferredAction endAction) {
    return startDeferred(&waitForSecondsUpdate, time, std::move(endAction));
}

engine::Routine waitUpdate(int frame, DeferredAction endAction, std::int64_t id) {
    // The guard goes out of scope after endAction returns, so a call is still listed while its
    // callback runs.
    RecordGuard guard{id};
    for (int i = 0; i < frame; ++i) co_await engine::nextFrame();
    if (endAction) endAction();
}

engine::Routine waitForSecondsUpdate(float time, DeferredAction endAction, std::int64_t id) {
    RecordGuard guard{id};
    co_await engine::waitSeconds(time);
    if (endAction) endAction();
}

bool isIncludingNumber(int targetNumber, const std::vector<int>& withoutNumberList) {
    bool found = false;
    for (int n : withoutNumberList) found = found || n == targetNumber;
    return found;
}

std::optional<int> Random(int min, int max, const std::vector<int>& withoutNumberList) {
    if (max <= min) return std::nullopt;
    const long long span = static_cast<long long>(max) - min;
    // With more values in the range than list entries, at least one must be free and the scan is
    // skipped. Otherwise the values are checked in turn: for [0, 3) and the list 0, 0, 1 the scan
    // finds 2. Without this test the draw loop below would never end on a fully excluded range.
    bool anyAllowed = span > static_cast<long long>(withoutNumberList.size());
    for (long long v = min; !anyAllowed && v < max; ++v) anyAllowed = !isIncludingNumber(static_cast<int>(v), withoutNumberList);
    if (!anyAllowed) return std::nullopt;
    int draw = engine::Random::range(min, max);
    while (isIncludingNumber(draw, withoutNumberList)) draw = engine::Random::range(min, max);
    return draw;
}

}  // namespace Util
