#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/static_reset.h"
#include "engine/time/time.h"
#include "platform/backend_pump.h"

namespace test {

// A fresh headless runtime per test, with class-wide state reset before and after; the current
// backend client is pumped at the end of each frame.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StaticReset::resetAll();
        auto backend = std::make_unique<engine::HeadlessBackend>();
        backend_ = backend.get();
        runtime_ = std::make_unique<engine::Runtime>(std::move(backend));
        // The backend's answers come at the end of a frame, as in the game.
        platform::pumpBackendAtEndOfFrame(*runtime_);
    }
    void TearDown() override {
        runtime_.reset();
        engine::StaticReset::resetAll();
    }

    engine::Scene& scene() { return runtime_->scene(); }
    engine::Runtime& runtime() { return *runtime_; }
    engine::HeadlessBackend& backend() { return *backend_; }
    void frames(std::uint64_t n) { runtime_->run(n); }

    std::unique_ptr<engine::Runtime> runtime_;
    engine::HeadlessBackend* backend_ = nullptr;
};

// A shared event log that test components append to.
struct Log {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    void clear() { lines.clear(); }
};

}  // namespace test
